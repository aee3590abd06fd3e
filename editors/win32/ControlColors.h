#pragma once
// Colours of the standard controls, common to the editor dialogs: answers
// WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC.
#include "editors/EditorTheme.h"
#include "editors/win32/Win32.h"

namespace varnel {

// Text in textColor; background panelColor for edits, backgroundColor for
// statics (disabled edits arrive as statics). Returns the stock DC brush.
INT_PTR editorControlColor(const EditorTheme& theme, UINT message, HDC dc);

}  // namespace varnel
