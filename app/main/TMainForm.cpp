// The main window: construction, menus, tool bar, status bar and the states of menu items.
#include "TMainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QChildEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "AnalysisFiles.h"
#include "DisplayName.h"
#include "TDynamicLibrary.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TTableChartForm.h"
#include "TextEditor.h"
#include "ToolIcons.h"
#include "UserPrompts.h"

// m_model is built from *m_tables in the initialiser list. Initialisers run in declaration order,
// so m_tables must be declared before m_model.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      m_tables(std::make_unique<TProblemTables>()),
      m_model(std::make_unique<TProgramData>(*m_tables)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("KORVAL 2013"));
    // The wall in its soil stands for the program, on its own window and on every child window.
    QApplication::setWindowIcon(ToolIcon(TToolIcon::SoilProfile));
    setWindowIcon(QApplication::windowIcon());
    setAcceptDrops(true);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(QColor(128, 128, 128));
    // On a small screen a dialog or graph can be larger than the frame: scroll bars then reach
    // the rest of it.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TMainForm::ChildActivated);
    // Each QMdiSubWindow is a child of the viewport. Filtering the viewport's ChildPolished events
    // is how eventFilter gets to install the same filter on every new child window.
    m_mdi->viewport()->installEventFilter(this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(m_status, 1);

    // The model reports back through these callbacks. Clearing its modified state clears the
    // window's flag, and a change of units reloads the open dialogs with false.
    m_model->OnModifiedCleared = [this] { m_modified = false; };
    m_model->OnUnitsChanged = [this] { ReloadOpenDialogs(false); };

    m_text_editor = DefaultTextEditor();
    m_program_folder = QCoreApplication::applicationDirPath();
    // The order matters. The menus and the tool bar create m_soil_terms, m_dist_terms,
    // m_staged_option and m_buttons[7], which UpdateTermMenus uses, so UpdateTermMenus has to run
    // after both.
    CreateMenus();
    CreateToolBar();
    AssignTableHelp();
    InstallChildWindowFactories();
    UpdateTermMenus();
}

TMainForm::~TMainForm() {
    TTableChartForm::SetTextEditorLauncher({});
    // Child windows (table editors above all) go before the tables they show.
    CloseAllChildren();
    // The table editors are closed only after every child window is gone.
    m_tables->CloseEditors();
}

// ---- Menus

QAction* TMainForm::AddAction(QMenu* menu, const QString& caption, const char* name,
                              void (TMainForm::*handler)()) {
    // The member-function form is wrapped in a lambda and handed to the template. Every menu
    // command, whichever form it was given in, therefore reaches RunCommand.
    return AddAction(menu, caption, name, [this, handler] { (this->*handler)(); });
}

template <typename Handler>
QAction* TMainForm::AddAction(QMenu* menu, const QString& caption, const char* name,
                              Handler handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed. The handler is captured by value.
    connect(action, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
    return action;
}

template <typename Handler>
void TMainForm::RunCommand(Handler handler) {
    // A value still being typed in a dialog or table is stored before any command sees the
    // problem. A refused entry has shown its message and keeps its old value; the command goes on
    // with what is stored.
    CommitActiveChild();
    handler();
}

void TMainForm::CreateMenus() {
    CreateFileMenu();
    CreateDataMenu();
    CreateOptionsMenu();
    CreateStageMenu();
    CreateComputationMenu();
    CreateGraphicsMenu();
    CreateWindowMenu();
    CreateHelpMenu();
}

void TMainForm::CreateFileMenu() {
    m_file_menu = menuBar()->addMenu(QStringLiteral("&File"));
    m_file_menu->setObjectName(QStringLiteral("FileMenu"));
    AddAction(m_file_menu, QStringLiteral("&New"), "FileNew", &TMainForm::FileNewClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddAction(m_file_menu, QStringLiteral("&Open..."), "FileOpen", &TMainForm::FileOpenClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddAction(m_file_menu, QStringLiteral("&Save"), "FileSave", &TMainForm::FileSaveClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AddAction(m_file_menu, QStringLiteral("Save &As..."), "FileSaveAs",
              &TMainForm::FileSaveAsClick);
    m_file_menu->addSeparator();
    for (int i = 0; i < TRecentFiles::kSize; ++i) {
        // The path is looked up when the item is triggered, not when it is built. The same ten
        // actions therefore follow the list as it changes. An empty slot does nothing, and a false
        // answer from SaveChangesQuery leaves the current problem open.
        QAction* entry = AddAction(m_file_menu, QString(), "", [this, i] {
            const QString path = m_recent.Entry(i);
            if (!path.isEmpty() && SaveChangesQuery()) {
                OpenFileName(path, false);
            }
        });
        // The empty name given to AddAction is replaced here with RecentFile1 onwards.
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        // The entries start hidden. FileMenuShow shows as many as the list holds each time the
        // menu opens.
        entry->setVisible(false);
        m_recent_actions[i] = entry;
    }
    m_recent_separator = m_file_menu->addSeparator();
    m_recent_separator->setVisible(false);
    AddAction(m_file_menu, QStringLiteral("E&xit"), "FileExit", &TMainForm::FileExitClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_file_menu, &QMenu::aboutToShow, this, &TMainForm::FileMenuShow);
}

void TMainForm::CreateDataMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Da&ta"));
    menu->setObjectName(QStringLiteral("DataMenu"));
    AddAction(menu, QStringLiteral("&Title"), "DataTitle", &TMainForm::DataTitleClick);
    AddAction(menu, QStringLiteral("Wall &Properties"), "DataProp", &TMainForm::DataPropClick);
    AddAction(menu, QStringLiteral("&Wall Configuration"), "DataCSD", &TMainForm::DataCSDClick);
    // Both soil and distributed-pressure items come in two forms: a plain action, and a submenu
    // with Short-Term and Long-Term. UpdateTermMenus shows one form of each pair, by
    // LongTermOption. The plain item and the Short-Term item open the same table.
    m_soil_plain = AddAction(menu, QStringLiteral("&Soil Layer Data"), "DataAxLoads",
                             [this] { ShowTable(m_tables->NewSoil()); });
    QMenu* soil_terms = menu->addMenu(QStringLiteral("&Soil Layer Data"));
    soil_terms->setObjectName(QStringLiteral("SoilLayerTermsMenu"));
    m_soil_terms = soil_terms->menuAction();
    m_soil_terms->setObjectName(QStringLiteral("SoilLayerTerms"));
    AddAction(soil_terms, QStringLiteral("Short-Term"), "ShortTerm2",
              [this] { ShowTable(m_tables->NewSoil()); });
    AddAction(soil_terms, QStringLiteral("Long-Term"), "LongTerm2",
              [this] { ShowTable(m_tables->LongSoil()); });
    m_dist_plain = AddAction(menu, QStringLiteral("&Distributed Active Earth Pressure"),
                             "DistributedActiveEarthPressureMenu",
                             [this] { ShowTable(m_tables->DistLoad()); });
    QMenu* dist_terms = menu->addMenu(QStringLiteral("&Distributed Active Earth Pressure"));
    dist_terms->setObjectName(QStringLiteral("DistributedTermsMenu"));
    m_dist_terms = dist_terms->menuAction();
    m_dist_terms->setObjectName(QStringLiteral("DistributedTerms"));
    AddAction(dist_terms, QStringLiteral("Short-Term"), "ShortTerm1",
              [this] { ShowTable(m_tables->DistLoad()); });
    AddAction(dist_terms, QStringLiteral("Long-Term"), "LongTerm1",
              [this] { ShowTable(m_tables->LongDist()); });
    AddAction(menu, QStringLiteral("&Additional Surcharge Loads"), "DataRebar",
              &TMainForm::DataRebarClick);
    AddAction(menu, QStringLiteral("&Concentrated Loads on the Wall"), "DataBoundCond",
              &TMainForm::DataBoundCondClick);
    // Object names such as "DataSoilLayer" are how DataMenuShow finds each item. findChild gives
    // nullptr for a name it cannot find, and the result is used without a check, so names here and
    // there must be changed together.
    AddAction(menu, QStringLiteral("&Boundary Condition on Deflection or Slope"), "DataSoilLayer",
              [this] { ShowTable(m_tables->Soillayer()); });
    AddAction(menu, QStringLiteral("Modification &Factors for p-y Curves"), "DataPYMod",
              [this] { ShowTable(m_tables->PYMod()); });
    AddAction(menu, QStringLiteral("Sets of &External p-y Curves"), "DataPYCurves",
              [this] { ShowTable(m_tables->PYCurves2()); });
    AddAction(menu, QStringLiteral("&Lateral Springs and Rotational Restraints"), "DataSoilSpring",
              &TMainForm::DataSoilSpringClick);
    AddAction(menu, QStringLiteral("Sets of Nonlinear Moment vs EI Curves"), "DataEICurves",
              [this] { ShowTable(m_tables->MEICurves2()); });
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::DataMenuShow);
}

void TMainForm::CreateOptionsMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Options"));
    menu->setObjectName(QStringLiteral("OptionsMenu"));

    QMenu* units = menu->addMenu(QStringLiteral("&Units"));
    units->setObjectName(QStringLiteral("UnitsMenu"));
    // A QActionGroup is exclusive by default, so checking one unit item unchecks the others.
    m_units_group = new QActionGroup(this);
    const char* const unit_captions[] = {"&English Units (lbs, in)", "&SI Units (kN, m)",
                                         "&Other Units (F, L)"};
    // UnitsMenuShow indexes the group's actions by UnitsSystem() - 1, so the items must be added
    // in the order 1, 2, 3.
    for (int system = 1; system <= 3; ++system) {
        QAction* item = AddAction(units, QString::fromUtf8(unit_captions[system - 1]), "",
                                  [this, system] { UnitsClick(system); });
        item->setObjectName(QStringLiteral("Units%1").arg(system));
        item->setCheckable(true);
        m_units_group->addAction(item);
    }
    connect(units, &QMenu::aboutToShow, this, &TMainForm::UnitsMenuShow);

    QMenu* pressure = menu->addMenu(QStringLiteral("Earth-Pressure Options"));
    pressure->setObjectName(QStringLiteral("EarthPressureMenu"));
    m_pressure_group = new QActionGroup(this);
    const char* const pressure_items[][2] = {
        {"Earth-Pressure Specified by User", "Userinput"},
        {"Generate Triangular-Distribution Earth-Pressure", "Gentriangular"},
        {"Generate Trapezoidal-Distribution Pressure (Anchored Walls)", "Gentrape"},
    };
    for (int option = 1; option <= 3; ++option) {
        QAction* item = AddAction(pressure, QString::fromUtf8(pressure_items[option - 1][0]),
                                  pressure_items[option - 1][1], [this, option] {
                                      // Choosing an option stores it, and sets the user-pressure
                                      // flag only for option 1. OpenEarthPressureMenu applies the
                                      // same rule.
                                      m_model->EarthPressureOption = option;
                                      m_model->UserPressureFlag = option == 1;
                                      SetModified(true);
                                  });
        item->setCheckable(true);
        m_pressure_group->addAction(item);
    }
    connect(pressure, &QMenu::aboutToShow, this, &TMainForm::EarthPressureMenuShow);

    QAction* generate =
        AddAction(menu, QStringLiteral("Generate &p-y Curves"), "OptionsKPYOP", [this] {
            // GenerateCurves is an int. 1 becomes 0 and every other value becomes 1, so a stored 2
            // turns into 1.
            m_model->GenerateCurves = m_model->GenerateCurves == 1 ? 0 : 1;
            SetModified(true);
        });
    generate->setCheckable(true);

    struct Toggle {
        const char* caption;
        const char* name;
        bool TProgramData::*option;
        // The table whose editor closes when the option is switched off.
        TGridTable& (*table)(TProblemTables&);
    };
    // Each entry ties a menu item to a bool member of the model through a pointer-to-member, and
    // to its table through an accessor. The lambdas capture nothing, so they convert to the plain
    // function pointer the struct holds.
    const Toggle toggles[] = {
        {"Apply &Concentrated Loads", "OptionsConcentrate", &TProgramData::ApplyConcentratedLoads,
         [](TProblemTables& t) -> TGridTable& { return t.BoundCond(); }},
        {"Apply &Restraints on Deflection or Slope", "OptionsTipRes",
         &TProgramData::ApplyRestraints,
         [](TProblemTables& t) -> TGridTable& { return t.Soillayer(); }},
        {"Apply User Specified p-y Curves (&External)", "OptionsPYCurves",
         &TProgramData::ApplyUserCurves,
         [](TProblemTables& t) -> TGridTable& { return t.PYCurves2(); }},
        {"Apply &Lateral Springs and Rotation Restraints", "OptionsLateralSpring",
         &TProgramData::ApplySprings,
         [](TProblemTables& t) -> TGridTable& { return t.SoilStrength(); }},
        {"Apply External p-y &Modification Factors ", "OptionsPYMod",
         &TProgramData::ApplyModificationFactors,
         [](TProblemTables& t) -> TGridTable& { return t.PYMod(); }},
        {"Apply Additional Surcharge Loads", "OptionsSurcharge", &TProgramData::ApplySurcharges,
         [](TProblemTables& t) -> TGridTable& { return t.SurchargeTable(); }},
        {"Apply Nonlinear Moment vs EI Curves", "OptionsEICurves",
         &TProgramData::ApplyMomentEICurves,
         [](TProblemTables& t) -> TGridTable& { return t.MEICurves2(); }},
    };
    for (const Toggle& toggle : toggles) {
        QAction* item =
            AddAction(menu, QString::fromUtf8(toggle.caption), toggle.name, [this, toggle] {
                // The pointer-to-member is applied to the model, so the toggle changes the model's
                // own flag, not a copy.
                bool& value = (*m_model).*toggle.option;
                value = !value;
                // Switching an option off closes its table's editor;
                // switching it on again does not reopen it.
                if (!value) {
                    toggle.table(*m_tables).CloseEditor();
                }
                SetModified(true);
            });
        item->setCheckable(true);
    }
    QAction* long_term = AddAction(
        menu, QStringLiteral("Conduct Short-Term and Long-Term &Analyses"), "OptionsLong", [this] {
            m_model->LongTermOption = !m_model->LongTermOption;
            // Turning the option on sets continuation code 9; turning it off sets 0.
            // UpdateTermMenus then swaps the data submenus and disables the staged option and tool
            // button 7.
            m_model->ContinuationCode = m_model->LongTermOption ? 9 : 0;
            SetModified(true);
            UpdateTermMenus();
        });
    long_term->setCheckable(true);
    m_staged_option = AddAction(menu, QStringLiteral("Conduct &Staged-Construction Analysis..."),
                                "OptionsStaged", &TMainForm::OptionsStagedClick);
    m_staged_option->setCheckable(true);
    AddAction(menu, QStringLiteral("&Option of Text Editor..."), "OptionofTexeEditor1",
              &TMainForm::OptionofTexeEditor1Click);
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::OptionsMenuShow);
}

void TMainForm::CreateStageMenu() {
    m_stage_menu = menuBar()->addMenu(QStringLiteral("&Stage Construction"));
    m_stage_menu->setObjectName(QStringLiteral("StageMenu"));
    for (int stage = 1; stage <= 5; ++stage) {
        QAction* item = AddAction(m_stage_menu, QStringLiteral("Stage &%1").arg(stage), "",
                                  [this, stage] { SelectStage(stage); });
        item->setObjectName(QStringLiteral("Stage%1Menu").arg(stage));
        item->setCheckable(true);
    }
    AddAction(m_stage_menu, QStringLiteral("Update &Current Stage"), "SaveCurrentStage", [this] {
        // The modified flag is saved before WriteStageFile and restored after it, so updating the
        // stage file leaves the unsaved-changes state as it was.
        const bool modified = IsModified();
        WriteStageFile();
        SetModified(modified);
    })->setVisible(false);
    AddAction(m_stage_menu, QStringLiteral("Copy &Previous Stage"), "CopyPreviousStage", [this] {
        const int stage = m_model->CurrentStage;
        // Stage 1 has no previous stage, so the command does nothing there. A No answer also
        // returns without change.
        if (stage < 2 || UserPrompts::Question(
                             this,
                             QStringLiteral("Do you want to copy all information from Stage ") +
                                 QString::number(stage - 1) + QStringLiteral(" to Stage ") +
                                 QString::number(stage),
                             false) != UserPrompts::Answer::Yes) {
            return;
        }
        m_tables->CloseEditors();
        // CurrentStage is lowered only for ReadStageFile and then restored, so WriteStageFile
        // writes under the current stage's number. At stage 3: stage 2's file is read into the
        // model, then written as stage 3.
        m_model->CurrentStage = stage - 1;
        ReadStageFile();
        m_model->CurrentStage = stage;
        WriteStageFile();
        ReloadOpenDialogs(true);
    });
    // The whole menu stays hidden until SetStatusText finds more than one stage.
    m_stage_menu->menuAction()->setVisible(false);
    connect(m_stage_menu, &QMenu::aboutToShow, this, &TMainForm::StageMenuShow);
}

void TMainForm::CreateComputationMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Computation"));
    menu->setObjectName(QStringLiteral("ComputationMenu"));
    AddAction(menu, QStringLiteral("&Run Analysis"), "CompRun", &TMainForm::CompRunClick);
    AddAction(menu, QStringLiteral("Edit I&nput Text"), "CompInput", &TMainForm::CompInputClick);
    AddAction(menu, QStringLiteral("Edit &Processor-Run Notes"), "CompKernel",
              &TMainForm::CompKernelClick);
    AddAction(menu, QStringLiteral("Edit &Output Text"), "CompOutput", &TMainForm::CompOutputClick);
    AddAction(menu, QStringLiteral("&View Wall Geometry"), "CompLayers",
              &TMainForm::CompLayersClick);
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::ComputationMenuShow);
}

void TMainForm::CreateGraphicsMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Graphics"));
    menu->setObjectName(QStringLiteral("GraphicsMenu"));
    const struct {
        const char* caption;
        const char* name;
        TGraphPlot* graph;
    } items[] = {
        {"p-&y Curves", "Comppy", &m_graphs.pltPY},
        {"&Deflection vs Depth", "CompDef", &m_graphs.pltDef},
        {"&Moment vs Depth", "CompMom", &m_graphs.pltMom},
        {"&Shear vs Depth", "CompShear", &m_graphs.pltShear},
        {"&Reaction vs Depth", "CompSoil", &m_graphs.pltSoil},
        {"&Deflection, Moment and Shear", "DefMomShear", &m_graphs.pltDMS},
        {"Earth &Pressure Distribution", "CompLD", &m_graphs.pltLD},
        {"Earth Pressure Combined", "CompCombine", &m_graphs.PltCombine},
    };
    for (const auto& item : items) {
        // The pointer is into m_graphs, a member, so it stays valid for the window's lifetime.
        TGraphPlot* graph = item.graph;
        AddAction(menu, QString::fromUtf8(item.caption), item.name, [graph] { graph->Show(); });
    }
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::GraphicsMenuShow);
}

void TMainForm::CreateWindowMenu() {
    m_window_menu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_window_menu->setObjectName(QStringLiteral("WindowMenu"));
    connect(m_window_menu, &QMenu::aboutToShow, this, &TMainForm::WindowMenuShow);
    // Filling the menu once here gives it Cascade and Arrange Icons before it is first opened.
    // WindowMenuShow rebuilds it every time after that.
    WindowMenuShow();
}

void TMainForm::CreateHelpMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Help"));
    menu->setObjectName(QStringLiteral("HelpMenu"));
    AddAction(menu, QStringLiteral("&Contents"), "HelpContents", [this] { ShowHelp(0); });
    AddAction(menu, QStringLiteral("&User's Manual"), "UserssManual1", [this] { ShowHelp(1); });
    AddAction(menu, QStringLiteral("&Technical Manual"), "Tec1", [this] { ShowHelp(2); });
    AddAction(menu, QStringLiteral("&About..."), "HelpAbout", &TMainForm::HelpAboutClick);
    AddAction(menu, QStringLiteral("Check for &Updates"), "CheckforUpdates1",
              &TMainForm::CheckforUpdates1Click);
    // This menu shows no state, but a value still being typed is stored before it opens, as with
    // the other menus.
    connect(menu, &QMenu::aboutToShow, this, [this] { CommitActiveChild(); });
}

// ---- Tool bar

void TMainForm::CreateToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    // Each button is stored in m_buttons under its number. The numbers do not follow the order on
    // the bar, and UpdateToolButtons and UpdateTermMenus look buttons up by these numbers.
    // Triggering goes through RunCommand, as with the menu items.
    auto button = [this, bar](int number, TToolIcon icon, const char* hint, auto handler) {
        QAction* action = bar->addAction(ToolIcon(icon), QString::fromUtf8(hint));
        action->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
        action->setToolTip(QString::fromUtf8(hint));
        connect(action, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
        m_buttons[number] = action;
        return action;
    };
    button(1, TToolIcon::NewFile, "New Data File", [this] { FileNewClick(); });
    button(2, TToolIcon::OpenFile, "Open Data File", [this] { FileOpenClick(); });
    button(3, TToolIcon::SaveFile, "Save Data File", [this] { FileSaveClick(); });
    bar->addSeparator();
    button(4, TToolIcon::Run, "Run Analysis", [this] { CompRunClick(); });
    button(7, TToolIcon::StageOptions, "Stage Construction Option",
           [this] { StageOptionsButtonClick(); });
    bar->addSeparator();
    button(5, TToolIcon::ViewOutput, "View Output File", [this] { CompOutputClick(); });
    button(6, TToolIcon::SoilProfile, "View Soil Profile", [this] { CompLayersClick(); });
    bar->addSeparator();
    button(13, TToolIcon::PYCurves, "View p-y Curves", [this] { m_graphs.pltPY.Show(); });
    button(8, TToolIcon::Deflection, "Deflection Diagram", [this] { m_graphs.pltDef.Show(); });
    button(11, TToolIcon::Moment, "Moment Diagram", [this] { m_graphs.pltMom.Show(); });
    button(10, TToolIcon::Shear, "LShear Diagram", [this] { m_graphs.pltShear.Show(); });
    button(12, TToolIcon::Reaction, "Soil-Reaction Diagram", [this] { m_graphs.pltSoil.Show(); });
    button(19, TToolIcon::DeflectionMomentShear, "Soil-Reaction Diagram",
           [this] { m_graphs.pltDMS.Show(); });
    button(9, TToolIcon::Pressure, "Pressure Diagram", [this] { m_graphs.pltLD.Show(); });
    bar->addSeparator();
    m_stage_buttons = new QActionGroup(this);
    m_stage_buttons->setExclusive(true);
    for (int stage = 1; stage <= 5; ++stage) {
        // The stage buttons are numbered 14 to 18, and their icons count up from
        // TToolIcon::Stage1. The hint's UTF-8 buffer is a temporary that lives to the end of this
        // statement, long enough for button to copy it into a QString.
        QAction* action = button(
            13 + stage, static_cast<TToolIcon>(static_cast<int>(TToolIcon::Stage1) + stage - 1),
            QStringLiteral("Stage Const. %1").arg(stage).toUtf8().constData(),
            [this, stage] { SelectStage(stage); });
        // The group is exclusive, so checking one stage button unchecks the others.
        action->setCheckable(true);
        action->setVisible(false);
        m_stage_buttons->addAction(action);
    }
    // The report and graph buttons start disabled. UpdateToolButtons enables them from the files
    // beside the data file.
    for (int number : {5, 8, 9, 10, 11, 12, 13, 19}) {
        m_buttons[number]->setEnabled(false);
    }
}

void TMainForm::UpdateToolButtons() {
    // The buttons follow the same rules as the Graphics menu items, through GraphicsState.
    const TFileState files = FileState();
    const TGraphicsState graphs = GraphicsState(files);
    m_buttons[8]->setEnabled(graphs.deflection);
    m_buttons[11]->setEnabled(graphs.moment);
    m_buttons[10]->setEnabled(graphs.shear);
    m_buttons[12]->setEnabled(graphs.reaction);
    m_buttons[13]->setEnabled(graphs.py);
    m_buttons[9]->setEnabled(graphs.pressure);
    // The output button needs only the .kv4o report to exist.
    m_buttons[5]->setEnabled(files.report);
    m_buttons[19]->setEnabled(graphs.dms);
}

void TMainForm::UpdateTermMenus() {
    const bool terms = m_model->LongTermOption;
    m_soil_terms->setVisible(terms);
    m_dist_terms->setVisible(terms);
    m_soil_plain->setVisible(!terms);
    m_dist_plain->setVisible(!terms);
    // The staged option and its tool button are disabled while the long-term option is on, since
    // the two analyses exclude each other.
    m_staged_option->setEnabled(!terms);
    m_buttons[7]->setEnabled(!terms);
}

// ---- Menu states, computed when a menu opens

TFileState TMainForm::FileState() const {
    // An empty file name makes data_file false. The output names are still built, relative to the
    // current folder.
    const QString data_file = QString::fromStdString(m_model->FileName);
    TFileState files;
    files.data_file = QFileInfo(data_file).isFile();
    files.report = QFileInfo(OutputFile(data_file, QStringLiteral(".kv4o"))).isFile();
    files.run_notes = QFileInfo(OutputFile(data_file, QStringLiteral(".kv4r"))).isFile();
    files.plot_file = QFileInfo(OutputFile(data_file, QStringLiteral(".kv4p"))).isFile();
    files.plot_flag = m_plot_flag;
    // drawable is indexed by TGraphId, so this array must list the graphs in enum order: PY, Def,
    // Mom, Shear, Soil, LD.
    const TGraphPlot* graphs[] = {&m_graphs.pltPY,    &m_graphs.pltDef,  &m_graphs.pltMom,
                                  &m_graphs.pltShear, &m_graphs.pltSoil, &m_graphs.pltLD};
    for (int i = 0; i < static_cast<int>(TGraphId::Count); ++i) {
        files.drawable[i] = graphs[i]->IsDrawable();
    }
    return files;
}

void TMainForm::FileMenuShow() {
    CommitActiveChild();
    // Only the first Count() entries are shown. Their captions are built from the current folder
    // at the moment the menu opens.
    const int count = m_recent.Count();
    const QString folder = QDir::currentPath();
    for (int i = 0; i < TRecentFiles::kSize; ++i) {
        const bool shown = i < count;
        m_recent_actions[i]->setVisible(shown);
        if (shown) {
            m_recent_actions[i]->setText(TRecentFiles::MenuText(i + 1, m_recent.Entry(i), folder));
        }
    }
    // The separator after the list is shown only when at least one entry is.
    m_recent_separator->setVisible(count > 0);
}

void TMainForm::DataMenuShow() {
    CommitActiveChild();
    const TDataMenuState state = DataMenuState(*m_model);
    auto enable = [this](const char* name, bool on) {
        // The looked-up action is used without a null check, so every name passed here must exist
        // as an object name in CreateDataMenu.
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(on);
    };
    enable("DataSoilLayer", state.restraints);
    enable("DataBoundCond", state.concentrated_loads);
    enable("DataSoilSpring", state.springs);
    enable("DataPYCurves", state.user_curves);
    enable("DataEICurves", state.moment_ei_curves);
    enable("DataPYMod", state.modification_factors);
    enable("DataRebar", state.surcharges);
    enable("DataCSD", state.wall_configuration);
    m_soil_plain->setEnabled(state.soil_layers);
    m_soil_terms->setEnabled(state.soil_layers);
    m_dist_plain->setEnabled(state.distributed_pressure);
    m_dist_terms->setEnabled(state.distributed_pressure);
    // Here the four sub-items are shown or hidden one by one. Which form of each pair is visible
    // is settled separately, by UpdateTermMenus.
    for (const char* name : {"ShortTerm1", "LongTerm1", "ShortTerm2", "LongTerm2"}) {
        findChild<QAction*>(QString::fromLatin1(name))->setVisible(state.term_items_visible);
    }
}

void TMainForm::OptionsMenuShow() {
    CommitActiveChild();
    // OpenOptionsMenu may change the continuation code and the user-pressure flag before any check
    // mark is set.
    const TOptionsMenuState state = OpenOptionsMenu(*m_model);
    auto check = [this](const char* name, bool on) {
        findChild<QAction*>(QString::fromLatin1(name))->setChecked(on);
    };
    check("OptionsKPYOP", state.generate_curves);
    check("OptionsConcentrate", state.concentrated_loads);
    check("OptionsTipRes", state.restraints);
    check("OptionsPYCurves", state.user_curves);
    check("OptionsLateralSpring", state.springs);
    check("OptionsPYMod", state.modification_factors);
    check("OptionsSurcharge", state.surcharges);
    check("OptionsEICurves", state.moment_ei_curves);
    QAction* long_term = findChild<QAction*>(QStringLiteral("OptionsLong"));
    long_term->setEnabled(state.long_term_enabled);
    long_term->setChecked(state.long_term_checked);
    m_staged_option->setEnabled(state.staged_enabled);
    m_staged_option->setChecked(state.staged_checked);
}

void TMainForm::UnitsMenuShow() {
    // at() needs UnitsSystem() to be 1, 2 or 3, in the order the unit items were added.
    m_units_group->actions().at(m_model->UnitsSystem() - 1)->setChecked(true);
}

void TMainForm::EarthPressureMenuShow() {
    // OpenEarthPressureMenu has already turned an option of 0 into 1, so the index is 0 to 2 as
    // long as the option is at most 3.
    m_pressure_group->actions().at(OpenEarthPressureMenu(*m_model) - 1)->setChecked(true);
}

void TMainForm::StageMenuShow() {
    CommitActiveChild();
    const int stages = m_model->StageCount;
    const int current = m_model->CurrentStage;
    for (int stage = 1; stage <= 5; ++stage) {
        QAction* item = findChild<QAction*>(QStringLiteral("Stage%1Menu").arg(stage));
        // Stage 1 is enabled only in a staged problem; stage n is enabled for n <= StageCount.
        // StageCount 3 enables items 1 to 3. StageCount 1 disables all five.
        item->setEnabled(stage == 1 ? stages > 1 : stage <= stages);
        item->setChecked(stages > 1 && stage == current);
    }
    findChild<QAction*>(QStringLiteral("SaveCurrentStage"))->setEnabled(stages > 1);
    // Copy Previous needs a staged problem and a current stage above 1.
    findChild<QAction*>(QStringLiteral("CopyPreviousStage"))->setEnabled(stages > 1 && current > 1);
}

void TMainForm::ComputationMenuShow() {
    CommitActiveChild();
    const TComputationMenuState state = ComputationMenuState(FileState());
    findChild<QAction*>(QStringLiteral("CompInput"))->setEnabled(state.input_text);
    findChild<QAction*>(QStringLiteral("CompKernel"))->setEnabled(state.run_notes);
    findChild<QAction*>(QStringLiteral("CompOutput"))->setEnabled(state.output_text);
}

void TMainForm::GraphicsMenuShow() {
    const TGraphicsState state = GraphicsState(FileState());
    auto enable = [this](const char* name, bool on) {
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(on);
    };
    enable("Comppy", state.py);
    enable("CompDef", state.deflection);
    enable("CompMom", state.moment);
    enable("CompShear", state.shear);
    enable("CompSoil", state.reaction);
    enable("DefMomShear", state.dms);
    enable("CompLD", state.pressure);
    enable("CompCombine", state.combined);
}

void TMainForm::WindowMenuShow() {
    CommitActiveChild();
    // The menu is rebuilt at every opening, so its list always matches the child windows open at
    // that moment.
    m_window_menu->clear();
    AddAction(m_window_menu, QStringLiteral("&Cascade"), "WindowCascade",
              [this] { m_mdi->cascadeSubWindows(); });
    AddAction(m_window_menu, QStringLiteral("&Arrange Icons"), "WindowArrange",
              [this] { ArrangeIcons(); });
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty()) {
        return;
    }
    m_window_menu->addSeparator();
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    for (QMdiSubWindow* child : children) {
        QString caption = child->windowTitle();
        // An "&" in a title is doubled so Qt shows it, rather than taking it as a mnemonic.
        caption.replace(u'&', QStringLiteral("&&"));
        QPointer<QMdiSubWindow> target(child);
        // The QPointer is null once its window has closed, so an entry for a window closed after
        // the menu was built does nothing.
        QAction* entry = AddAction(m_window_menu, caption, "", [this, target] {
            if (target) {
                target->showNormal();
                m_mdi->setActiveSubWindow(target);
            }
        });
        entry->setCheckable(true);
        // The entry for the active child window gets the check mark.
        entry->setChecked(child == active);
    }
}

void TMainForm::ArrangeIcons() {
    // Minimized child windows are lined up along the bottom of the frame, left to right.
    int left = 0;
    for (QMdiSubWindow* child : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (child->isMinimized()) {
            // Three minimized windows, each 160 wide, land at x = 0, 160 and 320, level with the
            // bottom of the viewport.
            child->move(left, m_mdi->viewport()->height() - child->height());
            left += child->width();
        }
    }
}

// ---- Child windows kept in view

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // New subwindows are children of the viewport, so this branch sees each of them once, when it
    // is polished.
    if (watched == m_mdi->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto* window =
                qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child())) {
            window->installEventFilter(this);
        }
    } else if (event->type() == QEvent::Show ||
               (event->type() == QEvent::Resize && QApplication::mouseButtons() == Qt::NoButton)) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched)) {
            // The frame places a new child after showing it, and a table editor sizes itself to
            // its grid after that; the place is corrected once both are done. A border being
            // dragged by the user is left alone.
            QPointer<QMdiSubWindow> shown(window);
            // A zero-delay timer runs after the events already queued, by which time the frame and
            // a table editor have placed and sized the window. The QPointer skips a window closed
            // in the meantime.
            QTimer::singleShot(0, this, [this, shown] {
                if (shown) {
                    KeepInside(shown);
                }
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::KeepInside(QMdiSubWindow* window) {
    if (window->isMinimized() || window->isMaximized()) {
        return;
    }
    const QSize area = m_mdi->viewport()->size();
    QPoint place = window->pos();
    // The window is clamped into the viewport. With a width of 800 and a window 300 wide at x =
    // 600, x becomes 500. A window wider than the viewport goes to x = 0, keeping its left edge in
    // view; y works the same way.
    place.setX(std::max(0, std::min(place.x(), area.width() - window->width())));
    place.setY(std::max(0, std::min(place.y(), area.height() - window->height())));
    if (place != window->pos()) {
        window->move(place);
    }
}

// ---- Caption and status

void TMainForm::SetCaption() {
    // The caption uses DisplayName, so an older-layout ".kvd" file shows without its extension.
    setWindowTitle(MainCaption(QString::fromStdString(m_model->FileName)));
}

void TMainForm::SetStatusText() {
    const bool staged = m_model->StageCount > 1;
    // In a single-stage problem the status text is cleared, and the Stage Construction menu is
    // hidden along with it.
    m_status->setText(staged ? QStringLiteral("Construction Stage Number: ") +
                                   QString::number(m_model->CurrentStage)
                             : QString());
    m_stage_menu->menuAction()->setVisible(staged);
}
