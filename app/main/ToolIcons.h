// The tool bar's pictures, drawn as vectors so that they stay sharp at any size and screen
// density: each says what its button does (a page, a folder, a disk, a run arrow, the wall in its
// soil, and small pictures of each result graph).
#pragma once

#include <QIcon>

enum class TToolIcon {
    NewFile,
    OpenFile,
    SaveFile,
    Run,
    StageOptions,
    ViewOutput,
    SoilProfile,
    PYCurves,
    Deflection,
    Moment,
    Shear,
    Reaction,
    DeflectionMomentShear,
    Pressure,
    Stage1,
    Stage2,
    Stage3,
    Stage4,
    Stage5,
};

QIcon ToolIcon(TToolIcon kind);
