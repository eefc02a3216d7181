// The device simulator checked with net-snmp's own command-line tools, so its answers do not depend
// on the module's SNMP code.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>

#include <sys/prctl.h>

#include "module/Misc.h"
#include "sim/SimProcess.h"
#include "sim/SnmpTool.h"

namespace {

// E + ".4" is the same prefix the page tests call W. Paths in this file therefore start with ".4".
const std::string E = "1.3.6.1.4.1.47011.11.37";
// The standard system group scalars at their .0 instance. sysDescr can be read but not written;
// the other three are writable through the write community.
const std::string kSysDescr = "1.3.6.1.2.1.1.1.0";
const std::string kSysContact = "1.3.6.1.2.1.1.4.0";
const std::string kSysName = "1.3.6.1.2.1.1.5.0";
const std::string kSysLocation = "1.3.6.1.2.1.1.6.0";

// The simulator's accounts; sam's passwords are shorter than net-snmp's own tools accept.
// clang-format off
const std::vector<std::string> kUsers = {
    "--community", "public",
    "--rw-community", "private",
    "--user", "alice:SHA:alicepass:AES:alicepriv",
    "--user", "bob:MD5:bobpass12:DES:bobpriv12",
    "--user", "carl",
    "--user", "dave:MD5:davepass1",
    "--user", "erin:SHA:erinpass1",
    "--user", "frank:SHA:frankpass:DES:frankpriv",
    "--user", "gina:MD5:ginapass1:AES:ginapriv1",
    "--user", "sam:MD5:abc:DES:xyz",
    "--user", "hank:SHA:hankpass1:AES192:hankpriv1",
    "--user", "iris:SHA:irispass1:AES256:irispriv1",
    "--ro-user", "rita:SHA:ritapass1",
};
// clang-format on

const SnmpAccess kV1{"v1", {"-v1", "-c", "private"}};
// The write community given to --rw-community. Refusal tests use it so that a failure comes from
// the object, not from access.
const SnmpAccess kV2c{"v2c", {"-v2c", "-c", "private"}};
// The read community from --community. A set through it is refused with noAccess.
const SnmpAccess kV2cRead{"v2cRead", {"-v2c", "-c", "public"}};

// One entry per protocol version and per v3 security level and algorithm pair. Each v3 entry's
// user name and passwords must match an entry of kUsers. The name also becomes the gtest parameter
// name, so it may hold only letters, digits and underscores.
std::vector<SnmpAccess> allAccesses() {
    return {
        kV1,
        kV2c,
        {"v3NoAuth", {"-v3", "-u", "carl", "-l", "noAuthNoPriv"}},
        {"v3Md5", {"-v3", "-u", "dave", "-l", "authNoPriv", "-a", "MD5", "-A", "davepass1"}},
        {"v3Sha", {"-v3", "-u", "erin", "-l", "authNoPriv", "-a", "SHA", "-A", "erinpass1"}},
        {"v3Md5Des",
         {"-v3", "-u", "bob", "-l", "authPriv", "-a", "MD5", "-A", "bobpass12", "-x", "DES", "-X",
          "bobpriv12"}},
        {"v3ShaAes",
         {"-v3", "-u", "alice", "-l", "authPriv", "-a", "SHA", "-A", "alicepass", "-x", "AES", "-X",
          "alicepriv"}},
        {"v3ShaDes",
         {"-v3", "-u", "frank", "-l", "authPriv", "-a", "SHA", "-A", "frankpass", "-x", "DES", "-X",
          "frankpriv"}},
        {"v3Md5Aes",
         {"-v3", "-u", "gina", "-l", "authPriv", "-a", "MD5", "-A", "ginapass1", "-x", "AES", "-X",
          "ginapriv1"}},
        {"v3ShaAes192",
         {"-v3", "-u", "hank", "-l", "authPriv", "-a", "SHA", "-A", "hankpass1", "-x", "AES-192", "-X",
          "hankpriv1"}},
        {"v3ShaAes256",
         {"-v3", "-u", "iris", "-l", "authPriv", "-a", "SHA", "-A", "irispass1", "-x", "AES-256", "-X",
          "irispriv1"}},
        // The tools take the keys of "abc" and "xyz" instead (RFC 3414 A.2 with MD5).
        {"v3ShortPasswords",
         {"-v3", "-u", "sam", "-l", "authPriv", "-a", "MD5", "-3m", "0x992d2d55392e2045ee1e0711ca73c6eb",
          "-x", "DES", "-3M", "0xcf343a2ca623f9a1ee16f8ccb1d58fce"}},
    };
}

// One simulator per test program run (ctest runs every test in a process of its own).
class SimTest : public ::testing::Test {
protected:
    // Builds one simulator with all of kUsers for the whole suite. The pointer is set before
    // start(), so if start fails every test then fails at SetUp's reset check.
    static void SetUpTestSuite() {
        s_sim = new SimProcess(kUsers);
        ASSERT_TRUE(s_sim->start()) << s_sim->error();
    }
    // Deleting the SimProcess ends the simulator the suite shares; nulling the pointer makes a
    // later SetUp fail its null check.
    static void TearDownTestSuite() {
        delete s_sim;
        s_sim = nullptr;
    }
    // Every test begins with "reset". It clears what an earlier test left behind: values, fault
    // rules, delays, silences and endless columns. The endless column test checks the last of
    // these.
    void SetUp() override {
        ASSERT_NE(s_sim, nullptr);
        ASSERT_EQ(s_sim->command("reset"), "ok");
    }
    SimProcess& sim() { return *s_sim; }
    // The timeout is passed to the tool as text in seconds. Tests that expect no answer pass "0.3"
    // so each timeout costs a fraction of a second instead of the default two.
    ToolResult get(const SnmpAccess& a, const std::vector<std::string>& oids,
                   const std::string& timeout = "2") {
        return snmp("snmpget", a, sim().endpoint(), oids, timeout);
    }
    ToolResult set(const SnmpAccess& a, const std::vector<std::string>& rest) {
        return snmp("snmpset", a, sim().endpoint(), rest);
    }
    ToolResult walk(const SnmpAccess& a, const std::string& oid) {
        return snmp("snmpwalk", a, sim().endpoint(), {oid});
    }
    static SimProcess* s_sim;
};
// Starts empty; SetUpTestSuite fills it.
SimProcess* SimTest::s_sim = nullptr;

// Counts occurrences anywhere in the text, not lines, and overlapping ones too, because the search
// resumes one character after each match. For example, "aa" is found twice in "aaa".
size_t countLines(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// --- every protocol version and v3 security level: get, set, read back, log -------------------

class SimAccessTest : public SimTest, public ::testing::WithParamInterface<SnmpAccess> {};

TEST_P(SimAccessTest, GetWalkSetReadBackAndLog) {
    const SnmpAccess& a = GetParam();
    const std::string contact = "ops-" + a.name;
    // Log lines before this mark belong to earlier steps. requests(mark) returns only the lines of
    // this test's own requests.
    size_t mark = sim().logSize();

    // The contact "ops-" plus the access name, for example "ops-v3Md5", differs between accesses,
    // so a value left by another run cannot pass the checks.
    ToolResult s = set(a, {kSysContact, "s", contact});
    ASSERT_EQ(s.exitCode, 0) << s.out;
    ToolResult g = get(a, {kSysDescr, kSysContact});
    ASSERT_EQ(g.exitCode, 0) << g.out;
    EXPECT_NE(g.out.find("STRING: \"QMX-7240NT Wireless Access Point\""), std::string::npos) << g.out;
    EXPECT_NE(g.out.find("STRING: \"" + contact + "\""), std::string::npos) << g.out;
    EXPECT_EQ(sim().command("get " + kSysContact), "ok s \"" + contact + "\"");

    auto lines = sim().requests(mark);
    // The SET logs one line and the two-OID GET logs two, one per OID. The control-channel get
    // before it adds none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].op, "SET");
    EXPECT_EQ(lines[0].asked, kSysContact);
    EXPECT_EQ(lines[0].status, "ok");
    EXPECT_EQ(lines[0].value, contact);
    EXPECT_EQ(lines[1].op, "GET");
    // The third line is the GET of sysContact, whose value the log records as answered.
    EXPECT_EQ(lines[2].value, contact);
    // The version is derived from the tool's first argument: "-v1" gives "1", "-v2c" gives "2c",
    // and anything else gives "3".
    const std::string version = a.args[0] == "-v1" ? "1" : a.args[0] == "-v2c" ? "2c" : "3";
    EXPECT_EQ(lines[0].version, version);
    // For v3 the principal is the user name, which follows "-v3 -u" at index 2. The other accesses
    // that reach this line all use the community "private".
    EXPECT_EQ(lines[0].principal, a.args[0] == "-v3" ? a.args[2] : "private");

    // The rate column has twelve rows under every version and security level.
    ToolResult rates = walk(a, E + ".4.2.13.1.2.1");
    EXPECT_EQ(rates.exitCode, 0) << rates.out;
    EXPECT_EQ(countLines(rates.out, " = INTEGER: "), 12u) << rates.out;
}

// Names each instantiated test after its access, for example
// Versions/SimAccessTest.GetWalkSetReadBackAndLog/v3ShaAes.
INSTANTIATE_TEST_SUITE_P(Versions, SimAccessTest, ::testing::ValuesIn(allAccesses()),
                         [](const auto& info) { return info.param.name; });

// --- refusals of the security layer ---------------------------------------------------------------

TEST_F(SimTest, WrongCommunityIsDroppedUnanswered) {
    // A wrong community gets no answer at all, so the tool reports a timeout after 0.3 s. The
    // simulator logs a drop event with the reason and the quoted community, and logs no request
    // line.
    size_t mark = sim().logSize();
    ToolResult g = get({"bad", {"-v2c", "-c", "wrong"}}, {kSysDescr}, "0.3");
    EXPECT_NE(g.exitCode, 0);
    EXPECT_NE(g.out.find("Timeout"), std::string::npos) << g.out;
    auto drop = sim().waitForLog(
        [](const SimLogLine& l) { return l.event && l.words.size() >= 3 && l.words[0] == "drop"; }, mark);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->words[1], "community");
    EXPECT_EQ(drop->words[2], "\"wrong\"");
    EXPECT_TRUE(sim().requests(mark).empty());
}

TEST_F(SimTest, V3RefusalsReportTheUsmError) {
    // One v3 refusal: a label for the trace, the tool's arguments, and the message the tool prints
    // for it.
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {"unknown user", {"-v3", "-u", "nobody", "-l", "noAuthNoPriv"}, "Unknown user name"},
        {"wrong auth password",
         {"-v3", "-u", "alice", "-l", "authPriv", "-a", "SHA", "-A", "wrongpass", "-x", "AES", "-X",
          "alicepriv"},
         "Authentication failure"},
        {"wrong DES privacy password",
         {"-v3", "-u", "bob", "-l", "authPriv", "-a", "MD5", "-A", "bobpass12", "-x", "DES", "-X",
          "wrongpriv"},
         "Decryption error"},
        {"wrong AES privacy password",
         {"-v3", "-u", "alice", "-l", "authPriv", "-a", "SHA", "-A", "alicepass", "-x", "AES", "-X",
          "wrongpriv"},
         "Decryption error"},
        {"level above the user's",
         {"-v3", "-u", "carl", "-l", "authNoPriv", "-a", "MD5", "-A", "whatever1"},
         "Unsupported security level"},
    };
    // Each case takes a fresh mark. A request refused at the security layer logs no request line.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        size_t mark = sim().logSize();
        ToolResult g = get({r.name, r.args}, {kSysDescr});
        EXPECT_NE(g.exitCode, 0);
        EXPECT_NE(g.out.find(r.message), std::string::npos) << g.out;
        EXPECT_TRUE(sim().requests(mark).empty());
    }
}

// --- sets that the device refuses ----------------------------------------------------------------

const std::string kApMode = E + ".4.2.1.1.1.1";
const std::string kFirmware = E + ".4.4.1.1.1.0";
const std::string kRemoteMac = E + ".4.2.2.1.2.1.1";

TEST_F(SimTest, RefusedSetsKeepTheValue) {
    struct Row {
        const char* name;
        SnmpAccess access;
        std::vector<std::string> set;
        const char* reason;  // as snmpset prints it
    };
    // Matches the --ro-user account of kUsers, which authenticates correctly but may only read.
    const SnmpAccess readOnlyUser{"rita",
                                  {"-v3", "-u", "rita", "-l", "authNoPriv", "-a", "SHA", "-A", "ritapass1"}};
    // v1 has fewer error statuses, so the same fault reads differently: notWritable becomes
    // noSuchName and wrongType becomes badValue. A set of an unknown object under v2c is reported
    // as notWritable.
    const Row rows[] = {
        {"read-only object", kV2c, {kFirmware, "s", "v9"}, "notWritable"},
        {"read-only object, v1", kV1, {kFirmware, "s", "v9"}, "noSuchName"},
        {"unknown object", kV2c, {E + ".4.2.77.0", "i", "1"}, "notWritable"},
        {"wrong type", kV2c, {kApMode, "s", "1"}, "wrongType"},
        {"wrong type, v1", kV1, {kApMode, "s", "1"}, "badValue"},
        {"MAC of five octets", kV2c, {kRemoteMac, "x", "0011223344"}, "wrongLength"},
        {"read community", kV2cRead, {kSysName, "s", "x"}, "noAccess"},
        {"read-only user", readOnlyUser, {kSysName, "s", "x"}, "noAccess"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The control-channel reply before and after must match exactly. For the unknown object
        // both replies are the same control answer, since nothing exists there to change.
        std::string before = sim().command("get " + r.set[0]);
        ToolResult s = set(r.access, r.set);
        EXPECT_NE(s.exitCode, 0);
        EXPECT_NE(s.out.find(r.reason), std::string::npos) << s.out;
        EXPECT_EQ(sim().command("get " + r.set[0]), before);
    }
}

TEST_F(SimTest, V1SetFailsAsAWholePdu) {
    size_t mark = sim().logSize();
    // sysName is writable and the firmware object is not. Under v1 the whole PDU fails, and
    // sysName keeps its default value.
    ToolResult s = set(kV1, {kSysName, "s", "half-done", kFirmware, "s", "v9"});
    EXPECT_NE(s.exitCode, 0);
    EXPECT_NE(s.out.find("noSuchName"), std::string::npos) << s.out;
    EXPECT_EQ(sim().command("get " + kSysName), "ok s \"qmx-lab\"");
    auto lines = sim().requests(mark);
    // One log line per varbind: the writable one is marked notDone, the read-only one notWritable.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].status, "notDone");
    EXPECT_EQ(lines[1].status, "notWritable");
}

// --- wire forms: the same object under its scalar and its instance form --------------------------

TEST_F(SimTest, BothWireFormsReachTheStoredObject) {
    struct Row {
        const char* name;
        std::string wire;    // what a request sends
        std::string stored;  // where the object lives ("" when under the wire form itself)
    };
    // Wire and stored forms. An empty stored field means the wire OID is the object itself, and
    // the log's via field then reads "-".
    const Row rows[] = {
        {"scalar", E + ".4.2.6.1.0", ""},
        {"instance", E + ".4.2.1.1.1.1", ""},
        {"instance read as a scalar", E + ".4.1.1.1.2.1.0", E + ".4.1.1.1.2.1"},
        {"table row read as a scalar", E + ".4.2.9.2.1.6.1.2.0", E + ".4.2.9.2.1.6.1.2"},
        {"RADIUS port with .0.0", E + ".4.2.5.2.4.0.0", E + ".4.2.5.2.4.0"},
        {"adAPMode without its slot", E + ".4.2.1.1.1.0", E + ".4.2.1.1.1.1"},
        {"adSuperMode without its slot", E + ".4.2.3.1.11.0", E + ".4.2.3.1.11.1"},
        {"adVlanState without its slot", E + ".4.2.9.1.1.1.0", E + ".4.2.9.1.1.1.1"},
        {"group key interval without its slot", E + ".4.2.5.1.1.6.0", E + ".4.2.5.1.1.6.1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        size_t mark = sim().logSize();
        ToolResult g = get(kV2c, {r.wire});
        ASSERT_EQ(g.exitCode, 0) << g.out;
        EXPECT_EQ(g.out.find("No Such"), std::string::npos) << g.out;
        auto lines = sim().requests(mark);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].asked, r.wire);
        // The via field names the stored object that the alias reached.
        EXPECT_EQ(lines[0].via, r.stored.empty() ? "-" : r.stored);

        // A write through the alias lands on the stored object.
        const std::string target = r.stored.empty() ? r.wire : r.stored;
        std::string reply = sim().command("get " + target);
        // Every row's object must hold an integer, because the write below sends the integer 3.
        ASSERT_EQ(reply.rfind("ok i ", 0), 0u) << reply;
        ToolResult s = set(kV2c, {r.wire, "i", "3"});
        ASSERT_EQ(s.exitCode, 0) << s.out;
        EXPECT_EQ(sim().command("get " + target), "ok i 3");
        // Restores the value saved before the write. reply.substr(3) drops "ok ", so "ok i 1"
        // becomes "set <target> i 1". Each later row then starts from the value it had.
        ASSERT_TRUE(sim().ok("set " + target + " " + reply.substr(3)));
    }
}

TEST_F(SimTest, ScalarWithoutItsInstanceIsNoSuchInstance) {
    // v2c distinguishes the two cases: sysDescr without its .0 instance is an object that exists
    // (No Such Instance), while .4.2.88.0 lies under no object at all (No Such Object).
    ToolResult g = get(kV2c, {"1.3.6.1.2.1.1.1", E + ".4.2.88.0"});
    EXPECT_NE(g.out.find(".1.3.6.1.2.1.1.1 = No Such Instance"), std::string::npos) << g.out;
    EXPECT_NE(g.out.find(".4.2.88.0 = No Such Object"), std::string::npos) << g.out;
}

// Every record of the module's tables is there at the form the module's requests use: a keyless
// record R answers R.0 (a scalar read; an instance answers it too), and a walked column has rows.
TEST_F(SimTest, EveryTableRecordIsAnswered) {
    // kMibTables are the module's own tables. Each table is scanned up to the record whose oid is
    // null.
    std::vector<std::string> scalars, columns;
    for (const auto& t : kMibTables) {
        // A table counts as walked if any record has the oid " " or an access of 0x01. Those
        // records themselves are skipped below, and the table's other records become columns.
        bool walked = false;
        for (const MibObjectDef* d = t.table; d->oid; ++d)
            walked = walked || std::string(d->oid) == " " || d->access == 0x01;
        for (const MibObjectDef* d = t.table; d->oid; ++d) {
            if (std::string(d->oid) == " " || d->access == 0x01) continue;
            auto& list = walked ? columns : scalars;
            // Scalars get ".0" appended for a get. Columns keep their bare OID so that a get-next
            // lands on their first row.
            std::string oid = walked ? std::string(d->oid) : std::string(d->oid) + ".0";
            // The same OID can appear in more than one table, so each is requested once.
            if (std::find(list.begin(), list.end(), oid) == list.end()) list.push_back(oid);
        }
    }
    // The lower bounds make sure the scan really found the tables, so an almost empty list cannot
    // pass.
    ASSERT_GT(scalars.size(), 250u);
    ASSERT_GT(columns.size(), 30u);
    // Requests are sent in chunks of 40 OIDs, and min() shortens the last one: 260 scalars make
    // six chunks of 40 and one of 20.
    for (size_t i = 0; i < scalars.size(); i += 40) {
        std::vector<std::string> chunk(scalars.begin() + i,
                                       scalars.begin() + std::min(scalars.size(), i + 40));
        ToolResult g = get(kV2c, chunk);
        EXPECT_EQ(g.exitCode, 0) << g.out;
        EXPECT_EQ(g.out.find("No Such"), std::string::npos) << g.out;
    }
    for (size_t i = 0; i < columns.size(); i += 40) {
        std::vector<std::string> chunk(columns.begin() + i,
                                       columns.begin() + std::min(columns.size(), i + 40));
        // A get-next on a column answers its first row, whose OID contains "." + column + ".". A
        // column with no rows would be answered with an OID outside it.
        ToolResult n = snmp("snmpgetnext", kV2c, sim().endpoint(), chunk);
        ASSERT_EQ(n.exitCode, 0) << n.out;
        for (const auto& column : chunk)
            EXPECT_NE(n.out.find("." + column + "."), std::string::npos) << column << " has no rows";
    }
}

// --- walks ---------------------------------------------------------------------------------------

TEST_F(SimTest, WalksRealRowsInOrderAndNeverAliases) {
    // Slot 1 of the MSSID column has eight rows, and the eighth holds "qmx-ap-8".
    ToolResult mssid = walk(kV2c, E + ".4.2.9.2.1.3");
    EXPECT_EQ(mssid.exitCode, 0) << mssid.out;
    EXPECT_EQ(countLines(mssid.out, E + ".4.2.9.2.1.3.1."), 8u) << mssid.out;
    EXPECT_NE(mssid.out.find(E + ".4.2.9.2.1.3.1.8 = STRING: \"qmx-ap-8\""), std::string::npos) << mssid.out;

    // The rate column walked under v1 also gives twelve rows.
    ToolResult rates = walk(kV1, E + ".4.2.13.1.2.1");
    EXPECT_EQ(rates.exitCode, 0) << rates.out;
    EXPECT_EQ(countLines(rates.out, " = INTEGER: "), 12u) << rates.out;

    // All eight static pool rows are free, which shows as the address 0.0.0.0.
    ToolResult pool = walk(kV2c, E + ".4.2.7.3.1.1");
    EXPECT_EQ(countLines(pool.out, "IpAddress: 0.0.0.0"), 8u) << pool.out;

    // adAPMode without its slot is answered to a get, but a walk sees only the slot rows.
    ToolResult ap = walk(kV2c, E + ".4.2.1.1.1");
    EXPECT_EQ(ap.out.find(E + ".4.2.1.1.1.0 "), std::string::npos) << ap.out;
    EXPECT_NE(ap.out.find(E + ".4.2.1.1.1.1 = INTEGER: 1"), std::string::npos) << ap.out;

    // The log shows each get-next with the OID asked and the OID answered.
    auto lines = sim().requests();
    auto last =
        std::find_if(lines.rbegin(), lines.rend(), [](const SimLogLine& l) { return l.op == "GETNEXT"; });
    ASSERT_NE(last, lines.rend());
    EXPECT_NE(last->asked, last->answered);
}

TEST_F(SimTest, WalkPastTheLastObjectEnds) {
    // The last object the simulator serves. A get-next past it ends the walk: v2c reports the end
    // of the MIB view, and v1 answers noSuchName.
    const std::string lastCapability = E + ".4.99.1.1.52.0";
    ToolResult v2 = snmp("snmpgetnext", kV2c, sim().endpoint(), {lastCapability});
    EXPECT_NE(v2.out.find("No more variables left in this MIB View"), std::string::npos) << v2.out;
    ToolResult v1 = snmp("snmpgetnext", kV1, sim().endpoint(), {lastCapability});
    EXPECT_NE(v1.out.find("noSuchName"), std::string::npos) << v1.out;
}

TEST_F(SimTest, ServesTheWholeObjectSetWithTheTablesTypes) {
    // Walking from 1.3 covers every object served, with more than 400 output lines. The lines
    // below show each type as the tool prints it.
    ToolResult all = walk(kV2c, "1.3");
    ASSERT_EQ(all.exitCode, 0) << all.out;
    EXPECT_GT(countLines(all.out, "\n"), 400u);
    for (const std::string& want : std::vector<std::string>{
             ".1.3.6.1.2.1.1.2.0 = OID: .1.3.6.1.4.1.47011.11.37.9", ".1.3.6.1.2.1.1.3.0 = Timeticks:",
             E + ".4.1.2.2.0 = IpAddress: 127.0.0.1", E + ".4.1.2.3.0 = IpAddress: 255.0.0.0",
             E + ".4.4.1.1.1.0 = STRING: \"v2.20.01\"", E + ".4.4.1.1.2.0 = Hex-STRING: 00 1A 2B 3C 4D 5E",
             E + ".4.4.2.1.4.1 = STRING: \"54Mbps\"", E + ".4.3.3.4.0 = INTEGER: 4",
             E + ".4.2.12.1.1.1.2.1 = INTEGER: 2", E + ".4.99.1.1.16.0 = INTEGER: 1"})
        EXPECT_NE(all.out.find(want), std::string::npos) << want;
    EXPECT_EQ(countLines(all.out, E + ".4.2.4.2.1.2.1."), 8u);  // MAC filter rows of slot 1
    EXPECT_EQ(countLines(all.out, E + ".4.4.5.2.1.2."), 3u);    // client rows
    EXPECT_EQ(countLines(all.out, E + ".4.2.8.2.1.7."), 4u);    // survey rows
}

// --- faults --------------------------------------------------------------------------------------

TEST_F(SimTest, ErrorStatusForAChosenOid) {
    // The control rule "error <oid> <status> <op>" makes every get that contains the OID fail with
    // that status. The tool then names the failing OID even though sysDescr was asked for first.
    ASSERT_EQ(sim().command("error " + kSysName + " genErr get"), "ok");
    ToolResult g = get(kV2c, {kSysDescr, kSysName});
    EXPECT_NE(g.exitCode, 0);
    EXPECT_NE(g.out.find("Reason: (genError)"), std::string::npos) << g.out;
    EXPECT_NE(g.out.find("Failed object: .1.3.6.1.2.1.1.5.0"), std::string::npos) << g.out;
    // The rule is for gets only; a set still works, and "off" clears it.
    EXPECT_EQ(set(kV2c, {kSysName, "s", "qmx-lab"}).exitCode, 0);
    // The same OID with the op "set" now makes sets fail, with the status named in the rule.
    ASSERT_EQ(sim().command("error " + kSysName + " notWritable set"), "ok");
    ToolResult s = set(kV2c, {kSysName, "s", "other"});
    EXPECT_NE(s.out.find("notWritable"), std::string::npos) << s.out;
    ASSERT_EQ(sim().command("error " + kSysName + " off"), "ok");
    EXPECT_EQ(get(kV2c, {kSysName}).exitCode, 0);
    // In a walk the rule matches the row the get-next would answer.
    const std::string row3 = E + ".4.2.9.2.1.3.1.3";
    // With the op "next", the rule matches the OID a get-next would answer. A get-next from row 2
    // therefore fails on row 3, while a plain get of row 3 is still answered.
    ASSERT_EQ(sim().command("error " + row3 + " resourceUnavailable next"), "ok");
    ToolResult n = snmp("snmpgetnext", kV2c, sim().endpoint(), {E + ".4.2.9.2.1.3.1.2"});
    EXPECT_NE(n.out.find("resourceUnavailable"), std::string::npos) << n.out;
    EXPECT_EQ(get(kV2c, {row3}).exitCode, 0);
}

TEST_F(SimTest, DropsTheNextRequests) {
    size_t mark = sim().logSize();
    // "drop 2" leaves exactly the next two requests unanswered. The third is answered, and each
    // dropped request is logged as a drop event with the reason "fault".
    ASSERT_EQ(sim().command("drop 2"), "ok");
    EXPECT_NE(get(kV2c, {kSysDescr}, "0.3").out.find("Timeout"), std::string::npos);
    EXPECT_NE(get(kV2c, {kSysDescr}, "0.3").out.find("Timeout"), std::string::npos);
    EXPECT_EQ(get(kV2c, {kSysDescr}).exitCode, 0);
    size_t drops = 0;
    for (const auto& l : sim().log(mark)) drops += l.event && l.words[0] == "drop" && l.words[1] == "fault";
    EXPECT_EQ(drops, 2u);
}

TEST_F(SimTest, DelaysAnswers) {
    // A delay with no count holds every answer for 1500 ms, far beyond the client's 0.3 s timeout.
    ASSERT_EQ(sim().command("delay 1500"), "ok");
    ToolResult late = get(kV2c, {kSysDescr}, "0.3");
    EXPECT_NE(late.out.find("Timeout"), std::string::npos) << late.out;
    // A delay of one answer: the client that waits long enough gets it, the next is prompt again.
    ASSERT_EQ(sim().command("delay 200 1"), "ok");
    // The five-second timeout covers the single 200 ms delay, and the request after it is answered
    // promptly again.
    ToolResult waited = get(kV2c, {kSysDescr}, "5");
    EXPECT_EQ(waited.exitCode, 0) << waited.out;
    EXPECT_EQ(get(kV2c, {kSysName}).exitCode, 0);
    // A delayed set is applied once it is answered.
    ASSERT_EQ(sim().command("delay 200 1"), "ok");
    // The set is applied once it is answered, so the control channel sees the new location
    // straight after.
    EXPECT_EQ(set(kV2c, {kSysLocation, "s", "lab 2"}).exitCode, 0);
    EXPECT_EQ(sim().command("get " + kSysLocation), "ok s \"lab 2\"");
    // A get-bulk is delayed once, not once per repetition, and keeps all its repetitions.
    ASSERT_EQ(sim().command("delay 200"), "ok");
    // -Cr6 asks for six repetitions from the system group, which gives sysDescr.0 through
    // sysLocation.0. Six output lines mean that no repetition was lost, and the five-second
    // timeout covers the one 200 ms delay.
    ToolResult bulk = snmp("snmpbulkget", kV2c, sim().endpoint(), {"-Cr6", "1.3.6.1.2.1.1"}, "5");
    EXPECT_EQ(bulk.exitCode, 0) << bulk.out;
    EXPECT_NE(bulk.out.find(".1.3.6.1.2.1.1.6.0 = "), std::string::npos) << bulk.out;
    EXPECT_EQ(countLines(bulk.out, "\n"), 6u) << bulk.out;
}

TEST_F(SimTest, SilentForAWhile) {
    // Silence lasts 60 s here and is ended early by "silence 0" below.
    ASSERT_EQ(sim().command("silence 60000"), "ok");
    EXPECT_NE(get(kV2c, {kSysDescr}, "0.3").out.find("Timeout"), std::string::npos);
    // v3 discovery gets no report either while silent.
    auto v3 = allAccesses()[6];
    // Index 6 of allAccesses is the v3 SHA/AES authPriv access, so reordering that list changes
    // which access is tested here.
    EXPECT_NE(get(v3, {kSysDescr}, "0.3").out.find("Timeout"), std::string::npos);
    ASSERT_EQ(sim().command("silence 0"), "ok");
    EXPECT_EQ(get(kV2c, {kSysDescr}).exitCode, 0);
}

TEST_F(SimTest, RestartCommandSilencesThenReadsIdle) {
    // A restart time of 60 s keeps the device silent well past this test, unless "silence 0" ends
    // the silence first.
    ASSERT_EQ(sim().command("restart-time 60000"), "ok");
    size_t mark = sim().logSize();
    ToolResult s = set(kV2c, {E + ".4.3.2.1.0", "i", "1"});
    EXPECT_EQ(s.exitCode, 0) << s.out;  // the command itself is answered
    // Right after the answered command, the device is already silent.
    EXPECT_NE(get(kV2c, {kSysDescr}, "0.3").out.find("Timeout"), std::string::npos);
    auto restart =
        sim().waitForLog([](const SimLogLine& l) { return l.event && l.words[0] == "restart"; }, mark);
    ASSERT_TRUE(restart);
    // The restart event's second word is the restart time that was in force.
    EXPECT_EQ(restart->words[1], "60000");
    // Ending the silence early lets the control channel read the restart command, which is idle
    // again and reads 2.
    ASSERT_EQ(sim().command("silence 0"), "ok");
    EXPECT_EQ(sim().command("get " + E + ".4.3.2.1.0"), "ok i 2");
}

TEST_F(SimTest, FactoryResetRestoresDefaults) {
    // With a restart time of 0, the factory restart needs no wait before its effect is checked.
    ASSERT_EQ(sim().command("restart-time 0"), "ok");
    ASSERT_EQ(set(kV2c, {kSysName, "s", "renamed"}).exitCode, 0);
    ASSERT_EQ(set(kV2c, {E + ".4.3.2.2.0", "i", "1"}).exitCode, 0);
    // sysName is back at its default instead of "renamed".
    EXPECT_EQ(sim().command("get " + kSysName), "ok s \"qmx-lab\"");
}

TEST_F(SimTest, RefreshTriggersRefillTheirTables) {
    const std::string clientMac = E + ".4.4.5.2.1.2.1";
    std::string before = sim().command("get " + clientMac);
    size_t mark = sim().logSize();
    // Writing 1 to the client table's trigger refills its rows before the set is answered, so the
    // very next read already differs. The trigger then reads 0 again.
    ASSERT_EQ(set(kV2c, {E + ".4.4.5.1.1.1.1", "i", "1"}).exitCode, 0);
    std::string after = sim().command("get " + clientMac);
    EXPECT_NE(before, after);
    EXPECT_EQ(sim().command("get " + E + ".4.4.5.1.1.1.1"), "ok i 0");
    auto refill =
        sim().waitForLog([](const SimLogLine& l) { return l.event && l.words[0] == "refill"; }, mark);
    ASSERT_TRUE(refill);
    // The refill event names the table it refilled.
    EXPECT_EQ(refill->words[1], "clients");

    const std::string surveySsid = E + ".4.2.8.2.1.7.1";
    before = sim().command("get " + surveySsid);
    // The survey trigger refills the survey rows in the same way.
    ASSERT_EQ(set(kV2c, {E + ".4.2.8.1.1.1.0", "i", "1"}).exitCode, 0);
    EXPECT_NE(sim().command("get " + surveySsid), before);
}

// Held rows keep what a test set in them through the trigger, which still reads idle afterwards
// and is still logged; released, the next trigger refills them again.
TEST_F(SimTest, HeldRowsSurviveTheirTrigger) {
    const std::string clientMac = E + ".4.4.5.2.1.2.2";
    const std::string trigger = E + ".4.4.5.1.1.1.1";
    // With rows held, a value set through the control channel survives the trigger's refill. The
    // trigger still resets to 0, and the refill is still logged.
    ASSERT_EQ(sim().command("hold-rows on"), "ok");
    ASSERT_EQ(sim().command("set " + clientMac + " x 000000000000"), "ok");
    const size_t mark = sim().logSize();
    ASSERT_EQ(set(kV2c, {trigger, "i", "1"}).exitCode, 0);
    EXPECT_EQ(sim().command("get " + clientMac), "ok x 000000000000");
    EXPECT_EQ(sim().command("get " + trigger), "ok i 0");
    EXPECT_TRUE(
        sim().waitForLog([](const SimLogLine& l) { return l.event && l.words[0] == "refill"; }, mark));
    ASSERT_EQ(sim().command("hold-rows off"), "ok");
    // Released again, the next trigger overwrites the zeroed MAC.
    ASSERT_EQ(set(kV2c, {trigger, "i", "1"}).exitCode, 0);
    EXPECT_NE(sim().command("get " + clientMac), "ok x 000000000000");
    // Only "on" and "off" are accepted.
    EXPECT_EQ(sim().command("hold-rows maybe").rfind("error", 0), 0u);
}

TEST_F(SimTest, TftpCommandWithoutAServerFailsTheSet) {
    // The server address and file name are written first. The next set writes 2 to the transfer
    // command object, and the device's client then uses these two values.
    ASSERT_EQ(set(kV2c, {E + ".4.3.3.1.0", "a", "127.0.0.1", E + ".4.3.3.2.0", "s", "fw.bin"}).exitCode, 0);
    size_t mark = sim().logSize();
    // The device's client finds no TFTP server on the PC: the command is answered with genErr.
    EXPECT_NE(set(kV2c, {E + ".4.3.3.4.0", "i", "2"}).exitCode, 0);
    // Allows up to 30 seconds for the tftp event to appear.
    auto tftp = sim().waitForLog([](const SimLogLine& l) { return l.event && l.words[0] == "tftp"; }, mark,
                                 std::chrono::seconds(30));
    ASSERT_TRUE(tftp);
    ASSERT_GE(tftp->words.size(), 5u);
    EXPECT_EQ(tftp->words[1], "get");
    // The log shows the server address with port 69.
    EXPECT_EQ(tftp->words[2], "127.0.0.1:69");
    EXPECT_EQ(tftp->words[3], "\"fw.bin\"");
    EXPECT_EQ(tftp->words[4], "failed");
}

// --- the control channel -------------------------------------------------------------------------

TEST_F(SimTest, ControlSetsValuesOutsideTheOptionsAndRemovesObjects) {
    // The control channel writes values that an SNMP set would refuse: 9 is stored here and
    // returned by an SNMP get.
    ASSERT_EQ(sim().command("set " + E + ".4.3.3.4.0 i 9"), "ok");
    EXPECT_NE(get(kV2c, {E + ".4.3.3.4.0"}).out.find("INTEGER: 9"), std::string::npos);
    // The control channel also accepts a colon-separated MAC. It stores twelve hex digits, and
    // SNMP shows the value as a spaced Hex-STRING.
    ASSERT_EQ(sim().command("set " + kRemoteMac + " x 00:11:22:AA:BB:CC"), "ok");
    EXPECT_EQ(sim().command("get " + kRemoteMac), "ok x 001122AABBCC");
    EXPECT_NE(get(kV2c, {kRemoteMac}).out.find("Hex-STRING: 00 11 22 AA BB CC"), std::string::npos);
    // "del" answers with the number of objects it removed: 19 under .4.99.
    ASSERT_EQ(sim().command("del " + E + ".4.99"), "ok 19");
    EXPECT_NE(get(kV2c, {E + ".4.99.1.1.1.0"}).out.find("No Such Object"), std::string::npos);
    // "factory" restores deleted objects as well, and the first one reads 127 again.
    ASSERT_EQ(sim().command("factory"), "ok");
    EXPECT_EQ(sim().command("get " + E + ".4.99.1.1.1.0"), "ok i 127");
}

TEST_F(SimTest, ControlFillsALargeTable) {
    const std::string column = E + ".4.2.50.1.2";
    // Fills rows 1 to 1000 of a column, each with the string "row".
    ASSERT_EQ(sim().command("fill " + column + " 1000 s row"), "ok");
    ToolResult w = snmp("snmpbulkwalk", kV2c, sim().endpoint(), {column});
    // On failure only the first 500 characters of the output are printed, because the full walk is
    // about a thousand lines long.
    EXPECT_EQ(w.exitCode, 0) << w.out.substr(0, 500);
    EXPECT_EQ(countLines(w.out, " = STRING: \"row\""), 1000u);
    EXPECT_NE(w.out.find("." + column + ".1000 = "), std::string::npos);
}

// An endless column answers every get-next past its last row with the next index and the last row's
// value; the rows before stay the real ones, and off (or reset) ends it.
TEST_F(SimTest, EndlessColumnGoesOnPastItsLastRow) {
    // The column holds two real rows, .1 and .2.
    const std::string column = E + ".4.2.7.4.1.1.1";  // two dynamic leases
    ASSERT_EQ(sim().command("endless " + column), "ok");
    ToolResult first = snmp("snmpgetnext", kV2c, sim().endpoint(), {column});
    EXPECT_NE(first.out.find("." + column + ".1 = "), std::string::npos) << first.out;
    // Past the last real row, a get-next from .2 answers .3 and one from .4000 answers .4001. Both
    // carry row 2's value.
    ToolResult past = snmp("snmpgetnext", kV2c, sim().endpoint(), {column + ".2", column + ".4000"});
    EXPECT_NE(past.out.find("." + column + ".3 = Hex-STRING: 00 11 22 33 44 02"), std::string::npos)
        << past.out;
    EXPECT_NE(past.out.find("." + column + ".4001 = Hex-STRING: 00 11 22 33 44 02"), std::string::npos)
        << past.out;
    // Rows made up by an endless column are not stored, so the control channel's get of .3 fails.
    EXPECT_EQ(sim().command("get " + column + ".3").rfind("error ", 0), 0u) << "nothing is stored";
    ASSERT_EQ(sim().command("endless " + column + " off"), "ok");
    ToolResult ended = snmp("snmpgetnext", kV2c, sim().endpoint(), {column + ".2"});
    EXPECT_EQ(ended.out.find("." + column + ".3 = "), std::string::npos) << ended.out;
    // Turned on again, reset ends it just as "off" does.
    ASSERT_EQ(sim().command("endless " + column), "ok");
    ASSERT_EQ(sim().command("reset"), "ok");
    ended = snmp("snmpgetnext", kV2c, sim().endpoint(), {column + ".2"});
    EXPECT_EQ(ended.out.find("." + column + ".3 = "), std::string::npos) << ended.out;
    // With a row count it goes on for that many rows, then the column ends as a stored one does.
    ASSERT_EQ(sim().command("endless " + column + " 3"), "ok");
    ToolResult capped = snmp("snmpgetnext", kV2c, sim().endpoint(), {column + ".4", column + ".5"});
    EXPECT_NE(capped.out.find("." + column + ".5 = Hex-STRING: 00 11 22 33 44 02"), std::string::npos)
        << capped.out;
    EXPECT_EQ(capped.out.find("." + column + ".6 = "), std::string::npos) << capped.out;
    ASSERT_EQ(sim().command("endless " + column + " off"), "ok");
    // The count must be a number, and the column must have at least one row to repeat.
    EXPECT_EQ(sim().command("endless " + column + " many").rfind("error ", 0), 0u);
    EXPECT_EQ(sim().command("endless " + E + ".4.2.50.9").rfind("error ", 0), 0u) << "no row to go on from";
}

TEST_F(SimTest, ControlRejectsBadLines) {
    // Each of these lines is malformed in its command, its OID, its value or its argument, or
    // names an object that does not exist. The reply begins with "error " and is not "ok".
    for (const char* bad : {"frobnicate", "get 1..3", "set 1.3.6 i twelve", "set 1.3.6 a 1.2.3",
                            "error 1.3.6 nonsense", "delay soon", "fill 1.3.6 0 i 1", "get 1.3.9.9.9"})
        EXPECT_EQ(sim().command(bad).rfind("error ", 0), 0u) << bad;
}

}  // namespace

// --- profiles, addresses and the process's life ---------------------------------------------------

TEST(SimProfileTest, LegacyFirmwareLacksTheOptionalObjects) {
    // Started without kUsers, the legacy profile uses the simulator's default communities. The
    // read community used here is "kiwano".
    SimProcess sim({"--profile", "legacy"});
    ASSERT_TRUE(sim.start()) << sim.error();
    SnmpAccess v2{"v2", {"-v2c", "-c", "kiwano"}};
    ToolResult g = snmp("snmpget", v2, sim.endpoint(),
                        {E + ".4.4.1.1.1.0", E + ".4.99.1.1.1.0", E + ".4.2.3.1.17.0", E + ".4.2.7.1.0",
                         E + ".4.2.12.1.1.1.2.1", E + ".4.2.11.1.0"});
    // Legacy firmware reports its own version string. Of the six objects, the .4.99 one is present
    // and reads 0, and the last four are absent.
    EXPECT_NE(g.out.find("STRING: \"v1.00.05\""), std::string::npos) << g.out;
    EXPECT_NE(g.out.find(".4.99.1.1.1.0 = INTEGER: 0"), std::string::npos) << g.out;
    EXPECT_EQ(countLines(g.out, "No Such Object"), 4u) << g.out;
    // Under v1 one absent object fails the whole read.
    ToolResult v1 = snmp("snmpget", {"v1", {"-v1", "-c", "kiwano"}}, sim.endpoint(),
                         {E + ".4.4.1.1.1.0", E + ".4.2.3.1.17.0"});
    EXPECT_NE(v1.out.find("noSuchName"), std::string::npos) << v1.out;
}

TEST(SimProcessTest, DefaultCommunitiesAndAnotherLoopbackAddress) {
    // Listens on another loopback address, and --absent removes the .4.2.9 subtree, so a read
    // under it answers No Such Object.
    SimProcess sim({"--address", "127.0.0.2", "--absent", E + ".4.2.9"});
    ASSERT_TRUE(sim.start()) << sim.error();
    EXPECT_GT(sim.port(), 0);
    SnmpAccess write{"w", {"-v2c", "-c", "morello"}};
    // With default communities, "morello" may write.
    EXPECT_EQ(snmp("snmpset", write, sim.endpoint(), {kSysName, "s", "x"}).exitCode, 0);
    ToolResult r =
        snmp("snmpget", {"r", {"-v2c", "-c", "kiwano"}}, sim.endpoint(), {kSysName, E + ".4.2.9.3.1.1.0"});
    EXPECT_NE(r.out.find("STRING: \"x\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("No Such Object"), std::string::npos) << r.out;
    // "kiwano" may only read, so a set through it is refused with noAccess.
    EXPECT_NE(snmp("snmpset", {"r", {"-v2c", "-c", "kiwano"}}, sim.endpoint(), {kSysName, "s", "y"})
                  .out.find("noAccess"),
              std::string::npos);
}

TEST(SimProcessTest, BadCommandLineIsRefused) {
    // Each list holds one bad argument: an address outside loopback, an unknown profile, a user
    // with an empty password, an unknown authentication algorithm, or an unknown option. start()
    // must report failure within 5 seconds.
    for (std::vector<std::string> args : {std::vector<std::string>{"--address", "10.0.0.1"},
                                          {"--profile", "modern"},
                                          {"--user", "nopass:MD5:"},
                                          {"--user", "x:MD4:abcdefgh"},
                                          {"--bogus"}}) {
        SimProcess sim(args);
        EXPECT_FALSE(sim.start(std::chrono::seconds(5))) << args[0];
    }
}

// CPU time (user + system) of a process, in clock ticks.
long cpuTicks(pid_t pid) {
    // The command name inside the parentheses may contain spaces or ')', so parsing starts after
    // the last ')'. The +2 skips ") ", and counting begins at field 3.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Stops at field 15 or at the end of the text. If /proc/<pid>/stat cannot be read, the sum
    // stays 0.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// An idle simulator sleeps in its wait: with and without its control channel, it takes (almost) no
// CPU over a couple of seconds. The old loop spun at a zero time-out and took the whole interval.
TEST(SimProcessTest, IdleSimulatorUsesNoCpu) {
    for (bool control : {true, false}) {
        // Runs once with the control channel and once with --no-control.
        SimProcess sim(control ? std::vector<std::string>{} : std::vector<std::string>{"--no-control"});
        ASSERT_TRUE(sim.start()) << sim.error();
        // cpuTicks counts in these clock ticks, often 100 per second.
        const long ticksPerSecond = sysconf(_SC_CLK_TCK);
        const long before = cpuTicks(sim.pid());
        const auto interval = std::chrono::milliseconds(2000);
        std::this_thread::sleep_for(interval);  // the measured interval itself, not a wait for an event
        const long used = cpuTicks(sim.pid()) - before;
        // Allows less than a fifth of a second of CPU in the two seconds. At 100 ticks per second
        // that is under 20 ticks, about 10% of the interval.
        EXPECT_LT(used, ticksPerSecond * 2 / 10)
            << (control ? "with" : "without") << " control: " << used << " ticks in 2 s";
    }
}

TEST(SimProcessTest, EndsOnSigtermAndQuit) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << sim.error();
    // On SIGTERM the simulator ends by a normal exit with status 0.
    ASSERT_EQ(::kill(sim.pid(), SIGTERM), 0);
    int status = sim.wait(std::chrono::seconds(10));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    SimProcess sim2;
    ASSERT_TRUE(sim2.start()) << sim2.error();
    // "quit" is answered with "ok" before the process exits. Only the normal exit is checked, not
    // the status.
    EXPECT_EQ(sim2.command("quit"), "ok");
    status = sim2.wait(std::chrono::seconds(10));
    ASSERT_TRUE(WIFEXITED(status)) << status;
}

TEST(SimProcessTest, EndsWhenItsParentDies) {
    // The intermediate process starts the simulator and dies; as subreaper this test inherits the
    // orphan and can wait for it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // This pipe carries the simulator's pid from the intermediate process back to the test.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child is the intermediate process; the parent is the test.
    pid_t middle = fork();
    ASSERT_GE(middle, 0);
    if (middle == 0) {
        close(fds[0]);
        std::string exe = SimProcess::defaultExecutable();
        pid_t sim = -1;
        // --port 0 leaves the port choice to the simulator. --no-control keeps the simulator
        // running without a control channel, so nothing else holds it to this process.
        std::vector<std::string> argv = {exe, "--port", "0", "--no-control"};
        // posix_spawn wants mutable C strings ending in a null pointer, which a.data() of each
        // std::string provides.
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // Wait until the simulator runs its loop, as a test would, then die.
        int out[2];
        // The simulator's standard output goes to this pipe. Reading up to its first newline shows
        // that the simulator got as far as writing its first line.
        if (pipe(out) != 0) _exit(1);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        if (posix_spawn(&sim, exe.c_str(), &fa, nullptr, cargv.data(), environ) != 0) _exit(1);
        // The intermediate process's copy of the write end is closed, so the read below ends at
        // end-of-file if the simulator exits before writing a line.
        close(out[1]);
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
        }
        (void)!write(fds[1], &sim, sizeof sim);
        // _exit leaves the forked copy of the test without running destructors or atexit handlers
        // that belong to the test process.
        _exit(0);
    }
    close(fds[1]);
    pid_t sim = -1;
    // The pid arrives in its raw bytes; a short read fails here.
    ASSERT_EQ(read(fds[0], &sim, sizeof sim), ssize_t(sizeof sim));
    close(fds[0]);
    int status = 0;
    // Once the intermediate process is reaped, the simulator is an orphan and, because of the
    // subreaper setting, becomes a child of this process.
    ASSERT_EQ(waitpid(middle, &status, 0), middle);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t r = 0;
    // Polls with WNOHANG for up to 10 seconds, because a blocking waitpid would hang the test if
    // the simulator kept running.
    while ((r = waitpid(sim, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A simulator still running at the deadline is killed so it is not left behind, and the
    // expectation below reports the failure.
    if (r == 0) ::kill(sim, SIGKILL);
    EXPECT_EQ(r, sim) << "the simulator outlived its parent";
    // Turns off subreaping again for the rest of the test program.
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}
