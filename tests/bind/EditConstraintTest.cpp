/*
 * Checks that HvEditConstraint turns a format string of %-pieces, each with optional {…} options,
 * into one rule per piece and hands the rules to the given edits in order. Each rule then checks
 * text on change and on exit. Tests drive the edits through setText, userType, userBackspace and
 * userFocus, then read the beeps and message boxes that the BindTest fixture records. The rules
 * object is destroyed in TearDown before BindTest::TearDown runs, and tests that reset it early
 * show the edits working without it.
 */
#include "library/bind/HvEditConstraint.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "BindFixture.h"
#include "library/HvException.h"

namespace {

using forms::Edit;

class EditConstraintTest : public BindTest {
protected:
    // Places the three edits at heights 0, 40 and 80 so they do not sit on top of each other.
    void SetUp() override {
        BindTest::SetUp();
        second->move(0, 40);
        third->move(0, 80);
    }
    void TearDown() override {
        rules.reset();
        BindTest::TearDown();
    }
    // Pumps events in 10 ms slices until done holds or 2000 ms pass, then asks done once more, so
    // a condition met right at the deadline still counts. Used where the focus moves only after
    // the event loop has run.
    static bool waitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // Member initializers run after the BindTest base is built, so the form must already exist
    // when the fixture is constructed.
    Edit* first = new Edit(form.get());
    Edit* second = new Edit(form.get());
    Edit* third = new Edit(form.get());
    std::unique_ptr<HvEditConstraint> rules = std::make_unique<HvEditConstraint>(form.get(), true);
};

// Each piece goes to the next edit in the list: l sets maxLength, w sets width, and the letter
// after % becomes the rule's format type. An edit given no piece has no rule.
TEST_F(EditConstraintTest, PiecesGoToTheEditsInOrderAndSetTheirLimits) {
    rules->AddConstraints("%s{l32w120}%h{l12}", {first, second});
    EXPECT_EQ(first->maxLength(), 32);
    EXPECT_EQ(first->width(), 120);
    EXPECT_EQ(second->maxLength(), 12);
    ASSERT_NE(rules->Find(second), nullptr);
    EXPECT_EQ(rules->Find(second)->rule.format().type, 'h');
    EXPECT_EQ(rules->Find(third), nullptr);
}

TEST_F(EditConstraintTest, BadFormatsAttachNothing) {
    // The bad formats are an unknown type, an unknown option, an unclosed brace, and an unclosed
    // brace after a good piece. The last case shows that a good first piece is not attached when a
    // later piece fails, because count stays 0.
    for (const char* format : {"%q", "%u{k1}", "%u{n1x", "%s%u{n1x}"}) {
        SCOPED_TRACE(format);
        try {
            rules->AddConstraints(format, {first, second});
            ADD_FAILURE() << "no exception";
        } catch (const HvException& e) {
            EXPECT_EQ(e.helpContext(), -2);
            EXPECT_STREQ(e.what(), "(HvCommon) Bad format specifier of edit's constraint!");
        }
    }
    EXPECT_EQ(rules->count(), 0);
    // More pieces than edits also throws.
    EXPECT_THROW(rules->AddConstraints("%s%s", {first}), HvException) << "a piece without an edit";
}

TEST_F(EditConstraintTest, TheEditsOwnHandlersRunBehindTheRulesAndComeBack) {
    int changes = 0, exits = 0, enters = 0;
    first->OnChange = [&](QObject*) { ++changes; };
    first->OnExit = [&](QObject*) { ++exits; };
    first->OnEnter = [&](QObject*) { ++enters; };
    rules->AddConstraint("%u{n1x10}", first);
    first->setText("5");
    first->setText("5a");  // the letter is taken out again: one refused change, one accepted
    EXPECT_EQ(first->text(), "5");
    // The edit's handler counts '5' and the '5' put back, but not the refused '5a'.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(beeps, 1);
    first->userFocus();
    second->userFocus();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);

    // An empty field without the not-empty flag is simply left: not even the edit's own exit runs.
    first->userFocus();
    first->setText("");
    second->userFocus();
    EXPECT_EQ(exits, 1);

    // With the rules gone the edit's own handlers are back, so the letter stays and exit runs
    // without any check.
    rules.reset();
    first->setText("5a");
    EXPECT_EQ(first->text(), "5a");
    first->userFocus();
    second->userFocus();
    EXPECT_EQ(exits, 2);
}

TEST_F(EditConstraintTest, FailedExitShowsTheMessageRestoresAndKeepsTheFocus) {
    int exits = 0;
    first->OnExit = [&](QObject*) { ++exits; };
    // l8 needs exactly eight characters and the f/n flags refuse an empty text, so both the empty
    // and the short case below fail on exit.
    rules->AddConstraint("%s{l8fn}", first);
    first->setText("abcdefgh");
    first->userFocus();
    first->userBackspace(8);
    second->userFocus();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "(HvCommon) Empty value is not allowed!");
    EXPECT_EQ(boxes[0].caption, forms::Application::exeName());
    EXPECT_EQ(boxes[0].parent, form.get());
    EXPECT_EQ(form->activeControl(), first);
    EXPECT_EQ(first->text(), "abcdefgh");
    EXPECT_EQ(exits, 0);

    // The restored text passes, so the second try to leave moves on and runs the edit's exit once,
    // with no new box.
    second->userFocus();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(exits, 1);
    first->userFocus();
    first->userBackspace(3);
    second->userFocus();
    ASSERT_EQ(boxes.size(), 2u);
    // Three characters short, the length rule's own message is shown instead of the empty-value
    // one.
    EXPECT_EQ(boxes[1].text, "(HvCommon) Please enter a string whose length is 8!");
    EXPECT_EQ(first->text(), "abcdefgh") << "the last text that passed comes back";
}

// A text the rule refuses that the user did not type (the device's value outside the bounds, a
// required field still empty) never holds the focus: the box would restore the same text and show
// again on every way out, Cancel and Close included.
TEST_F(EditConstraintTest, UntouchedTextBreakingTheRuleLetsTheFocusGo) {
    rules->AddConstraints("%u{n300x9999999}%s{l8fn}", {first, second});
    first->setText("0");  // as the binding writes the device's value
    first->userFocus();
    third->userFocus();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->activeControl(), third);
    EXPECT_EQ(first->text(), "0") << "the device's value stays as it is shown";
    second->userFocus();
    third->userFocus();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->activeControl(), third);

    // Typed over, the value is refused once, comes back, and can then be left.
    first->userFocus();
    first->userType("5");
    third->userFocus();
    ASSERT_EQ(boxes.size(), 1u);
    // 5 is below the lower bound of 300, so it is refused and the shown '0' comes back.
    EXPECT_EQ(first->text(), "0");
    EXPECT_EQ(form->activeControl(), first);
    // The restored '0' was not typed, so this exit lets the focus go with no second box.
    third->userFocus();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(form->activeControl(), third);
}

// The placeholder text is checked neither on change nor on exit: no beep, no box, and the text
// stays.
TEST_F(EditConstraintTest, PlaceholdersAreLeftAlone) {
    rules->AddConstraint("%u{n1x10}", first);
    first->setText("(NOTDONE)");
    EXPECT_EQ(first->text(), "(NOTDONE)");
    first->userFocus();
    second->userFocus();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

// e. makes '.' an advance character that is dropped and moves the focus on. l2a moves the focus on
// once two characters fill the field.
TEST_F(EditConstraintTest, AdvanceCharacterAndFullFieldsMoveTheFocusOn) {
    rules->AddConstraints("%u{e.}%h{l2a}", {first, second});
    first->userType("12.");
    EXPECT_EQ(first->text(), "12");
    ASSERT_TRUE(waitFor([&] { return form->activeControl() == second; }));
    second->userType("AB");
    ASSERT_TRUE(waitFor([&] { return form->activeControl() == third; }));
    EXPECT_EQ(second->text(), "AB");
}

TEST_F(EditConstraintTest, MessagesGoToTheOwnerSetLater) {
    forms::Form other;
    rules->AddConstraint("%u{n1x4095}", first);
    // The owner changed after the rule was attached still receives later boxes.
    rules->SetOwner(&other);
    first->userType("0");
    second->userFocus();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, &other);
    EXPECT_EQ(boxes[0].text, "(HvCommon) Please enter a number between 1 and 4095!");
    EXPECT_EQ(first->text(), "") << "never passed, so the last good text is empty";
}

}  // namespace
