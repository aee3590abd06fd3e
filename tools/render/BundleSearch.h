#pragma once
// Finding the plug-in bundle the user names: a path, or a bundle's name
// looked up in CORVA_BUNDLE_DIR and then in the folder the build puts them.
#include <filesystem>
#include <string>

namespace varnel::render {

// The bundle's path; throws std::runtime_error listing the bundles in the
// folders searched when there is none of that name.
std::string findBundle(const std::string& given, const std::filesystem::path& builtFolder);

}  // namespace varnel::render
