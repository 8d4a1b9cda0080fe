/*
 * Builds the progress chart window from the test state and draws the same page again at a fixed
 * paper size for files and the printer. The constructor turns the state into `chart_` once.
 * `buildPage` then lays out a summary, the ability chart over its tier bands and the time chart.
 * On every plot-area change it aligns the two plot areas, thins the question numbers and places
 * the tier labels. A second tab shows the same figures as a table. Save as picks PNG or PDF by the
 * file's ending, and print hands over a drawing callback. Both build a fresh off-screen page each
 * time and draw it piece by piece.
 */
#include "results/frm_progress_chart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDate>
#include <QAccessible>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "platform/qt_chart_view.h"
#include "platform/qt_platform.h"
#include "platform/qt_widgets.h"
#include "results/printing.h"
#include "saved/history.h"

namespace cat {

using ui::qs;
using ui::ZoomedChartView;

namespace {

const QColor kInk(0x1F, 0x3B, 0x73);        // ability line and right answers
const QColor kWrong(0xD6, 0x27, 0x28);      // wrong answers
const QColor kTime(0x9D, 0xB4, 0xCF);       // time bars
const QColor kSlow = ui::bgr(0x00FF0000);   // the answer page's blue for slow answers
const QColor kAllowance(0xE0, 0x7B, 0x00);  // Stride Coach allowance
const QColor kGrid(0xE4, 0xE7, 0xEC);
constexpr qreal kLabelGap = 8;  // between the ability plot and its tier labels
// One fill per tier, chosen by the band's tier clamped to 0..3, so a tier outside that range takes
// the nearest end colour.
const QColor kBands[] = {QColor(0xE3, 0xEE, 0xFA), QColor(0xE6, 0xF4, 0xE6),
                         QColor(0xFC, 0xEF, 0xD8), QColor(0xFA, 0xE1, 0xE1)};
// Label colours, indexed by the same clamped tier as the fills above.
const QColor kBandText[] = {QColor(0x3D, 0x6A, 0x9E), QColor(0x3F, 0x7F, 0x3F),
                            QColor(0x9A, 0x6A, 0x10), QColor(0x9E, 0x3D, 0x3D)};

// Margins start at zero because alignPlotAreas sets each chart's margins itself once its axis
// labels are laid out.
QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ui::sansFont(10, true));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(ui::sansFont(8.25));
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    return chart;
}

// The range runs half a step past each end, so position 0 and the last question sit inside the
// plot: 10 questions give -0.5..10.5 with ticks at 0..10. labelQuestionsThatFit may later widen
// the tick interval.
QValueAxis* questionAxis(int questions, bool titled) {
    auto* axis = new QValueAxis;
    axis->setRange(-0.5, questions + 0.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(1);
    axis->setLabelFormat("%d");
    axis->setLabelsFont(ui::sansFont(7.5));
    axis->setGridLineVisible(false);
    if (titled) axis->setTitleText("Question");
    return axis;
}

// Ticks are anchored at 0 and repeat every `step`, so a range of 12..38 with step 5 shows ticks at
// 15, 20, … 35 rather than starting at 12.
QValueAxis* valueAxis(double low, double high, double step, const QString& title) {
    auto* axis = new QValueAxis;
    axis->setRange(low, high);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat("%d");
    axis->setLabelsFont(ui::sansFont(8.25));
    axis->setGridLineColor(kGrid);
    axis->setTitleText(title);
    return axis;
}

// The series joins the chart before its axes are attached, since an axis can only be attached to a
// series already in that chart.
void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// The series stays drawn and only its legend entry disappears; this is used for the tier areas and
// the white edge behind the dashed line.
void hideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

QScatterSeries* markers(const QString& name, QScatterSeries::MarkerShape shape, double size,
                        const QColor& fill, const QColor& border) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(size);
    series->setBrush(fill);
    series->setPen(QPen(border, 2));
    return series;
}

// Seconds, labelled in minutes and seconds like the answer page.
QValueAxis* minutesAxis(int high, int step) {
    // A label stands on each multiple of `step` from 0 up to `high`: with high 180 and step 60
    // they read 0, 60, 120 and 180 seconds in minutes-and-seconds form. When `high` is not a
    // multiple of `step`, the last label is the largest multiple below it.
    auto* axis = new QCategoryAxis;
    axis->setRange(0, high);
    axis->setStartValue(0);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int at = 0; at <= high; at += step) axis->append(qs(minutesAndSeconds(at)), at);
    axis->setLabelsFont(ui::sansFont(8.25));
    axis->setGridLineColor(kGrid);
    axis->setTitleText("Time (m:ss)");
    return axis;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

// One drawing of the chart page: the window's, or one made at the paper size.
struct FrmProgressChart::Page {
    // Set only for a paper page; a screen page's widget is handed to the tab widget instead, which
    // parents it.
    std::unique_ptr<QWidget> owned;  // a page for paper is nobody's child
    QWidget* widget = nullptr;
    QLabel* summary = nullptr;
    QLabel* heading = nullptr;  // on paper only
    QChart *ability = nullptr, *time = nullptr;
    QChartView *abilityView = nullptr, *timeView = nullptr;
    // One label per tier band, in the order of `chart_.bands`; placeTierLabels relies on this to
    // pair label i with band i.
    std::vector<QGraphicsSimpleTextItem*> tierLabels;
    // Set while the plot areas are realigned: changing margins makes the charts emit
    // plotAreaChanged again, and this flag turns those nested signals into no-ops.
    bool aligning = false;

    void alignPlotAreas();
    void labelQuestionsThatFit(int questions);
    void placeTierLabels(const std::vector<TierBand>& bands);
    void draw(QPainter& painter);
};

// Defined here, where Page is complete, so that the unique_ptr<Page> member can be destroyed.
FrmProgressChart::~FrmProgressChart() = default;

// Level, heading and date are stored first because each paper page built later reads them for its
// heading line.
FrmProgressChart::FrmProgressChart(const TestState& state, QtPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), chart_(buildProgressChart(state)) {
    setObjectName("FrmProgressChart");
    setWindowTitle("PROGRESS CHART");
    // Closing only hides the window; the object and its built page stay for the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui::setBackground(this, 0x00FFFFFF);
    ui::setSansFont(this, 9);
    level_ = levelName(levelPlayed(state));
    heading_ = buildName(state.testkind, state.testnumber);
    // The date defaults to today in ISO form (year-month-day) until setSittingDate replaces it.
    setSittingDate(QDate::currentDate().toString(Qt::ISODate).toStdString());

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    // The window's own page; it is laid out by the tab widget and never resized to the paper size.
    screen_ = buildPage(false);
    tabs->addTab(screen_->widget, "Chart");
    QTableWidget* table = buildTable();
    tabs->addTab(table, "Figures");
    tabs->setAccessibleName("Progress chart and its figures");

    auto* saveAs = button(this, "SaveAs", "Save as...");
    auto* print = button(this, "Print", "Print");
    auto* close = button(this, "Close", "Close");
    connect(saveAs, &QPushButton::clicked, this, &FrmProgressChart::saveAs);
    connect(print, &QPushButton::clicked, this, &FrmProgressChart::print);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The usual keys of a document window.
    saveAs->setShortcut(QKeySequence::Save);
    print->setShortcut(QKeySequence::Print);
    close->setShortcut(Qt::Key_Escape);
    saveAs->setAccessibleDescription("Save the chart as a PDF document or a PNG image");
    print->setAccessibleDescription("Print the chart");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {saveAs, print, close}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    // 1100 x 780 pixels at 100 %, never larger than the screen.
    auto fitScreen = [this] {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            resize(size().boundedTo(screen->availableGeometry().size() * 0.95));
    };
    // The design size is in twips, at 15 per pixel at 96 dpi, so this asks for 1100 x 780 pixels
    // at 100 %.
    ui::setDesignSize(this, 1100 * 15, 780 * 15);
    fitScreen();
    // On each zoom change the window is refitted to the screen, both chart views get the new zoom
    // and the table's cells are resized to their contents.
    ui::onZoom(this, [this, table, fitScreen](double zoom) {
        fitScreen();
        for (QChartView* view : {screen_->abilityView, screen_->timeView})
            static_cast<ZoomedChartView*>(view)->setZoom(zoom);
        table->resizeColumnsToContents();
        table->resizeRowsToContents();
    });
}

// Only stored: pages already built keep their heading, and the date appears on pages built
// afterwards, that is on every save and print.
void FrmProgressChart::setSittingDate(const std::string& date) {
    date_ = date;
}

// A paper page owns its widget and is never shown; a screen page's widget has no parent until the
// caller places it.
std::unique_ptr<FrmProgressChart::Page> FrmProgressChart::buildPage(bool forPaper) {
    auto page = std::make_unique<Page>();
    if (forPaper) {
        page->owned = std::make_unique<QWidget>();
        page->widget = page->owned.get();
        // Laid out like a shown window, never seen.
        page->widget->setAttribute(Qt::WA_DontShowOnScreen);
    } else {
        page->widget = new QWidget;
    }
    QWidget* w = page->widget;
    w->setObjectName("chartPage");
    w->setAccessibleName("Progress chart");
    ui::setBackground(w, 0x00FFFFFF);
    w->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(12, 10, 12, 6);
    // Only paper carries the heading of test, skill level and date; the window shows these
    // elsewhere.
    if (forPaper) {
        page->heading = new QLabel(
            qs(heading_ + " · Skill level " + level_ + " · " + date_), w);
        ui::setSansFont(page->heading, 11, true);
        layout->addWidget(page->heading);
    }
    // No accessible name of its own: a screen reader reads the summary itself.
    page->summary = new QLabel(qs(chart_.summary), w);
    page->summary->setObjectName("summary");
    ui::setSansFont(page->summary, 9.75, true);
    page->summary->setWordWrap(true);
    page->summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    page->summary->setAccessibleDescription("Summary of the section");

    // The ability chart takes the page because it adds its tier labels to `page.tierLabels`.
    page->ability = buildAbilityChart(*page);
    page->time = buildTimeChart();
    page->abilityView = new ZoomedChartView(page->ability, w);
    page->timeView = new ZoomedChartView(page->time, w);
    page->abilityView->setObjectName("abilityChart");
    page->timeView->setObjectName("timeChart");
    page->abilityView->setAccessibleName("Ability score after each question");
    page->abilityView->setAccessibleDescription(qs(abilityDescription(chart_)));
    page->timeView->setAccessibleName("Time per question against the Stride Coach allowance");
    page->timeView->setAccessibleDescription(qs(timeDescription(chart_)));
    for (QChartView* view : {page->abilityView, page->timeView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setFrameShape(QFrame::NoFrame);
        view->setMinimumHeight(200);
    }
    // The handler captures the raw page pointer and copies of the question count and bands. It is
    // tied to `w` as its context, so it is dropped when the page's widget goes.
    Page* raw = page.get();
    const int questions = chart_.questions;
    const std::vector<TierBand> bands = chart_.bands;
    // Either chart's plot area changing realigns both charts and resets the question step. The
    // labels are placed after the flag is cleared, once per outer call, because the nested calls
    // return early.
    for (QChart* chart : {page->ability, page->time})
        connect(chart, &QChart::plotAreaChanged, w, [raw, questions, bands] {
            if (raw->aligning) return;
            raw->aligning = true;
            raw->alignPlotAreas();
            raw->labelQuestionsThatFit(questions);
            raw->aligning = false;
            raw->placeTierLabels(bands);
        });

    layout->addWidget(page->summary);
    layout->addWidget(page->abilityView, 3);
    layout->addWidget(page->timeView, 2);
    // A paper page is sized to pageSize(), shown off screen and laid out at once. Posted events
    // are flushed so the charts have their final geometry before anyone draws them.
    if (forPaper) {
        w->resize(pageSize());
        w->show();
        w->layout()->activate();
        QCoreApplication::sendPostedEvents();
    }
    return page;
}

QChart* FrmProgressChart::buildAbilityChart(Page& page) {
    QChart* chart = newChart("Ability score after each question");
    auto* x = questionAxis(chart_.questions, false);
    auto* y = valueAxis(chart_.abilityLow, chart_.abilityHigh, 5, "Ability score");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // Each band is an area between two flat lines spanning the whole x range. This gives a
    // horizontal stripe from `band.from` to `band.to`, kept out of the legend and named by its own
    // label beside the plot.
    for (const TierBand& band : chart_.bands) {
        auto* upper = new QLineSeries(chart);
        auto* lower = new QLineSeries(chart);
        upper->append({QPointF(-0.5, band.to), QPointF(chart_.questions + 0.5, band.to)});
        lower->append({QPointF(-0.5, band.from), QPointF(chart_.questions + 0.5, band.from)});
        auto* area = new QAreaSeries(upper, lower);
        area->setName(qs(band.label));
        const QColor colour = kBands[std::clamp(band.tier, 0, 3)];
        area->setBrush(colour);
        area->setPen(QPen(colour.darker(112), 1));
        attach(chart, area, x, y);
        hideFromLegend(chart, area);
        // "Tier 2 (hardest)" on two lines: a narrow column beside the plot.
        auto* label = new QGraphicsSimpleTextItem(qs(band.label).replace(" (", "\n("), chart);
        label->setFont(ui::sansFont(8.25, true));
        label->setBrush(kBandText[std::clamp(band.tier, 0, 3)]);
        label->setZValue(100);  // above the series
        page.tierLabels.push_back(label);
    }

    auto* path = new QLineSeries;
    path->setName("Ability score");
    path->setPen(QPen(kInk, 2));
    auto* right = markers("Right answer", QScatterSeries::MarkerShapeCircle, 9, kInk, kInk);
    auto* wrong = markers("Wrong answer", QScatterSeries::MarkerShapeCircle, 9, Qt::white, kWrong);
    // Position 0 holds the start value before any answer, so it joins the path but gets neither a
    // right nor a wrong marker.
    for (const AbilityPoint& point : chart_.path) {
        const QPointF at(point.position, point.ability);
        path->append(at);
        if (point.position > 0) (point.right ? right : wrong)->append(at);
    }
    // A section ended at once has its start value only: shown as a point.
    path->setPointsVisible(chart_.path.size() == 1);
    attach(chart, path, x, y);
    attach(chart, right, x, y);
    attach(chart, wrong, x, y);
    return chart;
}

QChart* FrmProgressChart::buildTimeChart() {
    QChart* chart = newChart("Time per question against the Stride Coach allowance");
    auto* x = questionAxis(chart_.questions, true);
    auto* y = minutesAxis(chart_.secondsHigh, chart_.secondsStep);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // One bar per question, in the blue set when its time ratio is above 2, as
    // the answer page colours it: stacked, each question shows one full-width
    // bar in its colour. Entry 0 stands for question 0 so that the bar of
    // question p stands at p.
    auto* time = new QBarSet("Time spent");
    auto* slow = new QBarSet("Ratio above 2 (blue on the answer page)");
    time->setColor(kTime);
    time->setBorderColor(kTime.darker(115));
    slow->setColor(kSlow);
    slow->setBorderColor(kSlow);
    auto* wrong = markers("Answered wrong", QScatterSeries::MarkerShapeTriangle, 9, kWrong, kWrong);
    wrong->setPen(Qt::NoPen);
    auto* unanswered =
        markers("Not answered (on screen at the end)", QScatterSeries::MarkerShapeRectangle, 8,
                Qt::white, Qt::black);
    auto* allowance = new QLineSeries;
    allowance->setName("Stride Coach allowance");
    // Flat ends: the joins of equal steps leave no dots.
    allowance->setPen(QPen(kAllowance, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    time->append(0);
    slow->append(0);
    // With secondsHigh 240 the lift is 6 seconds, so a mark sits just above its bar's top.
    const double lift = chart_.secondsHigh / 40.0;  // a mark floats just above its bar
    for (const PositionFigures& f : chart_.positions) {
        const int seconds = num(f.seconds);
        time->append(f.overDouble ? 0 : seconds);
        slow->append(f.overDouble ? seconds : 0);
        // Two points per question draw the allowance as steps: an allowance of 60 at question 4
        // gives (3.5, 60) and (4.5, 60), flat across that question's slot and joined upright to
        // the next step.
        allowance->append(f.position - 0.5, f.allowance);
        allowance->append(f.position + 0.5, f.allowance);
        if (f.answeredWrong) wrong->append(f.position, seconds + lift);
        if (f.result == AnswerResult::Unanswered && f.seconds)
            unanswered->append(f.position, seconds + lift);
    }
    auto* bars = new QStackedBarSeries;
    // Each bar fills 70 % of its question's slot, which leaves gaps between neighbouring bars.
    bars->setBarWidth(0.7);
    bars->append(time);
    bars->append(slow);
    attach(chart, bars, x, y);
    attach(chart, allowance, x, y);
    // The line where the candidate fell behind goes under the marks of the answers.
    if (chart_.fellBehindAt) {
        // A white edge keeps the dashed line readable over a blue or grey bar.
        const QPointF from(*chart_.fellBehindAt, 0), to(*chart_.fellBehindAt, chart_.secondsHigh);
        auto* edge = new QLineSeries;
        edge->setPen(QPen(Qt::white, 5));
        edge->append({from, to});
        attach(chart, edge, x, y);
        hideFromLegend(chart, edge);
        auto* behind = new QLineSeries;
        behind->setName("More than two questions behind");
        behind->setPen(QPen(kWrong, 2, Qt::DashLine));
        behind->append({from, to});
        attach(chart, behind, x, y);
    }
    attach(chart, wrong, x, y);
    // The unanswered series is added only when it holds points, so its legend entry appears only
    // then; otherwise, never having joined the chart, it is deleted here.
    if (unanswered->count() > 0)
        attach(chart, unanswered, x, y);
    else
        delete unanswered;
    // The stacked bars' legend entries show rectangles, whatever shape the series would give them.
    for (QLegendMarker* marker : chart->legend()->markers(bars))
        marker->setShape(QLegend::MarkerShapeRectangle);
    return chart;
}

// One read-only row per position in `chart_.positions`, with columns from figureHeadings() and
// cells from figureRow(). A row with fewer cells than headings leaves the remaining cells empty.
QTableWidget* FrmProgressChart::buildTable() {
    const auto headings = figureHeadings();
    auto* table = new QTableWidget(static_cast<int>(chart_.positions.size()),
                                   static_cast<int>(headings.size()));
    table->setObjectName("figures");
    table->setAccessibleName("Figures of the progress chart, one row per question");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int c = 0; c < static_cast<int>(headings.size()); ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(qs(headings[c])));
    for (int r = 0; r < static_cast<int>(chart_.positions.size()); ++r) {
        const auto row = figureRow(chart_.positions[r]);
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            table->setItem(r, c, new QTableWidgetItem(qs(row[c])));
    }
    table->resizeColumnsToContents();
    return table;
}

// The panels share the question axis, so their plot areas must start and end
// at the same x. Each chart lays out its own axis labels; the panel with the
// narrower labels gets the difference as extra margin. Laid out at once, so
// that a page saved straight after showing is aligned too.
void FrmProgressChart::Page::alignPlotAreas() {
    // With zero margins and a fresh layout, the plot area reflects only the axis labels. The
    // lambda returns the gaps left and right of the plot.
    const auto natural = [](QChart* chart) {
        chart->setMargins(QMargins());
        chart->layout()->activate();
        const QRectF area = chart->plotArea();
        return std::pair(area.left(), chart->size().width() - area.right());
    };
    auto [leftA, rightA] = natural(ability);
    const auto [leftB, rightB] = natural(time);
    // The tier labels stand right of the ability plot, clear of the path.
    qreal labels = 0;
    for (const QGraphicsSimpleTextItem* label : tierLabels)
        labels = std::max(labels, label->boundingRect().width());
    const qreal labelColumn = labels + 2 * kLabelGap;
    // Worked case: leftA 40 and leftB 52 give left 52, so the ability chart gets a 12 margin and
    // the time chart 0. With rightA 10 and a label column of 76, rightA + 76 = 86, which beats
    // rightB 12, so the ability right margin is 76 and the time right margin is 74.
    const qreal left = std::max(leftA, leftB), right = std::max(rightA + labelColumn, rightB);
    const auto extra = [](qreal wanted, qreal has) {
        // QMargins holds whole pixels, so the difference is rounded to the nearest one.
        return static_cast<int>(std::lround(wanted - has));
    };
    ability->setMargins(QMargins(extra(left, leftA), 0, extra(right, rightA), 0));
    time->setMargins(QMargins(extra(left, leftB), 0, extra(right, rightB), 0));
    // Laid out again at once, so the aligned plot areas are in place before the caller labels and
    // draws.
    for (QChart* chart : {ability, time}) chart->layout()->activate();
}

// Every question number while they fit side by side, else every second or fifth.
void FrmProgressChart::Page::labelQuestionsThatFit(int questions) {
    // The plot width is shared among questions + 1 slots, position 0 included. A 500-pixel plot
    // with 24 questions gives 20 pixels per slot, hence every second number.
    const qreal perQuestion = ability->plotArea().width() / (questions + 1);
    const int step = perQuestion >= 22 ? 1 : perQuestion >= 11 ? 2 : 5;
    // Both charts' horizontal value axes get the same step; an axis already at that step is left
    // untouched.
    for (QChart* chart : {ability, time})
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
            if (auto* numbers = qobject_cast<QValueAxis*>(axis);
                numbers && numbers->tickInterval() != step)
                numbers->setTickInterval(step);
}

// Each label stands kLabelGap right of the plot and is centred on its band. Higher scores map
// higher on screen, so `band.to` gives the top. A band from y 100 to 160 with a 30-pixel label
// puts the label at y 115, and the label is hidden when its band is shorter than it.
void FrmProgressChart::Page::placeTierLabels(const std::vector<TierBand>& bands) {
    const QRectF area = ability->plotArea();
    for (std::size_t i = 0; i < tierLabels.size(); ++i) {
        const TierBand& band = bands[i];
        const qreal top = ability->mapToPosition(QPointF(0, band.to)).y();
        const qreal bottom = ability->mapToPosition(QPointF(0, band.from)).y();
        QGraphicsSimpleTextItem* label = tierLabels[i];
        const QRectF box = label->boundingRect();
        label->setPos(area.right() + kLabelGap, (top + bottom - box.height()) / 2);
        label->setVisible(bottom - top >= box.height());
    }
}

// Drawn piece by piece rather than as a widget: a rendered view loses its
// legend in a PDF, while the scene draws it.
void FrmProgressChart::Page::draw(QPainter& painter) {
    QCoreApplication::sendPostedEvents();  // layouts asked for but not yet done
    // The page is painted white first, so a transparent or differently filled output shows the
    // same page.
    painter.fillRect(QRect(QPoint(), widget->size()), Qt::white);
    painter.setPen(Qt::black);
    for (QLabel* label : {heading, summary}) {
        if (!label) continue;
        // In pixels of the page, so that the painter's scale applies to it as
        // to everything else, whatever the resolution of the file or printer.
        QFont font = label->font();
        // The font size comes from the label's real pixel size, so a point-sized font is not
        // rescaled by the output's own resolution.
        font.setPixelSize(QFontInfo(label->font()).pixelSize());
        painter.setFont(font);
        painter.drawText(label->geometry(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         label->text());
    }
    // Each chart's scene rectangle is drawn into the rectangle its view occupies on the page, in
    // page pixels.
    for (QChartView* view : {abilityView, timeView})
        view->scene()->render(&painter, QRectF(view->geometry()), view->chart()->geometry());
}

// A fresh paper page is built for each drawing, so the current heading and date always apply. The
// page is destroyed once the drawing is done.
void FrmProgressChart::drawPaperPage(QPainter& painter) {
    buildPage(true)->draw(painter);
}

namespace {
enum class ChartFormat { Pdf, Png, Unknown };
// Only the text after the last dot counts, in any case: "chart.PDF" is a PDF, "chart.tar.png" a
// PNG, and a name without an ending is Unknown.
ChartFormat formatOf(const std::string& path) {
    const QString ending = QFileInfo(qs(path)).suffix();
    if (ending.compare("pdf", Qt::CaseInsensitive) == 0) return ChartFormat::Pdf;
    if (ending.compare("png", Qt::CaseInsensitive) == 0) return ChartFormat::Png;
    return ChartFormat::Unknown;
}
}  // namespace

// For an unknown ending nothing is written, and the returned outcome carries a message naming both
// accepted endings.
Outcome FrmProgressChart::saveTo(const std::string& path) {
    switch (formatOf(path)) {
    case ChartFormat::Png: return savePng(path);
    case ChartFormat::Pdf: return savePdf(path);
    case ChartFormat::Unknown: break;
    }
    return {"a chart is saved as a PDF document (ending .pdf) or a PNG image (ending .png); "
            "please choose a name with one of these endings"};
}

// The image is 2240 x 1584 pixels with a device pixel ratio of 2, so drawing still happens in the
// 1120 x 792 page pixels. It is encoded in memory and written only once complete.
Outcome FrmProgressChart::savePng(const std::string& path) {
    // Twice the page size: sharp on paper and on high-density screens.
    constexpr qreal scale = 2;
    QImage image(pageSize() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPaperPage(painter);
    painter.end();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) return {"the image could not be made"};
    return writeWhole(path, png.data());
}

// A4 landscape with 10 mm margins. The page is scaled by the smaller of the width and height
// ratios, so it fits whole and keeps its proportions, then written in one piece from memory.
Outcome FrmProgressChart::savePdf(const std::string& path) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(qs("Progress chart: " + heading_));
    writer.setCreator("cat-practice");
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer)) return {"the file " + path + " could not be written"};
    const QRect area = painter.viewport();
    const QSize size = pageSize();
    const qreal scale =
        std::min(area.width() / qreal(size.width()), area.height() / qreal(size.height()));
    painter.scale(scale, scale);
    drawPaperPage(painter);
    if (!painter.end()) return {"the document could not be made"};
    return writeWhole(path, pdf.data());
}

// Through the program's one writer: the file is there complete, or the one
// before it is left as it was.
Outcome FrmProgressChart::writeWhole(const std::string& path, const QByteArray& bytes) {
    return platform_.writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
}

// An empty path means the dialog was cancelled and nothing happens; a failed save is reported in a
// message box that gives the path and the reason.
void FrmProgressChart::saveAs() {
    const std::string path =
        platform_.askSavePath("Save the progress chart", platform_.documentsFolder(),
                              "progress-chart.pdf", "PDF document (*.pdf);;PNG image (*.png)");
    if (path.empty()) return;
    const Outcome saved = saveTo(path);
    if (!saved.ok())
        platform_.messageBox("The chart could not be saved as " + path + ": " + saved.error + ".",
                             "Save as",
                             Icon::Information, Buttons::Ok);
}

// Printing goes through printWithFallback with "progress-chart.pdf" as the file name. The platform
// receives the page size and a callback that draws a fresh paper page.
void FrmProgressChart::print() {
    printWithFallback(platform_, "progress-chart.pdf", [this](const std::string& pdfPath) {
        return platform_.printDrawing(
            pageSize(), [this](QPainter& p) { drawPaperPage(p); }, pdfPath);
    });
}

}  // namespace cat
