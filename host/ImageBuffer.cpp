/*
 * Allocates zeroed pixel memory for an image in the OFX layout and maps pixel coordinates to byte
 * offsets in it. The constructor checks the bounds, components, depth and padding and then fixes
 * the stride. offset() turns (x, y) into a stored row and a column, counting rows from the bottom
 * unless the layout is top-down. data(), pixelAddress() and the float accessors all go through it.
 */
#include "host/ImageBuffer.h"

#include <cstring>
#include <stdexcept>

namespace varnel::host {

ImageBuffer::ImageBuffer(OfxRectI bounds, std::string components, std::string depth)
    : ImageBuffer(Layout{bounds, std::move(components), std::move(depth), 0, false}) {}

ImageBuffer::ImageBuffer(const Layout& layout) : layout_(layout), regionOfDefinition_(layout.bounds) {
    // Zero width or height is allowed and gives an image with no pixels.
    if (width() < 0 || height() < 0) throw std::invalid_argument("image bounds with x2 < x1 or y2 < y1");
    if (componentCount() == 0 || bytesPerComponent() == 0)
        throw std::invalid_argument("image of unknown components or depth: " + layout.components + ", " + layout.depth);
    if (layout.rowPaddingBytes < 0) throw std::invalid_argument("negative row padding");
    // Example: a 10-pixel-wide RGBA float row with 8 bytes of padding has a stride of 10*16+8 =
    // 168 bytes, so five rows take 840 bytes.
    stride_ = width() * bytesPerPixel() + layout.rowPaddingBytes;
    memory_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height()), 0);
}

int ImageBuffer::componentCount() const {
    if (layout_.components == kOfxImageComponentRGBA) return 4;
    if (layout_.components == kOfxImageComponentRGB) return 3;
    if (layout_.components == kOfxImageComponentAlpha) return 1;
    return 0;
}

int ImageBuffer::bytesPerComponent() const {
    if (layout_.depth == kOfxBitDepthFloat) return 4;
    if (layout_.depth == kOfxBitDepthHalf || layout_.depth == kOfxBitDepthShort) return 2;
    if (layout_.depth == kOfxBitDepthByte) return 1;
    return 0;
}

// For a top-down image the row bytes are negative: stepping from data() by rowBytes() moves up one
// y value through memory that is stored top row first.
int ImageBuffer::rowBytes() const { return layout_.topDown ? -stride_ : stride_; }

size_t ImageBuffer::offset(int x, int y) const {
    // Example: with bounds y1=10 and y2=14 and a top-down layout, y=10 maps to stored row 3 and
    // y=13 to row 0; bottom-up, y=10 maps to row 0.
    const int row = layout_.topDown ? height() - 1 - (y - layout_.bounds.y1) : y - layout_.bounds.y1;
    return static_cast<size_t>(row) * static_cast<size_t>(stride_) +
           static_cast<size_t>(x - layout_.bounds.x1) * static_cast<size_t>(bytesPerPixel());
}

void* ImageBuffer::data() {
    // With no allocated memory there is no pixel to point at, so the vector's own data pointer is
    // returned without calling offset().
    if (memory_.empty()) return memory_.data();
    return memory_.data() + offset(layout_.bounds.x1, layout_.bounds.y1);
}

// The const overloads call the non-const ones, and neither of those writes.
const void* ImageBuffer::data() const { return const_cast<ImageBuffer*>(this)->data(); }

void* ImageBuffer::pixelAddress(int x, int y) {
    const OfxRectI& b = layout_.bounds;
    if (x < b.x1 || x >= b.x2 || y < b.y1 || y >= b.y2)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the image");
    return memory_.data() + offset(x, y);
}

const void* ImageBuffer::pixelAddress(int x, int y) const { return const_cast<ImageBuffer*>(this)->pixelAddress(x, y); }

std::array<float, 4> ImageBuffer::pixel(int x, int y) const {
    if (layout_.depth != kOfxBitDepthFloat) throw std::logic_error("pixel() reads float images only");
    float stored[4] = {0, 0, 0, 0};
    // Copies only bytesPerPixel bytes, at most 16 for four floats, so the entries the image lacks
    // stay 0 in stored.
    std::memcpy(stored, pixelAddress(x, y), static_cast<size_t>(bytesPerPixel()));
    switch (componentCount()) {
        // A one-component image holds alpha only, so its value lands in the fourth channel.
        case 1: return {0.0f, 0.0f, 0.0f, stored[0]};
        case 3: return {stored[0], stored[1], stored[2], 1.0f};
        default: return {stored[0], stored[1], stored[2], stored[3]};
    }
}

void ImageBuffer::setPixel(int x, int y, std::array<float, 4> rgba) {
    if (layout_.depth != kOfxBitDepthFloat) throw std::logic_error("setPixel() writes float images only");
    void* target = pixelAddress(x, y);
    // A one-component image takes rgba[3]; an RGB image takes the first three floats, because
    // bytesPerPixel is 12.
    if (componentCount() == 1)
        std::memcpy(target, &rgba[3], sizeof(float));
    else
        std::memcpy(target, rgba.data(), static_cast<size_t>(bytesPerPixel()));
}

void ImageBuffer::fill(std::array<float, 4> rgba) {
    // Goes through the bounds-checked setPixel for every pixel. A non-float image throws at its
    // first pixel, and an empty image writes nothing.
    for (int y = layout_.bounds.y1; y < layout_.bounds.y2; ++y)
        for (int x = layout_.bounds.x1; x < layout_.bounds.x2; ++x) setPixel(x, y, rgba);
}

}  // namespace varnel::host
