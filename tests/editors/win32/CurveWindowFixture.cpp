#include "tests/editors/win32/CurveWindowFixture.h"

#include "effect/ParamNames.h"

namespace varnel::test {

void CurveWindow::TearDown() {
    EXPECT_EQ(h_.instance().liveImageCount(), 0);
    EXPECT_TRUE(h_.host().misuses().empty()) << h_.host().misuseReport();
}

void CurveWindow::openEditor(DialogDriver::Script script) {
    h_.instance().clearRecords();
    h_.mark();
    DialogDriver driver(std::move(script));
    EXPECT_EQ(h_.instance().pressButton(param::kEditCurve), kOfxStatOK);
    driver.finish();
    EXPECT_TRUE(driver.found()) << "no curve window opened";
    EXPECT_FALSE(driver.timedOut()) << "the script left the window open";
}

std::vector<BlockWrite> CurveWindow::onlyBlock() {
    const std::vector<host::EditBlock> blocks = h_.instance().editBlocks();
    EXPECT_EQ(blocks.size(), 1u);
    if (blocks.size() != 1) return {};
    EXPECT_EQ(blocks[0].name, "Edit Color Curve");
    EXPECT_TRUE(blocks[0].closed);
    const std::vector<host::ParamWrite> writes = h_.instance().paramWrites();
    std::vector<BlockWrite> inBlock;
    for (int index : blocks[0].writes)
        inBlock.push_back({writes[index].param, writes[index].value, writes[index].time.has_value()});
    return inBlock;
}

void CurveWindow::expectNothingWritten() {
    EXPECT_TRUE(h_.instance().editBlocks().empty());
    EXPECT_TRUE(h_.writesSinceMark().empty());
    EXPECT_TRUE(h_.messagesSinceMark().empty());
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

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
        Sleep(5);
    }
    return true;
}

}  // namespace varnel::test
