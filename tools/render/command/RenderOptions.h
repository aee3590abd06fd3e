#pragma once
// The command line of corva-render.
#include "tools/render/writing/WriteChoices.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace varnel::render {

struct RenderOptions {
    std::string bundle;  // a bundle folder, its binary, or a bundle name under --bundle-dir
    std::string input;   // empty: the built-in test chart
    std::string output;
    std::string before;                                         // optional: the unprocessed input written as well
    std::vector<std::pair<std::string, std::string>> settings;  // --set name=value, in order, each name once
    std::optional<std::string> colourspace;  // the Source clip's colour tag instead of the input's own
    std::optional<std::string> pixelFormat;  // the output's instead of the input's: float, half, uint16, uint8
    std::optional<std::string> compression;  // the output's instead of the input's, as the file format names it
    bool list = false;
    bool help = false;
    unsigned threads = 0;  // 0: one per CPU the process may run on
    int chartWidth = 1024;
    int chartHeight = 576;
};

// A command line that does not say what to do: the usage text follows it.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws UsageError for a command line of the wrong shape (unknown or
// missing options, options that cannot go together) and
// std::invalid_argument for a wrong value, each with a message for the user.
RenderOptions parseRenderOptions(const std::vector<std::string>& args);

const char* renderUsage();

}  // namespace varnel::render
