// The fake plug-in loaded in a host and described in both contexts, ready
// for instances.
#pragma once

#include <string>

#include "host/Host.h"
#include "host/NativePath.h"

namespace varnel::host::test {

inline const char* const kFakeIdentifier = "com.corva.test.fake";

std::string fakeBundlePath();

// Scenario choice options of the fake plug-in.
enum FakeScenario { Normal, LeakImage, WrongType, BadIndex, ReadOnlyWrite, UnknownHandle, WriteInRender };

struct FakeSession {
    explicit FakeSession(HostConfig config = {});

    // An instance in the filter context; throws unless it was created.
    Instance& create(const InstanceSetup& setup = {});

    // The texts of the messages with that id, in order.
    std::vector<std::string> messageTexts(const std::string& id) const;

    Host host;
    Bundle& bundle;
    Plugin& plugin;
};

}  // namespace varnel::host::test
