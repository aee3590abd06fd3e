// The curve editor window of the Windows build: the state for one opening,
// the item-less template, the modal run over the host's window, and the
// dialog font deleted once the modal loop has returned.
#include "editors/CurveEditorState.h"
#include "editors/EditorWindows.h"
#include "editors/win32/CurveDialog.h"
#include "editors/win32/EditorDialogTemplates.h"
#include "editors/win32/ModalDialog.h"
#include "editors/win32/OwnerWindow.h"

namespace varnel {

bool runCurveEditorDialog(Parameters& settings, bool rollbackLayout, const SourceHistogram& histogram, bool& failed) {
    const HWND hostOwner = hostOwnerWindow();
    CurveEditorState state(settings, rollbackLayout, &histogram);
    const std::vector<DWORD> dialogTemplate = buildDialogTemplate(kCurveDialogTemplate);
    const INT_PTR result = runModalEditor(dialogTemplate, hostOwner, curveDialogProc, reinterpret_cast<LPARAM>(&state));
    if (state.font) DeleteObject(state.font);
    failed = result == -1 || state.openFailed;
    if (failed || result != IDOK) return false;
    settings = state.settings;
    return true;
}

}  // namespace varnel
