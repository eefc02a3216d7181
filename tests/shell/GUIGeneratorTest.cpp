// Pages made by the generic page builder against the device simulator: what they show after their
// first read, what a write of the checked rows sends, and that nothing is left when a page goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/HvException.h"
#include "tests/NamedRows.h"
#include "tests/shell/GUIGeneratorFixture.h"

namespace {

using hvtest::PrintTo;
using namespace builder_test;

using GUIGeneratorTest = BuilderTest;

// Builds an editor page over kMibT061 and checks that it reads its nine objects, sends only the
// checked row, leaves the objects' access flags and the request's mode as they were, and that a
// refresh asks for all nine again.
TEST_F(GUIGeneratorTest, EditorPageWritesOnlyItsCheckedRowsAndReadsEverythingAgain) {
    TConfigForm page;
    // SetEditorRequest takes the request the fixture builds for this page and returns the editor
    // panel it creates, which the page holds.
    TSNMPEditorPanel* panel = page.SetEditorRequest(request(page, kMibT061, SVT_SV, 0, 0));
    ASSERT_NE(panel->Edits, nullptr);
    const auto& vars = panel->Edits->vars();
    ASSERT_EQ(vars.size(), 9u);
    // The page reads itself once the event loop runs.
    ASSERT_TRUE(waitFor([&] { return !edit(vars[0])->text().isEmpty(); }));
    // The simulator answers a get as "ok", a type letter and the value, while the edit shows the
    // value alone, so the test adds "ok a " in front to compare the two.
    EXPECT_EQ("ok a " + edit(vars[0])->text().toStdString(), sim->command("get " + kPool + "1.0"));
    // Set Checked is shown because the page has writable rows, but it stays disabled until one of
    // their check boxes is ticked.
    EXPECT_TRUE(panel->CtrlBtns->SetCheckedBtn->visible());
    EXPECT_FALSE(panel->CtrlBtns->SetCheckedBtn->enabled()) << "nothing checked yet";

    // The lambda is called at once, so the access flags of every object are taken before any write
    // and can stay const for the check after it.
    const std::vector<uint32_t> flagsBefore = [&] {
        std::vector<uint32_t> f;
        for (int32_t i = 0; i < panel->request()->request.varList.count(); ++i)
            f.push_back(panel->request()->request.varList.item(i).access);
        return f;
    }();
    edit(vars[1])->setText(QStringLiteral("37"));
    // Row 3 gets new text but stays unchecked, so a correct write must leave it out and the
    // refresh must replace it.
    edit(vars[3])->setText(QStringLiteral("10.9.8.7"));  // changed, but not checked: not sent
    vars[1].check->setChecked(true);
    EXPECT_TRUE(panel->CtrlBtns->SetCheckedBtn->enabled());
    const size_t from = sim->logSize();
    // SetCheckedClick returns whether the write went through; the sets are already in the
    // simulator's log when it returns.
    ASSERT_TRUE(panel->SetCheckedClick());
    // A set is logged as OID, type letter and value: row 1 maps to the pool's "2.0" object, sent
    // as integer 37.
    EXPECT_EQ(setsSince(from), (std::vector<std::string>{kPool + "2.0 i 37"}));
    for (int32_t i = 0; i < panel->request()->request.varList.count(); ++i)
        EXPECT_EQ(panel->request()->request.varList.item(i).access, flagsBefore[static_cast<size_t>(i)]) << i;
    // A successful write leaves this page's mode at 0, the value it had before.
    EXPECT_EQ(panel->request()->mode, 0);
    // Every row is read again, also the one that was left out.
    const size_t readFrom = sim->logSize();
    panel->RefreshClick();
    size_t gets = 0;
    // Only GETs are counted: nine, one for each row, including row 3, which was changed but never
    // written.
    for (const SimLogLine& l : sim->requests(readFrom)) gets += l.op == "GET" ? 1 : 0;
    EXPECT_EQ(gets, 9u);
    // The refresh put the device's value back over the text that was typed and never sent.
    EXPECT_NE(edit(vars[3])->text(), QStringLiteral("10.9.8.7"));
}

// An empty row that is checked stops the whole write before anything reaches the device.
TEST_F(GUIGeneratorTest, CheckedEmptyRowIsRefusedAndNothingIsSent) {
    TConfigForm page;
    TSNMPEditorPanel* panel = page.SetEditorRequest(request(page, kMibT061, SVT_SV, 0, 0));
    const auto& vars = panel->Edits->vars();
    ASSERT_TRUE(waitFor([&] { return !edit(vars[0])->text().isEmpty(); }));
    // flags is the fixture's snapshot of the request's access flags, compared again at the end of
    // the test.
    const std::vector<uint32_t> before = flags(*panel->request());
    edit(vars[6])->setText(QString());
    vars[6].check->setChecked(true);
    const size_t from = sim->logSize();
    // The refusal shows up as a false return and as one message box recorded by the fixture.
    EXPECT_FALSE(panel->SetCheckedClick());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, QStringLiteral("Some items are empty!"));
    EXPECT_EQ(boxes.back().caption, QStringLiteral("Warning"));
    // Nothing went out, and the flags and mode match the snapshot, so the next read is the same as
    // before the click.
    EXPECT_TRUE(setsSince(from).empty());
    EXPECT_EQ(flags(*panel->request()), before);
    EXPECT_EQ(panel->request()->mode, 0);
}

// A write the device refuses gives every mark and the mode back, so the next read takes every
// object again.
TEST_F(GUIGeneratorTest, WriteTheDeviceRefusesGivesTheMarksAndTheModeBack) {
    TConfigForm page;
    TSNMPEditorPanel* panel = page.SetEditorRequest(request(page, kMibT035, SVT_SV, 0, 1));
    ASSERT_TRUE(readDone(*panel));
    const std::vector<uint32_t> before = flags(*panel->request());
    // The simulator is told to answer a set of the key object "1.2.0" with genErr, so the write
    // reaches the device but fails.
    ASSERT_EQ(sim->command("error " + kKeys + "1.2.0 genErr set"), "ok");
    edit(panel->Edits->vars()[1])->setText(QStringLiteral("0A0B0C0D0E"));
    panel->Edits->vars()[1].check->setChecked(true);
    const size_t from = sim->logSize();
    EXPECT_FALSE(panel->SetCheckedClick());
    // The refusal came from the device, not from the page: requests were logged after the click.
    EXPECT_FALSE(sim->requests(from).empty()) << "the write went out";
    EXPECT_EQ(flags(*panel->request()), before);
    EXPECT_EQ(panel->request()->mode, 1);
    const size_t readFrom = sim->logSize();
    panel->RefreshClick();
    ASSERT_TRUE(waitFor([&] { return !panel->request()->busy; }));
    // Object "1.1.0" was not part of the write; the next read asks for it exactly once, which
    // shows the marks were given back.
    EXPECT_EQ(countAsked(readFrom, "GET", kKeys + "1.1.0"), 1u) << "the row left out is read again";
}

TEST_F(GUIGeneratorTest, ReadOnlyObjectsGiveAPageWithoutWriteButtons) {
    TConfigForm page;
    auto r = request(page, kMibT061, SVT_SV, 0, 0);
    // Every object is marked read-only before the page is built, so the builder finds no writable
    // row.
    for (int32_t i = 0; i < r->request.varList.count(); ++i)
        r->request.varList.item(i).access = HvAccess::ReadOnly;
    TSNMPEditorPanel* panel = page.SetEditorRequest(std::move(r));
    // None of the three write buttons is shown on a page with nothing to write.
    for (forms::Button* b :
         {panel->CtrlBtns->SetCheckedBtn, panel->CtrlBtns->CheckAllBtn, panel->CtrlBtns->ClearChecksBtn})
        EXPECT_FALSE(b->visible()) << b->caption().toStdString();
    EXPECT_TRUE(panel->CtrlBtns->RefreshBtn->visible());
    EXPECT_TRUE(panel->CtrlBtns->CloseBtn->visible());
    // The row is built as a read-only edit, not as a writable edit.
    EXPECT_EQ(panel->Edits->vars()[0].kind, UISnmpVar::ReadOnlyEdit);
}

TEST_F(GUIGeneratorTest, FormTakesOneRequestOnly) {
    TConfigForm page;
    page.SetEditorRequest(request(page, kMibT061, SVT_SV, 0, 0));
    try {
        // A page that already holds an editor request throws when a table request is given to it.
        page.SetListViewRequest(request(page, kMibT040, MVT_FMV, 1, 1), -1, {}, -1, {});
        FAIL() << "a second request was taken";
    } catch (const HvException& e) {
        EXPECT_STREQ(e.what(), "Can not change Type of a Config Form!");
    }
    TConfigForm empty;
    // A page without any request cannot do its first read and throws.
    EXPECT_THROW(empty.InitialRefresh(), HvException);
}

// A page both wider and taller than 800 x 550 gets just that client area.
TEST_F(GUIGeneratorTest, LargePageIsClampedToTheScreenSize) {
    // The DHCP pool's rows five times over: some forty rows.
    std::vector<MibObjectDef> rows;
    // The copy loop stops at the first entry whose oid is null, so an empty entry is pushed
    // afterwards to end the list.
    for (int copy = 0; copy < 5; ++copy)
        for (const MibObjectDef* d = kMibT061; d->oid; ++d) rows.push_back(*d);
    rows.push_back({});
    TConfigForm page;
    TSNMPEditorPanel* panel = page.SetEditorRequest(request(page, rows.data(), SVT_SV, 0, 0));
    // Edits 900 wide make the panel wider than 800; the forty or so rows already make it taller
    // than 550.
    panel->SetEditWidth(900);
    ASSERT_GT(panel->width(), 800);
    ASSERT_GT(panel->height(), 550);
    // Attaching the panel sizes the page's client area after it, capped at 800 by 550.
    panel->AttachToForm(&page);
    EXPECT_EQ(page.clientWidth(), 800);
    EXPECT_EQ(page.clientHeight(), 550);
}

TEST_F(GUIGeneratorTest, TablePageListsRowsAndEditsOneThroughItsDialog) {
    // The page is kept in a unique_ptr so that it can be destroyed at the end while the simulator
    // still runs.
    auto page = std::make_unique<TConfigForm>();
    TSNMPListViewPanel* panel =
        page->SetListViewRequest(request(*page, kMibT040, MVT_FMV, 1, 1), -1, {}, -1, {});
    // No add or delete status column was given (-1 and empty values), so Add and Delete are
    // hidden; Edit waits for a selected row.
    EXPECT_FALSE(panel->CtrlBtns->AddBtn->visible());
    EXPECT_FALSE(panel->CtrlBtns->DeleteBtn->visible());
    EXPECT_FALSE(panel->CtrlBtns->EditBtn->enabled());
    forms::ListView* list = panel->ListPanel->List;
    ASSERT_TRUE(waitFor([&] { return !panel->request()->busy && list->itemCount() > 0; }));
    EXPECT_EQ(panel->CtrlBtns->Counter->caption(), QString::number(list->itemCount()));
    // A row's caption holds its index and subItem(0) shows the column of object kStatic "1." plus
    // that index, as the simulator reports it.
    EXPECT_EQ("ok a " + list->item(0)->subItem(0).toStdString(),
              sim->command("get " + kStatic + "1." + list->item(0)->caption().toStdString()));

    list->setItemIndex(0);
    EXPECT_TRUE(panel->CtrlBtns->EditBtn->enabled());
    const std::string row = list->item(0)->caption().toStdString();
    size_t from = 0;
    bool dialogShown = false;
    // whenDialogShown runs the callback once the modal edit dialog is up; the returned poll object
    // is kept alive for the rest of the scope.
    auto poll = whenDialogShown(*page,
                                [&](forms::Form& dialog) {
                                    dialogShown = true;
                                    auto* editor = dialog.findChild<TSNMPEditorPanel*>();
                                    ASSERT_NE(editor, nullptr);
                                    const auto& vars = editor->Edits->vars();
                                    EXPECT_FALSE(dialog.caption().endsWith(QStringLiteral(" (Add)")));
                                    EXPECT_EQ(edit(vars[1])->text(), list->item(0)->subItem(0))
                                        << "the row is in the dialog";
                                    // The index row of the table is shown read-only in the dialog,
                                    // so the key cannot be changed.
                                    EXPECT_TRUE(edit(vars[0])->readOnly()) << "the key is not edited";
                                    EXPECT_EQ(edit(vars[1])->width(), 200);
                                    edit(vars[5])->setText(QStringLiteral("10.1.2.3"));
                                    vars[5].check->setChecked(true);
                                    from = sim->logSize();
                                    EXPECT_TRUE(editor->CtrlBtns->SetCheckedBtn->userClick());
                                    // In the dialog a successful Set Checked ends the modal loop
                                    // with mrOk.
                                    EXPECT_EQ(dialog.modalResult(), forms::mrOk) << "the dialog closes";
                                });
    panel->EditClick();
    EXPECT_TRUE(dialogShown);
    // Column 5 of the selected row is written: kStatic "5." followed by the row's index, sent as
    // address 10.1.2.3.
    EXPECT_EQ(setsSince(from), (std::vector<std::string>{kStatic + "5." + row + " a 10.1.2.3"}));
    // The dialog's bindings went with it: a read fills the list only.
    ASSERT_TRUE(waitFor([&] { return !panel->request()->busy; }));
    // With the dialog destroyed its bindings are gone, so the table's next read fills nothing but
    // the list.
    EXPECT_EQ(panel->request()->bindings.size(), 0u);
    page.reset();
}

TEST_F(GUIGeneratorTest, StatusValuesMustBeTheColumnsOwn) {
    TConfigForm page;
    TSNMPListViewPanel* panel =
        page.SetListViewRequest(request(page, kMibT040, MVT_FMV, 1, 1), -1, {}, -1, {});
    // A delete status must be one of column 8's own values: "Gone" throws and "Disable" is
    // accepted.
    EXPECT_THROW(panel->SetDeleteStatus(8, QStringLiteral("Gone")), HvException);
    panel->SetDeleteStatus(8, QStringLiteral("Disable"));
    // Setting a delete status makes Delete visible; Add stays hidden because no add status was
    // set.
    EXPECT_TRUE(panel->CtrlBtns->DeleteBtn->visible());
    EXPECT_FALSE(panel->CtrlBtns->AddBtn->visible());
}

TEST_F(GUIGeneratorTest, DeleteWritesTheStatusOfTheSelectedRowAfterItsQuestion) {
    TConfigForm page;
    TSNMPListViewPanel* panel =
        page.SetListViewRequest(request(page, kMibT040, MVT_FMV, 1, 1), -1, {}, 8, QStringLiteral("Disable"));
    forms::ListView* list = panel->ListPanel->List;
    ASSERT_TRUE(waitFor([&] { return !panel->request()->busy && list->itemCount() > 1; }));
    list->setItemIndex(1);
    const std::string row = list->item(1)->caption().toStdString();
    // The fixture answers the next question with the queued button, here No.
    answers = {forms::IDNO};
    size_t from = sim->logSize();
    panel->DeleteClick();
    EXPECT_TRUE(setsSince(from).empty()) << "No to the question";
    // The page is waited on until it is idle with rows again, and row 1 is selected once more
    // before the second try.
    ASSERT_TRUE(waitFor([&] { return !panel->request()->busy && list->itemCount() > 1; }));
    list->setItemIndex(1);
    answers = {forms::IDYES};
    from = sim->logSize();
    panel->DeleteClick();
    EXPECT_EQ(boxes.back().text, QStringLiteral("Are you sure to delete ?"));
    EXPECT_EQ(boxes.back().caption, QStringLiteral("Delete"));
    // Yes writes the status column of the selected row: kStatic "8." plus the index, sent as
    // integer 0, not the text "Disable".
    EXPECT_EQ(setsSince(from), (std::vector<std::string>{kStatic + "8." + row + " i 0"}));
}

// One case per main-window handler. Scalars are asked for with ".0" added (DynamicFunction's
// "…7.1" is asked as "…7.1.0"); table columns are asked under the column OID itself.
struct BuilderCase {
    const char* name;
    void (*handler)(TMainForm&);
    const char* tableName;
    const char* firstOid;    // of the request's first object
    const char* firstAsked;  // what the device is asked for it
    int formType;
    uint8_t mode;
    int32_t timeout;  // 0: the session's default
};

class BuilderPages : public GUIGeneratorTest, public ::testing::WithParamInterface<BuilderCase> {};

// Each handler makes its page over its table, reads it, shows it and leaves nothing behind. Each object
// is asked for where the device holds it, as the other pages ask for it: never in a form that only a
// device stripping a trailing ".0" would answer.
TEST_P(BuilderPages, HandlerOpensItsPageOverItsTable) {
    const BuilderCase& c = GetParam();
    int shown = 0;
    std::vector<std::string> objects;
    const size_t from = sim->logSize();
    // pageOpener takes the place of the modal show, so the test can inspect the page and then run
    // its modal loop itself.
    main->pageOpener = [&](forms::Form& form) {
        auto& page = dynamic_cast<TConfigForm&>(form);
        ++shown;
        // The caption is the table name, " : " and the simulator's host.
        EXPECT_EQ(page.caption(), QString::fromStdString(std::string(c.tableName) + " : 127.0.0.1"));
        EXPECT_EQ(page.formType(), c.formType);
        EXPECT_EQ(page.clientWidth(), 500);
        const HvSNMPRequest2Edits* r = page.panel()->request();
        const auto& list = r->request.varList;
        // For a table page the first object checked is item 1 of the list; editor pages start at
        // item 0.
        EXPECT_EQ(list.item(c.formType == TConfigForm::Table ? 1 : 0).oid, c.firstOid);
        for (int32_t i = 0; i < list.count(); ++i)
            if (list.isReadable(i)) objects.push_back(list.item(i).oid);
        EXPECT_EQ(r->mode, c.mode);
        // A timeout of 0 in the case means the session's default, so the request's timeout is only
        // checked when a value is given.
        if (c.timeout) {
            EXPECT_EQ(r->request.timeout, c.timeout);
        }
        // The page reads itself once it runs, and once only: a message posted after the read
        // closes the page.
        page.postMessage([&] {
            // Waits until a request for the first object is in the log and the page is no longer
            // busy.
            EXPECT_TRUE(waitFor([&] {
                for (const SimLogLine& l : sim->requests(from))
                    if (l.asked.rfind(c.firstOid, 0) == 0) return !r->busy;
                return false;
            }));
            // The close is posted in turn, so it only runs after the first read has ended.
            page.postMessage([&] { page.close(); });
        });
        return page.showModal();
    };
    c.handler(*main);
    EXPECT_EQ(shown, 1);
    const bool walked = c.formType == TConfigForm::Table;
    // The first object is asked for exactly once: by GETNEXT on a table page, by GET on an editor
    // page.
    EXPECT_EQ(countAsked(from, walked ? "GETNEXT" : "GET", c.firstAsked), 1u);
    size_t asked = 0;
    for (const SimLogLine& l : sim->requests(from)) {
        const bool ours = std::any_of(objects.begin(), objects.end(),
                                      [&](const std::string& oid) { return l.asked.rfind(oid, 0) == 0; });
        // Only GET and GETNEXT requests under one of the page's readable objects are counted.
        if (!ours || (l.op != "GET" && l.op != "GETNEXT")) continue;
        ++asked;
        // Each of these requests was sent straight to the device and answered "ok".
        EXPECT_EQ(l.via, "-") << l.asked;
        EXPECT_EQ(l.status, "ok") << l.asked;
    }
    // Every readable object was asked for at least once.
    EXPECT_GE(asked, objects.size());
    // The handler leaves the table name on the main window; the opener is cleared so later tests
    // show pages normally.
    EXPECT_EQ(main->tableName, c.tableName);
    main->pageOpener = nullptr;
}

const BuilderCase kBuilderCases[] = {
    {"SecSettingKey", [](TMainForm& m) { m.adSecSettingKey1Click(nullptr); }, "SecSettingKeyTable",
     "1.3.6.1.4.1.47011.11.37.4.2.5.3.1.1.1.1", "1.3.6.1.4.1.47011.11.37.4.2.5.3.1.1.1.1",
     TConfigForm::Editor, 1, 0},
    {"DynamicFunction", [](TMainForm& m) { m.Function1Click(nullptr); }, "AdDynamicFunction",
     "1.3.6.1.4.1.47011.11.37.4.2.7.1", "1.3.6.1.4.1.47011.11.37.4.2.7.1.0", TConfigForm::Editor, 0, 0},
    {"DynamicTable", [](TMainForm& m) { m.DynamicTable1Click(nullptr); }, "AdDynamicTable",
     "1.3.6.1.4.1.47011.11.37.4.2.7.2.1", "1.3.6.1.4.1.47011.11.37.4.2.7.2.1.0", TConfigForm::Editor, 0, 0},
    {"StaticTable", [](TMainForm& m) { m.adStatic2Click(nullptr); }, "StaticTable",
     "1.3.6.1.4.1.47011.11.37.4.2.7.3.1.1", "1.3.6.1.4.1.47011.11.37.4.2.7.3.1.1", TConfigForm::Table, 1, 0},
    {"SecServ", [](TMainForm& m) { m.adSecServSet1Click(nullptr); }, "SecServSetting",
     "1.3.6.1.4.1.47011.11.37.4.2.5.1.1.4.1", "1.3.6.1.4.1.47011.11.37.4.2.5.1.1.4.1", TConfigForm::Editor, 1,
     0},
    {"PeersG", [](TMainForm& m) { m.dot11g1Click(nullptr); }, "PtMPReAPMACAddress_80211g",
     "1.3.6.1.4.1.47011.11.37.4.2.2.1.2.2.1", "1.3.6.1.4.1.47011.11.37.4.2.2.1.2.2.1", TConfigForm::Editor, 1,
     10000},
    {"PeersA", [](TMainForm& m) { m.dot11b1Click(nullptr); }, "PtMPReAPMACAddress_80211a",
     "1.3.6.1.4.1.47011.11.37.4.2.2.1.2.1.1", "1.3.6.1.4.1.47011.11.37.4.2.2.1.2.1.1", TConfigForm::Editor, 1,
     10000},
    {"PerformanceA", [](TMainForm& m) { m.N80211a3Click(nullptr); }, "PerformanceTable-80211a",
     "1.3.6.1.4.1.47011.11.37.4.2.3.1.11.1", "1.3.6.1.4.1.47011.11.37.4.2.3.1.11.1", TConfigForm::Editor, 1,
     0},
    {"PerformanceG", [](TMainForm& m) { m.N80211g3Click(nullptr); }, "PerformanceTable-80211g",
     "1.3.6.1.4.1.47011.11.37.4.2.3.1.11.2", "1.3.6.1.4.1.47011.11.37.4.2.3.1.11.2", TConfigForm::Editor, 1,
     0},
};

// Each instance is named after its case, such as
// Handlers/BuilderPages.HandlerOpensItsPageOverItsTable/StaticTable.
INSTANTIATE_TEST_SUITE_P(Handlers, BuilderPages, ::testing::ValuesIn(kBuilderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
