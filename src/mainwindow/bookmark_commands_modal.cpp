/*
 * Runs command dialogs modally and counts how many are open, letting a registered test hook answer
 * in the user's place. The hook registers itself in one static pointer, which ExecCommandDialog
 * consults at each call.
 */
#include "mainwindow/bookmark_commands_modal.h"

#include <QDialog>

namespace {

TCommandDialogTestHook*& ActiveHook()
{
    static TCommandDialogTestHook* hook = nullptr;
    return hook;
}

int gOpenDialogs = 0;

} // namespace

int ExecCommandDialog(QDialog& dialog)
{
    ++gOpenDialogs;
    // Lowers the count on every way out, including an exception from the answerer.
    const struct Closed {
        ~Closed() { --gOpenDialogs; }
    } closed;
    if (TCommandDialogTestHook* hook = ActiveHook()) {
        ++hook->m_calls;
        return hook->m_answerer ? hook->m_answerer(dialog) : QDialog::Rejected;
    }
    return dialog.exec();
}

int OpenCommandDialogs()
{
    return gOpenDialogs;
}

TCommandDialogTestHook::TCommandDialogTestHook(Answerer answerer)
    : m_answerer(std::move(answerer))
{
    ActiveHook() = this;
}

TCommandDialogTestHook::~TCommandDialogTestHook()
{
    // A hook made later may have taken the place; it must stay registered.
    if (ActiveHook() == this)
        ActiveHook() = nullptr;
}
