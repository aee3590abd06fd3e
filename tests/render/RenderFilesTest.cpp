// corva-render and the files it reads and writes: the input is never
// written, and the outputs hold what the input held (channels, alpha
// association, compression, windows and metadata).
#include "tests/render/RenderCliFixture.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>
#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace varnel::render {
namespace {

// What a file holds, read with its own values: unassociated alpha stays so.
struct FileValues {
    OIIO::ImageSpec layout;
    std::vector<float> pixels;  // layout.nchannels per pixel
};

FileValues fileValues(const std::string& path) {
    OIIO::ImageSpec hints;
    hints.attribute("oiio:UnassociatedAlpha", 1);
    auto in = OIIO::ImageInput::open(path, &hints);
    if (!in) return {};
    FileValues values{in->spec(), {}};
    values.pixels.resize(values.layout.image_pixels() * values.layout.nchannels);
    if (!in->read_image(0, 0, 0, values.layout.nchannels, OIIO::TypeDesc::FLOAT, values.pixels.data())) return {};
    return values;
}

void writeFile(const std::string& path, const OIIO::ImageSpec& layout, const std::vector<float>& pixels) {
    auto out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << path;
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close()) << out->geterror();
}

// Straight colours of every hue, from dark to bright, and alpha from 0.1 to
// 1: 16 x 8 pixels, interleaved RGBA.
std::vector<float> straightColours() {
    constexpr int kWidth = 16, kHeight = 8;
    std::vector<float> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float brightness = 0.15f + 0.8f * static_cast<float>(y) / (kHeight - 1);
            const float hue = 6.2831853f * static_cast<float>(x) / kWidth;
            pixels.push_back(brightness * (0.55f + 0.45f * std::cos(hue)));
            pixels.push_back(brightness * (0.55f + 0.45f * std::cos(hue - 2.0943951f)));
            pixels.push_back(brightness * (0.55f + 0.45f * std::cos(hue + 2.0943951f)));
            pixels.push_back(0.1f + 0.9f * static_cast<float>(y * kWidth + x) / (kWidth * kHeight - 1));
        }
    return pixels;
}

OIIO::ImageSpec layoutOf(int channels, OIIO::TypeDesc format) {
    OIIO::ImageSpec layout(16, 8, channels, format);
    if (channels == 3) layout.channelnames = {"R", "G", "B"};
    return layout;
}

std::vector<float> premultipliedColours(std::vector<float> pixels) {
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) pixels[i + c] *= pixels[i + 3];
    return pixels;
}

std::vector<float> withoutAlpha(const std::vector<float>& pixels) {
    std::vector<float> rgb;
    for (std::size_t i = 0; i < pixels.size(); i += 4) rgb.insert(rgb.end(), &pixels[i], &pixels[i + 3]);
    return rgb;
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return INFINITY;
    float worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// Every spelling of the input file, as --output or --before, and --before
// spelling --output, is refused before anything is rendered: exit 2, both
// options named, the input's bytes as they were, nothing written.
TEST_F(RenderCliTest, NoTargetIsTheFileRead) {
    writeTestImage(file("in.exr"), {"R", "G", "B", "A"}, OIIO::TypeDesc::HALF);
    fs::create_directories(dir_ / "sub");
    fs::create_symlink(file("in.exr"), file("link.exr"));
    fs::create_hard_link(file("in.exr"), file("hard.exr"));
    // ".." after a link goes up from where the link leads: deep/.. is sub.
    fs::create_directories(dir_ / "sub" / "deep");
    fs::create_directory_symlink("sub/deep", file("deep"));
    const std::string original = bytesOf(file("in.exr"));
    const std::string relative = fs::relative(file("in.exr")).string();
    struct Case {
        const char* name;
        const char* option;  // the option that names the file
        std::string path;
        const char* other;  // the option whose file it is
    };
    const std::string in = " --input " + file("in.exr");
    // clang-format off
    const Case cases[] = {
        {"same path",            "--output", file("in.exr"),         "--input"},
        {"dot folder",           "--output", file("./in.exr"),       "--input"},
        {"through a subfolder",  "--output", file("sub/../in.exr"),  "--input"},
        {"relative path",        "--output", relative,               "--input"},
        {"symlink",              "--output", file("link.exr"),       "--input"},
        {"hard link",            "--output", file("hard.exr"),       "--input"},
        {"before, same path",    "--before", file("in.exr"),         "--input"},
        {"before, symlink",      "--before", file("link.exr"),       "--input"},
        {"before, hard link",    "--before", file("hard.exr"),       "--input"},
        {"before is the output", "--before", file("sub/../out.exr"), "--output"},
        {"up from a link",       "--output", file("deep/../../in.exr"), "--input"},
        {"before is the output, up from a link", "--before", file("deep/../../out.exr"), "--output"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string output = c.option == std::string("--output") ? "" : " --output " + file("out.exr");
        const RunResult result = run("--bundle CorvaNimba" + in + " " + c.option + " " + c.path + output);
        EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.output;
        EXPECT_TRUE(
            contains(result.output, std::string(c.option) + " '" + c.path + "' is the same file as " + c.other + " '"))
            << c.name << ": " << result.output;
        EXPECT_FALSE(contains(result.output, "rendered")) << c.name << ": " << result.output;
        EXPECT_EQ(bytesOf(file("in.exr")), original) << c.name;
        EXPECT_TRUE(fs::is_symlink(file("link.exr"))) << c.name;
        EXPECT_FALSE(fs::exists(file("out.exr"))) << c.name;
    }
}

// A premultiplied EXR under "Auto" is graded as the colours it holds: after
// unpremultiplying, the same as the opaque file of those colours. Graded as
// "Straight" it is not, so the comparison can tell.
TEST_F(RenderCliTest, PremultipliedAlphaIsGradedAsTheFileHoldsIt) {
    const std::vector<float> straight = straightColours();
    writeFile(file("premultiplied.exr"), layoutOf(4, OIIO::TypeDesc::FLOAT), premultipliedColours(straight));
    writeFile(file("opaque.exr"), layoutOf(3, OIIO::TypeDesc::FLOAT), withoutAlpha(straight));
    const std::string grade =
        " --bundle CorvaHueNimba --set inputSpace=sRGB --set twistHigh=40 --set fanHigh=30"
        " --set cleanWhites=80 --set cleanWhitesStart=40 --set cleanBlacks=80 --set cleanBlacksEnd=40";
    for (const char* mode : {"Auto", "Straight"}) {
        const RunResult result = run("--input " + file("premultiplied.exr") + grade + " --set alphaMode=" + mode +
                                     " --output " + file(std::string(mode) + ".exr"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(contains(result.output, "premultiplied alpha")) << result.output;
    }
    ASSERT_EQ(run("--input " + file("opaque.exr") + grade + " --output " + file("graded-opaque.exr")).exitCode, 0);
    const std::vector<float> opaque = fileValues(file("graded-opaque.exr")).pixels;
    ASSERT_GT(largestDifference(opaque, withoutAlpha(straight)), 0.05f) << "the grade changes nothing";

    auto unpremultiplied = [&](const std::string& path) {
        std::vector<float> pixels = fileValues(path).pixels;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            EXPECT_EQ(pixels[i + 3], straight[i + 3]) << "alpha of pixel " << i / 4;
            for (int c = 0; c < 3; ++c) pixels[i + c] /= pixels[i + 3];
        }
        return withoutAlpha(pixels);
    };
    EXPECT_LT(largestDifference(unpremultiplied(file("Auto.exr")), opaque), 1e-4f);
    EXPECT_GT(largestDifference(unpremultiplied(file("Straight.exr")), opaque), 0.01f);
}

// Graded with the identity (every output is the input's picture), each
// output holds the input's channels, alpha association, compression,
// windows and metadata, unless an option chooses otherwise; a file format
// without straight alpha (EXR) gets the same picture premultiplied.
TEST_F(RenderCliTest, OutputsHoldWhatTheInputHeld) {
    const std::vector<float> straight = straightColours();
    OIIO::ImageSpec tiff = layoutOf(3, OIIO::TypeDesc::UINT16);
    tiff.attribute("compression", "lzw");
    writeFile(file("rgb.tif"), tiff, withoutAlpha(straight));
    OIIO::ImageSpec exr = layoutOf(4, OIIO::TypeDesc::HALF);
    exr.x = 5;
    exr.y = 7;
    exr.full_width = 40;
    exr.full_height = 30;
    exr.attribute("compression", "piz");
    exr.attribute("oiio:ColorSpace", "sRGB");
    exr.attribute("PixelAspectRatio", 2.0f);
    exr.attribute("smpte:TimeCode", OIIO::TypeTimeCode, std::vector<unsigned>{0x01020304u, 0}.data());
    exr.attribute("owner", "Corva tests");
    writeFile(file("windows.exr"), exr, premultipliedColours(straight));
    writeFile(file("straight.png"), layoutOf(4, OIIO::TypeDesc::UINT8), straight);
    const std::vector<float> png = fileValues(file("straight.png")).pixels;
    enum class Values { Same, Premultiplied };
    struct Case {
        std::string input, options, output;
        int channels;
        std::string compression;  // as the output reports it; empty: the format has none
        bool unassociated;
        bool metadataKept;
        Values values;
    };
    // clang-format off
    const Case cases[] = {
        {"rgb.tif",      "",                  "out.tif", 3, "lzw", false, true,  Values::Same},
        {"windows.exr",  "",                  "out.exr", 4, "piz", false, true,  Values::Same},
        {"windows.exr",  "--compression zip", "out.exr", 4, "zip", false, false, Values::Same},
        {"straight.png", "",                  "out.png", 4, "",    true,  true,  Values::Same},
        {"straight.png", "",                  "out.exr", 4, "zip", false, false, Values::Premultiplied},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string what = c.input + " " + c.options + " to " + c.output;
        const RunResult result = run("--bundle CorvaHueNimba --set inputSpace=sRGB --input " + file(c.input) + " " +
                                     c.options + " --output " + file(c.output));
        ASSERT_EQ(result.exitCode, 0) << what << ": " << result.output;
        const FileValues in = fileValues(file(c.input));
        const FileValues out = fileValues(file(c.output));
        EXPECT_EQ(out.layout.nchannels, c.channels) << what;
        EXPECT_EQ(out.layout.get_string_attribute("compression"), c.compression) << what;
        EXPECT_EQ(out.layout.get_int_attribute("oiio:UnassociatedAlpha"), c.unassociated ? 1 : 0) << what;
        const float tolerance = c.input == "straight.png" ? 0.5f / 255 : 1e-3f;
        const std::vector<float> expected = c.values == Values::Same ? in.pixels : premultipliedColours(png);
        EXPECT_LT(largestDifference(out.pixels, expected), tolerance) << what;
        if (!c.metadataKept) continue;
        EXPECT_EQ(out.layout.format, in.layout.format) << what;
        EXPECT_EQ(out.layout.roi(), in.layout.roi()) << what << ": the data window";
        EXPECT_EQ(out.layout.roi_full(), in.layout.roi_full()) << what << ": the display window";
        for (const OIIO::ParamValue& attribute : in.layout.extra_attribs) {
            if (attribute.name() == "tiff:RowsPerStrip") continue;  // how the writer lays out its strips
            const OIIO::ParamValue* kept = out.layout.find_attribute(attribute.name());
            EXPECT_EQ(kept ? kept->get_string() : "(none)", attribute.get_string()) << what << ": " << attribute.name();
        }
        fs::remove(file(c.output));
    }
}

// The mean of the differences, which JPEG's loss keeps small where its
// largest is not.
float meanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size() || a.empty()) return INFINITY;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return static_cast<float>(sum / a.size());
}

// Lines of text that hold part.
int linesHolding(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += contains(line, part) ? 1 : 0;
    return count;
}

// A frame with alpha written to a file format without alpha is written as
// the graded frame's R, G and B (the straight colours as they are, not
// premultiplied), with one warning naming the file; an RGB frame is written
// without one. The graded frame is the same run's float TIFF, which keeps
// straight alpha, in the range the file format holds.
TEST_F(RenderCliTest, AFileFormatWithoutAlphaGetsTheGradedColoursAndAWarning) {
    writeFile(file("straight.png"), layoutOf(4, OIIO::TypeDesc::UINT8), straightColours());
    writeFile(file("rgb.png"), layoutOf(3, OIIO::TypeDesc::UINT8), withoutAlpha(straightColours()));
    const std::string grade = "--bundle CorvaHueNimba --set inputSpace=sRGB --set fanHigh=30 ";  // no value below 0
    const std::string leftOut = "files hold no alpha; saving only R, G, B, the alpha left out";
    struct Case {
        std::string input, output;
        float largest;    // the largest value the file format holds
        float tolerance;  // the mean difference its own rounding gives: RGBE, 8 bits, JPEG's loss
        bool warned;
    };
    // clang-format off
    const Case cases[] = {
        {"straight.png", "out.hdr", INFINITY, 0.005f, true},
        {"straight.png", "out.ppm", 1.0f,     0.005f, true},
        {"straight.png", "out.jpg", 1.0f,     0.03f,  true},
        {"rgb.png",      "out.hdr", INFINITY, 0.005f, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string what = c.input + " to " + c.output;
        const RunResult graded =
            run(grade + "--format float --input " + file(c.input) + " --output " + file("graded.tif"));
        ASSERT_EQ(graded.exitCode, 0) << what << ": " << graded.output;
        const RunResult result = run(grade + "--input " + file(c.input) + " --output " + file(c.output));
        ASSERT_EQ(result.exitCode, 0) << what << ": " << result.output;
        const FileValues out = fileValues(file(c.output));
        EXPECT_EQ(out.layout.nchannels, 3) << what;
        const FileValues reference = fileValues(file("graded.tif"));
        std::vector<float> colours = reference.layout.nchannels == 4 ? withoutAlpha(reference.pixels)
                                                                     : reference.pixels;
        for (float& value : colours) value = std::clamp(value, 0.0f, c.largest);
        EXPECT_LT(meanDifference(out.pixels, colours), c.tolerance) << what;
        EXPECT_EQ(linesHolding(result.err, leftOut), c.warned ? 1 : 0) << what << ": " << result.err;
        if (c.warned) {
            EXPECT_TRUE(contains(result.err, "warning   '" + file(c.output) + "': ")) << what << ": " << result.err;
        }
        fs::remove(file(c.output));
    }
}

// A 64x64 RGBA PNG of varied pixels cut to half its bytes: its header reads,
// its pixels end early.
void writeTruncatedPng(const std::string& path) {
    std::vector<float> pixels;
    for (int i = 0; i < 64 * 64 * 4; ++i) pixels.push_back(static_cast<float>((i * 37) % 101) / 100.0f);
    OIIO::ImageSpec layout(64, 64, 4, OIIO::TypeDesc::UINT8);
    writeFile(path, layout, pixels);
    fs::resize_file(path, fs::file_size(path) / 2);
}

// An RGBA PNG carrying an ICC profile, which the EXR writer has no
// attribute for: a debugging OpenImageIO says so. The profile is a monitor
// RGB header, one white-point tag and bytes that do not compress, as libpng
// reads no iCCP chunk shorter than 92 bytes.
void writePngWithIccProfile(const std::string& path) {
    constexpr std::size_t kSize = 1024, kTagTable = 128, kWhitePoint = 144;
    std::vector<unsigned char> profile(kSize);
    for (std::size_t i = 0; i < kSize; ++i) profile[i] = static_cast<unsigned char>(i * 7919 % 251);
    std::fill(profile.begin(), profile.begin() + kWhitePoint + 20, 0);
    const auto putWord = [&](std::size_t at, const char* word) { std::copy(word, word + 4, profile.begin() + at); };
    const auto putNumber = [&](std::size_t at, std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) profile[at + byte] = static_cast<unsigned char>(value >> (24 - 8 * byte));
    };
    const std::uint32_t d50[] = {0xF6D6, 0x10000, 0xD32D};  // X, Y, Z in s15.16
    putNumber(0, kSize);
    putNumber(8, 0x02100000);  // version 2.1
    putWord(12, "mntr");
    putWord(16, "RGB ");
    putWord(20, "XYZ ");
    putWord(36, "acsp");
    for (int i = 0; i < 3; ++i) putNumber(68 + 4 * i, d50[i]);
    putNumber(kTagTable, 1);
    putWord(kTagTable + 4, "wtpt");
    putNumber(kTagTable + 8, kWhitePoint);
    putNumber(kTagTable + 12, 20);
    putWord(kWhitePoint, "XYZ ");
    for (int i = 0; i < 3; ++i) putNumber(kWhitePoint + 8 + 4 * i, d50[i]);
    OIIO::ImageSpec layout = layoutOf(4, OIIO::TypeDesc::UINT8);
    layout.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, kSize), profile.data());
    writeFile(path, layout, straightColours());
    ASSERT_TRUE(fileValues(path).layout.find_attribute("ICCProfile")) << "the profile was not kept";
}

// What the libraries print themselves (libpng's "libpng error: ...",
// OpenImageIO's "OIIO DEBUG: ..." lines, shown here by OPENIMAGEIO_DEBUG)
// never reaches stderr: it holds the renderer's own lines alone, and its
// error says on one line what the library gave as the reason.
TEST_F(RenderCliTest, LibrariesPrintNothingBesideTheRenderersLines) {
    writeTruncatedPng(file("cut.png"));
    writePngWithIccProfile(file("icc.png"));
    struct Case {
        std::string input, output;
        int exitCode;
        std::string said;  // in the renderer's error; empty for none
    };
    const Case cases[] = {
        {"cut.png", "out.exr", 1,
         "corva-render: cannot read '" + file("cut.png") +
             "': PNG read error: IDAT: Read error: hit end of file; PNG library error\n"},
        {"icc.png", "out.exr", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string what = c.input + " to " + c.output;
        const std::string render = command("--bundle CorvaHueNimba --set inputSpace=sRGB --input " + file(c.input) +
                                           " --output " + file(c.output));
        const RunResult result = resultOf(std::system(("OPENIMAGEIO_DEBUG=1 " + render).c_str()));
        EXPECT_EQ(result.exitCode, c.exitCode) << what << ": " << result.output;
        std::istringstream lines(result.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.rfind("corva-render: ", 0) == 0 || line.rfind("warning   ", 0) == 0)
                << what << ": " << line;
        if (!c.said.empty()) {
            EXPECT_EQ(result.err, c.said) << what;
        }
    }
}

// A MIP-mapped texture is graded and written as its first level alone, a
// plain image: no levels are announced that were never written.
TEST_F(RenderCliTest, TextureGivesItsFirstLevel) {
    std::vector<float> pixels = premultipliedColours(straightColours());
    const OIIO::ImageBuf picture(layoutOf(4, OIIO::TypeDesc::FLOAT), pixels.data());
    ASSERT_TRUE(OIIO::ImageBufAlgo::make_texture(OIIO::ImageBufAlgo::MakeTxTexture, picture, file("texture.exr"),
                                                 OIIO::ImageSpec()))
        << OIIO::geterror();
    const RunResult result = run("--bundle CorvaHueNimba --set inputSpace=sRGB --input " + file("texture.exr") +
                                 " --output " + file("out.exr"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    auto in = OIIO::ImageInput::open(file("out.exr"));
    ASSERT_TRUE(in) << OIIO::geterror();
    EXPECT_FALSE(in->seek_subimage(0, 1)) << "a second MIP level";
    EXPECT_LT(largestDifference(fileValues(file("out.exr")).pixels, fileValues(file("texture.exr")).pixels), 1e-6f);
}

}  // namespace
}  // namespace varnel::render
