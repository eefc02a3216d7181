// One row missing. Every page of the registry and every dialog it opens, against a device whose
// tables the user edits row by row have every slot in use, so that each list lists every row. The
// tables are learnt from what the windows asked the device (a column walked, and the row indexes the
// device answered, in order); the paths of buttons that write to them from every path through the
// windows, driven with a row of each list picked as the user picks it (a click on the row). Then a
// middle row of each written table is removed at the device, and for each row the lists then show,
// each of those paths is driven again with that row picked: every SET the device receives to the
// table's columns carries the index of the row picked (the k-th index the device still has, not the
// k-th of the full table), and none goes to the missing index.
//
// A path whose writes to the table are the same whichever row is picked (it writes every row, or a
// free one) is held to the second rule only.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "module/HvPage.h"
#include "module/PingHost.h"
#include "platform/forms/Forms.h"
#include "tests/support/DeviceState.h"
#include "tests/support/RegistrySweep.h"

namespace {

bool below(const std::string& oid, const std::string& prefix) {
    return oid.size() > prefix.size() + 1 && oid.compare(0, prefix.size(), prefix) == 0 &&
           oid[prefix.size()] == '.';
}

std::string parentOf(const std::string& oid) {
    return oid.substr(0, oid.rfind('.'));
}

// The row index of an instance of one of the entry's columns: what follows the column's arc.
std::string indexIn(const std::string& entry, const std::string& oid) {
    const size_t dot = oid.find('.', entry.size() + 1);
    return dot == std::string::npos ? std::string() : oid.substr(dot + 1);
}

struct WalkedTable {
    std::string entry;                 // the walked columns' parent
    std::vector<std::string> indexes;  // the rows the device answered, in order
};

// The tables walked in the log's lines from `from` on: a column is an OID that a get-next asked bare
// and the device answered with an instance below it; its rows are the instances answered below it.
std::map<std::string, WalkedTable> walkedTables(const std::vector<SimLogLine>& lines, size_t from) {
    std::set<std::string> columns;
    for (size_t i = from; i < lines.size(); ++i) {
        const SimLogLine& l = lines[i];
        if (!l.event && l.op == "GETNEXT" && l.status == "ok" && below(l.answered, l.asked))
            columns.insert(l.asked);
    }
    std::map<std::string, std::map<std::string, std::vector<std::string>>> rows;  // by entry, column
    for (size_t i = from; i < lines.size(); ++i) {
        const SimLogLine& l = lines[i];
        if (l.event || l.op != "GETNEXT" || l.status != "ok") continue;
        for (const std::string& c : columns) {
            if (!below(l.answered, c) || (l.asked != c && !below(l.asked, c))) continue;
            std::vector<std::string>& indexes = rows[parentOf(c)][c];
            const std::string index = l.answered.substr(c.size() + 1);
            if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
        }
    }
    // A walk that stops at the first free row lists fewer: the table's rows are its longest column's.
    std::map<std::string, WalkedTable> out;
    for (const auto& [entry, byColumn] : rows) {
        WalkedTable& t = out[entry];
        t.entry = entry;
        for (const auto& [column, indexes] : byColumn)
            if (indexes.size() > t.indexes.size()) t.indexes = indexes;
    }
    return out;
}

// The row indexes of the SETs the device received to the entry's columns, in lines [from, to).
std::set<std::string> indexesWritten(const std::vector<SimLogLine>& lines, size_t from, size_t to,
                                     const std::string& entry) {
    std::set<std::string> out;
    for (size_t i = from; i < to && i < lines.size(); ++i)
        if (!lines[i].event && lines[i].op == "SET" && below(lines[i].asked, entry))
            out.insert(indexIn(entry, lines[i].asked));
    return out;
}

std::string pathText(const std::vector<QString>& path) {
    std::string out = "page";
    for (const QString& b : path) out += " > " + b.toStdString();
    return out;
}

std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& i : items) out += (out.empty() ? "" : " ") + i;
    return out.empty() ? "none" : out;
}

bool settled(forms::Form& window) {
    auto* page = dynamic_cast<HvPage*>(&window);
    return !page || (page->requestsIdle() && !page->busy());
}

// The pool's addresses are nobody's: every probe of the pages goes unanswered, and none is sent.
class NobodyAnswers : public HostProber {
public:
    IcmpEcho::Outcome probe(const std::string&) override { return IcmpEcho::Outcome::NoReply; }
};

// A table some path writes to, and those paths.
struct WrittenTable {
    WalkedTable table;
    std::vector<std::vector<QString>> paths;
};

class PageRows : public RegistrySweep, public ::testing::WithParamInterface<RegistryPage> {
protected:
    // Every slot in use: the MAC filters of both radios, the DHCP static pool (with the server on),
    // the multiple SSIDs (switched on).
    void prepareDevice() override {
        std::string why;
        ASSERT_TRUE(applyState(*sim, states::staticPoolFull() + states::macFilterFull(), &why)) << why;
        for (int r = 1; r <= 8; ++r) {
            const std::string n = std::to_string(r);
            ASSERT_TRUE(sim->ok("set " + states::E + "2.4.2.1.2.2." + n + " x 00A0C9EEEEE" + n));
            ASSERT_TRUE(sim->ok("set " + states::E + "2.9.2.1.2.1." + n + " i 1"));
        }
        ASSERT_TRUE(sim->ok("set " + states::E + "2.9.3.1.1.0 i 1"));
        ASSERT_TRUE(sim->ok("set " + states::E + "2.7.1.0 i 1"));
    }

    // The device as the test began, whatever the last run wrote.
    void resetDevice() {
        ASSERT_TRUE(sim->ok("factory"));
        std::string why;
        ASSERT_TRUE(applyState(*sim, states::standard(), &why)) << why;
        for (const std::string& line : GetParam().device) ASSERT_TRUE(sim->ok(line)) << line;
        prepareDevice();
        ASSERT_TRUE(sim->ok("receipts on"));
    }

    // Every column's instance of the row.
    void removeRow(const std::string& entry, const std::string& index) {
        for (int column = 1; column <= kColumns; ++column)
            ASSERT_TRUE(sim->ok("del " + entry + "." + std::to_string(column) + "." + index));
    }

    SweepPlan plan(std::vector<QString> path, int row) const {
        SweepPlan p{.delayMs = 0, .selectRow = row, .userPicks = true, .everyTab = true};
        p.path = std::move(path);
        // The writes and the walks after them are in before the windows close.
        p.untilClose = settled;
        return p;
    }

    // The tables the windows walk, and the paths that write to each of them (none whose beginning
    // writes to it already), each run on the device as it began.
    std::vector<WrittenTable> writtenTables(std::vector<WalkedTable>& unwritten) {
        std::map<std::string, WalkedTable> tables;
        struct Run {
            std::vector<QString> path;
            size_t from, to;  // its log lines
        };
        std::vector<Run> runs;
        size_t mark = sim->logSize();
        sweepAll(GetParam(), plan({}, 1), 3, [&](const SweepPlan& p, const SweepRun& run) {
            SCOPED_TRACE(pathText(p.path));
            EXPECT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
            const std::vector<SimLogLine> lines = sim->log(0);
            for (auto& [entry, t] : walkedTables(lines, mark)) tables.emplace(entry, t);
            if (!p.duringTransfer) runs.push_back({p.path, mark, lines.size()});
            boxes.clear();
            resetDevice();
            mark = sim->logSize();
        });
        const std::vector<SimLogLine> lines = sim->log(0);
        std::vector<WrittenTable> out;
        for (const auto& [entry, t] : tables) {
            WrittenTable w{t, {}};
            for (const Run& run : runs) {
                if (indexesWritten(lines, run.from, run.to, entry).empty()) continue;
                const bool known = std::any_of(w.paths.begin(), w.paths.end(), [&](const auto& p) {
                    return p.size() <= run.path.size() && std::equal(p.begin(), p.end(), run.path.begin());
                });
                if (!known) w.paths.push_back(run.path);
            }
            if (w.paths.empty())
                unwritten.push_back(t);
            else
                out.push_back(w);
        }
        return out;
    }

    static constexpr int kColumns = 40;  // more than any table of the device has

private:
    NobodyAnswers m_nobody;
    HostProberScope m_probes{&m_nobody};
};

TEST_P(PageRows, EachPickedRowIsTheRowWritten) {
    std::vector<WalkedTable> unwritten;
    const std::vector<WrittenTable> written = writtenTables(unwritten);
    std::string summary;
    for (const WalkedTable& t : unwritten)
        summary += t.entry + ": " + std::to_string(t.indexes.size()) + " rows walked, none written; ";
    for (const WrittenTable& w : written) {
        const std::vector<std::string>& all = w.table.indexes;
        if (all.size() < 3) {
            summary += w.table.entry + ": too few rows for one in the middle; ";
            continue;
        }
        // A row with rows before and after it.
        const std::string missing = all[all.size() / 2];
        std::vector<std::string> left = all;
        left.erase(left.begin() + long(all.size() / 2));
        SCOPED_TRACE(w.table.entry + " without row " + missing);
        summary += w.table.entry + ": row " + missing + " of " + std::to_string(all.size()) + " removed;";
        for (const std::vector<QString>& path : w.paths) {
            SCOPED_TRACE(pathText(path));
            // The rows each pick wrote.
            std::vector<std::set<std::string>> wrote;
            for (size_t k = 0; k < left.size(); ++k) {
                resetDevice();
                removeRow(w.table.entry, missing);
                const size_t mark = sim->logSize();
                const SweepRun run = sweep(GetParam(), plan(path, int(k)));
                // A button the window keeps disabled for this row: the user cannot take the path.
                if (run.neverEnabled.isEmpty()) {
                    EXPECT_TRUE(run.failure.isEmpty()) << "row " << k << ": " << run.failure.toStdString();
                }
                boxes.clear();
                const std::vector<SimLogLine> lines = sim->log(0);
                const auto walked = walkedTables(lines, mark);
                if (const auto t = walked.find(w.table.entry); t != walked.end()) {
                    ASSERT_EQ(t->second.indexes, left) << "the device still lists the removed row";
                }
                wrote.push_back(indexesWritten(lines, mark, lines.size(), w.table.entry));
            }
            const bool followsPick = std::any_of(wrote.begin(), wrote.end(),
                                                 [&](const auto& rows) { return rows != wrote.front(); });
            summary += " " + pathText(path) +
                       (followsPick ? " writes the row picked" : " writes the same rows") + ";";
            for (size_t k = 0; k < wrote.size(); ++k) {
                EXPECT_EQ(wrote[k].count(missing), 0u)
                    << "row " << k << " picked: a write to the missing row " << missing;
                if (followsPick && !wrote[k].empty()) {
                    EXPECT_EQ(wrote[k], std::set<std::string>{left[k]})
                        << "row " << k << " picked (index " << left[k]
                        << "), rows written: " << joined(wrote[k]) << "; the full table's row " << k << " is "
                        << all[k];
                }
            }
        }
        summary += " ";
    }
    RecordProperty("tables", summary.empty() ? "no table walked" : summary);
}

INSTANTIATE_TEST_SUITE_P(Registry, PageRows, ::testing::ValuesIn(sweptPages()), sweptPageName);

}  // namespace
