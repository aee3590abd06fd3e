#pragma once
// What the source preview window knows besides its windows: the snapshot and
// its callbacks, the view, and the last sample with its hue.
#include "editors/PixelRect.h"
#include "editors/SourceSnapshot.h"
#include "editors/SourceView.h"

namespace varnel {

struct SourcePreviewModel {
    SourceSnapshot snapshot;
    HueSampler sampler;
    ExposureSetter exposure;  // may be empty: no Preview EV list
    SourceView view;
    int sampleX = -1, sampleY = -1;  // -1: nothing sampled yet
    float sampledHue = 0.0f;         // of the last stable sample, 0 <= hue < 360
    bool hueValid = false;           // the last sample had a stable hue
};

// The whole source in view, nothing sampled.
SourcePreviewModel makeSourcePreviewModel(const SourceSnapshot& snapshot, const HueSampler& sampler,
                                          const ExposureSetter& exposure);

// A hue wrapped into [0, 360).
float normalizeSampledHue(float hue);

// Samples the patch at a source position; false (and nothing done) when it is
// the position already sampled, so hovering over one pixel measures once.
bool sampleAtSource(SourcePreviewModel& model, int x, int y);

// Samples at a client point inside the image; false when the point is
// outside it or shows the pixel already sampled.
bool sampleAtClientPoint(SourcePreviewModel& model, const PixelRect& image, int x, int y);

enum class TypedPosition { Refused, SameSample, NewSample };

// The typed X and "Y from top" (rows counted down from the top); each valid
// flag says the field held a number. Refused, with nothing sampled, when
// either is not a number or lies outside the source. A sample outside the
// view scrolls the view to centre it.
TypedPosition applyTypedPosition(SourcePreviewModel& model, bool xValid, int x, bool yValid, int yFromTop);

// The "Y from top" of the sample.
int sampleYFromTop(const SourcePreviewModel& model);

// The EV step of an entry of the Preview EV list (-4, -2, 0, +2, +4); 0 for
// no selection.
int exposureStopsForIndex(int index);

}  // namespace varnel
