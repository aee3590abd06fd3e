#include "tools/render/ImageFiles.h"

#include "ofxImageEffect.h"
#include "tools/render/EncodedImage.h"
#include "tools/render/FrameSize.h"
#include "tools/render/HalfRange.h"
#include "tools/render/InputFile.h"
#include "tools/render/MessageNaming.h"
#include "tools/render/MemoryFile.h"
#include "tools/render/ReplacingFile.h"
#include "tools/render/SignalCleanup.h"
#include "tools/render/StraightAlpha.h"
#include "tools/render/WriteError.h"
#include "tools/render/WriteTarget.h"
#include "tools/render/WriterAnswers.h"
#include "tools/render/WriterName.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>
#include <OpenImageIO/strutil.h>

#include <filesystem>

#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kRgb = {"R", "G", "B"};
const std::vector<std::string> kRgba = {"R", "G", "B", "A"};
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
    throw std::invalid_argument("'" + path + "' has the channels " + joined(channels) +
                                "; only images with the channels R, G, B and optionally A can be graded");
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
    nameWriter(layout, choices.commandLine);
    if (!out.supports("tiles")) {
        layout.tile_width = layout.tile_height = 0;
        layout.tile_depth = 1;
    }
    return layout;
}

RgbaImage premultiplied(const RgbaImage& image) {
    RgbaImage result = image;
    OIIO::ImageBuf pixels(OIIO::ImageSpec(image.width, image.height, kRgbaChannels, OIIO::TypeDesc::FLOAT),
                          result.pixels.data());
    OIIO::ImageBufAlgo::premult(pixels, pixels);
    return result;
}

// Bytes copied from memory to disk at a time.
constexpr std::size_t kCopyBlock = 1 << 20;

void copyInto(const MemoryFile& memory, ReplacingFile& file) {
    std::vector<unsigned char> block(kCopyBlock);
    const off_t size = memory.size();
    for (off_t at = 0; at < size;) {
        const std::size_t read = memory.read(block.data(), block.size(), at);
        if (read == 0) throw std::system_error(EIO, std::generic_category(), memory.path());
        file.write(block.data(), read);
        at += static_cast<off_t>(read);
    }
}

// The encoded file, written to the file that replaces the target, and its layout.
OIIO::ImageSpec writeEncoded(const WriteTarget& target, ReplacingFile& file, const OIIO::ImageSpec& layout,
                             const RgbaImage& image, std::ostream& progress) {
    const std::string& path = target.path;
    progress << "writing   '" << path << "'" << std::endl;
    if (!encodesInMemory(path)) {
        MemoryFile memory;
        encodeToFile(path, memory, layout, image.pixels.data());
        progress << "checking  '" << path << "'" << std::endl;
        const OIIO::ImageSpec written = readEveryPixel(path, memory.path());
        copyInto(memory, file);
        return written;
    }
    const std::vector<unsigned char> bytes = encodeInMemory(path, layout, image.pixels.data());
    file.write(bytes.data(), bytes.size());
    progress << "checking  '" << path << "'" << std::endl;
    return layoutInMemory(path, bytes);
}

// OpenImageIO's reader for the name's extension ("openexr" for .exr), or
// none. The reader is picked by its format's name: picked by the file's, it
// would first look at the entry by that name, which may hold anything now.
std::string readerFormatFor(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    if (extension.size() < 2) return "";
    for (const std::string& formatAndExtensions : OIIO::Strutil::splits(OIIO::get_string_attribute("extension_list"), ";")) {
        const std::size_t colon = formatAndExtensions.find(':');
        if (colon == std::string::npos) continue;
        for (const std::string& known : OIIO::Strutil::splits(formatAndExtensions.substr(colon + 1), ","))
            if (OIIO::Strutil::iequals(known, extension.substr(1))) return formatAndExtensions.substr(0, colon);
    }
    return "";
}

// The input opened through its handle: by the reader its extension picks,
// or else by whichever reader takes what the file holds (a PNG named .exr),
// as OpenImageIO finds one for a name.
std::unique_ptr<OIIO::ImageInput> openReader(const InputFile& input, const OIIO::ImageSpec& hint) {
    const std::string& path = input.path();
    const std::string format = readerFormatFor(path);
    std::string error;
    if (!format.empty()) {
        auto in = OIIO::ImageInput::create(format, false, &hint);
        OIIO::ImageSpec layout;
        if (in && in->open(input.handlePath(), layout, hint)) return in;
        error = in ? in->geterror() : OIIO::geterror();
    }
    auto in = OIIO::ImageInput::open(input.handlePath(), &hint);
    if (in) return in;
    const std::string found = OIIO::geterror();
    throw std::runtime_error("cannot read '" + path + "': " +
                             namingPath(error.empty() ? found : error, input.handlePath(), path));
}

}  // namespace

// Read through ImageInput, not an ImageCache-backed ImageBuf: the pixels are
// the file's as it is now (a cache may hold an older version of the same
// path), and no cached copy of the frame is kept besides ours.
ImageFile readImageFile(const InputFile& input) {
    const std::string& path = input.path();
    const OIIO::ImageSpec hint = keepingStraightAlpha();
    auto in = openReader(input, hint);
    const OIIO::ImageSpec& layout = in->spec();
    requireRgbChannels(path, layout.channelnames);
    if (layout.width <= 0 || layout.height <= 0 || layout.depth != 1)
        throw std::invalid_argument("'" + path + "' is not a flat 2D image; corva-render grades only those");
    requireFrameFits("'" + path + "'", layout.width, layout.height);

    ImageFile file{{layout.width, layout.height, {}}, layout};
    const std::size_t count = static_cast<std::size_t>(layout.width) * layout.height;
    file.image.pixels.assign(count * kRgbaChannels, 1.0f);  // alpha 1 where the file has none
    if (!in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, file.image.pixels.data(), kRgbaPixelBytes))
        throw std::runtime_error("cannot read '" + path + "': " + namingPath(in->geterror(), input.handlePath(), path));
    return file;
}

OIIO::ImageSpec plainLayout(const RgbaImage& image) {
    OIIO::ImageSpec layout(image.width, image.height, kRgbaChannels, OIIO::TypeDesc::FLOAT);
    layout.channelnames = kRgba;
    layout.alpha_channel = kRgbaChannels - 1;
    return layout;
}

// As OpenImageIO's own tools name it: a 10-bit DPX's samples are "uint10", though they are read as uint16.
std::string pixelFormatOf(const OIIO::ImageSpec& layout) {
    const int bits = layout.get_int_attribute("oiio:BitsPerSample");
    if (bits <= 0 || layout.format.is_floating_point() || bits == static_cast<int>(layout.format.size() * 8))
        return layout.format.c_str();
    return (layout.format.is_signed() ? "int" : "uint") + std::to_string(bits);
}

std::string colourspaceOf(const OIIO::ImageSpec& layout) { return layout.get_string_attribute("oiio:ColorSpace"); }

const char* ofxPremultiplicationOf(const OIIO::ImageSpec& layout) {
    if (layout.alpha_channel < 0) return kOfxImageOpaque;
    return holdsUnassociatedAlpha(layout) ? kOfxImageUnPreMultiplied : kOfxImagePreMultiplied;
}

std::string writeImageFile(const WriteTarget& target, const RgbaImage& image, const OIIO::ImageSpec& like,
                           const WriteChoices& choices, const WriterAnswers& answers, std::ostream& progress,
                           std::ostream& warnings) {
    const std::string& path = target.path;
    OIIO::ImageSpec layout = outputLayout(like, choices, *writerFor(path));
    const bool premultiply = holdsUnassociatedAlpha(layout) && !answers.keepsStraightAlpha;
    if (premultiply) layout.erase_attribute(kUnassociatedAlpha);
    const WriteInProgress writing(path);
    std::optional<RgbaImage> associated;
    if (premultiply) associated = premultiplied(image);
    const RgbaImage& pixels = associated ? *associated : image;
    std::string format;
    try {
        ReplacingFile file(target.folder, target.name, path, target.replaced);
        const OIIO::ImageSpec written = writeEncoded(target, file, layout, pixels, progress);
        requireChosenCompression(path, choices, written);
        file.commit();
        format = pixelFormatOf(written);
    } catch (const std::system_error& e) {
        throw writeError(path, e.code().value());
    }
    if (format == "half") warnIfBeyondHalf(path, pixels, layout.nchannels, warnings);
    return format;
}

}  // namespace varnel::render
