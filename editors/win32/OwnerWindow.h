#pragma once
// Which window owns a modal editor inside a host application the plug-in
// does not control: the host's own main window when it is one of this
// process's windows, else the process's active, foreground or largest
// top-level window.
#include <cstdint>

#include "editors/win32/Win32.h"

namespace varnel {

struct OwnerSearch {
    std::uint32_t processId;
    HWND best;
    std::int64_t bestArea;
};

// The host's OS handle when it is a window of this process, else null.
HWND hostOwnerWindow();
// The same rule for a given handle (the host description's OS handle).
HWND ownerFromHostHandle(void* osHandle);

// Fallback owner from the process's own windows; null when none qualifies.
HWND findProcessOwnerWindow();

// EnumWindows callback of findProcessOwnerWindow; lParam is an OwnerSearch*.
BOOL CALLBACK ownerCandidateEnumProc(HWND window, LPARAM search);

}  // namespace varnel
