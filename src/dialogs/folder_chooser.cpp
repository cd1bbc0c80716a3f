/*
 * Picks a folder through an installed chooser if there is one, else through Qt's dialog. Overrides
 * save the chooser they replace and restore it, so nested ones must end in reverse order.
 */
#include "dialogs/folder_chooser.h"

#include <QFileDialog>

namespace {

TFolderChooser& ActiveChooser()
{
    static TFolderChooser chooser;
    return chooser;
}

} // namespace

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    if (ActiveChooser())
        return ActiveChooser()(title, start);
    return QFileDialog::getExistingDirectory(parent, title, start);
}

TFolderChooserOverride::TFolderChooserOverride(TFolderChooser chooser)
    : m_previous(std::exchange(ActiveChooser(), std::move(chooser)))
{
}

TFolderChooserOverride::~TFolderChooserOverride()
{
    ActiveChooser() = std::move(m_previous);
}
