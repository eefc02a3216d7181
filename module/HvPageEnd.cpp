#include "module/HvPage.h"

// The close of a page. Once a page's close proceeds (its close box, Escape, its Close or Cancel, a
// modal result, and its close query lets it) or the program ends under it, nothing the page started
// goes on: its waits
// end, its timers and those of its dialogs stop, every operation of its requests is dropped (no
// completion runs, no send goes out again) and no new one starts, its TFTP servers stop without
// running the event loop, and no box or dialog opens over it. Its owner then calls endPage, which
// deletes the requests and the kept dialogs while every member of the page still stands.

#include <QCoreApplication>

#include "library/HvTFTPServer.h"

namespace {

void stopTimers(QObject* owner) {
    // The kit's timers have no meta-object of their own: findChildren<Timer*> would match any object.
    for (QObject* child : owner->findChildren<QObject*>())
        if (auto* timer = dynamic_cast<forms::Timer*>(child)) timer->setEnabled(false);
}

void abortServers(QObject* owner) {
    for (QObject* child : owner->findChildren<QObject*>())
        if (auto* server = dynamic_cast<HvTFTPServer*>(child)) server->Abort();
}

}  // namespace

HvPage::~HvPage() {
    endPage();
}

void HvPage::endPage() {
    closeRequests();
}

void HvPage::endActivity() {
    if (m_activityEnded) return;
    m_activityEnded = true;
    m_closing = true;
    endInteraction(true);
    endWaits();
    stopTimers(this);
    for (auto& d : m_dialogs) stopTimers(d.get());
    // Every request's operations are dropped, also those of a walk under way, whose next row is not
    // asked for; readTogether's answers reach nothing.
    for (auto& r : m_requests) {
        r->request.setSuspended(true);
        r->cancel();
    }
    m_readsLife.reset();
    abortServers(this);
    for (auto& d : m_dialogs)
        if (auto* page = dynamic_cast<HvPage*>(d.get())) page->endActivity();
}

void HvPage::beginHiddenClose() {
    if (m_closing) return;
    m_closing = true;
    endInteraction(true);
    endWaits();
    for (auto& r : m_requests) {
        r->request.setSuspended(true);
        r->onAsyncGetDone = nullptr;
        r->onAsyncSetDone = nullptr;
        r->afterGetCallback = nullptr;
        r->afterSetCallback = nullptr;
    }
}

void HvPage::closeRequests() {
    if (m_ended) return;
    endActivity();
    m_ended = true;
    for (auto& r : m_requests) {
        r->busy.onChange = nullptr;
        r->onAsyncGetDone = nullptr;
        r->onAsyncSetDone = nullptr;
        r->beforeGetCallback = nullptr;
        r->beforeSetCallback = nullptr;
        r->afterGetCallback = nullptr;
        r->afterSetCallback = nullptr;
    }
    for (const auto& forget : m_forget) forget();
    m_forget.clear();
    endReadsTogether();
    releaseInputs();
    m_busyDepth = 0;
    m_requestsBusy = false;
    while (!m_requests.empty()) {
        // Out of the list before it goes; nothing of it is out any more.
        std::unique_ptr<HvSNMPRequest2Edits> last = std::move(m_requests.back());
        m_requests.pop_back();
        last->request.abandon();
        last.reset();
    }
    // The dialogs the requests wrote into go after them.
    while (!m_dialogs.empty()) {
        std::unique_ptr<forms::Form> last = std::move(m_dialogs.back());
        m_dialogs.pop_back();
        if (auto* page = dynamic_cast<HvPage*>(last.get())) page->endPage();
        last.reset();
    }
}
