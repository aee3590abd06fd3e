#pragma once
// The curve editor's numeric fields and command buttons as operations on the
// state: parsing a typed number, committing it with its clamps, the curve
// type, Enable, and the preview hues. Each returns whether the settings (or
// the view) changed; the dialog (editors/win32) refreshes its controls.
#include <string>
#include <vector>

#include "editors/CurveEditorState.h"

namespace varnel {

// A finite number, optionally with leading white space and a sign, followed
// by nothing but blanks (U+0020). False (value untouched) otherwise.
bool parseFieldNumber(const std::wstring& text, float& value);

// Applies a parsed value of a field to a candidate copy of the settings; when
// it differs, the old settings go on the undo stack. False for an unchanged
// value or an id that is not a field.
bool commitFieldValue(CurveEditorState& state, int controlId, float value);

// The curve edited in the twist/fan layout takes part in the grade.
bool isEditedOperationActive(const CurveEditorState& state);

// The Two-sided / Nine points buttons; true when the curve type changed.
bool setCurveType(CurveEditorState& state, int curveMode);

// The Enable button: switches both operations on; true when it changed.
bool enableEditedOperation(CurveEditorState& state);

// The hues the rollback layout offers: each target of the hue plan, or the
// hue angle when the layout has none (a single range, or no enabled range).
std::vector<float> previewHueList(const Parameters& settings);

// A selection of the preview hue list; one outside the list is ignored.
bool selectPreviewHue(CurveEditorState& state, int selection);

}  // namespace varnel
