#pragma once
// Reading back what a window shows: its client area copied with BitBlt from
// the window's device context (PrintWindow and WM_PRINT give an empty
// background under Wine), and pictures written as PNGs for people to look at.
#include <windows.h>

#include <memory>
#include <string>

#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel::test {

// Repaints the window and everything in it now (the paint runs on the
// window's own thread; this returns once it has).
void redrawNow(HWND window);

// Repaints the window and copies its client area once it is painted and
// settled: the paint can land after the read on a loaded machine, and a
// window not yet on the display reads back black, so it reads until two
// reads in a row agree and show more than black. Null for an empty client area.
std::unique_ptr<PixelCanvas> captureClient(HWND window);

// Writes the canvas as an RGB PNG into the screenshot folder (the variable
// CORVA_SCREENSHOT_DIR, created when missing); false when it is not set, the
// canvas is empty or the file cannot be written.
bool writeScreenshot(const PixelCanvas& canvas, const std::string& name);

// The window with its frame, as it is on the screen, written as above.
bool writeWindowScreenshot(HWND window, const std::string& name);

}  // namespace varnel::test
