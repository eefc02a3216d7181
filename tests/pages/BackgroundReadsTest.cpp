// The requests pages make for work that goes on while the user edits, against the device simulator
// over real UDP on loopback: a site survey, the client list's cycle, the statistics' and the device
// information's reads, the AP-domain surveys. None of their answers fills a field the page writes,
// so while they are out the page holds nothing: the user goes on typing, choosing and clicking.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "module/HvPage.h"
#include "module/Main.h"
#include "pages/admin/Clientinfo.h"
#include "pages/admin/Cluster.h"
#include "pages/admin/Devinfo.h"
#include "pages/admin/Static.h"
#include "pages/wireless/Wirless.h"
#include "platform/forms/Forms.h"
#include "tests/NamedRows.h"
#include "tests/support/PageFixture.h"

namespace {

using hvtest::PrintTo;

const std::string E = "1.3.6.1.4.1.47011.11.37.4.";

// A page whose background work is under way: the request out, and what the user does meanwhile
// (true when the page took it).
struct Started {
    std::unique_ptr<HvPage> page;
    HvSNMPRequest2Controls* request = nullptr;
    std::function<bool()> userActs;
};

struct BackgroundCase {
    const char* name;
    // Opens the page on main and, with the simulator's answers late, starts the work.
    std::function<Started(TMainForm& main, SimProcess& sim)> start;
};

class BackgroundReads : public PageTest, public ::testing::WithParamInterface<BackgroundCase> {
protected:
    void SetUp() override {
        PageTest::SetUp();
        forms::Application::setTimeScale(0.02);
        main = &idleMain();
    }
    TMainForm* main = nullptr;
};

TEST_P(BackgroundReads, HoldNothingWhileOut) {
    ASSERT_TRUE(startSim()) << sim->error();
    HvSNMPSession::defaults.timeout = 100;
    Started s = GetParam().start(*main, *sim);
    ASSERT_NE(s.page, nullptr);
    ASSERT_NE(s.request, nullptr);
    ASSERT_TRUE(s.request->busy);
    EXPECT_FALSE(s.page->busy());
    EXPECT_TRUE(s.userActs());
    ASSERT_TRUE(sim->ok("delay 0"));
    EXPECT_TRUE(waitFor([&] { return !s.request->busy; }));
    s.page->endPage();
}

// Waits for the page's own reads, then makes every answer late.
bool settle(SimProcess& sim, const std::function<bool()>& idle) {
    return waitFor(idle) && sim.ok("delay 300");
}

const BackgroundCase kCases[] = {
    {"SiteSurvey",
     [](TMainForm& main, SimProcess& sim) {
         for (forms::Edit* capability : {main.NewMultiSupport, main.ifMultiSSID_Edit, main.Ed_KeyTypeSup,
                                         main.ApmodeStringChangeSupport, main.mssidAndWdssupport})
             capability->setText(QStringLiteral("1"));
         main.Ed_FwVer->setText(QStringLiteral("v2.20.01"));
         main.APModeSupport->setText(QStringLiteral("127"));
         auto page = std::make_unique<TFM_Wirless>(main);
         TFM_Wirless& p = *page;
         p.show();
         EXPECT_TRUE(waitFor([&] { return p.idle(); }));
         // The survey's group shows for a repeater.
         EXPECT_TRUE(p.ED_APModeTempComboBox->userSelect(
             p.ED_APModeTempComboBox->indexOf(QStringLiteral("Universal Repeater"))));
         EXPECT_TRUE(settle(sim, [&] { return p.idle(); }));
         EXPECT_TRUE(p.SiteScan->userClick());
         return Started{std::move(page), p.reqRefresh, [&p] {
                            p.Ed_RoMAddra0->userSelectAll();
                            return p.Ed_RoMAddra0->userType(QStringLiteral("00AA00BB00CC")) &&
                                   p.Ed_RoMAddra0->text() == u"00AA00BB00CC";
                        }};
     }},
    {"ClientList",
     [](TMainForm& main, SimProcess& sim) {
         auto page = std::make_unique<TClientInformation>(main);
         TClientInformation& p = *page;
         p.show();
         EXPECT_TRUE(settle(sim, [&] { return !p.cycleRunning(); }));
         EXPECT_TRUE(p.Bt_Rfrsh->userClick());
         return Started{std::move(page), p.reqGetClient,
                        [&p] { return p.User_ListView->isEnabled() && p.Bt_Rfrsh->isEnabled(); }};
     }},
    {"Statistics",
     [](TMainForm& main, SimProcess& sim) {
         auto page = std::make_unique<TFM_Static>(main);
         TFM_Static& p = *page;
         p.show();
         EXPECT_TRUE(settle(sim, [&] { return !p.reqSlotA->busy; }));
         EXPECT_TRUE(p.Bt_RfrshA->userClick());
         // A second Refresh while the read is out is taken, and asks nothing more.
         return Started{std::move(page), p.reqSlotA, [&p, &sim] {
                            const size_t from = sim.logSize();
                            const bool taken = p.Bt_RfrshA->userClick();
                            return taken && sim.requests(from).empty();
                        }};
     }},
    {"DeviceInfo",
     [](TMainForm& main, SimProcess& sim) {
         EXPECT_TRUE(sim.ok("delay 300"));
         auto page = std::make_unique<TFM_DevInfo>(main);
         TFM_DevInfo& p = *page;
         p.show();
         return Started{std::move(page), p.reqDevice, [&p] { return p.Bt_Refa->isEnabled(); }};
     }},
    {"DomainSurvey",
     [](TMainForm& main, SimProcess& sim) {
         EXPECT_TRUE(sim.ok("set " + E + "2.12.1.1.1.2.1 i 2"));  // no member: the ID may be typed
         auto page = std::make_unique<TFM_Cluster>(main);
         TFM_Cluster& p = *page;
         p.show();
         EXPECT_TRUE(settle(sim, [&] { return !p.busy(); }));
         EXPECT_TRUE(p.Bt_ClusterGrp->userClick());
         return Started{std::move(page), p.reqSurvey, [&p] {
                            p.Ed_ClusterID->userSelectAll();
                            return p.Ed_ClusterID->userType(QStringLiteral("7")) &&
                                   p.Ed_ClusterID->text() == u"7";
                        }};
     }},
};

INSTANTIATE_TEST_SUITE_P(Pages, BackgroundReads, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
