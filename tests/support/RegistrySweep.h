#pragma once

// Every page of the registry opened as the main window opens it, against the simulator, and driven as
// a user drives it: a path of buttons, one per window (the page, then each dialog the click before
// opened), clicked once each is enabled, then every window of the path closed from the innermost out,
// by its own Close or Cancel button or by its close box. The buttons come from the windows themselves,
// so a page or dialog nobody named is swept as well.
//
//   SweepRun run = sweep(page, {.path = {"Bt_Apply"}, .close = SweepClose::Box, .delayMs = 600});
//   EXPECT_TRUE(run.failure.isEmpty());
//   for (const std::string& set : setsReceivedAfter(run.closeMark)) ADD_FAILURE() << set;

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/PageFixture.h"
#include "tests/support/RegistryPages.h"

namespace forms {
class Form;
}

enum class SweepClose { Button, Box };

struct SweepPlan {
    std::vector<QString> path;  // object names of the buttons to click, one per window level
    SweepClose close = SweepClose::Button;
    // Answers are delayed this long from the last click on (from the page's creation when the path is
    // empty), so that they are still out when the close begins.
    int delayMs = 600;
    // The buttons are taken (and the close begins) once the last window's reads are in.
    bool settle = false;
    // The close begins once a window's TFTP server has a transfer under way (or none came soon).
    bool duringTransfer = false;
    // Runs on every tick after the path's last click (and after a dialog it opened has settled), in
    // the innermost window, until it returns true: the close begins then. A run where it never does
    // within 30 s fails.
    std::function<bool(forms::Form& window)> untilClose;
    // The row each list of a window has chosen before its click (the last when it has fewer).
    int selectRow = 0;
    // The row is chosen as the user chooses it: once the window's reads are in, a click on that row of
    // each list the user can reach (a list the page hides or holds is left as the page has it).
    bool userPicks = false;
    // The buttons and lists on every tab the user can bring up count, each brought up before its use.
    bool everyTab = false;
    // Runs in each window of the path once it shows, before its click (or before its close).
    std::function<void(forms::Form& window, int level)> onWindow;
};

struct SweepRun {
    bool clicked = false;  // every button of the path was clicked
    bool closeBegan = false;
    size_t closeMark = 0;           // the simulator's log size when the first close began
    size_t clickMark = 0;           // and just before the path's last click (its start, for none)
    size_t boxesAtClose = 0;        // message boxes shown before it
    QStringList windowsAfterClose;  // windows shown after it
    // The buttons of the window the path ends in (the page for an empty path), as it showed, and
    // the dialog the last click opened, if any.
    QStringList buttons;
    QString dialogOpened;
    bool hasServer = false;     // a window of the path runs a TFTP server
    bool transferSeen = false;  // and the close began while it had a transfer under way
    QString failure;            // why the run could not go as planned
    QString neverEnabled;       // the button of the path that the window kept disabled, if any
};

class RegistrySweep : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device's state for every run (the capability fields follow it), after the standard one.
    virtual void prepareDevice() {}

    SweepRun sweep(const RegistryPage& page, const SweepPlan& plan);

    // A datagram of the test's own to the device, sent now: the log line after the device's word on
    // it. What the module sent before it lies before it in the log.
    size_t markDevice();
    // SETs the simulator received (not answered: received) from log line mark on, as "OID=VALUE".
    std::vector<std::string> setsReceivedAfter(size_t mark) const;
    // The buttons a user can press in window: shown (on any tab, with everyTab) and enabled by their
    // own flags, not Close or Cancel; object names.
    static QStringList actionButtons(const forms::Form& window, bool everyTab = false);
    // The simulator's log lines around line mark, one per line, the mark's flagged.
    std::string logAround(size_t mark) const;

    // A run for every path through the page's windows, base's close and delay: the empty path, each
    // button of the page, and each button of each dialog one of those opens, to depth levels; check
    // sees each run.
    void sweepAll(const RegistryPage& page, const SweepPlan& base, int levels,
                  const std::function<void(const SweepPlan& plan, const SweepRun& run)>& check);

    TMainForm* main = nullptr;

private:
    bool openPage(const RegistryPage& page, const std::function<void(forms::Form&, TMainForm&)>& inside);
    QTemporaryDir m_files;
    double m_oldScale = 1;
};

// The window's controls of kind T: the kit's classes have no meta-object of their own, so Qt's
// findChildren<T> would match any widget of their Qt base.
template <class T>
std::vector<T*> controlsOf(const QWidget& window) {
    std::vector<T*> out;
    for (QObject* child : window.findChildren<QObject*>())
        if (auto* c = dynamic_cast<T*>(child)) out.push_back(c);
    return out;
}

// The registry's pages as test rows, by name.
std::vector<RegistryPage> sweptPages();
std::string sweptPageName(const ::testing::TestParamInfo<RegistryPage>& info);
