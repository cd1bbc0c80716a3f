#pragma once

#include <QLineEdit>

// A read-only line of text that the user must be able to read whole (dates, sizes, a
// status): its layout never makes it narrower than its text, in whatever language and
// date format.
class TReadOnlyField : public QLineEdit {
    Q_OBJECT
public:
    explicit TReadOnlyField(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
};
