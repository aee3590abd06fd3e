#include "tools/render/ImageFiles.h"

#include "ofxImageEffect.h"
#include "tools/render/FrameSize.h"
#include "tools/render/PartialFile.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kRgb = {"R", "G", "B"};
const std::vector<std::string> kRgba = {"R", "G", "B", "A"};
constexpr int kRgbaChannels = 4;
// Each pixel's RGB (and A) at a stride of four floats.
constexpr OIIO::stride_t kPixelStride = kRgbaChannels * sizeof(float);

// As a read hint: leave unassociated alpha as the file holds it, and say so
// in the layout with this attribute at 1. As a write attribute: the values
// given are unassociated, so a writer that stores them so (PNG, TIFF) keeps
// them as they are.
constexpr const char* kUnassociatedAlpha = "oiio:UnassociatedAlpha";
// Metadata that no longer holds for the image written: values computed
// from the pixels, and the texture layout that would make a writer expect
// MIP levels (only the first image is written).
constexpr const char* kStaleMetadata[] = {"oiio:SHA-1", "oiio:ConstantColor", "oiio:AverageColor", "textureformat",
                                          "openexr:levelmode"};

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

std::string writeError(const std::string& path, const fs::path& temporary, const std::string& error) {
    const std::string named = replaceAll(replaceAll(error, temporary.string(), path), temporary.filename().string(),
                                         fs::path(path).filename());
    return "cannot write '" + path + "': " + named;
}

[[noreturn]] void failWrite(const std::string& path, int error) {
    throw std::runtime_error("cannot write '" + path + "': " + std::strerror(error));
}

std::unique_ptr<OIIO::ImageInput> openWithFileValues(const std::string& path) {
    OIIO::ImageSpec hints;
    hints.attribute(kUnassociatedAlpha, 1);
    return OIIO::ImageInput::open(path, &hints);
}

bool holdsUnassociatedAlpha(const OIIO::ImageSpec& layout) {
    return layout.alpha_channel >= 0 && layout.get_int_attribute(kUnassociatedAlpha, 0) != 0;
}

// The input's layout and metadata, changed only where the write chooses
// otherwise or the writer cannot hold it.
OIIO::ImageSpec outputLayout(const OIIO::ImageSpec& like, const WriteChoices& choices, OIIO::ImageOutput& out) {
    OIIO::ImageSpec layout = like;
    if (choices.pixelFormat) {
        layout.set_format(OIIO::TypeDesc(*choices.pixelFormat));
        layout.erase_attribute("oiio:BitsPerSample");
    }
    if (choices.compression) layout.attribute("compression", *choices.compression);
    for (const char* name : kStaleMetadata) layout.erase_attribute(name);
    if (!out.supports("tiles")) {
        layout.tile_width = layout.tile_height = 0;
        layout.tile_depth = 1;
    }
    return layout;
}

std::unique_ptr<OIIO::ImageOutput> writerFor(const std::string& path) {
    auto out = OIIO::ImageOutput::create(path);
    if (!out) throw std::runtime_error("cannot write '" + path + "': " + OIIO::geterror());
    return out;
}

// Writes the image into that file, and returns the layout the file reports.
OIIO::ImageSpec writeAndReadBack(const std::string& path, const fs::path& file, const OIIO::ImageSpec& layout,
                                 const RgbaImage& image) {
    auto out = writerFor(path);
    const bool written = out->open(file.string(), layout) &&
                         out->write_image(OIIO::TypeDesc::FLOAT, image.pixels.data(), kPixelStride);
    if (!out->close() || !written) throw std::runtime_error(writeError(path, file, out->geterror()));
    auto in = openWithFileValues(file.string());
    if (!in) throw std::runtime_error(writeError(path, file, OIIO::geterror()));
    return in->spec();
}

RgbaImage premultiplied(const RgbaImage& image) {
    RgbaImage result = image;
    OIIO::ImageBuf pixels(OIIO::ImageSpec(image.width, image.height, kRgbaChannels, OIIO::TypeDesc::FLOAT),
                          result.pixels.data());
    OIIO::ImageBufAlgo::premult(pixels, pixels);
    return result;
}

std::string compressionName(const std::string& given) { return given.substr(0, given.find(':')); }

// A file format keeps or drops a compression it does not have without a
// word; a chosen one that the file does not report is refused.
void requireChosenCompression(const std::string& path, const WriteChoices& choices, const OIIO::ImageSpec& written,
                              const std::string& formatName) {
    const std::string kept = written.get_string_attribute("compression");
    if (!choices.compression || kept.empty()) return;
    if (strcasecmp(compressionName(*choices.compression).c_str(), compressionName(kept).c_str()) == 0) return;
    throw std::invalid_argument("--compression '" + *choices.compression + "': the " + formatName +
                                " writer does not use it for '" + path + "' (it writes '" + kept + "')");
}

}  // namespace

// Read through ImageInput, not an ImageCache-backed ImageBuf: the pixels are
// the file's as it is now (a cache may hold an older version of the same
// path), and no cached copy of the frame is kept besides ours.
ImageFile readImageFile(const std::string& path) {
    auto in = openWithFileValues(path);
    if (!in) throw std::runtime_error("cannot read '" + path + "': " + OIIO::geterror());
    const OIIO::ImageSpec& layout = in->spec();
    requireRgbChannels(path, layout.channelnames);
    if (layout.width <= 0 || layout.height <= 0 || layout.depth != 1)
        throw std::runtime_error("'" + path + "' is not a flat 2D image");
    requireFrameFits("'" + path + "'", layout.width, layout.height);

    ImageFile file{{layout.width, layout.height, {}}, layout};
    const std::size_t count = static_cast<std::size_t>(layout.width) * layout.height;
    file.image.pixels.assign(count * kRgbaChannels, 1.0f);  // alpha 1 where the file has none
    if (!in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, file.image.pixels.data(), kPixelStride))
        throw std::runtime_error("cannot read '" + path + "': " + in->geterror());
    return file;
}

OIIO::ImageSpec plainLayout(const RgbaImage& image) {
    OIIO::ImageSpec layout(image.width, image.height, kRgbaChannels, OIIO::TypeDesc::FLOAT);
    layout.channelnames = kRgba;
    layout.alpha_channel = kRgbaChannels - 1;
    return layout;
}

std::string pixelFormatOf(const OIIO::ImageSpec& layout) { return layout.format.c_str(); }

std::string colourspaceOf(const OIIO::ImageSpec& layout) { return layout.get_string_attribute("oiio:ColorSpace"); }

const char* ofxPremultiplicationOf(const OIIO::ImageSpec& layout) {
    if (layout.alpha_channel < 0) return kOfxImageOpaque;
    return holdsUnassociatedAlpha(layout) ? kOfxImageUnPreMultiplied : kOfxImagePreMultiplied;
}

void requireWritable(const std::string& path) {
    const fs::path target(path);
    std::error_code ignored;
    if (!target.has_filename() || fs::is_directory(target, ignored)) failWrite(path, EISDIR);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0) failWrite(path, errno);
    writerFor(path);
}

std::string writeImageFile(const std::string& path, const RgbaImage& image, const OIIO::ImageSpec& like,
                           const WriteChoices& choices) {
    auto out = writerFor(path);
    OIIO::ImageSpec layout = outputLayout(like, choices, *out);
    std::unique_ptr<PartialFile> partial;
    try {
        partial = std::make_unique<PartialFile>(path);
    } catch (const std::system_error& e) {
        failWrite(path, e.code().value());
    }
    OIIO::ImageSpec written = writeAndReadBack(path, partial->path(), layout, image);
    if (holdsUnassociatedAlpha(layout) && !holdsUnassociatedAlpha(written)) {
        // The file format holds associated alpha only (EXR, DPX): the same
        // picture, premultiplied.
        layout.erase_attribute(kUnassociatedAlpha);
        written = writeAndReadBack(path, partial->path(), layout, premultiplied(image));
    }
    requireChosenCompression(path, choices, written, out->format_name());
    try {
        partial->commit();
    } catch (const fs::filesystem_error& e) {
        failWrite(path, e.code().value());
    }
    return pixelFormatOf(written);
}

}  // namespace varnel::render
