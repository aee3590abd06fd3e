/*
 * Reads back a window's pixels once they have settled and writes PNGs of them. A capture repaints
 * the window, then reads either its client area or its screen rectangle through copyOf until two
 * reads in a row are identical and not all black. writeScreenshot turns a PixelCanvas into RGB
 * bytes for stb's PNG writer, in the folder named by CORVA_SCREENSHOT_DIR.
 */
#include "tests/editors/win32/WindowCapture.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "tests/editors/win32/WindowInput.h"

namespace varnel::test {
namespace {

// With 50 attempts and a 15 ms pause, a settle gives up after about 750 ms of pauses and returns
// the last read.
constexpr int kReadAttempts = 50;
constexpr int kReadPauseMs = 15;

using Reader = std::function<std::unique_ptr<PixelCanvas>()>;

// Copies a width x height area of the device context at (x, y); null for an empty area.
std::unique_ptr<PixelCanvas> copyOf(HDC source, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_unique<PixelCanvas>(width, height);
    BitBlt(picture->dc(), 0, 0, width, height, source, x, y, SRCCOPY);
    // The flush makes the BitBlt finish before anyone reads the DIB bits directly through bits()
    // or memcmp.
    GdiFlush();
    return picture;
}

std::unique_ptr<PixelCanvas> readClient(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const HDC source = GetDC(window);
    // The client rectangle starts at 0,0, so right and bottom are the width and height.
    std::unique_ptr<PixelCanvas> picture = copyOf(source, 0, 0, client.right, client.bottom);
    ReleaseDC(window, source);
    return picture;
}

std::unique_ptr<PixelCanvas> readFromScreen(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const HDC screen = GetDC(nullptr);
    std::unique_ptr<PixelCanvas> picture = copyOf(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
    ReleaseDC(nullptr, screen);
    return picture;
}

// A window not yet shown on the display reads back black, which none of
// the editors paint over a whole area.
bool looksUnpainted(const PixelCanvas& canvas) {
    // This samples every 7th pixel in both directions, so a 48x27 canvas gives 7x4=28 samples.
    // Only pure black counts as unpainted.
    for (int y = 0; y < canvas.height(); y += 7)
        for (int x = 0; x < canvas.width(); x += 7)
            if (canvas.pixel(x, y) != 0) return false;
    return true;
}

bool samePixels(const PixelCanvas& a, const PixelCanvas& b) {
    // The size check comes first, so the memcmp never runs past the smaller buffer.
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.bits(), b.bits(), sizeof(std::uint32_t) * a.width() * a.height()) == 0;
}

void repaint(HWND window) {
    redrawNow(window);
    windowResponds(window);
}

// Repaints, then reads until two reads in a row agree and are painted
// (repainting again while they are not).
std::unique_ptr<PixelCanvas> readSettled(HWND window, const Reader& read) {
    repaint(window);
    std::unique_ptr<PixelCanvas> picture = read();
    // The loop ends early on a null read. Each pass compares the newest read with the one before,
    // so two matching painted reads in a row end it.
    for (int attempt = 0; attempt < kReadAttempts && picture; ++attempt) {
        Sleep(kReadPauseMs);
        if (looksUnpainted(*picture)) repaint(window);
        std::unique_ptr<PixelCanvas> again = read();
        const bool settled = again && !looksUnpainted(*again) && samePixels(*picture, *again);
        // Even an unsettled or null read replaces the kept picture, so the caller always gets the
        // latest read.
        picture = std::move(again);
        if (settled) break;
    }
    return picture;
}

}  // namespace

void redrawNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::unique_ptr<PixelCanvas> captureClient(HWND window) {
    return readSettled(window, [window] { return readClient(window); });
}

bool writeScreenshot(const PixelCanvas& canvas, const std::string& name) {
    const char* dir = std::getenv("CORVA_SCREENSHOT_DIR");
    if (!dir || canvas.width() <= 0 || canvas.height() <= 0) return false;
    // A failure is ignored here, for instance when the folder already exists; only the last path
    // level is created.
    CreateDirectoryA(dir, nullptr);
    std::vector<unsigned char> rgb(static_cast<size_t>(canvas.width()) * canvas.height() * 3);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const COLORREF c = canvas.pixel(x, y);
            // Rows are packed with no padding, matching the width*3 stride passed to
            // stbi_write_png.
            unsigned char* out = &rgb[(static_cast<size_t>(y) * canvas.width() + x) * 3];
            out[0] = GetRValue(c);
            out[1] = GetGValue(c);
            out[2] = GetBValue(c);
        }
    const std::string path = std::string(dir) + "/" + name + ".png";
    return stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 3, rgb.data(), canvas.width() * 3) != 0;
}

bool writeWindowScreenshot(HWND window, const std::string& name) {
    const std::unique_ptr<PixelCanvas> picture = readSettled(window, [window] { return readFromScreen(window); });
    return picture && writeScreenshot(*picture, name);
}

}  // namespace varnel::test
