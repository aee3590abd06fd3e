#pragma once
// Where the source preview places its controls: the footer row of buttons
// and coordinate fields, the Preview EV row above it when there is one, and
// the status line above those.
#include <vector>

#include "editors/ControlPlace.h"
#include "editors/SourceView.h"

namespace varnel {

// The controls the client holds (the Preview EV row only with exposure).
std::vector<ControlPlace> sourcePreviewLayout(const PreviewClient& client);

// The smallest window size.
int sourcePreviewMinWindowWidth(int dpi);
int sourcePreviewMinWindowHeight(int dpi);

}  // namespace varnel
