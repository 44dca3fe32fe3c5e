// Construction stages in the main window: the stage count set in the options dialog, stage files
// made, copied and removed, switching stages, saving, Save As, older staged files, bad staged
// files, and a staged problem written by the program that the engine analyses stage by stage.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "TDataEdit.h"
#include "TDlgStaged.h"
#include "TGridTable.h"
#include "TMainForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "core/run_summary.h"
#include "main_test_support.h"

namespace {

// Drives a real TMainForm through staged problems and checks both the window state and the stage
// files it leaves on disk. Each StagesTest builds a fresh form. A test copies an example or
// fixture into a temporary folder through Open, and Stage(n, base) names the per-stage file
// base.stN beside it. Stage bodies are compared with StageData, which drops the lines that differ
// from stage to stage. Questions, file choices and messages go through the PromptScript, so
// answers must be queued before the action that asks. Contents gives an empty array for a file
// that cannot be opened, so a missing file compares equal to an empty one.
QByteArray Contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stage file without its title line and its continuation code, which name the stage.
QByteArray StageData(const QString& file) {
    // Splitting on '\n' leaves the '\r' on each line and an empty last element after the final
    // line end, e.g. "T\r\nA\r\n3\r\n" gives "T\r", "A\r", "3\r", "".
    QList<QByteArray> lines = Contents(file).split('\n');
    // A file of one or two pieces, such as an empty file, comes back whole because there is no
    // header and code to strip.
    if (lines.size() > 2) {
        lines.removeFirst();
        lines.removeLast();  // after the last line end
        lines.removeLast();  // the continuation code
    }
    // The final line end is not restored, but the same is true for every stage, so stage bodies
    // still compare equal.
    return lines.join('\n');
}

class StagesTest : public ::testing::Test {
  protected:
    // The form is built after TestApplication because Qt widgets need an application object before
    // they are created.
    StagesTest() {
        TestApplication();
        form = std::make_unique<TMainForm>();
        form->SetProgramFolder(QStringLiteral(KORVAL_BINARY_DIR));
        form->FirstShow(QString());
    }
    // Any earlier target is removed first because QFile::copy does not overwrite. The copy gets
    // owner read and write because it keeps the source's permissions, which may be read-only.
    // Messages raised while opening are cleared, so a test only sees the messages it triggers
    // itself.
    QString Open(const QString& source, const char* as) {
        const QString target = folder.File(QString::fromLatin1(as));
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        form->OpenFileName(target, false);
        prompts.messages.clear();
        return target;
    }
    QString OpenExample(const char* name, const char* as) {
        return Open(QStringLiteral(KORVAL_SOURCE_DIR "/examples/") + QString::fromLatin1(name), as);
    }
    QString OpenStagedFixture() {
        return Open(QStringLiteral(KORVAL_SOURCE_DIR
                                   "/tests/engine/driver/fixtures/other_units_three_stages.kv4d"),
                    "staged.kv4d");
    }
    // Stage(2) gives folder/wall.st2, and Stage(2, "staged") gives folder/staged.st2 for the
    // three-stage fixture.
    QString Stage(int stage, const char* base = "wall") const {
        return folder.File(QStringLiteral("%1.st%2").arg(QString::fromLatin1(base)).arg(stage));
    }
    QAction* Action(const char* name) const {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }
    // A QMenu placed in a menu bar is shown or hidden through its menuAction, so visibility is
    // read there.
    bool StageMenuShown() const {
        return form->findChild<QMenu*>(QStringLiteral("StageMenu"))->menuAction()->isVisible();
    }
    // In the three-stage fixture this cell reads 2.0 in stage 2 and 3.0 in stage 3, so it shows
    // which stage's data is loaded.
    double TopLoad() const {
        return static_cast<double>(form->Tables().BoundCond().Cells(3, 0).AsFloat());
    }

    // Members are destroyed in reverse order, so the form goes before the prompt script and the
    // folder.
    TestFolder folder;
    PromptScript prompts;
    std::unique_ptr<TMainForm> form;
};

// Going from one stage to three copies stage one into each new file. Only the header and the final
// code carry the stage number, and no file is made past the count.
TEST_F(StagesTest, OneToThreeStagesWritesThreeCopiesAndKeepsStageOne) {
    OpenExample("cantilever_sheet_pile_sand_si.kv4d", "wall.kv4d");
    form->ApplyStageCount(3);
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_TRUE(QFileInfo(Stage(stage)).isFile()) << stage;
    }
    EXPECT_FALSE(QFileInfo(Stage(4)).exists());
    EXPECT_EQ(StageData(Stage(2)), StageData(Stage(1)));
    EXPECT_EQ(StageData(Stage(3)), StageData(Stage(1)));
    EXPECT_TRUE(Contents(Stage(2)).startsWith(" Stage No : 2\r\n"));
    EXPECT_TRUE(Contents(Stage(3)).endsWith("\r\n3\r\n"));
    EXPECT_EQ(form->Model().CurrentStage, 1);
    EXPECT_EQ(form->Model().StageCount, 3);
    // Adding stages counts as an unsaved change even though the stage files are already on disk.
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(StageMenuShown());
    EXPECT_TRUE(Action("SpeedButton16")->isVisible());
    EXPECT_FALSE(Action("SpeedButton17")->isEnabled());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
              QStringLiteral("Construction Stage Number: 1"));
}

// Lowering the count while stage 3 is current falls back to stage 1 and deletes the files above
// the new count. A count of one removes every stage file, .st1 included, and clears the stage
// menu, button and status text.
TEST_F(StagesTest, FewerStagesMakeStageOneCurrentAndDeleteTheRest) {
    OpenExample("cantilever_sheet_pile_sand_si.kv4d", "wall.kv4d");
    form->ApplyStageCount(4);
    form->SelectStage(3);
    form->ApplyStageCount(2);
    EXPECT_EQ(form->Model().CurrentStage, 1);
    EXPECT_TRUE(QFileInfo(Stage(2)).isFile());
    EXPECT_FALSE(QFileInfo(Stage(3)).exists());
    EXPECT_FALSE(QFileInfo(Stage(4)).exists());

    form->ApplyStageCount(1);
    // Stage 5 is checked too, one past the four ever made, so no stray file appears.
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_FALSE(QFileInfo(Stage(stage)).exists()) << stage;
    }
    EXPECT_FALSE(StageMenuShown());
    EXPECT_FALSE(Action("SpeedButton14")->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("StatusText"))->text(), QString());
}

// A wall.st2 already in the folder must be overwritten with a copy of stage one, not read in as
// stage two.
TEST_F(StagesTest, StageFilesOfAnEarlierProblemOfTheSameNameAreNotTakenIn) {
    OpenExample("cantilever_sheet_pile_sand_si.kv4d", "wall.kv4d");
    QFile stale(Stage(2));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("Something else\r\n");
    stale.close();
    form->ApplyStageCount(2);
    EXPECT_EQ(StageData(Stage(2)), StageData(Stage(1)));
}

// Switching stages alone leaves the problem unmodified. The 22.5 entered in stage 2 must survive a
// visit to stage 3.
TEST_F(StagesTest, SwitchingStagesKeepsEachStagesEntriesAndTheModifiedState) {
    OpenStagedFixture();
    EXPECT_FALSE(form->IsModified());
    form->SelectStage(2);
    EXPECT_EQ(TopLoad(), 2.0);
    EXPECT_FALSE(form->IsModified());
    form->Tables().BoundCond().Cells(3, 0).SetAsFloat(22.5);
    form->SelectStage(3);
    EXPECT_EQ(TopLoad(), 3.0);
    form->SelectStage(2);
    EXPECT_EQ(TopLoad(), 22.5);

    // Emitting aboutToShow runs the menu's update without showing it. Stage 4 is disabled because
    // only three stages exist, and copying is disabled in stage 1, which has no previous stage.
    emit form->findChild<QMenu*>(QStringLiteral("StageMenu"))->aboutToShow();
    EXPECT_TRUE(Action("Stage2Menu")->isChecked());
    EXPECT_TRUE(Action("CopyPreviousStage")->isEnabled());
    EXPECT_FALSE(Action("Stage4Menu")->isEnabled());
    form->SelectStage(1);
    emit form->findChild<QMenu*>(QStringLiteral("StageMenu"))->aboutToShow();
    EXPECT_FALSE(Action("CopyPreviousStage")->isEnabled());
}

// Answering No leaves stage 3 at 3.0. Yes copies stage 2's 2.0 into it, while stage 3 stays
// current and its file keeps its own header.
TEST_F(StagesTest, CopyPreviousStageAsksAndCopies) {
    OpenStagedFixture();
    form->SelectStage(3);
    prompts.answers = {UserPrompts::Answer::No};
    Action("CopyPreviousStage")->trigger();
    EXPECT_EQ(prompts.questions.back(),
              QStringLiteral("Do you want to copy all information from Stage 2 to Stage 3"));
    EXPECT_EQ(TopLoad(), 3.0);
    prompts.answers = {UserPrompts::Answer::Yes};
    Action("CopyPreviousStage")->trigger();
    EXPECT_EQ(TopLoad(), 2.0);
    EXPECT_EQ(form->Model().CurrentStage, 3);
    EXPECT_TRUE(
        Contents(folder.File(QStringLiteral("staged.st3"))).startsWith(" Stage No : 3\r\n"));
}

TEST_F(StagesTest, SaveThenOpenGivesTheSameStageFiles) {
    const QString file = OpenStagedFixture();
    form->SelectStage(2);
    form->Tables().BoundCond().Cells(3, 0).SetAsFloat(7.0);
    Action("FileSave")->trigger();
    // Four slots, so the index is the stage number; slot 0 is unused.
    QByteArray before[4];
    for (int stage = 1; stage <= 3; ++stage) {
        before[stage] = Contents(Stage(stage, "staged"));
    }
    // A second form opens the saved file, and opening must leave each stage file byte for byte as
    // saved. Stage 2 keeps the 7.0 written before saving.
    TMainForm reopened;
    reopened.OpenFileName(file, false);
    for (int stage = 1; stage <= 3; ++stage) {
        EXPECT_EQ(Contents(Stage(stage, "staged")), before[stage]) << stage;
    }
    reopened.SelectStage(2);
    EXPECT_EQ(static_cast<double>(reopened.Tables().BoundCond().Cells(3, 0).AsFloat()), 7.0);
}

// Save As moves the stage files to the new base name and writes the problem file as stage 1, 2 and
// 3 joined in order.
TEST_F(StagesTest, SaveAsJoinsIntoTheNewFileAndRenamesTheStageFiles) {
    OpenStagedFixture();
    const QString target = folder.File(QStringLiteral("renamed.kv4d"));
    prompts.ChooseFile(target);
    Action("FileSaveAs")->trigger();
    EXPECT_EQ(QString::fromStdString(form->Model().FileName), target);
    for (int stage = 1; stage <= 3; ++stage) {
        EXPECT_TRUE(QFileInfo(Stage(stage, "renamed")).isFile()) << stage;
        EXPECT_FALSE(QFileInfo(Stage(stage, "staged")).exists()) << stage;
    }
    const QByteArray joined = Contents(target);
    EXPECT_EQ(joined, Contents(Stage(1, "renamed")) + Contents(Stage(2, "renamed")) +
                          Contents(Stage(3, "renamed")));
    // Only stages 2 and 3 carry a Stage No header, so three stages joined count 2.
    EXPECT_EQ(joined.count(" Stage No :"), 2);
}

// An older .kvd layout with stages opens at stage 1. Save asks for a name in the current layout
// and must write exactly the converted fixture that the convert command tests also expect.
TEST_F(StagesTest, AnOlderStagedFileIsConvertedStageByStage) {
    const QString old = Open(
        QStringLiteral(KORVAL_SOURCE_DIR "/tests/app/model/fixtures/staged_30.kvd"), "old.kvd");
    ASSERT_GT(form->Model().StageCount, 1);
    EXPECT_EQ(form->Model().CurrentStage, 1);
    // Saving asks for the current layout's name and writes every stage in it.
    const QString target = folder.File(QStringLiteral("old.kv4d"));
    prompts.ChooseFile(target);
    Action("FileSave")->trigger();
    EXPECT_EQ(Contents(target),
              Contents(QStringLiteral(KORVAL_SOURCE_DIR
                                      "/tests/app/model/fixtures/staged_30_converted.kv4d")));
    EXPECT_TRUE(QFileInfo(old).isFile());  // the older file stays as it was
}

// A file with stage 3 missing is refused with a message naming that stage. Neither the stray
// broken.st3 nor the file is touched, and the form falls back to a new problem.
TEST_F(StagesTest, AStagedFileWithAStageMissingOrTooManySaysWhichAndDeletesNothing) {
    QFile broken(folder.File(QStringLiteral("broken.kv4d")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    QByteArray text = Contents(QStringLiteral(
        KORVAL_SOURCE_DIR "/tests/engine/driver/fixtures/other_units_three_stages.kv4d"));
    // Cutting at the third stage's header keeps stages 1 and 2.
    text.truncate(text.indexOf(" Stage No : 3"));  // two stages of three
    broken.write(text);
    broken.close();
    QFile other(Stage(3, "broken"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // An empty broken.st3 stands in the folder, so the test can check that the refusal does not
    // delete it.
    other.close();
    form->OpenFileName(broken.fileName(), false);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().startsWith(QStringLiteral("Stage 3 cannot be found in ")))
        << prompts.messages.back().toStdString();
    EXPECT_TRUE(QFileInfo(Stage(3, "broken")).exists());
    EXPECT_EQ(Contents(broken.fileName()), text);
    EXPECT_EQ(form->Model().FileName, "NewWall.kv4d");  // the program goes on with a new problem
    EXPECT_FALSE(StageMenuShown());

    // Seven stages: more than a problem can hold.
    QByteArray seven = Contents(QStringLiteral(
        KORVAL_SOURCE_DIR "/tests/engine/driver/fixtures/other_units_three_stages.kv4d"));
    // This takes stages 2 and 3. Adding them twice gives 3 + 2 + 2 = 7 stages.
    const QByteArray later = seven.mid(seven.indexOf(" Stage No : 2"));
    seven += later + later;
    QFile many(folder.File(QStringLiteral("many.kv4d")));
    ASSERT_TRUE(many.open(QIODevice::WriteOnly));
    many.write(seven);
    many.close();
    prompts.messages.clear();
    form->OpenFileName(many.fileName(), false);
    ASSERT_FALSE(prompts.messages.empty());
    // Stage 6 is the first past the maximum of five stated in the options dialog, and no stage
    // file is written for the refused file.
    EXPECT_TRUE(prompts.messages.back().startsWith(QStringLiteral("Stage 6 of ")))
        << prompts.messages.back().toStdString();
    EXPECT_FALSE(QFileInfo(Stage(1, "many")).exists());
    EXPECT_EQ(Contents(many.fileName()), seven);
}

// Three stages with a deepening cut are run through the engine. Each stage must be reported as a
// closed problem, with the absolute top deflection rising from stage to stage.
TEST_F(StagesTest, AStagedProblemWrittenByTheProgramClosesInEveryStage) {
    const QString file = OpenExample("cantilever_sheet_pile_sand_si.kv4d", "wall.kv4d");
    const double final_height = form->Model().FreeHeight;
    form->ApplyStageCount(3);
    // The excavation deepens: a third, two thirds, then the whole cut.
    for (int stage = 1; stage <= 3; ++stage) {
        form->SelectStage(stage);
        // Each stage is selected before its height is set so the value stays with that stage; a
        // final height of 6.0 gives 2.0, 4.0 and 6.0.
        form->Model().FreeHeight = final_height * stage / 3.0;
    }
    form->CompRunClick();
    ASSERT_EQ(prompts.messages.back(),
              QStringLiteral("Computations are completed. Please, check output file for results "
                             "or error messages."));
    const auto summary =
        korval::cli::SummariseRun(Contents(folder.File(QStringLiteral("wall.kv4o"))).toStdString(),
                                  Contents(folder.File(QStringLiteral("wall.kv4p"))).toStdString());
    ASSERT_EQ(summary.problems.size(), 3u);
    // Starting at 0.0 means stage 1 only needs a nonzero deflection.
    double previous_top = 0.0;
    for (const auto& problem : summary.problems) {
        EXPECT_EQ(problem.Outcome(), "closed") << problem.number;
        // A deeper cut moves the wall further.
        EXPECT_GT(std::abs(problem.deflection.value), previous_top) << problem.number;
        previous_top = std::abs(problem.deflection.value);
    }
    EXPECT_TRUE(form->PlotDataFlag());
    EXPECT_EQ(Contents(file).count(" Stage No :"), 2);  // the run saved all three stages
}

// Drives the options dialog alone. The first callback reports the current count of 1, and the
// second records the count confirmed with OK.
TEST(StagedOptionsDialogTest, TickingSpinningAndConfirming) {
    TestApplication();
    int applied = 0;
    TDlgStaged dialog([] { return 1; }, [&applied](int stages) { applied = stages; });
    dialog.LoadStageCount();
    EXPECT_FALSE(dialog.StageAnalysis()->isChecked());
    EXPECT_FALSE(dialog.deStage()->isEnabled());
    EXPECT_EQ(dialog.deStage()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.Label5()->text(),
              QStringLiteral("Enter the total number of stages (Max. = 5, Min =2)"));
    dialog.StageAnalysis()->click();
    // Ticking the box raises the count to 2, the minimum for a staged problem, and enables the
    // field.
    EXPECT_EQ(dialog.deStage()->text(), QStringLiteral("2"));
    EXPECT_TRUE(dialog.deStage()->isEnabled());
    for (int i = 0; i < 5; ++i) {
        dialog.SpinUp()->click();
    }
    // Five clicks up from 2 stop at the maximum of 5, and five down stop at the minimum of 2.
    EXPECT_EQ(dialog.deStage()->text(), QStringLiteral("5"));
    for (int i = 0; i < 5; ++i) {
        dialog.SpinDown()->click();
    }
    EXPECT_EQ(dialog.deStage()->text(), QStringLiteral("2"));
    dialog.SpinUp()->click();
    dialog.Button2()->click();  // Cancel
    EXPECT_EQ(applied, 0);
    // The 3 spun up before Cancel is still in the field, so OK applies 3.
    dialog.Button1()->click();  // OK
    EXPECT_EQ(applied, 3);
    dialog.StageAnalysis()->click();  // cleared
    EXPECT_EQ(dialog.deStage()->text(), QStringLiteral("1"));
    EXPECT_FALSE(dialog.SpinUp()->isEnabled());
}

}  // namespace
