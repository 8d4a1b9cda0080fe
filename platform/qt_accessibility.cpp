#include "platform/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>
#include <string>
#include <string_view>
#include <utility>

namespace cat::ui {

namespace {

// Names for the controls a reader cannot name from a caption: option buttons without
// one, text boxes, pictures and figures, and labels whose text alone says little.
// A '#' in a control's name stands for the row number that ends it (ans1 .. ans41),
// and in the spoken name for the same number.
struct ControlName {
    std::string_view screen;  // objectName of the screen; empty for every screen
    std::string_view control;
    const char* name;
};

constexpr ControlName kNames[] = {
    {"Form1", "Text2", "Introduction text"},

    {"Form2", "Questiontext", "Question"},
    {"Form2", "questiontext2", "Question"},
    {"Form2", "a", "Answer A"},
    {"Form2", "b", "Answer B"},
    {"Form2", "C", "Answer C"},
    {"Form2", "D", "Answer D"},
    {"Form2", "E", "Answer E"},
    {"Form2", "answera", "Choice A"},
    {"Form2", "answerb", "Choice B"},
    {"Form2", "answerc", "Choice C"},
    {"Form2", "answerd", "Choice D"},
    {"Form2", "answere", "Choice E"},
    {"Form2", "rcbox", "Reading passage"},
    {"Form2", "Text2", "Help text"},
    {"Form2", "TIMELEFT", "Time left"},
    {"Form2", "pace", "Stride Coach pace"},

    {"Form3", "Label44",
     "Columns: question number, your answer, right answer, time, Stride Coach ratio, explanation"},
    {"Form3", "ans#", "Your answer, question #"},
    {"Form3", "rans#", "Right answer, question #"},
    {"Form3", "sec#", "Time and Stride Coach ratio, question #"},
    {"Form3", "exp#", "Explanation of question #"},
    {"Form3", "Text1", "Results"},
    {"Form3", "expq", "Explanation"},
    {"Form3", "Text2", "Column help"},

    {"Form4", "Text1", "Text to print"},

    {"", "test1q9pic", "Figure"},
    {"", "Shape1", "Figure, rectangle"},
    {"", "Shape2", "Figure, circle"},
};

// Labels whose text changes while the screen is up: the name says what they are, and
// the current text stays readable as the label's text.
constexpr std::string_view kLiveLabels[] = {"TIMELEFT", "pace"};
constexpr const char* kLiveProperty = "catLiveLabel";

class LiveLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LiveLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return current();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read-only text: no selection, no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString t = current();
        if (end < 0 || end > t.size()) end = static_cast<int>(t.size());
        return start < 0 || start >= end ? QString() : t.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(current().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QString current() const { return static_cast<QLabel*>(widget())->text(); }
};

QAccessibleInterface* liveLabelFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(kLiveProperty).toBool()) return new LiveLabel(label);
    return nullptr;
}

// The label's plain interface may already exist (the reader was listening while the
// screen was built); drop it so the next look-up comes through our factory.
void makeLive(QLabel* label) {
    label->setProperty(kLiveProperty, true);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    if (iface && !dynamic_cast<LiveLabel*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Splits "ans12" into "ans#" and "12"; a name without a trailing number stays whole.
std::pair<std::string, std::string> splitRow(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    if (digits == name.size() || digits == 0) return {name, {}};
    return {name.substr(0, digits) + "#", name.substr(digits)};
}

QString spokenName(std::string_view screen, const std::string& control) {
    const auto [key, row] = splitRow(control);
    const auto onScreen = [&](const ControlName& n) { return n.screen.empty() || n.screen == screen; };
    for (const ControlName& n : kNames)
        if (onScreen(n) && n.control == control) return QString::fromUtf8(n.name);
    if (!row.empty())
        for (const ControlName& n : kNames)
            if (onScreen(n) && n.control == key)
                return QString::fromUtf8(n.name).replace('#', QString::fromStdString(row));
    return {};
}

}  // namespace

void nameControls(QWidget* screen) {
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(&liveLabelFactory);
        return true;
    }();

    const std::string screenName = screen->objectName().toStdString();

    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const std::string control = w->objectName().toStdString();
        if (control.empty()) continue;
        if (screenName == "Form2")
            for (std::string_view live : kLiveLabels)
                if (control == live)
                    if (auto* label = qobject_cast<QLabel*>(w)) makeLive(label);
        const QString name = spokenName(screenName, control);
        if (!name.isEmpty()) w->setAccessibleName(name);
        if (!w->toolTip().isEmpty()) w->setAccessibleDescription(w->toolTip());
    }
}

}  // namespace cat::ui
