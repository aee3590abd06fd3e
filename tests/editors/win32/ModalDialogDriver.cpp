#include "tests/editors/win32/ModalDialogDriver.h"

#include <algorithm>
#include <chrono>

#include "tests/editors/win32/WindowInput.h"

namespace varnel::test {
namespace {

using Clock = std::chrono::steady_clock;

// How long a dialog may stay open after its script ended.
constexpr std::chrono::milliseconds kGrace{1000};
// How often the guard asks a dialog that is still open to cancel.
constexpr std::chrono::milliseconds kCancelRepeat{50};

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

}  // namespace

HWND findThreadDialog(DWORD thread) {
    DialogSearch search;
    EnumThreadWindows(thread, findDialogProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ModalDialogDriver::ModalDialogDriver(Script script, DWORD timeoutMs)
    : script_(std::move(script)), timeoutMs_(timeoutMs), uiThread_(GetCurrentThreadId()) {
    driver_ = std::thread([this] { drive(); });
    guard_ = std::thread([this] { guard(); });
}

ModalDialogDriver::~ModalDialogDriver() { finish(); }

void ModalDialogDriver::drive() {
    // A dialog found while it is still busy opening is asked again.
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (!stop_ && Clock::now() < end) {
        const HWND dialog = findThreadDialog(uiThread_);
        if (dialog && windowResponds(dialog)) {
            title_ = windowText(dialog);
            dialog_ = dialog;
            script_(dialog);
            break;
        }
        Sleep(1);
    }
    endScript();
}

void ModalDialogDriver::endScript() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        scriptDone_ = true;
    }
    changed_.notify_all();
}

void ModalDialogDriver::guard() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    changed_.wait_until(lock, end, [this] { return stop_ || scriptDone_; });
    if (!stop_ && scriptDone_)
        changed_.wait_until(lock, std::min(end, Clock::now() + kGrace), [this] { return stop_.load(); });
    if (stop_) return;
    timedOut_ = true;
    // Whatever the script did, the modal loop must end.
    while (!stop_) {
        lock.unlock();
        if (HWND open = findThreadDialog(uiThread_)) PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
        lock.lock();
        changed_.wait_for(lock, kCancelRepeat, [this] { return stop_.load(); });
    }
}

void ModalDialogDriver::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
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

}  // namespace varnel::test
