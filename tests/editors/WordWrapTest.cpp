// A word-wrapped static's lines: where they break, and how far apart GDI
// sets them.
#include <gtest/gtest.h>

#include "tests/editors/WordWrap.h"
#include "tests/editors/SegoeUiAdvances.h"

namespace varnel::test {
namespace {

// Measures at the 14 px em that every wrap case here uses.
int widthOf(const FontAdvances& font, const std::wstring& text) {
    wchar_t missing = 0;
    return textWidthInPixels(font, text, 14, missing);
}

std::vector<std::wstring> textsOf(const std::vector<TextLine>& lines) {
    std::vector<std::wstring> texts;
    for (const TextLine& line : lines) texts.push_back(line.text);
    return texts;
}

// Ascent and descent round apart and then add: at 14 px, 15.1 and 3.5 become 15 and 4, giving 19.
// At 21 px, 22.7 and 5.3 become 23 and 5, giving 28.
TEST(LineHeight, IsTheAscentAndTheDescentEachRoundedToPixels) {
    EXPECT_EQ(lineHeightInPixels(12), 16);  // 13 + 3: Segoe UI 9 pt at 96 dpi, as Windows reports it
    EXPECT_EQ(lineHeightInPixels(14), 19);  // 15.1 + 3.5
    EXPECT_EQ(lineHeightInPixels(21), 28);  // 22.7 + 5.3
}

// A room exactly the text's width already breaks before "pan.", while one pixel more keeps the
// text whole. A room the width of the first three words pushes "Right-drag" down, and the width of
// the first two pushes "zoom." down.
TEST(WordWrap, ALineTakesTheNextWordOnlyWithAPixelToSpare) {
    const FontAdvances font = segoeUiAdvances();
    const std::wstring text = L"Wheel zoom. Right-drag pan.";
    const int firstThree = widthOf(font, L"Wheel zoom. Right-drag");
    const int firstTwo = widthOf(font, L"Wheel zoom.");
    const struct {
        int room;
        std::vector<std::wstring> lines;
    } cases[] = {
        {widthOf(font, text) + 1, {text}},
        {widthOf(font, text), {L"Wheel zoom. Right-drag", L"pan."}},
        {firstThree, {L"Wheel zoom.", L"Right-drag pan."}},
        {firstTwo, {L"Wheel", L"zoom.", L"Right-drag", L"pan."}},
    };
    for (const auto& c : cases) {
        std::vector<TextLine> lines;
        wchar_t missing = 0;
        ASSERT_TRUE(wrapByWords(font, text, 14, c.room, lines, missing));
        EXPECT_EQ(textsOf(lines), c.lines) << c.room;
        // Each line's stored width must equal a fresh measure of its text. The joining spaces
        // count, and the space a line breaks at does not.
        for (const TextLine& line : lines) EXPECT_EQ(line.width, widthOf(font, line.text)) << c.room;
    }
}

// "Desaturation" is wider than a room the width of "Desatura", so it takes a line alone and
// neither "a" nor "b" joins it. A "\r\n" break loses its "\r", and an empty text still yields one
// empty line.
TEST(WordWrap, AWordWiderThanTheRoomStandsAloneAndLineBreaksStartLines) {
    const FontAdvances font = segoeUiAdvances();
    const struct {
        const wchar_t* text;
        int room;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"a Desaturation b", widthOf(font, L"Desatura"), {L"a", L"Desaturation", L"b"}},
        {L"Choose.\nThis is", 1000, {L"Choose.", L"This is"}},
        {L"Choose.\r\nThis is", 1000, {L"Choose.", L"This is"}},
        {L"", 1000, {L""}},
    };
    for (const auto& c : cases) {
        std::vector<TextLine> lines;
        wchar_t missing = 0;
        ASSERT_TRUE(wrapByWords(font, c.text, 14, c.room, lines, missing));
        EXPECT_EQ(textsOf(lines), c.lines) << c.room;
    }
}

// The unknown character stops the whole wrap with false and is named in `missing`.
TEST(WordWrap, ACharacterOutsideTheTableIsNamed) {
    const FontAdvances font = segoeUiAdvances();
    std::vector<TextLine> lines;
    wchar_t missing = 0;
    EXPECT_FALSE(wrapByWords(font, L"Hue \u4E00 turn", 14, 1000, lines, missing));
    EXPECT_EQ(missing, L'\u4E00');
}

}  // namespace
}  // namespace varnel::test
