/*
 * Runs the newer administration page: it builds eight device requests when created, shows what
 * they read, and on Apply checks the input, writes the settings one by one and then opens the
 * waiting dialog. Two of the reads, the limit's state and the trap settings, finish later through
 * asyncReadDone, and OK stays disabled until both are back and the account was read. What is
 * offered, refused, written and in what order comes from Admin2Rules; this class moves values
 * between the controls, the hidden carriers and the requests. A failed write stops the Apply and
 * may put back the password text and the consoles as first read.
 */
#include "pages/admin/Admin2.h"

#include "module/Main.h"
#include "module/Misc.h"
#include "module/SendFlags.h"
#include "pages/admin/Admin2Layout.h"

using namespace Admin2Rules;

// Null once the page is destroyed, as QPointer clears itself.
QPointer<TFM_AdminNew> FM_AdminNew;

namespace {

const QString kSettingError = QStringLiteral("Setting Error!");

}  // namespace

// Controls must be found before handlers are wired and before FormCreate reads into them and lays
// them out.
TFM_AdminNew::TFM_AdminNew(TMainForm& mainForm, QWidget* owner) : AdminAccountPage(mainForm, owner) {
    buildLayout(kAdminNewLayout);
    findControls();
    wireHandlers();
    setResultControl(StatusBar);
    FormCreate();
}

void TFM_AdminNew::findControls() {
    findAccountControls();
    LB_AdminSet = control<forms::Label>("LB_AdminSet");
    CkBx_ManagerState = control<forms::CheckBox>("CkBx_ManagerState");
    Ed_IP1 = control<forms::Edit>("Ed_IP1");
    Ed_IP2 = control<forms::Edit>("Ed_IP2");
    CB_LimitVID = control<forms::CheckBox>("CB_LimitVID");
    La_LimitVID = control<forms::Label>("La_LimitVID");
    Ed_Vid = control<forms::Edit>("Ed_Vid");
    RB_None = control<forms::RadioButton>("RB_None");
    RB_Telnet = control<forms::RadioButton>("RB_Telnet");
    RB_SHH = control<forms::RadioButton>("RB_SHH");
    CB_Timeout = control<forms::ComboBox>("CB_Timeout");
    GB_SNMP = control<forms::GroupBox>("GB_SNMP");
    Ed_TrapServIP = control<forms::Edit>("Ed_TrapServIP");
    CkBx_LBS = control<forms::CheckBox>("CkBx_LBS");
    CB_Telnet = control<forms::ComboBox>("CB_Telnet");
    CB_SHH = control<forms::ComboBox>("CB_SHH");
    CB_VLanState = control<forms::ComboBox>("CB_VLanState");
}

void TFM_AdminNew::wireHandlers() {
    OK->OnClick = [this](QObject* s) { OKClick(s); };
    Cancel->OnClick = [this](QObject* s) { CancelClick(s); };
    for (auto* rb : {RB_None, RB_Telnet, RB_SHH}) rb->OnClick = [this](QObject* s) { RB_NoneClick(s); };
    CkBx_ManagerState->OnClick = [this](QObject* s) { CkBx_ManagerStateClick(s); };
    CB_LimitVID->OnClick = [this](QObject* s) { CB_LimitVIDClick(s); };
    CkBx_LBS->OnClick = [this](QObject* s) { CkBx_LBSClick(s); };
}

void TFM_AdminNew::FormCreate() {
    create([this] { buildRequests(); }, {OK});
    // The rest runs also after a failed build: the page shows what it could read.
    if (!GB_SNMP->visible()) {
        // With the trap group hidden, its height is taken back: an OK at top 300 moves to 257, and
        // the client area loses the same 43.
        OK->setTop(OK->top() - kSnmpGroupShift);
        Cancel->setTop(Cancel->top() - kSnmpGroupShift);
        setClientSize(clientWidth(), clientHeight() - kSnmpGroupShift);
    }
    // These steps work on whatever the reads left in the controls: addresses reformatted, length
    // limits set, console buttons derived from the hidden switches, and the VID edit enabled to
    // match its check box.
    UpdateManagerIPFields();
    SetEditLimits();
    ShowConsoleChoice();
    CB_LimitVIDClick(nullptr);
    // The three password edits start out holding Ed_Pwd's text.
    for (auto* e : {Ed_OPwd, Ed_NPwd, Ed_CNP}) e->setText(Ed_Pwd->text());
    updateApplyEnabled();
}

void TFM_AdminNew::buildRequests() {
    // No answer decides another read: the eight go out together and are taken in this order.
    readTogether({[this] {
                      // Item 0 fills the hidden telnet switch and item 1 the visible timeout list,
                      // so both go back in the same write.
                      consoleRequest = makeRequest(kMibT049, SVT_SV, 0);
                      consoleRequest->addComboBox(0, CB_Telnet);
                      consoleRequest->addComboBox(1, CB_Timeout);
                      return consoleRequest;
                  },
                  [this] {
                      sshRequest = makeRequest(kMibT050, SVT_SV, 0);
                      sshRequest->addComboBox(0, CB_SHH);
                      return sshRequest;
                  },
                  [this] {
                      // The limit's two addresses are items 0 and 1; limitRead needs both of them
                      // read.
                      managerIpRequest = makeRequest(kMibT102, MVT_SV, 0);
                      managerIpRequest->addEdit(0, "%s", {Ed_IP1});
                      managerIpRequest->addEdit(1, "%s", {Ed_IP2});
                      return managerIpRequest;
                  },
                  [this] {
                      vlanStateRequest = makeRequest(kMibT090, SVT_SV, 0, true, 1000);
                      vlanStateRequest->addComboBox(0, CB_VLanState);
                      return vlanStateRequest;
                  },
                  [this] {
                      managerVlanRequest = makeRequest(kMibT114, SVT_SV, 0, true, 1000);
                      managerVlanRequest->addCheckBox(0, CB_LimitVID);
                      managerVlanRequest->addEdit(1, "%u", {Ed_Vid});
                      return managerVlanRequest;
                  },
                  [this] { return makeAccountRequest(); },
                  [this] {
                      // Set up with onAsyncGetDone, so its result arrives later in asyncReadDone,
                      // which records whether it succeeded.
                      managerIpStateRequest = makeRequest(kMibT104, SVT_SV, 0, false);
                      managerIpStateRequest->addCheckBox(0, CkBx_ManagerState);
                      managerIpStateRequest->afterGetCallback = [this] { OnManagerIPStatusRead(); };
                      managerIpStateRequest->onAsyncGetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* e) {
                          // A missing error object counts as a failure, as does a nonzero code.
                          asyncReadDone(managerIpStateRequest, e && e->code == 0, m_ipStateRead);
                      };
                      return managerIpStateRequest;
                  },
                  [this] {
                      trapRequest = makeRequest(kMibT103, SVT_SV, 0, false);
                      trapRequest->addEdit(0, "%s", {Ed_TrapServIP});
                      trapRequest->addCheckBox(1, CkBx_LBS);
                      trapRequest->afterGetCallback = [this] { OnTrapRead(); };
                      trapRequest->onAsyncGetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* e) {
                          asyncReadDone(trapRequest, e && e->code == 0, m_trapRead);
                      };
                      return trapRequest;
                  }});

    // A successful read keeps the hidden indexes so that restoreConsoles can write back what the
    // device held; a failed read leaves the optional empty, and that console is then neither
    // offered nor written.
    if (consoleRequest->get()) m_consoleRead = ConsoleRead{CB_Telnet->itemIndex(), CB_Timeout->itemIndex()};
    if (sshRequest->get()) m_sshRead = CB_SHH->itemIndex();
    managerIpRequest->get();
    vlanStateRequest->get();
    // The manager VLAN read also decides the feature: when it fails, the check box, label and ID
    // edit are hidden and vlanIdSupported stays 0, so OKClick never counts a VID limit.
    vlanIdSupported = managerVlanRequest->get() ? 1 : 0;
    CB_LimitVID->setVisible(vlanIdSupported != 0);
    La_LimitVID->setVisible(vlanIdSupported != 0);
    Ed_Vid->setVisible(vlanIdSupported != 0);
    // updateApplyEnabled keeps OK disabled while this is false.
    m_accountRead = accountRequest->get();
    // These two only start here; their outcome arrives through asyncReadDone.
    managerIpStateRequest->get();
    trapRequest->get();
}

void TFM_AdminNew::asyncReadDone(HvSNMPRequest2Edits* request, bool ok, bool& readFlag) {
    readFlag = ok;
    request->mode = 0;
    // Only the limit's state read decides whether the limit gets locked; the trap read only
    // updates OK.
    if (request == managerIpStateRequest) limitReadDone();
    updateApplyEnabled();
}

bool TFM_AdminNew::limitRead() const {
    return m_ipStateRead && managerIpRequest && managerIpRequest->itemRead(0) &&
           managerIpRequest->itemRead(1);
}

void TFM_AdminNew::limitReadDone() {
    // The state and both addresses must be read; any one of them missing locks all three controls.
    if (limitRead()) return;
    // Nothing of the limit can be checked or changed: the user could neither see what the device
    // limits nor keep the PC among the addresses it lets in.
    CkBx_ManagerState->setEnabled(false);
    Ed_IP1->setEnabled(false);
    Ed_IP2->setEnabled(false);
    // Cleared so that writeOrder gets no address write, even if the check box was checked before.
    managerIpsToWrite = 0;
    showResult(kLimitUnread);
}

void TFM_AdminNew::updateApplyEnabled() {
    // Without the account as the device holds it, the old-password check would pass an empty text
    // and the write would blank the login. Until the two reads are back, their check boxes show
    // nothing of the device.
    const auto reading = [](HvSNMPRequest2Edits* r) { return r && r->busy; };
    OK->setEnabled(created() && m_accountRead && !reading(managerIpStateRequest) && !reading(trapRequest));
}

void TFM_AdminNew::OnManagerIPStatusRead() {
    UpdateManagerIPFields();
    CkBx_ManagerStateClick(nullptr);
}

void TFM_AdminNew::OnTrapRead() {
    CkBx_LBSClick(nullptr);
}

void TFM_AdminNew::UpdateManagerIPFields() {
    for (auto* e : {Ed_IP1, Ed_IP2}) e->setText(shownAddress(e->text()));
}

void TFM_AdminNew::SetEditLimits() {
    Ed_Usr->setMaxLength(kUserLimit);
    for (auto* e : {Ed_OPwd, Ed_NPwd, Ed_CNP}) e->setMaxLength(AccountRules::kPasswordLimit);
    for (auto* e : {Ed_IP1, Ed_IP2, Ed_TrapServIP}) e->setMaxLength(kAddressLimit);
    Ed_Vid->setMaxLength(kVidLimit);
}

void TFM_AdminNew::ShowConsoleChoice() {
    const ConsoleOffer offer = consoleOffer(m_consoleRead.has_value(), m_sshRead.has_value());
    RB_None->setEnabled(offer.none);
    RB_Telnet->setEnabled(offer.telnet);
    RB_SHH->setEnabled(offer.ssh);
    // When both switches read as enabled (index 1 in each), Telnet is shown.
    const Console shown = shownConsole(CB_Telnet->itemIndex(), CB_SHH->itemIndex());
    // With neither switch read no button is checked: "None" would claim both are off.
    if (offer.none) {
        switch (shown) {
            case Console::Telnet:
                RB_Telnet->setChecked(true);
                break;
            case Console::Ssh:
                RB_SHH->setChecked(true);
                break;
            case Console::None:
                RB_None->setChecked(true);
                break;
        }
    }
    // The timeout list is usable only when some choice is offered, the shown console carries a
    // timeout, and the telnet switch was read.
    CB_Timeout->setEnabled(offer.none && timeoutOffered(shown));
}

bool TFM_AdminNew::timeoutOffered(Console c) const {
    // The timeout goes with the telnet switch's request: unread, it is not written.
    return consoleItems(c).timeoutEnabled && m_consoleRead.has_value();
}

Console TFM_AdminNew::chosenConsole() const {
    // The handler is shared by the three buttons and also called from code: the checked button
    // decides, not the sender.
    if (RB_Telnet->checked()) return Console::Telnet;
    if (RB_SHH->checked()) return Console::Ssh;
    return Console::None;
}

void TFM_AdminNew::RB_NoneClick(QObject*) {
    const ConsoleItems c = consoleItems(chosenConsole());
    // The choice goes into the hidden switches at once. write runs this again before each console
    // write, so the switches match the buttons at that moment.
    CB_Telnet->setItemIndex(c.telnet);
    CB_SHH->setItemIndex(c.ssh);
    CB_Timeout->setEnabled(timeoutOffered(chosenConsole()));
}

void TFM_AdminNew::CkBx_ManagerStateClick(QObject*) {
    const bool on = CkBx_ManagerState->checked();
    Ed_IP1->setEnabled(on);
    Ed_IP2->setEnabled(on);
    // This flag, not the check box, is what OKClick hands to writeOrder.
    managerIpsToWrite = on ? 1 : 0;
}

void TFM_AdminNew::CB_LimitVIDClick(QObject*) {
    Ed_Vid->setEnabled(CB_LimitVID->checked());
}

void TFM_AdminNew::CkBx_LBSClick(QObject*) {
    Ed_TrapServIP->setEnabled(CkBx_LBS->checked());
}

void TFM_AdminNew::CancelClick(QObject*) {
    close();
}

bool TFM_AdminNew::refuse(const Refusal& r) {
    HvRefuseInput(*this, r.failure);
    // Some refusals also clear the VID check box; the address fields are reformatted either way.
    if (r.uncheckLimitVid) CB_LimitVID->setChecked(false);
    UpdateManagerIPFields();
    return false;
}

bool TFM_AdminNew::write(Write w) {
    switch (w) {
        case Write::Account:
            return accountRequest->set(true, true);
        case Write::ManagerIps:
            return managerIpRequest->set(true, true);
        case Write::ManagerIpState:
            return managerIpStateRequest->set(true, true);
        case Write::ManagerVlan:
            return managerVlanRequest->set(true, true);
        case Write::Trap:
            return trapRequest->set(true, true);
        case Write::ConsoleOff:
            // Index 0 is Disable: ConsoleOff and SshOff switch a console off before the chosen one
            // is written back on.
            CB_Telnet->setItemIndex(0);
            return consoleRequest->set(true, true);
        case Write::SshOff:
            CB_SHH->setItemIndex(0);
            return sshRequest->set(true, true);
        case Write::Console:
            // The user's choice back into the hidden switches.
            RB_NoneClick(nullptr);
            return consoleRequest->set(true, true);
        case Write::Ssh:
            RB_NoneClick(nullptr);
            return sshRequest->set(true, true);
    }
    return false;
}

void TFM_AdminNew::OKClick(QObject*) {
    if (!created() || closing() || !OK->enabled()) return;
    ApplyInput in;
    // The limit counts as on only when it was fully read; the check box of an unread limit is
    // ignored.
    in.limitIp = limitRead() && CkBx_ManagerState->checked();
    in.ip1 = Ed_IP1->text();
    in.ip2 = Ed_IP2->text();
    // The VID limit counts only on a device whose manager VLAN read succeeded.
    in.limitVid = vlanIdSupported && CB_LimitVID->checked();
    in.vid = Ed_Vid->text();
    in.vlanState = CB_VLanState->text();
    in.account = typedAccount();
    in.notify = CkBx_LBS->checked();
    in.trapIp = Ed_TrapServIP->text();
    in.trapShown = GB_SNMP->visible();
    // checkApply returns the first failing check; nothing is written then.
    if (auto r = checkApply(in)) {
        refuse(*r);
        return;
    }
    if (in.limitIp)
        for (auto* e : {Ed_IP1, Ed_IP2}) e->setText(writtenAddress(e->text()));

    // Taken before any write, so that a failed account write can put this text back into Ed_Pwd.
    const QString devicePassword = takeNewPassword();
    const std::vector<Write> order =
        writeOrder({managerIpsToWrite != 0, vlanIdSupported != 0, limitRead(), m_trapRead,
                    m_consoleRead.has_value(), m_sshRead.has_value()});
    std::optional<Write> failed;
    {
        // Without a console its timeout stays as the device has it; without the notification the
        // trap server's address is not written.
        HvSendOnly console(consoleRequest->request.varList, {0, 1});
        // send(1, false) keeps the timeout item out of the console write; the trap address (item
        // 0) and the VLAN ID (item 1) are treated the same way below.
        if (chosenConsole() == Console::None) console.send(1, false);
        HvSendOnly trap(trapRequest->request.varList, {0, 1});
        if (!in.notify) trap.send(0, false);
        HvSendOnly vlan(managerVlanRequest->request.varList, {0, 1});
        // With the limit off and Ed_Vid holding "5000", writesVid refuses the ID, so only the
        // limit's flag is written.
        if (!writesVid(in.limitVid, in.vid)) vlan.send(1, false);
        // The three HvSendOnly objects live only until the enclosing block closes, so they cover
        // these writes and not restoreConsoles.
        for (Write w : order) {
            bool ok = false;
            // ok turns true only when write returns true inside guard; anything else stops the
            // loop, and no later write runs.
            guard([&] { ok = write(w); });
            if (!ok) {
                failed = w;
                break;
            }
        }
    }
    if (failed) {
        // Only a failed account write puts back the text taken before the writes.
        if (*failed == Write::Account) Ed_Pwd->setText(devicePassword);
        if (restoresConsoles(*failed)) restoreConsoles();
        UpdateManagerIPFields();
        // After a failure the page stays open and no waiting dialog is shown.
        StatusBar->setSimpleText(kSettingError);
        return;
    }
    UpdateManagerIPFields();
    showWaiting();
}

void TFM_AdminNew::restoreConsoles() {
    // Only what was read goes back; a switch the device did not show was never written.
    if (m_consoleRead) {
        const ConsoleRead read = *m_consoleRead;
        // Each console is restored in its own guard call, so the SSH restore still runs after a
        // failed telnet one.
        guard([&] {
            CB_Telnet->setItemIndex(read.telnet);
            CB_Timeout->setItemIndex(read.timeout);
            consoleRequest->set(true, true);
        });
    }
    if (m_sshRead) {
        const int ssh = *m_sshRead;
        guard([&] {
            CB_SHH->setItemIndex(ssh);
            sshRequest->set(true, true);
        });
    }
    // The buttons show what the device now has.
    ShowConsoleChoice();
}
