#pragma once
// What the fit test takes for the parts Windows sizes itself: the frame
// around an editor window and a closed drop-down list, each taken no smaller
// than Windows makes it, so the fit test's client area is no larger than the
// window's. The Windows build checks both against the Win32 it runs on
// (tests/editors/win32/WindowMetricsWin32Test.cpp).
namespace varnel::test {

struct PixelSize {
    int width, height;
};

// What the frame and caption of an editor window (resizable, with a caption)
// add to its client area. At 96 dpi the frame is 8 px on each side, the
// sizing border (SM_CXSIZEFRAME, 4) and its padding (SM_CXPADDEDBORDER, 4),
// with the caption (SM_CYCAPTION, 23) above the top one; each scaled with
// the dpi.
PixelSize windowFrameSize(int dpi);

// The client area of a window of that size: the smallest one an editor can
// be laid out in when that size is its smallest window.
PixelSize clientSizeOfWindow(PixelSize window, int dpi);

// A drop-down list's box holds its dropped list, which opens over what lies
// below; closed, it stands a line of its font and its borders tall. Taken
// as 13/8 of the line height, rounded up: more than the line and 8 px
// (Wine's list: 24 px for a line of 16) for any line of 13 px or more, and
// than the line and 12 px for one of 20 or more.
int closedDropDownHeight(int lineHeight);

}  // namespace varnel::test
