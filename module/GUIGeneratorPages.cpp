// The generic page builder's page frames: the editor page over scalar rows and the table page whose
// rows are added, edited and deleted through dialogs over the same request.
#include "module/GUIGenerator.h"

#include <QMouseEvent>

#include <algorithm>

#include "library/HvException.h"
#include "module/HvPage.h"
#include "module/SendFlags.h"

namespace {

// Height of the page's own message panel; SetContent adds it, with the second splitter's handle,
// to the content's height, and Splitter2 is given exactly this much at the bottom.
constexpr int kMsgHeight = 50;
// Handle widths of the two splitters; SetContent adds kSplitter1 between the content and the
// button column when it works out the page's width.
constexpr int kSplitter1 = 3;
constexpr int kSplitter2 = 5;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The request's mode for one write, given back whatever the write does.
class SynchronousScope {
public:
    // Keeps the request's mode while the scope lives and sets it to 0; the destructor puts the
    // kept mode back even when the write throws, which is why SetCheckedClick and DeleteClick open
    // one around each set.
    explicit SynchronousScope(HvSNMPRequest2Controls& r) : m_r(r), m_mode(r.mode) { r.mode = 0; }
    ~SynchronousScope() { m_r.mode = m_mode; }
    // Not copyable, so the kept mode is written back exactly once.
    SynchronousScope(const SynchronousScope&) = delete;
    SynchronousScope& operator=(const SynchronousScope&) = delete;

private:
    HvSNMPRequest2Controls& m_r;
    uint8_t m_mode;
};

// The text of a list row's column.
QString cell(const forms::ListItem& row, std::ptrdiff_t column) {
    // Column 0 is the row's caption and column c beyond it is sub-item c - 1; for example, column
    // 2 reads subItem(1).
    return column == 0 ? row.caption() : row.subItem(static_cast<int>(column - 1));
}

}  // namespace

// ---- TListViewPanel -------------------------------------------------------------------------------

TListViewPanel::TListViewPanel(QWidget* parent) : forms::Panel(parent) {
    List = new forms::ListView(this);
    List->setReadOnly(true);
    List->setRowSelect(true);
    List->setGridLines(true);
    List->setHideSelection(false);
}

void TListViewPanel::resizeEvent(QResizeEvent* event) {
    forms::Panel::resizeEvent(event);
    // The list always fills the whole panel.
    List->setBounds(0, 0, width(), height());
}

// ---- TSNMPPanel -----------------------------------------------------------------------------------

TSNMPPanel::TSNMPPanel(QWidget* parent, HvSNMPRequest2Edits* request, TMsgPanel* sharedMsg)
    : forms::Panel(parent), m_request(request), m_sharedMsg(sharedMsg != nullptr) {
    // Splitter1 holds the client panel on the left and the buttons on the right; Splitter2 lives
    // inside the client panel and stacks the content over the messages.
    Splitter1 = new forms::Splitter(this);
    Splitter1->setOrientation(Qt::Horizontal);
    Splitter1->setHandleWidth(kSplitter1);
    Splitter1->setChildrenCollapsible(false);
    ClientPanel = new TFillPanel(Splitter1);
    CtrlBtns = new TCtrlBtnPanel(Splitter1);
    Splitter1->addWidget(ClientPanel);
    Splitter1->addWidget(CtrlBtns);
    // Only the client panel takes extra width when the page grows; the button column keeps its own
    // width.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter2 = new forms::Splitter(ClientPanel);
    Splitter2->setOrientation(Qt::Vertical);
    Splitter2->setHandleWidth(kSplitter2);
    Splitter2->setChildrenCollapsible(false);
    ClientPanel->setFill(Splitter2);
    // A shared message panel is not added to Splitter2: it stays where its owner put it, so
    // Splitter2 holds only the content.
    if (sharedMsg) {
        Msg = sharedMsg;
    } else {
        Msg = new TMsgPanel(Splitter2);
        Splitter2->addWidget(Msg);
    }
    // The request writes its messages into whichever memo this page shows, the shared one
    // included.
    m_request->setMessagePanel(Msg->Messages);
    CtrlBtns->RefreshBtn->OnClick = [this](QObject*) { RefreshClick(); };
    CtrlBtns->CloseBtn->OnClick = [this](QObject*) { CloseClick(); };
    // The busy handler is chained: the new one runs the previous handler first and then holds or
    // frees this page's inputs. The QPointer keeps it from touching a panel that is already gone.
    // Panels over one request must be destroyed in the reverse order of their construction, or the
    // handler a destructor restores would be a dead one.
    m_busyBefore = request->busy.onChange;
    request->busy.onChange = [self = QPointer<TSNMPPanel>(this), before = m_busyBefore, request] {
        if (before) before();
        if (self) self->holdInputs(request->busy);
    };
}

TSNMPPanel::~TSNMPPanel() {
    m_request->busy.onChange = m_busyBefore;
}

// Every input held by the last call is freed first, so calling twice with true never holds a
// control twice, and false frees everything.
void TSNMPPanel::holdInputs(bool held) {
    for (const QPointer<QWidget>& w : m_held)
        if (w) dynamic_cast<forms::Control*>(w.data())->setHeld(false);
    m_held.clear();
    if (!held) return;
    // What the user types, chooses or clicks on this page, not on a dialog it opened; Close always
    // works.
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* control = dynamic_cast<forms::Control*>(w);
        // Children whose window differs from the page's are skipped: a dialog the page opened has
        // a window of its own and stays usable while the page is held.
        if (!control || control->asWidget() != w || w->window() != window() || w == CtrlBtns->CloseBtn)
            continue;
        // Only input kinds are held; labels, panels and splitters are left alone.
        if (!dynamic_cast<forms::Button*>(w) && !dynamic_cast<forms::Edit*>(w) &&
            !dynamic_cast<forms::ComboBox*>(w) && !dynamic_cast<forms::CheckBox*>(w) &&
            !dynamic_cast<forms::ListView*>(w))
            continue;
        control->setHeld(true);
        m_held.emplace_back(w);
    }
}

// Puts the content above the messages and sizes the page to it. For example, with content 300 x
// 200 and a button column 110 wide: width 300 + 3 + 110 = 413, messages 5 + 50 = 55, height
// max(255, 360) = 360, and the splitter sizes become {305, 50}. With a shared panel the height is
// max(200, 360) = 360 and Splitter2 gets {360}.
void TSNMPPanel::SetContent(QWidget* content) {
    m_content = content;
    Splitter2->insertWidget(0, content);
    Splitter2->setStretchFactor(0, 1);
    content->show();
    const int width = content->width() + kSplitter1 + CtrlBtns->width();
    const int messages = m_sharedMsg ? 0 : kSplitter2 + kMsgHeight;
    const int height = std::max(content->height() + messages, 360);
    resize(width, height);
    if (m_sharedMsg)
        Splitter2->setSizes({height});
    else
        Splitter2->setSizes({height - messages, kMsgHeight});
}

// Splitter1 always covers the whole page.
void TSNMPPanel::resizeEvent(QResizeEvent* event) {
    forms::Panel::resizeEvent(event);
    Splitter1->setBounds(0, 0, width(), height());
}

// For example, a form with a 400 x 300 client area and a 413 x 360 page gets a 413 x 360 client
// area; a page of 900 x 600 is held to 800 x 550.
void TSNMPPanel::AttachToForm(forms::Form* form) {
    m_host = form;
    setParent(form);
    form->setPosition(forms::Form::Position::MainFormCenter);
    const int w = std::min(800, std::max(form->clientWidth(), width()));
    const int h = std::min(550, std::max(form->clientHeight(), height()));
    form->setClientSize(w, h);
    setBounds(0, 0, w, h);
    show();
    // The form's earlier resize handler is kept and runs after the page has been refitted to the
    // new client size.
    auto previous = form->OnResize;
    form->OnResize = [this, form, previous](QObject* sender) {
        setBounds(0, 0, form->clientWidth(), form->clientHeight());
        if (previous) previous(sender);
    };
}

// A std::exception from the read goes into the message memo and is not passed on to the caller.
void TSNMPPanel::RefreshClick() {
    try {
        m_request->get();
    } catch (const std::exception& e) {
        Msg->Messages->addLine(QString::fromUtf8(e.what()));
    }
}

void TSNMPPanel::CloseClick() {
    // Close works only after AttachToForm has given the page a host.
    if (!m_host) throw HvException("Please initial close form");
    m_host->close();
}

// ---- TSNMPEditorPanel -----------------------------------------------------------------------------

TSNMPEditorPanel::TSNMPEditorPanel(QWidget* parent, HvSNMPRequest2Edits* request, bool withEdits,
                                   TMsgPanel* sharedMsg)
    : TSNMPPanel(parent, request, sharedMsg) {
    // The buttons are wired before the withEdits test, so a table page built with withEdits false
    // still has them wired.
    CtrlBtns->SetCheckedBtn->OnClick = [this](QObject*) { SetCheckedClick(); };
    CtrlBtns->CheckAllBtn->OnClick = [this](QObject*) { CheckAllClick(); };
    CtrlBtns->ClearChecksBtn->OnClick = [this](QObject*) { ClearChecksClick(); };
    // Without edits the constructor stops here: no content is set and ArrangeCtrlBtn, which would
    // throw on a null Edits, is not called. The subclass supplies the content.
    if (!withEdits) return;
    Edits = new TEditsPanel(this);
    Edits->OnChecksChanged = [this](bool any) { CtrlBtns->SetCheckedBtn->setEnabled(any); };
    Edits->SetRequest(request);
    SetContent(Edits);
    // Inside this constructor the virtual call resolves to TSNMPEditorPanel's own version, even
    // when a subclass is being built.
    ArrangeCtrlBtn();
}

void TSNMPEditorPanel::SetEditWidth(int width) {
    if (!Edits) return;
    Edits->SetEditWidth(width);
    // SetContent runs again so the page takes the new width of the rows.
    SetContent(Edits);
}

void TSNMPEditorPanel::ArrangeCtrlBtn() {
    if (!Edits) throw HvException("TEditsPanel:ArrangeCtrlBtn - EditCtrl is NULL!");
    TCtrlBtnPanel& b = *CtrlBtns;
    b.CaptionLabel->setVisible(false);
    b.Counter->setVisible(false);
    b.RefreshBtn->setVisible(true);
    b.EditBtn->setVisible(false);
    b.AddBtn->setVisible(false);
    b.DeleteBtn->setVisible(false);
    b.CloseBtn->setVisible(true);
    // Set, Check all and Clear checks are shown only when at least one row is neither read-only
    // nor a key; otherwise the page offers only Refresh and Close.
    bool anyWritable = false;
    for (int32_t i = 0; i < static_cast<int32_t>(Edits->vars().size()); ++i)
        anyWritable = anyWritable || (!Edits->IsReadOnly(i) && !Edits->IsKey(i));
    for (forms::Button* w : {b.SetCheckedBtn, b.CheckAllBtn, b.ClearChecksBtn}) w->setVisible(anyWritable);
    b.ArrangeCtrlBtn();
}

bool TSNMPEditorPanel::SetCheckedClick() {
    HvSNMPRequest2Edits* r = request();
    // The walk under way owns the request's flags and mode.
    if (!Edits || r->busy) return false;
    const auto& vars = Edits->vars();
    // Nothing is sent if any checked row, or any row listed in requiredRows, is empty; the add
    // dialog lists its key rows there.
    for (int32_t i = 0; i < static_cast<int32_t>(vars.size()); ++i) {
        const bool checked = vars[static_cast<size_t>(i)].check->checked();
        const bool required =
            std::find(Edits->requiredRows.begin(), Edits->requiredRows.end(), i) != Edits->requiredRows.end();
        if ((checked || required) && Edits->IsVarEmpty(i)) {
            forms::Application::messageBox(this, QStringLiteral("Some items are empty!"),
                                           QStringLiteral("Warning"));
            return false;
        }
    }
    // Only the checked rows go out, a secret the device shows masked never; every mark and the mode
    // are given back whatever happens, so the next read takes every object again.
    std::vector<bool> sent(vars.size());
    for (int32_t i = 0; i < static_cast<int32_t>(vars.size()); ++i)
        sent[static_cast<size_t>(i)] = vars[static_cast<size_t>(i)].check->checked() && !Edits->IsMasked(i);
    bool ok = true;
    // When no row is to be sent, no write happens and ok stays true, so a hosting dialog still
    // closes with OK.
    if (std::find(sent.begin(), sent.end(), true) != sent.end()) {
        // The send marks are taken before the mode scope, so they are given back after the mode,
        // in the reverse order of declaration.
        HvSendOnly only(r->request.varList, sent);
        SynchronousScope sync(*r);
        if (addsRow) {
            // A new row has no list row behind it: its keys are what the user typed.
            r->readControls(-1);
            // The first keyCount rows are taken as the key rows, in the same order as the
            // request's variables; a key row that is not an edit keeps the value read by
            // readControls.
            for (int32_t k = 0; k < r->request.varList.keyCount(); ++k)
                if (auto* key = dynamic_cast<forms::Edit*>(vars[static_cast<size_t>(k)].control))
                    r->request.varList.item(k).value = key->text().toStdString();
            ok = r->set(false, false);
        } else {
            ok = r->set(false, true);
        }
    }
    // Only a modal host is closed, and only by a panel that an add or edit dialog marked with
    // closesHostOnSet.
    if (ok && closesHostOnSet && host() && host()->modal()) host()->setModalResult(forms::mrOk);
    return ok;
}

void TSNMPEditorPanel::CheckAllClick() {
    if (!Edits) return;
    // Read-only, key and hidden rows are never checked; ClearChecksClick, by contrast, unchecks
    // every row.
    for (int32_t i = 0; i < static_cast<int32_t>(Edits->vars().size()); ++i)
        if (!Edits->IsReadOnly(i) && !Edits->IsKey(i) && !Edits->IsHidden(i))
            Edits->vars()[static_cast<size_t>(i)].check->setChecked(true);
}

void TSNMPEditorPanel::ClearChecksClick() {
    if (!Edits) return;
    for (const UISnmpVar& v : Edits->vars()) v.check->setChecked(false);
}

// ---- TSNMPListViewPanel ---------------------------------------------------------------------------

TSNMPListViewPanel::TSNMPListViewPanel(QWidget* parent, HvSNMPRequest2Edits* request)
    : TSNMPEditorPanel(parent, request, false) {
    ListPanel = new TListViewPanel(this);
    // The list columns are built before the width is worked out from their captions.
    request->setListView(ListPanel->List, false);
    request->buildListColumns();
    int chars = 0;
    for (int c = 0; c < ListPanel->List->columnCount(); ++c)
        chars += ListPanel->List->columnCaption(c).size();
    // About 8 pixels per caption character plus 10. Captions of 5, 4 and 6 characters give 8 * 15
    // + 10 = 130; 60 characters would give 490, which is held to 450.
    const int width = std::min(450, 8 * chars + 10);
    ListPanel->resize(width, 350);
    ListPanel->List->setBounds(0, 0, width, 350);
    // The hint follows the mouse over the rows, without a button held.
    ListPanel->List->viewport()->setMouseTracking(true);
    // Mouse events over the rows arrive at the viewport, not at the list itself, so the filter is
    // installed there.
    ListPanel->List->viewport()->installEventFilter(this);
    CtrlBtns->AddBtn->OnClick = [this](QObject*) { AddClick(); };
    CtrlBtns->EditBtn->OnClick = [this](QObject*) { EditClick(); };
    CtrlBtns->DeleteBtn->OnClick = [this](QObject*) { DeleteClick(); };
    // The list's earlier selection handler is kept and runs first; then the Edit and Delete
    // buttons and the counter follow the selection.
    auto previous = ListPanel->List->OnSelectItem;
    ListPanel->List->OnSelectItem = [this, previous](QObject* s, forms::ListItem* item, bool selected) {
        if (previous) previous(s, item, selected);
        listChanged();
    };
    // The counter follows the rows a walk brings, also when it ends later than the read's call.
    auto previousDone = request->onAsyncGetDone;
    // The earlier done handler runs first; then the counter is updated and a row waiting from an
    // add is looked for.
    request->onAsyncGetDone = [this, previousDone](HvSNMPRequest2Controls* sender, HvSNMPError* error) {
        if (previousDone) previousDone(sender, error);
        listChanged();
        selectPendingRow();
    };
    SetContent(ListPanel);
    // In this constructor ArrangeCtrlBtn resolves to the table page's version, which does not need
    // Edits.
    ArrangeCtrlBtn();
}

bool TSNMPListViewPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched == ListPanel->List->viewport()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        ListMouseMove(ListPanel->List, at.x(), at.y());
    }
    // The event is only watched, never consumed.
    return TSNMPEditorPanel::eventFilter(watched, event);
}

void TSNMPListViewPanel::ListMouseMove(QObject*, int x, int y) {
    forms::ListView* list = ListPanel->List;
    auto* row = static_cast<forms::ListItem*>(list->itemAt(x, y));
    const QString hint = row ? RowHint(row->index()) : QString();
    // The tooltip is set only when the hint changes; a point with no row under it clears the
    // tooltip.
    if (list->toolTip() != hint) list->setToolTip(hint);
}

void TSNMPListViewPanel::listChanged() {
    // Edit and Delete are enabled only while a row is selected; the counter shows how many rows
    // the list holds.
    const bool selected = ListPanel->List->selected() != nullptr;
    CtrlBtns->EditBtn->setEnabled(selected);
    CtrlBtns->DeleteBtn->setEnabled(selected);
    CtrlBtns->Counter->setCaption(QString::number(ListPanel->List->itemCount()));
}

// Does not call the base version, which would throw on a page without Edits.
void TSNMPListViewPanel::ArrangeCtrlBtn() {
    TCtrlBtnPanel& b = *CtrlBtns;
    b.CaptionLabel->setVisible(true);
    b.Counter->setVisible(true);
    b.RefreshBtn->setVisible(true);
    b.EditBtn->setVisible(true);
    b.EditBtn->setEnabled(false);
    b.DeleteBtn->setEnabled(false);
    b.SetCheckedBtn->setVisible(false);
    // Add and Delete stay hidden until SetAddStatus and SetDeleteStatus name a status column.
    b.AddBtn->setVisible(ListPanel->addColumn >= 0);
    b.DeleteBtn->setVisible(ListPanel->deleteColumn >= 0);
    b.CheckAllBtn->setVisible(false);
    b.ClearChecksBtn->setVisible(false);
    b.CloseBtn->setVisible(true);
    b.ArrangeCtrlBtn();
}

namespace {

bool optionHasValue(const HvSNMPVarList& list, int32_t column, const QString& value) {
    // A column outside the request's variables never matches. A variable with no option list
    // accepts any value; otherwise the value must equal one option's text, ignoring case.
    if (column < 0 || column >= list.count()) return false;
    const HvOptionList* options = list.item(column).optionList;
    if (!options) return true;
    for (int32_t i = 0; i < options->count(); ++i)
        if (q(options->GetItem(i).text).compare(value, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

void TSNMPListViewPanel::SetAddStatus(int32_t column, const QString& value) {
    // A wrong value throws before anything changes; a good one re-arranges the buttons, so Add
    // appears.
    if (!optionHasValue(request()->request.varList, column, value))
        throw HvException("TSNMPListViewPanel::SetAddStatus - Wrong AddStatusValue:" + value.toStdString());
    ListPanel->addColumn = column;
    ListPanel->addValue = value;
    ArrangeCtrlBtn();
}

void TSNMPListViewPanel::SetDeleteStatus(int32_t column, const QString& value) {
    if (!optionHasValue(request()->request.varList, column, value))
        throw HvException("TSNMPListViewPanel::SetDeleteStatus - Wrong DeleteStatusValue:" +
                          value.toStdString());
    ListPanel->deleteColumn = column;
    ListPanel->deleteValue = value;
    ArrangeCtrlBtn();
}

// For example, a row under columns Index and Name gives "Index: 3" and "Name: eth0" on two lines;
// a row index with no item gives an empty hint.
QString TSNMPListViewPanel::RowHint(int32_t row) const {
    forms::ListItem* item = ListPanel->List->item(row);
    if (!item) return {};
    QStringList parts;
    for (int c = 0; c < ListPanel->List->columnCount(); ++c)
        parts << ListPanel->List->columnCaption(c) + QStringLiteral(": ") + cell(*item, c);
    return parts.join(QLatin1Char('\n'));
}

void TSNMPListViewPanel::BeforeAdd(TEditsPanel& edits) {
    edits.ClearAll();
}

void TSNMPListViewPanel::AfterAdd(bool added, const std::vector<QString>& keys) {
    // The pending keys are cleared first, so a cancelled add leaves no old row to be selected.
    m_selectKeys.clear();
    if (!added) return;
    m_selectKeys = keys;
    // If the read that followed the dialog is still running, selectPendingRow keeps the keys and
    // the done handler tries again when the rows are in.
    selectPendingRow();
}

void TSNMPListViewPanel::selectPendingRow() {
    // While busy, the keys are kept for the done handler; with no keys there is nothing to look
    // for.
    if (m_selectKeys.empty() || request()->busy) return;
    const auto& layout = request()->rowLayout();
    forms::ListView* list = ListPanel->List;
    for (int r = 0; r < list->itemCount(); ++r) {
        bool same = true;
        for (size_t k = 0; k < m_selectKeys.size() && same; ++k) {
            const auto key = static_cast<int32_t>(k);
            // A key without a column matches no row, not even with an empty key.
            same = std::find(layout.begin(), layout.end(), key) != layout.end() &&
                   HvWalkedCell(*request(), *list->item(r), key) == m_selectKeys[k];
        }
        // Only the first matching row is selected.
        if (same) {
            list->setItemIndex(r);
            break;
        }
    }
    // One look once the rows are in: a row the device did not list is not looked for later.
    m_selectKeys.clear();
}

bool TSNMPListViewPanel::runRowDialog(bool adding, std::vector<QString>* keys) {
    // The dialog is this panel's: it and its panel are gone when it has closed, and its bindings are
    // taken off the request with them. The page's messages come back to the page's own panel.
    forms::ResultSink* pageMessages = request()->resultControl();
    int result = forms::mrNone;
    {
        // The dialog and its panel live only in this block; the panel is destroyed first, which
        // gives the request back the page's busy handler before the dialog goes.
        forms::Form dialog(this);
        dialog.setCaption((host() ? host()->caption() : QString()) +
                          (adding ? QStringLiteral(" (Add)") : QString()));
        dialog.setBorderStyle(forms::Form::BorderStyle::Single);
        TSNMPEditorPanel panel(&dialog, request());
        panel.closesHostOnSet = true;
        TEditsPanel& edits = *panel.Edits;
        if (adding) {
            panel.addsRow = true;
            BeforeAdd(edits);
            // Every key row becomes required, so an add with an empty key stops at the warning.
            for (int32_t k = 0; k < request()->request.varList.keyCount(); ++k) edits.requiredRows.push_back(k);
            for (int32_t i = 0; i < static_cast<int32_t>(edits.vars().size()); ++i) {
                // The status row is set to the add value, checked and then disabled: it is still
                // sent, but the user cannot change it. The other key rows are enabled so their
                // values can be typed.
                const bool status = i == ListPanel->addColumn;
                if (edits.IsKey(i) && !status) edits.EnableVar(i);
                if (!status) continue;
                if (auto* combo = dynamic_cast<forms::ComboBox*>(edits.vars()[static_cast<size_t>(i)].control))
                    combo->setItemIndex(combo->indexOf(ListPanel->addValue));
                edits.vars()[static_cast<size_t>(i)].check->setChecked(true);
                edits.DisableVar(i);
            }
        } else {
            // An edit dialog gets wider rows, which are filled from the request through
            // writeControls instead of being cleared.
            panel.SetEditWidth(200);
            request()->writeControls(-1);
        }
        panel.ArrangeCtrlBtn();
        panel.AttachToForm(&dialog);
        // Returns once the dialog has closed; mrOk comes only from a write the device took in
        // SetCheckedClick.
        result = dialog.showModal();
        // The key texts are read after the dialog closes but before the panel is destroyed; a key
        // row that is not an edit gives an empty string.
        if (keys)
            for (int32_t k = 0; k < request()->request.varList.keyCount(); ++k) {
                auto* edit = dynamic_cast<forms::Edit*>(edits.vars()[static_cast<size_t>(k)].control);
                keys->push_back(edit ? edit->text() : QString());
            }
    }
    request()->setMessagePanel(pageMessages);
    return result == forms::mrOk;
}

// The list is read again even after a cancel, and AfterAdd runs only after that read so the new
// row can be found.
void TSNMPListViewPanel::AddClick() {
    if (request()->busy) return;
    std::vector<QString> keys;
    const bool added = runRowDialog(true, &keys);
    RefreshClick();
    AfterAdd(added, keys);
}

void TSNMPListViewPanel::EditClick() {
    if (request()->busy || !ListPanel->List->selected()) return;
    runRowDialog(false);
    RefreshClick();
}

void TSNMPListViewPanel::DeleteClick() {
    forms::ListItem* row = ListPanel->List->selected();
    // Delete needs a selected row and a status column given by SetDeleteStatus.
    if (request()->busy || !row || ListPanel->deleteColumn < 0) return;
    if (forms::Application::messageBox(this, QStringLiteral("Are you sure to delete ?"),
                                       QStringLiteral("Delete"), forms::MB_YESNO) != forms::IDYES)
        return;
    HvSNMPVarList& list = request()->request.varList;
    // The write takes the row's keys and its status cell, which says delete.
    std::vector<bool> sent(static_cast<size_t>(list.count()));
    for (int32_t i = 0; i < list.count(); ++i)
        sent[static_cast<size_t>(i)] = i < list.keyCount() || i == ListPanel->deleteColumn;
    const auto& layout = request()->rowLayout();
    // The status variable's position in rowLayout is its list column. With layout {0, 1, 5} and
    // deleteColumn 5, the column is 2 and subItem(1) is set; a status variable that the list does
    // not show leaves the row unchanged.
    const auto column = std::find(layout.begin(), layout.end(), ListPanel->deleteColumn) - layout.begin();
    if (column == 0)
        row->setCaption(ListPanel->deleteValue);
    else if (column < static_cast<std::ptrdiff_t>(layout.size()))
        row->setSubItem(static_cast<int>(column - 1), ListPanel->deleteValue);
    // A failed write is reported in the messages, and the refresh that follows it runs either way.
    try {
        HvSendOnly only(list, sent);
        SynchronousScope sync(*request());
        request()->set(false, true);
    } catch (const std::exception& e) {
        Msg->Messages->addLine(QString::fromUtf8(e.what()));
    }
    RefreshClick();
}

void TSNMPListViewPanel::RefreshClick() {
    // Edit and Delete stay disabled until a row is selected again after the read.
    CtrlBtns->EditBtn->setEnabled(false);
    CtrlBtns->DeleteBtn->setEnabled(false);
    // An asynchronous walk still under way brings the rows itself.
    if (request()->busy) return;
    // For a read that returns here, the counter and the pending selection are handled at once; an
    // asynchronous walk handles them in its done handler.
    TSNMPPanel::RefreshClick();
    listChanged();
    selectPendingRow();
}
