#include "tools/render/ImageFiles.h"

#include "tools/render/FrameSize.h"
#include "tools/render/PartialFile.h"

#include <OpenImageIO/imageio.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace varnel::render {

namespace {

const std::vector<std::string> kRgb = {"R", "G", "B"};
const std::vector<std::string> kRgba = {"R", "G", "B", "A"};
constexpr int kRgbaChannels = 4;

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void requireRgbChannels(const std::string& path, const std::vector<std::string>& channels) {
    if (channels == kRgb || channels == kRgba) return;
    throw std::runtime_error("'" + path + "' has the channels " + joined(channels) +
                             "; only images with the channels R, G, B and optionally A can be graded");
}

// OpenImageIO's messages name the file it was given; the user knows the target.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string writeError(const std::string& path, const std::filesystem::path& temporary, const std::string& error) {
    const std::string named = replaceAll(replaceAll(error, temporary.string(), path), temporary.filename().string(),
                                         std::filesystem::path(path).filename());
    return "cannot write '" + path + "': " + named;
}

}  // namespace

// Read through ImageInput, not an ImageCache-backed ImageBuf: the pixels are
// the file's as it is now (a cache may hold an older version of the same
// path), and no cached copy of the frame is kept besides ours.
ImageFile readImageFile(const std::string& path) {
    auto in = OIIO::ImageInput::open(path);
    if (!in) throw std::runtime_error("cannot read '" + path + "': " + OIIO::geterror());
    const OIIO::ImageSpec& layout = in->spec();
    requireRgbChannels(path, layout.channelnames);
    if (layout.width <= 0 || layout.height <= 0 || layout.depth != 1)
        throw std::runtime_error("'" + path + "' is not a flat 2D image");
    requireFrameFits("'" + path + "'", layout.width, layout.height);

    ImageFile file{
        {layout.width, layout.height, {}}, layout.format.c_str(), layout.get_string_attribute("oiio:ColorSpace")};
    const std::size_t count = static_cast<std::size_t>(layout.width) * layout.height;
    file.image.pixels.assign(count * kRgbaChannels, 1.0f);  // alpha 1 where the file has none
    // Straight into RGBA: each pixel's RGB (and A) at a stride of four floats.
    constexpr OIIO::stride_t kPixelStride = kRgbaChannels * sizeof(float);
    if (!in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, file.image.pixels.data(), kPixelStride))
        throw std::runtime_error("cannot read '" + path + "': " + in->geterror());
    return file;
}

std::string writeImageFile(const std::string& path, const RgbaImage& image, const std::string& pixelFormat) {
    auto out = OIIO::ImageOutput::create(path);
    if (!out) throw std::runtime_error("cannot write '" + path + "': " + OIIO::geterror());
    PartialFile partial(path);
    OIIO::ImageSpec layout(image.width, image.height, kRgbaChannels, OIIO::TypeDesc(pixelFormat));
    layout.channelnames = kRgba;
    layout.alpha_channel = kRgbaChannels - 1;
    bool written = out->open(partial.path().string(), layout) &&
                   out->write_image(OIIO::TypeDesc::FLOAT, image.pixels.data());
    written = out->close() && written;
    if (!written) throw std::runtime_error(writeError(path, partial.path(), out->geterror()));
    const std::string writtenFormat = out->spec().format.c_str();  // the writer's nearest to the one asked for
    try {
        partial.commit();
    } catch (const std::filesystem::filesystem_error& e) {
        throw std::runtime_error("cannot write '" + path + "': " + e.code().message());
    }
    return writtenFormat;
}

bool isDisplayFileFormat(const std::string& path) {
    auto out = OIIO::ImageOutput::create(path);
    if (!out) return false;
    const std::string format = out->format_name();
    return format == "png" || format == "jpeg";
}

}  // namespace varnel::render
