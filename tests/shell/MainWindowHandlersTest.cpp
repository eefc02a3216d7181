// The main window's handlers called directly: the blink run, a failed poll, the status line's
// template, a lock that cannot be made, the capability re-poll plan and what a tick's read leaves in
// a capability field.

#include <functional>
#include <string>

#include <sys/stat.h>

#include <QFile>

#include "tests/support/PageFixture.h"
#include "library/HvClock.h"
#include "library/HvSNMPError.h"
#include "tests/NamedRows.h"
#include "tests/sim/SimProcess.h"

namespace {

using hvtest::PrintTo;

const QColor kLime(0, 255, 0);
const QColor kBlack(0, 0, 0);

class HandlersTest : public PageTest {
protected:
    void TearDown() override {
        HvResetMessageTables();
        HvSetClock({});
        PageTest::TearDown();
    }
    // A window without a device: the handlers alone, no timer running.
    TMainForm& idleForm() {
        TMainForm& form = start({});
        boxes.clear();
        return form;
    }
};

TEST_F(HandlersTest, BlinkRunTogglesLanEveryTickAndWlanEveryFourth) {
    TMainForm& form = idleForm();
    int lanToggles = 0, wlanToggles = 0;
    QColor lan = kLime, wlan = kLime;  // a run starts from lime
    for (int i = 0; i < 24; ++i) {
        form.LedBlinkTimer(nullptr);
        if (form.LED_Lan->brushColor() != lan) ++lanToggles;
        if (form.LED_WLan->brushColor() != wlan) ++wlanToggles;
        lan = form.LED_Lan->brushColor();
        wlan = form.LED_WLan->brushColor();
        EXPECT_EQ(form.LedBlink->enabled(), i < 23) << i;
    }
    EXPECT_EQ(lanToggles, 24);
    EXPECT_EQ(wlanToggles, 6);
    EXPECT_EQ(form.LED_Lan->brushColor(), kLime);
    EXPECT_EQ(form.LED_WLan->brushColor(), kLime);
    EXPECT_EQ(form.LED_Power->brushColor(), kLime);
    EXPECT_EQ(form.LedBlink->tag, 24);
}

TEST_F(HandlersTest, AnswerDuringRunContinuesIt) {
    TMainForm& form = idleForm();
    for (int i = 0; i < 5; ++i) form.LedBlinkTimer(nullptr);
    HvSNMPError ok;
    ok.message = "(HvSNMP++) Ok!";
    form.OnStatusReply(&ok);
    EXPECT_EQ(form.LedBlink->tag, 6);
    form.LedBlink->setEnabled(false);
}

TEST_F(HandlersTest, FailedPollBlacksLedsAndKeepsPolling) {
    TMainForm& form = idleForm();
    HvSNMPError timeout;
    timeout.code = kTimeoutCode;
    timeout.message = "(SNMPClass) SNMP request timed out!";
    form.OnStatusReply(&timeout);
    for (auto* led : {form.LED_Power, form.LED_Lan, form.LED_WLan}) EXPECT_EQ(led->brushColor(), kBlack);
    EXPECT_EQ(form.MainStatusBar->simpleText(), QStringLiteral("(SNMPClass) SNMP request timed out!"));
    EXPECT_EQ(form.lastStatusText, "(SNMPClass) SNMP request timed out!");
    EXPECT_FALSE(form.deviceAnswering());
    EXPECT_TRUE(form.LedStatus->enabled());
    EXPECT_FALSE(form.LedBlink->enabled());
}

TEST_F(HandlersTest, StatusLineFromTemplate) {
    TMainForm& form = idleForm();
    HvSetClock([] { return QDateTime(QDate(2024, 5, 1), QTime(13, 2, 3)); });
    HvSNMPError ok;
    ok.message = "(HvSNMP++) Ok!";
    form.OnStatusReply(&ok);
    EXPECT_EQ(form.lastStatusText, "Get: (HvSNMP++) Ok!. Receive at 01:02:03 PM.");
    EXPECT_TRUE(form.deviceAnswering());
    // A replaced template without the variable list is filled, not cut at a wrong place.
    HvReplaceMessageTable(HvMessageTable::ResultLines, {"[TIME] got [ERROR]"});
    form.OnStatusReply(&ok);
    EXPECT_EQ(form.lastStatusText, "01:02:03 PM got (HvSNMP++) Ok!");
    form.LedBlink->setEnabled(false);
}

TEST_F(HandlersTest, PageVariableClearedWhenPageIsDeleted) {
    TMainForm& form = idleForm();
    QPointer<forms::Form> FM_Page;
    forms::Form* seen = nullptr;
    form.pageOpener = [&](forms::Form& page) {
        seen = FM_Page.data();
        EXPECT_EQ(&page, seen);
        return 0;
    };
    form.openModal(FM_Page, new forms::Form(&form));
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(FM_Page.isNull());
}

TEST_F(HandlersTest, SessionThatCannotStartEndsTheProgram) {
    MainFormEnvironment env;
    env.arguments = {"/I127.0.0.1", "/Rkiwano"};
    env.registry = &registry;
    env.programDir = path("prog/");
    env.lockFolder = path("lock");
    env.bootCounterDir = path("no/such/folder/");
    TMainForm form(env);
    EXPECT_TRUE(form.refused());
    EXPECT_NE(form.exitCode(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.isEmpty());
    EXPECT_EQ(form.statusRequest, nullptr);
    EXPECT_FALSE(form.LedStatus->enabled());
    EXPECT_FALSE(form.Timer1->enabled());
}

struct LockFolderCase {
    const char* name;
    // Makes what stands at the lock folder's place.
    std::function<bool(const std::string& folder)> make;
};

class LockFailure : public HandlersTest, public ::testing::WithParamInterface<LockFolderCase> {};

// A lock that cannot be made is no second instance: the box says what failed, naming the folder,
// and the module does not start.
TEST_P(LockFailure, BoxSaysWhatFailed) {
    const std::string folder = path("badlock");
    ASSERT_TRUE(GetParam().make(folder));
    MainFormEnvironment env;
    env.arguments = {"/I127.0.0.1", "/Rkiwano"};
    env.registry = &registry;
    env.programDir = path("prog/");
    env.lockFolder = folder;
    env.bootCounterDir = path("");
    TMainForm form(env);
    EXPECT_TRUE(form.refused());
    EXPECT_NE(form.exitCode(), 0);
    EXPECT_EQ(form.statusRequest, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text, QString::fromStdString(AlreadyRunningMessage));
    EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(folder))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("lock"))) << boxes[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LockFailure,
                         ::testing::Values(LockFolderCase{"FolderIsAFile",
                                                          [](const std::string& folder) {
                                                              QFile file(QString::fromStdString(folder));
                                                              return file.open(QIODevice::WriteOnly);
                                                          }},
                                           // As a folder another user made under /tmp would be to this one.
                                           LockFolderCase{"FolderOthersMayWrite",
                                                          [](const std::string& folder) {
                                                              return ::mkdir(folder.c_str(), 0700) == 0 &&
                                                                     ::chmod(folder.c_str(), 0777) == 0;
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CapabilityPollPlan, ClearsOnEighthTickThenEverySeventh) {
    int32_t ticks = 0;
    std::array<bool, kProbeCount> answered{};
    std::vector<int> clearing;
    for (int n = 1; n <= 22; ++n) {
        const auto plan = CapabilityPoll::tick(ticks, answered);
        if (plan.clear) clearing.push_back(n);
        EXPECT_EQ(plan.probes.size(), size_t(kProbeCount)) << n;  // the two read-once probes not answered yet
    }
    EXPECT_EQ(clearing, (std::vector<int>{8, 15, 22}));
    answered[14] = true;
    auto plan = CapabilityPoll::tick(ticks, answered);
    EXPECT_EQ(plan.probes.size(), size_t(kProbeCount - 1));
    answered[15] = true;
    plan = CapabilityPoll::tick(ticks, answered);
    EXPECT_EQ(plan.probes.size(), size_t(kRepolledProbes));
}

// A slow device: a read still out is not sent again, neither a re-polled one nor one read once whose
// first answer is still coming (a second read's late answer would overwrite the first).
TEST(CapabilityPollPlan, AProbeWhoseReadIsOutIsNotSentAgain) {
    int32_t ticks = 0;
    std::array<bool, kProbeCount> answered{};
    std::array<bool, kProbeCount> busy{};
    busy[3] = true;
    busy[15] = true;
    const auto plan = CapabilityPoll::tick(ticks, answered, busy);
    std::vector<int> expected;
    for (int i = 0; i < kProbeCount; ++i)
        if (i != 3 && i != 15) expected.push_back(i);
    EXPECT_EQ(plan.probes, expected);
    EXPECT_EQ(ticks, 1);
}

const std::string kCap = "1.3.6.1.4.1.47011.11.37.4.99.1.1.";

struct TickCase {
    const char* name;
    std::string fault;  // the device's answer to the tick's read of clustersupported
    bool clearing;      // the tick is a clearing tick
    const char* field;  // Ed_IfCluster once that read has ended
};

class CapabilityTick : public HandlersTest, public ::testing::WithParamInterface<TickCase> {};

// A tick's read of Ed_IfCluster: the field keeps the device's last value while the read is out. Then
// a value replaces it, and on a clearing tick an answer that the device lacks the object empties it;
// on another tick such an answer, and on any tick a read that goes unanswered, leaves the last value.
TEST_P(CapabilityTick, FieldKeepsTheLastAnswerUntilTheNextAnswer) {
    const TickCase& c = GetParam();
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << sim.error();
    writeIni("127.0.0.1", "AgentPort=" + std::to_string(sim.port()) + "\r\n");
    TMainForm& form = start({"/I127.0.0.1", "/Rkiwano"});
    form.Timer1->setEnabled(false);
    CapabilityProbe& probe = *form.probeRequests[11];
    ASSERT_TRUE(waitFor([&] { return !probe.busy && form.Ed_IfCluster->text() == u"1"; }));
    probe.request.timeout = 30;
    probe.request.retries = 0;
    ASSERT_EQ(sim.command(c.fault), "ok");
    form.pollTicks = c.clearing ? 7 : 3;
    form.Timer1Timer(nullptr);
    ASSERT_TRUE(probe.busy);
    EXPECT_EQ(form.Ed_IfCluster->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Ed_FwVer->text(), QStringLiteral("v2.20.01"));
    ASSERT_TRUE(waitFor([&] { return !probe.busy; }));
    EXPECT_EQ(form.Ed_IfCluster->text(), QString::fromLatin1(c.field));
    EXPECT_EQ(sim.command("reset"), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, CapabilityTick,
    ::testing::Values(TickCase{"NewValue", "set " + kCap + "16.0 i 0", true, "0"},
                      TickCase{"LackedOnClearingTick", "error " + kCap + "16.0 noSuchName get", true, ""},
                      TickCase{"LackedOnOtherTick", "error " + kCap + "16.0 noSuchName get", false, "1"},
                      TickCase{"UnansweredOnClearingTick", "silence 60000", true, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A probe that cannot be built says why in the status line, and that is the last status text too.
TEST_F(HandlersTest, ProbeThatCannotBeBuiltIsTheLastStatusText) {
    TMainForm& form = start({"/I", "/Rkiwano"});
    ASSERT_FALSE(form.refused());
    form.Timer1->setEnabled(false);
    form.LedStatus->setEnabled(false);
    form.OnStatusReply(nullptr);
    form.LedStatus->setEnabled(false);
    form.LedBlink->setEnabled(false);
    ASSERT_NE(form.lastStatusText, HvMessageText(HvMessageTable::Own, 9));
    form.Timer1Timer(nullptr);
    EXPECT_EQ(form.MainStatusBar->simpleText().toStdString(), HvMessageText(HvMessageTable::Own, 9));
    EXPECT_EQ(form.lastStatusText, HvMessageText(HvMessageTable::Own, 9));
}

}  // namespace

namespace {

TEST_F(HandlersTest, PageItemShowsItsMenuAndOpeningRunsTheRules) {
    TMainForm& form = idleForm();
    EXPECT_FALSE(form.advanced2->visible());
    EXPECT_TRUE(form.Help1->visible());
    form.adMode1 = form.addPageItem(form.advanced2, QStringLiteral("Mode"));
    form.Ad_MultiSSID = form.addPageItem(form.advanced2, QStringLiteral("Multi-SSID"));
    EXPECT_TRUE(form.advanced2->visible());
    form.Ed_FwVer->setText(QStringLiteral("v2.20.01"));
    emit form.advanced2->menu()->aboutToShow();
    EXPECT_FALSE(form.adMode1->visible());
    EXPECT_TRUE(form.Ad_MultiSSID->visible());
    form.Ed_FwVer->setText(QStringLiteral("v2.31"));
    emit form.advanced2->menu()->aboutToShow();
    EXPECT_TRUE(form.adMode1->visible());
    EXPECT_FALSE(form.Ad_MultiSSID->visible());
}

}  // namespace
