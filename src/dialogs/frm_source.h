#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The database file dialog: the current database, a file field with a browse button, and
// the buttons to clear a database file and to create a new one. The caller puts the texts
// on it and does the work of Clear and Create (it connects to their buttons).
class TfrmSource : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSource(QWidget* parent = nullptr);

    // The file field, trimmed of blanks.
    QString FileName() const;

    // Asks for the name of a new database file in the folder (overwriting asked for);
    // empty when cancelled. Tests put an answer in its place.
    std::function<QString(const QString& folder)> askNewFileName;
    // Asks for an existing database file, starting at the given path; empty when cancelled.
    std::function<QString(const QString& start)> askOpenFileName;

    static const QString FileFilter;

    QLabel* cCurrently = nullptr;
    QLabel* cDatabaseName = nullptr;
    QLabel* lSelect = nullptr;
    QLineEdit* cFilename = nullptr;
    QToolButton* cmdBrowse = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
