#pragma once
// Reads the entries of a CUDA fat binary: a 16-byte header (magic
// 0xBA55ED50, version, header size, size of the entries), then entries that
// each start with their own header: kind (1 PTX, 2 ELF), header size,
// payload size, compressed size (0 when stored as is), and the virtual or
// real architecture as a number such as 75 or 86. Several fat binaries may
// follow one another, as in a linked .nv_fatbin section.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace varnel::test {

struct FatbinEntry {
    unsigned kind = 0;  // 1 PTX, 2 ELF
    unsigned arch = 0;
    bool compressed = false;
    const unsigned char* payload = nullptr;
    std::uint64_t size = 0;
};

constexpr unsigned kFatbinPtx = 1;
constexpr unsigned kFatbinElf = 2;

namespace detail {
template <typename T>
T readAt(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
}  // namespace detail

// Entries of every fat binary in [data, data + size); error says what was
// malformed, and then the entries read up to there are returned.
inline std::vector<FatbinEntry> readFatbin(const unsigned char* data, std::uint64_t size, std::string& error) {
    using detail::readAt;
    std::vector<FatbinEntry> entries;
    std::uint64_t at = 0;
    while (at + 16 <= size) {
        const std::uint32_t magic = readAt<std::uint32_t>(data + at);
        if (magic == 0) {  // alignment between fat binaries
            at += 8;
            continue;
        }
        if (magic != 0xBA55ED50u) {
            error = "no fat binary header at offset " + std::to_string(at);
            return entries;
        }
        const std::uint16_t headerSize = readAt<std::uint16_t>(data + at + 6);
        const std::uint64_t entriesSize = readAt<std::uint64_t>(data + at + 8);
        std::uint64_t entry = at + headerSize;
        const std::uint64_t end = entry + entriesSize;
        if (headerSize < 16 || end > size) {
            error = "fat binary at offset " + std::to_string(at) + " runs past the data";
            return entries;
        }
        while (entry + 0x40 <= end) {
            const std::uint32_t entryHeader = readAt<std::uint32_t>(data + entry + 4);
            FatbinEntry e;
            e.kind = readAt<std::uint16_t>(data + entry);
            e.size = readAt<std::uint64_t>(data + entry + 8);
            e.compressed = readAt<std::uint32_t>(data + entry + 0x10) != 0;
            e.arch = readAt<std::uint32_t>(data + entry + 0x1c);
            if (entryHeader < 0x40 || entry + entryHeader + e.size > end) {
                error = "entry at offset " + std::to_string(entry) + " runs past its fat binary";
                return entries;
            }
            e.payload = data + entry + entryHeader;
            entries.push_back(e);
            entry += entryHeader + e.size;
        }
        at = end;
    }
    return entries;
}

// The contents of the section named name of a 64-bit little-endian ELF file
// (empty when there is none).
inline std::string elfSection(const std::string& file, const std::string& name) {
    using detail::readAt;
    const auto* d = reinterpret_cast<const unsigned char*>(file.data());
    // clang-format off
    if (file.size() < 64 || std::memcmp(d, "\x7f" "ELF", 4) != 0 || d[4] != 2) return {};
    // clang-format on
    const std::uint64_t shoff = readAt<std::uint64_t>(d + 0x28);
    const std::uint16_t shentsize = readAt<std::uint16_t>(d + 0x3a);
    const std::uint16_t shnum = readAt<std::uint16_t>(d + 0x3c);
    const std::uint16_t shstrndx = readAt<std::uint16_t>(d + 0x3e);
    if (shentsize < 64 || shoff + std::uint64_t(shnum) * shentsize > file.size() || shstrndx >= shnum) return {};
    auto header = [&](unsigned i) { return d + shoff + std::uint64_t(i) * shentsize; };
    const std::uint64_t namesAt = readAt<std::uint64_t>(header(shstrndx) + 0x18);
    for (unsigned i = 0; i < shnum; ++i) {
        const unsigned char* h = header(i);
        const std::uint64_t nameAt = namesAt + readAt<std::uint32_t>(h);
        if (nameAt >= file.size()) continue;
        if (std::strncmp(file.data() + nameAt, name.c_str(), file.size() - nameAt) != 0) continue;
        const std::uint64_t offset = readAt<std::uint64_t>(h + 0x18);
        const std::uint64_t sectionSize = readAt<std::uint64_t>(h + 0x20);
        if (offset + sectionSize > file.size()) return {};
        return file.substr(offset, sectionSize);
    }
    return {};
}

}  // namespace varnel::test
