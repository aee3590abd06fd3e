/*
 * Records host writes from just before the editCurve press, so that onlyBlock sees only the "Edit
 * Color Curve" block. That block comes back reduced to each write's name and value and whether it
 * carried a time. Teardown then requires no live images and no host misuse. The free helpers reach
 * the dialog's state through its DWLP_USER slot, and they place a handle on the canvas with the
 * editor's own plot geometry.
 */
#include "tests/editors/win32/CurveWindowFixture.h"

#include "effect/ParamNames.h"

namespace varnel::test {

void CurveWindow::TearDown() {
    EXPECT_EQ(h_.instance().liveImageCount(), 0);
    EXPECT_TRUE(h_.host().misuses().empty()) << h_.host().misuseReport();
}

void CurveWindow::openEditor(const ModalDialogDriver::Script& script) {
    window_.startRecording();
    window_.pressAndDrive(param::kEditCurve, script);
}

std::vector<BlockWrite> CurveWindow::onlyBlock() {
    std::vector<BlockWrite> inBlock;
    for (const host::ParamWrite& w : window_.onlyBlockWrites("Edit Color Curve"))
        inBlock.push_back({w.param, w.value, w.time.has_value()});
    return inBlock;
}

varnel::CurveEditorState& editorState(HWND dialog) {
    return *reinterpret_cast<varnel::CurveEditorState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

HWND canvasOf(HWND dialog) { return GetDlgItem(dialog, 100); }

varnel::PixelPoint handleOnCanvas(HWND dialog, int i) {
    const varnel::CurveEditorState& state = editorState(dialog);
    RECT client;
    GetClientRect(canvasOf(dialog), &client);
    const varnel::CurvePlotRects rects =
        varnel::curvePlotRects(state.rollbackLayout, state.dpi, {0, 0, client.right, client.bottom});
    const varnel::CurvePoint point = varnel::buildCurvePoints(state).points[i];
    return varnel::plotPixel(rects.plotRect, point.x, point.y);
}

}  // namespace varnel::test
