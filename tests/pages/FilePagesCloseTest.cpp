// The file pages, and a page on a lossy link, against the device simulator when the device is slow or
// the user closes the page before its work is done: the firmware update command goes once, the
// configuration's save command holds nothing up, and once a close went through the device is told
// nothing more, no transfer goes on into the page's folder and no dialog or box opens.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "library/HvTFTPServer.h"
#include "pages/admin/Cfghis.h"
#include "pages/admin/Firmware.h"
#include "pages/admin/Information.h"
#include "pages/admin/Systemlog.h"
#include "tests/NamedRows.h"
#include "tests/pages/FilePagesFixture.h"

namespace {

using hvtest::PrintTo;
using namespace filetest;

const QString kConfigUpdateFailed = QStringLiteral("The configuration file updated fail!");

// The words of the line in which the device's TFTP client ended a transfer of kind (get, put, log),
// from log line `from` on; empty while it has ended none.
std::vector<std::string> transferEnd(const SimProcess& sim, size_t from, const std::string& kind) {
    for (const SimLogLine& l : sim.log(from))
        if (l.event && l.words.size() > 1 && l.words[0] == "tftp" && l.words[1] == kind) return l.words;
    return {};
}

bool transferFailed(const std::vector<std::string>& words) {
    return std::find(words.begin(), words.end(), "failed") != words.end();
}

// A device busy flashing answers the update command late. The page gives up on it after its
// time-out rather than send it again: a second command could reach a device that has restarted.
TEST_F(FilePagesE2E, FirmwareUpdateCommandIsSentOnceToALateDevice) {
    writeFile(file("image.tfp"), pattern(1024));
    bool late = false;
    auto page = std::make_unique<TFM_Firmware>(*main);
    page->show();
    ASSERT_TRUE(waitFor([&] { return !page->clusterRequest->busy; }));
    // Only the page talks to the device: the command's time-out and retries are its own.
    ASSERT_TRUE(quietMain());
    // A resend, were there one, would go long before the answer.
    page->upgradeCommandRequest->request.timeout = 50;
    const HvSNMPDefaults defaults = HvSNMPSession::defaults;
    page->upgradeCommandRequest->beforeSetCallback = [&] {
        if (late) return;
        late = sim->ok("delay 2000 1");
        // The device answers nothing else until then: the waiting dialog's own read gives up soon.
        HvSNMPSession::defaults.timeout = 10;
    };
    const size_t from = sim->logSize();
    page->Ed_UpgFile->setText(QString::fromStdString(file("image.tfp")));
    ASSERT_TRUE(page->Bt_OK->userClick());
    ASSERT_TRUE(waitFor([&] { return page->stage() == TFM_Firmware::Stage::Done; }, 30000));
    HvSNMPSession::defaults = defaults;
    ASSERT_TRUE(late);
    ASSERT_TRUE(waitFor([&] { return nothingHeld(); }));
    EXPECT_EQ(answeredSets(from, kUpgradeCommand, "1"), 1u);
}

// Closed while the device fetches the firmware from the page: the page stops serving at once, so
// that the device's fetch fails, and its upgrade goes no further. The device is told neither to
// flash nor to restart, and no waiting dialog or box opens once the close went through.
TEST_F(FilePagesE2E, FirmwareClosedWhileTheDeviceFetchesStartsNoUpdate) {
    writeFile(file("image.tfp"), pattern(16 * 512));
    ASSERT_TRUE(sim->ok("tftp-pace 150"));
    ShownWindows windows;
    bool fetching = false;
    size_t closedAt = 0, boxesAtClose = 0;
    openModally(*main, FM_Firmware, [&](TFM_Firmware& p) {
        if (waitFor([&] { return !p.clusterRequest->busy; })) {
            p.Ed_UpgFile->setText(QString::fromStdString(file("image.tfp")));
            p.Bt_OK->userClick();
            fetching = waitFor([&] { return p.tftp.server() && p.tftp.server()->SessionCount() > 0; });
        }
        closedAt = sim->logSize();
        boxesAtClose = boxes.size();
        windows.recording = true;
        p.userCloseBox();
    });
    ASSERT_TRUE(fetching);
    EXPECT_TRUE(FM_Firmware.isNull());
    // The device's fetch has ended, and its answer to the command has come and reached nothing.
    std::vector<std::string> fetch;
    ASSERT_TRUE(waitFor([&] { return !(fetch = transferEnd(*sim, closedAt, "get")).empty(); }));
    EXPECT_TRUE(transferFailed(fetch)) << "the page served the whole file after the close";
    ASSERT_TRUE(waitFor([&] { return nothingHeld() && main->deviceAnswering(); }));
    EXPECT_EQ(answeredSets(closedAt, kUpgradeCommand, "1"), 0u);
    EXPECT_EQ(answeredSets(closedAt, kUpgradeCommand, "4"), 0u);
    EXPECT_TRUE(windows.shown.isEmpty()) << windows.shown.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(boxes.size(), boxesAtClose);
}

// A device that took the configuration file answers its save command late. The page awaits the
// answer from the event loop, so that the program goes on meanwhile (a timer fires while the command
// is out), and gives up after its time-out rather than tell the device to save again.
TEST_F(FilePagesE2E, ConfigSaveCommandIsSentOnceAndHoldsNothingUp) {
    writeFile(file("backup.dcf"), "QMX-7240NT configuration\r\n");
    bool late = false, timerFired = false, outWhenFired = false;
    auto page = std::make_unique<TFM_CfgFile>(*main);
    page->show();
    ASSERT_TRUE(waitFor([&] { return !page->clusterRequest->busy; }));
    HvSNMPRequest2Edits* save = page->upgradeCommandRequest;
    // A resend, were there one, would go long before the answer.
    save->request.timeout = 100;
    save->beforeSetCallback = [&, save] {
        if (late) return;
        late = sim->ok("delay 3000");
        QTimer::singleShot(100, page.get(), [&, save] {
            timerFired = true;
            outWhenFired = save->busy;
        });
    };
    const size_t from = sim->logSize();
    page->Ed_UpgFile->setText(QString::fromStdString(file("backup.dcf")));
    ASSERT_TRUE(page->Bt_OK->userClick());
    ASSERT_TRUE(waitFor([&] { return boxShown(kConfigUpdateFailed); }, 30000));
    ASSERT_TRUE(late);
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(outWhenFired) << "the save command was not out while the program ran on";
    ASSERT_TRUE(sim->ok("delay 0"));
    ASSERT_TRUE(waitFor([&] { return nothingHeld(); }));
    EXPECT_EQ(answeredSets(from, kUpgradeCommand, "3"), 1u);
}

// A write whose first datagram the link loses, and a user who closes the page while the write's
// handler runs: the close comes once the handler returns, before the write is sent again. The device
// receives nothing of the page from the click on, neither the write nor a command that would follow
// it.
struct LostWrite {
    const char* name;
    // Opens the page from the main window; in its modal loop, once its reads are in, gives the page
    // and the button that writes (null when the page did not get that far) to act.
    std::function<void(TMainForm& main, const std::string& folder,
                       const std::function<void(forms::Form& page, forms::Button* write)>& act)>
        open;
};

class LostFirstDatagram : public FilePagesE2E, public ::testing::WithParamInterface<LostWrite> {};

TEST_P(LostFirstDatagram, ClosedBeforeTheResendNothingReachesTheDevice) {
    writeFile(file("backup.dcf"), "QMX-7240NT configuration\r\n");
    // Only the page talks to the device: the datagram lost is its write's.
    ASSERT_TRUE(quietMain());
    bool clicked = false;
    size_t mark = 0;
    GetParam().open(*main, file(""), [&](forms::Form& page, forms::Button* write) {
        mark = sim->logSize();
        QTimer::singleShot(0, &page, [&page] { page.userCloseBox(); });
        if (write && sim->ok("drop 1")) clicked = write->userClick();
    });
    ASSERT_TRUE(clicked);
    const auto received = [&] {
        std::string sets;
        for (const SimLogLine& l : sim->requests(mark))
            if (l.op == "SET") sets += " " + l.asked + "=" + l.value;
        return sets;
    };
    // Several time-outs of the write after the close: no resend came, and nothing after it.
    EXPECT_FALSE(waitFor([&] { return !received().empty(); }, 2000)) << "the device received" << received();
    EXPECT_TRUE(nothingHeld());
}

const LostWrite kLostWrites[] = {
    {"SystemInformationSave",
     [](TMainForm& main, const std::string&, const auto& act) {
         openModally(main, FM_SysInfo, [&](TFM_SysInfo& p) {
             const bool read = waitFor([&] { return !p.reqSystem->busy; });
             p.reqSystem->request.timeout = 30;
             p.Ed_SN->setText(QStringLiteral("renamed"));
             act(p, read ? p.Btn_Sa : nullptr);
         });
     }},
    // The server and file name set, which the TFTP command follows.
    {"ConfigurationRestore",
     [](TMainForm& main, const std::string& folder, const auto& act) {
         openModally(main, FM_CfgFile, [&](TFM_CfgFile& p) {
             const bool read = waitFor([&] { return !p.clusterRequest->busy; });
             p.serverFileRequest->request.timeout = 30;
             p.Ed_UpgFile->setText(QString::fromStdString(folder + "backup.dcf"));
             act(p, read ? p.Bt_OK : nullptr);
         });
     }},
    // The set that tells the device where to send its log, and to send it.
    {"LogGet",
     [](TMainForm& main, const std::string&, const auto& act) {
         openModally(main, LogForm, [&](TLogForm& p) {
             const bool read = waitFor([&] { return !p.busy(); });
             p.getLogRequest->request.timeout = 30;
             act(p, read ? p.GetBtn : nullptr);
         });
     }},
};

INSTANTIATE_TEST_SUITE_P(Pages, LostFirstDatagram, ::testing::ValuesIn(kLostWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes of the files in folder.
qint64 folderBytes(const QString& folder) {
    qint64 n = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) n += f.size();
    return n;
}

// The log page closed while the device sends its log, by the page's Close or by the main window's
// close (the program's end): the transfer is cut off at once, not taken to its end, nothing more is
// written into the page's folder, and the folder goes with the page.
struct LogClose {
    const char* name;
    std::function<void(TLogForm& page, TMainForm& main)> close;
};

class LogClosedWhileTheDeviceSends : public FilePagesE2E, public ::testing::WithParamInterface<LogClose> {};

TEST_P(LogClosedWhileTheDeviceSends, TransferIsCutAndNothingIsWrittenAfter) {
    // A log of thirty blocks, sent in three seconds.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(sim->ok("syslog-add \"Jan  1 00:00:00\\x09[System]line " + std::to_string(i) +
                            " of a log that takes the device a while to send\""));
    ASSERT_TRUE(sim->ok("tftp-pace 100"));
    QString folder;
    bool sending = false, closed = false, grewAfter = false;
    qint64 bytesAtClose = 0;
    QTimer look;  // declared after what it writes, so that it stops before they go
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (closed && !folder.isEmpty() && folderBytes(folder) > bytesAtClose) grewAfter = true;
    });
    look.start(2);
    size_t closedAt = 0;
    QElapsedTimer sinceClose;
    openModally(*main, LogForm, [&](TLogForm& p) {
        if (waitFor([&] { return !p.busy(); }) && p.GetBtn->userClick()) {
            folder = QFileInfo(QString::fromStdString(p.LogFilePath)).absolutePath();
            sending = waitFor([&] {
                return p.StatusBar1->simpleText() == QStringLiteral("Receiving the device's log...");
            });
        }
        closedAt = sim->logSize();
        bytesAtClose = folder.isEmpty() ? 0 : folderBytes(folder);
        closed = true;
        sinceClose.start();
        GetParam().close(p, *main);
    });
    ASSERT_TRUE(sending);
    EXPECT_TRUE(LogForm.isNull());
    std::vector<std::string> end;
    ASSERT_TRUE(waitFor([&] { return !(end = transferEnd(*sim, closedAt, "log")).empty(); }));
    EXPECT_LT(sinceClose.elapsed(), 1000) << "the page took the device's log after the close";
    EXPECT_TRUE(transferFailed(end)) << "the device sent its whole log after the close";
    EXPECT_FALSE(grewAfter);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Closes, LogClosedWhileTheDeviceSends,
                         ::testing::Values(LogClose{"ItsCloseButton",
                                                    [](TLogForm& p, TMainForm&) { p.CloseBtn->userClick(); }},
                                           LogClose{"MainWindowCloses",
                                                    [](TLogForm&, TMainForm& m) {
                                                        m.show();
                                                        m.close();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
