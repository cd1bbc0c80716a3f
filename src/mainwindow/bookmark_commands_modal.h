#pragma once

#include <functional>

class QDialog;

// Runs a command's dialog modally and returns its result. While a
// TCommandDialogTestHook lives, the hook gets the dialog instead (it may fill fields) and
// its answer is the result, so tests need no human.
int ExecCommandDialog(QDialog& dialog);
// How many command dialogs are open now (answered by a test hook or not).
int OpenCommandDialogs();

class TCommandDialogTestHook {
public:
    using Answerer = std::function<int(QDialog& dialog)>;
    explicit TCommandDialogTestHook(Answerer answerer);
    ~TCommandDialogTestHook();
    TCommandDialogTestHook(const TCommandDialogTestHook&) = delete;
    TCommandDialogTestHook& operator=(const TCommandDialogTestHook&) = delete;

    // How many dialogs were answered.
    int calls() const { return m_calls; }

private:
    friend int ExecCommandDialog(QDialog& dialog);
// How many command dialogs are open now (answered by a test hook or not).
int OpenCommandDialogs();
    Answerer m_answerer;
    int m_calls = 0;
};
