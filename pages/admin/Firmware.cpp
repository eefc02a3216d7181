/*
 * Upgrades the device's firmware through a TFTP server the page runs itself. On OK the path is
 * checked, the server is armed with the folder and file name, and the server address and file name
 * are written to the device. Each request's completion then sends the next: the fetch command,
 * then the upgrade command after a loading wait, then one restart. m_stage records how far the
 * chain has got, and each completion handler ignores calls that arrive in the wrong stage.
 * endChain disarms the server and returns the page to Done, and closing the page stops the server.
 */
#include "pages/admin/Firmware.h"

#include <functional>

#include "module/FileRoad.h"
#include "module/Main.h"
#include "module/Misc.h"

// A QPointer, so it becomes null once the page is destroyed.
QPointer<TFM_Firmware> FM_Firmware;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TFM_Firmware::TFM_Firmware(TMainForm& mainForm, QWidget* owner)
    : HvPage(mainForm, owner), tftp(*this, mainForm) {
    buildLayout(FirmwareLayout);
    findControls();
    Bt_OK->OnClick = [this](QObject* s) { Bt_OKClick(s); };
    Bt_Browse->OnClick = [this](QObject* s) { Bt_BrowseClick(s); };
    OnCloseQuery = [this](QObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    setResultControl(StatusBar);
    create([this] { buildRequests(); }, {Bt_OK});
    // Without the server the device has nothing to fetch; the program itself goes on.
    if (!tftp.start(std::string(), 3000, std::bind_front(&TFM_Firmware::OnTftpStatus, this)))
        Bt_OK->setEnabled(false);
}

void TFM_Firmware::findControls() {
    La_TftpSrv = control<forms::Label>("La_TftpSrv");
    La_File = control<forms::Label>("La_File");
    La_UpComm = control<forms::Label>("La_UpComm");
    Ed_TfpSrv = control<forms::Edit>("Ed_TfpSrv");
    CB_TfpCom = control<forms::ComboBox>("CB_TfpCom");
    CB_UpgCom = control<forms::ComboBox>("CB_UpgCom");
    La_UpgrdComm = control<forms::Label>("La_UpgrdComm");
    Bt_OK = control<forms::Button>("Bt_OK");
    StatusBar = control<forms::StatusBar>("StatusBar");
    Bt_Browse = control<forms::Button>("Bt_Browse");
    OD_File = control<forms::OpenDialog>("OD_File");
    Ed_UpgFile = control<forms::Edit>("Ed_UpgFile");
    StatusBar2 = control<forms::StatusBar>("StatusBar2");
    CB_Clus = control<forms::ComboBox>("CB_Clus");
    StatusBar1 = control<forms::Panel>("StatusBar1");
}

void TFM_Firmware::buildRequests() {
    serverFileRequest = makeRequest(kMibT045, SVT_SV, 0, false);
    serverFileRequest->addEdit(0, "%s", {Ed_TfpSrv});
    serverFileRequest->addEdit(1, "%s", {Ed_UpgFile});
    // Completions outside SendingServer are dropped. An error goes to TftpCommandDone, whose guard
    // accepts SendingServer and fails the chain.
    serverFileRequest->onAsyncSetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) {
        if (m_stage != Stage::SendingServer) return;
        if (error->code != 0) {
            TftpCommandDone(error);
            return;
        }
        // Only now is the device told to fetch: it must fetch the name just set.
        m_stage = Stage::Fetching;
        // The command request sends CB_TfpCom's index as its value.
        CB_TfpCom->setItemIndex(1);
        if (!guarded([this] { tftpCommandRequest->set(false, true); })) failChain();
    };

    // A repeated command would have the device fetch the file a second time.
    tftpCommandRequest = makeRequest(kMibT047, SVT_SV, 0, false, 15000, 0);
    tftpCommandRequest->addComboBox(0, CB_TfpCom);
    tftpCommandRequest->setStatusBar(StatusBar);
    tftpCommandRequest->onAsyncSetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) {
        TftpCommandDone(error);
    };

    // Sent once: a device busy flashing answers nothing, and the command repeated 300 s later could
    // reach it once it has restarted.
    upgradeCommandRequest = makeRequest(kMibT048, SVT_SV, 0, false, 30000, 0);
    upgradeCommandRequest->addComboBox(0, CB_UpgCom);
    upgradeCommandRequest->setStatusBar(StatusBar2);
    upgradeCommandRequest->onAsyncSetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) {
        UpgradeCommandDone(error);
    };

    // Its completion can re-enable OK only when no upgrade is running.
    clusterRequest = bindClusterState(CB_Clus, false, [this] { ClusterStateDone(); });
    clusterRequest->setStatusBar(StatusBar);  // the page's first read: its failure shows there
}

// Limited to Idle and Done, so a read ending mid-chain cannot re-enable OK; a joined page keeps OK
// off.
void TFM_Firmware::ClusterStateDone() {
    if (m_stage == Stage::Idle || m_stage == Stage::Done) Bt_OK->setEnabled(tftp.running() && !joined());
}

void TFM_Firmware::Bt_BrowseClick(QObject*) {
    if (OD_File->execute()) Ed_UpgFile->setText(OD_File->fileName());
}

void TFM_Firmware::warn(const QString& text) {
    forms::Application::messageBox(this, text, QStringLiteral("Warning"), forms::MB_OK);
}

// A second click while a chain runs, or with the server stopped, does nothing.
void TFM_Firmware::Bt_OKClick(QObject*) {
    if (!created() || !tftp.running() || (m_stage != Stage::Idle && m_stage != Stage::Done)) return;
    const std::string path = Ed_UpgFile->text().toStdString();
    switch (FileRoad::CheckFirmwarePath(path)) {
        case FileRoad::PathVerdict::Empty:
            warn(QStringLiteral("Please put in the firmware file & path."));
            return;
        case FileRoad::PathVerdict::BadName:
        case FileRoad::PathVerdict::Missing:
            warn(QStringLiteral("Please put in valid firmware file & path."));
            return;
        // Any other verdict goes on to the server and path check.
        default:
            break;
    }
    // On failure nothing is armed and the stage stays as it was.
    if (!tftp.checkAddressAndPath(Ed_TfpSrv, StatusBar, path)) return;
    const FileRoad::SplitPath split = FileRoad::Split(path);
    tftp.arm(split.folder, HvTFTP_Read, split.name);

    // RunUpgradeWait does nothing unless this is set.
    upgradeStarted = true;
    m_stage = Stage::SendingServer;
    Bt_OK->setEnabled(false);
    Bt_Browse->setEnabled(false);
    // The server-file request takes item 1 from Ed_UpgFile, so during the set the field holds only
    // the file name; the full path is put back right after.
    Ed_UpgFile->setText(q(split.name));
    const bool sent = guarded([this] { serverFileRequest->set(false, true); });
    Ed_UpgFile->setText(q(path));
    if (!sent) failChain();
}

// The server's status messages are ignored.
void TFM_Firmware::OnTftpStatus(const HvTFTPMsg&, bool&) {}

void TFM_Firmware::endChain() {
    tftp.disarm();
    m_stage = Stage::Done;
    Bt_Browse->setEnabled(true);
    // OK returns only if the page is created, the server still runs and the page is not joined.
    Bt_OK->setEnabled(created() && tftp.running() && !joined());
}

void TFM_Firmware::failChain() {
    endChain();
    warn(QStringLiteral("Cant Perform Operation,Please try again!"));
}

// Accepted in SendingServer as well, because server-file errors are routed here. On error the
// warning comes first, then the status bar shows the device's message.
void TFM_Firmware::TftpCommandDone(HvSNMPError* error) {
    if (m_stage != Stage::Fetching && m_stage != Stage::SendingServer) return;
    const HvSNMPError outcome = *error;
    if (outcome.code != 0) {
        failChain();
        StatusBar->setSimpleText(q(outcome.message));
        return;
    }
    // On success the server is disarmed, and the stage moves to Loading before the wait so
    // RunUpgradeWait's guard passes.
    tftp.disarm();
    StatusBar->setSimpleText(q(outcome.message + "!"));
    m_stage = Stage::Loading;
    RunUpgradeWait();
}

void TFM_Firmware::RunUpgradeWait() {
    if (!upgradeStarted || m_stage != Stage::Loading) return;
    showWaiting({.ownedByPage = false,
                 .waitTicks = 5,
                 .sendReboot = false,
                 .label3 = QStringLiteral("Loading firmware file...")});

    // The stage changes before the send so that UpgradeCommandDone accepts the completion.
    m_stage = Stage::Flashing;
    CB_UpgCom->setItemIndex(0);
    if (!guarded([this] { upgradeCommandRequest->set(false, true); })) {
        endChain();
        return;
    }

    showWaiting({.ownedByPage = false,
                 .waitTicks = 40,
                 .sendReboot = false,
                 .label3 = QStringLiteral("Updating firmware file...")});
    // Set after the send, so it applies to the restart sent later from this same request.
    upgradeCommandRequest->request.timeout = kRebootTimeout;
}

// Flashing: an error ends the chain; success sends the restart with index 3, no retries, and moves
// to Rebooting. Rebooting: the chain ends whatever the result. Any other stage is ignored.
void TFM_Firmware::UpgradeCommandDone(HvSNMPError* error) {
    if (m_stage == Stage::Flashing) {
        if (error->code != 0) {
            StatusBar->setSimpleText(q(error->message));
            endChain();
            return;
        }
        StatusBar->setSimpleText(q(error->message + "!"));
        // One restart, sent once: a device that is restarting does not answer, and a repeated
        // command could reach it when it is back and restart it again.
        m_stage = Stage::Rebooting;
        CB_UpgCom->setItemIndex(3);
        upgradeCommandRequest->request.timeout = kRebootTimeout;
        upgradeCommandRequest->request.retries = 0;
        if (!guarded([this] { upgradeCommandRequest->set(false, true); })) {
            endChain();
            forms::Application::messageBox(this, QStringLiteral("Set error!"), forms::Application::title(),
                                           forms::MB_OK);
        }
        return;
    }
    if (m_stage == Stage::Rebooting) {
        StatusBar->setSimpleText(q(error->code == 0 ? error->message + "!" : error->message));
        endChain();
    }
}

// Closing is never refused; the TFTP server is stopped each time.
void TFM_Firmware::FormCloseQuery(QObject*, bool& canClose) {
    canClose = true;
    tftp.stop();
}
