/*
 * Stamps an output's layout with the program's Software name and appends the command line to its
 * image history, and turns an argument list into shell text, quoting any argument that is empty or
 * holds other characters.
 */
#include "tools/render/writing/WriterName.h"

#include <cctype>

namespace varnel::render {

namespace {

constexpr const char* kSoftware = "corva-render " CORVA_RENDER_VERSION;
constexpr const char* kImageHistory = "Exif:ImageHistory";

bool plainWord(const std::string& arg) {
    if (arg.empty()) return false;
    for (char c : arg)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string("-_./=:,+@%").find(c) == std::string::npos)
            return false;
    return true;
}

// In single quotes, each single quote closed, escaped and reopened.
std::string quoted(const std::string& arg) {
    std::string text = "'";
    for (char c : arg) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

}  // namespace

void nameWriter(OIIO::ImageSpec& layout, const std::string& commandLine) {
    layout.attribute("Software", kSoftware);
    std::string history = layout.get_string_attribute(kImageHistory);
    // A history without a final newline gets one, so the command line starts its own line; an
    // empty history stays empty, leaving no blank first line.
    if (!history.empty() && history.back() != '\n') history += '\n';
    layout.attribute(kImageHistory, history + commandLine);
}

std::string commandLineText(const std::vector<std::string>& args) {
    std::string text;
    // Example: {"render", "a b", "it's"} gives render 'a b' 'it'\''s'.
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + (plainWord(arg) ? arg : quoted(arg));
    return text;
}

}  // namespace varnel::render
