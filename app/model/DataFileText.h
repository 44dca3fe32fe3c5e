// TDataFileText: composes the text of a data file or stage file from the model and the problem's
// tables, one problem at a time, record by record, with the separators the engine and older
// readers are used to and CR LF line ends.
//
// Composing changes nothing: what writing does to the model (switched-off tables emptied, the last
// stiffness row made constant, the options remembered) is applied by ApplyToModel once the file
// has been written, so that a failed write loses nothing.
#pragma once

#include <string>

class TGridTable;
class TProblemTables;
class TProgramData;

class TDataFileText {
  public:
    enum Term { kShortTerm, kLongTerm };

    TDataFileText(TProgramData& model, TProblemTables& tables);

    // One problem, records R1 to R15: the short-term problem takes its earth pressure and soil
    // layers from DistLoad and NewSoil, the long-term problem from LongDist and LongSoil and
    // writes a generated earth-pressure option as 2.
    void WriteProblem(const std::string& title, Term term);
    // The continuation code that ends a problem.
    void WriteContinuation(int code);

    const std::string& Text() const { return m_text; }

    // The changes writing makes to the problem, applied after a successful write.
    void ApplyToModel();

    // The options of the control record (items 5, 6, 9) as the model's values give them.
    static int PressureOption(const TProgramData& model, Term term);
    static int CurveOption(const TProgramData& model);
    static int MomentEICount(const TProgramData& model, TProblemTables& tables);

    // The parameter-table column that position 0..5 of a soil value line takes for a soil type
    // (1..7), or -1 where the line holds a filler. Position 0 is the unit weight, position 1 the
    // cohesion or rock strength.
    static int SoilColumn(int type, int position);
    // Whether position 1 of the type's value line is a cohesion (converted per square foot in
    // English units), not a rock strength.
    static bool HasCohesion(int type) { return (type >= 1 && type <= 3) || type == 5; }

  private:
    void Line(const std::string& text);
    // The text of a real; a value that is not finite stops the write with a message naming it.
    std::string Real(long double value, const std::string& where) const;
    std::string Cell(const TGridTable& table, int col, int row, long double factor = 1.0L) const;
    std::string IntCell(const TGridTable& table, int col, int row) const;
    int RowsWritten(const TGridTable& table, bool applies) const;
    void WriteSoilLayers(TGridTable& layers);
    void WriteSoilValues(int type, const TGridTable* parameters, int row, int layer);

    TProgramData& m_model;
    TProblemTables& m_tables;
    std::string m_text;
    int m_pressure_option = 0;
    int m_curve_option = 0;
    int m_moment_ei_count = 0;
};
