// The diagnostic log.
#include "ofxsLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace varnel::test {
namespace {

// Returns the whole file as one string, or an empty string when the file cannot be read.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Printing before open and after close leaves nothing in the file. Each print while the log is
// open writes one line, with printf-style formatting and a newline added.
TEST(Log, WritesLinesOnlyWhileOpen) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "ofxs-log-test.txt";
    OFX::Log::print("before %d", 1);
    ASSERT_TRUE(OFX::Log::open(path.string()));
    EXPECT_TRUE(OFX::Log::isOpen());
    OFX::Log::print("CUDA launch returned status %d", 35);
    OFX::Log::print("%s", "second");
    OFX::Log::close();
    OFX::Log::print("after");
    EXPECT_FALSE(OFX::Log::isOpen());
    EXPECT_EQ(contents(path), "CUDA launch returned status 35\nsecond\n");
    std::filesystem::remove(path);
}

// The parent directory does not exist, so open fails and leaves the log closed.
TEST(Log, AFileThatCannotBeOpenedLeavesTheLogClosed) {
    EXPECT_FALSE(OFX::Log::open((std::filesystem::temp_directory_path() / "no-such-dir" / "x.txt").string()));
    EXPECT_FALSE(OFX::Log::isOpen());
}

}  // namespace
}  // namespace varnel::test
