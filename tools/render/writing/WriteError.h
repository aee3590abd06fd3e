#pragma once
// The one message a failed write ends with: "cannot write '<path>': <reason>".
#include <cstring>
#include <stdexcept>
#include <string>

namespace varnel::render {

inline std::runtime_error writeError(const std::string& path, const std::string& reason) {
    return std::runtime_error("cannot write '" + path + "': " + reason);
}

// With the system's reason for that error number.
inline std::runtime_error writeError(const std::string& path, int error) {
    return writeError(path, std::strerror(error));
}

}  // namespace varnel::render
