// What every input dialog shares: loading without marking the problem modified, storing on
// deactivation and close, and a refused numeric entry that keeps the dialog in front, stores
// nothing and shows its message once.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "TDataEdit.h"
#include "TDlgProp.h"
#include "TdlgCSD.h"
#include "dialog_test_support.h"

namespace {

constexpr const char* kNotANumber =
    "Entry could not be evaluated:\rinvalid character(s) in expression";

class InputDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApplication(); }

    FakeHost host;
    PromptRecorder prompts;
};

TEST_F(InputDialogTest, LoadingLeavesTheProblemUnmodifiedTypingMarksIt) {
    host.model.FreeHeight = 240;
    TDlgProp dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    dialog.LoadFields();
    EXPECT_EQ(dialog.DeFH()->text(), "20");
    EXPECT_FALSE(host.modified);
    // Storing what was loaded is no change either.
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.model.FreeHeight, 240);

    Type(dialog.deXGS(), "3");
    EXPECT_TRUE(host.modified);
}

TEST_F(InputDialogTest, RefusedEntryStoresNothingAndKeepsWhatWasTyped) {
    TDlgProp dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    Type(dialog.deXLN(), "50");
    QTest::keyClick(dialog.deXLN(), Qt::Key_Tab);  // accepted on leaving
    Type(dialog.deSlope(), "abc");

    EXPECT_FALSE(dialog.FormDeactivate());
    EXPECT_EQ(prompts.messages, std::vector<QString>{kNotANumber});
    EXPECT_EQ(host.model.MaxDeflection, 100);  // nothing of the dialog stored
    EXPECT_EQ(dialog.focusWidget(), dialog.deSlope());

    // The main window brings the dialog back: what the user typed is still there to correct.
    dialog.FormActivate();
    EXPECT_EQ(dialog.deXLN()->text(), "50");
    EXPECT_EQ(dialog.deSlope()->text(), "abc");

    Type(dialog.deSlope(), "0.001");
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.model.MaxDeflection, 50);
    EXPECT_DOUBLE_EQ(host.model.ClosureTolerance, 0.001);
    EXPECT_EQ(prompts.messages.size(), 1u);

    // An ordinary activation later reads the model again.
    host.model.MaxDeflection = 75;
    dialog.FormActivate();
    EXPECT_EQ(dialog.deXLN()->text(), "75");
}

TEST_F(InputDialogTest, ClosingIsRefusedWhileTheEntryIsRefused) {
    TDlgProp dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    Type(dialog.DeFH(), "10");
    QTest::keyClick(dialog.DeFH(), Qt::Key_Tab);
    Type(dialog.deNI(), "0.5");

    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.messages, std::vector<QString>{"Entry must be an integer."});
    EXPECT_EQ(host.model.FreeHeight, 0);

    Type(dialog.deNI(), "40");
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(host.model.Increments, 40);
    EXPECT_EQ(host.model.FreeHeight, 120);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// The field checks itself when the user leaves it or presses Enter; the dialog's own check on
// deactivation or close must not show the same refusal again.
TEST_F(InputDialogTest, ARefusedEntryShowsItsMessageOnce) {
    const struct {
        const char* name;
        Qt::Key key;    // how the user leaves or confirms the field
        bool by_close;  // then the dialog is closed rather than deactivated
    } cases[] = {
        {"Tab, then deactivation", Qt::Key_Tab, false},
        {"Enter, then deactivation", Qt::Key_Return, false},
        {"Tab, then close", Qt::Key_Tab, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        TDlgProp dialog(host);
        ASSERT_TRUE(ShowActive(dialog));
        dialog.FormActivate();
        Type(dialog.deNI(), "0.5");
        QTest::keyClick(dialog.deNI(), c.key);
        ASSERT_EQ(prompts.messages, std::vector<QString>{"Entry must be an integer."});
        EXPECT_EQ(dialog.focusWidget(), dialog.deNI());

        EXPECT_FALSE(c.by_close ? dialog.close() : dialog.FormDeactivate());
        EXPECT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(dialog.focusWidget(), dialog.deNI());
        // Typing again is a new entry, judged afresh.
        Type(dialog.deNI(), "2.5");
        EXPECT_FALSE(c.by_close ? dialog.close() : dialog.FormDeactivate());
        EXPECT_EQ(prompts.messages.size(), 2u);
    }
}

TEST_F(InputDialogTest, AValueReplacedByItsBoundIsAcceptedWithoutASecondMessage) {
    TDlgProp dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    Type(dialog.deNI(), "400");
    QTest::keyClick(dialog.deNI(), Qt::Key_Tab);
    EXPECT_EQ(dialog.deNI()->text(), "300");
    EXPECT_EQ(prompts.messages, std::vector<QString>{"Entry must be less than or equal to 300"});

    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.model.Increments, 300);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// As in the main window: clicking into another child window leaves the field, whose check runs;
// a refusal is shown once per attempt, the dialog stays the active child window and keeps the
// focus; an accepted entry lets the other window become active, which stores the dialog.
TEST_F(InputDialogTest, LeavingForAnotherChildWindowShowsTheRefusalOnce) {
    host.model.Increments = 80;
    QMdiArea area;
    area.resize(1200, 800);
    auto* dialog = new TDlgProp(host);
    QMdiSubWindow* dialog_window = area.addSubWindow(dialog, TInputDialog::SubWindowFlags());
    auto* other = new QLineEdit;
    QMdiSubWindow* other_window = area.addSubWindow(other);
    other_window->move(700, 0);
    std::vector<bool> deactivations;
    QMdiSubWindow* active = nullptr;
    QObject::connect(&area, &QMdiArea::subWindowActivated, [&](QMdiSubWindow* window) {
        if (active == dialog_window && window != dialog_window) {
            const bool accepted = dialog->FormDeactivate();
            deactivations.push_back(accepted);
            if (!accepted) {
                area.setActiveSubWindow(dialog_window);  // back to the front
            }
        }
        active = window;
        if (window == dialog_window) {
            dialog->FormActivate();
        }
    });
    ASSERT_TRUE(ShowActive(area));
    area.setActiveSubWindow(dialog_window);
    Type(dialog->deNI(), "abc");
    deactivations.clear();

    // Each attempt to leave shows the refusal once, and the dialog keeps the focus.
    QTest::mouseClick(other, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompts.messages, std::vector<QString>{"Entry must be a valid integer."});
    QTest::mouseClick(other_window, Qt::LeftButton, {}, QPoint(60, 8));  // its title bar
    QApplication::processEvents();
    EXPECT_EQ(prompts.messages.size(), 2u);
    for (bool accepted : deactivations) {
        EXPECT_FALSE(accepted);
    }
    EXPECT_EQ(area.activeSubWindow(), dialog_window);
    EXPECT_EQ(QApplication::focusWidget(), dialog->deNI());
    EXPECT_EQ(dialog->deNI()->text(), "abc");
    EXPECT_EQ(host.model.Increments, 80);

    Type(dialog->deNI(), "60");
    QTest::mouseClick(other, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), other_window);
    ASSERT_FALSE(deactivations.empty());
    EXPECT_TRUE(deactivations.back());
    EXPECT_EQ(host.model.Increments, 60);
    EXPECT_EQ(prompts.messages.size(), 2u);
}

// A dialog left open while New replaced the problem, closed without being used again, must not
// write the previous problem's values into the new one.
TEST_F(InputDialogTest, FieldsTheUserDidNotChangeAreNotWrittenBack) {
    host.model.FreeHeight = 360;
    host.model.PressureWidth = 48;
    TdlgCSD dialog(host);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.FormActivate();
    Type(dialog.deWidth(), "60");
    EXPECT_TRUE(dialog.FormDeactivate());
    EXPECT_EQ(host.model.PressureWidth, 60);

    host.model.Create();
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(host.model.FreeHeight, 0);
    EXPECT_EQ(host.model.PressureWidth, 0);
}

TEST_F(InputDialogTest, DialogsAreFixedSizeChildWindowsWithAMinimizeBox) {
    const Qt::WindowFlags flags = TInputDialog::SubWindowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    QMdiArea area;
    area.resize(1400, 900);
    auto* dialog = new TdlgCSD(host);
    QMdiSubWindow* window = area.addSubWindow(dialog, flags);
    ASSERT_TRUE(ShowActive(area));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const QSize before = window->size();
    // Dragging the child window's bottom-right corner leaves it as it was.
    const QPoint corner(window->width() - 2, window->height() - 2);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    send(QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, corner + QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->size(), before);

    // A change of units changes the labels' length: the child window follows the dialog.
    host.model.SetUnits(2);
    dialog->LoadFields();
    QApplication::processEvents();
    EXPECT_EQ(window->widget()->size(), dialog->maximumSize());
    EXPECT_GE(window->width(), dialog->width());
}

}  // namespace
