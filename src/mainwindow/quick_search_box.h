#pragma once

#include <QLineEdit>

class QTimer;

// The quick search field of the bookmark tool bar. Typing asks for a search once the keys
// pause briefly; Escape empties the field at once; Down or Enter hands the focus to the list.
class TQuickSearchBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TQuickSearchBox(QWidget* parent = nullptr);

    // How long typing must pause before the search runs.
    static constexpr int kPauseMs = 80;

    // Empties the field without asking for a search (the list has moved on already).
    void Reset();

signals:
    void searchRequested(const QString& text);
    void listRequested();
    // The field got the focus: a good moment to prepare the search.
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QTimer* m_pause;
};
