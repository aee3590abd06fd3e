// Paths as the platform's loader wants them, and where a bundle keeps its
// binary. On Windows (also under Wine) a Unix path such as /work/x becomes
// Z:\work\x; elsewhere paths pass unchanged.
#pragma once

#include <string>

namespace varnel::host {

std::string nativePath(const std::string& path);

// "Win64" or "Linux-x86-64": the folder under Contents/ for this platform.
const char* bundleArchitecture();

// <dir>/<name>.ofx.bundle/Contents/<arch>/<name>.ofx, in native form.
std::string bundleBinaryPath(const std::string& bundleDir, const std::string& name);

// The binary of a <name>.ofx.bundle folder; any other path is returned as it is.
std::string binaryOfBundle(const std::string& path);

#ifdef _WIN32
std::wstring widen(const std::string& utf8);
#endif

}  // namespace varnel::host
