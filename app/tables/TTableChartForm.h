// TTableChartForm: the editor window of a charted table — a user p-y curve or a moment–EI curve.
// Above the grid it draws the table's curve, so that the engineer sees a mistyped point at once;
// below the row buttons it can fill the table from a text file of values or from text on the
// clipboard (a column pair copied from a spreadsheet), and open that file in the text editor.
// Everything else is the plain table editor.
#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "ChartAxisFormat.h"
#include "TTableForm.h"

class QChartView;
class QLineEdit;
class QLineSeries;
class QCategoryAxis;
class TGridTableChart;

class TTableChartForm : public TTableForm {
    Q_OBJECT

  public:
    // A new, not yet shown window for a charted table, placed as TTableForm::Create places one.
    static TTableChartForm* Create(TGridTable& table, bool modal);

    // How "View/Edit File" opens a file: true when the editor could be started. The main window
    // sets one that starts the engineer's text editor; an empty function restores the default,
    // which opens the file with the application the desktop associates with it.
    using TextEditorLauncher = std::function<bool(const QString& file)>;
    static void SetTextEditorLauncher(TextEditorLauncher launcher);

    // The graph's least size in logical pixels; it is as wide as the window's contents, and tall
    // enough for a vertical axis title such as "Flexural rigidity (lbs-in^2)" to be read whole.
    static constexpr int kChartWidth = 285;
    static constexpr int kChartHeight = 200;

    // ---- Controls by name (tests)
    QChartView* Chart1() const { return m_chart; }
    QLineSeries* Series1() const { return m_series1; }
    QLineSeries* Series2() const { return m_series2; }
    // Value axes whose tick labels the window writes itself (see ChartAxisFormat).
    QCategoryAxis* BottomAxis() const { return m_bottom_axis; }
    QCategoryAxis* LeftAxis() const { return m_left_axis; }
    QLabel* FileNameLabel() const { return m_file_name_label; }
    QLineEdit* FileNameEdit() const { return m_file_name_edit; }
    QPushButton* BtnBrowse() const { return m_btn_browse; }
    QPushButton* BtnEdit() const { return m_btn_edit; }
    QPushButton* BtnRead() const { return m_btn_read; }
    QPushButton* BtnClip() const { return m_btn_clip; }
    QPushButton* BtnOK() const { return m_btn_ok; }
    QPushButton* BtnCancel() const { return m_btn_cancel; }

    TableFormLayout::SnapInput SnapInputFor(QSize proposed,
                                            TableFormLayout::Edges dragged) const override;

  protected:
    void FormShow() override;
    void Refresh() override;
    void CellChanged(int column, int row) override;
    int InitialVisibleRows() const override;
    int GridTop() const override;
    void LayoutBelowButtons(int& bottom, int& right) override;
    void LayoutFinished(QSize client) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TTableChartForm(TGridTable& table, bool modal, Placement placement, QWidget* parent);

    // ---- Handlers
    void GridKeyUp(int key);
    void FormClick();
    void BtnBrowseClick();
    void BtnEditClick();
    void BtnReadClick();
    void BtnClipClick();
    void BtnOKClick();
    void BtnCancelClick();

    TGridTableChart* ChartTable() const;
    bool ShowsGraph() const;
    bool OffersFiles() const;
    bool HasOKCancel() const;
    void CreateChart();
    // Draws the table's curve (a second one for three columns) and scales the axes.
    void DrawGraph();
    // The horizontal axis' scale with as many ticks as its labels leave room for.
    ChartAxisFormat::Scale HorizontalScale(double minimum, double maximum,
                                           const ChartAxisFormat::Scale& vertical);
    void KeepEndLabelsInside();
    // "View/Edit File" and "Read values from File" only while the named file exists.
    void UpdateFileButtons();
    // Every line of `text` whose count of numbers equals the number of columns becomes the next
    // row, rows added as by "&Add Row"; then the rows below the last one filled go as by
    // "&Delete Row". A number a column refuses ends the reading with its message.
    void FillFromText(const QString& text);
    void FillRow(int row, const std::vector<long double>& values, bool added);

    // A cell's value as its column holds it, to put back.
    struct CellValue {
        long double real = 0;
        std::int32_t integer = 0;
        QString text;
    };
    static CellValue Capture(const TColumn& column, int row);
    static void Restore(TColumn& column, int row, const CellValue& value);
    void TakeSnapshot();
    void RestoreSnapshot();

    QChartView* m_chart = nullptr;
    QLineSeries* m_series1 = nullptr;
    QLineSeries* m_series2 = nullptr;
    QCategoryAxis* m_bottom_axis = nullptr;
    QCategoryAxis* m_left_axis = nullptr;
    QLabel* m_file_name_label;
    QLineEdit* m_file_name_edit;
    QPushButton* m_btn_browse;
    QPushButton* m_btn_edit;
    QPushButton* m_btn_read;
    QPushButton* m_btn_clip;
    QPushButton* m_btn_ok;
    QPushButton* m_btn_cancel;

    bool m_drawing_suspended = false;
    // Size of the block of file controls at the last layout.
    QSize m_file_controls;
    // The rows as the window found them, for "Cancel".
    int m_snapshot_rows = 0;
    std::vector<std::vector<CellValue>> m_snapshot;
};
