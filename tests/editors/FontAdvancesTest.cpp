// Reading the advance table and measuring a control text with it: each
// glyph's advance rounded to pixels at the em, mnemonic marks left out.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/editors/FontAdvances.h"
#include "tests/editors/SegoeUiAdvances.h"

namespace varnel::test {
namespace {

// Each advance is rounded to whole pixels before it joins the sum, so "i" at a 14 px em adds 3 and
// not 3.39. The en dash at 21 px lands exactly on 10.5 and counts as 11. An empty text measures 0.
TEST(FontAdvances, TextWidthSumsEachAdvanceRoundedAtTheEm) {
    const FontAdvances font = segoeUiAdvances();
    const struct {
        const wchar_t* text;
        int em, width;
    } cases[] = {
        {L"&Desaturation (%)", 14, 102},
        {L"&Desaturation (%)", 21, 154},
        {L"Hue turn (deg)", 14, 90},
        {L"Hue turn (deg)", 21, 135},
        {L"i", 14, 3},        // 496 units: 3.39 px
        {L"\u2013", 21, 11},  // 1024 units: 10.5 rounds up
        {L"", 14, 0},
    };
    for (const auto& c : cases) {
        // `missing` is the out-parameter that names a character the table lacks. It stays unused
        // here because every text is in the table.
        wchar_t missing = 0;
        // The em is streamed into a failure so that the two sizes of one text can be told apart.
        EXPECT_EQ(textWidthInPixels(font, c.text, c.em, missing), c.width) << c.em;
    }
}

// A doubled ampersand draws one ampersand and a lone one before a character is dropped. "&&&X"
// gives "&" for the pair, then loses the mark before X. A trailing ampersand, with nothing after
// it, stays as typed.
TEST(FontAdvances, MnemonicMarksAreNotDrawn) {
    const struct {
        const wchar_t* text;
        const wchar_t* drawn;
    } cases[] = {{L"&Use hue", L"Use hue"}, {L"R&&D", L"R&D"}, {L"&&&X", L"&X"}, {L"Fit&", L"Fit&"}, {L"Fit", L"Fit"}};
    for (const auto& c : cases) EXPECT_EQ(withoutMnemonicMarks(c.text), c.drawn);
}

// A character without an advance makes the width -1 and is named, so a failing test can say which
// character the table lacks.
TEST(FontAdvances, ACharacterOutsideTheTableIsNamed) {
    const FontAdvances font = segoeUiAdvances();
    wchar_t missing = 0;
    EXPECT_EQ(textWidthInPixels(font, L"Hue \u4E00", 14, missing), -1);
    EXPECT_EQ(missing, L'\u4E00');
}

TEST(FontAdvances, ATableThatCannotBeReadIsRefusedWithItsLine) {
    const struct {
        const char* contents;
        const char* where;
    } cases[] = {{"# comment\ncodepoint\tcharacter\tadvance\nU+0041\tA\n", ":3:"},
                 {"U+0041\tA\t1321\nU+00ZZ\tZ\t10\n", ":2:"},
                 {"U+0041\tA\twide\n", ":1:"},
                 {"U+0041\tA\t-5\n", ":1:"},
                 {"U+0041\tA\t1321\textra\n", ":1:"},
                 {"# only comments\n", "holds no advances"}};
    const std::string path = testing::TempDir() + "font-advances-test.tsv";
    for (const auto& c : cases) {
        // Binary mode keeps each "\n" a single byte.
        std::ofstream(path, std::ios::binary) << c.contents;
        FontAdvances font;
        std::string error;
        EXPECT_FALSE(font.load(path, error)) << c.contents;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    // With the file removed, the last load meets a missing file and must report that it cannot
    // read it.
    std::remove(path.c_str());
    FontAdvances font;
    std::string error;
    EXPECT_FALSE(font.load(path, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace varnel::test
