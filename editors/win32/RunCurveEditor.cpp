// The curve editor window of the Windows build. Until the dialog exists it
// fails to open, so the runner posts its warning and changes nothing.
#include "editors/EditorWindows.h"

namespace varnel {

bool runCurveEditorDialog(Parameters&, bool, const SourceHistogram&, bool& failed) {
    failed = true;
    return false;
}

}  // namespace varnel
