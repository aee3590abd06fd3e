// The source preview window of the Windows build. Until the dialog exists a
// usable snapshot fails to open, so the runner posts its warning.
#include "editors/EditorWindows.h"

namespace varnel {

bool runSourcePreviewDialog(const SourceSnapshot& snapshot, const HueSampler& sampler, float&, bool& failed,
                            const ExposureSetter&) {
    failed = isUsableSnapshot(snapshot, sampler);
    return false;
}

}  // namespace varnel
