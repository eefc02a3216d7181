// The wireless page on a device whose answers do not all come: values it could not read are shown
// unread, never replaced by a first choice, and an Apply that needs one says which and writes
// nothing; the AP-domain state is read with the page's long time-out.

#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <vector>

#include "pages/wireless/Wirless.h"
#include "platform/forms/Forms.h"
#include "tests/NamedRows.h"
#include "tests/pages/WirlessFixture.h"
#include "tests/support/DeviceState.h"

namespace {

using hvtest::PrintTo;
using namespace wirlesstest;

struct Unanswered {
    const char* name;
    std::vector<std::string> objects;  // under E, as the page reads them
    const char* named;                 // the values the refusal names
};

class WirlessUnread : public WirlessTest, public ::testing::WithParamInterface<Unanswered> {};

TEST_P(WirlessUnread, ApplySaysWhichValueAndWritesNothing) {
    const Unanswered& c = GetParam();
    ASSERT_TRUE(startSim()) << sim->error();
    device("1.1.1.3.1", "i 9");
    std::string why;
    for (const std::string& o : c.objects)
        ASSERT_TRUE(applyState(*sim, states::noSuchName(E + o), &why)) << why;
    TFM_Wirless& p = open();
    const auto unread = [&](const char* object) {
        return std::find(c.objects.begin(), c.objects.end(), object) != c.objects.end();
    };
    // Shown as not read: no choice, and no first channel in place of the device's.
    if (unread("1.1.1.3.1.0")) {
        EXPECT_EQ(p.CB_Chana->itemIndex(), -1);
        EXPECT_EQ(p.CB_SSIDBcasta->itemIndex(), -1);
    } else {
        EXPECT_EQ(p.CB_Chana->text(), u"9");
    }
    if (unread("2.3.1.11.0")) EXPECT_EQ(p.AD_SuperMode->itemIndex(), -1);
    if (unread("2.3.1.12.1.0")) EXPECT_EQ(p.CbxRadio->itemIndex(), -1);

    std::vector<QString> statuses;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { statuses.push_back(p.StatusBar->simpleText()); });
    watch.start(1);
    const size_t mark = sim->logSize();
    ASSERT_TRUE(p.Bt_Apply->userClick());
    watch.stop();
    statuses.push_back(p.StatusBar->simpleText());
    EXPECT_TRUE(pageLog(mark, "SET").empty());
    const QString refusal = QString::fromUtf8(c.named) +
                            QStringLiteral(" could not be read from the device. Nothing was written.");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, refusal);
    EXPECT_EQ(boxes[0].caption, u"Warning");
    EXPECT_EQ(p.StatusBar->simpleText(), refusal);
    for (const QString& s : statuses) {
        EXPECT_FALSE(s.contains(u"HvSNMP++")) << s.toStdString();
        EXPECT_NE(s, WirlessRules::kSettingSuccess);
    }
    EXPECT_EQ(sim->command("get " + E + "1.1.1.3.1"), "ok i 9");
}

const Unanswered kUnanswered[] = {
    {"SuperG", {"2.3.1.11.0"}, "Super G Mode"},
    {"Radio", {"2.3.1.12.1.0"}, "Radio"},
    {"LossyLink",
     {"1.1.1.3.1.0", "2.3.1.11.0", "2.3.1.12.1.0"},
     "SSID, SSID Broadcast, Channel, Super G Mode, Radio"},
};

INSTANTIATE_TEST_SUITE_P(Device, WirlessUnread, ::testing::ValuesIn(kUnanswered),
                         [](const auto& info) { return std::string(info.param.name); });

// The secondary SSIDs' encryption the page turns off itself goes out although the device's table
// could not be read whole: it is the page's value, not the device's.
TEST_F(WirlessTest, OwnValuesGoOutOverAnUnreadTable) {
    ASSERT_TRUE(startSim()) << sim->error();
    ASSERT_TRUE(sim->ok("error " + E + "2.9.2.1.5.1.3 noSuchName get"));
    eapPrimaryBesideEapSecondary();
    TFM_Wirless& p = open();
    ASSERT_TRUE(p.reqMultiSsidEncryption->itemUnread(2));
    ASSERT_TRUE(p.Ed_SecAuthaTemp->userSelect(p.Ed_SecAuthaTemp->indexOf(QStringLiteral("WPA-PSK"))));
    boxes.clear();
    const size_t mark = sim->logSize();
    ASSERT_TRUE(p.Bt_Apply->userClick());
    const auto sets = pageLog(mark, "SET");
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(sets[0], "2.9.2.1.5.1.4=0");
    EXPECT_EQ(sets[1], "2.9.2.1.4.1.4=1");
    EXPECT_EQ(p.StatusBar->simpleText(), WirlessRules::kSettingSuccess);
}

// A joined device slower than the session's time-out: the AP-domain state still comes, so the page
// keeps the mode as the domain decides it and asks before a restart.
TEST_F(WirlessTest, SlowDeviceIsStillKnownAsJoined) {
    ASSERT_TRUE(startSim()) << sim->error();
    std::string why;
    ASSERT_TRUE(applyState(*sim, states::joined(), &why)) << why;
    // Longer than a read's two tries at the session's time-out of 1 s.
    ASSERT_TRUE(sim->ok("delay 2300"));
    // Firmware without the secondary SSIDs' table, whose walk would take a delay per row.
    Caps caps;
    caps.newMulti = "0";
    setCaps(caps);
    TFM_Wirless& p = makePage();
    ASSERT_TRUE(waitFor([&] { return p.idle() && !p.reqCluster->busy; }, 30000));
    EXPECT_EQ(p.CB_Clus->text(), u"Join");
    EXPECT_FALSE(p.ED_APModeTempComboBox->enabled());
}

}  // namespace
