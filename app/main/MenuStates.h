// Which commands of the main window are available, computed from the open problem and the files
// beside its data file each time a menu opens (and after New, Open, Save As and a run for the tool
// buttons). Kept apart from the window so that every rule can be checked against a table of
// problem states.
#pragma once

#include <array>

class TProgramData;

// The graphs the Graphics menu and tool buttons open.
enum class TGraphId { PY, Def, Mom, Shear, Soil, LD, Count };

// What exists beside the data file, and what the last reading of the plot data gave.
struct TFileState {
    bool data_file = false;
    bool report = false;     // .kv4o
    bool run_notes = false;  // .kv4r
    bool plot_file = false;  // .kv4p
    bool plot_flag = false;  // the plot data were read completely
    // Each graph holds a curve worth drawing: its first curve has more than one point.
    std::array<bool, static_cast<int>(TGraphId::Count)> drawable{};

    bool Drawable(TGraphId id) const { return drawable[static_cast<int>(id)]; }
};

struct TDataMenuState {
    bool restraints = false;            // "&Boundary Condition on Deflection or Slope"
    bool concentrated_loads = false;    // "&Concentrated Loads on the Wall"
    bool springs = false;               // "&Lateral Springs and Rotational Restraints"
    bool user_curves = false;           // "Sets of &External p-y Curves"
    bool moment_ei_curves = false;      // "Sets of Nonlinear Moment vs EI Curves"
    bool modification_factors = false;  // "Modification &Factors for p-y Curves"
    bool surcharges = false;            // "&Additional Surcharge Loads"
    bool soil_layers = false;           // "&Soil Layer Data", both forms
    bool wall_configuration = false;    // "&Wall Configuration"
    bool distributed_pressure = false;  // "&Distributed Active Earth Pressure", both forms
    bool term_items_visible = false;    // the "Short-Term" / "Long-Term" sub-items
};

struct TOptionsMenuState {
    bool generate_curves = false;  // check marks of the option items
    bool concentrated_loads = false;
    bool restraints = false;
    bool user_curves = false;
    bool springs = false;
    bool modification_factors = false;
    bool surcharges = false;
    bool moment_ei_curves = false;
    bool long_term_enabled = false;  // "Conduct Short-Term and Long-Term &Analyses"
    bool long_term_checked = false;
    bool staged_enabled = false;  // "Conduct &Staged-Construction Analysis..."
    bool staged_checked = false;
};

struct TComputationMenuState {
    bool input_text = false;   // "Edit I&nput Text"
    bool run_notes = false;    // "Edit &Processor-Run Notes"
    bool output_text = false;  // "Edit &Output Text"
};

struct TGraphicsState {
    bool py = false;          // "p-&y Curves", tool button 13
    bool deflection = false;  // button 8
    bool moment = false;      // button 11
    bool shear = false;       // button 10
    bool reaction = false;    // button 12
    bool dms = false;         // "&Deflection, Moment and Shear", button 19
    bool pressure = false;    // "Earth &Pressure Distribution", button 9
    bool combined = false;    // "Earth Pressure Combined"
};

TDataMenuState DataMenuState(const TProgramData& model);

// The Options menu's state. Opening the menu also settles two values of the model: the
// continuation code becomes 9 while the short- and long-term option is on, and the user-pressure
// flag follows the earth-pressure option (1 is the user's own table).
TOptionsMenuState OpenOptionsMenu(TProgramData& model);

// Opening the "Earth-Pressure Options" submenu: an option of 0 becomes 1 (one item must be
// chosen) and the user-pressure flag follows. Returns the option to check (1 … 3).
int OpenEarthPressureMenu(TProgramData& model);

TComputationMenuState ComputationMenuState(const TFileState& files);

// The Graphics menu and the graph tool buttons: only with plot data read completely from a file
// that is still there, and for the single graphs only when their first curve has two points.
TGraphicsState GraphicsState(const TFileState& files);
