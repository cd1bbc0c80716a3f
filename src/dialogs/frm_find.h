#pragma once

#include "store/find_step.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TRadioGroup;

// The find dialog: the text (with the past texts to pick from), categories or bookmarks,
// case and whole words, and the fields to look in. The caller fills it, shows it modally
// and, on Accepted, reads the state back.
class TfrmFind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFind(QWidget* parent = nullptr);

    // The past texts go into the list (the newest shown); a stored text that is not blank
    // takes its place. The choices follow the state.
    void Load(const TFindState& state, const QStringList& history);
    TFindState State() const;

    QLabel* lFind = nullptr;
    QComboBox* cFind = nullptr;
    TRadioGroup* cSrc = nullptr;
    QGroupBox* cOptions = nullptr;
    QCheckBox* cCase = nullptr;
    QCheckBox* cWord = nullptr;
    QGroupBox* cInclude = nullptr;
    QCheckBox* cTitle = nullptr;
    QCheckBox* cURL = nullptr;
    QCheckBox* cDescription = nullptr;
    QCheckBox* cKeywords = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void ApplyTexts();
};
