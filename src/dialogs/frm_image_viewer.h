#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QPushButton;

// Shows a picture of a page (snapshot or thumbnail) and saves it as BMP or PNG.
class TfrmImageViewer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageViewer(const QImage& image, QWidget* parent = nullptr);

    // Saves the picture; the format follows the name's extension (".bmp" is added to a
    // name without one). Throws std::runtime_error when it cannot be written.
    static QString SaveImage(const QImage& image, const QString& chosenName);
    // The name a chosen file is saved under: ".bmp" (or the filter's extension) is added
    // only when the name has no extension of its own.
    static QString NameWithExtension(const QString& chosenName, const QString& defaultExtension);

    // Test hook: answers the save dialog (empty: cancelled).
    using TChooser = std::function<QString()>;
    static void SetSaveChooser(TChooser chooser);

    const QImage& Image() const { return m_image; }

    QLabel* cImage = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdSaveClick();
    void showScaled();

    QImage m_image;
};
