/*
 * Exercises the timeline, progress, message and dialog suites against a host whose config fixes
 * the current time at 4, the bounds at -10 to 250, and the answer to questions as No. Each test
 * checks the returned statuses and the host's records. Where a test makes one call with a bad
 * handle, exactly one misuse must follow.
 */
#include <gtest/gtest.h>

#include "host/suites/Suites.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

// printMisuses off keeps each test's single expected misuse out of the output.
HostConfig withTimeLine() {
    HostConfig config;
    config.printMisuses = false;
    config.currentTime = 4.0;
    config.firstTime = -10.0;
    config.lastTime = 250.0;
    config.questionReply = kOfxStatReplyNo;
    return config;
}

TEST(SmallSuitesTest, TheTimeLineIsTheHostsCurrentTime) {
    FakeSession session(withTimeLine());
    Instance& instance = session.create();
    const OfxTimeLineSuiteV1* timeLine = suites::timeLineSuite();
    double now = 0.0, first = 0.0, last = 0.0;
    ASSERT_EQ(timeLine->getTime(instance.handle(), &now), kOfxStatOK);
    EXPECT_EQ(now, 4.0);
    // gotoTime changes the host's current time and logs the move.
    ASSERT_EQ(timeLine->gotoTime(instance.handle(), 30.0), kOfxStatOK);
    EXPECT_EQ(session.host.currentTime(), 30.0);
    EXPECT_EQ(session.host.timeLineGotos(), (std::vector<double>{30.0}));
    ASSERT_EQ(timeLine->getTimeBounds(instance.handle(), &first, &last), kOfxStatOK);
    EXPECT_EQ(first, -10.0);
    EXPECT_EQ(last, 250.0);
    // A null instance handle is refused; this is the one misuse counted below.
    EXPECT_EQ(timeLine->getTime(nullptr, &now), kOfxStatErrBadHandle);
    EXPECT_EQ(session.host.misuses().size(), 1u);
}

TEST(SmallSuitesTest, ProgressIsRecordedAndAnAbortAsksThePluginToStop) {
    FakeSession session(withTimeLine());
    Instance& instance = session.create();
    const OfxProgressSuiteV2* progress = suites::progressSuiteV2();
    ASSERT_EQ(progress->progressStart(instance.handle(), "Analysing", "fake.progress"), kOfxStatOK);
    EXPECT_EQ(progress->progressUpdate(instance.handle(), 0.25), kOfxStatOK);
    instance.setAbort(true);
    // Once abort is set, the update answers ReplyNo, which tells the plug-in to stop. The update
    // is still recorded, as events[2] shows.
    EXPECT_EQ(progress->progressUpdate(instance.handle(), 0.5), kOfxStatReplyNo);
    ASSERT_EQ(progress->progressEnd(instance.handle()), kOfxStatOK);
    const std::vector<ProgressEvent> events = session.host.progressEvents();
    // Start, the 0.25 update, the 0.5 update and end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "start");
    EXPECT_EQ(events[0].label, "Analysing");
    EXPECT_EQ(events[2].progress, 0.5);
    EXPECT_EQ(events[3].kind, "end");
    int notAnInstance = 0;
    // The address of a local int is not an instance handle; this is the test's one misuse.
    EXPECT_EQ(suites::progressSuiteV1()->progressUpdate(&notAnInstance, 1.0), kOfxStatErrBadHandle);
    EXPECT_EQ(session.host.misuses().size(), 1u);
}

TEST(SmallSuitesTest, MessagesKeepTheirTargetAndQuestionsGetTheConfiguredReply) {
    FakeSession session(withTimeLine());
    Instance& instance = session.create();
    const OfxMessageSuiteV2* messages = suites::messageSuite();
    // The format is printf-style: "%d%%" with 50 gives "50%". A null handle is recorded with
    // target "none".
    EXPECT_EQ(messages->message(nullptr, kOfxMessageMessage, "a", "%d%%", 50), kOfxStatOK);
    // A question gets the configured reply, No.
    EXPECT_EQ(messages->message(instance.handle(), kOfxMessageQuestion, "b", "Sure?"), kOfxStatReplyNo);
    EXPECT_EQ(messages->setPersistentMessage(instance.handle(), kOfxMessageError, "c", "stuck"), kOfxStatOK);
    // A descriptor handle is refused for a persistent message; this is the one misuse.
    EXPECT_EQ(messages->setPersistentMessage(session.plugin.descriptor().handle(), kOfxMessageError, "d", "x"),
              kOfxStatErrBadHandle);
    EXPECT_EQ(messages->clearPersistentMessage(instance.handle()), kOfxStatOK);
    std::vector<MessageRecord> records = session.host.messages();
    // Only the last three records are kept, which the test expects to be the plain message, the
    // question and the persistent message.
    records.erase(records.begin(), records.end() - 3);
    EXPECT_EQ(records[0].text, "50%");
    EXPECT_EQ(records[0].target, "none");
    EXPECT_EQ(records[1].target, "instance");
    EXPECT_TRUE(records[2].persistent);
    EXPECT_EQ(records[2].id, "c");
    EXPECT_EQ(session.host.misuses().size(), 1u);
}

TEST(SmallSuitesTest, DialogRequestsAreCountedWhenTheSuiteIsOffered) {
    FakeSession session(withTimeLine());
    // The dialog suite is expected to be offered under this config, hence the non-null assert
    // before it is used.
    const OfxDialogSuiteV1* dialog = static_cast<const OfxDialogSuiteV1*>(session.host.fetchSuite(kOfxDialogSuite, 1));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->RequestDialog(nullptr), kOfxStatOK);
    EXPECT_EQ(dialog->NotifyRedrawPending(), kOfxStatOK);
    // Each request is counted once.
    EXPECT_EQ(session.host.dialogRequests(), 1);
    EXPECT_EQ(session.host.redrawRequests(), 1);
}

}  // namespace
}  // namespace varnel::host::test
