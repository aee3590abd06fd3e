// The host report written on the describe action, through the strict host.
#include "effect/HostReport.h"
#include "host/Host.h"
#include "tests/plugin/BundleUnderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// The report's line end on each platform; lines() uses it to build the expected text.
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

// Sets or clears CORVA_HOST_REPORT_DIR for one test.
class ReportFolderVariable {
public:
    explicit ReportFolderVariable(const fs::path::string_type* value) { set(value); }
    // The destructor always clears the variable, so no value carries over into later tests.
    ~ReportFolderVariable() { set(nullptr); }

private:
    // fs::path::string_type is wide on Windows and narrow elsewhere, matching
    // SetEnvironmentVariableW and setenv; null clears the variable, and setenv's last argument 1
    // replaces any earlier value.
    static void set(const fs::path::string_type* value) {
#ifdef _WIN32
        SetEnvironmentVariableW(L"CORVA_HOST_REPORT_DIR", value ? value->c_str() : nullptr);
#else
        if (value)
            setenv("CORVA_HOST_REPORT_DIR", value->c_str(), 1);
        else
            unsetenv("CORVA_HOST_REPORT_DIR");
#endif
    }
};

// A folder of its own in the temporary folder, removed with everything in
// it when the test ends; a test that leaves it behind fails.
class ReportFolder {
public:
    ReportFolder() {
        // A parameterised test's name ("Name/Case") gives one folder, not a folder in a folder.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        const fs::path temporary = fs::temp_directory_path();
        // The object's address in the name keeps two folders that exist at the same time apart.
        path_ = temporary / ("corva-report-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" + name);
        // made_ is the first component of path_ below the temporary folder, so the destructor's
        // check covers whatever create_directories made there.
        made_ = temporary / *path_.lexically_relative(temporary).begin();
        // Anything left behind by an earlier run is removed before the folder is created.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ReportFolder() {
        fs::remove_all(path_);
        EXPECT_FALSE(fs::exists(made_)) << made_ << " is left in the temporary folder";
    }
    const fs::path& path() const { return path_; }
    bool empty() const { return fs::is_empty(path_); }

private:
    fs::path path_;
    fs::path made_;  // the entry of the temporary folder that holds path_
};

std::string readFile(const fs::path& path) {
    // Binary mode keeps "\r\n" as written, so the Windows line end is compared exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lines(std::initializer_list<std::string> items) {
    std::string text;
    for (const std::string& line : items) text += line + kLineEnd;
    return text;
}

// The ASSERTs here return only from this helper; the calling test goes on and then fails on the
// report it reads.
void describe(const std::string& bundle, const host::HostConfig& config) {
    host::Host host(config);
    host::Plugin& plugin = host.loadBundle(bundlePath(bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

class HostReportTest : public testing::TestWithParam<BuildUnderTest> {};

TEST_P(HostReportTest, WritesTheEightLinesForTheHost) {
    ReportFolder folder;
    // The variable is declared after the folder, so it is cleared before the folder is removed.
    ReportFolderVariable variable(&folder.path().native());
    host::HostConfig config;
    config.name = "com.example.grader";
    config.version = {19, 1, 4};
    config.supportsCustomInteract = true;
    config.supportsOverlays = false;
    config.dialogSuite = true;
    // Any non-null handle is reported as osHandle=1; only its presence is written.
    config.osHandle = reinterpret_cast<void*>(0x1234);
    describe(GetParam().bundle, config);

    const fs::path report = folder.path() / (std::string(GetParam().reportTag) + "-host.txt");
    // The eight lines in their fixed order; "parametric" reads 0 because nothing in the config
    // enables it.
    EXPECT_EQ(readFile(report),
              lines({std::string("plugin=") + GetParam().versionText, "host=com.example.grader", "version=19.1.4",
                     "customInteract=1", "parametric=0", "overlays=0", "dialogSuite=1", "osHandle=1"}));
}

TEST_P(HostReportTest, MissingFeaturesReadZero) {
    ReportFolder folder;
    ReportFolderVariable variable(&folder.path().native());
    host::HostConfig config;
    config.name = "Short Host";
    config.version = {2};  // elements the host does not give read 0
    config.supportsCustomInteract = false;
    config.supportsOverlays = true;
    config.dialogSuite = false;
    // No handle gives osHandle=0.
    config.osHandle = std::nullopt;
    describe(GetParam().bundle, config);

    const fs::path report = folder.path() / (std::string(GetParam().reportTag) + "-host.txt");
    EXPECT_EQ(readFile(report),
              lines({std::string("plugin=") + GetParam().versionText, "host=Short Host", "version=2.0.0",
                     "customInteract=0", "parametric=0", "overlays=1", "dialogSuite=0", "osHandle=0"}));
}

TEST_P(HostReportTest, RewritesTheFileOnEveryDescribe) {
    ReportFolder folder;
    ReportFolderVariable variable(&folder.path().native());
    const fs::path report = folder.path() / (std::string(GetParam().reportTag) + "-host.txt");
    // The stale text is longer than any report, so a rewrite that did not truncate the file would
    // leave "stale" after the new lines.
    std::ofstream(report) << "stale content that is longer than any report would ever be\n";
    host::HostConfig config;
    config.name = "second";
    describe(GetParam().bundle, config);
    // rfind with position 0 equals 0 only when the file starts with the plugin line followed by
    // the host line.
    EXPECT_EQ(readFile(report).rfind(std::string("plugin=") + GetParam().versionText + kLineEnd + "host=second", 0),
              0u);
    EXPECT_EQ(readFile(report).find("stale"), std::string::npos);
}

TEST_P(HostReportTest, NothingIsWrittenWithoutAUsableFolder) {
    ReportFolder folder;
    {
        // Unset.
        ReportFolderVariable variable(nullptr);
        // {} is a default HostConfig.
        describe(GetParam().bundle, {});
    }
    {
        // A folder that does not exist: the open fails silently.
        const fs::path::string_type missing = (folder.path() / "missing").native();
        ReportFolderVariable variable(&missing);
        describe(GetParam().bundle, {});
        // The plug-in must not create the missing folder itself.
        EXPECT_FALSE(fs::exists(folder.path() / "missing"));
    }
    // Neither describe may have written anything into the test's own folder.
    EXPECT_TRUE(folder.empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, HostReportTest, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(info.param.bundle); });

// The folder name's length limits, checked on the path the report would use.
TEST(HostReportPathTest, FolderLengthLimits) {
    struct Case {
        const char* name;
        std::size_t length;  // of the folder name; 0 means an empty value
        bool used;
    };
    const Case cases[] = {
        {"empty", 0, false},
        {"one character", 1, true},
        {"longest accepted", 32767, true},
        {"one too long", 32768, false},
    };
    for (const Case& c : cases) {
        // A relative folder name made of c.length 'd' characters.
        const fs::path::string_type folder(c.length, 'd');
        ReportFolderVariable variable(&folder);
#ifdef _WIN32
        // Windows keeps at most 32767 characters of a variable including its
        // terminator, so the longest value may not be storable: then there is
        // nothing for the report to read.
        const DWORD stored = GetEnvironmentVariableW(L"CORVA_HOST_REPORT_DIR", nullptr, 0);
        // When Windows did not store the whole value, the expected result follows the length it
        // actually holds.
        if (c.length > 0 && stored != c.length + 1) {
            // The report then follows what the environment holds.
            const std::size_t held = stored ? stored - 1 : 0;
            // A held value is usable only if it is 1 to kMaxReportFolderLength characters long;
            // otherwise the path must be empty.
            const bool usable = held >= 1 && held <= varnel::kMaxReportFolderLength;
            EXPECT_EQ(varnel::hostReportPath(L"CorvaHue").size(),
                      usable ? held + std::string("\\CorvaHue-host.txt").size() : 0u)
                << c.name;
            continue;
        }
#endif
        const varnel::ReportPath path = varnel::hostReportPath(L"CorvaHue");
        if (c.used) {
            // The path is the folder, one separator, then "<tag>-host.txt": a one-character folder
            // gives 1 + 1 + 17 = 19 characters.
            ASSERT_EQ(path.size(), c.length + 1 + std::string("CorvaHue-host.txt").size()) << c.name;
            EXPECT_EQ(path.substr(0, c.length), folder) << c.name;
#ifdef _WIN32
            EXPECT_EQ(path.substr(c.length), L"\\CorvaHue-host.txt") << c.name;
#else
            EXPECT_EQ(path.substr(c.length), "/CorvaHue-host.txt") << c.name;
#endif
        } else {
            // An empty value and a 32768-character value both give an empty path, so no report is
            // written.
            EXPECT_TRUE(path.empty()) << c.name;
        }
    }
}

TEST(HostReportPathTest, TrailingSeparatorIsDoubled) {
#ifdef _WIN32
    const fs::path::string_type folder = L"D:\\reports\\";
    const varnel::ReportPath expected = L"D:\\reports\\\\Corva-host.txt";
#else
    const fs::path::string_type folder = "/reports/";
    const varnel::ReportPath expected = "/reports//Corva-host.txt";
#endif
    ReportFolderVariable variable(&folder);
    // The folder is used as given and one separator is added, so a trailing separator appears
    // twice.
    EXPECT_EQ(varnel::hostReportPath(L"Corva"), expected);
}

}  // namespace
}  // namespace varnel::test
