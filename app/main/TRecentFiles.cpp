// The recent-files list.
#include "TRecentFiles.h"

#include <QDir>

TRecentFiles::TRecentFiles() {
    SetEntries({});
}

void TRecentFiles::SetEntries(const QStringList& entries) {
    m_entries = entries.mid(0, kSize);
    while (m_entries.size() < kSize) {
        m_entries.append(QString());
    }
}

int TRecentFiles::Count() const {
    int count = 0;
    for (const QString& entry : m_entries) {
        if (!entry.isEmpty()) {
            ++count;
        }
    }
    return count;
}

void TRecentFiles::Update(const QString& name) {
    const qsizetype at = m_entries.indexOf(name);
    if (at == 0) {
        return;
    }
    // A name found lower down is taken out of its place; otherwise the last entry drops out.
    m_entries.removeAt(at > 0 ? at : kSize - 1);
    m_entries.prepend(name);
}

QString TRecentFiles::MenuText(int number, const QString& path, const QString& current_folder) {
    QString shown = QDir::toNativeSeparators(path);
    QString folder = QDir::toNativeSeparators(current_folder);
    if (!folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
    }
    if (shown.startsWith(folder) && shown.size() > folder.size()) {
        shown.remove(0, folder.size());
    }
    // A file name holding "&" would otherwise underline the next letter as an access key.
    shown.replace(u'&', QStringLiteral("&&"));
    return QString::number(number) + u' ' + shown;
}
