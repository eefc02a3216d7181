// The request bound to a list view (one row per walked row, the selected row shown in the controls)
// and the request's hooks that fill the view or the controls.

#include "library/bind/HvSNMPRequest2Edits.h"

#include "library/HvSNMPRequest.h"
#include "library/HvValueText.h"
#include "platform/forms/Application.h"

// ---- list view ------------------------------------------------------------------------------

std::vector<int32_t> HvSNMPRequest2Edits::currentLayout() const {
    const HvSNMPVarList& list = request.varList;
    std::vector<int32_t> layout;
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.isHiddenItem(i)) layout.push_back(i);
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.isShown(i)) layout.push_back(i);
    return layout;
}

// The selection handler this object puts on its list view; known by its type, so that attaching the
// view again does not keep this object's own handler as the page's, which would call itself for ever.
struct HvSNMPRequest2Edits::ListSelectHandler {
    HvSNMPRequest2Edits* owner;
    void operator()(QObject* sender, forms::ListItem* item, bool selected) const {
        owner->onListViewEvent(sender, item, selected);
    }
};

void HvSNMPRequest2Edits::setListView(forms::ListView* view, bool enable) {
    if (listView && listView != view) listView->OnSelectItem = savedSelectItem;
    listView = view;
    enableOnSelect = enable;
    if (!view) return;
    view->setReadOnly(true);
    view->setRowSelect(true);
    view->setHideSelection(false);
    view->setGridLines(true);
    const auto* ours = view->OnSelectItem.target<ListSelectHandler>();
    if (!ours || ours->owner != this) savedSelectItem = view->OnSelectItem;
    view->OnSelectItem = ListSelectHandler{this};
    buildListColumns();
}

void HvSNMPRequest2Edits::buildListColumns() {
    m_rowLayout = currentLayout();
    if (!listView) return;
    // Columns stay while there are enough of them, unless the access flags have moved items between
    // hidden and shown since they were made: the captions would name the wrong items.
    const bool enough = static_cast<int>(m_rowLayout.size()) <= listView->columnCount();
    if (enough && (m_columnLayout.empty() || m_columnLayout == m_rowLayout)) return;
    listView->clearColumns();
    const HvSNMPVarList& list = request.varList;
    for (int32_t i : m_rowLayout) {
        const int width = list.isHiddenItem(i) ? 0 : forms::ListView::AutoSizeHeader;
        listView->addColumn(QString::fromStdString(list.item(i).name), width);
    }
    m_columnLayout = m_rowLayout;
}

void HvSNMPRequest2Edits::addListRow() {
    if (!listView) return;
    forms::ListItem* row = listView->addItem();
    const HvSNMPVarList& list = request.varList;
    for (std::size_t k = 0; k < m_rowLayout.size(); ++k) {
        const QString text = HvDisplayToQString(list.item(m_rowLayout[k]).value);
        if (k == 0)
            row->setCaption(text);
        else
            row->addSubItem(text);
    }
    letPendingMessagesRun();
}

void HvSNMPRequest2Edits::letPendingMessagesRun() {
    if (!HvSNMPRequest::inReplyHandler()) forms::Application::processMessages();
}

void HvSNMPRequest2Edits::readListRow() {
    if (!listView) return;
    forms::ListItem* row = listView->selected();
    if (!row) return;
    HvSNMPVarList& list = request.varList;
    // Cells go to the items the row was made from, whatever the flags say now.
    for (std::size_t k = 0; k < m_rowLayout.size(); ++k) {
        if (m_rowLayout[k] >= list.count()) continue;
        const QString cell = k == 0 ? row->caption() : row->subItem(static_cast<int>(k - 1));
        list.item(m_rowLayout[k]).value = HvQStringToDisplay(cell);
    }
}

void HvSNMPRequest2Edits::setControlsEnabled(bool enabled) {
    for (const auto& b : bindings)
        for (const auto& c : b->controls)
            if (c) forms::setEnabled(c, enabled);
}

void HvSNMPRequest2Edits::onListViewEvent(QObject* sender, forms::ListItem* item, bool selected) {
    if (savedSelectItem) {
        const forms::SelectItemEvent saved = savedSelectItem;
        saved(sender, item, selected);
    }
    if (!selected) return;
    if (enableOnSelect) setControlsEnabled(true);
    readListRow();
    writeControls(-1);
}

// ---- the request's hooks ----------------------------------------------------------------------

void HvSNMPRequest2Edits::beforeGet() {
    if (listView) {
        buildListColumns();
        listView->clearItems();
    }
    if (beforeGetCallback) beforeGetCallback();
}

void HvSNMPRequest2Edits::beforeSet() {
    if (beforeSetCallback) beforeSetCallback();
}

void HvSNMPRequest2Edits::valuesToControls() {
    if (listView)
        addListRow();
    else
        writeControls(-1);
}

void HvSNMPRequest2Edits::controlsToValues() {
    HvSNMPVarList& list = request.varList;
    std::vector<std::string> previous;
    for (int32_t i = 0; i < list.count(); ++i) {
        previous.push_back(list.item(i).value);
        list.item(i).value.clear();
    }
    if (listView) {
        // With a list view the selected row is what the controls were showing.
        readListRow();
        for (int32_t i = 0; i < list.count(); ++i) previous[static_cast<std::size_t>(i)] = list.item(i).value;
    }
    readControlsFrom(-1, previous);
}

void HvSNMPRequest2Edits::afterGet() {
    if (listView && enableOnSelect && request.varList.kind() == MVT_FMV) setControlsEnabled(false);
    if (afterGetCallback) afterGetCallback();
}

void HvSNMPRequest2Edits::afterSet() {
    if (afterSetCallback) afterSetCallback();
}
