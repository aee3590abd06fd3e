/*
 * Parses corva-render's arguments into RenderOptions in one pass. Each argument is recorded in a
 * set of those seen, and a second single-value option is refused. Options that take a value
 * consume the next argument through a shared lambda, and each value is checked as it is read.
 * After the pass, --help returns at once; otherwise --bundle is required, the options --list
 * excludes and --chart-size with --input are refused, and --output is required without --list. A
 * wrongly shaped command line throws UsageError; a bad value throws std::invalid_argument.
 */
#include "tools/render/command/RenderOptions.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace varnel::render {

namespace {

// Options that only mean something when a picture is rendered.
constexpr const char* kRenderOnlyOptions[] = {"--input",       "--output",  "--before",     "--set",        "--format",
                                              "--compression", "--threads", "--chart-size", "--colourspace"};

// Options that take one value; the one that may repeat is --set.
constexpr const char* kSingleValueOptions[] = {"--bundle", "--input",       "--output",  "--before",    "--colourspace",
                                               "--format", "--compression", "--threads", "--chart-size"};

// Options naming a file or bundle, where an empty value would silently mean "none".
constexpr const char* kPathOptions[] = {"--bundle", "--input", "--output", "--before"};

template <std::size_t N>
bool isOneOf(const std::string& arg, const char* const (&names)[N]) {
    // An exact, case-sensitive match against the table.
    return std::any_of(std::begin(names), std::end(names), [&](const char* name) { return arg == name; });
}

// Which of two values was meant is not for the renderer to guess.
void refuseRepeat(const std::string& arg, std::set<std::string>& given) {
    // Every option is recorded, but only single-value ones fail on a second sighting; --set,
    // --list and --help may repeat. Values are skipped by the loop and never recorded.
    if (!given.insert(arg).second && isOneOf(arg, kSingleValueOptions))
        throw std::invalid_argument(arg + " is given twice; give it once");
}

int parsePositive(const std::string& text, const std::string& what) {
    // Fewer than seven digits keeps stoi inside int: "9999999" is refused by length and "065537"
    // by value. A sign or space clears digits, and the resulting 0 is refused by the range check.
    const bool digits = !text.empty() && text.size() < 7 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = digits ? std::stoi(text) : 0;
    if (value <= 0 || value > 65536)
        throw std::invalid_argument(what + " must be a whole number from 1 to 65536, not '" + text + "'");
    return value;
}

std::string parsePixelFormat(const std::string& text) {
    // The text must match an entry of kPixelFormats exactly, case included.
    for (const char* format : kPixelFormats)
        if (text == format) return text;
    throw std::invalid_argument("--format is one of float, half, uint16, uint8; not '" + text + "'");
}

void addSetting(RenderOptions& options, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    // The first '=' splits, so "a=b=c" sets a to "b=c"; an empty name is refused, but an empty
    // value is kept.
    if (equals == std::string::npos || equals == 0)
        throw std::invalid_argument("--set takes name=value, not '" + setting + "'");
    const std::string name = setting.substr(0, equals);
    // A linear scan keeps settings in command-line order while refusing a name given twice.
    for (const auto& [given, value] : options.settings)
        if (given == name) throw std::invalid_argument("'" + name + "' is set twice; give each parameter once");
    options.settings.emplace_back(name, setting.substr(equals + 1));
}

void checkTogether(const RenderOptions& options, const std::set<std::string>& given) {
    // Run after the loop, so order does not matter: "--output x --list" fails just like "--list
    // --output x".
    if (options.list)
        for (const char* option : kRenderOnlyOptions)
            if (given.count(option))
                throw UsageError(std::string("--list prints the parameters and renders nothing; it does not take ") +
                                 option);
    if (given.count("--chart-size") && given.count("--input"))
        throw UsageError("--chart-size sizes the built-in chart; it does not apply with --input");
}

}  // namespace

const char* renderUsage() {
    return "usage: corva-render --bundle <bundle> [--input <image>] --output <image>\n"
           "                    [--before <image>] [--set <name>=<value>]... [--threads <n>]\n"
           "                    [--colourspace <name>] [--format float|half|uint16|uint8]\n"
           "                    [--compression <name>]\n"
           "                    [--chart-size <width>x<height>]\n"
           "       corva-render --bundle <bundle> --list\n"
           "\n"
           "Renders an image (EXR, TIFF, PNG, DPX, ...) through an OFX plug-in bundle.\n"
           "Without --input a built-in chart is graded: hues across saturations and\n"
           "brightnesses, plus a grey ramp. --set takes a parameter's name and a value\n"
           "in the units the inspector shows; a choice takes its label or its index, a\n"
           "switch on/off, true/false or 1/0, a colour r,g,b. --list prints every\n"
           "parameter of the bundle with its type, default and range.\n"
           "The Source clip is tagged with the input's colour space, which inputSpace\n"
           "\"Auto (Host Tag)\" reads: its encoding as OpenImageIO names it, its\n"
           "primaries from the file's chromaticities where it has them (the chart is\n"
           "sRGB); --colourspace gives the tag instead. --threads bounds the threads\n"
           "that grade, read and write the images; it defaults to the CPUs the process\n"
           "may run on. Options taking a value, --set aside, are given once.\n"
           "The outputs keep the input's channels (RGB or RGBA), alpha association,\n"
           "pixel format, compression where the output's file format has it, data\n"
           "and display windows and metadata; --format and --compression (piz, zip,\n"
           "dwaa, lzw, none, ...) choose another pixel format or compression. No\n"
           "output may be the file read, nor --before the same file as --output.\n";
}

RenderOptions parseRenderOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        refuseRepeat(arg, given);
        // The lambda returns the next argument and moves i past it, so a value is never read as an
        // option, even one starting with "--", as in "--output --list".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            // Only path options refuse an empty value: an empty --set then fails in addSetting,
            // while an empty --colourspace is kept.
            if (args[i + 1].empty() && isOneOf(arg, kPathOptions))
                throw std::invalid_argument(arg + " needs a path, not an empty one" +
                                            (arg == "--input" ? "; without --input the built-in chart is graded" : ""));
            return args[++i];
        };
        if (arg == "--bundle") {
            options.bundle = value();
        } else if (arg == "--input") {
            options.input = value();
        } else if (arg == "--output") {
            options.output = value();
        } else if (arg == "--before") {
            options.before = value();
        } else if (arg == "--set") {
            addSetting(options, value());
        } else if (arg == "--colourspace") {
            options.colourspace = value();
        } else if (arg == "--format") {
            options.pixelFormat = parsePixelFormat(value());
        } else if (arg == "--compression") {
            options.compression = value();
            // An empty compression would mean none; it is refused here because --compression is
            // not among the path options.
            if (options.compression->empty()) throw std::invalid_argument("--compression needs a name, such as zip");
        } else if (arg == "--threads") {
            // parsePositive's 1..65536 fits unsigned, so the default 0 can never be given
            // explicitly.
            options.threads = static_cast<unsigned>(parsePositive(value(), "--threads"));
        } else if (arg == "--chart-size") {
            const std::string& size = value();
            // The first 'x' splits: "1920x1080" gives 1920 and 1080, "1920x" fails as an empty
            // height, and "1x2x3" fails as a height of "2x3".
            const std::size_t x = size.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--chart-size takes <width>x<height>, not '" + size + "'");
            options.chartWidth = parsePositive(size.substr(0, x), "the chart width");
            options.chartHeight = parsePositive(size.substr(x + 1), "the chart height");
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            throw UsageError("unknown argument '" + arg + "'");
        }
    }
    // --help skips every check below, but an unknown or malformed argument anywhere has already
    // thrown in the loop.
    if (options.help) return options;
    if (options.bundle.empty()) throw UsageError("--bundle is required");
    checkTogether(options, given);
    // --list needs no output; without it an output file is required.
    if (!options.list && options.output.empty()) throw UsageError("--output is required");
    return options;
}

}  // namespace varnel::render
