// What the AP mode, grouping, system, information and statistics pages need of the device: their
// objects at the wire forms the pages send, the ranges the device takes, the MAC lengths it refuses,
// counters that move between reads, and the restart and factory commands it logs apart. The OIDs
// are written out by hand, not taken from the module's tables, so a slip in either shows.

#include <gtest/gtest.h>

#include <map>

#include "sim/SimProcess.h"
#include "sim/SnmpTool.h"

namespace {

// Every OID in these tests is built by appending to this prefix: first the column path, then a
// slot index such as .1 or the scalar instance .0.
const std::string W = "1.3.6.1.4.1.47011.11.37.4";
// Reads go through v1 where completeness matters, because under v1 a single absent object fails
// the whole PDU with noSuchName. A v1 read that exits 0 with no noSuchName therefore shows that
// every requested object exists.
const SnmpAccess kV1{"v1", {"-v1", "-c", "morello"}};
const SnmpAccess kV2c{"v2c", {"-v2c", "-c", "morello"}};

// Each test gets its own simulator process, so values written by one test never reach another.
class SimPages : public ::testing::Test {
protected:
    // Defaults to a restart time of 300. A subclass that passes its own arguments replaces the
    // whole list, so it runs without this setting.
    explicit SimPages(std::vector<std::string> args = {"--restart-time", "300"}) : m_sim(std::move(args)) {}
    // Asserting here stops a test whose simulator did not come up, reporting the simulator's error
    // text, before any request runs against it.
    void SetUp() override { ASSERT_TRUE(m_sim.start()) << m_sim.error(); }
    ToolResult get(const SnmpAccess& a, const std::vector<std::string>& oids) {
        return snmp("snmpget", a, m_sim.endpoint(), oids);
    }
    // Sets always go out as v2c because v2c carries the specific error statuses (wrongLength,
    // wrongValue, notWritable) that expectRefused searches the tool's output for.
    ToolResult set(const std::vector<std::string>& rest) {
        return snmp("snmpset", kV2c, m_sim.endpoint(), rest);
    }
    // A set the device refuses with status, leaving what it held.
    void expectRefused(const std::vector<std::string>& rest, const char* status) {
        // Checks both a failing exit code and the named status. Callers then read the stored value
        // through the control channel to show that nothing in the PDU was written.
        const ToolResult s = set(rest);
        EXPECT_NE(s.exitCode, 0) << s.out;
        EXPECT_NE(s.out.find(status), std::string::npos) << s.out;
    }
    // Reads through the control channel rather than SNMP. The reply is "ok", a type letter and the
    // value, for example "ok i 1" or "ok x 000000000000". In the statistics test such a read does
    // not move the counter it reads.
    std::string value(const std::string& oid) { return m_sim.command("get " + oid); }
    SimProcess m_sim;
};

std::vector<std::string> modeRow(const std::string& slot) {
    std::vector<std::string> oids{W + ".2.1.1.1." + slot};
    for (int n = 1; n <= 8; ++n) oids.push_back(W + ".2.2.1.2." + slot + "." + std::to_string(n));
    oids.push_back(W + ".2.1.1.3." + slot);
    return oids;
}

// ---- AP mode ------------------------------------------------------------------------------------

TEST_F(SimPages, ModeRowAnsweredWholeWithFreePeers) {
    // The row plus hSSID makes eleven objects in one v1 request.
    std::vector<std::string> row = modeRow("1");
    row.push_back(W + ".1.1.1.1.1");  // hSSID, the row's last item
    const ToolResult g = get(kV1, row);
    ASSERT_EQ(g.exitCode, 0) << g.out;
    EXPECT_EQ(g.out.find("noSuchName"), std::string::npos) << g.out;
    // A fresh device holds mode 1 and all-zero six-octet MACs, which the control channel shows as
    // twelve hex digits.
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 1");
    EXPECT_EQ(value(W + ".2.2.1.2.1.8"), "ok x 000000000000");
    EXPECT_EQ(value(W + ".2.1.1.3.1"), "ok x 000000000000");
}

TEST_F(SimPages, ModeAndPeersWrittenInOnePdu) {
    const std::string mac = W + ".2.2.1.2.1.";
    // Clearing peer 8 with zeros is written in the same PDU as a real MAC, just as the page sends
    // it, and is accepted like any other six-octet value.
    ASSERT_EQ(
        set({W + ".2.1.1.1.1", "i", "3", mac + "1", "x", "001122aabbcc", mac + "8", "x", "000000000000"})
            .exitCode,
        0);
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 3");
    // The MAC was sent in lower case and is stored in upper case.
    EXPECT_EQ(value(mac + "1"), "ok x 001122AABBCC");
}

TEST_F(SimPages, MacsOfAnotherLengthAreRefusedWithNothingWritten) {
    const std::string mac = W + ".2.2.1.2.1.";
    // A valid mode shares this PDU with a five-octet MAC. The mode still reading 1 afterwards
    // shows that the whole PDU was refused, not just the MAC.
    expectRefused({W + ".2.1.1.1.1", "i", "3", mac + "2", "x", "0011223344"}, "wrongLength");
    // Seven octets are refused as well, and an empty value on the next line too, so exactly six
    // octets are accepted.
    expectRefused({mac + "3", "x", "00112233445566"}, "wrongLength");
    expectRefused({W + ".2.1.1.3.1", "x", ""}, "wrongLength");
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 1");
    EXPECT_EQ(value(mac + "2"), "ok x 000000000000");
}

TEST_F(SimPages, ApModeOutsideTheDevicesModesIsRefused) {
    // 0 and 8 are refused. Of the values tried, 1, 3, 4 and 7 are accepted.
    expectRefused({W + ".2.1.1.1.1", "i", "0"}, "wrongValue");
    expectRefused({W + ".2.1.1.1.1", "i", "8"}, "wrongValue");
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 1");
    ASSERT_EQ(set({W + ".2.1.1.1.1", "i", "4"}).exitCode, 0);
    ASSERT_EQ(set({W + ".2.1.1.1.1", "i", "7"}).exitCode, 0);  // the wireless page writes every mode
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 7");
}

// Runs the client profile with no --restart-time, because the base's default argument list is
// replaced here.
class SimClientProfile : public SimPages {
protected:
    SimClientProfile() : SimPages({"--profile", "client"}) {}
};

TEST_F(SimClientProfile, HoldsAModeThePageHasNoEntryFor) {
    // The client profile starts in mode 5 rather than the default profile's 1.
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 5");
    // The .0 form reaches the same stored value as the slot-1 instance.
    const ToolResult g = get(kV1, {W + ".2.1.1.1.0"});  // the slot-less scalar other pages read
    EXPECT_NE(g.out.find("INTEGER: 5"), std::string::npos) << g.out;
    // The control channel writes 1 without SNMP checks. The factory command then brings back the
    // profile's own 5, so factory values depend on the profile the simulator was started with.
    ASSERT_TRUE(m_sim.ok("set " + W + ".2.1.1.1.1 i 1"));
    ASSERT_TRUE(m_sim.ok("factory"));
    EXPECT_EQ(value(W + ".2.1.1.1.1"), "ok i 5");
}

// ---- Grouping -----------------------------------------------------------------------------------

const std::string kLoadBalance = W + ".2.6.1.0", kUserLimit = W + ".2.6.2.0", kLinkIntegrate = W + ".2.6.4.0",
                  kLinkStatus = W + ".2.6.5.0";

TEST_F(SimPages, GroupingScalarsAndTheirRanges) {
    // One v1 read of all four grouping scalars. Link status comes back as the string "Up".
    const ToolResult g = get(kV1, {kLoadBalance, kUserLimit, kLinkIntegrate, kLinkStatus});
    ASSERT_EQ(g.exitCode, 0) << g.out;
    EXPECT_NE(g.out.find("STRING: \"Up\""), std::string::npos) << g.out;
    // 0 and 64 are the ends of the user limit's accepted range. 65, -1 and 100 just outside it are
    // refused, and the final read of 64 shows that the refusals left the last accepted value in
    // place.
    for (const char* good : {"0", "64"}) {
        // The load balance and link integrate values go in the same PDU as the limit, as the page
        // writes them.
        ASSERT_EQ(set({kLoadBalance, "i", "1", kUserLimit, "i", good, kLinkIntegrate, "i", "1"}).exitCode, 0)
            << good;
        EXPECT_EQ(value(kUserLimit), std::string("ok i ") + good);
    }
    for (const char* bad : {"65", "-1", "100"}) expectRefused({kUserLimit, "i", bad}, "wrongValue");
    // Link status can be read but not written.
    expectRefused({kLinkStatus, "s", "Down"}, "notWritable");
    EXPECT_EQ(value(kUserLimit), "ok i 64");
    // The AP mode row and the AP domain the page reads alongside.
    const ToolResult more =
        get(kV1, {W + ".2.1.1.1.1", W + ".2.3.1.11.1", W + ".2.12.1.1.1.1.1", W + ".2.12.1.1.1.2.1"});
    // An EXPECT rather than an ASSERT, so a failure here is reported without hiding later checks.
    EXPECT_EQ(more.exitCode, 0) << more.out;
}

// ---- Statistics ---------------------------------------------------------------------------------

std::vector<std::string> statistics(int slot) {
    // Column n (1 to 18) of the statistics table with the slot as the row index. For slot 1,
    // column 7 is W.4.3.1.1.7.1.
    std::vector<std::string> oids;
    for (int n = 1; n <= 18; ++n)
        oids.push_back(W + ".4.3.1.1." + std::to_string(n) + "." + std::to_string(slot));
    return oids;
}

TEST_F(SimPages, CountersMoveBetweenReadsAndRatesStay) {
    // The mark keeps only this test's log lines. Each read logs one GET line per OID, so the two
    // reads give 36 lines over 18 OIDs.
    const size_t mark = m_sim.logSize();
    ASSERT_EQ(get(kV1, statistics(1)).exitCode, 0);
    ASSERT_EQ(get(kV1, statistics(1)).exitCode, 0);
    // Collects the logged answers per OID in read order.
    std::map<std::string, std::vector<int64_t>> seen;
    for (const auto& l : m_sim.requests(mark))
        if (l.op == "GET") seen[l.asked].push_back(std::stoll(l.value));
    ASSERT_EQ(seen.size(), 18u);
    for (int n = 1; n <= 18; ++n) {
        const auto& v = seen[W + ".4.3.1.1." + std::to_string(n) + ".1"];
        ASSERT_EQ(v.size(), 2u) << n;
        // The first read answers n*100 plus the slot, so column 7 of slot 1 gives 701.
        EXPECT_EQ(v[0], n * 100 + 1) << n;
        // Between the two reads, columns 5 to 18 grow by their own column number (column 7: 701 to
        // 708). Columns 1 to 4 stay unchanged.
        EXPECT_EQ(v[1] - v[0], n >= 5 ? n : 0) << n;
    }
    // Slot 2 has its own counters; a walk moves them too.
    EXPECT_EQ(value(W + ".4.3.1.1.7.2"), "ok i 702");
    ASSERT_EQ(snmp("snmpwalk", kV2c, m_sim.endpoint(), {W + ".4.3.1.1.7"}).exitCode, 0);
    EXPECT_EQ(value(W + ".4.3.1.1.7.2"), "ok i 709");
}

TEST_F(SimPages, ACounterWrapsWithinItsRange) {
    // Set through the control channel so that the next read would carry the counter past
    // 2147483647, the largest signed 32-bit value. One read moves column 18 by 18, and the value
    // held afterwards is 0.
    ASSERT_TRUE(m_sim.ok("set " + W + ".4.3.1.1.18.1 i 2147483640"));
    ASSERT_EQ(get(kV1, {W + ".4.3.1.1.18.1"}).exitCode, 0);
    EXPECT_EQ(value(W + ".4.3.1.1.18.1"), "ok i 0");
}

// ---- System, information ------------------------------------------------------------------------

const std::string kRestart = W + ".3.2.1.0", kFactory = W + ".3.2.2.0";

// The restart command knows True and False only: anything else refuses the whole PDU.
TEST_F(SimPages, RestartCommandOutsideTrueAndFalseIsRefused) {
    expectRefused({W + ".1.2.2.0", "a", "127.0.0.9", kRestart, "i", "0"}, "wrongValue");
    expectRefused({kRestart, "i", "3"}, "wrongValue");
    EXPECT_EQ(value(W + ".1.2.2.0"), "ok a 127.0.0.1");
    // 2 is accepted and read back as stored.
    ASSERT_EQ(set({kRestart, "i", "2"}).exitCode, 0);
    EXPECT_EQ(value(kRestart), "ok i 2");
}

// The user limit is set through the control channel, so only the restart's own effect is measured.
TEST_F(SimPages, RestartAloneLeavesTheSettings) {
    ASSERT_TRUE(m_sim.ok("set " + W + ".2.6.2.0 i 12"));
    const size_t mark = m_sim.logSize();
    ASSERT_EQ(set({kRestart, "i", "1"}).exitCode, 0);
    auto restart =
        m_sim.waitForLog([](const SimLogLine& l) { return l.event && l.words[0] == "restart"; }, mark);
    ASSERT_TRUE(restart);
    // The restart event has two words, "restart" and one more. With a factory reset, "factory" is
    // appended as a third.
    EXPECT_EQ(restart->words.size(), 2u);  // no "factory"
    // No request in the log touched the factory object, and that object still reads 2.
    for (const auto& l : m_sim.requests(mark)) EXPECT_NE(l.asked, kFactory);
    EXPECT_EQ(value(kUserLimit), "ok i 12");
    EXPECT_EQ(value(kFactory), "ok i 2");
}

TEST_F(SimPages, FactoryDefaultRestoresTheProfile) {
    ASSERT_TRUE(m_sim.ok("set " + W + ".2.6.2.0 i 12"));
    const size_t mark = m_sim.logSize();
    // Restart and factory in one PDU. The check waits for the restart event that ends in "factory"
    // before reading any values.
    ASSERT_EQ(set({kRestart, "i", "1", kFactory, "i", "1"}).exitCode, 0);
    auto restart = m_sim.waitForLog(
        [](const SimLogLine& l) { return l.event && l.words[0] == "restart" && l.words.back() == "factory"; },
        mark);
    ASSERT_TRUE(restart);
    // The user limit is back to the profile's 64 after the factory restart.
    EXPECT_EQ(value(kUserLimit), "ok i 64");
    EXPECT_EQ(value(W + ".1.2.2.0"), "ok a 127.0.0.1");  // the address stays reachable
}

TEST_F(SimPages, SystemGroupTakesItsLengths) {
    // The standard sysContact and sysName scalars at their .0 instance.
    const std::string contact = "1.3.6.1.2.1.1.4.0", name = "1.3.6.1.2.1.1.5.0";
    // 255 characters are accepted for the contact, and one more is refused with wrongLength below.
    ASSERT_EQ(set({contact, "s", std::string(255, 'c'), name, "s", std::string(40, 'n')}).exitCode, 0);
    // Strings come back from the control channel in double quotes.
    EXPECT_EQ(value(name), "ok s \"" + std::string(40, 'n') + "\"");
    expectRefused({contact, "s", std::string(256, 'c')}, "wrongLength");
    // sysDescr can be read but not written.
    expectRefused({"1.3.6.1.2.1.1.1.0", "s", "x"}, "notWritable");
    // The device page's slot and device objects, each request whole under v1.
    std::vector<std::string> slot, device;
    // Six slot objects under W.4.2.1.n.1 and six device objects under W.4.1.1.n.0, for n from 1 to
    // 6.
    for (int n = 1; n <= 6; ++n) {
        slot.push_back(W + ".4.2.1." + std::to_string(n) + ".1");
        device.push_back(W + ".4.1.1." + std::to_string(n) + ".0");
    }
    // Each list is a separate v1 read, so a missing object is traced to the page request it
    // belongs to.
    for (const auto& oids : {slot, device}) {
        const ToolResult g = get(kV1, oids);
        EXPECT_EQ(g.exitCode, 0) << g.out;
        EXPECT_EQ(g.out.find("noSuchName"), std::string::npos) << g.out;
    }
}

}  // namespace
