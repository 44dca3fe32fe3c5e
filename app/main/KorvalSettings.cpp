// The settings store through QSettings.
#include "KorvalSettings.h"

#include <QSettings>

#include "TRecentFiles.h"

namespace {

const QString kGroup = QStringLiteral("2013.4.13");
const QString kWordProcessor = QStringLiteral("Word Processor");

QString FileKey(int number) {
    return QStringLiteral("File") + QString::number(number);
}

}  // namespace

std::optional<TStoredSettings> ReadSettings() {
    QSettings store(QStringLiteral("Tarsel"), QStringLiteral("KORVAL"));
    // A store in which the group was never written gives nullopt, not empty settings. A caller can
    // therefore tell a first start from an empty recent list.
    if (store.status() != QSettings::NoError || !store.childGroups().contains(kGroup)) {
        return std::nullopt;
    }
    store.beginGroup(kGroup);
    TStoredSettings settings;
    settings.word_processor = store.value(kWordProcessor).toString();
    // Exactly kSize entries are read. A missing key reads as an empty string, so the list always
    // has kSize items, some of them possibly empty.
    for (int number = 1; number <= TRecentFiles::kSize; ++number) {
        settings.recent_files << store.value(FileKey(number)).toString();
    }
    return settings;
}

bool WriteSettings(const TStoredSettings& settings) {
    QSettings store(QStringLiteral("Tarsel"), QStringLiteral("KORVAL"));
    store.beginGroup(kGroup);
    store.setValue(kWordProcessor, settings.word_processor);
    for (int number = 1; number <= TRecentFiles::kSize; ++number) {
        // Past the end of the list, value gives an empty string. A shorter list therefore blanks
        // the remaining File keys rather than leaving old paths in them.
        store.setValue(FileKey(number), settings.recent_files.value(number - 1));
    }
    store.endGroup();
    // sync writes the values now, so status reflects the outcome of this write.
    store.sync();
    return store.status() == QSettings::NoError;
}
