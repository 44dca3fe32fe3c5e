// The ten data files opened or saved last, most recent first, as the File menu lists them and the
// settings store keeps them between sessions.
#pragma once

#include <QString>
#include <QStringList>

class TRecentFiles {
  public:
    static constexpr int kSize = 10;

    TRecentFiles();

    // Takes up to ten entries, most recent first (missing ones are empty).
    void SetEntries(const QStringList& entries);
    const QStringList& Entries() const { return m_entries; }
    const QString& Entry(int index) const { return m_entries.at(index); }
    // Number of non-empty entries.
    int Count() const;

    // Moves `name` to the top: nothing changes when it is first already; from a later place the
    // entries above it move down one place; a name not in the list pushes every entry down and
    // the tenth drops out.
    void Update(const QString& name);

    // The File menu text of entry `number` (1-based): the number, a blank and the path, shown
    // without the current folder when the path lies in it.
    static QString MenuText(int number, const QString& path, const QString& current_folder);

  private:
    QStringList m_entries;
};
