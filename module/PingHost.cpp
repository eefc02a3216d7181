/*
 * Asks whether a host answers an ICMP echo, first turning a dotted address into the text of its
 * number so that it is never resolved. It asks the prober installed through SetHostProber, or
 * IcmpEcho itself when none is installed. That prober is one file-wide pointer shared by every
 * call, so a caller that swaps it must put back what SetHostProber returned.
 */
#include "module/PingHost.h"

#include "module/AddrCheck.h"
#include "platform/forms/Forms.h"

namespace {

HostProber* g_prober = nullptr;

}  // namespace

HostProber* SetHostProber(HostProber* prober) {
    HostProber* const old = g_prober;
    g_prober = prober;
    return old;
}

bool PingHost(const std::string& text, forms::Form* page) {
    // A dotted address is probed as the text of its number: a resolver reads "192.168.7.050" as
    // the octal .40 and looks "10.0.0.08" up as a host name.
    const std::optional<uint32_t> address = IPv4Number(std::string_view(text));
    const std::string host = address ? IPv4Text(*address) : text;
    // A null prober falls back to IcmpEcho; the outcome alone picks the result and whether a box
    // opens.
    switch (g_prober ? g_prober->probe(host) : IcmpEcho::probe(host)) {
        case IcmpEcho::Outcome::Reply:
            return true;
        case IcmpEcho::Outcome::NoReply:
            return false;
        case IcmpEcho::Outcome::Unresolved:
            forms::Application::messageBox(page, QStringLiteral("Unable to resolve "),
                                           forms::Application::title());
            return false;
        case IcmpEcho::Outcome::NoSocket:
            forms::Application::messageBox(
                page,
                QStringLiteral(
                    "The address could not be checked: this PC does not let the module send ICMP echo "
                    "requests (it needs CAP_NET_RAW, or its group in net.ipv4.ping_group_range)."),
                forms::Application::title());
            return false;
    }
    return false;
}
