/*
 * Shows the sittings of one test kind and number as a trend chart above a table, with buttons to
 * open, delete and export them. The summaries live in rows_, which SittingTableModel reads by
 * reference. Every change goes through reload: it refills rows_ from the store, resets the model,
 * shows either the table and chart or the empty note, sets the buttons and rebuilds the chart.
 * Store errors go to reportFailure, which either replaces a damaged history or shows a message. A
 * store that cannot be written is reopened for reading, so its sittings stay visible while
 * deleting is off. Opening a sitting closes the window and emits sittingOpened.
 */
#include "saved/frm_history.h"

#include <QAbstractTableModel>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "platform/qt_chart_view.h"
#include "platform/qt_platform.h"
#include "platform/qt_widgets.h"

namespace cat {

using ui::qs;
using ui::ZoomedChartView;

// The sittings as the table shows them; the texts come from the history's
// rules, composed only for the rows that are drawn or measured.
class SittingTableModel : public QAbstractTableModel {
    // data() right-aligns the columns from this index on; the earlier ones keep the default
    // alignment.
    static constexpr int kFirstNumberColumn = 3; // score, percentile, right answers, time

  public:
    // Holds rows by reference, so the owner's vector must outlive the model. Each change to that
    // vector must be followed by reset() so that views read the counts again.
    SittingTableModel(const std::vector<SittingSummary>& rows, QObject* parent)
        : QAbstractTableModel(parent), rows_(rows) {
        for (const std::string& heading : historyHeadings())
            headings_.append(qs(heading));
    }
    // The rows changed.
    void reset() {
        // An empty reset pair makes attached views drop every cached row and ask rowCount and data
        // again.
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // The table is flat: only the invisible root has children.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headings_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        // Alignment is answered before the role filter below, so the number columns stay
        // right-aligned on every row.
        if (role == Qt::TextAlignmentRole && index.column() >= kFirstNumberColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const auto texts = historyRow(rows_[static_cast<std::size_t>(index.row())]);
        // Column indices come from columnCount, so historyRow must return at least as many texts
        // as historyHeadings has headings.
        return qs(texts[static_cast<std::size_t>(index.column())]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the column headings have text; the vertical header is hidden anyway.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return headings_[section];
    }

  private:
    const std::vector<SittingSummary>& rows_;
    QStringList headings_;
};

namespace {
// Resizing to contents measures at most this many rows.
constexpr int kRowsMeasured = 50;
// The trend asks for at least this many points, however narrow the chart is.
constexpr int kMinTrendPoints = 300;
// The chart's minimum height at zoom 1, converted to pixels by ui::toPixels.
constexpr int kTrendHeight = 2700; // twips

QPushButton* button(QWidget* parent, const char* name, const char* caption,
                    const char* description) {
    // Parented to the window, which deletes it.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleDescription(description);
    return b;
}
} // namespace

// Only the test kind and number are taken from state; the history shown is filtered by them for
// the window's whole life.
FrmHistory::FrmHistory(const TestState& state, QtPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), testkind_(state.testkind),
      testnumber_(state.testnumber) {
    setObjectName("FrmHistory");
    setWindowTitle("HISTORY");
    ui::setSansFont(this, 9);
    ui::setBackground(this, 0x00FFFFFF);

    // The chart starts empty, and rebuildTrend replaces it once the rows are loaded.
    trend_ = new ZoomedChartView(new QChart, this);
    trend_->setObjectName("trend");
    trend_->setAccessibleName("Score and percentile across sittings");
    trend_->setRenderHint(QPainter::Antialiasing);
    trend_->setFrameShape(QFrame::NoFrame);
    trend_->setMinimumHeight(ui::toPixels(kTrendHeight, 1));

    // rows_ is still empty here; reload at the end of the constructor fills it.
    model_ = new SittingTableModel(rows_, this);
    table_ = new QTableView(this);
    table_->setObjectName("sittings");
    table_->setAccessibleName("Sittings, newest first");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Rows of one height, and columns as wide as the first rows need: a long
    // history is not measured row by row.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Caps the cost of resizing to contents, however long the history is.
    table_->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    table_->verticalHeader()->setResizeContentsPrecision(kRowsMeasured);

    empty_ = new QLabel(
        "No sittings yet. Every section you finish is recorded here, with its answer page "
        "and progress chart.",
        this);
    empty_->setObjectName("empty");
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    ui::setSansFont(empty_, 9.75, true);
    empty_->setFocusPolicy(Qt::StrongFocus); // so that a screen reader reads it on opening

    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setAccessibleName("Status");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Captions carry & accelerators, and the descriptions name the keys that keyPressEvent and the
    // table's activation handle.
    open_ = button(this, "Open", "&Open", "Show the selected sitting's answer page (Enter)");
    delete_ = button(this, "Delete", "&Delete...",
                     "Delete the selected sitting, after a confirmation (Delete)");
    export_ = button(this, "Export", "E&xport to CSV...", "Save every sitting as a CSV file");
    auto* close = button(this, "Close", "Close", "Close the history (Escape)");
    connect(open_, &QPushButton::clicked, this, &FrmHistory::openSelected);
    connect(delete_, &QPushButton::clicked, this, &FrmHistory::deleteSelected);
    connect(export_, &QPushButton::clicked, this, &FrmHistory::exportCsv);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // activated is raised when the user activates a row with Enter or a click, as the platform's
    // style decides.
    connect(table_, &QTableView::activated, this, &FrmHistory::openSelected);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    for (QPushButton* b : {open_, delete_, export_, close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(trend_, 2);
    layout->addWidget(table_, 3);
    layout->addWidget(empty_, 1);
    layout->addLayout(buttons);
    // Tab goes from the table straight to Open.
    setTabOrder(table_, open_);
    ui::setDesignSize(this, 13500, 9000);
    // On each zoom change the chart's height and scale follow, and rows and columns are resized to
    // the new font.
    ui::onZoom(this, [this](double zoom) {
        trend_->setMinimumHeight(ui::toPixels(kTrendHeight, zoom));
        trend_->setZoom(zoom);
        // Each row is one and a half lines of the current font.
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() * 3 / 2);
        table_->resizeColumnsToContents();
    });

    std::string failed;
    // openHistory reports a failure through failed, and openToRead then tries to show the history
    // read-only.
    store_ = openHistory(platform_, failed);
    if (!failed.empty())
        openToRead(failed);
    // reload runs even without a store, so the note and the disabled buttons still appear.
    reload();
}

FrmHistory::~FrmHistory() = default;

// Delete deletes the selected sitting, Escape closes the window.
void FrmHistory::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        deleteSelected();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

// A history that may not be written (a read-only disk or folder) is still
// shown, as it is on the disk: nothing is recorded in it or deleted from it.
void FrmHistory::openToRead(const std::string& failed) {
    // A second store on the same path is kept only if the file exists and reading succeeds.
    auto reader = std::make_unique<HistoryStore>(historyPath(platform_));
    if (!platform_.fileExists(reader->path()) || !reader->openToRead().ok()) {
        // Kind Failed only shows a message; store_ keeps what openHistory returned.
        reportFailure({StoreError::Kind::Failed, failed}, "opened");
        return;
    }
    // From here store_ is the reader, and its readOnly() governs deleting in reload and
    // deleteSelected.
    store_ = std::move(reader);
    platform_.messageBox("The history " + store_->path() + " could not be opened for writing: " +
                             failed +
                             ". Its sittings are shown as they are; none can be deleted and no "
                             "new one is recorded until it may be written again.",
                         "History", Icon::Information, Buttons::Ok);
}

void FrmHistory::reportFailure(const StoreError& e, const std::string& doing) {
    // A damaged history goes to replaceDamagedHistory, whose returned store is used from then on;
    // no message is shown here.
    if (e.kind == StoreError::Kind::Damaged) {
        store_ = replaceDamagedHistory(platform_, std::move(store_), e.message);
        return;
    }
    // doing completes the sentence, as in opened, read or changed.
    platform_.messageBox("The history " + historyPath(platform_) + " could not be " + doing + ": " +
                             e.message + ".",
                         "History", Icon::Information, Buttons::Ok);
}

void FrmHistory::reload() {
    rows_.clear();
    if (store_) {
        // On an error rows_ is emptied again, so a partial read is never shown; reportFailure may
        // also replace the store.
        if (const StoreError e = store_->summaries(testkind_, testnumber_, rows_); !e.ok()) {
            reportFailure(e, "read");
            rows_.clear();
        }
    }
    // The model is reset after rows_ changes and before any resizing or selecting, so the views
    // read the new count.
    model_->reset();
    table_->resizeColumnsToContents();
    const bool any = !rows_.empty();
    // With no rows, the table and the chart give way to the empty note.
    for (QWidget* w : {static_cast<QWidget*>(table_), static_cast<QWidget*>(trend_)})
        w->setVisible(any);
    empty_->setVisible(!any);
    if (!store_)
        empty_->setText("The history could not be opened.");
    for (QPushButton* b : {open_, delete_, export_})
        b->setEnabled(any);
    if (store_ && store_->readOnly())
        delete_->setEnabled(false);
    if (any)
        table_->selectRow(0);
    rebuildTrend();
    // The keyboard starts on the newest sitting, or on the note that there is none.
    (any ? static_cast<QWidget*>(table_) : empty_)->setFocus();
}

void FrmHistory::rebuildTrend() {
    // A new chart is built on each call and swapped in at the end.
    auto* chart = new QChart;
    chart->setTitle("Score and percentile across sittings");
    chart->setTitleFont(ui::sansFont(10, true));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(ui::sansFont(8.25));
    chart->setMargins(QMargins(0, 0, 0, 0));
    auto* score = new QLineSeries;
    auto* percentile = new QLineSeries;
    score->setName("Score");
    percentile->setName("Percentile");
    score->setPen(QPen(QColor(0x1F, 0x3B, 0x73), 2));
    percentile->setPen(QPen(QColor(0xE0, 0x7B, 0x00), 2, Qt::DashLine));
    const int n = static_cast<int>(rows_.size());
    // About one point for every two pixels of the chart's width.
    const Trend trend = trendOf(rows_, std::max(trend_->width() / 2, kMinTrendPoints));
    if (trend.per > 1)
        chart->setTitle(
            QString("Score and percentile across sittings (each point the average of %1)")
                .arg(trend.per));
    QList<QPointF> scores, percentiles;
    // The score axis runs 0..60 unless some point passes 60, and then 0..800.
    int top = 60;
    for (const TrendPoint& point : trend.points) {
        scores.append(QPointF(point.sitting, point.score));
        percentiles.append(QPointF(point.sitting, point.percentile));
        top = std::max(top, static_cast<int>(point.score));
    }
    score->replace(scores);
    percentile->replace(percentiles);
    // Point markers are drawn only while there are at most 60 points.
    const bool fewPoints = trend.points.size() <= 60;
    score->setPointsVisible(fewPoints);
    percentile->setPointsVisible(fewPoints);
    chart->addSeries(score);
    chart->addSeries(percentile);

    auto* x = new QValueAxis;
    // With fewer than two rows the axis runs 0..2; otherwise it runs 1..n.
    x->setRange(n > 1 ? 1 : 0, std::max(n, 2));
    x->setLabelFormat("%d");
    x->setTitleText("Sitting");
    // One tick per sitting, kept between 2 and 11.
    x->setTickCount(std::clamp(n, 2, 11));
    auto* left = new QValueAxis;
    left->setRange(0, top > 60 ? 800 : 60);
    left->setLabelFormat("%d");
    left->setTitleText("Score");
    auto* right = new QValueAxis;
    right->setRange(0, 100);
    right->setLabelFormat("%d%%");
    right->setTitleText("Percentile");
    for (QValueAxis* axis : {x, left, right}) {
        axis->setLabelsFont(ui::sansFont(8.25));
        axis->setTitleFont(ui::sansFont(8.25));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    chart->addAxis(right, Qt::AlignRight);
    // Score uses the left axis and percentile the right, and both share the sitting axis.
    score->attachAxis(x);
    score->attachAxis(left);
    percentile->attachAxis(x);
    percentile->attachAxis(right);

    QChart* old = trend_->chart();
    trend_->setChart(chart);
    // The view does not delete the chart it gave up, so the old one is deleted here after the
    // swap.
    delete old;
    // The new chart starts at the window's current zoom.
    trend_->setZoom(ui::zoomOf(this));
    trend_->setAccessibleDescription(qs(trendDescription(rows_)));
}

const SittingSummary* FrmHistory::selected() const {
    // Single selection by rows gives at most one row. The pointer returned points into rows_ and
    // is stale after the next reload.
    const QModelIndexList chosen = table_->selectionModel()->selectedRows();
    if (chosen.isEmpty())
        return nullptr;
    return &rows_[static_cast<std::size_t>(chosen.front().row())];
}

void FrmHistory::openSelected() {
    const SittingSummary* row = selected();
    if (!row || !store_)
        return;
    Sitting sitting;
    if (const StoreError e = store_->load(row->id, sitting); !e.ok()) {
        // The table is reloaded, since reportFailure may have replaced the store.
        reportFailure(e, "read");
        reload();
        return;
    }
    // Closes first, then hands the loaded sitting to sittingOpened.
    close();
    emit sittingOpened(sitting);
}

void FrmHistory::deleteSelected() {
    const SittingSummary* row = selected();
    // Nothing happens without a selection or a store, or on a read-only store, even when reached
    // by the Delete key.
    if (!row || !store_ || store_->readOnly())
        return;
    if (platform_.messageBox(deleteQuestion(*row), "Delete sitting", Icon::Question,
                             Buttons::YesNo) != kYes)
        return;
    // The row index is kept before reload, so the selection lands on the same place, or on the
    // last row when the deleted one was last.
    const int at = table_->currentIndex().row();
    // A failed removal is reported, and the table is reloaded either way.
    if (const StoreError e = store_->remove(row->id); !e.ok())
        reportFailure(e, "changed");
    reload();
    if (!rows_.empty())
        table_->selectRow(std::min(at, static_cast<int>(rows_.size()) - 1));
    status_->setText("Sitting deleted.");
}

void FrmHistory::exportCsv() {
    if (!store_)
        return;
    const std::string path =
        platform_.askSavePath("Export the history", platform_.documentsFolder(),
                              "cat-practice-history.csv", "CSV file (*.csv)");
    // An empty path ends the export without a message.
    if (path.empty())
        return;
    std::vector<Sitting> sittings;
    // The CSV needs full sittings, not summaries, filtered by the same kind and number as the
    // table.
    if (const StoreError e = store_->loadAll(testkind_, testnumber_, sittings); !e.ok()) {
        reportFailure(e, "read");
        reload();
        return;
    }
    const Outcome written = platform_.writeFileAtomically(path, historyCsv(sittings));
    if (!written.ok()) {
        platform_.messageBox("The history could not be exported to " + path + ": " + written.error +
                                 ".",
                             "Export to CSV", Icon::Information, Buttons::Ok);
        return;
    }
    // A count of 1 reads "sitting"; any other count reads "sittings".
    status_->setText(qs("Exported " + std::to_string(sittings.size()) +
                        (sittings.size() == 1 ? " sitting to " : " sittings to ") + path + "."));
}

} // namespace cat
