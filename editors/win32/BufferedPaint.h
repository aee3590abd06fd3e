#pragma once
// WM_PAINT without flicker: the painter draws the whole client area into a
// bitmap of its size, which is then copied to the window. When no bitmap can
// be made it paints straight into the window.
#include <functional>

#include "editors/win32/Win32.h"

namespace varnel {

void paintDoubleBuffered(HWND window, const std::function<void(HDC dc, const RECT& client)>& painter);

}  // namespace varnel
