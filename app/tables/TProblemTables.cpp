// Definitions of the problem's data tables. Each column list is written as a `Col` definition
// stream and read by the table, exactly as a stored definition would be.
#include "TProblemTables.h"

#include "TDefinitionStream.h"

namespace {

// Returns count spaces, which are appended to captions below. For example, Blanks(3) gives three
// spaces and Blanks(0) gives an empty string.
QString Blanks(int count) {
    return QString(count, u' ');
}

// Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so negating it
// would not give an int32 constant.
constexpr std::int32_t kIntMin = -2147483647 - 1;
constexpr std::int32_t kIntMax = 2147483647;
// The upper limit of first-node columns: deliberately below the 32-bit maximum.
constexpr std::int32_t kNodeMax = 2147483600;

// Collects the columns of one table in the definition stream's order.
class ColumnList {
  public:
    // Each adder writes the shared base items, then its kind-specific items, and returns *this for
    // chaining. The item order must match what that column kind's loader reads back.
    ColumnList& Enum(const QStringList& captions, const QStringList& items) {
        Base(kEnumColumn, captions);
        m_body.WriteStrings(items);
        return *this;
    }
    ColumnList& Int(const QStringList& captions, std::int32_t value, std::int32_t min,
                    std::int32_t max) {
        // Writes the default, minimum and maximum, the same order TIntColumn::Load reads them.
        Base(kIntColumn, captions);
        m_body.WriteInteger(value);
        m_body.WriteInteger(min);
        m_body.WriteInteger(max);
        return *this;
    }
    ColumnList& Float(const QStringList& captions, const QString& units, long double value) {
        Base(kFloatColumn, captions);
        // Every float column defined here has TopDepth off.
        m_body.WriteBoolean(false);  // TopDepth
        // A fixed tag string comes before the unit placeholder and the value.
        m_body.WriteString(QStringLiteral("FLOATCOLUMN2"));
        m_body.WriteString(units);
        m_body.WriteFloat(value);
        return *this;
    }
    ColumnList& Table(const QStringList& captions, const std::vector<std::int32_t>& templates) {
        Base(kTableColumn, captions);
        // A tag, then the template table identifiers, one integer each, between list markers.
        m_body.WriteString(QStringLiteral("FLEXCOLUMN2"));
        m_body.WriteListBegin();
        for (std::int32_t id : templates) {
            m_body.WriteInteger(id);
        }
        m_body.WriteListEnd();
        return *this;
    }
    // Charted tables: the six graphic parameters after the columns.
    ColumnList& Graph(bool show, bool alternate, int x, int y, int r1, int r2) {
        // These items go to their own writer, so Graph may be called anywhere in the chain and
        // still lands after every column.
        m_graph.WriteBoolean(show);
        m_graph.WriteBoolean(alternate);
        m_graph.WriteInteger(x);
        m_graph.WriteInteger(y);
        m_graph.WriteInteger(r1);
        m_graph.WriteInteger(r2);
        return *this;
    }

    // The column count leads the stream but is known only once all columns have been added, so it
    // is written here into a separate writer. For example, three Float calls and a Graph give: 3,
    // three column bodies, then six graphic items.
    TDefinitionReader Reader() const {
        std::vector<TDefinitionValue> values;
        TDefinitionWriter count;
        count.WriteInteger(m_count);
        values.insert(values.end(), count.Values().begin(), count.Values().end());
        values.insert(values.end(), m_body.Values().begin(), m_body.Values().end());
        values.insert(values.end(), m_graph.Values().begin(), m_graph.Values().end());
        return TDefinitionReader(std::move(values));
    }

  private:
    void Base(TColumnKind kind, const QStringList& captions) {
        // Counting here makes every adder increase m_count exactly once.
        ++m_count;
        m_body.WriteInteger(kind);
        m_body.WriteStrings(captions);
        m_body.WriteBoolean(true);   // Visible
        m_body.WriteBoolean(false);  // SharedInGroup
    }

    std::int32_t m_count = 0;
    TDefinitionWriter m_body;
    TDefinitionWriter m_graph;
};

// Brace-initialised per table in the constructor. min_rows comes before max_rows here, although
// Define applies the maximum first.
struct TableProperties {
    std::int32_t identifier;
    QString caption;
    std::int32_t min_rows;
    std::int32_t max_rows;
    bool hardwired_button;
    QString top_left;
};

// Loads a definition in the order of the published properties, then the column list.
template <class Table>
std::unique_ptr<Table> Define(const TableProperties& p, const ColumnList& columns) {
    auto table = std::make_unique<Table>();
    table->BeginLoading();
    table->SetIdentifier(p.identifier);
    table->SetCaption(p.caption);
    table->SetMaxRows(p.max_rows);
    table->SetMinRows(p.min_rows);
    table->SetHardwiredButton(p.hardwired_button);
    // Every table here gets row group 1.
    table->SetRowGroup(1);
    table->SetTopLeft(p.top_left);
    TDefinitionReader reader = columns.Reader();
    // For a TGridTableChart this also consumes the six graphic items. Plain tables are given no
    // Graph items, so their stream ends with the last column.
    table->ReadColumns(reader);
    table->EndLoading();
    return table;
}

// Joins with carriage returns and no trailing separator. For example, {"a", "b"} gives a, CR, b,
// and an empty list gives an empty string.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) {
        list << QString::fromUtf8(line);
    }
    return list.join(u'\r');
}

// Item i goes with kSoilTemplates[i]. Soft Clay and both stiff clays go with 18 (the Clay table),
// Sand with 17, Silt with 29, Strong Rock with 30 and Weak Rock with 31, which are the identifiers
// of the template tables defined in the constructor.
const QStringList kSoilTypes{"Soft Clay", "Stiff Clay with Free Water", "Stiff Clay w/o Free Water",
                             "Sand",      "Silt (c-phi soil)",          "Strong Rock",
                             "Weak Rock"};
// Templates by soil type: clays, sand, silt, strong rock, weak rock.
const std::vector<std::int32_t> kSoilTemplates{18, 18, 18, 17, 29, 30, 31};

}  // namespace

TProblemTables::TProblemTables() {
    // The text of the interpolate choice, shared by three enum columns.
    const QString interpolate = QStringLiteral("Linear Interpolate to End Node of Next Line");

    // The project model reads cells by column position (here first node, last node, mode, EI), so
    // reordering these columns changes the data file.
    m_pile_sect =
        Define<TGridTable>({15, "Wall Stiffness", 1, 10, true, "Section"},
                           ColumnList()
                               .Int({"From Node No. (Start)"}, 0, 0, kNodeMax)
                               .Int({"To Node No. (End)"}, 1, 0, kIntMax)
                               .Enum({"Constant or Interpolate?" + Blanks(34)},
                                     {"Use Constant Value for all Nodes on this Line", interpolate})
                               .Float({"Flexural Stiffness (EI)"}, "F-L^2", 0.0L));

    // Rows2 also has identifier 0, but it belongs to the charted family, not to this plain one.
    m_soillayer =
        Define<TGridTable>({0, "Specify Deflection and Slope on Wall", 1, 10, true, "No"},
                           ColumnList()
                               .Enum({"Case" + Blanks(43)}, {"Specify Deflection", "Specify Slope"})
                               .Int({"Nodal No."}, 0, 0, kNodeMax)
                               .Float({"Deflection"}, "L", 0.0L)
                               .Float({"Slope"}, "", 0.0L));

    m_soil_strength = Define<TGridTable>(
        {4, "Lateral Spring and Rotation Spring", 1, 20, true, "Point"},
        ColumnList()
            .Enum({"Constant or Interpolate?" + Blanks(38)},
                  {"Use Constant Values for all Nodes on this Line" + Blanks(2), interpolate})
            .Int({"From Node No.", Blanks(5) + "(Start)"}, 0, 0, kIntMax)
            .Int({"To Node No.", Blanks(3) + "(End)"}, 0, kIntMin, kIntMax)
            .Float({"Lateral Spring", "Stiffness"}, "F/L", 0.0L)
            .Float({"Rotational Spr.", "Stiff."}, "F-L/RAD.", 0.0L));

    m_bound_cond = Define<TGridTable>(
        {123, "Concentrated Loads on Wall", 1, 20, true, ""},
        ColumnList()
            .Enum({"Constant or Interpolate?" + Blanks(34)},
                  {"Use Constant Values for all Nodes on this Line", interpolate})
            .Int({"From Node No.", "(Start)"}, 0, 0, kNodeMax)
            .Int({"To Node No.", "(End)"}, 1, 0, kIntMax)
            .Float({"Lateral Load"}, "F", 0.0L)
            .Float({"Moment"}, "F-L", 0.0L)
            .Float({"Axial Load"}, "F", 0.0L));

    m_py_mod = Define<TGridTable>({16, "p-y Modification Factors", 2, 30, true, ""},
                                  ColumnList()
                                      .Float({"Depth"}, "L2", 0.0L)
                                      .Float({"p-Multiplier"}, "", 1.0L)
                                      .Float({"y-Multiplier"}, "", 1.0L));

    m_dist_load = Define<TGridTable>(
        {22, "Distributed Loads", 2, 100, true, ""},
        ColumnList()
            .Float({"Depth measured from the top of the wall,"}, "L2", 0.0L)
            .Float({"Lateral distributed line load," + Blanks(1)}, "F/L2", 0.0L));

    m_long_dist =
        Define<TGridTable>({104, "Distributed Load (Long-Term)", 1, 0, false, ""},
                           ColumnList()
                               .Float({"Depth measured from the top of the wall,"}, "L2", 0.0L)
                               .Float({"Lateral distributed line load,"}, "F/L2", 0.0L));

    // The Load Magnitude unit depends on the load type, so its placeholder is the text SEE NOTES,
    // and the help text below lists the units.
    m_surcharge_table =
        Define<TGridTable>({23, "Surcharge Loads", 1, 20, false, ""},
                           ColumnList()
                               .Enum({"Load Types"}, {"Point Load", "Line Load", "Strip Load"})
                               .Float({"Load Magnitude"}, "SEE NOTES", 0.0L)
                               .Float({"Distance, X"}, "L1", 0.0L)
                               .Float({"Width of Strip Load, W"}, "L1", 0.0L));

    // The Table column carries the identifiers of kSoilTemplates, one per soil-type item.
    m_new_soil = Define<TGridTable>({19, "Soil Layers", 1, 10, false, ""},
                                    ColumnList()
                                        .Enum({"Soil" + Blanks(1), "Type"}, kSoilTypes)
                                        .Float({"Depth at Bottom", "of the Layer,"}, "L2", 0.0L)
                                        .Table({"Edit Soil", "Parameters"}, kSoilTemplates));

    // A copy with only item 1 respelled; the item positions and the templates stay those of
    // NewSoil.
    QStringList long_soil_types = kSoilTypes;
    long_soil_types[1] = QStringLiteral("Stiff Clay with Free water");
    m_long_soil = Define<TGridTable>({44, "Soil Layers (Long-Term)", 1, 10, false, ""},
                                     ColumnList()
                                         .Enum({"Soil", "Type"}, long_soil_types)
                                         .Float({"Depth at Bottom", "of the Layer,"}, "L2", 0.0L)
                                         .Table({"Edit Soil", "Parameters"}, kSoilTemplates));

    // The soil-parameter templates have exactly two rows, since their minimum and maximum row
    // counts are both 2.
    m_tbl_clay1 = Define<TGridTable>({18, "Clay", 2, 2, false, ""},
                                     ColumnList()
                                         .Float({"Total Unit", "Weight,"}, "F/L2^3", 0.0L)
                                         .Float({"Cohesive", "Strength,"}, "F/L2^2", 0.0L)
                                         .Float({"E50", ""}, "", 0.0L)
                                         .Float({"k(py)"}, "F/L^3", 0.0L));

    m_tbl_sand1 = Define<TGridTable>({17, "Sand", 2, 2, false, ""},
                                     ColumnList()
                                         .Float({"Total Unit", "Weight,"}, "F/L2^3", 0.0L)
                                         .Float({"Friction", "Angle, deg."}, "", 0.0L)
                                         .Float({"k(py)"}, "F/L^3", 0.0L));

    m_tbl_silt1 =
        Define<TGridTable>({29, "Silt", 2, 2, false, ""},
                           ColumnList()
                               .Float({"Total Unit" + Blanks(1), "Weight,"}, "F/L2^3", 0.0L)
                               .Float({"Friction", "Angle, deg."}, "", 0.0L)
                               .Float({"Cohesive", "Strength,"}, "F/L2^2", 0.0L)
                               .Float({"E50", ""}, "", 0.0L)
                               .Float({"K(py)"}, "F/L^3", 0.0L));

    m_tbl_rock1 =
        Define<TGridTable>({30, "Strong Rock", 2, 2, false, ""},
                           ColumnList()
                               .Float({"Total Unit", "Weight,"}, "F/L2^3", 0.0L)
                               .Float({"Uniaxial Compressive", "Strength,"}, "F/L^2", 0.0L));

    m_tbl_rock2 =
        Define<TGridTable>({31, "Weak Rock", 2, 2, false, ""},
                           ColumnList()
                               .Float({"Total Unit", "Weight,"}, "F/L2^3", 0.0L)
                               .Float({"Uniaxial Compressive", "Strength,"}, "F/L^2", 0.0L)
                               .Float({"krm *"}, "", 0.0L)
                               .Float({"Elastic", "Modulus,"}, "F/L^2", 0.0L)
                               .Float({"RQD", "%"}, "", 0.0L));

    // 38 is the identifier of PYCurve2, the charted table defined next. The graph is off for this
    // table of curve sets.
    m_py_curves2 = Define<TGridTableChart>({37, "Sets of Ext. p-y Curves", 2, 30, false, ""},
                                           ColumnList()
                                               .Int({"Node #" + Blanks(1)}, 0, kIntMin, kIntMax)
                                               .Table({"Multiplier for p-value"}, {38})
                                               .Float({"Multiplier for p-value"}, "", 1.0L)
                                               .Float({"Multiplier for y-value"}, "", 1.0L)
                                               .Graph(false, false, 0, 0, 0, 0));

    // The graph is shown with column 0 (deflection) on the horizontal axis and column 1
    // (resistance) on the vertical axis.
    m_py_curve2 = Define<TGridTableChart>({38, "External p-y Curve", 2, 17, true, "Point"},
                                          ColumnList()
                                              .Float({"Lateral Deflection, y (*)"}, "L", 0.0L)
                                              .Float({"Soil Resistance, p"}, "F/L", 0.0L)
                                              .Graph(true, false, 0, 1, 0, 0));

    // The node limits are 0 to 1000. The Table column has no caption and template 0; among charted
    // tables only Rows2 has identifier 0, and the plain Soillayer also uses 0.
    m_mei_curves2 =
        Define<TGridTableChart>({36, "Nonlinear Moment vs EI Curves", 1, 20, false, "Section"},
                                ColumnList()
                                    .Int({"From Node No. (Start)"}, 0, 0, 1000)
                                    .Int({"To Node No. (End)"}, 0, 0, 1000)
                                    .Table({}, {0})
                                    .Graph(false, false, 0, 0, 0, 0));

    // Charted like PYCurve2: bending moment on the horizontal axis, flexural rigidity on the
    // vertical axis.
    m_rows2 = Define<TGridTableChart>({0, "Moment and EI data", 1, 100, true, "Point"},
                                      ColumnList()
                                          .Float({"Bending moment"}, "F-L", 0.0L)
                                          .Float({"Flexural rigidity"}, "F-L^2", 0.0L)
                                          .Graph(true, false, 0, 1, 0, 0));

    // The curve tables are filled from value files or the clipboard; the tables of curve sets are
    // not. The nested curve tables take these settings from their templates.
    m_py_curve2->SetGetDataFromFile(true);
    m_rows2->SetGetDataFromFile(true);

    // Help texts, one line per carriage return.
    m_pile_sect->SetComments(Lines(
        {"The nodal number at the top of the wall is set to be 0.",
         "Values of Flexural Stiffness (EI) must be specified for all nodes of the wall.",
         "Linear interpolation (when selected) is performed from START node of previous line to "
         "END node of the following line."}));
    m_bound_cond->SetComments(Lines(
        {"The concentrated loads are applied at nodal points only (including the specified START "
         "and END nodes).",
         "Linear interpolation (when selected) is performed from START node of previous line to "
         "END node of the following line."}));
    m_soil_strength->SetComments(Lines(
        {"The spring stiffnesses are applied at nodal points only (including the specified START "
         "and END nodes).",
         "Linear interpolation (when selected) is performed from START node of previous line to "
         "END node of the following line."}));
    m_tbl_rock2->SetComments(Lines(
        {"* krm is a strain constant that seve to establish the overall stiffness of the curves"}));
    // These lines supply the units that the SEE NOTES placeholder of the Load Magnitude column
    // refers to.
    m_surcharge_table->SetComments(Lines({"The unit for point load is lbs or kN ",
                                          "The unit for line load is lbs/in. or kN/m ",
                                          "The unit for strip load is lbs/in^2 or kN/m^2 "}));
    m_py_curve2->SetComments(
        Lines({"* Use negative (-) values for deflections to the left (to backfill)",
               "     and positive (+) to the right (to excavation).",
               "Lateral movement (y) should start from negative deflection",
               "     (towards backfill) and gradually increase to positive",
               "     deflection (towards excavation) for the range of the response.",
               "Positive soil resistance (p) should correspond to the negative",
               "     soil movement (-y) and negative soil resistance (-p) should",
               "     correspond to the positive soil movement (y)."}));

    // Non-owning pointers in creation order, while the unique_ptr members own the tables. All 19
    // tables are listed, so every loop below also covers the templates.
    m_all = {m_pile_sect.get(), m_soillayer.get(),   m_soil_strength.get(), m_bound_cond.get(),
             m_py_mod.get(),    m_dist_load.get(),   m_long_dist.get(),     m_surcharge_table.get(),
             m_new_soil.get(),  m_long_soil.get(),   m_tbl_clay1.get(),     m_tbl_sand1.get(),
             m_tbl_silt1.get(), m_tbl_rock1.get(),   m_tbl_rock2.get(),     m_py_curves2.get(),
             m_py_curve2.get(), m_mei_curves2.get(), m_rows2.get()};
}

// The body runs before any member is destroyed, so each table still exists while its editor
// closes. The loop goes from Rows2 back to PileSect.
TProblemTables::~TProblemTables() {
    // Editor windows go before their tables.
    for (auto it = m_all.rbegin(); it != m_all.rend(); ++it) {
        (*it)->CloseEditor();
    }
}

void TProblemTables::SetUnits(int units) {
    for (TGridTable* table : m_all) {
        // Each table receives the same units value, and any conversion of cells is left to the
        // table.
        table->SetUnits(units);
    }
}

void TProblemTables::ClearRows() {
    for (TGridTable* table : m_all) {
        // The templates are cleared too, since they are in m_all.
        table->SetRowCount(0);
    }
}

void TProblemTables::PadToMinRows() {
    for (TGridTable* table : m_all) {
        // For example, PYMod with 0 rows gets 2, while a table already at or above its minimum
        // keeps its rows.
        if (table->RowCount() < table->MinRows()) {
            table->SetRowCount(table->MinRows());
        }
    }
}

void TProblemTables::CloseEditors() {
    for (TGridTable* table : m_all) {
        // Forward order, unlike the destructor.
        table->CloseEditor();
    }
}

bool TProblemTables::IsChanged() const {
    for (TGridTable* table : m_all) {
        // Stops at the first changed table.
        if (table->IsChanged()) {
            return true;
        }
    }
    return false;
}

void TProblemTables::ResetChanged() {
    for (TGridTable* table : m_all) {
        table->ResetChanged();
    }
}

void TProblemTables::SetHelpPictures(const QImage& pressure_diagram, const QImage& tie_back) {
    // One pressure diagram serves both distributed-load tables.
    m_dist_load->SetHelpPicture(pressure_diagram);
    m_long_dist->SetHelpPicture(pressure_diagram);
    m_soil_strength->SetHelpPicture(tie_back);
}
