#include "tools/render/writing/OutputTargets.h"

#include "tools/render/writing/WriteError.h"
#include "tools/render/writing/WriteTarget.h"

#include <sys/stat.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace varnel::render {

namespace {

bool oneFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Two ends are one file when both exist and are one file (another spelling,
// a link, a hard link), or when neither exists and both are the same name
// in one folder, the folders' handles compared.
bool sameEnd(const ResolvedPath& a, const ResolvedPath& b) {
    if (a.status || b.status) return a.status && b.status && oneFile(*a.status, *b.status);
    struct stat folderA, folderB;
    return a.name == b.name && fstat(a.folder.get(), &folderA) == 0 && fstat(b.folder.get(), &folderB) == 0 &&
           oneFile(folderA, folderB);
}

// The input is the file its handle holds, whatever its entry holds now; the
// written file is the one the write will replace.
bool isTheInput(const ResolvedPath& written, const InputFile& input) {
    return written.status && oneFile(*written.status, input.status());
}

std::invalid_argument sameFileRefusal(const char* written, const std::string& writtenPath, const char* other,
                                      const std::string& otherPath, const std::string& why) {
    return std::invalid_argument(std::string(written) + " '" + writtenPath + "' is the same file as " + other + " '" +
                                 otherPath + "'; " + why);
}

// The target's refusals and the system's failures as it is tried go out
// as they are; whatever stops the writer's trials is a refusal.
SettledOutput settled(const std::string& path, ResolvedPath resolved, const WriteChoices& choices) {
    WriteTarget target = settleWriteTarget(path, std::move(resolved));
    try {
        Encoder encoder = encoderFor(path);
        const WriterAnswers answers = askWriter(encoder, choices);
        return SettledOutput{std::move(target), std::move(encoder), answers};
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const SystemWriteError&) {
        throw;
    } catch (const std::runtime_error& e) {  // no writer for the name, a writer's trial that failed
        throw std::invalid_argument(e.what());
    }
}

}  // namespace

OutputAnswers checkOutputTargets(const OutputRequest& request, const InputFile* input) {
    // Each target resolved once; what is compared is what will be written.
    ResolvedPath output = resolveWriteTarget(request.output);
    std::optional<ResolvedPath> before;
    if (!request.before.empty()) before = resolveWriteTarget(request.before);
    auto refuseTheInput = [input](const char* option, const std::string& path, const ResolvedPath& resolved) {
        if (input && isTheInput(resolved, *input))
            throw sameFileRefusal(option, path, "--input", input->path(),
                                  "corva-render never writes the file it reads");
    };
    refuseTheInput("--output", request.output, output);
    if (before) refuseTheInput("--before", request.before, *before);
    if (before && sameEnd(*before, output))
        throw sameFileRefusal("--before", request.before, "--output", request.output,
                              "each picture needs a file of its own");
    OutputAnswers answers{settled(request.output, std::move(output), request.choices), std::nullopt};
    if (before) answers.before = settled(request.before, std::move(*before), request.choices);
    return answers;
}

void checkOutputsHoldTheFrame(const OutputAnswers& answers, int width, int height) {
    requireWriterHoldsSize(answers.output.encoder, width, height);
    if (answers.before) requireWriterHoldsSize(answers.before->encoder, width, height);
}

}  // namespace varnel::render
