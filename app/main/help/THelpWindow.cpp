// The help window: a text browser over the Markdown resources with its own history, so that a
// document is loaded (and its headings anchored) by one path whichever way the reader got there.
#include "THelpWindow.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<THelpWindow> THelpWindow::s_window;

namespace {

const QString kTitle = QStringLiteral("KORVAL 2013 Help");

// Wide enough for the guides' tables without wrapping every cell, but never beyond the screen.
constexpr int kPreferredWidth = 980;
constexpr int kPreferredHeight = 760;

QToolButton* MakeButton(QWidget* parent, const QString& text, QStyle::StandardPixmap icon,
                        const QKeySequence& key) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setShortcut(key);
    button->setAutoRaise(true);
    return button;
}

QUrl DocumentOf(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);

    m_back = MakeButton(this, tr("Back"), QStyle::SP_ArrowBack, QKeySequence::Back);
    m_forward = MakeButton(this, tr("Forward"), QStyle::SP_ArrowForward, QKeySequence::Forward);
    m_home =
        MakeButton(this, tr("Home"), QStyle::SP_DirHomeIcon, QKeySequence(Qt::ALT | Qt::Key_Home));
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_home->setObjectName(QStringLiteral("helpHome"));

    m_browser = new QTextBrowser(this);
    // Links are followed here, not by the browser, so that every document passes through
    // LoadHelpDocument and the history knows every step.
    m_browser->setOpenLinks(false);
    m_browser->document()->setDocumentMargin(14);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &THelpWindow::OpenLink);

    connect(m_back, &QToolButton::clicked, this, &THelpWindow::Back);
    connect(m_forward, &QToolButton::clicked, this, &THelpWindow::Forward);
    connect(m_home, &QToolButton::clicked, this, &THelpWindow::Home);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_home);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    QSize size(kPreferredWidth, kPreferredHeight);
    if (screen) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
    UpdateButtons();
}

void THelpWindow::ShowDocument(THelpDocument which, QWidget* parent) {
    if (!s_window) {
        s_window = new THelpWindow(parent);
    }
    THelpWindow* window = s_window;
    window->Navigate(HelpDocumentUrl(which));
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->show();
    }
    window->raise();
    window->activateWindow();
}

THelpWindow* THelpWindow::Current() {
    return s_window;
}

QUrl THelpWindow::Source() const {
    return m_history.empty() ? QUrl() : m_history[m_position].url;
}

void THelpWindow::OpenLink(const QUrl& link) {
    const QUrl target = m_history.empty() ? link : Source().resolved(link);
    if (target.scheme() != QLatin1String("qrc")) {
        QDesktopServices::openUrl(target);
        return;
    }
    Navigate(target);
}

void THelpWindow::Back() {
    if (!CanGoBack()) {
        return;
    }
    RememberScroll();
    --m_position;
    ShowPlace(m_history[m_position], true);
}

void THelpWindow::Forward() {
    if (!CanGoForward()) {
        return;
    }
    RememberScroll();
    ++m_position;
    ShowPlace(m_history[m_position], true);
}

void THelpWindow::Home() {
    Navigate(HelpDocumentUrl(THelpDocument::Contents));
}

bool THelpWindow::CanGoBack() const {
    return m_position > 0;
}

bool THelpWindow::CanGoForward() const {
    return m_position + 1 < m_history.size();
}

void THelpWindow::Navigate(const QUrl& target) {
    if (!m_history.empty() && target == Source()) {
        ShowPlace(m_history[m_position], false);  // back to its top or heading, not a new step
        return;
    }
    if (!m_history.empty()) {
        RememberScroll();
        m_history.resize(m_position + 1);
        ++m_position;
    }
    m_history.push_back({target, 0});
    ShowPlace(m_history.back(), false);
}

void THelpWindow::ShowPlace(const Place& place, bool restore_scroll) {
    const QUrl document = DocumentOf(place.url);
    if (document != m_loaded) {
        if (!LoadHelpDocument(*m_browser->document(), document)) {
            m_browser->setPlainText(tr("%1 is not part of this help.").arg(document.fileName()));
        }
        m_loaded = document;
        // The reading position starts at the top: a cursor left at the end of the loaded text
        // would scroll the browser there as soon as the window is shown.
        m_browser->setTextCursor(QTextCursor(m_browser->document()));
    }
    QScrollBar* bar = m_browser->verticalScrollBar();
    if (restore_scroll) {
        bar->setValue(place.scroll);
    } else if (place.url.hasFragment()) {
        m_browser->scrollToAnchor(place.url.fragment());
    } else {
        bar->setValue(0);
    }
    UpdateButtons();
}

void THelpWindow::RememberScroll() {
    if (!m_history.empty()) {
        m_history[m_position].scroll = m_browser->verticalScrollBar()->value();
    }
}

void THelpWindow::UpdateButtons() {
    m_back->setEnabled(CanGoBack());
    m_forward->setEnabled(CanGoForward());
}
