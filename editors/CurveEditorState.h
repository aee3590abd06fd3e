#pragma once
// What one opening of the curve editor works on: the settings being edited,
// the view of them (layout, curve, selected handle, preview hue), the drag in
// progress, the undo history and the source histogram. Plain data: the
// window code lives in editors/win32 and holds its handles here.
#include <string>
#include <vector>

#include "editors/CurvePoints.h"
#include "editors/EditorTheme.h"
#include "editors/SourceHistogram.h"
#include "editors/WindowHandles.h"
#include "engine/Parameters.h"

namespace varnel {

constexpr int kUndoLimit = 64;

struct CurveEditorState {
    Parameters settings;
    bool rollbackLayout = false;
    bool editingFan = false;
    WindowHandle dialog = nullptr;
    WindowHandle plot = nullptr;
    WindowProcedure plotDefaultProc = nullptr;
    FontHandle font = nullptr;
    int dpi = 96;
    EditorTheme theme;
    int selectedPoint = 0;
    bool dragging = false;
    bool dragChanged = false;
    Parameters dragStartSettings;
    CurvePoint dragPoint;
    int dragStartX = 0, dragStartY = 0;
    std::vector<Parameters> undoStack;  // oldest first
    std::vector<Parameters> redoStack;  // most recent last
    std::vector<float> previewHues;     // degrees
    int previewHueIndex = 0;
    bool showProcessed = true;
    bool updatingControls = false;
    int editedControlId = 0;
    float histogram[kHistogramBinCount] = {};  // largest bin 1
    std::wstring histogramStatus;
    bool hasHistogram = false;
    bool openFailed = false;

    // histogram may be null. Bins that are not finite or negative count as
    // 0; the rest are scaled so the largest is 1.
    CurveEditorState(const Parameters& resolved, bool rollback, const SourceHistogram* sourceHistogram);

    // Records the settings an edit is about to replace.
    void pushUndo(const Parameters& snapshot);
    // One undo (or redo) step; false when there was nothing to step to
    // (the caller then refreshes nothing).
    bool stepUndoHistory(bool redo);
    // The hue the rollback curve is drawn and edited at (degrees).
    float referenceHue() const;
};

}  // namespace varnel
