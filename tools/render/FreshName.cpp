#include "tools/render/FreshName.h"

#include <cstdio>
#include <random>

namespace varnel::render {

std::string freshName(const std::string& prefix, const std::string& suffix) {
    static std::mt19937 random{std::random_device{}()};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
    return prefix + digits + suffix;
}

}  // namespace varnel::render
