// The wireless page's values an Apply needs, checked before its first write: a value the page could
// not read is never written back as something else, and an Apply that needs one writes nothing.

#include "pages/wireless/Wirless.h"

#include "module/SendFlags.h"

using namespace WirlessRules;

namespace {

// How the refusal names the values, as the page labels them.
const QString kSsid = QStringLiteral("SSID");
const QString kSsidBroadcast = QStringLiteral("SSID Broadcast");
const QString kChannel = QStringLiteral("Channel");
const QString kRadio = QStringLiteral("Radio");
const QString kSuperG = QStringLiteral("Super G Mode");
const QString kAutoScan = QStringLiteral("Auto Channel Scan");
const QString kKeyType = QStringLiteral("Key Type");
const QString kMultiSsid = QStringLiteral("Multi-SSID");
const QString kGuests = QStringLiteral("Guest SSIDs");
const QString kApMode = QStringLiteral("AP Mode");
const QString kRootAp = QStringLiteral("Root AP MAC Address");
const QString kAuthentication = QStringLiteral("Authentication");
const QString kPassPhrase = QStringLiteral("PassPhrase Settings");
const QString kRadius = QStringLiteral("Radius Server Settings");

}  // namespace

bool TFM_Wirless::requireAlwaysWritten() {
    std::vector<NeededValue> needed;
    for (int base : {TS_11a->tabVisible() ? 0 : -1, TS_11g->tabVisible() ? 5 : -1}) {
        if (base < 0) continue;
        needed.push_back({reqBasic, base, kSsid});
        needed.push_back({reqBasic, base + 1, kSsidBroadcast});
        needed.push_back({reqBasic, base + 2, kChannel});
    }
    needed.push_back({reqSuperMode, 0, kSuperG});
    needed.push_back({reqRadioWave, 0, kRadio});
    if (hasAutoChannelScan) needed.push_back({reqAutoChannelScan, 0, kAutoScan});
    if (m_variant == Variant::Full) {
        if (hasKeyType) needed.push_back({reqKeyType, 0, kKeyType});
        // The rules that keep the other SSIDs working with the primary's security read these.
        needed.push_back({reqMultiSsidState, 0, kMultiSsid});
        needed.push_back({reqGuest, 0, kGuests});
        needed.push_back({reqGuestKeyIndex, 0, kGuests});
    }
    if (!requireRead(needed)) return false;
    // Values the page gives itself, whatever the device held: "consistent", and the secondary SSIDs'
    // encryption the multi-SSID rule turns off (only those it chooses are sent).
    if (reqMultiOverWds) reqMultiOverWds->takeOwnValue(0);
    if (reqMultiSsidEncryption)
        for (int i = 0; i < 7; ++i) reqMultiSsidEncryption->takeOwnValue(i);
    return true;
}

bool TFM_Wirless::requireForPlan(const ApplyPlan& plan) {
    if (m_variant != Variant::Full) return true;
    // The items each write of the plan sends, as Apply will flag them.
    const auto writes = plannedWrites(plan);
    std::vector<NeededValue> needed;
    // Without a mode neither the peers nor the security could be written as the device holds them.
    if (!pageMode()) needed.push_back({reqApMode, 0, kApMode});
    needed.push_back({reqApMode, -1, kApMode});
    needed.push_back({reqRootAp, -1, kRootAp});
    needed.push_back({reqSecurity, -1, kAuthentication});
    needed.push_back({reqCipherPsk, -1, kPassPhrase});
    needed.push_back({reqCipherRadius, -1, kRadius});
    return requireRead(needed);
}
