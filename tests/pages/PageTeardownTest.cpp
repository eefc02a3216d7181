// The end of pages whose walks are still out, against the device simulator over real UDP on
// loopback: the DHCP page deleted while it hides and waits for its walks, also by the main window
// closing while a write of the page is out, a wait that a listed row let run, and the filter MAC
// window's bounded close, which holds for the whole close; a write of either answered after the
// user has closed it.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "library/HvSNMPRequest.h"
#include "library/HvSNMPSession.h"
#include "module/Main.h"
#include "pages/Pages.h"
#include "pages/admin/Dhcp.h"
#include "pages/wireless/Filermac.h"
#include "platform/forms/Forms.h"
#include "tests/NamedRows.h"
#include "tests/support/PageUnderTest.h"
#include "tests/support/WhenShown.h"

namespace {

using hvtest::PrintTo;

class DhcpTeardownTest : public PageUnderTest<TFM_DHCP> {};

// Closed during slow walks the page hides and waits; the program then ends and deletes it. Its
// close timer and the static pool's completions must not outlive the walks they look at, whatever
// order the walks end in.
TEST_F(DhcpTeardownTest, DeletedWhileItWaitsForItsWalks) {
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_DHCP& p = makePage();
    ASSERT_TRUE(waitFor([&] { return !p.requestsBusy(); }));
    ASSERT_TRUE(sim->ok("delay 400"));
    p.Bt_RefreshStaticPoolClick(nullptr);
    p.Bt_RefreshDynamicPoolClick(nullptr);
    p.Bt_RfrshClick(nullptr);
    ASSERT_TRUE(p.reqCurStatic->busy && p.reqCurDynamic->busy && p.reqStatic->busy);
    p.close();
    ASSERT_FALSE(p.isVisible());
    ASSERT_TRUE(p.Timer->enabled());
    const uint64_t dead = HvSNMPRequest::deadOwnerDeliveries();
    QElapsedTimer clock;
    clock.start();
    page.reset();
    // One wait for all the answers still out, not one per walk.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(FM_StaticIP.isNull());
    EXPECT_EQ(HvSNMPRequest::deadOwnerDeliveries(), dead);
}

// A handler due while the first lease row is listed waits for the page's walks: the walks go on
// under its wait, the one whose row was being listed too.
TEST_F(DhcpTeardownTest, WalksEndUnderAWaitDueWhileALeaseRowIsListed) {
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_DHCP& p = makePage();
    ASSERT_TRUE(waitFor([&] { return !p.requestsBusy(); }));
    bool ran = false, endedUnder = false;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&] {
        endedUnder = waitFor([&] { return !p.requestsBusy(); }, 5000);
        ran = true;
    });
    // A row is in the list before the walk asks for the next one.
    QObject::connect(p.LV_DynPool->model(), &QAbstractItemModel::rowsInserted, &due, [&] {
        if (!ran && !due.isActive()) due.start(0);
    });
    p.Bt_RefreshDynamicPoolClick(nullptr);
    p.Bt_RefreshStaticPoolClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return ran; }, 30000));
    EXPECT_TRUE(endedUnder) << p.LV_DynPool->itemCount() << " dynamic and " << p.LV_StaticPool->itemCount()
                            << " static leases listed when the wait ended";
    ASSERT_TRUE(waitFor([&] { return !p.requestsBusy(); }));
    EXPECT_EQ(p.LV_DynPool->itemCount(), 2);
    EXPECT_EQ(p.LV_StaticPool->itemCount(), 1);
}

const std::string kDhcp = "1.3.6.1.4.1.47011.11.37.4.2.7.";
const std::string kStaticPool = kDhcp + "3.1.";

HvPageEntry dhcpEntry() {
    for (const HvPageEntry& e : HvPages())
        if (std::string(e.item) == "adDHCPServer2") return e;
    return {};
}

// Del on a slow device: the entry's write is still out when its waiting dialog ends, and so are the
// lease walks refreshed then. The user closes the page, which hides and waits; the main window then
// closes and the page goes. The write's answer comes while the walks' answers are still due: it
// must find the page ended, not list the pool again through walks that are gone, and the page goes
// without waiting for the walks.
TEST_F(DhcpTeardownTest, MainWindowClosedWhileItsWriteAndWalksAreOut) {
    ASSERT_TRUE(startSim()) << sim->error();
    ASSERT_TRUE(sim->ok("static-pool 3"));
    ASSERT_TRUE(sim->ok("set " + kDhcp + "1.0 i 1"));  // the server on
    // No request gives up before its late answer.
    HvSNMPSession::defaults.timeout = 800;
    const auto defaults = HvSNMPSession::defaults;
    TMainForm& window = start({}, {dhcpEntry()});
    HvSNMPSession::defaults = defaults;
    window.lastStatusCode = 0;
    window.show();
    bool writeOut = false, hiddenAndWaiting = false;
    size_t closedAt = 0;
    QElapsedTimer clock;
    window.pageOpener = [&](forms::Form& f) {
        auto& p = static_cast<TFM_DHCP&>(f);
        whenShown(&f, [&] {
            // Whatever fails here, the main window closes: the page's loop must end.
            if (waitFor([&] { return !p.requestsBusy() && !p.reqCluster->busy; }) &&
                p.PageControl1->userSelectTab(1) && p.User_ListView->itemCount() == 3) {
                p.User_ListView->setSelected(p.User_ListView->item(1));
                EXPECT_TRUE(sim->ok("delay 2500 1"));  // the entry's write
                // The device holds every request while it takes a write: the waiting dialog's own
                // read gives up soon, so that the dialog ends before the write's answer.
                HvSNMPSession::defaults.timeout = 10;
                p.Bt_Del->userClick();
                HvSNMPSession::defaults = defaults;
                writeOut = p.reqStatic->busy;
                // Held behind the write: the dialog's read and its resend, then the first step of
                // each lease walk.
                EXPECT_TRUE(sim->ok("delay 2000 4"));
                p.Bt_RefreshStaticPoolClick(nullptr);
                p.Bt_RefreshDynamicPoolClick(nullptr);
                p.close();
                hiddenAndWaiting = waitFor([&] { return !p.isVisible(); }, 2000) && p.reqCurStatic->busy &&
                                   p.reqCurDynamic->busy && p.reqStatic->busy;
            }
            closedAt = sim->logSize();
            clock.start();
            window.close();
        });
        return f.showModal();
    };
    ASSERT_TRUE(window.pageItem("adDHCPServer2")->userClick());
    const qint64 gone = clock.elapsed();
    // The scenario needs the write still out when the page closes; where the machine's timing did not
    // give that, the test has nothing to show.
    if (!writeOut) GTEST_SKIP() << "the write was answered before the page closed";
    EXPECT_TRUE(hiddenAndWaiting);
    EXPECT_TRUE(FM_DHCP.isNull());
    EXPECT_LT(gone, 1500) << "the page waited " << gone << " ms for its walks";
    // Every late answer has come, the walks' last: nothing of the page asked the device anything
    // after the main window closed.
    const auto answered = [&](const std::string& prefix) {
        for (const SimLogLine& l : sim->requests(closedAt))
            if (l.asked.rfind(prefix, 0) == 0) return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] {
        return answered(kDhcp + "4.1.") && answered(kDhcp + "4.2.");
    }));
    for (const SimLogLine& l : sim->requests(closedAt))
        EXPECT_FALSE(l.op != "SET" && l.asked.rfind(kStaticPool, 0) == 0) << l.op << " " << l.asked;
}

class FilterMacTeardownTest : public PageUnderTest<TFM_FilterMAC> {
protected:
    void SetUp() override {
        // The window's close timer keeps real time: its bound is the one a user sees.
        const double scale = forms::Application::timeScale();
        PageUnderTest::SetUp();
        forms::Application::setTimeScale(scale);
    }
};

// Both walks stall on a silent device with a long time-out: the window waits its bound of 6 s and
// then closes, and the requests' end adds no wait of its own on top of it.
TEST_F(FilterMacTeardownTest, BoundedCloseHoldsForTheWholeClose) {
    ASSERT_TRUE(startSim()) << sim->error();
    HvSNMPSession::defaults.timeout = 1500;  // 15 s, twice
    ASSERT_TRUE(sim->ok("silence 60000"));
    TFM_FilterMAC& p = makePage(1);
    ASSERT_TRUE(p.reqTable->busy && p.reqUsers->busy);
    whenShown(&p, [&] { p.close(); });
    QElapsedTimer clock;
    clock.start();
    p.showModal();
    const qint64 closed = clock.elapsed();
    page.reset();
    EXPECT_GE(closed, 5000);
    EXPECT_LT(clock.elapsed(), 9000) << "the close waited " << clock.elapsed() << " ms";
}

// A window that hides to close once its answers are in, closed by the user while a Del's write is
// out. The write's answer comes after the close: it lists nothing again (no walk of the window's
// lists goes out, however long the device would take), and the window goes once the write is
// answered rather than hold the main window under a window nobody sees until a last row.
struct WriteAtClose {
    const char* name;
    double timeScale;
    std::vector<std::string> lists;  // the columns the window walks
    std::function<bool(SimProcess& sim)> device;
    // Makes the window as its owner does and has run show it modally.
    std::function<void(TMainForm& main, const std::function<int(forms::Form&)>& run)> open;
    std::function<bool(forms::Form& window)> listed;
    // Del of a listed row, its write answered kWriteLateMs late; true when it is still out after the
    // click.
    std::function<bool(forms::Form& window, SimProcess& sim)> del;
};

constexpr int kWriteLateMs = 1500;
const std::string kWriteLate = "delay " + std::to_string(kWriteLateMs) + " 1";

class WriteAnsweredAfterTheClose : public PageTest, public ::testing::WithParamInterface<WriteAtClose> {};

TEST_P(WriteAnsweredAfterTheClose, ListsNothingAgainAndTheWindowGoes) {
    const WriteAtClose& c = GetParam();
    TMainForm& window = idleMain();
    ASSERT_TRUE(startSim()) << sim->error();
    // No request gives up before its late answer.
    HvSNMPSession::defaults.timeout = 300;
    ASSERT_TRUE(c.device(*sim)) << sim->error();
    forms::Application::setTimeScale(c.timeScale);
    bool writeOut = false;
    size_t closedAt = 0;
    QElapsedTimer sinceClose;
    c.open(window, [&](forms::Form& f) {
        whenShown(&f, [&] {
            // Whatever fails here, the window closes: its loop must end.
            if (waitFor([&] { return c.listed(f); })) writeOut = c.del(f, *sim);
            // Whatever the window asks from here on is answered slowly: a walk would take seconds.
            EXPECT_TRUE(sim->ok("delay 300"));
            closedAt = sim->logSize();
            sinceClose.start();
            f.close();
        });
        return f.showModal();
    });
    const qint64 closeTook = sinceClose.elapsed();
    ASSERT_TRUE(writeOut) << "the write was answered before the close";
    EXPECT_LT(closeTook, kWriteLateMs + 1000) << "the hidden window stayed " << closeTook << " ms";
    ASSERT_TRUE(sim->ok("delay 0"));
    ASSERT_TRUE(waitFor([&] { return sim->command("held") == "ok 0"; }));
    for (const SimLogLine& l : sim->requests(closedAt))
        for (const std::string& list : c.lists)
            EXPECT_FALSE(l.op == "GETNEXT" && l.asked.rfind(list, 0) == 0)
                << "walked after the close: " << l.asked;
}

const std::string kMacTables = "1.3.6.1.4.1.47011.11.37.4.2.4.2.";

const WriteAtClose kWritesAtClose[] = {
    // The waiting dialog of the Del counts in milliseconds.
    {"DhcpStaticPool",
     0.02,
     {kStaticPool},
     [](SimProcess& sim) { return sim.ok("static-pool 3") && sim.ok("set " + kDhcp + "1.0 i 1"); },
     [](TMainForm& main, const auto& run) {
         main.pageOpener = run;
         main.openPage(FM_DHCP, [](TMainForm& m) { return new TFM_DHCP(m); });
     },
     [](forms::Form& f) {
         auto& p = static_cast<TFM_DHCP&>(f);
         return !p.requestsBusy() && !p.reqCluster->busy;
     },
     [](forms::Form& f, SimProcess& sim) {
         auto& p = static_cast<TFM_DHCP&>(f);
         if (!p.PageControl1->userSelectTab(1) || p.User_ListView->itemCount() < 2) return false;
         p.User_ListView->setSelected(p.User_ListView->item(1));
         if (!sim.ok(kWriteLate)) return false;
         // The device holds every request while it takes a write: the waiting dialog's own read
         // gives up soon, so that the dialog ends before the write's answer.
         const auto defaults = HvSNMPSession::defaults;
         HvSNMPSession::defaults.timeout = 10;
         p.Bt_Del->userClick();
         HvSNMPSession::defaults = defaults;
         return bool(p.reqStatic->busy);
     }},
    // The window's close timer keeps real time: its bound is the one a user sees.
    {"FilterMacTable",
     1.0,
     {kMacTables},
     [](SimProcess& sim) {
         return sim.ok("set " + kMacTables + "1.2.1.1 x 0011AABBCC01") &&
                sim.ok("set " + kMacTables + "1.2.1.2 x 0011AABBCC02");
     },
     [](TMainForm& main, const auto& run) {
         auto window = std::make_unique<TFM_FilterMAC>(main, 1);
         run(*window);
     },
     [](forms::Form& f) { return !static_cast<TFM_FilterMAC&>(f).requestsBusy(); },
     [](forms::Form& f, SimProcess& sim) {
         auto& p = static_cast<TFM_FilterMAC&>(f);
         if (!p.User_ListView->userClickItem(1) || !sim.ok(kWriteLate)) return false;
         p.Bt_Del->userClick();
         return bool(p.reqTable->busy);
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, WriteAnsweredAfterTheClose, ::testing::ValuesIn(kWritesAtClose),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
