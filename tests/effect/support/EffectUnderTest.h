#pragma once
// One effect instance of one build, loaded into the strict test host: the
// bundle, its plug-in described in the Filter context, and an instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effect/EffectBuild.h"
#include "host/Clip.h"
#include "host/Host.h"
#include "host/Param.h"

namespace varnel::test {

struct BuildCase {
    const char* bundle;  // bundle name
    varnel::EffectBuild build;
    const char* versionText;
};

// gtest prints a case by its bundle name.
void PrintTo(const BuildCase& build, std::ostream* out);

// The three plug-ins, in the order hue-twist, rollback, spiral.
const std::vector<BuildCase>& allBuilds();
// Test names of parameterised suites: the bundle name.
std::string buildCaseName(const testing::TestParamInfo<BuildCase>& info);

// <CORVA_BUNDLE_DIR>/<name>.ofx.bundle; the probe bundles of the tests
// (the same effect with a test entry point) sit under <CORVA_PROBE_DIR>.
std::string bundleFolder(const std::string& name);
std::string probeBundleFolder(const std::string& name);

class EffectUnderTest {
public:
    // Loads, describes and creates an instance, asserting that each step
    // succeeds. With probe set, the build's probe bundle is loaded instead.
    explicit EffectUnderTest(const BuildCase& build, host::HostConfig config = quietConfig(),
                             const host::InstanceSetup& setup = {}, bool probe = false);

    host::Host& host() { return *host_; }
    host::Bundle& bundle() { return *bundle_; }
    host::Plugin& plugin() { return *plugin_; }
    host::Instance& instance() { return *instance_; }
    const BuildCase& build() const { return build_; }

    // Renders the window at the time into a new output image of the given
    // bounds that starts filled with kUntouched (the source is whatever the
    // clip holds). `status` gets the render's status.
    std::shared_ptr<host::ImageBuffer> renderInto(OfxRectI outputBounds, OfxRectI window, double time,
                                                  OfxStatus& status);

    // The host's defaults, misuses recorded but not printed (tests check them).
    static host::HostConfig quietConfig();

private:
    BuildCase build_;
    std::unique_ptr<host::Host> host_;
    host::Bundle* bundle_ = nullptr;
    host::Plugin* plugin_ = nullptr;
    host::Instance* instance_ = nullptr;
};

}  // namespace varnel::test
