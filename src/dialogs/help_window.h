#pragma once

class QWidget;

// Opens the help page of a topic (resources/help/<context>.html, e.g. 1002 for the
// bookmark dialog) in the program's help window, which is created once and reused. A topic
// without a page shows the help index; a missing help folder shows nothing.
void ShowHelpTopic(int context, QWidget* parent = nullptr);

class QString;

// Opens one shipped help page by its file name ("support.html"); a missing page shows the
// help index.
void ShowHelpPage(const QString& pageName, QWidget* parent = nullptr);
