// The brightness-range editor window of the Windows build: runs the modal
// dialog over the host's window on the sanitised range.
#include "editors/EditorWindows.h"
#include "editors/win32/BrightnessRangeEditor.h"
#include "editors/win32/EditorDialogTemplates.h"
#include "editors/win32/ModalDialog.h"
#include "editors/win32/OwnerWindow.h"

namespace varnel {

bool runBrightnessRangeDialog(BrightnessRange& range, bool& failed) {
    failed = false;
    BrightnessRangeEditorState state;
    state.range = sanitizeBrightnessRange(range);
    const std::vector<DWORD> dialogTemplate = buildDialogTemplate(kBrightnessRangeDialogTemplate);
    const INT_PTR result =
        runModalEditor(dialogTemplate, hostOwnerWindow(), brightnessRangeDialogProc, reinterpret_cast<LPARAM>(&state));
    failed = result == -1 || state.openFailed;
    if (state.font) DeleteObject(state.font);
    if (result != IDOK) return false;
    range = state.range;
    return true;
}

}  // namespace varnel
