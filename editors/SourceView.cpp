/*
 * Maps between the source image, the SourceView window onto it and the client pixels of the
 * preview. sourceImageRect decides where the view is drawn. clientToSource, zoomViewAtPoint,
 * panView and sampleMarkerRect all measure against that rectangle, so it has to match the current
 * client and view. Each function that moves the view clamps its corner so the view stays inside
 * the source.
 */
#include "editors/SourceView.h"

#include <algorithm>
#include <cmath>

#include "editors/DpiScale.h"

namespace varnel {
namespace {

// One notch (delta 120) multiplies the zoom by 1.45, so 240 gives about 2.10 and -120 divides by
// 1.45.
constexpr double kZoomPerNotch = 1.45;
constexpr double kMaxZoom = 32.0;
constexpr int kWheelNotch = 120;

int clampInt(long value, int low, int high) {
    return static_cast<int>(std::min<long>(std::max<long>(value, low), high));
}

int imageMargin(int dpi) { return scaleForDpi(12, dpi); }

// Height of the controls under the image.
int footerHeight(const PreviewClient& client) { return scaleForDpi(client.hasExposure ? 133 : 100, client.dpi); }

}  // namespace

SourceView fitView(const SourceSnapshot& snapshot) {
    return SourceView{0, 0, snapshot.sourceWidth, snapshot.sourceHeight, 1.0};
}

PixelRect sourceImageRect(const SourceSnapshot& snapshot, const SourceView& view, const PreviewClient& client) {
    const int m = imageMargin(client.dpi);
    const int areaWidth = std::max(1, client.width - 2 * m);
    const int areaHeight = std::max(1, client.height - footerHeight(client) - m);
    const double displayWidth = view.width * snapshot.pixelAspect;
    // k is client pixels per source row, the smaller of the two fits. For a 776x476 area and a
    // 1600x1200 view at aspect 1, k = min(0.397, 0.485). The image is then 635x476 and sits 70
    // pixels in from the left margin.
    const double k = std::min(static_cast<double>(areaHeight) / view.height, areaWidth / displayWidth);
    const int imageWidth = std::max(1L, std::lround(k * displayWidth));
    const int imageHeight = std::max(1L, std::lround(view.height * k));
    const int left = m + (areaWidth - imageWidth) / 2;
    const int top = m + (areaHeight - imageHeight) / 2;
    return PixelRect{left, top, left + imageWidth, top + imageHeight};
}

bool clientToSource(const SourceView& view, const PixelRect& image, int x, int y, int& sourceX, int& sourceY) {
    if (!image.contains(x, y)) return false;
    // Scales the offset inside the image to view columns and truncates it. In a 635-pixel image of
    // 1600 columns, offset 317 gives column 798.
    const int ix = clampInt(static_cast<long>(static_cast<double>(x - image.left) * view.width / image.width()), 0,
                            view.width - 1);
    const int iy = clampInt(static_cast<long>(static_cast<double>(y - image.top) * view.height / image.height()), 0,
                            view.height - 1);
    sourceX = view.x + ix;
    sourceY = view.y + view.height - 1 - iy;  // the image's top row is the view's top row
    return true;
}

bool zoomViewAtPoint(SourceView& view, const SourceSnapshot& snapshot, const PixelRect& image, int x, int y,
                     int delta) {
    if (!image.contains(x, y)) return false;
    double zoom = view.zoom * std::pow(kZoomPerNotch, static_cast<double>(delta) / kWheelNotch);
    zoom = std::min(std::max(zoom, 1.0), kMaxZoom);
    // At 1 or 32 and pushed further, nothing changes and false is returned.
    if (zoom == view.zoom) return false;
    // The source point under the pointer, as fractions of the view from its lower left.
    const double fx = (x - image.left + 0.5) / image.width();
    // The +0.5 takes the centre of the client pixel. fy counts up from the image's bottom edge
    // because source y grows upward.
    const double fy = (image.bottom - y - 0.5) / image.height();
    const double anchorX = view.x + view.width * fx;
    const double anchorY = view.y + view.height * fy;
    const int width = std::max(1L, std::lround(snapshot.sourceWidth / zoom));
    const int height = std::max(1L, std::lround(snapshot.sourceHeight / zoom));
    // The new origin keeps the anchor at the same fractions of the resized view. Near the source
    // edges the clamp shifts the view, and the point under the pointer then moves.
    view.x = clampInt(std::lround(anchorX - width * fx), 0, snapshot.sourceWidth - width);
    view.y = clampInt(std::lround(anchorY - height * fy), 0, snapshot.sourceHeight - height);
    view.width = width;
    view.height = height;
    view.zoom = zoom;
    return true;
}

void panView(SourceView& view, const SourceView& start, const SourceSnapshot& snapshot, const PixelRect& image, int dx,
             int dy) {
    // Deltas are taken from the drag start and scaled with the start view, so rounding doesn't
    // build up over many moves.
    const long sourceDx = std::lround(static_cast<double>(dx) * start.width / std::max(1, image.width()));
    const long sourceDy = std::lround(static_cast<double>(dy) * start.height / std::max(1, image.height()));
    // Screen y grows downward, source y upward.
    view.x = clampInt(start.x - sourceDx, 0, snapshot.sourceWidth - view.width);
    view.y = clampInt(start.y + sourceDy, 0, snapshot.sourceHeight - view.height);
}

SourceView oneToOneView(const SourceSnapshot& snapshot, const PreviewClient& client, int sampleX, int sampleY) {
    const int sw = snapshot.sourceWidth;
    const int sh = snapshot.sourceHeight;
    // 24 is two image margins, and 145 and 112 are the footer heights plus one margin. At one
    // pixel per source row, the view therefore about fills the image area that sourceImageRect
    // gives.
    const double columns = (client.width - scaleForDpi(24, client.dpi)) / snapshot.pixelAspect;
    const int width = static_cast<int>(std::min(std::max(columns, 1.0), static_cast<double>(sw)));
    const int footer = scaleForDpi(client.hasExposure ? 145 : 112, client.dpi);
    const int height = std::min(sh, std::max(1, client.height - footer));
    const int cx = sampleX < 0 ? sw / 2 : sampleX;
    const int cy = sampleY < 0 ? sh / 2 : sampleY;
    SourceView view;
    view.x = clampInt(cx - width / 2, 0, sw - width);
    view.y = clampInt(cy - height / 2, 0, sh - height);
    view.width = width;
    view.height = height;
    // The larger ratio, which is at least 1 because the view never exceeds the source; later wheel
    // steps continue from this zoom.
    view.zoom = std::max(static_cast<double>(sw) / width, static_cast<double>(sh) / height);
    return view;
}

bool viewContains(const SourceView& view, int x, int y) {
    return x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
}

void centreViewOn(SourceView& view, const SourceSnapshot& snapshot, int x, int y) {
    view.x = clampInt(x - view.width / 2, 0, snapshot.sourceWidth - view.width);
    view.y = clampInt(y - view.height / 2, 0, snapshot.sourceHeight - view.height);
}

PixelRect previewSourceRect(const SourceSnapshot& snapshot, const SourceView& view) {
    const int pw = snapshot.previewWidth, ph = snapshot.previewHeight;
    // Scales each view edge from source to preview pixels. With source width 4000, preview 1600
    // and view x 1000, width 100, this gives columns 400 to 440. Each side is kept to at least one
    // preview pixel so a deep zoom still draws.
    const int x0 = mulDivRounded(view.x, pw, snapshot.sourceWidth);
    const int y0 = mulDivRounded(view.y, ph, snapshot.sourceHeight);
    const int x1 = mulDivRounded(view.x + view.width, pw, snapshot.sourceWidth);
    const int y1 = mulDivRounded(view.y + view.height, ph, snapshot.sourceHeight);
    return PixelRect{x0, y0, x0 + std::max(1, x1 - x0), y0 + std::max(1, y1 - y0)};
}

PixelRect sampleMarkerRect(const SourceSnapshot& snapshot, const SourceView& view, const PixelRect& image, int sampleX,
                           int sampleY, int dpi) {
    const double perColumn = static_cast<double>(image.width()) / view.width;
    const double perRow = static_cast<double>(image.height()) / view.height;
    PixelRect marker;
    // The patch spans sampleX-2 up to but not including sampleX+3, clipped to the source. The
    // vertical edges count from image.bottom because source y grows upward.
    marker.left = image.left + std::lround((std::max(sampleX - 2, 0) - view.x) * perColumn);
    marker.right = image.left + std::lround((std::min(sampleX + 3, snapshot.sourceWidth) - view.x) * perColumn);
    marker.top = image.bottom - std::lround((std::min(sampleY + 3, snapshot.sourceHeight) - view.y) * perRow);
    marker.bottom = image.bottom - std::lround((std::max(sampleY - 2, 0) - view.y) * perRow);
    // Large enough to see at any zoom.
    const int least = scaleForDpi(13, dpi);
    // Half the shortfall goes on each side, and only when it is at least 1. With least 13, a
    // 2-pixel marker grows by 5 on each side to 12.
    const int growX = (least - marker.width()) / 2;
    const int growY = (least - marker.height()) / 2;
    if (growX >= 1) {
        marker.left -= growX;
        marker.right += growX;
    }
    if (growY >= 1) {
        marker.top -= growY;
        marker.bottom += growY;
    }
    return marker;
}

}  // namespace varnel
