/*
 * Holds the encryption page's rules as functions of plain values, with no controls involved.
 * securityFields maps an authentication choice to which fields are open, while keyFields and
 * keySizeFromKeys handle the WEP key masks and sizes. checkTab turns one tab's input into one of
 * three results: a TabPlan of the items to send, a CheckFailure naming the field to empty, or
 * Unsupported. Failures carry field names built by hexKeyField and textKeyField, which the page
 * matches to find the edit to clear.
 */
#include "pages/wireless/EncryptRules.h"

#include "module/AddrCheck.h"
#include "module/KeyRules.h"

namespace EncryptRules {

namespace {

constexpr int kIntervalMin = 300;
constexpr int kIntervalMax = 9999999;

CheckFailure fail(const QString& message, const QString& caption, const QString& emptied = {}) {
    return PageRules::failure(message, caption, {}, emptied);
}

}  // namespace

QString hexKeyField(int key) {
    return QStringLiteral("hexKey%1").arg(key);
}

QString textKeyField(int key) {
    return QStringLiteral("textKey%1").arg(key);
}

SecurityFields securityFields(int authIndex, int encryptionIndex) {
    SecurityFields f;
    switch (authIndex) {
        case kOpenSystem:
        case kOpenShared: {
            f.passPhraseEditable = false;
            f.cipherEnabled = false;
            f.intervalEditable = false;
            // Open System and Open/Shared leave encryption free, and the WEP key fields follow it:
            // they are open only while encryption is not Disable.
            const bool on = encryptionIndex != kDisable;
            f.keysEditable = on;
            f.keyTypeEnabled = f.keySizeEnabled = on;
            f.validKeyEnabled = on;
            break;
        }
        case kSharedKey:
            // Shared Key authenticates with a WEP key: encryption is on and stays on.
            f.keyTypeEnabled = f.keySizeEnabled = true;
            f.encryptionIndex = kEnable;
            f.encryptionEnabled = false;
            f.passPhraseEditable = false;
            f.cipherEnabled = false;
            f.intervalEditable = false;
            break;
        case kWpaPsk:
        case kWpaEap:
            // Only WPA-PSK opens the passphrase; WPA-EAP's passphrase is never written, as
            // checkTab shows.
            f.passPhraseEditable = authIndex == kWpaPsk;
            f.cipherEnabled = true;
            f.intervalEditable = true;
            f.encryptionIndex = kEnable;
            f.encryptionEnabled = false;
            f.keyTypeEnabled = f.keySizeEnabled = false;
            f.validKeyEnabled = false;
            f.keysEditable = false;
            break;
        default:
            return f;
    }
    // Each handled choice caps the interval at seven characters, the digits of kIntervalMax. Any
    // other authentication returns earlier with none of these fields set.
    f.intervalMaxLength = 7;
    return f;
}

bool wpaRefused(int apModeIndex, int authIndex) {
    // Any AP mode other than index 0 refuses WPA-PSK and WPA-EAP; every other choice passes.
    return apModeIndex != 0 && (authIndex == kWpaPsk || authIndex == kWpaEap);
}

std::optional<KeyFields> keyFields(int typeIndex, int sizeIndex) {
    // Type 0 is hex and 1 is ASCII. A length from KeyRules becomes both the edit's limit and its
    // mask; a length of 10, for example, would give ten asterisks.
    if (typeIndex != 0 && typeIndex != 1) return std::nullopt;
    KeyFields k;
    k.hexShown = typeIndex == 0;
    k.textsEmptied = typeIndex == 1;
    if (const auto length = KeyRules::keyLength(typeIndex, sizeIndex)) {
        k.maxLength = *length;
        k.mask = QString(*length, QLatin1Char('*'));
    }
    return k;
}

std::optional<int> keySizeFromKeys(int validKeyIndex, const std::array<QString, 4>& hexKeys) {
    // An index outside 0 to 3, such as -1 when nothing is chosen, gives no size.
    if (validKeyIndex < 0 || validKeyIndex > 3) return std::nullopt;
    return KeyRules::keySizeFor(static_cast<int>(hexKeys[static_cast<size_t>(validKeyIndex)].size()));
}

namespace {

// The WEP keys: each shown key must have the size's length; then the keys the user typed are
// written in hex. A key still showing asterisks is never written, whatever its type and length.
std::optional<CheckFailure> checkKeys(const TabInput& in, TabPlan& plan) {
    using O = KeyRules::WepKeyCheck::Outcome;
    const bool ascii = in.keyType == 1;
    const auto& shown = ascii ? in.textKeys : in.hexKeys;
    std::array<KeyRules::WepKeyCheck, 4> checks;
    for (size_t k = 0; k < 4; ++k) checks[k] = KeyRules::checkWepKey(shown[k], in.keyType, in.keySize);
    // Every key's length is tested before any key's digits.
    for (int k = 0; k < 4; ++k)
        if (const auto& c = checks[static_cast<size_t>(k)]; c.outcome == O::WrongLength)
            return fail(KeyRules::keyLengthMessage(k + 1, c.neededLength, in.band), PageRules::kWarning);
    for (int k = 0; k < 4; ++k) {
        const auto& c = checks[static_cast<size_t>(k)];
        // The first key that is not hex fails and names its field in the shown set, ASCII or hex,
        // to be emptied. Only keys whose check says Send get a hex value in the plan.
        if (c.outcome == O::NotHex)
            return fail(kHexDigits, {}, ascii ? textKeyField(k + 1) : hexKeyField(k + 1));
        if (c.outcome == O::Send) plan.keys[static_cast<size_t>(k)] = c.hex;
    }
    return std::nullopt;
}

}  // namespace

TabOutcome checkTab(const TabInput& in) {
    // The interval is checked first, whatever the authentication. Text that is not a number counts
    // as 0, so an empty interval fails, and so does 250, which is below 300.
    const int interval = DecimalNumber(in.interval).value_or(0);
    if (interval < kIntervalMin || interval > kIntervalMax)
        return fail(kIntervalRange, PageRules::kError, kIntervalField);
    TabPlan plan;
    switch (in.auth) {
        case kOpenSystem:
        case kSharedKey:
        case kOpenShared:
            // The WEP choices write all three security items; with encryption off, no key is
            // checked or sent.
            plan.security = {true, true, true};
            if (in.encryption == kDisable) return plan;
            if (auto f = checkKeys(in, plan)) return *f;
            return plan;
        case kWpaPsk: {
            // The device shows its passphrase masked: written back, the asterisks would become the
            // passphrase. A mask is the device's own, so it is neither checked nor written.
            const bool masked = KeyRules::isMaskedKey(in.passPhrase);
            if (!masked && (in.passPhrase.size() < 8 || in.passPhrase.size() > 63))
                return fail(kPassPhraseLength, PageRules::kError);
            plan.security[0] = true;
            // The WPA flags in item order: the passphrase only when it was typed, and cipher and
            // interval always.
            plan.wpa = {!masked, true, true};
            return plan;
        }
        case kWpaEap:
            // WPA-EAP is refused unless the servers were applied since they were last used.
            // serverSettingsUsed then tells Apply to clear that flag.
            if (!in.serverSettingsApplied) return fail(kSetServer, PageRules::kError);
            plan.security[0] = true;
            plan.wpa = {false, true, true};
            plan.serverSettingsUsed = true;
            return plan;
        default:
            // Any other choice ends Apply with no write and no message.
            return Unsupported{};
    }
}

}  // namespace EncryptRules
