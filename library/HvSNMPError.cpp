/*
 * Holds the library's message texts and turns SNMP statuses and library failures into codes,
 * messages and exceptions. Seven tables, each a vector of strings, are built once from the
 * built-in arrays on first use, and a message file can overwrite them from the front; every lookup
 * goes through HvMessageText, which gives an empty text past a table's end. translate folds a
 * status range onto a library code and an entry of one table. HvRaiseCode and HvRaiseCommon throw
 * HvException with a table entry as the message, and the result-line functions fill the Get and
 * Set templates.
 */
#include "HvSNMPError.h"

#include <algorithm>
#include <array>

#include "HvClock.h"
#include "HvException.h"
#include "HvUtil.h"

namespace {

// Entries are read by position: entry n-1 is the text of agent error status n (1..18), which
// translate reports as code -100 - n.
const std::array<const char*, 19> kErrorStatus = {
    "(SNMP) Response PDU Too Big!",
    "(SNMP) Variable does not exist!",
    "(SNMP) Cannot modify variable: Bad Value!",
    "(SNMP) Cannot modify object, Read Only!",
    "(SNMP) Cannot perform operation, General Error!",
    "(SNMP) Cannot access variable, No Access!",
    "(SNMP) Cannot create/modify variable, Wrong Type!",
    "(SNMP) Cannot create/set variable, Wrong Length!",
    "(SNMP) Cannot create/set variable, Wrong Encoding!",
    "(SNMP) Cannot create/set variable, Wrong Value!",
    "(SNMP) Cannot create variable, Creation Not Allowed!",
    "(SNMP) Cannot create/set variable, Inconsistent Value!",
    "(SNMP) Cannot create/set variable, Resource Unavailable!",
    "(SNMP) Cannot create/set variable, Commit Failed!",
    "(SNMP) Cannot create/set variable, Undo Failed!",
    "(SNMP) Cannot perform operation, Authorization Error!",
    "(SNMP) Cannot create/set variable, Not Writable!",
    "(SNMP) Cannot create variable, Inconsistent Name!",
    "(SNMP) Cannot download the overdue firmware!",
};

// Entry n-1 belongs to class status -n: status -5 is entry 4, reported as code -405.
const std::array<const char*, 23> kSnmpClass = {
    "(SNMPClass) Operation failed!",
    "(SNMPClass) Resource unavailable!",
    "(SNMPClass) Internal error!",
    "(SNMPClass) Unsupported function!",
    "(SNMPClass) SNMP request timed out!",
    "(SNMPClass) Received SNMP Response!",
    "(SNMPClass) Received SNMP Notification (trap or inform)!",
    "(SNMPClass) Closing session with outstanding requests!",
    "(SNMPClass)Unknown error code!",
    "(SNMPClass) Class not valid!",
    "(SNMPClass) Invalid Pdu!",
    "(SNMPClass) Invalid Target!",
    "(SNMPClass) Invalid (null) Callback Function!",
    "(SNMPClass) Invalid Request Id!",
    "(SNMPClass) Invalid Notification Id!",
    "(SNMPClass) SNMP Operation not supported on specified Target!",
    "(SNMPClass) Invalid Object Identifier!",
    "(SNMPClass) Invalid Address!",
    "(SNMPClass) Agent indicates error in SNMP request!",
    "(SNMP Class) Transport is not supported!",
    "(SNMPClass) Transport is in use!",
    "(SNMPClass) Transport operation failed!",
    "(SNMPClass) Blocked Mode Shutdown!",
};

// Entry 0 is status -1402 and entry 16 is status -1418; translate reports them as codes -201 to
// -217.
const std::array<const char*, 17> kSnmpV3 = {
    "(SNMPv3) Unsupported Security Model!",
    "(SNMPv3) Message not in Time Window!",
    "(SNMPv3) Received same Message twice!",
    "(SNMPv3) Invalid Message!",
    "(SNMPv3) Invalid EngineID!",
    "(SNMPv3) v3MP not initialized!",
    "(SNMPv3) Parse Error!",
    "(SNMPv3) Received Message with unknown MsgID!",
    "(SNMPv3) Message does not match known message!",
    "(SNMPv3) Community format error!",
    "(SNMPv3) Unknown UserName!",
    "(SNMPv3) Build error!",
    "(SNMPv3) USM: error!",
    "(SNMPv3) Unknown pdu handlers!",
    "(SNMPv3) Unavailable Context!",
    "(SNMPv3) Unknown Context!",
    "(SNMPv3) Report sent!",
};

// Entry 0 is status 1401 and entry 13 is status 1414, reported as codes -301 to -314.
const std::array<const char*, 14> kSnmpUsm = {
    "(SNMPv3USM) error!",
    "(SNMPv3USM) Configfile write error!",
    "(SNMPv3USM) Unsupported SecurityLevel!",
    "(SNMPv3USM) Unknown SecurityName!",
    "(SNMPv3USM) Encryption error!",
    "(SNMPv3USM) Decryption error!",
    "(SNMPv3USM) Authentication error!",
    "(SNMPv3USM) Authentication failure!",
    "(SNMPv3USM) Parse error!",
    "(SNMPv3USM) Unknown EngineID!",
    "(SNMPv3USM) Message not in TimeWindow!",
    "(SNMPv3USM) Unsupported AuthProtocol!",
    "(SNMPv3USM) Unsupported PrivProtocol!",
    "(SNMPv3USM) Address error!",
};

// Own entry n is the message of library code -500 - n. Entry 0 also serves every success status,
// and entry 28 serves every status translate does not know.
const std::array<const char*, 29> kOwn = {
    "(HvSNMP++) Ok!",
    "(HvSNMP++) Fail to read SNMP variables from file([FILENAME])!",
    "(HvSNMP++) Bad format at line([LINENO])in SNMP variables file([FILENAME])!",
    "(HvSNMP++) Bad item type at line([LINENO])in SNMP variables file([FILENAME])!",
    "(HvSNMP++) Bad syntax at line([LINENO])in SNMP variables file([FILENAME])!",
    "(HvSNMP++) Bad access type at line([LINENO])in SNMP variables file([FILENAME])!",
    "(HvSNMP++) Cannot create the global HvSNMP++ session!",
    "(HvSNMP++) Error when loading SNMP engine boots counter!",
    "(HvSNMP++) Error when saving SNMP engine boots counter!",
    "(HvSNMP++) Invalid IP Address or DNS name!",
    "(HvSNMP++) Can't send get-next command for a SNMP variable list with single value!",
    "(HvSNMP++) Bad SNMP syntax!",
    "(HvSNMP++) Null value in the expression!",
    "(HvSNMP++) Bad SNMP syntax in the expression!",
    "(HvSNMP++) Bad key count of SNMP variable list!",
    "(HvSNMP++) Bad item type of SNMP variable list!",
    "(HvSNMP++) Bad item type of associated SNMP variable list!",
    "(HvSNMP++) Bad syntax of the associated SNMP variable's (partial) data!",
    "(HvSNMP++) Bad value of the associated SNMP variable's (partial) data!",
    "(HvSNMP++) Out of range for the bit(byte) index of the associated SNMP variable's (partial) data!",
    "(HvSNMP++) No reference option list for a SNMP variable's (partial) data associating with a optional "
    "visual control!",
    "(HvSNMP++) Bad type of the associated visual control!",
    "(HvSNMP++) Count of the associated visual controls is not enough!",
    "(HvSNMP++) No system start time for the time whose data source is the SNMP variable's (partial) data "
    "with syntax timeticks!",
    "(HvSNMP++) Count of the value items for the chart's history data is not enough!",
    "(HvSNMP++) Log database is not connected!",
    "(HvSNMP++) Log database field not found!",
    "(HvSNMP++) Bad syntax for the history chart of log!",
    "(HvSNMP++) Unknown error code!",
};

// HvRaiseCommon(n) raises entry n with help context -n; the condition evaluator raises entry 1,
// the bad logic operand.
const std::array<const char*, 19> kCommon = {
    "(HvCommon) Ok!",
    "(HvCommon) Bad logic operand!",
    "(HvCommon) Bad format specifier of edit's constraint!",
    "(HvCommon) Empty value is not allowed!",
    "(HvCommon) Please enter a string whose length is less than [MAXLEN]!",
    "(HvCommon) Please enter a string whose length is [LEN]!",
    "(HvCommon) Please enter a hex string whose length is less than [MAXLEN]!",
    "(HvCommon) Please enter a hex string whose length is [LEN]!",
    "(HvCommon) Please enter a number between [MIN] and [MAX]!",
    "(HvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,the count of the "
    "number is less than [MAXCOUNT]!",
    "(HvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,the count of the "
    "number is equal to [COUNT]!",
    "(HvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,each number is "
    "between [MIN] and [MAX]!",
    "(HvCommon) Out of range at index of array or list!",
    "(HvCommon) Destination buffer is undersize!",
    "(HvCommon) The source to dncrypt is not encrypted!",
    "(HvCommon) Fail to read data from file([FILENAME])!",
    "(HvCommon) Fail to write data to file([FILENAME])!",
    "(HvCommon) Fail to write value in ini file([FILENAME])!",
    "(HvCommon) Fail to read option data from file([FILENAME])!",
};

// Index 0 is a read's template and index 1 a write's; HvFillResultLine fills their bracketed
// placeholders.
const std::array<const char*, 2> kResultLines = {
    "Get: [ERROR] Request:[VARLIST]. Receive at [TIME].",
    "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].",
};

// Must equal the number of HvMessageTable values, because makeTables casts 0..6 to the enum in
// declaration order and tableOf indexes with the same cast.
constexpr std::size_t kTableCount = 7;

template <std::size_t N>
std::vector<std::string> builtIn(const std::array<const char*, N>& texts) {
    // Copies each text into an owned string, so the built-in arrays are never written through.
    return {texts.begin(), texts.end()};
}

std::vector<std::string> builtInTable(HvMessageTable table) {
    switch (table) {
        case HvMessageTable::Common:
            return builtIn(kCommon);
        case HvMessageTable::ErrorStatus:
            return builtIn(kErrorStatus);
        case HvMessageTable::SnmpClass:
            return builtIn(kSnmpClass);
        case HvMessageTable::SnmpV3:
            return builtIn(kSnmpV3);
        case HvMessageTable::SnmpUsm:
            return builtIn(kSnmpUsm);
        case HvMessageTable::Own:
            return builtIn(kOwn);
        case HvMessageTable::ResultLines:
            return builtIn(kResultLines);
    }
    // Reached only for a value outside the enum's named values; that table starts empty.
    return {};
}

std::array<std::vector<std::string>, kTableCount> makeTables() {
    std::array<std::vector<std::string>, kTableCount> tables;
    for (std::size_t t = 0; t < kTableCount; ++t) tables[t] = builtInTable(static_cast<HvMessageTable>(t));
    return tables;
}

std::array<std::vector<std::string>, kTableCount>& tables() {
    // A function-local static, built on the first call rather than at program start.
    static auto all = makeTables();
    return all;
}

std::vector<std::string>& tableOf(HvMessageTable table) {
    // at throws std::out_of_range for a table value beyond the seven.
    return tables().at(static_cast<std::size_t>(table));
}

}  // namespace

void HvReplaceMessageTable(HvMessageTable table, const std::vector<std::string>& lines) {
    auto& entries = tableOf(table);
    // Entries only grow, so built-in indexes stay valid: replacing Common (19 texts) with 3 lines
    // changes entries 0..2 and keeps 3..18, while 25 lines leave 25 entries. Both growing and
    // overwriting change strings, so texts referenced earlier through HvMessageText may no longer
    // hold.
    if (entries.size() < lines.size()) entries.resize(lines.size());
    std::copy(lines.begin(), lines.end(), entries.begin());
}

const std::string& HvMessageText(HvMessageTable table, std::size_t index) {
    static const std::string empty;
    const auto& entries = tableOf(table);
    // One shared empty string answers every index past the end, so the returned reference never
    // dangles for that case.
    return index < entries.size() ? entries[index] : empty;
}

std::size_t HvMessageTableSize(HvMessageTable table) {
    return tableOf(table).size();
}

void HvResetMessageTables() {
    // The old vectors are replaced entirely, so no reference handed out before the reset stays
    // valid.
    tables() = makeTables();
}

void HvSNMPError::translate(int32_t status, int32_t& code, std::string& message) {
    HvMessageTable table = HvMessageTable::Own;
    std::size_t entry = 0;
    // Each branch maps a status range to a code and a table entry; the three success values keep
    // Own entry 0.
    if (status == 0 || status == -1401 || status == 1400) {
        code = 0;
    } else if (isAgentStatus(status)) {
        // Agent status 2 (noSuchName) gives code -102 and ErrorStatus entry 1.
        code = -100 - status;
        table = HvMessageTable::ErrorStatus;
        entry = static_cast<std::size_t>(status - 1);
    } else if (status >= -23 && status <= -1) {
        // Status -5 gives code -405 and SnmpClass entry 4.
        code = status - 400;
        table = HvMessageTable::SnmpClass;
        entry = static_cast<std::size_t>(-status - 1);
    } else if (status >= -1418 && status <= -1402) {
        // -1402 gives code -201 and entry 0; -1418 gives -217 and entry 16.
        code = status + 1201;
        table = HvMessageTable::SnmpV3;
        entry = static_cast<std::size_t>(-1402 - status);
    } else if (status >= 1401 && status <= 1414) {
        // 1401 gives -301 and entry 0; 1414 gives -314 and entry 13.
        code = 1100 - status;
        table = HvMessageTable::SnmpUsm;
        entry = static_cast<std::size_t>(status - 1401);
    } else {
        // Any other status, such as 500 or -24, gets HvErrUnknownCode (-528) and Own entry 28.
        code = HvErrUnknownCode;
        entry = 28;
    }
    // The text is copied into message, so later changes to the table do not alter it.
    message = HvMessageText(table, entry);
}

void HvRaiseCode(int code) {
    // Only codes at or below -500 reach the own table: -509 gives entry 9. A code above -500, such
    // as -102, gives a negative entry and an empty message, though it still carries the code.
    const int entry = -(code + 500);
    throw HvException(
        entry >= 0 ? HvMessageText(HvMessageTable::Own, static_cast<std::size_t>(entry)) : std::string(),
        code);
}

void HvRaiseCommon(std::size_t entry) {
    // The help context is the entry negated: entry 1 raises with -1, and entry 0 with 0.
    throw HvException(HvMessageText(HvMessageTable::Common, entry), -static_cast<int>(entry));
}

std::string HvFillResultLine(const std::string& line, const std::string& errorText,
                             const std::string& instanceSuffix, const std::string& timeText) {
    static const std::string kError = "[ERROR]";
    static const std::string kVarList = "[VARLIST]";
    std::string text = line;
    if (instanceSuffix.empty()) {
        // Cut only when "[ERROR]" comes first: a replaced template may lack "[VARLIST]" or hold
        // it in front, and an unguarded cut would then run to the end of the line.
        const auto e = text.find(kError);
        const auto v = text.find(kVarList);
        if (e != std::string::npos && v != std::string::npos && e < v) {
            // With the built-in Get template the cut runs from just after "[ERROR]" through
            // "[VARLIST]", leaving "Get: [ERROR]. Receive at [TIME].".
            const auto from = e + kError.size();
            text.erase(from, v + kVarList.size() - from);
        }
    } else {
        // With suffix "1.3", "Request:[VARLIST]" reads "Request:1.3".
        text = HvStringReplaceAll(text, kVarList, instanceSuffix);
    }
    // [ERROR] is filled after the [VARLIST] step, so a "[VARLIST]" inside the error text is left
    // alone, whereas a "[TIME]" inside it is replaced next.
    text = HvStringReplaceAll(text, kError, errorText);
    return HvStringReplaceAll(text, "[TIME]", timeText);
}

std::string HvResultLine(int lastOperation, const std::string& errorText, const std::string& instanceSuffix) {
    // Any lastOperation other than 1, 0 included, uses the Get template.
    return HvFillResultLine(HvMessageText(HvMessageTable::ResultLines, lastOperation == 1 ? 1 : 0), errorText,
                            instanceSuffix, HvFormatTime12(HvNow().time()));
}
