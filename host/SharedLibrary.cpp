/*
 * Loads a shared library by native path, looks up symbols in it and unloads it, with one branch
 * for Windows and one for POSIX dlopen.
 */
#include "host/SharedLibrary.h"

#include <stdexcept>

#include "host/NativePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace varnel::host {

SharedLibrary::SharedLibrary(const std::string& nativePath) {
#ifdef _WIN32
    handle_ = reinterpret_cast<void*>(LoadLibraryW(widen(nativePath).c_str()));
    if (!handle_)
        throw std::runtime_error("LoadLibraryW failed for " + nativePath + " (error " + std::to_string(GetLastError()) +
                                 ")");
#else
    // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here instead of at
    // first call. RTLD_LOCAL keeps the library's symbols out of lookups made for other libraries.
    handle_ = dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("dlopen failed: ") + dlerror());
#endif
}

SharedLibrary::~SharedLibrary() { close(); }

void* SharedLibrary::symbol(const char* name) const {
    if (!handle_) return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

void SharedLibrary::close() {
    if (!handle_) return;
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    // Clearing the handle makes a second close, and the destructor after an explicit close, do
    // nothing.
    handle_ = nullptr;
}

}  // namespace varnel::host
