#pragma once
// Where the curve editor dialog places its controls for a client size and
// dpi: the rows of the top band, the canvas, the field row and the button
// row along the bottom.
#include <vector>

#include "editors/ControlPlace.h"

namespace varnel {

// The controls of the layout (rollback or twist/fan) and the common ones.
std::vector<ControlPlace> curveControlPlaces(bool rollbackLayout, int dpi, int clientWidth, int clientHeight);

// The dialog's first size (before the work area limits it) and its minimum tracking size.
struct CurveDialogSizes {
    int initialWidth, initialHeight;
    int minimumWidth, minimumHeight;
};
CurveDialogSizes curveDialogSizes(int dpi);

}  // namespace varnel
