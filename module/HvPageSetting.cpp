#include "module/HvPage.h"

// The AP-domain state of a page and the flow after a setting: the restart question on a joined
// device, then the waiting dialog.

#include "module/Main.h"
#include "module/Misc.h"
#include "module/PageRules.h"
#include "module/Wait.h"

bool HvAskRestart(forms::Form* owner) {
    return forms::Application::messageBox(owner, PageRules::kRestartQuestion, PageRules::kWarning,
                                          forms::MB_OKCANCEL) == forms::IDOK;
}

HvWaitingDefaults HvWaitingFrom(const WaitPlan& plan) {
    HvWaitingDefaults d;
    d.label2 = plan.label2;
    d.label3 = plan.label3;
    d.waitTicks = plan.waitTicks;
    d.rebootDelay = plan.rebootDelay;
    d.sendReboot = plan.sendReboot;
    return d;
}

HvWaitingDefaults HvWaitingFrom(const PageRules::Waiting& waiting, bool ownedByPage) {
    HvWaitingDefaults d;
    d.ownedByPage = ownedByPage;
    d.rebootDelay = waiting.rebootDelay.value_or(-1);
    d.sendReboot = waiting.sendReboot;
    d.caption = waiting.caption;
    d.label3 = waiting.label3;
    return d;
}

bool HvPage::joined() const {
    return m_clus && m_clus->itemIndex() == PageRules::kJoinedIndex;
}

TFM_Waiting* HvPage::waiting() const {
    return m_waiting.data();
}

HvSNMPRequest2Edits* HvPage::bindClusterState(forms::ComboBox* clus, bool synchronous,
                                              std::function<void()> done) {
    HvSNMPRequest2Edits* r = makeClusterState(clus, synchronous, std::move(done));
    r->get();
    return r;
}

HvSNMPRequest2Edits* HvPage::makeClusterState(forms::ComboBox* clus, bool synchronous,
                                              std::function<void()> done) {
    m_clus = clus;
    HvSNMPRequest2Edits* r = makeRequest(kMibT105, MVT_SV, 0, synchronous);
    // Read again after settings while the user goes on: it holds none of the page's inputs.
    r->background = true;
    // Only the action column is read and written; the domain's name is another page's.
    r->request.varList.item(0).access = HvAccess::Invalid;
    r->request.varList.item(1).access = HvAccess::ReadWrite;
    r->addComboBox(1, clus);
    if (done) r->afterGetCallback = std::move(done);
    return r;
}

bool HvPage::afterSetting(const HvWaitingDefaults& defaults) {
    if (m_closing) return false;
    if (joined() && !HvAskRestart(this)) return false;
    showWaiting(defaults);
    return true;
}

void HvPage::showWaiting(const HvWaitingDefaults& defaults) {
    // A page that is closing opens no dialog, one the application owns neither.
    if (m_closing) return;
    if (!defaults.result.isEmpty()) showResult(defaults.result);
    auto* waiting = new TFM_Waiting(defaults.ownedByPage ? this : nullptr, m_mainForm);
    if (defaults.waitTicks > 0) waiting->waitTicks = defaults.waitTicks;
    if (defaults.rebootDelay >= 0) waiting->rebootDelay = defaults.rebootDelay;
    waiting->sendReboot = defaults.sendReboot;
    if (!defaults.label2.isEmpty()) waiting->Label2->setCaption(defaults.label2);
    if (!defaults.caption.isEmpty()) waiting->setCaption(defaults.caption);
    if (!defaults.label3.isEmpty()) waiting->Label3->setCaption(defaults.label3);
    m_waiting = waiting;
    waiting->showModal();
    delete m_waiting.data();
}
