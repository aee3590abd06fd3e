/*
 * Builds a host around the fake plug-in bundle and readies it for instances. The constructor loads
 * the bundle, takes its first plug-in, then runs load, describe and describe-in-context for the
 * filter and general contexts, in that order, throwing on the first status that is not OK. create
 * makes filter-context instances, and messageTexts filters the host's message log by id.
 */
#include "tests/host/FakeSession.h"

#include <stdexcept>

namespace varnel::host::test {

std::string fakeBundlePath() { return bundleBinaryPath(CORVA_FAKE_BUNDLE_DIR, "CorvaFakeEffect"); }

FakeSession::FakeSession(HostConfig config)
    : host(std::move(config)), bundle(host.loadBundle(fakeBundlePath())), plugin(bundle.plugin(0)) {
    if (plugin.load() != kOfxStatOK) throw std::runtime_error("the fake plug-in did not load");
    if (plugin.describe() != kOfxStatOK) throw std::runtime_error("the fake plug-in did not describe itself");
    if (plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK ||
        plugin.describeInContext(kOfxImageEffectContextGeneral) != kOfxStatOK)
        throw std::runtime_error("the fake plug-in did not describe its contexts");
}

Instance& FakeSession::create(const InstanceSetup& setup) {
    Instance& instance = plugin.createInstance(kOfxImageEffectContextFilter, setup);
    if (instance.createStatus() != kOfxStatOK) throw std::runtime_error("the fake plug-in refused an instance");
    return instance;
}

// Keeps the host's message order and drops messages whose id differs; an id with no messages gives
// an empty vector.
std::vector<std::string> FakeSession::messageTexts(const std::string& id) const {
    std::vector<std::string> texts;
    for (const MessageRecord& m : host.messages())
        if (m.id == id) texts.push_back(m.text);
    return texts;
}

}  // namespace varnel::host::test
