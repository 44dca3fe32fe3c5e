// Switching the problem's units system: the model's scalars, the tables and the surcharge
// magnitudes between English and SI, and nothing at all to or from "other" units.
#include <gtest/gtest.h>

#include "TProblemTables.h"
#include "TProgramData.h"
#include "model_test_problems.h"

namespace {

using namespace model_test;

class Units : public ::testing::Test {
  protected:
    void SetUp() override {
        model.Create();
        model.IncrementLength = 12;
        model.MaxDeflection = 100;
        model.FreeHeight = 240;
        model.UniformSurcharge = 1;
        model.DefaultSurcharge = {60, 1000, 10, 2, 24};
        model.PressureFactor = 0.8;
        model.BackfillSlope = 10;
        SetRows(tables.SurchargeTable(), {{1, 2000, 60, 0}, {2, 50, 48, 0}, {3, 2, 72, 24}});
        tables.NewSoil().SetRowCount(1);
        SetRow(tables.NewSoil(), 0, {1, 10});
    }

    TProblemTables tables;
    TProgramData model{tables};
};

// Expected values by hand: a = 0.0254 m/in, b = 0.004448222468060651 kN/lb.
TEST_F(Units, EnglishToSiConvertsScalarsTablesAndSurchargeMagnitudes) {
    int refreshed = 0;
    model.OnUnitsChanged = [&] { ++refreshed; };
    model.SetUnits(2);
    EXPECT_EQ(model.UnitsSystem(), 2);
    EXPECT_DOUBLE_EQ(model.IncrementLength, 0.3048);
    EXPECT_DOUBLE_EQ(model.MaxDeflection, 2.54);
    EXPECT_DOUBLE_EQ(model.FreeHeight, 6.096);
    EXPECT_DOUBLE_EQ(model.UniformSurcharge, 6.894758615011239);  // b / a²
    EXPECT_DOUBLE_EQ(model.DefaultSurcharge[TProgramData::kSurchargeDistance], 1.524);
    EXPECT_DOUBLE_EQ(model.DefaultSurcharge[TProgramData::kPointLoad], 4.448222468060651);
    EXPECT_DOUBLE_EQ(model.DefaultSurcharge[TProgramData::kLineLoad], 1.7512686882128548);
    EXPECT_DOUBLE_EQ(model.DefaultSurcharge[TProgramData::kStripLoad], 13.789517230022478);
    EXPECT_DOUBLE_EQ(model.DefaultSurcharge[TProgramData::kStripWidth], 0.6096);
    EXPECT_DOUBLE_EQ(model.PressureFactor, 0.8);  // no dimension
    EXPECT_DOUBLE_EQ(model.BackfillSlope, 10);

    TGridTable& s = tables.SurchargeTable();
    EXPECT_DOUBLE_EQ(static_cast<double>(s.Cells(1, 0).AsFloat()), 8.896444936121302);   // × b
    EXPECT_DOUBLE_EQ(static_cast<double>(s.Cells(1, 1).AsFloat()), 8.756343441064274);   // × b/a
    EXPECT_DOUBLE_EQ(static_cast<double>(s.Cells(1, 2).AsFloat()), 13.789517230022478);  // × b/a²
    EXPECT_NEAR(static_cast<double>(s.Cells(2, 0).AsFloat()), 1524.0, 1E-6);  // inches to mm
    EXPECT_NEAR(static_cast<double>(tables.NewSoil().Cells(1, 0).AsFloat()), 3.048, 1E-9);
    for (TGridTable* table : tables.AllTables()) {
        EXPECT_EQ(table->Units(), 2) << table->Caption().toStdString();
    }
    EXPECT_EQ(refreshed, 1);
}

TEST_F(Units, EnglishToSiAndBackRestoresEveryValue) {
    const Snapshot before = TakeSnapshot(model, tables);
    model.SetUnits(2);
    model.SetUnits(1);
    // The two directions use the length factors 0.0254 and 39.3701 (product 1 + 5.4E-7) and the
    // force factors 0.004448222468060651 and 224.8089 (product 1 - 1.9E-8), so a force per area
    // comes back within 1.1E-6 of its value.
    ExpectSameProblem(before, TakeSnapshot(model, tables), 1.2E-6);
    EXPECT_DOUBLE_EQ(model.IncrementLength, 12 * 0.0254 * 39.3701);
}

TEST_F(Units, OtherUnitsChangeNoNumber) {
    const Snapshot english = TakeSnapshot(model, tables);
    for (int system : {3, 1, 3}) {
        model.SetUnits(system);
    }
    model.SetUnits(1);
    ExpectSameProblem(english, TakeSnapshot(model, tables), 0.0);

    model.SetUnits(2);
    const Snapshot si = TakeSnapshot(model, tables);
    model.SetUnits(3);
    EXPECT_EQ(model.UnitsSystem(), 3);
    model.SetUnits(2);
    ExpectSameProblem(si, TakeSnapshot(model, tables), 0.0);
}

TEST_F(Units, SystemIsClampedToOneToThree) {
    model.SetUnits(9);
    EXPECT_EQ(model.UnitsSystem(), 3);
    model.SetUnits(0);
    EXPECT_EQ(model.UnitsSystem(), 1);
    EXPECT_DOUBLE_EQ(model.IncrementLength, 12);
}

}  // namespace
