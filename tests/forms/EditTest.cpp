/*
 * Checks the forms Edit control against code and user input: OnChange fires only when the text
 * really changes and re-enters when a handler sets the text again, a password character switches
 * the echo mode and moves the caret to the start of text set in code, and a maximum length limits
 * typing and pasting but never cuts text set in code. The fixture counts every OnChange and checks
 * its sender; the length rules run as named parameter cases.
 */
#include "KitFixture.h"

using namespace forms;

namespace {

class EditTest : public KitTest {
protected:
    Form form;
    Edit* edit = new Edit(&form);
    int changes = 0;
    void SetUp() override {
        KitTest::SetUp();
        edit->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, edit);
            ++changes;
        };
    }
};

TEST_F(EditTest, CodeChangeFiresOnChangeOnlyWhenTheTextDiffers) {
    edit->setText("abc");
    EXPECT_EQ(changes, 1);
    edit->setText("abc");
    EXPECT_EQ(changes, 1);
    edit->setText("");
    EXPECT_EQ(changes, 2);
    // Typing goes one character at a time, so "xy" changes the text twice ("x", then "xy") and the
    // count goes from 2 to 4.
    edit->userType("xy");
    EXPECT_EQ(edit->text(), "xy");
    EXPECT_EQ(changes, 4);
}

// A handler that sets the text again re-enters itself with the new text; the edit constraints remove
// one refused character per change this way.
TEST_F(EditTest, SettingTheTextInsideOnChangeReenters) {
    int calls = 0;
    // This handler replaces the fixture's counter, so only these calls are counted here.
    edit->OnChange = [&](QObject*) {
        ++calls;
        QString t = edit->text();
        for (int i = 0; i < t.size(); ++i)
            if (!t[i].isDigit()) {
                edit->setText(t.remove(i, 1));
                return;
            }
    };
    // Trace: "1a2b" calls the handler, which sets "12b"; that call sets "12"; the third call finds
    // no letter and returns, so there are three calls.
    edit->setText("1a2b");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(calls, 3);
    // "x" is typed and removed by the same re-entry, then "3" is kept.
    edit->userType("x3");
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(EditTest, PasswordCharacterHidesTheText) {
    edit->setPasswordChar('*');
    edit->setText("secret");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->text(), "secret");
    edit->setPasswordChar(QChar());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}

// Text set in code shows from its start when masked, as the Windows edit shows it: Qt would leave
// the caret at its end and scroll a long text there. The user's caret stays where the user put it.
TEST_F(EditTest, AMaskedTextSetInCodeShowsFromItsStart) {
    edit->resize(89, 21);
    // Twenty-six characters overflow an edit 89 pixels wide, so a caret left at the end would
    // scroll the text.
    edit->setText(QString(26, QLatin1Char('a')));
    edit->setPasswordChar('*');
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setText(QString(20, QLatin1Char('b')));
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setPasswordChar(QChar());
    edit->setText(QStringLiteral("plain"));
    // Without a mask the caret stays at the end, after the five characters of "plain".
    EXPECT_EQ(edit->cursorPosition(), 5);
}

struct LengthCase {
    const char* name;
    int maxLength;
    const char* codeText;  // set in code before the user types
    const char* typed;
    const char* expected;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class MaxLengthTest : public EditTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MaxLengthTest, LimitsTypingNeverCuts) {
    const LengthCase& c = GetParam();
    edit->setMaxLength(c.maxLength);
    edit->setText(c.codeText);
    EXPECT_EQ(edit->text(), c.codeText) << "text set in code is never cut";
    // The caret goes to the end so the typed text is appended, not inserted.
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    edit->userType(c.typed);
    EXPECT_EQ(edit->text(), c.expected);
}

// For example, limit 5 with "ab" already set leaves room for only "cde" of "cdefg". Zero means no
// limit, even after text set in code.
const LengthCase lengthCases[] = {
    {"ZeroMeansNoLimit", 0, "", "abcdefghij", "abcdefghij"},
    {"TypingStopsAtTheLimit", 3, "", "abcd", "abc"},
    {"TypingFillsUpToTheLimit", 5, "ab", "cdefg", "abcde"},
    {"CodeTextOverTheLimitKept", 3, "abcdef", "x", "abcdef"},
    {"QtZeroWouldAllowNothing", 0, "longer than anything", "!", "longer than anything!"},
};

INSTANTIATE_TEST_SUITE_P(Edit, MaxLengthTest, ::testing::ValuesIn(lengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, OverlongCodeTextCanStillBeShortenedButNotLengthened) {
    edit->setMaxLength(2);
    edit->setText("abcd");
    edit->setCursorPosition(4);
    // Backspace shortens "abcd" to "abc", but that is still over the limit of 2, so "z" is
    // refused; two more backspaces leave "a", and only "y" fits.
    edit->userBackspace();
    EXPECT_EQ(edit->text(), "abc");
    edit->userType("z");
    EXPECT_EQ(edit->text(), "abc");
    edit->userBackspace(2);
    edit->userType("yz");
    EXPECT_EQ(edit->text(), "ay");
}

TEST_F(EditTest, PasteIsCutToWhatFits) {
    edit->setMaxLength(4);
    edit->setText("ad");
    edit->setCursorPosition(1);
    // With "ad" and a limit of 4 only two characters fit, so "bc" goes in at position 1 and the
    // caret ends after it, at 3.
    edit->userPaste("bcXYZ");
    EXPECT_EQ(edit->text(), "abcd");
    EXPECT_EQ(edit->cursorPosition(), 3);
    edit->userSelectAll();
    edit->userPaste("123456");
    EXPECT_EQ(edit->text(), "1234") << "a paste over a selection replaces it, up to the limit";
}

TEST_F(EditTest, DisabledEditTakesNoTyping) {
    edit->setEnabled(false);
    edit->userType("a");
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(changes, 0);
}

}  // namespace
