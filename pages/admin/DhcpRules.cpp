/*
 * Pure rules for the DHCP server page, with no state kept between calls: they turn switch indexes,
 * field texts and list contents into results the page applies to its controls. The results are
 * lists of control names with enabled states, optional button states where nullopt means leave the
 * button alone, the first failed dynamic-pool check, and row numbers in the static pool list. The
 * one input changed in place is the DynamicInput passed to checkDynamicPool.
 */
#include "pages/admin/DhcpRules.h"

#include "module/AddrCheck.h"

namespace DhcpRules {

namespace {

// The four static controls enableStaticFields gives the same state; Bt_Set and Bt_Del are added
// only when disabling.
const QStringList kStaticControls{"LV_StaticPoolSet", "User_ListView", "Bt_Rfrsh", "Bt_Add"};

// Only index 1 counts as on; 0 and any other index count as off.
bool on(int index) {
    return index == kEnableIndex;
}

}  // namespace

// With enable false, the nine dynamic fields and six static controls all go off and setsMaxLengths
// stays false. Otherwise the fields follow function1, and function2 decides the static controls: 0
// turns six off, 1 turns three on, and any other index lists none. setsMaxLengths is true only on
// this path.
ControlStates enableDynamicFields(bool enable, int function1Index, int function2Index) {
    ControlStates s;
    if (!enable) {
        for (const QString& name : kDynamicFields) s.enabled.emplace_back(name, false);
        for (const char* name :
             {"LV_StaticPoolSet", "User_ListView", "Bt_Rfrsh", "Bt_Add", "Bt_Set", "Bt_Del"})
            s.enabled.emplace_back(name, false);
        return s;
    }
    for (const QString& name : kDynamicFields) s.enabled.emplace_back(name, on(function1Index));
    if (function2Index == kDisableIndex) {
        for (const char* name :
             {"Bt_Rfrsh", "Bt_Add", "Bt_Set", "Bt_Del", "LV_StaticPoolSet", "User_ListView"})
            s.enabled.emplace_back(name, false);
    } else if (function2Index == kEnableIndex) {
        // Bt_Add, Bt_Set and Bt_Del are not listed here, so they keep the state they had.
        for (const char* name : {"Bt_Rfrsh", "LV_StaticPoolSet", "User_ListView"})
            s.enabled.emplace_back(name, true);
    }
    s.setsMaxLengths = true;
    return s;
}

ControlStates enableStaticFields(bool enable) {
    ControlStates s;
    for (const QString& name : kStaticControls) s.enabled.emplace_back(name, enable);
    if (!enable)
        for (const char* name : {"Bt_Set", "Bt_Del"}) s.enabled.emplace_back(name, false);
    return s;
}

// Any index but 0 enables Add, so index 2 gives true even though on() would call it off.
std::optional<bool> addEnabled(int function2Index, bool staticListBusy) {
    if (staticListBusy) return std::nullopt;
    return function2Index != kDisableIndex;
}

// nullopt only when both switches are off; for example function1 0, function2 1 and no selection
// gives false.
std::optional<bool> setDelEnabled(int function1Index, int function2Index, bool rowSelected) {
    if (!on(function1Index) && !on(function2Index)) return std::nullopt;
    return rowSelected;
}

uint32_t IPTextToNumberDhcp(const QString& text) {
    return IPTextToNumber(text, BadPart::AllOnes);
}

// The coverage checks use the range text before it is checked as a number, so a pool can be
// rejected for coverage before a bad range is reported.
std::optional<CheckFailure> checkDynamicPool(DynamicInput& in) {
    if (in.start.isEmpty()) return CheckFailure{kBadStart, kWarning, "Ed_IPAF"};
    if (in.range.isEmpty()) return CheckFailure{kBadRange, kWarning, "Ed_PoolRan"};
    const uint32_t start = IPTextToNumberDhcp(in.start);
    const uint32_t range = IPTextToNumberDhcp(in.range);
    if (InPool(start, range, IPTextToNumberDhcp(in.deviceAddress)))
        return CheckFailure{kCoversDevice, kWarning};
    for (const QString& address : in.staticAddresses)
        if (InPool(start, range, IPTextToNumberDhcp(address))) return CheckFailure{kCoversStatic, kWarning};
    // A range that is no number becomes -1 and fails as below kRangeLow; "256" fails, "255"
    // passes.
    const int rangeNumber = DecimalNumber(in.range).value_or(-1);
    if (rangeNumber < kRangeLow || rangeNumber > kRangeHigh)
        return CheckFailure{kBadRange, kError, "Ed_PoolRan", "Ed_PoolRan"};
    if (in.lease.isEmpty()) return CheckFailure{kBadLease, kWarning, "Ed_Lease"};
    const int lease = DecimalNumber(in.lease).value_or(-1);
    if (lease < kLeaseLow || lease > kLeaseHigh)
        return CheckFailure{kBadLease, kError, "Ed_Lease", "Ed_Lease"};
    // in is a reference, so the caller sees the filled-in kFreeIp values. A mask or gateway left
    // empty therefore always fails below, while an empty WINS or DNS passes.
    for (QString* text : {&in.mask, &in.gateway, &in.wins, &in.dns})
        if (text->isEmpty()) *text = kFreeIp;
    if (!IsValidIPAddress(in.start)) return CheckFailure{kInvalidStart, kWaring, "Ed_IPAF", "Ed_IPAF"};
    if (!IsValidSubnetMask(in.mask) || in.mask == kFreeIp)
        return CheckFailure{kInvalidMask, kWaring, "Ed_SubMask", "Ed_SubMask"};
    if (!IsValidIPAddress(in.gateway) || in.gateway == kFreeIp)
        return CheckFailure{kInvalidGateway, kWaring, "Ed_Gateway", "Ed_Gateway"};
    if (in.wins != kFreeIp && !IsValidIPAddress(in.wins))
        return CheckFailure{kInvalidWins, kWaring, "Ed_Wins", "Ed_Wins"};
    if (in.dns != kFreeIp && !IsValidIPAddress(in.dns))
        return CheckFailure{kInvalidDns, kWaring, "Ed_DNS", "Ed_DNS"};
    // The start is trimmed before the comparison; the empty first focus value is passed as {}.
    if (SameAddress(in.start.trimmed(), in.commandLineAddress))
        return CheckFailure{kStartIsDevice, kWaring, {}, "Ed_IPAF"};
    return std::nullopt;
}

bool writesDynamicPool(int function1Index) {
    return on(function1Index);
}

bool actsNow(bool staticPoolBusy) {
    return !staticPoolBusy;
}

// The first row whose address is kFreeIp; nullopt when none is free.
std::optional<int> freeRow(const QStringList& poolAddresses) {
    const qsizetype row = poolAddresses.indexOf(kFreeIp);
    if (row < 0) return std::nullopt;
    return int(row);
}

// With duplicate addresses the lowest matching row is returned.
std::optional<int> rowOf(const QStringList& poolAddresses, const QString& selectedAddress) {
    const qsizetype row = poolAddresses.indexOf(selectedAddress);
    if (row < 0) return std::nullopt;
    return int(row);
}

// The plan never sends a reboot, so the dialog only waits.
WaitPlan deleteWait() {
    return {.label3 = QStringLiteral("Waiting for listing data..."),
            .waitTicks = 20,
            .rebootDelay = 22,
            .sendReboot = false};
}

}  // namespace DhcpRules
