#include "tools/render/writing/WriterAnswers.h"

#include "tools/render/writing/EncodedImage.h"
#include "tools/render/common/RgbaImage.h"
#include "tools/render/common/StraightAlpha.h"
#include "tools/render/writing/WriteError.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace varnel::render {

namespace {

// A trial image of kTrialSide x kTrialSide pixels: JPEG 2000 writes a file
// it cannot read back for a side shorter than its resolution levels need.
constexpr int kTrialSide = 64;

// Without a chosen pixel format, the trials write the renderer's own.
constexpr const char* kTrialPixelFormat = "float";

// Straight red at half cover, as RGBA floats.
const std::vector<float>& trialPixels() {
    static const std::vector<float> pixels = [] {
        std::vector<float> rgba;
        for (int i = 0; i < kTrialSide * kTrialSide; ++i) rgba.insert(rgba.end(), {0.9f, 0.5f, 0.5f, 0.5f});
        return rgba;
    }();
    return pixels;
}

// RGB alone for a writer without alpha (HDR), which refuses a fourth channel.
OIIO::ImageSpec trialLayout(const Encoder& encoder, const std::string& pixelFormat,
                            const std::optional<std::string>& compression) {
    const int channels = encoder.writer->supports("alpha") ? kRgbaChannels : kRgbaChannels - 1;
    OIIO::ImageSpec layout(kTrialSide, kTrialSide, channels, OIIO::TypeDesc(pixelFormat));
    layout.attribute(kUnassociatedAlpha, 1);
    if (compression) layout.attribute("compression", *compression);
    return layout;
}

// The writer as the trials use it: a trial has no metadata to lose, so
// TIFF's proxy serves it, and nothing reaches the disk.
Encoder trialEncoderFor(const Encoder& writer) {
    Encoder encoder = writer;
    encoder.inMemory = encoder.inMemory || encoder.formatName == "tiff";
    return encoder;
}

// The layout of the file the writer makes.
OIIO::ImageSpec trialWrite(const Encoder& encoder, const OIIO::ImageSpec& layout) {
    try {
        return readBack(encoder, encode(encoder, layout, trialPixels().data()));
    } catch (const std::system_error& e) {
        throw writeError(encoder.path, e.code().value());
    }
}

std::string compressionName(const std::string& given) { return given.substr(0, given.find(':')); }

bool sameCompression(const std::string& a, const std::string& b) {
    return !b.empty() && strcasecmp(compressionName(a).c_str(), compressionName(b).c_str()) == 0;
}

// Those of the names that the writer's trial takes (takes(name)), in their
// order.
template <std::size_t N, typename Takes>
std::vector<std::string> namesTaken(const char* const (&names)[N], Takes takes) {
    std::vector<std::string> taken;
    for (const char* name : names)
        if (takes(name)) taken.push_back(name);
    return taken;
}

std::string listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

void requireChosenPixelFormat(const Encoder& encoder, const WriteChoices& choices) {
    if (!choices.pixelFormat) return;
    const std::vector<std::string> held = namesTaken(kPixelFormats, [&](const char* format) {
        return trialWrite(encoder, trialLayout(encoder, format, std::nullopt)).format == OIIO::TypeDesc(format);
    });
    if (std::find(held.begin(), held.end(), *choices.pixelFormat) != held.end()) return;
    throw std::invalid_argument("--format '" + *choices.pixelFormat + "': the " + encoder.formatName +
                                " writer does not hold it for '" + encoder.path + "' (it holds " +
                                (held.empty() ? "none of them" : listed(held)) + ")");
}

// The compressions the writer has for a file of that pixel format: those
// whose trial file reads back with it. One the writer refuses, or replaces
// by its own (OpenEXR's zip, TIFF's zip, TGA's rle), is not one of them.
std::vector<std::string> compressionsUsed(const Encoder& encoder, const std::string& pixelFormat) {
    return namesTaken(kCompressions, [&](const char* compression) {
        try {
            const OIIO::ImageSpec written = trialWrite(encoder, trialLayout(encoder, pixelFormat, compression));
            return sameCompression(compression, written.get_string_attribute("compression"));
        } catch (const SystemWriteError&) {
            throw;
        } catch (const std::runtime_error&) {  // a compression the writer fails for this layout
            return false;
        }
    });
}

std::invalid_argument refusedCompression(const Encoder& writer, const WriteChoices& choices) {
    const Encoder encoder = trialEncoderFor(writer);
    const std::vector<std::string> used = compressionsUsed(encoder, choices.pixelFormat.value_or(kTrialPixelFormat));
    return std::invalid_argument("--compression '" + *choices.compression + "': the " + encoder.formatName +
                                 " writer does not use it for '" + encoder.path + "' (" +
                                 (used.empty() ? "it has no compression to choose" : "it takes " + listed(used)) + ")");
}

// The trial of the choices. A compression the writer fails with (TIFF's
// ccittrle for more than one bit a sample) is refused as one it does not
// use; a writer that fails without it too gives its own reason.
OIIO::ImageSpec trialOfChoices(const Encoder& encoder, const WriteChoices& choices) {
    const std::string pixelFormat = choices.pixelFormat.value_or(kTrialPixelFormat);
    try {
        return trialWrite(encoder, trialLayout(encoder, pixelFormat, choices.compression));
    } catch (const SystemWriteError&) {
        throw;
    } catch (const std::runtime_error&) {
        if (!choices.compression) throw;
        trialWrite(encoder, trialLayout(encoder, pixelFormat, std::nullopt));
        throw refusedCompression(encoder, choices);
    }
}

}  // namespace

void requireChosenCompression(const Encoder& encoder, const WriteChoices& choices, const OIIO::ImageSpec& written) {
    if (choices.compression && !sameCompression(*choices.compression, written.get_string_attribute("compression")))
        throw refusedCompression(encoder, choices);
}

// libjpeg's largest side (JPEG_MAX_DIMENSION): beyond it libjpeg ends the
// program rather than failing the write.
constexpr int kJpegLargestSide = 65500;

void requireWriterHoldsSize(const Encoder& encoder, int width, int height) {
    if (encoder.formatName != "jpeg" || std::max(width, height) <= kJpegLargestSide) return;
    throw std::invalid_argument("'" + encoder.path + "': the jpeg writer holds at most " +
                                std::to_string(kJpegLargestSide) + " pixels a side, and the frame is " +
                                std::to_string(width) + "x" + std::to_string(height));
}

WriterAnswers askWriter(const Encoder& writer, const WriteChoices& choices) {
    const Encoder encoder = trialEncoderFor(writer);
    requireChosenPixelFormat(encoder, choices);
    const OIIO::ImageSpec written = trialOfChoices(encoder, choices);
    requireChosenCompression(encoder, choices, written);
    // The trial has alpha where the writer says it holds it; the file read back tells whether it does.
    return {written.alpha_channel >= 0, holdsUnassociatedAlpha(written)};
}

}  // namespace varnel::render
