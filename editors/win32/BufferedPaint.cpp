/*
 * Runs a WM_PAINT through an off-screen bitmap. The painter draws into a memory DC the size of the
 * client area, and one BitBlt copies the result to the window. When the memory DC or the bitmap
 * cannot be made, the painter draws straight into the window DC instead.
 */
#include "editors/win32/BufferedPaint.h"

namespace varnel {

void paintDoubleBuffered(HWND window, const std::function<void(HDC dc, const RECT& client)>& painter) {
    PAINTSTRUCT paint;
    const HDC windowDc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const HDC memory = CreateCompatibleDC(windowDc);
    // The size is clamped to at least 1 x 1 so that an empty client area still gets a bitmap.
    const HBITMAP bitmap = memory ? CreateCompatibleBitmap(windowDc, client.right > 1 ? client.right : 1,
                                                           client.bottom > 1 ? client.bottom : 1)
                                  : nullptr;
    if (memory && bitmap) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        painter(memory, client);
        BitBlt(windowDc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // The old bitmap is put back before the memory bitmap is deleted, because a bitmap still
        // selected into a DC cannot be deleted.
        SelectObject(memory, previous);
    } else {
        painter(windowDc, client);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    EndPaint(window, &paint);
}

}  // namespace varnel
