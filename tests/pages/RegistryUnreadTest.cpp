// Unread is unread. Every page of the registry and every page-like dialog it opens, once as the
// device answers every read, then once for each read the window makes at its opening, the device
// answering that read with an error (noSuchName for its objects: the PDU fails as a whole, so one
// object per PDU stands for all of them). Each time the user presses the window's Apply (or Save, or
// OK) without editing anything and declines a restart. Against the run where every read was answered:
// the device's settings change in nothing more, no success text stands over an Apply that wrote
// nothing, and no text of the SNMP library reaches the user where the page has its own. The reads
// come from what each window asked the simulator, not from a list kept by hand.

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/HvTFTPServer.h"
#include "module/HvPage.h"
#include "platform/forms/Forms.h"
#include "tests/support/DeviceState.h"
#include "tests/support/RegistrySweep.h"
#include "tests/support/StateChecks.h"

namespace {

QString plain(const forms::Button& b) {
    QString c = b.caption();
    c.remove(QLatin1Char('&'));
    return c.trimmed();
}

// The window's button that writes its settings: Apply, else Save, else OK; none on a window that
// moves files (its OK starts a transfer) or that is no page.
forms::Button* applyButton(forms::Form& window) {
    if (!dynamic_cast<HvPage*>(&window)) return nullptr;
    for (QObject* child : window.findChildren<QObject*>())
        if (dynamic_cast<HvTFTPServer*>(child)) return nullptr;
    for (const char* caption : {"Apply", "Save", "OK"})
        for (forms::Button* b : controlsOf<forms::Button>(window))
            if (b->window() == &window && b->enabled() && b->isVisibleTo(&window) &&
                plain(*b) == QLatin1String(caption))
                return b;
    return nullptr;
}

QStringList statusTexts(forms::Form& window) {
    QStringList out;
    for (forms::StatusBar* bar : controlsOf<forms::StatusBar>(window)) {
        out << bar->simpleText();
        for (int i = 0; i < bar->panelCount(); ++i) out << bar->panel(i)->text();
    }
    return out;
}

// What one Apply without edits did.
struct ApplyRun {
    bool applied = false;
    std::vector<std::vector<std::string>> reads;  // the objects of each GET PDU of the window's opening
    DeviceSettings before, after;
    size_t setsSent = 0;
    QStringList texts;  // status texts and boxes that the Apply brought
};

bool settled(forms::Form& window) {
    auto* page = dynamic_cast<HvPage*>(&window);
    return !page || (page->requestsIdle() && !page->busy());
}

class PageUnread : public RegistrySweep, public ::testing::WithParamInterface<RegistryPage> {
protected:
    // The window at the end of path opened, settled, its Apply pressed once it is, and the outcome.
    ApplyRun applyIn(const std::vector<QString>& path, SweepRun& run) {
        ApplyRun out;
        int step = 0;
        size_t mark = 0;
        QStringList statusBefore;
        std::unique_ptr<DecliningRestart> user;
        SweepPlan plan{.delayMs = 0};
        plan.path = path;
        plan.settle = path.empty();
        plan.untilClose = [&](forms::Form& window) {
            if (!settled(window)) return false;
            if (step == 0) {
                step = 1;
                forms::Button* apply = applyButton(window);
                if (!apply || !apply->isEnabled()) return true;
                out.before = deviceSettings(*sim);
                mark = sim->logSize();
                statusBefore = statusTexts(window);
                user = std::make_unique<DecliningRestart>();
                out.applied = apply->userClick();
                return false;
            }
            out.after = deviceSettings(*sim);
            for (const std::string& set : setsReceivedAfter(mark)) {
                (void)set;
                ++out.setsSent;
            }
            const QStringList now = statusTexts(window);
            for (int i = 0; i < now.size(); ++i)
                if (i >= statusBefore.size() || now[i] != statusBefore[i]) out.texts << now[i];
            for (const auto& box : user->boxes) out.texts << box.text;
            user.reset();
            return true;
        };
        run = sweep(GetParam(), plan);
        // The window's own reads: from its opening (the page) or from the click that opened it.
        std::map<std::string, std::vector<std::string>> pdus;
        const std::vector<SimLogLine> lines = sim->log(0);
        for (size_t i = run.clickMark; i < lines.size() && (mark == 0 || i < mark); ++i)
            if (!lines[i].event && lines[i].op == "GET") pdus[lines[i].reqId].push_back(lines[i].asked);
        std::set<std::vector<std::string>> distinct;
        for (auto& [id, objects] : pdus)
            if (distinct.insert(objects).second) out.reads.push_back(objects);
        return out;
    }
};

std::string pathText(const std::vector<QString>& path) {
    std::string out = "page";
    for (const QString& b : path) out += " > " + b.toStdString();
    return out;
}

TEST_P(PageUnread, UnreadValueIsNeverWrittenAsAnother) {
    // The windows to try: the page, and each dialog a path of its buttons opens.
    std::vector<std::vector<QString>> windows{{}};
    sweepAll(GetParam(), {.delayMs = 0}, 3, [&](const SweepPlan& plan, const SweepRun& run) {
        if (!plan.settle && !plan.duringTransfer && run.failure.isEmpty() && !run.dialogOpened.isEmpty())
            windows.push_back(plan.path);
    });
    {
        // What those buttons did to the device is undone.
        ASSERT_TRUE(sim->ok("factory"));
        std::string why;
        ASSERT_TRUE(applyState(*sim, states::standard(), &why)) << why;
        for (const std::string& line : GetParam().device) ASSERT_TRUE(sim->ok(line)) << line;
        prepareDevice();
        boxes.clear();
    }
    int tried = 0;
    for (const std::vector<QString>& path : windows) {
        SCOPED_TRACE(pathText(path));
        SweepRun baseRun;
        const ApplyRun base = applyIn(path, baseRun);
        ASSERT_TRUE(baseRun.failure.isEmpty()) << baseRun.failure.toStdString();
        if (!base.applied) continue;
        const std::vector<std::string> baseChanges = changedSettings(base.before, base.after);
        for (const std::vector<std::string>& pdu : base.reads) {
            SCOPED_TRACE("unreadable: " + pdu.front());
            std::string why;
            ASSERT_TRUE(applyState(*sim, states::noSuchName(pdu.front()), &why)) << why;
            SweepRun run;
            const ApplyRun unread = applyIn(path, run);
            ASSERT_TRUE(sim->ok("reset"));
            ASSERT_TRUE(sim->ok("receipts on"));
            ++tried;
            EXPECT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
            if (!unread.applied) continue;
            for (const std::string& change : changedSettings(unread.before, unread.after))
                if (std::find(baseChanges.begin(), baseChanges.end(), change) == baseChanges.end())
                    ADD_FAILURE() << "Apply changed what it did not with every read answered: " << change;
            for (const QString& text : unread.texts) {
                EXPECT_FALSE(text.contains(QLatin1String("(HvSNMP++)")))
                    << "the library's text: " << text.toStdString();
                if (unread.setsSent == 0)
                    EXPECT_FALSE(text.contains(QLatin1String("Success"), Qt::CaseInsensitive))
                        << "a success text over an Apply that wrote nothing: " << text.toStdString();
            }
            boxes.clear();
        }
    }
    RecordProperty("unread_runs", tried);
}

INSTANTIATE_TEST_SUITE_P(Registry, PageUnread, ::testing::ValuesIn(sweptPages()), sweptPageName);

}  // namespace
