#pragma once
// Finding the plug-in bundle the user names: a path, or a bundle's name
// looked up in CORVA_BUNDLE_DIR and then in the folder the build puts them.
#include <filesystem>
#include <string>
#include <vector>

namespace varnel::render {

// The bundle's path; throws std::invalid_argument listing the bundles in
// the folders searched when there is none of that name.
std::string findBundle(const std::string& given, const std::filesystem::path& builtFolder);

struct FoundBundle {
    std::string name;  // CorvaNimba for CorvaNimba.ofx.bundle
    std::filesystem::path path;
};

// Every bundle in the folders a name is looked up in, each name once (the
// one findBundle would find), by name.
std::vector<FoundBundle> bundlesFound(const std::filesystem::path& builtFolder);

}  // namespace varnel::render
