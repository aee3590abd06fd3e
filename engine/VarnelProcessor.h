#pragma once
// VarnelProcessor: one render of one frame. The support library's dispatch
// runs it either on the CPU, rows split over the host's threads and every
// pixel through gradeRgba (on SIMD batches where the CPU has them), or, when the host enabled CUDA rendering for the
// frame, as one launch of the render kernel on the host's stream.
#include "ofxsImage.h"
#include "ofxsImageEffect.h"
#include "ofxsProcessing.h"

#include "engine/HueLayoutPlan.h"
#include "engine/Parameters.h"
#include "engine/RowGrader.h"

namespace varnel {

class VarnelProcessor : public OFX::ImageProcessor {
public:
    // source may be null (the window then becomes transparent black). Neither
    // image is owned. The GPU switches and the CUDA stream come from args.
    VarnelProcessor(OFX::ImageEffect& effect, OFX::Image* source, OFX::Image* destination, const OfxRectI& window,
                    const OFX::RenderArguments& args, const Parameters& settings, bool premultiplied);
    ~VarnelProcessor() override;

    // Builds the hue layout plan when the frame is graded on the CPU.
    void preProcess() override;
    // Launches the render kernel; throws kOfxStatFailed when the launch fails.
    void processImagesCUDA() override;
    // Grades the rows of one slice of the window, checking the host's abort
    // query before each row.
    void multiThreadProcessImages(OfxRectI window) override;
    // The CPU rows' grader; the widest this CPU runs unless set.
    void useRowGrader(const RowGrader& grader);

protected:
    bool rendersOnCpu() const;

    OFX::Image* sourceImage;
    Parameters params;
    bool premultiplied;
    // Built in preProcess on the CPU path only; the GPU launcher builds its own.
    HueLayoutPlan plan;
    const RowGrader* rowGrader = &bestRowGrader();
};

}  // namespace varnel
