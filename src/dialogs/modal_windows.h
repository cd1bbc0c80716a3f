#pragma once

// Closes every open modal dialog and message box, each as if cancelled, and every open
// popup menu, so that the code waiting on them returns. Returns how many were closed.
int CloseModalWindows();
