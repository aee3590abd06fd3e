#pragma once
// The one message a failed write ends with: "cannot write '<path>': <reason>".
#include <cstring>
#include <stdexcept>
#include <string>

namespace varnel::render {

inline std::runtime_error writeError(const std::string& path, const std::string& reason) {
    return std::runtime_error("cannot write '" + path + "': " + reason);
}

// A write the system failed (no space, the file-size limit, no descriptor
// left): a failure of the machine, never a refusal of what was asked, at
// whatever step it comes, the writer's trials among them.
struct SystemWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// With the system's reason for that error number.
inline SystemWriteError writeError(const std::string& path, int error) {
    return SystemWriteError(writeError(path, std::strerror(error)).what());
}

}  // namespace varnel::render
