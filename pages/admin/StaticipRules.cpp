/*
 * Validates one static DHCP pool entry in two stages. checkEntry runs before the address probe and
 * checkPlace after it. writePlan then picks the target row and whether that row is freed first,
 * and written fills empty fields before the write. The zero address and the zero MAC mark an
 * unused entry.
 */
#include "pages/admin/StaticipRules.h"

#include "module/AddrCheck.h"

namespace StaticipRules {

using PageRules::kWaring;
using PageRules::kWarning;

namespace {

const QString& kFreeIp = kZeroAddress;
const QString& kFreeMac = kZeroMac;

bool isHexMac(const QString& mac) {
    // A MAC must be exactly twelve hex digits with no separators, so a 17-character text with
    // colons fails.
    if (mac.size() != 12) return false;
    for (QChar c : mac) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))) return false;
    }
    return true;
}

std::optional<int> rowHoldingMac(const std::vector<PoolRow>& rows, const QString& mac) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (SameMac(mac, rows[i].mac)) return int(i);
    return std::nullopt;
}

}  // namespace

Entry freeEntry() {
    // The four addresses take the free address, the MAC takes the zero MAC, the domain is left
    // empty and the status is 0 (OFF).
    return {kFreeIp, kFreeMac, kFreeIp, kFreeIp, kFreeIp, kFreeIp, QString(), 0};
}

std::optional<CheckFailure> checkEntry(ApplyInput& in) {
    Entry& e = in.entered;
    // The free address is never called a duplicate, so several free rows cannot clash. The
    // selected row is skipped so that an entry can be saved again with its own address.
    if (!SameAddress(e.ip, kFreeIp))
        for (size_t i = 0; i < in.rows.size(); ++i)
            if (int(i) != in.selectedRow && SameAddress(in.rows[i].ip, e.ip))
                return CheckFailure{kExists, kWarning};
    if (!IsValidIPAddress(e.ip)) return CheckFailure{kInvalidIp, kWaring, "Ed_AsgIP", "Ed_AsgIP"};
    // A text the MAC binding cannot turn into six octets is no MAC either.
    if (!isHexMac(e.mac) || e.mac == kFreeMac) return CheckFailure{kBadMac, kWarning};
    if (e.mask.isEmpty() || e.mask == kFreeIp || !IsValidSubnetMask(e.mask))
        return CheckFailure{kInvalidMask, kWaring, "Ed_SubMask", "Ed_SubMask"};
    if (e.gateway.isEmpty() || e.gateway == kFreeIp || !IsValidIPAddress(e.gateway))
        return CheckFailure{kInvalidGateway, kWaring, "Ed_Gatway", "Ed_Gatway"};
    // The caller's entry is changed here. WINS and DNS left empty become the free address, which
    // then skips their validity checks.
    if (e.wins.isEmpty()) e.wins = kFreeIp;
    if (e.dns.isEmpty()) e.dns = kFreeIp;
    if (e.wins != kFreeIp && !IsValidIPAddress(e.wins))
        return CheckFailure{kInvalidWins, kWaring, "Ed_Wins", "Ed_Wins"};
    if (e.dns != kFreeIp && !IsValidIPAddress(e.dns))
        return CheckFailure{kInvalidDns, kWaring, "Ed_DNS", "Ed_DNS"};
    return std::nullopt;
}

CheckFailure probeRefusal() {
    return {kAnswers, kWarning, "Ed_AsgIP"};
}

std::optional<CheckFailure> checkPlace(const ApplyInput& in) {
    if (InPool(IPTextToNumber(in.poolStart), IPTextToNumber(in.poolRange), IPTextToNumber(in.entered.ip)))
        return CheckFailure{kInDynamicPool, kWarning};
    if (SameAddress(in.entered.ip, in.deviceAddress)) return CheckFailure{kIsDevice, kWarning};
    return std::nullopt;
}

std::variant<Refusal, WritePlan> writePlan(const ApplyInput& in) {
    const std::optional<int> macRow = rowHoldingMac(in.rows, in.entered.mac);
    if (in.adding) {
        // An added entry whose MAC a row already holds goes into that row, emptied first.
        // Otherwise it goes into the selected free row unchanged.
        if (macRow) return WritePlan{*macRow, true};
        return WritePlan{in.selectedRow, false};
    }
    // An unchanged address with a different MAC is refused, and the dialog's fields get in.old
    // back.
    if (SameAddress(in.entered.ip, in.old.ip) && !SameMac(in.entered.mac, in.old.mac))
        return Refusal{{kMacTaken, kWarning}, in.old};
    // A changed entry goes to the row holding its MAC, or else to its own selected row, and is
    // emptied first in either case.
    return WritePlan{macRow.value_or(in.selectedRow), true};
}

Entry written(Entry e) {
    // IP and MAC are left as entered, because checkEntry already required both.
    for (QString* text : {&e.mask, &e.gateway, &e.wins, &e.dns})
        if (text->isEmpty()) *text = kFreeIp;
    return e;
}

WaitPlan applyWait() {
    return {.label3 = QStringLiteral("But the device isn't restarting."),
            .waitTicks = 15,
            .rebootDelay = 22,
            .sendReboot = false};
}

}  // namespace StaticipRules
