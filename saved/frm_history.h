#pragma once
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/test_state.h"
#include "saved/history.h"

class QLabel;
class QPushButton;
class QTableView;

namespace cat {
class QtPlatform;
namespace ui {
class ZoomedChartView;
}
class SittingTableModel;

// The history of this build's sittings: a table newest first, the trend of
// score and percentile, and a sitting opened, deleted or all exported as CSV.
class FrmHistory : public QWidget {
    Q_OBJECT
  public:
    FrmHistory(const TestState& state, QtPlatform& platform, QWidget* parent = nullptr);
    ~FrmHistory() override;

    const std::vector<SittingSummary>& rows() const { return rows_; }
    void openSelected();
    void deleteSelected();
    void exportCsv();

  signals:
    // A sitting to show as its answer page; the window has closed.
    void sittingOpened(const cat::Sitting& sitting);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void reload();
    void rebuildTrend();
    // A history that may not be written is read as it is, or the failure named.
    void openToRead(const std::string& failed);
    // The store went wrong: a damaged file is replaced, anything else is named.
    void reportFailure(const StoreError& e, const std::string& doing);
    const SittingSummary* selected() const;

    QtPlatform& platform_;
    int testkind_, testnumber_;
    std::unique_ptr<HistoryStore> store_;
    std::vector<SittingSummary> rows_;
    SittingTableModel* model_;
    QTableView* table_;
    ui::ZoomedChartView* trend_;
    QLabel *empty_, *status_;
    QPushButton *open_, *delete_, *export_;
};

} // namespace cat
