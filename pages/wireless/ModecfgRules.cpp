/*
 * Implements the AP mode page's rules. Combo indexes map to modes, each mode decides which MAC
 * edits are open, and MAC texts are turned between their shown and written forms. checkApply runs
 * the duplicate check (tab A only) before checkMacAddresses. The plan that comes out leaves every
 * item Invalid except the mode item and the items that mode writes.
 */
#include "pages/wireless/ModecfgRules.h"

#include "library/HvSNMPVarList.h"
#include "module/AddrCheck.h"

namespace ModecfgRules {

namespace {

QChar tabLetter(Tab tab) {
    return tab == Tab::A ? QLatin1Char('a') : QLatin1Char('g');
}

CheckFailure lengthFailure(Tab tab, const QString& message) {
    return {message, PageRules::kError, {}, {}, settingError(tab)};
}

}  // namespace

const QStringList& modeItems() {
    static const QStringList items{QStringLiteral("Access Point"), QStringLiteral("PtP Bridge"),
                                   QStringLiteral("PtMP Bridge"), QStringLiteral("Universal Repeater")};
    return items;
}

std::optional<Mode> modeAt(int index) {
    if (index < 0 || index >= kModeCount) return std::nullopt;
    return static_cast<Mode>(index);
}

// Tab G has no SSID item, so it carries 10 items against tab A's 11.
int itemCount(Tab tab) {
    return tab == Tab::A ? kMaxItems : kMaxItems - 1;
}

// For example, remoteEdit(Tab::G, 3) gives "Ed_ReMAddrg3".
QString remoteEdit(Tab tab, int n) {
    return QStringLiteral("Ed_ReMAddr%1%2").arg(tabLetter(tab)).arg(n);
}

// AccessPoint opens no edit, PtpBridge only the first remote MAC, PtmpBridge all eight, and
// UniversalRepeater the root MAC and the SSID.
std::optional<Editable> editable(std::optional<Mode> mode) {
    if (!mode) return std::nullopt;
    Editable e;
    switch (*mode) {
        case Mode::AccessPoint:
            break;
        case Mode::PtpBridge:
            e.remote[0] = true;
            break;
        case Mode::PtmpBridge:
            e.remote.fill(true);
            break;
        case Mode::UniversalRepeater:
            e.root = e.ssid = true;
            break;
    }
    return e;
}

// Every remote MAC and the root MAC pass through ShownMac. With no mode selected, the root MAC and
// the SSID keep their texts.
Macs shownMacs(std::optional<Mode> mode, const Macs& macs) {
    Macs out = macs;
    for (QString& m : out.remote) m = ShownMac(m);
    out.root = ShownMac(out.root);
    if (mode && *mode != Mode::UniversalRepeater) {
        out.root.clear();
        out.ssid.clear();
    }
    return out;
}

QString settingError(Tab) {
    // Both slots carry the 802.11g band on this device.
    return QStringLiteral("IEEE802.11g Setting Error!");
}

QString settingSuccess(Tab) {
    return QStringLiteral("IEEE802.11g Setting Success!");
}

// Each open edit i, from 7 down to 1, is compared with every open edit before it. If edits 2 and 5
// match, the pass with i = 5 finds edit 2 and focuses Ed_ReMAddr…5. PtpBridge opens only edit 0,
// so it never compares a pair.
std::optional<CheckFailure> checkDuplicateMacs(Tab tab, std::optional<Mode> mode,
                                               const std::array<QString, 8>& remote) {
    const auto e = editable(mode);
    if (!e) return std::nullopt;
    for (int i = 7; i >= 1; --i) {
        if (!e->remote[size_t(i)]) continue;
        for (int j = 0; j < i; ++j)
            if (e->remote[size_t(j)] && SamePeer(remote[size_t(i)], remote[size_t(j)]))
                return CheckFailure{kDuplicateMac, PageRules::kWarning, remoteEdit(tab, i), {}, {}};
    }
    return std::nullopt;
}

// The texts start as the edits' texts, and only the items the mode writes are turned into their
// written form.
std::variant<CheckFailure, WritePlan> checkMacAddresses(Tab tab, std::optional<Mode> mode, const Macs& macs) {
    if (!mode) return CheckFailure{{}, {}, {}, {}, settingError(tab)};
    WritePlan plan;
    plan.flags.fill(HvAccess::Invalid);
    plan.flags[kModeItem] = HvAccess::ReadWrite;
    plan.texts = macs;
    switch (*mode) {
        case Mode::AccessPoint:
            break;
        case Mode::PtpBridge:
            plan.texts.remote[0] = WrittenMac(macs.remote[0]);
            // The device names this peer as the root AP in its text.
            if (!IsMacText(plan.texts.remote[0])) return lengthFailure(tab, kRootMacLength);
            plan.flags[kFirstRemoteItem] = HvAccess::ReadWrite;
            break;
        case Mode::PtmpBridge:
            // All eight MACs are converted before any is checked; the first one that is not a MAC
            // text refuses the write with kMacLength.
            for (QString& m : plan.texts.remote) m = WrittenMac(m);
            for (const QString& m : plan.texts.remote)
                if (!IsMacText(m)) return lengthFailure(tab, kMacLength);
            for (int n = 0; n < 8; ++n) plan.flags[size_t(kFirstRemoteItem + n)] = HvAccess::ReadWrite;
            break;
        case Mode::UniversalRepeater:
            plan.texts.root = WrittenMac(macs.root);
            if (!IsMacText(plan.texts.root)) return lengthFailure(tab, kRootMacLength);
            plan.flags[kRootItem] = HvAccess::ReadWrite;
            break;
    }
    return plan;
}

std::variant<CheckFailure, WritePlan> checkApply(Tab tab, std::optional<Mode> mode, const Macs& macs) {
    // Tab G skips the duplicate check and goes straight to the mode's MAC checks.
    if (tab == Tab::A)
        if (auto f = checkDuplicateMacs(tab, mode, macs.remote)) return *f;
    return checkMacAddresses(tab, mode, macs);
}

// The SSID is returned unchanged; only the remote MACs and the root MAC go back to their shown
// form.
Macs afterSuccess(const Macs& written) {
    Macs out = written;
    for (QString& m : out.remote) m = ShownMac(m);
    out.root = ShownMac(out.root);
    return out;
}

}  // namespace ModecfgRules
