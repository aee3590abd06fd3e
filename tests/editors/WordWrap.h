#pragma once
// A text as a word-wrapped static control lays it out (DrawText with
// DT_WORDBREAK): each line break starts a line, and a line takes the next
// word while it stays narrower than the room, so every line that can has a
// pixel to spare; a word as wide as the room or wider stands on a line of
// its own. Words are what the spaces part.
#include <string>
#include <vector>

#include "tests/editors/FontAdvances.h"

namespace varnel::test {

struct TextLine {
    std::wstring text;
    int width;  // pixels
};

// The lines of the text in `room` pixels at an em of emPixels. False, with
// the character in `missing`, when the table lacks one.
bool wrapByWords(const FontAdvances& font, const std::wstring& text, int emPixels, int room,
                 std::vector<TextLine>& lines, wchar_t& missing);

}  // namespace varnel::test
