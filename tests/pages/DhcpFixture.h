#pragma once

// The DHCP server page's end-to-end fixture: the page over the idle main window, the simulator's
// DHCP server with a static pool of a given size, the static IP dialog filled and applied from its
// modal loop, and the SETs of the server's objects.

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "module/Main.h"
#include "module/Wait.h"
#include "pages/admin/Dhcp.h"
#include "platform/forms/Forms.h"
#include "tests/support/PageUnderTest.h"

namespace dhcptest {

inline const std::string E = "1.3.6.1.4.1.47011.11.37.4.";
inline const std::string kFunction = E + "2.7.1.0";
inline const std::string kPoolStart = E + "2.7.2.1.0";
inline const std::string kPoolRange = E + "2.7.2.2.0";
inline const std::string kStaticRow = E + "2.7.3.1.";
inline const std::string kCurrentStatic = E + "2.7.4.2.1.1";

// The DHCP server's objects and the two restart commands.
inline bool dhcpObject(const std::string& oid) {
    for (const char* p : {"2.7.", "3.2.1", "3.3.5"})
        if (oid.rfind(E + p, 0) == 0) return true;
    return false;
}

class DhcpTest : public PageUnderTest<TFM_DHCP> {
protected:
    void SetUp() override {
        PageUnderTest::SetUp();
        setFilter = [](const SimLogLine& l) { return dhcpObject(l.asked); };
    }

    // The simulator with the server on and the first `used` of its `rows` static entries held.
    bool startServer(int used, int rows = 8) {
        return startSim() && sim->ok("static-pool " + std::to_string(used) + " " + std::to_string(rows)) &&
               sim->ok("set " + kFunction + " i 1");
    }
    // Opens the page and waits for its reads and walks; then, as the user, the static pool's tab.
    TFM_DHCP& open(bool staticTab = false) {
        TFM_DHCP& p = makePage();
        waitFor([&] { return !p.requestsBusy() && !p.reqCluster->busy; });
        if (staticTab) {
            EXPECT_TRUE(p.PageControl1->userSelectTab(1));
        }
        return p;
    }
    // Runs act once the form is shown (inside its modal loop).
    void whenShown(forms::Form* form, std::function<void()> act) {
        // Goes with the form, should the form go first.
        auto* poll = new QTimer(form);
        QObject::connect(poll, &QTimer::timeout, [form, poll, act] {
            if (!form->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start(2);
    }
    // The static IP dialog filled with an entry, then its Apply clicked; the dialog is closed when
    // Apply leaves it open.
    void fillAndApply(const StaticipRules::Entry& e) {
        TFM_StaticIP* d = page->staticIP();
        whenShown(d, [d, e] {
            d->setEntry(e);
            d->Apply->userClick();
            if (d->isVisible()) d->setModalResult(forms::mrCancel);
        });
    }
    // The main window sees the device silent while the page's waiting dialog counts, until the tick
    // at which the dialog would send its restart has passed; then the device answers again. A dialog
    // that ends as soon as its count is out would close before that tick, and no restart it sent
    // there could be seen.
    void answerOnlyAfterTheRestartTick() {
        main->lastStatusCode = 1;
        auto* watch = new QTimer(page.get());
        QObject::connect(watch, &QTimer::timeout, [this, watch] {
            TFM_Waiting* w = page->waiting();
            if (!w || w->rebootPending) return;
            passedRestartTick = true;
            main->lastStatusCode = 0;
            watch->stop();
            watch->deleteLater();
        });
        watch->start(1);
    }
    bool passedRestartTick = false;
    std::vector<std::string> written(size_t from) const { return setLog(from, E); }
    // The values of one static-pool row as written, column 1 to 8.
    static std::vector<std::string> rowWrite(int row, const std::vector<std::string>& values) {
        std::vector<std::string> out;
        for (size_t c = 0; c < values.size(); ++c)
            out.push_back("2.7.3.1." + std::to_string(c + 1) + "." + std::to_string(row) + "=" + values[c]);
        return out;
    }
    std::string stored(const std::string& oid) { return sim->command("get " + oid); }
};

}  // namespace dhcptest
