// The program's one help window: the User's Guide, the Technical Guide and their contents page,
// shown from the Help menu, with links between and within the documents and a history.
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <vector>

#include "HelpDocuments.h"

class QTextBrowser;
class QToolButton;

class THelpWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows `which` in the help window, creating the window on first use (a top-level window,
    // tied to `parent` when one is given so that it closes with it) and otherwise reusing it and
    // bringing it to the front.
    static void ShowDocument(THelpDocument which, QWidget* parent = nullptr);

    // The open help window, or none.
    static THelpWindow* Current();

    // The document and heading shown ("qrc:/help/users-guide.md#tables").
    QUrl Source() const;
    QTextBrowser* Browser() const { return m_browser; }

    // Follows a link as a click on it does: relative to the document shown; a link outside the
    // help goes to the desktop's browser.
    void OpenLink(const QUrl& link);

    void Back();
    void Forward();
    void Home();
    bool CanGoBack() const;
    bool CanGoForward() const;

  private:
    explicit THelpWindow(QWidget* parent);

    // One step of the history: where it led and how far the reader had scrolled when leaving it.
    struct Place {
        QUrl url;
        int scroll = 0;
    };

    void Navigate(const QUrl& target);
    void ShowPlace(const Place& place, bool restore_scroll);
    void RememberScroll();
    void UpdateButtons();

    QTextBrowser* m_browser;
    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_home;
    QUrl m_loaded;  // the document in the browser, without fragment
    std::vector<Place> m_history;
    std::size_t m_position = 0;

    static QPointer<THelpWindow> s_window;
};
