// Time to paint a result graph: 21 curves of 302 points (a 300-increment wall in 21 load steps)
// into a 1600 × 1000 image, as a graph window repaints it. A plain timing program: it needs the
// desktop program's graphics, not Google Benchmark. Prints the median and range of many paints.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "TGraphPainter.h"

namespace {

constexpr int kCurves = 21;
constexpr int kPoints = 302;

// Deflection-like curves: a cantilever's deflection growing with the load step, against depth.
void Fill(TGraphPlot& graph, TCurveList list, double scale) {
    graph.SetCurveCount(list, kCurves);
    for (int c = 0; c < kCurves; ++c) {
        std::vector<TFloatPoint>& points = graph.Curve(c, list).Points;
        points.resize(kPoints);
        for (int j = 0; j < kPoints; ++j) {
            const double depth = j * 0.05;  // 15.05 m
            const double z = 1 - depth / 15.05;
            points[static_cast<std::size_t>(j)] = {scale * (c + 1) * z * z * std::cos(3 * z),
                                                   depth};
        }
    }
}

struct Result {
    double median;
    double fastest;
    double slowest;
};

Result Time(TGraphPlot& graph, const TGraphPaintOptions& options, int runs) {
    QImage image(1600, 1000, QImage::Format_RGB32);
    const TPanelViews views = *FullViews(graph);
    std::vector<double> ms;
    for (int run = -5; run < runs; ++run) {  // five paints to warm up
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        TGraphPainter(graph).Paint(painter, image.rect(), views, options);
        painter.end();
        const auto end = std::chrono::steady_clock::now();
        if (run >= 0) {
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    TGraphPlot single;
    single.SetCaption(QStringLiteral("Deflection vs Depth"));
    single.SetXCaption(QStringLiteral("Deflection"));
    single.SetXUnits(QStringLiteral("L"));
    single.SetYCaption(QStringLiteral("Depth (m)"));
    single.SetUnits(2);
    single.LimitListed = false;  // all 21 drawn: the worst case
    Fill(single, TCurveList::Panel1, 0.002);

    TGraphPlot three;
    three.SetShowThree(true);
    three.SetShowLayers(true);
    three.SetShowWall(true);
    three.LimitListed = false;
    Fill(three, TCurveList::Panel1, 0.002);
    Fill(three, TCurveList::Panel2, 5);
    Fill(three, TCurveList::Panel3, -3);
    three.SetCurveCount(TCurveList::Layers, 5);
    const TFloatPoint layers[5] = {{7, 4}, {8, 7.5}, {1, 15.1}, {0, 15}, {0, 6}};
    for (int i = 0; i < 5; ++i) {
        three.Curve(i, TCurveList::Layers).Points = {layers[i]};
    }
    three.SetWallLineCount(3);

    TGraphPaintOptions window;  // 96 ppi, legend in a box of its own
    TGraphPaintOptions picture = window;
    picture.legend_in_picture = true;

    struct Case {
        const char* name;
        TGraphPlot* graph;
        int markers;
        const TGraphPaintOptions* options;
    };
    const Case cases[] = {
        {"single, markers at every point", &single, 1, &window},
        {"single, no markers", &single, 0, &window},
        {"single, markers every 10th point, legend drawn in", &single, 10, &picture},
        {"three panels with wall section, markers at every point", &three, 1, &window},
    };
    std::printf("%d paints of %d curves x %d points into 1600 x 1000 at 96 ppi\n", runs, kCurves,
                kPoints);
    for (const Case& c : cases) {
        c.graph->SetMarkers(c.markers);
        const Result r = Time(*c.graph, *c.options, runs);
        std::printf("%-58s median %6.2f ms  (%.2f .. %.2f)\n", c.name, r.median, r.fastest,
                    r.slowest);
    }
    return 0;
}
