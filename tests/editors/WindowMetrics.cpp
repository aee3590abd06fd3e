/*
 * Sizes the frame Windows adds around a resizable captioned window from its 96-dpi metrics scaled
 * by scaleForDpi. It subtracts that frame to find a window's client area.
 */
#include "tests/editors/WindowMetrics.h"

#include "editors/DpiScale.h"

namespace varnel::test {
namespace {

constexpr int kSizingBorderAt96Dpi = 4;
constexpr int kPaddedBorderAt96Dpi = 4;
constexpr int kCaptionAt96Dpi = 23;

}  // namespace

PixelSize windowFrameSize(int dpi) {
    const int side = scaleForDpi(kSizingBorderAt96Dpi, dpi) + scaleForDpi(kPaddedBorderAt96Dpi, dpi);
    return {2 * side, scaleForDpi(kCaptionAt96Dpi, dpi) + 2 * side};
}

PixelSize clientSizeOfWindow(PixelSize window, int dpi) {
    const PixelSize frame = windowFrameSize(dpi);
    return {window.width - frame.width, window.height - frame.height};
}

// Adding 7 before the division rounds the eighths up: a line of 19 gives 254 / 8 = 31.
int closedDropDownHeight(int lineHeight) { return (13 * lineHeight + 7) / 8; }

}  // namespace varnel::test
