#pragma once

class QLineEdit;

// A password field shows every character as "*" whatever the desktop style's own mask
// character is.
void ShowMaskedAsStars(QLineEdit& field);
