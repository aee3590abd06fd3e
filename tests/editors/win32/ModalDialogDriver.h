#pragma once
// Driving a modal dialog that the test's own thread runs (for example inside
// a button press in the test host): a driver thread waits for the dialog,
// runs a script against it with real window messages and input, and cancels
// it (WM_COMMAND IDCANCEL) when it is still open a second after the script
// ended or after a time-out, so a failing test never hangs.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace varnel::test {

class ModalDialogDriver {
public:
    using Script = std::function<void(HWND dialog)>;

    // Watches dialogs of the calling thread from now on.
    explicit ModalDialogDriver(Script script, DWORD timeoutMs = 15000);
    ~ModalDialogDriver();  // finish()
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    // Waits for the script to end (or for no dialog to come).
    void finish();

    bool sawDialog() const { return dialog_.load() != nullptr; }
    bool timedOut() const { return timedOut_.load(); }    // the guard had to cancel
    const std::wstring& title() const { return title_; }  // after finish()

private:
    void run();

    Script script_;
    DWORD timeoutMs_;
    DWORD uiThread_;
    std::atomic<HWND> dialog_{nullptr};
    std::atomic<bool> stop_{false};
    std::atomic<bool> scriptDone_{false};
    std::atomic<bool> timedOut_{false};
    std::wstring title_;
    std::thread driver_;
    std::thread guard_;
};

// A visible dialog ("#32770") of that thread, or null.
HWND findThreadDialog(DWORD thread);

// Waits until the dialog's thread has answered a message; false after the time-out.
bool dialogResponds(HWND dialog, DWORD timeoutMs = 2000);

// Control helpers, all synchronous.
std::wstring windowText(HWND window);
std::wstring controlText(HWND dialog, int id);
void typeInto(HWND dialog, int id, const std::wstring& text);  // WM_SETTEXT: EN_CHANGE fires
void focusControl(HWND dialog, int id);                        // WM_NEXTDLGCTL: EN_KILLFOCUS fires
void clickButton(HWND dialog, int id);                         // BM_CLICK

// Real keyboard input to the foreground dialog; modifiers are held around the key.
void pressKey(HWND dialog, WORD key, bool ctrl = false, bool shift = false);

// Puts the real cursor over a client point of the window (the pointer must be
// over a window for hover and leave tracking to behave as for a user).
void moveCursorTo(HWND window, int x, int y);

// Mouse messages to a window at a client point (wParam: button flags).
void sendMouse(HWND window, UINT message, int x, int y, WPARAM buttons = 0);

// A wheel turn at a client point of the window (the message carries screen coordinates).
void sendWheel(HWND window, int x, int y, int delta);

}  // namespace varnel::test
