// The texts of the three editors fit their boxes at 96 and 144 dpi, and no
// two boxes overlap, with each editor laid out at its smallest client area
// (its smallest window less the frame, tests/editors/WindowMetrics.h):
// - every one-line text (labels, push buttons, check boxes and radio
//   buttons) with a pixel to spare;
// - every text of a word-wrapped static (the status lines and the
//   brightness-range introduction), wrapped by words into the lines its box
//   holds at the font's line height.
// The widths are Segoe UI's advances (tests/editors/data/segoe-ui-advances.tsv,
// measured from Selawik, an open font drawn with Segoe UI's metrics), each
// rounded to pixels at the dialog font's em. Texts and boxes are the rows the
// dialogs themselves use, the texts made by the functions the dialogs call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editors/BrightnessRangeLayout.h"
#include "editors/BrightnessRangeTexts.h"
#include "editors/CurveControlIds.h"
#include "editors/CurveDialogLayout.h"
#include "editors/CurveEditorTexts.h"
#include "editors/DialogFontSize.h"
#include "editors/SourcePreviewControlIds.h"
#include "editors/SourcePreviewLayout.h"
#include "editors/SourcePreviewTexts.h"
#include "tests/editors/FontAdvances.h"
#include "tests/editors/WindowMetrics.h"
#include "tests/editors/WordWrap.h"

namespace varnel::test {
namespace {

// A check box or radio button draws its mark at the left of its box and its
// text after a gap. At 96 dpi the mark is 13 px (Windows' themed box; Wine
// draws 12 * dpi / 96 + 1) and the gap 4 (Windows leaves 3 scaled, Wine 4 or
// half a digit's width); 17 px scaled with the dpi is at least what either
// leaves, at 96 and at 144 dpi.
constexpr int kMarkAndGapAt96Dpi = 17;

// The pixels of the box the text may take.
int roomForText(TextControlKind kind, int boxWidth, int dpi) {
    const bool marked = kind == TextControlKind::CheckBox || kind == TextControlKind::RadioButton;
    return marked ? boxWidth - scaleForDpi(kMarkAndGapAt96Dpi, dpi) : boxWidth;
}

// A text a word-wrapped static shows.
struct WrappedText {
    int id;
    std::wstring text;
};

// One arrangement of an editor's controls: the texts they show and their
// boxes as they stand on the screen, laid out in `client`.
struct EditorScreen {
    std::string editor;
    PixelSize smallestWindow, client;
    std::vector<ControlText> texts;
    std::vector<WrappedText> wrapped;
    std::vector<ControlPlace> places;
};

int lineHeightAt(int dpi) { return lineHeightInPixels(dialogFontEm(dpi)); }

// The drop-down list's box as it stands closed.
void closeDropDownList(std::vector<ControlPlace>& places, int id, int dpi) {
    for (ControlPlace& p : places)
        if (p.id == id) p.height = closedDropDownHeight(lineHeightAt(dpi));
}

// Every text each build's curve editor can show: each curve being edited
// under each hue adjustment (so the operation active and not), both curve
// types, each handle selected.
void addCurveEditorScreens(int dpi, std::vector<EditorScreen>& screens) {
    const struct {
        const char* bundle;
        bool rollback, spiral;
    } builds[] = {{"CorvaHueNimba", false, false}, {"CorvaNimba", true, false}, {"CorvaSpinNimba", true, true}};
    const CurveDialogSizes sizes = curveDialogSizes(dpi);
    const PixelSize window{sizes.minimumWidth, sizes.minimumHeight};
    const PixelSize client = clientSizeOfWindow(window, dpi);
    for (const auto& build : builds) {
        const std::string editor = std::string(build.bundle) + " curve editor";
        std::vector<ControlPlace> places = curveControlPlaces(build.rollback, dpi, client.width, client.height);
        closeDropDownList(places, kPreviewHueListId, dpi);
        for (const HueAdjustment mode : {Twist, Fan, TwistAndFan})
            for (const bool editingFan : {false, true})
                for (const CurveType type : {LowAndHigh, NinePoints}) {
                    Parameters settings;
                    settings.spiralMode = build.spiral;
                    settings.mode = mode;
                    settings.curveMode = type;
                    CurveEditorState state(settings, build.rollback, nullptr);
                    state.editingFan = editingFan;
                    const std::vector<WrappedText> status = {{kStatusLineId, curveStatusText(state)}};
                    const CurvePointList handles = buildCurvePoints(state);
                    for (int i = 0; i < handles.count; ++i)
                        screens.push_back(
                            {editor, window, client, curveControlTexts(state, handles.points[i]), status, places});
                }
    }
}

// The introduction, and each message: the instructions, the empty range and
// a refused field.
void addBrightnessRangeScreen(int dpi, std::vector<EditorScreen>& screens) {
    const PixelSize window{brightnessRangeMinWindowWidth(dpi), brightnessRangeMinWindowHeight(dpi)};
    const PixelSize client = clientSizeOfWindow(window, dpi);
    const BrightnessRange range = sanitizeBrightnessRange({0.25f, 0.75f, 0.1f});
    const BrightnessRange empty = sanitizeBrightnessRange({0.5f, 0.5f, 0.1f});
    screens.push_back({"brightness-range editor",
                       window,
                       client,
                       brightnessRangeControlTexts(),
                       {{kRangeIntroId, kBrightnessRangeIntro},
                        {kRangeMessageId, rangeMessageText(range)},
                        {kRangeMessageId, rangeMessageText(empty)},
                        {kRangeMessageId, kRangeFieldError}},
                       brightnessRangeLayout(client.width, client.height, dpi)});
}

// The status line after a sample of every hue it can name (0.0 to 359.9
// degrees, and 360.0 for one that rounds up), after a sample without a
// stable hue, and for refused coordinates.
std::vector<WrappedText> sourcePreviewStatusTexts() {
    std::vector<WrappedText> texts;
    SourcePreviewModel model;
    model.hueValid = true;
    for (int tenths = 0; tenths <= 3600; ++tenths) {
        model.sampledHue = std::min(static_cast<float>(tenths) / 10.0f, std::nextafter(360.0f, 0.0f));
        texts.push_back({kPreviewStatusId, sampleStatusText(model)});
    }
    model.hueValid = false;
    texts.push_back({kPreviewStatusId, sampleStatusText(model)});
    texts.push_back({kPreviewStatusId, kTypedPositionOutside});
    return texts;
}

void addSourcePreviewScreens(int dpi, std::vector<EditorScreen>& screens) {
    const PixelSize window{sourcePreviewMinWindowWidth(dpi), sourcePreviewMinWindowHeight(dpi)};
    const PixelSize client = clientSizeOfWindow(window, dpi);
    for (const bool exposure : {false, true}) {
        std::vector<ControlPlace> places = sourcePreviewLayout({client.width, client.height, dpi, exposure});
        closeDropDownList(places, kExposureListId, dpi);
        screens.push_back({exposure ? "source preview with Preview EV" : "source preview", window, client,
                           sourcePreviewControlTexts(exposure), sourcePreviewStatusTexts(), places});
    }
}

std::vector<EditorScreen> editorScreens(int dpi) {
    std::vector<EditorScreen> screens;
    addCurveEditorScreens(dpi, screens);
    addBrightnessRangeScreen(dpi, screens);
    addSourcePreviewScreens(dpi, screens);
    return screens;
}

const ControlPlace* placeOf(const std::vector<ControlPlace>& places, int id) {
    for (const ControlPlace& p : places)
        if (p.id == id) return &p;
    return nullptr;
}

// UTF-8, for the messages.
std::string utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t w : text) {
        const unsigned c = static_cast<unsigned>(w) & 0xFFFFu;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string controlName(int id, const std::wstring& text) {
    return "control " + std::to_string(id) + " \"" + utf8(text) + "\"";
}

// A control with the first text it shows on the screen, if it shows one.
std::string controlName(const EditorScreen& screen, int id) {
    for (const ControlText& t : screen.texts)
        if (t.id == id) return controlName(id, t.text);
    for (const WrappedText& t : screen.wrapped)
        if (t.id == id) return controlName(id, t.text);
    return "control " + std::to_string(id);
}

std::string nameOf(const EditorScreen& screen, int id, const std::wstring& text) {
    return screen.editor + ": " + controlName(id, text);
}

// "widths 301, 212 and 40 px"
std::string widthsOf(const std::vector<TextLine>& lines) {
    std::string widths = lines.size() == 1 ? "width " : "widths ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) widths += i + 1 == lines.size() ? " and " : ", ";
        widths += std::to_string(lines[i].width);
    }
    return widths + " px";
}

bool fitsItsLines(const std::vector<TextLine>& lines, int linesHeld, int room) {
    if (static_cast<int>(lines.size()) > linesHeld) return false;
    for (const TextLine& line : lines)
        if (line.width >= room) return false;
    return true;
}

bool overlap(int start, int length, int otherStart, int otherLength) {
    return start < otherStart + otherLength && otherStart < start + length;
}

std::string spanOf(const ControlPlace& p) {
    std::ostringstream span;
    span << "x " << p.x << " to " << p.x + p.width << ", y " << p.y << " to " << p.y + p.height;
    return span.str();
}

class EditorTextFit : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { loaded_ = font_.load(CORVA_SEGOE_UI_ADVANCES, loadError_); }

    static FontAdvances font_;
    static bool loaded_;
    static std::string loadError_;
};

FontAdvances EditorTextFit::font_;
bool EditorTextFit::loaded_ = false;
std::string EditorTextFit::loadError_;

// Not the smallest window as the client, nor the size a window opens at.
TEST_P(EditorTextFit, EachEditorIsLaidOutInTheClientItsSmallestWindowLeaves) {
    const int dpi = GetParam();
    const PixelSize frame = windowFrameSize(dpi);
    std::set<std::string> reported;
    for (const EditorScreen& screen : editorScreens(dpi)) {
        const bool smallest = screen.client.width + frame.width == screen.smallestWindow.width &&
                              screen.client.height + frame.height == screen.smallestWindow.height;
        if (smallest || !reported.insert(screen.editor).second) continue;
        ADD_FAILURE() << screen.editor << " is laid out in " << screen.client.width << " x " << screen.client.height
                      << " at " << dpi << " dpi; its smallest window, " << screen.smallestWindow.width << " x "
                      << screen.smallestWindow.height << ", leaves " << screen.smallestWindow.width - frame.width
                      << " x " << screen.smallestWindow.height - frame.height;
    }
}

TEST_P(EditorTextFit, EveryOneLineTextFitsItsBoxWithAPixelToSpare) {
    ASSERT_TRUE(loaded_) << loadError_;
    const int dpi = GetParam();
    std::set<std::string> reported;  // a text in one box on several screens fails once
    int measured = 0;
    for (const EditorScreen& screen : editorScreens(dpi))
        for (const ControlText& text : screen.texts) {
            const ControlPlace* place = placeOf(screen.places, text.id);
            ASSERT_NE(place, nullptr) << nameOf(screen, text.id, text.text) << " has no box";
            wchar_t missing = 0;
            const int width = textWidthInPixels(font_, text.text, dialogFontEm(dpi), missing);
            ASSERT_GE(width, 0) << nameOf(screen, text.id, text.text) << ": the table has no advance for U+" << std::hex
                                << std::uppercase << static_cast<unsigned>(missing);
            const int room = roomForText(text.kind, place->width, dpi);
            ++measured;
            const std::string failure = nameOf(screen, text.id, text.text) + " needs " + std::to_string(width) +
                                        " px and has " + std::to_string(room) + " at " + std::to_string(dpi) +
                                        " dpi; with a pixel to spare it needs " + std::to_string(width + 1);
            if (width >= room && reported.insert(failure).second) ADD_FAILURE() << failure;
        }
    EXPECT_GT(measured, 0);
}

// A static cuts its text at its box's bottom: each text must wrap into the
// whole lines the box holds, each line with a pixel to spare.
TEST_P(EditorTextFit, EveryTextOfAWrappedStaticFitsTheLinesOfItsBox) {
    ASSERT_TRUE(loaded_) << loadError_;
    const int dpi = GetParam();
    const int em = dialogFontEm(dpi);
    const int lineHeight = lineHeightAt(dpi);
    std::set<std::string> reported;  // a box fails once, at the first text that does not fit
    int measured = 0;
    for (const EditorScreen& screen : editorScreens(dpi))
        for (const WrappedText& text : screen.wrapped) {
            const ControlPlace* place = placeOf(screen.places, text.id);
            ASSERT_NE(place, nullptr) << nameOf(screen, text.id, text.text) << " has no box";
            std::vector<TextLine> lines;
            wchar_t missing = 0;
            ASSERT_TRUE(wrapByWords(font_, text.text, em, place->width, lines, missing))
                << nameOf(screen, text.id, text.text) << ": the table has no advance for U+" << std::hex
                << std::uppercase << static_cast<unsigned>(missing);
            const int linesHeld = place->height / lineHeight;
            ++measured;
            if (fitsItsLines(lines, linesHeld, place->width) ||
                !reported.insert(screen.editor + " " + std::to_string(text.id)).second)
                continue;
            ADD_FAILURE() << nameOf(screen, text.id, text.text) << ", wrapped by words into " << place->width
                          << " px, takes " << lines.size() << (lines.size() == 1 ? " line" : " lines") << " ("
                          << widthsOf(lines) << "); its box, " << place->height << " px high, holds " << linesHeld
                          << " of " << lineHeight << " px at " << dpi << " dpi, and each line needs a pixel to spare";
        }
    EXPECT_GT(measured, 0);
}

// Beside: any control whose box overlaps the other's in height.
TEST_P(EditorTextFit, EveryBoxEndsBeforeTheControlBesideIt) {
    const int dpi = GetParam();
    std::set<std::string> reported;  // a pair on several screens fails once
    int neighbours = 0;
    for (const EditorScreen& screen : editorScreens(dpi))
        for (std::size_t i = 0; i < screen.places.size(); ++i)
            for (std::size_t j = i + 1; j < screen.places.size(); ++j) {
                const ControlPlace& box = screen.places[i];
                const ControlPlace& other = screen.places[j];
                if (!overlap(box.y, box.height, other.y, other.height)) continue;
                ++neighbours;
                if (!overlap(box.x, box.width, other.x, other.width)) continue;
                const std::string pair = screen.editor + " " + std::to_string(box.id) + " " + std::to_string(other.id);
                if (!reported.insert(pair).second) continue;
                ADD_FAILURE() << screen.editor << ": " << controlName(screen, box.id) << ": its box, " << spanOf(box)
                              << ", runs into " << controlName(screen, other.id) << " at " << spanOf(other) << " at "
                              << dpi << " dpi";
            }
    EXPECT_GT(neighbours, 0);
}

INSTANTIATE_TEST_SUITE_P(Dpi, EditorTextFit, testing::Values(96, 144),
                         [](const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); });

TEST(TextRoom, ACheckBoxOrRadioButtonLeavesOutItsMarkAndTheGap) {
    EXPECT_EQ(roomForText(TextControlKind::Label, 104, 96), 104);
    EXPECT_EQ(roomForText(TextControlKind::PushButton, 81, 144), 81);
    EXPECT_EQ(roomForText(TextControlKind::CheckBox, 215, 96), 198);
    EXPECT_EQ(roomForText(TextControlKind::RadioButton, 198, 144), 172);  // 17 scaled: 25.5 rounds to 26
}

}  // namespace
}  // namespace varnel::test
