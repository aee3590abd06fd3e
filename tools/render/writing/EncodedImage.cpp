#include "tools/render/writing/EncodedImage.h"

#include "tools/render/reading/MessageNaming.h"
#include "tools/render/reading/RgbaImage.h"
#include "tools/render/reading/StraightAlpha.h"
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
        const std::string reason = namingPath(out.geterror(), name, path);
        throw writeError(path, reason.empty() ? "the " + std::string(out.format_name()) + " writer failed" : reason);
    }
}

}  // namespace

std::unique_ptr<OIIO::ImageOutput> writerFor(const std::string& path) {
    auto out = OIIO::ImageOutput::create(path);
    if (!out) throw writeError(path, OIIO::geterror());
    return out;
}

std::string writerFormatName(const std::string& path) { return writerFor(path)->format_name(); }

bool encodesInMemory(const std::string& path) { return kWholeInMemory.count(writerFormatName(path)) > 0; }

// A trial has no metadata to lose, so TIFF's proxy serves it.
bool trialsInMemory(const std::string& path) { return encodesInMemory(path) || writerFormatName(path) == "tiff"; }

std::vector<unsigned char> encodeInMemory(const std::string& path, const OIIO::ImageSpec& layout, const float* pixels) {
    std::vector<unsigned char> bytes;
    OIIO::Filesystem::IOVecOutput memory(bytes);
    auto out = OIIO::ImageOutput::create(path, &memory);
    if (!out) throw writeError(path, OIIO::geterror());
    writeWith(*out, path, path, layout, pixels);
    return bytes;
}

OIIO::ImageSpec layoutInMemory(const std::string& path, const std::vector<unsigned char>& bytes) {
    OIIO::Filesystem::IOMemReader memory(bytes.data(), bytes.size());
    OIIO::ImageSpec hint = keepingStraightAlpha();
    void* proxy = &memory;
    hint.attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &proxy);
    // Made by its format's name: opened by the path's, a reader first looks
    // at the file on disk, which may be anything (a FIFO blocks).
    auto in = OIIO::ImageInput::create(writerFormatName(path), false, &hint, &memory);
    OIIO::ImageSpec layout;
    if (!in || !in->open(path, layout, hint))
        throw writeError(path, "the file written cannot be read back: " + (in ? in->geterror() : OIIO::geterror()));
    return layout;
}

void encodeToFile(const std::string& path, MemoryFile& memory, const OIIO::ImageSpec& layout, const float* pixels) {
    auto out = writerFor(path);
    errno = 0;
    try {
        writeWith(*out, path, memory.path(), namingTheCodec(path, layout), pixels);
    } catch (const std::runtime_error&) {
        // The file-size limit first, which some writers report in other words or not at all.
        memory.requireNotCutShort();
        // A writer that reports a failed write in its own words leaves the system's in errno.
        const int error = errno;
        if (error == ENOSPC || error == EFBIG || error == EDQUOT || error == EIO) throw writeError(path, error);
        throw;
    }
    memory.requireNotCutShort();
}

// Read by the format's name: the file in memory has no extension to pick
// a reader by.
OIIO::ImageSpec readEveryPixel(const std::string& path, const std::string& file) {
    const OIIO::ImageSpec hint = keepingStraightAlpha();
    auto in = OIIO::ImageInput::create(writerFormatName(path), false, &hint);
    OIIO::ImageSpec layout;
    if (!in || !in->open(file, layout, hint))
        throw writeError(path, "the file written cannot be read back: " +
                                   namingPath(in ? in->geterror() : OIIO::geterror(), file, path));
    std::vector<float> back(layout.image_pixels() * layout.nchannels);
    if (!in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, back.data()))
        throw writeError(path, "the file written cannot be read back: " + namingPath(in->geterror(), file, path));
    return in->spec();
}

}  // namespace varnel::render
