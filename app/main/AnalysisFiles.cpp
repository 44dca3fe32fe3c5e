// Files of one analysis run.
#include "AnalysisFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/case_insensitive_file.h"

// The suffix is fixed when the program is built, for the platform it is built for. The name has no
// "lib" prefix on any platform, so a Linux build gives "<program_folder>/KORVAL2013_DLL.so".
QString EngineLibraryFile(const QString& program_folder) {
#if defined(Q_OS_WIN)
    const QString suffix = QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    const QString suffix = QStringLiteral(".dylib");
#else
    const QString suffix = QStringLiteral(".so");
#endif
    return QDir(program_folder).filePath(QStringLiteral("KORVAL2013_DLL") + suffix);
}

QString OutputFile(const QString& data_file, const QString& extension) {
    const QFileInfo info(data_file);
    // completeBaseName drops only the last extension, so "C:/jobs/wall.v2.kv4d" with ".kv4o" gives
    // "C:/jobs/wall.v2.kv4o", in the data file's own folder.
    return info.dir().filePath(info.completeBaseName() + extension);
}

// m_previous is read in the initialiser list, before the constructor body changes the current
// folder, so the destructor can always go back to it. QTemporaryDir fills the XXXXXX of the
// template with a unique suffix.
TPrivateRunFolder::TPrivateRunFolder()
    : m_folder(QDir(QDir::tempPath()).filePath(QStringLiteral("korval-run-XXXXXX"))),
      m_previous(QDir::currentPath()) {
    // On either failure m_entered stays false. IsValid then reports the failure, and the
    // destructor leaves the current folder alone.
    if (!m_folder.isValid()) {
        m_error = m_folder.errorString();
        return;
    }
    if (!QDir::setCurrent(m_folder.path())) {
        m_error = QStringLiteral("Cannot enter the folder ") + m_folder.path();
        return;
    }
    m_entered = true;
}

TPrivateRunFolder::~TPrivateRunFolder() {
    // The body runs before the QTemporaryDir member is destroyed. The process has therefore left
    // the folder by the time the folder is removed.
    if (m_entered) {
        QDir::setCurrent(m_previous);
    }
    // QTemporaryDir removes the folder and the scratch files the engine left in it.
}

QString WriteNamesFile(const QString& folder, const QString& data_file) {
    // The path is made absolute before anything is written. The lines of the names file then stay
    // correct while the current folder is the private run folder.
    const QString data = QFileInfo(data_file).absoluteFilePath();
    const std::filesystem::path target =
        korval::PrepareFileForCreation(QFile::encodeName(folder).toStdString(), "names.dat");
    QFile names(QFile::decodeName(target.c_str()));
    if (!names.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return names.errorString();
    }
    QByteArray text;
    for (const QString& line :
         {data, OutputFile(data, QStringLiteral(".kv4o")),
          OutputFile(data, QStringLiteral(".kv4p")), OutputFile(data, QStringLiteral(".kv4r"))}) {
        // Each line is written with the platform's separators and in the local file-name encoding.
        // The order is data, report, plot data, run notes.
        text += QFile::encodeName(QDir::toNativeSeparators(line)) + '\n';
    }
    // A short write or a failed flush returns the device's message. Only an empty QString means
    // the file was written.
    if (names.write(text) != text.size() || !names.flush()) {
        return names.errorString();
    }
    names.close();
    return QString();
}

void DeleteNamesFile(const QString& folder) {
    // The match ignores case, so this also finds the "names.dat" that WriteNamesFile writes.
    korval::RemoveFileIgnoringCase(QFile::encodeName(folder).toStdString(), "Names.dat");
}
