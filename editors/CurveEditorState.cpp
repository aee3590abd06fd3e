/*
 * Builds the editor state from the resolved settings and an optional histogram, and keeps a
 * bounded undo/redo history. pushUndo records the settings an edit replaces and clears redo;
 * stepUndoHistory moves the current settings onto one stack and takes the top of the other.
 * referenceHue reads the selected preview hue, or the hue centre when there is no list.
 */
#include "editors/CurveEditorState.h"

#include <algorithm>
#include <cmath>

namespace varnel {

CurveEditorState::CurveEditorState(const Parameters& resolved, bool rollback, const SourceHistogram* sourceHistogram)
    : settings(resolved), rollbackLayout(rollback), editingFan(resolved.mode == Fan) {
    if (!sourceHistogram) return;
    float largest = 0.0f;
    for (int i = 0; i < kHistogramBinCount; ++i) {
        const float bin = sourceHistogram->bins[i];
        // A NaN, infinite or non-positive bin becomes 0, so largest stays finite and the division
        // below cannot give NaN; e.g. bins 2, NaN, 4 become 0.5, 0, 1.
        histogram[i] = std::isfinite(bin) && bin > 0.0f ? bin : 0.0f;
        largest = std::max(largest, histogram[i]);
    }
    // With every bin 0, hasHistogram stays false and the bins stay unscaled, so there is no
    // division by zero.
    hasHistogram = largest > 0.0f;
    if (hasHistogram)
        for (float& bin : histogram) bin /= largest;
    histogramStatus = sourceHistogram->status;
}

void CurveEditorState::pushUndo(const Parameters& snapshot) {
    // At 64 entries the oldest snapshot (the front) is dropped before the new one goes on.
    if (undoStack.size() >= static_cast<size_t>(kUndoLimit)) undoStack.erase(undoStack.begin());
    undoStack.push_back(snapshot);
    redoStack.clear();
}

bool CurveEditorState::stepUndoHistory(bool redo) {
    std::vector<Parameters>& from = redo ? redoStack : undoStack;
    std::vector<Parameters>& to = redo ? undoStack : redoStack;
    if (from.empty()) return false;
    to.push_back(settings);
    settings = from.back();
    from.pop_back();
    return true;
}

float CurveEditorState::referenceHue() const {
    if (previewHues.empty()) return settings.hueCenter;
    // Expects previewHueIndex to lie inside previewHues; nothing is checked here.
    return previewHues[static_cast<size_t>(previewHueIndex)];
}

}  // namespace varnel
