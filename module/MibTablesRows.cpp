// How many rows each walked table can hold. A walk of the table ends there, so a device that answers
// every get-next with one more row cannot keep a page walking for ever.

#include "module/Misc.h"

#include <string_view>

#include "library/HvSNMPVarList.h"

namespace {

struct TableRows {
    const MibObjectDef* table;
    int32_t rows;
};

constexpr int32_t kSsids = 8;        // the primary SSID and seven more per radio
constexpr int32_t kPool = 255;       // a DHCP pool, and the leases out of it: at most 1..255 addresses
constexpr int32_t kMacFilter = 8;    // the fixed MAC table of one radio slot
constexpr int32_t kRates = 12;       // 1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54 Mb/s
constexpr int32_t kDomainIds = 10;   // AP domain IDs 0..9
constexpr int32_t kStations = 1024;  // clients, surveyed access points, domain members

const TableRows kWalkedTables[] = {
    {kMibT023, kMacFilter}, {kMibT024, kMacFilter}, {kMibT040, kPool},      {kMibT041, kPool},
    {kMibT042, kPool},      {kMibT057, kStations},  {kMibT058, kStations},  {kMibT063, kPool},
    {kMibT081, kStations},  {kMibT091, kSsids},     {kMibT107, kDomainIds}, {kMibT109, kStations},
    {kMibT112, kRates},
};

// The first item that names a device object (row-index items have the OID " ").
const char* firstColumn(const MibObjectDef* table) {
    for (; table && table->oid; ++table)
        if (std::string_view(table->oid) != " ") return table->oid;
    return nullptr;
}

}  // namespace

int32_t MibTableRows(const HvSNMPVarList& list) {
    for (int32_t i = 0; i < list.count(); ++i) {
        const std::string& oid = list.item(i).oid;
        if (oid == " ") continue;
        for (const TableRows& t : kWalkedTables)
            if (const char* column = firstColumn(t.table); column && oid == column) return t.rows;
        return 0;
    }
    return 0;
}
