// What outlives what around a request bound to controls: a hook that ends the request in the middle
// of its own completion, and a status panel given as result control whose bar, or whose panels, go
// before the request.

#include "library/bind/HvSNMPRequest2Edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BindFixture.h"
#include "tests/NamedRows.h"

namespace {

using hvtest::PrintTo;
namespace S = HvSyntax;
namespace A = HvAccess;

const MibObjectDef kScalars[] = {
    {"1.3.6.1.2.1.1.5", "sysName", S::DisplayStr, A::ReadWrite},
    {},
};

class RequestLifetimeTest : public BindTest {
protected:
    void SetUp() override {
        BindTest::SetUp();
        agent.put("1.3.6.1.2.1.1.5.0", FakeAgent::octets("ap"));
    }
    void TearDown() override {
        r.reset();
        BindTest::TearDown();
    }
    std::unique_ptr<HvSNMPRequest2Edits> r;
};

struct HookCase {
    const char* name;
    uint8_t mode;
    bool write;
};

class HookEndsTheRequest : public RequestLifetimeTest, public ::testing::WithParamInterface<HookCase> {};

// The page closes from the hook after a read or a write (its owner deletes the request there): the
// operation ends without touching the request again, and its completion is not run.
TEST_P(HookEndsTheRequest, NothingRunsOnTheEndedRequest) {
    const HookCase& c = GetParam();
    r = makeRequest(kScalars, SVT_SV, 0, c.mode);
    bool done = false;
    r->onAsyncGetDone = [&](HvSNMPRequest2Controls*, HvSNMPError*) { done = true; };
    r->onAsyncSetDone = [&](HvSNMPRequest2Controls*, HvSNMPError*) { done = true; };
    auto end = [this] { r.reset(); };
    if (c.write) {
        r->afterSetCallback = end;
        r->request.varList.item(0).value = "ap";
        r->set(false, false);
    } else {
        r->afterGetCallback = end;
        r->get();
    }
    ASSERT_TRUE(pumpUntil([&] { return r == nullptr; }));
    pumpUntil([] { return false; }, 50);  // anything still queued for the request is delivered
    EXPECT_FALSE(done);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookEndsTheRequest,
                         ::testing::Values(HookCase{"AsyncRead", 1, false}, HookCase{"AsyncWrite", 1, true},
                                           HookCase{"SyncRead", 0, false}, HookCase{"SyncWrite", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A status panel is no widget that can be watched: its bar is. A line goes to the panel while it
// stands; once the bar or its panels have gone, the request has no result control.
TEST_F(RequestLifetimeTest, StatusPanelGoneWithItsBarOrItsPanelsIsNoResultControl) {
    for (const bool barDeleted : {true, false}) {
        SCOPED_TRACE(barDeleted ? "bar deleted" : "panels cleared");
        new forms::Memo(form.get());  // another frame on the form, before the bar
        auto* bar = new forms::StatusBar(form.get());
        bar->addPanel(40);
        forms::StatusPanel* panel = bar->addPanel(80);
        r = makeRequest(kScalars, SVT_SV, 0, 0);
        r->setStatusBar(panel);
        EXPECT_EQ(r->resultControl(), panel);
        agent.put("1.3.6.1.2.1.1.5.0", FakeAgent::octets("ap"));
        fake.setResponder([](const HvSnmpCall& call) {
            return HvSnmpFakeTransport::failureReply(call, HvSnmpStatus::Timeout);
        });
        EXPECT_FALSE(r->get());
        EXPECT_FALSE(panel->text().isEmpty());
        EXPECT_TRUE(bar->panel(0)->text().isEmpty());
        if (barDeleted)
            delete bar;
        else
            bar->clearPanels();
        EXPECT_EQ(r->resultControl(), nullptr);
        EXPECT_FALSE(r->get());
        r->showStatus("no panel");
        EXPECT_TRUE(boxes.empty());
        fake.setResponder([this](const HvSnmpCall& call) { return agent.answer(call); });
        r.reset();
    }
}

}  // namespace
