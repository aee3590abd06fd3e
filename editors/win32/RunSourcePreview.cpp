// The source preview window of the Windows build: runs the modal dialog over
// the host's window and hands back the hue the user accepted.
#include "editors/EditorWindows.h"
#include "editors/win32/EditorDialogTemplates.h"
#include "editors/win32/ModalDialog.h"
#include "editors/win32/OwnerWindow.h"
#include "editors/win32/SourcePreviewWindow.h"

namespace varnel {

bool runSourcePreviewDialog(const SourceSnapshot& snapshot, const HueSampler& sampler, float& hue, bool& failed,
                            const ExposureSetter& exposure) {
    failed = false;
    if (!isUsableSnapshot(snapshot, sampler)) return false;
    SourcePreviewState state;
    state.model = makeSourcePreviewModel(snapshot, sampler, exposure);
    const std::vector<DWORD> dialogTemplate = buildDialogTemplate(kSourcePreviewDialogTemplate);
    const INT_PTR result =
        runModalEditor(dialogTemplate, hostOwnerWindow(), sourcePreviewDialogProc, reinterpret_cast<LPARAM>(&state));
    failed = result == -1;
    if (state.font) DeleteObject(state.font);
    if (result != IDOK || !state.model.hueValid) return false;
    hue = state.model.sampledHue;
    return true;
}

}  // namespace varnel
