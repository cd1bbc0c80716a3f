#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks for a folder with the desktop's folder dialog, titled `title` and starting at
// `start`; empty text when cancelled.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);

using TFolderChooser = std::function<QString(const QString& title, const QString& start)>;

// While one lives, ChooseFolder asks `chooser` instead (tests).
class TFolderChooserOverride {
public:
    explicit TFolderChooserOverride(TFolderChooser chooser);
    ~TFolderChooserOverride();
    TFolderChooserOverride(const TFolderChooserOverride&) = delete;
    TFolderChooserOverride& operator=(const TFolderChooserOverride&) = delete;

private:
    TFolderChooser m_previous;
};
