#include "tests/editors/win32/ModalDialogDriver.h"

#include <chrono>

namespace varnel::test {
namespace {

struct DialogSearch {
    HWND found = nullptr;
};

BOOL CALLBACK findDialogProc(HWND window, LPARAM lParam) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
        reinterpret_cast<DialogSearch*>(lParam)->found = window;
        return FALSE;
    }
    return TRUE;
}

LPARAM pointParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Sends and waits for the answer, but never for ever.
LRESULT sendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 5000, &result);
    return static_cast<LRESULT>(result);
}

}  // namespace

HWND findThreadDialog(DWORD thread) {
    DialogSearch search;
    EnumThreadWindows(thread, findDialogProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool dialogResponds(HWND dialog, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

ModalDialogDriver::ModalDialogDriver(Script script, DWORD timeoutMs)
    : script_(std::move(script)), timeoutMs_(timeoutMs), uiThread_(GetCurrentThreadId()) {
    driver_ = std::thread([this] { run(); });
    guard_ = std::thread([this] {
        // The dialog must close before the time-out, and soon after the script ends.
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs_);
        auto graceEnd = Clock::time_point::max();
        while (!stop_ && Clock::now() < end && Clock::now() < graceEnd) {
            if (scriptDone_ && graceEnd == Clock::time_point::max())
                graceEnd = Clock::now() + std::chrono::milliseconds(1000);
            Sleep(5);
        }
        if (stop_) return;
        timedOut_ = true;
        for (int tries = 0; tries < 200 && !stop_; ++tries) {
            if (HWND open = findThreadDialog(uiThread_)) PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
            Sleep(20);
        }
    });
}

ModalDialogDriver::~ModalDialogDriver() { finish(); }

void ModalDialogDriver::run() {
    HWND dialog = nullptr;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (!dialog && !stop_ && std::chrono::steady_clock::now() < end) {
        dialog = findThreadDialog(uiThread_);
        if (!dialog) Sleep(1);
    }
    if (!dialog || !dialogResponds(dialog)) {
        scriptDone_ = true;
        return;
    }
    title_ = windowText(dialog);
    dialog_ = dialog;
    script_(dialog);
    scriptDone_ = true;
}

void ModalDialogDriver::finish() {
    stop_ = true;
    // Until the script ends, answer what it sends to this thread's windows
    // (a dialog that closed early must not leave it waiting for us).
    while (!scriptDone_ && driver_.joinable()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(1);
    }
    if (driver_.joinable()) driver_.join();
    if (guard_.joinable()) guard_.join();
}

std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000, nullptr);
    return text;
}

std::wstring controlText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

void typeInto(HWND dialog, int id, const std::wstring& text) {
    sendBounded(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void focusControl(HWND dialog, int id) {
    sendBounded(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

void clickButton(HWND dialog, int id) { sendBounded(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void pressKey(HWND dialog, WORD key, bool ctrl, bool shift) {
    SetForegroundWindow(dialog);
    INPUT inputs[6] = {};
    int count = 0;
    auto add = [&](WORD vk, bool up) {
        inputs[count].type = INPUT_KEYBOARD;
        inputs[count].ki.wVk = vk;
        inputs[count].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ++count;
    };
    if (ctrl) add(VK_CONTROL, false);
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    if (ctrl) add(VK_CONTROL, true);
    SendInput(static_cast<UINT>(count), inputs, sizeof(INPUT));
    dialogResponds(dialog);
    Sleep(20);  // the input reaches the dialog's queue through the X server
    dialogResponds(dialog);
}

void moveCursorTo(HWND window, int x, int y) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    for (int tries = 0; tries < 20; ++tries) {
        SetCursorPos(screen.x, screen.y);
        Sleep(10);
        POINT now;
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y) break;
    }
    dialogResponds(window);
}

void sendMouse(HWND window, UINT message, int x, int y, WPARAM buttons) {
    sendBounded(window, message, buttons, pointParam(x, y));
}

void sendWheel(HWND window, int x, int y, int delta) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    sendBounded(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                pointParam(screen.x, screen.y));
}

}  // namespace varnel::test
