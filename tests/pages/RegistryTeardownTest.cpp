// After a close, nothing. Every page of the registry and every dialog it opens, with each of its
// operations that can talk to the device (its creation reads, each of its buttons, and those of the
// dialogs they open) started while the device answers late; then its windows closed, by their own
// Close or Cancel or by their close boxes, and the page deleted as its owner deletes it, and the
// program left to run until every answer has come. From the moment the close went through, the
// device receives no SET, and no box and no window appears.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/RegistrySweep.h"

namespace {

struct TeardownRow {
    RegistryPage page;
    SweepClose close;
};

void PrintTo(const TeardownRow& row, std::ostream* os) {
    *os << row.page.name << (row.close == SweepClose::Button ? " (Close)" : " (close box)");
}

std::vector<TeardownRow> teardownRows() {
    std::vector<TeardownRow> rows;
    for (const RegistryPage& page : sweptPages())
        for (SweepClose close : {SweepClose::Button, SweepClose::Box}) rows.push_back({page, close});
    return rows;
}

std::string pathText(const SweepPlan& plan) {
    const std::vector<QString>& path = plan.path;
    std::string out = plan.settle ? "opened" : "creation";
    for (const QString& b : path) out += " > " + b.toStdString();
    if (plan.duringTransfer) out += " (closed during the transfer)";
    return out;
}

class PageTeardown : public RegistrySweep, public ::testing::WithParamInterface<TeardownRow> {};

TEST_P(PageTeardown, NothingFollowsTheClose) {
    int runs = 0, closedDuringTransfer = 0;
    bool hasServer = false;
    sweepAll(GetParam().page, {.close = GetParam().close, .delayMs = 300}, 3,
             [&](const SweepPlan& plan, const SweepRun& run) {
                 ++runs;
                 hasServer = hasServer || run.hasServer;
                 if (plan.duringTransfer && run.transferSeen) ++closedDuringTransfer;
                 SCOPED_TRACE(pathText(plan));
                 EXPECT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
                 EXPECT_TRUE(run.closeBegan);
                 const std::vector<std::string> late = setsReceivedAfter(run.closeMark);
                 for (const std::string& set : late)
                     ADD_FAILURE() << "the device received after the close: " << set;
                 if (!late.empty())
                     ADD_FAILURE() << "the device's log around the close:\n" << logAround(run.closeMark);
                 for (size_t i = run.boxesAtClose; i < boxes.size(); ++i)
                     ADD_FAILURE() << "a box after the close: " << boxes[i].text.toStdString();
                 boxes.clear();
                 for (const QString& w : run.windowsAfterClose)
                     ADD_FAILURE() << "a window after the close: " << w.toStdString();
             });
    EXPECT_GT(runs, 1) << "no operation of the page was found";
    if (hasServer) EXPECT_GT(closedDuringTransfer, 0) << "no transfer of the page was under way at a close";
}

INSTANTIATE_TEST_SUITE_P(Registry, PageTeardown, ::testing::ValuesIn(teardownRows()),
                         [](const ::testing::TestParamInfo<TeardownRow>& info) {
                             return info.param.page.name +
                                    (info.param.close == SweepClose::Button ? "_CloseButton" : "_CloseBox");
                         });

}  // namespace
