// Lateral & Rotational Springs dialog.
#include "TDlgSpring.h"

#include "DialogPictures.h"
#include "TProblemTables.h"
#include "TProgramData.h"

// The setup binds the check box to ApplySprings and the button to the SoilStrength table, with the
// tie-back picture at 360 by 240.
TDlgSpring::TDlgSpring(TDialogHost& host, QWidget* parent)
    : TTableSwitchDialog(
          host, parent,
          {QStringLiteral("Lateral & Rotational Springs"),
           QStringLiteral("&Lateral and Rotational Springs"),
           QStringLiteral("&Edit Spring Stiffness"), &TProgramData::ApplySprings,
           &TProblemTables::SoilStrength, DialogPictures::PaintTieBack, QSize(360, 240)}) {
    // Sets the check box and the button's enabled state from the model's switch.
    LoadFields();
}
