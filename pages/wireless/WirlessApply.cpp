// The wireless page's Apply and its site survey.

#include "pages/wireless/Wirless.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QFontMetrics>

#include "module/Main.h"
#include "module/SendFlags.h"

using namespace WirlessRules;

namespace {

// Picks the item whose text matches exactly; what an absent text leaves selected is decided by the
// combo box's indexOf and setItemIndex.
void selectText(forms::ComboBox* c, const QString& text) {
    c->setItemIndex(c->indexOf(text));
}

}  // namespace

// ---- Apply ----------------------------------------------------------------------------------------

void TFM_Wirless::Bt_ApplyClick(QObject*) {
    // Apply does nothing before the page is created, while it closes, while an earlier Apply is
    // still writing, while a survey runs, or when no basic request exists.
    if (!created() || closing() || m_applying || !surveyIdle || !reqBasic) return;
    // Refuses before any write when a value that is always written was never read from the device.
    if (!requireAlwaysWritten()) return;
    // The authentication combo is bound to reqSecurity's item 0, so it is set to the chosen
    // authentication's text before the checks and the writes read it.
    if (TS_11a->tabVisible())
        if (auto a = chosenAuth()) selectText(Ed_SecAutha, authText(*a));
    ApplyPlan plan;
    // The checks build the plan; requireForPlan then refuses if an item the plan would send was
    // never read. Either refusal returns with nothing written.
    if (!runChecks(plan) || !requireForPlan(plan)) return;
    // The chosen channel goes into the edit that reqBasic writes. When nothing is chosen (index
    // below 0), the edit keeps its read value.
    if (CB_Chana->itemIndex() >= 0) Ed_Chana->setText(CB_Chana->text());
    if (CB_Chang->itemIndex() >= 0) Ed_Chang->setText(CB_Chang->text());

    // Raised across the writes so a re-entered click stops at the first guard.
    m_applying = true;
    bool written = false;
    // The Basic variant writes its fixed list; Full writes what the plan flagged.
    guarded([&] { written = m_variant == Variant::Basic ? applyBasic() : applyFull(plan); });
    m_applying = false;
    if (!written) return;

    // Every write of the sequence has been answered with success; only now the device restarts.
    if (m_variant == Variant::Basic) {
        showWaiting({false});
    } else {
        HvWaitingDefaults d{false};
        // The default wait is replaced only when the page's mode has its own tick count.
        if (auto ticks = waitTicksFor(pageMode())) d.waitTicks = *ticks;
        afterSetting(d);
    }
    // Reads everything back so the controls show what the device now holds.
    Bt_RefreshClick(nullptr);
    StatusBar->setSimpleText(kSettingSuccess);
    // A survey still running here makes endSurvey put its result in its panel, leaving the success
    // text in view.
    m_surveyAfterApply = !surveyIdle;
}

// Copies the controls into one ApplyInput. checkApply returns either a failure, which is shown and
// makes this return false, or the plan, which is stored only on success.
bool TFM_Wirless::runChecks(ApplyPlan& plan) {
    ApplyInput in;
    in.variant = m_variant;
    in.newMultiSupport = m_caps.newMultiSupport;
    in.ssidA = Ed_SSIDa->text();
    in.ssidG = Ed_SSIDg->text();
    in.repeaterSsid = Ed_SSID->text();
    in.mode = pageMode();
    in.device = deviceMode();
    in.multiSsidEnabled = CB_MultEnable->text() == u"Enabled";
    in.secondaries = secondaryRows();
    for (int i = 0; i < 8; ++i) in.wds[i] = Ed_ReMAddra[i]->text();
    in.rootMac = Ed_RoMAddra0->text();
    SecurityInput& s = in.security;
    s.auth = authForApply(chosenAuth(), deviceAuth());
    s.encryptionIndex = Ed_SecEncypa->itemIndex();
    // An unselected combo (index -1) counts as its first item, 0.
    s.keyTypeIndex = std::max(0, Ed_KeyType->itemIndex());
    s.keySizeIndex = std::max(0, Ed_KeySize->itemIndex());
    s.validKeyIndex = Ed_SecValKeya->itemIndex();
    s.validKeyCount = Ed_SecValKeya->itemCount();
    for (int i = 0; i < 4; ++i) s.keys[i] = Ed_Keya[i]->text();
    s.groupKeyPsk = GroupKeyPSKEdit->text();
    s.passPhrase = PassPhrasePSKEdit->text();
    s.groupKey = GroupKeyEdit->text();
    s.radiusServer = RadiusServerEdit->text();
    s.radiusPort = RadiusportEdit->text();
    s.radiusSecret = RadiusSecretEdit->text();
    // The valid key counts only while its combo is enabled and does not hold exactly two items.
    in.validKeyEnabled = Ed_SecValKeya->enabled() && Ed_SecValKeya->itemCount() != 2;
    // Each guest holds its key index and two on/off flags: encryption and state are on when their
    // combo sits at index 1.
    for (int i = 0; i < 3; ++i)
        in.guests[i] = {GuestKeyIndex_ComboBox[i]->itemIndex(), GuestEncry_ComboBox[i]->itemIndex() == 1,
                        Guest_ComboBox[i]->itemIndex() == 1};
    in.superGDisabled = AD_SuperMode->text() == u"Disable";

    auto result = checkApply(in);
    if (auto* f = std::get_if<CheckFailure>(&result)) {
        showFailure(*f);
        return false;
    }
    // Reached only when the result holds no CheckFailure, so it holds the plan.
    plan = std::get<ApplyPlan>(result);
    return true;
}

// Shows the message, then applies the failure's follow-ups in order: reset the MAC edits, unlock
// the repeater SSID, and move focus to the control named by the failure.
void TFM_Wirless::showFailure(const CheckFailure& f) {
    // No caption: the plain message window, titled with the application's name.
    forms::Application::messageBox(
        this, f.message, f.caption.isEmpty() ? forms::Application::title() : f.caption, forms::MB_OK);
    if (f.resetMacs) ResetMacEdits();
    if (f.unlockRepeaterSsid) setLocked(Ed_SSID, false);
    if (f.focus.isEmpty()) return;
    // The control is looked up by object name; an unknown name focuses nothing.
    if (auto* w = findChild<QWidget*>(f.focus)) {
        // Only an edit can be emptied; any other control is just focused.
        if (f.emptyFocus)
            if (auto* e = dynamic_cast<forms::Edit*>(w)) e->setText(QString());
        focusControl(w);
    }
}

bool TFM_Wirless::setAndWait(HvSNMPRequest2Edits* r) {
    // The page's inputs are held while a read of it is out, so Apply starts only once every read is
    // in. One out now would put the device's values into the controls after the write took the
    // user's: the write is refused rather than waited for.
    if (!r || r->busy) return false;
    // Synchronously, whatever the request's own mode: a write counts only once the device took it.
    const uint8_t mode = r->mode;
    r->mode = 0;
    bool ok = false;
    // The request's own mode is put back even when set throws, and the exception goes on to the
    // caller.
    try {
        ok = r->set(true, true);
    } catch (...) {
        r->mode = mode;
        throw;
    }
    r->mode = mode;
    return ok;
}

// True when at least one item has its WriteOnly bit set and its Invalid bit clear, meaning the
// request has something flagged to send.
bool TFM_Wirless::anyItemSent(const HvSNMPRequest2Edits* r) const {
    if (!r) return false;
    const auto& list = r->request.varList;
    for (int i = 0; i < list.count(); ++i)
        if (!(list.item(i).access & HvAccess::Invalid) && (list.item(i).access & HvAccess::WriteOnly))
            return true;
    return false;
}

// Writes in a fixed order, each only after the one before succeeded. The first failure skips the
// rest, and absent requests are passed over.
bool TFM_Wirless::applyBasic() {
    bool ok = setAndWait(reqBasic);
    if (ok && reqSuperMode) ok = setAndWait(reqSuperMode);
    if (ok && hasAutoChannelScan && reqAutoChannelScan) ok = setAndWait(reqAutoChannelScan);
    if (ok && reqRadioWave) ok = setAndWait(reqRadioWave);
    if (!ok) StatusBar->setSimpleText(kSettingError);
    return ok;
}

namespace {

// A write of r that sends the items it reads, but for the choices given; nothing without r.
void sendReadItems(std::vector<std::unique_ptr<HvSendOnly>>& writes, HvSNMPRequest2Edits* r,
                   const std::vector<std::pair<int, bool>>& choices) {
    // Each item not marked Invalid starts as sent; the choices then set single items on or off.
    // The HvSendOnly lives in the caller's vector.
    if (!r) return;
    HvSNMPVarList& list = r->request.varList;
    std::vector<bool> read;
    for (int32_t i = 0; i < list.count(); ++i) read.push_back(!(list.item(i).access & HvAccess::Invalid));
    auto only = std::make_unique<HvSendOnly>(list, read);
    for (const auto& [item, sent] : choices) only->send(item, sent);
    writes.push_back(std::move(only));
}

}  // namespace

// Builds one HvSendOnly per request the plan touches. It also writes the plan's WDS MACs and valid
// key text into the controls, so each call changes the page as well as returning flags.
std::vector<std::unique_ptr<HvSendOnly>> TFM_Wirless::plannedWrites(const ApplyPlan& plan) {
    std::vector<std::unique_ptr<HvSendOnly>> writes;
    const MacPlan& m = plan.macs;
    std::vector<std::pair<int, bool>> apMode{{0, m.apModeSent}};
    for (int i = 0; i < 8; ++i) {
        Ed_ReMAddra[i]->setText(m.wds[i]);
        // Item 0 is the AP mode; peer i is item i + 1, so peer 0 is item 1 and peer 7 is item 8.
        apMode.emplace_back(i + 1, m.wdsSent[i]);
    }
    sendReadItems(writes, reqApMode, apMode);
    // Only slot a's SSID, item 0, and only while its tab shows.
    if (TS_11a->tabVisible()) sendReadItems(writes, reqBasic, {{0, m.primarySsidSent}});
    sendReadItems(writes, reqRootAp, {{0, m.rootMacSent}, {1, m.repeaterSsidSent}});

    const SecurityPlan& s = plan.security;
    if (auto a = authForApply(chosenAuth(), deviceAuth())) selectText(Ed_SecAutha, authText(*a));
    std::vector<std::pair<int, bool>> security{{0, s.authSent}, {1, s.encryptionSent}, {2, s.validKeySent}};
    // The four keys are items 6 to 9, as makeSecurity binds them.
    for (int i = 0; i < 4; ++i) security.emplace_back(6 + i, s.keySent[i]);
    sendReadItems(writes, reqSecurity, security);
    if (s.validKeyText) {
        // A negative edit index means no key edit matches the selection, so the text is not
        // placed.
        const int edit = keyEditFor(Ed_SecValKeya->itemIndex(), Ed_SecValKeya->itemCount());
        if (edit >= 0) Ed_Keya[edit]->setText(*s.validKeyText);
    }
    // The cipher and group key (items 0 and 1) both follow pskSent; the passphrase, item 2, has
    // its own flag.
    sendReadItems(writes, reqCipherPsk, {{0, s.pskSent}, {1, s.pskSent}, {2, s.passPhraseSent}});
    std::vector<std::pair<int, bool>> radius;
    // Items 0 to 3 follow radiusSent; the secret, item 4, is flagged apart.
    for (int i = 0; i < 4; ++i) radius.emplace_back(i, s.radiusSent);
    radius.emplace_back(4, s.radiusSecretSent);
    sendReadItems(writes, reqCipherRadius, radius);
    return writes;
}

// Writes the guest or multi-SSID rule first, depending on newMultiSupport. If that fails, nothing
// else is written.
bool TFM_Wirless::applyFull(const ApplyPlan& plan) {
    if (m_caps.newMultiSupport == 0 && plan.guests.set && !applyGuestRule(plan.guests)) {
        StatusBar->setSimpleText(kSettingError);
        return false;
    }
    if (m_caps.newMultiSupport == 1 && CB_MultEnable->text() == u"Enabled" && !applyMultiSsidRule()) {
        StatusBar->setSimpleText(kSettingError);
        return false;
    }
    // The plan's items for the writes below; every item the page reads comes back after them.
    const auto writes = plannedWrites(plan);
    bool ok = true;
    // An AP mode that was never read is not written: the device keeps its own.
    if (anyItemSent(reqApMode) && !setAndWait(reqApMode)) {
        forms::Application::messageBox(this, kApModeSetFailed, kWarning, forms::MB_OK);
        ok = false;
    }
    // A failure here marks the Apply failed but still lets the following requests be written, and
    // it shows no message.
    for (auto* r : {reqBasic, reqSuperMode, reqRootAp, reqRadioWave})
        if (r && anyItemSent(r) && !setAndWait(r)) ok = false;
    // Tried even after an earlier failure; its refusal gets its own warning.
    if (!setSelectedGroup()) {
        forms::Application::messageBox(this, kSelectSetFailed, kWarning, forms::MB_OK);
        ok = false;
    }
    // From here on, each write runs only if everything before it succeeded.
    if (ok && hasAutoChannelScan && reqAutoChannelScan) ok = setAndWait(reqAutoChannelScan);
    if (ok && hasKeyType && reqKeyType) ok = setAndWait(reqKeyType);
    if (ok && reqMultiOverWds) {
        // Set to its second item before the write, whatever was read.
        CB_gmultioverwds->setItemIndex(1);
        ok = setAndWait(reqMultiOverWds);
    }
    if (!ok) StatusBar->setSimpleText(kSettingError);
    return ok;
}

// No group for the mode and authentication counts as failure. The group's requests are written in
// order, and the first refusal stops the rest.
bool TFM_Wirless::setSelectedGroup() {
    const auto requests = selectedGroup(pageMode(), authForApply(chosenAuth(), deviceAuth()));
    if (!requests) return false;
    for (SecurityRequest r : *requests) {
        HvSNMPRequest2Edits* req = r == SecurityRequest::Security    ? reqSecurity
                                   : r == SecurityRequest::CipherPsk ? reqCipherPsk
                                                                     : reqCipherRadius;
        if (!setAndWait(req)) return false;
    }
    return true;
}

// Switches the chosen guest controls to "disabled", then writes the whole guest request.
bool TFM_Wirless::applyGuestRule(const GuestPlan& plan) {
    if (!reqGuest) return false;
    const QString off = QStringLiteral("disabled");
    if (plan.vlanOff) selectText(Master_ComboBox, off);
    for (int i = 0; i < 3; ++i) {
        if (plan.statesOff) selectText(Guest_ComboBox[i], off);
        if (plan.encryptionsOff) selectText(GuestEncry_ComboBox[i], off);
    }
    return setAndWait(reqGuest);
}

bool TFM_Wirless::applyMultiSsidRule() {
    MultiSsidInput in;
    in.primary = authForApply(chosenAuth(), deviceAuth());
    in.encryptionOn = Ed_SecEncypa->itemIndex() > 0;
    in.validKeyText = Ed_SecValKeya->text();
    in.groupKey = GroupKeyEdit->text();
    in.groupKeyPsk = GroupKeyPSKEdit->text();
    in.savedGroupKey = savedGroupKey;
    in.secondaries = secondaryRows();
    const MultiSsidPlan plan = multiSsidRule(in);
    for (const QString& w : plan.warningsBefore)
        forms::Application::messageBox(this, w, kWarning, forms::MB_OK);
    if (!plan.toOpen.empty()) {
        if (!reqMultiSsidEncryption || !reqMultiSsidAuth) return false;
        // Only the SSIDs opened; the encryptions are read whole again afterwards.
        HvSendOnly encryptions(reqMultiSsidEncryption->request.varList, std::vector<bool>{});
        HvSendOnly auths(reqMultiSsidAuth->request.varList, std::vector<bool>{});
        for (int ssid : plan.toOpen) {
            const int e = multiSsidEncryptionItem(ssid), a = multiSsidAuthItem(ssid);
            // Authentication combos start at item 7, so item 9 maps to CB_MultiAuth[2]. Items
            // outside those ranges are skipped.
            if (e < 0 || a < 7) continue;
            selectText(CB_MultEncyt[e], QStringLiteral("Disable"));
            selectText(CB_MultiAuth[a - 7], QStringLiteral("Open System"));
            encryptions.send(e, true);
            auths.send(a, true);
        }
        // The authentications are written only after the encryptions succeeded.
        if (!setAndWait(reqMultiSsidEncryption) || !setAndWait(reqMultiSsidAuth)) return false;
    }
    if (plan.groupKey) {
        // The one group key goes into both the RADIUS and PSK edits, so both writes carry the same
        // value.
        savedGroupKey = *plan.groupKey;
        GroupKeyEdit->setText(*plan.groupKey);
        GroupKeyPSKEdit->setText(*plan.groupKey);
    }
    for (const QString& w : plan.warningsAfter)
        forms::Application::messageBox(this, w, kWarning, forms::MB_OK);
    return true;
}

// ---- Site survey ----------------------------------------------------------------------------------

void TFM_Wirless::sizeSurveyColumns() {
    // Read whole: a BSSID, an SSID of the longest, 32 characters, in the widest letter, and the
    // longest of the WPA security names a survey reports.
    const QFontMetrics fm = SiteServeyListView->fontMetrics();
    // Only the three layout codes named in the comment above get a width; every other column keeps
    // its own.
    const auto& layout = reqSiteSurvey->rowLayout();
    for (size_t c = 0; c < layout.size(); ++c) {
        const int widest = layout[c] == 6   ? fm.horizontalAdvance(QString(32, u'W'))
                           : layout[c] == 5 ? std::max(fm.horizontalAdvance(QStringLiteral("WPA-Auto-PSK")),
                                                       fm.horizontalAdvance(QStringLiteral("WPA-Auto-EAP")))
                           : layout[c] == 4 ? fm.horizontalAdvance(QStringLiteral("DD:DD:DD:DD:DD:DD"))
                                            : 0;
        // The 16 pixels are padding past the widest text.
        if (widest > 0) SiteServeyListView->setColumnWidth(static_cast<int>(c), widest + 16);
    }
}

void TFM_Wirless::setSurveyButtons(bool enabled) {
    // All four buttons turn on only once the page is created; Close is then set from enabled
    // alone.
    for (auto* b : {SiteScan, Bt_Apply, Bt_Refresh, Bt_Close}) b->setEnabled(enabled && created());
    Bt_Close->setEnabled(enabled);
}

void TFM_Wirless::SiteScanClick(QObject*) {
    // Nothing starts without both survey requests, or while a survey is already running.
    if (!reqRefresh || !reqSiteSurvey || !surveyIdle) return;
    setPanel(kDetecting);
    selectText(SiteScanComboBox, QStringLiteral("refresh"));
    surveyIdle = false;
    // Timer1Timer hands this countdown to surveyTick and starts the walk when that returns true.
    surveyCountdown = 1;
    setSurveyButtons(false);
    // A refused trigger does not stop the survey: the walk still shows what the device has.
    guard([this] { reqRefresh->set(true, true); });
}

void TFM_Wirless::Timer1Timer(QObject*) {
    // Ticks do nothing between surveys.
    if (surveyIdle || !reqSiteSurvey) return;
    if (surveyTick(surveyCountdown)) startSurveyWalk(QString());
}

void TFM_Wirless::startSurveyWalk(const QString& panelText) {
    surveyIdle = false;
    setSurveyButtons(false);
    // An empty text leaves the panel as it was.
    if (!panelText.isEmpty()) setPanel(panelText);
    // A walk that cannot start ends the survey with its reason, never with success.
    try {
        reqSiteSurvey->get();
    } catch (const std::exception& e) {
        // Only std::exception is caught here; anything else passes to the caller with the survey
        // left marked running.
        endSurvey(QString::fromUtf8(e.what()));
    }
}

void TFM_Wirless::surveyDone(HvSNMPError* error) {
    // A zero code or no error reads as success.
    endSurvey(error && error->code != 0 ? QString::fromStdString(error->message) : QStringLiteral("Get OK!"));
}

void TFM_Wirless::endSurvey(const QString& result) {
    surveyIdle = true;
    // -1 marks that no countdown is running.
    surveyCountdown = -1;
    setSurveyButtons(true);
    if (!m_surveyAfterApply) {
        setPanel(result);
        return;
    }
    // What the user pressed was Apply: its outcome stays in view, the walk's goes to its panel.
    m_surveyAfterApply = false;
    // Without a panel, the walk's result is not shown anywhere.
    if (m_panel) m_panel->setText(result);
}

void TFM_Wirless::SiteServeyListViewClick(QObject*) {
    forms::ListItem* row = SiteServeyListView->selected();
    if (!row || !reqSiteSurvey) return;
    // Column 4 holds the BSSID. Colons, dashes and spaces are stripped, so "00:1A:2B:3C:4D:5E"
    // becomes "001A2B3C4D5E".
    QString bssid = HvWalkedCell(*reqSiteSurvey, *row, 4);
    bssid.remove(QLatin1Char(':')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    const auto choice = surveyChoice(pageMode(), bssid, HvWalkedCell(*reqSiteSurvey, *row, 6));
    // No choice for this mode and row leaves the fields unchanged.
    if (!choice) return;
    Ed_RoMAddra0->setText(choice->rootMac);
    Ed_SSID->setText(choice->ssid);
    // The repeater SSID stays locked until showFailure unlocks it.
    setLocked(Ed_SSID, true);
}
