#pragma once
// A chart view for a window at a zoom.

#include <QChart>
#include <QChartView>

namespace cat::ui {

// A chart drawn at a zoom: the chart is laid out at the design size of the
// view and the view draws it larger, so its texts, lines and markers scale
// together and stay sharp.
class ZoomedChartView : public QChartView {
  public:
    ZoomedChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {}
    void setZoom(qreal zoom) {
        zoom_ = zoom;
        setTransform(QTransform::fromScale(zoom, zoom));
        fitChart();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        fitChart();
    }

  private:
    void fitChart() {
        const QSizeF design = QSizeF(viewport()->size()) / zoom_;
        chart()->resize(design);
        setSceneRect(QRectF(QPointF(), design));
    }
    qreal zoom_ = 1;
};

} // namespace cat::ui
