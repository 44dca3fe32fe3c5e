// The main window's links to its other windows: the input dialogs, the table editor windows, the
// help window and the about box. Not hooked up yet: the commands below do nothing until those
// windows are part of the program.
#include "TMainForm.h"

void TMainForm::DataTitleClick() {}
void TMainForm::DataPropClick() {}
void TMainForm::DataCSDClick() {}
void TMainForm::DataRebarClick() {}
void TMainForm::DataBoundCondClick() {}
void TMainForm::DataSoilSpringClick() {}
void TMainForm::OptionofTexeEditor1Click() {}
void TMainForm::OptionsStagedClick() {}
void TMainForm::HelpAboutClick() {}
void TMainForm::ReloadOpenDialogs(bool) {}
void TMainForm::AssignTableHelp() {}
void TMainForm::InstallChildWindowFactories() {}
