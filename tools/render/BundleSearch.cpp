#include "tools/render/BundleSearch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBundleSuffix = ".ofx.bundle";

std::vector<fs::path> bundleFolders(const fs::path& built) {
    std::vector<fs::path> folders;
    if (const char* dir = std::getenv("CORVA_BUNDLE_DIR")) folders.emplace_back(dir);
    if (folders.empty() || folders.front().lexically_normal() != built.lexically_normal()) folders.push_back(built);
    return folders;
}

// The names of the bundles in those folders, for a name that is none of them.
std::string bundlesFound(const std::vector<fs::path>& folders) {
    std::string text;
    for (const fs::path& folder : folders) {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            const std::size_t suffix = name.size() - std::min(name.size(), std::strlen(kBundleSuffix));
            if (suffix > 0 && name.compare(suffix, std::string::npos, kBundleSuffix) == 0)
                names.insert(name.substr(0, suffix));
        }
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        text += "; in " + folder.string() + ": " + (list.empty() ? "no bundles" : list);
    }
    return text;
}

}  // namespace

std::string findBundle(const std::string& given, const fs::path& builtFolder) {
    if (fs::exists(given)) return given;
    const std::vector<fs::path> folders = bundleFolders(builtFolder);
    if (given.find('/') == std::string::npos)
        for (const fs::path& folder : folders) {
            const fs::path candidate = folder / (given + kBundleSuffix);
            if (fs::exists(candidate)) return candidate.string();
        }
    throw std::runtime_error("no plug-in bundle at '" + given + "'" + bundlesFound(folders));
}

}  // namespace varnel::render
