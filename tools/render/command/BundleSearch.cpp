/*
 * Resolves the bundle the user names, either a path that exists or a bare name given the
 * .ofx.bundle suffix, against an ordered list of folders: CORVA_BUNDLE_DIR when set, then the
 * build folder unless it is the same one. findBundle takes the first folder holding the name, and
 * bundlesFound merges every folder keeping the first folder's bundle for each name. When nothing
 * is found, the error lists what each folder holds.
 */
#include "tools/render/command/BundleSearch.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBundleSuffix = ".ofx.bundle";

std::vector<fs::path> bundleFolders(const fs::path& built) {
    std::vector<fs::path> folders;
    if (const char* dir = std::getenv("CORVA_BUNDLE_DIR")) folders.emplace_back(dir);
    // Lexically normal forms make "out/./bundles" and "out/bundles" equal, so the build folder is
    // not searched twice.
    if (folders.empty() || folders.front().lexically_normal() != built.lexically_normal()) folders.push_back(built);
    return folders;
}

// The bundles in a folder, by name.
std::map<std::string, fs::path> bundlesIn(const fs::path& folder) {
    std::map<std::string, fs::path> bundles;
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder yield no entries instead of
    // throwing, so it is listed as "no bundles".
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the suffix, so a bare ".ofx.bundle" is not a bundle with an
        // empty name.
        if (name.size() > kBundleSuffix.size() && name.compare(name.size() - kBundleSuffix.size(), std::string::npos,
                                                               kBundleSuffix) == 0)
            bundles.emplace(name.substr(0, name.size() - kBundleSuffix.size()), entry.path());
    }
    return bundles;
}

// The names of the bundles in those folders, for a name that is none of them.
std::string bundlesListed(const std::vector<fs::path>& folders) {
    std::string text;
    for (const fs::path& folder : folders) {
        std::string list;
        for (const auto& [name, path] : bundlesIn(folder)) list += (list.empty() ? "" : ", ") + name;
        text += "; in " + folder.string() + ": " + (list.empty() ? "no bundles" : list);
    }
    return text;
}

}  // namespace

std::string findBundle(const std::string& given, const fs::path& builtFolder) {
    if (fs::exists(given)) return given;
    const std::vector<fs::path> folders = bundleFolders(builtFolder);
    // Only a text without a slash is looked up by name; a path that does not exist fails at once.
    if (given.find('/') == std::string::npos)
        for (const fs::path& folder : folders) {
            const fs::path candidate = folder / (given + std::string(kBundleSuffix));
            if (fs::exists(candidate)) return candidate.string();
        }
    throw std::invalid_argument("no plug-in bundle at '" + given + "'" + bundlesListed(folders));
}

std::vector<FoundBundle> bundlesFound(const fs::path& builtFolder) {
    std::map<std::string, fs::path> found;
    // merge moves only names not yet present, so for a name in both folders the first folder's
    // bundle stays, as in findBundle.
    for (const fs::path& folder : bundleFolders(builtFolder)) found.merge(bundlesIn(folder));
    std::vector<FoundBundle> bundles;
    for (const auto& [name, path] : found) bundles.push_back({name, path});
    return bundles;
}

}  // namespace varnel::render
