/*
 * Evaluates formulas and row conditions by splitting their text at operator characters and
 * recursing, with no tokenizer. HvEvalArithmetic first folds each parenthesised part, evaluated
 * recursively, back into number text, then splits at '+', '-', '*' and '/' in that order.
 * evalBoolean folds parentheses into "true" or "false", then splits at '|', '&' and '!', and hands
 * each remaining piece to HvEvalTerm, which compares its two sides as plain texts. The word "now"
 * on either side stands for HvNowDays, and a condition that cannot be read raises common entry 1.
 */
#include "HvExpression.h"

#include <cctype>

#include <QDate>
#include <QDateTime>

#include "HvClock.h"
#include "HvSNMPError.h"
#include "HvValueText.h"

namespace {

constexpr std::size_t npos = std::string::npos;

// Matches the whole text against word without regard to case; only text's characters are lowered,
// so word must be lowercase: "NOW" matches "now", "nowx" does not.
bool equalsNoCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return i == text.size();
}

// Removes every character at or below the space (controls and blanks) from both ends; a text made
// only of such characters becomes empty.
std::string trimControls(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

// The first '(' at or after from and the ')' that closes it, counting nesting.
bool findParentheses(const std::string& text, std::size_t& open, std::size_t& close) {
    open = text.find('(');
    if (open == npos) return false;
    // Depth counts from the '(' at open itself, so the ')' that brings it back to zero closes it:
    // in "a(b(c))d" open is 1 and close is 6. Unbalanced text returns false and leaves close
    // unset.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0) {
            close = i;
            return true;
        }
    }
    return false;
}

// The word "now", in any case and with blanks around it, gives the library clock in days; any
// other text is read by HvReadDecimalPrefix.
double operand(const std::string& text) {
    return equalsNoCase(trimControls(text), "now") ? HvNowDays() : HvReadDecimalPrefix(text);
}

}  // namespace

std::string HvStripQuotes(const std::string& text) {
    // A lone '"' counts as both the leading and the trailing quote and gives an empty text.
    if (!text.empty() && text.front() == '"' && text.back() == '"')
        return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
    return text;
}

int HvSplitAtOperator(const std::vector<std::string>& operators, const std::string& text, std::string& left,
                      std::string& right) {
    for (std::size_t i = 0; i < operators.size(); ++i) {
        // An empty operator would be found at position 0 of every text, so it is passed over.
        if (operators[i].empty()) continue;
        // List order decides, not position in the text: with "<>" first in the list, "a>b<>c"
        // returns index 0 with left "a>b" and right "c".
        const auto at = text.find(operators[i]);
        if (at != npos) {
            left = text.substr(0, at);
            right = text.substr(at + operators[i].size());
            return static_cast<int>(i);
        }
    }
    return -1;
}

double HvEvalArithmetic(const std::string& text) {
    std::size_t open = 0, close = 0;
    // Each parenthesised part is evaluated and written back as number text, then the whole text is
    // evaluated again, until no '(' is left.
    if (findParentheses(text, open, close)) {
        const double inner = HvEvalArithmetic(text.substr(open + 1, close - open - 1));
        return HvEvalArithmetic(text.substr(0, open) + HvFloatToStr(inner) + text.substr(close + 1));
    }
    // A '+' anywhere splits before any '-' is looked at, so "1-2+3" becomes (1-2)+3 = 2.
    if (const auto at = text.find('+'); at != npos)
        return HvEvalArithmetic(text.substr(0, at)) + HvEvalArithmetic(text.substr(at + 1));
    if (const auto at = text.find('-'); at != npos)
        return HvEvalArithmetic(text.substr(0, at)) - HvEvalArithmetic(text.substr(at + 1));
    // The part left of '*' or '/' goes to operand, not back through the evaluator, so only the
    // right side can hold further operators.
    if (const auto at = text.find('*'); at != npos)
        return operand(text.substr(0, at)) * HvEvalArithmetic(text.substr(at + 1));
    if (const auto at = text.find('/'); at != npos)
        return operand(text.substr(0, at)) / HvEvalArithmetic(text.substr(at + 1));
    return operand(text);
}

namespace {

// Nesting that still recurses (a parenthesised part, the operand left of '|' or '&'). A condition
// holds device texts, and only its first quoted pair protects them, so a value full of parentheses
// must not run the stack out; anything deeper is a bad operand.
constexpr int kMaxBooleanNesting = 200;

bool evalBoolean(std::string text, int depth) {
    if (depth > kMaxBooleanNesting) HvRaiseCommon(1);
    // The rules' tail positions loop instead of recursing, so that a long text costs no stack: the
    // rest after a '|' or '&', the text with a part replaced, and the text after a '!' rule.
    bool negated = false;
    for (;;) {
        // Only the first quoted pair protects the operator characters inside it.
        const auto q1 = text.find('"');
        const auto q2 = q1 == npos ? npos : text.find('"', q1 + 1);
        // A position counts as quoted only when it lies strictly between the first two '"'; with a
        // single '"' nothing is quoted.
        const auto quoted = [q1, q2](std::size_t at) { return q2 != npos && at > q1 && at < q2; };

        std::size_t open = 0, close = 0;
        if (findParentheses(text, open, close) && !quoted(open) && !quoted(close)) {
            const bool inner = evalBoolean(text.substr(open + 1, close - open - 1), depth + 1);
            // The part's result becomes a word that HvEvalTerm accepts as a term: "(a=a)&b=c"
            // continues as "true&b=c".
            text = text.substr(0, open) + (inner ? "true" : "false") + text.substr(close + 1);
            continue;
        }
        if (const auto at = text.find('|'); at != npos && !quoted(at)) {
            // '|' is taken before '&', so "a|b&c" is a|(b&c). A true left part ends the search,
            // taking a pending negation into account; a false one leaves only the right part to
            // decide.
            if (evalBoolean(text.substr(0, at), depth + 1)) return !negated;
            text = text.substr(at + 1);
            continue;
        }
        if (const auto at = text.find('&'); at != npos && !quoted(at)) {
            if (!evalBoolean(text.substr(0, at), depth + 1)) return negated;
            text = text.substr(at + 1);
            continue;
        }
        bool bang = false;
        // The loop stops at the first '!' found outside the quotes; a '!' inside them does not
        // trigger the rule.
        for (auto at = text.find('!'); at != npos && !bang; at = text.find('!', at + 1)) bang = !quoted(at);
        if (bang) {
            // The rule drops the text's first character, whichever it is, and negates.
            text.erase(0, 1);
            // Negation toggles rather than sets, so "!!a=a" holds: two passes drop both marks and
            // leave "a=a" with negated false again.
            negated = !negated;
            continue;
        }
        return negated != HvEvalTerm(text);
    }
}

}  // namespace

bool HvEvalBoolean(const std::string& text) {
    return evalBoolean(text, 0);
}

bool HvEvalTerm(const std::string& text) {
    // Each two-character operator comes before its one-character parts, so "a<=b" splits at "<="
    // and not at '<' or '='.
    static const std::vector<std::string> operators = {"<>", ">=", "<=", ">", "<", "="};
    std::string left, right;
    const int op = HvSplitAtOperator(operators, text, left, right);
    if (op < 0) {
        const std::string word = trimControls(text);
        if (equalsNoCase(word, "true")) return true;
        if (equalsNoCase(word, "false")) return false;
        HvRaiseCommon(1);
    }
    auto side = [](const std::string& s) {
        std::string t = HvStripQuotes(trimControls(s));
        return equalsNoCase(t, "now") ? HvFloatToStr(HvNowDays()) : t;
    };
    // The sides compare as byte texts, not as numbers: "10<9" holds because '1' sorts before '9'.
    const int c = side(left).compare(side(right));
    switch (op) {
        case 0:
            return c != 0;
        case 1:
            return c >= 0;
        case 2:
            return c <= 0;
        case 3:
            return c > 0;
        case 4:
            return c < 0;
        default:
            return c == 0;
    }
}

double HvNowDays() {
    static const QDate epoch(1899, 12, 30);
    const QDateTime now = HvNow();
    const double days = static_cast<double>(epoch.daysTo(now.date()));
    const double fraction = now.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch, days is negative and the time of day is subtracted: noon on 1899-12-29
    // gives -1 - 0.5 = -1.5, and noon on 1899-12-31 gives 1.5.
    return days < 0 ? days - fraction : days + fraction;
}
