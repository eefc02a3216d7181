// Every page of the registry on a device whose value lies outside the bounds of a bounded edit (one
// below, one above), over real UDP on loopback: the page opens and shows the value, and with the
// focus in that edit it closes by its Close or Cancel button and by its close box. The edits are
// found from what each page binds, not from a list kept by hand.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "library/HvEditFormat.h"
#include "library/HvSNMPSession.h"
#include "library/bind/HvSNMPRequest2Edits.h"
#include "module/HvPage.h"
#include "module/Main.h"
#include "pages/Pages.h"
#include "platform/forms/Forms.h"
#include "tests/support/DeviceState.h"
#include "tests/support/PageFixture.h"
#include "tests/support/RegistryPages.h"
#include "tests/support/WhenShown.h"

namespace {

// A number edit of the page's own window with bounds of its own, and the item it shows.
struct BoundedEdit {
    std::string edit;             // the edit's object name
    std::string oid;              // the item's column or scalar OID, without instance
    std::vector<double> outside;  // just below and just above its bounds, where the type has room
};

std::vector<BoundedEdit> boundedEdits(const HvPage& page) {
    std::vector<BoundedEdit> out;
    std::set<std::string> seen;
    for (const auto& r : page.requests()) {
        for (const auto& b : r->bindings) {
            for (int32_t i = 0; i < b->controlCount(); ++i) {
                auto* edit = dynamic_cast<forms::Edit*>(b->control(static_cast<std::size_t>(i)));
                if (!edit || edit->form() != &page) continue;
                const auto* c = r->constraints->Find(edit);
                if (!c) continue;
                const HvEditFormat& f = c->rule.format();
                if (f.type != 'u' && f.type != 'i') continue;
                // Bounds of its own, narrower than the number type's.
                const HvEditFormat plain = HvParseEditFormat(std::string("%") + f.type);
                if (f.minimum == plain.minimum && f.maximum == plain.maximum) continue;
                const std::string name = edit->objectName().toStdString();
                if (!seen.insert(name).second) continue;
                // Values a device can hold: 32-bit integers.
                std::vector<double> outside;
                if (f.minimum > plain.minimum && f.minimum - 1 >= INT32_MIN) outside.push_back(f.minimum - 1);
                if (f.maximum < plain.maximum && f.maximum + 1 <= INT32_MAX) outside.push_back(f.maximum + 1);
                out.push_back({name, r->request.varList.item(b->itemIndex).oid, outside});
            }
        }
    }
    return out;
}

enum class Way { Button, CloseBox };

// A device state: the control lines that make it from the simulator's own.
struct DeviceSetting {
    const char* name;
    std::vector<std::string> commands;
};

void PrintTo(const DeviceSetting& s, std::ostream* os) {
    *os << s.name;
}

const std::string E = "1.3.6.1.4.1.47011.11.37.4.";
const DeviceSetting kSettings[] = {
    {"AsDelivered", {}},
    // The VLAN tags become editable.
    {"VlansOn", {"set " + E + "2.9.1.1.1.1 i 1"}},
    // WPA-PSK on the first slot and on the first SSID: the group key intervals show.
    {"WpaPsk", {"set " + E + "2.5.1.1.1.1 i 4", "set " + E + "2.9.2.1.4.1.1 i 4"}},
};

class BoundedEdits : public PageTest,
                     public ::testing::WithParamInterface<std::tuple<RegistryPage, DeviceSetting>> {
protected:
    void SetUp() override {
        PageTest::SetUp();
        forms::Application::setTimeScale(0.02);
    }

    TMainForm& window() {
        const auto defaults = HvSNMPSession::defaults;
        TMainForm& w = start({}, HvPages());
        HvSNMPSession::defaults = defaults;
        takeCapabilities(w, *sim);
        for (const auto& [field, value] : std::get<0>(GetParam()).fields)
            w.findChild<forms::Edit*>(QLatin1String(field))->setText(QLatin1String(value));
        return w;
    }

    // Opens the page from the menu; act runs once it is shown and its reads are in. False when no
    // page showed.
    bool open(const std::function<void(HvPage& page, TMainForm& window)>& act) {
        TMainForm& w = window();
        bool shown = false;
        w.pageOpener = [&](forms::Form& f) {
            shown = true;
            whenShown(&f, [&] {
                auto& page = static_cast<HvPage&>(f);
                EXPECT_TRUE(waitFor([&] { return page.requestsIdle(); }));
                act(page, w);
            });
            return f.showModal();
        };
        forms::MenuItem* item = w.pageItem(std::get<0>(GetParam()).item);
        return item && item->userClick() && shown;
    }

    // The instances the page read of oid, as the device answered them.
    std::vector<std::string> instancesRead(size_t from, const std::string& oid) const {
        std::set<std::string> out;
        for (const auto& l : sim->requests(from))
            if ((l.op == "GET" || l.op == "GETNEXT") && l.status == "ok" &&
                (l.answered == oid || l.answered.rfind(oid + ".", 0) == 0))
                out.insert(l.answered);
        return {out.begin(), out.end()};
    }
};

forms::Button* closeButton(const HvPage& page) {
    // The kit's controls have no meta-object of their own: find them as widgets.
    for (QWidget* w : page.findChildren<QWidget*>())
        if (auto* b = dynamic_cast<forms::Button*>(w);
            b && b->isVisible() && (b->caption() == u"Close" || b->caption() == u"Cancel"))
            return b;
    return nullptr;
}

TEST_P(BoundedEdits, DeviceValueOutsideTheBoundsNeverHoldsThePage) {
    ASSERT_TRUE(startSim()) << sim->error();
    for (const std::string& command : std::get<1>(GetParam()).commands)
        ASSERT_TRUE(sim->ok(command)) << command;
    std::vector<BoundedEdit> edits;
    const size_t discovery = sim->logSize();
    ASSERT_TRUE(open([&](HvPage& page, TMainForm&) {
        edits = boundedEdits(page);
        page.close();
    }));
    // A page without a bounded number edit has shown that it opens and closes: nothing more to try.
    if (edits.empty()) return;
    int closings = 0;

    for (const BoundedEdit& e : edits) {
        const std::vector<std::string> instances = instancesRead(discovery, e.oid);
        if (instances.empty()) continue;  // read only in a state this device is not in
        for (double v : e.outside) {
            const QString text = QString::number(static_cast<qint64>(v));
            for (const std::string& oid : instances) {
                const std::string stored = sim->command("get " + oid);
                ASSERT_EQ(stored.rfind("ok ", 0), 0u) << oid;
                const std::string set = "set " + oid + " " + stored.substr(3, 1) + " " + text.toStdString();
                ASSERT_EQ(sim->command(set), "ok") << set;
            }
            for (Way way : {Way::Button, Way::CloseBox}) {
                SCOPED_TRACE(e.edit + " = " + text.toStdString() +
                             (way == Way::Button ? " by button" : " by close box"));
                bool closed = false;
                ASSERT_TRUE(open([&](HvPage& page, TMainForm& w) {
                    auto* edit =
                        dynamic_cast<forms::Edit*>(page.findChild<QWidget*>(QString::fromStdString(e.edit)));
                    ASSERT_NE(edit, nullptr);
                    EXPECT_EQ(edit->text(), text);
                    if (edit->isVisible() && edit->isEnabled()) EXPECT_TRUE(edit->setFocus());
                    const size_t shownBoxes = boxes.size();
                    if (way == Way::Button) {
                        forms::Button* button = closeButton(page);
                        ASSERT_NE(button, nullptr);
                        button->userClick();
                    } else {
                        page.userCloseBox();
                    }
                    closed = waitFor([&] { return !page.isVisible(); }, 3000);
                    EXPECT_EQ(boxes.size(), shownBoxes) << "a box over the device's own value";
                    // A page that holds on is let go, as the program's end does.
                    if (!closed) QTimer::singleShot(0, &w, [&w] { w.close(); });
                }));
                EXPECT_TRUE(closed);
                ++closings;
            }
        }
    }
    EXPECT_GT(closings, 0) << "no bounded edit shows a value of this device";
}

INSTANTIATE_TEST_SUITE_P(Registry, BoundedEdits,
                         ::testing::Combine(::testing::ValuesIn(registryPages()),
                                            ::testing::ValuesIn(kSettings)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
