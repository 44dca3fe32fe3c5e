// The graph window's commands that leave the window: printing, page set-up, saving a picture,
// and the dialogs for the graph title, the legend names and the curves listed.
#include <QListWidget>
#include <QPainter>
#include <QPrinter>

#include "GraphPicture.h"
#include "PlotFormRules.h"
#include "TGraphPainter.h"
#include "TPlotForm.h"
#include "TdlgFormat.h"
#include "TfrmActiveLines.h"
#include "TfrmGraphCaption.h"
#include "TfrmLineNames.h"
#include "UserPrompts.h"

// ---- Printing

void TPlotForm::SetPrinting(TPrinting printing) {
    // Until the menu is built there are no items to enable; once they exist, "&Print..." and
    // "P&age Setup" both follow the single availability answer taken here.
    m_printing = WithPlatformPrinting(std::move(printing));
    if (m_print) {
        const bool available = m_printing.printers_available();
        m_print->setEnabled(available);
        m_page_setup->setEnabled(available);
    }
}

void TPlotForm::PaintPage(QPainter& painter, const QRect& area, double dpi_x, double dpi_y,
                          bool printing) {
    if (!m_graph) {
        return;
    }
    // The legend's visibility, place and texts come from the window, so a printed or saved page
    // shows the legend where the engineer left the box.
    TGraphPaintOptions options;
    options.dpi_x = dpi_x;
    options.dpi_y = dpi_y;
    options.legend_in_picture = LegendShown();
    options.legend_fraction = LegendFraction();
    options.legend_texts = m_legend_texts;
    options.printing = printing;
    TGraphPainter(*m_graph).Paint(painter, area, m_views, options);
}

bool TPlotForm::Print() {
    if (!m_graph || !m_printing.printers_available()) {
        return false;
    }
    m_printer->setDocName(m_graph->Caption());
    // The graph is checked again after the printer dialog, since it may have become null while the
    // modal dialog ran.
    if (!m_printing.choose_printer(*m_printer, this) || !m_graph) {
        return false;
    }
    m_printer->setDocName(m_graph->Caption());
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        UserPrompts::Information(this, QStringLiteral("The printer could not start the document."));
        return false;
    }
    // The painter starts at the top left corner of the page inside the margins, which the page
    // layout keeps at least as wide as the printer's unprintable border.
    const QRect page(QPoint(0, 0), m_printer->pageRect(QPrinter::DevicePixel).size().toSize());
    PaintPage(painter, page, m_printer->logicalDpiX(), m_printer->logicalDpiY(), true);
    // A failed end is reported apart from a failed begin, and the print counts as not done.
    if (!painter.end()) {
        UserPrompts::Information(this,
                                 QStringLiteral("The printer could not finish the document."));
        return false;
    }
    return true;
}

// With no printer installed nothing is shown; otherwise the result is the page set-up dialog's
// answer.
bool TPlotForm::PageSetup() {
    if (!m_printing.printers_available()) {
        return false;
    }
    return m_printing.setup_page(*m_printer, this);
}

// ---- Saving

bool TPlotForm::SaveToDisk() {
    if (!m_graph) {
        return false;
    }
    UserPrompts::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QString::fromLatin1(kPictureFilter);
    request.default_suffix = QStringLiteral("bmp");
    request.confirm_overwrite = true;
    const std::optional<UserPrompts::FileAnswer> answer = UserPrompts::SaveFile(this, request);
    // An empty file name counts as a cancel, the same as no answer.
    if (!answer || answer->file.isEmpty()) {
        return false;
    }
    TdlgFormat attributes(this);
    // The graph is checked again after the modal size and format dialog, as after the file
    // request.
    if (m_run_dialog(attributes) != QDialog::Accepted || !m_graph) {
        return false;
    }
    // The dialog supplies the picture's attributes; the views and legend are then taken from the
    // window, so the file matches what is on screen.
    TPictureRequest picture = attributes.Request();
    picture.views = m_views;
    picture.legend = LegendShown();
    picture.legend_fraction = LegendFraction();
    picture.legend_texts = m_legend_texts;
    const QString error = SaveGraphPicture(*m_graph, answer->file, picture);
    // An empty error text means the file was written.
    if (!error.isEmpty()) {
        UserPrompts::Information(this, error);
        return false;
    }
    return true;
}

// ---- Dialogs

void TPlotForm::EditGraphTitle() {
    TfrmGraphCaption dialog(this);
    dialog.Load(m_graph->GraphTitle, m_graph->TitleAtTop);
    // The dialog's result is not checked; the title and its position are read back in either case.
    m_run_dialog(dialog);
    if (!m_graph) {
        return;
    }
    m_graph->GraphTitle = dialog.Title();
    m_graph->TitleAtTop = dialog.AtTop();
    // The title and its place change the plot margins, so the layout is worked out again.
    Relayout();
}

void TPlotForm::EditLegend() {
    const int count = m_graph->CurveCount(TCurveList::Panel1);
    QStringList names;
    std::vector<QColor> colours;
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        const TLine& curve = m_graph->Curve(i);
        names << curve.Name();
        // A curve that is not listed takes no colour.
        colours.push_back(curve.Listed ? TGraphPlot::PaletteColor(listed++) : QColor(Qt::black));
    }
    TfrmLineNames dialog(this);
    dialog.Load(names, colours);
    if (m_run_dialog(dialog) != QDialog::Accepted || !m_graph) {
        return;
    }
    const QStringList renamed = dialog.Names();
    // Only names that match both the dialog's list and the current curves are written, so a length
    // mismatch in either direction stays in range.
    const int named =
        std::min(m_graph->CurveCount(TCurveList::Panel1), static_cast<int>(renamed.size()));
    for (int i = 0; i < named; ++i) {
        m_graph->Curve(i).ExplicitName = renamed[i];
    }
    // Each legend row maps to its curve through m_legend_curves; the stored text, the box row and
    // the menu item are renamed together so they stay in step.
    for (std::size_t r = 0; r < m_legend_curves.size(); ++r) {
        const int row = static_cast<int>(r);
        m_legend_texts[row] = m_graph->Curve(m_legend_curves[r]).Name();
        ShowLegendRow(row);
        m_curve_actions[r]->setText(MenuText(m_legend_texts[row]));
    }
    Relayout();
}

void TPlotForm::EditActiveCurves() {
    const int count = m_graph->CurveCount(TCurveList::Panel1);
    QStringList names;
    std::vector<bool> listed;
    for (int i = 0; i < count; ++i) {
        names << m_graph->Curve(i).Name();
        listed.push_back(m_graph->Curve(i).Listed);
    }
    TfrmActiveLines dialog(this);
    dialog.Load(names, listed);
    if (m_run_dialog(dialog) != QDialog::Accepted || !m_graph) {
        return;
    }
    const std::vector<bool>& chosen = dialog.Listed();
    // The flags are bounded by both counts, as the names are in EditLegend.
    for (int i = 0; i < std::min<int>(m_graph->CurveCount(TCurveList::Panel1),
                                      static_cast<int>(chosen.size()));
         ++i) {
        m_graph->Curve(i).Listed = chosen[static_cast<std::size_t>(i)];
    }
    // Changing which curves are listed changes the legend rows and the per-curve menu items, so
    // both are rebuilt before the repaint.
    RebuildCurves();
    Canvas()->update();
}
