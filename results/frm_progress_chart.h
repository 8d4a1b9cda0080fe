#pragma once
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/test_state.h"
#include "platform/platform.h"
#include "results/progress_chart.h"

class QChart;
class QChartView;
class QLabel;
class QTableWidget;
class QTabWidget;
class QGraphicsSimpleTextItem;

namespace cat {
class QtPlatform;

// The progress chart of a finished or reviewed section: the ability score
// after each question over the tier bands, and the time per question against
// the Stride Coach allowance, sharing the question axis; a summary line; the
// same figures as a table; Save as (PDF or PNG) and Print. Files and paper get
// the page at one fixed size, headed by the test, the skill level and the date,
// whatever the size of the window.
class FrmProgressChart : public QWidget {
    Q_OBJECT
public:
    FrmProgressChart(const TestState& state, QtPlatform& platform, QWidget* parent = nullptr);
    ~FrmProgressChart() override;

    const ProgressChart& figures() const { return chart_; }
    // The day of the sitting, for the heading of a saved or printed chart;
    // today unless set.
    void setSittingDate(const std::string& date);
    // The chart page as Save as writes it, by the file's ending (.png or .pdf).
    Outcome saveTo(const std::string& path);

    void saveAs();
    void print();

    // The size of the page written to files and printed, in pixels at 96 dpi.
    static QSize pageSize() { return {1120, 792}; }

    struct Page;

private:
    std::unique_ptr<Page> buildPage(bool forPaper);
    QTableWidget* buildTable();
    QChart* buildAbilityChart(Page& page);
    QChart* buildTimeChart();
    // Draws a page at the fixed paper size, for a file or the printer.
    void drawPaperPage(QPainter& painter);
    Outcome savePng(const std::string& path);
    Outcome savePdf(const std::string& path);
    Outcome writeWhole(const std::string& path, const QByteArray& bytes);

    QtPlatform& platform_;
    ProgressChart chart_;
    std::string level_, date_, heading_;
    std::unique_ptr<Page> screen_;
};

}  // namespace cat
