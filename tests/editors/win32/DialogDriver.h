#pragma once
// Drives a modal dialog of the calling thread from another thread, as a
// user would: the driver waits until the dialog is visible and answering,
// then runs the script with real window messages. A watchdog posts IDCANCEL
// to any dialog still open after the time-out, so a failing test never hangs.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel::test {

class DialogDriver {
public:
    using Script = std::function<void(HWND dialog)>;
    // Starts driving the next dialog of this thread with the script.
    explicit DialogDriver(Script script, int timeoutMs = 15000);
    // Waits for the script and the watchdog; call once the modal loop has
    // returned (the destructor calls it too).
    void finish();
    ~DialogDriver() { finish(); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    bool found() const { return found_; }
    bool timedOut() const { return timedOut_; }

private:
    void drive();
    void watch();
    HWND findDialog() const;

    Script script_;
    DWORD uiThread_;
    int timeoutMs_;
    std::atomic<bool> found_{false}, timedOut_{false}, done_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::thread driver_, watchdog_;
};

// Real-message helpers for the script (sent synchronously to the UI thread).
std::wstring windowText(HWND window);
std::wstring itemText(HWND dialog, int id);
void click(HWND dialog, int id);
void typeInto(HWND dialog, int id, const std::wstring& text);  // focus, then WM_SETTEXT (EN_CHANGE)
void moveFocusOn(HWND dialog);                                 // WM_NEXTDLGCTL: the field loses focus
void sendMouse(HWND window, UINT message, int x, int y, WPARAM keys);
void sendKey(HWND window, WPARAM key);
void redrawNow(HWND window);

// What the window shows now, read back from its DC with BitBlt.
std::unique_ptr<PixelCanvas> readBack(HWND window);

// SendInput: keys and one mouse drag as a user's input arrives, after
// bringing the window to the foreground.
void inputKey(WORD key, bool ctrl = false, bool shift = false);
void inputText(const std::wstring& text);
bool inputMouseMove(int screenX, int screenY);  // retries until the cursor is there
void inputMouseButton(bool down);

// Writes the window's picture as a PNG (RGBA); false when it could not.
bool savePng(const PixelCanvas& picture, const std::string& path);

}  // namespace varnel::test
