#include "tests/support/RegistrySweep.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "library/HvSNMPSession.h"
#include "library/HvTFTPServer.h"
#include "module/HvPage.h"
#include "module/Main.h"
#include "module/Wait.h"
#include "platform/forms/Forms.h"
#include "tests/support/DeviceState.h"
#include "tests/support/FreeUdpPort.h"

namespace {

QString plainCaption(const forms::Button& b) {
    QString c = b.caption();
    c.remove(QLatin1Char('&'));
    return c.trimmed();
}

bool closesWindow(const forms::Button& b) {
    const QString c = plainCaption(b);
    return c.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0 ||
           c.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0;
}

bool browses(const forms::Button& b) {
    const QString c = plainCaption(b);
    return c.contains(QLatin1String("Browse"), Qt::CaseInsensitive) || c == QLatin1String("...");
}

// Shown as far as its window goes, by the own flags; with everyTab, also where only a tab the user
// can bring up hides it.
bool shownInWindow(const QWidget* w, bool everyTab = false) {
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        auto* sheet = dynamic_cast<const forms::TabSheet*>(w);
        if (everyTab && sheet && sheet->tabVisible()) continue;
        if (auto* c = dynamic_cast<const forms::Control*>(w); c && !c->visible()) return false;
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
    }
    return true;
}

// Brings up the tabs that w lies on, the outermost first, as the user does to reach it.
void showTabsOf(QWidget* w) {
    std::vector<forms::TabSheet*> sheets;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sheet = dynamic_cast<forms::TabSheet*>(w)) sheets.push_back(sheet);
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
        if (forms::PageControl* pages = (*it)->pageControl(); pages && pages->activePage() != *it)
            pages->userSelectTab((*it)->pageIndex());
}

std::vector<forms::Button*> buttonsOf(const forms::Form& window, bool everyTab = false) {
    std::vector<forms::Button*> out;
    for (forms::Button* b : controlsOf<forms::Button>(window))
        if (b->window() == &window && shownInWindow(b, everyTab)) out.push_back(b);
    return out;
}

// Before a window's own click: the file fields filled through their Browse buttons, a row of each
// list chosen (row, or the last when there are fewer), as a user does before Set or Del: in code where
// none is, or by the user's click (on another tab, once the user has brought it up).
void prepare(forms::Form& window, const SweepPlan& plan) {
    for (forms::Button* b : buttonsOf(window))
        if (browses(*b) && b->isEnabled()) b->userClick();
    for (forms::ListView* list : controlsOf<forms::ListView>(window)) {
        if (list->window() != &window || list->itemCount() == 0) continue;
        const int at = std::min(plan.selectRow, list->itemCount() - 1);
        if (!plan.userPicks) {
            if (!list->selected()) list->setSelected(list->item(at));
            continue;
        }
        if (plan.everyTab && shownInWindow(list, true)) showTabsOf(list);
        list->userClickItem(at);
    }
}

// A page with no read or write out, and no wait; any other window.
bool settledWindow(forms::Form& window) {
    auto* page = dynamic_cast<HvPage*>(&window);
    return !page || (page->requestsIdle() && !page->busy());
}

// Records every window shown while recording, and tells when the window a close was asked of hides.
class WindowWatch : public QObject {
public:
    WindowWatch() { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }
    bool recording = false;
    QStringList shown;
    QPointer<QWidget> closing;
    std::function<void()> closed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (recording && event->type() == QEvent::Show && w->isWindow())
            shown << (w->objectName().isEmpty() ? w->windowTitle() : w->objectName());
        if (event->type() == QEvent::Hide && closing && w == closing.data() && closed) closed();
        return false;
    }
};

// A v2c get of sysDescr with community, as the device meets it on the wire.
std::string markerDatagram(const std::string& community) {
    const std::string oid("\x06\x08\x2b\x06\x01\x02\x01\x01\x01\x00", 10);
    const std::string varbind = std::string("\x30\x0c", 2) + oid + std::string("\x05\x00", 2);
    const std::string list = std::string("\x30\x0e", 2) + varbind;
    const std::string pdu = std::string("\xa0\x19\x02\x01\x01\x02\x01\x00\x02\x01\x00", 11) + list;
    const std::string body = std::string("\x02\x01\x01\x04", 4) + char(community.size()) + community + pdu;
    return std::string(1, '\x30') + char(body.size()) + body;
}

}  // namespace

size_t RegistrySweep::markDevice() {
    static int marks = 0;
    const std::string community = "sweep-mark-" + std::to_string(++marks);
    const std::string datagram = markerDatagram(community);
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(sim->port()));
    ::inet_pton(AF_INET, sim->address().c_str(), &to.sin_addr);
    ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&from), &length);
    ::close(fd);
    const std::string port = ":" + std::to_string(ntohs(from.sin_port));
    // The device refuses the community, or drops the datagram unread while it restarts, and says so
    // in its log, in the order its datagrams came.
    for (int tries = 0; tries < 2000; ++tries) {
        const std::vector<SimLogLine> lines = sim->log(0);
        for (size_t i = lines.size(); i-- > 0;) {
            const std::vector<std::string>& w = lines[i].words;
            if (!lines[i].event || w.size() < 3 || w[0] != "drop") continue;
            if (w[2].find(community) != std::string::npos) return i + 1;
            if (w[1] == "silent" && w[2].find(port) != std::string::npos) return i + 1;
        }
        ::usleep(1000);
    }
    ADD_FAILURE() << "the device never logged the close's mark";
    return sim->logSize();
}

std::vector<RegistryPage> sweptPages() {
    std::vector<RegistryPage> out = registryPages();
    // The access filter's MAC tables open only while the radio's access control is on.
    for (const RegistryPage& p : registryPages())
        if (std::string(p.item) == "adFilters2")
            out.push_back({p.name + "_AccessControl",
                           p.item,
                           p.fields,
                           {"set " + states::E + "2.4.1.1.1.1 i 1", "set " + states::E + "2.4.1.1.1.2 i 1"}});
    return out;
}

std::string sweptPageName(const ::testing::TestParamInfo<RegistryPage>& info) {
    return info.param.name;
}

void RegistrySweep::SetUp() {
    PageTest::SetUp();
    ASSERT_TRUE(m_files.isValid());
    m_oldScale = forms::Application::timeScale();
    // The waiting dialog's ticks and the pages' timers take milliseconds.
    forms::Application::setTimeScale(0.02);
    const int tftpPort = freeUdpPort();
    qputenv("HV_TFTP_PORT", QByteArray::number(tftpPort));
    forms::Application::setFileDialogHook([this](forms::FileDialogCall& call) {
        // A file of the kind the dialog asks for: its filter's first pattern gives the extension.
        QString extension = QStringLiteral("bin");
        const QStringList parts = call.filter.split(QLatin1Char('|'));
        if (parts.size() >= 2) {
            const QString pattern = parts[1].split(QLatin1Char(';')).first().trimmed();
            const int dot = pattern.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0 && !pattern.mid(dot + 1).contains(QLatin1Char('*')))
                extension = pattern.mid(dot + 1);
        }
        const QString path =
            m_files.path() + (call.kind == forms::FileDialogCall::Open ? "/chosen." : "/saved.") + extension;
        if (call.kind == forms::FileDialogCall::Open) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(3000, 'x'));
        }
        call.fileName = path;
        return true;
    });
    ASSERT_TRUE(startSim({}, 1, 200)) << sim->error();
    // No request gives up before its late answer.
    HvSNMPSession::defaults.timeout = 300;
    std::string why;
    ASSERT_TRUE(applyState(*sim, states::standard(), &why)) << why;
    prepareDevice();
    ASSERT_TRUE(sim->ok("receipts on"));
    ASSERT_TRUE(sim->ok("tftp-port " + std::to_string(tftpPort)));
    // Transfers last long enough to close a page under them.
    ASSERT_TRUE(sim->ok("tftp-pace 150"));
    // A main window takes the session's defaults from its command line; the pages talk to the
    // simulator.
    const auto defaults = HvSNMPSession::defaults;
    main = &idleMain();
    HvSNMPSession::defaults = defaults;
}

void RegistrySweep::TearDown() {
    forms::Application::setFileDialogHook({});
    qunsetenv("HV_TFTP_PORT");
    forms::Application::setTimeScale(m_oldScale);
    PageTest::TearDown();
}

QStringList RegistrySweep::actionButtons(const forms::Form& window, bool everyTab) {
    QStringList out;
    for (forms::Button* b : buttonsOf(window, everyTab))
        if (b->enabled() && !closesWindow(*b) && !browses(*b) && !b->objectName().isEmpty())
            out << b->objectName();
    return out;
}

bool RegistrySweep::openPage(const RegistryPage& page,
                             const std::function<void(forms::Form&, TMainForm&)>& inside) {
    HvPageEntry entry;
    for (const HvPageEntry& row : HvPages())
        if (std::string(row.item) == page.item) entry = row;
    if (!entry.open) return false;
    const auto defaults = HvSNMPSession::defaults;
    const size_t shownBoxes = boxes.size();
    TMainForm& window = start({}, {entry});
    boxes.resize(shownBoxes);  // a main window without a command line says so
    HvSNMPSession::defaults = defaults;
    takeCapabilities(window, *sim);
    for (const auto& [field, value] : page.fields)
        forms::findControl<forms::Edit>(&window, field)->setText(QString::fromLatin1(value));
    window.IPAddressEdit->setText(QString::fromStdString(sim->address()));
    window.SubMaskEdit->setText(QStringLiteral("255.0.0.0"));
    window.session.ipAddress = sim->address();
    window.lastStatusCode = 0;  // the device answers: a waiting dialog ends when its count is out
    window.clientInfoVisible = window.logVisible = true;
    forms::MenuItem* item = window.pageItem(entry.item);
    if (!item) return false;
    bool opened = false;
    window.pageOpener = [&](forms::Form& f) {
        opened = true;
        inside(f, window);
        return f.showModal();
    };
    item->userClick();
    return opened;
}

SweepRun RegistrySweep::sweep(const RegistryPage& page, const SweepPlan& plan) {
    SweepRun run;
    WindowWatch shown;
    size_t pendingMark = 0, pendingBoxes = 0;
    // The close went through (the window hid: closed, or hidden to close once its answers are in).
    shown.closed = [&] {
        if (run.closeBegan) return;
        run.closeBegan = true;
        run.closeMark = pendingMark;
        run.boxesAtClose = pendingBoxes;
        shown.recording = true;
    };
    // The windows of the path, outermost first; the clicks made so far.
    std::vector<QPointer<forms::Form>> windows;
    size_t level = 0;
    bool clickedLast = false;
    bool prepared = false;
    QPointer<forms::Form> collectFrom;  // the window whose buttons are taken once it has settled
    bool collectAfterClick = false;
    std::vector<QPointer<forms::Form>> steps;  // the window of each click of the path
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer sinceAttempt;
    auto fail = [&](const QString& why) {
        if (run.failure.isEmpty()) run.failure = why;
    };
    auto known = [&](const QWidget* w) {
        return std::any_of(windows.begin(), windows.end(), [w](const auto& k) { return k.data() == w; });
    };
    run.clickMark = sim->logSize();
    if (plan.path.empty()) EXPECT_TRUE(sim->ok("delay " + std::to_string(plan.delayMs)));

    bool clicking = false;  // a click is on its way
    bool untilCloseDone = false;
    auto tick = [&] {
        if (clicking) return;
        QWidget* top = QApplication::activeModalWidget();
        if (top && !known(top)) {
            auto* dialog = dynamic_cast<forms::Form*>(top);
            // The waiting dialog ends by itself; after the close began every window is recorded only.
            if (!dialog || dynamic_cast<TFM_Waiting*>(dialog) || run.closeBegan) return;
            if (!clickedLast && level == steps.size()) {
                windows.emplace_back(dialog);
                steps.emplace_back(dialog);
                prepared = false;
            } else if (clickedLast && run.dialogOpened.isEmpty()) {
                run.dialogOpened = dialog->objectName();
                prepare(*dialog, plan);
                if (plan.onWindow) plan.onWindow(*dialog, int(windows.size()));
                windows.emplace_back(dialog);
                collectFrom = dialog;
                waited.restart();
            } else {
                return;
            }
        }
        if (!clickedLast) {
            if (level >= steps.size()) {
                // The click opened no dialog: the next button is the same window's, once its answers
                // to the click are in.
                forms::Form* previous = steps.back();
                if (previous && top == previous && previous->isVisible() && settledWindow(*previous)) {
                    steps.emplace_back(previous);
                    prepared = false;
                } else {
                    if (waited.elapsed() > 8000) {
                        fail("no window for the click after " + plan.path[level - 1]);
                        clickedLast = true;
                    }
                    return;
                }
            }
            forms::Form* current = steps[level];
            if (!current || top != current || !current->isVisible()) return;
            if (!prepared) {
                // The user picks a row from what the window lists once its reads are in.
                if (plan.userPicks && !settledWindow(*current) && waited.elapsed() < 8000) return;
                prepared = true;
                prepare(*current, plan);
                if (plan.onWindow) plan.onWindow(*current, int(level));
                waited.restart();
            }
            if (level == plan.path.size()) {
                clickedLast = true;
                if (plan.settle)
                    collectFrom = current;
                else
                    run.buttons = actionButtons(*current, plan.everyTab);
                return;
            }
            auto* button =
                forms::findControl<forms::Button>(current, plan.path[level].toLatin1().constData());
            if (!button) {
                fail("no button " + plan.path[level]);
                clickedLast = true;
                return;
            }
            // Hidden in the state the device's answers put the window in: the path goes no further.
            if (!shownInWindow(button, plan.everyTab)) {
                if (waited.elapsed() > 2000) clickedLast = true;
                return;
            }
            // Held while the page reads: pressed once the user can.
            if (!button->isEnabled()) {
                if (waited.elapsed() > 8000) {
                    run.neverEnabled = plan.path[level];
                    fail(plan.path[level] + " never enabled");
                    clickedLast = true;
                }
                return;
            }
            // The click may open a dialog whose loop runs inside it: it runs from an event of its own,
            // so that the ticks go on in that loop (Qt fires no timer inside its own timeout). A button
            // that its page held again meanwhile is tried at a later tick.
            clicking = true;
            QTimer::singleShot(0, button, [&, button] {
                clicking = false;
                if (!button->isEnabled() || !shownInWindow(button, plan.everyTab)) return;
                if (plan.everyTab) showTabsOf(button);
                if (level + 1 == plan.path.size()) {
                    run.clickMark = sim->logSize();
                    EXPECT_TRUE(sim->ok("delay " + std::to_string(plan.delayMs)));
                    clickedLast = true;
                    run.clicked = true;
                    collectAfterClick = plan.settle;
                }
                const QString name = plan.path[level];
                ++level;
                prepared = false;
                waited.restart();
                if (!button->userClick()) {
                    QString why = name + " refused the click";
                    if (!boxes.empty()) why += ": " + boxes.back().text;
                    if (QWidget* focus = QApplication::focusWidget())
                        why += " (focus in " + focus->objectName() + ")";
                    fail(why);
                }
            });
            return;
        }
        // The buttons of a window are what it offers once its reads are in; after a click that opened
        // no dialog, what its window offers once the click's answers are in.
        if (collectAfterClick && run.dialogOpened.isEmpty() && !windows.empty()) {
            collectAfterClick = false;
            collectFrom = windows.back();
            waited.restart();
        }
        if (collectFrom) {
            if (!settledWindow(*collectFrom) && waited.elapsed() < 8000) return;
            prepare(*collectFrom, plan);
            run.buttons = actionButtons(*collectFrom, plan.everyTab);
            collectFrom = nullptr;
        }
        // Close from the innermost window out, each once it is on top. A window that refuses (its
        // answers are still out) is asked again, as a user would; the close begins when one goes. A
        // dialog that its own button closed (an OK that wrote) is done.
        while (!windows.empty() && (!windows.back() || !windows.back()->isVisible())) windows.pop_back();
        if (windows.empty()) return;
        forms::Form* innermost = windows.back();
        if (top != innermost || !innermost->isVisible()) return;
        if (plan.untilClose && !untilCloseDone) {
            if (!plan.untilClose(*innermost)) return;
            untilCloseDone = true;
        }
        if (!run.closeBegan && !sinceAttempt.isValid()) {
            std::vector<HvTFTPServer*> servers;
            for (const auto& w : windows)
                if (w)
                    for (QObject* child : w->findChildren<QObject*>())
                        if (auto* server = dynamic_cast<HvTFTPServer*>(child)) servers.push_back(server);
            run.hasServer = !servers.empty();
            run.transferSeen = std::any_of(servers.begin(), servers.end(),
                                           [](const HvTFTPServer* s) { return s->SessionCount() > 0; });
            if (plan.duringTransfer && !run.transferSeen && waited.elapsed() < 15000) return;
        }
        if (sinceAttempt.isValid() && sinceAttempt.elapsed() < 100) return;
        sinceAttempt.start();
        // What the page sent before the close reached the device before this mark.
        pendingMark = markDevice();
        pendingBoxes = boxes.size();
        shown.closing = innermost;
        forms::Button* own = nullptr;
        for (forms::Button* b : buttonsOf(*innermost))
            if (closesWindow(*b) && b->isEnabled()) own = b;
        // A modal window closes once the click's event is done: the watch sees it hide.
        if (plan.close == SweepClose::Button && own)
            own->userClick();
        else
            innermost->userCloseBox();
    };

    for (const std::string& line : page.device) EXPECT_TRUE(sim->ok(line)) << line;
    bool guardFired = false;
    const bool opened = openPage(page, [&](forms::Form& p, TMainForm& window) {
        windows.emplace_back(&p);
        steps.emplace_back(&p);
        auto* driver = new QTimer(&p);
        QObject::connect(driver, &QTimer::timeout, driver, tick);
        driver->start(5);
        // A run that cannot go on ends as the program would end under it.
        auto* guard = new QTimer(&p);
        guard->setSingleShot(true);
        QObject::connect(guard, &QTimer::timeout, [&guardFired, &window] {
            guardFired = true;
            // The dialogs first: the page's loop ends only once theirs have.
            while (auto* top = dynamic_cast<forms::Form*>(QApplication::activeModalWidget())) {
                if (dynamic_cast<HvPage*>(top)) static_cast<HvPage*>(top)->programEnds();
                top->endModal();
                if (QApplication::activeModalWidget() == top) break;
            }
            window.close();
        });
        guard->start(30000);
    });
    if (!opened) fail("the menu opened no page");
    if (guardFired) fail("the run did not end within 30 s");
    run.windowsAfterClose = shown.shown;
    EXPECT_TRUE(sim->ok("delay 0"));
    // Everything the page had out has come back or been dropped, the device has sent every answer it
    // held back, and a restart a setting began is over.
    EXPECT_TRUE(waitFor(
        [&] {
            return (!HvSNMPSession::session || HvSNMPSession::session->pendingCount() == 0) &&
                   sim->command("held") == "ok 0" && sim->command("silent") == "ok 0";
        },
        20000));
    return run;
}

void RegistrySweep::sweepAll(const RegistryPage& page, const SweepPlan& base, int levels,
                             const std::function<void(const SweepPlan& plan, const SweepRun& run)>& check) {
    // The page opened and closed once its reads are in, which also tells its buttons; then closed
    // while its creation's answers are out; then each button, each of a dialog it opens, and each
    // that a click enables in its own window.
    struct Todo {
        std::vector<QString> path;
        bool settle;
        QStringList known;  // the buttons of the path's last window before its last click
    };
    std::vector<Todo> todo{{{}, true, {}}, {{}, false, {}}};
    while (!todo.empty()) {
        const Todo next = todo.front();
        todo.erase(todo.begin());
        SweepPlan plan = base;
        plan.path = next.path;
        plan.settle = next.settle;
        if (plan.settle && plan.path.empty()) plan.delayMs = 0;
        const SweepRun run = sweep(page, plan);
        check(plan, run);
        if (!run.failure.isEmpty() || (plan.path.empty() && !plan.settle)) continue;
        // A page with a TFTP server is closed again with the device's transfer under way.
        if (run.hasServer && !plan.settle && !plan.path.empty()) {
            SweepPlan again = plan;
            again.duringTransfer = true;
            SweepRun during = sweep(page, again);
            // A loaded machine can be slow to start the device's transfer: once more before the run
            // counts as one that closed without it.
            if (!during.transferSeen && during.failure.isEmpty()) {
                check(again, during);
                during = sweep(page, again);
            }
            check(again, during);
        }
        if (int(plan.path.size()) >= levels) continue;
        auto extend = [&](const QStringList& buttons, const QStringList& known) {
            for (const QString& b : buttons) {
                if (known.contains(b)) continue;
                std::vector<QString> longer = plan.path;
                longer.push_back(b);
                todo.push_back({longer, false, buttons});
            }
        };
        if (plan.path.empty() || !run.dialogOpened.isEmpty())
            extend(run.buttons, {});
        else if (!plan.settle)
            todo.push_back({plan.path, true, next.known});
        else
            extend(run.buttons, next.known);
    }
}

std::string RegistrySweep::logAround(size_t mark) const {
    std::string out;
    const std::vector<SimLogLine> lines = sim->log(0);
    for (size_t i = mark > 15 ? mark - 15 : 0; i < lines.size() && i < mark + 10; ++i) {
        out += i == mark ? "> " : "  ";
        for (const std::string& w : lines[i].words) out += w + " ";
        out += "\n";
    }
    return out;
}

std::vector<std::string> RegistrySweep::setsReceivedAfter(size_t mark) const {
    std::vector<std::string> out;
    const std::vector<SimLogLine> lines = sim->log(0);
    for (size_t i = mark; i < lines.size(); ++i) {
        const SimLogLine& l = lines[i];
        if (!l.event || l.words.size() != 3 || l.words[0] != "received" || l.words[2] != "SET") continue;
        std::string what;
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (!lines[j].event && lines[j].reqId == l.words[1] && lines[j].op == "SET")
                what += (what.empty() ? "" : " ") + lines[j].asked + "=" + lines[j].value;
        out.push_back("SET " + l.words[1] + (what.empty() ? std::string() : " " + what));
    }
    return out;
}
