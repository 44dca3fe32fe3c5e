// Loading the engine library through QLibrary.
#include "TDynamicLibrary.h"

#include <QFileInfo>

void TDynamicLibrary::SetFileName(const QString& file_name) {
    Close();
    m_file_name = file_name;
}

void TDynamicLibrary::Open() {
    if (IsOpen()) {
        return;
    }
    if (!QFileInfo(m_file_name).isFile()) {
        throw EFileNotFoundError();
    }
    auto library = std::make_unique<QLibrary>(m_file_name);
    // Every symbol resolved now: a library with a missing dependency fails here, not in the
    // middle of an analysis.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        throw EInitError();
    }
    m_library = std::move(library);
}

QFunctionPointer TDynamicLibrary::GetProc(const char* name) const {
    if (!IsOpen()) {
        throw EDLLNotOpenError();
    }
    return m_library->resolve(name);
}

void TDynamicLibrary::Close() {
    if (m_library) {
        m_library->unload();
        m_library.reset();
    }
}
