#pragma once
#include <QWidget>
#include <string>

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
// same figures as a table; Save as (PDF or PNG) and Print.
class FrmProgressChart : public QWidget {
    Q_OBJECT
public:
    FrmProgressChart(const TestState& state, QtPlatform& platform, QWidget* parent = nullptr);

    const ProgressChart& figures() const { return chart_; }
    // The chart page as Save as writes it, by the file's ending (.png or .pdf).
    Outcome saveTo(const std::string& path);

    void saveAs();
    void print();

private:
    QWidget* buildChartPage();
    QTableWidget* buildTable();
    QChart* buildAbilityChart();
    QChart* buildTimeChart();
    void alignPlotAreas();
    void labelQuestionsThatFit();
    void placeTierLabels();
    // Draws the chart page at its size, for a file or the printer.
    void drawPage(QPainter& painter);
    Outcome savePng(const std::string& path);
    Outcome savePdf(const std::string& path);
    Outcome writeWhole(const std::string& path, const QByteArray& bytes);

    QtPlatform& platform_;
    ProgressChart chart_;
    QWidget* page_ = nullptr;
    QLabel* summary_ = nullptr;
    QChart *abilityChart_ = nullptr, *timeChart_ = nullptr;
    QChartView *abilityView_ = nullptr, *timeView_ = nullptr;
    std::vector<QGraphicsSimpleTextItem*> tierLabels_;
    bool aligning_ = false;
};

}  // namespace cat
