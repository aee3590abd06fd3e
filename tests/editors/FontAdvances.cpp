/*
 * Loads a tab-separated table of character advances in font units into a map keyed by character,
 * then measures a control text by dropping its mnemonic marks, rounding each character's advance
 * to pixels at the given em and summing the results. load must succeed before advanceOf or
 * textWidthInPixels can find anything; lineHeightInPixels uses only the ascent and descent
 * constants.
 */
#include "tests/editors/FontAdvances.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "editors/DpiScale.h"

namespace varnel::test {
namespace {

// "U+00B0" to 0xB0; false for anything else.
bool parseCodepoint(const std::string& field, long& codepoint) {
    // The field needs "U+" and at least one hex digit; stol must consume every digit, so trailing
    // text is refused, and values above 0xFFFF are refused because the key is a single wchar_t.
    if (field.size() < 3 || field.compare(0, 2, "U+") != 0) return false;
    std::size_t used = 0;
    try {
        codepoint = std::stol(field.substr(2), &used, 16);
    } catch (const std::exception&) {
        return false;
    }
    return used == field.size() - 2 && codepoint >= 0 && codepoint <= 0xFFFF;
}

bool parseAdvance(const std::string& field, int& advance) {
    std::size_t used = 0;
    try {
        advance = std::stoi(field, &used);
    } catch (const std::exception&) {
        return false;
    }
    // The whole field must be the number, and it must lie from 0 to four ems (8192 units).
    return used == field.size() && advance >= 0 && advance <= 4 * kFontUnitsPerEm;
}

}  // namespace

bool FontAdvances::load(const std::string& path, std::string& error) {
    // Binary mode leaves a trailing '\r' on CRLF lines, which the loop then strips.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    // number counts skipped lines as well, so the error names the file's real line.
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("codepoint\t", 0) == 0) continue;
        std::istringstream row(line);
        std::string codepointField, character, advanceField, extra;
        long codepoint = 0;
        int advance = 0;
        // Exactly three fields: a fourth getline that succeeds marks the row as malformed.
        const bool threeFields = std::getline(row, codepointField, '\t') && std::getline(row, character, '\t') &&
                                 std::getline(row, advanceField, '\t') && !std::getline(row, extra, '\t');
        if (!threeFields || !parseCodepoint(codepointField, codepoint) || !parseAdvance(advanceField, advance)) {
            error = path + ":" + std::to_string(number) + ": not \"U+hex<tab>character<tab>advance\": " + line;
            return false;
        }
        // A repeated code point overwrites the earlier advance.
        advances_[static_cast<wchar_t>(codepoint)] = advance;
    }
    // A file made only of comments and the header fails here.
    if (advances_.empty()) {
        error = path + " holds no advances";
        return false;
    }
    return true;
}

bool FontAdvances::advanceOf(wchar_t character, int& advance) const {
    const auto found = advances_.find(character);
    if (found == advances_.end()) return false;
    advance = found->second;
    return true;
}

std::wstring withoutMnemonicMarks(const std::wstring& text) {
    std::wstring drawn;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The marked character, or the second '&' of "&&"; a last '&' marks
        // nothing and counts as drawn, the wider reading.
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        drawn += text[i];
    }
    return drawn;
}

int textWidthInPixels(const FontAdvances& font, const std::wstring& text, int emPixels, wchar_t& missing) {
    int width = 0;
    for (wchar_t c : withoutMnemonicMarks(text)) {
        int advance = 0;
        if (!font.advanceOf(c, advance)) {
            missing = c;
            return -1;
        }
        // Each advance is rounded on its own before summing, so the total can differ from rounding
        // the exact sum.
        width += mulDivRounded(advance, emPixels, kFontUnitsPerEm);
    }
    return width;
}

int lineHeightInPixels(int emPixels) {
    // Ascent and descent are rounded separately: at an em of 12, 2210 × 12 / 2048 ≈ 12.95 gives 13
    // and 514 × 12 / 2048 ≈ 3.01 gives 3, for 16 px.
    return mulDivRounded(kFontAscentUnits, emPixels, kFontUnitsPerEm) +
           mulDivRounded(kFontDescentUnits, emPixels, kFontUnitsPerEm);
}

}  // namespace varnel::test
