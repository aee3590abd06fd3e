/*
 * Turns each HostProfile into a name and into a HostConfig by changing a base configuration that
 * the caller supplies. Settings that a profile does not touch keep the base's values.
 */
#include "host/HostProfiles.h"

#include "ofxParametricParam.h"
#include "ofxProgress.h"

namespace varnel::host {

const std::vector<HostProfile>& allHostProfiles() {
    // Holds the four profiles in declaration order, in a function-local static that is built on
    // first use.
    static const std::vector<HostProfile> kProfiles = {HostProfile::Ofx14, HostProfile::Ofx14WithoutGpu,
                                                       HostProfile::NoOptionalSuites, HostProfile::RepeatingDescribe};
    return kProfiles;
}

std::string hostProfileName(HostProfile profile) {
    switch (profile) {
        case HostProfile::Ofx14: return "Ofx14";
        case HostProfile::Ofx14WithoutGpu: return "Ofx14WithoutGpu";
        case HostProfile::NoOptionalSuites: return "NoOptionalSuites";
        case HostProfile::RepeatingDescribe: return "RepeatingDescribe";
    }
    // Reached only for a value that is not one of the enumerators, for instance one cast from an
    // integer.
    return "Unknown";
}

HostConfig hostProfileConfig(HostProfile profile, HostConfig c) {
    switch (profile) {
        // Turns GPU rendering off, then falls through to apply every Ofx14 change as well.
        case HostProfile::Ofx14WithoutGpu: c.gpuRender = false; [[fallthrough]];
        case HostProfile::Ofx14:
            c.apiLevel = ApiLevel::Ofx14;
            c.colourManagementStyle.reset();
            c.colourManagementConfigs.clear();
            c.supportsStrChoice = false;
            break;
        case HostProfile::NoOptionalSuites:
            c.dialogSuite = false;
            c.timeLineSuite = false;
            c.messageSuiteV2 = false;
            // Host::fetchSuite answers null for any name in missingSuites, even where the host has
            // that suite.
            c.missingSuites.insert(kOfxProgressSuite);
            c.missingSuites.insert(kOfxParametricParameterSuite);  // never served; named for the record
            c.osHandle.reset();
            break;
        case HostProfile::RepeatingDescribe:
            // Null inArgs where the standard allows them, and no destroy
            // after a failed create, are how this host always behaves.
            c.describeTwice = true;
            break;
    }
    return c;
}

}  // namespace varnel::host
