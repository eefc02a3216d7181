// The wireless page while a read of it is out, against the device simulator over real UDP on
// loopback: nothing the page will write takes the user's input until the answer is in, Apply then
// writes what the user chose, Close works meanwhile, and an Apply clicked while Refresh walks the
// secondary SSIDs is refused.

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/wireless/Wirless.h"
#include "platform/forms/Forms.h"
#include "tests/NamedRows.h"
#include "tests/pages/WirlessFixture.h"

namespace {

using hvtest::PrintTo;
using namespace wirlesstest;

class WirlessHoldTest : public WirlessTest {
protected:
    // A WPA-PSK device, its page open and shown.
    TFM_Wirless& openPsk() {
        device("2.5.1.1.1.1", "i 4");
        device("2.5.1.1.4.1", "s secret-phrase");
        TFM_Wirless& p = open();
        p.show();
        return p;
    }
    // Refresh asks for the pass phrase again and its first datagram is lost: the answer comes only
    // with the resend (its time-out shortened to half a second, so that the test need not wait 50 s).
    void refreshLosingThePskRead(TFM_Wirless& p) {
        p.reqCipherPsk->request.timeout = 50;
        p.reqCipherPsk->beforeGetCallback = [this] { ASSERT_TRUE(sim->ok("drop 1")); };
        ASSERT_TRUE(p.Bt_Refresh->userClick());
        p.reqCipherPsk->beforeGetCallback = nullptr;
        ASSERT_TRUE(p.reqCipherPsk->busy);
    }
};

TEST_F(WirlessHoldTest, NothingTakesTheUserUntilThePskReadIsInThenApplyWritesTheirChoice) {
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_Wirless& p = openPsk();
    const int off = p.CbxRadio->indexOf(QStringLiteral("Off"));
    ASSERT_GE(off, 0);
    ASSERT_NE(p.CbxRadio->itemIndex(), off);
    refreshLosingThePskRead(p);
    const size_t mark = sim->logSize();

    // The user types a new pass phrase, switches the radio off and clicks Apply: all refused.
    p.PassPhrasePSKEdit->userSelectAll();
    EXPECT_FALSE(p.PassPhrasePSKEdit->userType(QStringLiteral("typed-phrase")));
    EXPECT_FALSE(p.CbxRadio->userSelect(off));
    EXPECT_FALSE(p.Bt_Apply->userClick());
    ASSERT_TRUE(waitFor([&] { return !p.busy(); }));
    EXPECT_TRUE(pageLog(mark, "SET").empty());
    EXPECT_EQ(p.PassPhrasePSKEdit->text(), u"secret-phrase");

    // Once it is in, the same choices are taken, and Apply writes exactly them.
    p.PassPhrasePSKEdit->userSelectAll();
    ASSERT_TRUE(p.PassPhrasePSKEdit->userType(QStringLiteral("typed-phrase")));
    ASSERT_TRUE(p.CbxRadio->userSelect(off));
    ASSERT_TRUE(p.Bt_Apply->userClick());
    EXPECT_EQ(p.StatusBar->simpleText(), u"Setting Success!");
    const auto written = pageLog(mark, "SET");
    EXPECT_NE(std::find(written.begin(), written.end(), "2.5.1.1.4.1.0=typed-phrase"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "2.3.1.12.1.0=0"), written.end());
    for (const auto& w : written) {
        EXPECT_NE(w, "2.5.1.1.4.1.0=secret-phrase");
        EXPECT_NE(w, "2.3.1.12.1.0=1");
    }
    EXPECT_EQ(sim->command("get " + E + "2.5.1.1.4.1"), "ok s \"typed-phrase\"");
    EXPECT_EQ(sim->command("get " + E + "2.3.1.12.1"), "ok i 0");
}

// The user gives up while the read is out: Close is never held, the hold ends with the page, and
// nothing is written.
TEST_F(WirlessHoldTest, CloseWorksWhileThePskReadIsOut) {
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_Wirless& p = openPsk();
    refreshLosingThePskRead(p);
    const size_t mark = sim->logSize();
    EXPECT_FALSE(p.Bt_Apply->userClick());
    ASSERT_TRUE(p.busy());
    EXPECT_TRUE(p.Bt_Close->isEnabled());
    EXPECT_TRUE(p.Bt_Close->userClick());
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(p.closing());
    EXPECT_FALSE(p.busy());
    EXPECT_TRUE(pageLog(mark, "SET").empty());
}

// Refresh walks the secondary SSIDs synchronously and lets events run after each row; an Apply
// clicked then would write with one row listed. The Refresh that follows a good Apply walks too.
struct WalkCase {
    const char* name;
    bool applyFirst;  // the walk is the Refresh of a good Apply
};

class WirlessRefreshWalk : public WirlessTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WirlessRefreshWalk, ApplyClickedDuringTheWalkIsRefused) {
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_Wirless& p = open();
    p.show();
    ASSERT_GT(p.LV_Multi2->itemCount(), 1);
    int tries = 0;
    bool taken = false;
    // Declared after what it writes, so that it stops before they go.
    QTimer click;
    QObject::connect(&click, &QTimer::timeout, [&] {
        if (!p.reqMultiSsidList->busy) return;
        click.stop();
        ++tries;
        taken = p.Bt_Apply->userClick();
    });
    click.start(2);
    // Every answer a little late: the walk's rows come apart, and the click lands between two.
    ASSERT_TRUE(sim->ok("delay 30"));
    const size_t mark = sim->logSize();
    ASSERT_TRUE((GetParam().applyFirst ? p.Bt_Apply : p.Bt_Refresh)->userClick());
    click.stop();
    ASSERT_TRUE(sim->ok("delay 0"));
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(taken);
    const auto written = pageLog(mark, "SET");
    const auto restarts = std::count(written.begin(), written.end(), std::string("3.3.5.0=4"));
    EXPECT_EQ(restarts, GetParam().applyFirst ? 1 : 0);
    if (!GetParam().applyFirst) {
        EXPECT_TRUE(written.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, WirlessRefreshWalk,
                         ::testing::Values(WalkCase{"Refresh", false}, WalkCase{"RefreshAfterApply", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
