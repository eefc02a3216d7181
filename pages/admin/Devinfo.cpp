/*
 * Shows, without writing anything back, what the device reports of itself and of each radio whose
 * tab is visible. The constructor finds the controls, wires the two Refresh buttons and runs the
 * creation step. That step builds one request per visible radio and one for the device, and binds
 * each request to its six edits in order. The first radio's request is built synchronous, so the
 * super-mode text can be worked out from its answer straight away; the other two reads are built
 * asynchronous. Each Refresh re-reads its radio under the page's guard.
 */
#include "pages/admin/Devinfo.h"

#include "module/Main.h"
#include "module/Misc.h"
#include "pages/admin/DevinfoLayout.h"
#include "pages/admin/DevinfoRules.h"

QPointer<TFM_DevInfo> FM_DevInfo;

TFM_DevInfo::TFM_DevInfo(TMainForm& mainForm, QWidget* owner) : HvPage(mainForm, owner) {
    buildLayout(kDevInfoLayout);
    PC_WirlessTraffic = control<forms::PageControl>("PC_WirlessTraffic");
    TabSheetA = control<forms::TabSheet>("TabSheetA");
    TabSheetG = control<forms::TabSheet>("TabSheetG");
    StatusBar = control<forms::StatusBar>("StatusBar");
    Ed_SSIDa = control<forms::Edit>("Ed_SSIDa");
    Ed_Channela = control<forms::Edit>("Ed_Channela");
    Ed_SupModa = control<forms::Edit>("Ed_SupModa");
    Ed_SupModusa = control<forms::Edit>("Ed_SupModusa");
    Ed_DatRata = control<forms::Edit>("Ed_DatRata");
    Ed_SecLevAutha = control<forms::Edit>("Ed_SecLevAutha");
    Ed_SecLevPria = control<forms::Edit>("Ed_SecLevPria");
    Bt_Refa = control<forms::Button>("Bt_Refa");
    Ed_SSIDg = control<forms::Edit>("Ed_SSIDg");
    Ed_Channelg = control<forms::Edit>("Ed_Channelg");
    Ed_SupModg = control<forms::Edit>("Ed_SupModg");
    Ed_DatRatg = control<forms::Edit>("Ed_DatRatg");
    Ed_SecLevAuthg = control<forms::Edit>("Ed_SecLevAuthg");
    Ed_SecLevPrig = control<forms::Edit>("Ed_SecLevPrig");
    Bt_Refg = control<forms::Button>("Bt_Refg");
    Ed_Firmware = control<forms::Edit>("Ed_Firmware");
    Ed_Mac = control<forms::Edit>("Ed_Mac");
    Ed_GetIP = control<forms::Edit>("Ed_GetIP");
    Ed_IPaddr = control<forms::Edit>("Ed_IPaddr");
    Ed_SubMask = control<forms::Edit>("Ed_SubMask");
    Ed_Gate = control<forms::Edit>("Ed_Gate");
    Bt_Refa->OnClick = [this](QObject* s) { Bt_RefaClick(s); };
    Bt_Refg->OnClick = [this](QObject* s) { Bt_RefgClick(s); };
    setResultControl(StatusBar);
    FormCreate();
}

// Edit i of the list is bound as text to item i of the object. For a radio this puts the SSID at
// item 0 and the privacy level at item 5. kind and synchronous are passed to makeRequest
// unchanged.
HvSNMPRequest2Edits* TFM_DevInfo::boundRequest(const MibObjectDef* table, uint8_t kind, bool synchronous,
                                               std::initializer_list<forms::Edit*> edits) {
    HvSNMPRequest2Edits* r = makeRequest(table, kind, 0, synchronous);
    // What the device reports of itself: the page writes nothing.
    r->background = true;
    int item = 0;
    for (forms::Edit* e : edits) r->addEdit(item++, "%s", {e});
    r->setStatusBar(StatusBar);
    return r;
}

void TFM_DevInfo::FormCreate() {
    create([this] { buildRequests(); }, {Bt_Refa, Bt_Refg});
}

void TFM_DevInfo::buildRequests() {
    // The radios' and the device's reads go out together, each taken in this order.
    readTogether({[this]() -> HvSNMPRequest2Edits* {
                      // A hidden tab builds no request, so reqRadioA stays null, and each later
                      // use of it checks for that.
                      if (!TabSheetA->tabVisible()) return nullptr;
                      TabSheetA->setCaption(QString::fromStdString(BandNameA));
                      return reqRadioA = boundRequest(
                                 kMibT052, MVT_SV, true,
                                 {Ed_SSIDa, Ed_Channela, Ed_SupModa, Ed_DatRata, Ed_SecLevAutha, Ed_SecLevPria});
                  },
                  [this]() -> HvSNMPRequest2Edits* {
                      if (!TabSheetG->tabVisible()) return nullptr;
                      return reqRadioG = boundRequest(
                                 kMibT053, MVT_SV, false,
                                 {Ed_SSIDg, Ed_Channelg, Ed_SupModg, Ed_DatRatg, Ed_SecLevAuthg, Ed_SecLevPrig});
                  },
                  // The device's own settings are scalars; the radios' objects are rows of their slot.
                  [this] {
                      return reqDevice = boundRequest(kMibT051, SVT_SV, false,
                                                      {Ed_Firmware, Ed_Mac, Ed_GetIP, Ed_IPaddr, Ed_SubMask, Ed_Gate});
                  }});
    if (reqRadioA) {
        // This radio's request is the one built synchronous, so get() returns with Ed_SupModa and
        // Ed_Channela already filled. readOk, those two texts, the main form's turbo-mode text and
        // whether the second radio's tab shows together decide the super-mode text.
        const bool readOk = reqRadioA->get();
        Ed_SupModusa->setText(
            DevinfoRules::superModeShown({readOk, mainForm().ED_Turbomode->text(), Ed_SupModa->text(),
                                          Ed_Channela->text(), TabSheetG->tabVisible()}));
    }
    if (reqRadioG) reqRadioG->get();
    // Unlike the radios' makers, the device's maker has no visibility check, and its read is not
    // guarded by a null test here.
    reqDevice->get();
}

void TFM_DevInfo::Bt_RefaClick(QObject*) {
    // Ed_SupModusa keeps the text worked out when the page opened.
    guarded([this] {
        if (reqRadioA) reqRadioA->get();
    });
}

void TFM_DevInfo::Bt_RefgClick(QObject*) {
    // Live while the slot is read: the read under way brings its values.
    guarded([this] {
        if (reqRadioG && !reqRadioG->busy) reqRadioG->get();
    });
}
