#pragma once

// The base of every page window: its main window, its layout table, its requests and their end,
// one exception rule for its steps, the AP-domain state and the flow after a setting. What the base
// guarantees to every page, whatever the page asks for, lives in one file per concern:
//   HvPage.cpp         steps, results, refused inputs, the page's requests;
//   HvPageReads.cpp    creation reads sent together;
//   HvPageHold.cpp     inputs held while a request is out, and the page's waits;
//   HvPageEnd.cpp      the close: nothing the page started reaches it, the device or the screen after;
//   HvPageSetting.cpp  the AP-domain state and the flow after a setting;
//   HvPageUnread.cpp   values that could not be read: required before a write.

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "library/MibObjectDef.h"
#include "library/bind/HvSNMPRequest2Edits.h"
#include "module/PageRules.h"
#include "module/WaitCountdown.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Layout.h"

class QEventLoop;
class QHideEvent;
class QShowEvent;
class TMainForm;
class TFM_Waiting;

// The question a page asks before restarting a device that has joined an AP domain; true for OK.
bool HvAskRestart(forms::Form* owner);

// How a page sets up its waiting dialog. The defaults are the dialog's own.
struct HvWaitingDefaults {
    bool ownedByPage = true;  // false: the application owns it
    int waitTicks = 0;        // 0: the dialog's own count
    int rebootDelay = -1;     // below 0: the dialog's own delay before its restart command
    bool sendReboot = true;   // false: the page has sent its own restart or upgrade command
    QString label2;           // empty: the dialog's own first line
    QString caption;          // empty: the dialog's own caption
    QString label3;           // empty: the dialog's own second line
    QString result;           // shown in the page's result control before the dialog opens
};

// A refused input on form, a page or one of its dialogs: the box (when it has a text; titled with
// the application's name when it has no caption), the field emptied, then the focus. The status text
// is the page's to show.
void HvRefuseInput(forms::Form& form, const PageRules::CheckFailure& failure);

// The text of a row walked by request under the variable item: the column its binding gave the
// item (hidden key items first, then the shown ones); empty when the item has no column.
QString HvWalkedCell(const HvSNMPRequest2Edits& request, const forms::ListItem& row, int32_t item);

// A page's waiting plan as the dialog's set-up.
HvWaitingDefaults HvWaitingFrom(const WaitPlan& plan);
// The waiting dialog as a page's rules give it; owned by the application when ownedByPage is false.
HvWaitingDefaults HvWaitingFrom(const PageRules::Waiting& waiting, bool ownedByPage);

class HvPage : public forms::Form {
public:
    explicit HvPage(TMainForm& mainForm, QWidget* owner = nullptr);
    // The teardown (see endPage), for an owner that did not ask for it; by now the members of the
    // page's own class have gone.
    ~HvPage() override;

    // The owner's call before it deletes the page (the menu's modal opening, a page's dialog, the
    // program's end): the page's activity ends (see endActivity), then its requests and kept dialogs
    // go, while every member of the page still stands. Runs once.
    void endPage();

    TMainForm& mainForm() const { return m_mainForm; }
    // The creation step ran to its end; until then (and for ever after a failed one) the guarded
    // steps do nothing.
    bool created() const { return m_created; }
    // The page is closing (its close proceeds, it hid itself to close once its answers are in, or the
    // program ends under it): from then on nothing the page started goes on. A page shown again
    // begins anew.
    bool closing() const { return m_closing; }
    // The device has joined an AP domain, as the state bound by bindClusterState shows it.
    bool joined() const;
    // The waiting dialog of the last setting, while it is shown.
    TFM_Waiting* waiting() const;
    // A request of the page (not one made for background work) has a read or a write out, or a wait
    // or a step the page marked busy runs: its inputs are held meanwhile, its close controls are not.
    bool busy() const { return m_busyDepth > 0; }
    // No request the page keeps is busy with a read or a write (the page's own view: an operation
    // whose completion the page still awaits).
    bool idle() const;
    // idle(), and no answer is still out either (a read given up by the page, a retired one): the
    // device has nothing more of the page to answer.
    bool requestsIdle() const;
    // The requests the page keeps, in the order it made them.
    const std::vector<std::unique_ptr<HvSNMPRequest2Edits>>& requests() const { return m_requests; }
    // Focus for a control, now or, while the inputs are held, once they are given back.
    void focusInput(forms::Control* control);

    // What ended a wait of the page.
    enum class WaitEnd { Done, TimedOut, Closed };

    // The program ends under the page: its activity ends as when the user closes it.
    void programEnds() { endActivity(); }

protected:
    // Builds the page's controls from its table; reach them with control<T>(name) afterwards.
    void buildLayout(const forms::FormLayout& layout) { forms::buildLayout(*this, layout); }
    template <class T>
    T* control(const char* name) const {
        return forms::findControl<T>(this, name);
    }

    // A request over table kept by the page and destroyed with it. timeout (10 ms units) and retries
    // below 0 keep the session's defaults.
    HvSNMPRequest2Edits* makeRequest(const MibObjectDef* table, uint8_t kind, int32_t keys,
                                     bool synchronous = true, int32_t timeout = -1, int32_t retries = -1) {
        return makeRequestOf<HvSNMPRequest2Edits>(table, kind, keys, synchronous, timeout, retries);
    }
    // makeRequest for a request class of the page's own (one that overrides a hook).
    template <class R>
    R* makeRequestOf(const MibObjectDef* table, uint8_t kind, int32_t keys, bool synchronous = true,
                     int32_t timeout = -1, int32_t retries = -1) {
        auto r = std::make_unique<R>(this);
        R* made = r.get();
        adoptRequest(std::move(r), table, kind, keys, synchronous, timeout, retries);
        return made;
    }

    // A request of another class (a walk into a list view), kept and ended as makeRequest's are.
    template <class R>
    R* keepRequest(std::unique_ptr<R> request) {
        R* kept = request.get();
        watchRequest(*kept);
        m_requests.push_back(std::move(request));
        return kept;
    }
    // A dialog of the page that its requests write into: deleted once they have ended.
    template <class D>
    D* keepDialog(std::unique_ptr<D> dialog) {
        D* kept = dialog.get();
        m_dialogs.push_back(std::move(dialog));
        return kept;
    }
    // Members pointing at requests or dialogs: the teardown sets them to null before anything ends,
    // so that no handler reaches an object going.
    template <class... T>
    void forgetOnEnd(T*&... members) {
        (forgetOne(members), ...);
    }

    // The controls that stay usable while the page is busy, besides the buttons captioned "Close" or
    // "Cancel" (which always do).
    void setCloseControls(std::initializer_list<QWidget*> controls);
    // The page is busy from beginBusy to the matching endBusy; so it is while a request it made has a
    // read or a write out, without being asked. Its inputs are held meanwhile: code that enables or
    // disables one of them records what the release gives back (the kit's held flag).
    void beginBusy();
    void endBusy();
    class BusyScope {
    public:
        explicit BusyScope(HvPage& page) : m_page(&page) { page.beginBusy(); }
        ~BusyScope() {
            if (m_page) m_page->endBusy();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<HvPage> m_page;  // a page deleted while busy has nothing left to give back
    };

    // Runs the event loop, the page busy, until done() holds, boundMs have passed (below 0: no
    // bound) or the page closes or hides. Closed means the user has given up what the handler was
    // doing: it returns without writing.
    WaitEnd waitUntil(const std::function<bool()>& done, int boundMs);
    // The page closes: its waits end, now and for the rest of its life.
    void endWaits();

    // Where the guard's messages go (a status bar's simple text, a memo's new line).
    void setResultControl(forms::ResultSink* sink) { m_result = sink; }
    void showResult(const QString& text);

    // Runs step; a std::exception's message (HvException's included) goes to the result control, or
    // to the program's exception handler when the page names none. False when step raised.
    bool guard(const std::function<void()>& step);
    // The creation step under the guard. A failed one leaves the page harmless: created() stays
    // false and the actions given are disabled.
    bool create(const std::function<void()>& step, std::initializer_list<forms::Control*> actions = {});
    // A Refresh or Apply step: nothing before a finished creation or while closing, else guard(step).
    bool guarded(const std::function<void()>& step);

    // A refused input as the page's rules describe it: HvRefuseInput, then the status text in the
    // result control.
    void refuseInput(const PageRules::CheckFailure& failure);

    // A value a write needs: item of request must have been read. With item -1, every item the
    // request's next write sends, as its flags stand when asked. name is how the user knows it.
    struct NeededValue {
        const HvSNMPRequest2Controls* request = nullptr;  // null: nothing needed
        int32_t item = -1;
        QString name;
    };
    // The names of the needed values whose read failed, each once, in the order given.
    static QStringList unreadValues(const std::vector<NeededValue>& needed);
    // True when every needed value was read. Otherwise the write is refused before anything goes out:
    // a box titled "Warning" names the values that could not be read (PageRules::unreadRefusal), the
    // result control says it too, and false.
    bool requireRead(const std::vector<NeededValue>& needed);
    // An edit the user may not change in the page's current state: read-only, its face in colour
    // (the button face or the menu colour) rather than the window colour.
    static void setLocked(forms::Edit* edit, bool locked, QPalette::ColorRole colour = QPalette::Button);

    // The AP-domain state (its action column) into clus, read at once; done runs after each read.
    HvSNMPRequest2Edits* bindClusterState(forms::ComboBox* clus, bool synchronous = true,
                                          std::function<void()> done = {});
    // The same, bound but not read yet.
    HvSNMPRequest2Edits* makeClusterState(forms::ComboBox* clus, bool synchronous = true,
                                          std::function<void()> done = {});

    // Creation reads whose choice no answer decides: the requests' PDUs go out together and the page
    // waits once for the answers of the synchronous ones. Each request's next read is then answered
    // from what came, so that the page reads on in its own order and shows, refuses and reports as it
    // did when every read waited for the one before; an asynchronous read's completion comes from the
    // event loop once the page has started that read and its answer is in, as it would have come.
    // Answers that no read has taken by the end of the creation are dropped. Scalar reads, and the
    // walks a maker names with walkTogether (their first row); others are read as before. While
    // neither the main window's poll nor a read of the page has had an answer, the first synchronous
    // PDU goes out with the asynchronous ones only: a silent device gets those, and the others then
    // read each on its own, as before. Once a PDU has ended unanswered, the synchronous reads still
    // out end unanswered too: the page waits for its first time-out, not for its longest.
    // The wait runs the event loop (user input held back): call it before any asynchronous request
    // of the page has started, so that no completion runs earlier than it did.
    // Each request is made by its maker just before its PDU is built, so that a request whose PDU
    // cannot be built raises before the requests after it are made, as its own read would.
    using RequestMaker = std::function<HvSNMPRequest2Edits*()>;
    void readTogether(std::initializer_list<RequestMaker> makers);
    // A walk's maker for readTogether: the walk's first row is asked with the other reads, the rows
    // after it as before. Only for a walk whose first read of the creation is that row, with nothing
    // written before it and nothing changed in what it asks.
    RequestMaker walkTogether(RequestMaker make);

public:
    // Off: readTogether only makes the requests, and each read waits for the one before, as pages
    // read without it (tests compare the two). Returns the setting before.
    static bool setReadsTogether(bool on);

protected:

    // After a setting: on a joined device the restart question (Cancel: false, nothing more), then
    // the waiting dialog. True when the dialog ran.
    bool afterSetting(const HvWaitingDefaults& defaults = {});
    // The waiting dialog, modal, deleted when its loop ends.
    void showWaiting(const HvWaitingDefaults& defaults = {});

    // The page's activity ends (see closing()): waits ended, every timer of the page and its dialogs
    // off, every request's operations dropped (no completion, no resend) and no new one started, the
    // page's TFTP servers stopped at once, and no message box or dialog opens over the page. Runs once
    // a close proceeds; a page shown again begins anew.
    void endActivity();
    // A page that hides itself while its modal loop runs, to close once its answers are in, has begun
    // to close too: from then on no operation of its requests starts and none of their completions
    // reaches the page, no box or dialog opens over it and its waits end; what is out still comes
    // (its resends too), so that the page can tell when to go.
    void beginHiddenClose();
    // The final teardown, in one order: the activity ended, the requests' callbacks cleared, the
    // members forgetOnEnd names set to null, then the requests deleted, the last made first, and
    // then the dialogs kept. From here on no handler of the page runs for a request. Runs once;
    // endPage calls it, and so may a page's close query.
    void closeRequests();

    // The close proceeds (the close query let it, or the program ends): the activity ends before the
    // page hides.
    void closeAccepted() override { endActivity(); }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    template <class T>
    void forgetOne(T*& member) {
        m_forget.push_back([&member] { member = nullptr; });
    }
    void adoptRequest(std::unique_ptr<HvSNMPRequest2Edits> r, const MibObjectDef* table, uint8_t kind,
                      int32_t keys, bool synchronous, int32_t timeout, int32_t retries);
    void holdInputs();
    void releaseInputs();
    // A request's busy flag changed: the page is busy while any request not made for background work
    // is.
    void requestActivity();
    void watchRequest(HvSNMPRequest2Edits& request);
    // Whether the user can no longer reach w: an input of this window, not a close control.
    bool holdsInput(QWidget* w) const;
    // Quits the waits under way; later ones run (a page shown again).
    void quitWaits();

    // The requests' own transports back in place of the answers readTogether kept.
    void endReadsTogether();

    TMainForm& m_mainForm;
    std::vector<std::unique_ptr<HvSNMPRequest2Edits>> m_requests;
    struct KeptAnswer;
    std::vector<std::shared_ptr<KeptAnswer>> m_kept;
    std::vector<std::unique_ptr<forms::Form>> m_dialogs;
    std::vector<std::function<void()>> m_forget;
    std::vector<QPointer<QWidget>> m_closeControls;
    std::vector<QPointer<QWidget>> m_held;
    bool m_inputsHeld = false;
    QPointer<QWidget> m_focusWhenFree;  // the control asked for while the inputs were held
    int m_busyDepth = 0;
    bool m_requestsBusy = false;  // counted once in m_busyDepth
    std::vector<QEventLoop*> m_waits;
    bool m_waitsEnded = false;
    bool m_waitsQuit = false;
    bool m_activityEnded = false;
    bool m_ended = false;
    forms::ResultSink* m_result = nullptr;
    forms::ComboBox* m_clus = nullptr;
    QPointer<TFM_Waiting> m_waiting;
    bool m_deviceAnswered = false;  // the device has answered the main window's poll or a PDU of the page
    std::vector<const HvSNMPRequest2Edits*> m_walksTogether;  // named by walkTogether, until readTogether ends
    std::shared_ptr<int> m_readsLife;  // readTogether's answers reach nothing once the page has gone
    bool m_created = false;
    bool m_creating = false;
    bool m_closing = false;
};
