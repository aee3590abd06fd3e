#pragma once
// Running corva-render as a user runs it, in a folder of its own per test,
// and the small image files the tests give it.
#include "tools/render/reading/ImageReader.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace varnel::render {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode;
    std::string output;  // stdout, then stderr
    std::string out;     // stdout alone
    std::string err;     // stderr alone
};

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Environment variables for the seams, name and value.
using Seams = std::vector<std::pair<std::string, std::string>>;

// The user the tests run the renderer as, or make links as, when they run as root.
constexpr uid_t kNobody = 65534;

// A command's prefix that runs it as that user (and group), with no other
// groups, or the ones given as setpriv takes them.
inline std::string asUser(uid_t user, const std::string& groups = "--clear-groups") {
    return "setpriv --reuid " + std::to_string(user) + " --regid " + std::to_string(user) + " " + groups + " ";
}

// Whether the tests may run commands as other users here.
inline bool canRunAsOtherUsers() { return geteuid() == 0 && std::system("command -v setpriv >/dev/null") == 0; }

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
        return std::string("\"") + CORVA_RENDER_EXE + "\" " + arguments + " >\"" + file(kOutLog) + "\" 2>\"" +
               file(kErrLog) + "\"";
    }

    std::string text(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string log() const { return text(kOutLog) + text(kErrLog); }

    // The exit code of a child that ran command(), and what it printed.
    RunResult resultOf(int status) const {
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, log(), text(kOutLog), text(kErrLog)};
    }

    RunResult run(const std::string& arguments) const { return resultOf(std::system(command(arguments).c_str())); }

    // What is in the test's folder besides the run's own logs.
    std::vector<std::string> filesMade() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != kOutLog && name != kErrLog) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // In the test's folder or any below it.
    bool partialFileLeft() const { return !partialFiles().empty(); }

    // Starts the renderer as command() runs it, in a child that calls
    // prepare first (to set its limits or affinity); -1 when fork fails.
    pid_t start(
        const std::string& arguments, const std::function<void()>& prepare = [] {}) const {
        const std::string shell = "exec " + command(arguments);
        const pid_t child = fork();
        if (child == 0) {
            prepare();
            execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    // The renderer started with the seams of RenderSeams.c preloaded, each
    // name=value of seams set.
    pid_t startWithSeams(const std::string& arguments, const Seams& seams) const {
        return start(arguments, [seams] {
            setenv("LD_PRELOAD", RENDER_SEAMS, 1);
            for (const auto& [name, value] : seams) setenv(name.c_str(), value.c_str(), 1);
        });
    }

    // Waits for a child started at a seam to stop itself there, runs act,
    // lets it go on, and returns its wait status; -1 when it never stopped
    // or did not end (see waitEnded).
    static int actWhileStopped(pid_t child, const std::function<void()>& act) {
        int status = 0;
        if (child < 0 || waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return -1;
        act();
        kill(child, SIGCONT);
        return waitEnded(child);
    }

    // The child's wait status, or -1 when it has not ended within `most`
    // (it is killed then), so a renderer that hangs fails its test.
    static int waitEnded(pid_t child, std::chrono::milliseconds most = std::chrono::minutes(1)) {
        const long waits = most / std::chrono::milliseconds(10);
        int status = 0;
        for (long wait = 0; wait < waits; ++wait) {
            const pid_t ended = waitpid(child, &status, WNOHANG);
            if (ended == child) return status;
            if (ended < 0) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }

    // The temporary files in the test's folder.
    std::vector<fs::path> partialFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.path().filename().string().rfind(".partial", 0) == 0) found.push_back(entry.path());
        return found;
    }

    // Runs the renderer and sends it the signal once its write has begun
    // (it said "writing"); false when it ended before. status: the child's
    // wait status.
    bool killWhileWriting(
        const std::string& arguments, int signal, int& status, const std::function<void()>& prepare = [] {}) const {
        const pid_t child = start(arguments, prepare);
        if (child < 0) return false;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (contains(text(kOutLog), "writing   '")) {
                kill(child, signal);
                return waitpid(child, &status, 0) == child;
            }
            std::this_thread::yield();
        }
        return false;
    }

    static constexpr const char* kOutLog = "out.log";
    static constexpr const char* kErrLog = "err.log";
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

inline RgbaImage pixelsOf(const std::string& path) { return readImageFile(InputFile(path)).image; }

inline float maxDifference(const RgbaImage& a, const RgbaImage& b) {
    float worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

}  // namespace varnel::render
