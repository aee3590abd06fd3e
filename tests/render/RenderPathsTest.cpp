// Where corva-render's paths lead, as the kernel would have them: as many
// links as it follows and no more, a file named as a folder ("in.exr/."),
// and two new outputs of one name, told apart by their folders.
#include "tests/render/RenderCliFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel::render {
namespace {

const std::string kSmallChart = "--bundle CorvaNimba --chart-size 8x8";

// The kernel's limit (MAXSYMLINKS): a path through this many links opens, one more is a loop.
constexpr int kKernelsMostLinks = 40;

struct LinkCountCase {
    const char* name;
    const char* option;  // given the chain's first link
    bool onTheWay;       // links to a folder, the option given "<link>/<file>"; else to the file
    int links;
};

std::ostream& operator<<(std::ostream& out, const LinkCountCase& c) { return out << c.name; }

// clang-format off
const LinkCountCase kLinkCountCases[] = {
    {"InputThroughAsManyAsTheKernel",     "--input",  false, kKernelsMostLinks},
    {"InputThroughOneMore",               "--input",  false, kKernelsMostLinks + 1},
    {"OutputThroughAsManyAsTheKernel",    "--output", false, kKernelsMostLinks},
    {"OutputThroughOneMore",              "--output", false, kKernelsMostLinks + 1},
    {"FoldersOnTheWayAsManyAsTheKernel",  "--output", true,  kKernelsMostLinks},
    {"FoldersOnTheWayOneMore",            "--output", true,  kKernelsMostLinks + 1},
};
// clang-format on

class RenderLinkCountTest : public RenderCliTest, public testing::WithParamInterface<LinkCountCase> {};

// A chain of links in one folder (links/1.exr -> 2.exr -> ... -> the file
// or its folder): a path through 40 is followed, for a read and a write, as
// the kernel follows it; through 41 it is refused as a loop, before
// anything is read, and the file at its end stays as it was.
TEST_P(RenderLinkCountTest, AsManyLinksAsTheKernelFollowsAndNoMore) {
    const LinkCountCase& c = GetParam();
    const fs::path links = dir_ / "links", shots = dir_ / "shots";
    fs::create_directories(links);
    fs::create_directories(shots);
    const std::string shot = (shots / "shot.exr").string(), out = file("out.exr");
    writeTestImage(shot, {"R", "G", "B", "A"});
    const std::string old = bytesOf(shot);
    // Named as EXR files, so that the output's name picks its writer.
    const auto link = [](int number) { return std::to_string(number) + ".exr"; };
    for (int number = 1; number < c.links; ++number) fs::create_symlink(link(number + 1), links / link(number));
    fs::create_symlink(c.onTheWay ? "../shots" : "../shots/shot.exr", links / link(c.links));
    const std::string path = (links / link(1)).string() + (c.onTheWay ? "/shot.exr" : "");
    const bool input = c.option == std::string("--input");

    const RunResult result =
        run(input ? "--bundle CorvaNimba --input " + path + " --output " + out : kSmallChart + " --output " + path);
    if (c.links <= kKernelsMostLinks) {
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(pixelsOf(input ? out : shot).width, input ? 4 : 8) << "not read or written through the links";
    } else {
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_TRUE(contains(result.err, std::string("corva-render: ") + (input ? "cannot read '" : "cannot write '") +
                                             path + "': its links go round in a loop (more than 40 followed)\n"))
            << result.output;
        EXPECT_FALSE(contains(result.out, "reading")) << result.output;
        EXPECT_EQ(bytesOf(shot), old);
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_TRUE(fs::is_symlink(links / link(1)));
    EXPECT_FALSE(partialFileLeft());
}

INSTANTIATE_TEST_SUITE_P(LinkCounts, RenderLinkCountTest, testing::ValuesIn(kLinkCountCases),
                         [](const testing::TestParamInfo<LinkCountCase>& info) { return info.param.name; });

// A path whose last part is "." (or that ends in "/" or "/.") names a
// folder: after a file (or a link to one, or a link whose target ends so)
// it is refused as the kernel refuses it, "Not a directory", for the input
// and each output, before anything is read or made; a folder, or a folder
// to be made, as an output is refused as a folder. The file and its folder
// stay as they were.
TEST_F(RenderCliTest, APathNamingAFolderIsNoFile) {
    const std::string in = file("in.exr"), out = file("out.exr");
    writeTestImage(in, {"R", "G", "B", "A"});
    fs::create_symlink("in.exr", file("link.exr"));
    fs::create_symlink("in.exr/", file("folder-link.exr"));
    fs::create_directories(dir_ / "dir");
    const std::string old = bytesOf(in);
    struct Case {
        std::string option;
        std::string path;
        int exitCode;
        const char* said;  // after "<verb> '<path>': "
    };
    // clang-format off
    const Case cases[] = {
        {"--input",  in + "/.",                1, "Not a directory"},
        {"--input",  in + "/./",               1, "Not a directory"},
        {"--input",  file("link.exr") + "/.",  1, "Not a directory"},
        {"--input",  file("folder-link.exr"),  1, "Not a directory"},
        {"--output", in + "/.",                2, "Not a directory"},
        {"--output", file("link.exr") + "/.",  2, "Not a directory"},
        {"--before", in + "/.",                2, "Not a directory"},
        {"--output", file("dir") + "/.",       2, "Is a directory"},
        {"--output", file("new") + "/.",       2, "Is a directory"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string arguments = c.option == "--input"
                                          ? "--bundle CorvaNimba --input " + c.path + " --output " + out
                                      : c.option == "--before"
                                          ? kSmallChart + " --before " + c.path + " --output " + out
                                          : kSmallChart + " --output " + c.path;
        const RunResult result = run(arguments);
        const std::string verb = c.option == "--input" ? "cannot read '" : "cannot write '";
        EXPECT_EQ(result.exitCode, c.exitCode) << c.option << " " << c.path << ": " << result.output;
        EXPECT_TRUE(contains(result.err, "corva-render: " + verb + c.path + "': " + c.said + "\n"))
            << c.option << " " << c.path << ": " << result.output;
        EXPECT_FALSE(contains(result.out, "reading")) << c.option << " " << c.path << ": " << result.output;
        EXPECT_EQ(bytesOf(in), old) << c.option << " " << c.path;
        EXPECT_FALSE(fs::exists(out)) << c.option << " " << c.path;
        EXPECT_FALSE(fs::exists(file("new"))) << c.option << " " << c.path;
        EXPECT_TRUE(fs::is_empty(dir_ / "dir")) << c.option << " " << c.path;
        EXPECT_FALSE(partialFileLeft()) << c.option << " " << c.path;
    }
}

// Two new outputs of one name are two files when their folders are two,
// and one when the folder is the same by another spelling or a link: the
// folders are compared, not their names.
TEST_F(RenderCliTest, NewOutputsOfOneNameAreToldApartByTheirFolders) {
    fs::create_directories(dir_ / "ga");
    fs::create_directories(dir_ / "gb");
    fs::create_directory_symlink("ga", file("to-ga"));
    const std::string out = file("ga/x.exr");
    struct Case {
        const char* name;
        std::string before;
        bool written;
    };
    const Case cases[] = {
        {"two folders", file("gb/x.exr"), true},
        {"one folder twice", file("gb/../ga/x.exr"), false},
        {"one folder through a link", file("to-ga/x.exr"), false},
    };
    for (const Case& c : cases) {
        fs::remove(out);
        fs::remove(c.before);
        const RunResult result = run(kSmallChart + " --output " + out + " --before " + c.before);
        if (c.written) {
            EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.output;
            EXPECT_EQ(pixelsOf(out).width, 8) << c.name;
            EXPECT_EQ(pixelsOf(c.before).width, 8) << c.name;
        } else {
            EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.output;
            EXPECT_TRUE(contains(result.err, "corva-render: --before '" + c.before +
                                                 "' is the same file as --output '" + out +
                                                 "'; each picture needs a file of its own\n"))
                << c.name << ": " << result.output;
            EXPECT_FALSE(fs::exists(out)) << c.name;
        }
        EXPECT_FALSE(partialFileLeft()) << c.name;
    }
}

}  // namespace
}  // namespace varnel::render
