// Wall Properties and Wall Configuration: the conversion between the model's base units and the
// units the fields show, the limits of each field, the labels in each units system, and the free
// height the two dialogs share.
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "StorageUnits.h"
#include "TDataEdit.h"
#include "TDlgProp.h"
#include "TdlgCSD.h"
#include "dialog_test_support.h"

namespace {

// Each test gets a fresh host and prompt recorder. SetUp makes sure the application exists before
// any dialog is built.
class WallDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApplication(); }

    // Holds the model both dialogs read and write, plus the modified flag and the tables that
    // later tests check.
    FakeHost host;
    // Collects the messages the dialogs show. Tests compare these messages with the limit texts or
    // expect none.
    PromptRecorder prompts;
};

using Field = std::function<TDataEdit*(TDlgProp&, TdlgCSD&)>;

// Wraps a TDlgProp getter as a Field, so one case table can name fields of either dialog. The
// TdlgCSD argument is ignored.
Field Prop(TDataEdit* (TDlgProp::*field)() const) {
    return [field](TDlgProp& prop, TdlgCSD&) { return (prop.*field)(); };
}
// The TdlgCSD counterpart of Prop. The TDlgProp argument is ignored.
Field Csd(TDataEdit* (TdlgCSD::*field)() const) {
    return [field](TDlgProp&, TdlgCSD& csd) { return (csd.*field)(); };
}

// Only units system 1 converts, and only for "L2" and "F/L2^2". For example, 144 stored inches
// show as 12 feet, and 1 stored per square inch shows as 144 per square foot. Other placeholders,
// and units 2 and 3, pass values through unchanged. Both directions are checked with exact
// equality.
TEST(StorageUnits, FeetAndSquareFeetOnlyInEnglishUnits) {
    const struct {
        const char* placeholder;
        int units;
        long double stored;
        long double shown;
    } cases[] = {
        {"L2", 1, 144, 12},    {"F/L2^2", 1, 1, 144}, {"L", 1, 6, 6},
        {"F/L^2", 1, 2, 2},    {"", 1, 80, 80},       {"L2", 2, 3.5L, 3.5L},
        {"F/L2^2", 2, 10, 10}, {"L2", 3, 144, 144},   {"F/L2^2", 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placeholder) + " in units " + std::to_string(c.units));
        EXPECT_EQ(ShownValue(c.stored, c.placeholder, c.units), c.shown);
        EXPECT_EQ(StoredValue(c.shown, c.placeholder, c.units), c.stored);
    }
}

// A value typed in a field goes into the model as a double (per square inch, in inches) and comes
// back through the conversion: it must read back as typed, not with the binary error of both.
TEST(StorageUnits, TypedValuesReadBackAsTyped) {
    const struct {
        const char* typed;
        const char* placeholder;
        int units;
    } cases[] = {
        {"250", "F/L2^2", 1},
        {"0.1", "L2", 2},
        {"10.3", "L2", 1},
        {"1E-5", "L", 1},
        {"123456.789012345", "L2", 1},
        {"0.7", "F/L2^2", 1},
        {"-33.3", "L2", 1},
        {"2.54E-7", "L", 2},
    };
    // For each case the steps are: parse the text, convert it to base units, and narrow it to
    // double as the model stores it. Then convert back, round with ToModelPrecision, and format
    // with 18 digits. For example, "10.3" feet becomes about 123.6 inches as a double. The
    // rounding must remove the binary error so the text reads "10.3" again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        long double typed = 0;
        // An ASSERT inside the loop ends the whole test at the first case that fails to parse.
        ASSERT_EQ(ParseDecimal(c.typed, u'.', typed), ParseResult::Ok);
        const double model = static_cast<double>(StoredValue(typed, c.placeholder, c.units));
        const long double shown = ToModelPrecision(ShownValue(model, c.placeholder, c.units));
        EXPECT_EQ(FormatGeneral(shown, 18), c.typed);
    }
}

// The same free height is entered through both dialogs and lands in FreeHeight. Lengths in feet
// are stored times 12, and a surcharge in lbs/ft2 is stored divided by 144. Inches, degrees,
// factors and every unit of systems 2 and 3 are stored as typed.
TEST_F(WallDialogsTest, TypedValuesAreStoredInBaseUnits) {
    const struct {
        const char* name;
        int units;
        Field field;
        const char* typed;
        double TProgramData::*value;
        double stored;
    } cases[] = {
        {"free height 12 ft", 1, Prop(&TDlgProp::DeFH), "12", &TProgramData::FreeHeight, 144},
        {"free height H 12 ft", 1, Csd(&TdlgCSD::deHL), "12", &TProgramData::FreeHeight, 144},
        {"water backfill 5 ft", 1, Csd(&TdlgCSD::deHW), "5", &TProgramData::WaterDepthBackfill, 60},
        {"water excavation 2.5 ft", 1, Csd(&TdlgCSD::DeHW2), "2.5",
         &TProgramData::WaterDepthExcavation, 30},
        {"surcharge 144 lbs/ft2", 1, Csd(&TdlgCSD::deSP), "144", &TProgramData::UniformSurcharge,
         1},
        {"increment length in inches", 1, Prop(&TDlgProp::deXGS), "6",
         &TProgramData::IncrementLength, 6},
        {"width Wa in inches", 1, Csd(&TdlgCSD::deWidth), "48", &TProgramData::PressureWidth, 48},
        {"slope in degrees", 1, Csd(&TdlgCSD::beta), "-20", &TProgramData::BackfillSlope, -20},
        {"factor", 1, Csd(&TdlgCSD::deGw), "1.5", &TProgramData::PressureFactor, 1.5},
        {"free height in metres", 2, Prop(&TDlgProp::DeFH), "3.5", &TProgramData::FreeHeight, 3.5},
        {"surcharge in kN/m2", 2, Csd(&TdlgCSD::deSP), "10", &TProgramData::UniformSurcharge, 10},
        {"free height in other units", 3, Csd(&TdlgCSD::deHL), "12", &TProgramData::FreeHeight, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is recreated and its units set before the dialogs are constructed. This is
        // because the constructors load the fields in the case's units.
        host.model.Create();
        host.model.SetUnits(c.units);
        TDlgProp prop(host);
        TdlgCSD csd(host);
        // Both dialogs exist, but only one owns the field. The window of the field selects which
        // dialog is activated and deactivated.
        TInputDialog& dialog = c.field(prop, csd)->window() == &prop
                                   ? static_cast<TInputDialog&>(prop)
                                   : static_cast<TInputDialog&>(csd);
        // The dialog must be shown and active before keys typed into its field take effect.
        ASSERT_TRUE(ShowActive(dialog));
        dialog.FormActivate();
        Type(c.field(prop, csd), Local(c.typed));
        // FormDeactivate reports whether the fields were accepted, and it is what writes them into
        // the model.
        EXPECT_TRUE(dialog.FormDeactivate());
        EXPECT_DOUBLE_EQ(host.model.*c.value, c.stored);
    }
    // Checked once, after all cases: not a single case may have shown a message.
    EXPECT_TRUE(prompts.messages.empty());
}

// The model is in units system 1 here. FreeHeight 144 shows as 12, 66 as 5.5, and 150 as 12.5. A
// surcharge of 1 shows as 144. The width and the increment count show unconverted.
TEST_F(WallDialogsTest, ModelValuesAreShownInTheFieldsUnits) {
    host.model.FreeHeight = 144;
    host.model.WaterDepthBackfill = 66;
    host.model.WaterDepthExcavation = 150;
    host.model.UniformSurcharge = 1;
    host.model.PressureWidth = 36;
    host.model.Increments = 120;
    TDlgProp prop(host);
    TdlgCSD csd(host);
    prop.FormActivate();
    csd.FormActivate();
    EXPECT_EQ(prop.DeFH()->text(), "12");
    EXPECT_EQ(csd.deHL()->text(), "12");
    EXPECT_EQ(csd.deHW()->text(), Local("5.5"));
    EXPECT_EQ(csd.DeHW2()->text(), Local("12.5"));
    EXPECT_EQ(csd.deSP()->text(), "144");
    EXPECT_EQ(csd.deWidth()->text(), "36");
    EXPECT_EQ(prop.deNI()->text(), "120");

    // After a change to units 2, LoadFields refills the existing dialogs without rebuilding them,
    // and the values show as stored.
    host.model.SetUnits(2);
    host.model.FreeHeight = 4;
    host.model.UniformSurcharge = 12;
    prop.LoadFields();
    csd.LoadFields();
    EXPECT_EQ(prop.DeFH()->text(), "4");
    EXPECT_EQ(csd.deSP()->text(), "12");
}

// Entering 12 ft stores 144 and reads back as "12". Entering 10.3 reads back as 10.3, with no
// binary error.
TEST_F(WallDialogsTest, AFreeHeightRoundTripsThroughTheModel) {
    TDlgProp dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    Type(dialog.DeFH(), "12");
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.model.FreeHeight, 144);
    dialog.FormActivate();
    EXPECT_EQ(dialog.DeFH()->text(), "12");
    Type(dialog.DeFH(), Local("10.3"));
    EXPECT_TRUE(dialog.FormDeactivate());
    dialog.FormActivate();
    EXPECT_EQ(dialog.DeFH()->text(), Local("10.3"));
    // Expressions are stored by their value.
    Type(dialog.DeFH(), "10+1/3");
    // The expression is followed by Return before deactivation. The model then holds (10 + 1/3) ×
    // 12 = 124.
    QTest::keyClick(dialog.DeFH(), Qt::Key_Return);
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_DOUBLE_EQ(host.model.FreeHeight, 124);
}

// Leaving a field with Tab checks its limits. An out-of-range number is replaced by the nearest
// limit, and the message is shown once. Text that is not an integer stays as typed. In every
// refused case, focus returns to the field.
TEST_F(WallDialogsTest, EntriesOutsideTheLimitsAreRefusedOnLeavingTheField) {
    const struct {
        const char* name;
        Field field;
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"slope above 45", Csd(&TdlgCSD::beta), "50", "45",
         "Entry must be less than or equal to 45"},
        {"slope below -45", Csd(&TdlgCSD::beta), "-60", "-45",
         "Entry must be greater than or equal to -45"},
        {"fractional increments", Prop(&TDlgProp::deNI), "0.5", "0.5", "Entry must be an integer."},
        {"too many increments", Prop(&TDlgProp::deNI), "400", "300",
         "Entry must be less than or equal to 300"},
        {"no increments", Prop(&TDlgProp::deNI), "0", "1",
         "Entry must be greater than or equal to 1"},
        {"increments not a number", Prop(&TDlgProp::deNI), "x", "x",
         "Entry must be a valid integer."},
        {"free height too deep", Csd(&TdlgCSD::deHL), "2000000", "1000000",
         "Entry must be less than or equal to 1000000"},
        {"free height too high", Csd(&TdlgCSD::deHL), "-2000000", "-1000000",
         "Entry must be greater than or equal to -1000000"},
        {"width Wa", Csd(&TdlgCSD::deWidth), "1300", "1200",
         "Entry must be less than or equal to 1200"},
        {"width Wp", Csd(&TdlgCSD::dePYW), "121", "120", "Entry must be less than or equal to 120"},
        {"water backfill", Csd(&TdlgCSD::deHW), "1000001", "1000000",
         "Entry must be less than or equal to 1000000"},
        {"water excavation", Csd(&TdlgCSD::DeHW2), "1000001", "1000000",
         "Entry must be less than or equal to 1000000"},
        {"factor", Csd(&TdlgCSD::deGw), "1001", "1000", "Entry must be less than or equal to 1000"},
        {"surcharge", Csd(&TdlgCSD::deSP), "2E7", "10000000",
         "Entry must be less than or equal to 10000000"},
        {"free height without limits", Prop(&TDlgProp::DeFH), "2000000", "2000000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the whole fixture, so it is cleared to judge each case alone.
        prompts.messages.clear();
        TDlgProp prop(host);
        TdlgCSD csd(host);
        TDataEdit* edit = c.field(prop, csd);
        QWidget& dialog = *edit->window();
        ASSERT_TRUE(ShowActive(dialog));
        Type(edit, Local(c.typed));
        // The Tab press is what leaves the field and triggers the check. Typing alone does not.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->text(), Local(c.shown));
        if (c.message) {
            EXPECT_EQ(prompts.messages, std::vector<QString>{c.message});
            // A refused entry keeps the focus in its field, so the user must correct it before
            // moving on.
            EXPECT_EQ(dialog.focusWidget(), edit);
        } else {
            EXPECT_TRUE(prompts.messages.empty());
        }
    }
}

TEST_F(WallDialogsTest, NewDialogsShowTheNewProblem) {
    // The constructors load the model; a new problem has no increments, shown as the least
    // number the field takes, and a factor of 1.
    TDlgProp prop(host);
    TdlgCSD csd(host);
    EXPECT_EQ(prop.deNI()->text(), "1");
    EXPECT_EQ(csd.deGw()->text(), "1");
    // A new problem shows 100 as the maximum allowable deflection and 1E-5 as the closure
    // tolerance.
    EXPECT_EQ(prop.deXLN()->text(), "100");
    EXPECT_EQ(prop.deSlope()->text(), Local("1E-5"));
}

// Labels carry the unit of the problem's system. In system 3 the placeholder itself (L2) appears
// in place of a unit. A "&" marks the mnemonic letter and is part of the label text.
TEST_F(WallDialogsTest, LabelsShowTheUnitsOfTheProblem) {
    const struct {
        int units;
        Field field;
        const char* label;
    } cases[] = {
        {1, Prop(&TDlgProp::DeFH), "Free Height of Wall (ft)"},
        {2, Prop(&TDlgProp::DeFH), "Free Height of Wall (m)"},
        {3, Prop(&TDlgProp::DeFH), "Free Height of Wall (L2)"},
        {1, Prop(&TDlgProp::deNI), "&Increments (nodes)"},
        {1, Prop(&TDlgProp::deXGS), "Increment Length (in)"},
        {2, Prop(&TDlgProp::deXGS), "Increment Length (m)"},
        {1, Prop(&TDlgProp::deXLN), "Maximum Allowable Deflection for computation iteration (in)"},
        {1, Prop(&TDlgProp::deSlope), "Deflection Closure Tolerance (in)"},
        {1, Csd(&TdlgCSD::deHL), "&Free Height of Wall, H (ft)"},
        {1, Csd(&TdlgCSD::deWidth), "&Width for Active Earth Press. Calculation, Wa (in)"},
        {2, Csd(&TdlgCSD::dePYW), "Width for Generating &p-y Soil Resistance, Wp (m)"},
        {1, Csd(&TdlgCSD::deHW), "&Depth to the Water Table in backfill side, DWb (ft)"},
        {2, Csd(&TdlgCSD::DeHW2), "&Depth to the Water Table in excavation side, DWe (m)"},
        {1, Csd(&TdlgCSD::deGw), "Modification Factor for Active Earth Pressure"},
        {1, Csd(&TdlgCSD::beta), "Slope of the backfill, Beta (deg.)"},
        {1, Csd(&TdlgCSD::deSP),
         "Uniform Distributed Load at the top of backfill side  (lbs/ft^2)"},
        {2, Csd(&TdlgCSD::deSP), "Uniform Distributed Load at the top of backfill side  (kN/m^2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The units are set before construction, and both dialogs are activated, so that the
        // labels are filled in.
        host.model.SetUnits(c.units);
        TDlgProp prop(host);
        TdlgCSD csd(host);
        prop.FormActivate();
        csd.FormActivate();
        EXPECT_EQ(c.field(prop, csd)->EditLabel()->text(), c.label);
    }
}

// LoadFields updates the labels too. Reloading does not set the host's modified flag.
TEST_F(WallDialogsTest, LabelsFollowAChangeOfUnits) {
    TDlgProp dialog(host);
    dialog.FormActivate();
    ASSERT_EQ(dialog.DeFH()->EditLabel()->text(), "Free Height of Wall (ft)");
    host.model.SetUnits(2);
    dialog.LoadFields();  // what the main window does after a change of units
    EXPECT_EQ(dialog.DeFH()->EditLabel()->text(), "Free Height of Wall (m)");
    EXPECT_FALSE(host.modified);
}

// Both dialogs edit the same FreeHeight. 30 ft typed in TDlgProp is shown by TdlgCSD. Then 25 ft
// typed in TdlgCSD stores 300 and is shown when TDlgProp is reactivated.
TEST_F(WallDialogsTest, FreeHeightChangedInOneDialogIsSeenByTheOther) {
    TDlgProp prop(host);
    TdlgCSD csd(host);
    ASSERT_TRUE(ShowActive(prop));
    prop.FormActivate();
    Type(prop.DeFH(), "30");
    EXPECT_TRUE(prop.FormDeactivate());

    ASSERT_TRUE(ShowActive(csd));
    csd.FormActivate();
    EXPECT_EQ(csd.deHL()->text(), "30");
    Type(csd.deHL(), "25");
    EXPECT_TRUE(csd.FormDeactivate());

    prop.FormActivate();
    EXPECT_EQ(prop.DeFH()->text(), "25");
    EXPECT_EQ(host.model.FreeHeight, 300);
    // The dialog that did not change it does not put its old value back when it closes.
    EXPECT_TRUE(csd.close());
    EXPECT_EQ(host.model.FreeHeight, 300);
}

// The recorder captures the editor opened by the section button. That editor must be the
// pile-section table's own editor and must not be modal. CloseEditors closes it before the host
// goes away.
TEST_F(WallDialogsTest, SectionDataButtonOpensTheStiffnessTable) {
    EditorRecorder editors;
    TDlgProp dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    QTest::mouseClick(dialog.SectionButton(), Qt::LeftButton);
    ASSERT_EQ(editors.editors.size(), 1u);
    EXPECT_EQ(host.tables.PileSect().Editor(), editors.editors[0].get());
    EXPECT_FALSE(editors.editors[0]->IsModal());
    host.tables.CloseEditors();
}

}  // namespace
