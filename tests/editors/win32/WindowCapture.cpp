#include "tests/editors/win32/WindowCapture.h"

#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace varnel::test {

namespace {

// A window not yet shown on the display reads back as black, which none of
// the editors paint over a whole area.
bool looksUnpainted(const PixelCanvas& canvas) {
    for (int y = 0; y < canvas.height(); y += 7)
        for (int x = 0; x < canvas.width(); x += 7)
            if (canvas.pixel(x, y) != 0) return false;
    return true;
}

}  // namespace

std::unique_ptr<PixelCanvas> captureClient(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return nullptr;
    auto canvas = std::make_unique<PixelCanvas>(client.right, client.bottom);
    for (int attempt = 0; attempt < 50; ++attempt) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        DWORD_PTR answered = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answered);
        const HDC source = GetDC(window);
        BitBlt(canvas->dc(), 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
        ReleaseDC(window, source);
        if (!looksUnpainted(*canvas)) break;
        Sleep(20);
    }
    return canvas;
}

bool writeScreenshot(const PixelCanvas& canvas, const std::string& name) {
    const char* dir = std::getenv("CORVA_SCREENSHOT_DIR");
    if (!dir || canvas.height() <= 0) return false;
    CreateDirectoryA(dir, nullptr);
    std::vector<unsigned char> rgb(static_cast<size_t>(canvas.width()) * canvas.height() * 3);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const COLORREF c = canvas.pixel(x, y);
            unsigned char* out = &rgb[(static_cast<size_t>(y) * canvas.width() + x) * 3];
            out[0] = GetRValue(c);
            out[1] = GetGValue(c);
            out[2] = GetBValue(c);
        }
    const std::string path = std::string(dir) + "/" + name + ".png";
    return stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 3, rgb.data(), canvas.width() * 3) != 0;
}

}  // namespace varnel::test
