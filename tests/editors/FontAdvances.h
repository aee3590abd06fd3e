#pragma once
// The advance widths of a font's characters, read from a table of font
// units (tests/editors/data/segoe-ui-advances.tsv), the width in pixels of
// a one-line control text drawn in that font, and the height of its lines.
#include <map>
#include <string>

namespace varnel::test {

constexpr int kFontUnitsPerEm = 2048;  // the table's unit, as its header says

// GDI sets a text's lines tmHeight apart, the face's ascent plus its descent
// each rounded to pixels; a static control adds no external leading. Segoe
// UI's are 2210 and 514 font units (its Windows ascent and descent, no line
// gap), the same em of 2048 as the table's advances.
constexpr int kFontAscentUnits = 2210;
constexpr int kFontDescentUnits = 514;

class FontAdvances {
public:
    // Reads the table: '#' lines and the column header are skipped, every
    // other line is "U+hex <tab> character <tab> advance". False, with the
    // file or line in `error`, for a file that cannot be read or a row that
    // is not of that form.
    bool load(const std::string& path, std::string& error);

    // The character's advance in font units; false when the table has none.
    bool advanceOf(wchar_t character, int& advance) const;

private:
    std::map<wchar_t, int> advances_;
};

// The text as a control draws it: an '&' marks the next character as the
// mnemonic and is not drawn, "&&" draws one '&'.
std::wstring withoutMnemonicMarks(const std::wstring& text);

// The width in pixels of the text, mnemonic marks left out, at an em of
// emPixels: each character's advance rounded to pixels (MulDiv), summed.
// -1, with the character in `missing`, when the table lacks one.
int textWidthInPixels(const FontAdvances& font, const std::wstring& text, int emPixels, wchar_t& missing);

// The pixels from one line of text to the next at an em of emPixels.
int lineHeightInPixels(int emPixels);

}  // namespace varnel::test
