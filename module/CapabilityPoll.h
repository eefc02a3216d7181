#pragma once

// The capability probes of the main window: which device objects fill which hidden fields, and when
// they are read again.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/bind/HvSNMPRequest2Edits.h"
#include "library/MibObjectDef.h"
#include "platform/forms/Controls.h"

inline constexpr int kProbeCount = 16;
// Probes 1..14 (index 0..13) are read on every re-poll tick; 15 and 16 keep their first answer.
inline constexpr int kRepolledProbes = 14;

struct ProbeDef {
    const MibObjectDef* table;
    const char* edit;        // the field for item 0
    const char* secondEdit;  // the field for item 2, or null (probe 7: item 1 and item 2)
    const char* format;
};

// The probe table in its order; index 6 reads the five LAN objects and binds items 1 and 2.
const std::array<ProbeDef, kProbeCount>& probeTable();

// One read of a small object table into hidden fields, asynchronous unless switched.
//
// The fields always hold what the device last gave. A clearing tick does not empty them: it only
// marks the probe, so that its next answer decides alone. A value replaces the field; an error the
// device answers (noSuchName, noSuchObject, any error status: it gives no value) empties it, which is
// what tells the pages that the firmware lacks the feature; a read that goes unanswered (a time-out,
// a lost datagram) leaves the last value. Menus and pages that read a field between a clearing tick and
// its answer so see the device's last word, never a gap of the poll's own making.
class CapabilityProbe : public HvSNMPRequest2Edits {
public:
    CapabilityProbe(forms::Form* owner, const MibObjectDef* table);

    // The device has answered a read of this probe: with its value, or with an error status that says
    // it lacks the object. A time-out is no answer.
    bool answered() const { return m_answered; }
    // A clearing tick: the next answer decides the fields, an error status empties them.
    void markForReread() { m_reread = true; }
    // A read that fails leaves the fields as they are; only an answered clearing tick empties them.
    void showUnread() override {}

private:
    void onAnswer(const HvSNMPError* error);

    bool m_answered = false;
    bool m_reread = false;
};

// When the probes are read: every tick reads probes 1..14 and, on the 8th tick and then every 7th,
// first marks them for a fresh answer (CapabilityProbe::markForReread). Probes 15 and 16 are read at
// start and again on each tick until the device has answered each of them, so a device that was
// silent at start still gets them, and one that lacks them is not asked again.
// A probe whose read is still out is not sent again: on a slow device a second read would overlap
// the first, and its late answer could overwrite a field read once with a later value.
class CapabilityPoll {
public:
    struct Plan {
        bool clear = false;
        std::vector<int> probes;  // indexes into the probe table
    };
    // The start-up round: every probe.
    static Plan startup();
    // One Timer1 tick; pollTicks is the main window's counter.
    static Plan tick(int32_t& pollTicks, const std::array<bool, kProbeCount>& answered,
                     const std::array<bool, kProbeCount>& busy = {});
};
