/*
 * Checks the small helpers in HvUtil against fixed expected outputs: joining paths, replacing text
 * without rescanning, taking powers that wrap at 32 bits, and comparing and validating OIDs. The
 * OID order comes from a parameterised table. Each row gives the expected validity, the sign of
 * the comparison and the prefix flag, and each valid row is also run with its arguments swapped to
 * confirm the sign flips.
 */
#include "library/HvUtil.h"

#include <gtest/gtest.h>

#include "tests/NamedRows.h"

using hvtest::PrintTo;

TEST(JoinPath, EmptyFolderGivesTheNameAlone) {
    EXPECT_EQ(HvJoinPath("", "HvSNMP_PP_BootCounter"), "HvSNMP_PP_BootCounter");
}

// Either a slash or a backslash counts as an existing separator. The folder's own backslash is
// kept and no slash is added after it.
TEST(JoinPath, AddsASeparatorOnlyWhenTheFolderHasNone) {
    EXPECT_EQ(HvJoinPath("/opt/qmx", "f"), "/opt/qmx/f");
    EXPECT_EQ(HvJoinPath("/opt/qmx/", "f"), "/opt/qmx/f");
    EXPECT_EQ(HvJoinPath("errmsg\\", "snmp.err"), "errmsg\\snmp.err");
}

// Scanning resumes after each inserted replacement, so the new "XX" is not matched again. "aaaa"
// yields two non-overlapping hits of "aa". An empty search text returns the input unchanged
// instead of matching everywhere.
TEST(StringReplaceAll, ReplacesWithoutRescanning) {
    EXPECT_EQ(HvStringReplaceAll("aXa", "X", "XX"), "aXXa");
    EXPECT_EQ(HvStringReplaceAll("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(HvStringReplaceAll("[MIN]-[MAX]", "[MIN]", "1"), "1-[MAX]");
    EXPECT_EQ(HvStringReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(HvStringReplaceAll("", "a", "x"), "");
    EXPECT_EQ(HvStringReplaceAll("abc", "abc", ""), "");
}

// Results are unsigned 32-bit and overflow wraps, so 2^32 gives 0. Any exponent of 0 gives 1,
// including 0^0.
TEST(IntPower, WrapsModulo2To32) {
    EXPECT_EQ(HvIntPower(2, 0), 1u);
    EXPECT_EQ(HvIntPower(0, 0), 1u);
    EXPECT_EQ(HvIntPower(2, 31), 2147483648u);
    EXPECT_EQ(HvIntPower(2, 32), 0u);
    EXPECT_EQ(HvIntPower(256, 3), 16777216u);
    EXPECT_EQ(HvIntPower(3, 21), 1870418611u);  // 3^21 mod 2^32
}

// One comparison row: whether the pair should be valid, the expected sign of compare as -1, 0 or
// 1, and whether first is an arc-wise prefix of second.
struct OidOrderRow {
    const char* name;
    const char* first;
    const char* second;
    bool valid;
    int compare;
    bool firstIsPrefix;
};

class OidOrder : public ::testing::TestWithParam<OidOrderRow> {};

// The order is the arcs' order as numbers, not the texts' ("1.10" after "1.9"), and every fault
// anywhere in either text makes the pair incomparable.
TEST_P(OidOrder, ComparesArcByArc) {
    const OidOrderRow& row = GetParam();
    const HvOidOrder order = HvCompareOids(row.first, row.second);
    ASSERT_EQ(order.valid, row.valid);
    // An invalid pair's compare and prefix fields carry no meaning, so only validity is checked.
    if (!row.valid) return;
    // Only the sign of compare is specified, so it is folded to -1, 0 or 1 before matching.
    EXPECT_EQ(order.compare < 0 ? -1 : order.compare > 0 ? 1 : 0, row.compare);
    EXPECT_EQ(order.firstIsPrefix, row.firstIsPrefix);
    // Swapping the arguments must negate the sign. The prefix flag is not checked in reverse.
    const HvOidOrder back = HvCompareOids(row.second, row.first);
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.compare < 0 ? -1 : back.compare > 0 ? 1 : 0, -row.compare);
}

// The LargestArc and ArcTooLarge rows put the arc limit at 4294967295, the uint32 maximum. A
// leading dot and outer blanks are accepted, while inner blanks, empty arcs, signs and any fault
// after the first difference make the pair invalid.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OidOrder,
    ::testing::Values(OidOrderRow{"Equal", "1.3.6.1", "1.3.6.1", true, 0, false},
                      OidOrderRow{"NumbersNotText", "1.3.6.9", "1.3.6.10", true, -1, false},
                      OidOrderRow{"ColumnAndItsRow", "1.3.6.1.4", "1.3.6.1.4.7.2", true, -1, true},
                      OidOrderRow{"SharedTextIsNoPrefix", "1.3.6.1", "1.3.6.10", true, -1, false},
                      OidOrderRow{"LaterDespiteShorter", "1.3.7", "1.3.6.1.4", true, 1, false},
                      OidOrderRow{"LeadingDotAndBlanks", " .1.3.6 ", "1.3.6.1", true, -1, true},
                      OidOrderRow{"LargestArc", "1.4294967295", "1.4294967294.1", true, 1, false},
                      OidOrderRow{"ArcTooLarge", "1.4294967296", "1.3", false, 0, false},
                      OidOrderRow{"ArcFarTooLarge", "1.3", "1.99999999999999999999999", false, 0, false},
                      OidOrderRow{"FaultAfterTheDifference", "1.2.x", "1.3", false, 0, false},
                      OidOrderRow{"TrailingDot", "1.3.", "1.3", false, 0, false},
                      OidOrderRow{"DoubleDot", "1..3", "1.3", false, 0, false},
                      OidOrderRow{"InnerBlank", "1 .3", "1.3", false, 0, false},
                      OidOrderRow{"Empty", "", "1.3", false, 0, false},
                      OidOrderRow{"DotAlone", ".", "1.3", false, 0, false},
                      OidOrderRow{"Signed", "1.-3", "1.3", false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepts the same forms the comparison does: an optional leading dot, surrounding whitespace and
// a lone arc.
TEST(IsOid, ReadsAsTheValueTextsDo) {
    for (const char* good : {"1.3.6.1", ".1.3", "0.0", "7", " 1.3\t"}) EXPECT_TRUE(HvIsOid(good)) << good;
    for (const char* bad : {"", ".", "1..3", "1.3.", "1.4294967296", "1.a", "1 .3", "+1.3"})
        EXPECT_FALSE(HvIsOid(bad)) << bad;
}
