// TDynamicLibrary: the engine library bound at run time, loaded for one analysis and unloaded
// right after it. A missing file and a file that exists but will not load are told apart, because
// the first means an incomplete installation and the second a damaged or foreign library.
#pragma once

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>
#include <memory>
#include <stdexcept>

// Every failure to bind the library.
class EDLLError : public std::runtime_error {
  public:
    explicit EDLLError(const char* message) : std::runtime_error(message) {}
};
// The file exists but does not load (damaged, wrong architecture, unresolved symbols).
class EInitError : public EDLLError {
  public:
    EInitError() : EDLLError("Library failed to properly initialize") {}
};
// No file of that name.
class EFileNotFoundError : public EDLLError {
  public:
    EFileNotFoundError() : EDLLError("Library could not be located") {}
};
// An entry was asked for before the library was opened.
class EDLLNotOpenError : public EDLLError {
  public:
    EDLLNotOpenError() : EDLLError("Library is not open") {}
};

class TDynamicLibrary {
  public:
    TDynamicLibrary() = default;
    explicit TDynamicLibrary(const QString& file_name) { SetFileName(file_name); }
    ~TDynamicLibrary() { Close(); }
    TDynamicLibrary(const TDynamicLibrary&) = delete;
    TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

    // Closes the library if it is open, then keeps the name.
    void SetFileName(const QString& file_name);
    const QString& FileName() const { return m_file_name; }

    // Loads the library; nothing when it is open already. Raises EFileNotFoundError or
    // EInitError.
    void Open();
    bool IsOpen() const { return m_library != nullptr; }
    // The address of the named entry, or nullptr when the library has none. Raises
    // EDLLNotOpenError when the library is not open.
    QFunctionPointer GetProc(const char* name) const;
    // Unloads the library and forgets it.
    void Close();

  private:
    QString m_file_name;
    std::unique_ptr<QLibrary> m_library;
};
