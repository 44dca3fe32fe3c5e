// Shared pieces of the graph window tests: graphs built in code, a window opened through
// TGraphPlot::Show, mouse events sent to the client area, and the recorded message boxes and file
// dialogs.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "../test_application.h"
#include "TPlotForm.h"
#include "UserPrompts.h"

namespace plot_form_test {

// A graph of `curves` straight curves from (0, 0) to (10·(i+1)/curves, 100): x 0..10, y 0..100.
inline void FillLines(TGraphPlot& graph, int curves) {
    graph.SetCurveCount(TCurveList::Panel1, curves);
    for (int i = 0; i < curves; ++i) {
        const long double x = 10.0L * (i + 1) / curves;
        graph.Curve(i).Points = {{0, 0}, {x / 2, 50}, {x, 100}};
    }
}

// The pixel of the client area at which the window shows the value (x, y) of a panel, worked out
// from the plot rectangle and the view: a fraction of the way across, rounded.
inline QPoint PixelOf(const TPlotForm* form, long double x, long double y, int panel = 0) {
    const TGraphLayout layout = form->Layout();
    const TPixelRect& r = layout.plot[static_cast<std::size_t>(panel)];
    const TViewRange& v = form->Views().panel[static_cast<std::size_t>(panel)];
    const double fx = static_cast<double>((x - v.x.min) / (v.x.max - v.x.min));
    const double fy = static_cast<double>((y - v.y.min) / (v.y.max - v.y.min));
    const int down = static_cast<int>(std::lround(fy * r.Height()));
    return {r.left + static_cast<int>(std::lround(fx * r.Width())),
            form->Graph()->XOnTop() ? r.top + down : r.bottom - down};
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A left drag from `from` to `to`, released at `to`.
inline void LeftDrag(QWidget* widget, QPoint from, QPoint to) {
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

inline void RightClick(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

inline void MoveMouse(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

// Lets closed windows go.
inline void FreeClosedWindows() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Records message boxes and answers file dialogs instead of a person.
class Prompts {
  public:
    Prompts() {
        UserPrompts::Handlers handlers;
        handlers.information = [this](QWidget*, const QString& text) { shown << text; };
        handlers.file = [this](QWidget*, const UserPrompts::FileRequest& request,
                               bool save) -> std::optional<UserPrompts::FileAnswer> {
            requests.push_back(request);
            saves.push_back(save);
            if (!answer) {
                return std::nullopt;
            }
            return UserPrompts::FileAnswer{*answer, 1};
        };
        UserPrompts::Install(handlers);
    }
    ~Prompts() { UserPrompts::Install({}); }

    QStringList shown;
    std::vector<UserPrompts::FileRequest> requests;
    std::vector<bool> saves;
    std::optional<QString> answer;
};

// Graph windows opened as windows of their own, and closed again after each test.
class PlotWindows {
  public:
    PlotWindows() {
        TestApplication();
        TPlotForm::Install(nullptr);
    }
    ~PlotWindows() {
        for (const QPointer<TPlotForm>& form : opened) {
            if (form) {
                form->close();
            }
        }
        FreeClosedWindows();
        TGraphPlot::SetWindowFactory({});
    }

    // Shows the graph and returns its window, sized so that the client area is 800 by 560.
    TPlotForm* Open(TGraphPlot& graph) {
        graph.Show();
        TPlotForm* form = TPlotForm::WindowOf(graph);
        if (form) {
            opened.emplace_back(form);
            form->resize(800, 560 + (form->height() - form->Canvas()->height()));
            QCoreApplication::processEvents();
        }
        return form;
    }

    std::vector<QPointer<TPlotForm>> opened;
};

}  // namespace plot_form_test
