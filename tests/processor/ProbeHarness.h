#pragma once
// The processor probe loaded in the strict host, with one instance, and the
// helpers the processor and GPU tests share: the three builds' settings and
// a test image that covers colours, alpha cases and hostile values.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/ImageBuffer.h"
#include "tests/processor/ProbeInterface.h"

namespace varnel::test {

class ProbeHarness {
public:
    explicit ProbeHarness(varnel::host::HostConfig config = {});
    ~ProbeHarness();

    varnel::host::Host& host() { return *host_; }
    varnel::host::Instance& instance() { return *instance_; }

    void configure(const ProbeSetup& setup);
    ProbeReport report() const;

    // Images for the next render; a null source leaves the Source clip empty.
    void setImages(std::shared_ptr<varnel::host::ImageBuffer> source,
                   std::shared_ptr<varnel::host::ImageBuffer> output);
    OfxStatus render(const varnel::host::RenderArgs& args);
    // A CPU render of window at time 0.
    OfxStatus render(OfxRectI window);

private:
    std::unique_ptr<varnel::host::Host> host_;
    varnel::host::Instance* instance_ = nullptr;
    ConfigureFunction configure_ = nullptr;
    ReportFunction report_ = nullptr;
};

// Settings of the hue-twist build with a twist and fan that act on most
// colours, of the rollback build with its rollback on, and of the spiral build.
struct BuildSettings {
    const char* name;
    varnel::Parameters settings;
};
std::vector<BuildSettings> buildSettings();

// Every pixel set: colours across hue, chroma and lightness, alphas of 1, 0,
// at and just above the premultiplied floor, fractional and above 1, and a
// few non-finite or extreme values.
void fillTestPattern(varnel::host::ImageBuffer& image, unsigned int seed);

// A value no render writes, to see which pixels a render left alone.
constexpr std::array<float, 4> kUntouched{-7.0f, -7.0f, -7.0f, -7.0f};

std::shared_ptr<varnel::host::ImageBuffer> untouchedImage(OfxRectI bounds);

// Bitwise equality of two pixels (NaN equal to the same NaN).
bool sameBits(const std::array<float, 4>& a, const std::array<float, 4>& b);

}  // namespace varnel::test
