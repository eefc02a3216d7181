/*
 * Converts between net-snmp's C structures and the transport's own forms. OID text is parsed into
 * arcs and written back from them; varbinds are read from a response's variable list or added to
 * an outgoing PDU; library error codes and report PDUs become status numbers. It also writes agent
 * addresses as dotted text, picks privacy protocol OIDs by number, and lengthens privacy keys for
 * the larger AES variants. A log callback collects distinct net-snmp lines in a shared static list
 * and prints them to stderr only when HV_SNMP_LOG asks.
 */
#include "library/snmp/HvNetSnmpConv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <arpa/inet.h>

#include <net-snmp/library/snmpusm.h>
#include <net-snmp/library/transform_oids.h>

namespace HvNetSnmpConv {

namespace St = HvSnmpStatus;

// OidArc arrays are handed to net-snmp as its own oid arrays, and buffers sized by kMaxOidArcs are
// filled up to MAX_OID_LEN, so the build stops if either type or bound differs.
static_assert(std::is_same_v<OidArc, oid> && kMaxOidArcs == MAX_OID_LEN);

// ---- OIDs in text ----

// Every send parses its OIDs and every answer formats them: both run on the caller's buffer, with
// no allocation of their own.
std::size_t parseOid(std::string_view text, OidArc* out) {
    const char* at = text.data();
    const char* const end = at + text.size();
    // One leading dot is skipped, so ".1.3.6" and "1.3.6" give the same arcs; empty text or a lone
    // "." returns 0.
    if (at != end && *at == '.') ++at;
    if (at == end) return 0;
    std::size_t n = 0;
    while (true) {
        // An arc starts with a digit: an empty one (two dots, a dot at the end) is refused here.
        unsigned digit = static_cast<unsigned char>(*at) - static_cast<unsigned>('0');
        // The count is checked before out[n] is written, so out needs room for kMaxOidArcs arcs; a
        // longer OID fails whole rather than being cut short.
        if (digit > 9 || n == kMaxOidArcs) return 0;
        // A 64-bit accumulator lets the 32-bit bound be checked after each digit: "4294967296"
        // passes UINT32_MAX on its last digit and the parse returns 0.
        uint64_t arc = digit;
        // The unsigned subtraction wraps any character below '0' to a huge value, so the single
        // test against 9 rejects every non-digit.
        while (++at != end && (digit = static_cast<unsigned char>(*at) - static_cast<unsigned>('0')) <= 9) {
            arc = arc * 10 + digit;
            if (arc > UINT32_MAX) return 0;
        }
        out[n++] = static_cast<OidArc>(arc);
        if (at == end) break;
        // Only a dot followed by more text continues: "1.3." and "1.3a" both fail.
        if (*at != '.' || ++at == end) return 0;
    }
    // A single arc such as "1" is refused; a name needs at least two arcs.
    return n >= 2 ? n : 0;
}

namespace {

// "00" .. "99", two characters each.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes arc's decimal digits at `at` with no terminator and returns the position after them; the
// caller leaves room for ten characters.
char* writeArc(char* at, uint32_t arc) {
    if (arc < 10) {
        *at = static_cast<char>('0' + arc);  // most arcs: one digit
        return at + 1;
    }
    if (arc < 100) {
        // Pair i sits at offset 2*i, so arc 42 copies offset 84, "42".
        std::memcpy(at, kDigitPairs + 2 * arc, 2);
        return at + 2;
    }
    char digits[10];
    char* first = digits + sizeof digits;
    // The digit count is unknown in advance, so digits fill a scratch buffer from its right end,
    // two at a time. Trace 12345: "45" is written, arc becomes 123; "23", arc becomes 1; the last
    // single digit gives "12345" with first at its start.
    while (arc >= 100) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * (arc % 100), 2);
        arc /= 100;
    }
    if (arc >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * arc, 2);
    } else {
        *--first = static_cast<char>('0' + arc);
    }
    // count is how many digits were written at the end of the buffer; they are then copied forward
    // to `at`.
    const std::size_t count = static_cast<std::size_t>(digits + sizeof digits - first);
    std::memcpy(at, first, count);
    return at + count;
}

}  // namespace

std::string formatOid(const OidArc* name, std::size_t length) {
    std::string text;
    // An empty prefix and from 0 write every arc of the name.
    formatOidAfter(text, {}, name, 0, length);
    return text;
}

void formatOidAfter(std::string& out, std::string_view prefix, const OidArc* name, std::size_t from,
                    std::size_t length) {
    // At most ten digits and a dot per arc.
    char buf[MAX_OID_LEN * 11];
    char* at = buf;
    // length is clamped so the 11-character-per-arc buffer cannot be overrun.
    length = std::min<std::size_t>(length, MAX_OID_LEN);
    for (std::size_t i = from; i < length; ++i) {
        // The dot precedes every arc but index 0, so text written from a later arc starts with a
        // dot and can follow prefix: prefix "1.3.6" with arcs from index 3 of 1.3.6.1.2 gives
        // "1.3.6.1.2".
        if (i) *at++ = '.';
        at = writeArc(at, static_cast<uint32_t>(name[i]));
    }
    // Reserving for prefix and arcs together means the append after the assign does not
    // reallocate.
    out.reserve(prefix.size() + static_cast<std::size_t>(at - buf));
    out.assign(prefix);
    out.append(buf, at);
}

std::size_t arcsTextEndBefore(std::string_view text, std::size_t dropped) {
    // From the end: a walk's next row differs from the row sent in its last arcs only.
    std::size_t at = text.size();
    for (; dropped > 0; --dropped) {
        while (at > 0 && text[at - 1] != '.') --at;
        if (at == 0) return std::string_view::npos;
        --at;
    }
    return at;
}

// ---- varbinds between net-snmp's form and ours ----

void fromNetSnmp(const netsnmp_variable_list* v, HvVarBind& vb, std::string_view prefix,
                 std::size_t prefixArcs) {
    // When prefix already covers every arc, the name is prefix itself; otherwise only the arcs
    // after prefixArcs are formatted behind it.
    if (prefixArcs < v->name_length)
        formatOidAfter(vb.oid, prefix, v->name, prefixArcs, v->name_length);
    else
        vb.oid.assign(prefix);
    switch (v->type) {
        case ASN_INTEGER:
            vb.type = HvVbType::Integer;
            // A missing value pointer gives 0; the long is narrowed to 32 signed bits.
            vb.integer = v->val.integer ? static_cast<int32_t>(*v->val.integer) : 0;
            break;
        case ASN_COUNTER:
        case ASN_GAUGE:
        case ASN_TIMETICKS:
        case ASN_UINTEGER:
            // ASN_GAUGE and ASN_UINTEGER both become Gauge32.
            vb.type = v->type == ASN_COUNTER     ? HvVbType::Counter32
                      : v->type == ASN_TIMETICKS ? HvVbType::TimeTicks
                                                 : HvVbType::Gauge32;
            vb.integer = v->val.integer ? static_cast<uint32_t>(*v->val.integer) : 0;
            break;
        case ASN_COUNTER64:
            vb.type = HvVbType::Counter64;
            // net-snmp keeps each half in a u_long, so each is masked to 32 bits before being
            // joined as high << 32 | low.
            if (v->val.counter64)
                vb.counter64 = (static_cast<uint64_t>(v->val.counter64->high & 0xffffffffu) << 32) |
                               (v->val.counter64->low & 0xffffffffu);
            break;
        case ASN_OCTET_STR:
        case ASN_OPAQUE:
        case ASN_BIT_STR:
        case ASN_NSAP:
        case ASN_IPADDRESS:
            // BIT STRING and NSAP values come through as OctetString; the bytes are copied by
            // val_len, embedded zeros included.
            vb.type = v->type == ASN_IPADDRESS ? HvVbType::IpAddress
                      : v->type == ASN_OPAQUE  ? HvVbType::Opaque
                                               : HvVbType::OctetString;
            if (v->val.string) vb.octets.assign(reinterpret_cast<const char*>(v->val.string), v->val_len);
            break;
        case ASN_OBJECT_ID:
            vb.type = HvVbType::ObjectId;
            // val_len counts bytes, so the arc count is val_len / sizeof(oid); each arc is
            // narrowed to 32 bits.
            if (v->val.objid)
                for (std::size_t i = 0; i < v->val_len / sizeof(oid); ++i)
                    vb.objectId.push_back(static_cast<uint32_t>(v->val.objid[i]));
            break;
        case SNMP_NOSUCHOBJECT:
            vb.type = HvVbType::NoSuchObject;
            break;
        case SNMP_NOSUCHINSTANCE:
            vb.type = HvVbType::NoSuchInstance;
            break;
        case SNMP_ENDOFMIBVIEW:
            vb.type = HvVbType::EndOfMibView;
            break;
        // Any other tag, ASN_NULL included, becomes Null.
        default:
            vb.type = HvVbType::Null;
            break;
    }
}

// Adds one binding to the PDU; false when its value cannot be encoded.
bool addToPdu(netsnmp_pdu* pdu, const oid* name, std::size_t length, const HvVarBind& vb, bool withValue) {
    // Without a value the binding carries only its name, as a request that reads values sends it.
    if (!withValue) return snmp_add_null_var(pdu, name, length) != nullptr;
    // The ASN tag sent is vb.type's numeric value as it stands; the switch below only decides how
    // the value's bytes are laid out.
    const u_char type = static_cast<u_char>(vb.type);
    switch (vb.type) {
        case HvVbType::Integer: {
            // net-snmp takes a long; narrowing through int32_t first makes the value sign-extend
            // from 32 bits.
            long value = static_cast<int32_t>(vb.integer);
            return snmp_pdu_add_variable(pdu, name, length, type, &value, sizeof value);
        }
        case HvVbType::Counter32:
        case HvVbType::Gauge32:
        case HvVbType::TimeTicks: {
            u_long value = static_cast<uint32_t>(vb.integer);
            return snmp_pdu_add_variable(pdu, name, length, type, &value, sizeof value);
        }
        case HvVbType::Counter64: {
            struct counter64 value;
            value.high = static_cast<u_long>(vb.counter64 >> 32);
            value.low = static_cast<u_long>(vb.counter64 & 0xffffffffu);
            return snmp_pdu_add_variable(pdu, name, length, type, &value, sizeof value);
        }
        case HvVbType::IpAddress:
            // An IpAddress must be exactly four bytes; any other length makes the add fail with
            // false.
            if (vb.octets.size() != 4) return false;
            return snmp_pdu_add_variable(pdu, name, length, type, vb.octets.data(), 4);
        case HvVbType::OctetString:
        case HvVbType::Opaque:
            return snmp_pdu_add_variable(pdu, name, length, type, vb.octets.data(),
                                         vb.octets.size());
        case HvVbType::ObjectId: {
            // The arcs are widened into net-snmp's oid type, and the length is passed in bytes.
            std::vector<oid> value(vb.objectId.begin(), vb.objectId.end());
            return snmp_pdu_add_variable(pdu, name, length, type, value.data(),
                                         value.size() * sizeof(oid));
        }
        // Null and the exception types go as a null binding.
        default:
            return snmp_add_null_var(pdu, name, length) != nullptr;
    }
}

// ---- statuses ----

// net-snmp's library errors in SNMP++'s numbering.
int32_t statusOfError(int error, int32_t fallback) {
    switch (error) {
        case SNMPERR_SUCCESS:
            // Success is not an error, so the caller's fallback status is returned.
            return fallback;
        case SNMPERR_TIMEOUT:
            return St::Timeout;
        case SNMPERR_BAD_SENDTO:
            return St::SendFailed;
        case SNMPERR_ABORT:
            return St::SessionClosed;
        case SNMPERR_BAD_ADDRESS:
            return St::InvalidAddress;
        case SNMPERR_UNKNOWN_SEC_MODEL:
            return St::UnsupportedSecurityModel;
        case SNMPERR_INVALID_MSG:
            return St::InvalidMessage;
        case SNMPERR_BAD_SEC_LEVEL:
        case SNMPERR_USM_UNSUPPORTEDSECURITYLEVEL:
            return St::UsmUnsupportedSecurityLevel;
        case SNMPERR_UNKNOWN_USER_NAME:
        case SNMPERR_USM_UNKNOWNSECURITYNAME:
            return St::UsmUnknownSecurityName;
        case SNMPERR_USM_ENCRYPTIONERROR:
            return St::UsmEncryptionError;
        case SNMPERR_USM_DECRYPTIONERROR:
            return St::UsmDecryptionError;
        case SNMPERR_AUTHENTICATION_FAILURE:
        case SNMPERR_USM_AUTHENTICATIONFAILURE:
            return St::UsmAuthenticationFailure;
        case SNMPERR_USM_PARSEERROR:
            return St::UsmParseError;
        case SNMPERR_UNKNOWN_ENG_ID:
        case SNMPERR_USM_UNKNOWNENGINEID:
            return St::UsmUnknownEngineId;
        case SNMPERR_NOT_IN_TIME_WINDOW:
        case SNMPERR_USM_NOTINTIMEWINDOW:
            return St::UsmNotInTimeWindow;
        case SNMPERR_USM_GENERICERROR:
            return St::UsmError;
        default:
            return St::GeneralError;
    }
}

// A report's first binding names the counter of what went wrong. net-snmp folds both context
// reports into one error, so the OID is read here, as SNMP++ reads it.
int32_t statusOfReport(const netsnmp_pdu* pdu) {
    static const oid usmStats[] = {1, 3, 6, 1, 6, 3, 15, 1, 1};
    static const oid mpdStats[] = {1, 3, 6, 1, 6, 3, 11, 2, 1};
    static const oid targetObjects[] = {1, 3, 6, 1, 6, 3, 12, 1};
    const netsnmp_variable_list* v = pdu->variables;
    if (!v || !v->name) return St::GeneralError;
    // The name must be longer than the prefix, so the arc read just after the prefix exists; only
    // the prefix's arcs are compared.
    auto under = [v](const oid* prefix, std::size_t length) {
        return v->name_length > length && snmp_oid_compare(v->name, length, prefix, length) == 0;
    };
    if (under(usmStats, 9)) {
        // The arc after the prefix picks the counter: a name 1.3.6.1.6.3.15.1.1.2.0 reads arc 2
        // and gives UsmNotInTimeWindow. Unlisted arcs fall through to GeneralError.
        switch (v->name[9]) {
            case 1:
                return St::UsmUnsupportedSecurityLevel;
            case 2:
                return St::UsmNotInTimeWindow;
            case 3:
                return St::UsmUnknownSecurityName;
            case 4:
                return St::UsmUnknownEngineId;
            case 5:
                return St::UsmAuthenticationFailure;
            case 6:
                return St::UsmDecryptionError;
        }
    } else if (under(mpdStats, 9)) {
        switch (v->name[9]) {
            case 1:
                return St::UnsupportedSecurityModel;
            case 2:
                return St::InvalidMessage;
            case 3:
                return St::UnknownPduHandlers;
        }
    } else if (under(targetObjects, 8)) {
        switch (v->name[8]) {
            case 4:
                return St::UnavailableContext;
            case 5:
                return St::UnknownContext;
        }
    }
    return St::GeneralError;
}

// ---- addresses ----

bool isHostName(const std::string& text) {
    if (text.empty() || text.size() > 253) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '.'))
            return false;
    return text.front() != '-' && text.front() != '.';
}

std::string dottedOf(const in_addr& address) {
    // Every answer names its agent: four numbers, without the C library's formatting.
    const auto* octets = reinterpret_cast<const unsigned char*>(&address.s_addr);
    std::string text;
    text.reserve(15);
    for (int i = 0; i < 4; ++i) {
        // Each octet is written without leading zeros: 7 gives "7", 105 gives '1', then 105 / 10 %
        // 10 = 0 as '0', then '5'.
        const unsigned o = octets[i];
        if (i) text += '.';
        if (o >= 100) text += static_cast<char>('0' + o / 100);
        if (o >= 10) text += static_cast<char>('0' + o / 10 % 10);
        text += static_cast<char>('0' + o % 10);
    }
    return text;
}

// The privacy protocols in the library's numbering (1 none, 2 DES, 3 triple DES, 4 IDEA, 19..21
// AES-128..256). net-snmp here has no triple DES and no IDEA: those stay unsupported.
PrivProtocol privProtocolOf(int32_t protocol) {
    // Any other number, and 20 and 21 unless NETSNMP_DRAFT_BLUMENTHAL_AES_04 is defined, returns
    // an empty PrivProtocol with a null proto.
    switch (protocol) {
        case 2:
            return {usmDESPrivProtocol, OID_LENGTH(usmDESPrivProtocol)};
        case 19:
            return {usmAESPrivProtocol, OID_LENGTH(usmAESPrivProtocol)};
#ifdef NETSNMP_DRAFT_BLUMENTHAL_AES_04
        case 20:
            return {usmAES192PrivProtocol, OID_LENGTH(usmAES192PrivProtocol)};
        case 21:
            return {usmAES256PrivProtocol, OID_LENGTH(usmAES256PrivProtocol)};
#endif
        default:
            return {};
    }
}

// AES-192 and -256 need more key than one digest gives: extended as the agent's net-snmp does.
std::string extendPrivKey(const PrivProtocol& priv, const oid* authProto, std::string kul,
                          const std::string& engineId) {
    // needed is the key length the protocol asks for; when it is unknown or kul is already long
    // enough, kul comes back unchanged, so DES and AES-128 keys pass straight through.
    const int needed = sc_get_proper_priv_length(priv.proto, static_cast<u_int>(priv.length));
    if (needed <= 0 || kul.size() >= static_cast<std::size_t>(needed)) return kul;
    size_t length = kul.size();
    // The key goes into a malloc'd buffer passed by address, and the pointer held after the call
    // is the one freed.
    auto* buffer = static_cast<u_char*>(malloc(kul.size()));
    memcpy(buffer, kul.data(), kul.size());
    // The engine ID is copied because the call takes a non-const pointer.
    std::string engine = engineId;
    const int type = sc_get_privtype(priv.proto, static_cast<u_int>(priv.length));
    // On failure kul keeps the short key it came in with.
    if (netsnmp_extend_kul(static_cast<u_int>(needed), const_cast<oid*>(authProto), kTransformOidLength, type,
                           reinterpret_cast<u_char*>(engine.data()), static_cast<u_int>(engine.size()),
                           &buffer, &length, static_cast<u_int>(kul.size())) == SNMPERR_SUCCESS)
        kul.assign(reinterpret_cast<const char*>(buffer), length);
    free(buffer);
    return kul;
}

// ---- net-snmp's log ----

namespace {
// Caps how many distinct log lines are remembered.
constexpr std::size_t kMaxLogCauses = 64;
}  // namespace

std::vector<std::string>& logCauseList() {
    // A function-local static is created on first use and shared by every call of onNetSnmpLog.
    static std::vector<std::string> causes;
    return causes;
}

// net-snmp logs a line for every answer that fails authentication, hundreds a minute under a wrong
// key; the outcome reaches the user as a status. Kept quiet unless HV_SNMP_LOG asks for it.
int onNetSnmpLog(int, int, void* serverArg, void*) {
    const auto* message = static_cast<const snmp_log_message*>(serverArg);
    // Messages with no text are ignored; every path returns 0.
    if (!message || !message->msg) return 0;
    std::string line = message->msg;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) return 0;
    const char* mode = std::getenv("HV_SNMP_LOG");
    const bool every = mode && std::strcmp(mode, "all") == 0;
    auto& causes = logCauseList();
    const bool known = std::find(causes.begin(), causes.end(), line) != causes.end();
    if (!known && causes.size() < kMaxLogCauses) causes.push_back(line);
    // Unset or empty HV_SNMP_LOG prints nothing; "all" prints every line; any other value prints
    // only lines not yet in the list. Once the list holds 64 lines, new ones are no longer
    // recorded, so under such a value they print each time they occur.
    if (mode && *mode && (every || !known)) std::fprintf(stderr, "net-snmp: %s\n", line.c_str());
    return 0;
}

}  // namespace HvNetSnmpConv
