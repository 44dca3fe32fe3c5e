// Menu and tool-button states.
#include "MenuStates.h"

#include "TProgramData.h"

TDataMenuState DataMenuState(const TProgramData& model) {
    TDataMenuState state;
    state.restraints = model.ApplyRestraints;
    state.concentrated_loads = model.ApplyConcentratedLoads;
    state.springs = model.ApplySprings;
    state.user_curves = model.ApplyUserCurves;
    state.moment_ei_curves = model.ApplyMomentEICurves;
    state.modification_factors = model.ApplyModificationFactors;
    state.surcharges = model.ApplySurcharges;
    // The soil layers and the wall configuration feed the generated earth pressure and the
    // generated p-y curves; without either they are not used.
    state.soil_layers = model.GeneratedPressureFlag || model.GenerateCurves == 1;
    // The wall configuration is enabled by exactly the same condition as the soil layers.
    state.wall_configuration = state.soil_layers;
    // The distributed-pressure table is used only with option 1; options 2 and 3 generate the
    // pressure.
    state.distributed_pressure = model.EarthPressureOption == 1;
    // The Short-Term and Long-Term sub-items need the option on and a single stage. With three
    // stages they stay hidden even if the option is set.
    state.term_items_visible = model.LongTermOption && model.StageCount == 1;
    return state;
}

TOptionsMenuState OpenOptionsMenu(TProgramData& model) {
    TOptionsMenuState state;
    state.generate_curves = model.GenerateCurves == 1;
    state.concentrated_loads = model.ApplyConcentratedLoads;
    state.restraints = model.ApplyRestraints;
    state.user_curves = model.ApplyUserCurves;
    state.springs = model.ApplySprings;
    state.modification_factors = model.ApplyModificationFactors;
    state.surcharges = model.ApplySurcharges;
    state.moment_ei_curves = model.ApplyMomentEICurves;
    // Short- and long-term analyses and construction stages exclude each other.
    state.long_term_enabled = model.StageCount == 1;
    state.long_term_checked = model.LongTermOption;
    if (model.LongTermOption) {
        // Opening the menu writes to the model here. The code is not reset to 0 when the option is
        // off; the option's own menu command does that.
        model.ContinuationCode = 9;
    }
    state.staged_enabled = !model.LongTermOption;
    state.staged_checked = model.StageCount > 1;
    model.UserPressureFlag = model.EarthPressureOption == 1;
    return state;
}

int OpenEarthPressureMenu(TProgramData& model) {
    // Option 0 becomes 1 and the flag becomes true. Option 2 stays 2 and the flag becomes false.
    if (model.EarthPressureOption == 0) {
        model.EarthPressureOption = 1;
    }
    model.UserPressureFlag = model.EarthPressureOption == 1;
    return model.EarthPressureOption;
}

TComputationMenuState ComputationMenuState(const TFileState& files) {
    // In field order: input text is enabled by the data file, run notes by the .kv4r file, output
    // text by the .kv4o file.
    return {files.data_file, files.run_notes, files.report};
}

TGraphicsState GraphicsState(const TFileState& files) {
    TGraphicsState state;
    // Without complete plot data, or once the .kv4p file is gone, every item stays false, combined
    // included.
    if (!files.plot_flag || !files.plot_file) {
        return state;
    }
    state.py = files.Drawable(TGraphId::PY);
    state.deflection = files.Drawable(TGraphId::Def);
    state.moment = files.Drawable(TGraphId::Mom);
    state.shear = files.Drawable(TGraphId::Shear);
    state.reaction = files.Drawable(TGraphId::Soil);
    state.pressure = files.Drawable(TGraphId::LD);
    // The combined deflection-moment-shear graph needs all three of its single graphs drawable.
    state.dms = state.deflection && state.moment && state.shear;
    // Combined has no per-graph check. Once plot data are complete and the file exists, it is
    // always enabled.
    state.combined = true;
    return state;
}
