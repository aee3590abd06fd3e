// A compression that an output's file format does not use is refused with
// the ones its writer has for that file, as its trials find them; one of
// those is then taken.
#include "tests/render/RenderCliFixture.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace varnel::render {
namespace {

struct RefusedCompressionCase {
    const char* name;
    const char* output;
    const char* refused;
    std::vector<std::string> written;  // what OpenImageIO's writer for the file format writes; none: it has no choice
};

std::ostream& operator<<(std::ostream& out, const RefusedCompressionCase& c) { return out << c.name; }

const RefusedCompressionCase kRefusedCompressionCases[] = {
    {"ExrLzw", "out.exr", "lzw", {"none", "rle", "zips", "zip", "piz", "pxr24", "b44", "b44a", "dwaa", "dwab"}},
    {"TiffPiz", "out.tif", "piz", {"none", "lzw", "zip", "packbits"}},
    // libtiff fails the write: CCITT RLE holds one bit a sample.
    {"TiffCcittRle", "out.tif", "ccittrle", {"none", "lzw", "zip", "packbits"}},
    // TGA without compression reads back as none named, so only rle is a choice.
    {"TgaNone", "out.tga", "none", {"rle"}},
    {"PngZip", "out.png", "zip", {}},
};

// The names a refusal lists: "(it takes a, b, c)" at the end of its line.
std::vector<std::string> namesListed(const std::string& message) {
    const std::string opening = "(it takes ";
    const std::size_t start = message.find(opening);
    if (start == std::string::npos) return {};
    const std::size_t end = message.find(')', start);
    std::stringstream list(message.substr(start + opening.size(), end - start - opening.size()));
    std::vector<std::string> names;
    for (std::string name; std::getline(list >> std::ws, name, ',');) names.push_back(name);
    return names;
}

std::string compressionOf(const std::string& path) {
    auto in = OIIO::ImageInput::open(path);
    return in ? in->spec().get_string_attribute("compression") : "unreadable";
}

class RenderRefusedCompressionTest : public RenderCliTest,
                                     public testing::WithParamInterface<RefusedCompressionCase> {};

TEST_P(RenderRefusedCompressionTest, TheRefusalNamesTheWritersCompressions) {
    const RefusedCompressionCase& c = GetParam();
    const std::string chart = "--bundle CorvaNimba --chart-size 8x8 --output " + file(c.output) + " --compression ";
    const RunResult refused = run(chart + c.refused);
    ASSERT_EQ(refused.exitCode, 2) << refused.output;
    const std::string said = "corva-render: --compression '" + std::string(c.refused) + "': the ";
    EXPECT_TRUE(contains(refused.err, said)) << refused.output;
    EXPECT_TRUE(contains(refused.err, " writer does not use it for '" + file(c.output) + "' (")) << refused.output;
    EXPECT_FALSE(fs::exists(file(c.output)));
    if (c.written.empty()) {
        EXPECT_TRUE(contains(refused.err, "(it has no compression to choose)\n")) << refused.output;
        return;
    }
    const std::vector<std::string> listed = namesListed(refused.err);
    for (const std::string& name : c.written)
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name << ": " << refused.output;
    EXPECT_EQ(std::find(listed.begin(), listed.end(), c.refused), listed.end()) << refused.output;
    // One it names is taken and written.
    ASSERT_FALSE(listed.empty()) << refused.output;
    const RunResult taken = run(chart + listed.back());
    ASSERT_EQ(taken.exitCode, 0) << listed.back() << ": " << taken.output;
    EXPECT_EQ(compressionOf(file(c.output)), listed.back());
}

INSTANTIATE_TEST_SUITE_P(Compressions, RenderRefusedCompressionTest, testing::ValuesIn(kRefusedCompressionCases),
                         [](const testing::TestParamInfo<RefusedCompressionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace varnel::render
