// TProgramData: the desktop program's model of the one open problem — file names, title, units
// system, the scalar values of the wall and soil configuration, the switches saying which optional
// tables apply, the earth-pressure and p-y choices and the construction-stage bookkeeping. The
// tabular data live in the problem's tables (TProblemTables), which the main window owns; the model
// holds a reference to them, and the two together are the problem.
//
// Lengths are held in the data file's base units: inches in English units, metres in SI units.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class TProblemTables;

class TProgramData {
  public:
    // Positions in `DefaultSurcharge` (items 2–6 of the default-surcharge record).
    enum DefaultSurchargeItem {
        kSurchargeDistance = 0,
        kPointLoad,
        kLineLoad,
        kStripLoad,
        kStripWidth
    };

    static constexpr const char* kNewFileName = "NewWall.kv4d";

    // A model bound to the problem's tables, holding the values of a new problem. The tables are
    // not touched until Create or CreateFromFile.
    explicit TProgramData(TProblemTables& tables);

    // A new problem: every value as for a new problem, every table emptied and given its MinRows
    // rows, the units system set to English through SetUnits, the modified state cleared.
    void Create();

    // A problem read from a data file; `kind` 1 is the current layout, 2 the 3.0 layout, any other
    // the 2.0 layout. Returns the reader's message when the file is short or malformed: the problem
    // then keeps what was read. Tables left without rows get their MinRows rows. When the file
    // cannot be read at all the message is returned and the model and tables are left as they were.
    std::optional<std::string> CreateFromFile(const std::filesystem::path& file_name, int kind);

    // Writes the unstaged problem (with its long-term problem when LongTermOption is set) to
    // FileName. The file is replaced only when the new one is complete; a failure raises
    // EWriteError and leaves the old file, the model and the tables as they were.
    void WriteDataFile();

    // Writes the current construction stage to StageFileName, failing in the same way.
    void WriteStageData();

    // Changes the units system (clamped to 1..3). Between English and SI the stored scalars, the
    // tables and the surcharge magnitudes are converted; to or from "other" units nothing is.
    void SetUnits(int system);

    int UnitsSystem() const { return m_unitsSystem; }
    TProblemTables& Tables() const { return *m_tables; }

    // Clears the modified state: resets the changed state of every table and calls
    // OnModifiedCleared (the main window clears its own flag there).
    void ClearModified();

    // Hooks for the windows: the main window's modified flag is cleared after every write and read;
    // the open Control Options, Wall Properties, Wall Configuration and Additional Surcharge
    // dialogs reload their fields after a change of units.
    std::function<void()> OnModifiedCleared;
    std::function<void()> OnUnitsChanged;

    std::string FileName = kNewFileName;
    std::string StageFileName;
    std::string Title = "New Wall";

    int Increments = 0;              // N, number of increments of the wall
    double IncrementLength = 0.0;    // h
    double MaxDeflection = 100.0;    // largest deflection before the iteration gives up
    double ClosureTolerance = 1E-5;  // deflection change at which the iteration has closed
    double FreeHeight = 0.0;         // H, excavation depth below the top of the wall
    double PressureWidth = 0.0;      // WA, width for active earth pressure (wall spacing)
    double CurveWidth = 0.0;         // WP, width for p-y soil resistance (pile width)
    double WaterDepthBackfill = 0.0;
    double WaterDepthExcavation = 0.0;
    double PressureFactor = 1.0;  // modification factor for active earth pressure
    int WaterSwitch = 1;
    double BackfillSlope = 0.0;                // beta, degrees
    double UniformSurcharge = 0.0;             // force per area on the backfill surface
    std::array<double, 5> DefaultSurcharge{};  // X, point load, line load, strip load, strip width

    int EarthPressureOption = 2;  // 1 user-specified, 2 triangular, 3 trapezoidal (anchored)
    bool UserPressureFlag = false;
    bool GeneratedPressureFlag = false;
    int GenerateCurves = 1;  // 1: p-y curves generated from the soil layers

    bool ApplyRestraints = false;           // Soillayer
    bool ApplyConcentratedLoads = false;    // BoundCond
    bool ApplySprings = false;              // SoilStrength
    bool ApplyModificationFactors = false;  // PYMod
    bool ApplySurcharges = false;           // SurchargeTable
    bool ApplyUserCurves = false;           // PYCurves2
    bool ApplyMomentEICurves = false;       // MEICurves2

    bool LongTermOption = false;
    int ContinuationCode = 0;
    int StageCount = 1;
    int CurrentStage = 1;

    // The options last written to or read from a data file (control record items 5, 6 and 9).
    int FilePressureOption = 0;
    int FileCurveOption = 0;
    int FileMomentEICount = 0;

    // Set after every write and read: stage files hold the current layout. The conversion of an
    // older staged file clears it so that LoadStageFile reads the older layout.
    bool CurrentLayout = false;

  private:
    void ResetValues();

    TProblemTables* m_tables;
    int m_unitsSystem = 1;
};
