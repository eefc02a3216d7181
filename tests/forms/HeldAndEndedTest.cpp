// A held control keeps its own enabled flag for the release; a form whose interaction has ended
// opens no box and no dialog of its own.

#include "KitFixture.h"

using namespace forms;

namespace {

class HeldTest : public KitTest {
protected:
    Form form;
    Button* button = new Button("Apply", &form);
    Edit* edit = new Edit(&form);
};

struct Change {
    const char* name;
    bool before;     // the own flag when the hold begins
    bool during;     // set while held
    bool throughQt;  // set through QWidget, not the kit
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class HeldChange : public HeldTest, public ::testing::WithParamInterface<Change> {};

// Whatever code sets while the control is held, the user cannot reach it; the release gives back
// the last flag set, not the one from before the hold.
TEST_P(HeldChange, ReleaseAppliesWhatWasSetMeanwhile) {
    const Change& c = GetParam();
    form.show();
    button->setEnabled(c.before);
    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    button->setHeld(true);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->enabled(), c.before);
    if (c.throughQt)
        static_cast<QWidget*>(button)->setEnabled(c.during);
    else
        button->setEnabled(c.during);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->enabled(), c.during);
    EXPECT_FALSE(button->userClick());
    button->setHeld(false);
    EXPECT_EQ(button->isEnabled(), c.during);
    EXPECT_EQ(button->enabled(), c.during);
    EXPECT_EQ(button->userClick(), c.during);
    EXPECT_EQ(clicks, c.during ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kit, HeldChange,
                         ::testing::Values(Change{"EnabledThenDisabled", true, false, false},
                                           Change{"DisabledThenEnabled", false, true, false},
                                           Change{"EnabledThenEnabled", true, true, false},
                                           Change{"DisabledThenEnabledThroughQt", false, true, true},
                                           Change{"EnabledThenDisabledThroughQt", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing is refused while held; the text set in code meanwhile stays.
TEST_F(HeldTest, HeldEditTakesNoTyping) {
    form.show();
    edit->setText(QStringLiteral("device"));
    edit->setHeld(true);
    EXPECT_FALSE(edit->userType(QStringLiteral("x")));
    edit->setText(QStringLiteral("answer"));
    edit->setHeld(false);
    EXPECT_EQ(edit->text(), u"answer");
    EXPECT_TRUE(edit->userType(QStringLiteral("x")));
}

class EndedTest : public KitTest {};

// Over a form whose interaction has ended (and over the windows it owns) no box opens: each answers
// as if cancelled, OK for a box with nothing to choose. Its own dialogs do not open either; showing
// the form modally again begins it anew.
TEST_F(EndedTest, NoBoxAndNoDialogOverAnEndedForm) {
    Form form;
    auto* child = new Edit(&form);
    auto* dialog = new Form(&form);
    form.endInteraction(true);
    EXPECT_EQ(Application::messageBox(child, "Sure?", "Warning", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(Application::messageBox(&form, "Sure?", "Warning", MB_YESNO), IDNO);
    EXPECT_EQ(Application::messageBox(dialog, "Done", "Info", MB_OK), IDOK);
    EXPECT_TRUE(boxes.empty());
    bool shown = false;
    dialog->OnShow = [&](QObject*) { shown = true; };
    EXPECT_EQ(dialog->showModal(), mrCancel);
    EXPECT_FALSE(shown);

    QTimer::singleShot(0, [&] {
        Application::messageBox(&form, "Again", "Info", MB_OK);
        form.setModalResult(mrOk);
    });
    EXPECT_EQ(form.showModal(), mrOk);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Again");
}

}  // namespace
