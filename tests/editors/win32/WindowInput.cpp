/*
 * Drives the dialog under test in two ways. Window messages go through SendMessageTimeoutW so that
 * no call can hang, and real input goes through SendInput or SetCursorPos. The pointer moves are
 * retried until GetCursorPos confirms them, and windowResponds and waitUntil let callers wait
 * until the dialog's thread has handled what was sent.
 */
#include "tests/editors/win32/WindowInput.h"

#include <cmath>
#include <vector>

namespace varnel::test {
namespace {

// The WORD casts keep the low 16 bits, so negative coordinates survive: -1 becomes 0xFFFF, which
// reads back as -1 as a signed short.
LPARAM pointParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Sends and waits for the answer, but never for ever.
LRESULT sendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // On a time-out or failure, result stays 0.
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 5000, &result);
    return static_cast<LRESULT>(result);
}

INPUT keyInput(WORD key, bool up, DWORD flags = 0) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    // A Unicode key carries the UTF-16 unit in wScan and leaves wVk zero.
    if (flags & KEYEVENTF_UNICODE)
        input.ki.wScan = key;
    else
        input.ki.wVk = key;
    input.ki.dwFlags = flags | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT mouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

// All inputs go in one SendInput call, so no other input is inserted between the modifier presses
// and the key.
void send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

// Moves the pointer and checks it arrived: it sometimes snaps back (a late
// X11 EnterNotify), so the move is made again.
bool movePointer(POINT screen, const std::function<void()>& move) {
    // There are up to 20 tries with 10 ms pauses, so it gives up after about 200 ms.
    for (int attempt = 0; attempt < 20; ++attempt) {
        move();
        Sleep(10);
        POINT at;
        if (GetCursorPos(&at) && at.x == screen.x && at.y == screen.y) return true;
    }
    return false;
}

}  // namespace

std::wstring windowText(HWND window) {
    // A text longer than 511 characters is cut. On a time-out the buffer stays zeroed, so the
    // result is "".
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000, nullptr);
    return text;
}

std::wstring controlText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

void typeInto(HWND dialog, int id, const std::wstring& text) {
    sendBounded(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void typeIntoField(HWND dialog, int id, const std::wstring& text) {
    focusControl(dialog, id);
    typeInto(dialog, id, text);
}

void focusControl(HWND dialog, int id) {
    // lParam TRUE makes wParam the handle of the control to focus.
    sendBounded(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// wParam 0 with lParam FALSE moves to the next control in tab order.
void moveFocusOn(HWND dialog) { sendBounded(dialog, WM_NEXTDLGCTL, 0, FALSE); }

void clickButton(HWND dialog, int id) { sendBounded(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// lParam 1 is a repeat count of one.
void sendKey(HWND window, WPARAM key) { sendBounded(window, WM_KEYDOWN, key, 1); }

void sendMouse(HWND window, UINT message, int x, int y, WPARAM buttons) {
    sendBounded(window, message, buttons, pointParam(x, y));
}

void sendWheel(HWND window, int x, int y, int delta) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    // The delta goes into the high word as a signed short, so -120 becomes 0xFF88, and the point
    // is in screen coordinates.
    sendBounded(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                pointParam(screen.x, screen.y));
}

HWND focusedWindow(HWND dialog) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    // The focus is read from the dialog's own thread, not the calling one; it is null when that
    // thread has no focus.
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

void inputKey(WORD key, bool ctrl, bool shift) {
    std::vector<INPUT> inputs;
    // Modifiers go down before the key and come up after it, in reverse order.
    if (ctrl) inputs.push_back(keyInput(VK_CONTROL, false));
    if (shift) inputs.push_back(keyInput(VK_SHIFT, false));
    inputs.push_back(keyInput(key, false));
    inputs.push_back(keyInput(key, true));
    if (shift) inputs.push_back(keyInput(VK_SHIFT, true));
    if (ctrl) inputs.push_back(keyInput(VK_CONTROL, true));
    send(inputs);
}

void inputText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        // Each UTF-16 unit is sent on its own, so a surrogate pair becomes two down/up pairs.
        inputs.push_back(keyInput(c, false, KEYEVENTF_UNICODE));
        inputs.push_back(keyInput(c, true, KEYEVENTF_UNICODE));
    }
    send(inputs);
}

bool inputMouseMove(int screenX, int screenY) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute moves use 0..65535 across the screen. Rounding up keeps the pointer from landing a
    // pixel short: for x=100 on a 1920-wide screen, 3413.33 becomes 3414, which maps back to 100,
    // while 3413 would map to 99.
    const LONG dx = static_cast<LONG>(std::ceil(screenX * 65536.0 / width));
    const LONG dy = static_cast<LONG>(std::ceil(screenY * 65536.0 / height));
    return movePointer({screenX, screenY},
                       [&] { send({mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)}); });
}

void inputMouseButton(bool down) { send({mouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)}); }

void pressKey(HWND dialog, WORD key, bool ctrl, bool shift) {
    // SendInput reaches only the foreground window, so the dialog is brought forward first.
    SetForegroundWindow(dialog);
    inputKey(key, ctrl, shift);
    windowResponds(dialog);
    Sleep(20);  // the input reaches the dialog's queue through the X server
    windowResponds(dialog);
}

bool moveCursorTo(HWND window, int x, int y) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    const bool there = movePointer(screen, [&] { SetCursorPos(screen.x, screen.y); });
    windowResponds(window);
    return there;
}

void hover(HWND window, int x, int y) {
    moveCursorTo(window, x, y);
    sendMouse(window, WM_MOUSEMOVE, x, y);
}

void parkPointer(HWND window) { hover(window, 2, 2); }

bool windowResponds(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        // The unsigned subtraction stays right when GetTickCount wraps. Because the condition is
        // checked first, a condition that already holds returns true at once.
        if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
        Sleep(5);
    }
    return true;
}

}  // namespace varnel::test
