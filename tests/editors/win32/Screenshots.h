#pragma once
// Pictures of whole windows for people, written as PNGs into the build's
// screenshot folder (CORVA_SCREENSHOT_DIR).
#include <windows.h>

#include <string>

namespace varnel::test {

// The window with its frame, as it is on the screen; false when it could not be saved.
bool saveWindowScreenshot(HWND window, const std::string& name);

}  // namespace varnel::test
