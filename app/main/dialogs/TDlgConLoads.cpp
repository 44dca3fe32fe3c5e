// Concentrated Loads dialog.
#include "TDlgConLoads.h"

#include "DialogPictures.h"
#include "TProblemTables.h"
#include "TProgramData.h"

// Gives the base its title, the check-box and button captions, a TProgramData member, a
// TProblemTables member and the picture painter with its design size.
TDlgConLoads::TDlgConLoads(TDialogHost& host, QWidget* parent)
    : TTableSwitchDialog(
          host, parent,
          {QStringLiteral("Concentrated Loads"), QStringLiteral("Apply &Concentrated Loads"),
           QStringLiteral("&Edit Concentrated Loads"), &TProgramData::ApplyConcentratedLoads,
           &TProblemTables::BoundCond, DialogPictures::PaintConcentratedLoads,
           DialogPictures::kConcentratedLoadsSize}) {
    // Called once the base has been built with this configuration.
    LoadFields();
}
