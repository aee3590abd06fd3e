#include "tools/render/writing/ImageWriter.h"

#include "tools/render/common/ImageLayout.h"
#include "tools/render/common/NotEnoughMemory.h"
#include "tools/render/common/StraightAlpha.h"
#include "tools/render/writing/EncodedImage.h"
#include "tools/render/writing/HalfRange.h"
#include "tools/render/writing/MemoryFile.h"
#include "tools/render/writing/ReplacingFile.h"
#include "tools/render/writing/SignalCleanup.h"
#include "tools/render/writing/WriteError.h"
#include "tools/render/writing/WriterName.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>

#include <new>
#include <optional>
#include <system_error>
#include <vector>

namespace varnel::render {

namespace {

// Metadata that no longer holds for the image written: values computed
// from the pixels, and the texture layout that would make a writer expect
// MIP levels (only the first image is written).
constexpr const char* kStaleMetadata[] = {"oiio:SHA-1", "oiio:ConstantColor", "oiio:AverageColor", "textureformat",
                                          "openexr:levelmode"};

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

// R, G and B alone, for a writer without alpha; the pixels keep their
// RGBA stride, so the colours written are the frame's as they are.
void leaveOutAlpha(OIIO::ImageSpec& layout, const Encoder& encoder, std::ostream& warnings) {
    layout.nchannels = kRgbaChannels - 1;
    layout.channelnames.resize(kRgbaChannels - 1);
    layout.alpha_channel = -1;
    layout.erase_attribute(kUnassociatedAlpha);
    warnings << "warning   '" << encoder.path << "': " << encoder.formatName
             << " files hold no alpha; saving only R, G, B, the alpha left out\n";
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

void writeInto(ReplacingFile& file, const EncodedFile& encoded) {
    if (encoded.byName) return copyInto(*encoded.byName, file);
    file.write(encoded.bytes.data(), encoded.bytes.size());
}

// Each stage once, with the writer picked when the target was settled: the
// layout, the encode, the bytes written into the file that replaces the
// target, the check.
std::string writeStageByStage(const SettledOutput& settled, const RgbaImage& image, const OIIO::ImageSpec& like,
                              const WriteChoices& choices, std::ostream& progress, std::ostream& warnings) {
    const WriteTarget& target = settled.target;
    const Encoder& encoder = settled.encoder;
    const WriterAnswers& answers = settled.answers;
    const std::string& path = target.path;
    OIIO::ImageSpec layout = outputLayout(like, choices, *encoder.writer);
    if (layout.alpha_channel >= 0 && !answers.holdsAlpha) leaveOutAlpha(layout, encoder, warnings);
    const bool premultiply = holdsUnassociatedAlpha(layout) && !answers.keepsStraightAlpha;
    if (premultiply) layout.erase_attribute(kUnassociatedAlpha);
    const WriteInProgress writing(path);
    std::optional<RgbaImage> associated;
    if (premultiply) associated = premultiplied(image);
    const RgbaImage& pixels = associated ? *associated : image;
    std::string format;
    try {
        ReplacingFile file(target.folder, target.name, path, target.replaced);
        progress << "writing   '" << path << "'" << std::endl;
        const EncodedFile encoded = encode(encoder, layout, pixels.pixels.data());
        writeInto(file, encoded);
        progress << "checking  '" << path << "'" << std::endl;
        const OIIO::ImageSpec written = readBack(encoder, encoded);
        requireChosenCompression(encoder, choices, written);
        file.commit();
        format = pixelFormatOf(written);
    } catch (const std::system_error& e) {
        throw writeError(path, e.code().value());
    }
    if (format == "half") warnIfBeyondHalf(path, pixels, layout.nchannels, warnings);
    return format;
}

}  // namespace

std::string writeImageFile(const SettledOutput& settled, const RgbaImage& image, const OIIO::ImageSpec& like,
                           const WriteChoices& choices, std::ostream& progress, std::ostream& warnings) {
    try {
        return writeStageByStage(settled, image, like, choices, progress, warnings);
    } catch (const std::bad_alloc&) {
        throw notEnoughMemory("write '" + settled.target.path + "'", image.width, image.height);
    }
}

}  // namespace varnel::render
