// Walks against a device that never ends a table (each get-next answered with one more row), over
// real UDP on loopback: every page's walk stops where its table ends, says so in the page's result
// line, and leaves the page closable; the device is asked for no more rows than that.

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "library/HvSNMPVarList.h"
#include "library/bind/HvSNMPRequest2Controls.h"
#include "module/HvPage.h"
#include "module/Main.h"
#include "module/Misc.h"
#include "pages/admin/Clientinfo.h"
#include "pages/admin/Dhcp.h"
#include "pages/wireless/Multissid2.h"
#include "pages/wireless/Performace.h"
#include "pages/wireless/Wirless.h"
#include "platform/forms/Forms.h"
#include "tests/support/PageFixture.h"

namespace {

const std::string E = "1.3.6.1.4.1.47011.11.37.4.";

struct EndlessCase {
    const char* name;
    const MibObjectDef* table;
    int32_t rows;  // what the table holds
    std::vector<std::string> simArgs;
    // Sets the main window's capability fields and makes the page (its creation has run).
    std::function<HvPage*(TMainForm& main)> make;
    // The walk under test.
    std::function<HvSNMPRequest2Controls*(HvPage& page)> walk;
    // Starts the walk when the page's creation does not; empty when it does.
    std::function<void(HvPage& page)> start = {};
    // The page's whole walking step has ended; empty: the walk is no longer busy.
    std::function<bool(HvPage& page)> finished = {};
};

void PrintTo(const EndlessCase& c, std::ostream* os) {
    *os << c.name;
}

template <class T>
T& as(HvPage& page) {
    return static_cast<T&>(page);
}

// The columns a walk of table asks for.
std::vector<std::string> readColumns(const MibObjectDef* table) {
    std::vector<std::string> out;
    for (; table->oid; ++table)
        if (std::string(table->oid) != " " && (table->access & HvAccess::ReadOnly)) out.push_back(table->oid);
    return out;
}

// Every text of the page's status bars: simple texts and panels.
QStringList statusTexts(const HvPage& page) {
    QStringList out;
    // The kit's controls have no meta-object of their own: find them as widgets.
    for (QWidget* w : page.findChildren<QWidget*>()) {
        const auto* bar = dynamic_cast<const forms::StatusBar*>(w);
        if (!bar) continue;
        out << bar->simpleText();
        for (int i = 0; i < bar->panelCount(); ++i) out << bar->panel(i)->text();
    }
    return out;
}

class EndlessWalk : public PageTest, public ::testing::WithParamInterface<EndlessCase> {
protected:
    void TearDown() override {
        page.reset();
        PageTest::TearDown();
    }

    std::unique_ptr<HvPage> page;
};

TEST_P(EndlessWalk, StopsAtTheTableSizeSaysSoAndCloses) {
    const EndlessCase& c = GetParam();
    // Before the simulator: a main window sets the session's defaults from its own start.
    TMainForm& main = idleMain();
    ASSERT_TRUE(startSim(c.simArgs)) << sim->error();
    HvSNMPSession::defaults.timeout = 100;
    const std::vector<std::string> columns = readColumns(c.table);
    // Far past the table's size the device ends it after all: a walk that does not stop by itself
    // (a synchronous one cannot be stopped from here) still ends, and the test fails instead of hanging.
    const std::string further = " " + std::to_string(4 * c.rows + 16);
    for (const std::string& column : columns) ASSERT_TRUE(sim->ok("endless " + column + further)) << column;

    const size_t mark = sim->logSize();
    page.reset(c.make(main));
    ASSERT_TRUE(page);
    if (c.start) c.start(*page);
    HvSNMPRequest2Controls* walk = c.walk(*page);
    ASSERT_TRUE(walk);
    // More rows shown than the table holds: the walk does not stop, and the test ends now rather
    // than at the deadline.
    const auto finished = [&] { return c.finished ? c.finished(*page) : !walk->busy; };
    ASSERT_TRUE(waitFor([&] { return finished() || walk->rowCount > c.rows; }, 60000));
    ASSERT_TRUE(finished()) << walk->rowCount << " rows shown, and the walk goes on";

    EXPECT_EQ(walk->maxRows, c.rows);
    EXPECT_TRUE(walk->rowsCut()) << walk->rowCount << " rows shown";
    EXPECT_LE(walk->rowCount, c.rows);
    // The rows shown, and one get-next that told the table goes on: no more.
    std::set<std::string> asked;
    for (const auto& l : sim->requests(mark))
        if (l.op == "GETNEXT" && l.asked.rfind(columns.front(), 0) == 0) asked.insert(l.reqId);
    EXPECT_LE(asked.size(), static_cast<size_t>(c.rows) + 2);
    EXPECT_TRUE(statusTexts(*page).join('\n').contains(QString::fromStdString(HvRowLimitText(c.rows))))
        << statusTexts(*page).join('\n').toStdString();

    page->close();
    EXPECT_TRUE(waitFor([&] { return page->closing() && !page->isVisible(); }));
}

HvPage* dhcp(TMainForm& main) {
    return new TFM_DHCP(main);
}

HvPage* wirless(TMainForm& main) {
    main.NewMultiSupport->setText(QStringLiteral("1"));
    main.ifMultiSSID_Edit->setText(QStringLiteral("1"));
    main.APModeSupport->setText(QStringLiteral("127"));
    for (auto* field : {main.Ed_KeyTypeSup, main.ApmodeStringChangeSupport, main.mssidAndWdssupport})
        field->setText(QStringLiteral("1"));
    auto* p = new TFM_Wirless(main);
    p->show();
    return p;
}

// A repeater surveys the access points around it.
void survey(HvPage& page) {
    auto& p = as<TFM_Wirless>(page);
    const int repeater = p.ED_APModeTempComboBox->indexOf(QStringLiteral("Universal Repeater"));
    ASSERT_GE(repeater, 0);
    ASSERT_TRUE(waitFor([&] { return p.idle(); }));
    ASSERT_TRUE(p.ED_APModeTempComboBox->userSelect(repeater));
    ASSERT_TRUE(p.SiteScan->userClick());
}

const EndlessCase kCases[] = {
    {"DhcpDynamicLeases", kMibT041, 255, {}, dhcp, [](HvPage& p) { return as<TFM_DHCP>(p).reqCurDynamic; }},
    {"DhcpStaticLeases", kMibT042, 255, {}, dhcp, [](HvPage& p) { return as<TFM_DHCP>(p).reqCurStatic; }},
    {"DhcpStaticPool", kMibT063, 255, {}, dhcp, [](HvPage& p) { return as<TFM_DHCP>(p).reqStatic; }},
    {"MultiSsidTable",
     kMibT091,
     8,
     {},
     [](TMainForm& main) -> HvPage* { return new TFM_MultiSSIDNewForm(main); },
     [](HvPage& p) { return as<TFM_MultiSSIDNewForm>(p).tableRequest; }},
    {"WirelessMultiSsidList",
     kMibT091,
     8,
     {},
     wirless,
     [](HvPage& p) { return as<TFM_Wirless>(p).reqMultiSsidList; }},
    {"WirelessSurvey",
     kMibT081,
     1024,
     {},
     wirless,
     [](HvPage& p) { return as<TFM_Wirless>(p).reqSiteSurvey; },
     survey,
     [](HvPage& p) { return as<TFM_Wirless>(p).surveyIdle; }},
    {"PerformanceRates",
     kMibT112,
     12,
     {"--absent", E + "2.3.1.99"},
     [](TMainForm& main) -> HvPage* {
         main.Ed_DataRateNew->setText(QStringLiteral("1"));
         return new TFM_Performace(main);
     },
     [](HvPage& p) { return as<TFM_Performace>(p).reqRateTable; }},
    {"ClientInfo",
     kMibT057,
     1024,
     {},
     [](TMainForm& main) -> HvPage* {
         main.Ed_ClientAddSSID->setText(QStringLiteral("0"));
         return new TClientInformation(main);
     },
     [](HvPage& p) { return as<TClientInformation>(p).reqClientTable; },
     {},
     [](HvPage& p) { return !as<TClientInformation>(p).cycleRunning(); }},
};

INSTANTIATE_TEST_SUITE_P(Walks, EndlessWalk, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
