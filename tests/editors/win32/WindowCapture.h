#pragma once
// Reading back what a window shows: its client area copied with BitBlt from
// the window's device context (PrintWindow and WM_PRINT give an empty
// background under Wine), and written as a PNG for people to look at.
#include <windows.h>

#include <memory>
#include <string>

#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel::test {

// Repaints the window now and copies its client area; null for an empty one.
std::unique_ptr<PixelCanvas> captureClient(HWND window);

// Writes the canvas as an RGB PNG into the screenshot folder (the variable
// CORVA_SCREENSHOT_DIR, created when missing); false when it is not set or
// the file cannot be written.
bool writeScreenshot(const PixelCanvas& canvas, const std::string& name);

}  // namespace varnel::test
