// The render kernel's fat binary as it is built into the plug-ins: machine
// code for sm_75 and sm_86 and PTX for compute_86, uncompressed, with the
// kernel in each. Linux reads it from the nvcc object that the bundles link
// (section .nv_fatbin); Windows from the array embedded in the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "tests/gpu/FatbinReader.h"

#ifdef _WIN32
#include "engine/gpu/RenderKernelImage.h"
#endif

namespace varnel::test {
namespace {

class FatbinTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        bytes_.assign(reinterpret_cast<const char*>(varnel::renderKernelFatbin), varnel::renderKernelFatbinSize);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(varnel::renderKernelFatbin) % 16, 0u)
            << "the driver wants 16-byte alignment";
#else
        std::ifstream in(CORVA_FATBIN_OBJECT, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << CORVA_FATBIN_OBJECT;
        std::stringstream file;
        file << in.rdbuf();
        bytes_ = elfSection(file.str(), ".nv_fatbin");
        ASSERT_FALSE(bytes_.empty()) << CORVA_FATBIN_OBJECT << " has no .nv_fatbin section";
#endif
        std::string error;
        entries_ = readFatbin(reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size(), error);
        ASSERT_TRUE(error.empty()) << error;
    }

    static std::string payloadOf(const FatbinEntry& e) {
        return std::string(reinterpret_cast<const char*>(e.payload), e.size);
    }

    std::string bytes_;
    std::vector<FatbinEntry> entries_;
};

TEST_F(FatbinTest, HoldsMachineCodeForSm75AndSm86AndPtxForCompute86) {
    std::set<std::pair<unsigned, unsigned>> found;
    for (const FatbinEntry& e : entries_) found.insert({e.kind, e.arch});
    const std::set<std::pair<unsigned, unsigned>> expected = {{kFatbinElf, 75}, {kFatbinElf, 86}, {kFatbinPtx, 86}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(entries_.size(), 3u);
}

TEST_F(FatbinTest, MachineCodeIsCudaElfWithTheKernel) {
    int elves = 0;
    for (const FatbinEntry& e : entries_) {
        if (e.kind != kFatbinElf) continue;
        ++elves;
        ASSERT_FALSE(e.compressed) << "sm_" << e.arch;
        const std::string elf = payloadOf(e);
        ASSERT_GE(elf.size(), 64u);
        // clang-format off
        EXPECT_EQ(elf.substr(0, 4), "\x7f" "ELF") << "sm_" << e.arch;
        // clang-format on
        const unsigned machine = static_cast<unsigned char>(elf[18]) | static_cast<unsigned char>(elf[19]) << 8;
        EXPECT_EQ(machine, 190u) << "EM_CUDA, sm_" << e.arch;
        EXPECT_NE(elf.find("12renderKernelE"), std::string::npos) << "sm_" << e.arch;
    }
    EXPECT_EQ(elves, 2);
}

TEST_F(FatbinTest, PtxTargetsSm86AndDefinesTheKernel) {
    const auto ptx =
        std::find_if(entries_.begin(), entries_.end(), [](const FatbinEntry& e) { return e.kind == kFatbinPtx; });
    ASSERT_NE(ptx, entries_.end());
    ASSERT_FALSE(ptx->compressed);
    const std::string text = payloadOf(*ptx);
    EXPECT_NE(text.find(".target sm_86"), std::string::npos);
    EXPECT_NE(text.find(".entry _ZN6varnel"), std::string::npos);
    EXPECT_NE(text.find("12renderKernelE"), std::string::npos);
}

#ifdef _WIN32
// The driver-API launcher looks the kernel up by this name.
TEST_F(FatbinTest, TheEmbeddedKernelNameIsTheKernelsSymbol) {
    const std::string name = varnel::renderKernelName;
    EXPECT_EQ(name.rfind("_ZN6varnel", 0), 0u) << name;
    EXPECT_NE(name.find("12renderKernelE"), std::string::npos) << name;
    for (const FatbinEntry& e : entries_) {
        // A symbol in the machine code, an entry point in the PTX.
        const std::string wanted = e.kind == kFatbinElf ? name + '\0' : ".entry " + name + "(";
        EXPECT_NE(payloadOf(e).find(wanted), std::string::npos) << "kind " << e.kind << " arch " << e.arch;
    }
}
#endif

}  // namespace
}  // namespace varnel::test
