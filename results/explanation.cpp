/*
 * Composes the text that expq shows for one position and decides what the press does to the help
 * and the figures. layoutFor maps a position and test kind to a Layout, which lists how that
 * display differs from the standard one. composeText writes the text from that Layout.
 * showExplanation then adds the help reset, expq's place and the visibility of the figures.
 */
#include "results/explanation.h"

#include <array>
#include <initializer_list>

#include "results/scoring.h"

namespace cat {

namespace {

bool kindIn(const TestState& s, std::initializer_list<int> kinds) {
    for (const int k : kinds)
        if (s.testkind == k) return true;
    return false;
}

// How the display of one position differs from the standard one.
struct Layout {
    int prefixPassage = 0;  // passage put before the header, 0 for none
    // What goes between the header and the stem: 'N' newline, 'L' linebreak,
    // 'P' passage 2.
    const char* beforeStem = "N";
    // Whether the header names the candidate's answer.
    bool headerLetter = true;
    std::array<const char*, 5> labels{"A) ", "B) ", "C) ", "D) ", "E) "};
    bool fourChoices = false;
};

Layout layoutFor(const TestState& s, int n) {
    Layout l;
    const bool passages = kindIn(s, {1, 3, 4});  // the kinds with reading passages
    switch (n) {
    case 1: l.labels[4] = "E)  "; break;
    case 2:
        if (kindIn(s, {1, 4})) l.beforeStem = "LPN";
        break;
    case 3:
        if (kindIn(s, {1, 4})) l.beforeStem = "NPNN";
        break;
    case 4:
        if (s.testkind == 1) l.beforeStem = "NPNNN";
        if (s.testkind == 4) l.beforeStem = "NPNN";
        break;
    case 8:
    case 9:
        if (s.testkind == 3) l.prefixPassage = 8;
        break;
    case 10:
        if (s.testkind == 3)
            l.prefixPassage = 8;
        else
            l.labels[4] = "E)  ";
        break;
    case 12:
        if (passages) l.prefixPassage = 12;
        if (s.testkind == 1) {
            l.beforeStem = "NN";
            l.labels[0] = "A)  ";
        }
        break;
    case 13:
    case 14:
    case 15:
        if (passages) l.prefixPassage = 12;
        // For example, kind 3 at position 14 gives passage 12, a newline, then "Question # 14"
        // with no answer letter.
        l.headerLetter = !(passages && (n == 14 || n == 15));
        break;
    case 22:
    case 23:
    case 24:
    case 25:
        if (passages) l.prefixPassage = 22;
        l.headerLetter = !(passages && n == 24);
        break;
    case 32:
    case 33:
    case 34:
        if (kindIn(s, {1, 4})) l.prefixPassage = 32;
        break;
    default: break;
    }
    // Kind 2 drops choice E at positions 8, 16 and 24.
    if (s.testkind == 2 && (n == 8 || n == 16 || n == 24)) l.fourChoices = true;
    return l;
}

std::string composeText(const TestState& s, int n, const Layout& l) {
    // The stem, choices and explanation are indexed by the served item, while the header and the
    // answer letter use the position.
    const int i = servedItem(s, n);
    const std::string& nl = s.newline;
    std::string text;
    if (l.prefixPassage != 0) text += s.passage[l.prefixPassage] + nl;
    text += "Question # " + std::to_string(n);
    if (l.headerLetter) text += ", your answer = " + s.yrletter[n];
    // For example, "LPN" appends the linebreak, then passage 2, then a newline; any other
    // character adds nothing.
    for (const char* c = l.beforeStem; *c; ++c) {
        switch (*c) {
        case 'N': text += nl; break;
        case 'L': text += s.linebreak; break;
        case 'P': text += s.passage[2]; break;
        }
    }
    text += s.qtext[i];
    const std::array<const std::string*, 5> choices{&s.choicea[i], &s.choiceb[i], &s.choicec[i],
                                                    &s.choiced[i], &s.choicee[i]};
    const int count = l.fourChoices ? 4 : 5;
    // Each choice follows a blank line: two newlines, then the label, then the choice text.
    for (int c = 0; c < count; ++c) text += nl + nl + l.labels[c] + *choices[c];
    text += nl + nl + s.explain[i];
    return text;
}

}  // namespace

ExplanationView showExplanation(TestState& s, int n) {
    ExplanationView view;
    // Outside 1..41 the view keeps its defaults, so the text is empty, the help is left alone,
    // both shapes hide and the picture is kept.
    if (n < 1 || n > kMaxPosition) {
        view.resetHelp = false;
        return view;
    }
    view.text = composeText(s, n, layoutFor(s, n));

    // The help stays over the explanations of 19 and 20.
    view.resetHelp = n != 19 && n != 20;
    if (view.resetHelp) {
        s.helpshown = 0;
        s.newline = CRLF;
    }

    // For kinds 0 and 2, expq is lowered at position 2 of tests 1 and 2 and at position 9 of test
    // 1, so the figures placed above it stay clear.
    const bool figureKind = s.testkind == 0 || s.testkind == 2;
    constexpr int kLoweredTop = 1740, kLoweredHeight = 5115;
    // Only position 2 hides the picture and only position 9 shows it; every other press keeps it.
    // The shapes hide unless position 2 shows them.
    if (n == 2) {
        view.shape1 = view.shape2 = true;
        view.picture = ExplanationView::Picture::Hide;
        if (figureKind && (s.testnumber == 1 || s.testnumber == 2)) {
            view.expqTop = kLoweredTop;
            view.expqHeight = kLoweredHeight;
            view.shape2 = s.testnumber == 1;  // test 2's figure is the rectangle alone
        }
    } else if (n == 9) {
        view.picture = ExplanationView::Picture::Show;
        if (figureKind && s.testnumber == 1) {
            view.expqTop = kLoweredTop;
            view.expqHeight = kLoweredHeight;
        }
    }
    return view;
}

}  // namespace cat
