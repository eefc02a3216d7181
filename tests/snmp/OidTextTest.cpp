/*
 * Checks the dotted text form of object identifiers: parseOid fills a fixed array of at most
 * kMaxOidArcs arcs and returns their count, or zero when it refuses the text, and formatOid writes
 * arcs back as text. arcsTextEndBefore and formatOidAfter write an answer's name by keeping the
 * sent name's text for the leading arcs the two share and writing only the rest. A table of texts
 * fixes which forms are accepted and which refused, round trips check that formatting gives back
 * the parsed text, and dottedOf is checked against inet_pton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <arpa/inet.h>

#include "library/snmp/HvOidText.h"
#include "tests/NamedRows.h"

namespace {

using hvtest::PrintTo;
using HvNetSnmpConv::OidArc;
using HvNetSnmpConv::kMaxOidArcs;

struct OidText {
    const char* name;
    std::string text;
    // An empty vector means the text must be refused, because the test compares only the first n
    // arcs and a refusal returns n of zero.
    std::vector<OidArc> arcs;  // empty: refused
};

// Text of count arcs, the first always 1 and the rest arc; arcsOf(3, 7) gives "1.7.7", and a count
// of zero or one gives "1".
std::string arcsOf(std::size_t count, OidArc arc) {
    std::string text = "1";
    for (std::size_t i = 1; i < count; ++i) text += "." + std::to_string(arc);
    return text;
}

class ParsedOid : public ::testing::TestWithParam<OidText> {};

TEST_P(ParsedOid, GivesItsArcsOrNothing) {
    const OidText& c = GetParam();
    // Zeroed so the array is defined, though only the first n arcs are compared.
    OidArc out[kMaxOidArcs] = {};
    const std::size_t n = HvNetSnmpConv::parseOid(c.text, out);
    EXPECT_EQ(std::vector<OidArc>(out, out + n), c.arcs);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParsedOid,
    ::testing::Values(
        OidText{"Plain", "1.3.6.1.2.1.1.5.0", {1, 3, 6, 1, 2, 1, 1, 5, 0}},
        OidText{"LeadingDot", ".1.3.6", {1, 3, 6}},
        OidText{"TwoArcs", "0.0", {0, 0}},
        OidText{"LeadingZeros", "1.03.007", {1, 3, 7}},
        OidText{"ManyLeadingZeros", "1.000000000000000003", {1, 3}},
        OidText{"LargestArc", "1.3.4294967295", {1, 3, 4294967295u}},
        OidText{"ArcTooLarge", "1.3.4294967296", {}},
        OidText{"ArcFarTooLarge", "1.3.99999999999999999999999", {}},
        OidText{"OneArc", "1", {}},
        OidText{"Empty", "", {}},
        OidText{"DotOnly", ".", {}},
        OidText{"TrailingDot", "1.3.", {}},
        OidText{"EmptyArc", "1..3", {}},
        OidText{"TwoLeadingDots", "..1.3", {}},
        OidText{"Letter", "1.3.x", {}},
        OidText{"Sign", "1.+3", {}},
        OidText{"Minus", "1.-3", {}},
        OidText{"Blank", "1. 3", {}},
        OidText{"MostArcs", arcsOf(kMaxOidArcs, 7), [] {
                    std::vector<OidArc> a(kMaxOidArcs, 7);
                    // arcsOf always writes 1 as the first arc, so the expected first arc is 1, not
                    // 7.
                    a[0] = 1;
                    return a;
                }()},
        OidText{"TooManyArcs", arcsOf(kMaxOidArcs + 1, 7), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OidText, FormatsWhatItParses) {
    for (const std::string text : {"1.3.6.1.4.1.47011.11.37.4.201.10.0", "0.0", "1.3.4294967295"}) {
        OidArc arcs[kMaxOidArcs];
        const std::size_t n = HvNetSnmpConv::parseOid(text, arcs);
        // A refused text would leave nothing to format, so the loop stops here instead.
        ASSERT_GT(n, 0u) << text;
        EXPECT_EQ(HvNetSnmpConv::formatOid(arcs, n), text);
    }
    // The longest text there is: the most arcs, each of the widest value.
    const std::string longest = arcsOf(kMaxOidArcs, 4294967295u);
    OidArc arcs[kMaxOidArcs];
    ASSERT_EQ(HvNetSnmpConv::parseOid(longest, arcs), kMaxOidArcs);
    EXPECT_EQ(HvNetSnmpConv::formatOid(arcs, kMaxOidArcs), longest);
    EXPECT_EQ(HvNetSnmpConv::formatOid(arcs, 0), "");
}

// Every width of arc, one digit to ten, each power of ten and the number before it.
TEST(OidText, FormatsArcsOfEveryWidth) {
    std::vector<OidArc> arcs{1, 3};
    std::string expected = "1.3";
    // uint64_t keeps 3 * power and power + 7 from overflowing; at power 1000000000 the arcs are
    // 999999999, 1000000000, 1000000007 and 3000000000, all still within an arc.
    for (uint64_t power = 1; power <= 1000000000; power *= 10)
        for (uint64_t arc : {power - 1, power, power + 7, 3 * power})
            if (arc <= 4294967295u) {
                arcs.push_back(static_cast<OidArc>(arc));
                expected += "." + std::to_string(arc);
            }
    arcs.push_back(4294967295u);
    expected += ".4294967295";
    EXPECT_EQ(HvNetSnmpConv::formatOid(arcs.data(), arcs.size()), expected);
}

// An answer's name written after the leading arcs it shares with the name sent, from the sent text:
// the same text as written whole, whatever the arcs' widths on either side.
TEST(OidText, NameAfterTheSentOnesLeadingArcsIsWrittenAsWhole) {
    struct Pair {
        const char* sent;
        const char* answer;
    };
    const Pair pairs[] = {
        {"1.3.6.1.4.1.47011.11.37.4.200.1.1.2.9", "1.3.6.1.4.1.47011.11.37.4.200.1.1.2.10"},
        {"1.3.6.1.4.1.47011.11.37.4.200.1.1.2.10", "1.3.6.1.4.1.47011.11.37.4.200.1.1.2.9"},
        {"1.3.6.1.4.1.47011.11.37.4.200.1.1.2.12", "1.3.6.1.4.1.47011.11.37.4.200.1.1.3.1"},
        {"1.3.6.1.4.1.47011.11.37.4.200.1.1.2", "1.3.6.1.4.1.47011.11.37.4.200.1.1.2.1.4294967295"},
        {"1.3.6.1.4.1.47011.11.37.4.200.1.1.2.1.7.7", "1.3.6.1.4.1.47011.11.37.4.200.1.1.3"},
        {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.6.0"},
        {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.5.0"},
        {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.5"},
        {"1.3", "1.4"},
        {"1.3", "1.3.0"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.sent) + " -> " + p.answer);
        OidArc sent[kMaxOidArcs], answer[kMaxOidArcs];
        const std::size_t ns = HvNetSnmpConv::parseOid(p.sent, sent);
        const std::size_t na = HvNetSnmpConv::parseOid(p.answer, answer);
        ASSERT_GT(ns, 0u);
        ASSERT_GT(na, 0u);
        std::size_t common = 0;
        while (common < ns && common < na && sent[common] == answer[common]) ++common;
        const std::string text = HvNetSnmpConv::formatOid(sent, ns);
        // The end of the sent text once its last ns - common arcs are left out; for "1.3" and
        // "1.4" that is 1, the length of "1".
        const std::size_t end = HvNetSnmpConv::arcsTextEndBefore(text, ns - common);
        ASSERT_EQ(end, HvNetSnmpConv::formatOid(sent, common).size());
        // Filled beforehand with a longer name, so the check below also shows that formatOidAfter
        // replaces everything in out.
        std::string out = "room of an earlier, longer name: 1.3.6.1.4.1.47011.11.37.4.200.1.1.2.1";
        HvNetSnmpConv::formatOidAfter(out, std::string_view(text).substr(0, end), answer, common, na);
        EXPECT_EQ(out, p.answer);
    }
    // No text before the first arc, none for more arcs than there are.
    EXPECT_EQ(HvNetSnmpConv::arcsTextEndBefore("1.3.6", 3), std::string::npos);
    EXPECT_EQ(HvNetSnmpConv::arcsTextEndBefore("1.3.6", 2), 1u);
    // Leaving out no arcs keeps the whole text, all 5 characters of "1.3.6".
    EXPECT_EQ(HvNetSnmpConv::arcsTextEndBefore("1.3.6", 0), 5u);
}

TEST(OidText, AgentAddressIsDotted) {
    for (const char* text : {"127.0.0.1", "0.0.0.0", "255.255.255.255", "10.20.100.9"}) {
        in_addr a{};
        // inet_pton returns 1 only when the text is a valid IPv4 address, so dottedOf must give
        // back exactly that text.
        ASSERT_EQ(inet_pton(AF_INET, text, &a), 1);
        EXPECT_EQ(HvNetSnmpConv::dottedOf(a), text);
    }
}

}  // namespace
