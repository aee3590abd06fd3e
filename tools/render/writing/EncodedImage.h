#pragma once
// Image files encoded in memory, so no writer touches the disk: the bytes
// are written, checked, by ReplacingFile. Writers with sound I/O proxies
// encode into a buffer; the others write by name to a MemoryFile, which is
// read back whole before it counts as written.
#include "tools/render/writing/MemoryFile.h"

#include <OpenImageIO/imageio.h>

#include <memory>
#include <string>
#include <vector>

namespace varnel::render {

// The writer the name of a path picks, picked once for everything done
// with that path's file.
struct Encoder {
    std::string path;  // as the user named it, for messages and the writers that take their codec from it
    std::shared_ptr<OIIO::ImageOutput> writer;  // asked what it supports; each encode makes one of its own
    std::string formatName;                     // OpenImageIO's name of its file format ("openexr", "png", ...)
    bool inMemory;                              // encodes into a buffer; else writes by name to a MemoryFile
};

// Throws std::runtime_error naming path when no writer takes its name.
Encoder encoderFor(const std::string& path);

// A file encoded without meeting the disk: the bytes of a writer that
// encodes in memory, or the file in memory that a writer by name wrote.
struct EncodedFile {
    std::vector<unsigned char> bytes;
    std::unique_ptr<MemoryFile> byName;  // none from a writer in memory
};

// The file the encoder makes of those RGBA float pixels (the layout's
// channels of each). Throws std::runtime_error naming path and the writer's
// reason; a failure the system reports (the file-size limit) is given in the
// system's words; std::system_error with EFBIG when the limit cut a file
// written by name short.
EncodedFile encode(const Encoder& encoder, const OIIO::ImageSpec& layout, const float* pixels);

// The layout of that file as a reader finds it, with
// "oiio:UnassociatedAlpha" at 1 where it holds straight alpha; a file
// written by name has every pixel read back first. Throws std::runtime_error
// naming path.
OIIO::ImageSpec readBack(const Encoder& encoder, const EncodedFile& file);

}  // namespace varnel::render
