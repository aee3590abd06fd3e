/*
 * Chooses the owner window for a modal editor from this process's own windows. The first choice is
 * the host's handle, if it is a live window of this process. Next is the root owner of the active
 * or foreground window, if that root is visible and belongs to this process. Last comes the
 * largest visible, non-minimised, unowned, non-tool top-level window, found by EnumWindows.
 */
#include "editors/win32/OwnerWindow.h"

#include "ofxsHostDescription.h"

namespace varnel {
namespace {

bool ownedByThisProcess(HWND window, DWORD processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner == processId;
}

// The root owner of a window when it is visible and belongs to this process.
HWND usableRootOwner(HWND window, DWORD processId) {
    if (!window) return nullptr;
    HWND root = GetAncestor(window, GA_ROOTOWNER);
    if (root && IsWindowVisible(root) && ownedByThisProcess(root, processId)) return root;
    return nullptr;
}

}  // namespace

HWND ownerFromHostHandle(void* osHandle) {
    HWND window = static_cast<HWND>(osHandle);
    // IsWindow rejects a handle that no longer names a window.
    if (!window || !IsWindow(window)) return nullptr;
    return ownedByThisProcess(window, GetCurrentProcessId()) ? window : nullptr;
}

HWND hostOwnerWindow() {
    const OFX::ImageEffectHostDescription* host = OFX::getImageEffectHostDescription();
    return host ? ownerFromHostHandle(host->osHandle) : nullptr;
}

HWND findProcessOwnerWindow() {
    const DWORD processId = GetCurrentProcessId();
    const HWND active = GetActiveWindow();
    const HWND foreground = GetForegroundWindow();
    for (HWND candidate : {active, foreground})
        if (HWND root = usableRootOwner(candidate, processId)) return root;
    // bestArea starts at 0, so a window only wins with a positive area; the result stays null when
    // no window qualifies.
    OwnerSearch search{processId, nullptr, 0};
    EnumWindows(ownerCandidateEnumProc, reinterpret_cast<LPARAM>(&search));
    return search.best;
}

BOOL CALLBACK ownerCandidateEnumProc(HWND window, LPARAM lParam) {
    OwnerSearch& search = *reinterpret_cast<OwnerSearch*>(lParam);
    RECT rect;
    if (!ownedByThisProcess(window, search.processId) || !IsWindowVisible(window) || IsIconic(window) ||
        GetWindow(window, GW_OWNER) || (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) ||
        !GetWindowRect(window, &rect))
        return TRUE;
    // The area is computed in 64 bits so the product of width and height cannot overflow an int. A
    // later window must be strictly larger, so on a tie the first one found is kept.
    const std::int64_t area = static_cast<std::int64_t>(rect.bottom - rect.top) * (rect.right - rect.left);
    if (area > search.bestArea) {
        search.best = window;
        search.bestArea = area;
    }
    // Returning TRUE keeps the enumeration going over every top-level window.
    return TRUE;
}

}  // namespace varnel
