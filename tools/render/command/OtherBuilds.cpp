/*
 * Finds which other bundles beside the loaded one define a parameter of a given name. Each bundle
 * from bundlesFound that does not contain the loaded path is loaded into a fresh host and
 * described in the filter context. Its name is kept when that context's descriptor has the
 * parameter.
 */
#include "tools/render/command/OtherBuilds.h"

#include "host/Host.h"
#include "ofxImageEffect.h"
#include "tools/render/command/BundleSearch.h"

#include <exception>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

// Whether the path loaded (a bundle folder or its binary) is in that bundle:
// a library already loaded is never loaded into a second host.
bool isLoaded(const fs::path& bundle, const fs::path& loaded) {
    std::error_code error;
    // weakly_canonical resolves symlinks and "..", so two spellings of one folder compare equal.
    const fs::path folder = fs::weakly_canonical(bundle, error);
    // Walking up from the loaded path lets both the bundle folder and a binary deep inside it
    // match; the parent of "/" is "/", which the check below uses to stop.
    for (fs::path part = fs::weakly_canonical(loaded, error); !part.empty(); part = part.parent_path()) {
        if (part == folder) return true;
        if (part == part.parent_path()) break;
    }
    return false;
}

bool hasParam(const fs::path& bundle, const std::string& name) {
    try {
        host::Host host;
        // The host is local to this call, so the bundle it loads goes when the call returns.
        host::Plugin& plugin = host.loadBundle(bundle.string()).plugin(0);
        return plugin.load() == kOfxStatOK && plugin.describe() == kOfxStatOK &&
               plugin.describeInContext(kOfxImageEffectContextFilter) == kOfxStatOK &&
               plugin.contextDescriptor(kOfxImageEffectContextFilter).hasParam(name);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::vector<std::string> bundlesWithParam(const std::string& name, const std::string& loadedBundle,
                                          const fs::path& builtFolder) {
    std::vector<std::string> names;
    for (const FoundBundle& bundle : bundlesFound(builtFolder))
        if (!isLoaded(bundle.path, loadedBundle) && hasParam(bundle.path, name)) names.push_back(bundle.name);
    return names;
}

}  // namespace varnel::render
