// Project Title, Control Options, the two switch dialogs (Concentrated Loads, Lateral & Rotational
// Springs), Additional Surcharge and the about box.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "TAboutBox.h"
#include "TDlgConLoads.h"
#include "TDlgOptions.h"
#include "TDlgProp.h"
#include "TDlgRebar.h"
#include "TDlgSpring.h"
#include "TdlgCSD.h"
#include "TdlgTitle.h"
#include "dialog_test_support.h"

namespace {

// The dialogs run against a fake host over a real problem and its tables. Each test gets a fresh
// host and prompt recorder; the recorder answers file dialogs with file_answer and logs every
// message.
class OtherDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApplication(); }

    FakeHost host;
    PromptRecorder prompts;
};

// Each case builds its dialog through the host, and the dialog is destroyed right after its
// caption is read.
TEST_F(OtherDialogsTest, CaptionsOfTheDialogs) {
    const struct {
        std::function<std::unique_ptr<QWidget>(TDialogHost&)> make;
        const char* caption;
    } cases[] = {
        {[](TDialogHost& h) { return std::make_unique<TdlgTitle>(h); }, "Project Title"},
        {[](TDialogHost& h) { return std::make_unique<TDlgProp>(h); }, "Wall Properties"},
        {[](TDialogHost& h) { return std::make_unique<TdlgCSD>(h); }, "Wall Configuration"},
        {[](TDialogHost& h) { return std::make_unique<TDlgRebar>(h); }, "Additional Surcharge"},
        {[](TDialogHost& h) { return std::make_unique<TDlgConLoads>(h); }, "Concentrated Loads"},
        {[](TDialogHost& h) { return std::make_unique<TDlgSpring>(h); },
         "Lateral & Rotational Springs"},
        {[](TDialogHost& h) { return std::make_unique<TDlgOptions>(h); }, "Control Options"},
    };
    // Each dialog's title is compared with the caption in the table above.
    for (const auto& c : cases) {
        EXPECT_EQ(c.make(host)->windowTitle(), c.caption);
    }
}

// Loading and storing an unchanged title must leave the host unmodified.
TEST_F(OtherDialogsTest, TitleIsStoredOnlyWhenItDiffers) {
    host.model.Title = "Sheet pile";
    TdlgTitle dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    EXPECT_EQ(dialog.TitleMemo()->text(), "Sheet pile");
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_FALSE(host.modified);

    // Retyping the same title is no change.
    QTest::keyClick(dialog.TitleMemo(), Qt::Key_Backspace);
    // Backspace and "e" retype the last letter of "Sheet pile", so the text ends as it began.
    QTest::keyClicks(dialog.TitleMemo(), "e");
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_FALSE(host.modified);

    Type(dialog.TitleMemo(), "Anchored wall, stage 2");
    // Unlike the numeric fields, typing a title marks nothing until the dialog stores it.
    EXPECT_FALSE(host.modified);
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.model.Title, "Anchored wall, stage 2");
    EXPECT_TRUE(host.modified);

    // The flag is reset so that the store done by close is seen on its own.
    host.modified = false;
    Type(dialog.TitleMemo(), "Final");
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(host.model.Title, "Final");
    EXPECT_TRUE(host.modified);
}

TEST_F(OtherDialogsTest, TitleIsOneLineOfAtMost80Characters) {
    TdlgTitle dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    Type(dialog.TitleMemo(), QString(90, u'x'));
    // The field keeps only the first 80 of the 90 typed characters.
    EXPECT_EQ(dialog.TitleMemo()->text(), QString(80, u'x'));

    // A pasted line break would split the title record of the data file.
    dialog.TitleMemo()->clear();
    dialog.TitleMemo()->insert(QStringLiteral("Wall A\nsecond line\r\nthird"));
    // Each line break, whether LF or CR LF, becomes a single space.
    EXPECT_EQ(dialog.TitleMemo()->text(), "Wall A second line third");
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.model.Title, "Wall A second line third");
}

TEST_F(OtherDialogsTest, TitleOfAProblemOpenedMeanwhileIsNotOverwritten) {
    host.model.Title = "Old problem";
    TdlgTitle dialog(host);
    dialog.FormActivate();
    // Create gives the model its new-problem title, which the inactive dialog must not replace
    // with the old text when it closes.
    host.model.Create();  // New, while the dialog stays open and inactive
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(host.model.Title, "New Wall");
}

TEST_F(OtherDialogsTest, BrowseChoosesTheTextEditorThroughTheFileDialog) {
    TDlgOptions dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    EXPECT_EQ(dialog.EdtWord()->text(), "/usr/bin/gedit");

    // The answer holds the chosen path and a filter index.
    prompts.file_answer = UserPrompts::FileAnswer{QStringLiteral("/opt/editors/wordpad"), 1};
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.requests.size(), 1u);
    // Browse asks for a file to open, not to save, that must exist, starting from the current
    // path.
    EXPECT_FALSE(prompts.saves[0]);
    EXPECT_EQ(prompts.requests[0].filter, TDlgOptions::ProgramFilter());
    EXPECT_EQ(prompts.requests[0].proposed, "/usr/bin/gedit");
    EXPECT_TRUE(prompts.requests[0].must_exist);
    // The field shows the chosen path with the platform's separators.
    EXPECT_EQ(dialog.EdtWord()->text(), QDir::toNativeSeparators("/opt/editors/wordpad"));
    EXPECT_EQ(host.editor_path, "/usr/bin/gedit");  // stored only on deactivation

    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.editor_path, QDir::toNativeSeparators("/opt/editors/wordpad"));

    // Cancelling the file dialog leaves the field as it was.
    prompts.file_answer.reset();
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.EdtWord()->text(), QDir::toNativeSeparators("/opt/editors/wordpad"));

    Type(dialog.EdtWord(), "kate");
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(host.editor_path, "kate");
    // The editor is the program's setting, not part of the problem.
    EXPECT_FALSE(host.modified);
}

TEST_F(OtherDialogsTest, ProgramFilterOffersProgramsThenAllFiles) {
    // QtFilters turns the program filter into one Qt filter string per entry.
    const QStringList filters = UserPrompts::QtFilters(TDlgOptions::ProgramFilter());
    ASSERT_EQ(filters.size(), 2);
#ifdef Q_OS_WIN
    EXPECT_EQ(filters[0], "Programs (*.exe *.com)");
#else
    // Programs here carry no extension: the entry must still list them.
    EXPECT_EQ(filters[0], "Programs (*)");
#endif
    EXPECT_EQ(filters[1], "All Files (*)");
}

// The two dialogs that switch an optional table on and lead to it.
struct SwitchCase {
    // The name labels each case in the trace of a failure.
    const char* name;
    std::function<std::unique_ptr<TTableSwitchDialog>(TDialogHost&)> make;
    // The model flag that the dialog's check box switches.
    bool TProgramData::*option;
    // The table the Edit button opens, reached through the tables' accessor.
    TGridTable& (TProblemTables::*table)();
    // The captions include & mnemonic markers, so they are compared as written.
    const char* check_caption;
    const char* button_caption;
};

// Concentrated loads lead to the BoundCond table, springs to the SoilStrength table.
const SwitchCase kSwitchCases[] = {
    {"concentrated loads", [](TDialogHost& h) { return std::make_unique<TDlgConLoads>(h); },
     &TProgramData::ApplyConcentratedLoads, &TProblemTables::BoundCond, "Apply &Concentrated Loads",
     "&Edit Concentrated Loads"},
    {"springs", [](TDialogHost& h) { return std::make_unique<TDlgSpring>(h); },
     &TProgramData::ApplySprings, &TProblemTables::SoilStrength, "&Lateral and Rotational Springs",
     "&Edit Spring Stiffness"},
};

TEST_F(OtherDialogsTest, CheckBoxSwitchesTheTableAndItsButton) {
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh problem with the modified flag cleared.
        host.model.Create();
        host.modified = false;
        // The recorder lives for one loop pass, so the plain tables' editor factory is restored
        // before the next case.
        EditorRecorder editors;
        auto dialog = c.make(host);
        ASSERT_TRUE(ShowActive(*dialog));
        dialog->FormActivate();
        EXPECT_EQ(dialog->CheckBox()->text(), c.check_caption);
        EXPECT_EQ(dialog->EditButton()->text(), c.button_caption);
        EXPECT_FALSE(dialog->CheckBox()->isChecked());
        EXPECT_FALSE(dialog->EditButton()->isEnabled());
        EXPECT_FALSE(host.modified);

        // Ticking the box marks the problem modified at once, though the flag itself is stored
        // only on deactivation.
        dialog->CheckBox()->click();
        EXPECT_TRUE(dialog->EditButton()->isEnabled());
        EXPECT_TRUE(host.modified);
        EXPECT_FALSE(host.model.*c.option);  // stored on deactivation
        QTest::mouseClick(dialog->EditButton(), Qt::LeftButton);
        TGridTable& table = (host.tables.*c.table)();
        ASSERT_EQ(editors.editors.size(), 1u);
        EXPECT_EQ(table.Editor(), editors.editors[0].get());
        EXPECT_TRUE(dialog->FormDeactivate());
        EXPECT_TRUE(host.model.*c.option);

        // Clearing the box closes the table's editor window.
        dialog->CheckBox()->click();
        EXPECT_FALSE(dialog->EditButton()->isEnabled());
        // The recorded editor was asked to close exactly once.
        EXPECT_EQ(editors.editors[0]->closed, 1);
        EXPECT_EQ(table.Editor(), nullptr);
        EXPECT_TRUE(dialog->close());
        EXPECT_FALSE(host.model.*c.option);
        // Ticking it again does not reopen the editor.
        auto again = c.make(host);
        again->CheckBox()->click();
        // Still a single editor: ticking the box on a new dialog only enables its button.
        EXPECT_EQ(editors.editors.size(), 1u);
    }
}

TEST_F(OtherDialogsTest, SwitchLoadedFromTheModelOnActivation) {
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        host.model.Create();
        auto dialog = c.make(host);
        // The flag is changed after construction, so only FormActivate can bring it into the
        // dialog.
        host.model.*c.option = true;  // switched on from the Options menu meanwhile
        dialog->FormActivate();
        EXPECT_TRUE(dialog->CheckBox()->isChecked());
        EXPECT_TRUE(dialog->EditButton()->isEnabled());
        // And switched off again from the menu while the dialog is inactive: closing the dialog
        // does not switch it back on.
        host.model.*c.option = false;
        EXPECT_TRUE(dialog->close());
        EXPECT_FALSE(host.model.*c.option);
        // Neither loading nor closing without a change marks the problem modified.
        EXPECT_FALSE(host.modified);
    }
}

TEST_F(OtherDialogsTest, SurchargeButtonOpensTheSurchargeTable) {
    EditorRecorder editors;
    TDlgRebar dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    // This dialog has an Edit button but no check box.
    EXPECT_EQ(dialog.EditButton()->text(), "&Edit Surcharge Loads");
    QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
    ASSERT_EQ(editors.editors.size(), 1u);
    EXPECT_EQ(host.tables.SurchargeTable().Editor(), editors.editors[0].get());
    EXPECT_TRUE(dialog.FormDeactivate());
    // Opening the surcharge table marks nothing modified.
    EXPECT_FALSE(host.modified);
    // Closed while the recorder still owns the editor, so the table holds no editor when the
    // recorder is destroyed.
    host.tables.CloseEditors();
}

TEST_F(OtherDialogsTest, AboutBoxNamesTheProgramAndItsVersion) {
    TAboutBox box;
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(TAboutBox::VersionText(), "Version 2013.4.13");
    // The build date must read as four digits, a dash, two digits, a dash and two digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Built \\d{4}-\\d{2}-\\d{2}$"))
                    .match(TAboutBox::BuildDateText())
                    .hasMatch())
        << TAboutBox::BuildDateText().toStdString();
    QStringList texts;
    // Every label text is collected, so the test is not tied to the labels' order.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("KORVAL 2013"));
    EXPECT_TRUE(texts.contains("Version 2013.4.13"));
    EXPECT_TRUE(texts.contains(TAboutBox::BuildDateText()));

    auto* buttons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    box.show();
    // Clicking OK accepts the dialog and hides it.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
