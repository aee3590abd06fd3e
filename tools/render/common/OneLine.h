#pragma once
// A library's error text on the renderer's one line: OpenImageIO keeps each
// error a reader or writer raised, one line each, and the later ones often
// repeat the first ("Read error: hit end of file", then "PNG read error:
// IDAT: Read error: hit end of file").
#include <OpenImageIO/strutil.h>

#include <string>
#include <vector>

namespace varnel::render {

// Its lines joined by "; ": a line that another holds, or that was said
// before, is left out.
inline std::string oneLine(const std::string& message) {
    std::vector<std::string> lines;
    for (OIIO::string_view line : OIIO::Strutil::splitsv(message, "\n"))
        if (!OIIO::Strutil::strip(line).empty()) lines.emplace_back(OIIO::Strutil::strip(line));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool saidElsewhere = false;
        for (std::size_t j = 0; j < lines.size(); ++j)
            saidElsewhere = saidElsewhere ||
                            (lines[j] == lines[i] ? j < i : OIIO::Strutil::contains(lines[j], lines[i]));
        if (!saidElsewhere) text += (text.empty() ? "" : "; ") + lines[i];
    }
    return text;
}

}  // namespace varnel::render
