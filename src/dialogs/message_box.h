#pragma once

#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// One request for a message box, as the program asked for it.
struct TMessageBoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Own texts for some of the buttons (the others keep their standard texts).
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

// Every message box of the program goes through here, so that tests can answer them
// without a human (see TMessageBoxTestHook).
class TMessageBox {
public:
    // OK and Cancel with the question icon, Cancel the default button. True for OK.
    static bool Confirm(QWidget* parent, const QString& caption, const QString& text);
    // A box with the warning icon and OK only.
    static void Warning(QWidget* parent, const QString& caption, const QString& text);
    // A box with the information icon and OK only.
    static void Information(QWidget* parent, const QString& caption, const QString& text);

    // The general form the three above use; returns the button pressed.
    static QMessageBox::StandardButton Ask(QWidget* parent, const TMessageBoxRequest& request);

    using Answerer = std::function<QMessageBox::StandardButton(const TMessageBoxRequest&)>;

private:
    friend class TMessageBoxTestHook;
    static Answerer& testAnswerer();
};

// While alive, message boxes are not shown: each request is recorded and answered by the
// given function (by default: the default button, else the first button). Not nestable.
class TMessageBoxTestHook {
public:
    explicit TMessageBoxTestHook(TMessageBox::Answerer answerer = {});
    ~TMessageBoxTestHook();
    TMessageBoxTestHook(const TMessageBoxTestHook&) = delete;
    TMessageBoxTestHook& operator=(const TMessageBoxTestHook&) = delete;

    // Answers every following request with this button.
    void answerWith(QMessageBox::StandardButton button);
    const QList<TMessageBoxRequest>& requests() const { return m_requests; }

private:
    QMessageBox::StandardButton answer(const TMessageBoxRequest& request);

    TMessageBox::Answerer m_answerer;
    QList<TMessageBoxRequest> m_requests;
};
