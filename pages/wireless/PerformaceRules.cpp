/*
 * Holds the Performance page's decisions as plain functions over texts, indexes and small structs,
 * so the page only copies the results onto its controls. Field checks parse each text with intOr
 * and compare it with rangeOf. The data-rate helpers convert between the device's rate texts and
 * the combo's items. updateModeControls, dateStatusChange and the g-only rules read a ModeState
 * and return only the properties they decide. The geometry functions adjust one Geometry in place
 * as each feature probe reports, and afterRateSupport compares it with the designed defaults.
 */
#include "pages/wireless/PerformaceRules.h"

#include <charconv>
#include <string>

namespace PerformaceRules {

int intOr(const QString& text, int fallback) {
    const std::string s = text.toStdString();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // std::from_chars takes a leading minus but not a plus, so one plus is skipped here; "+-5" is
    // refused so that it cannot parse as -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return fallback;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed. "12a" stops at the letter and " 12" fails at the blank, so
    // both give the fallback, as does a value too large for int (result_out_of_range).
    return ec == std::errc() && end == last ? value : fallback;
}

Range rangeOf(Field field) {
    switch (field) {
        case Field::BeaconInterval:
            return {20, 1000};
        case Field::Dtim:
            return {1, 255};
        case Field::FragmentLength:
        case Field::RtsLength:
            break;
    }
    return {256, 2346};
}

QString rangeMessage(Field field) {
    const Range r = rangeOf(field);
    return QStringLiteral("Please input a number between %1 and %2.").arg(r.low).arg(r.high);
}

bool inRange(Field field, const QString& text) {
    if (text.isEmpty()) return false;
    const Range r = rangeOf(field);
    // A non-number reads as 0, which lies below every low bound (20, 1, 256), so it fails; "0" for
    // Dtim fails as well, while "255" passes.
    const int value = intOr(text, 0);
    return value >= r.low && value <= r.high;
}

std::optional<Field> firstFailing(const std::array<QString, 4>& texts) {
    // texts[i] belongs to kCheckedFields[i], and the loop stops at the first failure: with beacon
    // "5" and Dtim "0" both bad, only the beacon is reported.
    for (size_t i = 0; i < kCheckedFields.size(); ++i)
        if (!inRange(kCheckedFields[i], texts[i])) return kCheckedFields[i];
    return std::nullopt;
}

const QStringList& dataRateItems() {
    static const QStringList items{QStringLiteral("Auto"),   QStringLiteral("1 Mb"),  QStringLiteral("2 Mb"),
                                   QStringLiteral("5.5 Mb"), QStringLiteral("6 Mb"),  QStringLiteral("9 Mb"),
                                   QStringLiteral("11 Mb"),  QStringLiteral("12 Mb"), QStringLiteral("18 Mb"),
                                   QStringLiteral("24 Mb"),  QStringLiteral("36 Mb"), QStringLiteral("48 Mb"),
                                   QStringLiteral("54 Mb")};
    return items;
}

int dataRateItemFor(const QString& rateText) {
    // Only "Auto" is looked up as it is. "5.5" becomes "5.5 Mb", at index 3, and a rate missing
    // from the items, such as "7", gives -1.
    const QString wanted = rateText == u"Auto" ? rateText : rateText + QStringLiteral(" Mb");
    return static_cast<int>(dataRateItems().indexOf(wanted));
}

QString comboToDataRate(const QString& comboText) {
    // Drops the last three characters, the blank and "Mb", so "54 Mb" gives "54"; "Auto" and texts
    // of three characters or fewer come back unchanged.
    if (comboText.size() > 3 && comboText.endsWith(u"Mb")) return comboText.left(comboText.size() - 3);
    return comboText;
}

QStringList splitChannelList(const QString& text) {
    QStringList out;
    QString current;
    for (const QChar c : text) {
        // Trace of "1  6": the first blank closes "1", the second blank opens the next item, which
        // ends as " 6". A trailing blank adds nothing.
        if (c == u' ' && !current.isEmpty()) {
            out.append(current);
            current.clear();
        } else {
            // A blank while the item is still empty starts the next item.
            current.append(c);
        }
    }
    if (!current.isEmpty()) out.append(current);
    return out;
}

std::optional<QStringList> optionalRowItems(const QString& dataRateNew) {
    switch (intOr(dataRateNew, 0)) {
        case 0:
            return kRateItemsAll;
        case 1:
            return kRateItemsNoBasic;
        default:
            return std::nullopt;
    }
}

std::array<int, kRateCount> resetRateIndexes(int gonlyIndex) {
    constexpr int kEnable = 1, kBasic = 2;
    std::array<int, kRateCount> out;
    out.fill(kEnable);
    for (int row : kCckRows) out[row] = kBasic;
    // The mandatory rows are written after the fill, so they override Enable. Any gonlyIndex other
    // than 0, including the unread -1, gives Basic.
    for (int row : kMandatoryRows) out[row] = gonlyIndex != 0 ? kBasic : kEnable;
    return out;
}

namespace {

// Both the access-point check and the bridge check require this super-mode index; ModeState's
// default of -1 matches neither.
constexpr int kSuperModeDisable = 3;

bool isAccessPoint(const ModeState& s) {
    return s.apModeText == u"Access Point" && s.superModeIndex == kSuperModeDisable;
}

bool isBridge(const ModeState& s) {
    static const QStringList bridges{QStringLiteral("PtP Bridge"), QStringLiteral("PtMP Bridge"),
                                     QStringLiteral("PtP Without"), QStringLiteral("P2MP Without")};
    return bridges.contains(s.apModeText) && s.superModeIndex == kSuperModeDisable;
}

void allRates(RateControls& r, bool enabled) {
    for (auto& e : r.rateEnabled) e = enabled;
    r.resetEnabled = enabled;
}

// Data-rate control on: the 802.11b rates stay fixed, the others are the user's.
void rateControlOn(RateControls& r, bool mandatoryEnabled, bool modeKnown) {
    allRates(r, true);
    for (int row : kCckRows) r.rateEnabled[row] = false;
    for (int row : kMandatoryRows) r.rateEnabled[row] = mandatoryEnabled;
    r.dataRateEnabled = false;
    if (modeKnown) r.dataRateIndex = 0;
}

}  // namespace

// An access point's rate rows depend on whether data-rate control was read and is on; a bridge
// keeps the data-rate combo enabled; any other mode disables it. Without rateControlSupported, no
// branch sets the date-status or rate-row fields.
RateControls updateModeControls(const ModeState& s) {
    RateControls r;
    if (isAccessPoint(s)) {
        r.dataRateEnabled = true;
        if (s.rateControlSupported) {
            r.dateStatusEnabled = s.rateControlRead;
            if (!s.rateControlRead) {
                allRates(r, false);
            } else if (s.dateStatusIndex == 0) {
                allRates(r, false);
                r.dataRateEnabled = true;
            } else {
                // rateControlOn clears the dataRateEnabled set above, so with control on the
                // data-rate combo is off while the mandatory rows stay on.
                rateControlOn(r, true, s.modeKnown);
            }
        }
        return r;
    }
    if (isBridge(s)) {
        r.dataRateEnabled = true;
    } else {
        r.dataRateEnabled = false;
        // A mode that could not be read must not turn the rate into "Auto" on the next Apply.
        if (s.modeKnown) r.dataRateIndex = 0;
    }
    if (s.rateControlSupported) {
        r.dateStatusEnabled = false;
        if (s.modeKnown && s.rateControlRead) r.dateStatusIndex = 0;
        allRates(r, false);
    }
    return r;
}

RateControls dateStatusChange(const ModeState& s) {
    RateControls r;
    if (!s.rateControlRead) {
        allRates(r, false);
        return r;
    }
    // At status index 0 the rate rows go off. The data-rate combo is enabled only for AP mode
    // index 0 with a super-mode text containing "Disable"; otherwise its enabled state stays
    // unset.
    if (s.dateStatusIndex == 0) {
        allRates(r, false);
        if (s.apModeIndex == 0 && s.superModeText.contains(u"Disable")) r.dataRateEnabled = true;
        return r;
    }
    // The mandatory rows stay switchable unless 802.11g-only is at index 1; an unread -1 keeps
    // them on.
    rateControlOn(r, s.gonlyIndex != 1, s.modeKnown);
    return r;
}

std::optional<MandatoryRows> gonlyClick(const ModeState& s) {
    if (!isAccessPoint(s)) return std::nullopt;
    MandatoryRows m;
    if (s.gonlyIndex == 1) {
        m.items = kRateItemsAll;
        m.enabled = false;
    } else {
        m.items = kRateItemsNoBasic;
        if (s.dateStatusIndex == 1) m.enabled = true;
    }
    return m;
}

std::optional<MandatoryRows> gonlyChange(const ModeState& s) {
    auto m = gonlyClick(s);
    if (!m) return m;
    if (s.gonlyIndex == 1)
        m->selectBasic = true;
    else
        m->selectFromRows = true;
    return m;
}

void afterGOnlyProbe(Geometry& g, bool present) {
    if (present) return;
    // A missing g-only row lifts every row and box below it by 27, and the XR and WMM probes do
    // the same for their own rows. With all three missing, the preamble row moves from 276 to 195.
    g.xrTop -= kRowStep;
    g.wmmTop -= kRowStep;
    g.preambleTop -= kRowStep;
    g.groupBox1Height -= kRowStep;
    g.groupBox2Top -= kRowStep;
    g.buttonsTop -= kRowStep;
    g.clientHeight -= kRowStep;
}

void afterXRProbe(Geometry& g, bool present) {
    if (present) {
        // The XR row fits the group box as laid out; only the buttons make room, and the form grows
        // with them, so that they stay above the status bar.
        g.buttonsTop += kRowStep;
        g.clientHeight += kRowStep;
        return;
    }
    g.wmmTop -= kRowStep;
    g.preambleTop -= kRowStep;
    g.groupBox1Height -= kRowStep;
    g.groupBox2Top -= kRowStep;
    g.buttonsTop -= kRowStep;
    g.clientHeight -= kRowStep;
}

void afterWMMProbe(Geometry& g, bool present) {
    if (present) return;
    g.preambleTop -= kRowStep;
    g.groupBox1Height -= kRowStep;
    g.groupBox2Top -= kRowStep;
    g.buttonsTop -= kRowStep;
    g.clientHeight -= kRowStep;
}

void afterRateSupport(Geometry& g, bool supported, int groupBox2Height) {
    if (supported) return;
    // The buttons take the rate box's place with the room below them as it was, plus the designed
    // gap between box and buttons; the shift the XR row gave the buttons is no longer needed.
    const Geometry designed;
    // This is the room between the buttons and the form's bottom, 633 - 541 = 92 as designed; the
    // XR shift moved both by 27, so the value stays the same.
    const int below = g.clientHeight - g.buttonsTop;
    g.groupBox2Visible = false;
    g.buttonsTop = g.groupBox2Top;
    // Example with every probe present and a rate box 200 high: the buttons go to 317 and the
    // height becomes 317 + 92 + (541 - 317 - 200) = 433.
    g.clientHeight = g.buttonsTop + below + (designed.buttonsTop - designed.groupBox2Top - groupBox2Height);
}

}  // namespace PerformaceRules
