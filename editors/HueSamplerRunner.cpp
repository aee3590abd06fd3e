// Opening the source preview for a hue angle: the source frame at the time,
// its display copy and patch sampler, the modal window, and on success the
// sampled hue written to the angle and its chip as one undo step.
#include <cmath>
#include <memory>
#include <optional>

#include "editors/EditBlock.h"
#include "editors/EditorWindows.h"
#include "effect/AlphaHandling.h"
#include "effect/ParamSetters.h"
#include "effect/VarnelEffect.h"

namespace varnel {
namespace {

void warn(OFX::ImageEffect& effect, const char* id, const char* text) {
    effect.sendMessage(OFX::Message::eMessageWarning, id, text);
}

// Displayed width of a source pixel over its height, at the image's render scale.
double displayPixelAspect(const OFX::Image& image) {
    double aspect = image.getPixelAspectRatio();
    const OfxPointD scale = image.getRenderScale();
    if (scale.x > 0.0 && scale.y > 0.0) aspect *= scale.y / scale.x;
    return std::isfinite(aspect) && aspect > 0.0 ? aspect : 1.0;
}

}  // namespace

void VarnelEffect::openHueSampler(OFX::DoubleParam& angle, OFX::RGBParam& chip, double time) {
    const std::optional<ColorSpaceKind> kind = resolveInputSpace();
    if (!kind) {
        warn(*this, "sampleHueInputSpace", "Choose the node's Input Color Space before opening the source preview.");
        return;
    }

    std::unique_ptr<OFX::Image> image;
    try {
        image.reset(sourceClip_->fetchImage(time, sourceClip_->getRegionOfDefinition(time)));
    } catch (const std::exception&) {
        warn(*this, "sampleHueSource", "The host could not provide this source frame.");
        return;
    }
    if (!image || !image->getPixelData() || image->getPixelDepth() != OFX::eBitDepthFloat ||
        image->getPixelComponents() != OFX::ePixelComponentRGBA) {
        warn(*this, "sampleHueSource", "The host could not provide a float RGBA source frame at this position.");
        return;  // the image, if any, is released here
    }

    const OfxRectI bounds = image->getBounds();
    const int width = bounds.x2 - bounds.x1;
    const int height = bounds.y2 - bounds.y1;
    if (width < 1 || height < 1) return;
    const bool premultiplied = isPremultipliedSource(alphaMode_->getValue(), true, image->getPremultiplication());

    SourceSnapshot snapshot;
    snapshot.sourceWidth = width;
    snapshot.sourceHeight = height;
    previewSize(width, height, snapshot.previewWidth, snapshot.previewHeight);
    const std::vector<Float3> linear = buildPreviewLinear(image->getPixelData(), image->getRowBytes(), width, height,
                                                          snapshot.previewWidth, snapshot.previewHeight, *kind,
                                                          premultiplied);
    std::vector<std::uint32_t> packed;
    renderPreviewPixels(linear, packed, 0);
    snapshot.pixelAspect = displayPixelAspect(*image);
    snapshot.previewPixels = packed.data();

    const OFX::Image& source = *image;
    const HueSampler sampler = [&source, bounds, kind, premultiplied](int x, int y, float& hue) {
        return samplePatchHue(source.getPixelData(), source.getRowBytes(), bounds.x1, bounds.y1, bounds.x2, bounds.y2,
                              x + bounds.x1, y + bounds.y1, *kind, premultiplied, hue);
    };
    // Re-encodes in place: the window keeps reading the same buffer.
    const ExposureSetter exposure = [&linear, &packed](int stops) { renderPreviewPixels(linear, packed, stops); };

    float hue = 0.0f;
    bool failed = false;
    if (runSourcePreviewDialog(snapshot, sampler, hue, failed, exposure)) {
        image.reset();  // the source is not needed for the write-back
        inEditBlock(*this, "Sample Hue", [&] {
            setHueAngle(angle, hue, time);
            setChipFromHue(chip, angle.getValueAtTime(time));
        });
        refreshStatusTexts(time);
        return;
    }
    if (failed) warn(*this, "sampleWindow", "The source preview window could not open.");
}

}  // namespace varnel
