// Opening the curve editor: settings resolved for the time, a histogram of
// the source frame, the modal window, and on Apply the changed values back
// to the parameters as one undo step.
#include <memory>

#include "editors/EditBlock.h"
#include "editors/EditorWindows.h"
#include "effect/AlphaHandling.h"
#include "effect/DoubleParamTable.h"
#include "effect/ParamSetters.h"
#include "effect/ThisBuild.h"
#include "effect/VarnelEffect.h"
#include "ofxsException.h"

namespace varnel {
namespace {

// A NaN on either side counts as a change.
bool changed(float opened, float edited) { return !(opened == edited); }

}  // namespace

SourceHistogram VarnelEffect::measureSourceHistogram(double time, const Parameters& settings) {
    SourceHistogram histogram;
    if (!resolveInputSpace()) return histogram;
    try {
        const std::unique_ptr<OFX::Image> image(
            sourceClip_->fetchImage(time, sourceClip_->getRegionOfDefinition(time)));
        if (!image || !image->getPixelData() || image->getPixelComponents() != OFX::ePixelComponentRGBA ||
            image->getPixelDepth() != OFX::eBitDepthFloat)
            return histogram;
        const bool premultiplied = isPremultipliedSource(alphaMode_->getValue(), true, image->getPremultiplication());
        measureImageHistogram(image->getPixelData(), image->getRowBytes(), image->getBounds(), premultiplied, settings,
                              histogram);
    } catch (const std::exception&) {
        // The editor still opens; the histogram keeps what it had.
    }
    return histogram;
}

void VarnelEffect::openCurveEditor(double time) {
    const Parameters opened = resolveParameters(time, true);
    const SourceHistogram histogram = measureSourceHistogram(time, opened);
    Parameters edited = opened;
    bool failed = false;
    if (runCurveEditorDialog(edited, rollbackVariant_, histogram, failed)) {
        writeCurveEdits(opened, edited, time);
    } else if (failed) {
        sendMessage(OFX::Message::eMessageWarning, "curveWindow",
                    "The curve window could not open. All curve controls are still available as sliders.");
    }
}

void VarnelEffect::writeCurveEdits(const Parameters& opened, const Parameters& edited, double time) {
    inEditBlock(*this, "Edit Color Curve", [&] {
        const DoubleParamTable table = doubleParamTable(kThisBuild);
        for (int row = 0; row < table.size(); ++row) {
            OFX::DoubleParam* param = doubleParams_[row];
            const float Parameters::*field = table[row].field;
            if (!param || !changed(opened.*field, edited.*field)) continue;
            // Fractions go back to the percentages the user sees.
            setValueOrKey(*param, writtenValue(table[row], edited), time);
        }
        if (rollbackVariant_) return;
        if (edited.mode != opened.mode) mode_->setValue(edited.mode);
        for (int j = 0; j < kCurvePointCount; ++j) {
            if (changed(opened.twistPoints[j], edited.twistPoints[j]))
                setValueOrKey(*curvePointParam(false, j), edited.twistPoints[j], time);
            if (changed(opened.fanPoints[j], edited.fanPoints[j]))
                setValueOrKey(*curvePointParam(true, j), edited.fanPoints[j], time);
        }
        if (edited.curveMode != opened.curveMode) {
            curveMode_->setValue(edited.curveMode);
            refreshParamVisibility();
        }
    });
    refreshParamVisibility();
    refreshStatusTexts(time);
}

}  // namespace varnel
