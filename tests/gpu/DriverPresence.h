#pragma once
// Whether an NVIDIA driver is installed. The launch failure tests expect none
// (these machines have neither GPU nor driver) and are skipped where one is:
// there the launch would really run.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace varnel::test {

inline bool cudaDriverPresent() {
#ifdef _WIN32
    HMODULE driver = LoadLibraryW(L"nvcuda.dll");
    if (driver) FreeLibrary(driver);
    return driver != nullptr;
#else
    void* driver = dlopen("libcuda.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (driver) dlclose(driver);
    return driver != nullptr;
#endif
}

}  // namespace varnel::test
