#pragma once
// Filling the editor palette from the system: the dark palette, or the
// system's own colours when high contrast is on.
#include "editors/EditorTheme.h"

namespace varnel {

// The palette for a given high-contrast state (the system colours are read
// when it is on).
void fillEditorTheme(EditorTheme& theme, bool highContrast);

// The palette for the system's current state.
void loadEditorTheme(EditorTheme& theme);

}  // namespace varnel
