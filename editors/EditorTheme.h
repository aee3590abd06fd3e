#pragma once
// The palette every editor window draws with. Colours are GDI COLORREF
// values (0x00BBGGRR: red in the low byte), kept as plain integers so the
// painters' arithmetic can be tested without Windows.
#include <cstdint>

namespace varnel {

using ColorRef = std::uint32_t;

struct EditorTheme {
    ColorRef backgroundColor = 0x1F1918;  // dialog, statics, canvas around the plot
    ColorRef panelColor = 0x261F1E;       // edits, plot area, panels, unselected points
    ColorRef axisColor = 0x493E3A;        // plot frame, zero line, identity diagonal
    ColorRef gridColor = 0x39302D;        // inner grid lines
    ColorRef textColor = 0xF4EDEB;        // control texts, titles, point labels
    ColorRef labelColor = 0xC0B0A8;       // tick labels, captions, secondary texts
    bool highContrast = false;            // the system's high-contrast mode is on
};

// The three system colours the high-contrast palette is made of.
struct HighContrastColors {
    ColorRef window;
    ColorRef windowText;
    ColorRef grayText;
};

inline EditorTheme highContrastTheme(const HighContrastColors& system) {
    EditorTheme theme;
    theme.backgroundColor = theme.panelColor = system.window;
    theme.axisColor = theme.textColor = theme.labelColor = system.windowText;
    theme.gridColor = system.grayText;
    theme.highContrast = true;
    return theme;
}

}  // namespace varnel
