#include "engine/VarnelProcessor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ofxsException.h"
#include "ofxsLog.h"

#include "engine/AlphaGrade.h"
#include "engine/Rgba.h"
#include "engine/gpu/RenderLauncher.h"

namespace varnel {
namespace {

const Rgba kTransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};

// Pixel (x, y) of an image whose pixel (bounds.x1, bounds.y1) is at base.
template <typename Byte>
Byte* pixelAddress(Byte* base, const OfxRectI& bounds, int rowBytes, int x, int y) {
    return base + std::int64_t(y - bounds.y1) * rowBytes + std::int64_t(x - bounds.x1) * std::int64_t(sizeof(Rgba));
}

CudaImage cudaImageOf(const OFX::Image* image) {
    CudaImage r;
    if (!image) return r;
    const OfxRectI b = image->getBounds();
    r.pixels = image->getPixelData();
    r.rowBytes = image->getRowBytes();
    r.x1 = b.x1;
    r.y1 = b.y1;
    r.x2 = b.x2;
    r.y2 = b.y2;
    return r;
}

}  // namespace

VarnelProcessor::VarnelProcessor(OFX::ImageEffect& effect, OFX::Image* source, OFX::Image* destination,
                                 const OfxRectI& window, const OFX::RenderArguments& args, const Parameters& settings,
                                 bool premultipliedSource)
    : OFX::ImageProcessor(effect), sourceImage(source), params(settings), premultiplied(premultipliedSource) {
    setDstImg(destination);
    setRenderWindow(window);
    setGPURenderArgs(args);
}

VarnelProcessor::~VarnelProcessor() = default;

bool VarnelProcessor::rendersOnCpu() const {
    return !isEnabledOpenCLRender_ && !isEnabledCudaRender_ && !isEnabledMetalRender_;
}

void VarnelProcessor::preProcess() {
    if (rendersOnCpu()) plan = buildHueLayoutPlan(params);
}

void VarnelProcessor::processImagesCUDA() {
    const CudaImage destination = cudaImageOf(dstImg_);
    const CudaImage source = cudaImageOf(sourceImage);
    CudaBounds window{renderWindow_.x1, renderWindow_.y1, renderWindow_.x2, renderWindow_.y2};
    const int status = launchRenderKernel(source, destination, window, params, premultiplied, pCudaStream_);
    if (status != 0) {
        OFX::Log::print("CorvaHue CUDA launch returned status %d", status);
        OFX::throwSuiteStatusException(kOfxStatFailed);
    }
}

void VarnelProcessor::useRowGrader(const RowGrader& grader) { rowGrader = &grader; }

// Each row of the window: transparent black where the source has no pixel;
// the source span copied when the plan passes every pixel through (the
// grade returns every pixel, straight or premultiplied, bit for bit then),
// else graded by the row grader.
void VarnelProcessor::multiThreadProcessImages(OfxRectI window) {
    if (!dstImg_ || !dstImg_->getPixelData()) return;
    unsigned char* const dstBase = static_cast<unsigned char*>(dstImg_->getPixelData());
    const OfxRectI dstBounds = dstImg_->getBounds();
    const int dstRowBytes = dstImg_->getRowBytes();

    const unsigned char* const srcBase = sourceImage ? static_cast<const unsigned char*>(sourceImage->getPixelData())
                                                     : nullptr;
    const OfxRectI srcBounds = sourceImage ? sourceImage->getBounds() : OfxRectI{0, 0, 0, 0};
    const int srcRowBytes = sourceImage ? sourceImage->getRowBytes() : 0;

    // The source's columns within the window; empty when they do not meet.
    const int spanX1 = std::max(window.x1, srcBounds.x1);
    const int spanX2 = std::max(spanX1, std::min(window.x2, srcBounds.x2));

    for (int y = window.y1; y < window.y2; ++y) {
        if (effect_.abort()) return;
        Rgba* const row = reinterpret_cast<Rgba*>(pixelAddress(dstBase, dstBounds, dstRowBytes, window.x1, y));
        const bool rowHasSource = srcBase && y >= srcBounds.y1 && y < srcBounds.y2 && spanX1 < spanX2;
        if (!rowHasSource) {
            std::fill(row, row + (window.x2 - window.x1), kTransparentBlack);
            continue;
        }
        std::fill(row, row + (spanX1 - window.x1), kTransparentBlack);
        std::fill(row + (spanX2 - window.x1), row + (window.x2 - window.x1), kTransparentBlack);
        const Rgba* const in = reinterpret_cast<const Rgba*>(pixelAddress(srcBase, srcBounds, srcRowBytes, spanX1, y));
        Rgba* const out = row + (spanX1 - window.x1);
        if (plan.passThrough) {
            std::memcpy(out, in, std::size_t(spanX2 - spanX1) * sizeof(Rgba));
        } else {
            rowGrader->gradeRow(in, out, spanX2 - spanX1, params, plan, premultiplied);
        }
    }
}

}  // namespace varnel
