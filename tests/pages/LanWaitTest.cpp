// The LAN page's Apply while it waits for the static pool, against the device simulator over real
// UDP on loopback: the page takes no input then, writes what it checked, and an AP-domain answer
// that comes meanwhile enables or disables the address fields only as of the end of Apply.

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "pages/admin/Lan.h"
#include "platform/forms/Forms.h"
#include "tests/NamedRows.h"
#include "tests/support/PageUnderTest.h"

namespace {

using hvtest::PrintTo;
const std::string E = "1.3.6.1.4.1.47011.11.37.4.";
const std::string kIPAddress = E + "1.2.2.0";
const std::string kGetIPFrom = E + "1.2.1.0";
const std::string kClusterAction = E + "2.12.1.1.1.2.1";

class LanWaitTest : public PageUnderTest<TFM_LanCfg> {
protected:
    // The page on a device with two reserved addresses, nobody answering on newAddress, read to its
    // end; newAddress typed.
    TFM_LanCfg& openWithNewAddress(const QString& newAddress) {
        prober.silent(newAddress.toStdString());
        EXPECT_TRUE(sim->ok("static-pool 2"));
        TFM_LanCfg& p = makePage();
        EXPECT_TRUE(waitFor([&] { return !p.reqPool->busy && !p.reqCluster->busy; }));
        p.ED_IpAddr->setText(newAddress);
        return p;
    }
    // Runs act once, while Apply waits for the static pool's walk after its judging dialog.
    static void duringThePoolWait(QTimer& poll, TFM_LanCfg& p, const std::function<bool()>& act) {
        QObject::connect(&poll, &QTimer::timeout, [&poll, &p, act] {
            if (!p.reqStatic->busy || p.waiting()) return;
            if (act()) poll.stop();
        });
        poll.start(5);
    }
};

// The walk outlasts the judging wait: until it has ended and the address is written, the page's
// fields and Apply take nothing (Cancel does), and the write carries the address that was checked.
TEST_F(LanWaitTest, FieldsAreHeldWhileThePoolIsRead) {
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_LanCfg& p = openWithNewAddress(QStringLiteral("127.0.0.52"));
    bool seen = false;
    bool held = false;
    QTimer poll;  // declared after what it writes, so that it stops before they go
    duringThePoolWait(poll, p, [&] {
        seen = true;
        held = p.busy() && !p.ED_IpAddr->isEnabled() && !p.CB_IPFrom->isEnabled() &&
               !p.ED_SubMask->isEnabled() && !p.BT_LanCfgOk->isEnabled() && p.BT_LanCfgCancel->isEnabled();
        // What the user tries meanwhile reaches nothing.
        p.ED_IpAddr->userType(QStringLiteral("9"));
        p.CB_IPFrom->userSelect(1);
        return true;
    });
    ASSERT_TRUE(sim->ok("delay 300 9"));
    const size_t mark = sim->logSize();
    p.BT_LanCfgOk->userClick();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(held);
    EXPECT_TRUE(hasSet(mark, kIPAddress, "127.0.0.52"));
    EXPECT_TRUE(hasSet(mark, kGetIPFrom, "1"));
    EXPECT_EQ(prober.asked, std::vector<std::string>{"127.0.0.52"});
    EXPECT_FALSE(p.busy());
    EXPECT_TRUE(p.ED_IpAddr->isEnabled());
}

// The AP-domain state is read again (as each Apply ends by doing) and answers while Apply waits for
// the pool. "Escape" enables the address fields and "Join" disables them: while Apply holds the page
// the user reaches neither, and once it ends the fields are as the answer left them, not as they
// were before Apply.
struct DomainAnswer {
    const char* name;
    int action;          // adClusterAction: 1 Join, 2 Escape
    bool editableAfter;  // the address fields once Apply has ended
};

class LanDomainAnswer : public LanWaitTest, public ::testing::WithParamInterface<DomainAnswer> {};

TEST_P(LanDomainAnswer, TakesEffectOnlyOnceApplyEnds) {
    const DomainAnswer& c = GetParam();
    ASSERT_TRUE(startSim()) << sim->error();
    TFM_LanCfg& p = openWithNewAddress(QStringLiteral("127.0.0.52"));
    ASSERT_TRUE(p.ED_IpAddr->isEnabled());
    ASSERT_TRUE(sim->ok("set " + kClusterAction + " i " + std::to_string(c.action)));
    bool asked = false;
    bool answered = false;
    bool heldAfterAnswer = false;
    bool typed = true;
    QTimer poll;  // declared after what it writes, so that it stops before they go
    duringThePoolWait(poll, p, [&] {
        if (!asked) {
            asked = true;
            p.reqCluster->get();
            return false;
        }
        if (p.reqCluster->busy) return false;
        answered = true;
        heldAfterAnswer = !p.ED_IpAddr->isEnabled() && !p.CB_IPFrom->isEnabled();
        typed = p.ED_IpAddr->userType(QStringLiteral("9"));
        return true;
    });
    ASSERT_TRUE(sim->ok("delay 300 9"));
    const size_t mark = sim->logSize();
    p.BT_LanCfgOk->userClick();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(heldAfterAnswer);
    EXPECT_FALSE(typed);
    EXPECT_TRUE(hasSet(mark, kIPAddress, "127.0.0.52"));
    EXPECT_EQ(p.ED_IpAddr->isEnabled(), c.editableAfter);
    EXPECT_EQ(p.CB_IPFrom->isEnabled(), c.editableAfter);
    // The read Apply ends with brings the same answer; nothing changes with it.
    ASSERT_TRUE(waitFor([&] { return !p.reqCluster->busy; }));
    EXPECT_EQ(p.ED_IpAddr->isEnabled(), c.editableAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, LanDomainAnswer,
                         ::testing::Values(DomainAnswer{"Escape", 2, true}, DomainAnswer{"Join", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
