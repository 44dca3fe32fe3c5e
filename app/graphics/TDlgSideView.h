// TDlgSideView: the "Side View" child window — a to-scale section of the problem held in the
// model (ground, soil layers, wall, excavation, supports and marked nodes, a top view of the wall
// units), the depth under the mouse in the title, and printing. It reads the model and its tables
// only and needs no analysis. The main window wraps it in a child window of its frame and calls
// FormActivate when that child window becomes active.
#pragma once

#include "PrinterSeam.h"

#include <QWidget>
#include <functional>

#include "SideViewGeometry.h"
#include "TChildWindow.h"

class QLabel;
class QPrinter;
class QPushButton;
class TProblemTables;
class TProgramData;

class TDlgSideView : public QWidget, public TChildWindow {
    Q_OBJECT

  public:
    // The largest earth-pressure row count of the last plot-data file read (0 when none was
    // read); asked for at every repaint, because a new analysis changes it.
    using TPressureRowsSource = std::function<int()>;

    // How the window reaches a printer. `printers_available` says whether any printer is
    // installed (the "Print" button is disabled otherwise); `choose_printer` lets the user pick
    // and set up the printer and answers false when the user cancels. The defaults ask the
    // platform and show the print dialog; the tests print to a PDF file instead.
    using TPrinting = ::TPrinting;

    TDlgSideView(TProgramData& model, TProblemTables& tables,
                 TPressureRowsSource largest_pressure_rows, QWidget* parent = nullptr);
    ~TDlgSideView() override;

    // The window became the active child window: the world window is rebuilt from the wall held
    // in the model. A wall that cannot be drawn shows its message and closes the window.
    void FormActivate() override;
    // Nothing is typed in this window.
    bool FormDeactivate() override { return true; }

    // Prints the picture (the "Print" button): the printer is chosen, set to landscape, and the
    // job "Soil-Pile Profile" gets one page. False when nothing was printed (no printer, the
    // choice cancelled, or a printer that could not start the document, which is reported).
    bool Print();

    void SetPrinting(TPrinting printing);

    // The first size, also of the child window that holds it: wide rather than tall, because
    // the excavation side and the top view of the wall units stand to the right of the wall and
    // the soil names to its left.
    QSize sizeHint() const override { return {1000, 660}; }

    const TWorldWindow& WorldWindow() const { return m_world; }
    // The area the picture is painted on.
    QWidget* Canvas() const;
    QLabel* HeadingLabel() const { return m_heading; }
    QPushButton* PrintButton() const { return m_print_button; }

  private:
    class TCanvas;

    void PaintCanvas(QPainter& painter);
    void MouseMovedTo(QPoint position);
    // Closes the child window holding this window (or this window alone), after the event being
    // handled: closing from inside the activation would pull the frame's active window away
    // while it is still being set.
    void CloseLater();

    TProgramData& m_model;
    TProblemTables& m_tables;
    TPressureRowsSource m_pressure_rows;
    TPrinting m_printing;
    TWorldWindow m_world;
    TCanvas* m_canvas;
    QLabel* m_heading;
    QPushButton* m_print_button;
};
