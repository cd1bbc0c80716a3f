#include "mainwindow/bookmark_commands_modal.h"

#include <QDialog>

namespace {

TCommandDialogTestHook*& ActiveHook()
{
    static TCommandDialogTestHook* hook = nullptr;
    return hook;
}

} // namespace

int ExecCommandDialog(QDialog& dialog)
{
    if (TCommandDialogTestHook* hook = ActiveHook()) {
        ++hook->m_calls;
        return hook->m_answerer ? hook->m_answerer(dialog) : QDialog::Rejected;
    }
    return dialog.exec();
}

TCommandDialogTestHook::TCommandDialogTestHook(Answerer answerer)
    : m_answerer(std::move(answerer))
{
    ActiveHook() = this;
}

TCommandDialogTestHook::~TCommandDialogTestHook()
{
    if (ActiveHook() == this)
        ActiveHook() = nullptr;
}
