/*
 * Picks the editor palette. With high contrast off it is a default-constructed EditorTheme; with
 * it on, highContrastTheme is built from the system's window, window-text and gray-text colours.
 */
#include "editors/win32/EditorThemeLoad.h"

#include "editors/win32/HighContrast.h"
#include "editors/win32/Win32.h"

namespace varnel {

void fillEditorTheme(EditorTheme& theme, bool highContrast) {
    if (!highContrast) {
        theme = EditorTheme{};
        return;
    }
    HighContrastColors system;
    system.window = GetSysColor(COLOR_WINDOW);
    system.windowText = GetSysColor(COLOR_WINDOWTEXT);
    system.grayText = GetSysColor(COLOR_GRAYTEXT);
    theme = highContrastTheme(system);
}

void loadEditorTheme(EditorTheme& theme) { fillEditorTheme(theme, systemHighContrastOn()); }

}  // namespace varnel
