/*
 * Holds the path checks, the path split, the log-line parsing and the choice of the PC's address
 * for the file pages, as plain string functions with no widget state. Only the existence checks
 * touch the file system, through QFileInfo. octetAt and NetworkOf provide the dotted-network
 * comparison that FindLocalAddress uses to match interfaces against the device's network or a
 * gateway's /24.
 */
#include "module/FileRoad.h"

#include <charconv>
#include <cstdint>

#include <QFileInfo>
#include <QString>

#include "module/AddrCheck.h"

namespace FileRoad {

namespace {

bool exists(const std::string& path) {
    // No wildcard matching: "*.tfp" names no file.
    return QFileInfo(QString::fromStdString(path)).isFile();
}

bool isBlank(char c) {
    // Compared as unsigned so that bytes of 0x80 and above are not blank. Every control byte and
    // the space are blank.
    return static_cast<unsigned char>(c) <= ' ';
}

uint32_t octetAt(const std::string& text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string::npos) return 0;
        start = dot + 1;
    }
    std::size_t end = text.find('.', start);
    if (end == std::string::npos) end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    uint64_t value = 0;
    const auto [p, ec] = std::from_chars(text.data() + start, text.data() + end, value);
    if (start == end || ec != std::errc() || p != text.data() + end) return 0;
    return static_cast<uint32_t>(value % 256);
}

}  // namespace

PathVerdict CheckFirmwarePath(const std::string& path) {
    // The order decides which message wins: an empty path is reported before a missing ".tfp", and
    // only a well-named path is looked up on disk.
    if (path.empty() || path.back() == '/') return PathVerdict::Empty;
    if (path.find(".tfp") == std::string::npos) return PathVerdict::BadName;
    if (!exists(path)) return PathVerdict::Missing;
    return PathVerdict::Ok;
}

PathVerdict CheckConfigPath(const std::string& path) {
    if (path.empty()) return PathVerdict::Empty;
    // Unlike the firmware check, a file that does not exist is reported as BadName.
    if (path.find(".dcf") == std::string::npos || !exists(path)) return PathVerdict::BadName;
    return PathVerdict::Ok;
}

bool IsUsablePath(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.back() != '/';
}

std::string SavePath(const std::string& chosen) {
    if (chosen.empty() || chosen.find(".dcf") != std::string::npos) return chosen;
    return chosen + ".dcf";
}

SplitPath Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string(), path};
    // "/a.dcf" gives {"/", "a.dcf"}, "a.dcf" gives an empty folder, and "/dir/" gives an empty
    // name.
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// For example, "12:00\t<5>[WARN] up" gives time "12:00", type "WARN" and message " up".
LogRow ParseLogLine(const std::string& line) {
    LogRow row;
    std::string rest = line;
    const std::size_t tab = rest.find('\t');
    if (tab != std::string::npos) {
        std::size_t b = 0, e = tab;
        while (b < e && isBlank(rest[b])) ++b;
        while (e > b && isBlank(rest[e - 1])) --e;
        row.time = rest.substr(b, e - b);
        rest.erase(0, tab + 1);
    }
    const std::size_t open = rest.find('[');
    if (open != std::string::npos) rest.erase(0, open + 1);
    const std::size_t close = rest.find(']');
    if (close != std::string::npos) {
        row.type = rest.substr(0, close);
        rest.erase(0, close + 1);
    }
    row.message = rest;
    return row;
}

std::vector<std::string> SplitLogLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool any = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            any = false;
            // A CR directly followed by LF ends a single line. So "a\r\nb" gives two lines, while
            // "a\n\nb" gives "a", an empty line and "b".
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            current += c;
            any = true;
        }
    }
    // Text after the last separator is kept. A final separator adds no empty line, and empty input
    // gives no lines.
    if (any) lines.push_back(current);
    return lines;
}

std::string NetworkOf(const std::string& address, const std::string& mask) {
    std::string network;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) network += '.';
        network += std::to_string(octetAt(address, i) & octetAt(mask, i));
    }
    return network;
}

std::string FindLocalAddress(const std::vector<HvNetInterface>& interfaces, const std::string& deviceAddress,
                             const std::string& deviceMask,
                             const std::function<std::vector<std::string>()>& gateways) {
    // A device address or mask not known yet names no network: "0.0.0.0" would match an interface
    // that has none of its own (no address yet, no mask), which the device cannot reach.
    if (IPv4Number(deviceAddress) && IPv4Number(deviceMask)) {
        const std::string deviceNetwork = NetworkOf(deviceAddress, deviceMask);
        for (const auto& i : interfaces)
            if (NetworkOf(i.address, i.netmask) == deviceNetwork) return i.address;
    }
    // The gateway listing is asked for only when no interface shares the device's network. Without
    // a callback, or with an empty listing, the result is empty.
    if (!gateways) return {};
    const std::vector<std::string> found = gateways();
    if (found.empty()) return {};
    // Only the first gateway counts, taken as a /24. An interface matches when its own address and
    // mask give the same dotted network.
    const std::string gatewayNetwork = NetworkOf(found.front(), "255.255.255.0");
    for (const auto& i : interfaces)
        if (NetworkOf(i.address, i.netmask) == gatewayNetwork) return i.address;
    return {};
}

}  // namespace FileRoad
