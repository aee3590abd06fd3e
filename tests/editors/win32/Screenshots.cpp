/*
 * Saves a window, frame included, as the screen shows it. It forces a full repaint, waits for the
 * window's thread to answer, copies the window rectangle from the screen DC into a PixelCanvas,
 * and returns whatever savePng returns.
 */
#include "tests/editors/win32/Screenshots.h"

#include <cstdlib>

#include "tests/editors/win32/DialogDriver.h"

namespace varnel::test {

bool saveWindowScreenshot(HWND window, const std::string& name) {
    const char* folder = std::getenv("CORVA_SCREENSHOT_DIR");
    if (!folder) return false;
    CreateDirectoryA(folder, nullptr);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR ignored = 0;
    // The wait is capped at 2 s, so a hung window is still captured rather than blocking the test.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &ignored);
    RECT r;
    GetWindowRect(window, &r);
    // An empty or inverted rectangle is rejected before any canvas is allocated.
    if (r.right <= r.left || r.bottom <= r.top) return false;
    PixelCanvas picture(r.right - r.left, r.bottom - r.top);
    const HDC screen = GetDC(nullptr);
    BitBlt(picture.dc(), 0, 0, picture.width(), picture.height(), screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return savePng(picture, std::string(folder) + "/" + name + ".png");
}

}  // namespace varnel::test
