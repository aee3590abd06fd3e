#include "editors/SourcePreviewModel.h"

#include <cmath>

namespace varnel {

SourcePreviewModel makeSourcePreviewModel(const SourceSnapshot& snapshot, const HueSampler& sampler,
                                          const ExposureSetter& exposure) {
    SourcePreviewModel model;
    model.snapshot = snapshot;
    model.sampler = sampler;
    model.exposure = exposure;
    model.view = fitView(snapshot);
    return model;
}

float normalizeSampledHue(float hue) {
    float h = std::fmod(hue, 360.0f);
    if (h <= -180.0f)
        h += 360.0f;
    else if (h > 180.0f)
        h -= 360.0f;
    if (h < 0.0f) h += 360.0f;
    return h >= 360.0f ? 0.0f : h;
}

bool sampleAtSource(SourcePreviewModel& model, int x, int y) {
    if (x == model.sampleX && y == model.sampleY) return false;
    model.sampleX = x;
    model.sampleY = y;
    float hue = 0.0f;
    const bool inside = x >= 0 && x < model.snapshot.sourceWidth && y >= 0 && y < model.snapshot.sourceHeight;
    model.hueValid = inside && model.sampler(x, y, hue) && std::isfinite(hue);
    if (model.hueValid) model.sampledHue = normalizeSampledHue(hue);
    return true;
}

bool sampleAtClientPoint(SourcePreviewModel& model, const PixelRect& image, int x, int y) {
    int sourceX = 0, sourceY = 0;
    return clientToSource(model.view, image, x, y, sourceX, sourceY) && sampleAtSource(model, sourceX, sourceY);
}

TypedPosition applyTypedPosition(SourcePreviewModel& model, bool xValid, int x, bool yValid, int yFromTop) {
    const int height = model.snapshot.sourceHeight;
    if (!xValid || !yValid || x < 0 || x >= model.snapshot.sourceWidth || yFromTop < 0 || yFromTop >= height)
        return TypedPosition::Refused;
    const bool sampled = sampleAtSource(model, x, height - 1 - yFromTop);
    if (!viewContains(model.view, model.sampleX, model.sampleY))
        centreViewOn(model.view, model.snapshot, model.sampleX, model.sampleY);
    return sampled ? TypedPosition::NewSample : TypedPosition::SameSample;
}

int sampleYFromTop(const SourcePreviewModel& model) { return model.snapshot.sourceHeight - 1 - model.sampleY; }

int exposureStopsForIndex(int index) { return index < 0 ? 0 : 2 * index - 4; }

}  // namespace varnel
