#pragma once
// Driving a modal dialog that the test's own thread runs (for example inside
// a button press in the test host): a driver thread waits until the dialog
// is visible and answering, then runs a script against it with real window
// messages and input. A guard cancels it (WM_COMMAND IDCANCEL, again until it
// has closed) when it is still open a second after the script ended or after
// the time-out, so a failing test never hangs.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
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

    // Waits for the script to end (or for no dialog to come); call once the
    // modal loop has returned.
    void finish();

    bool sawDialog() const { return dialog_.load() != nullptr; }
    bool timedOut() const { return timedOut_.load(); }    // the guard had to cancel
    const std::wstring& title() const { return title_; }  // after finish()

private:
    void drive();
    void guard();
    void endScript();

    Script script_;
    DWORD timeoutMs_;
    DWORD uiThread_;
    std::atomic<HWND> dialog_{nullptr};
    std::atomic<bool> stop_{false};
    std::atomic<bool> scriptDone_{false};
    std::atomic<bool> timedOut_{false};
    std::wstring title_;
    std::mutex mutex_;
    std::condition_variable changed_;  // stop_ or scriptDone_ was set
    std::thread driver_;
    std::thread guard_;
};

// A visible dialog ("#32770") of that thread, or null.
HWND findThreadDialog(DWORD thread);

}  // namespace varnel::test
