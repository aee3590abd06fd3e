#include "tools/render/writing/EncodedImage.h"

#include "tools/render/common/ImageIoMakerError.h"
#include "tools/render/common/MessageNaming.h"
#include "tools/render/common/OneLine.h"
#include "tools/render/common/RgbaImage.h"
#include "tools/render/common/StraightAlpha.h"
#include "tools/render/writing/WriteError.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/strutil.h>

#include <cerrno>
#include <set>

namespace varnel::render {

namespace {

// The writers whose files encoded in memory are whole and read back from
// memory; JPEG 2000's also take their codec from the name given (.j2k),
// which a file in memory has not. TIFF's I/O proxy drops the Exif directory
// ("failed TIFFWriteCustomDirectory() of the Exif data") and can leave a
// file that does not read back. Those and the rest write by name to a file
// in memory.
const std::set<std::string> kWholeInMemory = {"png", "jpeg", "openexr", "dpx", "targa", "hdr", "jpeg2000"};

// The HEIF writer takes AV1 from an .avif name, which the file in memory
// has not: it is told so, unless a compression was chosen.
OIIO::ImageSpec namingTheCodec(const std::string& path, OIIO::ImageSpec layout) {
    if (OIIO::Strutil::iends_with(path, ".avif") && layout.get_string_attribute("compression").empty())
        layout.attribute("compression", "avif");
    return layout;
}

void writeWith(OIIO::ImageOutput& out, const std::string& path, const std::string& name, const OIIO::ImageSpec& layout,
               const float* pixels) {
    const bool written = out.open(name, layout) && out.write_image(OIIO::TypeDesc::FLOAT, pixels, kRgbaPixelBytes);
    if (!out.close() || !written) {
        const std::string reason = oneLine(namingPath(out.geterror(), name, path));
        throw writeError(path, reason.empty() ? "the " + std::string(out.format_name()) + " writer failed" : reason);
    }
}

// A writer of the encoder's own, for one file: through the proxy, or by name.
std::unique_ptr<OIIO::ImageOutput> writerOf(const Encoder& encoder, OIIO::Filesystem::IOProxy* proxy = nullptr) {
    auto out = OIIO::ImageOutput::create(encoder.path, proxy);
    if (!out) throw writeError(encoder.path, makerError("writer"));
    return out;
}

std::vector<unsigned char> encodeInMemory(const Encoder& encoder, const OIIO::ImageSpec& layout, const float* pixels) {
    std::vector<unsigned char> bytes;
    OIIO::Filesystem::IOVecOutput memory(bytes);
    writeWith(*writerOf(encoder, &memory), encoder.path, encoder.path, layout, pixels);
    return bytes;
}

std::unique_ptr<MemoryFile> encodeByName(const Encoder& encoder, const OIIO::ImageSpec& layout, const float* pixels) {
    auto memory = std::make_unique<MemoryFile>();
    auto out = writerOf(encoder);
    errno = 0;
    try {
        writeWith(*out, encoder.path, memory->path(), namingTheCodec(encoder.path, layout), pixels);
    } catch (const std::runtime_error&) {
        // The file-size limit first, which some writers report in other words or not at all.
        memory->requireNotCutShort();
        // A writer that reports a failed write in its own words leaves the system's in errno.
        const int error = errno;
        if (error == ENOSPC || error == EFBIG || error == EDQUOT || error == EIO) throw writeError(encoder.path, error);
        throw;
    }
    memory->requireNotCutShort();
    return memory;
}

std::runtime_error notReadBack(const std::string& path, const std::string& reason) {
    return writeError(path, "the file written cannot be read back: " + oneLine(reason));
}

// Made by its format's name: opened by the path's, a reader first looks at
// the file on disk, which may be anything (a FIFO blocks).
OIIO::ImageSpec layoutInMemory(const Encoder& encoder, const std::vector<unsigned char>& bytes) {
    OIIO::Filesystem::IOMemReader memory(bytes.data(), bytes.size());
    OIIO::ImageSpec hint = keepingStraightAlpha();
    void* proxy = &memory;
    hint.attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &proxy);
    auto in = OIIO::ImageInput::create(encoder.formatName, false, &hint, &memory);
    OIIO::ImageSpec layout;
    if (!in || !in->open(encoder.path, layout, hint))
        throw notReadBack(encoder.path, in ? in->geterror() : makerError("reader"));
    return layout;
}

// Read by the format's name: the file in memory has no extension to pick
// a reader by.
OIIO::ImageSpec readEveryPixel(const Encoder& encoder, const MemoryFile& file) {
    const std::string& path = encoder.path;
    const OIIO::ImageSpec hint = keepingStraightAlpha();
    auto in = OIIO::ImageInput::create(encoder.formatName, false, &hint);
    OIIO::ImageSpec layout;
    if (!in || !in->open(file.path(), layout, hint))
        throw notReadBack(path, namingPath(in ? in->geterror() : makerError("reader"), file.path(), path));
    std::vector<float> back(layout.image_pixels() * layout.nchannels);
    if (!in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, back.data()))
        throw notReadBack(path, namingPath(in->geterror(), file.path(), path));
    return in->spec();
}

}  // namespace

Encoder encoderFor(const std::string& path) {
    auto writer = OIIO::ImageOutput::create(path);
    if (!writer) throw writeError(path, makerError("writer"));
    std::string formatName = writer->format_name();
    const bool inMemory = kWholeInMemory.count(formatName) > 0;
    return {path, std::move(writer), std::move(formatName), inMemory};
}

EncodedFile encode(const Encoder& encoder, const OIIO::ImageSpec& layout, const float* pixels) {
    if (encoder.inMemory) return {encodeInMemory(encoder, layout, pixels), nullptr};
    return {{}, encodeByName(encoder, layout, pixels)};
}

OIIO::ImageSpec readBack(const Encoder& encoder, const EncodedFile& file) {
    return file.byName ? readEveryPixel(encoder, *file.byName) : layoutInMemory(encoder, file.bytes);
}

}  // namespace varnel::render
