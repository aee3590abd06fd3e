/*
 * Runs a test's script against a modal dialog from a second thread while the constructing thread
 * sits inside that dialog's modal loop. The driver thread polls the constructing thread's windows
 * for a visible dialog, checks that it answers messages, then runs the script once. A watchdog
 * thread waits for finish(); if the timeout passes first, it keeps posting IDCANCEL so the modal
 * loop, and the test, can end. The free helpers send messages or synthesized input to the dialog,
 * repaint and read back client pixels, and write those pixels as PNG files.
 */
#include "tests/editors/win32/DialogDriver.h"

#include <cmath>
#include <vector>

#include "stb_image_write.h"

namespace varnel::test {
namespace {

// Delay between dialog searches; the cancel interval is how often the watchdog reposts IDCANCEL
// after a timeout until finish() is called.
constexpr int kPollMs = 2;
constexpr int kCancelRepeatMs = 200;

struct ThreadDialogSearch {
    HWND found = nullptr;
};

// Callback for EnumThreadWindows. "#32770" is the standard dialog class, and the 16-character
// buffer is enough to compare it. Returning FALSE stops the enumeration at the first visible
// dialog.
BOOL CALLBACK findVisibleDialog(HWND window, LPARAM lParam) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    reinterpret_cast<ThreadDialogSearch*>(lParam)->found = window;
    return FALSE;
}

}  // namespace

// uiThread_ is the constructing thread, so the driver must be made on the thread that will open
// the dialog. Both threads start at once, which is why drive() polls for the dialog instead of
// expecting it to exist.
DialogDriver::DialogDriver(Script script, int timeoutMs)
    : script_(std::move(script)), uiThread_(GetCurrentThreadId()), timeoutMs_(timeoutMs) {
    driver_ = std::thread([this] { drive(); });
    watchdog_ = std::thread([this] { watch(); });
}

// The joinable check makes a second call do nothing. done_ is set under the mutex so the
// watchdog's predicate cannot miss the notify. Call it after the modal loop returns, because the
// join waits for the script to finish.
void DialogDriver::finish() {
    if (!driver_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    finished_.notify_all();
    driver_.join();
    watchdog_.join();
}

HWND DialogDriver::findDialog() const {
    ThreadDialogSearch search;
    EnumThreadWindows(uiThread_, findVisibleDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// WM_NULL with SMTO_BLOCK and a 2000 ms limit succeeds only once the dialog's thread is pumping
// messages, so the script never runs against a dialog that is still initialising. The script runs
// at most once. If no dialog answers before the timeout, found_ stays false.
void DialogDriver::drive() {
    const DWORD start = GetTickCount();
    while (!done_ && GetTickCount() - start < static_cast<DWORD>(timeoutMs_)) {
        const HWND dialog = findDialog();
        DWORD_PTR ignored = 0;
        if (dialog && SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &ignored)) {
            found_ = true;
            script_(dialog);
            return;
        }
        Sleep(kPollMs);
    }
}

// The lock is released around findDialog and PostMessageW so finish() can take it meanwhile.
// Posting rather than sending keeps the watchdog from blocking on a dialog thread that is stuck.
void DialogDriver::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (finished_.wait_for(lock, std::chrono::milliseconds(timeoutMs_), [this] { return done_.load(); })) return;
    timedOut_ = true;
    // Whatever the script did, the modal loop must end.
    while (!done_) {
        lock.unlock();
        if (HWND dialog = findDialog()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        lock.lock();
        finished_.wait_for(lock, std::chrono::milliseconds(kCancelRepeatMs), [this] { return done_.load(); });
    }
}

// Text longer than 255 characters is cut off.
std::wstring windowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring itemText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The field gets focus before WM_SETTEXT, so the dialog sees the same focus change a user would
// cause. No keystrokes are generated.
void typeInto(HWND dialog, int id, const std::wstring& text) {
    const HWND field = GetDlgItem(dialog, id);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// wParam 0 with lParam FALSE moves focus to the next control in tab order.
void moveFocusOn(HWND dialog) { SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE); }

void sendMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
    SendMessageW(window, message, keys, MAKELPARAM(x, y));
}

// An lParam of 1 marks a single key press with repeat count 1.
void sendKey(HWND window, WPARAM key) { SendMessageW(window, WM_KEYDOWN, key, 1); }

// RDW_UPDATENOW paints before returning, so a readBack right after it sees the new pixels.
void redrawNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Returns null when the client area is empty. GdiFlush makes sure the blit has finished before the
// caller reads the bits.
std::unique_ptr<PixelCanvas> readBack(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return nullptr;
    auto picture = std::make_unique<PixelCanvas>(client.right, client.bottom);
    const HDC source = GetDC(window);
    BitBlt(picture->dc(), 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    ReleaseDC(window, source);
    GdiFlush();
    return picture;
}

namespace {

// With KEYEVENTF_UNICODE the character travels in wScan and wVk stays 0.
INPUT keyInput(WORD key, bool up, DWORD flags = 0) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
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

void send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

// Modifiers go down first and come up last, in reverse order. All events go in one SendInput batch
// so other input cannot interleave.
void inputKey(WORD key, bool ctrl, bool shift) {
    std::vector<INPUT> inputs;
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
        inputs.push_back(keyInput(c, false, KEYEVENTF_UNICODE));
        inputs.push_back(keyInput(c, true, KEYEVENTF_UNICODE));
    }
    send(inputs);
}

// Absolute moves use coordinates normalised to 0 to 65535: x 640 on a 1280-wide screen gives
// ceil(640*65536/1280) = 32768. Rounding up keeps the cursor from landing one pixel short. The
// function makes up to 20 tries 10 ms apart and returns false if the cursor never stays on the
// target.
bool inputMouseMove(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const LONG dx = static_cast<LONG>(std::ceil(x * 65536.0 / width));
    const LONG dy = static_cast<LONG>(std::ceil(y * 65536.0 / height));
    // The cursor sometimes snaps back (a late X11 EnterNotify): check and retry.
    for (int attempt = 0; attempt < 20; ++attempt) {
        send({mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)});
        Sleep(10);
        POINT at;
        if (GetCursorPos(&at) && at.x == x && at.y == y) return true;
    }
    return false;
}

void inputMouseButton(bool down) { send({mouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)}); }

// Each 0x00RRGGBB pixel becomes R, G, B bytes and an opaque alpha: 0x00112233 gives 0x11, 0x22,
// 0x33, 255. Rows are w*4 bytes apart. An empty picture returns false without writing anything.
bool savePng(const PixelCanvas& picture, const std::string& path) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return false;
    GdiFlush();
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t p = picture.bits()[i];  // 0x00RRGGBB
        rgba[4 * i + 0] = static_cast<unsigned char>(p >> 16);
        rgba[4 * i + 1] = static_cast<unsigned char>(p >> 8);
        rgba[4 * i + 2] = static_cast<unsigned char>(p);
        rgba[4 * i + 3] = 255;
    }
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace varnel::test
