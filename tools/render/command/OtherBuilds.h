#pragma once
// The other builds of the plug-in, for a parameter the loaded one does not
// have: "'twistHigh' is a parameter of CorvaHueNimba".
#include <filesystem>
#include <string>
#include <vector>

namespace varnel::render {

// The names of the bundles found beside the loaded one (see bundlesFound)
// whose effect has a parameter of that name. Each is loaded into a host of
// its own, described and dropped; one that does not load is passed over.
std::vector<std::string> bundlesWithParam(const std::string& name, const std::string& loadedBundle,
                                          const std::filesystem::path& builtFolder);

}  // namespace varnel::render
