/*
 * Reads a window's dpi through editorDpi, which keeps it at 96 or above.
 */
#include "editors/win32/DialogDpi.h"

namespace varnel {

int windowDpi(HWND window) { return editorDpi(static_cast<int>(GetDpiForWindow(window))); }

}  // namespace varnel
