#include "effect/HostReport.h"

#include "ofxDialog.h"
#include "ofxsHostDescription.h"
#include "ofxsSuites.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnel {

namespace {

constexpr const char* kReportFolderVariable = "CORVA_HOST_REPORT_DIR";

#ifdef _WIN32
ReportPath reportFolder() {
    // A zeroed buffer of 32768 characters: a longer value does not fit and
    // GetEnvironmentVariableW then answers the size it would need.
    std::vector<wchar_t> buffer(kMaxReportFolderLength + 1, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(L"CORVA_HOST_REPORT_DIR", buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length > kMaxReportFolderLength) return {};
    return ReportPath(buffer.data(), length);
}

std::FILE* openReport(const ReportPath& path) {
    std::FILE* file = nullptr;
    if (_wfopen_s(&file, path.c_str(), L"w") != 0) return nullptr;
    return file;
}

ReportPath tagText(const wchar_t* tag) { return tag; }
constexpr wchar_t kSeparator = L'\\';
#else
ReportPath reportFolder() {
    const char* value = std::getenv(kReportFolderVariable);
    if (!value) return {};
    ReportPath folder(value);
    if (folder.size() > kMaxReportFolderLength) return {};
    return folder;
}

std::FILE* openReport(const ReportPath& path) { return std::fopen(path.c_str(), "w"); }

// The tags are plain ASCII.
ReportPath tagText(const wchar_t* tag) {
    ReportPath text;
    for (; *tag; ++tag) text.push_back(static_cast<char>(*tag));
    return text;
}
constexpr char kSeparator = '/';
#endif

}  // namespace

ReportPath hostReportPath(const wchar_t* tag) {
    ReportPath folder = reportFolder();
    if (folder.empty()) return {};
    ReportPath path = folder;
    path += kSeparator;
    path += tagText(tag);
    for (const char* suffix = "-host.txt"; *suffix; ++suffix) path += static_cast<ReportPath::value_type>(*suffix);
    return path;
}

void writeHostReport(const wchar_t* tag, const char* versionText) noexcept {
    try {
        const ReportPath path = hostReportPath(tag);
        const OFX::ImageEffectHostDescription* host = OFX::getImageEffectHostDescription();
        if (path.empty() || !host) return;
        std::FILE* file = openReport(path);
        if (!file) return;
        const bool dialogSuite = OFX::fetchSuite(kOfxDialogSuite, 1, true) != nullptr;
        std::fprintf(file,
                     "plugin=%s\nhost=%s\nversion=%d.%d.%d\ncustomInteract=%d\nparametric=%d\n"
                     "overlays=%d\ndialogSuite=%d\nosHandle=%d\n",
                     versionText, host->hostName.c_str(), host->versionMajor, host->versionMinor, host->versionMicro,
                     host->supportsCustomInteract ? 1 : 0, host->supportsParametricParameter ? 1 : 0,
                     host->supportsOverlays ? 1 : 0, dialogSuite ? 1 : 0, host->osHandle != nullptr ? 1 : 0);
        std::fclose(file);
    } catch (...) {
        // The report is a diagnostic; describing the plug-in goes on without it.
    }
}

}  // namespace varnel
