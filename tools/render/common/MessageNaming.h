#pragma once
// Readers and writers name the file they were given in their messages (a
// file in memory, an open handle under /proc); the user knows the path they
// gave, which the message names instead.
#include <string>

namespace varnel::render {

inline std::string namingPath(std::string message, const std::string& given, const std::string& path) {
    for (std::size_t at = message.find(given); at != std::string::npos; at = message.find(given, at + path.size()))
        message.replace(at, given.size(), path);
    return message;
}

}  // namespace varnel::render
