/*
 * Builds the strict test host around one plug-in instance and answers the inspector tests'
 * questions about it. The constructor configures the host, loads the bundle, runs load, describe
 * and describe-in-context for the filter context, creates an instance and sets the first mark. If
 * any of those steps fails, it throws with the host's misuse report. notify wraps one
 * instanceChanged call in the begin and end actions. The since-mark queries slice the instance's
 * write log and the host's message log from the counts that mark() stored.
 */
#include "tests/controls/ControlsHost.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/HueSwatch.h"

namespace varnel::test {

const std::vector<InspectorBuild>& inspectorBuilds() {
    // There is one entry per EffectBuild value used by the tests. The list is static so that the
    // returned reference stays valid for the whole run, since the test instantiation reads it
    // through testing::ValuesIn.
    static const std::vector<InspectorBuild> kBuilds = {
        {"CorvaHueNimba", varnel::EffectBuild::HueTwist},
        {"CorvaNimba", varnel::EffectBuild::Rollback},
        {"CorvaSpinNimba", varnel::EffectBuild::Spiral},
    };
    return kBuilds;
}

std::string buildName(const InspectorBuild& build) { return build.bundle; }

ControlsHost::ControlsHost(const InspectorBuild& build, host::ChangeDelivery delivery, const host::InstanceSetup& setup,
                           const std::string& folder, const std::string& bundleName, void* hostWindow) {
    host::HostConfig config;
    if (hostWindow) config.osHandle = hostWindow;
    config.printMisuses = false;  // the tests check host().misuses()
    config.changeDelivery = delivery;
    host_ = std::make_unique<host::Host>(config);
    std::string dir = folder;
    // An empty folder falls back to the environment variable, and the constructor throws if that
    // is unset, so a missing setting fails at construction rather than at bundle loading.
    if (dir.empty()) {
        const char* variable = std::getenv("CORVA_BUNDLE_DIR");
        if (!variable) throw std::runtime_error("CORVA_BUNDLE_DIR is not set");
        dir = variable;
    }
    // A build may test other builds of the bundles (CORVA_BUNDLE_SUFFIX names them).
    const char* suffix = std::getenv("CORVA_BUNDLE_SUFFIX");
    // An explicit bundle name wins and the suffix is then ignored; otherwise a suffix such as
    // "_dbg" turns CorvaNimba into CorvaNimba_dbg.
    const std::string name = bundleName.empty() ? std::string(build.bundle) + (suffix ? suffix : "") : bundleName;
    bundle_ = &host_->loadBundle(dir + "/" + name + ".ofx.bundle");
    host::Plugin& plugin = bundle_->plugin(0);
    if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
        plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK)
        throw std::runtime_error(std::string(build.bundle) + " did not describe: " + host_->misuseReport());
    descriptor_ = &plugin.contextDescriptor(kOfxImageEffectContextFilter);
    instance_ = &plugin.createInstance(kOfxImageEffectContextFilter, setup);
    if (instance_->createStatus() != kOfxStatOK)
        throw std::runtime_error(std::string(build.bundle) + " did not create an instance: " + host_->misuseReport());
    // The mark is set right after creation, so writes made while the instance was being created
    // are not counted by the first writesSinceMark.
    mark();
}

OfxStatus ControlsHost::notify(const std::string& name, const std::string& reason, double time) {
    // The begin and end actions bracket the one change as a host does, but only the status of
    // instanceChanged itself is returned.
    instance_->beginInstanceChanged(reason);
    const OfxStatus status = instance_->instanceChanged(kOfxTypeParameter, name, reason, time);
    instance_->endInstanceChanged(reason);
    return status;
}

std::vector<host::ParamWrite> ControlsHost::writesSinceMark() const {
    const std::vector<host::ParamWrite> all = instance_->paramWrites();
    // Copies the whole log and drops the first writesAtMark_ entries, which leaves only the writes
    // recorded after the last mark().
    return {all.begin() + static_cast<std::ptrdiff_t>(writesAtMark_), all.end()};
}

std::vector<host::ParamWrite> ControlsHost::writesOf(const std::string& name) const {
    std::vector<host::ParamWrite> writes;
    for (const host::ParamWrite& w : writesSinceMark())
        if (w.param == name) writes.push_back(w);
    return writes;
}

std::vector<host::MessageRecord> ControlsHost::messagesSinceMark() const {
    const std::vector<host::MessageRecord> all = host_->messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(messagesAtMark_), all.end()};
}

host::ParamValue swatchOf(double hue) {
    // The hue is narrowed to float, as the plug-in computes it, and the components are widened
    // back so tests can compare ParamValues.
    const varnel::Float3 c = varnel::hueSwatchColor(static_cast<float>(hue));
    return host::ParamValue{double(c.x), double(c.y), double(c.z)};
}

}  // namespace varnel::test
