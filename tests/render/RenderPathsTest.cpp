// Where corva-render's paths lead, as the kernel would have them: a file
// named as a folder ("in.exr/.") is none.
#include "tests/render/RenderCliFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel::render {
namespace {

const std::string kSmallChart = "--bundle CorvaNimba --chart-size 8x8";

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

}  // namespace
}  // namespace varnel::render
