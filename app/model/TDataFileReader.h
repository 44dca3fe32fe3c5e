// TDataFileReader: reads the records of one problem (control record to moment–EI curves) of a
// data file or stage file into the model and the problem's tables, in the current layout or in
// the layouts of versions 3.0 and 2.0.
//
// Rows are added to a table as they are read, so a short file keeps exactly what it held and a
// damaged count cannot make the program reserve rows the file does not contain.
#pragma once

class TGridTable;
class TProblemTables;
class TProgramData;
class TWordReader;

class TDataFileReader {
  public:
    // What is read: a data file opened by the engineer (with its continuation code and long-term
    // problem), or one construction stage loaded into the open problem.
    enum Source { kDataFile, kStageFile };

    // `kind` 1 is the current layout, 2 the 3.0 layout, anything else the 2.0 layout.
    TDataFileReader(TProgramData& model, TProblemTables& tables, TWordReader& reader, int kind,
                    Source source);

    // The rest of a data file after its title: the problem, and for the current and 3.0 layouts
    // the continuation code and the long-term problem it announces. Errors pass on as EInOutError.
    void ReadFile();

    // One problem after its title (records R2 to R15).
    void ReadProblem(bool long_term);

    // After a stage's records: a continuation code of 9 there would announce a long-term problem
    // among the construction stages, which would number every later stage wrongly in the engine's
    // report and plot data; it is refused at the code. Anything else after the records is left
    // unread.
    void RefuseLongTermAfterStage();
    static constexpr const char* kLongTermAfterStage =
        "A long-term problem cannot follow a construction stage.";

    // The largest row count a record may announce: far beyond what the engine can hold, so only a
    // damaged file reaches it.
    static constexpr int kMaxRows = 10000;

  private:
    int ReadCount();
    void ReadControl(bool long_term, int& restraints, int& stiffness, int& modifications,
                     int& user_curves, int& moment_ei_curves);
    void ReadSoilBlock(bool long_term);
    void ReadSoilLayers(TGridTable& layers);
    void ReadUserCurves(int count);
    void ReadMomentEICurves(int count);
    bool CurrentLayout() const { return m_kind == 1; }
    bool HasStageCount() const { return m_kind == 1 || m_kind == 2; }

    TProgramData& m_model;
    TProblemTables& m_tables;
    TWordReader& m_reader;
    int m_kind;
    Source m_source;
    // Control record items 5 and 6 of the problem being read.
    int m_pressure_option = 0;
    int m_curve_option = 0;
};
