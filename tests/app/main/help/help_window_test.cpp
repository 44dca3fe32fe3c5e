// The help window: one window for the program, reused by every Help command; links followed by a
// click, headings scrolled to, and Back, Forward and Home retracing the reader's steps.
#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>

#include "THelpWindow.h"
#include "help_test_support.h"

namespace {

void CloseHelpWindow() {
    if (THelpWindow* window = THelpWindow::Current()) {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(THelpWindow::Current(), nullptr);
}

int HelpWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += qobject_cast<THelpWindow*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

// Scrolls the first link whose text is `text` into view and clicks it, as the reader would;
// returns how far the view was scrolled when the link was clicked.
int ClickLink(QTextBrowser& browser, const QString& text) {
    const QTextCursor found = browser.document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser.document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser.setTextCursor(middle);
    browser.ensureCursorVisible();
    const int scrolled = browser.verticalScrollBar()->value();
    const QPoint at = browser.cursorRect(middle).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return scrolled;
}

// The top of the heading block `heading` relative to the browser's visible area.
int HeadingTop(QTextBrowser& browser, const QString& heading) {
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading) {
            return browser.cursorRect(QTextCursor(block)).top();
        }
    }
    ADD_FAILURE() << "no heading " << heading.toStdString();
    return -1;
}

void Click(THelpWindow& window, const char* button) {
    auto* tool = window.findChild<QToolButton*>(QString::fromLatin1(button));
    ASSERT_NE(tool, nullptr) << button;
    ASSERT_TRUE(tool->isEnabled()) << button;
    QTest::mouseClick(tool, Qt::LeftButton);
}

}  // namespace

TEST(HelpWindow, EveryHelpCommandReusesTheOneWindow) {
    TestApplication();
    CloseHelpWindow();

    struct Case {
        THelpDocument which;
        const char* url;
        const char* first_heading;
    };
    const Case cases[] = {
        {THelpDocument::Contents, "qrc:/help/contents.md", "KORVAL 2013 Help"},
        {THelpDocument::UsersManual, "qrc:/help/users-guide.md", "KORVAL User's Guide"},
        {THelpDocument::TechnicalManual, "qrc:/help/technical-guide.md", "KORVAL Technical Guide"},
        {THelpDocument::Contents, "qrc:/help/contents.md", "KORVAL 2013 Help"},
    };
    THelpWindow* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        THelpWindow::ShowDocument(c.which);
        THelpWindow* window = THelpWindow::Current();
        ASSERT_NE(window, nullptr);
        if (first == nullptr) {
            first = window;
        }
        EXPECT_EQ(window, first);
        EXPECT_EQ(HelpWindowCount(), 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("KORVAL 2013 Help"));
        EXPECT_EQ(window->Source(), QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(window->Browser()->document()->begin().text(),
                  QString::fromUtf8(c.first_heading));
        // Each document opens at its top: the browser keeps its text cursor in view whenever the
        // window is laid out again, so a cursor left at the end would scroll there.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->Browser()->verticalScrollBar()->value(), 0);
        EXPECT_EQ(window->Browser()->textCursor().position(), 0);
    }

    CloseHelpWindow();
    THelpWindow::ShowDocument(THelpDocument::UsersManual);
    ASSERT_NE(THelpWindow::Current(), nullptr);
    EXPECT_EQ(HelpWindowCount(), 1);
    EXPECT_EQ(THelpWindow::Current()->Source(), QUrl(QStringLiteral("qrc:/help/users-guide.md")));
    CloseHelpWindow();
}

TEST(HelpWindow, LinksAndHistory) {
    TestApplication();
    CloseHelpWindow();
    THelpWindow::ShowDocument(THelpDocument::Contents);
    THelpWindow& window = *THelpWindow::Current();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTextBrowser& browser = *window.Browser();
    QScrollBar& scroll = *browser.verticalScrollBar();
    EXPECT_FALSE(window.CanGoBack());
    EXPECT_FALSE(window.CanGoForward());

    // To a heading far down another document: it is loaded and the heading comes to the top.
    const int contents_scroll = ClickLink(browser, QStringLiteral("reading the report"));
    EXPECT_EQ(window.Source(), QUrl(QStringLiteral("qrc:/help/users-guide.md#reading-the-report")));
    const int heading_scroll = scroll.value();
    EXPECT_GT(heading_scroll, 0);
    EXPECT_NEAR(HeadingTop(browser, QStringLiteral("Reading the report")), 0, 30);

    // Within the document: from a link in its list of sections, scrolled into view first.
    const int report_scroll = ClickLink(browser, QStringLiteral("construction stages"));
    EXPECT_NE(report_scroll, heading_scroll);  // so that Back must restore, not re-anchor
    EXPECT_EQ(window.Source(),
              QUrl(QStringLiteral("qrc:/help/users-guide.md#construction-stages")));
    EXPECT_NEAR(HeadingTop(browser, QStringLiteral("Construction stages")), 0, 30);

    Click(window, "helpBack");
    EXPECT_EQ(window.Source(), QUrl(QStringLiteral("qrc:/help/users-guide.md#reading-the-report")));
    EXPECT_EQ(scroll.value(), report_scroll);
    Click(window, "helpBack");
    EXPECT_EQ(window.Source(), QUrl(QStringLiteral("qrc:/help/contents.md")));
    EXPECT_EQ(browser.document()->begin().text(), QStringLiteral("KORVAL 2013 Help"));
    EXPECT_EQ(scroll.value(), contents_scroll);
    EXPECT_FALSE(window.CanGoBack());

    Click(window, "helpForward");
    EXPECT_EQ(window.Source(), QUrl(QStringLiteral("qrc:/help/users-guide.md#reading-the-report")));
    EXPECT_EQ(scroll.value(), report_scroll);
    EXPECT_TRUE(window.CanGoForward());

    // A new step drops the steps ahead; the same page again is no new step.
    Click(window, "helpHome");
    EXPECT_EQ(window.Source(), QUrl(QStringLiteral("qrc:/help/contents.md")));
    EXPECT_EQ(scroll.value(), 0);
    EXPECT_TRUE(window.CanGoBack());
    EXPECT_FALSE(window.CanGoForward());
    THelpWindow::ShowDocument(THelpDocument::Contents);
    Click(window, "helpBack");
    EXPECT_EQ(window.Source(), QUrl(QStringLiteral("qrc:/help/users-guide.md#reading-the-report")));
    CloseHelpWindow();
}

TEST(HelpWindow, ATopLevelWindowThatClosesWithTheMainWindow) {
    TestApplication();
    CloseHelpWindow();
    auto* main_window = new QWidget;
    main_window->show();
    THelpWindow::ShowDocument(THelpDocument::TechnicalManual, main_window);
    THelpWindow* window = THelpWindow::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), main_window);
    EXPECT_TRUE(window->isWindow());
    // Room for the guides' tables, within the screen.
    EXPECT_GE(window->width(), 600);
    EXPECT_GE(window->height(), 400);
    const QSize screen = window->screen()->availableGeometry().size();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());

    delete main_window;
    EXPECT_EQ(THelpWindow::Current(), nullptr);
}
