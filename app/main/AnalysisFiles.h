// The files of one analysis run: the engine library beside the program, the outputs beside the
// data file, the names file that tells the engine about them, and the private folder in which the
// engine runs. The engine reads its names file from the current folder and writes its scratch
// files there; a fresh private folder keeps an installed program's folder untouched and two runs
// from meeting in each other's scratch files.
#pragma once

#include <QString>
#include <QTemporaryDir>

// KORVAL2013_DLL with the platform's suffix (no "lib" prefix) in `program_folder`.
QString EngineLibraryFile(const QString& program_folder);

// The data file with its extension replaced by `extension` (".kv4o", ".kv4p", ".kv4r").
QString OutputFile(const QString& data_file, const QString& extension);

// Creates a private temporary folder and makes it the current folder; the destructor restores the
// previous current folder and removes the private one with everything in it, whatever happened.
class TPrivateRunFolder {
  public:
    TPrivateRunFolder();
    ~TPrivateRunFolder();
    TPrivateRunFolder(const TPrivateRunFolder&) = delete;
    TPrivateRunFolder& operator=(const TPrivateRunFolder&) = delete;

    // False when the folder could not be made or entered; ErrorText says why.
    bool IsValid() const { return m_entered; }
    QString Path() const { return m_folder.path(); }
    QString ErrorText() const { return m_error; }

  private:
    QTemporaryDir m_folder;
    QString m_previous;
    QString m_error;
    bool m_entered = false;
};

// Writes "names.dat" into `folder` (replacing a file of that name in any case): the data file, the
// report, the plot data and the run notes, one absolute path per line. Returns an empty text, or
// the platform's message when the file cannot be written.
QString WriteNamesFile(const QString& folder, const QString& data_file);

// Deletes the names file ("Names.dat", matched without regard to case) from `folder`.
void DeleteNamesFile(const QString& folder);
