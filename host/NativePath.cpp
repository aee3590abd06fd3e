/*
 * Turns paths into the form the platform's loader takes and finds the binary inside an OFX bundle
 * folder. binaryOfBundle strips trailing separators, splits the folder into its directory and
 * bundle name, and builds the path through bundleBinaryPath, whose result always passes through
 * nativePath.
 */
#include "host/NativePath.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnel::host {

std::string nativePath(const std::string& path) {
#ifdef _WIN32
    std::string result = path;
    for (char& c : result)
        if (c == '/') c = '\\';
    // Wine maps the Unix root to drive Z:.
    if (!path.empty() && path[0] == '/') result = "Z:" + result;
    return result;
#else
    return path;
#endif
}

const char* bundleArchitecture() {
#ifdef _WIN32
    return "Win64";
#else
    return "Linux-x86-64";
#endif
}

std::string bundleBinaryPath(const std::string& bundleDir, const std::string& name) {
    return nativePath(bundleDir + "/" + name + ".ofx.bundle/Contents/" + bundleArchitecture() + "/" + name + ".ofx");
}

std::string binaryOfBundle(const std::string& path) {
    std::string folder = path;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    const std::string suffix = ".ofx.bundle";
    // A folder that is only the suffix, with no name before it, is not taken as a bundle. For
    // example, /plugins/Blur.ofx.bundle/ gives name Blur and directory /plugins, while a bare
    // Blur.ofx.bundle gets the directory "."
    if (folder.size() <= suffix.size() || folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nativePath(path);
    const size_t slash = folder.find_last_of("/\\");
    const std::string base = folder.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string name = base.substr(0, base.size() - suffix.size());
    const std::string dir = slash == std::string::npos ? "." : folder.substr(0, slash);
    return bundleBinaryPath(dir, name);
}

#ifdef _WIN32
std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    // The first call, with a null buffer, returns the UTF-16 length; the second call fills the
    // string of that length.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
    return wide;
}
#endif

}  // namespace varnel::host
