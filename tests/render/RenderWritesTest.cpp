// corva-render's writes: a write that fails replaces nothing and leaves
// nothing behind, targets are settled before anything is read, and the
// outputs name their writer.
#include "tests/render/RenderCliFixture.h"

#include <OpenImageIO/imageio.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace varnel::render {
namespace {

const std::string kChart = "--bundle CorvaNimba --chart-size ";

// The renderer run with that file-size limit; with SIGXFSZ ignored, a write
// past the limit fails with EFBIG, else SIGXFSZ ends the program. With
// namedOnly, the file system makes no file without a name. Returns its
// wait status.
int runWithFileSizeLimit(const std::string& command, rlim_t limit, bool ignoreSignal, bool namedOnly) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit fileSize{limit, limit}, noCoreFile{0, 0};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        setrlimit(RLIMIT_CORE, &noCoreFile);  // SIGXFSZ would dump one
        signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        if (namedOnly) {
            setenv("LD_PRELOAD", RENDER_SEAMS, 1);
            setenv("CORVA_SEAM_NO_UNNAMED_FILES", "1", 1);
        }
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    return status;
}

// A write cut short by the file-size limit, in every file format with a
// writer of its own kind (BMP, SGI and FITS among the writers that do not
// report a failed write): the run fails with the system's reason (or ends
// by SIGXFSZ when it is not ignored), the existing output is byte for byte
// as it was, and no partial file is left, the temporary name of a file
// system that makes no file without one included (EXR written from memory,
// BMP by name).
TEST_F(RenderCliTest, WriteCutShortKeepsTheOldOutput) {
    struct Case {
        const char* extension;
        bool namedOnly;
    };
    const Case cases[] = {{"png", false},  {"jpg", false}, {"tif", false}, {"exr", false},
                          {"dpx", false},  {"tga", false}, {"bmp", false}, {"sgi", false},
                          {"fits", false}, {"exr", true},  {"bmp", true}};
    for (const auto& [extension, namedOnly] : cases) {
        const std::string what = std::string(extension) + (namedOnly ? ", named temporary file" : "");
        const std::string out = file(std::string("out.") + extension);
        const std::string bigger = file(std::string("bigger.") + extension);
        ASSERT_EQ(run(kChart + "16x16 --output " + out).exitCode, 0) << what << ": " << log();
        ASSERT_EQ(run(kChart + "512x512 --output " + bigger).exitCode, 0) << what << ": " << log();
        const std::string old = bytesOf(out);
        const std::uintmax_t biggerSize = fs::file_size(bigger);
        ASSERT_LT(old.size(), biggerSize) << what;

        const std::string render = command(kChart + "512x512 --output " + out);
        const rlim_t limit = (old.size() + biggerSize) / 2;
        const int status = runWithFileSizeLimit(render, limit, true, namedOnly);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << what << ": " << log();
        EXPECT_TRUE(contains(log(), "corva-render: cannot write '" + out + "': File too large"))
            << what << ": " << log();
        EXPECT_EQ(bytesOf(out), old) << what;
        EXPECT_FALSE(partialFileLeft()) << what;

        const int killed = runWithFileSizeLimit(render, limit, false, namedOnly);
        EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGXFSZ) << what << ": " << log();
        EXPECT_EQ(bytesOf(out), old) << what << ", ended by SIGXFSZ";
        EXPECT_FALSE(partialFileLeft()) << what << ", ended by SIGXFSZ";
    }
}

// A file-size limit smaller than the writer's own trial file stops the run
// as the target is settled, before anything is read: a failure of the
// system (exit 1), said in its words, never a refusal of what was asked.
// Writers that write only by name (BMP, SGI) make their trials in a file in
// memory, which the limit holds to as any file.
TEST_F(RenderCliTest, ATrialTheSystemFailsIsAFailureNotARefusal) {
    for (const char* extension : {"bmp", "sgi"}) {
        const std::string out = file(std::string("out.") + extension);
        ASSERT_EQ(run(kChart + "16x16 --output " + out).exitCode, 0) << extension << ": " << log();
        const std::string old = bytesOf(out);
        const int status = runWithFileSizeLimit(command(kChart + "16x16 --output " + out), 1024, true, false);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
            << extension << ": status " << status << ", " << log();
        EXPECT_TRUE(contains(log(), "corva-render: cannot write '" + out + "': File too large"))
            << extension << ": " << log();
        EXPECT_FALSE(contains(log(), "reading")) << extension << ": " << log();
        EXPECT_EQ(bytesOf(out), old) << extension;
        EXPECT_FALSE(partialFileLeft()) << extension;
    }
}

// A frame wider than libjpeg takes is refused before it is rendered; a
// writer that ends the program itself all the same (libjpeg does for a
// description longer than a JPEG marker holds) leaves the existing output
// as it was and nothing behind, and the renderer says which write it was.
TEST_F(RenderCliTest, WriterEndingTheProgramLeavesNothingBehind) {
    const std::string out = file("out.jpg");
    ASSERT_EQ(run(kChart + "8x8 --output " + out).exitCode, 0) << log();
    const std::string old = bytesOf(out);

    const RunResult wide = run(kChart + "65536x1 --output " + out);
    EXPECT_EQ(wide.exitCode, 2) << wide.output;
    EXPECT_TRUE(contains(wide.output, "'" + out + "': the jpeg writer holds at most 65500 pixels a side"))
        << wide.output;
    EXPECT_FALSE(contains(wide.output, "rendering")) << wide.output;

    OIIO::ImageSpec layout(8, 8, 3, OIIO::TypeDesc::UINT8);
    layout.attribute("ImageDescription", std::string(70000, 'x'));
    const std::vector<unsigned char> grey(8 * 8 * 3, 128);
    auto described = OIIO::ImageOutput::create(file("described.png"));
    ASSERT_TRUE(described && described->open(file("described.png"), layout) &&
                described->write_image(OIIO::TypeDesc::UINT8, grey.data()) && described->close());
    const RunResult ended = run("--bundle CorvaNimba --input " + file("described.png") + " --output " + out);
    EXPECT_EQ(ended.exitCode, 1) << ended.output;
    EXPECT_TRUE(contains(ended.output, "corva-render: cannot write '" + out + "': its writer ended the program"))
        << ended.output;

    EXPECT_EQ(bytesOf(out), old);
    EXPECT_FALSE(partialFileLeft());
}

enum class Target { Fifo, CharacterDevice, Socket, LinkChain, PrivateFile, ReadOnlyFile, LinkToNothing };

struct TargetCase {
    const char* name;
    Target target;
    const char* option;   // the option that names the target
    const char* refusal;  // what the refusal says after the quoted path; nullptr: written
};

std::ostream& operator<<(std::ostream& out, const TargetCase& c) { return out << c.name; }

// clang-format off
const TargetCase kTargetCases[] = {
    {"Fifo",            Target::Fifo,            "--output", " is a FIFO; corva-render replaces only regular files"},
    {"FifoAsBefore",    Target::Fifo,            "--before", " is a FIFO; corva-render replaces only regular files"},
    {"CharacterDevice", Target::CharacterDevice, "--output", " is a character device;"},
    {"Socket",          Target::Socket,          "--output", " is a socket;"},
    {"LinkChain",       Target::LinkChain,       "--output", nullptr},
    {"PrivateFile",     Target::PrivateFile,     "--output", nullptr},
    {"ReadOnlyFile",    Target::ReadOnlyFile,    "--output",
     " is read-only; corva-render does not replace a file its user may not write"},
    {"ReadOnlyBefore",  Target::ReadOnlyFile,    "--before", " is read-only;"},
    {"LinkToNothing",   Target::LinkToNothing,   "--output", " is a link to '"},
};
// clang-format on

class RenderTargetTest : public RenderCliTest, public testing::WithParamInterface<TargetCase> {
protected:
    // Makes the target at path; the FIFO gets a reader, so a write that
    // opened it would not block the test.
    void make(Target target, const std::string& path) {
        switch (target) {
            case Target::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
                reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
                ASSERT_GE(reader_, 0) << std::strerror(errno);
                break;
            case Target::CharacterDevice:
                if (geteuid() != 0) GTEST_SKIP() << "device nodes are made by root";
                // The numbers of /dev/null: nothing written to it is kept.
                if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    GTEST_SKIP() << "mknod: " << std::strerror(errno);
                break;
            case Target::Socket: {
                socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                ASSERT_LT(path.size(), sizeof address.sun_path);
                std::strcpy(address.sun_path, path.c_str());
                ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
                    << std::strerror(errno);
                break;
            }
            case Target::LinkChain:
                fs::create_directories(dir_ / "shots");
                writeTestImage(file("shots/shot-v3.exr"), {"R", "G", "B", "A"});
                fs::create_symlink("shots/shot-v3.exr", file("current.exr"));
                fs::create_symlink("current.exr", path);
                break;
            case Target::PrivateFile:
            case Target::ReadOnlyFile:
                writeTestImage(path, {"R", "G", "B", "A"});
                chmod(path.c_str(), target == Target::PrivateFile ? 0600 : 0444);
                // Root may give it away: the owner and group are to be kept too.
                if (target == Target::PrivateFile && geteuid() == 0) {
                    ASSERT_EQ(chown(path.c_str(), 4321, 4321), 0);
                }
                break;
            case Target::LinkToNothing: fs::create_symlink("shots/shot-v4.exr", path); break;
        }
    }
    void TearDown() override {
        if (reader_ >= 0) close(reader_);
        if (socket_ >= 0) close(socket_);
        RenderCliTest::TearDown();
    }
    int reader_ = -1;
    int socket_ = -1;
};

struct stat statusOf(const std::string& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

// Each target as a careful tool treats it: special files, links to nothing
// and read-only files are refused before anything is rendered and stay what
// they were; a chain of links is written through to the file at its end;
// an existing file keeps its mode and, where the process may, its owner.
TEST_P(RenderTargetTest, TargetIsSettledBeforeAnythingIsWritten) {
    const TargetCase& c = GetParam();
    const std::string path = file("target.exr");
    make(c.target, path);
    if (IsSkipped() || HasFatalFailure()) return;
    const struct stat before = statusOf(path);
    const std::string bytes = S_ISREG(before.st_mode) ? bytesOf(path) : "";
    const bool asBefore = c.option == std::string("--before");
    const std::string output = asBefore ? " --output " + file("out.exr") : "";

    const RunResult result = run(kChart + "8x8 " + c.option + " " + path + output);
    if (c.refusal) {
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_TRUE(contains(result.output, "corva-render: '" + path + "'" + c.refusal)) << result.output;
        EXPECT_FALSE(contains(result.output, "rendered")) << result.output;
        const struct stat after = statusOf(path);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(bytesOf(path), bytes);
        }
        EXPECT_FALSE(fs::exists(file("out.exr")));
    } else {
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const std::string written = c.target == Target::LinkChain ? file("shots/shot-v3.exr") : path;
        EXPECT_EQ(pixelsOf(written).width, 8) << "the file replaced";
        const struct stat after = statusOf(written);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        if (c.target == Target::LinkChain) {
            EXPECT_EQ(fs::read_symlink(path), "current.exr");
            EXPECT_EQ(fs::read_symlink(file("current.exr")), "shots/shot-v3.exr");
        } else {
            EXPECT_EQ(after.st_mode & 07777, 0600u);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
    }
    EXPECT_FALSE(partialFileLeft());
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderTargetTest, testing::ValuesIn(kTargetCases),
                         [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// A new file in a folder reached through a link is written there, and
// ".." after the link goes up from where the link leads, as the system
// resolves it.
TEST_F(RenderCliTest, NewFilesThroughAFolderLinkAreWrittenWhereItLeads) {
    fs::create_directories(dir_ / "shots" / "v3");
    fs::create_directory_symlink("shots/v3", file("current"));
    const RunResult result =
        run(kChart + "8x8 --output " + file("current/new.exr") + " --before " + file("current/../before.exr"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(pixelsOf(file("shots/v3/new.exr")).width, 8);
    EXPECT_EQ(pixelsOf(file("shots/before.exr")).width, 8);
    EXPECT_FALSE(fs::exists(file("before.exr")));
    EXPECT_TRUE(fs::is_symlink(file("current")));
}

// A pixel format or compression that a target's file format does not take
// is refused before the input is read (here it is not an image at all), and
// nothing is written, --before included.
TEST_F(RenderCliTest, WriteChoicesAreRefusedBeforeAnythingIsWritten) {
    std::ofstream(file("notes.txt")) << "not an image";
    struct Case {
        std::string choice, output, before, message;
    };
    auto writer = [&](const std::string& option, const char* format, const std::string& name) {
        return option + ": the " + format + " writer does not " + (option[2] == 'f' ? "hold" : "use") + " it for '" +
               file(name) + "' (";
    };
    const std::string none = "it has no compression to choose)";
    const Case cases[] = {
        {"--compression zip", "out.png", "before.exr", writer("--compression 'zip'", "png", "out.png") + none},
        {"--compression piz", "out.jpg", "before.exr", writer("--compression 'piz'", "jpeg", "out.jpg") + none},
        {"--compression rle", "out.dpx", "before.exr", writer("--compression 'rle'", "dpx", "out.dpx") + none},
        {"--compression piz", "out.tga", "before.exr",
         writer("--compression 'piz'", "targa", "out.tga") + "it takes rle)"},
        {"--compression piz", "out.tif", "before.tif",
         writer("--compression 'piz'", "tiff", "out.tif") + "it takes none, zip, lzw, packbits)"},
        {"--compression lzw", "out.exr", "before.exr",
         writer("--compression 'lzw'", "openexr", "out.exr") +
             "it takes none, rle, zips, zip, piz, pxr24, b44, b44a, dwaa, dwab)"},
        {"--compression piz", "out.exr", "before.png", writer("--compression 'piz'", "png", "before.png") + none},
        {"--format half", "out.png", "before.exr",
         writer("--format 'half'", "png", "out.png") + "it holds uint16, uint8)"},
        {"--format float", "out.jpg", "before.exr", writer("--format 'float'", "jpeg", "out.jpg") + "it holds uint8)"},
        {"--format uint8", "out.exr", "before.exr",
         writer("--format 'uint8'", "openexr", "out.exr") + "it holds float, half)"},
        {"--format half", "out.exr", "before.tif",
         writer("--format 'half'", "tiff", "before.tif") + "it holds float, uint16, uint8)"},
    };
    for (const Case& c : cases) {
        const std::string what = c.choice + " for " + c.output + " and " + c.before;
        const RunResult result = run("--bundle CorvaNimba --input " + file("notes.txt") + " " + c.choice +
                                     " --output " + file(c.output) + " --before " + file(c.before));
        EXPECT_EQ(result.exitCode, 2) << what << ": " << result.output;
        EXPECT_TRUE(contains(result.output, "corva-render: " + c.message)) << what << ": " << result.output;
        EXPECT_FALSE(fs::exists(file(c.output))) << what;
        EXPECT_FALSE(fs::exists(file(c.before))) << what;
        EXPECT_FALSE(partialFileLeft()) << what;
    }
}

// Every output names corva-render as its writer; where the file format
// holds an image history, the command line is added to the input's.
TEST_F(RenderCliTest, OutputsNameTheirWriter) {
    OIIO::ImageSpec layout(4, 4, 3, OIIO::TypeDesc::UINT8);
    layout.attribute("Software", "an earlier program");
    layout.attribute("Exif:ImageHistory", "first step");
    auto in = OIIO::ImageOutput::create(file("in.png"));
    const std::vector<unsigned char> pixels(48, 100);
    ASSERT_TRUE(in->open(file("in.png"), layout) && in->write_image(OIIO::TypeDesc::UINT8, pixels.data()) &&
                in->close());
    for (const char* extension : {"exr", "png", "jpg", "tif", "dpx", "tga"}) {
        const std::string out = file(std::string("out.") + extension);
        const std::string arguments = "--bundle CorvaNimba --input " + file("in.png") + " --output " + out;
        ASSERT_EQ(run(arguments + " --set 'hueLayout=Single Hue Range'").exitCode, 0) << log();
        auto written = OIIO::ImageInput::open(out);
        ASSERT_TRUE(written) << OIIO::geterror();
        EXPECT_TRUE(contains(written->spec().get_string_attribute("Software"), "corva-render "))
            << extension << ": " << written->spec().get_string_attribute("Software");
        const bool holdsHistory = extension == std::string("exr") || extension == std::string("png") ||
                                  extension == std::string("jpg");
        if (holdsHistory) {
            EXPECT_EQ(written->spec().get_string_attribute("Exif:ImageHistory"),
                      "first step\n" CORVA_RENDER_EXE " " + arguments + " --set 'hueLayout=Single Hue Range'")
                << extension;
        }
    }
}

}  // namespace
}  // namespace varnel::render
