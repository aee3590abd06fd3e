#include "tools/render/writing/OutputTargets.h"

#include "tools/render/writing/WriteTarget.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

// Files that exist are the same when they are one file (device and inode,
// symlinks followed); a path that does not exist yet names the same file as
// another only when both resolve to one path. The written path is taken as
// the file a write to it replaces, at the end of its links.
bool sameFile(const std::string& written, const std::string& b) {
    const fs::path a = writtenFile(written);
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    std::error_code errorA, errorB;
    const fs::path resolvedA = fs::weakly_canonical(fs::absolute(a, errorA), errorA);
    const fs::path resolvedB = fs::weakly_canonical(fs::absolute(b, errorB), errorB);
    return !errorA && !errorB && resolvedA == resolvedB;
}

// The input is the file its handle holds, whatever its entry holds now.
bool isTheInput(const std::string& written, const InputFile& input) {
    struct stat status;
    return stat(writtenFile(written).c_str(), &status) == 0 && status.st_dev == input.status().st_dev &&
           status.st_ino == input.status().st_ino;
}

std::invalid_argument sameFileRefusal(const char* written, const std::string& writtenPath, const char* other,
                                      const std::string& otherPath, const std::string& why) {
    return std::invalid_argument(std::string(written) + " '" + writtenPath + "' is the same file as " + other + " '" +
                                 otherPath + "'; " + why);
}

std::vector<std::string> targetsOf(const OutputRequest& request) {
    std::vector<std::string> targets;
    for (const std::string& target : {request.output, request.before})
        if (!target.empty()) targets.push_back(target);
    return targets;
}

}  // namespace

OutputAnswers checkOutputTargets(const OutputRequest& request, const InputFile* input) {
    if (input)
        for (const auto& [option, path] : {std::pair{"--output", request.output}, {"--before", request.before}})
            if (!path.empty() && isTheInput(path, *input))
                throw sameFileRefusal(option, path, "--input", input->path(),
                                      "corva-render never writes the file it reads");
    if (!request.before.empty() && sameFile(request.before, request.output))
        throw sameFileRefusal("--before", request.before, "--output", request.output,
                              "each picture needs a file of its own");
    auto settled = [&](const std::string& path) {
        try {
            WriteTarget target = settleWriteTarget(path);
            return SettledOutput{std::move(target), askWriter(path, request.choices)};
        } catch (const std::invalid_argument&) {
            throw;
        } catch (const std::runtime_error& e) {  // no writer for the name, a trial that failed
            throw std::invalid_argument(e.what());
        }
    };
    OutputAnswers answers{settled(request.output), std::nullopt};
    if (!request.before.empty()) answers.before = settled(request.before);
    return answers;
}

void checkOutputsHoldTheFrame(const OutputRequest& request, int width, int height) {
    for (const std::string& target : targetsOf(request)) requireWriterHoldsSize(target, width, height);
}

}  // namespace varnel::render
