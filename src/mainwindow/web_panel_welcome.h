#pragma once

class QComboBox;
class QTextBrowser;
class QWidget;

// Until the browser engine starts, the panel shows its welcome page (our own plain HTML) in
// a text browser of this name; starting the engine takes the page over and removes it.
inline constexpr const char* kWelcomeBrowserName = "txtWelcome";

// The panel's welcome text browser, or nullptr once the engine shows the page.
QTextBrowser* WelcomeBrowser(QWidget* panel);
// Fills the address box with typed addresses and local files, once per box.
void PrepareAddressBox(QComboBox* box);
