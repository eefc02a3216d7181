/*
 * Shows one slot's MAC filter table. LV_StaticPoolSet lists every table row and User_ListView
 * lists the rows in use, and one row at a time is edited through the TFM_MACAddr dialog. The
 * buttons follow tableButtons applied to activity(), which gathers both requests' busy flags, the
 * write in flight, whether the table has been listed, whether a free row exists, and whether a
 * user is selected. A write holds m_writing until OnTableSetDone, and a successful write relists
 * both lists. Closing hides the window and lets Timer1 finish the close once closesNow allows it.
 */
#include "pages/wireless/Filermac.h"

#include "module/AddrCheck.h"
#include "module/Misc.h"
#include "pages/wireless/FilerLayout.h"

using namespace FilerRules;

QPointer<TFM_FilterMAC> FM_FilterMAC;

TFM_FilterMAC::TFM_FilterMAC(TMainForm& mainForm, int slot, QWidget* owner)
    : HvPage(mainForm, owner), m_slot(slot == 2 ? 2 : 1) {
    buildLayout(kFilterMacLayout);
    findControls();
    wireHandlers();
    setResultControl(StatusBar);
    forgetOnEnd(reqTable, reqUsers, m_macAddr);
    FormCreate();
}

TFM_FilterMAC::~TFM_FilterMAC() = default;

void TFM_FilterMAC::findControls() {
    GroupBox1 = control<forms::GroupBox>("GroupBox1");
    User_ListView = control<forms::ListView>("User_ListView");
    LV_StaticPoolSet = control<forms::ListView>("LV_StaticPoolSet");
    Bt_Add = control<forms::Button>("Bt_Add");
    Bt_Set = control<forms::Button>("Bt_Set");
    Bt_Del = control<forms::Button>("Bt_Del");
    Bt_Rfrsh = control<forms::Button>("Bt_Rfrsh");
    StatusBar = control<forms::StatusBar>("StatusBar");
    // The kit's timer has no meta-object of its own: find it by name, then check what it is.
    Timer1 = dynamic_cast<forms::Timer*>(findChild<QObject*>(QStringLiteral("Timer1")));
}

void TFM_FilterMAC::wireHandlers() {
    // Before the requests: the list bindings keep the selection handler they find and call it.
    Bt_Add->OnClick = [this](QObject* s) { Bt_AddClick(s); };
    Bt_Set->OnClick = [this](QObject* s) { Bt_SetClick(s); };
    Bt_Del->OnClick = [this](QObject* s) { Bt_DelClick(s); };
    Bt_Rfrsh->OnClick = [this](QObject* s) { Bt_RfrshClick(s); };
    User_ListView->OnSelectItem = [this](QObject* s, forms::ListItem* item, bool selected) {
        User_ListViewSelectItem(s, item, selected);
    };
    OnCloseQuery = [this](QObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    Timer1->OnTimer = [this](QObject* s) { Timer1Timer(s); };
}

void TFM_FilterMAC::FormCreate() {
    create([this] { buildRequests(); }, {Bt_Add, Bt_Set, Bt_Del, Bt_Rfrsh});
}

void TFM_FilterMAC::buildRequests() {
    // Slot 2 works on table kMibT024 and every other slot on kMibT023.
    const MibObjectDef* table = m_slot == 2 ? kMibT024 : kMibT023;
    reqTable = makeRequest(table, MVT_FMV, 1, false);
    reqTable->onAsyncGetDone = [this](HvSNMPRequest2Controls* s, HvSNMPError* e) { OnTableGetDone(s, e); };
    reqTable->onAsyncSetDone = [this](HvSNMPRequest2Controls* s, HvSNMPError* e) { OnTableSetDone(s, e); };
    reqTable->setListView(LV_StaticPoolSet, true);
    reqTable->setStatusBar(StatusBar);
    // Every action stays disabled until the table walk completes; OnTableGetDone enables them
    // again through updateButtons.
    for (auto* b : {Bt_Set, Bt_Del, Bt_Rfrsh, Bt_Add}) b->setEnabled(false);
    StatusBar->setSimpleText(kListing);
    reqTable->get();

    // The dialog's index label and MAC edit are bound to items 0 and 1 of the table request, so
    // they carry the row that request works on.
    m_macAddr = keepDialog(std::make_unique<TFM_MACAddr>(*this));
    FM_MACAddr = m_macAddr;
    reqTable->addLabel(0, m_macAddr->LA_Index);
    reqTable->addEdit(1, "%h", {m_macAddr->Ed_MACAddr});

    // The user list reads the same table with MVT_UMV and stops at the zero MAC. Its completion
    // only refreshes the buttons.
    auto users = std::make_unique<New_req2Edit>(this);
    users->request.varList = HvSNMPVarList(table, MVT_UMV, 1);
    users->mode = 1;
    users->stopValue = kZeroMac.toStdString();
    users->setListView(User_ListView, false);
    users->setStatusBar(StatusBar);
    users->onAsyncGetDone = [this](HvSNMPRequest2Controls*, HvSNMPError*) { updateButtons(); };
    reqUsers = keepRequest(std::move(users));
    reqUsers->get();
}

bool TFM_FilterMAC::requestsBusy() const {
    return (reqTable && reqTable->busy) || (reqUsers && reqUsers->busy);
}

// One entry per table row, in list order: the caption and the first sub-item. An entry's position
// is the row index that loadRow selects.
std::vector<MacRow> TFM_FilterMAC::macRows() const {
    std::vector<MacRow> rows;
    for (int i = 0; i < LV_StaticPoolSet->itemCount(); ++i)
        rows.push_back({LV_StaticPoolSet->item(i)->caption(), LV_StaticPoolSet->item(i)->subItem(0)});
    return rows;
}

TableActivity TFM_FilterMAC::activity() const {
    TableActivity a;
    a.tableBusy = reqTable && reqTable->busy;
    a.usersBusy = reqUsers && reqUsers->busy;
    a.writing = m_writing;
    a.tableListed = m_tableListed;
    a.freeRow = freeRow(macRows()).has_value();
    a.userRowSelected = User_ListView->selected() != nullptr;
    return a;
}

void TFM_FilterMAC::updateButtons() {
    // A window whose creation failed keeps its actions disabled.
    if (!created() || closing()) return;
    const TableButtons b = tableButtons(activity());
    Bt_Add->setEnabled(b.add);
    Bt_Set->setEnabled(b.set);
    Bt_Del->setEnabled(b.del);
    Bt_Rfrsh->setEnabled(b.refresh);
}

void TFM_FilterMAC::OnTableGetDone(HvSNMPRequest2Controls*, HvSNMPError* error) {
    // A failed walk's result line the library has put into the status bar; a finished one's replaces
    // "Listing data ... ".
    if (error && error->code == 0) StatusBar->setSimpleText(QString::fromStdString(error->message));
    // The table counts as listed when there is no error or the error code is 0.
    m_tableListed = !error || error->code == 0;
    updateButtons();
}

// After a failed write, only the buttons are refreshed. After a successful one, both lists are
// read again so they show the row just written.
void TFM_FilterMAC::OnTableSetDone(HvSNMPRequest2Controls*, HvSNMPError* error) {
    m_writing = false;
    if (error && error->code != 0) {
        updateButtons();
        return;
    }
    relist();
}

// Until the new walk completes, m_tableListed is false. The user list is emptied and its row
// counter reset to 1 before it is read again. The buttons are refreshed whether or not guarded ran
// the reads.
void TFM_FilterMAC::relist() {
    m_tableListed = false;
    guarded([this] {
        StatusBar->setSimpleText(kListing);
        reqTable->get();
        User_ListView->clearItems();
        reqUsers->rowCounter = 1;
        reqUsers->get();
    });
    updateButtons();
}

void TFM_FilterMAC::User_ListViewSelectItem(QObject*, forms::ListItem*, bool) {
    updateButtons();
}

// Clearing the selection first makes selecting the row a change even when that row was already
// selected.
void TFM_FilterMAC::loadRow(int row) {
    LV_StaticPoolSet->setSelected(nullptr);
    LV_StaticPoolSet->setSelected(LV_StaticPoolSet->item(row));
}

// Returns nullopt when no user is selected; otherwise the table row that rowOfMac finds for the
// user's MAC in sub-item 0.
std::optional<int> TFM_FilterMAC::selectedUserRow() const {
    forms::ListItem* user = User_ListView->selected();
    if (!user) return std::nullopt;
    return rowOfMac(macRows(), user->subItem(0));
}

void TFM_FilterMAC::Bt_AddClick(QObject*) {
    // The button rule is checked again here, so a click that arrives after the state has changed
    // does nothing.
    if (!created() || closing() || !tableButtons(activity()).add) return;
    const auto row = freeRow(macRows());
    if (!row) return;
    loadRow(*row);
    m_macAddr->setCaption(kAddingCaption);
    m_macAddr->Ed_MACAddr->setMaxLength(kMacLength);
    m_macAddr->showModal();
}

void TFM_FilterMAC::Bt_SetClick(QObject*) {
    if (!created() || closing() || !tableButtons(activity()).set) return;
    const auto row = selectedUserRow();
    if (!row) return;
    loadRow(*row);
    m_macAddr->setCaption(kSettingCaption);
    m_macAddr->showModal();
}

// Deleting writes kZeroMac into the selected user's row without opening the dialog.
void TFM_FilterMAC::Bt_DelClick(QObject*) {
    if (!created() || closing() || !tableButtons(activity()).del) return;
    const auto row = selectedUserRow();
    if (!row) return;
    loadRow(*row);
    m_macAddr->Ed_MACAddr->setText(kZeroMac);
    writeMacRow();
}

bool TFM_FilterMAC::writeMacRow() {
    if (!created() || closing() || m_writing || requestsBusy() || !LV_StaticPoolSet->selected()) return false;
    // From here until the completion no other write may choose a row: the lists still show the row
    // this one fills as free.
    m_writing = true;
    updateButtons();
    const bool sent = guarded([this] { reqTable->set(false, true); });
    // When guarded reports that the write did not go out, no completion will clear the flag, so it
    // is cleared here.
    if (!sent) {
        m_writing = false;
        updateButtons();
    }
    return sent;
}

void TFM_FilterMAC::Bt_RfrshClick(QObject*) {
    if (!created() || closing()) return;
    // When refreshRestarts refuses, only Set and Delete are disabled; Add and Refresh keep their
    // state.
    if (!refreshRestarts(activity())) {
        Bt_Set->setEnabled(false);
        Bt_Del->setEnabled(false);
        return;
    }
    relist();
}

void TFM_FilterMAC::FormCloseQuery(QObject*, bool& canClose) {
    hide();
    if (!closesNow(requestsBusy(), m_closeTicks)) {
        // The modal loop goes on under the hidden window; the timer closes it once the answers still
        // out have come, well or not, or once it has waited long enough.
        canClose = false;
        Timer1->setEnabled(true);
        return;
    }
    closeRequests();
    canClose = true;
}

void TFM_FilterMAC::Timer1Timer(QObject*) {
    // Each tick adds one to the count that closesNow weighs. close() runs FormCloseQuery again
    // with the count unchanged, and that path closes the requests.
    ++m_closeTicks;
    if (!closesNow(requestsBusy(), m_closeTicks)) return;
    Timer1->setEnabled(false);
    close();
}
