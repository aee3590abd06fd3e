#include "tests/editors/WordWrap.h"

namespace varnel::test {
namespace {

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts(1);
    for (wchar_t c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// One paragraph's lines; false when a character has no advance. A width is
// a sum over characters, so a line and a word measure apart.
bool wrapParagraph(const FontAdvances& font, const std::wstring& paragraph, int emPixels, int room,
                   std::vector<TextLine>& lines, wchar_t& missing) {
    const int space = textWidthInPixels(font, L" ", emPixels, missing);
    if (space < 0) return false;
    TextLine line;
    bool first = true;
    for (const std::wstring& word : split(paragraph, L' ')) {
        const int width = textWidthInPixels(font, word, emPixels, missing);
        if (width < 0) return false;
        if (first) {
            line = {word, width};
            first = false;
        } else if (line.width + space + width < room) {
            line = {line.text + L' ' + word, line.width + space + width};
        } else {
            lines.push_back(line);  // the space the line breaks at is not drawn
            line = {word, width};
        }
    }
    lines.push_back(line);
    return true;
}

}  // namespace

bool wrapByWords(const FontAdvances& font, const std::wstring& text, int emPixels, int room,
                 std::vector<TextLine>& lines, wchar_t& missing) {
    lines.clear();
    for (std::wstring paragraph : split(text, L'\n')) {
        if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.pop_back();
        if (!wrapParagraph(font, paragraph, emPixels, room, lines, missing)) return false;
    }
    return true;
}

}  // namespace varnel::test
