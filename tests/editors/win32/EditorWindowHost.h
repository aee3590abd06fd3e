#pragma once
// A plug-in in the test host whose editor button opens a real window, driven
// from another thread while the press runs the modal loop on this one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controls/ControlsHost.h"
#include "tests/editors/win32/ModalDialogDriver.h"
#include "tests/editors/win32/WindowInput.h"

namespace varnel::test {

class EditorWindowHost {
public:
    explicit EditorWindowHost(const InspectorBuild& build = inspectorBuilds()[0]) : h_(build) {}
    // A bundle of that name in that folder (a probe build of `build`).
    EditorWindowHost(const InspectorBuild& build, const std::string& folder, const std::string& bundleName)
        : h_(build, host::ChangeDelivery::AfterAction, {}, folder, bundleName) {}

    ControlsHost& host() { return h_; }

    // Forgets what happened so far: the writes and blocks checked next are the press's.
    void startRecording() {
        h_.instance().clearRecords();
        h_.mark();
    }

    // Presses the button as a user edit and drives the window it opens with
    // the script; returns when the window has closed.
    void pressAndDrive(const std::string& button, const ModalDialogDriver::Script& script) {
        ModalDialogDriver driver(script);
        EXPECT_EQ(h_.instance().pressButton(button), kOfxStatOK) << button;
        driver.finish();
        EXPECT_TRUE(driver.sawDialog()) << button << " opened no window";
        EXPECT_FALSE(driver.timedOut()) << button << ": the script did not close its window";
    }

    // Presses the button where no window should show (a script closes one that does).
    void pressWithoutWindow(const std::string& button) {
        ModalDialogDriver driver([](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
        EXPECT_EQ(h_.instance().pressButton(button), kOfxStatOK) << button;
        driver.finish();
        EXPECT_FALSE(driver.sawDialog()) << button << " opened a window";
    }

    // Since startRecording: that warning alone, no write and no edit block.
    void expectOnlyWarning(const std::string& id, const std::string& text) {
        const std::vector<host::MessageRecord> messages = h_.messagesSinceMark();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].type, kOfxMessageWarning);
        EXPECT_EQ(messages[0].id, id);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_TRUE(h_.writesSinceMark().empty());
        EXPECT_TRUE(h_.instance().editBlocks().empty());
    }

    // The writes of the one edit block since startRecording, which has that name.
    std::vector<host::ParamWrite> onlyBlockWrites(const std::string& name) {
        const std::vector<host::EditBlock> blocks = h_.instance().editBlocks();
        EXPECT_EQ(blocks.size(), 1u);
        if (blocks.size() != 1) return {};
        EXPECT_EQ(blocks[0].name, name);
        EXPECT_TRUE(blocks[0].closed);
        const std::vector<host::ParamWrite> writes = h_.instance().paramWrites();
        std::vector<host::ParamWrite> inBlock;
        for (int index : blocks[0].writes) inBlock.push_back(writes[index]);
        return inBlock;
    }

    void expectNothingWritten() {
        EXPECT_TRUE(h_.instance().editBlocks().empty());
        EXPECT_TRUE(h_.writesSinceMark().empty());
        EXPECT_TRUE(h_.messagesSinceMark().empty());
    }

private:
    ControlsHost h_;
};

inline std::vector<std::string> paramNames(const std::vector<host::ParamWrite>& writes) {
    std::vector<std::string> names;
    for (const host::ParamWrite& w : writes) names.push_back(w.param);
    return names;
}

}  // namespace varnel::test
