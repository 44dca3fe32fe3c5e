// The charted table editor: the graph above the grid, filling the table from a value file or the
// clipboard, and opening the value file in the text editor.
#include "TTableChartForm.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "ChartAxisFormat.h"
#include "NumberFormat.h"
#include "TGridTableChart.h"
#include "TStringGrid.h"
#include "UserPrompts.h"
#include "ValueLines.h"

namespace {

// Rows shown at first when the graph takes the upper part of the window.
constexpr int kInitialRowsWithGraph = 5;
// Digits of the number text a value read from a file or the clipboard is stored through.
constexpr int kStoredDigits = 15;
constexpr int kLineWidth = 2;
constexpr int kMarkerSize = 9;

const QString kFileFilter =
    QStringLiteral("Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*");

TTableChartForm::TextEditorLauncher& Launcher() {
    static TTableChartForm::TextEditorLauncher launcher;
    return launcher;
}

bool OpenWithDesktop(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

// Point markers drawn as images, so that each series keeps its own shape at any size.
QImage Marker(const QColor& color, bool diamond) {
    const int size = 4 * kMarkerSize;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(140), 2));
    painter.setBrush(color);
    const double c = size / 2.0;
    const double r = size / 2.0 - 2;
    if (diamond) {
        const QPointF corners[] = {{c, c - r}, {c + r, c}, {c, c + r}, {c - r, c}};
        painter.drawPolygon(corners, 4);
    } else {
        painter.drawRect(QRectF(c - 0.75 * r, c - 0.75 * r, 1.5 * r, 1.5 * r));
    }
    return image;
}

// A cell as a real, whatever kind of number its column holds.
double CellReal(const TColumn& column, int row) {
    switch (column.Kind()) {
        case kFloatColumn:
            return static_cast<double>(column.GetFloat(row));
        case kIntColumn:
        case kEnumColumn:
            return column.GetInteger(row);
        default:
            return 0;
    }
}

// Text of a value file: the encoding its byte-order mark names, else UTF-8; a mark is not text.
QString DecodeFile(const QByteArray& data) {
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(data);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    return decoder.decode(data);
}

// The scale and its tick labels, written by the program: the platform's own labels cannot drop
// trailing zeros tick by tick and show the rounding noise of its tick arithmetic ("-0.0",
// "6.8E-21") where a tick should read 0.
void ApplyScale(QCategoryAxis* axis, const ChartAxisFormat::Scale& scale) {
    const QStringList old_labels = axis->categoriesLabels();
    for (const QString& label : old_labels) {
        axis->remove(label);
    }
    axis->setStartValue(scale.minimum);
    axis->setRange(scale.minimum, scale.maximum);
    const std::vector<double> values = ChartAxisFormat::TickValues(scale);
    const QStringList labels = ChartAxisFormat::TickLabels(scale, QLocale());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        axis->append(labels.at(i), values[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

// ---- Creation

TTableChartForm* TTableChartForm::Create(TGridTable& table, bool modal) {
    return static_cast<TTableChartForm*>(
        CreatePlaced(table, modal, [&table](Placement placement, QWidget* parent, bool m) {
            return new TTableChartForm(table, m, placement, parent);
        }));
}

void TTableChartForm::SetTextEditorLauncher(TextEditorLauncher launcher) {
    Launcher() = std::move(launcher);
}

TTableChartForm::TTableChartForm(TGridTable& table, bool modal, Placement placement,
                                 QWidget* parent)
    : TTableForm(table, modal, placement, parent),
      m_file_name_label(new QLabel(QStringLiteral("File Name:"), this)),
      m_file_name_edit(new QLineEdit(this)),
      m_btn_browse(new QPushButton(QStringLiteral("Browse"), this)),
      m_btn_edit(new QPushButton(QStringLiteral("View/Edit File"), this)),
      m_btn_read(new QPushButton(QStringLiteral("Read values from File"), this)),
      m_btn_clip(new QPushButton(QStringLiteral("Paste values from  Clipboard (text)"), this)),
      m_btn_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_btn_cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("TableChartForm"));
    m_file_name_label->setObjectName(QStringLiteral("FileNameLabel"));
    m_file_name_edit->setObjectName(QStringLiteral("FileNameEdit"));
    m_btn_browse->setObjectName(QStringLiteral("BtnBrowse"));
    m_btn_edit->setObjectName(QStringLiteral("BtnEdit"));
    m_btn_read->setObjectName(QStringLiteral("BtnRead"));
    m_btn_clip->setObjectName(QStringLiteral("BtnClip"));
    m_btn_ok->setObjectName(QStringLiteral("BtnOK"));
    m_btn_cancel->setObjectName(QStringLiteral("BtnCancel"));
    CreateChart();

    const bool files = OffersFiles();
    for (QWidget* control :
         {static_cast<QWidget*>(m_file_name_label), static_cast<QWidget*>(m_file_name_edit),
          static_cast<QWidget*>(m_btn_browse), static_cast<QWidget*>(m_btn_edit),
          static_cast<QWidget*>(m_btn_read), static_cast<QWidget*>(m_btn_clip)}) {
        control->setVisible(files);
    }
    m_btn_ok->setVisible(HasOKCancel());
    m_btn_cancel->setVisible(HasOKCancel());
    m_chart->setVisible(ShowsGraph());

    connect(m_btn_browse, &QPushButton::clicked, this,
            [this] { Guarded([this] { BtnBrowseClick(); }); });
    connect(m_btn_edit, &QPushButton::clicked, this,
            [this] { Guarded([this] { BtnEditClick(); }); });
    connect(m_btn_read, &QPushButton::clicked, this,
            [this] { Guarded([this] { BtnReadClick(); }); });
    connect(m_btn_clip, &QPushButton::clicked, this,
            [this] { Guarded([this] { BtnClipClick(); }); });
    connect(m_btn_ok, &QPushButton::clicked, this, [this] { Guarded([this] { BtnOKClick(); }); });
    connect(m_btn_cancel, &QPushButton::clicked, this,
            [this] { Guarded([this] { BtnCancelClick(); }); });
    // A name typed into the field is checked as well, not only one chosen with "Browse".
    connect(m_file_name_edit, &QLineEdit::textChanged, this, [this] { UpdateFileButtons(); });

    Grid()->installEventFilter(this);
    Grid()->InplaceEditor()->installEventFilter(this);
}

void TTableChartForm::CreateChart() {
    auto* chart = new QChart();
    chart->setTitle(QString());
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    m_series1 = new QLineSeries(chart);
    m_series2 = new QLineSeries(chart);
    const QColor colors[] = {QColor(0x1f, 0x4e, 0xb4), QColor(0xc8, 0x32, 0x28)};
    QLineSeries* const series[] = {m_series1, m_series2};
    for (int i = 0; i < 2; ++i) {
        QPen pen(colors[i]);
        pen.setWidth(kLineWidth);
        series[i]->setPen(pen);
        series[i]->setColor(colors[i]);
        series[i]->setLightMarker(Marker(colors[i], i == 0));
        series[i]->setMarkerSize(kMarkerSize);
        chart->addSeries(series[i]);
    }
    m_series2->setVisible(false);

    m_bottom_axis = new QCategoryAxis(chart);
    m_left_axis = new QCategoryAxis(chart);
    // Titles and labels a little smaller than the window's text: the graph is small.
    QFont label_font = font();
    label_font.setPointSizeF(std::max(1.0, font().pointSizeF() - 1));
    const QFont title_font = label_font;
    for (QCategoryAxis* axis : {m_bottom_axis, m_left_axis}) {
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setTruncateLabels(false);  // the number of ticks is chosen so that labels fit
        axis->setTitleFont(title_font);
        axis->setLabelsFont(label_font);
    }
    chart->addAxis(m_bottom_axis, Qt::AlignBottom);
    chart->addAxis(m_left_axis, Qt::AlignLeft);
    for (QLineSeries* s : series) {
        s->attachAxis(m_bottom_axis);
        s->attachAxis(m_left_axis);
    }
    chart->legend()->setVisible(false);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(label_font);

    m_chart = new QChartView(chart, this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setFrameShape(QFrame::NoFrame);
    m_chart->viewport()->installEventFilter(this);
    m_chart->resize(kChartWidth, kChartHeight);
}

// ---- The table's settings

TGridTableChart* TTableChartForm::ChartTable() const {
    return dynamic_cast<TGridTableChart*>(Table());
}

bool TTableChartForm::ShowsGraph() const {
    const TGridTableChart* table = ChartTable();
    return table && table->Graph().ShowGraph;
}

bool TTableChartForm::OffersFiles() const {
    const TGridTableChart* table = ChartTable();
    return table && table->GetDataFromFile();
}

bool TTableChartForm::HasOKCancel() const {
    const TGridTableChart* table = ChartTable();
    return table && table->GetDataFromFile() && table->OKCancelButtons();
}

// ---- Showing, refreshing and layout

void TTableChartForm::FormShow() {
    TTableForm::FormShow();
    if (HasOKCancel()) {
        TakeSnapshot();
    }
    DrawGraph();
}

void TTableChartForm::Refresh() {
    TTableForm::Refresh();
    DrawGraph();
}

void TTableChartForm::CellChanged(int column, int row) {
    TTableForm::CellChanged(column, row);
    // Every stored entry shows in the curve at once.
    DrawGraph();
}

int TTableChartForm::InitialVisibleRows() const {
    return ShowsGraph() ? kInitialRowsWithGraph : kMaxInitialRows;
}

int TTableChartForm::GridTop() const {
    return ShowsGraph() ? Margin() + kChartHeight + Margin() : Margin();
}

void TTableChartForm::LayoutBelowButtons(int& bottom, int& right) {
    const int m = Margin();
    if (ShowsGraph()) {
        right = std::max(right, m + kChartWidth);
    }
    UpdateFileButtons();
    if (!OffersFiles()) {
        m_file_controls = QSize();
        return;
    }
    // Buttons of one height; each as wide as its caption needs.
    int button_height = 0;
    for (QPushButton* button :
         {m_btn_browse, m_btn_edit, m_btn_read, m_btn_clip, m_btn_ok, m_btn_cancel}) {
        button_height = std::max(button_height, button->sizeHint().height());
    }
    auto place = [&](QPushButton* button, int x, int y) {
        button->setGeometry(x, y, button->sizeHint().width(), button_height);
    };

    // The name on one line: the label, and the field as far as the right edge of the buttons.
    const int top = bottom + m;
    const QSize label = m_file_name_label->sizeHint();
    const int field_height = m_file_name_edit->sizeHint().height();
    const int line_height = std::max(label.height(), field_height);
    const int buttons_top = top + line_height + m;
    place(m_btn_browse, m, buttons_top);
    place(m_btn_edit, m_btn_browse->geometry().right() + 1 + m, buttons_top);
    place(m_btn_read, m_btn_edit->geometry().right() + 1 + m, buttons_top);
    const int row_right = m_btn_read->geometry().right() + 1;
    m_file_name_label->setGeometry(m, top + (line_height - label.height()) / 2, label.width(),
                                   label.height());
    const int field_left = m_file_name_label->geometry().right() + 1 + m;
    m_file_name_edit->setGeometry(field_left, top + (line_height - field_height) / 2,
                                  std::max(row_right - field_left, m), field_height);

    // The paste button under "Read values from File", flush with its right edge.
    const int clip_top = buttons_top + button_height + m;
    place(m_btn_clip, std::max(m, row_right - m_btn_clip->sizeHint().width()), clip_top);
    int block_bottom = m_btn_clip->geometry().bottom() + 1;
    int block_right = std::max(row_right, m_btn_clip->geometry().right() + 1);
    if (HasOKCancel()) {
        const int ok_top = block_bottom + m;
        place(m_btn_cancel, block_right - m_btn_cancel->sizeHint().width(), ok_top);
        place(m_btn_ok, m_btn_cancel->geometry().left() - m - m_btn_ok->sizeHint().width(), ok_top);
        block_bottom = m_btn_cancel->geometry().bottom() + 1;
    }
    m_file_controls = QSize(block_right - m, block_bottom - top);
    bottom = block_bottom;
    right = std::max(right, block_right);
}

void TTableChartForm::LayoutFinished(QSize client) {
    if (ShowsGraph()) {
        const int m = Margin();
        const int width = std::max(kChartWidth, client.width() - 2 * m);
        const bool resized = width != m_chart->width();
        m_chart->setGeometry(m, m, width, kChartHeight);
        if (resized) {
            DrawGraph();  // the bottom axis may take more or fewer ticks
        }
    }
}

TableFormLayout::SnapInput TTableChartForm::SnapInputFor(QSize proposed,
                                                         TableFormLayout::Edges dragged) const {
    TableFormLayout::SnapInput in = TTableForm::SnapInputFor(proposed, dragged);
    // The graph keeps its height and at least its width; the file controls keep their block.
    if (ShowsGraph()) {
        in.extra_height += kChartHeight + Margin();
        in.extra_width = std::max(in.extra_width, kChartWidth);
    }
    if (OffersFiles() && m_file_controls.isValid()) {
        in.extra_height += Margin() + m_file_controls.height();
        in.extra_width = std::max(in.extra_width, m_file_controls.width());
    }
    return in;
}

void TTableChartForm::UpdateFileButtons() {
    const bool exists = QFileInfo(m_file_name_edit->text()).isFile();
    m_btn_edit->setEnabled(exists);
    m_btn_read->setEnabled(exists);
}

// ---- The graph

void TTableChartForm::DrawGraph() {
    const TGridTableChart* table = ChartTable();
    if (m_drawing_suspended || !table || !table->Graph().ShowGraph) {
        return;
    }
    const TGraphParameters& graph = table->Graph();
    const int columns = table->ColumnCount();
    const int rows = table->RowCount();
    if (graph.XColumn < 0 || graph.XColumn >= columns || graph.YColumn < 0 ||
        graph.YColumn >= columns) {
        m_series1->clear();
        m_series2->clear();
        return;
    }
    const TColumn& x_column = table->Columns(graph.XColumn);
    const TColumn& y_column = table->Columns(graph.YColumn);
    // A table of three columns with its curve in columns 0 and 1 draws columns 0 and 2 as well.
    const bool second = columns == 3 && graph.XColumn == 0 && graph.YColumn == 1;

    QList<QPointF> points1;
    QList<QPointF> points2;
    for (int r = 0; r < rows; ++r) {
        points1.append(QPointF(CellReal(x_column, r), CellReal(y_column, r)));
        if (second) {
            points2.append(QPointF(CellReal(table->Columns(0), r), CellReal(table->Columns(2), r)));
        }
    }

    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    bool constant = rows > 1;
    bool any = false;
    for (const QList<QPointF>* points : {&points1, &points2}) {
        for (const QPointF& p : *points) {
            x_min = any ? std::min(x_min, p.x()) : p.x();
            x_max = any ? std::max(x_max, p.x()) : p.x();
            y_min = any ? std::min(y_min, p.y()) : p.y();
            y_max = any ? std::max(y_max, p.y()) : p.y();
            any = true;
            constant = constant && p.y() == points1.first().y();
        }
    }
    ChartAxisFormat::Scale y_scale;
    if (constant) {
        // A horizontal line would lie on the axis' edge: the second point is lifted by a
        // thousandth and the axis fixed around the value.
        const double v = points1.first().y();
        points1[1].setY(v * 1.001);
        y_scale = ChartAxisFormat::ConstantScale(v);
    } else {
        y_scale = ChartAxisFormat::AutoScale(y_min, y_max);
    }
    const ChartAxisFormat::Scale x_scale = HorizontalScale(x_min, x_max, y_scale);

    m_series1->replace(points1);
    m_series2->replace(points2);
    m_series2->setVisible(second);
    if (second) {
        m_series1->setName(table->Columns(1).GetCaptionLine(0));
        m_series2->setName(table->Columns(2).GetCaptionLine(0));
    } else {
        m_series1->setName(QString());
        m_series2->setName(QString());
    }
    m_chart->chart()->legend()->setVisible(second);

    // The blanks that widen a grid column would only push the title off centre.
    m_bottom_axis->setTitleText(x_column.GetCaptionLine(0).trimmed());
    m_left_axis->setTitleText(y_column.GetCaptionLine(0).trimmed());
    m_bottom_axis->setReverse(table->InvertedXAxis());
    m_left_axis->setReverse(table->InvertedYAxis());
    ApplyScale(m_bottom_axis, x_scale);
    ApplyScale(m_left_axis, y_scale);
    KeepEndLabelsInside();
}

ChartAxisFormat::Scale TTableChartForm::HorizontalScale(double minimum, double maximum,
                                                        const ChartAxisFormat::Scale& vertical) {
    // The plot area is the graph less the vertical axis' labels and title and the margins.
    const QFontMetrics labels(m_bottom_axis->labelsFont());
    const QFontMetrics title(m_left_axis->titleFont());
    int left_labels = 0;
    for (const QString& label : ChartAxisFormat::TickLabels(vertical, QLocale())) {
        left_labels = std::max(left_labels, labels.horizontalAdvance(label));
    }
    const int plot_width = m_chart->width() - left_labels - title.height() - 4 * labels.height();
    // Fewer ticks where the labels of more would crowd each other, as long exponent forms do.
    ChartAxisFormat::Scale scale;
    for (int preferred = 5; preferred >= 2; --preferred) {
        scale = ChartAxisFormat::AutoScale(minimum, maximum, preferred);
        int widest = 0;
        for (const QString& label : ChartAxisFormat::TickLabels(scale, QLocale())) {
            widest = std::max(widest, labels.horizontalAdvance(label));
        }
        if ((widest + labels.height()) * (scale.tick_count - 1) <= plot_width) {
            break;
        }
    }
    return scale;
}

void TTableChartForm::KeepEndLabelsInside() {
    // The labels of the axes' last ticks stand half beyond the plot area, at its top and at its
    // right; the chart leaves no room for them on its own.
    const QFontMetrics metrics(m_bottom_axis->labelsFont());
    const QStringList labels = m_bottom_axis->categoriesLabels();
    const QString right_label = labels.isEmpty()
                                    ? QString()
                                    : (m_bottom_axis->isReverse() ? labels.first() : labels.last());
    const int top = metrics.height() / 2 + 2;
    const int right = metrics.horizontalAdvance(right_label) / 2 + 4;
    m_chart->chart()->setMargins(QMargins(2, top, right, 2));
}

bool TTableChartForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease &&
        (watched == Grid() || watched == Grid()->InplaceEditor())) {
        GridKeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::MouseButtonRelease && watched == m_chart->viewport()) {
        FormClick();
    }
    return TTableForm::eventFilter(watched, event);
}

void TTableChartForm::GridKeyUp(int key) {
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        Guarded([this] { DrawGraph(); });
    }
}

void TTableChartForm::mouseReleaseEvent(QMouseEvent* event) {
    TTableForm::mouseReleaseEvent(event);
    FormClick();
}

void TTableChartForm::FormClick() {
    Guarded([this] { DrawGraph(); });
}

// ---- Values from a file or the clipboard

void TTableChartForm::BtnBrowseClick() {
    UserPrompts::FileRequest request;
    request.filter = kFileFilter;
    request.proposed = m_file_name_edit->text();
    request.must_exist = true;
    if (const std::optional<UserPrompts::FileAnswer> answer =
            UserPrompts::OpenFile(this, request)) {
        m_file_name_edit->setText(answer->file);
    }
    UpdateFileButtons();
}

void TTableChartForm::BtnEditClick() {
    const QString file = m_file_name_edit->text();
    const TextEditorLauncher& launcher = Launcher();
    const bool started = launcher ? launcher(file) : OpenWithDesktop(file);
    if (!started) {
        Report(QStringLiteral("An error occurred in running the Word Processor"));
    }
}

void TTableChartForm::BtnReadClick() {
    if (!Table()) {
        return;
    }
    // The file first: one that cannot be read leaves everything as it was, the entry being typed
    // included.
    QFile file(m_file_name_edit->text());
    if (!file.open(QIODevice::ReadOnly)) {
        Report(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Report(file.errorString());
        return;
    }
    if (CommitBeforeCommand()) {
        FillFromText(DecodeFile(bytes));
    }
}

void TTableChartForm::BtnClipClick() {
    if (!Table()) {
        return;
    }
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* mime = clipboard->mimeData();
    if (!mime || !mime->hasText()) {
        Report(QStringLiteral("There is no text on the Clipboard"));
        return;
    }
    const QString text = clipboard->text();
    if (CommitBeforeCommand()) {
        FillFromText(text);
    }
}

void TTableChartForm::FillFromText(const QString& text) {
    TGridTable* table = Table();
    if (!table) {
        return;
    }
    const std::vector<std::vector<long double>> rows =
        ValueLines::ValueRows(ValueLines::SplitLines(text), table->ColumnCount(), table->MaxRows(),
                              LocaleDecimalSeparator());
    if (rows.empty()) {
        return;
    }
    {
        const QScopedValueRollback<bool> quiet(m_drawing_suspended, true);
        // The values replace the user's data: the problem has changed even where no row was added.
        table->SetChanged(true);
        int filled = 0;
        for (const std::vector<long double>& values : rows) {
            const bool added = filled >= table->RowCount();
            if (added) {
                AddRow();
            }
            if (!Table() || filled >= table->RowCount()) {
                break;
            }
            try {
                FillRow(filled, values, added);
            } catch (...) {
                m_drawing_suspended = false;
                DrawGraph();
                throw;
            }
            ++filled;
        }
        // The rows below the last one filled go, but never below the table's least number.
        while (Table() && table->RowCount() > filled && table->RowCount() > table->MinRows()) {
            DeleteRow(filled);
        }
    }
    DrawGraph();
}

void TTableChartForm::FillRow(int row, const std::vector<long double>& values, bool added) {
    TGridTable& table = *Table();
    const QChar separator = LocaleDecimalSeparator();
    std::vector<CellValue> before;
    for (std::size_t c = 0; c < values.size(); ++c) {
        TColumn& column = table.Columns(static_cast<int>(c));
        before.push_back(Capture(column, row));
        try {
            column.SetText(row, FormatGeneral(values[c], kStoredDigits, separator));
        } catch (const EAssignError&) {
            // The line did not become a row: its cells stored so far are put back, and a row
            // added for it goes again.
            for (std::size_t k = 0; k < c; ++k) {
                Restore(table.Columns(static_cast<int>(k)), row, before[k]);
            }
            if (added) {
                DeleteRow(row);
            }
            throw;
        }
    }
}

TTableChartForm::CellValue TTableChartForm::Capture(const TColumn& column, int row) {
    CellValue value;
    switch (column.Kind()) {
        case kFloatColumn:
            value.real = column.GetFloat(row);
            break;
        case kIntColumn:
        case kEnumColumn:
            value.integer = column.GetInteger(row);
            break;
        case kStringColumn:
            value.text = column.GetText(row);
            break;
        default:
            break;
    }
    return value;
}

void TTableChartForm::Restore(TColumn& column, int row, const CellValue& value) {
    switch (column.Kind()) {
        case kFloatColumn:
            column.SetFloat(row, value.real);
            break;
        case kIntColumn:
        case kEnumColumn:
            column.SetInteger(row, value.integer);
            break;
        case kStringColumn:
            column.SetText(row, value.text);
            break;
        default:
            break;
    }
}

// ---- OK and Cancel

void TTableChartForm::TakeSnapshot() {
    const TGridTable* table = Table();
    m_snapshot.clear();
    m_snapshot_rows = table->RowCount();
    for (int c = 0; c < table->ColumnCount(); ++c) {
        std::vector<CellValue> cells;
        for (int r = 0; r < m_snapshot_rows; ++r) {
            cells.push_back(Capture(table->Columns(c), r));
        }
        m_snapshot.push_back(std::move(cells));
    }
}

void TTableChartForm::RestoreSnapshot() {
    TGridTable* table = Table();
    if (!table || static_cast<int>(m_snapshot.size()) != table->ColumnCount()) {
        return;
    }
    table->SetRowCount(m_snapshot_rows);
    for (int c = 0; c < table->ColumnCount(); ++c) {
        for (int r = 0; r < m_snapshot_rows; ++r) {
            Restore(table->Columns(c), r,
                    m_snapshot[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
        }
    }
}

void TTableChartForm::BtnOKClick() {
    // Closing stores the entry being typed; a refused one keeps the window open.
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->close();
    } else {
        close();
    }
}

void TTableChartForm::BtnCancelClick() {
    // The rows and values as they were when the window opened; the entry being typed is dropped.
    // Nested tables are not taken back (no charted table that offers these buttons has them).
    RestoreSnapshot();
    CloseEditor();
}
