/*
 * Interprets one-line text control commands for a simulated device. runControl reads the first
 * word of the line as the command, parses the remaining words with number, parseOid and
 * parseValue, and changes the device's object store, fault settings or options in place. Each
 * command returns a reply that starts with "ok", possibly followed by a result, or with "error"
 * followed by a reason. statusFromName and statusName map between error-status names and their
 * indices in kStatusNames, and the error command depends on that mapping. Words that no branch
 * matches are offered to simTftpControl before the factory and unknown-command cases.
 */
#include <charconv>
#include <sstream>

#include "sim/SimDevice.h"
#include "sim/SimTftp.h"

namespace {

// Status names in index order, 19 entries; an entry's index is the numeric status used by
// statusFromName, statusName and the error command.
const char* kStatusNames[] = {"noError",
                              "tooBig",
                              "noSuchName",
                              "badValue",
                              "readOnly",
                              "genErr",
                              "noAccess",
                              "wrongType",
                              "wrongLength",
                              "wrongEncoding",
                              "wrongValue",
                              "noCreation",
                              "inconsistentValue",
                              "resourceUnavailable",
                              "commitFailed",
                              "undoFailed",
                              "authorizationError",
                              "notWritable",
                              "inconsistentName"};

// Parses the whole string as a signed decimal: "42" gives 42, while "", "4x" (trailing text) and
// "+4" (from_chars takes no plus sign) give nullopt.
std::optional<int64_t> number(const std::string& text) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// Returns everything left on the line with leading spaces removed, so a value may itself contain
// spaces; an empty or all-space remainder gives an empty string. Only spaces are stripped, not
// tabs.
std::string rest(std::istringstream& in) {
    std::string r;
    std::getline(in, r);
    size_t b = r.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : r.substr(b);
}

}  // namespace

// Accepts either a name or its index written as digits: "genErr" and "5" both give 5, while "19"
// or an unknown name give -1.
int statusFromName(const std::string& name) {
    for (int i = 0; i < int(std::size(kStatusNames)); ++i)
        if (name == kStatusNames[i]) return i;
    if (auto n = number(name); n && *n >= 0 && *n < int64_t(std::size(kStatusNames))) return int(*n);
    return -1;
}

// Out-of-range statuses come back as their decimal text, so 42 gives "42".
std::string statusName(int status) {
    if (status >= 0 && status < int(std::size(kStatusNames))) return kStatusNames[status];
    return std::to_string(status);
}

std::string runControl(SimDevice& d, const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    // Argument parser for counts and times: a missing or unparsable word becomes -1, so the
    // callers' negative checks reject bad text and negative input alike.
    auto ms = [&](const std::string& t) { return number(t).value_or(-1); };

    // An empty line is answered like a ping.
    if (cmd.empty() || cmd == "ping") return "ok";
    if (cmd == "quit") {
        d.quit = true;
        return "ok";
    }
    if (cmd == "get") {
        std::string t;
        in >> t;
        auto oid = parseOid(t);
        if (!oid) return "error bad OID";
        auto l = d.store.find(*oid);
        if (!l.entry) return "error no such object";
        SimValue v = l.entry->value;
        // Entries flagged upTime report the device's current uptime ticks instead of their stored
        // value.
        if (l.entry->upTime) v = SimValue::ticks(d.upTimeTicks());
        // Entries with syntax 0x49 are reported with the letter x and hex text, whatever the
        // stored value's type.
        bool hex = l.entry->syntax == 0x49;
        return std::string("ok ") + (hex ? 'x' : typeLetter(v.type)) + ' ' + valueText(v, hex);
    }
    if (cmd == "set") {
        std::string t, type;
        in >> t >> type;
        auto oid = parseOid(t);
        if (!oid) return "error bad OID";
        if (type.size() != 1) return "error type letter expected (i, s, x, a, t or o)";
        std::string why;
        auto v = parseValue(type[0], rest(in), &why);
        if (!v) return "error " + why;
        auto l = d.store.find(*oid);
        // An existing entry keeps its writable flag and syntax and only its value changes; upTime
        // is cleared so the next get returns the set value instead of live ticks.
        if (l.entry) {
            l.entry->value = *v;
            l.entry->upTime = false;
        } else {
            SimEntry e;
            e.value = *v;
            e.writable = true;
            // New entries are writable; an x value gets syntax 0x04 and every other letter gets
            // syntax 0.
            e.syntax = type[0] == 'x' ? 0x04 : 0;
            d.store.put(*oid, e);
        }
        return "ok";
    }
    if (cmd == "fill") {
        std::string t, n, type;
        in >> t >> n >> type;
        auto column = parseOid(t);
        int64_t count = ms(n);
        if (!column) return "error bad OID";
        if (count < 1 || count > 100000) return "error row count 1..100000 expected";
        if (type.size() != 1) return "error type letter expected (i, s, x, a, t or o)";
        std::string why;
        auto v = parseValue(type[0], rest(in), &why);
        if (!v) return "error " + why;
        // Writes rows column.1 through column.count with the same value, so count 3 under 1.2
        // yields 1.2.1, 1.2.2 and 1.2.3. Unlike set, each row is a fresh entry rather than a reuse
        // of an existing entry's flags.
        for (int64_t i = 1; i <= count; ++i) {
            SimOid row = *column;
            row.push_back(uint32_t(i));
            SimEntry e;
            e.value = *v;
            e.writable = true;
            e.syntax = type[0] == 'x' ? 0x04 : 0;
            d.store.put(row, e);
        }
        return "ok";
    }
    if (cmd == "del") {
        std::string t;
        in >> t;
        auto oid = parseOid(t);
        if (!oid) return "error bad OID";
        // The reply carries the count returned by eraseSubtree.
        return "ok " + std::to_string(d.store.eraseSubtree(*oid));
    }
    if (cmd == "delay") {
        std::string a, c;
        in >> a >> c;
        int64_t v = ms(a);
        if (v < 0) return "error delay in milliseconds expected";
        d.faults.delayMs = int(v);
        // With no count given, -1 is stored; a count that is given must parse to zero or more.
        d.faults.delayCount = c.empty() ? -1 : int(ms(c));
        if (!c.empty() && d.faults.delayCount < 0) return "error count expected";
        return "ok";
    }
    if (cmd == "drop") {
        std::string a;
        in >> a;
        int64_t v = ms(a);
        if (v < 0) return "error count expected";
        d.faults.dropNext = int(v);
        return "ok";
    }
    if (cmd == "silence") {
        std::string a;
        in >> a;
        int64_t v = ms(a);
        if (v < 0) return "error milliseconds expected";
        // Silence lasts v milliseconds from now, so 0 sets the deadline to the current time.
        d.faults.silentUntil = SimClock::now() + std::chrono::milliseconds(v);
        return "ok";
    }
    if (cmd == "restart-time") {
        std::string a;
        in >> a;
        int64_t v = ms(a);
        if (v < 0) return "error milliseconds expected";
        d.restartMs = int(v);
        return "ok";
    }
    if (cmd == "error") {
        std::string t, s, op;
        in >> t >> s >> op;
        auto oid = parseOid(t);
        if (!oid) return "error bad OID";
        SimFaults::Op o = SimFaults::Op::All;
        if (op == "get")
            o = SimFaults::Op::Get;
        else if (op == "next")
            o = SimFaults::Op::Next;
        else if (op == "set")
            o = SimFaults::Op::Set;
        else if (!op.empty() && op != "all")
            return "error operation must be get, next, set or all";
        // A rule replaces the OID's rule for the same operation only: a get and a next rule stand
        // side by side. off and all replace every rule of the OID.
        const bool every = s == "off" || o == SimFaults::Op::All;
        std::erase_if(d.faults.errors, [&](const auto& r) { return r.oid == *oid && (every || r.op == o); });
        if (s == "off") return "ok";
        // Only a positive index is a usable status: noError, "0" and unknown names (-1) are
        // rejected, and by this point the matching old rules are already erased.
        int status = statusFromName(s);
        if (status <= 0) return "error unknown error status '" + s + "'";
        d.faults.errors.push_back({*oid, status, o});
        return "ok";
    }
    if (cmd == "endless") {
        std::string t, o;
        in >> t >> o;
        auto column = parseOid(t);
        if (!column) return "error bad OID";
        // Any earlier endless rule for this column is dropped first, so both off and a new rule
        // replace it.
        std::erase_if(d.faults.endless, [&](const auto& c) { return c.column == *column; });
        if (o == "off") return "ok";
        const int64_t rows = o.empty() ? 0 : ms(o);
        if (rows < 0 || rows > 1000000) return "error off, a row count or nothing expected";
        const std::pair<const SimOid, SimEntry>* last = nullptr;
        // Walks the store in order from the column and keeps the last entry whose OID still starts
        // with the column; the rule copies that entry's value.
        for (auto* n = d.store.next(*column); n && oidStartsWith(n->first, *column);
             n = d.store.next(n->first))
            last = n;
        if (!last) return "error no row under " + t;
        // until is the last row's final sub-identifier plus rows: a last row of column.8 with rows
        // 5 gives 13, and an omitted or zero row count gives 0.
        const uint32_t until = rows ? last->first.back() + uint32_t(rows) : 0;
        d.faults.endless.push_back({*column, last->second, until});
        return "ok";
    }
    if (cmd == "survey") {
        std::string a;
        in >> a;
        int64_t rows = ms(a);
        if (rows < 0 || rows > 255) return "error row count 0..255 expected";
        // survey reuses the current refillGeneration, whereas leases increments it before
        // refilling and logs the new number.
        setSurveyRows(d.store, d.profile, int(rows), d.refillGeneration);
        return "ok";
    }
    if (cmd == "leases") {
        std::string a, b;
        in >> a >> b;
        const int64_t dynamicRows = ms(a), staticRows = ms(b);
        if (dynamicRows < 0 || dynamicRows > 255 || staticRows < 0 || staticRows > 255)
            return "error row counts 0..255 expected";
        setLeaseRows(d.store, d.profile, int(dynamicRows), int(staticRows), ++d.refillGeneration);
        d.log.line("# refill leases " + std::to_string(d.refillGeneration));
        return "ok";
    }
    if (cmd == "static-pool") {
        std::string a, b;
        in >> a >> b;
        // ROWS defaults to 8 when omitted, and USED must lie between 0 and ROWS.
        const int64_t used = ms(a), rows = b.empty() ? 8 : ms(b);
        if (rows < 0 || rows > 255 || used < 0 || used > rows)
            return "error 0 <= USED <= ROWS <= 255 expected";
        setStaticPool(d.store, d.profile, int(used), int(rows));
        return "ok";
    }
    if (cmd == "held") return "ok " + std::to_string(d.faults.held);
    if (cmd == "silent") return std::string("ok ") + (d.silent() ? "1" : "0");
    if (cmd == "receipts") {
        std::string a;
        in >> a;
        if (a != "on" && a != "off") return "error on or off expected";
        d.faults.logReceipts = a == "on";
        return "ok";
    }
    if (cmd == "hold-rows") {
        std::string a;
        in >> a;
        if (a != "on" && a != "off") return "error on or off expected";
        d.holdRows = a == "on";
        return "ok";
    }
    if (cmd == "reset") {
        const int held = d.faults.held;  // answers on their way still go
        // Every other fault setting, including the error and endless rules, delay, drops, silence
        // and receipt logging, returns to its default-constructed value. restartMs and holdRows
        // live outside faults and are kept.
        d.faults = SimFaults();
        d.faults.held = held;
        return "ok";
    }
    // The handler receives the stream already positioned after the command word. When it returns
    // an empty optional, control falls through to factory and then to the unknown-command reply.
    if (auto reply = simTftpControl(d, cmd, in)) return *reply;
    if (cmd == "factory") {
        d.loadProfile();
        return "ok";
    }
    return "error unknown command '" + cmd + "'";
}
