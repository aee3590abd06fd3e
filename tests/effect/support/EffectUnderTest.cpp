/*
 * Sets up one effect instance for a test: it lists the builds, finds bundle folders from
 * environment variables and loads a bundle into a fresh host. The constructor runs load, describe,
 * describe-in-context for Filter and instance creation in that order, and each failed step throws
 * runtime_error with the host's misuse report. renderInto gives the Output clip a new image filled
 * with kUntouched, renders into it and returns it. The object owns its Host and keeps pointers to
 * the bundle, plug-in and instance the host returned.
 */
#include "tests/effect/support/EffectUnderTest.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "tests/effect/support/Images.h"

namespace varnel::test {

const std::vector<BuildCase>& allBuilds() {
    // The list is built once and shared; its bundle names also become the test names.
    static const std::vector<BuildCase> kBuilds = {
        {"CorvaHueNimba", varnel::EffectBuild::HueTwist, "1.24 nimba"},
        {"CorvaNimba", varnel::EffectBuild::Rollback, "1.24 nimba"},
        {"CorvaSpinNimba", varnel::EffectBuild::Spiral, "0.6 nimba"},
    };
    return kBuilds;
}

void PrintTo(const BuildCase& build, std::ostream* out) { *out << build.bundle; }

std::string buildCaseName(const testing::TestParamInfo<BuildCase>& info) { return info.param.bundle; }

namespace {
// With the variable set to a folder "d" and the name "X", the result is "d/X.ofx.bundle"; an unset
// variable throws rather than guessing a folder.
std::string folderIn(const char* variable, const std::string& name) {
    const char* dir = std::getenv(variable);
    if (!dir) throw std::runtime_error(std::string(variable) + " is not set");
    return std::string(dir) + "/" + name + ".ofx.bundle";
}
}  // namespace

// A build may test other builds of the bundles (CORVA_BUNDLE_SUFFIX names them).
std::string bundleFolder(const std::string& name) {
    const char* suffix = std::getenv("CORVA_BUNDLE_SUFFIX");
    // The suffix goes before the extension, so "X" with suffix "S" becomes "XS.ofx.bundle".
    return folderIn("CORVA_BUNDLE_DIR", name + (suffix ? suffix : ""));
}
// Probe bundles get "Probe" appended to the name and ignore CORVA_BUNDLE_SUFFIX.
std::string probeBundleFolder(const std::string& name) { return folderIn("CORVA_PROBE_DIR", name + "Probe"); }

host::HostConfig EffectUnderTest::quietConfig() {
    host::HostConfig config;
    config.printMisuses = false;
    return config;
}

EffectUnderTest::EffectUnderTest(const BuildCase& build, host::HostConfig config, const host::InstanceSetup& setup,
                                 bool probe)
    : build_(build), host_(std::make_unique<host::Host>(std::move(config))) {
    bundle_ = &host_->loadBundle(probe ? probeBundleFolder(build.bundle) : bundleFolder(build.bundle));
    // Only the bundle's first plug-in is used.
    plugin_ = &bundle_->plugin(0);
    if (plugin_->load() != kOfxStatOK) throw std::runtime_error("load failed: " + host_->misuseReport());
    if (plugin_->describe() != kOfxStatOK) throw std::runtime_error("describe failed: " + host_->misuseReport());
    if (plugin_->describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK)
        throw std::runtime_error("describe in context failed: " + host_->misuseReport());
    instance_ = &plugin_->createInstance(kOfxImageEffectContextFilter, setup);
    if (instance_->createStatus() != kOfxStatOK)
        throw std::runtime_error("create instance failed (" + std::to_string(instance_->createStatus()) +
                                 "): " + host_->misuseReport());
}

std::shared_ptr<host::ImageBuffer> EffectUnderTest::renderInto(OfxRectI outputBounds, OfxRectI window, double time,
                                                               OfxStatus& status) {
    // A new image on every call keeps earlier results untouched, so pixels the render did not
    // write still hold kUntouched.
    auto output = filledImage(outputBounds, kUntouched);
    instance_->setClipImage("Output", output);
    host::RenderArgs args;
    args.time = time;
    args.window = window;
    // The image is returned even when the render fails; callers check status.
    status = instance_->render(args);
    return output;
}

}  // namespace varnel::test
