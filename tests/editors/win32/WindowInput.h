#pragma once
// What a dialog script does to the windows of the dialog's thread: window
// messages (sent and waited for, but never for ever), real input through
// SendInput and the real pointer, and waiting for what they cause.
#include <windows.h>

#include <functional>
#include <string>

namespace varnel::test {

// Control texts.
std::wstring windowText(HWND window);
std::wstring controlText(HWND dialog, int id);

// Control messages, all synchronous.
void typeInto(HWND dialog, int id, const std::wstring& text);       // WM_SETTEXT: EN_CHANGE fires
void typeIntoField(HWND dialog, int id, const std::wstring& text);  // focus first, as a user clicks into it
void focusControl(HWND dialog, int id);                             // WM_NEXTDLGCTL: EN_KILLFOCUS fires
void moveFocusOn(HWND dialog);                                      // WM_NEXTDLGCTL to the next control
void clickButton(HWND dialog, int id);                              // BM_CLICK
void sendKey(HWND window, WPARAM key);                              // WM_KEYDOWN

// Mouse messages to a window at a client point (wParam: button flags).
void sendMouse(HWND window, UINT message, int x, int y, WPARAM buttons = 0);
// A wheel turn at a client point of the window (the message carries screen coordinates).
void sendWheel(HWND window, int x, int y, int delta);

// The window that has the keyboard focus in the dialog's thread.
HWND focusedWindow(HWND dialog);

// SendInput as a user's input arrives, to the foreground window; modifiers
// are held around the key.
void inputKey(WORD key, bool ctrl = false, bool shift = false);
void inputText(const std::wstring& text);
bool inputMouseMove(int screenX, int screenY);  // false when the cursor did not get there
void inputMouseButton(bool down);
// A key to the dialog brought to the foreground, waited for until handled.
void pressKey(HWND dialog, WORD key, bool ctrl = false, bool shift = false);

// Puts the real cursor over a client point of the window (the pointer must be
// over a window for hover and leave tracking to behave as for a user).
bool moveCursorTo(HWND window, int x, int y);
// The pointer goes there for real, then the move reaches the window.
void hover(HWND window, int x, int y);
// The pointer over the window's top-left margin, where moving it does
// nothing: a window that opened under a resting pointer would otherwise act
// where the pointer happens to be.
void parkPointer(HWND window);

// Waits until the window's thread has answered a message; false after the time-out.
bool windowResponds(HWND window, DWORD timeoutMs = 2000);
// Waits (polling) until the condition holds; false after the time-out.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);

}  // namespace varnel::test
