#pragma once

// The file pages' end-to-end fixture: a main window that polls the device simulator over UDP on
// loopback, the pages' TFTP server on a free port that the simulator's TFTP client (libcurl) uses,
// file dialogs answered from a script, and files of the test's own.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "library/HvSNMPSession.h"
#include "module/Main.h"
#include "platform/forms/Forms.h"
#include "tests/sim/SimProcess.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/support/PageFixture.h"
#include "tests/support/WhenShown.h"

namespace filetest {

inline const std::string kArc = "1.3.6.1.4.1.47011.11.37.4.";
inline const std::string kClusterAction = kArc + "2.12.1.1.1.2.1";
inline const std::string kTftpCommand = kArc + "3.3.4.0";
inline const std::string kUpgradeCommand = kArc + "3.3.5.0";

inline std::string unhex(const std::string& hex) {
    if (hex == "-") return {};
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return f.readAll().toStdString();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

inline std::string pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = char((i * 7 + i / 251) & 0xFF);
    return s;
}

// The top-level windows shown while recording, by object name (caption when it has none).
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool recording = false;
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (recording && event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) shown << (w->objectName().isEmpty() ? w->windowTitle() : w->objectName());
        }
        return false;
    }
};

// The page opened modally as the menu opens it (made, shown, then ended and deleted by the main
// window); act runs inside its modal loop once it shows.
template <class TPage>
void openModally(TMainForm& main, QPointer<TPage>& formVar,
                 const std::type_identity_t<std::function<void(TPage& page)>>& act) {
    const auto opener = main.pageOpener;
    main.pageOpener = [&act](forms::Form& f) {
        auto& page = static_cast<TPage&>(f);
        whenShown(&f, [&act, &page] { act(page); });
        return f.showModal();
    };
    main.openPage(formVar, [](TMainForm& m) { return new TPage(m); });
    main.pageOpener = opener;
}

class FilePagesE2E : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Waiting ticks of 60 ms, polls every 100 ms.
        forms::Application::setTimeScale(0.05);
        m_oldDialog = forms::Application::setFileDialogHook([this](forms::FileDialogCall& call) {
            dialogs.push_back(call);
            if (fileAnswers.empty()) return false;
            call.fileName = QString::fromStdString(fileAnswers.front());
            fileAnswers.pop_front();
            return true;
        });
        const int tftpPort = freeUdpPort();
        qputenv("HV_TFTP_PORT", QByteArray::number(tftpPort));
        // Only the sets the device took.
        setFilter = [](const SimLogLine& l) { return l.status == "ok"; };
        sim = std::make_unique<SimProcess>(std::vector<std::string>{"--restart-time", "300"});
        ASSERT_TRUE(sim->start()) << sim->error();
        ASSERT_TRUE(sim->ok("tftp-port " + std::to_string(tftpPort)));
        // Escape: the pages may upgrade and restore.
        ASSERT_TRUE(sim->ok("set " + kClusterAction + " i 2"));
        writeIni("127.0.0.1", "AgentPort=" + std::to_string(sim->port()) + "\r\n");
        main = &start({"/I127.0.0.1", "/Rkiwano", "/Wmorello"});
        ASSERT_FALSE(main->refused());
        main->statusRequest->timeout = 30;
        main->statusRequest->retries = 0;
        // The device's own address, as the capability probe reads it.
        ASSERT_TRUE(waitFor([&] {
            return main->deviceAnswering() && main->IPAddressEdit->text() == QStringLiteral("127.0.0.1") &&
                   main->SubMaskEdit->text() == QStringLiteral("255.0.0.0");
        }));
        ASSERT_TRUE(m_files.isValid());
    }
    void TearDown() override {
        forms::Application::setFileDialogHook(m_oldDialog);
        qunsetenv("HV_TFTP_PORT");
        PageTest::TearDown();
    }

    std::string file(const std::string& name) const { return m_files.path().toStdString() + "/" + name; }

    std::string received() {
        std::string reply = sim->command("tftp-received");
        auto words = SimLogLine::tokens(reply);
        if (words.size() != 3 || words[0] != "ok") return "(nothing: " + reply + ")";
        return unhex(words[2]);
    }

    // How often the device answered a SET of oid = value from log line `from` on: every copy, a
    // resend of one request included.
    size_t answeredSets(size_t from, const std::string& oid, const std::string& value) const {
        size_t n = 0;
        for (const SimLogLine& l : sim->requests(from))
            n += l.op == "SET" && l.asked == oid && l.value == value;
        return n;
    }
    // Every answer the device held back has gone out.
    bool nothingHeld() const { return sim->command("held") == "ok 0"; }

    // The main window asks the device nothing more (its poll and capability rounds stop), and nothing
    // it asked is still out: from here on only a page talks to the device.
    bool quietMain() {
        return waitFor([&] {
            main->LedStatus->setEnabled(false);
            main->Timer1->setEnabled(false);
            return HvSNMPSession::session->pendingCount() == 0;
        });
    }

    TMainForm* main = nullptr;
    std::deque<std::string> fileAnswers;
    std::vector<forms::FileDialogCall> dialogs;

private:
    QTemporaryDir m_files;
    forms::FileDialogHook m_oldDialog;
};

}  // namespace filetest
