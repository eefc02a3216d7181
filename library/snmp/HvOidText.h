#pragma once

// The texts the adapter writes and reads on every send and answer: OIDs in dotted form and agent
// addresses. Free of net-snmp's headers, so that tests can reach them.

#include <cstddef>
#include <string>
#include <string_view>

#include <netinet/in.h>

namespace HvNetSnmpConv {

// An arc as net-snmp keeps it (its oid), and the most arcs it takes in one OID (MAX_OID_LEN).
using OidArc = unsigned long;
inline constexpr std::size_t kMaxOidArcs = 128;

// Dotted text (a leading dot allowed) into arcs: into out, room for kMaxOidArcs, giving the number
// of arcs, or 0 for anything else (also fewer than two arcs or more than kMaxOidArcs).
std::size_t parseOid(std::string_view text, OidArc* out);
std::string formatOid(const OidArc* name, std::size_t length);
// Into out: prefix, the text of name's first from arcs as formatOid writes them, then the rest of
// name's arcs.
void formatOidAfter(std::string& out, std::string_view prefix, const OidArc* name, std::size_t from,
                    std::size_t length);
// Where the text of all but the last dropped arcs of a formatOid text ends; npos when it has no more
// than dropped arcs.
std::size_t arcsTextEndBefore(std::string_view text, std::size_t dropped);

std::string dottedOf(const in_addr& address);

}  // namespace HvNetSnmpConv
