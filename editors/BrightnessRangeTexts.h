#pragma once
// The texts of the brightness-range editor and the reading of its
// percentage fields.
#include <string>
#include <vector>

#include "editors/BrightnessRange.h"
#include "editors/ControlText.h"

namespace varnel {

extern const wchar_t* const kBrightnessRangeTitle;
extern const wchar_t* const kBrightnessRangeIntro;
extern const wchar_t* const kRangeFieldError;  // shown for a field that is not 0..100

// The one-line texts of the controls: the two edge radio buttons, the
// feather label, Cancel and Apply.
std::vector<ControlText> brightnessRangeControlTexts();

// A field's text as a fraction: a decimal number from 0 to 100 (white space
// around it and an exponent allowed), divided by 100. False for anything else.
bool parseRangePercent(const wchar_t* text, float& fraction);

// A fraction as the fields show it: percent with one decimal.
std::wstring formatRangePercent(float fraction);

// The slider's accessible description: both edges and which one is selected.
std::wstring rangeAccessibleDescription(const BrightnessRange& range, int activeEdge);

// The message line: how to use the slider, or that the range is empty.
std::wstring rangeMessageText(const BrightnessRange& range);

}  // namespace varnel
