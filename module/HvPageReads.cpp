#include "module/HvPage.h"

// Creation reads sent together: the PDUs of a page's independent creation reads go out at once and
// each request's read is then answered from what came, in the page's own order.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

#include "library/HvSNMPError.h"
#include "module/Main.h"

// A request's transport for its next read, answered from a reply that came with the others of
// readTogether; any other operation, and any read after that one, goes to the request's own transport.
// An asynchronous read may come before its answer: it is completed when the answer comes, from the
// pump as the transport would.
struct HvPage::KeptAnswer final : HvSnmpTransport {
    HvSNMPRequest* request = nullptr;
    HvSnmpTransport* own = nullptr;
    HvSnmpCall call;
    HvSnmpReply reply;
    bool asynchronous = false;
    bool answered = false;
    bool taken = false;
    HvSnmpCompletion waiting;  // the asynchronous read that came first
    std::weak_ptr<const void> waitingOwner;
    bool sent = false;
    int32_t status = HvSnmpStatus::Success;  // the reply's, once answered

    bool matches(const HvSnmpCall& asked) const {
        return asked.op == call.op && asked.varbinds.size() == call.varbinds.size() &&
               std::equal(asked.varbinds.begin(), asked.varbinds.end(), call.varbinds.begin(),
                          [](const HvVarBind& a, const HvVarBind& b) { return a.oid == b.oid; });
    }
    void arrive(HvSnmpReply& came) {
        if (answered) return;  // given up before it came
        answered = true;
        status = came.status;
        if (!waiting) {
            reply = std::move(came);
            return;
        }
        const HvSnmpCompletion done = std::move(waiting);
        waiting = nullptr;
        if (!waitingOwner.expired()) done(came);
    }

    // The device is taken as silent before this read has ended: it ends unanswered, as a failed
    // operation does, with its own bindings and no values; its late answer is dropped.
    void giveUp(int32_t why) {
        if (answered) return;
        HvSnmpReply failed;
        failed.status = why;
        failed.varbinds = call.varbinds;
        for (HvVarBind& v : failed.varbinds) v.clearValue();
        arrive(failed);
    }

    bool checkAddress(const std::string& address) override { return own->checkAddress(address); }
    HvSnmpReply sendSync(const HvSnmpCall& asked) override {
        if (taken || asynchronous || !answered || !matches(asked)) return own->sendSync(asked);
        taken = true;
        return std::move(reply);
    }
    int32_t sendAsync(HvSnmpCall c, std::weak_ptr<const void> owner, HvSnmpCompletion done) override {
        if (taken || !asynchronous || !matches(c)) return own->sendAsync(std::move(c), std::move(owner), std::move(done));
        taken = true;
        if (!answered) {
            waiting = std::move(done);
            waitingOwner = std::move(owner);
        } else if (!owner.expired()) {
            done(reply);
        }
        return HvSnmpStatus::Success;
    }
    void processPending() override { own->processPending(); }
    void processReadable(int fd) override { own->processReadable(fd); }
    std::vector<int> pollDescriptors() const override { return own->pollDescriptors(); }
    uint64_t socketsGeneration() const override { return own->socketsGeneration(); }
    std::size_t pendingCount() const override { return own->pendingCount(); }
};

namespace {

// Takes the call a synchronous read would send, and stops the read there: nothing is sent and
// nothing of the request changes.
struct CallTaker final : HvSnmpTransport {
    struct Taken {};
    HvSnmpTransport* own = nullptr;
    HvSnmpCall call;
    bool checkAddress(const std::string& address) override { return own->checkAddress(address); }
    HvSnmpReply sendSync(const HvSnmpCall& asked) override {
        call = asked;
        throw Taken{};
    }
    int32_t sendAsync(HvSnmpCall, std::weak_ptr<const void>, HvSnmpCompletion) override {
        throw Taken{};
    }
    void processPending() override {}
    std::vector<int> pollDescriptors() const override { return {}; }
    uint64_t socketsGeneration() const override { return 0; }
    std::size_t pendingCount() const override { return 0; }
};

}  // namespace

namespace {
bool g_readsTogether = true;
}  // namespace

bool HvPage::setReadsTogether(bool on) {
    return std::exchange(g_readsTogether, on);
}

HvPage::RequestMaker HvPage::walkTogether(RequestMaker make) {
    return [this, make = std::move(make)]() -> HvSNMPRequest2Edits* {
        HvSNMPRequest2Edits* r = make();
        if (r) m_walksTogether.push_back(r);
        return r;
    };
}

void HvPage::readTogether(std::initializer_list<RequestMaker> makers) {
    std::vector<std::shared_ptr<KeptAnswer>> out;
    struct ForgetWalks {
        std::vector<const HvSNMPRequest2Edits*>& walks;
        ~ForgetWalks() { walks.clear(); }
    } forgetWalks{m_walksTogether};
    for (const RequestMaker& make : makers) {
        HvSNMPRequest2Edits* r = make();
        if (!g_readsTogether) continue;
        if (!r || (r->mode != 0 && r->mode != 1)) continue;
        const uint8_t kind = r->request.varList.kind();
        const bool walk = (kind == MVT_FMV || kind == MVT_UMV) &&
                          std::find(m_walksTogether.begin(), m_walksTogether.end(), r) != m_walksTogether.end();
        if (kind != SVT_SV && kind != MVT_SV && !walk) continue;
        HvSnmpTransport* own = r->request.transport();
        CallTaker taker;
        taker.own = own;
        r->request.setTransport(&taker);
        // The request reports nothing while its call is taken: it is not sent yet. An asynchronous
        // read builds the same call as a synchronous one.
        const HvSNMPMessageCallback callback = std::move(r->request.messageCallback);
        r->request.messageCallback = nullptr;
        bool sending = false;
        try {
            bool ok = true;
            r->request.get(&ok, true);
        } catch (const CallTaker::Taken&) {
            sending = true;
        } catch (...) {
            // A read that cannot be built stops the creation as it did: the request gets its own
            // transport and messages back first.
            r->request.messageCallback = callback;
            r->request.setTransport(own);
            throw;
        }
        r->request.messageCallback = callback;
        r->request.setTransport(own);
        if (!sending) continue;  // one that sends nothing reads as before
        auto kept = std::make_shared<KeptAnswer>();
        kept->request = &r->request;
        kept->own = own;
        kept->call = std::move(taker.call);
        kept->asynchronous = r->mode != 0;
        out.push_back(kept);
        m_kept.push_back(std::move(kept));
    }
    // While the device has answered neither the main window's poll nor a PDU of the page, the first
    // synchronous PDU goes out with the asynchronous ones only, which the page sends whatever comes,
    // and the first of them to end decides. An answer (an agent's error status is one) shows the
    // device answering: every other PDU goes out too. No answer (a time-out, a failed send, an SNMPv3
    // report) shows it silent: the others are not sent, so the device is asked no more than reads one
    // after another would ask it. Once any PDU has ended unanswered, the synchronous reads still out
    // end unanswered too, as the reads after a silent one are skipped: the page waits for the first
    // time-out among its reads, not for the longest, nor for one after another.
    // Every PDU ends once; only the synchronous reads are awaited: an asynchronous one gets its answer
    // whenever it comes, as when it sent its own PDU.
    if (!m_readsLife) m_readsLife = std::make_shared<int>(0);
    auto send = [&](const std::shared_ptr<KeptAnswer>& kept) {
        kept->sent = true;
        kept->request->setTransport(kept.get());
        // The completion holds nothing of this call: a read given up may still end after it returned.
        kept->own->sendAsync(kept->call, m_readsLife, [kept](HvSnmpReply& reply) { kept->arrive(reply); });
    };
    // An agent's error status is an answer; a time-out, a failed send or an SNMPv3 report is not.
    const auto isAnswer = [](int32_t status) {
        return status == HvSnmpStatus::Success || HvSNMPError::isAgentStatus(status);
    };
    const KeptAnswer* unanswered = nullptr;
    auto awaitUntil = [&](const std::function<bool()>& done) {
        QTimer wake;  // bounds each sleep below
        wake.start(10);
        auto silent = [&] {
            for (const auto& kept : out)
                if (kept->answered && !isAnswer(kept->status)) unanswered = kept.get();
            return unanswered != nullptr;
        };
        // A page whose activity ended meanwhile gets no answer of these any more.
        while (!silent() && !done() && !m_activityEnded)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        if (!unanswered) return;
        for (const auto& kept : out)
            if (kept->sent && !kept->asynchronous) kept->giveUp(unanswered->status);
    };
    const auto lead = std::find_if(out.begin(), out.end(), [](const auto& k) { return !k->asynchronous; });
    if (!m_deviceAnswered && m_mainForm.deviceAnswering()) m_deviceAnswered = true;
    if (!m_deviceAnswered && lead != out.end()) {
        for (const auto& kept : out)
            if (kept == *lead || kept->asynchronous) send(kept);
        awaitUntil([&] {
            m_deviceAnswered = std::any_of(out.begin(), out.end(),
                                           [&](const auto& k) { return k->answered && isAnswer(k->status); });
            return m_deviceAnswered;
        });
        if (!m_deviceAnswered) return;  // the others read as before, each on its own
    }
    for (const auto& kept : out)
        if (!kept->sent) send(kept);
    awaitUntil([&] {
        return std::all_of(out.begin(), out.end(),
                           [](const auto& k) { return k->asynchronous || k->answered; });
    });
}

void HvPage::endReadsTogether() {
    for (auto& kept : m_kept)
        if (kept->request->transport() == kept.get()) kept->request->setTransport(kept->own);
    m_kept.clear();
}

