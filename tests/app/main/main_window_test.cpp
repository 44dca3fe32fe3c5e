// The main window's file commands as an engineer uses them: the save-changes query, Save and
// Save As, opening files from the dialog, the recent list, the command line and the desktop,
// failures that must lose nothing, the option toggles and the Computation menu.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QUrl>

#include "TGridTable.h"
#include "THelpWindow.h"
#include "TMainForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "main_test_support.h"

namespace {

// Resolves a name among the example problems in the source tree; tests copy these into the test
// folder rather than opening them in place, so saves never write into the repository.
QString Example(const char* name) {
    return QDir(QStringLiteral(KORVAL_SOURCE_DIR "/examples")).filePath(QString::fromLatin1(name));
}

// Stands in for the table editor window: records that it was shown and closed.
class StubEditor : public TTableEditor {
  public:
    // Keeps the table it was made for; ShowEditor attaches this object to that table with
    // callbacks that do nothing.
    explicit StubEditor(TGridTable& table) : m_table(&table) {}
    void ShowEditor(bool) override {
        m_table->AttachEditor(
            this, nullptr, [](int, int) {}, [] {});
    }
    // Detaches before deleting itself, so the table is left holding no pointer to freed memory;
    // the stub owns itself, as nothing else deletes it.
    void CloseEditor() override {
        m_table->DetachEditor();
        delete this;
    }
    // Deletes itself without detaching, since the table calling it is the one going away.
    void TableDestroyed() override { delete this; }
    void TitleChanged() override {}
    bool IsModal() const override { return false; }

  private:
    TGridTable* m_table;
};

// Members are built in declaration order: the folder first, which redirects the settings store and
// the current folder, then the prompt script, whose handlers answer every message box and dialog.
// Only then does the constructor create the form, so nothing the form reads or asks reaches the
// user's own settings or a real dialog.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        TestApplication();
        form = std::make_unique<TMainForm>();
        // Any plain table shown from now on gets a StubEditor instead of a real editor window, so
        // the tests can see whether an editor is open through Editor() without showing windows.
        TGridTable::PlainFamily().editor_factory = [](TGridTable& table, bool) {
            return new StubEditor(table);
        };
        // An empty start-up argument gives the new problem that StartsWithANewProblemAndItsCaption
        // checks.
        form->FirstShow(QString());
    }
    // Destroys the form explicitly, while the prompt script and the redirected settings path are
    // still in place.
    ~MainWindowTest() override { form.reset(); }

    // Removes any earlier target first, because QFile::copy does not overwrite. It then makes the
    // copy readable and writable by its owner, since a copy takes the source's permissions and a
    // read-only copy could not be saved.
    QString CopyExample(const char* name, const QString& as = QString()) {
        const QString target = folder.File(as.isEmpty() ? QString::fromLatin1(name) : as);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(Example(name), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString FileName() const { return QString::fromStdString(form->Model().FileName); }
    // Returns null when no action has that name; the tests dereference the result directly.
    QAction* Action(const char* name) const {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Emitting aboutToShow runs the form's menu update without showing the menu, so the tests can
    // read the enabled, checked and visible states afterwards.
    void OpenMenu(const char* name) const {
        emit form->findChild<QMenu*>(QString::fromLatin1(name))->aboutToShow();
    }

    TestFolder folder;
    PromptScript prompts;
    std::unique_ptr<TMainForm> form;
};

// The caption is the version followed by the file name, here the default name of a new problem.
TEST_F(MainWindowTest, StartsWithANewProblemAndItsCaption) {
    EXPECT_EQ(FileName(), QStringLiteral("NewWall.kv4d"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KORVAL 2013.4.13 - NewWall.kv4d"));
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(prompts.messages.empty());
}

// New on a modified problem asks once; Cancel abandons New and keeps the edited title, while No
// discards the changes and gives the default problem.
TEST_F(MainWindowTest, SaveChangesQueryCancelKeepsTheProblemAndNoDropsTheChanges) {
    form->Model().Title = "Changed";
    form->SetModified(true);
    prompts.answers = {UserPrompts::Answer::Cancel};
    form->FileNewClick();
    EXPECT_EQ(prompts.questions,
              std::vector<QString>{QStringLiteral("Do you want to save any changes?")});
    EXPECT_EQ(form->Model().Title, "Changed");

    prompts.answers = {UserPrompts::Answer::No};
    form->FileNewClick();
    EXPECT_EQ(form->Model().Title, "New Wall");
    EXPECT_FALSE(form->IsModified());
}

// Yes on a problem that has never been saved opens a save dialog; cancelling it abandons the whole
// New command, leaving the problem, its name and its modified flag as they were.
TEST_F(MainWindowTest, SaveChangesQueryYesOnANewProblemAsksForANameAndCancellingAbandons) {
    form->Model().Title = "Changed";
    form->SetModified(true);
    prompts.answers = {UserPrompts::Answer::Yes};
    prompts.CancelFileDialog();
    form->FileNewClick();
    ASSERT_EQ(prompts.file_requests.size(), 1u);
    EXPECT_TRUE(prompts.file_saves[0]);
    EXPECT_EQ(prompts.file_requests[0].title, QStringLiteral("Save NewWall.kv4d As"));
    EXPECT_EQ(form->Model().Title, "Changed");  // abandoned: the problem is still there
    EXPECT_EQ(FileName(), QStringLiteral("NewWall.kv4d"));
    EXPECT_TRUE(form->IsModified());

    // This time a file is chosen: the problem is saved there first, then replaced, and the saved
    // file heads the recent list.
    const QString target = folder.File(QStringLiteral("first.kv4d"));
    prompts.answers = {UserPrompts::Answer::Yes};
    prompts.ChooseFile(target);
    form->FileNewClick();
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(form->Model().Title, "New Wall");  // saved, then replaced
    EXPECT_EQ(form->RecentFiles().Entry(0), target);
}

// An older layout file keeps its own name once opened, but Save proposes the same folder and stem
// with the current extension. The caption and the dialog title capitalise the first letter: "wall"
// becomes "Wall".
TEST_F(MainWindowTest, SaveOfAnOlderLayoutFileProposesTheCurrentExtension) {
    const QString old = QDir(QStringLiteral(KORVAL_SOURCE_DIR "/tests/app/model/fixtures"))
                            .filePath(QStringLiteral("wall_30.kvd"));
    const QString copy = folder.File(QStringLiteral("wall.kvd"));
    ASSERT_TRUE(QFile::copy(old, copy));
    form->OpenFileName(copy, false);
    EXPECT_EQ(FileName(), copy);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KORVAL 2013.4.13 - Wall"));
    prompts.CancelFileDialog();
    form->FileSaveClick();
    ASSERT_EQ(prompts.file_requests.size(), 1u);
    EXPECT_EQ(prompts.file_requests[0].proposed, folder.File(QStringLiteral("wall.kv4d")));
    EXPECT_EQ(prompts.file_requests[0].title, QStringLiteral("Save Wall.kv4d As"));
    EXPECT_EQ(FileName(), copy);
}

// The filter is pairs of description and pattern separated by '|', and index 1 picks the first
// pair. The message capitalises the file name's first letter.
TEST_F(MainWindowTest, OpenReadsTheFileTellsTheEngineerAndRemembersIt) {
    const QString file = CopyExample("sand_soldier_pile_si.kv4d");
    prompts.ChooseFile(file, 1);
    form->FileOpenClick();
    ASSERT_EQ(prompts.file_requests.size(), 1u);
    EXPECT_EQ(prompts.file_requests[0].title, QStringLiteral("Open"));
    EXPECT_EQ(prompts.file_requests[0].filter,
              QStringLiteral("KORVAL 2013 (*.kv4d)|*.kv4d|KORVAL 3.0 (*.kvd)|*.kvd|KORVAL 2.0 "
                             "(*.kvd)|*.kvd|All Files (*.*)|*.*"));
    EXPECT_EQ(FileName(), file);
    EXPECT_EQ(form->Model().UnitsSystem(), 2);
    EXPECT_EQ(prompts.messages,
              std::vector<QString>{QStringLiteral(
                  "Data file: Sand_soldier_pile_si.kv4d, has been read by KORVAL 2013")});
    // Compared canonically, because the temporary folder's path may pass through a symbolic link
    // that the current path has resolved.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(folder.Path()).canonicalFilePath());
    // Recent files live under the version's group, and File1 is the newest entry.
    QSettings store(QStringLiteral("Tarsel"), QStringLiteral("KORVAL"));
    EXPECT_EQ(store.value(QStringLiteral("2013.4.13/File1")).toString(), file);
}

// Opening a, b and c in turn leaves the list as c, b, a, so entry 3 reads "3 a.kv4d" and a fourth
// entry is hidden. Reopening a moves it to the top: a, c, b, and the fourth slot stays empty.
TEST_F(MainWindowTest, RecentFilesMenuReopensTheThirdFileAtTheTop) {
    QStringList files;
    for (const char* name : {"a.kv4d", "b.kv4d", "c.kv4d"}) {
        files << CopyExample("sand_soldier_pile_si.kv4d", QString::fromLatin1(name));
        form->OpenFileName(files.constLast(), false);
    }
    OpenMenu("FileMenu");
    QAction* third = Action("RecentFile3");
    ASSERT_TRUE(third->isVisible());
    EXPECT_EQ(third->text(), QStringLiteral("3 a.kv4d"));
    EXPECT_FALSE(Action("RecentFile4")->isVisible());
    third->trigger();
    EXPECT_EQ(FileName(), files[0]);
    EXPECT_EQ(form->RecentFiles().Entries().mid(0, 4),
              QStringList({files[0], files[2], files[1], QString()}));
}

// The argument "wall" has no extension and still finds wall.kv4d. A missing file at start-up
// leaves the new problem and shows no message, unlike a missing file opened through OpenFileName.
TEST_F(MainWindowTest, StartUpArgumentWithoutExtensionAndAMissingFile) {
    const QString file = CopyExample("sand_soldier_pile_si.kv4d", QStringLiteral("wall.kv4d"));
    TMainForm started;
    started.FirstShow(folder.File(QStringLiteral("wall")));
    EXPECT_EQ(QString::fromStdString(started.Model().FileName), file);
    EXPECT_EQ(started.windowTitle(), QStringLiteral("KORVAL 2013.4.13 - Wall.kv4d"));

    TMainForm missing;
    missing.FirstShow(folder.File(QStringLiteral("nothing")));
    EXPECT_EQ(missing.Model().FileName, "NewWall.kv4d");
    EXPECT_TRUE(prompts.messages.empty());
}

// Dropping two files asks to save only once, opens only the first, and adds only the first to the
// recent list.
TEST_F(MainWindowTest, DroppingSeveralFilesOpensTheFirstAndAsksWhenModified) {
    const QString first = CopyExample("sand_soldier_pile_si.kv4d", QStringLiteral("one.kv4d"));
    const QString second = CopyExample("silt_sheet_pile_english.kv4d", QStringLiteral("two.kv4d"));
    form->SetModified(true);
    prompts.answers = {UserPrompts::Answer::No};
    form->DropFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(FileName(), first);
    EXPECT_EQ(form->RecentFiles().Count(), 1);
}

// A file that does not exist gives one message; the new problem stays and the recent list stays
// empty.
TEST_F(MainWindowTest, AFileThatCannotBeReadLeavesANewProblem) {
    form->OpenFileName(folder.File(QStringLiteral("gone.kv4d")), false);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(FileName(), QStringLiteral("NewWall.kv4d"));
    EXPECT_EQ(form->RecentFiles().Count(), 0);

    // A damaged file: the reader's message, and the problem keeps what was read.
    const QString damaged = folder.File(QStringLiteral("damaged.kv4d"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Title\r\n1 0 1 0 2 2 0 1 0\r\nten 1 100 1E-5 5\r\n");
    file.close();
    prompts.messages.clear();
    form->OpenFileName(damaged, false);
    ASSERT_GE(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0],
              QStringLiteral("Error on Line 3 Item 1\rAn integer was expected but not found."));
    EXPECT_EQ(FileName(), damaged);
    EXPECT_EQ(form->Model().Title, "Title");
}

// Pointing the file name into a folder that does not exist makes Save fail; one message names the
// file, and the problem stays modified.
TEST_F(MainWindowTest, AFailedSaveSaysSoAndKeepsTheProblemModified) {
    const QString file = CopyExample("sand_soldier_pile_si.kv4d");
    form->OpenFileName(file, false);
    prompts.messages.clear();
    form->Model().FileName = folder.File(QStringLiteral("no/such/folder/wall.kv4d")).toStdString();
    form->SetModified(true);
    form->FileSaveClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("wall.kv4d")))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(form->IsModified());

    // Inside the save-changes query the failure abandons the command that asked.
    prompts.answers = {UserPrompts::Answer::Yes};
    // Answering Yes repeats the failing save, so New is abandoned and the failing name remains.
    form->FileNewClick();
    EXPECT_EQ(form->Model().FileName,
              folder.File(QStringLiteral("no/such/folder/wall.kv4d")).toStdString());
}

// Turning the option off closes the open boundary-condition editor through CloseEditor and marks
// the problem modified; turning it back on leaves that editor closed.
TEST_F(MainWindowTest, SwitchingAnOptionOffClosesItsTableEditorAndOnDoesNotReopenIt) {
    form->Model().ApplyConcentratedLoads = true;
    form->Tables().BoundCond().Show();
    ASSERT_NE(form->Tables().BoundCond().Editor(), nullptr);
    OpenMenu("OptionsMenu");
    EXPECT_TRUE(Action("OptionsConcentrate")->isChecked());
    Action("OptionsConcentrate")->trigger();
    EXPECT_FALSE(form->Model().ApplyConcentratedLoads);
    EXPECT_EQ(form->Tables().BoundCond().Editor(), nullptr);
    EXPECT_TRUE(form->IsModified());
    Action("OptionsConcentrate")->trigger();
    EXPECT_TRUE(form->Model().ApplyConcentratedLoads);
    EXPECT_EQ(form->Tables().BoundCond().Editor(), nullptr);
}

// The long-term option disables staged construction and its button, shows the soil-layer terms
// item and hides axial loads.
TEST_F(MainWindowTest, ShortAndLongTermExcludesStagedConstruction) {
    Action("OptionsLong")->trigger();
    EXPECT_TRUE(form->Model().LongTermOption);
    EXPECT_FALSE(Action("OptionsStaged")->isEnabled());
    EXPECT_FALSE(Action("SpeedButton7")->isEnabled());
    EXPECT_TRUE(Action("SoilLayerTerms")->isVisible());
    EXPECT_FALSE(Action("DataAxLoads")->isVisible());
    // The long-term items open the long-term tables.
    Action("LongTerm2")->trigger();
    Action("LongTerm1")->trigger();
    EXPECT_NE(form->Tables().LongSoil().Editor(), nullptr);
    EXPECT_NE(form->Tables().LongDist().Editor(), nullptr);
    EXPECT_EQ(form->Tables().NewSoil().Editor(), nullptr);
    Action("OptionsLong")->trigger();
    EXPECT_TRUE(Action("SpeedButton7")->isEnabled());
    EXPECT_TRUE(Action("DataAxLoads")->isVisible());
}

// The problem starts in system 1, and the conversion to system 2 turns 120 inches into 120 ×
// 0.0254 = 3.048.
TEST_F(MainWindowTest, UnitsMenuConvertsTheProblemAndChecksItsSystem) {
    form->Model().FreeHeight = 120.0;  // inches
    Action("Units2")->trigger();
    EXPECT_EQ(form->Model().UnitsSystem(), 2);
    EXPECT_NEAR(form->Model().FreeHeight, 3.048, 1e-9);
    OpenMenu("UnitsMenu");
    EXPECT_TRUE(Action("Units2")->isChecked());
    EXPECT_FALSE(Action("Units1")->isChecked());
}

// With no file opened, neither the input nor the output can be edited. Opening a file and creating
// an empty .kv4o report beside it enables both, while CompKernel stays disabled.
TEST_F(MainWindowTest, EditorCommandsNeedTheirFileAndReportAnEditorThatCannotStart) {
    OpenMenu("ComputationMenu");
    EXPECT_FALSE(Action("CompInput")->isEnabled());
    EXPECT_FALSE(Action("CompOutput")->isEnabled());
    const QString file = CopyExample("sand_soldier_pile_si.kv4d");
    form->OpenFileName(file, false);
    QFile report(folder.File(QStringLiteral("sand_soldier_pile_si.kv4o")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    OpenMenu("ComputationMenu");
    EXPECT_TRUE(Action("CompInput")->isEnabled());
    EXPECT_TRUE(Action("CompOutput")->isEnabled());
    EXPECT_FALSE(Action("CompKernel")->isEnabled());

    // The click handlers are called directly, bypassing the actions' enabled state. Each of the
    // three commands reports the same message when the editor cannot start.
    prompts.messages.clear();
    form->SetTextEditorPath(QStringLiteral("/no/such/editor"));
    form->CompInputClick();
    form->CompKernelClick();
    form->CompOutputClick();
    EXPECT_EQ(
        prompts.messages,
        std::vector<QString>(3, QStringLiteral("An error occurred in running the Word Processor")));
}

// Closing writes the editor path under the version's group; a second form started afterwards reads
// both that path and the recent list back.
TEST_F(MainWindowTest, ClosingWritesTheEditorAndTheRecentListToTheSettingsStore) {
    const QString file = CopyExample("sand_soldier_pile_si.kv4d");
    form->OpenFileName(file, false);
    form->SetTextEditorPath(QStringLiteral("/usr/bin/kate"));
    EXPECT_TRUE(form->close());
    QSettings store(QStringLiteral("Tarsel"), QStringLiteral("KORVAL"));
    EXPECT_EQ(store.value(QStringLiteral("2013.4.13/Word Processor")).toString(),
              QStringLiteral("/usr/bin/kate"));

    TMainForm next;
    next.FirstShow(QString());
    EXPECT_EQ(next.TextEditorPath(), QStringLiteral("/usr/bin/kate"));
    EXPECT_EQ(next.RecentFiles().Entry(0), file);
}

// Opening a three-stage file writes staged.st1 to staged.st3 beside it, shows the stage menu and
// its buttons, and checks SpeedButton14 while SpeedButton17 is disabled.
TEST_F(MainWindowTest, AStagedFileIsCutIntoStageFilesAndSavedWhole) {
    const QString source = QDir(QStringLiteral(KORVAL_SOURCE_DIR "/tests/engine/driver/fixtures"))
                               .filePath(QStringLiteral("other_units_three_stages.kv4d"));
    const QString file = folder.File(QStringLiteral("staged.kv4d"));
    ASSERT_TRUE(QFile::copy(source, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    form->OpenFileName(file, false);
    ASSERT_EQ(form->Model().StageCount, 3);
    for (int stage = 1; stage <= 3; ++stage) {
        EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("staged.st%1").arg(stage))).isFile());
    }
    EXPECT_TRUE(form->findChild<QMenu*>(QStringLiteral("StageMenu"))->menuAction()->isVisible());
    EXPECT_TRUE(Action("SpeedButton16")->isVisible());
    EXPECT_FALSE(Action("SpeedButton17")->isEnabled());
    EXPECT_TRUE(Action("SpeedButton14")->isChecked());

    // The stages differ in the load at the top of the wall: 1, 2 and 3.
    auto top_load = [](TMainForm& window) {
        // Row 3, column 0 of the boundary-condition table holds the top load that tells the stages
        // apart.
        return static_cast<double>(window.Tables().BoundCond().Cells(3, 0).AsFloat());
    };
    EXPECT_EQ(top_load(*form), 1.0);
    Action("SpeedButton16")->trigger();
    EXPECT_EQ(form->Model().CurrentStage, 3);
    EXPECT_EQ(top_load(*form), 3.0);
    // Stage 3 is edited to 30 and then left for stage 1. After the save, reopening shows stage 2
    // unchanged and stage 3 with 30, so the saved file holds every stage, including the edit made
    // before the switch.
    form->Tables().BoundCond().Cells(3, 0).SetAsFloat(30.0);
    Action("SpeedButton14")->trigger();
    EXPECT_EQ(top_load(*form), 1.0);

    form->FileSaveClick();
    TMainForm reopened;
    reopened.OpenFileName(file, false);
    EXPECT_EQ(reopened.Model().StageCount, 3);
    reopened.SelectStage(2);
    EXPECT_EQ(top_load(reopened), 2.0);
    reopened.SelectStage(3);
    EXPECT_EQ(top_load(reopened), 30.0);
}

// Each Help command loads its guide into the help window. Check for Updates shows a single message
// beginning with the program's version.
TEST_F(MainWindowTest, HelpShowsTheGuidesAndUpdatesSayWhichVersionThisIs) {
    Action("UserssManual1")->trigger();
    ASSERT_NE(THelpWindow::Current(), nullptr);
    EXPECT_TRUE(
        THelpWindow::Current()->Source().toString().contains(QStringLiteral("users-guide")));
    Action("Tec1")->trigger();
    EXPECT_TRUE(
        THelpWindow::Current()->Source().toString().contains(QStringLiteral("technical-guide")));
    Action("HelpContents")->trigger();
    EXPECT_TRUE(THelpWindow::Current()->Source().toString().contains(QStringLiteral("contents")));
    Action("CheckforUpdates1")->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].startsWith(QStringLiteral("KORVAL 2013, version 2013.4.13")));
}

}  // namespace
