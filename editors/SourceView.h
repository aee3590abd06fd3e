#pragma once
// The part of the source frame the preview window shows, and how it maps to
// the window: where the image goes, wheel zoom at the pointer, right-drag
// pan, "Fit" and "100%", and pointer positions to source pixels. Source
// positions count from the lower-left corner of the source, y upward; client
// positions from the top left, y downward.
#include "editors/PixelRect.h"
#include "editors/SourceSnapshot.h"

namespace varnel {

// Always 1 <= width <= source width, 0 <= x <= source width - width, and so
// for y and height.
struct SourceView {
    int x = 0, y = 0;
    int width = 1, height = 1;
    double zoom = 1.0;  // 1 to 32
};

// The client area of the preview window and what fixes its footer.
struct PreviewClient {
    int width, height;
    int dpi;
    bool hasExposure;  // the Preview EV row is shown
};

// The whole source ("Fit").
SourceView fitView(const SourceSnapshot& snapshot);

// Where the view is drawn: fitted with its aspect into the area above the
// footer, centred.
PixelRect sourceImageRect(const SourceSnapshot& snapshot, const SourceView& view, const PreviewClient& client);

// The source pixel under a client point inside the image; false outside it.
bool clientToSource(const SourceView& view, const PixelRect& image, int x, int y, int& sourceX, int& sourceY);

// One wheel step of delta (120 a notch, zoom x 1.45 a notch, 1..32) keeping
// the source point under the pointer; false when nothing changed (pointer
// outside the image, or zoom already at its limit).
bool zoomViewAtPoint(SourceView& view, const SourceSnapshot& snapshot, const PixelRect& image, int x, int y, int delta);

// The view while dragging: the image follows the pointer by (dx, dy) client
// pixels from where the drag started with the view `start`.
void panView(SourceView& view, const SourceView& start, const SourceSnapshot& snapshot, const PixelRect& image, int dx,
             int dy);

// "100%": one screen pixel per source row (pixelAspect per column) around
// the sample (the centre when nothing is sampled yet).
SourceView oneToOneView(const SourceSnapshot& snapshot, const PreviewClient& client, int sampleX, int sampleY);

bool viewContains(const SourceView& view, int x, int y);

// The view moved, keeping its size, to centre the source pixel (x, y).
void centreViewOn(SourceView& view, const SourceSnapshot& snapshot, int x, int y);

// The part of the display copy (preview pixels, counted from its bottom row)
// that shows the view.
PixelRect previewSourceRect(const SourceSnapshot& snapshot, const SourceView& view);

// The frame around the 5x5 patch at (sampleX, sampleY) inside the image,
// clipped to the source and at least about 13 pixels (at 96 dpi) across.
PixelRect sampleMarkerRect(const SourceSnapshot& snapshot, const SourceView& view, const PixelRect& image, int sampleX,
                           int sampleY, int dpi);

}  // namespace varnel
