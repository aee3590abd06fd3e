// The processor probe plug-in (see ProbeInterface.h): Source and Output
// clips, and a render that runs one VarnelProcessor through the library's
// dispatch with the settings the test configured.
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

#include "ofxsImageEffect.h"
#include "ofxsLog.h"

#include "engine/VarnelProcessor.h"
#include "tests/processor/ProbeInterface.h"
#include "tests/support/ProbeExport.h"

namespace varnel::test {
namespace {

// One setup and one report shared by the exported functions and every render; gMutex guards both,
// so a render copies a whole setup and the test reads a whole report.
std::mutex gMutex;
ProbeSetup gSetup;
ProbeReport gReport;

// Compares every field and all kMaxHueTargets target slots, not only the first count, so unused
// slots must match too; with != a NaN field never compares equal.
bool samePlan(const varnel::HueLayoutPlan& a, const varnel::HueLayoutPlan& b) {
    if (a.count != b.count || a.maxEdgeSlope != b.maxEdgeSlope || a.overlapNorm != b.overlapNorm ||
        a.turnLimit != b.turnLimit || a.spiralStrengthLimit != b.spiralStrengthLimit ||
        a.passThrough != b.passThrough || a.cleanupActive != b.cleanupActive || a.gradeActive != b.gradeActive)
        return false;
    for (int i = 0; i < varnel::kMaxHueTargets; ++i) {
        const varnel::HueTarget& s = a.targets[i];
        const varnel::HueTarget& t = b.targets[i];
        if (s.hue != t.hue || s.halfWidth != t.halfWidth || s.featherWidth != t.featherWidth) return false;
    }
    return true;
}

// Counts what the dispatch calls, then does what the processor does.
class ProbedProcessor : public varnel::VarnelProcessor {
public:
    using varnel::VarnelProcessor::VarnelProcessor;

    // Counts each slice and its rows before delegating; the counters are atomic because the host
    // may run slices on several threads at once, e.g. two slices of 2 rows add up to 4.
    void multiThreadProcessImages(OfxRectI window) override {
        ++slices_;
        sliceRows_ += window.y2 - window.y1;
        varnel::VarnelProcessor::multiThreadProcessImages(window);
    }
    void processImagesCUDA() override {
        ++cudaCalls_;
        varnel::VarnelProcessor::processImagesCUDA();
    }

    // plan and params come from the base processor; planInitial checks the plan still equals a
    // default HueLayoutPlan, planBuilt that it equals one built fresh from the settings.
    void fill(ProbeReport& r) const {
        r.slices = slices_;
        r.sliceRows = sliceRows_;
        r.cudaCalls = cudaCalls_;
        r.planInitial = samePlan(plan, varnel::HueLayoutPlan{});
        r.planBuilt = samePlan(plan, varnel::buildHueLayoutPlan(params));
    }

private:
    std::atomic<int> slices_{0};
    std::atomic<int> sliceRows_{0};
    std::atomic<int> cudaCalls_{0};
};

// An unknown name leaves the processor's own choice; the tests name only
// graders that availableRowGraders lists.
void useNamedRowGrader(varnel::VarnelProcessor& processor, const char* name) {
    // The grader list is built once, on first use; each entry whose name matches is applied in
    // turn.
    static const varnel::RowGraderList kGraders = varnel::availableRowGraders();
    for (int i = 0; i < kGraders.count; ++i)
        if (std::strcmp(kGraders.graders[i].name, name) == 0) processor.useRowGrader(kGraders.graders[i]);
}

class ProbeEffect : public OFX::ImageEffect {
public:
    explicit ProbeEffect(OfxImageEffectHandle handle)
        : OFX::ImageEffect(handle), source_(fetchClip("Source")), output_(fetchClip("Output")) {}

    // The setup is copied and the render counted under the lock before any work, so a concurrent
    // configure cannot change settings partway through.
    void render(const OFX::RenderArguments& args) override {
        ProbeSetup setup;
        {
            std::lock_guard<std::mutex> lock(gMutex);
            setup = gSetup;
            ++gReport.renders;
        }
        // Both images are owned here and released on any exit; a missing output fails the render,
        // while a missing source passes null to the processor and shows as hadSource false.
        std::unique_ptr<OFX::Image> output(output_->fetchImage(args.time));
        std::unique_ptr<OFX::Image> source(source_->fetchImage(args.time));
        if (!output) OFX::throwSuiteStatusException(kOfxStatFailed);
        const bool logging = setup.logPath[0] != '\0';
        // Logging is opened before the processor is built and closed after the catch, so it spans
        // the whole dispatch even when a Suite exception ends it.
        if (logging) OFX::Log::open(setup.logPath);
        ProbedProcessor processor(*this, source.get(), output.get(), args.renderWindow, args, setup.settings,
                                  setup.premultiplied);
        useNamedRowGrader(processor, setup.rowGrader);
        OfxStatus status = kOfxStatOK;
        try {
            processor.process();
        } catch (const OFX::Exception::Suite& e) {
            status = e.status();
        }
        if (logging) OFX::Log::close();
        {
            // The report is filled after process returns or throws, so status and counts describe
            // this render.
            std::lock_guard<std::mutex> lock(gMutex);
            gReport.status = status;
            gReport.hadSource = source != nullptr;
            processor.fill(gReport);
        }
        // Passes on to the host the status the dispatch threw, so the render's result matches what
        // the report records.
        OFX::throwSuiteStatusException(status);
    }

private:
    OFX::Clip* source_;
    OFX::Clip* output_;
};

class ProbeFactory : public OFX::PluginFactoryHelper<ProbeFactory> {
public:
    ProbeFactory() : OFX::PluginFactoryHelper<ProbeFactory>(kProbeIdentifier, 1, 0) {}
    // Float RGBA with tiles, fully thread-safe renders and CUDA render and stream support, so the
    // host may pick either the CPU slices or the CUDA path that cudaCalls counts.
    void describe(OFX::ImageEffectDescriptor& desc) override {
        desc.setLabels("Processor Probe", "Processor Probe", "Processor Probe");
        desc.addSupportedContext(OFX::eContextFilter);
        desc.addSupportedBitDepth(OFX::eBitDepthFloat);
        desc.setSupportsTiles(true);
        desc.setRenderThreadSafety(OFX::eRenderFullySafe);
        desc.setHostFrameThreading(false);
        desc.setSupportsCudaRender(true);
        desc.setSupportsCudaStream(true);
    }
    void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum) override {
        for (const char* name : {"Source", "Output"}) {
            OFX::ClipDescriptor* clip = desc.defineClip(name);
            clip->addSupportedComponent(OFX::ePixelComponentRGBA);
            clip->setSupportsTiles(true);
        }
    }
    OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum) override {
        return new ProbeEffect(handle);
    }
};

}  // namespace
}  // namespace varnel::test

// A single static factory, so every lookup of the plug-in gets the same one.
void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
    static varnel::test::ProbeFactory factory;
    ids.push_back(&factory);
}

// Replaces the setup and resets the report together under the lock, so each configure starts
// counts from zero.
CORVA_PROBE_EXPORT void corvaProbeConfigure(const varnel::test::ProbeSetup* setup) {
    std::lock_guard<std::mutex> lock(varnel::test::gMutex);
    varnel::test::gSetup = *setup;
    varnel::test::gReport = varnel::test::ProbeReport{};
}

// Copies the whole report under the lock, so a render finishing meanwhile is seen either fully or
// not at all.
CORVA_PROBE_EXPORT void corvaProbeReport(varnel::test::ProbeReport* report) {
    std::lock_guard<std::mutex> lock(varnel::test::gMutex);
    *report = varnel::test::gReport;
}
