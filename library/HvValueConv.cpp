/*
 * Converts an SNMP item list's values between text and the wire: a variable binding to and from an
 * item's text by the item's syntax, a row index's sub-identifiers to and from key items, and $n
 * references into expression text for conditions and formulas. For items with an option list,
 * rawValue maps the shown text back to its value before any parse, and shown maps a produced value
 * to its text before it is stored. indexToKey reads one key from the front of an index and returns
 * the rest, so keys are read in order, each from what the one before left; keyToIndex writes the
 * same layout. Failures raise through HvRaiseCode or HvRaiseBadText.
 */
#include "HvValueConv.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "library/HvDateTime.h"
#include "library/HvExpression.h"
#include "library/HvOptionList.h"
#include "library/HvSNMPError.h"
#include "library/HvValueText.h"

namespace HvValueConv {
namespace {

namespace S = HvSyntax;

bool isIntegerType(HvVbType t) {
    return t == HvVbType::Integer || t == HvVbType::Counter32 || t == HvVbType::Gauge32 ||
           t == HvVbType::TimeTicks || t == HvVbType::Counter64;
}

bool isOctetType(HvVbType t) {
    return t == HvVbType::OctetString || t == HvVbType::Opaque || t == HvVbType::IpAddress;
}

// The integer types as one 64-bit pattern; 32-bit types keep their 32 bits.
uint64_t integerBits(const HvVarBind& vb) {
    // Counter64 keeps its own 64-bit field; every other type is read through the integer field, of
    // which low32 keeps the lower 32 bits.
    return vb.type == HvVbType::Counter64 ? vb.counter64 : static_cast<uint64_t>(vb.integer);
}
uint32_t low32(const HvVarBind& vb) {
    return static_cast<uint32_t>(integerBits(vb));
}

// Exactly four characters matching "true" in any case: "TRUE" is true, while " true", "1" and
// "yes" are all false.
bool isTrueText(std::string_view text) {
    if (text.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != "true"[i]) return false;
    return true;
}

// Syntaxes whose empty text stays empty instead of becoming "(NULL)".
bool keepsEmpty(uint32_t syntax) {
    return syntax == S::BitStr || syntax == S::OctetStr || syntax == S::Opaque || syntax == S::MacAddress ||
           syntax == S::DisplayStr;
}

// The printable value of a binding for an item of the given syntax; "" when the binding holds
// nothing of that kind.
std::string printable(uint32_t syntax, const HvVarBind& vb) {
    // The binding's type family decides whether a syntax has anything to print; a mismatch, such
    // as an octet string for an Integer item, gives "" rather than a fault.
    const bool integer = isIntegerType(vb.type);
    const bool octets = isOctetType(vb.type);
    switch (syntax) {
        case S::Boolean:
            // Any nonzero integer is true, including a Counter64 whose low 32 bits are all zero.
            return integer ? (integerBits(vb) != 0 ? "true" : "false") : "";
        case S::Integer:
            // The low 32 bits read as signed: a Gauge32 of 4294967295 shows as -1.
            return integer ? std::to_string(static_cast<int32_t>(low32(vb))) : "";
        case S::BitStr:
        case S::OctetStr:
        case S::Opaque:
        case S::MacAddress:
            return octets ? HvOctetsToHex(vb.octets) : "";
        case S::Null:
            return std::string(HvNullText);
        case S::ObjectId:
            return vb.type == HvVbType::ObjectId ? HvOidToText(vb.objectId) : "";
        case S::IpAddress:
        case S::NsapAddr:
            return octets ? HvIpToText(vb.octets) : "";
        case S::Counter:
        case S::Gauge:
        case S::UInteger:
            // Unsigned low 32 bits, so a Counter64 binding is cut to its lower half here.
            return integer ? std::to_string(low32(vb)) : "";
        case S::TimeTicks:
            return integer ? HvTicksToText(low32(vb)) : "";
        case S::Counter64:
            // Only a Counter64 binding keeps all 64 bits; any other integer type gives its low 32
            // bits, unsigned.
            if (vb.type == HvVbType::Counter64) return HvCounter64ToText(vb.counter64);
            return integer ? HvCounter64ToText(low32(vb)) : "";
        case S::Double: {
            // Octets that do not make a double give "", which vbToItem turns into the null text.
            const auto value = octets ? HvOctetsLEToDouble(vb.octets) : std::nullopt;
            return value ? HvFloatToStr(*value) : "";
        }
        case S::DateTime: {
            const auto value = octets ? HvDateTime::fromOctets(vb.octets) : std::nullopt;
            return value ? value->ToText() : "";
        }
        case S::BcDateTime: {
            // The same octet layout as Double, shown as a date instead of a number.
            const auto value = octets ? HvOctetsLEToDouble(vb.octets) : std::nullopt;
            return value ? HvGuiDateTimeToText(*value) : "";
        }
        case S::DisplayStr:
            return octets ? vb.octets : "";
        default:
            // A syntax with no case here raises instead of returning a text.
            HvRaiseCode(HvErrBadSyntax);
    }
}

// The item's value text with an option text mapped back to its value.
std::string rawValue(const HvVarItem& item) {
    return item.optionList ? item.optionList->TextToValue(item.value) : item.value;
}

std::string shown(const HvVarItem& item, std::string text) {
    return item.optionList ? item.optionList->ValueToText(text) : text;
}

template <typename T>
T required(const std::optional<T>& value, std::string_view text, std::string_view kind) {
    // Unwraps a parse result or raises a bad-text failure naming the kind of value expected.
    if (!value) HvRaiseBadText(text, kind);
    return *value;
}

std::string octetsOfHex(std::string_view text) {
    return required(HvHexToOctets(text), text, "hexadecimal value");
}

// Dotted decimal from index from on; a from at or past the end gives "".
std::string joinSubIds(const std::vector<uint32_t>& ids, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < ids.size(); ++i) {
        if (i > from) text += '.';
        text += std::to_string(ids[i]);
    }
    return text;
}

void appendOctets(std::vector<uint32_t>& ids, std::string_view octets) {
    for (unsigned char c : octets) ids.push_back(c);
}

// High half first, then low, as IndexReader::takeHalves reads them: 4294967301 (2^32 + 5) gives
// "1.5".
void appendHalves(std::vector<uint32_t>& ids, uint64_t value) {
    ids.push_back(static_cast<uint32_t>(value >> 32));
    ids.push_back(static_cast<uint32_t>(value));
}

// Reads a row index from a device's reply, never past its end: every shortfall, and every
// octet that does not fit 8 bits, is the bad-key-count failure.
class IndexReader {
public:
    explicit IndexReader(std::string_view index) {
        // An index that is empty after its leading dot holds no sub-identifiers, so any key read
        // from it raises.
        if (!index.empty() && index.front() == '.') index.remove_prefix(1);
        if (index.empty()) return;
        auto ids = HvTextToOid(index);
        if (!ids) HvRaiseCode(HvErrBadKeyCount);
        m_ids = std::move(*ids);
    }

    std::size_t left() const { return m_ids.size() - m_pos; }
    uint32_t take() {
        if (left() == 0) HvRaiseCode(HvErrBadKeyCount);
        return m_ids[m_pos++];
    }
    uint64_t takeHalves() {
        // The high half is taken in its own statement because the two operands of | are
        // unsequenced, so their takes would have no fixed order.
        const uint64_t high = take();
        return high << 32 | take();
    }
    std::string takeOctets(std::size_t n) {
        // The length is checked before the loop, so an index too short for the run raises before
        // anything is consumed.
        if (n > left()) HvRaiseCode(HvErrBadKeyCount);
        std::string octets;
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t id = take();
            if (id > 255) HvRaiseCode(HvErrBadKeyCount);
            octets += static_cast<char>(id);
        }
        return octets;
    }
    // A length-prefixed run, or everything that is left when the length is implied.
    std::string takeOctetRun(bool implied) { return takeOctets(implied ? left() : take()); }
    std::vector<uint32_t> takeIds(std::size_t n) {
        if (n > left()) HvRaiseCode(HvErrBadKeyCount);
        std::vector<uint32_t> ids(m_ids.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                  m_ids.begin() + static_cast<std::ptrdiff_t>(m_pos + n));
        m_pos += n;
        return ids;
    }
    // What the following keys read; "" once every sub-identifier is taken.
    std::string rest() const { return joinSubIds(m_ids, m_pos); }

private:
    std::vector<uint32_t> m_ids;
    std::size_t m_pos = 0;
};

bool isImpliedKey(const HvSNMPVarList& list, int32_t k) {
    // Only the last key can be implied, and only when the list's flag for it is set.
    return k == list.keyCount() - 1 && list.testFlag40(k);
}

double nearestInteger(double v) {
    return std::nearbyint(v);
}

template <typename T>
T fitted(double v) {
    // Rounds to the nearest integer in the current rounding mode, then range-checks; NaN fails
    // both comparisons and raises too. Example for uint32_t: 4294967295.6 rounds to 4294967296 and
    // raises, while -0.4 rounds to zero and passes.
    const double r = nearestInteger(v);
    if (!(r >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        HvRaiseCode(HvErrSyntaxInExpression);
    return static_cast<T>(r);
}

}  // namespace

void vbToItem(HvSNMPVarList& list, int32_t i, const HvVarBind& vb) {
    HvVarItem& item = list.item(i);
    std::string text = printable(item.syntax, vb);
    // Example: an Integer item given an OctetString binding prints "" and so stores the null text,
    // while a DisplayStr item given the same mismatch keeps "".
    if (text.empty() && !keepsEmpty(item.syntax)) text = HvNullText;
    item.value = shown(item, std::move(text));
}

void itemToVb(const HvSNMPVarList& list, int32_t i, HvVarBind& vb) {
    const HvVarItem& item = list.item(i);
    const std::string text = rawValue(item);
    // Built fresh with only the OID copied from vb, so no field of the old value survives into a
    // different type.
    HvVarBind out;
    out.oid = vb.oid;
    // The null text sends a binding with only its OID set and every other field at its default,
    // whatever the syntax.
    if (text == HvNullText) {
        vb = out;
        return;
    }
    switch (item.syntax) {
        case S::Boolean:
            out.type = HvVbType::Integer;
            // Any text other than "true" sends 0 and raises nothing, even a misspelling.
            out.integer = isTrueText(text) ? 1 : 0;
            break;
        case S::Integer:
            out.type = HvVbType::Integer;
            out.integer = required(HvTextToInt32(text), text, "integer value");
            break;
        case S::BitStr:
        case S::OctetStr:
        case S::MacAddress:
            out.type = HvVbType::OctetString;
            out.octets = octetsOfHex(text);
            break;
        case S::Opaque:
            out.type = HvVbType::Opaque;
            out.octets = octetsOfHex(text);
            break;
        case S::Null:
            break;
        case S::ObjectId:
            out.type = HvVbType::ObjectId;
            out.objectId = required(HvTextToOid(text), text, "object identifier");
            break;
        case S::IpAddress:
        case S::NsapAddr:
            out.type = HvVbType::IpAddress;
            out.octets = required(HvTextToIp(text), text, "IP address");
            break;
        case S::Counter:
        case S::Gauge:
        case S::UInteger:
            // Sent as the unsigned 32-bit type, whatever the counter or gauge kind.
            out.type = HvVbType::Gauge32;
            out.integer = required(HvTextToUInt32(text), text, "integer value");
            break;
        case S::TimeTicks:
            out.type = HvVbType::TimeTicks;
            out.integer = required(HvTextToTicks(text), text, "time ticks value");
            break;
        case S::Counter64:
            out.type = HvVbType::Counter64;
            out.counter64 = required(HvTextToCounter64(text), text, "counter64 value");
            break;
        case S::Double:
            // The 8 octets the read takes, so that a written value reads back.
            out.type = HvVbType::OctetString;
            out.octets = HvDoubleToOctetsLE(required(HvTextToDouble(text), text, "floating point value"));
            break;
        case S::DateTime:
            out.type = HvVbType::OctetString;
            out.octets = HvDateTime(text).toOctets();
            break;
        case S::BcDateTime:
            out.type = HvVbType::OctetString;
            out.octets = HvDoubleToOctetsLE(required(HvTextToGuiDateTime(text), text, "date and time"));
            break;
        case S::DisplayStr:
            out.type = HvVbType::OctetString;
            // The text's bytes go out as they stand, without hex decoding.
            out.octets = text;
            break;
        default:
            HvRaiseCode(HvErrBadSyntax);
    }
    // vb is replaced only once the whole conversion has succeeded, so when a parse raises, the
    // caller's binding is left unchanged.
    vb = std::move(out);
}

namespace {

// One arc of at most nine digits, without a leading zero: its text as a number is itself.
bool isShortPlainArc(std::string_view index) {
    // At most nine digits keeps the value below 10^9, inside both int32 and uint32. A leading zero
    // is excluded because "07" would read as arc 7 while its text is "07".
    if (index.empty() || index.size() > 9 || (index[0] == '0' && index.size() > 1)) return false;
    return std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string indexToKey(HvSNMPVarList& list, int32_t k, std::string_view rowIndex) {
    HvVarItem& item = list.item(k);
    // The usual last key of a walk's row, a number: its text is the index.
    const bool number = item.syntax == S::Integer || item.syntax == S::Counter || item.syntax == S::Gauge ||
                        item.syntax == S::UInteger;
    if (number && isShortPlainArc(rowIndex)) {
        // The single arc is the whole index, so nothing is left for further keys.
        item.value = shown(item, std::string(rowIndex));
        return {};
    }
    const bool implied = isImpliedKey(list, k);
    IndexReader in(rowIndex);
    std::string text;
    switch (item.syntax) {
        case S::Boolean:
            // 0 is false and any other sub-identifier is true.
            text = in.take() == 0 ? "false" : "true";
            break;
        case S::Integer:
            // The sub-identifier read as signed: 4294967295 shows as -1.
            text = std::to_string(static_cast<int32_t>(in.take()));
            break;
        case S::Counter:
        case S::Gauge:
        case S::UInteger:
            text = std::to_string(in.take());
            break;
        case S::BitStr:
        case S::OctetStr:
        case S::Opaque:
            text = HvOctetsToHex(in.takeOctetRun(implied));
            break;
        case S::DisplayStr:
            text = in.takeOctetRun(implied);
            break;
        case S::Null:
            text = HvNullText;
            break;
        case S::ObjectId:
            // Length-prefixed unless implied, like the octet runs.
            text = HvOidToText(in.takeIds(implied ? in.left() : in.take()));
            break;
        case S::IpAddress:
        case S::NsapAddr:
            // Exactly four sub-identifiers, each one at most 255.
            text = HvIpToText(in.takeOctets(4));
            break;
        case S::TimeTicks:
            text = HvTicksToText(in.take());
            break;
        case S::Counter64:
            text = HvCounter64ToText(in.takeHalves());
            break;
        case S::Double:
            // Two sub-identifiers, high then low, make the double's bit pattern.
            text = HvFloatToStr(std::bit_cast<double>(in.takeHalves()));
            break;
        case S::MacAddress:
            text = HvOctetsToHex(in.takeOctets(6));
            break;
        // Its eleven sub-identifiers are consumed, so that keys after it read their own part.
        case S::DateTime:
            text = HvDateTime::fromOctets(in.takeOctets(11))->ToText();
            break;
        case S::BcDateTime:
            text = HvGuiDateTimeToText(std::bit_cast<double>(in.takeHalves()));
            break;
        default:
            HvRaiseCode(HvErrBadSyntax);
    }
    item.value = shown(item, std::move(text));
    return in.rest();
}

std::string keyToIndex(const HvSNMPVarList& list, int32_t k) {
    const HvVarItem& item = list.item(k);
    const bool implied = isImpliedKey(list, k);
    const std::string text = rawValue(item);
    std::vector<uint32_t> ids;
    auto octetRun = [&](std::string_view octets) {
        // Length first unless implied: DisplayStr "ab" gives "2.97.98", or "97.98" when implied.
        if (!implied) ids.push_back(static_cast<uint32_t>(octets.size()));
        appendOctets(ids, octets);
    };
    switch (item.syntax) {
        case S::Boolean:
            ids.push_back(isTrueText(text) ? 1 : 0);
            break;
        case S::Integer:
        case S::Counter:
        case S::Gauge:
        case S::UInteger:
            // All four number syntaxes are parsed by the unsigned 32-bit reader, to be one
            // sub-identifier.
            ids.push_back(required(HvTextToUInt32(text), text, "integer value"));
            break;
        case S::BitStr:
        case S::OctetStr:
        case S::Opaque:
            octetRun(octetsOfHex(text));
            break;
        case S::DisplayStr:
            octetRun(text);
            break;
        case S::Null:
            break;
        case S::ObjectId: {
            // A key of no sub-identifiers ("0" in the index) reads as "" and must address its row again.
            const auto oid = text.empty() ? std::vector<uint32_t>{}
                                          : required(HvTextToOid(text), text, "object identifier");
            if (!implied) ids.push_back(static_cast<uint32_t>(oid.size()));
            ids.insert(ids.end(), oid.begin(), oid.end());
            break;
        }
        case S::IpAddress:
        case S::NsapAddr:
            // Four octets without a length prefix, as indexToKey takes exactly four.
            appendOctets(ids, required(HvTextToIp(text), text, "IP address"));
            break;
        case S::TimeTicks:
            ids.push_back(required(HvTextToTicks(text), text, "time ticks value"));
            break;
        case S::Counter64:
            appendHalves(ids, required(HvTextToCounter64(text), text, "counter64 value"));
            break;
        case S::Double:
            appendHalves(
                ids, std::bit_cast<uint64_t>(required(HvTextToDouble(text), text, "floating point value")));
            break;
        case S::MacAddress: {
            // A row is addressed by all six octets; a shorter text would address another row.
            const std::string octets = octetsOfHex(text);
            if (octets.size() < 6) HvRaiseBadText(text, "MAC address");
            // A longer hex text is cut to its first six octets.
            appendOctets(ids, std::string_view(octets).substr(0, 6));
            break;
        }
        case S::DateTime:
            appendOctets(ids, HvDateTime(text).toOctets());
            break;
        case S::BcDateTime:
            appendHalves(ids,
                         std::bit_cast<uint64_t>(required(HvTextToGuiDateTime(text), text, "date and time")));
            break;
        default:
            HvRaiseCode(HvErrBadSyntax);
    }
    // A Null key adds nothing and gives "".
    return joinSubIds(ids);
}

// Example: "$2 > 5" with item 2 an Integer holding "7" becomes "7 > 5". Digits after '$' are read
// greedily, so "$12" is item 12 and not item 1 followed by "2".
std::string evaluateExpression(const HvSNMPVarList& list, std::string_view expression, bool booleanMode) {
    std::string out;
    std::size_t pos = 0;
    while (pos < expression.size()) {
        const auto dollar = expression.find('$', pos);
        if (dollar == std::string_view::npos) break;
        out.append(expression.substr(pos, dollar - pos));
        std::size_t end = dollar + 1;
        while (end < expression.size() && std::isdigit(static_cast<unsigned char>(expression[end]))) ++end;
        if (end == dollar + 1) {
            // A '$' without an item number is plain text.
            out += '$';
            pos = end;
            continue;
        }
        int32_t index = std::numeric_limits<int32_t>::max();
        // from_chars leaves index at its initial maximum when the digits overflow int32_t.
        std::from_chars(expression.data() + dollar + 1, expression.data() + end, index);
        const HvVarItem& item = list.item(index);
        const std::string value = rawValue(item);
        // A null item cannot stand in an expression, so it raises rather than giving an empty
        // operand.
        if (value == HvNullText) HvRaiseCode(HvErrNullInExpression);
        switch (item.syntax) {
            case S::Boolean:
            case S::Bool8:
            case S::Bool16:
                // Booleans enter the expression as 1 or 0.
                out += isTrueText(value) ? "1" : "0";
                break;
            case S::Integer:
            case S::Counter:
            case S::Gauge:
            case S::Counter64:
            case S::UInteger:
            case S::Double:
            case S::Int8:
            case S::UInt8:
            case S::Int16:
            case S::UInt16:
                // Numeric texts are inserted as they stand, already mapped back from option texts
                // by rawValue.
                out += value;
                break;
            case S::TimeTicks:
                // TimeTicks enter as their raw tick count, not their display text.
                out += std::to_string(required(HvTextToTicks(value), value, "time ticks value"));
                break;
            case S::BcDateTime:
                out += HvFloatToStr(required(HvTextToGuiDateTime(value), value, "date and time"));
                break;
            default:
                if (!booleanMode) HvRaiseCode(HvErrSyntaxInExpression);
                // Other syntaxes are only allowed in a boolean condition, where they appear as
                // quoted text: a DisplayStr "abc" becomes "abc" in quotes.
                out.append("\"").append(value).append("\"");
        }
        pos = end;
    }
    // Whatever follows the last reference, including an expression without any '$'.
    if (pos < expression.size()) out.append(expression.substr(pos));
    return out;
}

bool matchExpression(const HvSNMPVarList& list, std::string_view condition) {
    // An empty condition matches every row.
    if (condition.empty()) return true;
    return HvEvalBoolean(evaluateExpression(list, condition, true));
}

void applyFormula(HvSNMPVarList& list, int32_t i, int direction) {
    HvVarItem& item = list.item(i);
    // Direction 1 chooses the read formula; any other value chooses the write formula.
    const auto& formula = direction == 1 ? item.readFormula : item.writeFormula;
    // An empty formula would evaluate to 0 and overwrite the value; treat it as none.
    if (!formula || formula->empty()) return;
    const double v = HvEvalArithmetic(evaluateExpression(list, *formula, false));
    // An infinite or NaN result raises instead of being stored.
    if (!std::isfinite(v)) HvRaiseCode(HvErrSyntaxInExpression);
    std::string text;
    switch (item.syntax) {
        case S::Counter64: {
            // The bound 2^64 is exact in a double, so the range is [0, 2^64). The cast truncates
            // rather than rounds: 2.7 becomes 2.
            if (!(v >= 0 && v < 18446744073709551616.0)) HvRaiseCode(HvErrSyntaxInExpression);
            text = HvCounter64ToText(static_cast<uint64_t>(v));
            break;
        }
        case S::Boolean:
            // Any nonzero result is true.
            text = v != 0 ? "true" : "false";
            break;
        case S::Integer:
            // Rounded to the nearest integer: in the default rounding mode 2.5 becomes 2 and 3.5
            // becomes 4, and a value out of range raises.
            text = std::to_string(fitted<int32_t>(v));
            break;
        case S::Counter:
        case S::Gauge:
        case S::UInteger:
            text = std::to_string(fitted<uint32_t>(v));
            break;
        case S::TimeTicks:
            text = HvTicksToText(fitted<uint32_t>(v));
            break;
        case S::Double:
            text = HvFloatToStr(v);
            break;
        case S::BcDateTime:
            text = HvGuiDateTimeToText(v);
            // A value the date text conversion cannot show gives "", which is raised as an
            // expression failure.
            if (text.empty()) HvRaiseCode(HvErrSyntaxInExpression);
            break;
        default:
            // Octet, address and identifier syntaxes cannot take a numeric result.
            HvRaiseCode(HvErrSyntaxInExpression);
    }
    item.value = shown(item, std::move(text));
}

}  // namespace HvValueConv
