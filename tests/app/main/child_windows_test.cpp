// The main window with its dialogs as child windows: each opens once, comes back after closing,
// follows a change of units and a new problem, and what is typed in it is stored before a command
// of the main window uses the problem.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "TDataEdit.h"
#include "TDlgProp.h"
#include "TDlgSideView.h"
#include "TMainForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TStringGrid.h"
#include "TTableForm.h"
#include "TdlgTitle.h"
#include "main_test_support.h"

namespace {

// Unlike the analysis fixture, this one leaves TMPDIR alone. The folder is used only as a target
// for saved files.
class ChildWindowsTest : public ::testing::Test {
  protected:
    ChildWindowsTest() {
        TestApplication();
        form = std::make_unique<TMainForm>();
        form->FirstShow(QString());
        // The form is shown so that child windows get real geometry, focus and activation.
        form->show();
    }
    QAction* Action(const char* name) const {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }
    // The number of child windows now in the form's MDI area.
    int Children() const { return static_cast<int>(form->MdiArea()->subWindowList().size()); }

    TestFolder folder;
    PromptScript prompts;
    std::unique_ptr<TMainForm> form;
};

TEST_F(ChildWindowsTest, ADialogOpensOnceAndIsMadeAgainAfterClosing) {
    Action("DataProp")->trigger();
    // A second trigger of the same action must bring the existing dialog forward, not make
    // another.
    Action("DataProp")->trigger();
    ASSERT_EQ(Children(), 1);
    QMdiSubWindow* window = form->MdiArea()->subWindowList().constFirst();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wall Properties"));
    window->close();
    // Closing only schedules deletion; the subwindow list shrinks once deferred deletions are
    // processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Children(), 0);
    Action("DataProp")->trigger();
    EXPECT_EQ(Children(), 1);
    Action("DataTitle")->trigger();
    EXPECT_EQ(Children(), 2);
}

TEST_F(ChildWindowsTest, WhatIsTypedInADialogIsSavedByTheNextCommand) {
    Action("DataTitle")->trigger();
    auto* dialog = form->findChild<TdlgTitle*>();
    ASSERT_NE(dialog, nullptr);
    // The existing title is selected so that the typed text replaces it.
    dialog->TitleMemo()->setFocus();
    dialog->TitleMemo()->selectAll();
    QTest::keyClicks(dialog->TitleMemo(), QStringLiteral("Anchored wall, stage 1"));
    const QString file = folder.File(QStringLiteral("typed.kv4d"));
    prompts.ChooseFile(file);
    Action("FileSave")->trigger();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // readLine keeps the line end, so the expected first line carries the CR LF the data file
    // uses.
    EXPECT_EQ(saved.readLine(), QByteArray("Anchored wall, stage 1\r\n"));
    EXPECT_FALSE(form->IsModified());
}

TEST_F(ChildWindowsTest, OpenDialogsFollowAChangeOfUnitsAndANewProblem) {
    // 144 in shown in feet gives 12. After switching to metres, 144 × 0.0254 = 3.6576.
    form->Model().FreeHeight = 144.0;  // inches
    Action("DataProp")->trigger();
    auto* dialog = form->findChild<TDlgProp*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DeFH()->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->DeFH()->EditLabel()->text(), QStringLiteral("Free Height of Wall (ft)"));
    Action("Units2")->trigger();
    EXPECT_EQ(dialog->DeFH()->EditLabel()->text(), QStringLiteral("Free Height of Wall (m)"));
    EXPECT_NEAR(static_cast<double>(dialog->DeFH()->Number()), 3.6576, 1e-4);

    prompts.answers = {UserPrompts::Answer::No};  // the change of units made the problem modified
    // After New, the dialog shows the new problem's zero height, and its label is back in feet.
    form->FileNewClick();
    EXPECT_EQ(dialog->DeFH()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->DeFH()->EditLabel()->text(), QStringLiteral("Free Height of Wall (ft)"));
}

TEST_F(ChildWindowsTest, WindowMenuListsTheOpenChildWindowsAndBringsOneToTheFront) {
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("WindowMenu"));
    emit menu->aboutToShow();
    // With no child windows, only the two arrangement items are present.
    EXPECT_EQ(menu->actions().size(), 2);  // Cascade, Arrange Icons, and no separator
    Action("DataTitle")->trigger();
    Action("DataProp")->trigger();
    emit menu->aboutToShow();
    QStringList captions;
    QAction* title_entry = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Separators are left out of the caption list, so it holds only the menu's items.
            captions << action->text();
        }
        if (action->text() == QLatin1String("Project Title")) {
            title_entry = action;
        }
    }
    EXPECT_EQ(captions,
              QStringList({"&Cascade", "&Arrange Icons", "Project Title", "Wall Properties"}));
    ASSERT_NE(title_entry, nullptr);
    // An entry is checked only for the current child window, and the title dialog is not current
    // at this point.
    EXPECT_FALSE(title_entry->isChecked());
    title_entry->trigger();
    EXPECT_EQ(form->MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Project Title"));
    // Check marks are refreshed only when the menu is about to show again.
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->text() == QLatin1String("Project Title")) {
            EXPECT_TRUE(action->isChecked());
        }
    }
}

TEST_F(ChildWindowsTest, ATableEditorIsAChildWindowWhoseTypedCellIsSavedBeforeSaveAsClosesIt) {
    // The option is switched on before the PY modification table is opened.
    form->Model().ApplyModificationFactors = true;
    Action("DataPYMod")->trigger();
    auto* editor = form->findChild<TTableForm*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(form->MdiArea()->currentSubWindow()->widget(), editor);
    // The row after the header lines is the first data row of the table.
    editor->Grid()->SetCurrentCell(1, form->Tables().PYMod().HeaderLineCount());
    editor->Grid()->InplaceEditor()->selectAll();
    // The typed text is an expression, 2*5 = 10, in the problem's current units.
    QTest::keyClicks(editor->Grid()->InplaceEditor(), QStringLiteral("2*5"));

    // Saving stores the cell first: 10 ft is written as 120 in.
    const QString file = folder.File(QStringLiteral("factors.kv4d"));
    prompts.ChooseFile(file);
    Action("FileSave")->trigger();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("120\t1\t1\r\n")) << file.toStdString();
    // The stored value stays in display units (10) while the file holds inches.
    EXPECT_EQ(form->Tables().PYMod().Cells(0, 0).AsFloat(), 10.0L);
    // Save As closes the child windows.
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TTableForm*>(), nullptr);
    // Once the editor window is deleted, the table no longer refers to it.
    EXPECT_EQ(form->Tables().PYMod().Editor(), nullptr);
}

TEST_F(ChildWindowsTest, AChildWindowPlacedPartlyOutsideTheFrameIsMovedIntoView) {
    form->resize(1000, 700);
    auto* wide = new QWidget;
    wide->resize(600, 200);
    QMdiSubWindow* window = form->MdiArea()->addSubWindow(wide);
    // At x = 700 a 600-wide window would reach 1300 in a 1000-wide frame, so it has to be moved
    // back inside.
    window->move(700, 0);
    window->show();
    QCoreApplication::processEvents();
    const QRect area = form->MdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(window->geometry())) << window->x() << " " << area.width();
    // One larger than the frame keeps its top-left corner in view.
    window->resize(area.width() + 200, 100);
    // Moving into view happens through events, so they are processed before the position is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->x(), 0);
}

TEST_F(ChildWindowsTest, ViewWallGeometryOpensOneSideViewWindow) {
    Action("CompLayers")->trigger();
    // Both actions are triggered, yet a single child window is expected.
    Action("SpeedButton6")->trigger();
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(form->MdiArea()->subWindowList().constFirst()->windowTitle(),
              QStringLiteral("Side View"));
    EXPECT_NE(form->findChild<TDlgSideView*>(), nullptr);
}

}  // namespace
