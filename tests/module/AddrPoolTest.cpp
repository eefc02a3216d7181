// Dotted texts as the DHCP pools' checks sum them, pool membership, and MAC comparison.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "module/AddrCheck.h"

namespace {

// Checks the address helpers that the DHCP pools use. Each helper is driven by a table of named
// cases in a parameterized suite, and PrintTo and the name generator show each case's name.
// IPTextToNumber shifts each dotted part into place and sums the parts modulo 2^32, and a bad part
// counts either 0 or all 32 bits set. DecimalNumber refuses blanks, a lone sign, trailing letters,
// non-ASCII digits and values past the 32-bit range. InPool holds addresses from start up to but
// not including start plus range. IPv4Number reads exactly four decimal parts of at most three
// digits, IPv4Text writes them back without leading zeros, and SameAddress and SameMac compare two
// texts.
struct NumberCase {
    const char* name;
    const char* text;
    uint32_t zero;     // a bad part before a dot counts 0
    uint32_t allOnes;  // it counts all bits set
};
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}
class IPTextNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(IPTextNumber, Sums) {
    const auto& c = GetParam();
    // Without a second argument a bad part counts 0, which is what the zero column expects.
    EXPECT_EQ(IPTextToNumber(QString::fromLatin1(c.text)), c.zero) << c.text;
    EXPECT_EQ(IPTextToNumber(QString::fromLatin1(c.text), BadPart::AllOnes), c.allOnes) << c.text;
}

const NumberCase kNumberCases[] = {
    {"Address", "192.168.0.100", 0xC0A80064u, 0xC0A80064u},
    {"HighestAddress", "255.255.255.255", 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"NoDotIsItsNumber", "20", 20u, 20u},
    {"Empty", "", 0u, 0u},
    {"DesignMask", "   .   .   .   ", 0u, 0xFEFEFF00u},
    {"LastPartBadCountsZeroBoth", "10.0.0.x", 0x0A000000u, 0x0A000000u},
    {"FirstPartBad", "x.0.0.1", 1u, 0xFF000001u},
    {"PartAbove255Spills", "1.256.0.0", 0x02000000u, 0x02000000u},
    {"NoNumberAtAll", "abc", 0u, 0u},
    {"OverflowIsNoNumber", "99999999999", 0u, 0u},
    {"SignedPart", "-1", 0xFFFFFFFFu, 0xFFFFFFFFu},
};
INSTANTIATE_TEST_SUITE_P(Texts, IPTextNumber, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text that is not a whole decimal number gives an empty optional, which the test reads as false.
// -2147483648 is accepted, while 2147483648 is one past INT32_MAX and is refused.
TEST(DecimalNumberTest, WholeTextOnly) {
    EXPECT_EQ(DecimalNumber("255"), 255);
    EXPECT_EQ(DecimalNumber("+7"), 7);
    EXPECT_EQ(DecimalNumber("-2147483648"), INT32_MIN);
    EXPECT_EQ(DecimalNumber("2147483647"), INT32_MAX);
    EXPECT_FALSE(DecimalNumber("2147483648"));
    EXPECT_FALSE(DecimalNumber(""));
    EXPECT_FALSE(DecimalNumber("-"));
    EXPECT_FALSE(DecimalNumber(" 1"));
    EXPECT_FALSE(DecimalNumber("1a"));
    EXPECT_FALSE(DecimalNumber(QString::fromUtf8("\u0661")));  // a digit, but not an ASCII one
}

struct PoolCase {
    const char* name;
    const char* start;
    uint32_t range;
    const char* ip;
    bool inside;
};
void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.name;
}
class Pool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(Pool, HoldsFromStartBelowStartPlusRange) {
    const auto& c = GetParam();
    // Both ends are read with IPTextToNumber, so a start of "" reads as 0.
    EXPECT_EQ(InPool(IPTextToNumber(c.start), c.range, IPTextToNumber(c.ip)), c.inside) << c.ip;
}

const PoolCase kPoolCases[] = {
    {"Start", "192.168.0.100", 20, "192.168.0.100", true},
    {"Last", "192.168.0.100", 20, "192.168.0.119", true},
    {"PastLast", "192.168.0.100", 20, "192.168.0.120", false},
    {"BeforeStart", "192.168.0.100", 20, "192.168.0.99", false},
    {"EmptyPool", "192.168.0.100", 0, "192.168.0.100", false},
    // start + range passes 2^32: 32-bit arithmetic would wrap and hold nothing.
    {"ReachesPastTheTop", "255.255.255.250", 20, "255.255.255.255", true},
    {"ReachesPastTheTopNotBelow", "255.255.255.250", 20, "0.0.0.5", false},
    {"UnreadPoolHoldsOnlyZero", "", 0, "192.168.0.1", false},
};
INSTANTIATE_TEST_SUITE_P(Addresses, Pool, ::testing::ValuesIn(kPoolCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    const char* text;
    std::optional<uint32_t> number;
    const char* canonical;  // the text of the number; empty without one
};
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}
class DottedAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DottedAddress, IsItsDecimalNumber) {
    const auto& c = GetParam();
    // Both overloads must give the same result for the same text. Where a number is read, writing
    // it back gives the canonical text, so 050 comes back as 50.
    EXPECT_EQ(IPv4Number(std::string_view(c.text)), c.number) << c.text;
    EXPECT_EQ(IPv4Number(QString::fromLatin1(c.text)), c.number) << c.text;
    if (c.number) EXPECT_EQ(IPv4Text(*c.number), c.canonical);
}

const AddressCase kAddressCases[] = {
    {"Plain", "192.168.7.50", 0xC0A80732u, "192.168.7.50"},
    // A resolver reads 050 as octal 40 and looks 08 up as a name: both are decimal here.
    {"LeadingZeroNotOctal", "192.168.7.050", 0xC0A80732u, "192.168.7.50"},
    {"EightWithLeadingZero", "10.0.0.08", 0x0A000008u, "10.0.0.8"},
    {"ZerosEverywhere", "010.001.000.001", 0x0A010001u, "10.1.0.1"},
    {"Zero", "0.0.0.0", 0u, "0.0.0.0"},
    {"Top", "255.255.255.255", 0xFFFFFFFFu, "255.255.255.255"},
    {"PartAbove255", "10.0.0.256", std::nullopt, ""},
    {"ThreeParts", "10.0.1", std::nullopt, ""},
    {"EmptyPart", "10..0.1", std::nullopt, ""},
    {"FourDigitPart", "10.0.0.0001", std::nullopt, ""},
    {"Name", "host.example", std::nullopt, ""},
    {"Blank", " 10.0.0.1", std::nullopt, ""},
    {"Empty", "", std::nullopt, ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, DottedAddress, ::testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SameAddressTest, NumbersWhenBothAreAddressesElseTexts) {
    EXPECT_TRUE(SameAddress("127.0.0.012", "127.0.0.12"));
    EXPECT_TRUE(SameAddress("127.0.0.12", "127.000.0.12"));
    EXPECT_FALSE(SameAddress("127.0.0.012", "127.0.0.10"));  // not the octal 10
    EXPECT_TRUE(SameAddress("", ""));
    EXPECT_FALSE(SameAddress("", "0.0.0.0"));
    EXPECT_FALSE(SameAddress("10.0.0.1", "10.0.0.1 "));
    EXPECT_TRUE(SameAddress("   .   .   .   ", "   .   .   .   "));
}

TEST(SameMacTest, SymmetricAndCaseBlind) {
    // Either side may be the upper-case one: one client never holds two reservations.
    EXPECT_TRUE(SameMac("00AABBCCDDEE", "00aabbccddee"));
    EXPECT_TRUE(SameMac("00aabbccddee", "00AABBCCDDEE"));
    EXPECT_TRUE(SameMac("00aAbBcCdDeE", "00AaBbCcDdEe"));
    EXPECT_FALSE(SameMac("00AABBCCDDEE", "00AABBCCDDEF"));
    // A text one character short of the other does not match.
    EXPECT_FALSE(SameMac("00AABBCCDDE", "00AABBCCDDEE"));
    // Only letters fold: a digit is not its character plus 32.
    EXPECT_FALSE(SameMac("0", "P"));
    // '@' and '`' also differ by 32, but neither is a letter, so they stay distinct.
    EXPECT_FALSE(SameMac("@", "`"));
    EXPECT_TRUE(SameMac("", ""));
}

}  // namespace
