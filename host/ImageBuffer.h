// An image the test hands to a clip: pixel memory in the OFX layout (rows
// from y1 upwards, `data()` at pixel (x1, y1), row bytes possibly padded or
// negative) and the image properties the host reports for it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ofxImageEffect.h"

namespace varnel::host {

class ImageBuffer {
public:
    struct Layout {
        OfxRectI bounds{0, 0, 0, 0};
        std::string components = kOfxImageComponentRGBA;
        std::string depth = kOfxBitDepthFloat;
        int rowPaddingBytes = 0;  // extra bytes at the end of each row
        bool topDown = false;     // rows stored top first: negative row bytes
    };

    explicit ImageBuffer(OfxRectI bounds, std::string components = kOfxImageComponentRGBA,
                         std::string depth = kOfxBitDepthFloat);
    explicit ImageBuffer(const Layout& layout);

    const OfxRectI& bounds() const { return layout_.bounds; }
    int width() const { return layout_.bounds.x2 - layout_.bounds.x1; }
    int height() const { return layout_.bounds.y2 - layout_.bounds.y1; }
    const std::string& components() const { return layout_.components; }
    const std::string& depth() const { return layout_.depth; }
    int componentCount() const;
    int bytesPerComponent() const;
    int bytesPerPixel() const { return componentCount() * bytesPerComponent(); }
    int rowBytes() const;

    void* data();  // pixel (x1, y1)
    const void* data() const;
    void* pixelAddress(int x, int y);  // throws std::out_of_range outside the bounds
    const void* pixelAddress(int x, int y) const;

    // Float images only (throws std::logic_error otherwise); missing
    // components read as 0 (alpha as 1), extra ones are ignored.
    std::array<float, 4> pixel(int x, int y) const;
    void setPixel(int x, int y, std::array<float, 4> rgba);
    void fill(std::array<float, 4> rgba);

    // Reported image properties.
    const std::string& premultiplication() const { return premultiplication_; }
    void setPremultiplication(std::string value) { premultiplication_ = std::move(value); }
    double pixelAspectRatio() const { return pixelAspectRatio_; }
    void setPixelAspectRatio(double value) { pixelAspectRatio_ = value; }
    const OfxRectI& regionOfDefinition() const { return regionOfDefinition_; }
    void setRegionOfDefinition(OfxRectI rod) { regionOfDefinition_ = rod; }
    // Reports a null "OfxImagePropData", as a host with no pixels would.
    bool nullData() const { return nullData_; }
    void setNullData(bool value) { nullData_ = value; }

private:
    size_t offset(int x, int y) const;

    Layout layout_;
    int stride_ = 0;  // bytes per stored row
    std::vector<unsigned char> memory_;
    std::string premultiplication_ = kOfxImageUnPreMultiplied;
    double pixelAspectRatio_ = 1.0;
    OfxRectI regionOfDefinition_;
    bool nullData_ = false;
};

}  // namespace varnel::host
