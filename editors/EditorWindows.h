#pragma once
// The modal editor windows, as the effect's editor runners call them. Each
// runs on the thread that delivered the instance-changed action and returns
// when the window has closed: true when the user applied, with the result in
// the in/out argument. `failed` tells a window that could not open (the
// runner then posts its warning) from one the user cancelled.
#include "editors/BrightnessRange.h"
#include "editors/SourceHistogram.h"
#include "editors/SourceSnapshot.h"
#include "engine/Parameters.h"

namespace varnel {

// The curve editor edits `settings` in place; rollbackLayout chooses the
// rollback (or spiral) curve over the twist and fan curves.
bool runCurveEditorDialog(Parameters& settings, bool rollbackLayout, const SourceHistogram& histogram, bool& failed);

// The brightness-range editor; it opens with the sanitised range.
bool runBrightnessRangeDialog(BrightnessRange& range, bool& failed);

// The source preview; on success `hue` holds the sampled hue. A snapshot
// that is not usable (isUsableSnapshot) opens no window and does not fail.
bool runSourcePreviewDialog(const SourceSnapshot& snapshot, const HueSampler& sampler, float& hue, bool& failed,
                            const ExposureSetter& exposure);

}  // namespace varnel
