// Kinds of OFX host a plug-in meets in the field, each a configuration of
// the test host that a test can pick.
#pragma once

#include <string>
#include <vector>

#include "host/HostConfig.h"

namespace varnel::host {

enum class HostProfile {
    // An OFX 1.4 host: its property sets hold only what 1.4 defines, and
    // anything else answers kOfxStatErrUnknown.
    Ofx14,
    // The same host without GPU rendering: no GPU-render property anywhere.
    Ofx14WithoutGpu,
    // No optional suite (progress, timeline, dialog, message suite v2,
    // parametric parameters) and no OS handle.
    NoOptionalSuites,
    // Describes twice on one descriptor, passes null inArgs wherever the
    // standard allows it, and destroys only what was created successfully.
    RepeatingDescribe,
};

const std::vector<HostProfile>& allHostProfiles();
// A name fit for a test name: "Ofx14", "NoOptionalSuites", ...
std::string hostProfileName(HostProfile profile);
// `base` changed into a host of that kind.
HostConfig hostProfileConfig(HostProfile profile, HostConfig base = {});

}  // namespace varnel::host
