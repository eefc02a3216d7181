#pragma once

#include <QPointer>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/HvSNMPError.h"
#include "library/HvSNMPRequest.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class HvSNMPRequest2Controls;

// The busy flag pages test; whoever keeps the request (the page base) hears when it changes.
class HvBusyFlag {
public:
    operator bool() const { return m_on; }
    HvBusyFlag& operator=(bool on) {
        if (on == m_on) return *this;
        m_on = on;
        if (onChange) onChange();
        return *this;
    }
    std::function<void()> onChange;

private:
    bool m_on = false;
};

// The completion of an asynchronous get or set: the sender and the outcome (code 0 on success).
using HvRequestDoneEvent = std::function<void(HvSNMPRequest2Controls* sender, HvSNMPError* error)>;

// Turns a condition text into the condition every received row must satisfy.
class HvConditionProvider {
public:
    virtual ~HvConditionProvider() = default;
    virtual std::string condition(const std::string& text, int32_t mode, const std::string& extra) = 0;
};

// What a walk that stopped at its row limit says: the device offered more rows than rows.
std::string HvRowLimitText(int32_t rows);

// A form in front of one request: reads and writes synchronously (the call returns with the answer)
// or asynchronously (a completion runs later from the event loop), keeps the busy flag pages test,
// walks tables row by row into valuesToControls, takes the controls' values before a write, and writes
// result lines. It has no controls of its own; HvSNMPRequest2Edits implements the hooks.
//
// SNMP failures are never raised: get and set return false, or the done event gets the error. Build
// and conversion failures raise HvException, after busy has been cleared. Nothing that a completion
// raises leaves it: it ends up in the result line or a message box.
class HvSNMPRequest2Controls {
public:
    HvSNMPRequest request;
    HvRequestDoneEvent onAsyncGetDone;
    HvRequestDoneEvent onAsyncSetDone;
    uint8_t mode = 1;  // 0 synchronous, 1 asynchronous; anything else sends nothing
    HvBusyFlag busy;
    // Made for work that goes on while the user edits (a survey, a client list): its reads and
    // writes hold none of the page's inputs.
    bool background = false;
    forms::Form* owner = nullptr;
    int32_t rowCount = 0;
    // A walk ends, as at the table's end, once this many rows have come (0: no limit): a device that
    // serves rows without end cannot keep a request busy for ever. One more get-next tells a table
    // that ends there from one that goes on; the row it brings is not shown (see rowsCut).
    int32_t maxRows = 0;
    // Told when a walk has ended at maxRows with the device still offering rows, after the walk's
    // own completion and once the line is in the result control.
    std::function<void()> onRowsCut;
    int32_t lastOperation = 0;  // 0 get, 1 set: picks the result-line template
    // The last synchronous read got no answer at all (time-out, failed send, SNMPv3 report): its
    // failure, for a page that stops asking a device that does not answer.
    std::optional<HvSNMPError> unansweredRead;
    // Asked before each synchronous read: a failure to report instead of sending, or null to read.
    std::function<const HvSNMPError*()> skipSyncRead;
    bool reread = true;  // after a set of a walk list, read the list again
    HvConditionProvider* conditionProvider = nullptr;
    std::string conditionText;

    explicit HvSNMPRequest2Controls(forms::Form* owner);
    virtual ~HvSNMPRequest2Controls();
    HvSNMPRequest2Controls(const HvSNMPRequest2Controls&) = delete;
    HvSNMPRequest2Controls& operator=(const HvSNMPRequest2Controls&) = delete;

    // Where result lines go: a status bar (its simple text), a status panel or a memo (a new line).
    void setStatusBar(forms::ResultSink* control) { setResultControl(control); }
    void setMessagePanel(forms::ResultSink* control) { setResultControl(control); }
    forms::ResultSink* resultControl() const;

    // One result line from the template of lastOperation.
    void showStatus(const std::string& errorText);

    bool get();
    // The last walk ended at maxRows while the device offered more rows than that.
    bool rowsCut() const { return m_rowsCut; }
    // Drops what is out (no completion, no resend) and ends a walk under way; busy is cleared.
    void cancel();
    bool set(bool reread, bool readControls, const std::string& indexList = std::string(),
             const std::vector<std::string>* values = nullptr);
    std::string rowCondition();

    // What the last read of each item brought (scalars and single rows; a walk's rows are what it
    // read). An item whose read failed (the agent's error, a missing object, no answer) holds "(NULL)",
    // shows unread, and no write sends it until a read brings its value. Items never read (write-only
    // commands, values a page gives itself) are written as they stand.
    bool itemRead(int32_t item) const;
    bool itemUnread(int32_t item) const;
    // The page gives item its value itself (one it always writes, whatever the device held): a failed
    // read no longer keeps it out of writes. The next read decides again.
    void takeOwnValue(int32_t item);
    // The first item the next write would send (as the flags stand now) whose read failed; -1 when none.
    int32_t firstUnreadToWrite() const;
    // The last set left items out because their read had failed.
    bool leftOutUnread() const { return m_leftOutUnread; }

    virtual void beforeGet() {}
    virtual void beforeSet() {}
    virtual void valuesToControls() = 0;
    virtual void controlsToValues() {}
    virtual void showGetResult(HvSNMPError* error);
    virtual void showSetResult(HvSNMPError* error);
    virtual void afterGet() {}
    virtual void afterSet() {}
    // A walk over a table (the fixed or the unfixed multi-variable kind).
    bool isWalk() const;
    // The items whose read failed show that they are unread.
    virtual void showUnread() {}

protected:
    // The most-derived destructor calls this first: from then on no answer reaches the hooks, whose
    // overrides are going away.
    void beginDestruction();

private:
    void setResultControl(forms::ResultSink* control);
    bool rowMatches(const std::string& condition);
    void okRecord();
    // Counts a row received by a walk; true when the walk may ask for another one.
    bool walkGoesOn();
    // The walk has shown maxRows rows: the row asked now only tells whether the table goes on.
    bool atRowLimit() const { return maxRows > 0 && m_rowsWalked >= maxRows; }
    // A walk that passed its limit says so in the result line and to onRowsCut.
    void reportRowsCut();
    void showResult(HvSNMPError* error);
    void showFailure(const std::string& message);
    void showFailedResult(HvSNMPError& error, int operation);
    void startAsyncGet(bool first);
    // An asynchronous operation that raised: busy cleared, the message shown.
    void endAsyncWithFailure(std::exception_ptr failure, int operation);
    void onAsyncGetReply(HvSNMPError* error, HvSNMPVarList* list);
    void onAsyncSetReply(HvSNMPError* error, HvSNMPVarList* list);
    HvSNMPCompletion completion(void (HvSNMPRequest2Controls::*reply)(HvSNMPError*, HvSNMPVarList*));
    // A scalar or row read ended: its readable items were read, or hold no value.
    void noteRead(bool ok);
    class UnreadLeftOut;

    enum class ReadState : uint8_t { Never, Read, Failed };
    ReadState readState(int32_t item) const;
    std::vector<ReadState> m_readStates;  // by item; missing ones were never read
    bool m_leftOutUnread = false;

    forms::ResultSink* m_resultControl = nullptr;  // a sink that is no status panel
    QPointer<QObject> m_resultWidget;              // the sink's widget (a panel's bar), which may go first
    bool m_hasResultWidget = false;
    int m_resultPanel = -1;  // the panel's place on the bar in m_resultWidget, when the sink is a panel
    bool m_dying = false;
    bool m_inSyncRead = false;
    int32_t m_rowsWalked = 0;  // rows received by the walk under way, shown or not
    bool m_rowsCut = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
