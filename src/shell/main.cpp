#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TW Linkhoard");
    QLabel window("TW Linkhoard");
    window.show();
    return QApplication::exec();
}
