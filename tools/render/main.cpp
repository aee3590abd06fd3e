// corva-render: grades an image (or a built-in chart) through an OFX plug-in
// bundle, loaded by our own host, and writes the result.
#include "host/Host.h"
#include "host/ImageBuffer.h"
#include "host/Param.h"
#include "ofxImageEffect.h"
#include "tools/render/command/BundleLoad.h"
#include "tools/render/command/BundleSearch.h"
#include "tools/render/command/ImageIoThreads.h"
#include "tools/render/common/ColourspaceTag.h"
#include "tools/render/writing/EncodingWarnings.h"
#include "tools/render/reading/FileColourTag.h"
#include "tools/render/reading/FrameSize.h"
#include "tools/render/common/ImageLayout.h"
#include "tools/render/reading/ImageReader.h"
#include "tools/render/common/NotEnoughMemory.h"
#include "tools/render/writing/ImageWriter.h"
#include "tools/render/paths/InputFile.h"
#include "tools/render/command/OtherBuilds.h"
#include "tools/render/paths/ProcFileSystem.h"
#include "tools/render/writing/OutputTargets.h"
#include "tools/render/command/ParamSettings.h"
#include "tools/render/command/RenderOptions.h"
#include "tools/render/command/RenderReport.h"
#include "tools/render/command/RenderThreads.h"
#include "tools/render/command/ReservedMemory.h"
#include "tools/render/command/StandardOutput.h"
#include "tools/render/command/StandardStreams.h"
#include "tools/render/reading/TestChart.h"
#include "tools/render/command/UsableCpus.h"
#include "tools/render/writing/WriterName.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

namespace varnel::render {
namespace {

// The command line as given, for the outputs' image history.
std::string gCommandLine;

// kOfxStatErrMemory is said by the step it stops, as a std::bad_alloc is.
void require(OfxStatus status, const std::string& what) {
    if (status == kOfxStatErrMemory) throw std::bad_alloc();
    if (status != kOfxStatOK) throw std::runtime_error(what + " failed with status " + std::to_string(status));
}

// OFX rows run bottom to top, image files top to bottom.
std::shared_ptr<host::ImageBuffer> toOfxImage(const RgbaImage& image, const std::string& premultiplication) {
    auto buffer = std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, image.width, image.height});
    buffer->setPremultiplication(premultiplication);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(buffer->pixelAddress(0, image.height - 1 - y),
                    &image.pixels[static_cast<std::size_t>(y) * image.width * 4],
                    static_cast<std::size_t>(image.width) * 4 * sizeof(float));
    return buffer;
}

RgbaImage fromOfxImage(const host::ImageBuffer& buffer) {
    RgbaImage image{buffer.width(), buffer.height(),
                    std::vector<float>(static_cast<std::size_t>(buffer.width()) * buffer.height() * 4)};
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width * 4],
                    buffer.pixelAddress(0, image.height - 1 - y),
                    static_cast<std::size_t>(image.width) * 4 * sizeof(float));
    return image;
}

// The frame to grade, the layout its outputs copy, and the Source clip's
// colour tag and premultiplication.
struct InputFrame {
    RgbaImage image;
    OIIO::ImageSpec layout;
    std::string colourspace;  // an OFX colourspace name, empty when the input names none
    std::string premultiplication;
    std::string colourText;  // what the input line says of the tag
};

// input: none for the built-in chart.
InputFrame readInput(const RenderOptions& options, const InputFile* input) {
    // A tag the plug-in cannot resolve is refused before the input is read.
    const std::string givenTag = options.colourspace ? resolvableColourspaceName(*options.colourspace) : "";
    InputFrame frame;
    if (!input) {
        std::cout << "reading   built-in chart\n";
        requireFrameFits("the chart", options.chartWidth, options.chartHeight);
        try {
            RgbaImage chart = makeTestChart(options.chartWidth, options.chartHeight);
            OIIO::ImageSpec layout = plainLayout(chart);
            frame = {std::move(chart), layout, kChartColourspace, kOfxImageOpaque,  // alpha 1 throughout
                     taggedText(kChartColourspace)};
        } catch (const std::bad_alloc&) {
            throw notEnoughMemory("make the chart", options.chartWidth, options.chartHeight);
        }
    } else {
        std::cout << "reading   '" << input->path() << "'\n";
        ImageFile file = readImageFile(*input);
        const FileColourTag tag = fileColourTag(file.layout);
        frame = {std::move(file.image), file.layout, tag.ofxName, ofxPremultiplicationOf(file.layout), tag.text};
    }
    if (!givenTag.empty()) {
        frame.colourspace = givenTag;
        frame.colourText = taggedText(givenTag);
    }
    return frame;
}

std::string alphaText(const std::string& premultiplication) {
    if (premultiplication == kOfxImagePreMultiplied) return "premultiplied alpha";
    if (premultiplication == kOfxImageUnPreMultiplied) return "straight alpha";
    return "opaque";
}

// Returns the pixel format written.
std::string writeFrame(const RgbaImage& image, const InputFrame& input, const WriteChoices& choices,
                       const SettledOutput& settled) {
    warnIfEncodingUnfitForFormat(settled.encoder, input.colourspace, std::cerr);
    return writeImageFile(settled, image, input.layout, choices, std::cout, std::cerr);
}

host::Plugin& loadPlugin(host::Host& host, const std::string& bundlePath) {
    try {
        host::Plugin& plugin = loadBundle(host, bundlePath).plugin(0);
        require(plugin.load(), "loading the plug-in");
        require(plugin.describe(), "describing the plug-in");
        require(plugin.describeInContext(kOfxImageEffectContextFilter), "describing the plug-in's parameters");
        return plugin;
    } catch (const std::bad_alloc&) {
        throw notEnoughMemory("load the bundle '" + bundlePath + "'",
                              "its plug-in ran out as it was loaded and described");
    }
}

using Settings = std::vector<std::pair<std::string, host::ParamValue>>;

// Every setting checked against the description, before anything is read
// or written; a name the plug-in lacks is looked for in the other builds.
Settings checkSettings(host::Plugin& plugin, const RenderOptions& options, const std::string& bundlePath) {
    host::Descriptor& descriptor = plugin.contextDescriptor(kOfxImageEffectContextFilter);
    const BuildsWithParam otherBuilds = [&](const std::string& name) {
        return bundlesWithParam(name, bundlePath, CORVA_DEFAULT_BUNDLE_DIR);
    };
    Settings settings;
    for (const auto& [name, text] : options.settings)
        settings.emplace_back(name, parseParamSetting(descriptor, name, text, otherBuilds));
    return settings;
}

// An instance whose Source clip carries the input's colour tag and
// premultiplication, with the settings made as user edits.
host::Instance& createInstance(host::Plugin& plugin, const InputFrame& input, const Settings& settings) {
    host::InstanceSetup setup;
    if (!input.colourspace.empty()) setup.clipColourspaces[kOfxImageEffectSimpleSourceClipName] = input.colourspace;
    setup.clipPremultiplications[kOfxImageEffectSimpleSourceClipName] = input.premultiplication;
    host::Instance& instance = plugin.createInstance(kOfxImageEffectContextFilter, setup);
    require(instance.createStatus(), "creating the effect instance");
    for (const auto& [name, value] : settings) require(instance.userEdit(name, value), "setting '" + name + "'");
    return instance;
}

// The graded frame, and the milliseconds the render action took. The
// output has the source's premultiplication: the plug-in sets no other.
std::pair<RgbaImage, double> renderFrame(host::Host& host, host::Instance& instance, const InputFrame& input) {
    const RgbaImage& image = input.image;
    auto source = toOfxImage(image, input.premultiplication);
    auto output = std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, image.width, image.height});
    output->setPremultiplication(input.premultiplication);
    instance.setClipImage(kOfxImageEffectSimpleSourceClipName, source);
    instance.setClipImage(kOfxImageEffectOutputClipName, output);
    host::RenderArgs args;
    args.window = {0, 0, image.width, image.height};
    const auto start = std::chrono::steady_clock::now();
    const OfxStatus rendered = instance.render(args);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (rendered != kOfxStatOK) reportMessages(host.messages(), std::cerr);  // what the plug-in said of it
    requireThreadsStarted(host, image.width, image.height);
    require(rendered, "rendering");
    if (!host.misuses().empty()) throw std::runtime_error("the plug-in broke the OFX rules:\n" + host.misuseReport());
    return {fromOfxImage(*output), ms};
}

// The frame rendered and reported, its instance destroyed.
RgbaImage gradedFrame(host::Host& host, host::Plugin& plugin, const InputFrame& input, const Settings& settings,
                      unsigned threads) {
    try {
        host::Instance& instance = createInstance(plugin, input, settings);
        std::cout << "rendering " << input.image.width << "x" << input.image.height << "\n";
        auto [graded, ms] = renderFrame(host, instance, input);
        std::cout << "rendered  on up to " << threads << " threads in " << ms << " ms\n";
        reportStatusTexts(instance, std::cout);
        reportMessages(host.messages(), std::cout);
        warnIfColourspaceMismatch(instance, input.colourspace, std::cerr);
        warnIfGradeBypassed(instance, std::cerr);
        instance.destroy();
        return std::move(graded);
    } catch (const std::bad_alloc&) {
        throw notEnoughMemory("render the frame", input.image.width, input.image.height);
    }
}

// The settings as they were resolved: a choice by its label, whether given by label or index.
void printInput(host::Plugin& plugin, const RenderOptions& options, const InputFrame& input, const Settings& settings) {
    std::cout << "input     " << (options.input.empty() ? "built-in chart" : options.input) << ", " << input.image.width
              << "x" << input.image.height << ", " << pixelFormatOf(input.layout) << ", " << input.colourText << ", "
              << alphaText(input.premultiplication) << "\n";
    host::Descriptor& descriptor = plugin.contextDescriptor(kOfxImageEffectContextFilter);
    for (const auto& [name, value] : settings)
        std::cout << "set       " << name << " = " << settingText(descriptor.param(name), value) << "\n";
}

// OpenImageIO prints debugging lines on stderr ("OIIO DEBUG: ...") when it is
// built for debugging or OPENIMAGEIO_DEBUG is set; the renderer's stderr
// holds its own lines only.
void quietImageIo() { OIIO::attribute("debug", 0); }

int run(const RenderOptions& options) {
    // Every run that reads or writes a file needs /proc; --list does neither.
    if (!options.list) requireProcFileSystem();
    const unsigned threads = options.threads ? options.threads : usableCpuCount();
    keepImageIoOnTheCallingThread();
    quietImageIo();
    host::HostConfig config;
    config.name = "com.corva.render";
    config.label = "corva-render";
    config.cpuCount = threads;
    host::Host host(config);
    const std::string bundlePath = findBundle(options.bundle, CORVA_DEFAULT_BUNDLE_DIR);
    host::Plugin& plugin = loadPlugin(host, bundlePath);
    if (options.list) {
        listParams(plugin.contextDescriptor(kOfxImageEffectContextFilter), std::cout);
        return 0;
    }
    // The input is opened once, here, and read through that handle only.
    const std::unique_ptr<const InputFile> inputFile =
        options.input.empty() ? nullptr : std::make_unique<const InputFile>(options.input);
    const OutputRequest request{
        options.output, options.before, {options.pixelFormat, options.compression, gCommandLine}};
    const OutputAnswers answers = checkOutputTargets(request, inputFile.get());
    const Settings settings = checkSettings(plugin, options, bundlePath);
    std::cout << "plug-in   " << plugin.identifier() << " " << plugin.versionMajor() << "." << plugin.versionMinor()
              << "\n";
    const InputFrame input = readInput(options, inputFile.get());
    checkOutputsHoldTheFrame(answers, input.image.width, input.image.height);
    printInput(plugin, options, input, settings);

    const RgbaImage graded = gradedFrame(host, plugin, input, settings, config.cpuCount);

    // The unprocessed input only once the graded output is in place, so a
    // run that fails before then leaves neither.
    const std::string outputFormat = writeFrame(graded, input, request.choices, answers.output);
    std::cout << "output    " << options.output << ", " << outputFormat << "\n";
    if (!options.before.empty()) {
        const std::string beforeFormat = writeFrame(input.image, input, request.choices, *answers.before);
        std::cout << "before    " << options.before << ", " << beforeFormat << "\n";
    }
    return 0;
}

// The exit code of the command line; every error is said on stderr.
int runCommandLine(const std::vector<std::string>& args) {
    try {
        const RenderOptions options = parseRenderOptions(args);
        if (options.help) {
            std::cout << renderUsage();
            return 0;
        }
        return run(options);
    } catch (const UsageError& e) {
        std::cerr << "corva-render: " << e.what() << "\n\n" << renderUsage();
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "corva-render: " << e.what() << "\n";
        return 2;
    } catch (const std::bad_alloc&) {  // a step that names no frame
        std::cerr << "corva-render: not enough memory\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "corva-render: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace
}  // namespace varnel::render

int main(int argc, char** argv) {
    // First, before anything opens a descriptor that could take the number
    // of a closed standard stream.
    varnel::render::ClosedStandardStreams closed;
    try {
        closed = varnel::render::openClosedStandardStreams();
    } catch (const std::exception& e) {
        std::cerr << "corva-render: " << e.what() << "\n";
        return 1;
    }
    // Then, before any thread starts, what every thread reserves.
    varnel::render::reserveOnlyWhatIsUsed();
    // Each step's line reaches a log or pipe as it starts, so a run that is
    // killed shows how far it got (std::cout writes through stdout).
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    varnel::render::watchStandardOutput(closed.output);
    varnel::render::gCommandLine = varnel::render::commandLineText(std::vector<std::string>(argv, argv + argc));
    const int code = varnel::render::runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Only now, with the files in place or left as they were: a report that
    // did not reach its reader (a stdout left closed included) fails the
    // run, as the standard tools do.
    if (const int error = varnel::render::standardOutputError()) {
        std::cerr << "corva-render: cannot write to standard output: " << std::strerror(error) << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}
