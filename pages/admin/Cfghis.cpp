/*
 * Runs the configuration file page, which moves a configuration between the device and the PC's
 * own TFTP server in two directions. Update sends a chosen file to the device and then the command
 * held in CB_UpgCom; Save has the device send its configuration into a file on the PC. Each
 * direction is a chain of asynchronous requests: the server address and file name are set, and
 * their answer sends the TFTP command. m_direction marks the one transfer in progress and gates
 * every handler. finish ends either chain and reports; for Save, m_arrival and m_answeredOk let
 * the TFTP status and the command's answer arrive in either order.
 */
#include "pages/admin/Cfghis.h"

#include <functional>

#include <QFile>
#include <QFileInfo>

#include "module/FileRoad.h"
#include "module/Main.h"
#include "module/Misc.h"

// Null once the page is destroyed, as QPointer clears itself.
QPointer<TFM_CfgFile> FM_CfgFile;

namespace {

// Converts a std::string path or name for the controls, reading it as UTF-8.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TFM_CfgFile::TFM_CfgFile(TMainForm& mainForm, QWidget* owner)
    : HvPage(mainForm, owner), tftp(*this, mainForm) {
    buildLayout(CfghisLayout);
    findControls();
    Ed_SaveFile->setBackgroundRole(QPalette::Button);
    Bt_Browse->OnClick = [this](QObject* s) { Bt_BrowseClick(s); };
    Bt_SavBrw->OnClick = [this](QObject* s) { Bt_SavBrwClick(s); };
    Bt_OK->OnClick = [this](QObject* s) { Bt_OKClick(s); };
    Bt_Upload->OnClick = [this](QObject* s) { Bt_UploadClick(s); };
    OnCloseQuery = [this](QObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    setResultControl(StatusBar);
    create([this] { buildRequests(); }, {Bt_OK, Bt_Upload});
    // If the TFTP server cannot start, both transfer buttons are disabled; Browse is left as it
    // is.
    if (!tftp.start(std::string(), 300, std::bind_front(&TFM_CfgFile::OnTftpStatus, this))) {
        Bt_OK->setEnabled(false);
        Bt_Upload->setEnabled(false);
    }
}

void TFM_CfgFile::findControls() {
    La_TftpSrv = control<forms::Label>("La_TftpSrv");
    Ed_TfpSrv = control<forms::Edit>("Ed_TfpSrv");
    OD_File = control<forms::OpenDialog>("OD_File");
    GB_UpdateFile = control<forms::GroupBox>("GB_UpdateFile");
    Label3 = control<forms::Label>("Label3");
    Ed_UpgFile = control<forms::Edit>("Ed_UpgFile");
    Bt_Browse = control<forms::Button>("Bt_Browse");
    Bt_OK = control<forms::Button>("Bt_OK");
    La_UpgrdComm = control<forms::Label>("La_UpgrdComm");
    CB_UpgCom = control<forms::ComboBox>("CB_UpgCom");
    CB_TfpCom = control<forms::ComboBox>("CB_TfpCom");
    La_UpComm = control<forms::Label>("La_UpComm");
    Label1 = control<forms::Label>("Label1");
    GB_SaveFile = control<forms::GroupBox>("GB_SaveFile");
    Label4 = control<forms::Label>("Label4");
    Ed_SaveFile = control<forms::Edit>("Ed_SaveFile");
    Bt_SavBrw = control<forms::Button>("Bt_SavBrw");
    Bt_Upload = control<forms::Button>("Bt_Upload");
    StatusBar = control<forms::StatusBar>("StatusBar");
    OD_SaveFile = control<forms::SaveDialog>("OD_SaveFile");
    CB_Clus = control<forms::ComboBox>("CB_Clus");
}

void TFM_CfgFile::buildRequests() {
    // Asynchronous, and the command sent from its answer: a page closed while it is out sends no
    // command after the close.
    serverFileRequest = makeRequest(kMibT046, SVT_SV, 0, false);
    serverFileRequest->addEdit(0, "%s", {Ed_TfpSrv});
    serverFileRequest->addEdit(1, "%s", {Ed_UpgFile});
    serverFileRequest->onAsyncSetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) {
        ServerFileDone(error);
    };

    // Asynchronous and sent once: a device that took the file but does not answer freezes nothing,
    // and is not told to save a second time 300 s later, perhaps after it has restarted.
    upgradeCommandRequest = makeRequest(kMibT048, SVT_SV, 0, false, 30000, 0);
    upgradeCommandRequest->addComboBox(0, CB_UpgCom);
    upgradeCommandRequest->onAsyncSetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) {
        ConfigSaveDone(error);
    };

    // A repeated command would have the device transfer the file a second time.
    tftpCommandRequest = makeRequest(kMibT047, SVT_SV, 0, false, 10000, 0);
    tftpCommandRequest->addComboBox(0, CB_TfpCom);
    tftpCommandRequest->setStatusBar(StatusBar);
    tftpCommandRequest->onAsyncSetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) {
        TftpCommandDone(error);
    };

    // Its answer reaches ClusterStateDone, which refreshes the buttons once the joined state is
    // known.
    clusterRequest = bindClusterState(CB_Clus, false, [this] { ClusterStateDone(); });
    clusterRequest->setStatusBar(StatusBar);  // the page's first read: its failure shows there
}

void TFM_CfgFile::ClusterStateDone() {
    // While a transfer runs, the cluster answer leaves the buttons disabled.
    if (m_direction == Direction::None) enableButtons();
}

void TFM_CfgFile::enableButtons() {
    // Update is refused while joined() is true, Save is not, and Browse is always re-enabled.
    Bt_OK->setEnabled(created() && tftp.running() && !joined());
    Bt_Upload->setEnabled(created() && tftp.running());
    Bt_Browse->setEnabled(true);
}

void TFM_CfgFile::Bt_BrowseClick(QObject*) {
    if (!OD_File->execute()) return;
    // Picking a file to send empties the save field.
    Ed_SaveFile->setText(QString());
    Ed_UpgFile->setText(OD_File->fileName());
}

void TFM_CfgFile::Bt_SavBrwClick(QObject*) {
    if (OD_SaveFile->execute()) Ed_SaveFile->setText(OD_SaveFile->fileName());
}

void TFM_CfgFile::warn(const QString& text) {
    forms::Application::messageBox(this, text, QStringLiteral("Warning"), forms::MB_OK);
}

bool TFM_CfgFile::prepare(const std::string& path, int32_t kind) {
    const FileRoad::SplitPath split = FileRoad::Split(path);
    // The server is armed for this folder, direction and bare name before the device can learn the
    // name.
    tftp.arm(split.folder, kind, split.name);
    m_expectedName = split.name;
    // Ed_UpgFile is item 1 of serverFileRequest, so the device receives the bare name, not the
    // PC's folder.
    Ed_UpgFile->setText(q(split.name));
    bool ok = false;
    guarded([&] { ok = serverFileRequest->set(false, true); });
    // True only if the request went out and is still pending; its answer continues in
    // ServerFileDone.
    return ok && serverFileRequest->busy;
}

void TFM_CfgFile::ServerFileDone(HvSNMPError* error) {
    const Direction direction = m_direction;
    // An answer that arrives after finish has reset the direction is ignored.
    if (direction == Direction::None) return;
    if (error->code != 0) {
        finish(direction, false);
        return;
    }
    // Only now is the device told to transfer: it must use the name just set.
    CB_TfpCom->setItemIndex(direction == Direction::Update ? 1 : 2);
    if (!guarded([this] { tftpCommandRequest->set(false, true); })) finish(direction, false);
}

void TFM_CfgFile::Bt_OKClick(QObject*) {
    // Ignored while any transfer runs, so a second click cannot start a second chain.
    if (!created() || !tftp.running() || m_direction != Direction::None) return;
    const std::string path = Ed_UpgFile->text().toStdString();
    switch (FileRoad::CheckConfigPath(path)) {
        case FileRoad::PathVerdict::Empty:
            warn(QStringLiteral("Empty file is not accepted."));
            return;
        case FileRoad::PathVerdict::Ok:
            break;
        default:
            warn(QStringLiteral("File format error! Please try again!"));
            return;
    }
    if (!tftp.checkAddressAndPath(Ed_TfpSrv, StatusBar, path)) return;
    m_direction = Direction::Update;
    Bt_OK->setEnabled(false);
    Bt_Upload->setEnabled(false);
    Bt_Browse->setEnabled(false);
    const bool sent = prepare(path, HvTFTP_Read);
    // prepare left the bare name in the field; the full path goes back for the user.
    Ed_UpgFile->setText(q(path));
    // A request that did not go out ends the chain at once with the failure box.
    if (!sent) finish(Direction::Update, false);
}

void TFM_CfgFile::Bt_UploadClick(QObject*) {
    if (!created() || !tftp.running() || m_direction != Direction::None) return;
    if (OD_SaveFile->execute()) {
        Ed_SaveFile->setText(QString());
        Ed_SaveFile->setText(OD_SaveFile->fileName());
    }
    // A cancelled dialog with no earlier path stops here.
    if (Ed_SaveFile->text().isEmpty()) return;
    const std::string path = FileRoad::SavePath(Ed_SaveFile->text().toStdString());
    Ed_SaveFile->setText(q(path));
    if (!tftp.checkAddressAndPath(Ed_TfpSrv, StatusBar, path)) return;
    m_direction = Direction::Save;
    m_arrival = Arrival::None;
    m_answeredOk = false;
    m_savePath = path;
    Bt_OK->setEnabled(false);
    Bt_Upload->setEnabled(false);
    Bt_Browse->setEnabled(false);
    // Permissions are tightened later only for a file this save creates; an existing file keeps
    // its own.
    const bool existed = QFileInfo::exists(q(path));
    m_newFile = !existed;
    const bool sent = prepare(path, HvTFTP_Write);
    // Both fields are emptied once the save is under way.
    Ed_UpgFile->setText(QString());
    Ed_SaveFile->setText(QString());
    if (!sent) finish(Direction::Save, false);
}

void TFM_CfgFile::OnTftpStatus(const HvTFTPMsg& msg, bool&) {
    // Only status for this save's write of the expected name counts; messages for other transfers
    // or names are dropped.
    if (m_direction != Direction::Save || msg.kind != HvTFTP_Write || msg.fileName != m_expectedName) return;
    // Once the outcome is known, later status messages change nothing.
    if (m_arrival == Arrival::Arrived || m_arrival == Arrival::Failed) return;
    if (msg.status == HvTFTP_Connected || msg.status == HvTFTP_Transferring) {
        m_arrival = Arrival::Running;
    } else if (msg.status == HvTFTP_Success) {
        m_arrival = Arrival::Arrived;
        // A saved configuration holds the device's passwords and keys.
        if (m_newFile) QFile::setPermissions(q(m_savePath), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The command's answer came first and set m_answeredOk, so the arrival now ends the save.
        if (m_answeredOk) finish(Direction::Save, true, true);
    } else if (msg.status < 0) {
        // Any negative status is taken as the transfer's failure.
        m_arrival = Arrival::Failed;
        if (m_answeredOk) finish(Direction::Save, false, true);
    }
}

void TFM_CfgFile::TftpCommandDone(HvSNMPError* error) {
    const Direction direction = m_direction;
    if (direction == Direction::Save) {
        if (error->code != 0) {
            finish(direction, false);
        } else if (m_arrival == Arrival::Arrived) {
            // Both are in, because the file arrived before the command's answer.
            finish(direction, true);
        } else if (m_arrival == Arrival::Running) {
            // The answer overtook the end of the transfer: the file decides.
            m_answeredOk = true;
        } else {
            // Either no transfer had begun by the time the device answered, or it had already
            // failed: the save fails.
            finish(direction, false);
        }
        return;
    }
    // With no transfer in progress, a late answer is dropped.
    if (direction != Direction::Update) return;
    if (error->code != 0) {
        finish(direction, false);
        return;
    }
    tftp.disarm();
    // The value sent by the next command; if that command cannot go out or is not pending, the
    // update fails.
    CB_UpgCom->setItemIndex(2);
    if (!guarded([this] { upgradeCommandRequest->set(false, true); }) || !upgradeCommandRequest->busy)
        finish(Direction::Update, false);
}

void TFM_CfgFile::ConfigSaveDone(HvSNMPError* error) {
    if (m_direction != Direction::Update) return;
    if (error->code != 0) {
        finish(Direction::Update, false);
        return;
    }
    // Success clears the direction directly instead of calling finish, so no failure box appears;
    // the waiting dialog follows.
    m_direction = Direction::None;
    showWaiting({.ownedByPage = false, .rebootDelay = 5, .label3 = QStringLiteral("Waiting for reboot...")});
    enableButtons();
}

void TFM_CfgFile::finish(Direction direction, bool ok, bool fromServer) {
    // The resets come first, so the buttons enabled next reflect an idle page.
    m_direction = Direction::None;
    m_answeredOk = false;
    tftp.disarm();
    enableButtons();
    QString text, title;
    if (direction == Direction::Save) {
        text = ok ? QStringLiteral("The configuration file saved successfully!")
                  : QStringLiteral("Fail to save the configuration file!");
        title = ok ? QStringLiteral("OK") : QStringLiteral("ERROR");
    } else {
        // Update reaches finish only with ok false, so its text is always the failure one.
        text = QStringLiteral("The configuration file updated fail!");
        title = QStringLiteral("ERROR");
    }
    // From the TFTP status callback, the box is queued through postMessage rather than opened
    // inside that callback.
    if (fromServer)
        postMessage([this, text, title] { forms::Application::messageBox(this, text, title, forms::MB_OK); });
    else
        forms::Application::messageBox(this, text, title, forms::MB_OK);
}

void TFM_CfgFile::FormCloseQuery(QObject*, bool& canClose) {
    // Closing is never refused; the TFTP server stops with the page.
    canClose = true;
    tftp.stop();
}
