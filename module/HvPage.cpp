#include "module/HvPage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "module/Main.h"
#include "module/Misc.h"
#include "module/PageRules.h"
#include "platform/HvExceptionHook.h"

HvPage::HvPage(TMainForm& mainForm, QWidget* owner) : forms::Form(owner), m_mainForm(mainForm) {
    // Centred on the main window it was opened from.
    OnShow = [this](QObject*) { centerOn(&m_mainForm); };
}

bool HvPage::idle() const {
    return std::none_of(m_requests.begin(), m_requests.end(), [](const auto& r) { return r->busy; });
}

bool HvPage::requestsIdle() const {
    return idle() && std::none_of(m_requests.begin(), m_requests.end(),
                                  [](const auto& r) { return r->request.outstanding() > 0; });
}

QString HvWalkedCell(const HvSNMPRequest2Edits& request, const forms::ListItem& row, int32_t item) {
    const auto& layout = request.rowLayout();
    const auto at = std::find(layout.begin(), layout.end(), item);
    if (at == layout.end()) return {};
    const auto column = static_cast<int>(at - layout.begin());
    return column == 0 ? row.caption() : row.subItem(column - 1);
}

void HvPage::adoptRequest(std::unique_ptr<HvSNMPRequest2Edits> r, const MibObjectDef* table, uint8_t kind,
                          int32_t keys, bool synchronous, int32_t timeout, int32_t retries) {
    r->request.varList = HvSNMPVarList(table, kind, keys);
    r->mode = synchronous ? 0 : 1;
    // A device that left one read of the creation unanswered is not asked again until the page is
    // up: each read would wait out its whole time-out, minutes in all on some pages.
    r->skipSyncRead = [this]() -> const HvSNMPError* {
        if (!m_creating) return nullptr;
        for (const auto& other : m_requests)
            if (other->unansweredRead) return &*other->unansweredRead;
        return nullptr;
    };
    if (timeout >= 0) r->request.timeout = timeout;
    if (retries >= 0) r->request.retries = retries;
    watchRequest(*r);
    m_requests.push_back(std::move(r));
}

void HvPage::watchRequest(HvSNMPRequest2Edits& request) {
    request.busy.onChange = [this] { requestActivity(); };
    // Every walk ends where its table does, and says so in the page's result line when the device
    // lists more rows than that.
    if (request.isWalk() && request.maxRows == 0)
        request.maxRows = MibTableRows(request.request.varList);
    request.onRowsCut = [this, &request] {
        if (m_result && m_result != request.resultControl())
            showResult(QString::fromStdString(HvRowLimitText(request.maxRows)));
    };
    // A page whose activity has ended starts nothing, with a request made late too.
    request.request.setSuspended(m_activityEnded);
}

void HvPage::showResult(const QString& text) {
    if (m_result) m_result->showLine(text);
}

bool HvPage::guard(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        if (m_result)
            showResult(QString::fromUtf8(e.what()));
        else
            HvHandleException(std::current_exception());
    }
    return false;
}

bool HvPage::create(const std::function<void()>& step, std::initializer_list<forms::Control*> actions) {
    m_creating = true;
    m_created = guard(step);
    m_creating = false;
    endReadsTogether();
    // Reads the creation left out hold the page from now on.
    if (busy()) holdInputs();
    if (!m_created)
        // Requests past the failure were never built: nothing here can read or write soundly.
        for (auto* action : actions) action->setOwnEnabled(false);
    return m_created;
}

bool HvPage::guarded(const std::function<void()>& step) {
    if (!m_created || m_closing) return false;
    return guard(step);
}

void HvRefuseInput(forms::Form& form, const PageRules::CheckFailure& failure) {
    // No caption: the plain message window, titled with the application's name.
    if (!failure.message.isEmpty())
        forms::Application::messageBox(
            &form, failure.message, failure.caption.isEmpty() ? forms::Application::title() : failure.caption,
            forms::MB_OK);
    if (!failure.emptied.isEmpty())
        forms::findControl<forms::Edit>(&form, failure.emptied.toLatin1().constData())->setText({});
    if (!failure.focus.isEmpty()) {
        auto* edit = forms::findControl<forms::Edit>(&form, failure.focus.toLatin1().constData());
        if (auto* page = dynamic_cast<HvPage*>(&form))
            page->focusInput(edit);
        else
            edit->setFocus();
    }
}

void HvPage::refuseInput(const PageRules::CheckFailure& failure) {
    HvRefuseInput(*this, failure);
    if (!failure.status.isEmpty()) showResult(failure.status);
}

void HvPage::setLocked(forms::Edit* edit, bool locked, QPalette::ColorRole colour) {
    edit->setReadOnly(locked);
    QPalette palette;
    if (locked) palette.setColor(QPalette::Base, palette.color(colour));
    edit->setPalette(palette);
}
