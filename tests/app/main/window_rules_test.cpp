// The main window's rules that need no window: display names, the recent-files list, and the menu
// and tool-button states for a table of problem states.
#include <gtest/gtest.h>

#include "DisplayName.h"
#include "MenuStates.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TRecentFiles.h"
#include "main_test_support.h"

namespace {

// Checks window rules held in plain functions and small classes, with no main window built.
// Display names and the caption come from a path alone. TRecentFiles keeps the most recent file
// first, without duplicates, up to ten entries, and turns an entry into menu text. The menu-state
// functions map a TProgramData, or a TFileState describing the files on disk, to flags for each
// menu item. OpenOptionsMenu and OpenEarthPressureMenu also change the model they are given, so
// each case resets it with Create first.
TEST(DisplayNameTest, ShowsTheFileNameCapitalisedAndOlderFilesWithoutExtension) {
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"/home/eng/wall.kv4d", "Wall.kv4d"},
        {"wall.kv4d", "Wall.kv4d"},
        {"/data/old.kvd", "Old"},
        {"/data/OLD.KVD", "OLD"},
        {"/data/my.wall.kvd", "My"},  // everything from the first "." on
        {"/data/w", "w"},             // one character stays as it is
        {"/data/wall.kvd.kv4d", "Wall.kvd.kv4d"},
    };
    // The path is streamed into any failure so the failing case is named.
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayName(QString::fromUtf8(c.file)).toStdString(), c.shown) << c.file;
    }
    EXPECT_EQ(MainCaption(QStringLiteral("/x/wall.kv4d")),
              QStringLiteral("KORVAL 2013.4.13 - Wall.kv4d"));
}

// An existing name moves to the top instead of being added again, and updating the top entry again
// changes nothing.
TEST(RecentFilesTest, MovesAReopenedFileToTheTopWithoutDuplicatingIt) {
    TRecentFiles recent;
    for (const char* name : {"a", "b", "c", "d"}) {
        recent.Update(QString::fromLatin1(name));
    }
    // d c b a: reopening the third (b) moves it up, c and d move down one place.
    recent.Update(QStringLiteral("b"));
    EXPECT_EQ(recent.Entries().mid(0, 4), QStringList({"b", "d", "c", "a"}));
    EXPECT_EQ(recent.Count(), 4);
    recent.Update(QStringLiteral("b"));
    EXPECT_EQ(recent.Entries().mid(0, 4), QStringList({"b", "d", "c", "a"}));
}

// The list holds ten: adding f11 drops f1, leaving f11 first and f2 last.
TEST(RecentFilesTest, AnEleventhFileDropsTheOldest) {
    TRecentFiles recent;
    for (int i = 1; i <= 11; ++i) {
        recent.Update(QStringLiteral("f%1").arg(i));
    }
    EXPECT_EQ(recent.Count(), 10);
    EXPECT_EQ(recent.Entry(0), QStringLiteral("f11"));
    EXPECT_EQ(recent.Entry(9), QStringLiteral("f2"));
    EXPECT_FALSE(recent.Entries().contains(QStringLiteral("f1")));
}

// The folder is left out only when the path continues with a separator after it, with or without a
// trailing slash. So "/jobs/a" is not taken out of "/jobs/ab/w.kv4d".
TEST(RecentFilesTest, MenuTextLeavesOutTheCurrentFolder) {
    EXPECT_EQ(TRecentFiles::MenuText(1, "/jobs/a/wall.kv4d", "/jobs/a"),
              QStringLiteral("1 wall.kv4d"));
    EXPECT_EQ(TRecentFiles::MenuText(2, "/jobs/a/sub/w.kv4d", "/jobs/a/"),
              QStringLiteral("2 sub/w.kv4d"));
    EXPECT_EQ(TRecentFiles::MenuText(3, "/jobs/ab/w.kv4d", "/jobs/a"),
              QStringLiteral("3 /jobs/ab/w.kv4d"));
    // An ampersand in a name is shown, not taken as an access key.
    EXPECT_EQ(TRecentFiles::MenuText(4, "/x/R&D.kv4d", "/y"), QStringLiteral("4 /x/R&&D.kv4d"));
}

class MenuStatesTest : public ::testing::Test {
  protected:
    MenuStatesTest() : model(tables) { TestApplication(); }
    TProblemTables tables;
    TProgramData model;
};

// Each case starts from Create with earth-pressure option 2, then applies its change. The expected
// state has only the named flags set on a default TDataMenuState.
TEST_F(MenuStatesTest, DataMenuFollowsTheOptionsOfTheProblem) {
    struct Case {
        const char* name;
        void (*set)(TProgramData&);
        TDataMenuState expected;
    };
    // Builds an expected state from a default one plus the flags the case turns on.
    auto state = [](auto change) {
        TDataMenuState s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"nothing applies", [](TProgramData& m) { m.GenerateCurves = 0; }, TDataMenuState{}},
        {"generated curves open soil and configuration",
         [](TProgramData& m) { m.GenerateCurves = 1; },
         state([](TDataMenuState& s) { s.soil_layers = s.wall_configuration = true; })},
        {"generated pressure alone also opens them",
         [](TProgramData& m) {
             m.GenerateCurves = 0;
             m.GeneratedPressureFlag = true;
         },
         state([](TDataMenuState& s) { s.soil_layers = s.wall_configuration = true; })},
        {"user pressure opens the distributed-pressure table",
         [](TProgramData& m) {
             m.GenerateCurves = 0;
             m.EarthPressureOption = 1;
         },
         state([](TDataMenuState& s) { s.distributed_pressure = true; })},
        {"each apply option opens its own item",
         [](TProgramData& m) {
             m.GenerateCurves = 0;
             m.ApplyRestraints = m.ApplyConcentratedLoads = m.ApplySprings = true;
             m.ApplyUserCurves = m.ApplyMomentEICurves = m.ApplyModificationFactors = true;
             m.ApplySurcharges = true;
         },
         state([](TDataMenuState& s) {
             s.restraints = s.concentrated_loads = s.springs = s.user_curves = true;
             s.moment_ei_curves = s.modification_factors = s.surcharges = true;
         })},
        {"long-term items only without stages",
         [](TProgramData& m) {
             m.GenerateCurves = 0;
             m.LongTermOption = true;
         },
         state([](TDataMenuState& s) { s.term_items_visible = true; })},
        {"a staged problem hides the long-term items",
         [](TProgramData& m) {
             m.GenerateCurves = 0;
             m.LongTermOption = true;
             m.StageCount = 3;
         },
         TDataMenuState{}},
    };
    for (const Case& c : cases) {
        model.Create();
        // Option 2 is the base so the distributed-pressure item stays closed unless a case sets
        // option 1.
        model.EarthPressureOption = 2;
        c.set(model);
        const TDataMenuState s = DataMenuState(model);
        const TDataMenuState& e = c.expected;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.restraints, e.restraints);
        EXPECT_EQ(s.concentrated_loads, e.concentrated_loads);
        EXPECT_EQ(s.springs, e.springs);
        EXPECT_EQ(s.user_curves, e.user_curves);
        EXPECT_EQ(s.moment_ei_curves, e.moment_ei_curves);
        EXPECT_EQ(s.modification_factors, e.modification_factors);
        EXPECT_EQ(s.surcharges, e.surcharges);
        EXPECT_EQ(s.soil_layers, e.soil_layers);
        EXPECT_EQ(s.wall_configuration, e.wall_configuration);
        EXPECT_EQ(s.distributed_pressure, e.distributed_pressure);
        EXPECT_EQ(s.term_items_visible, e.term_items_visible);
    }
}

// Long-term analysis and stages disable each other in the options menu. Opening the menu also
// writes the model: continuation code 9 for a long-term problem and 0 otherwise, and the
// user-pressure flag is set for the staged case with option 1.
TEST_F(MenuStatesTest, LongTermAndStagesExcludeEachOtherAndOpeningTheMenuSettlesTheModel) {
    const struct {
        bool long_term;
        int stages;
        int pressure_option;
        bool long_enabled, long_checked, staged_enabled, staged_checked;
        int continuation;
        bool user_pressure;
    } cases[] = {
        {false, 1, 2, true, false, true, false, 0, false},
        {true, 1, 2, true, true, false, false, 9, false},
        {false, 3, 1, false, false, true, true, 0, true},
    };
    for (const auto& c : cases) {
        model.Create();
        model.LongTermOption = c.long_term;
        model.StageCount = c.stages;
        model.EarthPressureOption = c.pressure_option;
        // The flag starts as the opposite of the expected value, so the check catches whether
        // opening the menu wrote it.
        model.UserPressureFlag = !c.user_pressure;
        const TOptionsMenuState s = OpenOptionsMenu(model);
        EXPECT_EQ(s.long_term_enabled, c.long_enabled);
        EXPECT_EQ(s.long_term_checked, c.long_checked);
        EXPECT_EQ(s.staged_enabled, c.staged_enabled);
        EXPECT_EQ(s.staged_checked, c.staged_checked);
        EXPECT_EQ(model.ContinuationCode, c.continuation);
        EXPECT_EQ(model.UserPressureFlag, c.user_pressure);
    }
    model.EarthPressureOption = 0;
    // Opening the earth-pressure menu with option 0 returns 1 and sets the user-pressure flag.
    EXPECT_EQ(OpenEarthPressureMenu(model), 1);
    EXPECT_TRUE(model.UserPressureFlag);
}

TEST(GraphicsStateTest, NeedsCompletePlotDataAFileAndTwoPointsPerGraph) {
    TFileState files;
    files.plot_flag = true;
    files.plot_file = true;
    // Entries follow TGraphId order, so Mom is the third entry.
    files.drawable = {true, true, true, true, true, false};  // PY, Def, Mom, Shear, Soil, LD
    TGraphicsState s = GraphicsState(files);
    EXPECT_TRUE(s.py && s.deflection && s.moment && s.shear && s.reaction && s.dms && s.combined);
    EXPECT_FALSE(s.pressure);  // a problem without earth pressure has no pressure rows

    // Without the moment graph, the three-panel graph is also closed, while the other graphs stay
    // open.
    files.drawable[static_cast<int>(TGraphId::Mom)] = false;
    s = GraphicsState(files);
    EXPECT_FALSE(s.moment);
    EXPECT_FALSE(s.dms);  // the three-panel graph needs all three of its graphs
    EXPECT_TRUE(s.deflection);

    // Graphs need both the plot flag and the plot file; losing either closes them.
    files.plot_file = false;  // the file was deleted since it was read
    s = GraphicsState(files);
    EXPECT_FALSE(s.py || s.deflection || s.combined);
    files.plot_file = true;
    files.plot_flag = false;
    EXPECT_FALSE(GraphicsState(files).combined);

    files.report = true;
    files.run_notes = false;
    files.data_file = true;
    // With a report and a data file but no run notes, the input and output text items open and the
    // run-notes item does not.
    const TComputationMenuState c = ComputationMenuState(files);
    EXPECT_TRUE(c.input_text);
    EXPECT_FALSE(c.run_notes);
    EXPECT_TRUE(c.output_text);
}

}  // namespace
