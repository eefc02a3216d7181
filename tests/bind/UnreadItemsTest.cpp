// Items whose read failed: each failure a read can meet leaves every object it asked for unread,
// shown with no value in every kind of control, and kept out of every write until a read brings it;
// items never read (a write-only command, a value the page gives itself) are written as they stand.

#include "library/bind/HvSNMPRequest2Edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BindFixture.h"
#include "library/HvSNMPError.h"
#include "tests/NamedRows.h"

namespace {

using hvtest::PrintTo;
namespace S = HvSyntax;
namespace A = HvAccess;

const MibObjectDef kItems[] = {
    {"1.3.6.1.4.1.99.3.1", "name", S::DisplayStr, A::ReadWrite},
    {"1.3.6.1.4.1.99.3.2", "address", S::IpAddress, A::ReadWrite},
    {"1.3.6.1.4.1.99.3.3", "state", S::Integer, A::ReadWrite},
    {"1.3.6.1.4.1.99.3.4", "flag", S::Integer, A::ReadWrite},
    {"1.3.6.1.4.1.99.3.5", "descr", S::DisplayStr, A::ReadOnly},
    {"1.3.6.1.4.1.99.3.6", "command", S::Integer, A::WriteOnly},
    {},
};
enum { kName, kAddress, kState, kFlag, kDescr, kCommand, kCount };

const HvOptionNumPair kOnOff[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};

std::string scalar(int item) {
    return std::string(kItems[item].oid) + ".0";
}

// How a read fails.
struct Failure {
    const char* name;
    uint8_t version = 1;  // the session's: 0 v1, 1 v2c
    uint8_t mode = 0;     // the read's: 0 synchronous, 1 asynchronous
    // Makes the next read fail: the agent or the transport, or the page's own refusal to ask.
    std::function<void(FakeAgent&, HvSnmpFakeTransport&, HvSNMPRequest2Edits&)> fail;
};

// Reads go unanswered; the device still takes writes.
void timeOut(FakeAgent& agent, HvSnmpFakeTransport& fake, HvSNMPRequest2Edits&) {
    fake.setResponder([&agent](const HvSnmpCall& c) {
        return c.op == HvSnmpOp::Set ? agent.answer(c)
                                     : HvSnmpFakeTransport::failureReply(c, HvSnmpStatus::Timeout);
    });
}

void genErr(FakeAgent& agent, HvSnmpFakeTransport&, HvSNMPRequest2Edits&) {
    agent.override = [](const HvSnmpCall& c) -> std::optional<HvSnmpReply> {
        if (c.op != HvSnmpOp::Get) return std::nullopt;
        HvSnmpReply r = HvSnmpFakeTransport::failureReply(c, 5);
        r.errorIndex = 1;
        return r;
    };
}

void missingState(FakeAgent& agent, HvSnmpFakeTransport&, HvSNMPRequest2Edits&) {
    agent.store.erase(*HvTextToOid(scalar(kState)));
}

void skipped(FakeAgent&, HvSnmpFakeTransport&, HvSNMPRequest2Edits& r) {
    static HvSNMPError silent;
    silent.code = -405;
    r.skipSyncRead = [] { return &silent; };
}

class UnreadItems : public BindTest, public ::testing::WithParamInterface<Failure> {
protected:
    void SetUp() override {
        BindTest::SetUp();
        r = makeRequest(kItems, SVT_SV, 0, 0);
        r->request.security.version = GetParam().version;
        r->request.varList.item(kState).optionList = &onOff;
        r->request.varList.item(kFlag).optionList = &onOff;
        name = new forms::Edit(form.get());
        for (auto*& e : address) e = new forms::Edit(form.get());
        state = new forms::ComboBox(form.get());
        flag = new forms::CheckBox(form.get());
        descr = new forms::Label(form.get());
        command = new forms::Edit(form.get());
        r->addEdit(kName, "%s", {name});
        r->addEdit(kAddress, "%u%u%u%u", {address[0], address[1], address[2], address[3]});
        r->addComboBox(kState, state);
        r->addCheckBox(kFlag, flag);
        r->addLabel(kDescr, descr);
        r->addEdit(kCommand, "%u", {command});
        agent.put(scalar(kName), FakeAgent::octets("lab"));
        HvVarBind ip;
        ip.type = HvVbType::IpAddress;
        ip.octets = std::string("\x0a\x00\x00\x07", 4);
        agent.put(scalar(kAddress), ip);
        agent.put(scalar(kState), FakeAgent::integer(1));
        agent.put(scalar(kFlag), FakeAgent::integer(1));
        agent.put(scalar(kDescr), FakeAgent::octets("QMX"));
        agent.put(scalar(kCommand), FakeAgent::integer(0));
    }
    void TearDown() override {
        r.reset();
        BindTest::TearDown();
    }

    // Reads in the failure's mode; true when the read succeeded.
    bool read() {
        r->mode = GetParam().mode;
        bool ok = r->get();
        if (r->mode == 1) {
            bool done = false;
            r->onAsyncGetDone = [&](HvSNMPRequest2Controls*, HvSNMPError* e) {
                done = true;
                ok = e->code == 0;
            };
            pumpUntil([&] { return done; });
            r->onAsyncGetDone = nullptr;
        }
        r->mode = 0;
        return ok;
    }
    // What the agent was sent by the sets from call `from` on, as "OID=VALUE".
    std::vector<std::string> written(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < fake.calls().size(); ++i)
            if (fake.calls()[i].op == HvSnmpOp::Set)
                for (const HvVarBind& vb : fake.calls()[i].varbinds)
                    out.push_back(vb.oid + "=" + std::to_string(vb.integer) + vb.octets);
        return out;
    }
    void restoreAgent() {
        fake.setResponder([this](const HvSnmpCall& c) { return agent.answer(c); });
        agent.override = nullptr;
        agent.put(scalar(kState), FakeAgent::integer(1));
        r->skipSyncRead = nullptr;
    }

    HvOptionList onOff{kOnOff};
    std::unique_ptr<HvSNMPRequest2Edits> r;
    forms::Edit* name = nullptr;
    std::array<forms::Edit*, 4> address{};
    forms::ComboBox* state = nullptr;
    forms::CheckBox* flag = nullptr;
    forms::Label* descr = nullptr;
    forms::Edit* command = nullptr;
};

TEST_P(UnreadItems, ShowNothingAndAreNeverWritten) {
    ASSERT_TRUE(read());
    ASSERT_EQ(name->text(), "lab");
    ASSERT_EQ(state->itemIndex(), 1);
    ASSERT_TRUE(flag->checked());

    GetParam().fail(agent, fake, *r);
    EXPECT_FALSE(read());
    for (int i : {kName, kAddress, kState, kFlag, kDescr}) {
        EXPECT_TRUE(r->itemUnread(i)) << i;
        EXPECT_FALSE(r->itemRead(i)) << i;
        EXPECT_EQ(r->request.varList.item(i).value, "(NULL)") << i;
    }
    // The command is never read: it is neither read nor unread.
    EXPECT_FALSE(r->itemUnread(kCommand));
    EXPECT_FALSE(r->itemRead(kCommand));
    // No value the device did not give, and no placeholder the user might take for one.
    EXPECT_EQ(name->text(), "");
    for (auto* e : address) EXPECT_EQ(e->text(), "");
    EXPECT_EQ(state->itemIndex(), -1);
    EXPECT_FALSE(flag->checked());
    EXPECT_EQ(descr->caption(), "");
    EXPECT_EQ(r->firstUnreadToWrite(), kName);

    // What the user types over an unread value is not the device's value either: only the command,
    // which is never read, goes out. A combo left without a choice raises nothing.
    name->setText("typed");
    flag->setChecked(true);
    command->setText("4");
    const size_t from = fake.calls().size();
    EXPECT_TRUE(r->set(false, true));
    EXPECT_TRUE(r->leftOutUnread());
    EXPECT_EQ(written(from), (std::vector<std::string>{scalar(kCommand) + "=4"}));
    // The flags are back as they were: the next read asks for every object again.
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(r->request.varList.item(i).access, kItems[i].access) << i;

    // A read that succeeds again brings the values back, and they are written again.
    restoreAgent();
    ASSERT_TRUE(read());
    EXPECT_EQ(name->text(), "lab");
    EXPECT_EQ(address[3]->text(), "7");
    EXPECT_TRUE(r->itemRead(kName));
    EXPECT_EQ(r->firstUnreadToWrite(), -1);
    const size_t again = fake.calls().size();
    EXPECT_TRUE(r->set(false, true));
    EXPECT_FALSE(r->leftOutUnread());
    EXPECT_EQ(written(again).size(), 5u);
}

const Failure kFailures[] = {
    {"TimedOut", 1, 0, timeOut},
    {"AsyncTimedOut", 1, 1, timeOut},
    {"AgentError", 1, 0, genErr},
    {"AsyncAgentError", 1, 1, genErr},
    {"NoSuchNameV1", 0, 0, missingState},
    {"NoSuchObjectV2c", 1, 0, missingState},
    {"AsyncNoSuchObjectV2c", 1, 1, missingState},
    {"NotAsked", 1, 0, skipped},
};

INSTANTIATE_TEST_SUITE_P(Reads, UnreadItems, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

class UnreadOnly : public BindTest {
protected:
    void SetUp() override {
        BindTest::SetUp();
        r = makeRequest(kItems, SVT_SV, 0, 0);
        // The name and the address only, both read-write.
        for (int i = kState; i < kCount; ++i) r->request.varList.item(i).access = A::Invalid;
        r->addEdit(kName, "%s", {name});
        fake.setResponder(
            [](const HvSnmpCall& c) { return HvSnmpFakeTransport::failureReply(c, HvSnmpStatus::Timeout); });
    }
    void TearDown() override {
        r.reset();
        BindTest::TearDown();
    }
    size_t sets() const {
        size_t n = 0;
        for (const HvSnmpCall& c : fake.calls()) n += c.op == HvSnmpOp::Set;
        return n;
    }

    std::unique_ptr<HvSNMPRequest2Edits> r;
    forms::Edit* name = new forms::Edit(form.get());
};

// A write of nothing but unread values sends nothing and says it did not write, in both modes: a
// page never reports a write that did not happen.
TEST_F(UnreadOnly, WriteOfUnreadValuesOnlySendsNothing) {
    EXPECT_FALSE(r->get());
    for (uint8_t mode : {0, 1}) {
        r->mode = mode;
        EXPECT_FALSE(r->set(false, true)) << int(mode);
        EXPECT_FALSE(r->busy);
        EXPECT_TRUE(r->leftOutUnread());
    }
    EXPECT_EQ(sets(), 0u);
}

// A value the page gives itself is written whatever its read brought; a value a write leaves out
// by its own flags is no unread value of that write.
TEST_F(UnreadOnly, OwnValuesAndLeftOutItemsAreNoUnreadWrites) {
    EXPECT_FALSE(r->get());
    HvSNMPVarList& list = r->request.varList;
    list.item(kName).access |= A::Invalid;
    EXPECT_EQ(r->firstUnreadToWrite(), kAddress);
    list.item(kAddress).access |= A::Invalid;
    EXPECT_EQ(r->firstUnreadToWrite(), -1);
    list.item(kName).access = list.item(kAddress).access = A::ReadWrite;
    r->takeOwnValue(kName);
    name->setText("mine");
    EXPECT_FALSE(r->itemUnread(kName));
    EXPECT_EQ(r->firstUnreadToWrite(), kAddress);
    r->set(false, true);
    ASSERT_EQ(sets(), 1u);
    const HvSnmpCall& call = fake.calls().back();
    ASSERT_EQ(call.varbinds.size(), 1u);
    EXPECT_EQ(call.varbinds[0].octets, "mine");
}

}  // namespace
