// The render action: one OFX render call becomes one run of the frame
// processor over the render window clipped to the output.
#include <algorithm>
#include <memory>

#include "effect/AlphaHandling.h"
#include "effect/VarnelEffect.h"
#include "engine/VarnelProcessor.h"

namespace varnel {
namespace {

bool isFloatRgba(const OFX::Image& image) {
    return image.getPixelDepth() == OFX::eBitDepthFloat && image.getPixelComponents() == OFX::ePixelComponentRGBA;
}

}  // namespace

void VarnelEffect::render(const OFX::RenderArguments& args) {
    // The images are released when they go out of scope, also when a later
    // step throws; the processor, declared after them, goes first.
    const std::unique_ptr<OFX::Image> output(outputClip_->fetchImage(args.time));
    if (!output || !output->getPixelData()) OFX::throwSuiteStatusException(kOfxStatFailed);
    const std::unique_ptr<OFX::Image> source(sourceClip_->fetchImage(args.time));
    if (!isFloatRgba(*output) || (source && !isFloatRgba(*source)))
        OFX::throwSuiteStatusException(kOfxStatErrUnsupported);

    const OfxRectI bounds = output->getBounds();
    OfxRectI window = args.renderWindow;
    window.x1 = std::max(window.x1, bounds.x1);
    window.x2 = std::min(window.x2, bounds.x2);
    if (window.x1 >= window.x2) return;
    window.y1 = std::max(window.y1, bounds.y1);
    window.y2 = std::min(window.y2, bounds.y2);
    if (window.y1 >= window.y2) return;
    if (abort()) return;

    const Parameters params = resolveParameters(args.time, false);
    const bool premultiplied = isPremultipliedSource(alphaMode_->getValue(), source != nullptr,
                                                     source ? source->getPremultiplication() : OFX::eImageOpaque);

    VarnelProcessor processor(*this, source.get(), output.get(), window, args, params, premultiplied);
    // Dispatches to OpenCL, CUDA or Metal when the host enabled one (OpenCL
    // and Metal are refused as unsupported), else grades the rows on
    // max(1, min(CPU count, min(width, 4096) x height / 4096)) host threads.
    processor.process();
}

}  // namespace varnel
