#pragma once
// One plug-in build in the test host with its real curve editor window: a
// press of editCurve as a user edit opens the modal dialog, which a script
// drives from another thread. The dialog's state is the editor's own
// record, read through the dialog's DWLP_USER slot (same process, same
// header, same compiler).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "editors/CurveEditorState.h"
#include "editors/CurvePlotGeometry.h"
#include "tests/controls/ControlsHost.h"
#include "tests/editors/win32/EditorWindowHost.h"

namespace varnel::test {

struct BlockWrite {
    std::string param;
    host::ParamValue value;
    bool atTime;
};

class CurveWindow : public testing::TestWithParam<InspectorBuild> {
protected:
    CurveWindow() = default;
    // Test builds of the bundles: <folder>/<bundle><suffix>.ofx.bundle.
    CurveWindow(const char* folder, const std::string& suffix)
        : window_(GetParam(), folder ? folder : "", std::string(GetParam().bundle) + suffix) {}

    EditorWindowHost window_{GetParam()};
    ControlsHost& h_ = window_.host();

    void TearDown() override;

    bool rollbackBuild() const { return !isHueTwist(GetParam()); }

    // Presses editCurve with the script at the window; the press returns
    // when the window has closed.
    void openEditor(const ModalDialogDriver::Script& script);

    // The single edit block since the mark, with its writes in order.
    std::vector<BlockWrite> onlyBlock();
    // Nothing written, no block and no message since the mark.
    void expectNothingWritten() { window_.expectNothingWritten(); }
};

varnel::CurveEditorState& editorState(HWND dialog);
HWND canvasOf(HWND dialog);
// Canvas client position of handle i, as the canvas maps it.
varnel::PixelPoint handleOnCanvas(HWND dialog, int i);

}  // namespace varnel::test
