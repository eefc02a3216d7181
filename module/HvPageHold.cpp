#include "module/HvPage.h"

// Held inputs and waits. While a request the page made has a read or a write out (one made for
// background work aside), or a wait or step the page marked busy runs, the user cannot change what
// the page will write: its inputs are held through the kit's held flag, which leaves each control's
// own enabled flag to the page. Code that enables or disables a held input meanwhile records what
// the release gives back.

#include <QEventLoop>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {

// What the user types, chooses or clicks on a page.
bool isInput(QWidget* w) {
    return dynamic_cast<forms::Edit*>(w) || dynamic_cast<forms::ComboBox*>(w) ||
           dynamic_cast<forms::CheckBox*>(w) || dynamic_cast<forms::RadioButton*>(w) ||
           dynamic_cast<forms::RadioGroup*>(w) || dynamic_cast<forms::Button*>(w) ||
           dynamic_cast<forms::ListView*>(w);
}

// A button that closes its window by its caption: the user can always leave.
bool closesWindow(QWidget* w) {
    auto* button = dynamic_cast<forms::Button*>(w);
    if (!button) return false;
    QString caption = button->caption();
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    return caption.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0 ||
           caption.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void HvPage::setCloseControls(std::initializer_list<QWidget*> controls) {
    for (QWidget* c : controls) m_closeControls.emplace_back(c);
}

bool HvPage::holdsInput(QWidget* w) const {
    // The page's own controls only, not those of its dialogs, nor a part of a control.
    auto* control = dynamic_cast<forms::Control*>(w);
    if (!control || control->asWidget() != w || w->window() != this || !isInput(w)) return false;
    if (std::find(m_closeControls.begin(), m_closeControls.end(), w) != m_closeControls.end()) return false;
    return !closesWindow(w);
}

void HvPage::requestActivity() {
    const bool out = std::any_of(m_requests.begin(), m_requests.end(),
                                 [](const auto& r) { return r->busy && !r->background; });
    if (out == m_requestsBusy) return;
    m_requestsBusy = out;
    if (out)
        beginBusy();
    else
        endBusy();
}

void HvPage::beginBusy() {
    if (m_busyDepth++ == 0) holdInputs();
}

void HvPage::endBusy() {
    if (m_busyDepth == 0) return;
    if (--m_busyDepth == 0) releaseInputs();
}

void HvPage::holdInputs() {
    // While the page is made nobody can reach it; create() holds it if it is still busy then.
    if (m_inputsHeld || m_creating) return;
    m_inputsHeld = true;
    // The focus leaves a held control without its exit handler firing: that check is the user's, and
    // the user has not left the control. It comes back on the release.
    if (QWidget* had = activeControl(); had && holdsInput(had)) {
        if (!m_focusWhenFree) m_focusWhenFree = had;
        forgetActiveControl();
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!holdsInput(w)) continue;
        dynamic_cast<forms::Control*>(w)->setHeld(true);
        m_held.emplace_back(w);
    }
}

void HvPage::releaseInputs() {
    if (!m_inputsHeld) return;
    m_inputsHeld = false;
    for (const QPointer<QWidget>& w : m_held)
        if (w) dynamic_cast<forms::Control*>(w.data())->setHeld(false);
    m_held.clear();
    // A held control takes no focus: a refusal made while the page was busy gets it now, and so does
    // the control the user was in.
    if (QWidget* w = m_focusWhenFree.data()) {
        m_focusWhenFree = nullptr;
        if (auto* control = dynamic_cast<forms::Control*>(w); control && !m_closing)
            control->setFocus();
    }
}

void HvPage::focusInput(forms::Control* control) {
    if (!control) return;
    if (busy() && m_inputsHeld && holdsInput(control->asWidget()))
        m_focusWhenFree = control->asWidget();
    else
        control->setFocus();
}

HvPage::WaitEnd HvPage::waitUntil(const std::function<bool()>& done, int boundMs) {
    if (m_waitsEnded) return WaitEnd::Closed;
    if (done()) return WaitEnd::Done;
    BusyScope busy(*this);
    QEventLoop loop;
    QTimer look;  // done() is looked at every tick
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    look.start(10);
    QTimer bound;
    bound.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (boundMs >= 0) bound.start(boundMs);
    m_waits.push_back(&loop);
    QPointer<HvPage> self(this);
    loop.exec();
    if (!self) return WaitEnd::Closed;
    const bool quit = m_waitsQuit;  // by a close or a hide
    m_waits.erase(std::remove(m_waits.begin(), m_waits.end(), &loop), m_waits.end());
    if (m_waits.empty()) m_waitsQuit = false;
    if (quit || m_waitsEnded) return WaitEnd::Closed;
    if (done()) return WaitEnd::Done;
    return timedOut ? WaitEnd::TimedOut : WaitEnd::Closed;
}

void HvPage::endWaits() {
    m_waitsEnded = true;
    quitWaits();
}

void HvPage::quitWaits() {
    for (QEventLoop* loop : m_waits) loop->quit();
    m_waitsQuit = !m_waits.empty();
}

void HvPage::showEvent(QShowEvent* event) {
    // A dialog shown again after a close (the log settings) begins anew.
    if (!event->spontaneous() && m_activityEnded && !m_ended) {
        m_activityEnded = false;
        m_closing = false;
        m_waitsEnded = false;
        endInteraction(false);
        for (auto& r : m_requests) r->request.setSuspended(false);
    }
    forms::Form::showEvent(event);
}

void HvPage::hideEvent(QHideEvent* event) {
    forms::Form::hideEvent(event);
    // A page that hides has been closed, or is closing and waits for its answers: nothing the user
    // started on it goes on.
    quitWaits();
    if (modal() && !m_activityEnded && !event->spontaneous()) beginHiddenClose();
}
