#pragma once

#include <QString>

// A language text may mark its menu mnemonic with "&" before a letter or digit ("&Datei";
// "&&" is an "&" itself). Menus show the marked form; every other use, the plain one.
struct TMnemonicText {
    QString plain; // without the marker: "Datei"
    QString menu;  // as a Qt menu takes it: "&Datei", a lone "&" doubled
};

TMnemonicText SplitMnemonic(const QString& value);
