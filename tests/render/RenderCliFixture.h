#pragma once
// Running corva-render as a user runs it, in a folder of its own per test,
// and the small image files the tests give it.
#include "tools/render/ImageFiles.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace varnel::render {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class RenderCliTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test, so runs from several build trees never share files.
        // A parameterised test's name ("Name/Case") gives one folder, not two.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("corva-render-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    std::string command(const std::string& arguments) const {
        return std::string("\"") + CORVA_RENDER_EXE + "\" " + arguments + " >\"" + file("log.txt") + "\" 2>&1";
    }

    std::string log() const {
        std::ifstream in(file("log.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    RunResult run(const std::string& arguments) const {
        const int status = std::system(command(arguments).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, log()};
    }

    // In the test's folder or any below it.
    bool partialFileLeft() const {
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.path().filename().string().rfind(".partial", 0) == 0) return true;
        return false;
    }

    fs::path dir_;
};

// A 4x4 image with those channels, pixel format and OpenImageIO colour space
// (none when empty); every value 0.25 in red, rising in green.
inline void writeTestImage(const std::string& path, const std::vector<std::string>& channels,
                           OIIO::TypeDesc format = OIIO::TypeDesc::FLOAT, const std::string& colourspace = "") {
    auto out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << path;
    OIIO::ImageSpec layout(4, 4, static_cast<int>(channels.size()), format);
    layout.channelnames = channels;
    if (!colourspace.empty()) layout.attribute("oiio:ColorSpace", colourspace);
    std::vector<float> pixels(16 * channels.size(), 0.25f);
    for (std::size_t i = 0; i < 16; ++i)
        if (channels.size() > 1) pixels[i * channels.size() + 1] = 0.05f * static_cast<float>(i);
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

inline std::string pixelFormatOf(const std::string& path) {
    auto in = OIIO::ImageInput::open(path);
    return in ? in->spec().format.c_str() : "unreadable";
}

inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline RgbaImage pixelsOf(const std::string& path) { return readImageFile(path).image; }

inline float maxDifference(const RgbaImage& a, const RgbaImage& b) {
    float worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

}  // namespace varnel::render
