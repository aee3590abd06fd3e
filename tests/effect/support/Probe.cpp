/*
 * Binds the probe bundle's two test entry points by symbol name once, at construction, then calls
 * them on the loaded instance. resolve and inputSpace report an error status as a non-fatal test
 * failure rather than throwing, so the test goes on with whatever the call left in its output.
 */
#include "tests/effect/support/Probe.h"

#include <stdexcept>

namespace varnel::test {

void* Probe::entryPoint(const char* name) { return const_cast<void*>(effect_.bundle().symbol(name)); }

Probe::Probe(const BuildCase& build, host::HostConfig config, const host::InstanceSetup& setup)
    : effect_(build, std::move(config), setup, true) {
    resolve_ = reinterpret_cast<ResolveFunction>(entryPoint("corvaProbeResolveParameters"));
    inputSpace_ = reinterpret_cast<InputSpaceFunction>(entryPoint("corvaProbeResolveInputSpace"));
    // Construction fails here, before resolve or inputSpace could call through a null function
    // pointer.
    if (!resolve_ || !inputSpace_) throw std::runtime_error("the probe bundle lacks its test entry points");
}

varnel::Parameters Probe::resolve(double time, bool forEditor) {
    varnel::Parameters p;
    const int status = resolve_(instance().handle(), time, forEditor ? 1 : 0, &p);
    EXPECT_EQ(status, kOfxStatOK) << "resolveParameters(" << time << ", " << forEditor << ")";
    return p;
}

std::optional<int> Probe::inputSpace() {
    int kind = -1;
    const int status = inputSpace_(instance().handle(), &kind);
    EXPECT_EQ(status, kOfxStatOK) << "resolveInputSpace()";
    // A negative kind reads as unresolved. This includes the -1 set above, which stays if the call
    // writes nothing.
    if (kind < 0) return std::nullopt;
    return kind;
}

OfxStatus Probe::command(const std::string& text) { return instance().userEdit("probeCommand", text); }

}  // namespace varnel::test
