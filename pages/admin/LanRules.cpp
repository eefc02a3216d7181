/*
 * Holds the LAN page's decisions as plain functions over combo indexes and texts: which fields
 * show and stay enabled, Apply's checks, which IP-request items a write carries, and the
 * waiting-dialog texts. Each check returns a Refusal that says which box to show and whether the
 * page re-reads the device's values, or nothing when it passes. The page applies the results to
 * its controls.
 */
#include "pages/admin/LanRules.h"

namespace LanRules {

bool staticFieldsVisible(int ipFromIndex) {
    return ipFromIndex != kDynamicIndex;
}

bool domainLockedEnabled(int clusIndex) {
    return clusIndex != kJoinIndex;
}

namespace {

// A bad field is emptied; the device's values are not read again.
Refusal emptied(const QString& message, const QString& edit) {
    return {PageRules::failure(message, kWarning, {}, edit)};
}
// The address clashes: the device's values are read again.
Refusal clash(const QString& message, const QString& focus = {}) {
    return {PageRules::failure(message, kWarning, focus), true};
}

}  // namespace

std::optional<Refusal> checkFields(const StaticInput& in) {
    // The checks run in a fixed order and only the first failure is returned. An input with both a
    // bad address and a bad mask reports only the address.
    if (!IsValidIPAddress(in.address)) return emptied(kBadAddress, "ED_IpAddr");
    if (!IsValidSubnetMask(in.mask)) return emptied(kBadMask, "ED_SubMask");
    if (!IsValidIPAddress(in.gateway)) return emptied(kBadGateway, "ED_DefGw");
    // The pool start, its range and the address are compared as numbers. A clash re-reads the
    // device's values and focuses no field.
    if (InPool(IPTextToNumberLan(in.poolStart), IPTextToNumberLan(in.poolRange),
               IPTextToNumberLan(in.address)))
        return clash(kInDynamicPool);
    return std::nullopt;
}

bool addressChanged(const QString& address, const QString& savedAddress) {
    return !SameAddress(address, savedAddress);
}

Refusal probeRefusal() {
    return clash(kAnswers, "ED_IpAddr");
}

std::optional<Refusal> checkStaticPool(const QString& address, const QStringList& poolAddresses,
                                       bool readComplete) {
    // An unread pool refuses before any comparison. A complete read of an empty list passes every
    // address.
    if (!readComplete) return clash(kStaticPoolUnread);
    for (const QString& reserved : poolAddresses)
        if (SameAddress(reserved, address)) return clash(kInStaticPool);
    return std::nullopt;
}

bool writesRestart(int ipFromIndex, int savedMode) {
    // Static index 0 on a device saved as DHCP (1) gives true. Static on static, and any DHCP
    // write, give false.
    return ipFromIndex != kDynamicIndex && savedMode == kDynamicIndex;
}

std::vector<bool> writtenItems(int ipFromIndex, int savedMode) {
    const bool address = ipFromIndex != kDynamicIndex;
    // A static write on a DHCP device gives {true, true, true, true, true}. A DHCP write gives
    // {true, false, false, false, false}.
    return {true, address, address, address, writesRestart(ipFromIndex, savedMode)};
}

WaitPlan judgeWait() {
    return {.label2 = QStringLiteral("Please wait..."),
            .label3 = QStringLiteral("Judge the IP whether can be used."),
            .waitTicks = 12,
            .sendReboot = false};
}

WaitPlan staticWait(int savedMode, const QString& address) {
    WaitPlan p;
    // label2 changes only in the case where writesRestart is true. Otherwise it keeps WaitPlan's
    // default.
    if (savedMode == kDynamicIndex) p.label2 = QStringLiteral("The device is restarting.");
    p.label3 = QStringLiteral("The system IP will be ") + address;
    return p;
}

WaitPlan dhcpWait() {
    return {};
}

ApplyBranch applyBranch(int ipFromIndex) {
    if (ipFromIndex == kStaticIndex) return ApplyBranch::Static;
    if (ipFromIndex == kDynamicIndex) return ApplyBranch::Dynamic;
    // Any index other than 0 or 1, such as -1 with nothing selected, falls through to DomainOnly.
    return ApplyBranch::DomainOnly;
}

}  // namespace LanRules
