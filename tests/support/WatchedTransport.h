#pragma once

// A transport between the session and its own: counts what a page sends, and can mute one object.

#include <algorithm>
#include <string>
#include <utility>

#include "library/snmp/HvSnmpTransport.h"

// Passes every call on to the session's own transport; a test's transport overrides what it watches.
class ForwardingTransport : public HvSnmpTransport {
public:
    explicit ForwardingTransport(HvSnmpTransport* own) : m_own(own) {}
    bool checkAddress(const std::string& address) override { return m_own->checkAddress(address); }
    HvSnmpReply sendSync(const HvSnmpCall& call) override { return m_own->sendSync(call); }
    int32_t sendAsync(HvSnmpCall call, std::weak_ptr<const void> owner, HvSnmpCompletion done) override {
        return m_own->sendAsync(std::move(call), std::move(owner), std::move(done));
    }
    void processPending() override { m_own->processPending(); }
    void processReadable(int fd) override { m_own->processReadable(fd); }
    std::vector<int> pollDescriptors() const override { return m_own->pollDescriptors(); }
    uint64_t socketsGeneration() const override { return m_own->socketsGeneration(); }
    std::size_t pendingCount() const override { return m_own->pendingCount(); }

protected:
    HvSnmpTransport* m_own;
};

// Passes everything on to the session's transport, counting the reads that block on the wire and
// the most of its own operations out at once (not another's still in the transport), the
// asynchronous sends and the completions run. Reads of the muted
// object go with a community the device does not know and one short try, so that they go unanswered.
class WatchedTransport final : public ForwardingTransport {
public:
    explicit WatchedTransport(HvSnmpTransport* own) : ForwardingTransport(own) {}
    std::string muted;  // an OID (without ".0"); empty: none
    int syncReads = 0;
    size_t mostOut = 0;
    int asyncSends = 0;
    int completions = 0;

    HvSnmpReply sendSync(const HvSnmpCall& call) override {
        if (call.op != HvSnmpOp::Set) ++syncReads;
        return m_own->sendSync(mute(call));
    }
    int32_t sendAsync(HvSnmpCall call, std::weak_ptr<const void> owner, HvSnmpCompletion done) override {
        ++asyncSends;
        mostOut = std::max(mostOut, ++m_out);
        HvSnmpCompletion counted = [this, done = std::move(done)](HvSnmpReply& reply) {
            ++completions;
            --m_out;
            done(reply);
        };
        return m_own->sendAsync(mute(std::move(call)), std::move(owner), std::move(counted));
    }

private:
    HvSnmpCall mute(HvSnmpCall call) const {
        if (muted.empty() || call.op == HvSnmpOp::Set) return call;
        const bool asks = std::any_of(call.varbinds.begin(), call.varbinds.end(), [&](const HvVarBind& v) {
            return v.oid == muted || v.oid == muted + ".0";
        });
        if (asks) {
            call.target.readCommunity = "muted";
            call.timeout = 10;
            call.retries = 0;
        }
        return call;
    }
    size_t m_out = 0;  // sent and not completed
};
