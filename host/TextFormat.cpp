/*
 * Turns doubles and pointers into text. A double gets the fewest digits that read back as the same
 * value, and a pointer gets its "%p" form or "null".
 */
#include "host/TextFormat.h"

#include <cstdio>
#include <cstdlib>

namespace varnel::host {

std::string formatDouble(double value) {
    char buffer[40];
    // Tries 6 to 17 significant digits and stops at the first that round-trips. For example, 0.1
    // already reads back at 6 digits as "0.1". Seventeen digits always suffice for an IEEE double,
    // and a NaN never compares equal, so it ends at 17.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string formatPointer(const void* pointer) {
    if (!pointer) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", pointer);
    return buffer;
}

}  // namespace varnel::host
