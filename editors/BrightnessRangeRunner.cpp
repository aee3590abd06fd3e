// Opening the brightness-range editor and writing its result back as one
// undo step.
#include "editors/EditBlock.h"
#include "editors/EditorWindows.h"
#include "effect/ParamNames.h"
#include "effect/ParamSetters.h"
#include "effect/VarnelEffect.h"

namespace varnel {
namespace {

// Writes one edge (a fraction) as the percentage the parameter holds, unless
// it equals the value the editor was opened with. The comparison is with the
// stored value, not the sanitised one the window showed, so an Apply writes
// the sanitising too (edges swapped into order, a NaN replaced).
void setRangeEdgeParam(OFX::ParamSet& params, double time, const char* name, float opened, float edited) {
    if (opened == edited) return;
    OFX::DoubleParam& param = *params.fetchDoubleParam(name);
    const double value = static_cast<double>(edited) * 100.0;
    setValueOrKey(param, value, time);
}

}  // namespace

void VarnelEffect::openBrightnessRangeEditor(double time) {
    const Parameters s = resolveParameters(time, true);
    BrightnessRange range{s.rangeDesaturationLow, s.rangeDesaturationHigh, s.rangeDesaturationFeather};
    bool failed = false;
    if (runBrightnessRangeDialog(range, failed)) {
        inEditBlock(*this, "Edit Brightness Range", [&] {
            setRangeEdgeParam(*this, time, param::kRangeDesaturationLow, s.rangeDesaturationLow, range.low);
            setRangeEdgeParam(*this, time, param::kRangeDesaturationHigh, s.rangeDesaturationHigh, range.high);
            setRangeEdgeParam(*this, time, param::kRangeDesaturationFeather, s.rangeDesaturationFeather, range.feather);
        });
        refreshStatusTexts(time);
    } else if (failed) {
        sendMessage(OFX::Message::eMessageWarning, "brightnessRangeWindow",
                    "The brightness range window could not open. Darker Edge, Brighter Edge and Edge Feather "
                    "are still available in the Inspector.");
    }
}

}  // namespace varnel
