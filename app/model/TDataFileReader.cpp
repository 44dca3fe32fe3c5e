// TDataFileReader: the records of one problem, read into the model and the tables.
#include "TDataFileReader.h"

#include <algorithm>

#include "DataFileText.h"
#include "EInOutError.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TWordReader.h"

namespace {

// A new last row; its cells hold the column defaults until they are read.
int AddRow(TGridTable& table) {
    table.SetRowCount(table.RowCount() + 1);
    return table.RowCount() - 1;
}

void SetFloat(TGridTable* table, int col, int row, long double value) {
    if (table != nullptr && table->CellExists(col, row)) {
        table->Cells(col, row).SetAsFloat(value);
    }
}

}  // namespace

TDataFileReader::TDataFileReader(TProgramData& model, TProblemTables& tables, TWordReader& reader,
                                 int kind, Source source)
    : m_model(model), m_tables(tables), m_reader(reader), m_kind(kind), m_source(source) {}

int TDataFileReader::ReadCount() {
    const int count = m_reader.ReadInteger();
    if (count > kMaxRows) {
        m_reader.RaiseAtLastWord("A count of at most " + std::to_string(kMaxRows) +
                                 " was expected but not found.");
    }
    // The engine reads a negative count as no rows; so does the program.
    return std::max(count, 0);
}

void TDataFileReader::ReadFile() {
    ReadProblem(false);
    if (!HasStageCount()) {
        return;
    }
    m_model.ContinuationCode = m_reader.ReadInteger();
    if (m_model.ContinuationCode == 9 && m_model.StageCount > 1) {
        m_reader.RaiseAtLastWord(kLongTermAfterStage);
    }
    if (m_model.ContinuationCode == 9) {
        // The rest of the continuation line, then the long-term problem's title (the same title).
        m_reader.ReadLine();
        m_reader.ReadLine();
        m_model.LongTermOption = true;
        ReadProblem(true);
        m_reader.ReadInteger();
    }
}

void TDataFileReader::RefuseLongTermAfterStage() {
    if (m_reader.AtEnd()) {
        return;
    }
    int code = 0;
    try {
        code = m_reader.ReadInteger();
    } catch (const EInOutError&) {
        return;  // whatever else follows a stage's records is not read
    }
    if (code == 9) {
        m_reader.RaiseAtLastWord(kLongTermAfterStage);
    }
}

void TDataFileReader::ReadControl(bool long_term, int& restraints, int& stiffness,
                                  int& modifications, int& user_curves, int& moment_ei_curves) {
    TProgramData& m = m_model;
    m.SetUnits(m_reader.ReadInteger());
    restraints = ReadCount();
    m.ApplyRestraints = restraints > 0;
    stiffness = ReadCount();
    modifications = ReadCount();
    const int pressure = m_reader.ReadInteger();
    const int curves = m_reader.ReadInteger();
    user_curves = ReadCount();
    if (HasStageCount()) {
        // The stage files are named .st1 to .st5, so a count outside 1..5 cannot be kept. A
        // long-term problem follows an unstaged short-term problem only; a count in its own
        // control record does not make the problem staged (kept, it would be written as a
        // long-term problem after construction stages, which no reader accepts).
        const int stages = std::clamp(m_reader.ReadInteger(), 1, 5);
        if (!long_term) {
            m.StageCount = stages;
        }
    }
    moment_ei_curves = 0;
    if (CurrentLayout()) {
        moment_ei_curves = ReadCount();
        m.FileMomentEICount = moment_ei_curves;
        m.ApplyMomentEICurves = moment_ei_curves > 0;
        m_tables.MEICurves2().SetRowCount(0);
    }

    m_pressure_option = pressure;
    m_curve_option = curves;
    m.FilePressureOption = pressure;
    m.FileCurveOption = curves;
    // The long-term problem always holds a generated option as 2: the engineer's choice of the
    // distribution (triangular or trapezoidal) is the short-term problem's.
    if (!long_term) {
        m.EarthPressureOption = pressure;
    }
    // In a stage file and in the long-term problem only option 2 marks the pressure as generated;
    // any other value leaves the mark the open problem (or the short-term problem) already has.
    if (m_source == kStageFile || long_term) {
        if (pressure == 2) {
            m.GeneratedPressureFlag = true;
        }
    } else {
        m.GeneratedPressureFlag = pressure > 1;
    }
    // Curves generated from the soil layers need no earth pressure: a file asking for them with
    // earth-pressure option 0 keeps them.
    m.GenerateCurves = curves == 2 ? 1 : 0;
    if (!long_term) {
        m.ContinuationCode = 0;
        m.LongTermOption = false;
    }
    if (pressure == 1) {
        m.GeneratedPressureFlag = false;
        m.UserPressureFlag = true;
    } else {
        m.UserPressureFlag = false;
    }
    if (curves == 1) {
        m.ApplyUserCurves = true;
    } else if (curves == 0) {
        m.ApplyUserCurves = false;
    }
    if (user_curves > 0) {
        m.ApplyUserCurves = true;
    }
    m.ApplyModificationFactors = modifications > 0;
}

void TDataFileReader::ReadProblem(bool long_term) {
    TProgramData& m = m_model;
    TWordReader& r = m_reader;
    int restraints = 0;
    int stiffness = 0;
    int modifications = 0;
    int user_curves = 0;
    int moment_ei_curves = 0;
    ReadControl(long_term, restraints, stiffness, modifications, user_curves, moment_ei_curves);

    m.Increments = r.ReadInteger();
    m.IncrementLength = r.ReadFloat();
    m.MaxDeflection = r.ReadFloat();
    m.ClosureTolerance = r.ReadFloat();
    m.FreeHeight = r.ReadFloat();

    TGridTable& restraint_table = m_tables.Soillayer();
    restraint_table.SetRowCount(0);
    for (int i = 0; i < restraints; ++i) {
        const int row = AddRow(restraint_table);
        restraint_table.Cells(0, row).SetAsInteger(r.ReadInteger());
        restraint_table.Cells(1, row).SetAsInteger(r.ReadInteger());
        restraint_table.Cells(2, row).SetAsFloat(r.ReadFloat());
        restraint_table.Cells(3, row).SetAsFloat(r.ReadFloat());
    }

    TGridTable& wall = m_tables.PileSect();
    wall.SetRowCount(0);
    // Without a stiffness record the problem has no wall: the layout then goes straight on with
    // the user curves.
    if (stiffness > 0) {
        for (int i = 0; i < stiffness; ++i) {
            const int row = AddRow(wall);
            wall.Cells(0, row).SetAsInteger(r.ReadInteger());
            wall.Cells(1, row).SetAsInteger(r.ReadInteger());
            wall.Cells(2, row).SetAsInteger(r.ReadInteger());
            wall.Cells(3, row).SetAsFloat(r.ReadFloat());
        }

        TGridTable& loads = m_tables.BoundCond();
        const int load_rows = ReadCount();
        loads.SetRowCount(0);
        m.ApplyConcentratedLoads = load_rows > 0;
        for (int i = 0; i < load_rows; ++i) {
            const int row = AddRow(loads);
            for (int col = 0; col < 3; ++col) {
                loads.Cells(col, row).SetAsInteger(r.ReadInteger());
            }
            for (int col = 3; col < 6; ++col) {
                loads.Cells(col, row).SetAsFloat(r.ReadFloat());
            }
        }

        TGridTable& springs = m_tables.SoilStrength();
        const int spring_rows = ReadCount();
        springs.SetRowCount(0);
        m.ApplySprings = spring_rows > 0;
        for (int i = 0; i < spring_rows; ++i) {
            const int row = AddRow(springs);
            springs.Cells(1, row).SetAsInteger(r.ReadInteger());
            springs.Cells(2, row).SetAsInteger(r.ReadInteger());
            springs.Cells(0, row).SetAsInteger(r.ReadInteger());
            springs.Cells(3, row).SetAsFloat(r.ReadFloat());
            springs.Cells(4, row).SetAsFloat(r.ReadFloat());
        }

        TGridTable& factors = m_tables.PYMod();
        factors.SetRowCount(0);
        const long double depth_scale = factors.Units() == 1 ? 12.0L : 1.0L;
        for (int i = 0; i < modifications; ++i) {
            const int row = AddRow(factors);
            factors.Cells(0, row).SetAsFloat(r.ReadFloat() / depth_scale);
            factors.Cells(1, row).SetAsFloat(r.ReadFloat());
            factors.Cells(2, row).SetAsFloat(r.ReadFloat());
        }

        if (m_pressure_option == 1) {
            TGridTable& pressure = long_term ? m_tables.LongDist() : m_tables.DistLoad();
            const int pressure_rows = ReadCount();
            pressure.SetRowCount(0);
            m.EarthPressureOption = 1;
            m.UserPressureFlag = pressure_rows > 0;
            // Depths in feet and loads per foot of depth in English tables; inches in the file.
            const long double scale = pressure.Units() == 1 ? 12.0L : 1.0L;
            for (int i = 0; i < pressure_rows; ++i) {
                const int row = AddRow(pressure);
                pressure.Cells(0, row).SetAsFloat(r.ReadFloat() / scale);
                pressure.Cells(1, row).SetAsFloat(r.ReadFloat() * scale);
            }
        }

        if (m_pressure_option > 1 || m_curve_option > 1) {
            ReadSoilBlock(long_term);
        }
    }

    ReadUserCurves(user_curves);
    if (CurrentLayout() && m.ApplyMomentEICurves) {
        ReadMomentEICurves(moment_ei_curves);
    }
}

void TDataFileReader::ReadSoilBlock(bool long_term) {
    TProgramData& m = m_model;
    TWordReader& r = m_reader;
    m.FreeHeight = r.ReadFloat();
    m.PressureWidth = r.ReadFloat();
    m.CurveWidth = r.ReadFloat();
    m.WaterDepthBackfill = r.ReadFloat();
    m.WaterDepthExcavation = r.ReadFloat();
    // Files of older versions hold the unit weight of water (0.036 lb/in³) where the active earth
    // pressure factor now stands; it means the factor 1.
    const double factor = r.ReadFloat();
    m.PressureFactor = factor == 0.036 ? 1.0 : factor;
    m.WaterSwitch = r.ReadInteger();
    m.BackfillSlope = r.ReadFloat();
    m.UniformSurcharge = r.ReadFloat();
    for (double& value : m.DefaultSurcharge) {
        value = r.ReadFloat();
    }

    TGridTable& surcharges = m_tables.SurchargeTable();
    surcharges.SetRowCount(0);
    if (CurrentLayout()) {
        const int count = ReadCount();
        m.ApplySurcharges = count > 0;
        for (int i = 0; i < count; ++i) {
            const int row = AddRow(surcharges);
            surcharges.Cells(0, row).SetAsInteger(r.ReadInteger());
            for (int col = 1; col < 4; ++col) {
                surcharges.Cells(col, row).SetAsFloat(r.ReadFloat());
            }
        }
    } else {
        // Older versions had only the default surcharge: it becomes a point, a line and a strip
        // load at its distance. The table holds distance and width in millimetres in SI units,
        // the default surcharge in metres.
        m.ApplySurcharges = false;
        const double distance = m.DefaultSurcharge[TProgramData::kSurchargeDistance];
        if (distance > 0.0) {
            const long double scale = surcharges.Units() == 2 ? 1000.0L : 1.0L;
            const double magnitudes[3] = {m.DefaultSurcharge[TProgramData::kPointLoad],
                                          m.DefaultSurcharge[TProgramData::kLineLoad],
                                          m.DefaultSurcharge[TProgramData::kStripLoad]};
            for (int type = 1; type <= 3; ++type) {
                const int row = AddRow(surcharges);
                surcharges.Cells(0, row).SetAsInteger(type);
                surcharges.Cells(1, row).SetAsFloat(magnitudes[type - 1]);
                surcharges.Cells(2, row).SetAsFloat(distance * scale);
                surcharges.Cells(3, row).SetAsFloat(m.DefaultSurcharge[TProgramData::kStripWidth] *
                                                    scale);
            }
            m.ApplySurcharges = true;
        }
    }

    ReadSoilLayers(long_term ? m_tables.LongSoil() : m_tables.NewSoil());
}

void TDataFileReader::ReadSoilLayers(TGridTable& layers) {
    TWordReader& r = m_reader;
    const bool english = m_model.UnitsSystem() == 1;
    const bool thickness_layout = m_kind != 1 && m_kind != 2;
    const int count = ReadCount();
    layers.SetRowCount(0);
    double bottom = 0.0;
    for (int i = 0; i < count; ++i) {
        const int row = AddRow(layers);
        const int type = r.ReadInteger();
        if (type < 1 || type > 7) {
            r.RaiseAtLastWord("A soil type from 1 to 7 was expected but not found.");
        }
        layers.Cells(0, row).SetAsInteger(type);
        const double depth = r.ReadFloat();
        if (thickness_layout) {
            // Version 2.0 gave each layer's thickness, in the table's units.
            bottom += depth;
            layers.Cells(1, row).SetAsFloat(bottom);
        } else {
            layers.Cells(1, row).SetAsFloat(english ? depth / 12.0L : depth);
        }

        TGridTable* parameters = layers.Cells(2, row).AsTable();
        const auto store = [&](int position, double value, int parameter_row) {
            const int col = TDataFileText::SoilColumn(type, position);
            if (col < 0) {
                return;
            }
            long double stored = value;
            if (english && position == 0) {
                stored *= 1728.0L;
            } else if (english && position == 1 && TDataFileText::HasCohesion(type)) {
                stored *= 144.0L;
            }
            SetFloat(parameters, col, parameter_row, stored);
        };
        if (thickness_layout) {
            // One line of five values stands for the top and the bottom of the layer.
            for (int position = 0; position < 5; ++position) {
                const double value = r.ReadFloat();
                store(position, value, 0);
                store(position, value, 1);
            }
        } else {
            for (int parameter_row = 0; parameter_row < 2; ++parameter_row) {
                for (int position = 0; position < 6; ++position) {
                    store(position, r.ReadFloat(), parameter_row);
                }
            }
        }
    }
}

void TDataFileReader::ReadUserCurves(int count) {
    TWordReader& r = m_reader;
    TGridTable& curves = m_tables.PYCurves2();
    curves.SetRowCount(0);
    for (int i = 0; i < count; ++i) {
        const int row = AddRow(curves);
        curves.Cells(0, row).SetAsInteger(r.ReadInteger());
        const int points = ReadCount();
        // Older layouts had no multipliers in the heading: the curve is taken as given.
        const double p_multiplier = CurrentLayout() ? r.ReadFloat() : 1.0;
        const double y_multiplier = CurrentLayout() ? r.ReadFloat() : 1.0;
        curves.Cells(2, row).SetAsFloat(p_multiplier);
        curves.Cells(3, row).SetAsFloat(y_multiplier);
        TGridTable* curve = curves.Cells(1, row).AsTable();
        if (curve != nullptr) {
            curve->SetRowCount(0);
        }
        for (int k = 0; k < points; ++k) {
            const int point = curve != nullptr ? AddRow(*curve) : 0;
            const double y = r.ReadFloat();
            const double p = r.ReadFloat();
            SetFloat(curve, 0, point, y);
            SetFloat(curve, 1, point, p);
        }
    }
    m_model.ApplyUserCurves = count > 0;
}

void TDataFileReader::ReadMomentEICurves(int count) {
    TWordReader& r = m_reader;
    TGridTable& curves = m_tables.MEICurves2();
    curves.SetRowCount(0);
    for (int i = 0; i < count; ++i) {
        const int row = AddRow(curves);
        curves.Cells(0, row).SetAsInteger(r.ReadInteger());
        curves.Cells(1, row).SetAsInteger(r.ReadInteger());
        const int points = ReadCount();
        TGridTable* curve = curves.Cells(2, row).AsTable();
        if (curve != nullptr) {
            curve->SetRowCount(0);
        }
        for (int k = 0; k < points; ++k) {
            const int point = curve != nullptr ? AddRow(*curve) : 0;
            const double moment = r.ReadFloat();
            const double stiffness = r.ReadFloat();
            SetFloat(curve, 0, point, moment);
            SetFloat(curve, 1, point, stiffness);
        }
    }
}
