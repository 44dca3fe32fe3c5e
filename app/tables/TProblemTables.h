// TProblemTables: every data table of a wall problem, created once with the main window and living
// as long as it: the tables the user fills in, the soil-parameter templates from which the nested
// tables of the soil-layer rows are built, and the charted tables of user p-y curves and
// moment–stiffness curves. The project model reads and writes their cells by column position, so
// the column order of each definition is binding for the data file.
#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "TGridTable.h"
#include "TGridTableChart.h"

class TProblemTables {
  public:
    TProblemTables();
    ~TProblemTables();
    TProblemTables(const TProblemTables&) = delete;
    TProblemTables& operator=(const TProblemTables&) = delete;

    // Plain tables
    TGridTable& PileSect() { return *m_pile_sect; }              // wall stiffness by node ranges
    TGridTable& Soillayer() { return *m_soillayer; }             // specified deflections and slopes
    TGridTable& SoilStrength() { return *m_soil_strength; }      // lateral and rotational springs
    TGridTable& BoundCond() { return *m_bound_cond; }            // concentrated loads on the wall
    TGridTable& PYMod() { return *m_py_mod; }                    // p-y modification factors
    TGridTable& DistLoad() { return *m_dist_load; }              // distributed loads, short-term
    TGridTable& LongDist() { return *m_long_dist; }              // distributed loads, long-term
    TGridTable& SurchargeTable() { return *m_surcharge_table; }  // surcharge loads
    TGridTable& NewSoil() { return *m_new_soil; }                // soil layers, short-term
    TGridTable& LongSoil() { return *m_long_soil; }              // soil layers, long-term
    // Soil-parameter templates (never shown themselves)
    TGridTable& TblClay1() { return *m_tbl_clay1; }
    TGridTable& TblSand1() { return *m_tbl_sand1; }
    TGridTable& TblSilt1() { return *m_tbl_silt1; }
    TGridTable& TblRock1() { return *m_tbl_rock1; }
    TGridTable& TblRock2() { return *m_tbl_rock2; }
    // Charted tables
    TGridTableChart& PYCurves2() { return *m_py_curves2; }    // sets of user p-y curves
    TGridTableChart& PYCurve2() { return *m_py_curve2; }      // template: one p-y curve
    TGridTableChart& MEICurves2() { return *m_mei_curves2; }  // sets of moment–EI curves
    TGridTableChart& Rows2() { return *m_rows2; }             // template: one moment–EI curve

    // Every table in creation order (templates included).
    const std::vector<TGridTable*>& AllTables() const { return m_all; }

    // Gives every table the units system (converting real cells between English and SI).
    void SetUnits(int units);
    // Row count 0 in every table.
    void ClearRows();
    // Every table with fewer rows than its MinRows gets MinRows rows.
    void PadToMinRows();
    // Closes every table's editor window and those of their nested tables.
    void CloseEditors();
    bool IsChanged() const;
    void ResetChanged();
    // The help pictures the main window keeps: a pressure diagram for the distributed-load tables
    // and a tie-back sketch for the spring table.
    void SetHelpPictures(const QImage& pressure_diagram, const QImage& tie_back);

  private:
    std::unique_ptr<TGridTable> m_pile_sect;
    std::unique_ptr<TGridTable> m_soillayer;
    std::unique_ptr<TGridTable> m_soil_strength;
    std::unique_ptr<TGridTable> m_bound_cond;
    std::unique_ptr<TGridTable> m_py_mod;
    std::unique_ptr<TGridTable> m_dist_load;
    std::unique_ptr<TGridTable> m_long_dist;
    std::unique_ptr<TGridTable> m_surcharge_table;
    std::unique_ptr<TGridTable> m_new_soil;
    std::unique_ptr<TGridTable> m_long_soil;
    std::unique_ptr<TGridTable> m_tbl_clay1;
    std::unique_ptr<TGridTable> m_tbl_sand1;
    std::unique_ptr<TGridTable> m_tbl_silt1;
    std::unique_ptr<TGridTable> m_tbl_rock1;
    std::unique_ptr<TGridTable> m_tbl_rock2;
    std::unique_ptr<TGridTableChart> m_py_curves2;
    std::unique_ptr<TGridTableChart> m_py_curve2;
    std::unique_ptr<TGridTableChart> m_mei_curves2;
    std::unique_ptr<TGridTableChart> m_rows2;
    std::vector<TGridTable*> m_all;
};
