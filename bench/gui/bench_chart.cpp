// One paint of the chart plot with 1000 points into an image of the chart
// area's size, text and antialiasing included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "window/startup.h"
#include "kit/ChartPlot.h"

namespace {

void BM_ChartPaint1000(benchmark::State& bs) {
    tavrels::gui::ChartPlot plot;
    plot.resize(598, 256);
    std::vector<double> xs, ys;
    for (int i = 0; i < 1000; ++i) {
        xs.push_back(i * 0.18);
        ys.push_back(std::sin(i * 0.0031415926) * 0.8 - 0.1);
    }
    plot.setPoints(xs, ys);
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bs) {
        image.fill(Qt::white);
        QPainter p(&image);
        plot.paintChart(p, QRectF(image.rect()));
    }
}
BENCHMARK(BM_ChartPaint1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tavrels::gui::configureBeforeApplication();  // the viewers' OpenGL format
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
