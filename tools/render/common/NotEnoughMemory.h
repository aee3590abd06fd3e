#pragma once
// What a step says when the memory it needs cannot be had (a std::bad_alloc
// that would otherwise reach the user as "std::bad_alloc", a library that
// cannot map or start what it needs): the step, and the frame's size or the
// system's words, so the user knows what was too big for the memory given.
#include <stdexcept>
#include <string>

namespace varnel::render {

// "not enough memory to <step> (<reason>)"
inline std::runtime_error notEnoughMemory(const std::string& step, const std::string& reason) {
    return std::runtime_error("not enough memory to " + step + " (" + reason + ")");
}

// "not enough memory to <step> (<width>x<height>)"
inline std::runtime_error notEnoughMemory(const std::string& step, long long width, long long height) {
    return notEnoughMemory(step, std::to_string(width) + "x" + std::to_string(height));
}

}  // namespace varnel::render
