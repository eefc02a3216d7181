// The main window's capability fields between a clearing tick and its answers: the menus, and the
// pages their items open, go by the device's last answers, whether the new answers come late or are
// lost on the way.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/Main.h"
#include "pages/Pages.h"
#include "pages/admin/Admin2.h"
#include "pages/wireless/Filer.h"
#include "pages/wireless/Wirless.h"
#include "platform/forms/Forms.h"
#include "tests/NamedRows.h"
#include "tests/support/PageFixture.h"

namespace {

using hvtest::PrintTo;

struct RereadCase {
    const char* name;
    std::string fault;     // the simulator's control command for the re-read's 14 requests
    int32_t probeTimeout;  // 10 ms units, no retries
    bool lost;             // the answers never come
};

class CapabilityMenus : public PageTest, public ::testing::WithParamInterface<RereadCase> {
protected:
    // The main window of the whole registry, its capability fields answered, its polls stopped, so
    // that the simulator sees only what the test sends.
    TMainForm& answeredMain() {
        writeIni("127.0.0.1", "AgentPort=" + std::to_string(sim->port()) + "\r\n");
        TMainForm& form = start({"/I127.0.0.1", "/Rkiwano", "/Wmorello"}, HvPages());
        EXPECT_FALSE(form.refused());
        form.Timer1->setEnabled(false);
        EXPECT_TRUE(waitFor([&] {
            form.LedStatus->setEnabled(false);
            return form.statusRequest->outstanding() == 0 && probesIdle(form) &&
                   form.Ed_FwVer->text() == u"v2.20.01" && form.Ed_Green->text() == u"1" &&
                   form.NewMultiSupport->text() == u"1" && form.Ed_IfCluster->text() == u"1" &&
                   form.mssidAndWdssupport->text() == u"1";
        }));
        return form;
    }
    static bool probesIdle(const TMainForm& form) {
        for (const auto& p : form.probeRequests)
            if (p->busy) return false;
        return true;
    }
    static std::vector<QString> shownItems(forms::MenuItem* menu) {
        std::vector<QString> shown;
        for (int i = 0; i < menu->count(); ++i)
            if (menu->item(i)->visible()) shown.push_back(menu->item(i)->caption());
        return shown;
    }
    static forms::MenuItem* shownItem(forms::MenuItem* menu, int n) {
        for (int i = 0; i < menu->count(); ++i)
            if (menu->item(i)->visible() && n-- == 0) return menu->item(i);
        return nullptr;
    }
    // The item clicked; check sees the page it opened.
    static bool open(TMainForm& form, forms::MenuItem* item, const std::function<void(forms::Form&)>& check) {
        bool shown = false;
        form.pageOpener = [&](forms::Form& page) {
            shown = true;
            check(page);
            return int(forms::mrCancel);
        };
        const bool clicked = item && item->userClick();
        form.pageOpener = nullptr;
        return clicked && shown;
    }
};

TEST_P(CapabilityMenus, MenusAndPagesFollowTheLastAnswers) {
    const RereadCase& c = GetParam();
    ASSERT_TRUE(startSim()) << sim->error();
    TMainForm& form = answeredMain();
    for (auto& p : form.probeRequests) {
        p->request.timeout = c.probeTimeout;
        p->request.retries = 0;
    }
    ASSERT_TRUE(sim->ok(c.fault));
    form.pollTicks = 7;
    form.Timer1Timer(nullptr);
    if (c.lost) ASSERT_TRUE(waitFor([&] { return probesIdle(form); }));

    form.advanced2->userPopup();
    EXPECT_EQ(shownItems(form.advanced2),
              (std::vector<QString>{QStringLiteral("Performance"), QStringLiteral("Filter"),
                                    QStringLiteral("Grouping"), QStringLiteral("DHCP Server"),
                                    QStringLiteral("Multi-SSID"), QStringLiteral("AP Domains")}));
    EXPECT_TRUE(open(form, shownItem(form.advanced2, 1),
                     [](forms::Form& page) { EXPECT_NE(dynamic_cast<TFM_Filter*>(&page), nullptr); }));
    form.tools2->userPopup();
    EXPECT_TRUE(open(form, form.pageItem("tAdmin2"),
                     [](forms::Form& page) { EXPECT_NE(dynamic_cast<TFM_AdminNew*>(&page), nullptr); }));
    form.Home1->userPopup();
    EXPECT_TRUE(open(form, form.pageItem("hWirelessBand1"), [](forms::Form& page) {
        auto* wireless = dynamic_cast<TFM_Wirless*>(&page);
        ASSERT_NE(wireless, nullptr);
        EXPECT_EQ(wireless->variant(), WirlessRules::Variant::Full);
    }));

    // The re-read's answers, when they come, bring the same values.
    ASSERT_TRUE(waitFor([&] { return probesIdle(form); }));
    EXPECT_EQ(form.Ed_Green->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Ed_FwVer->text(), QStringLiteral("v2.20.01"));
}

INSTANTIATE_TEST_SUITE_P(Reread, CapabilityMenus,
                         ::testing::Values(RereadCase{"AnswersAfterOneAndAHalfSeconds", "delay 1500 14", 300,
                                                      false},
                                           RereadCase{"AnswersLost", "drop 14", 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
