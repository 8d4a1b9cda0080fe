// Every text of every item file, laid out by the boxes that show it (the test
// screen's stem and choice boxes, the answer page's explanation box) at the wide
// and the narrow screen width: no line may end inside a mathematical expression.
// The notation that keeps expressions whole, and the glyphs it needs, are
// checked on the texts themselves.

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/item_bank.h"
#include "support/screen_fixture.h"
#include <array>
#include <QRadioButton>
#include <QScrollBar>

namespace cat {
namespace {

using testing::ScreenTest;

struct SourcedText {
    std::string file;
    ItemText item;
};

// Every item file of the content folder and its sub-folders (the free test's),
// the ones added later included.
const std::vector<SourcedText>& allItemTexts() {
    static const std::vector<SourcedText> texts = [] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(CAT_CONTENT_DIR))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<SourcedText> all;
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream body;
            body << in.rdbuf();
            for (ItemText& t : itemTexts(body.str()))
                all.push_back({std::filesystem::relative(path, CAT_CONTENT_DIR).string(), std::move(t)});
        }
        return all;
    }();
    return texts;
}

std::string where(const SourcedText& t) {
    return t.file + ", item " + std::to_string(t.item.id) + ", " + t.item.field;
}

bool isChoice(const std::string& field) {
    return field.size() == 1 && field[0] >= 'A' && field[0] <= 'E';
}
bool isStemPart(const std::string& field) {
    return field != "explain" && !isChoice(field);
}

const QString kOperators = QString::fromUtf8("+\u2212\u00d7\u00f7=<>\u2264\u2265\u2260");
const QChar kNoBreakSpace(0x00A0);

bool isOperator(QChar c) {
    return kOperators.contains(c);
}
// A sign written straight before its number or letter ("−3", "+20").
bool isSign(const QString& text, int at) {
    return (text[at] == QChar(0x2212) || text[at] == '+') && at + 1 < text.size() &&
           text[at + 1] != ' ' && text[at + 1] != kNoBreakSpace &&
           (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(');
}

// Why a line that ends before `at` ends inside an expression; empty when it does not.
std::string breakFault(const QString& text, int at) {
    const QChar before = text[at - 1];
    if (before == ' ') {
        int last = at - 1;
        while (last > 0 && text[last] == ' ')
            --last;
        const auto operatorOrHyphen = [](QChar c) { return isOperator(c) || c == '-'; };
        if (operatorOrHyphen(text[last]))
            return "the line ends with an operator";
        if (operatorOrHyphen(text[at]) && !isSign(text, at))
            return "the next line starts with an operator";
        return {};
    }
    const bool wordHyphen = (before == '-' || before == QChar(0x2013) || before == QChar(0x2014)) &&
                            at >= 2 && text[at - 2].isLetterOrNumber() && text[at].isLetter();
    if (wordHyphen)
        return {};
    return "the line breaks where no blank is";
}

// The lines of each paragraph of a text box as it is laid out now, checked at every line end.
std::vector<std::string> faultsOfLayout(QPlainTextEdit* box) {
    std::vector<std::string> faults;
    QTextDocument* doc = box->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const std::string why = breakFault(text, line.textStart());
            if (why.empty())
                continue;
            const QTextLine previous = layout->lineAt(i - 1);
            faults.push_back(why + ":\n  " +
                             text.mid(previous.textStart(), previous.textLength()).toStdString() +
                             "\n  " + text.mid(line.textStart(), line.textLength()).toStdString());
        }
    }
    return faults;
}

class ItemTextLayoutTest : public ScreenTest {
  protected:
    void expectWhole(QPlainTextEdit* box, const QString& text, const std::string& what) {
        box->setPlainText(text);
        QCoreApplication::sendPostedEvents(); // a scroll bar that comes or goes narrows the text
        for (const std::string& fault : faultsOfLayout(box))
            ADD_FAILURE() << what << " in " << box->objectName().toStdString() << ", " << widthName_
                          << ": " << fault;
    }

    // Lays every text out in each box that shows it, at one screen width.
    void checkAtWidth(int widthTwips, const char* name) {
        widthName_ = name;
        platform.width = widthTwips;
        startSection();
        Form2* screen = app->form2();
        screen->timer().stop(); // the boxes keep the texts put into them
        QPlainTextEdit* stem = find<QPlainTextEdit>(screen, "Questiontext");
        const char* choiceBoxes[] = {"answera", "answerb", "answerc", "answerd", "answere"};
        for (const SourcedText& t : allItemTexts()) {
            const QString text = QString::fromStdString(t.item.text);
            if (isStemPart(t.item.field))
                expectWhole(stem, text, where(t));
            if (isChoice(t.item.field))
                expectWhole(find<QPlainTextEdit>(screen, choiceBoxes[t.item.field[0] - 'A']), text,
                            where(t));
        }

        click(screen, "Command1"); // End Section, Yes: the answer page
        QPlainTextEdit* explanation = find<QPlainTextEdit>(app->form3(), "expq");
        for (const SourcedText& t : allItemTexts()) {
            const QString label =
                isChoice(t.item.field) ? QString::fromStdString(t.item.field + ") ") : QString();
            expectWhole(explanation, label + QString::fromStdString(t.item.text), where(t));
        }
    }

    std::string widthName_;
};

constexpr int kWideScreen = 19200, kNarrowScreen = 10500; // narrow for both screens

TEST_F(ItemTextLayoutTest, NoLineEndsInsideAnExpressionOnAWideScreen) {
    ASSERT_GT(allItemTexts().size(), 400u);
    checkAtWidth(kWideScreen, "wide");
}

TEST_F(ItemTextLayoutTest, NoLineEndsInsideAnExpressionOnANarrowScreen) {
    checkAtWidth(kNarrowScreen, "narrow");
}

// Questions 2 and 9 of the free test stand beside their figure in a small
// question box: every one of them is read there whole, without scrolling, on
// a wide screen, also while the paragraph break before a stem is still double.
TEST_F(ItemTextLayoutTest, FreeTestFigureQuestionsFitTheirSmallBox) {
    platform.width = kWideScreen;
    startSection(0, kFreeTestnumber);
    Form2* screen = app->form2();
    const int key = state.rightans[state.curquest + state.tieroffset];
    find<QRadioButton>(screen, std::array{"a", "b", "C", "D", "E"}[key - 1])->click();
    click(screen, "Nextquestion");
    click(screen, "Nextquestion");
    tick();
    tick();
    ASSERT_EQ(state.curquest, 2);
    screen->timer().stop();
    QPlainTextEdit* stem = find<QPlainTextEdit>(screen, "Questiontext");
    const QRect small = ui::toPixels(QRect(1800, 1400, 8205, 1300), 1.0);
    EXPECT_EQ(stem->y(), small.y());
    EXPECT_EQ(stem->height(), small.height());
    for (const int id : {39, 76, 9, 46, 83, 120}) {
        ASSERT_FALSE(state.qtext[id].empty()) << id;
        stem->setPlainText(ui::displayText(state.qtext[id]));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(stem->verticalScrollBar()->maximum(), 0) << "item " << id << " needs scrolling";
    }
}

// The guard itself, on lines broken by hand.
TEST(ItemTextLineEnds, FaultsAreFoundWhereAnExpressionIsCut) {
    struct Case {
        const char* text;
        const char* nextLine; // where the break falls
        bool fault;
    };
    const Case cases[] = {
        {"least value of |x - 1| + |x - 6|?", "6|?", true},
        {"least value of |x \u2212 1| + |x \u2212 6|?", "+ |x", true},
        {"so a\u00a0+\u00a0b is 17", "b is", true},
        {"gives (x\u00a0\u2212\u00a02)(x\u00a0\u2212\u00a05)", "(x\u00a0\u2212\u00a05)", true},
        {"the value 16/3 here", "3 here", true},
        {"so x\u00a0=\u00a03 or x\u00a0=\u00a05", "or x", false},
        {"the value could be \u22123 or 4", "\u22123 or", false},
        {"points with three-digit numbers", "digit numbers", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const int at = text.indexOf(QString::fromUtf8(c.nextLine));
        ASSERT_GT(at, 0) << c.text;
        EXPECT_EQ(!breakFault(text, at).empty(), c.fault) << c.text << " / " << c.nextLine;
    }
}

// Minus signs, blanks beside operators and powers as the notation writes them,
// in characters the program's font has.
TEST(ItemTextNotation, ExpressionsAreWrittenToStayWhole) {
    ASSERT_EQ(QFontInfo(ui::sansFont(8.25)).family(), "Liberation Sans");
    const QFontMetrics fonts[] = {
        QFontMetrics(ui::sansFont(8.25)), QFontMetrics(ui::sansFont(8.25, true)),
        QFontMetrics(ui::sansFont(6)), QFontMetrics(ui::sansFont(9.75, true))};
    for (const SourcedText& t : allItemTexts()) {
        const QString text = QString::fromStdString(t.item.text);
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const QString around = text.mid(std::max(0, i - 12), 25);
            if (c == '^' || c == '\\')
                ADD_FAILURE() << where(t)
                              << ": powers and symbols in notation: " << around.toStdString();
            if (c == '-' && !(i > 0 && text[i - 1].isLetterOrNumber() && i + 1 < text.size() &&
                              text[i + 1].isLetter()))
                ADD_FAILURE() << where(t) << ": a hyphen for a minus: " << around.toStdString();
            const bool blankBeside =
                (i > 0 && text[i - 1] == ' ') || (i + 1 < text.size() && text[i + 1] == ' ');
            if (isOperator(c) && blankBeside && !isSign(text, i))
                ADD_FAILURE() << where(t)
                              << ": a breaking blank beside an operator: " << around.toStdString();
        }
        for (char32_t c : text.toUcs4())
            for (const QFontMetrics& font : fonts)
                if (c != '\n' && !font.inFontUcs4(c))
                    ADD_FAILURE() << where(t) << ": U+" << std::hex << static_cast<unsigned>(c)
                                  << " not in the font";
    }
}

} // namespace
} // namespace cat
