// The DHCP server page while its static pool is listed again after a Del, against the device
// simulator over real UDP on loopback: the dynamic pool's check against the reserved addresses, and
// Add and Set with the static IP dialog's checks, judge only a whole pool whose last read ended
// well. A slow re-list holds them; a failed one refuses them with a box; nothing is written.

#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <vector>

#include "pages/admin/Dhcp.h"
#include "pages/admin/DhcpRules.h"
#include "platform/forms/Forms.h"
#include "tests/pages/DhcpFixture.h"

namespace {

using namespace dhcptest;

class DhcpRelistTest : public DhcpTest {
protected:
    // The dynamic pool over start and the next range - 1 addresses, the rest of its fields valid.
    static void coverFrom(TFM_DHCP& p, const QString& start, const QString& range) {
        p.Ed_IPAF->setText(start);
        p.Ed_PoolRan->setText(range);
        p.Ed_Lease->setText(QStringLiteral("86400"));
    }
    // Del of the user's list's second row: the pool is written, then listed again.
    void deleteSecondRow(TFM_DHCP& p) {
        ASSERT_GT(p.User_ListView->itemCount(), 1);
        p.User_ListView->setSelected(p.User_ListView->item(1));
        ASSERT_TRUE(p.Bt_Del->userClick());
    }
    // Apply of the dynamic pool, from its tab as the user clicks it; the static tab again after.
    static bool applyPool(TFM_DHCP& p) {
        EXPECT_TRUE(p.PageControl1->userSelectTab(0));
        const bool taken = p.Bt_Apply->userClick();
        EXPECT_TRUE(p.PageControl1->userSelectTab(1));
        return taken;
    }
    // Every static IP dialog that shows is counted and cancelled: none should show.
    static void cancelDialogs(QTimer& poll, TFM_DHCP& p, int& shown) {
        QObject::connect(&poll, &QTimer::timeout, [&p, &shown] {
            TFM_StaticIP* d = p.staticIP();
            if (!d || !d->isVisible() || d->modalResult() != forms::mrNone) return;
            ++shown;
            d->setModalResult(forms::mrCancel);
        });
        poll.start(2);
    }
};

// Three reserved addresses, the second deleted; the dynamic pool would cover the third. Until the
// re-list has brought it, Apply is held; then it is refused for what it covers.
TEST_F(DhcpRelistTest, SlowRelistHoldsApplyThenTheCoverIsRefused) {
    ASSERT_TRUE(startServer(3, 40)) << sim->error();
    TFM_DHCP& p = open(true);
    coverFrom(p, QStringLiteral("127.0.0.13"), QStringLiteral("2"));
    ASSERT_TRUE(sim->ok("delay 300"));
    deleteSecondRow(p);
    ASSERT_TRUE(p.reqStatic->busy);
    const size_t mark = sim->logSize();
    EXPECT_FALSE(applyPool(p));
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(sim->ok("delay 0"));
    ASSERT_TRUE(waitFor([&] { return !p.requestsBusy(); }));
    ASSERT_TRUE(applyPool(p));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, DhcpRules::kCoversStatic);
    EXPECT_TRUE(sets(mark).empty());
}

// Thirty-five of forty rows reserved; the re-list fails at row 30, so the addresses of rows 30 to 35
// are not listed. Apply would write a dynamic pool over 127.0.0.44 and .45, Add and Set would judge
// a dialog's entry against part of the pool: none of them runs. A later re-list that ends well gives
// them back.
TEST_F(DhcpRelistTest, FailedRelistRefusesApplyAddAndSet) {
    ASSERT_TRUE(startServer(35, 40)) << sim->error();
    TFM_DHCP& p = open(true);
    coverFrom(p, QStringLiteral("127.0.0.44"), QStringLiteral("5"));
    ASSERT_TRUE(sim->ok("error " + kStaticRow + "1.30 genErr next"));
    deleteSecondRow(p);
    ASSERT_TRUE(waitFor([&] { return !p.requestsBusy(); }));
    ASSERT_LT(p.User_ListView->itemCount(), 34);
    int dialogs = 0;
    QTimer cancel;  // declared after what it writes, so that it stops before they go
    cancelDialogs(cancel, p, dialogs);
    const size_t mark = sim->logSize();

    EXPECT_FALSE(applyPool(p));
    EXPECT_FALSE(p.StaticApply->userClick());
    EXPECT_TRUE(p.Bt_Add->userClick());
    p.User_ListView->setSelected(p.User_ListView->item(0));
    EXPECT_TRUE(p.Bt_Set->userClick());
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, DhcpRules::kPoolUnread);
        EXPECT_EQ(box.caption, u"Warning");
    }
    EXPECT_TRUE(sets(mark).empty());

    // Listed whole again, the pool is judged again.
    ASSERT_TRUE(sim->ok("error " + kStaticRow + "1.30 off"));
    deleteSecondRow(p);
    ASSERT_TRUE(waitFor([&] { return !p.requestsBusy(); }));
    boxes.clear();
    const size_t again = sim->logSize();
    ASSERT_TRUE(applyPool(p));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, DhcpRules::kCoversStatic);
    EXPECT_TRUE(sets(again).empty());
}

}  // namespace
