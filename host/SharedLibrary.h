// A dynamically loaded library: dlopen on Linux, LoadLibraryW on Windows.
#pragma once

#include <string>

namespace varnel::host {

class SharedLibrary {
public:
    // Throws std::runtime_error with the loader's reason when it fails.
    explicit SharedLibrary(const std::string& nativePath);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    void* symbol(const char* name) const;  // nullptr when absent or closed
    bool isOpen() const { return handle_ != nullptr; }
    void close();

private:
    void* handle_ = nullptr;
};

}  // namespace varnel::host
