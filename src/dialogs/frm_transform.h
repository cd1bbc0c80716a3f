#pragma once

#include "store/title_transform.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TRadioGroup;

// The title transformation: which titles (categories, bookmarks) and which letter case.
class TfrmTransform : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTransform(QWidget* parent = nullptr);

    TTitleCase Kind() const;

    QCheckBox* cItem = nullptr;
    QCheckBox* cRoot = nullptr;
    TRadioGroup* cType = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // OK needs at least one kind of title.
    void updateOk();
};
