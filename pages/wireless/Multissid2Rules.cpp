/*
 * Pure functions that turn the walked multi-SSID table and the page's control values into
 * decisions for the page: which security item or text to show, which groups and editors are
 * enabled, which rows enter the user list, which checks a Save must pass and which table items
 * each write sends. Security positions follow CB_Sec. 0 is what encryption off maps to, 1, 2 and
 * -1 (the editable kBoth text) are treated as WEP, 3, 5 and 7 are PSK, and 4, 6 and 8 are EAP. A
 * row's index text is 1-based, while CB_Idx positions are 0-based.
 */
#include "pages/wireless/Multissid2Rules.h"

#include <algorithm>

#include "module/AddrCheck.h"
#include "module/KeyRules.h"

namespace Multissid2Rules {

namespace {

using PageRules::kError;
using PageRules::kWarning;

// The device's authentication names, in the order of its list.
const QStringList kAuthNames{
    QStringLiteral("Open System"), QStringLiteral("Shared Key"),   kOpenShared,
    QStringLiteral("WPA-PSK"),     QStringLiteral("WPA-EAP"),      QStringLiteral("WPA2-PSK"),
    QStringLiteral("WPA2-EAP"),    QStringLiteral("WPA-Auto-PSK"), QStringLiteral("WPA-Auto-EAP")};

bool isWepAuth(const QString& auth) {
    // The first two names and kOpenShared are the WEP kinds, so any WPA name is not.
    return auth == kAuthNames[0] || auth == kAuthNames[1] || auth == kOpenShared;
}

CheckFailure fail(const QString& message, const QString& caption, const char* focus,
                  const char* emptied = "") {
    // The focus and emptied names are the controls' object names. An empty emptied name leaves
    // every edit as typed.
    return CheckFailure{message, caption, QString::fromLatin1(focus), QString::fromLatin1(emptied), {}};
}

QString keyLengthMessage(int length) {
    return QStringLiteral("The %1 of key value must be %2!").arg(KeyRules::lengthWord(length)).arg(length);
}

}  // namespace

bool isPsk(int secIndex) {
    return secIndex == 3 || secIndex == 5 || secIndex == 7;
}

bool isEap(int secIndex) {
    return secIndex == 4 || secIndex == 6 || secIndex == 8;
}

SecurityView securityView(bool encryptionEnabled, const QString& authText) {
    if (!encryptionEnabled) return {false, 0, kSecItems[0]};
    if (authText == kOpenShared) return {true, -1, kBoth};
    // An auth text missing from kSecItems shows position 0.
    const int index = std::max(0, static_cast<int>(kSecItems.indexOf(authText)));
    return {false, index, kSecItems[index]};
}

ShowView showView(const QString& firstRowAuth, const SecurityView& sec) {
    // An empty ShowView means not shown, so the page keeps CB_Sec visible.
    if (firstRowAuth.contains(QLatin1String("Enterprise")) || firstRowAuth.contains(QLatin1String("EAP")))
        return {};
    if (sec.text == kBoth) return {true, {true, -1, kBoth}};
    const int index = std::max(0, static_cast<int>(kSecShowItems.indexOf(sec.text)));
    return {true, {false, index, kSecShowItems[index]}};
}

int authIndexFor(const QString& secText) {
    if (secText == kBoth) return 2;
    return std::max(0, static_cast<int>(kAuthNames.indexOf(secText)));
}

Groups securityGroups(int secIndex) {
    if (isPsk(secIndex)) return {true, QStringLiteral("PassPhrase Settings"), true, false};
    if (isEap(secIndex)) return {true, QStringLiteral("Radius Server Settings"), false, true};
    return {};
}

Enables enables(bool multiSsidOn, bool vlanOn, bool primaryRow, int secIndex) {
    Enables e;
    // Each step adds enables: off gives all false, then rows and the VLAN ID, and only a
    // non-Primary row with a security position other than 0 gets keys and cipher. For example,
    // position 5 (PSK) gives cipher, passphrase, keys and group key, but no RADIUS.
    if (!multiSsidOn) return e;
    e.rows = true;
    e.vlanId = vlanOn;
    if (primaryRow) return e;
    e.ssid = e.security = true;
    if (secIndex == 0) return e;
    e.cipher = e.passPhrase = e.keys = true;
    e.groupKey = !isEap(secIndex);
    // The save checks and writes the RADIUS fields of these kinds: they must be reachable.
    e.radius = isEap(secIndex);
    return e;
}

namespace {

// The CB_Idx position of a row's adMSSIDIndex text; -1 when no position stands for it.
int idxOfIndex(const QString& index) {
    bool ok = false;
    const int n = index.toInt(&ok);
    // A text "n" with n from 1 to kIdxItems.size() maps to n-1, so "1" maps to 0. A non-number or
    // any other value gives -1.
    return ok && n >= 1 && n <= kIdxItems.size() ? n - 1 : -1;
}

}  // namespace

std::vector<UserRow> userRows(const std::vector<TableRow>& rows, bool vlanEnabled) {
    std::vector<UserRow> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TableRow& r = rows[i];
        // Only rows whose state reads as enabled are listed.
        if (r.state != kEnabled) continue;
        // A row no caption can name could not be chosen: it is left out of the list.
        const int idx = idxOfIndex(r.index);
        if (idx < 0) continue;
        UserRow u;
        u.caption =
            idx == 0 ? QStringLiteral("Primary") : QStringLiteral("Multi-SSID") + QString::number(idx);
        u.ssid = r.ssid;
        // Encryption off reads "OFF", a WEP auth reads "WEP", and any other auth is shown by its
        // name.
        u.encryption = r.encryption == kDisabled ? QStringLiteral("OFF")
                       : isWepAuth(r.auth)       ? QStringLiteral("WEP")
                                                 : r.auth;
        u.vlan = vlanEnabled ? r.vlan : QStringLiteral("OFF");
        u.band = QStringLiteral("11g");
        // Keeps the row's position in the walked rows so that otherWepRow can find the row again.
        u.tableRow = static_cast<int>(i);
        out.push_back(u);
    }
    return out;
}

int idxOfCaption(const QString& caption) {
    if (caption == u"Primary") return 0;
    // Only the one character after "Multi-SSID" is read, so "Multi-SSID3" gives 3 when 3 is below
    // kIdxItems.size().
    if (caption.size() < 11 || !caption.startsWith(QLatin1String("Multi-SSID"))) return -1;
    const QChar digit = caption.at(10);
    if (!digit.isDigit()) return -1;
    const int n = digit.digitValue();
    return n < kIdxItems.size() ? n : -1;
}

std::optional<int> rowOfIdx(const std::vector<TableRow>& rows, int idxPosition) {
    if (idxPosition < 0) return std::nullopt;
    for (size_t i = 0; i < rows.size(); ++i)
        if (idxOfIndex(rows[i].index) == idxPosition) return static_cast<int>(i);
    return std::nullopt;
}

bool otherRowUsesWpa(const std::vector<TableRow>& rows, const QString& selectedIndex) {
    for (const TableRow& r : rows)
        if (r.index != selectedIndex && r.state == kEnabled && r.encryption != kDisabled &&
            !isWepAuth(r.auth))
            return true;
    return false;
}

namespace {

// The table row behind a user row that shows WEP and belongs to another index.
const TableRow* otherWepRow(const UserRow& u, const std::vector<TableRow>& rows,
                            const QString& selectedIndex) {
    // The tableRow position is bounds-checked against rows before it is used.
    if (u.encryption != u"WEP" || u.tableRow < 0 || u.tableRow >= static_cast<int>(rows.size()))
        return nullptr;
    const TableRow& r = rows[static_cast<size_t>(u.tableRow)];
    return r.index == selectedIndex ? nullptr : &r;
}

}  // namespace

bool keyUsedElsewhere(const std::vector<UserRow>& users, const std::vector<TableRow>& rows,
                      const QString& selectedIndex, const QString& keyIndex) {
    for (const UserRow& u : users)
        if (const TableRow* r = otherWepRow(u, rows, selectedIndex); r && r->keyIndex == keyIndex)
            return true;
    return false;
}

bool groupKeyShared(const std::vector<UserRow>& users) {
    for (const UserRow& u : users)
        if (u.encryption != u"WEP" && u.encryption != u"OFF") return true;
    return false;
}

bool wepOnWpaSlots(const std::vector<UserRow>& users, const std::vector<TableRow>& rows,
                   const QString& selectedIndex) {
    for (const UserRow& u : users)
        if (const TableRow* r = otherWepRow(u, rows, selectedIndex);
            r && r->keyIndex != u"First" && r->keyIndex != u"Fourth")
            return true;
    return false;
}

QStringList keyIndexChoices(bool otherWpa) {
    return otherWpa ? KeyRules::kValidKeysWpa : KeyRules::kValidKeysAll;
}

QString enableWarning(int apModePosition, const QString& superG, bool mssidAndWds) {
    // The AP mode is beyond the allowed range above position 2 with multi-SSID and WDS, and above
    // 0 otherwise. For example, position 1 warns without WDS but not with it.
    const bool apBeyond = apModePosition > (mssidAndWds ? 2 : 0);
    const bool superOn = superG != u"Disable";
    if (apBeyond && superOn)
        return QStringLiteral(
            "If you enable Multi-SSID,\nAP Mode will be Access Point and Super G will be Disabled!");
    if (apBeyond) return QStringLiteral("If you enable Multi-SSID,AP Mode will be Access Point!");
    if (superOn) return QStringLiteral("If you enable Multi-SSID,Super G will be Disabled!");
    return {};
}

int keySizeFromKey(const QString& key) {
    return KeyRules::keySizeFor(static_cast<int>(key.size())).value_or(0);
}

KeyLimit keyLimit(int typeIndex, int sizeIndex) {
    // The size is checked before the type, so when both are out of range the size message is the
    // one shown.
    if (sizeIndex < 0 || sizeIndex > 2) return {0, kSelectKeySize};
    if (typeIndex < 0 || typeIndex > 1) return {0, kKeyTypeNull};
    return {*KeyRules::keyLength(typeIndex, sizeIndex), {}};
}

QString keyShown(int typeIndex, const QString& deviceKey) {
    // A masked key or one that is no pairs of hex digits stays as the device sent it, so that it
    // still reads as not retyped.
    return typeIndex == 1 ? KeyRules::keyAsText(deviceKey) : deviceKey;
}

std::optional<CheckFailure> checkVlanId(const SaveInput& in) {
    // An empty VLAN ID fails only while VLANs are on.
    if (in.vlanOn && in.vlanId.isEmpty())
        return fail(QStringLiteral("Please input VLAN ID!"), kWarning, "Ed_WLANID");
    return std::nullopt;
}

std::optional<CheckFailure> checkRow(const SaveInput& in) {
    // SSID checks apply only while the multi-SSID function is on.
    if (in.multiSsidOn) {
        if (in.ssid.isEmpty()) return fail(QStringLiteral("Please input SSID!"), kWarning, "Ed_SSID");
        if (in.ssid.startsWith(QLatin1Char(' ')))
            return fail(QStringLiteral("The first character can't be blank!"), kWarning, "Ed_SSID");
        if (in.ssid.size() > 32)
            return fail(QStringLiteral("The Max Length of SSID is 32!"), kWarning, "Ed_SSID");
    }
    // Group key, passphrase and RADIUS checks apply only when the PSK group is in view.
    if (!in.pskGroup) return std::nullopt;
    if (in.groupKey.isEmpty())
        return fail(QStringLiteral("Please input a number between 300 and 9999999."), kWarning, "Ed_GrpKey");
    // A masked passphrase is the device's own: it is not written, so its length is not the user's.
    if (isPsk(in.secIndex) && !KeyRules::isMaskedKey(in.passPhrase) &&
        (in.passPhrase.size() < 8 || in.passPhrase.size() > 63))
        return fail(QStringLiteral("The length of 802.11g PassPhrase is between 8 and 63."), kError,
                    "Ed_PassPhrase");
    if (isEap(in.secIndex)) {
        if (!IsValidIPAddress(in.radiusServer))
            return fail(QStringLiteral("The Radius server's IP is illegal."), kError, "Ed_RiduisServ");
        if (in.radiusPort.isEmpty())
            return fail(QStringLiteral("Please input a number between 1 and 65535."), kError,
                        "Ed_RadiusPort");
    }
    return std::nullopt;
}

std::optional<CheckFailure> ssidClash(const std::vector<TableRow>& rows, const QString& ssid,
                                      const QString& selectedIndex) {
    const int selected = selectedIndex.toInt();
    for (const TableRow& r : rows) {
        if (r.ssid != ssid || r.index == selectedIndex || r.state != kEnabled) continue;
        // The row numbers are index minus one. With selectedIndex "3" the text names Multi-SSID 2,
        // and another row with index "1" is named the Primary SSID.
        const QString head = QStringLiteral("The 11g Multi-SSID %1's SSID is same as ").arg(selected - 1);
        const int other = r.index.toInt();
        return fail(head + (other == 1 ? QStringLiteral("Primary SSID")
                                       : QStringLiteral("Multi-SSID %1").arg(other - 1)),
                    kWarning, "Ed_SSID");
    }
    return std::nullopt;
}

bool keyAsRead(const SaveInput& in) {
    // An empty key never counts as read, so it is always checked.
    return !in.key.isEmpty() && in.key == in.keyRead;
}

std::optional<CheckFailure> secondPhase(const SaveInput& in, bool encryptionOn, SecondPhase& out) {
    // The output is reset first, so with the function off no item is chosen.
    out = SecondPhase{};
    auto& items = out.items;
    if (!in.multiSsidOn) return std::nullopt;
    items[kIdvState] = true;
    if (encryptionOn) {
        // The WEP positions include -1, the editable kBoth text.
        const bool wep = in.secIndex == 1 || in.secIndex == 2 || in.secIndex == -1;
        if (in.keyGroup && wep) {
            // A disabled key edit, or a key as the row was read (the device's mask or its own key,
            // even one its type cannot show), is neither checked nor written, and neither is its
            // type. The conversion works on a copy: a failure leaves the edit as typed.
            if (in.keyEnabled && !keyAsRead(in)) {
                using O = KeyRules::WepKeyCheck::Outcome;
                const KeyRules::WepKeyCheck key = KeyRules::checkWepKey(in.key, in.keyType, in.keySize);
                if (key.outcome == O::WrongLength)
                    return fail(keyLengthMessage(key.neededLength), kWarning, "Ed_KeyValue");
                // A key that is not hex gets no caption and empties the key edit.
                if (key.outcome == O::NotHex) return fail(kHexDigits, {}, "Ed_KeyValue", "Ed_KeyValue");
                if (key.outcome == O::Send) {
                    items[kKey] = items[kKeyType] = true;
                    out.key = key.hex;
                }
            }
            // The key index is written for every WEP save, even when the key itself is not.
            items[kKeyIndex] = true;
        } else if (in.pskGroup) {
            items[kCipher] = true;
            // A passphrase the device shows masked is kept, not written back as asterisks.
            if (isPsk(in.secIndex) && !KeyRules::isMaskedKey(in.passPhrase)) items[kPassPhrase] = true;
        }
    }
    // Every second phase with the function on writes the SSID, auth, encryption and VLAN tag,
    // whatever the security kind.
    items[kSsid] = items[kAuth] = items[kEncryption] = items[kVlanTag] = true;
    return std::nullopt;
}

}  // namespace Multissid2Rules
