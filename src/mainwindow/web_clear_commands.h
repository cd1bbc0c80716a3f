#pragma once

#include <QObject>

class TfrmMain;

// The internal browser's clear commands, the entries of its tool drop-down pmWebTool (the
// tool button cmdWebClear): its visited pages, its cache and its typed addresses. They act
// on the panel's own profile only, never on a desktop browser, and ask nothing.
class TWebClearCommands : public QObject {
    Q_OBJECT
public:
    explicit TWebClearCommands(TfrmMain& form);

    void mnuClearIEHistoryClick();
    void mnuClearIEcacheClick();
    void mnuClearTypedURLsClick();

private:
    TfrmMain& FForm;
};
