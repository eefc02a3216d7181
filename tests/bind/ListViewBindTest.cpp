/*
 * Tests HvSNMPRequest2Edits when a walk of a table request is shown in a ListView. It covers the
 * columns that setListView builds from the item list, the rows that get fills from the fake agent,
 * and how selecting a row fills the bound label, edits, combo box and check box. It also covers
 * what set sends from those controls. The fixture builds the view and a synchronous request for a
 * one-key table at SNMP version 1, and fill() puts rows into the agent.
 */
#include "library/bind/HvSNMPRequest2Edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BindFixture.h"

namespace {

namespace S = HvSyntax;
namespace A = HvAccess;
using forms::Edit;
using forms::Label;
using forms::ListView;

const char* const kName = "1.3.6.1.4.1.99.2.1.2";
const char* const kLevel = "1.3.6.1.4.1.99.2.1.3";
// The first entry, with OID " " and no access, is the row index shown as "No."; the empty entry
// ends the list.
const MibObjectDef kRows[] = {
    {" ", "No.", S::Integer, A::NotAccess},
    {kName, "Name", S::DisplayStr, A::ReadWrite},
    {kLevel, "Level", S::Integer, A::ReadWrite},
    {},
};
// The positions of the three items in kRows, as passed to addLabel and addEdit.
enum { kIndex, kNameItem, kLevelItem };

// Level options, ended by the pair with a null name.
const HvOptionNumPair kLevels[] = {{1, "Low"}, {2, "High"}, {0, nullptr}};

// Builds a column instance OID: col(kName, 3) gives "1.3.6.1.4.1.99.2.1.2.3".
std::string col(const char* column, int row) {
    return std::string(column) + "." + std::to_string(row);
}

class ListViewBindTest : public BindTest {
protected:
    void SetUp() override {
        BindTest::SetUp();
        view = new ListView(form.get());
        // Arguments are the item table, the ordered walk kind, one key item and mode 0, which
        // keeps get and set synchronous.
        r = makeRequest(kRows, MVT_FMV, 1, 0);
        r->request.security.version = 1;
    }
    void TearDown() override {
        r.reset();
        BindTest::TearDown();
    }
    // Row n gets name "n<n>" and level 10·n, so row 2 reads "n2" and 20.
    void fill(int rows) {
        for (int n = 1; n <= rows; ++n) {
            agent.put(col(kName, n), FakeAgent::octets("n" + std::to_string(n)));
            agent.put(col(kLevel, n), FakeAgent::integer(10 * n));
        }
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (int i = 0; i < view->columnCount(); ++i) out.push_back(view->columnCaption(i).toStdString());
        return out;
    }

    ListView* view = nullptr;
    std::unique_ptr<HvSNMPRequest2Edits> r;
};

// Hidden, Invalid and write-only items come first in table order at width 0: KeyA, KeyB, Gone,
// Secret. The shown items follow, sized to their captions. The view is also set read-only, with
// row select and grid lines, and the selection stays visible.
TEST_F(ListViewBindTest, HiddenItemsFirstAtWidthZeroThenShownSizedToCaption) {
    const MibObjectDef table[] = {
        {" ", "KeyA", S::Integer, A::NotAccess | A::Hidden},
        {" ", "KeyB", S::Integer, A::NotAccess | A::Hidden},
        {"1.3.6.1.4.1.99.3.1.3", "One", S::Integer, A::ReadOnly},
        {"1.3.6.1.4.1.99.3.1.4", "Two", S::DisplayStr, A::ReadWrite},
        {"1.3.6.1.4.1.99.3.1.5", "Gone", S::Integer, A::ReadWrite | A::Invalid},
        {"1.3.6.1.4.1.99.3.1.6", "Three", S::Integer, A::ReadWrite},
        {"1.3.6.1.4.1.99.3.1.7", "Secret", S::Integer, A::WriteOnly},
        {},
    };
    ListView& view = *this->view;
    // Two key items here, so both leading entries are keys of the row.
    r->request.varList = HvSNMPVarList(table, MVT_FMV, 2);
    r->setListView(&view, true);
    // An invalid item is hidden too: the row must carry every value a write may need.
    ASSERT_EQ(view.columnCount(), 7);
    const std::vector<std::string> want = {"KeyA", "KeyB", "Gone", "Secret", "One", "Two", "Three"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(view.columnCaption(i).toStdString(), want[static_cast<std::size_t>(i)]);
        EXPECT_EQ(view.columnWidth(i), i < 4 ? 0 : ListView::AutoSizeHeader);
    }
    EXPECT_TRUE(view.readOnly());
    EXPECT_TRUE(view.rowSelect());
    EXPECT_FALSE(view.hideSelection());
    EXPECT_TRUE(view.gridLines());
}

// After a walk the rows go only to the list. The bound controls stay disabled and empty until a
// row is selected, and then they take that row's cells.
TEST_F(ListViewBindTest, WalkFillsRowsAndASelectedRowFillsTheControls) {
    Label* index = new Label(form.get());
    Edit* level = new Edit(form.get());
    r->addLabel(kIndex, index);
    r->addEdit(kLevelItem, "%u", {level});
    r->setListView(view, true);
    fill(4);
    ASSERT_TRUE(r->get());
    ASSERT_EQ(view->itemCount(), 4);
    EXPECT_EQ(captions(), (std::vector<std::string>{"No.", "Name", "Level"}));
    EXPECT_EQ(view->item(1)->caption(), "2");
    EXPECT_EQ(view->item(1)->subItems(), (QStringList{"n2", "20"}));
    EXPECT_FALSE(level->enabled());
    EXPECT_FALSE(index->enabled());
    EXPECT_EQ(level->text(), "") << "rows go to the list, not to the controls";

    // Index 2 is the third row: level 30 and index "3".
    view->setItemIndex(2);
    EXPECT_TRUE(level->enabled());
    EXPECT_EQ(level->text(), "30");
    EXPECT_EQ(index->caption(), "3");

    // A second read keeps the columns (and what the page made of them) and replaces the rows.
    view->setColumnWidth(2, 77);
    ASSERT_TRUE(r->get());
    EXPECT_EQ(view->itemCount(), 4);
    EXPECT_EQ(view->columnWidth(2), 77);
}

// With the unordered walk kind the controls are not disabled after the read, unlike the ordered
// case above.
TEST_F(ListViewBindTest, UnorderedWalksLeaveTheControlsEnabled) {
    r->request.varList.setKind(MVT_UMV);
    Edit* level = new Edit(form.get());
    r->addEdit(kLevelItem, "%u", {level});
    r->setListView(view, true);
    fill(2);
    ASSERT_TRUE(r->get());
    EXPECT_EQ(view->itemCount(), 2);
    EXPECT_TRUE(level->enabled());
}

// The parameter is how many times setListView attaches the same view: 1 or 2.
class ListViewAttached : public ListViewBindTest, public ::testing::WithParamInterface<int> {};

// The page's own selection handler runs first, then the controls take the row; the handler comes back
// when the binding goes. A page that attaches its list view again (a rebuilt page, a second setup
// step) keeps that one chain: the binding's handler is not taken for the page's and run again.
TEST_P(ListViewAttached, ThePagesOwnSelectionHandlerRunsFirstAndComesBack) {
    std::vector<std::string> order;
    Edit* level = new Edit(form.get());
    level->OnChange = [&](QObject*) { order.push_back("control " + level->text().toStdString()); };
    view->OnSelectItem = [&](QObject*, forms::ListItem* item, bool selected) {
        order.push_back(std::string(selected ? "select " : "deselect ") + item->caption().toStdString());
    };
    r->addEdit(kLevelItem, "%u", {level});
    for (int i = 0; i < GetParam(); ++i) r->setListView(view, true);
    fill(2);
    ASSERT_TRUE(r->get());
    view->setItemIndex(0);
    view->setItemIndex(1);
    // The page's handler logs the select first, then the control takes the row's level.
    // Deselecting row 1 feeds no control.
    EXPECT_EQ(order,
              (std::vector<std::string>{"select 1", "control 10", "deselect 1", "select 2", "control 20"}));

    // With the binding gone, only the page's own handler runs, for both the deselect and the
    // select.
    r.reset();
    order.clear();
    view->setItemIndex(0);
    EXPECT_EQ(order, (std::vector<std::string>{"deselect 2", "select 1"}));
}

INSTANTIATE_TEST_SUITE_P(ListView, ListViewAttached, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Once" : "Twice"; });

// With no row selected, set takes the row from the index label ("3") and the level edit. The index
// item is not sent itself but gives the instance suffix, and the name, bound to no control, goes
// out empty.
TEST_F(ListViewBindTest, SetWithoutASelectedRowSendsTheControlsAndEmptyTexts) {
    Label* index = new Label(form.get());
    Edit* level = new Edit(form.get());
    r->addLabel(kIndex, index);
    r->addEdit(kLevelItem, "%u", {level});
    r->setListView(view, true);
    fill(3);
    ASSERT_TRUE(r->get());
    index->setCaption("3");
    level->setText("33");
    fake.clearCalls();
    ASSERT_TRUE(r->set(false, true));
    ASSERT_EQ(fake.calls().size(), 1u);
    const HvSnmpCall& c = call(0);
    ASSERT_EQ(c.varbinds.size(), 2u);
    EXPECT_EQ(c.varbinds[0].oid, col(kName, 3));
    EXPECT_EQ(c.varbinds[0].octets, "") << "an item nobody shows goes out empty";
    EXPECT_EQ(c.varbinds[1].oid, col(kLevel, 3));
    EXPECT_EQ(c.varbinds[1].integer, 33);
}

// Marking the name Invalid after the walk would change which columns a new build hides. The
// selected row still maps its cells to the items it was read from, so only the level goes out, to
// row 2.
TEST_F(ListViewBindTest, CellsMapToTheItemsTheRowWasMadeFrom) {
    Edit* level = new Edit(form.get());
    r->addEdit(kLevelItem, "%u", {level});
    r->setListView(view, true);
    fill(3);
    ASSERT_TRUE(r->get());
    view->setItemIndex(1);
    level->setText("21");
    // The page leaves the name out of the write after the walk: the name moves to the hidden
    // columns, but the row's cells still belong where they were read from.
    r->request.varList.item(kNameItem).access |= A::Invalid;
    fake.clearCalls();
    ASSERT_TRUE(r->set(false, true));
    ASSERT_EQ(call(0).varbinds.size(), 1u);
    EXPECT_EQ(call(0).varbinds[0].oid, col(kLevel, 2));
    EXPECT_EQ(call(0).varbinds[0].integer, 21);

    // The next read makes columns that match the flags again.
    ASSERT_TRUE(r->get());
    // The new read rebuilds the columns: Name is now hidden and first at width 0, followed by No.
    // and Level.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Name", "No.", "Level"}));
    EXPECT_EQ(view->columnWidth(0), 0);
}

// Row 2 has only a name, so its level cell reads (NOTDONE). Selecting that row must raise no box:
// the combo box shows no item and the check box stays unchecked, while the name edit still takes
// "n2".
TEST_F(ListViewBindTest, SelectingARowWithAnEndedColumnRaisesNothing) {
    HvOptionList levels(kLevels);
    r->request.varList.item(kLevelItem).optionList = &levels;
    auto* combo = new forms::ComboBox(form.get());
    auto* check = new forms::CheckBox(form.get());
    Edit* name = new Edit(form.get());
    r->addComboBox(kLevelItem, combo);
    r->addCheckBox(kLevelItem, check);
    r->addEdit(kNameItem, "%s", {name});
    r->setListView(view, true);
    fill(1);
    agent.put(col(kName, 2), FakeAgent::octets("n2"));
    ASSERT_TRUE(r->get());
    ASSERT_EQ(view->itemCount(), 2);
    EXPECT_EQ(view->item(1)->subItem(1), "(NOTDONE)");
    view->setItemIndex(1);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(name->text(), "n2");
    EXPECT_EQ(combo->itemIndex(), -1);
    EXPECT_FALSE(check->checked());
}

}  // namespace
