// The brightness-range editor window of the Windows build. Until the dialog
// exists it fails to open, so the runner posts its warning and changes nothing.
#include "editors/EditorWindows.h"

namespace varnel {

bool runBrightnessRangeDialog(BrightnessRange&, bool& failed) {
    failed = true;
    return false;
}

}  // namespace varnel
