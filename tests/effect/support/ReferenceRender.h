#pragma once
// What a render must produce, computed here pixel by pixel with the
// engine's grade (each pixel alone, at the SIMD width the bundles choose on
// this CPU): the expected output of the tests.
#include "engine/Parameters.h"
#include "host/ImageBuffer.h"

namespace varnel::test {

// Writes into `output` every pixel of the window (already clipped to the
// output) as the render must: transparent black where the source has no
// pixel, else the source graded with the settings, straight or
// premultiplied. Pixels outside the window are left as they are.
void referenceRender(const host::ImageBuffer* source, host::ImageBuffer& output, OfxRectI window,
                     const varnel::Parameters& settings, bool premultiplied);

}  // namespace varnel::test
