#pragma once
// A handle on a folder (opened O_PATH), closed when it goes; moved, never
// copied, so one owner closes it.
#include <unistd.h>

#include <utility>

namespace varnel::render {

class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int handle) : handle_(handle) {}
    ~FolderHandle() {
        if (handle_ >= 0) close(handle_);
    }
    FolderHandle(FolderHandle&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    FolderHandle& operator=(FolderHandle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    int get() const { return handle_; }

private:
    int handle_ = -1;
};

}  // namespace varnel::render
