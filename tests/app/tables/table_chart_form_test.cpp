// The charted table editor on the program's curve tables: which editor a table opens, the graph and
// file controls and their places, the curve drawn, filling a curve from a value file or the
// clipboard and what is refused, the text editor, OK and Cancel, and the snapped size.
#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "TDefinitionStream.h"
#include "TProblemTables.h"
#include "TStringGrid.h"
#include "TTableChartForm.h"
#include "UserPrompts.h"
#include "test_support.h"

namespace {

using Points = QList<QPointF>;

// Fixture for the chart editor tests: SetUp swaps in recording prompt handlers and a fixed locale
// and saves both editor factories, and TearDown restores them, so each test sees prompts as
// entries in messages and file_requests instead of dialogs.
class TableChartFormTest : public ::testing::Test {
  protected:
    // The factories and the locale are saved before anything changes them, so TearDown can put
    // back exactly what was there.
    void SetUp() override {
        TestApplication();
        m_saved_plain = TGridTable::PlainFamily().editor_factory;
        m_saved_chart = TGridTableChart::ChartFamily().editor_factory;
        m_saved_locale = QLocale();
        // A fixed English (United States) locale makes number formatting predictable; the graph
        // test expects axis labels grouped with commas, such as "-2,000".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TTableForm::Install(nullptr);
        UserPrompts::Handlers handlers;
        // Information prompts are recorded rather than shown, so a test can compare their exact
        // text.
        handlers.information = [this](QWidget*, const QString& text) { messages.push_back(text); };
        // The file prompt records the request and answers with open_answer; an empty optional acts
        // as a cancelled dialog, which the Browse test relies on.
        handlers.file = [this](QWidget*, const UserPrompts::FileRequest& request, bool) {
            file_requests.push_back(request);
            return open_answer;
        };
        UserPrompts::Install(handlers);
        // A failed ASSERT here stops the test, because WriteFile needs the temporary directory.
        ASSERT_TRUE(m_dir.isValid());
        // Each test gets its own TProblemTables, so rows set by one test do not carry over to the
        // next.
        tables = std::make_unique<TProblemTables>();
    }

    // Editors are closed while their tables still exist, and Flush then delivers pending deferred
    // deletes, before the global handlers, launcher, locale and factories are restored.
    void TearDown() override {
        if (tables) {
            tables->CloseEditors();
        }
        tables.reset();
        Flush();
        UserPrompts::Install({});
        // The text editor launcher is set through a static call on TTableChartForm, so a stub
        // installed by one test would otherwise stay for later tests.
        TTableChartForm::SetTextEditorLauncher({});
        QLocale::setDefault(m_saved_locale);
        TGridTable::PlainFamily().editor_factory = m_saved_plain;
        TGridTableChart::ChartFamily().editor_factory = m_saved_chart;
    }

    // processEvents does not deliver DeferredDelete events, so they are sent explicitly; windows
    // closed with deleteLater are then gone before the next Open or before a check that Editor()
    // is null.
    static void Flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Show makes the table's editor; the cast checks that it is the chart form. EXPECT_NE does not
    // stop the test, so a null can reach a caller that asserts on it.
    static TTableChartForm* Open(TGridTable& table) {
        table.Show();
        auto* form = dynamic_cast<TTableChartForm*>(table.Editor());
        EXPECT_NE(form, nullptr);
        return form;
    }

    // The p-y curve of the first set, and the moment–EI curve of the first section.
    TGridTable& PyCurve() {
        // One row is set first, so that Cells(1, 0) names a row that exists; that cell holds the
        // nested curve table.
        tables->PYCurves2().SetRowCount(1);
        return *tables->PYCurves2().Cells(1, 0).AsTable();
    }
    TGridTable& MomentCurve() {
        tables->MEICurves2().SetRowCount(1);
        return *tables->MEICurves2().Cells(2, 0).AsTable();
    }

    // The row count is set to the number of given rows. Each value goes in as a float or, for any
    // other column kind, as an integer cut toward zero, so 2.5 would be stored as 2. Cells past a
    // given row's length are left alone.
    static void SetRows(TGridTable& table, const std::vector<std::vector<double>>& rows) {
        table.SetRowCount(static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                TData& cell = table.Cells(static_cast<int>(c), static_cast<int>(r));
                if (table.Columns(static_cast<int>(c)).Kind() == kFloatColumn) {
                    cell.SetAsFloat(rows[r][c]);
                } else {
                    cell.SetAsInteger(static_cast<std::int32_t>(rows[r][c]));
                }
            }
        }
    }

    // Every cell of the table as a real.
    static std::vector<std::vector<double>> Rows(const TGridTable& table) {
        // Values are read from the column storage by kind, not from the cells, giving doubles that
        // compare directly with expected rows.
        std::vector<std::vector<double>> rows;
        for (int r = 0; r < table.RowCount(); ++r) {
            std::vector<double> row;
            for (int c = 0; c < table.ColumnCount(); ++c) {
                const TColumn& column = table.Columns(c);
                row.push_back(column.Kind() == kFloatColumn
                                  ? static_cast<double>(column.GetFloat(r))
                                  : static_cast<double>(column.GetInteger(r)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A charted table of the given columns and graphic parameters, not part of the program.
    static std::unique_ptr<TGridTableChart> MakeTable(const QString& columns) {
        // The table lives outside TProblemTables with a cap of 20 rows and reading from a file
        // switched on. Its columns come from definition text, and the returned unique_ptr owns it
        // until the end of the test's scope.
        auto table = std::make_unique<TGridTableChart>();
        table->SetCaption(QStringLiteral("Test Curve"));
        table->SetMaxRows(20);
        TDefinitionReader reader = TDefinitionReader::FromText(columns);
        table->ReadColumns(reader);
        table->SetGetDataFromFile(true);
        return table;
    }

    // Raw bytes are written, so byte-order marks and line endings reach the reader unchanged.
    // QFile closes when it goes out of scope, before the path is returned.
    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The Read button is enabled only when the field names an existing file, as
    // FileButtonsFollowTheNamedFile shows. A failed ASSERT returns from this helper only.
    static void ReadFile(TTableChartForm* form, const QString& path) {
        form->FileNameEdit()->setText(path);
        ASSERT_TRUE(form->BtnRead()->isEnabled());
        form->BtnRead()->click();
    }

    // The text goes on the system clipboard, which the paste button reads.
    static void Paste(TTableChartForm* form, const QString& text) {
        QApplication::clipboard()->setText(text);
        form->BtnClip()->click();
    }

    // geometry() is relative to the parent widget, and its right() and bottom() are inclusive,
    // which is why the layout checks add one before adding the margin.
    static QRect Box(const QWidget* widget) { return widget->geometry(); }

    // Text of each information prompt, in the order shown.
    std::vector<QString> messages;
    // Each file request the form made, in the order made, so a test can check the filter,
    // must_exist and the proposed name.
    std::vector<UserPrompts::FileRequest> file_requests;
    // Answer to the next file request; reset it to make Browse act as cancelled.
    std::optional<UserPrompts::FileAnswer> open_answer;
    std::unique_ptr<TProblemTables> tables;

  private:
    TTableEditorFactory m_saved_plain;
    TTableEditorFactory m_saved_chart;
    QLocale m_saved_locale;
    // Holds every file WriteFile makes for the test.
    QTemporaryDir m_dir;
};

}  // namespace

// ---- Which editor, and what it shows

TEST_F(TableChartFormTest, ChartedTablesOpenTheChartEditorAndPlainTablesTheGridEditor) {
    // The curve set is itself a charted table, so it opens the chart form as well.
    TGridTableChart& sets = tables->PYCurves2();
    TTableChartForm* set_form = Open(sets);
    ASSERT_NE(set_form, nullptr);
    // The curve of a set opens from its button, in a charted editor of its own.
    qobject_cast<QPushButton*>(sets.Columns(1).Controls(0))->click();
    TGridTable* curve = sets.Cells(1, 0).AsTable();
    ASSERT_NE(dynamic_cast<TTableChartForm*>(curve->Editor()), nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(curve->Editor())->windowTitle(),
              QStringLiteral("External p-y Curve  1"));

    // A table outside the charted family must get the grid editor. The second check shows that it
    // is not the chart form.
    TGridTable& pile = tables->PileSect();
    pile.Show();
    ASSERT_NE(dynamic_cast<TTableForm*>(pile.Editor()), nullptr);
    EXPECT_EQ(dynamic_cast<TTableChartForm*>(pile.Editor()), nullptr);
}

TEST_F(TableChartFormTest, ACurveSetShowsThePlainGridWithoutGraphOrFileControls) {
    TGridTableChart& sets = tables->PYCurves2();
    // Twelve rows, two more than the ten the set's grid shows, so the visible count is capped
    // rather than equal to the row count.
    sets.SetRowCount(12);
    TTableChartForm* form = Open(sets);
    const int m = form->Margin();
    EXPECT_FALSE(form->Chart1()->isVisible());
    EXPECT_EQ(form->Grid()->pos(), QPoint(m, m));
    EXPECT_EQ(form->VisibleRows(), 10);
    for (QWidget* control :
         {static_cast<QWidget*>(form->FileNameLabel()), static_cast<QWidget*>(form->FileNameEdit()),
          static_cast<QWidget*>(form->BtnBrowse()), static_cast<QWidget*>(form->BtnEdit()),
          static_cast<QWidget*>(form->BtnRead()), static_cast<QWidget*>(form->BtnClip()),
          static_cast<QWidget*>(form->BtnOK()), static_cast<QWidget*>(form->BtnCancel())}) {
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    }
    // Without graph or file controls, the window ends one margin below the Add button; bottom() +
    // 1 is the first pixel below it.
    EXPECT_EQ(form->height(), form->BtnAdd()->geometry().bottom() + 1 + m);
}

TEST_F(TableChartFormTest, ACurveShowsTheGraphAboveTheGridAndTheFileControlsBelowTheButtons) {
    TGridTable& curve = PyCurve();
    // Thirteen rows, but with the graph above it the grid shows only five.
    curve.SetRowCount(13);
    TTableChartForm* form = Open(curve);
    const int m = form->Margin();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("External p-y Curve  1"));

    // The graph at (M, M), across the window; the grid M below it, with five rows.
    const QRect chart = Box(form->Chart1());
    EXPECT_TRUE(form->Chart1()->isVisible());
    EXPECT_EQ(chart.topLeft(), QPoint(m, m));
    EXPECT_EQ(chart.height(), TTableChartForm::kChartHeight);
    EXPECT_GE(chart.width(), TTableChartForm::kChartWidth);
    EXPECT_EQ(chart.width(), form->width() - 2 * m);
    // The grid starts one margin below the graph's last pixel row.
    EXPECT_EQ(Box(form->Grid()).top(), chart.bottom() + 1 + m);
    EXPECT_EQ(form->VisibleRows(), 5);

    // Captions as the engineer reads them.
    EXPECT_EQ(form->FileNameLabel()->text(), QStringLiteral("File Name:"));
    EXPECT_EQ(form->BtnBrowse()->text(), QStringLiteral("Browse"));
    EXPECT_EQ(form->BtnEdit()->text(), QStringLiteral("View/Edit File"));
    EXPECT_EQ(form->BtnRead()->text(), QStringLiteral("Read values from File"));
    EXPECT_EQ(form->BtnClip()->text(), QStringLiteral("Paste values from  Clipboard (text)"));
    EXPECT_FALSE(form->BtnOK()->isVisible());
    EXPECT_FALSE(form->BtnCancel()->isVisible());

    // Below the row buttons: the name line; the three buttons side by side, M apart; the paste
    // button flush right under "Read values from File"; then the help text.
    const QRect label = Box(form->FileNameLabel());
    const QRect field = Box(form->FileNameEdit());
    const QRect browse = Box(form->BtnBrowse());
    const QRect edit = Box(form->BtnEdit());
    const QRect read = Box(form->BtnRead());
    const QRect clip = Box(form->BtnClip());
    // The label and the field are centred on each other, and either may be the taller, so the
    // higher top of the two is what sits one margin below the row buttons.
    EXPECT_EQ(std::min(label.top(), field.top()), Box(form->BtnAdd()).bottom() + 1 + m);
    EXPECT_EQ(label.left(), m);
    EXPECT_NEAR(label.center().y(), field.center().y(), 1);
    EXPECT_GT(field.left(), label.right());
    // The field stretches to the right edge of the Read button, which lines up with the paste
    // button below it.
    EXPECT_EQ(field.right(), read.right());
    EXPECT_EQ(browse.left(), m);
    EXPECT_EQ(browse.top(), std::max(label.bottom(), field.bottom()) + 1 + m);
    EXPECT_EQ(edit.top(), browse.top());
    EXPECT_EQ(read.top(), browse.top());
    EXPECT_EQ(edit.left(), browse.right() + 1 + m);
    EXPECT_EQ(read.left(), edit.right() + 1 + m);
    EXPECT_EQ(clip.right(), read.right());
    EXPECT_EQ(clip.top(), read.bottom() + 1 + m);
    // Each control and the graph stay a full margin inside the right edge; width() - 1 is the last
    // pixel column.
    for (const QRect& box : {label, field, browse, edit, read, clip, chart}) {
        EXPECT_LE(box.right() + m, form->width() - 1);
    }
    const QRect comments = Box(form->LblComments());
    EXPECT_EQ(comments.top(), clip.bottom() + 1 + m);
    // The window ends one margin below the help text.
    EXPECT_EQ(form->height(), comments.bottom() + 1 + m);

    // With an empty name the file buttons are disabled; the others are not.
    EXPECT_FALSE(form->BtnEdit()->isEnabled());
    EXPECT_FALSE(form->BtnRead()->isEnabled());
    EXPECT_TRUE(form->BtnBrowse()->isEnabled());
    EXPECT_TRUE(form->BtnClip()->isEnabled());
}

TEST_F(TableChartFormTest, AShortCurveShowsAllItsRows) {
    TGridTable& curve = MomentCurve();
    curve.SetRowCount(3);
    // Three rows are fewer than the five that fit under the graph, so all three show.
    EXPECT_EQ(Open(curve)->VisibleRows(), 3);
}

TEST_F(TableChartFormTest, FileButtonsFollowTheNamedFile) {
    TTableChartForm* form = Open(PyCurve());
    const QString path = WriteFile(QStringLiteral("curve.txt"), "0 0\n");

    // Browse offers the value files and puts the chosen one in the field.
    open_answer = UserPrompts::FileAnswer{path, 1};
    form->BtnBrowse()->click();
    ASSERT_EQ(file_requests.size(), 1u);
    // The filter lists description and pattern pairs separated by bars: text files, data files,
    // then all files.
    EXPECT_EQ(
        file_requests[0].filter,
        QStringLiteral("Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*"));
    EXPECT_TRUE(file_requests[0].must_exist);
    EXPECT_EQ(form->FileNameEdit()->text(), path);
    EXPECT_TRUE(form->BtnEdit()->isEnabled());
    EXPECT_TRUE(form->BtnRead()->isEnabled());

    // A cancelled dialog keeps the name; the dialog starts from it.
    open_answer.reset();
    form->BtnBrowse()->click();
    EXPECT_EQ(file_requests[1].proposed, path);
    EXPECT_EQ(form->FileNameEdit()->text(), path);

    // A typed name of no file, or of a folder, disables them again.
    for (const QString& name : {path + QStringLiteral(".missing"), QFileInfo(path).path()}) {
        form->FileNameEdit()->setText(name);
        EXPECT_FALSE(form->BtnEdit()->isEnabled());
        EXPECT_FALSE(form->BtnRead()->isEnabled());
    }
}

// ---- Reading values from a file

TEST_F(TableChartFormTest, AHeaderLineAndLinesOfOtherCountsAreSkipped) {
    TGridTable& curve = PyCurve();
    TTableChartForm* form = Open(curve);
    // The changed flag is cleared after opening, so IsChanged afterwards shows the effect of the
    // read alone.
    curve.ResetChanged();
    // Of five lines, the words of the header and the three-number line are skipped. "1.0, -500" is
    // taken, so a comma may separate values. That leaves three rows.
    const QString path = WriteFile(QStringLiteral("curve.txt"),
                                   "Deflection (in)  Resistance (lbs/in)\r\n"
                                   "-1.0  500\r\n"
                                   "-0.5  250  7\r\n"
                                   "0  0\r\n"
                                   "1.0, -500\r\n");
    ReadFile(form, path);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Rows(curve), (std::vector<std::vector<double>>{{-1, 500}, {0, 0}, {1, -500}}));
    EXPECT_TRUE(curve.IsChanged());
    // The grid and the graph show the new rows.
    EXPECT_EQ(form->Grid()->RowCount(), 1 + 3);
    EXPECT_EQ(form->Grid()->Cell(2, 3), QStringLiteral("-500"));
    EXPECT_EQ(form->Series1()->points(), (Points{{-1, 500}, {0, 0}, {1, -500}}));
}

// Value files saved by the usual editors: a byte-order mark is no part of the first line.
TEST_F(TableChartFormTest, ValueFilesInTheEncodingsEditorsSave) {
    // The same two lines in three forms: plain UTF-8, UTF-8 after its byte-order mark, and UTF-16
    // little-endian after the FF FE mark. Each must yield the same two rows.
    const QString text = QStringLiteral("-1 5\r\n1 -5\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"Plain", text.toUtf8()},
        {"Utf8WithMark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"Utf16WithMark",
         QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE).encode(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGridTable& curve = PyCurve();
        // Three zero rows are set before each read, so a correct read shrinks the curve to two.
        SetRows(curve, {{0, 0}, {0, 0}, {0, 0}});
        TTableChartForm* form = Open(curve);
        ReadFile(form, WriteFile(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(Rows(curve), (std::vector<std::vector<double>>{{-1, 5}, {1, -5}}));
        // The editor is closed and flushed, so it is destroyed before the next case opens one.
        curve.CloseEditor();
        Flush();
    }
}

TEST_F(TableChartFormTest, FiveValueLinesIntoEightRowsLeaveFive) {
    TGridTable& curve = PyCurve();
    // Eight rows before a five-line read: the three left over are deleted.
    SetRows(curve, {{-9, 9}, {-8, 8}, {-7, 7}, {-6, 6}, {-5, 5}, {-4, 4}, {-3, 3}, {-2, 2}});
    TTableChartForm* form = Open(curve);
    ReadFile(form, WriteFile(QStringLiteral("five.txt"), "-2 200\n-1 100\n0 0\n1 -100\n2 -200"));
    EXPECT_EQ(Rows(curve), (std::vector<std::vector<double>>{
                               {-2, 200}, {-1, 100}, {0, 0}, {1, -100}, {2, -200}}));
    EXPECT_EQ(form->Grid()->RowCount(), 1 + 5);
    // Deleting stops where "Delete Row" would: a p-y curve keeps two points at least, here the
    // one read and the last one before.
    ReadFile(form, WriteFile(QStringLiteral("one.txt"), "-1 150\n"));
    EXPECT_EQ(Rows(curve), (std::vector<std::vector<double>>{{-1, 150}, {2, -200}}));
}

TEST_F(TableChartFormTest, ACurveTakesAtMostSeventeenPoints) {
    TGridTable& curve = PyCurve();
    TTableChartForm* form = Open(curve);
    QByteArray content;
    // Twenty lines, from (1, -10) to (20, -200).
    for (int i = 1; i <= 20; ++i) {
        content += QByteArray::number(i) + " " + QByteArray::number(-10 * i) + "\n";
    }
    ReadFile(form, WriteFile(QStringLiteral("twenty.txt"), content));
    ASSERT_EQ(curve.RowCount(), 17);
    // The last row kept is the seventeenth line, so the reading stops at the cap and the lines
    // after it are dropped.
    EXPECT_EQ(Rows(curve).back(), (std::vector<double>{17, -170}));
    // At the cap, Add Row is disabled.
    EXPECT_FALSE(form->BtnAdd()->isEnabled());
    // Rows were added as by "Add Row": the grid shows ten of them, the last one among them.
    EXPECT_EQ(form->VisibleRows(), 10);
    // Top row 1 + 17 - 10 = 8 in grid rows, with the header as row 0. The last of the ten visible
    // rows is then row 17, the last point.
    EXPECT_EQ(form->Grid()->TopRow(), 1 + 17 - 10);
}

TEST_F(TableChartFormTest, AFileThatCannotBeOpenedChangesNothing) {
    TGridTable& curve = PyCurve();
    SetRows(curve, {{-1, 5}, {1, -5}});
    TTableChartForm* form = Open(curve);
    curve.ResetChanged();
    const QString path = WriteFile(QStringLiteral("gone.txt"), "0 0\n");
    form->FileNameEdit()->setText(path);
    ASSERT_TRUE(form->BtnRead()->isEnabled());
    // Removed after the button was enabled (by another program, say).
    ASSERT_TRUE(QFile::remove(path));
    // The probe fails the same way the form's open will, so its errorString is the exact message
    // expected.
    QFile probe(path);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    form->BtnRead()->click();
    ASSERT_EQ(messages.size(), 1u);
    // The single message is the QFile error text. Rows and the changed flag stay as they were.
    EXPECT_EQ(messages[0], probe.errorString());
    EXPECT_EQ(Rows(curve), (std::vector<std::vector<double>>{{-1, 5}, {1, -5}}));
    EXPECT_FALSE(curve.IsChanged());
}

// A column that refuses a number ends the reading with its message. The rows filled before stay;
// a line refused half-way is not half stored.
TEST_F(TableChartFormTest, ARefusedNumberEndsTheReadingAndKeepsTheRowsFilledBefore) {
    // A float column and an integer column named Count. The line "25 2.5" puts 2.5 into the
    // integer column, which refuses it.
    const QString columns = QStringLiteral(
        "2 2 ('Load') True False False 'FLOATCOLUMN2' '' 0.0 "
        "1 ('Count') True False 0 0 100 True False 0 1 0 0");
    const QString path = WriteFile(QStringLiteral("counts.txt"), "10 1\n25 2.5\n30 3\n");
    {
        SCOPED_TRACE("refused in an existing row");
        auto table = MakeTable(columns);
        SetRows(*table, {{70, 7}, {80, 8}, {90, 9}});
        ReadFile(Open(*table), path);
        EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("Entry must be an integer.")}));
        // The first line filled row 0. The second was refused, and its 25 did not reach row 1,
        // which still holds {80, 8}. The third line was never read, so row 2 is untouched.
        EXPECT_EQ(Rows(*table), (std::vector<std::vector<double>>{{10, 1}, {80, 8}, {90, 9}}));
    }
    messages.clear();
    {
        SCOPED_TRACE("refused in a row added for it");
        auto table = MakeTable(columns);
        SetRows(*table, {{70, 7}});
        TTableChartForm* form = Open(*table);
        ReadFile(form, path);
        EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("Entry must be an integer.")}));
        // With one row at the start, the row added for the refused line is removed again; grid and
        // table both end with the one row read.
        EXPECT_EQ(Rows(*table), (std::vector<std::vector<double>>{{10, 1}}));
        EXPECT_EQ(form->Grid()->RowCount(), 1 + 1);
    }
}

// ---- Pasting from the clipboard

TEST_F(TableChartFormTest, ColumnsCopiedFromASpreadsheetFillTheCurve) {
    // Four clipboard forms of the same three points: CRLF, LF and CR line breaks, each with a word
    // header that is skipped, and one with no header and no final line break.
    const std::vector<std::vector<double>> expected = {{-1.5, 600}, {0, 0}, {1.5, -600}};
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"CrLf", QStringLiteral("y\tp\r\n-1.5\t600\r\n0\t0\r\n1.5\t-600\r\n")},
        {"Lf", QStringLiteral("y\tp\n-1.5\t600\n0\t0\n1.5\t-600\n")},
        {"Cr", QStringLiteral("y\tp\r-1.5\t600\r0\t0\r1.5\t-600\r")},
        {"LastLineWithoutBreak", QStringLiteral("-1.5\t600\r\n0\t0\r\n1.5\t-600")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGridTable& curve = PyCurve();
        // Four rows of 9s before each paste, so the paste must both overwrite and shrink the curve
        // to three.
        SetRows(curve, {{9, 9}, {9, 9}, {9, 9}, {9, 9}});
        TTableChartForm* form = Open(curve);
        Paste(form, c.text);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Rows(curve), expected);
        curve.CloseEditor();
        Flush();
    }
}

TEST_F(TableChartFormTest, NoTextOnTheClipboardIsSaid) {
    TGridTable& curve = PyCurve();
    SetRows(curve, {{-1, 5}, {1, -5}});
    TTableChartForm* form = Open(curve);
    // The clipboard is cleared, so the button finds no text and says so. The rows stay.
    QApplication::clipboard()->clear();
    form->BtnClip()->click();
    EXPECT_EQ(messages,
              (std::vector<QString>{QStringLiteral("There is no text on the Clipboard")}));
    EXPECT_EQ(Rows(curve), (std::vector<std::vector<double>>{{-1, 5}, {1, -5}}));
}

// ---- The graph

TEST_F(TableChartFormTest, TheCurveIsDrawnWithTitledAxes) {
    TGridTable& curve = PyCurve();
    SetRows(curve, {{-3, 1200}, {-1, 950}, {0, 0}, {1, -950}, {3, -1200}});
    TTableChartForm* form = Open(curve);
    // The series follows the table rows in order, drawn with a two-pixel pen and a marker at each
    // point.
    EXPECT_EQ(form->Series1()->points(),
              (Points{{-3, 1200}, {-1, 950}, {0, 0}, {1, -950}, {3, -1200}}));
    EXPECT_EQ(form->Series1()->pen().width(), 2);
    EXPECT_FALSE(form->Series1()->lightMarker().isNull());
    // A single curve hides the second series and the legend, and sets no chart title.
    EXPECT_FALSE(form->Series2()->isVisible());
    EXPECT_FALSE(form->Chart1()->chart()->legend()->isVisible());
    EXPECT_TRUE(form->Chart1()->chart()->title().isEmpty());

    QCategoryAxis* bottom = form->BottomAxis();
    QCategoryAxis* left = form->LeftAxis();
    EXPECT_EQ(bottom->titleText(), QStringLiteral("Lateral Deflection, y (*) (in)"));
    EXPECT_EQ(left->titleText(), QStringLiteral("Soil Resistance, p (lbs/in)"));
    EXPECT_FALSE(bottom->isReverse());
    EXPECT_FALSE(left->isReverse());
    // The data run from -3 to 3 in x and from -1200 to 1200 in p; the axes reach -4 to 4 and
    // -2,000 to 2,000. The commas come from the locale set in SetUp.
    EXPECT_EQ(bottom->categoriesLabels(), (QStringList{"-4", "-2", "0", "2", "4"}));
    EXPECT_EQ(left->categoriesLabels(), (QStringList{"-2,000", "-1,000", "0", "1,000", "2,000"}));
    EXPECT_DOUBLE_EQ(bottom->min(), -4);
    EXPECT_DOUBLE_EQ(bottom->max(), 4);

    // An entry typed into the grid shows in the curve at once.
    QLineEdit* edit = form->Grid()->InplaceEditor();
    form->Grid()->SelectCell(2, 1);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1100"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form->Series1()->points().first(), QPointF(-3, 1100));
}

TEST_F(TableChartFormTest, InvertedAxesRunReversed) {
    TGridTable& curve = MomentCurve();
    auto& chart = dynamic_cast<TGridTableChart&>(curve);
    // The flag is set before opening, and the form shows it by reversing the bottom axis alone.
    chart.SetInvertedXAxis(true);
    TTableChartForm* form = Open(curve);
    EXPECT_TRUE(form->BottomAxis()->isReverse());
    EXPECT_FALSE(form->LeftAxis()->isReverse());
    EXPECT_EQ(form->BottomAxis()->titleText(), QStringLiteral("Bending moment (lbs-in)"));
    EXPECT_EQ(form->LeftAxis()->titleText(), QStringLiteral("Flexural rigidity (lbs-in^2)"));
    // The editor is closed and the flags are changed, so the form opened next shows the inverted
    // vertical axis instead.
    curve.CloseEditor();
    chart.SetInvertedXAxis(false);
    chart.SetInvertedYAxis(true);
    form = Open(curve);
    EXPECT_FALSE(form->BottomAxis()->isReverse());
    EXPECT_TRUE(form->LeftAxis()->isReverse());
}

TEST_F(TableChartFormTest, ThreeColumnsDrawASecondCurveWithALegend) {
    // Three float columns: the first gives x for both series, the second and third give series 1
    // and 2, named after their column captions.
    auto table = MakeTable(QStringLiteral(
        "3 2 ('Deflection') True False False 'FLOATCOLUMN2' '' 0.0 "
        "2 ('Short-term') True False False 'FLOATCOLUMN2' '' 0.0 "
        "2 ('Long-term') True False False 'FLOATCOLUMN2' '' 0.0 True False 0 1 0 0"));
    SetRows(*table, {{0, 0, 0}, {1, 300, 200}, {2, 400, 4500}});
    TTableChartForm* form = Open(*table);
    EXPECT_EQ(form->Series1()->points(), (Points{{0, 0}, {1, 300}, {2, 400}}));
    EXPECT_TRUE(form->Series2()->isVisible());
    EXPECT_EQ(form->Series2()->points(), (Points{{0, 0}, {1, 200}, {2, 4500}}));
    EXPECT_EQ(form->Series1()->name(), QStringLiteral("Short-term"));
    EXPECT_EQ(form->Series2()->name(), QStringLiteral("Long-term"));
    // With a second curve, the legend is shown.
    EXPECT_TRUE(form->Chart1()->chart()->legend()->isVisible());
    // The vertical axis takes both curves in.
    EXPECT_GE(form->LeftAxis()->max(), 4500);
}

TEST_F(TableChartFormTest, AConstantColumnDrawsANearlyHorizontalLine) {
    TGridTable& curve = MomentCurve();
    // A moment curve whose EI is the same in every row.
    SetRows(curve, {{0, 2.9e10}, {1e6, 2.9e10}, {2e6, 2.9e10}});
    TTableChartForm* form = Open(curve);
    const Points points = form->Series1()->points();
    ASSERT_EQ(points.size(), 3);
    EXPECT_DOUBLE_EQ(points[0].y(), 2.9e10);
    // Only the middle point is lifted, to 2.9e10 × 1.001 = 2.9029e10; the end points stay exact.
    // The axis spans 0.9 to 1.1 times the value, 2.61e10 to 3.19e10.
    EXPECT_DOUBLE_EQ(points[1].y(), 2.9e10 * 1.001);
    EXPECT_DOUBLE_EQ(points[2].y(), 2.9e10);
    EXPECT_DOUBLE_EQ(form->LeftAxis()->min(), 0.9 * 2.9e10);
    EXPECT_DOUBLE_EQ(form->LeftAxis()->max(), 1.1 * 2.9e10);
    // The table keeps its values; only the drawing is lifted.
    EXPECT_EQ(static_cast<double>(curve.Cells(1, 1).AsFloat()), 2.9e10);

    // A new curve of zeros has no ten per cent: its axes still have a range.
    curve.CloseEditor();
    // All zeros give no range to take ten per cent of, so both axes fall back to -1 to 1.
    SetRows(curve, {{0, 0}, {0, 0}});
    form = Open(curve);
    EXPECT_DOUBLE_EQ(form->LeftAxis()->min(), -1);
    EXPECT_DOUBLE_EQ(form->LeftAxis()->max(), 1);
    EXPECT_DOUBLE_EQ(form->BottomAxis()->min(), -1);
    EXPECT_DOUBLE_EQ(form->BottomAxis()->max(), 1);
}

// ---- View/Edit File, OK and Cancel

TEST_F(TableChartFormTest, ViewEditFileStartsTheTextEditorWithTheFile) {
    TTableChartForm* form = Open(PyCurve());
    const QString path = WriteFile(QStringLiteral("curve.txt"), "0 0\n");
    std::vector<QString> started;
    bool succeeds = true;
    // The stub records each file and returns succeeds. Both locals are captured by reference, so
    // setting succeeds to false affects the next click; TearDown clears the launcher.
    TTableChartForm::SetTextEditorLauncher([&](const QString& file) {
        started.push_back(file);
        return succeeds;
    });
    form->FileNameEdit()->setText(path);
    form->BtnEdit()->click();
    EXPECT_EQ(started, (std::vector<QString>{path}));
    EXPECT_TRUE(messages.empty());
    // A failed launch produces one message and nothing else.
    succeeds = false;
    form->BtnEdit()->click();
    EXPECT_EQ(
        messages,
        (std::vector<QString>{QStringLiteral("An error occurred in running the Word Processor")}));
}

TEST_F(TableChartFormTest, CancelPutsTheRowsBackAndOkKeepsThem) {
    const QString columns = QStringLiteral(
        "2 2 ('x') True False False 'FLOATCOLUMN2' '' 0.0 "
        "2 ('y') True False False 'FLOATCOLUMN2' '' 0.0 True False 0 1 0 0");
    // Values separated by spaces, one point per line.
    const QString pasted = QStringLiteral("1 10\n2 20\n3 30\n");
    auto table = MakeTable(columns);
    // OK and Cancel are shown only when the table asks for them, as the curve set test shows them
    // hidden.
    table->SetOKCancelButtons(true);
    SetRows(*table, {{5, 50}});
    TTableChartForm* form = Open(*table);
    EXPECT_TRUE(form->BtnOK()->isVisible());
    EXPECT_TRUE(form->BtnCancel()->isVisible());
    EXPECT_EQ(form->BtnOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form->BtnCancel()->text(), QStringLiteral("Cancel"));
    Paste(form, pasted);
    ASSERT_EQ(table->RowCount(), 3);
    // Cancel closes the editor and restores the single row the table had before the paste.
    form->BtnCancel()->click();
    Flush();
    EXPECT_EQ(table->Editor(), nullptr);
    EXPECT_EQ(Rows(*table), (std::vector<std::vector<double>>{{5, 50}}));

    form = Open(*table);
    Paste(form, pasted);
    // OK closes the editor and keeps the three pasted rows.
    form->BtnOK()->click();
    Flush();
    EXPECT_EQ(table->Editor(), nullptr);
    EXPECT_EQ(Rows(*table), (std::vector<std::vector<double>>{{1, 10}, {2, 20}, {3, 30}}));
}

// ---- Resizing by the user

TEST_F(TableChartFormTest, DraggingTheBottomEdgeSnapsToWholeRowsBelowTheGraph) {
    TGridTable& curve = PyCurve();
    curve.SetRowCount(13);
    TTableChartForm* form = Open(curve);
    // One row step is the row height plus one pixel.
    const int pitch = form->Grid()->RowHeight() + 1;
    const QRect before = form->OuterGeometry();
    const QSize client = form->size();
    // Up by two rows and a bit: two rows fit (5 − 2 − 1); the graph and the file controls keep
    // their places and sizes.
    form->resize(client.width(), client.height() - 2 * pitch - 2);
    // The resize is polled because the visible row count is not updated at once.
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 2; }));
    EXPECT_EQ(form->OuterGeometry(),
              QRect(before.topLeft(), QSize(before.width(), before.height() - 3 * pitch)));
    EXPECT_EQ(form->Chart1()->height(), TTableChartForm::kChartHeight);
    EXPECT_EQ(form->height(), form->LblComments()->geometry().bottom() + 1 + form->Margin());
    // Down far enough for every row: the scroll bar goes.
    form->resize(client.width(), client.height() + 10 * pitch);
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 13; }));
    EXPECT_FALSE(form->Grid()->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->height(), form->LblComments()->geometry().bottom() + 1 + form->Margin());
}
