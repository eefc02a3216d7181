// The AP mode and grouping pages' layout tables, built offscreen: every control their rules name is
// there with the kind, items and limits the rules expect.

#include <gtest/gtest.h>

#include "pages/wireless/GroupLayout.h"
#include "pages/wireless/GroupRules.h"
#include "pages/wireless/ModecfgLayout.h"
#include "pages/wireless/ModecfgRules.h"
#include "platform/forms/Forms.h"

namespace {

// Converts the name to Latin-1 bytes, the form forms::findControl takes, and asks for a control of
// type T.
template <class T>
T* find(const forms::Form& form, const QString& name) {
    return forms::findControl<T>(&form, name.toLatin1().constData());
}

// Ties the layout to the rules for each tab: the mode combo must list modeItems(), and the eight
// remote MAC edits named by remoteEdit plus the root MAC edit must all take kMacMaxLength
// characters.
TEST(ModecfgLayout, EveryControlTheRulesNameForBothTabs) {
    using namespace ModecfgRules;
    forms::Form form;
    forms::buildLayout(form, kModecfgLayout);
    EXPECT_EQ(form.caption(), u"Advanced \\ Mode");
    // Only the remote edit names come from the rules through remoteEdit; these two names are given
    // literally for each tab.
    struct TabControls {
        Tab tab;
        const char* modeCombo;
        const char* rootEdit;
    };
    for (const TabControls& t :
         {TabControls{Tab::A, "CB_11a_APM", "Ed_RoMAddra0"}, TabControls{Tab::G, "CB_11g_APM", "Ed_RoMAddrg0"}}) {
        EXPECT_EQ(find<forms::ComboBox>(form, t.modeCombo)->items(), modeItems());
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(find<forms::Edit>(form, remoteEdit(t.tab, n))->maxLength(), kMacMaxLength);
        EXPECT_EQ(find<forms::Edit>(form, t.rootEdit)->maxLength(), kMacMaxLength);
    }
    EXPECT_EQ(find<forms::Edit>(form, "Ed_SSID")->maxLength(), kSsidMaxLength);
    EXPECT_NO_THROW(find<forms::Label>(form, "Lab_SSID"));
    // As built, only the 802.11a sheet shows its tab.
    EXPECT_TRUE(find<forms::TabSheet>(form, "TS_80211a")->tabVisible());
    EXPECT_FALSE(find<forms::TabSheet>(form, "TS_80211g")->tabVisible());
    for (const char* b : {"Bt_Apply", "Bt_Refresh", "Bt_Close"})
        EXPECT_NO_THROW(find<forms::Button>(form, b));
}

// For each slot 1 to 7 that repeats slot 0's MAC in PtMP, the focus checkApply names must be an
// edit that exists in the layout and sits on the TS_80211a sheet.
TEST(ModecfgLayout, TheDuplicateFocusIsAnEditOfTabA) {
    using namespace ModecfgRules;
    forms::Form form;
    forms::buildLayout(form, kModecfgLayout);
    for (int i = 1; i < 8; ++i) {
        Macs m;
        m.remote[0] = m.remote[size_t(i)] = "001122334455";
        const auto f = checkApply(Tab::A, Mode::PtmpBridge, m);
        ASSERT_TRUE(std::holds_alternative<CheckFailure>(f));
        auto* e = find<forms::Edit>(form, std::get<CheckFailure>(f).focus);
        EXPECT_EQ(e->parentWidget()->objectName(), u"TS_80211a");
    }
}

// Checks that the combo indices the rules use, kEnableIndex and kJoinIndex, land on "Enable" and
// "Join", and that the edit a failed user limit empties is editable and takes kUserLimitMaxLength
// characters.
TEST(GroupLayout, ControlsTheRulesEnableAndEmpty) {
    using namespace GroupRules;
    forms::Form form;
    forms::buildLayout(form, kGroupLayout);
    EXPECT_EQ(form.caption(), u"Advanced \\ Grouping");
    EXPECT_EQ(find<forms::ComboBox>(form, "CB_LoadB")->items().at(kEnableIndex), u"Enable");
    EXPECT_EQ(find<forms::ComboBox>(form, "CB_LinkInt")->items(), (QStringList{"Disable", "Enable"}));
    EXPECT_EQ(find<forms::ComboBox>(form, "CB_Clus")->items().at(kJoinIndex), u"Join");
    EXPECT_TRUE(find<forms::ComboBox>(form, "CB_Clus")->isHidden());
    EXPECT_TRUE(find<forms::ComboBox>(form, "CB_APMode")->isHidden());
    EXPECT_TRUE(find<forms::Edit>(form, "Ed_EthLS")->isReadOnly());
    // The test requires "65" to be rejected; the failure's emptied field names the edit looked up
    // next.
    const auto f = checkUserLimit("65");
    ASSERT_TRUE(f);
    auto* limit = find<forms::Edit>(form, f->emptied);
    EXPECT_EQ(limit->maxLength(), kUserLimitMaxLength);
    EXPECT_FALSE(limit->isReadOnly());
    for (const char* b : {"Bt_Apply", "Bt_Refresh", "Bt_Cancel"})
        EXPECT_NO_THROW(find<forms::Button>(form, b));
    EXPECT_NO_THROW(find<forms::StatusBar>(form, "StatusBar"));
}

}  // namespace
