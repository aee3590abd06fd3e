/*
 * Refuses chosen window creations on the calling thread through a WH_CBT hook. The constructor
 * installs the hook and records itself in a thread-local pointer, and the hook procedure asks the
 * rule about each HCBT_CREATEWND event; a nonzero return cancels that creation and counts a
 * refusal. Only one instance per thread hooks, since a second finds the pointer taken and stays
 * uninstalled. childControl and dialogFrame build the rules it is given.
 */
#include "tests/editors/win32/RefusedWindows.h"

#include <cwchar>

namespace varnel::test {
namespace {

// The one refusal of this thread (a hook procedure has no context of its own).
thread_local RefusedWindows* tCurrent = nullptr;

constexpr WORD kDialogClassAtom = 32770;

// lpszClass may hold an atom in its low word instead of a name, so an atom is compared with 32770
// and a name with "#32770".
bool isDialogClass(LPCWSTR className) {
    if (IS_INTRESOURCE(className)) return LOWORD(reinterpret_cast<ULONG_PTR>(className)) == kDialogClassAtom;
    return std::wcscmp(className, L"#32770") == 0;
}

}  // namespace

RefusedWindows::RefusedWindows(Rule rule) : rule_(std::move(rule)) {
    if (tCurrent) return;  // one at a time: installed() tells
    hook_ = SetWindowsHookExW(WH_CBT, onCbtEvent, nullptr, GetCurrentThreadId());
    if (hook_) tCurrent = this;
}

RefusedWindows::~RefusedWindows() {
    if (!hook_) return;
    UnhookWindowsHookEx(hook_);
    tCurrent = nullptr;
}

LRESULT CALLBACK RefusedWindows::onCbtEvent(int code, WPARAM wParam, LPARAM lParam) {
    RefusedWindows* self = tCurrent;
    if (self && code == HCBT_CREATEWND && self->rule_(*reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs)) {
        ++self->refusals_;
        return 1;  // the window is not made
    }
    return CallNextHookEx(self ? self->hook_ : nullptr, code, wParam, lParam);
}

RefusedWindows::Rule childControl(int id) {
    return [id](const CREATESTRUCTW& window) {
        // For a child window hMenu carries its control id, so a control with id 7 is refused only
        // when it is a WS_CHILD and hMenu equals 7.
        return (window.style & WS_CHILD) != 0 && window.hMenu == reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    };
}

RefusedWindows::Rule dialogFrame() {
    return
        [](const CREATESTRUCTW& window) { return (window.style & WS_CHILD) == 0 && isDialogClass(window.lpszClass); };
}

}  // namespace varnel::test
