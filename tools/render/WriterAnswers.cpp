#include "tools/render/WriterAnswers.h"

#include "tools/render/EncodedImage.h"
#include "tools/render/PartialFile.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/WriteError.h"
#include "tools/render/WriteTarget.h"

#include <strings.h>

#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

// Straight red at half cover beside opaque white, as RGBA floats.
constexpr int kTrialWidth = 2;
constexpr float kTrialPixels[] = {0.9f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f};

// RGB alone for a writer without alpha (HDR), which refuses a fourth channel.
OIIO::ImageSpec trialLayout(const std::string& path, const std::string& pixelFormat,
                            const std::optional<std::string>& compression) {
    const int channels = writerFor(path)->supports("alpha") ? 4 : 3;
    OIIO::ImageSpec layout(kTrialWidth, 1, channels, OIIO::TypeDesc(pixelFormat));
    layout.attribute("oiio:UnassociatedAlpha", 1);
    if (compression) layout.attribute("compression", *compression);
    return layout;
}

// The layout of the file the writer makes: in memory (a trial has no
// metadata, so every writer with an I/O proxy serves, TIFF's included), or
// where the writer has none, in a temporary file beside the target.
OIIO::ImageSpec trialWrite(const std::string& path, const OIIO::ImageSpec& layout) {
    if (writerFor(path)->supports("ioproxy")) return layoutInMemory(path, encodeInMemory(path, layout, kTrialPixels));
    try {
        PartialFile trial(writtenFile(path));
        encodeToFile(path, trial.path().string(), layout, kTrialPixels);
        return readEveryPixel(path, trial.path().string());
    } catch (const std::system_error& e) {
        throw writeError(path, e.code().value());
    }
}

std::string writerName(const std::string& path) { return writerFor(path)->format_name(); }

std::string compressionName(const std::string& given) { return given.substr(0, given.find(':')); }

void requireChosenPixelFormat(const std::string& path, const WriteChoices& choices) {
    if (!choices.pixelFormat) return;
    std::string held;
    bool holdsChosen = false;
    for (const char* format : kPixelFormats) {
        if (trialWrite(path, trialLayout(path, format, std::nullopt)).format != OIIO::TypeDesc(format)) continue;
        held += (held.empty() ? "" : ", ") + std::string(format);
        holdsChosen = holdsChosen || *choices.pixelFormat == format;
    }
    if (holdsChosen) return;
    throw std::invalid_argument("--format '" + *choices.pixelFormat + "': the " + writerName(path) +
                                " writer does not hold it for '" + path + "' (it holds " +
                                (held.empty() ? "none of them" : held) + ")");
}

}  // namespace

void requireChosenCompression(const std::string& path, const WriteChoices& choices, const OIIO::ImageSpec& written) {
    if (!choices.compression) return;
    const std::string kept = written.get_string_attribute("compression");
    if (!kept.empty() && strcasecmp(compressionName(*choices.compression).c_str(), compressionName(kept).c_str()) == 0)
        return;
    throw std::invalid_argument("--compression '" + *choices.compression + "': the " + writerName(path) +
                                " writer does not use it for '" + path + "' (" +
                                (kept.empty() ? "it has no compression to choose" : "it writes '" + kept + "'") + ")");
}

WriterAnswers askWriter(const std::string& path, const WriteChoices& choices) {
    requireChosenPixelFormat(path, choices);
    const OIIO::ImageSpec written =
        trialWrite(path, trialLayout(path, choices.pixelFormat.value_or("float"), choices.compression));
    requireChosenCompression(path, choices, written);
    return {written.alpha_channel >= 0 && written.get_int_attribute("oiio:UnassociatedAlpha", 0) != 0};
}

}  // namespace varnel::render
