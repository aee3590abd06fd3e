#pragma once
// The test entry points of a probe bundle (tests/effect/probe): settings
// resolution in both reading modes, and the setters run by a user edit of
// the probeCommand parameter.
#include <optional>
#include <string>

#include "engine/Parameters.h"
#include "tests/effect/support/EffectUnderTest.h"

namespace varnel::test {

class Probe {
public:
    // Loads the build's probe bundle (with the given host and saved values).
    explicit Probe(const BuildCase& build, host::HostConfig config = EffectUnderTest::quietConfig(),
                   const host::InstanceSetup& setup = {});

    EffectUnderTest& effect() { return effect_; }
    host::Instance& instance() { return effect_.instance(); }
    host::Host& host() { return effect_.host(); }

    // resolveParameters(time, forEditor); fails the test on an error status.
    varnel::Parameters resolve(double time, bool forEditor);
    // resolveInputSpace(); nullopt when unresolved.
    std::optional<int> inputSpace();
    // Runs one probe command (see EffectProbe.cpp) as a user edit.
    OfxStatus command(const std::string& text);

private:
    using ResolveFunction = int (*)(OfxImageEffectHandle, double, int, varnel::Parameters*);
    using InputSpaceFunction = int (*)(OfxImageEffectHandle, int*);

    void* entryPoint(const char* name);

    EffectUnderTest effect_;
    ResolveFunction resolve_ = nullptr;
    InputSpaceFunction inputSpace_ = nullptr;
};

}  // namespace varnel::test
