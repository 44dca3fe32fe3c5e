// Shared helpers of the table tests: one application object for the widget tests, an editor
// window stand-in that records what the table tells it, and waiting for events to settle.
#pragma once

#include "../test_application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <vector>

#include "TGridTable.h"

// Records the table's calls; attaches itself like the editor window does when shown.
class RecordingEditor : public TTableEditor {
  public:
    explicit RecordingEditor(TGridTable& table, bool modal = false)
        : m_table(&table), m_modal(modal) {}
    ~RecordingEditor() override {
        if (m_table && m_table->Editor() == this) {
            m_table->DetachEditor();
        }
    }

    void Attach(QWidget* control_parent = nullptr) {
        m_table->AttachEditor(
            this, control_parent,
            [this](int col, int row) {
                cells_changed.push_back({col, row});
            },
            [this] { ++rows_changed; });
    }

    void ShowEditor(bool modal) override {
        ++shown;
        m_modal = modal;
        Attach();
    }
    void CloseEditor() override {
        ++closed;
        m_table->DetachEditor();
    }
    void TableDestroyed() override {
        ++destroyed;
        m_table = nullptr;
    }
    void TitleChanged() override { titles.push_back(m_table->EditorTitle()); }
    bool IsModal() const override { return m_modal; }
    void FocusCell(int col, int row) override { focus_requests.push_back({col, row}); }

    std::vector<std::pair<int, int>> cells_changed;
    std::vector<std::pair<int, int>> focus_requests;
    std::vector<QString> titles;
    int rows_changed = 0;
    int shown = 0;
    int closed = 0;
    int destroyed = 0;

  private:
    TGridTable* m_table;
    bool m_modal;
};

// Processes events until `done` holds or a few seconds have passed; whether it holds.
template <typename Condition>
inline bool WaitFor(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 3000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}
