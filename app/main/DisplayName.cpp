// Display names of data files.
#include "DisplayName.h"

#include <QFileInfo>

namespace {
// The Save dialog's default extension: the older layout's, so that such a file shows without it.
const QString kDefaultExtension = QStringLiteral("kvd");
}  // namespace

QString DisplayName(const QString& file_name) {
    QString name = QFileInfo(file_name).fileName();
    const qsizetype last_dot = name.lastIndexOf(u'.');
    if (last_dot >= 0 &&
        name.mid(last_dot + 1).compare(kDefaultExtension, Qt::CaseInsensitive) == 0) {
        name.truncate(name.indexOf(u'.'));
    }
    if (name.size() > 1) {
        name[0] = name[0].toUpper();
    }
    return name;
}

QString MainCaption(const QString& file_name) {
    return QStringLiteral("KORVAL 2013.4.13 - ") + DisplayName(file_name);
}
