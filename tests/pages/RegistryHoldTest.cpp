// Held while out. Every page of the registry and every dialog it opens, with the device answering
// late: from the first read of its creation, and from each click of one of its buttons, until the
// last answer is in, every input of the window but Close and Cancel refuses the user. The inputs are
// found by walking the window's controls; a read is out while a request the page made (not one made
// for background work) is busy. A second click on the button just pressed is one of the inputs tried,
// so two quick clicks cannot give two writes.

#include <gtest/gtest.h>

#include <QStringList>

#include <set>
#include <string>

#include "module/HvPage.h"
#include "platform/forms/Forms.h"
#include "tests/support/RegistrySweep.h"

namespace {

bool closes(const forms::Button& b) {
    QString c = b.caption();
    c.remove(QLatin1Char('&'));
    c = c.trimmed();
    return c.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0 ||
           c.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0;
}

// Tries, as the user, to change or press every input of window; the names of those that took it.
QStringList inputsTaken(forms::Form& window) {
    QStringList taken;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        auto* control = dynamic_cast<forms::Control*>(w);
        if (!control || control->asWidget() != w || w->window() != &window) continue;
        bool took = false;
        if (auto* edit = dynamic_cast<forms::Edit*>(w)) {
            const QString before = edit->text();
            took = edit->userType(QStringLiteral("7"));
            if (took) edit->setText(before);
        } else if (auto* combo = dynamic_cast<forms::ComboBox*>(w)) {
            if (combo->itemCount() > 1)
                took = combo->userSelect((combo->itemIndex() + 1) % combo->itemCount());
        } else if (auto* check = dynamic_cast<forms::CheckBox*>(w)) {
            took = check->userClick();
        } else if (auto* radio = dynamic_cast<forms::RadioButton*>(w)) {
            took = !radio->checked() && radio->userClick();
        } else if (auto* group = dynamic_cast<forms::RadioGroup*>(w)) {
            if (group->itemCount() > 1)
                took = group->userSelect((group->itemIndex() + 1) % group->itemCount());
        } else if (auto* list = dynamic_cast<forms::ListView*>(w)) {
            if (list->itemCount() > 0) took = list->userClickItem(list->itemCount() - 1);
        } else if (auto* button = dynamic_cast<forms::Button*>(w)) {
            if (!closes(*button)) took = button->userClick();
        }
        if (took) taken << w->objectName();
    }
    return taken;
}

bool readOut(const HvPage& page) {
    for (const auto& r : page.requests())
        if (r->busy && !r->background) return true;
    return false;
}

std::string pathText(const SweepPlan& plan) {
    std::string out = plan.settle ? "opened" : "creation";
    for (const QString& b : plan.path) out += " > " + b.toStdString();
    return out;
}

class PageHold : public RegistrySweep, public ::testing::WithParamInterface<RegistryPage> {};

TEST_P(PageHold, NothingTakesTheUserWhileAReadOrWriteIsOut) {
    int probed = 0;  // ticks that found a read or a write out
    QStringList faults;
    SweepPlan base{.delayMs = 300};
    base.untilClose = [&](forms::Form& window) {
        auto* page = dynamic_cast<HvPage*>(&window);
        if (!page) return true;  // a dialog of plain fields: it talks to no device
        if (readOut(*page)) {
            ++probed;
            for (const QString& name : inputsTaken(window))
                if (!faults.contains(window.objectName() + "." + name))
                    faults << window.objectName() + "." + name;
            return false;
        }
        return page->requestsIdle();
    };
    sweepAll(GetParam(), base, 3, [&](const SweepPlan& plan, const SweepRun& run) {
        SCOPED_TRACE(pathText(plan));
        EXPECT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
        for (const QString& f : faults)
            ADD_FAILURE() << "took the user while a read or write was out: " << f.toStdString();
        faults.clear();
        boxes.clear();
    });
    // The creation's late answers alone hold a page whose reads are asynchronous; a page that reads
    // only synchronously is shown once they are in, and its buttons' writes are what was tried.
    RecordProperty("ticks_out", probed);
}

INSTANTIATE_TEST_SUITE_P(Registry, PageHold, ::testing::ValuesIn(sweptPages()), sweptPageName);

}  // namespace
