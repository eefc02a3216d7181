/*
 * Builds the variable list of one request by deep-copying null-terminated static record tables,
 * and answers visibility and writability questions from each item's access bit set. It also hands
 * out three name tables as option lists, each built on its first call. Copy construction and copy
 * assignment go through assign, which replaces kind, key count, name and items. Move assignment
 * moves the same four members. Both leave the target's instance suffix and adopted option lists as
 * they were.
 */
#include "library/HvSNMPVarList.h"

#include <string>
#include <utility>

#include "library/HvException.h"
#include "library/HvOptionList.h"

namespace {

constexpr HvOptionNumPair kKindNames[] = {
    {SVT_SV, "SVT_SV"}, {MVT_SV, "MVT_SV"}, {MVT_FMV, "MVT_FMV"}, {MVT_UMV, "MVT_UMV"}, {0, nullptr},
};

// "guage" is the library's spelling and is kept.
constexpr HvOptionNumPair kSyntaxNames[] = {
    {0x01, "boolean"},   {0x02, "integer"},    {0x03, "bitstr"},     {0x04, "octetstr"},
    {0x05, "null"},      {0x06, "objectid"},   {0x40, "ipaddress"},  {0x41, "counter"},
    {0x42, "guage"},     {0x43, "timeticks"},  {0x44, "opaque"},     {0x45, "nsapaddr"},
    {0x46, "counter64"}, {0x47, "uinteger"},   {0x48, "double"},     {0x49, "macaddress"},
    {0x4A, "datetime"},  {0x4B, "bcdatetime"}, {0x4C, "displaystr"}, {0xC1, "bool8"},
    {0xC2, "int8"},      {0xC3, "uint8"},      {0xC4, "bool16"},     {0xC5, "int16"},
    {0xC6, "uint16"},    {0, nullptr},
};

// 0x40 (implied index length) has no name.
constexpr HvOptionNumPair kAccessNames[] = {
    {0x01, "notaccess"}, {0x02, "readonly"}, {0x04, "writeonly"}, {0x06, "readwrite"},
    {0x08, "derived"},   {0x10, "hidden"},   {0x20, "invalid"},   {0, nullptr},
};

// A null pointer becomes nullopt, so an absent formula stays distinct from an empty one; value and
// lastOid below turn null into "" instead.
std::optional<std::string> copyText(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

// The function-local static is built once, on the first call, and C++ makes that first
// construction thread-safe.
const HvOptionList& HvListKindNames() {
    static const HvOptionList list(kKindNames);
    return list;
}

const HvOptionList& HvSyntaxNames() {
    static const HvOptionList list(kSyntaxNames);
    return list;
}

const HvOptionList& HvAccessNames() {
    static const HvOptionList list(kAccessNames);
    return list;
}

HvSNMPVarList::HvSNMPVarList() = default;

HvSNMPVarList::HvSNMPVarList(const MibObjectDef* table, uint8_t kind, int32_t keyCount)
    : m_keyCount(keyCount), m_kind(kind) {
    append(table);
}

HvSNMPVarList::HvSNMPVarList(const HvSNMPVarList& other) {
    assign(other);
}

HvSNMPVarList& HvSNMPVarList::operator=(const HvSNMPVarList& other) {
    assign(other);
    return *this;
}

HvSNMPVarList::HvSNMPVarList(HvSNMPVarList&& other) noexcept = default;

HvSNMPVarList& HvSNMPVarList::operator=(HvSNMPVarList&& other) noexcept {
    if (&other == this) return *this;
    m_kind = other.m_kind;
    m_keyCount = other.m_keyCount;
    m_name = std::move(other.m_name);
    m_items = std::move(other.m_items);
    // Cleared explicitly because a moved-from vector is only valid, not guaranteed empty.
    other.m_items.clear();
    return *this;
}

HvSNMPVarList::~HvSNMPVarList() = default;

// Stops at a null table or the first record whose oid is null, and does not count that record:
// three records and a terminator give 3.
int32_t HvSNMPVarList::tableRowCount(const MibObjectDef* table) {
    int32_t n = 0;
    for (const MibObjectDef* r = table; r && r->oid; ++r) ++n;
    return n;
}

void HvSNMPVarList::clear() {
    m_items.clear();
}

// Copies go to a local vector first, so a throw on any record leaves m_items as it was.
void HvSNMPVarList::append(const MibObjectDef* table) {
    const int32_t n = tableRowCount(table);
    if (n == 0) return;
    std::vector<HvVarItem> copies;
    copies.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        const MibObjectDef& r = table[k];
        HvVarItem item;
        item.oid = r.oid;
        item.name = r.name ? r.name : "";
        item.syntax = r.syntax;
        item.access = r.access;
        if (r.optionList) {
            // The record names a global list slot; a null slot means the lists were never built (or
            // already freed). Copying null would quietly show raw numbers, so refuse.
            if (!*r.optionList) {
                throw HvException("The option list of '" + item.name + "' (" + item.oid +
                                  ") is not built: InitMibOptionLists has not run");
            }
            // The record holds the address of a slot; only the slot's current pointer is copied,
            // so rebuilding the slot later does not reach existing items.
            item.optionList = *r.optionList;
        }
        item.readFormula = copyText(r.readFormula);
        item.writeFormula = copyText(r.writeFormula);
        item.thirdText = copyText(r.thirdText);
        item.value = r.value ? r.value : "";
        item.lastOid = r.lastOid ? r.lastOid : "";
        copies.push_back(std::move(item));
    }
    m_items.insert(m_items.end(), std::make_move_iterator(copies.begin()),
                   std::make_move_iterator(copies.end()));
}

void HvSNMPVarList::assign(const HvSNMPVarList& other) {
    // Without this check, clear() would empty the very items about to be copied.
    if (&other == this) return;
    clear();
    m_kind = other.m_kind;
    m_keyCount = other.m_keyCount;
    m_name = other.m_name;
    m_items = other.m_items;
}

void HvSNMPVarList::outOfBounds(int32_t i) {
    throw HvException("List index out of bounds (" + std::to_string(i) + ")");
}

bool HvSNMPVarList::testFlag40(int32_t i) const {
    // Tests bit 0x40 (HvAccess::ImpliedLength).
    return (item(i).access & HvAccess::ImpliedLength) != 0;
}

bool HvSNMPVarList::isWritable(int32_t i) const {
    const uint32_t a = item(i).access;
    // Invalid outranks every other bit. ReadWrite (0x06) includes the WriteOnly bit, so it is
    // writable. A read-only key column (0x02) with i 0 and key count 1 in an MVT_FMV list also
    // gives true.
    if (a & HvAccess::Invalid) return false;
    if (a & HvAccess::WriteOnly) return true;
    // A walked table's key columns count as writable (the write addresses the row through them), but
    // the request never sends them.
    return (m_kind == MVT_FMV || m_kind == MVT_UMV) && i < m_keyCount;
}

bool HvSNMPVarList::isShown(int32_t i) const {
    const uint32_t a = item(i).access;
    if (a & (HvAccess::Invalid | HvAccess::Hidden)) return false;
    // ReadWrite (0x06) contains the ReadOnly bit and is shown, while WriteOnly (0x04) alone is
    // not.
    return (a & (HvAccess::NotAccess | HvAccess::Derived | HvAccess::ReadOnly)) != 0;
}

bool HvSNMPVarList::isHiddenItem(int32_t i) const {
    const uint32_t a = item(i).access;
    // Only exactly 0x04 counts here, so ReadWrite is not hidden. An item with access 0 or 0x40 is
    // neither shown nor hidden, so countShown plus countHidden can be less than count.
    return a == HvAccess::WriteOnly || (a & (HvAccess::Invalid | HvAccess::Hidden)) != 0;
}

int32_t HvSNMPVarList::countShown() const {
    int32_t n = 0;
    for (int32_t i = 0; i < count(); ++i) n += isShown(i) ? 1 : 0;
    return n;
}

int32_t HvSNMPVarList::countHidden() const {
    int32_t n = 0;
    for (int32_t i = 0; i < count(); ++i) n += isHiddenItem(i) ? 1 : 0;
    return n;
}

const HvOptionList* HvSNMPVarList::adoptOptionList(std::unique_ptr<HvOptionList> list) {
    m_ownedOptionLists.push_back(std::move(list));
    // The returned pointer stays valid while this list lives: vector growth moves the unique_ptrs,
    // not the lists they own.
    return m_ownedOptionLists.back().get();
}
