// Every one-line text of the three editors (labels, push buttons, check
// boxes and radio buttons) fits its box with a pixel to spare at 96 and 144
// dpi, and each such box ends before the control beside it. The widths are
// Segoe UI's advances (tests/editors/data/segoe-ui-advances.tsv, measured
// from Selawik, an open font drawn with Segoe UI's metrics), each rounded to
// pixels at the dialog font's em. Texts and boxes are the rows the dialogs
// themselves use.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editors/BrightnessRangeLayout.h"
#include "editors/BrightnessRangeTexts.h"
#include "editors/CurveDialogLayout.h"
#include "editors/CurveEditorTexts.h"
#include "editors/DialogFontSize.h"
#include "editors/SourcePreviewLayout.h"
#include "editors/SourcePreviewTexts.h"
#include "tests/editors/FontAdvances.h"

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

// One arrangement of an editor's controls: the texts they show and their boxes.
struct EditorScreen {
    std::string editor;
    std::vector<ControlText> texts;
    std::vector<ControlPlace> places;
};

// Every text each build's curve editor can show: both curves being edited,
// both curve types, each handle selected. Laid out at the smallest window.
void addCurveEditorScreens(int dpi, std::vector<EditorScreen>& screens) {
    const struct {
        const char* bundle;
        bool rollback, spiral;
    } builds[] = {{"CorvaHueNimba", false, false}, {"CorvaNimba", true, false}, {"CorvaSpinNimba", true, true}};
    const CurveDialogSizes sizes = curveDialogSizes(dpi);
    for (const auto& build : builds) {
        const std::string editor = std::string(build.bundle) + " curve editor";
        const std::vector<ControlPlace> places =
            curveControlPlaces(build.rollback, dpi, sizes.minimumWidth, sizes.minimumHeight);
        for (const bool fan : {false, true})
            for (const CurveType type : {LowAndHigh, NinePoints}) {
                Parameters settings;
                settings.spiralMode = build.spiral;
                settings.mode = fan ? Fan : Twist;
                settings.curveMode = type;
                const CurveEditorState state(settings, build.rollback, nullptr);
                const CurvePointList handles = buildCurvePoints(state);
                for (int i = 0; i < handles.count; ++i)
                    screens.push_back({editor, curveControlTexts(state, handles.points[i]), places});
            }
    }
}

std::vector<EditorScreen> editorScreens(int dpi) {
    std::vector<EditorScreen> screens;
    addCurveEditorScreens(dpi, screens);
    screens.push_back({"brightness-range editor", brightnessRangeControlTexts(),
                       brightnessRangeLayout(brightnessRangeClientWidth(dpi), brightnessRangeClientHeight(dpi), dpi)});
    for (const bool exposure : {false, true}) {
        const PreviewClient client{sourcePreviewMinWindowWidth(dpi), sourcePreviewMinWindowHeight(dpi), dpi, exposure};
        screens.push_back({exposure ? "source preview with Preview EV" : "source preview",
                           sourcePreviewControlTexts(exposure), sourcePreviewLayout(client)});
    }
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

std::string nameOf(const EditorScreen& screen, const ControlText& text) {
    return screen.editor + ": control " + std::to_string(text.id) + " \"" + utf8(text.text) + "\"";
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

TEST_P(EditorTextFit, EveryOneLineTextFitsItsBoxWithAPixelToSpare) {
    ASSERT_TRUE(loaded_) << loadError_;
    const int dpi = GetParam();
    std::set<std::string> reported;  // a text in one box on several screens fails once
    int measured = 0;
    for (const EditorScreen& screen : editorScreens(dpi))
        for (const ControlText& text : screen.texts) {
            const ControlPlace* place = placeOf(screen.places, text.id);
            ASSERT_NE(place, nullptr) << nameOf(screen, text) << " has no box";
            wchar_t missing = 0;
            const int width = textWidthInPixels(font_, text.text, dialogFontEm(dpi), missing);
            ASSERT_GE(width, 0) << nameOf(screen, text) << ": the table has no advance for U+" << std::hex
                                << std::uppercase << static_cast<unsigned>(missing);
            const int room = roomForText(text.kind, place->width, dpi);
            ++measured;
            const std::string failure = nameOf(screen, text) + " needs " + std::to_string(width) + " px and has " +
                                        std::to_string(room) + " at " + std::to_string(dpi) +
                                        " dpi; with a pixel to spare it needs " + std::to_string(width + 1);
            if (width >= room && reported.insert(failure).second) ADD_FAILURE() << failure;
        }
    EXPECT_GT(measured, 0);
}

TEST_P(EditorTextFit, EveryTextBoxEndsBeforeTheControlBesideIt) {
    const int dpi = GetParam();
    std::set<std::string> reported;
    int neighbours = 0;
    for (const EditorScreen& screen : editorScreens(dpi))
        for (const ControlText& text : screen.texts) {
            const ControlPlace* box = placeOf(screen.places, text.id);
            ASSERT_NE(box, nullptr) << nameOf(screen, text) << " has no box";
            for (const ControlPlace& other : screen.places) {
                if (other.id == box->id || other.y != box->y) continue;  // beside: on the same row
                ++neighbours;
                if (box->x >= other.x + other.width || other.x >= box->x + box->width) continue;
                std::ostringstream failure;
                failure << nameOf(screen, text) << ": its box, x " << box->x << " to " << box->x + box->width
                        << ", runs into control " << other.id << " at x " << other.x << " at " << dpi << " dpi";
                if (reported.insert(failure.str()).second) ADD_FAILURE() << failure.str();
            }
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
