#include "tools/render/reading/FrameSize.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace varnel::render {

namespace {

// RGBA floats, and the copies a render holds at once: the image read, the
// Source and Output clip images, and the image written.
constexpr double kBytesPerPixel = 4 * sizeof(float);
constexpr double kFrameCopies = 4;
constexpr double kBytesPerGiB = 1024.0 * 1024.0 * 1024.0;

double physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<double>(pages) * pageSize : 0.0;
}

}  // namespace

void requireFrameFits(const std::string& what, long long width, long long height) {
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    const double needed = pixels * kBytesPerPixel * kFrameCopies;
    const double available = physicalMemoryBytes();
    if (available <= 0 || needed <= available) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  " is %lld x %lld = %.0f pixels; grading it needs %.1f GiB, more than this machine's %.1f GiB "
                  "of memory",
                  width, height, pixels, needed / kBytesPerGiB, available / kBytesPerGiB);
    throw std::runtime_error(what + text);
}

}  // namespace varnel::render
