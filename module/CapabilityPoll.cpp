/*
 * Defines the probe table and the two parts of the capability poll. CapabilityProbe records
 * whether the device answered a read, and it empties its fields only when a clearing tick meets an
 * error status. CapabilityPoll plans which probe indexes a start-up round or a timer tick sends.
 * The plans carry only indexes into probeTable. The caller passes each probe's answered() and busy
 * state to tick, and marks the probes with markForReread when a plan has clear set.
 */
#include "module/CapabilityPoll.h"

#include "library/HvSNMPError.h"
#include "module/Misc.h"

const std::array<ProbeDef, kProbeCount>& probeTable() {
    // Built once, on the first call. The array order is the index order the plans use, so the last
    // two entries are the ones that keep their first answer.
    static const std::array<ProbeDef, kProbeCount> table = {{
        {kMibT062, "Ed_FwVer", nullptr, "%s"},
        {kMibT068, "Ed_Countrycode", nullptr, "%s"},
        {kMibT069, "ED_Turbomode", nullptr, "%s"},
        {kMibT070, "APModeSupport", nullptr, "%u"},
        {kMibT071, "ifMultiSSID_Edit", nullptr, "%u"},
        {kMibT072, "Ed_Rogue", nullptr, "%s"},
        {kMibT003, "IPAddressEdit", "SubMaskEdit", "%s"},
        {kMibT073, "NewMultiSupport", nullptr, "%s"},
        {kMibT074, "SyslogSupport", nullptr, "%s"},
        {kMibT076, "Ed_ClientAddSSID", nullptr, "%s"},
        {kMibT077, "Ed_KeyTypeSup", nullptr, "%s"},
        {kMibT078, "Ed_IfCluster", nullptr, "%s"},
        {kMibT079, "Ed_Green", nullptr, "%s"},
        {kMibT115, "Ed_DataRateNew", nullptr, "%s"},
        {kMibT116, "ApmodeStringChangeSupport", nullptr, "%s"},
        {kMibT117, "mssidAndWdssupport", nullptr, "%s"},
    }};
    return table;
}

CapabilityProbe::CapabilityProbe(forms::Form* owner, const MibObjectDef* table) : HvSNMPRequest2Edits(owner) {
    request.varList = HvSNMPVarList(table, SVT_SV, 0);
    onAsyncGetDone = [this](HvSNMPRequest2Controls*, HvSNMPError* error) { onAnswer(error); };
}

void CapabilityProbe::onAnswer(const HvSNMPError* error) {
    // A null error means a value came back. A time-out returns before either flag changes, so a
    // pending reread carries over to the next real answer.
    const int32_t code = error ? error->code : 0;
    // The agent's own error status (noSuchName, v2c's noSuchObject and noSuchInstance among them) is an
    // answer of the device.
    if (code != 0 && !HvSNMPError::isAgentCode(code)) return;
    m_answered = true;
    // The fields of a failed read are unread: the base class leaves their controls empty.
    if (code != 0 && m_reread) HvSNMPRequest2Edits::showUnread();
    m_reread = false;
}

CapabilityPoll::Plan CapabilityPoll::startup() {
    Plan plan;
    for (int i = 0; i < kProbeCount; ++i) plan.probes.push_back(i);
    return plan;
}

CapabilityPoll::Plan CapabilityPoll::tick(int32_t& pollTicks, const std::array<bool, kProbeCount>& answered,
                                          const std::array<bool, kProbeCount>& busy) {
    Plan plan;
    // If the counter starts at 0, the 8th call sees 7, sets clear and resets the counter to 0. The
    // increment below then makes it 1, so the next clear comes 7 calls later.
    if (pollTicks == 7) {
        plan.clear = true;
        pollTicks = 0;
    }
    for (int i = 0; i < kProbeCount; ++i) {
        const auto at = static_cast<size_t>(i);
        if (busy[at] || (i >= kRepolledProbes && answered[at])) continue;
        plan.probes.push_back(i);
    }
    ++pollTicks;
    return plan;
}
