#include "editors/win32/ModalDialog.h"

#include <algorithm>
#include <cstring>

#include "editors/win32/OwnerWindow.h"

namespace varnel {

std::vector<DWORD> buildDialogTemplate(const DialogFrameStyle& frame) {
    DLGTEMPLATE header = {};
    header.style = frame.style;
    header.dwExtendedStyle = frame.exStyle;
    header.cdit = 0;
    header.x = 0;
    header.y = 0;
    header.cx = frame.width;
    header.cy = frame.height;
    // After the header: menu, class and title, each an empty WORD.
    const WORD emptyTrailer[3] = {0, 0, 0};
    const size_t bytes = sizeof(header) + sizeof(emptyTrailer);
    std::vector<DWORD> storage((bytes + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
    unsigned char* out = reinterpret_cast<unsigned char*>(storage.data());
    std::memcpy(out, &header, sizeof(header));
    std::memcpy(out + sizeof(header), emptyTrailer, sizeof(emptyTrailer));
    return storage;
}

INT_PTR runModalEditor(const std::vector<DWORD>& dialogTemplate, HWND hostOwner, DLGPROC procedure, LPARAM state) {
    const HWND owner = hostOwner ? hostOwner : findProcessOwnerWindow();
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                   reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), owner, procedure,
                                   state);
}

// A window sized for a high DPI can be larger than a small monitor: it
// shrinks to the work area, so its title bar and buttons stay on screen.
void placeOnOwnerMonitor(HWND dialog, int width, int height) {
    const HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    const int w = std::min<int>(work.right - work.left, width);
    const int h = std::min<int>(work.bottom - work.top, height);
    SetWindowPos(dialog, nullptr, (work.left + work.right - w) / 2, (work.top + work.bottom - h) / 2, w, h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace varnel
