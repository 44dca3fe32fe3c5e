// Run Analysis end to end through the real engine library: the outputs appear beside the data
// file, the plot data are read, child windows close, a second run works, and nothing of the run's
// private folder or names file is left — also when the library is missing or has no entry.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "TGraphPlot.h"
#include "TGridTable.h"
#include "TMainForm.h"
#include "TPlotForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "main_test_support.h"

namespace {

// The whole message list of a run is compared with this one text, so any extra prompt during a run
// fails the tests that expect it.
const QString kCompleted = QStringLiteral(
    "Computations are completed. Please, check output file for results or error messages.");

// Each test gets a fresh test folder, a prompt script that answers and records dialogs, and a main
// form that already has its program folder set and has been shown for the first time.
class AnalysisRunTest : public ::testing::Test {
  protected:
    // The caller's TMPDIR is kept so the destructor can restore it, because qputenv changes the
    // environment of the whole test process.
    AnalysisRunTest() : m_previous_tmpdir(qgetenv("TMPDIR")) {
        TestApplication();
        // The run's private folders are made here, so the test sees whether they are removed.
        QDir(folder.Path()).mkdir(QStringLiteral("tmp"));
        // TMPDIR is pointed at the tmp folder before the form is created and before any run
        // starts.
        qputenv("TMPDIR", folder.File(QStringLiteral("tmp")).toLocal8Bit());
        form = std::make_unique<TMainForm>();
        // The build directory holds the engine library that the run loads; one test later swaps in
        // an empty folder.
        form->SetProgramFolder(QStringLiteral(KORVAL_BINARY_DIR));
        form->FirstShow(QString());
    }
    // The form is destroyed while TMPDIR still names the test folder, and only then is the
    // caller's value restored.
    ~AnalysisRunTest() override {
        form.reset();
        qputenv("TMPDIR", m_previous_tmpdir);
    }

    // The example is copied out of the source tree so that the run writes its outputs beside the
    // copy. The copy is made owner read/write whatever the source's permissions were. The messages
    // from opening the file are cleared, so a test sees only what its own commands show.
    QString OpenExample(const char* name) {
        const QString target = folder.File(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(
            QStringLiteral(KORVAL_SOURCE_DIR "/examples/") + QString::fromLatin1(name), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        form->OpenFileName(target, false);
        prompts.messages.clear();
        return target;
    }
    // The output path keeps the data file's folder and swaps its last extension, e.g. /t/a.b.kv4d
    // with ".kv4o" gives /t/a.b.kv4o, because completeBaseName stops at the last dot.
    QString Output(const QString& data, const char* extension) const {
        return QFileInfo(data).dir().filePath(QFileInfo(data).completeBaseName() +
                                              QString::fromLatin1(extension));
    }
    // An empty list means every private folder or file a run made under TMPDIR was removed again.
    QStringList LeftInTemp() const {
        return QDir(folder.File(QStringLiteral("tmp")))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }
    // Actions are found by object name, so these tests depend on the form's object names.
    QAction* Action(const char* name) const {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }

    TestFolder folder;
    PromptScript prompts;
    std::unique_ptr<TMainForm> form;

  private:
    QByteArray m_previous_tmpdir;
};

TEST_F(AnalysisRunTest, RunsTheEngineReadsThePlotDataAndClosesTheChildWindows) {
    const QString data = OpenExample("cantilever_sheet_pile_sand_si.kv4d");
    // A plain child window is added so the test can check that a run closes the child windows.
    form->MdiArea()->addSubWindow(new QWidget)->show();
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1);
    // The graph button stays disabled until plot data have been read.
    EXPECT_FALSE(Action("SpeedButton8")->isEnabled());

    form->CompRunClick();
    EXPECT_EQ(prompts.messages, std::vector<QString>{kCompleted});
    // The run's three outputs share the data file's base name.
    for (const char* extension : {".kv4o", ".kv4p", ".kv4r"}) {
        EXPECT_TRUE(QFileInfo(Output(data, extension)).isFile()) << extension;
    }
    QFile report(Output(data, ".kv4o"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("END OF ANALYSIS"));
    EXPECT_TRUE(form->PlotDataFlag());
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(Action("SpeedButton8")->isEnabled());
    EXPECT_TRUE(Action("SpeedButton19")->isEnabled());
    EXPECT_TRUE(Action("SpeedButton5")->isEnabled());
    // The Graphics menu sets its items' enabled state only when it is about to show, so the signal
    // is emitted before they are checked.
    emit form->findChild<QMenu*>(QStringLiteral("GraphicsMenu"))->aboutToShow();
    EXPECT_TRUE(Action("CompDef")->isEnabled());
    EXPECT_TRUE(Action("Comppy")->isEnabled());
    // The graphs hold the run's results: the cantilever's top moves towards the excavation.
    const TGraphPlot& deflection = form->Graphs().pltDef;
    // At least two points are required before the first point is read.
    ASSERT_GE(deflection.PointCount(), 2);
    EXPECT_GT(deflection.Point(0, 0).X, 0.0L);
    // Each Graphics item and graph button opens its own graph window.
    Action("CompDef")->trigger();
    Action("SpeedButton19")->trigger();
    Action("CompCombine")->trigger();
    Action("CompDef")->trigger();
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
    for (TGraphPlot* graph :
         {&form->Graphs().pltDef, &form->Graphs().pltDMS, &form->Graphs().PltCombine}) {
        EXPECT_NE(TPlotForm::WindowOf(*graph), nullptr);
    }
    // On failure the names left behind are printed, joined by spaces.
    EXPECT_TRUE(LeftInTemp().isEmpty()) << LeftInTemp().join(u' ').toStdString();
    // The names file must not be left in the data file's folder either.
    EXPECT_TRUE(QDir(folder.Path()).entryList({"names.dat"}, QDir::Files).isEmpty());

    // A second run loads the library again and writes the outputs afresh; the graph windows of
    // the first run are closed.
    QFile::remove(Output(data, ".kv4o"));
    // The second run's messages are compared alone.
    prompts.messages.clear();
    form->CompRunClick();
    // Closed windows are deleted only when deferred deletions are processed, so this runs before
    // the window list is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(TPlotForm::WindowOf(form->Graphs().pltDef), nullptr);
    EXPECT_EQ(prompts.messages, std::vector<QString>{kCompleted});
    // The report was removed before this run, so its presence shows it was written afresh.
    EXPECT_TRUE(QFileInfo(Output(data, ".kv4o")).isFile());
    EXPECT_TRUE(LeftInTemp().isEmpty());
}

TEST_F(AnalysisRunTest, ANewProblemAsksForANameAndCancellingRunsNothing) {
    // The file dialog is made to return no answer, so the unnamed new problem never gets a file
    // name.
    prompts.CancelFileDialog();
    form->CompRunClick();
    EXPECT_EQ(prompts.file_requests.size(), 1u);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(LeftInTemp().isEmpty());
    EXPECT_FALSE(QFileInfo(folder.File(QStringLiteral("NewWall.kv4o"))).exists());
}

TEST_F(AnalysisRunTest, AMissingOrEntrylessLibraryIsNeverCalled) {
    const QString data = OpenExample("cantilever_sheet_pile_sand_si.kv4d");
    const QString program = folder.File(QStringLiteral("program"));
    // The new program folder is empty, so no engine library can be found there.
    QDir(folder.Path()).mkdir(QStringLiteral("program"));
    form->SetProgramFolder(program);
    // This window checks that child windows are closed even when the library cannot be used.
    form->MdiArea()->addSubWindow(new QWidget)->show();
    form->CompRunClick();
    EXPECT_EQ(prompts.messages,
              std::vector<QString>{QStringLiteral("Attempt to initialize DLL failed")});
    EXPECT_FALSE(QFileInfo(Output(data, ".kv4o")).exists());
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(LeftInTemp().isEmpty());

    // A library that loads but lacks the entry.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVAL_BINARY_DIR "/tests/korval_test_no_entry.so"),
                            QDir(program).filePath(QStringLiteral("KORVAL2013_DLL.so"))));
    prompts.messages.clear();
    form->CompRunClick();
    EXPECT_EQ(prompts.messages,
              std::vector<QString>{QStringLiteral("Attempt to initialize DLL failed")});
    EXPECT_FALSE(QFileInfo(Output(data, ".kv4o")).exists());
    EXPECT_TRUE(LeftInTemp().isEmpty());
}

// The two arguments of ReadPlotData decide whether a failed read is reported.
TEST_F(AnalysisRunTest, IncompletePlotDataAfterARunAreReportedAndDisableTheGraphs) {
    const QString data = OpenExample("cantilever_sheet_pile_sand_si.kv4d");
    QFile plot(Output(data, ".kv4p"));
    ASSERT_TRUE(plot.open(QIODevice::WriteOnly));
    // The plot file is overwritten with a short text that ReadPlotData must reject.
    plot.write("3\n0 1 1 0\n");
    plot.close();
    EXPECT_FALSE(form->ReadPlotData(true));
    EXPECT_EQ(
        prompts.messages,
        std::vector<QString>{QStringLiteral("An error occured in running the main program.")});
    EXPECT_FALSE(form->PlotDataFlag());
    prompts.messages.clear();
    EXPECT_FALSE(form->ReadPlotData(false));  // opening a file says nothing
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
