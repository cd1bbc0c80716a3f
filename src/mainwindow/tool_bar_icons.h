#pragma once

class QStyle;
class TMainCommands;

// Gives every tool-bar command an icon: the desktop theme's, else one of the style's own.
// The buttons then read without their captions, which stay as tool tips.
void SetToolBarIcons(TMainCommands& commands, const QStyle& style);
