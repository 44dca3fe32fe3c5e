// TDataFileText: the records of one problem as the engine reads them.
#include "DataFileText.h"

#include <cmath>

#include "EWriteError.h"
#include "NumberText.h"
#include "TProblemTables.h"
#include "TProgramData.h"

namespace {

// Fields within a record are joined either by a tab or by a single blank. The records below mix
// both within one line, so the separator at each spot is kept exactly as written.
constexpr const char* kTab = "\t";
constexpr const char* kBlank = " ";
// A soil value that the layer's type does not use: the engine skips it, older readers expect it.
constexpr const char* kFiller = "0.0  ";

// A cell's value, 0 when the row or column does not exist (a nested table the program did not
// build has no cells to write).
long double Value(const TGridTable* table, int col, int row) {
    // A null table (a nested parameter table absent from its cell) and a missing cell both yield
    // 0. The record still gets its full count of fields.
    if (table == nullptr || !table->CellExists(col, row)) {
        return 0.0L;
    }
    return table->Cells(col, row).AsFloat();
}

// Rows are shown 1-based for the error messages from Real: row index 2 of a table captioned
// "Loads" gives "Loads, row 3".
std::string Where(const TGridTable& table, int row) {
    return table.Caption().toStdString() + ", row " + std::to_string(row + 1);
}

// A title is one line of the file: a line break inside it would shift every record after it.
std::string OneLine(std::string text) {
    // Each CR and each LF is replaced on its own, so a CR LF pair becomes two blanks; nothing else
    // in the title is touched.
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

TDataFileText::TDataFileText(TProgramData& model, TProblemTables& tables)
    : m_model(model), m_tables(tables) {}

// A user pressure table wins and gives 1. Otherwise generated curves or generated pressure give 2
// for the long term, and the model's EarthPressureOption for the short term: with GenerateCurves
// 1, short term and EarthPressureOption 3, the result is 3. With none of these the result is 0.
int TDataFileText::PressureOption(const TProgramData& model, Term term) {
    if (model.UserPressureFlag) {
        return 1;
    }
    if (model.GenerateCurves == 1 || model.GeneratedPressureFlag) {
        return term == kLongTerm ? 2 : model.EarthPressureOption;
    }
    return 0;
}

// Generated curves (2) take precedence over user curves (1); with neither switched on the result
// is 0.
int TDataFileText::CurveOption(const TProgramData& model) {
    if (model.GenerateCurves == 1) {
        return 2;
    }
    return model.ApplyUserCurves ? 1 : 0;
}

// This is 0 when moment-EI curves are switched off, so WriteProblem writes no moment records and
// ApplyToModel stores 0.
int TDataFileText::MomentEICount(const TProgramData& model, TProblemTables& tables) {
    return model.ApplyMomentEICurves ? tables.MEICurves2().RowCount() : 0;
}

// Every record ends with CR LF, whatever the platform.
void TDataFileText::Line(const std::string& text) {
    m_text += text;
    m_text += "\r\n";
}

// The check is made on the value cast to double. A long double beyond double's range becomes
// infinite in the cast and throws, as does NaN; `where` names the value in the message.
std::string TDataFileText::Real(long double value, const std::string& where) const {
    // The engine reads doubles; a value beyond their range would reach it as an infinity.
    if (!std::isfinite(static_cast<double>(value))) {
        throw EWriteError("The data file cannot be written: the value of " + where +
                          " is not a finite number.");
    }
    return FormatFileNumber(value);
}

std::string TDataFileText::Cell(const TGridTable& table, int col, int row,
                                long double factor) const {
    // The factor is applied before the check, so a converted value that overflows also throws.
    return Real(Value(&table, col, row) * factor, Where(table, row));
}

std::string TDataFileText::IntCell(const TGridTable& table, int col, int row) const {
    // Integer fields are written as plain decimal through std::to_string, not through
    // FormatFileNumber.
    return std::to_string(table.Cells(col, row).AsInteger());
}

int TDataFileText::RowsWritten(const TGridTable& table, bool applies) const {
    // A switched-off table writes no rows but keeps them in the grid; ApplyToModel clears them
    // afterwards.
    return applies ? table.RowCount() : 0;
}

void TDataFileText::WriteProblem(const std::string& title, Term term) {
    TProgramData& m = m_model;
    TProblemTables& t = m_tables;
    // The three options are set first because later sections and ApplyToModel read them. The
    // counts of restraints, stiffness rows, modifications and user curves go into the control
    // record, while the loads, springs and pressure sections carry their own count record.
    m_pressure_option = PressureOption(m, term);
    m_curve_option = CurveOption(m);
    m_moment_ei_count = MomentEICount(m, t);

    const int restraints = RowsWritten(t.Soillayer(), m.ApplyRestraints);
    const int stiffness = t.PileSect().RowCount();
    const int modifications = RowsWritten(t.PYMod(), m.ApplyModificationFactors);
    const int user_curves = RowsWritten(t.PYCurves2(), m.ApplyUserCurves);

    Line(OneLine(title));
    // The control record holds the units, restraints, stiffness rows, modifications, pressure
    // option, curve option, user curves, stages and moment-EI curves, in that order, with tabs and
    // blanks mixed.
    Line(std::to_string(m.UnitsSystem()) + kBlank + std::to_string(restraints) + kTab +
         std::to_string(stiffness) + kTab + std::to_string(modifications) + kTab +
         std::to_string(m_pressure_option) + kTab + std::to_string(m_curve_option) + kBlank +
         std::to_string(user_curves) + kBlank + std::to_string(m.StageCount) + kBlank +
         std::to_string(m_moment_ei_count));
    Line(std::to_string(m.Increments) + kBlank + Real(m.IncrementLength, "the increment length") +
         kTab + Real(m.MaxDeflection, "the maximum allowable deflection") + kTab +
         Real(m.ClosureTolerance, "the deflection closure tolerance") + kTab +
         Real(m.FreeHeight, "the free height of the wall"));

    const TGridTable& restraint_table = t.Soillayer();
    for (int row = 0; row < restraints; ++row) {
        Line(IntCell(restraint_table, 0, row) + kTab + IntCell(restraint_table, 1, row) + kTab +
             Cell(restraint_table, 2, row) + kTab + Cell(restraint_table, 3, row));
    }

    // The engine interpolates a range-mode-2 row towards the next row; the last row has no next
    // row, so it is always written as constant.
    const TGridTable& wall = t.PileSect();
    for (int row = 0; row < stiffness; ++row) {
        // With 3 stiffness rows, rows 0 and 1 write their own column 2, and row 2 writes "1"
        // whatever its cell holds.
        const std::string mode = row == stiffness - 1 ? "1" : IntCell(wall, 2, row);
        Line(IntCell(wall, 0, row) + kTab + IntCell(wall, 1, row) + kTab + mode + kTab +
             Cell(wall, 3, row));
    }

    const TGridTable& loads = t.BoundCond();
    const int load_rows = RowsWritten(loads, m.ApplyConcentratedLoads);
    Line(std::to_string(load_rows));
    for (int row = 0; row < load_rows; ++row) {
        Line(IntCell(loads, 0, row) + kTab + IntCell(loads, 1, row) + kTab +
             IntCell(loads, 2, row) + kTab + Cell(loads, 3, row) + kTab + Cell(loads, 4, row) +
             kTab + Cell(loads, 5, row));
    }

    const TGridTable& springs = t.SoilStrength();
    const int spring_rows = RowsWritten(springs, m.ApplySprings);
    Line(std::to_string(spring_rows));
    for (int row = 0; row < spring_rows; ++row) {
        // Spring columns are written in the order 1, 2, 0, then 3 and 4: the table's first column
        // becomes the record's third field.
        Line(IntCell(springs, 1, row) + kTab + IntCell(springs, 2, row) + kTab +
             IntCell(springs, 0, row) + kTab + Cell(springs, 3, row) + kTab +
             Cell(springs, 4, row));
    }

    // Depths in feet in English tables; the file holds inches.
    const TGridTable& factors = t.PYMod();
    // A table whose Units() is 1 counts as English: a depth of 10 becomes 120.
    const long double factor_depth = factors.Units() == 1 ? 12.0L : 1.0L;
    for (int row = 0; row < modifications; ++row) {
        Line(Cell(factors, 0, row, factor_depth) + kTab + Cell(factors, 1, row) + kTab +
             Cell(factors, 2, row));
    }

    // Only option 1 writes a user pressure table, short or long term by `term`, with no switch on
    // its row count.
    if (m_pressure_option == 1) {
        const TGridTable& pressure = term == kShortTerm ? t.DistLoad() : t.LongDist();
        const bool english = pressure.Units() == 1;
        Line(std::to_string(pressure.RowCount()));
        for (int row = 0; row < pressure.RowCount(); ++row) {
            // Load per foot of depth in the table, per inch in the file.
            Line(Cell(pressure, 0, row, english ? 12.0L : 1.0L) + kTab +
                 Real(Value(&pressure, 1, row) / (english ? 12.0L : 1.0L), Where(pressure, row)));
        }
    }

    // The generated section is written when the pressure is generated (option 2 or more) or the
    // curves are generated.
    if (m_pressure_option >= 2 || m_curve_option == 2) {
        Line(Real(m.FreeHeight, "the free height of the wall") + kTab +
             Real(m.PressureWidth, "the width for active earth pressure") + kTab +
             Real(m.CurveWidth, "the width for p-y curves") + kTab +
             Real(m.WaterDepthBackfill, "the water depth on the backfill side") + kTab +
             Real(m.WaterDepthExcavation, "the water depth on the excavation side") + kTab +
             Real(m.PressureFactor, "the active earth pressure factor") + kTab +
             std::to_string(m.WaterSwitch) + kTab + Real(m.BackfillSlope, "the backfill slope"));
        std::string surcharge = Real(m.UniformSurcharge, "the uniform surcharge");
        // Each default surcharge follows the uniform surcharge in the same record, tab-separated.
        for (double value : m.DefaultSurcharge) {
            surcharge += kTab + Real(value, "the default surcharge");
        }
        Line(surcharge);

        const TGridTable& surcharges = t.SurchargeTable();
        const int surcharge_rows = RowsWritten(surcharges, m.ApplySurcharges);
        Line(std::to_string(surcharge_rows));
        for (int row = 0; row < surcharge_rows; ++row) {
            Line(IntCell(surcharges, 0, row) + kTab + Cell(surcharges, 1, row) + kTab +
                 Cell(surcharges, 2, row) + kTab + Cell(surcharges, 3, row));
        }
        WriteSoilLayers(term == kShortTerm ? t.NewSoil() : t.LongSoil());
    }

    TGridTable& curves = t.PYCurves2();
    for (int row = 0; row < user_curves; ++row) {
        // Column 1 of each curve row holds the nested table of points. When it is absent the count
        // is 0 and no point records follow, so the header always matches the points written.
        const TGridTable* points = curves.Cells(1, row).AsTable();
        const int count = points != nullptr ? points->RowCount() : 0;
        Line(IntCell(curves, 0, row) + kTab + std::to_string(count) + kTab + Cell(curves, 2, row) +
             kTab + Cell(curves, 3, row));
        for (int point = 0; point < count; ++point) {
            Line(Cell(*points, 0, point) + kTab + Cell(*points, 1, point));
        }
    }

    TGridTable& moment_curves = t.MEICurves2();
    for (int row = 0; row < m_moment_ei_count; ++row) {
        // For moment-EI curves the nested point table sits in column 2, after the two integer
        // fields.
        const TGridTable* points = moment_curves.Cells(2, row).AsTable();
        const int count = points != nullptr ? points->RowCount() : 0;
        Line(IntCell(moment_curves, 0, row) + kTab + IntCell(moment_curves, 1, row) + kTab +
             std::to_string(count));
        for (int point = 0; point < count; ++point) {
            Line(Cell(*points, 0, point) + kTab + Cell(*points, 1, point));
        }
    }
}

void TDataFileText::WriteSoilLayers(TGridTable& layers) {
    // The scale here follows the model's units system, not the table's own Units() as the other
    // sections do.
    const bool english = m_model.UnitsSystem() == 1;
    Line(std::to_string(layers.RowCount()));
    for (int row = 0; row < layers.RowCount(); ++row) {
        const int type = layers.Cells(0, row).AsInteger();
        // The layer header holds the type and the scaled depth, with a trailing blank. Two value
        // records follow, from rows 0 and 1 of the layer's nested table.
        Line(std::to_string(type) + kBlank + Cell(layers, 1, row, english ? 12.0L : 1.0L) + kBlank);
        const TGridTable* parameters = layers.Cells(2, row).AsTable();
        WriteSoilValues(type, parameters, 0, row);
        WriteSoilValues(type, parameters, 1, row);
    }
}

// Maps a soil type (1 to 7) and a value position (0 to 5) to a column of the layer's nested table.
// It returns -1 for an unused position or out-of-range input; for example, type 5 at position 1
// gives column 2.
int TDataFileText::SoilColumn(int type, int position) {
    static constexpr int kColumns[7][6] = {
        {0, 1, -1, 2, 3, -1},    // soft clay: unit weight, cohesion, -, E50, k, -
        {0, 1, -1, 2, 3, -1},    // stiff clay with free water
        {0, 1, -1, 2, 3, -1},    // stiff clay without free water
        {0, -1, 1, -1, 2, -1},   // sand: unit weight, -, friction angle, -, k, -
        {0, 2, 1, 3, 4, -1},     // silt: cohesion is its third column, friction its second
        {0, 1, -1, -1, -1, -1},  // strong rock: unit weight, compressive strength
        {0, 1, -1, 2, 3, 4},     // weak rock: ..., -, krm, rock mass modulus, RQD
    };
    if (type < 1 || type > 7 || position < 0 || position > 5) {
        return -1;
    }
    return kColumns[type - 1][position];
}

// Here `row` is the row of the nested parameter table, and `layer` is used only for the error
// message.
void TDataFileText::WriteSoilValues(int type, const TGridTable* parameters, int row, int layer) {
    // English tables hold unit weights per cubic foot and cohesion per square foot; the file
    // holds pounds per cubic and per square inch.
    const bool english = m_model.UnitsSystem() == 1;
    const std::string where = "the soil layer " + std::to_string(layer + 1) + " parameters";
    std::string line;
    // All six positions are always written. Each unused one writes kFiller, which carries its own
    // trailing blanks instead of the kBlank added after real values.
    for (int position = 0; position < 6; ++position) {
        const int col = SoilColumn(type, position);
        if (col < 0) {
            line += kFiller;
            continue;
        }
        long double value = Value(parameters, col, row);
        // Position 0 maps to column 0 for every type. An English value of 120 per cubic foot
        // becomes 120 / 1728, about 0.0694. Position 1 is divided by 144 only for types where
        // HasCohesion holds.
        if (english && position == 0) {
            value /= 1728.0L;
        } else if (english && position == 1 && HasCohesion(type)) {
            value /= 144.0L;
        }
        line += Real(value, where) + kBlank;
    }
    Line(line);
}

void TDataFileText::WriteContinuation(int code) {
    Line(std::to_string(code));
}

void TDataFileText::ApplyToModel() {
    // Brings the model in line with the file last written. Switched-off tables are emptied and the
    // last wall row's mode becomes 1. The generated pressure flag is cleared under a user
    // pressure, and the options that WriteProblem last computed are stored in the model.
    TProgramData& m = m_model;
    TProblemTables& t = m_tables;
    const std::pair<TGridTable*, bool> switched[] = {
        {&t.Soillayer(), m.ApplyRestraints},      {&t.BoundCond(), m.ApplyConcentratedLoads},
        {&t.SoilStrength(), m.ApplySprings},      {&t.PYMod(), m.ApplyModificationFactors},
        {&t.SurchargeTable(), m.ApplySurcharges}, {&t.PYCurves2(), m.ApplyUserCurves},
    };
    for (const auto& [table, applies] : switched) {
        if (!applies) {
            table->SetRowCount(0);
        }
    }
    TGridTable& wall = t.PileSect();
    if (wall.RowCount() > 0) {
        wall.Cells(2, wall.RowCount() - 1).SetAsInteger(1);
    }
    if (m.UserPressureFlag) {
        m.GeneratedPressureFlag = false;
    }
    m.FilePressureOption = m_pressure_option;
    m.FileCurveOption = m_curve_option;
    m.FileMomentEICount = m_moment_ei_count;
}
