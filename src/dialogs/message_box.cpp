/*
 * Turns message box calls into one request structure and either shows it as a modal box or hands
 * it to a test hook. Confirm, Warning and Information all end in Ask, which consults a shared
 * answerer first. The hook's constructor installs that answerer and its destructor clears it.
 */
#include "dialogs/message_box.h"

#include <QPushButton>

bool TMessageBox::Confirm(QWidget* parent, const QString& caption, const QString& text)
{
    TMessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.caption = caption;
    request.text = text;
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Cancel;
    return Ask(parent, request) == QMessageBox::Ok;
}

void TMessageBox::Warning(QWidget* parent, const QString& caption, const QString& text)
{
    Ask(parent, {QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok, {}});
}

void TMessageBox::Information(QWidget* parent, const QString& caption, const QString& text)
{
    Ask(parent, {QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok, {}});
}

QMessageBox::StandardButton TMessageBox::Ask(QWidget* parent, const TMessageBoxRequest& request)
{
    // An installed answerer replaces the box completely, so nothing is shown and no event loop
    // runs here.
    if (testAnswerer())
        return testAnswerer()(request);
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(request.defaultButton);
        // Escape gives the default button too: dismissing Confirm's box returns Cancel, hence
        // false.
        box.setEscapeButton(request.defaultButton);
    }
    for (auto text = request.buttonTexts.cbegin(); text != request.buttonTexts.cend(); ++text) {
        // A text for a button the box doesn't have is skipped.
        if (QAbstractButton* button = box.button(text.key()))
            button->setText(text.value());
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

TMessageBox::Answerer& TMessageBox::testAnswerer()
{
    static Answerer answerer;
    return answerer;
}

TMessageBoxTestHook::TMessageBoxTestHook(TMessageBox::Answerer answerer)
    : m_answerer(std::move(answerer))
{
    // The lambda keeps a pointer to this hook, so the hook must outlive its installation.
    TMessageBox::testAnswerer() = [this](const TMessageBoxRequest& r) { return answer(r); };
}

TMessageBoxTestHook::~TMessageBoxTestHook()
{
    TMessageBox::testAnswerer() = nullptr;
}

void TMessageBoxTestHook::answerWith(QMessageBox::StandardButton button)
{
    m_answerer = [button](const TMessageBoxRequest&) { return button; };
}

QMessageBox::StandardButton TMessageBoxTestHook::answer(const TMessageBoxRequest& request)
{
    // Recorded before answering, so the list already holds this request when the answerer runs.
    m_requests.append(request);
    if (m_answerer)
        return m_answerer(request);
    if (request.defaultButton != QMessageBox::NoButton)
        return request.defaultButton;
    // The lowest set bit counts as the first button: for Ok (0x400) with Cancel (0x400000), bit 10
    // matches and Ok is returned.
    for (int bit = 0; bit < 32; ++bit) {
        const auto button = static_cast<QMessageBox::StandardButton>(1u << bit);
        if (request.buttons.testFlag(button))
            return button;
    }
    return QMessageBox::NoButton;
}
