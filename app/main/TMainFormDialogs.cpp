// The main window's links to its other windows: the input dialogs, created on first use as child
// windows and freed when closed; the table editor windows; the help pictures of the tables; the
// about box.
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "HelpPictures.h"
#include "TAboutBox.h"
#include "TDlgConLoads.h"
#include "TDlgOptions.h"
#include "TDlgProp.h"
#include "TDlgRebar.h"
#include "TDlgSideView.h"
#include "TDlgSpring.h"
#include "TDlgStaged.h"
#include "TMainForm.h"
#include "TPlotForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TTableChartForm.h"
#include "TTableForm.h"
#include "TdlgCSD.h"
#include "TdlgTitle.h"
#include "TextEditor.h"

namespace {

template <typename Dialog>
void ShowDialog(QPointer<QWidget>& instance, TMainForm& form, QMdiArea& area) {
    if (!instance) {
        auto* dialog = new Dialog(form);
        instance = dialog;
        QMdiSubWindow* window = area.addSubWindow(dialog, TInputDialog::SubWindowFlags());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowIcon(form.windowIcon());
    }
    QWidget* window = instance->parentWidget();
    window->show();
    window->showNormal();
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
}

}  // namespace

void TMainForm::DataTitleClick() {
    ShowDialog<TdlgTitle>(m_dlg_title, *this, *m_mdi);
}

void TMainForm::DataPropClick() {
    ShowDialog<TDlgProp>(m_dlg_prop, *this, *m_mdi);
}

void TMainForm::DataCSDClick() {
    ShowDialog<TdlgCSD>(m_dlg_csd, *this, *m_mdi);
}

void TMainForm::DataRebarClick() {
    ShowDialog<TDlgRebar>(m_dlg_rebar, *this, *m_mdi);
}

void TMainForm::DataBoundCondClick() {
    ShowDialog<TDlgConLoads>(m_dlg_con_loads, *this, *m_mdi);
}

void TMainForm::DataSoilSpringClick() {
    ShowDialog<TDlgSpring>(m_dlg_spring, *this, *m_mdi);
}

void TMainForm::OptionofTexeEditor1Click() {
    ShowDialog<TDlgOptions>(m_dlg_options, *this, *m_mdi);
}

void TMainForm::OptionsStagedClick() {
    TDlgStaged dialog([this] { return m_model->StageCount; },
                      [this](int stages) { ApplyStageCount(stages); }, this);
    dialog.exec();
}

void TMainForm::StageOptionsButtonClick() {
    if (!m_dlg_staged) {
        auto* dialog = new TDlgStaged([this] { return m_model->StageCount; },
                                      [this](int stages) { ApplyStageCount(stages); }, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // A confirmed or cancelled dialog is done with; the next click makes a fresh one.
        connect(dialog, &QDialog::finished, dialog, &QWidget::close);
        m_dlg_staged = dialog;
    }
    m_dlg_staged->show();
    m_dlg_staged->raise();
    m_dlg_staged->activateWindow();
}

void TMainForm::CompLayersClick() {
    if (!m_side_view) {
        auto* view = new TDlgSideView(*m_model, *m_tables, [this] {
            // The largest earth-pressure row count of the last plot data read.
            return m_plot_flag ? m_graphs.LargestPressureRowCount() : 0;
        });
        m_side_view = view;
        AddChildWindow(view);
    }
    QWidget* window = m_side_view->parentWidget();
    window->showNormal();
    m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
}

void TMainForm::HelpAboutClick() {
    TAboutBox about(this);
    about.exec();
}

void TMainForm::ReloadOpenDialogs(bool all) {
    // After a change of units the dialogs showing quantities with units reload; after the
    // problem was replaced, every open dialog does.
    QPointer<QWidget> units_dialogs[] = {m_dlg_options, m_dlg_prop, m_dlg_csd, m_dlg_rebar};
    QPointer<QWidget> other_dialogs[] = {m_dlg_title, m_dlg_con_loads, m_dlg_spring};
    for (const QPointer<QWidget>& dialog : units_dialogs) {
        if (auto* input = qobject_cast<TInputDialog*>(dialog.data())) {
            input->LoadFields();
        }
    }
    if (all) {
        if (auto* staged = qobject_cast<TDlgStaged*>(m_dlg_staged.data())) {
            staged->LoadStageCount();
        }
        for (const QPointer<QWidget>& dialog : other_dialogs) {
            if (auto* input = qobject_cast<TInputDialog*>(dialog.data())) {
                input->LoadFields();
            }
        }
    }
}

void TMainForm::AssignTableHelp() {
    // Drawn for the sharpest screen; smaller ones scale the picture down.
    const qreal ratio = qApp->devicePixelRatio();
    m_tables->SetHelpPictures(PressureDiagramPicture(ratio), TieBackPicture(ratio));
}

void TMainForm::InstallChildWindowFactories() {
    // A table's Show opens its editor, a graph's Show its graph window, as a child window of
    // this frame.
    TTableForm::Install(m_mdi);
    TPlotForm::Install(m_mdi);
    // "View/Edit File" of the curve tables uses the engineer's text editor.
    TTableChartForm::SetTextEditorLauncher(
        [this](const QString& file) { return StartTextEditor(m_text_editor, file); });
}
