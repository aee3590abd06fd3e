#include "tools/render/reading/ImageReader.h"

#include "tools/render/reading/FrameSize.h"
#include "tools/render/common/ImageIoMakerError.h"
#include "tools/render/common/ImageLayout.h"
#include "tools/render/common/MessageNaming.h"
#include "tools/render/reading/MutedStandardError.h"
#include "tools/render/common/NotEnoughMemory.h"
#include "tools/render/common/OneLine.h"
#include "tools/render/common/StraightAlpha.h"

#include <OpenImageIO/strutil.h>

#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

// The channels graded besides the layout of an image computed here, RGBA.
const std::vector<std::string> kRgbChannelNames = {"R", "G", "B"};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void requireRgbChannels(const std::string& path, const std::vector<std::string>& channels) {
    if (channels == kRgbChannelNames || channels == kRgbaChannelNames) return;
    throw std::invalid_argument("'" + path + "' has the channels " + joined(channels) +
                                "; only images with the channels R, G, B and optionally A can be graded");
}

// OpenImageIO's reader for the name's extension ("openexr" for .exr), or
// none. The reader is picked by its format's name: picked by the file's, it
// would first look at the entry by that name, which may hold anything now.
std::string readerFormatFor(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    if (extension.size() < 2) return "";
    for (const std::string& formatAndExtensions :
         OIIO::Strutil::splits(OIIO::get_string_attribute("extension_list"), ";")) {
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
        error = in ? in->geterror() : makerError("reader");
    }
    auto in = OIIO::ImageInput::open(input.handlePath(), &hint);
    if (in) return in;
    const std::string found = makerError("reader");
    throw std::runtime_error("cannot read '" + path +
                             "': " + oneLine(namingPath(error.empty() ? found : error, input.handlePath(), path)));
}

}  // namespace

// Read through ImageInput, not an ImageCache-backed ImageBuf: the pixels are
// the file's as it is now (a cache may hold an older version of the same
// path), and no cached copy of the frame is kept besides ours.
ImageFile readImageFile(const InputFile& input) {
    const MutedStandardError muted;  // until the reader is closed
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
    try {
        file.image.pixels.assign(count * kRgbaChannels, 1.0f);  // alpha 1 where the file has none
        if (!in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, file.image.pixels.data(),
                            kRgbaPixelBytes)) {
            // Some readers keep no error (PNM's, for a file cut short).
            const std::string reason = oneLine(namingPath(in->geterror(), input.handlePath(), path));
            throw std::runtime_error(
                "cannot read '" + path +
                "': " + (reason.empty() ? "the " + std::string(in->format_name()) + " reader failed" : reason));
        }
    } catch (const std::bad_alloc&) {
        throw notEnoughMemory("read '" + path + "'", layout.width, layout.height);
    }
    return file;
}

}  // namespace varnel::render
