// The table editor window on the program's own tables: opening and closing, the grid's contents,
// the computed layout, entries and their refusal, the row commands, the controls over the cells,
// nested editors, the modal path, MDI child windows and the snapped size after a user resize.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include "TProblemTables.h"
#include "TStringGrid.h"
#include "TTableForm.h"
#include "TableFormLayout.h"
#include "UserPrompts.h"
#include "test_support.h"

namespace {

// Fixture for the table editor window. Each test gets a fresh TProblemTables, and user prompts go
// into `messages`. The editor factories of the plain and chart table families are saved before the
// test and put back afterwards, so a test that replaces one cannot affect the next.
class TableFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApplication();
        // The factories are saved before anything below can open an editor, so TearDown puts back
        // the values as they were when the test began.
        m_saved_plain = TGridTable::PlainFamily().editor_factory;
        m_saved_chart = TGridTableChart::ChartFamily().editor_factory;
        // Clears any MDI area a previous test left installed, so Show opens separate windows
        // unless a test installs an area or sets a form parent.
        TTableForm::Install(nullptr);
        UserPrompts::Handlers handlers;
        // Information prompts are recorded instead of shown, so no dialog blocks the test;
        // refusals are counted and read back from `messages` in the order they came.
        handlers.information = [this](QWidget*, const QString& text) { messages.push_back(text); };
        UserPrompts::Install(handlers);
        // The tables are built last, after the prompt handlers are in place.
        tables = std::make_unique<TProblemTables>();
    }

    // Undoes SetUp in reverse order: windows first, then the tables, then deferred deletions, then
    // the prompt handlers and the factories.
    void TearDown() override {
        // `tables` can already be null here, because the destruction test resets it itself.
        if (tables) {
            // Editors are closed while their tables still exist, so each window can detach from
            // its table before the table goes away.
            tables->CloseEditors();
        }
        tables.reset();
        // Windows closed above are deleted here, before the prompt handlers they might still call
        // are removed.
        Flush();
        UserPrompts::Install({});
        TGridTable::PlainFamily().editor_factory = m_saved_plain;
        TGridTableChart::ChartFamily().editor_factory = m_saved_chart;
    }

    // Runs what is queued and frees the windows that have closed.
    static void Flush() {
        // Delivers queued events such as focus changes and timers that the windows react to.
        QCoreApplication::processEvents();
        // A deletion deferred outside a running event loop is not handled by processEvents alone;
        // this call delivers it, so the QPointer checks after Flush can see the windows gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static TTableForm* FormOf(const TGridTable& table) {
        // Gives nullptr both when the table has no editor and when its editor is not a TTableForm.
        return dynamic_cast<TTableForm*>(table.Editor());
    }

    // Opens the table's window and returns it.
    static TTableForm* Open(TGridTable& table) {
        // Show creates the window on the first call; later calls give back the same window, as the
        // nested-button test shows.
        table.Show();
        TTableForm* form = FormOf(table);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void; callers that dereference the result add their own ASSERT_NE.
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Opens the window and makes it the active window, so the keyboard focus works.
    static TTableForm* OpenActive(TGridTable& table) {
        TTableForm* form = Open(table);
        // Tests that move the keyboard focus need a really active window; otherwise focus-out
        // checks do not fire. qWaitForWindowActive returns false if activation does not come in
        // time.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    static void ClickCell(TTableForm* form, int col, int row) {
        TStringGrid* grid = form->Grid();
        // The click goes to the viewport at the centre of the cell's viewport rectangle, since the
        // grid's scroll area receives mouse input there.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->ViewportCellRect(col, row).center());
    }

    // Replaces the current cell's text by typing.
    static void Type(TTableForm* form, const QString& text) {
        // Typing changes only the in-place editor and the grid text. The table value is stored
        // only when the entry is committed: by Enter, an arrow key, moving to another cell, a row
        // command, closing, deactivation or focus leaving the grid.
        QLineEdit* edit = form->Grid()->InplaceEditor();
        // Without selecting everything first, keyClicks would add to the old text: "0" followed by
        // "12" would give "012".
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static void PressEnter(TTableForm* form) {
        // The key goes to the in-place editor, because the editor is what receives keys while a
        // cell is being edited.
        QTest::keyClick(form->Grid()->InplaceEditor(), Qt::Key_Return);
    }

    static int ScrollBarExtent(const TTableForm* form) {
        // The grid is passed as the widget, so a style can give the grid's own extent. Tests add
        // this value to expected widths and heights when a scroll bar is shown.
        return form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form->Grid());
    }

    // Texts given to the information prompt, in the order they came; an empty list means nothing
    // was refused.
    std::vector<QString> messages;
    // Owned here so that one test can destroy the tables itself and check that their windows
    // close.
    std::unique_ptr<TProblemTables> tables;

  private:
    // The factories as they were before the test; TearDown writes them back.
    TTableEditorFactory m_saved_plain;
    TTableEditorFactory m_saved_chart;
};

// Lets a pending snap after a resize run (and anything it sets off).
void Settle() {
    // A fixed wait is used because nothing signals that no snap is pending. Three snap delays
    // leave room for a snap and for anything the snap itself sets off.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3 * TTableForm::kSnapDelayMs) {
        // Events are processed in slices of at most 20 ms, with short sleeps in between, so timers
        // keep firing until the time is up.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
}

// Sum of (width + 1) over grid columns first … first + count − 1.
int PitchSum(const TStringGrid* grid, int first, int count) {
    // Example: column widths 60, 80 and 80 with first = 0 and count = 3 give 61 + 81 + 81 = 223.
    int sum = 0;
    for (int c = first; c < first + count; ++c) {
        sum += grid->ColWidth(c) + 1;
    }
    return sum;
}

}  // namespace

// ---- Opening, contents and layout

TEST_F(TableFormTest, ShowsTheTableUnderItsTitleWithHeaderLinesRowLabelsAndTexts) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(3);
    // Table cell (column 3, row 1) shows up as grid cell (4, 2): the grid adds the row-label
    // column on the left and one header row on top.
    pile.Cells(3, 1).SetAsFloat(2.5);
    TTableForm* form = Open(pile);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // The title keeps its trailing blank; the check compares the whole text.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Wall Stiffness "));
    EXPECT_EQ(form->Table(), &pile);
    EXPECT_FALSE(form->IsModal());

    TStringGrid* grid = form->Grid();
    EXPECT_EQ(grid->FixedRows(), 1);
    // Four visible table columns plus the row-label column make five grid columns. Three rows plus
    // one header row make four grid rows.
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cell(0, 0), QStringLiteral("Section"));
    // Row labels count from 1, while table rows count from 0.
    EXPECT_EQ(grid->Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->Cell(0, 3), QStringLiteral("3"));
    EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("From Node No. (Start)"));
    EXPECT_EQ(grid->Cell(4, 0), QStringLiteral("Flexural Stiffness (EI) (lbs-in^2)  "));
    EXPECT_EQ(grid->Cell(2, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->Cell(4, 2), QStringLiteral("2.5"));
    // The enumeration column's cells hold no text: its drop-down lists show the choice.
    EXPECT_EQ(grid->Cell(3, 1), QString());
    // Grid column 3 is table column 2, whose cells carry controls; that is why it cannot be
    // selected.
    EXPECT_FALSE(grid->ColSelectable(3));
    // The first data cell is current, with its text in the edit.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("0"));
    EXPECT_TRUE(grid->InplaceEditor()->isVisible());
}

TEST_F(TableFormTest, TwoHeaderLinesAndEmptyLinesBelowAShorterHeader) {
    TGridTable& soil = tables->NewSoil();
    TTableForm* form = Open(soil);
    TStringGrid* grid = form->Grid();
    EXPECT_EQ(grid->FixedRows(), 2);
    // Grid cells are addressed as (column, row). Table column 0's header spreads over the two
    // fixed rows: "Soil " and then "Type".
    EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("Soil "));
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("Type"));
    // Grid row 1 is the second header line. For table column 1 it holds the caption's second line
    // exactly.
    EXPECT_EQ(grid->Cell(2, 1), soil.Columns(1).GetCaptionLine(1));
    EXPECT_EQ(grid->Cell(2, 1), QStringLiteral("of the Layer, (ft)  "));
    // MinRows is 1: an empty table opens with one row.
    EXPECT_EQ(soil.RowCount(), 1);
    // One data row plus two header rows.
    EXPECT_EQ(grid->RowCount(), 3);
    // The depth column is the first that can be selected.
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(TableFormTest, LayoutFollowsTheComputedSizes) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(3);
    TTableForm* form = Open(pile);
    TStringGrid* grid = form->Grid();
    // The margin follows the logical DPI. Example: at 96 ppi, 96 / 20 = 4 pixels.
    const int ppi = form->logicalDpiX();
    const int m = ppi / 20;
    EXPECT_EQ(form->Margin(), m);
    const QFontMetrics metrics = grid->fontMetrics();

    // Column 0: "Section" and two blanks, at least P / 3. Columns: at least MinWidth.
    EXPECT_EQ(grid->ColWidth(0),
              std::max(metrics.horizontalAdvance(QStringLiteral("Section  ")), ppi / 3));
    for (int c = 0; c < 4; ++c) {
        // Every data column is at least as wide as its MinWidth. The first and last ones are
        // exactly that wide, so any extra width must come from the columns between them.
        EXPECT_GE(grid->ColWidth(c + 1), pile.VisibleColumns(c).MinWidth(metrics, ppi));
    }
    EXPECT_EQ(grid->ColWidth(1), pile.VisibleColumns(0).MinWidth(metrics, ppi));
    EXPECT_EQ(grid->ColWidth(4), pile.VisibleColumns(3).MinWidth(metrics, ppi));

    // C = 4, V = 3, no scroll bar: 3 + Σ(width + 1) wide, (row height + 1) · (H + V) + 5 high.
    EXPECT_EQ(form->VisibleColumns(), 4);
    EXPECT_EQ(form->VisibleRows(), 3);
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    // Example: with a row height of 20, the grid is 21 · (1 + 3) + 5 = 89 pixels high. Its width
    // is 3 plus (width + 1) summed over all five grid columns, including the row-label column.
    EXPECT_EQ(grid->geometry(),
              QRect(m, m, 3 + PitchSum(grid, 0, 5), (grid->RowHeight() + 1) * (1 + 3) + 5));

    // The buttons M below the grid, M apart; the comment label M below them; the client height
    // ends M below the label (no picture).
    const QRect add = form->BtnAdd()->geometry();
    const QRect ins = form->BtnIns()->geometry();
    const QRect del = form->BtnDel()->geometry();
    // QRect::bottom is top + height − 1, so the + 1 gives the first pixel below the grid, and the
    // margin is added to that. The same pattern is used for every edge below.
    EXPECT_EQ(add.topLeft(), QPoint(m, grid->geometry().bottom() + 1 + m));
    EXPECT_EQ(ins.left(), add.right() + 1 + m);
    EXPECT_EQ(del.left(), ins.right() + 1 + m);
    EXPECT_EQ(add.top(), del.top());
    EXPECT_TRUE(form->BtnAdd()->isVisible());
    QLabel* label = form->LblComments();
    EXPECT_TRUE(label->isVisible());
    // The comment text is shown as three lines.
    EXPECT_EQ(label->text().split(u'\n').size(), 3);
    EXPECT_EQ(label->text().split(u'\n').first(),
              QStringLiteral("The nodal number at the top of the wall is set to be 0."));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(m, add.bottom() + 1 + m));
    EXPECT_FALSE(form->ImgHelp()->isVisible());
    // With no picture, the comment label is the lowest widget, and the client height ends one
    // margin below it.
    EXPECT_EQ(form->height(), label->geometry().bottom() + 1 + m);
    // The width is set by whichever reaches furthest right: the grid, the Delete button or the
    // label.
    EXPECT_EQ(form->width(),
              std::max({grid->geometry().right(), del.right(), label->geometry().right()}) + 1 + m);
}

TEST_F(TableFormTest, FifteenRowsShowTenWithAVerticalScrollBar) {
    TGridTable& dist = tables->DistLoad();
    dist.SetRowCount(15);
    TTableForm* form = Open(dist);
    TStringGrid* grid = form->Grid();
    // Fifteen rows exceed the ten that are shown at most, so a vertical scroll bar appears.
    EXPECT_EQ(form->VisibleRows(), 10);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    const int bar = ScrollBarExtent(form);
    // DistLoad shows three grid columns. The width grows by the vertical scroll bar's extent
    // because the bar takes up room beside the columns.
    EXPECT_EQ(grid->width(), 3 + PitchSum(grid, 0, 3) + bar);
    EXPECT_EQ(grid->height(), (grid->RowHeight() + 1) * (1 + 10) + 5);
    // Row 1 is the first data row, right below the single header row.
    EXPECT_EQ(grid->TopRow(), 1);

    // Adding a row scrolls so that it is the bottom row shown.
    QTest::mouseClick(form->BtnAdd(), Qt::LeftButton);
    EXPECT_EQ(dist.RowCount(), 16);
    EXPECT_EQ(form->VisibleRows(), 10);
    // Example: 16 rows with 10 shown gives top row 1 + 16 − 10 = 7, so grid rows 7 to 16 are
    // visible and row 6 is scrolled out.
    EXPECT_EQ(grid->TopRow(), 1 + 16 - 10);
    EXPECT_TRUE(grid->CellShown(1, 16));
    EXPECT_FALSE(grid->CellShown(1, 6));
    // A row added through the window marks the table as changed.
    EXPECT_TRUE(dist.IsChanged());
}

TEST_F(TableFormTest, HelpPictureAtItsLogicalSizeBelowTheButtons) {
    QImage picture(360, 240, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // At a device pixel ratio of 2.0, the 360 × 240 image has a logical size of 180 × 120, and
    // that is the size the label takes.
    picture.setDevicePixelRatio(2.0);
    // The first picture is the one DistLoad shows; the second one is left empty.
    tables->SetHelpPictures(picture, QImage());
    TGridTable& dist = tables->DistLoad();
    TTableForm* form = Open(dist);
    const int m = form->Margin();
    QLabel* image = form->ImgHelp();
    EXPECT_TRUE(image->isVisible());
    // The picture takes the place of the comment label: the label is hidden while the picture is
    // shown.
    EXPECT_FALSE(form->LblComments()->isVisible());
    // The picture sits one margin below the buttons, at its logical size.
    EXPECT_EQ(image->geometry(), QRect(m, form->BtnAdd()->geometry().bottom() + 1 + m, 180, 120));
    EXPECT_EQ(form->height(), image->geometry().bottom() + 1 + m);
}

TEST_F(TableFormTest, EqualMinAndMaxRowsShowNoRowButtons) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(1);
    // Table column 2 holds a nested table for each row; here it is row 0's table, a clay layer by
    // default.
    TGridTable* clay = soil.Cells(2, 0).AsTable();
    ASSERT_NE(clay, nullptr);
    TTableForm* form = Open(*clay);
    // The nested window's title ends with the 1-based row number of its parent row.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Clay  1"));
    EXPECT_FALSE(form->BtnAdd()->isVisible());
    EXPECT_FALSE(form->BtnIns()->isVisible());
    EXPECT_FALSE(form->BtnDel()->isVisible());
    // The row count is fixed for this table, so all its rows are shown and no row commands are
    // offered.
    EXPECT_EQ(form->VisibleRows(), 2);
    // The grid ends the window: client height = grid bottom + M.
    EXPECT_EQ(form->height(), form->Grid()->geometry().bottom() + 1 + form->Margin());
}

// ---- Entries

TEST_F(TableFormTest, OnePlusOneAndEnterStoresTwoAndShowsTwo) {
    TGridTable& dist = tables->DistLoad();
    TTableForm* form = Open(dist);
    TStringGrid* grid = form->Grid();
    Type(form, QStringLiteral("1+1"));
    // Until the entry is committed, the grid shows the text as typed.
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("1+1"));
    PressEnter(form);
    // Grid cell (1, 1) is table cell (0, 0). The stored value is the result of the expression, 2.
    EXPECT_EQ(dist.Cells(0, 0).AsFloat(), 2.0L);
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("2"));
    // Enter stores the entry and moves down one row.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(dist.IsChanged());
    // An entry that is accepted produces no prompt.
    EXPECT_TRUE(messages.empty());
}

TEST_F(TableFormTest, MovingAwayShowsTheEntryInNormalForm) {
    TGridTable& dist = tables->DistLoad();
    TTableForm* form = Open(dist);
    Type(form, QStringLiteral("3*2"));
    // Clicking another cell commits the entry just as Enter does, and the cell then shows the
    // value in normal form: "3*2" becomes "6".
    ClickCell(form, 2, 2);
    EXPECT_EQ(form->Grid()->Col(), 2);
    EXPECT_EQ(form->Grid()->Row(), 2);
    EXPECT_EQ(form->Grid()->Cell(1, 1), QStringLiteral("6"));
    EXPECT_EQ(dist.Cells(0, 0).AsFloat(), 6.0L);
}

TEST_F(TableFormTest, RefusedEntryKeepsTheCellAndTheOldValue) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(2);
    TTableForm* form = Open(pile);
    TStringGrid* grid = form->Grid();
    Type(form, QStringLiteral("abc"));
    ClickCell(form, 2, 2);
    // The refusal comes from the information prompt, captured through the handler installed in
    // SetUp.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("abc is not a valid number."));
    // The current cell does not move, so the user can correct the entry in place.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("abc"));
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("abc"));
    // The table still holds its old value, 0.
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 0);

    // The same by the keyboard; then a usable entry moves on.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(grid->Row(), 1);
    Type(form, QStringLiteral("4"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    // The accepted entry is stored in table row 0, and the current cell moves on to grid row 2.
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 4);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(TableFormTest, IntegerLimitsApplyWhileEditing) {
    TGridTable& pile = tables->PileSect();
    TTableForm* form = Open(pile);
    Type(form, QStringLiteral("-1"));
    PressEnter(form);
    ASSERT_EQ(messages.size(), 1u);
    // The range check happens when the entry is committed, with the limits given in the message.
    // Example: −1 lies below 0, so the entry is refused.
    EXPECT_EQ(messages[0], QStringLiteral("Entry must be between 0 and 2147483600."));
    EXPECT_EQ(form->Grid()->Row(), 1);
}

TEST_F(TableFormTest, CellsWithControlsCannotBeSelected) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(2);
    TTableForm* form = Open(pile);
    // Grid column 3 is the one with drop-down lists. The click is ignored, and the current cell
    // stays at (1, 1).
    ClickCell(form, 3, 2);  // the enumeration column
    EXPECT_EQ(form->Grid()->Col(), 1);
    EXPECT_EQ(form->Grid()->Row(), 1);
    // The arrow keys pass over it.
    ClickCell(form, 2, 1);
    // End puts the caret at the end of the text; Right then leaves column 2 and lands on column 4,
    // passing over column 3.
    QTest::keyClick(form->Grid()->InplaceEditor(), Qt::Key_End);
    QTest::keyClick(form->Grid()->InplaceEditor(), Qt::Key_Right);
    EXPECT_EQ(form->Grid()->Col(), 4);
}

TEST_F(TableFormTest, EnterGoesDownThenToTheNextColumnThenBackToColumnOne) {
    TGridTable& dist = tables->DistLoad();
    // DistLoad opens with its minimum of two rows, so Enter on the second row leaves the column.
    TTableForm* form = Open(dist);  // 2 rows (MinRows)
    TStringGrid* grid = form->Grid();
    PressEnter(form);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 2));
    PressEnter(form);
    // From the last row, Enter goes to the top data row of the next column: (1, 2) becomes (2, 1).
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(2, 1));
    PressEnter(form);
    PressEnter(form);
    // From the last row of the last column, Enter wraps to column 1, row 1.
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 1));

    // Columns with controls are passed over: PileSect's enumeration column 3.
    TGridTable& pile = tables->PileSect();
    TTableForm* pile_form = Open(pile);
    // PileSect has a single row, so every Enter moves across: from column 2, it passes over column
    // 3 to reach column 4.
    ClickCell(pile_form, 2, 1);
    PressEnter(pile_form);
    EXPECT_EQ(std::pair(pile_form->Grid()->Col(), pile_form->Grid()->Row()), std::pair(4, 1));
    PressEnter(pile_form);
    // From the last column, Enter wraps back to column 1.
    EXPECT_EQ(std::pair(pile_form->Grid()->Col(), pile_form->Grid()->Row()), std::pair(1, 1));
}

TEST_F(TableFormTest, EscapeRestoresTheCellText) {
    TGridTable& dist = tables->DistLoad();
    TTableForm* form = Open(dist);
    Type(form, QStringLiteral("12"));
    QTest::keyClick(form->Grid()->InplaceEditor(), Qt::Key_Escape);
    // Escape puts back the stored text, in both the grid and the in-place editor.
    EXPECT_EQ(form->Grid()->Cell(1, 1), QStringLiteral("0"));
    EXPECT_EQ(form->Grid()->InplaceEditor()->text(), QStringLiteral("0"));
}

// ---- Row commands

TEST_F(TableFormTest, DeletingDownToMinRowsDisablesDeleteRow) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(3);
    pile.Cells(0, 0).SetAsInteger(10);
    pile.Cells(0, 1).SetAsInteger(11);
    pile.Cells(0, 2).SetAsInteger(12);
    TTableForm* form = Open(pile);
    // Grid row 2 is table row 1, the row that holds 11.
    ClickCell(form, 1, 2);
    EXPECT_TRUE(form->BtnDel()->isEnabled());
    QTest::mouseClick(form->BtnDel(), Qt::LeftButton);
    EXPECT_EQ(pile.RowCount(), 2);
    // The row below moves up: the row that held 12 is now table row 1.
    EXPECT_EQ(pile.Cells(0, 1).AsInteger(), 12);
    EXPECT_EQ(form->Grid()->Cell(1, 2), QStringLiteral("12"));
    // The window shrinks to the rows that are left.
    EXPECT_EQ(form->VisibleRows(), 2);
    EXPECT_TRUE(form->BtnDel()->isEnabled());
    QTest::mouseClick(form->BtnDel(), Qt::LeftButton);
    EXPECT_EQ(pile.RowCount(), 1);
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 10);
    // At one row, PileSect's minimum, Delete Row is turned off, while Add Row stays on.
    EXPECT_FALSE(form->BtnDel()->isEnabled());
    EXPECT_TRUE(form->BtnAdd()->isEnabled());
    // One data row plus the header row.
    EXPECT_EQ(form->Grid()->RowCount(), 2);
    EXPECT_EQ(form->VisibleRows(), 1);
}

TEST_F(TableFormTest, ReachingMaxRowsDisablesAddAndInsert) {
    TGridTable& pile = tables->PileSect();  // MaxRows 10
    pile.SetRowCount(8);
    TTableForm* form = Open(pile);
    EXPECT_EQ(form->VisibleRows(), 8);
    QTest::mouseClick(form->BtnAdd(), Qt::LeftButton);
    EXPECT_EQ(form->VisibleRows(), 9);
    EXPECT_TRUE(form->BtnIns()->isEnabled());
    ClickCell(form, 1, 3);
    // Resetting here means IsChanged below can only be true because of the insert.
    pile.ResetChanged();
    QTest::mouseClick(form->BtnIns(), Qt::LeftButton);
    EXPECT_EQ(pile.RowCount(), 10);
    EXPECT_TRUE(pile.IsChanged());
    EXPECT_EQ(form->VisibleRows(), 10);
    // Ten rows are the most that are shown, so ten rows fit without a scroll bar.
    EXPECT_FALSE(form->Grid()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(form->BtnAdd()->isEnabled());
    // At MaxRows both Add and Insert are turned off, while Delete stays on.
    EXPECT_FALSE(form->BtnIns()->isEnabled());
    EXPECT_TRUE(form->BtnDel()->isEnabled());
}

TEST_F(TableFormTest, RowGroupsShareALabelAndGrowTogether) {
    TGridTable& dist = tables->DistLoad();
    // With a row group of 2, rows are numbered per group: grid rows 1 and 2 both carry "1", rows 3
    // and 4 both carry "2".
    dist.SetRowGroup(2);
    dist.SetRowCount(4);
    TTableForm* form = Open(dist);
    TStringGrid* grid = form->Grid();
    EXPECT_EQ(grid->Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->Cell(0, 2), QStringLiteral("1"));
    EXPECT_EQ(grid->Cell(0, 3), QStringLiteral("2"));
    EXPECT_EQ(grid->Cell(0, 4), QStringLiteral("2"));
    EXPECT_EQ(form->VisibleRows(), 4);
    // Add appends a whole group, so four rows become six, and the new pair is labelled "3".
    QTest::mouseClick(form->BtnAdd(), Qt::LeftButton);
    EXPECT_EQ(dist.RowCount(), 6);
    EXPECT_EQ(form->VisibleRows(), 6);
    EXPECT_EQ(grid->Cell(0, 6), QStringLiteral("3"));
    dist.SetRowGroup(1);
}

TEST_F(TableFormTest, InsertRowPutsANewRowBeforeTheCurrentOne) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(2);
    pile.Cells(0, 1).SetAsInteger(7);
    TTableForm* form = Open(pile);
    ClickCell(form, 1, 2);
    // The new row goes in before table row 1, the current one. The row that held 7 moves down to
    // table row 2, which is grid row 3.
    QTest::mouseClick(form->BtnIns(), Qt::LeftButton);
    EXPECT_EQ(pile.RowCount(), 3);
    EXPECT_EQ(pile.Cells(0, 1).AsInteger(), 0);
    EXPECT_EQ(pile.Cells(0, 2).AsInteger(), 7);
    EXPECT_EQ(form->Grid()->Cell(1, 3), QStringLiteral("7"));
    // The row labels are renumbered after the insert.
    EXPECT_EQ(form->Grid()->Cell(0, 3), QStringLiteral("3"));
}

TEST_F(TableFormTest, ARowCommandStoresTheEntryBeingTypedFirst) {
    TGridTable& pile = tables->PileSect();
    TTableForm* form = Open(pile);
    Type(form, QStringLiteral("2*4"));
    // The typed "2*4" is stored as 8 before the row is added.
    QTest::mouseClick(form->BtnAdd(), Qt::LeftButton);
    EXPECT_EQ(pile.RowCount(), 2);
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 8);
    EXPECT_EQ(form->Grid()->Cell(1, 1), QStringLiteral("8"));

    // A refused entry stops the command.
    Type(form, QStringLiteral("x"));
    // Here the entry cannot be stored, so the row is not added, and only the refusal message
    // appears.
    QTest::mouseClick(form->BtnAdd(), Qt::LeftButton);
    EXPECT_EQ(pile.RowCount(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("x is not a valid number."));
}

// ---- Controls over the cells

TEST_F(TableFormTest, DropDownListsAndButtonsLieOverTheirCells) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(3);
    // Table row 1 of column 0 holds 4, which its drop-down list shows as "Sand".
    soil.Cells(0, 1).SetAsInteger(4);
    TTableForm* form = Open(soil);
    TStringGrid* grid = form->Grid();
    TColumn& kinds = soil.Columns(0);
    TColumn& buttons = soil.Columns(2);
    // One control per row, in both columns that carry controls.
    ASSERT_EQ(kinds.ControlCount(), 3);
    ASSERT_EQ(buttons.ControlCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* combo = qobject_cast<QComboBox*>(kinds.Controls(i));
        ASSERT_NE(combo, nullptr);
        // The controls are children of the form, not of the grid, so their geometry is in the
        // form's coordinates.
        EXPECT_EQ(combo->parentWidget(), form);
        EXPECT_TRUE(combo->isVisible());
        // CellRect is in the grid's coordinates; moving it by the grid's position gives form
        // coordinates. The data rows start at grid row 2, below the two header rows.
        const QRect cell = grid->CellRect(1, 2 + i).translated(grid->pos());
        EXPECT_EQ(combo->geometry(), cell);
        // The cell's rectangle in the grid's client area, shifted by the grid's position plus 2.
        EXPECT_EQ(cell, grid->ViewportCellRect(1, 2 + i).translated(grid->pos() + QPoint(2, 2)));
        // The cell's rectangle lies inside the grid's client area.
        EXPECT_TRUE(QRect(grid->pos() + QPoint(2, 2), grid->viewport()->size()).contains(cell));
        auto* button = qobject_cast<QPushButton*>(buttons.Controls(i));
        ASSERT_NE(button, nullptr);
        // The buttons lie over grid column 3, which is table column 2.
        EXPECT_EQ(button->geometry(), grid->CellRect(3, 2 + i).translated(grid->pos()));
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(qobject_cast<QComboBox*>(kinds.Controls(1))->currentText(), QStringLiteral("Sand"));
    // A button's text is its row number, starting at 1, followed by the nested table's caption.
    EXPECT_EQ(qobject_cast<QPushButton*>(buttons.Controls(0))->text(), QStringLiteral("1: Clay"));
    EXPECT_EQ(qobject_cast<QPushButton*>(buttons.Controls(1))->text(), QStringLiteral("2: Sand"));
    // The list's widest choice fits the column.
    EXPECT_GE(grid->ColWidth(1), kinds.Controls(0)->sizeHint().width());
}

TEST_F(TableFormTest, ChoosingAnotherSoilRebuildsTheNestedTable) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(3);
    TTableForm* form = Open(soil);
    TGridTable* before = soil.Cells(2, 1).AsTable();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Caption(), QStringLiteral("Clay"));
    auto* combo = qobject_cast<QComboBox*>(soil.Columns(0).Controls(1));
    ASSERT_NE(combo, nullptr);
    // Emitting activated acts like a user's choice. Index 3 is stored as the value 4, the same
    // value the previous test showed as "Sand".
    emit combo->activated(3);  // "Sand"
    EXPECT_EQ(soil.Cells(0, 1).AsInteger(), 4);
    TGridTable* after = soil.Cells(2, 1).AsTable();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Caption(), QStringLiteral("Sand"));
    // The rebuilt nested table has three columns.
    EXPECT_EQ(after->ColumnCount(), 3);
    EXPECT_EQ(qobject_cast<QPushButton*>(soil.Columns(2).Controls(1))->text(),
              QStringLiteral("2: Sand"));
    // Rebuilding a nested table leaves the outer window showing the outer table.
    EXPECT_EQ(form->Table(), &soil);
}

TEST_F(TableFormTest, NestedButtonOpensTheNestedEditorAndRebuildingClosesIt) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(2);
    Open(soil);
    auto* button = qobject_cast<QPushButton*>(soil.Columns(2).Controls(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("1: Clay"));
    // The button of table row 0 opens the editor of that row's nested table.
    QTest::mouseClick(button, Qt::LeftButton);
    TGridTable* clay = soil.Cells(2, 0).AsTable();
    TTableForm* nested = FormOf(*clay);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->isVisible());
    EXPECT_FALSE(nested->IsModal());
    EXPECT_EQ(nested->windowTitle(), QStringLiteral("Clay  1"));
    // Once only per table.
    QTest::mouseClick(button, Qt::LeftButton);
    // A second click gives back the same window instead of opening another.
    EXPECT_EQ(FormOf(*clay), nested);

    // Renumbering retitles it: a row inserted above makes it row 2.
    soil.InsertRows(0);
    EXPECT_EQ(nested->windowTitle(), QStringLiteral("Clay  2"));

    // A new choice for its row frees the nested table and closes its window.
    const QPointer<TTableForm> watch(nested);
    // Controls(1) is now the drop-down list of the clay row, since the insert moved that row down.
    auto* combo = qobject_cast<QComboBox*>(soil.Columns(0).Controls(1));
    emit combo->activated(6);  // "Weak Rock"
    EXPECT_EQ(soil.Cells(2, 1).AsTable()->Caption(), QStringLiteral("Weak Rock"));
    // The nested window's deletion is deferred, so it is only gone after Flush.
    Flush();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(TableFormTest, EnteringADropDownMakesItsCellCurrent) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(3);
    // Only table row 2 holds 30. This shows below which row was deleted.
    soil.Cells(1, 2).SetAsFloat(30);
    TTableForm* form = OpenActive(soil);
    auto* combo = qobject_cast<QComboBox*>(soil.Columns(0).Controls(2));
    // Giving the focus to row 2's list moves the current cell to that row, even without a click in
    // the grid.
    combo->setFocus(Qt::MouseFocusReason);
    Flush();
    EXPECT_EQ(form->Grid()->Col(), 1);
    // Table row 2 is grid row 4, below the two header rows.
    EXPECT_EQ(form->Grid()->Row(), 4);
    // "&Delete Row" then deletes that row.
    QTest::mouseClick(form->BtnDel(), Qt::LeftButton);
    EXPECT_EQ(soil.RowCount(), 2);
    // Had the second row been deleted, the 30 would have moved up into row 1. A value of 0 there
    // shows that the third row was the one deleted.
    EXPECT_EQ(soil.Cells(1, 1).AsFloat(), 0.0L);
}

TEST_F(TableFormTest, TheWheelOverADropDownScrollsInsteadOfChoosing) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(2);
    Open(soil);
    auto* combo = qobject_cast<QComboBox*>(soil.Columns(0).Controls(0));
    // A delta of −120 is one notch of a standard mouse wheel. The event is sent straight to the
    // list, as if the pointer were over it.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(combo, &wheel);
    // Neither the stored value nor the list's index changes; the wheel does not pick another
    // choice.
    EXPECT_EQ(soil.Cells(0, 0).AsInteger(), 1);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(TableFormTest, ControlsOfColumnsScrolledOutOfViewAreHidden) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(2);
    TTableForm* form = Open(soil);
    TStringGrid* grid = form->Grid();
    // Narrow the window from its right edge: the nested-table column 3 goes out of view.
    const QRect before = form->OuterGeometry();
    // The window is made only 100 pixels wide, so not every data column fits.
    form->resize(100, form->height());
    // The snap runs later, so the test waits until fewer columns are shown.
    ASSERT_TRUE(WaitFor([&] { return form->VisibleColumns() < 3; }));
    const int shown = form->VisibleColumns();
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    // Narrowing from the right edge keeps the left and top edges where they were.
    EXPECT_EQ(form->OuterGeometry().left(), before.left());
    EXPECT_EQ(form->OuterGeometry().top(), before.top());
    QWidget* combo = soil.Columns(0).Controls(0);
    QWidget* button = soil.Columns(2).Controls(0);
    EXPECT_TRUE(combo->isVisible());
    // The list's column is still in view, but the buttons' column is not, so its buttons are
    // hidden.
    EXPECT_FALSE(button->isVisible());
    // Scrolling to the last columns brings the buttons into view over their cells and takes the
    // drop-down lists away.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    // The last grid column is 3, so with `shown` columns visible the leftmost one is 4 − shown.
    // Example: shown = 1 gives LeftCol 3.
    EXPECT_EQ(grid->LeftCol(), 4 - shown);
    // The list's column has scrolled out, so the lists are hidden.
    EXPECT_FALSE(combo->isVisible());
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry(), grid->CellRect(3, 2).translated(grid->pos()));
    // The grid's width follows the columns now shown.
    EXPECT_EQ(grid->width(), 3 + PitchSum(grid, 0, 1) + PitchSum(grid, 4 - shown, shown) + 0);
}

// ---- Closing, deactivation and the table's lifetime

TEST_F(TableFormTest, ClosingIsRefusedWhileTheEntryIsRefused) {
    TGridTable& pile = tables->PileSect();
    TTableForm* form = Open(pile);
    const QPointer<TTableForm> watch(form);
    Type(form, QStringLiteral("abc"));
    // close() returns false when the close is refused. The window stays open and remains the
    // table's editor.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(pile.Editor(), form);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("abc is not a valid number."));
    Type(form, QStringLiteral("3"));
    EXPECT_TRUE(form->close());
    // A close that succeeds commits the entry first, so the table holds 3.
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 3);
    EXPECT_EQ(pile.Editor(), nullptr);
    // Closing frees the buttons the window had put over its cells.
    EXPECT_EQ(pile.Columns(2).ControlCount(), 0);
    Flush();
    EXPECT_TRUE(watch.isNull());
    // A new window opens next time.
    TTableForm* again = Open(pile);
    EXPECT_NE(again, nullptr);
    // The new window shows the value stored by the earlier close.
    EXPECT_EQ(again->Grid()->Cell(1, 1), QStringLiteral("3"));
}

TEST_F(TableFormTest, FormDeactivateStoresTheEntryOrReportsTheRefusal) {
    TGridTable& pile = tables->PileSect();
    TTableForm* form = Open(pile);
    Type(form, QStringLiteral("abc"));
    // FormDeactivate returns false when the entry is refused, and leaves the table at its old
    // value.
    EXPECT_FALSE(form->FormDeactivate());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("abc is not a valid number."));
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 0);
    // The focus goes back to the editor; when the window is not active, which can happen under
    // test, there is no focus to check.
    EXPECT_TRUE(form->Grid()->InplaceEditor()->hasFocus() || !form->isActiveWindow());
    Type(form, QStringLiteral("5"));
    pile.ResetChanged();
    // It returns true once the entry is stored, and the table counts as changed.
    EXPECT_TRUE(form->FormDeactivate());
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 5);
    EXPECT_TRUE(pile.IsChanged());
    // A closed window has nothing to store.
    form->close();
    // After the window is closed, FormDeactivate has nothing to commit and returns true.
    EXPECT_TRUE(form->FormDeactivate());
}

TEST_F(TableFormTest, LeavingTheGridWithARefusedEntryTakesTheFocusBack) {
    TGridTable& pile = tables->PileSect();
    pile.SetRowCount(2);
    // The window must be active for focus changes to give focus-out events, so that leaving the
    // grid is noticed.
    TTableForm* form = OpenActive(pile);
    QLineEdit* edit = form->Grid()->InplaceEditor();
    edit->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    Type(form, QStringLiteral("abc"));
    form->BtnIns()->setFocus(Qt::TabFocusReason);
    // The focus change is handled when events are processed. The refusal message is shown, and the
    // focus goes back to the editor.
    Flush();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("abc is not a valid number."));
    EXPECT_TRUE(edit->hasFocus());
    // A usable entry lets the focus go and is stored.
    Type(form, QStringLiteral("9"));
    form->BtnIns()->setFocus(Qt::TabFocusReason);
    Flush();
    // Once the entry is accepted, the focus may move to the button, and the value 9 is stored.
    EXPECT_TRUE(form->BtnIns()->hasFocus());
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 9);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TableFormTest, CloseEditorClosesTheWindowAndThoseOfNestedTables) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(2);
    TTableForm* form = Open(soil);
    QTest::mouseClick(qobject_cast<QPushButton*>(soil.Columns(2).Controls(1)), Qt::LeftButton);
    TGridTable* nested = soil.Cells(2, 1).AsTable();
    const QPointer<TTableForm> outer(form);
    const QPointer<TTableForm> inner(FormOf(*nested));
    ASSERT_FALSE(inner.isNull());
    // CloseEditor closes without asking, so the refused text is neither stored nor reported.
    Type(form, QStringLiteral("abc"));  // not asked: the program closes without storing
    soil.CloseEditor();
    EXPECT_EQ(soil.Editor(), nullptr);
    // Closing an editor also closes the editors of its nested tables.
    EXPECT_EQ(nested->Editor(), nullptr);
    EXPECT_TRUE(messages.empty());
    // Because nothing was stored, table cell (1, 0) keeps its old value, 0.
    EXPECT_EQ(soil.Cells(1, 0).AsFloat(), 0.0L);
    Flush();
    EXPECT_TRUE(outer.isNull());
    EXPECT_TRUE(inner.isNull());
}

TEST_F(TableFormTest, DestroyingTheTablesClosesTheirWindows) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(2);
    // QPointer is used so the checks still work after the windows have been deleted.
    const QPointer<TTableForm> outer(Open(soil));
    soil.Cells(2, 0).AsTable()->Show();
    const QPointer<TTableForm> inner(FormOf(*soil.Cells(2, 0).AsTable()));
    const QPointer<TTableForm> other(Open(tables->DistLoad()));
    ASSERT_FALSE(inner.isNull());
    // Destroying the tables must take their windows along: the outer one, the nested one and an
    // unrelated one.
    tables.reset();
    // The outer window may already be gone by now; only if it still exists are its detachment and
    // hiding checked.
    if (!outer.isNull()) {
        EXPECT_EQ(outer->Table(), nullptr);
        EXPECT_FALSE(outer->isVisible());
    }
    Flush();
    EXPECT_TRUE(outer.isNull());
    EXPECT_TRUE(inner.isNull());
    EXPECT_TRUE(other.isNull());
}

// ---- Modal editors

TEST_F(TableFormTest, ShowModalReturnsOnceTheWindowHasClosedAndOpensNestedTablesModally) {
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(1);
    TGridTable* clay = soil.Cells(2, 0).AsTable();
    bool outer_modal = false;
    bool outer_blocks = false;
    bool inner_modal = false;
    bool inner_blocks = false;
    bool inner_returned = false;
    // ShowModal runs its own loop and does not return until the window closes. The checks
    // therefore run from a single-shot timer that is queued beforehand and fires inside that loop.
    QTimer::singleShot(0, [&] {
        TTableForm* form = FormOf(soil);
        ASSERT_NE(form, nullptr);
        outer_modal = form->IsModal();
        outer_blocks = form->isVisible() && form->windowModality() == Qt::ApplicationModal;
        // This callback is queued before the button click, because the click opens the nested
        // window modally and blocks; the callback then inspects that window from inside its loop
        // and closes it.
        QTimer::singleShot(0, [&] {
            TTableForm* nested = FormOf(*clay);
            ASSERT_NE(nested, nullptr);
            inner_modal = nested->IsModal();
            inner_blocks = nested->isVisible() && nested->windowModality() == Qt::ApplicationModal;
            nested->close();
        });
        // The call returns only once the nested modal window has closed.
        QTest::mouseClick(qobject_cast<QPushButton*>(soil.Columns(2).Controls(0)), Qt::LeftButton);
        // Recorded here, because the clay table's editor must already be gone when the nested
        // modal call returns.
        inner_returned = clay->Editor() == nullptr;
        // Ends the outer ShowModal, which then returns to the test body.
        soil.CloseEditor();
    });
    soil.ShowModal();
    EXPECT_TRUE(outer_modal);
    EXPECT_TRUE(outer_blocks);
    EXPECT_TRUE(inner_modal);
    EXPECT_TRUE(inner_blocks);
    EXPECT_TRUE(inner_returned);
    EXPECT_EQ(soil.Editor(), nullptr);
    Flush();
}

TEST_F(TableFormTest, AModalWindowCannotBeClosedWithARefusedEntry) {
    TGridTable& pile = tables->PileSect();
    bool refused = false;
    QTimer::singleShot(0, [&] {
        TTableForm* form = FormOf(pile);
        Type(form, QStringLiteral("abc"));
        // close() fails while the entry is refused, and the modal window stays visible.
        refused = !form->close() && form->isVisible();
        Type(form, QStringLiteral("1"));
        // A close with an accepted entry stores 1 and ends ShowModal.
        form->close();
    });
    pile.ShowModal();
    EXPECT_TRUE(refused);
    EXPECT_EQ(pile.Cells(0, 0).AsInteger(), 1);
    EXPECT_EQ(pile.Editor(), nullptr);
}

// ---- MDI child windows

TEST_F(TableFormTest, ShowMakesAnMdiChildWindowThatClosesWithTheForm) {
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    // With an area installed, Show places each form in a subwindow of that area.
    TTableForm::Install(&area);
    TGridTable& soil = tables->NewSoil();
    soil.SetRowCount(3);
    TTableForm* form = Open(soil);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().first();
    EXPECT_EQ(form->SubWindow(), sub);
    EXPECT_EQ(sub->widget(), form);
    // The subwindow deletes itself on close, so closing it does not leave an empty frame behind.
    EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Soil Layers "));
    // The frame offers no maximize button.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The client area is the laid-out size.
    EXPECT_EQ(form->width(),
              std::max(form->Grid()->geometry().right(), form->BtnDel()->geometry().right()) + 1 +
                  form->Margin());
    EXPECT_EQ(form->height(), form->BtnDel()->geometry().bottom() + 1 + form->Margin());
    // The frame's contents match the form's laid-out size exactly.
    EXPECT_EQ(sub->contentsRect().size(), form->size());

    // The nested editor opens as another child window.
    QTest::mouseClick(qobject_cast<QPushButton*>(soil.Columns(2).Controls(0)), Qt::LeftButton);
    // The nested editor gets its own subwindow in the same area.
    EXPECT_EQ(area.subWindowList().size(), 2);

    // The frame asks the window: a refused entry keeps both open.
    Type(form, QStringLiteral("abc"));
    // Closing the frame asks the form. While its entry is refused, the close fails and the frame
    // stays.
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(messages.size(), 1u);
    Type(form, QStringLiteral("12"));
    const QPointer<QMdiSubWindow> watch(sub);
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(soil.Editor(), nullptr);
    // A frame close that succeeds stores the entry, like closing the form itself.
    EXPECT_EQ(soil.Cells(1, 0).AsFloat(), 12.0L);
    Flush();
    EXPECT_TRUE(watch.isNull());
    // Only the nested editor's frame is left.
    EXPECT_EQ(area.subWindowList().size(), 1);

    // Closing from the program's side, and closing the window itself, take the frame along.
    soil.Cells(2, 0).AsTable()->CloseEditor();
    Flush();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    TTableForm* again = Open(soil);
    ASSERT_EQ(area.subWindowList().size(), 1);
    again->close();
    Flush();
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // ShowModal still makes a modal window, over the area's window.
    QTimer::singleShot(0, [&] {
        TTableForm* modal = FormOf(soil);
        EXPECT_EQ(modal->SubWindow(), nullptr);
        EXPECT_TRUE(modal->isWindow());
        EXPECT_EQ(modal->parentWidget(), &area);
        soil.CloseEditor();
    });
    soil.ShowModal();
    Flush();
    // Resetting here keeps later code in this test from placing windows in an area that is about
    // to be destroyed.
    TTableForm::Install(nullptr);
}

TEST_F(TableFormTest, ACurveSetOpensWithAButtonForEachCurve) {
    // A chart table opens in the same window type. Its column 1 holds a button per curve.
    TGridTableChart& curves = tables->PYCurves2();
    TTableForm* form = Open(curves);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sets of Ext. p-y Curves "));
    EXPECT_EQ(qobject_cast<QPushButton*>(curves.Columns(1).Controls(0))->text(),
              QStringLiteral("1: External p-y Curve"));
}

TEST_F(TableFormTest, FormParentHoldsTheWindowAtItsTopLeftWithoutBorder) {
    QWidget holder;
    holder.resize(800, 600);
    holder.show();
    TGridTable& dist = tables->DistLoad();
    // With a form parent set, the form is embedded in that widget instead of being a window of its
    // own.
    dist.SetFormParent(&holder);
    TTableForm* form = Open(dist);
    EXPECT_EQ(form->parentWidget(), &holder);
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_TRUE(form->isVisible());
    dist.CloseEditor();
    Flush();
    // Closing the editor leaves no form among the holder's children.
    EXPECT_TRUE(holder.findChildren<TTableForm*>().isEmpty());
    // Clears the form parent so the holder, about to be destroyed, is not left set.
    dist.SetFormParent(nullptr);
}

// ---- Resizing by the user

TEST_F(TableFormTest, DraggingTheBottomEdgeSnapsToWholeRows) {
    TGridTable& dist = tables->DistLoad();
    dist.SetRowCount(15);
    TTableForm* form = Open(dist);
    TStringGrid* grid = form->Grid();
    // One row step: the row height plus 1.
    const int pitch = grid->RowHeight() + 1;
    const QRect before = form->OuterGeometry();
    const QSize client = form->size();
    // Up by three rows and a bit: six rows fit (10 − 3 − 1), the width stays.
    form->resize(client.width(), client.height() - 3 * pitch - 2);
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 6; }));
    // The outer frame ends up 4 pitches shorter, with the same top-left corner and width.
    EXPECT_EQ(form->OuterGeometry(),
              QRect(before.topLeft(), QSize(before.width(), before.height() - 4 * pitch)));
    // Example with a row height of 20: 21 · (1 + 6) + 5 = 152 pixels.
    EXPECT_EQ(grid->height(), pitch * (1 + 6) + 5);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    // Down far enough for every row: the scroll bar goes.
    form->resize(client.width(), client.height() + 10 * pitch);
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 15; }));
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    // Without the vertical bar, the grid's width drops the bar's extent.
    EXPECT_EQ(grid->width(), 3 + PitchSum(grid, 0, 3));
    EXPECT_EQ(form->OuterGeometry().topLeft(), before.topLeft());
}

TEST_F(TableFormTest, DraggingTheLeftOrTopEdgeKeepsTheOppositeEdge) {
    TGridTable& dist = tables->DistLoad();
    dist.SetRowCount(15);
    TTableForm* form = Open(dist);
    TStringGrid* grid = form->Grid();
    // Moved by the user first: the window keeps its layout.
    form->move(400, 300);
    ASSERT_TRUE(WaitFor([&] { return form->OuterGeometry().topLeft() == QPoint(400, 300); }));
    Settle();
    EXPECT_EQ(form->VisibleColumns(), 2);
    const QRect before = form->OuterGeometry();
    const QRect client = form->geometry();
    // The left edge in by 40 pixels: both columns no longer fit. Showing only the first column
    // with a horizontal scroll bar overflows the proposal by a scroll bar's height times its
    // width, less than all columns overflow it by 40 pixels times its height; so one column wins.
    form->setGeometry(client.adjusted(40, 0, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return form->VisibleColumns() == 1; }));
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(form->VisibleRows(), 10);
    // When the left edge is dragged, the right edge stays where it was.
    EXPECT_EQ(form->OuterGeometry().topRight(), before.topRight());
    // The hidden column, grid column 2, is taken off the width.
    EXPECT_EQ(form->OuterGeometry().width(), before.width() - PitchSum(grid, 2, 1));
    // The horizontal bar adds its extent to the height.
    EXPECT_EQ(form->OuterGeometry().height(), before.height() + ScrollBarExtent(form));
    // Out again by 300 pixels: all columns with the current rows fit, and that candidate comes
    // before the others that fit: the window is as it was.
    form->setGeometry(form->geometry().adjusted(-300, 0, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return form->VisibleColumns() == 2; }));
    EXPECT_EQ(form->OuterGeometry(), before);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

    // The top edge down by two rows and a bit: seven rows fit, the bottom edge stays.
    const int pitch = grid->RowHeight() + 1;
    form->setGeometry(form->geometry().adjusted(0, 2 * pitch + 2, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 7; }));
    // Example: the top edge moved 2 pitches + 2 pixels down. The partly lost row goes too, so 10 −
    // 2 − 1 = 7 rows remain, and the top ends 3 pitches lower while the bottom stays.
    EXPECT_EQ(form->OuterGeometry(), before.adjusted(0, 3 * pitch, 0, 0));
}

TEST_F(TableFormTest, AnMdiChildSnapsToWholeRowsToo) {
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    TTableForm::Install(&area);
    TGridTable& dist = tables->DistLoad();
    dist.SetRowCount(15);
    TTableForm* form = Open(dist);
    QMdiSubWindow* sub = form->SubWindow();
    ASSERT_NE(sub, nullptr);
    sub->move(50, 40);
    // The test waits out any snap set off by the move before measuring.
    Settle();
    const QRect before = sub->geometry();
    // For an MDI child, OuterGeometry is the subwindow's frame geometry.
    EXPECT_EQ(form->OuterGeometry(), before);
    const int pitch = form->Grid()->RowHeight() + 1;
    // The frame's bottom edge up by three rows and a bit: six rows, the top edge stays.
    sub->resize(before.width(), before.height() - 3 * pitch - 2);
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 6; }));
    EXPECT_EQ(sub->geometry(),
              QRect(before.topLeft(), QSize(before.width(), before.height() - 4 * pitch)));
    EXPECT_EQ(sub->contentsRect().size(), form->size());
    // Its top edge down by one row: five rows, the bottom edge stays.
    const QRect now = sub->geometry();
    // A drag of exactly one pitch leaves no partial row, so five rows fit, and the geometry stays
    // exactly as set.
    sub->setGeometry(now.adjusted(0, pitch, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return form->VisibleRows() == 5; }));
    EXPECT_EQ(sub->geometry(), now.adjusted(0, pitch, 0, 0));
    // After the wait, nothing has changed, which shows that no further snap moved the frame.
    Settle();
    EXPECT_EQ(form->VisibleRows(), 5);
    TTableForm::Install(nullptr);
}
