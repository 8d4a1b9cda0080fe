/*
 * Sets up a section's start-up state and picks the intro, title and splash texts by section kind.
 * Kinds below 2 form the BAXT family and kinds 2 and above the KOR family. startUp must run before
 * the text functions, because they read the testkind and newline values it sets.
 */
#include "screens/startup.h"

#include <iterator>

#include "engine/item_bank.h"
#include "engine/position_weights.h"
#include "platform/number_text.h"
#include "screens/screen_texts.h"

namespace cat {

void startUp(TestState& s, Platform& p, int testkind, int testnumber) {
    s.testkind = testkind;
    s.freetest = 0;
    s.testnumber = testnumber;
    s.offerlink = 0;
    // Only kind 0 test 1 is the free test. freetest is set to 0 first, so a later call for another
    // test clears it.
    if (s.testnumber == 1 && s.testkind == 0) s.freetest = 1;
    s.showscore = 1;
    s.newline = CRLF2;
    fillPositionWeights(s);
    s.screenwidth = p.screenWidth();
}

std::string missingQuestionsMessage(int testkind, int testnumber) {
    // An empty result means the built-in bank holds this kind and test.
    if (ItemBank::holds(testkind, testnumber)) return {};
    static constexpr const char* kSections[] = {"BAXT Quantitative", "BAXT Verbal", "KOR Math",
                                                "KOR Verbal", "KOR Analytical"};
    // Kinds outside 0..4 are named by number: kind 7 test 2 gives "This build has no questions for
    // section kind 7 test 2".
    const bool known = testkind >= 0 && testkind < static_cast<int>(std::size(kSections));
    return std::string("This build has no questions for ") +
           (known ? kSections[testkind] : "section kind " + std::to_string(testkind)) + " test " +
           std::to_string(testnumber);
}

namespace {
std::string expandIntro(const TestState& s, std::string_view name) {
    return screenText(name).expand(s.newline, s.linebreak);
}
}  // namespace

std::string startupText(const TestState& s) {
    // Any kind below 2, negative kinds included, gets the BAXT start-up text. Kind 2 gets the KOR
    // math text, and every kind above 2 gets the short KOR text.
    if (s.testkind < 2) return expandIntro(s, "intro-1-baxt-startup");
    if (s.testkind == 2) return expandIntro(s, "intro-2-kor-startup");
    return expandIntro(s, "intro-3-kor-short");
}

std::string introText(const TestState& s, IntroText which) {
    const bool baxt = s.baxtFamily();
    switch (which) {
    case IntroText::Instructions:
        return expandIntro(s, baxt ? "intro-4-baxt-instructions" : "intro-5-kor-instructions");
    case IntroText::StrideCoach:
        return expandIntro(s, baxt ? "intro-6-baxt-stride" : "intro-7-kor-stride");
    case IntroText::HowToBuy: return expandIntro(s, "intro-8-buy");
    }
    // Reached only for an IntroText value outside the three enumerators.
    return {};
}

std::string titleCaption(const TestState& s) {
    const std::string n = numText(s.testnumber);
    switch (s.testkind) {
    case 1: return "Verbal Section Test " + n + " : V. 8.0 10/01";
    case 2: return "KOR-Math Section Test" + n + " : V. 8.0 10/01";
    case 3: return "KOR-Verbal Section Test " + n + ": V. 8.0 10/01";
    case 4: return "KOR-Analytical Section Test " + n + ": V. 8.0 10/01";
    // Kind 0 and any kind outside 1..4 get the Math caption.
    default: return "Math Section Test " + n + " : V. 8.0 10/01";
    }
}

std::string splashTitle(const TestState& s) {
    return s.testkind < 2 ? "BAXT CAT (Computer-Adaptive Test)" : "KOR CAT (Computer-Adaptive Test)";
}

}  // namespace cat
