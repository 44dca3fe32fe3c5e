// The numeric field: exit check, normal form, bounds, integer and hexadecimal modes, label.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLabel>
#include <QTest>
#include <limits>

#include "NumberFormat.h"
#include "TDataEdit.h"
#include "test_support.h"

namespace {

// Collects the messages the field would show in its information box.
class DataEditTest : public ::testing::Test {
  protected:
    // The handler is set on the class, not on one field, so it outlives every field. Its lambda
    // captures this, which is why TearDown clears it before the fixture goes away.
    void SetUp() override {
        TestApplication();
        TDataEdit::SetMessageHandler(
            [this](QWidget*, const QString& message) { messages.push_back(message); });
    }
    void TearDown() override { TDataEdit::SetMessageHandler(nullptr); }

    // The locale's form of a number written with a full stop.
    static QString Local(const char* text) {
        // Every full stop is replaced, including one that ends an expected message.
        QString s = text;
        s.replace(u'.', LocaleDecimalSeparator());
        return s;
    }

    std::vector<QString> messages;
};

// A new field shows 0 in unit system 1, and its limits span the whole long double range, so
// nothing is clamped until a bound is set.
TEST_F(DataEditTest, StartsWithZeroAndUnboundedLimits) {
    TDataEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.Units(), 1);
    EXPECT_EQ(edit.MaxVal(), std::numeric_limits<long double>::max());
    EXPECT_EQ(edit.MinVal(), std::numeric_limits<long double>::lowest());
}

// Each case sets the bounds, then the integer flag, then the text, and commits. The expected text
// shows three outcomes. An accepted expression is rewritten to its value, so 1/4 becomes 0.25. A
// value outside the bounds is replaced by the nearer bound and still refused. Any other refusal
// leaves the typed text as it stood.
TEST_F(DataEditTest, ExitCheck) {
    const struct {
        const char* name;
        bool integer_only;
        long double min;
        long double max;
        const char* typed;
        const char* shown;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"quarter", false, -1e9L, 1e9L, "1/4", "0.25", nullptr},
        {"product", true, -1e9L, 1e9L, "3*2", "6", nullptr},
        {"above maximum", false, 0, 10, "12", "10", "Entry must be less than or equal to 10"},
        {"below minimum", false, 0.5L, 10, "-1", "0.5",
         "Entry must be greater than or equal to 0.5"},
        {"fraction", true, -1e9L, 1e9L, "2.5", "2.5", "Entry must be an integer."},
        {"not a number, integer", true, -1e9L, 1e9L, "abc", "abc",
         "Entry must be a valid integer."},
        {"not a number", false, -1e9L, 1e9L, "abc", "abc",
         "Entry could not be evaluated:\rinvalid character(s) in expression"},
        {"blank", false, -1e9L, 1e9L, "", "",
         "Entry could not be evaluated:\rentry cannot be blank"},
        {"division by zero", false, -1e9L, 1e9L, "1/0", "1/0", "Division by zero."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        TDataEdit edit;
        edit.SetMaxVal(c.max);
        edit.SetMinVal(c.min);
        edit.SetIntegerOnly(c.integer_only);
        edit.setText(Local(c.typed));
        EXPECT_EQ(edit.Commit(), c.message == nullptr);
        // IsValid must agree with what Commit just returned, for acceptance and refusal alike.
        EXPECT_EQ(edit.IsValid(), c.message == nullptr);
        EXPECT_EQ(edit.text(), Local(c.shown));
        if (c.message) {
            // ASSERT rather than EXPECT, so messages[0] is never read from an empty vector.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], Local(c.message));
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

// Return commits the same way Commit does and then selects the rewritten text, so the next
// keystroke replaces it.
TEST_F(DataEditTest, EnterRewritesAndSelectsTheText) {
    TDataEdit edit;
    edit.setText(Local("1/4"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), Local("0.25"));
    EXPECT_EQ(edit.selectedText(), Local("0.25"));
    EXPECT_TRUE(edit.IsValid());
}

TEST_F(DataEditTest, AnOperatorTypedOverTheSelectedValueExtendsIt) {
    TDataEdit edit;
    edit.setText("5");
    edit.selectAll();
    QTest::keyClicks(&edit, "*2");
    EXPECT_EQ(edit.text(), "5*2");
    edit.selectAll();
    QTest::keyClicks(&edit, "7");  // a digit replaces the selection as usual
    EXPECT_EQ(edit.text(), "7");
}

// A focus loss caused by another window becoming active leaves 2+2 unevaluated; a focus loss
// caused by tabbing commits it to 4.
TEST_F(DataEditTest, LeavingForAnotherControlChecksButLosingTheWindowDoesNot) {
    TDataEdit edit;
    edit.setText("2+2");
    QFocusEvent window_lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&edit, &window_lost);
    EXPECT_EQ(edit.text(), "2+2");
    QFocusEvent tabbed_away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &tabbed_away);
    EXPECT_EQ(edit.text(), "4");
}

// Traced: 50 is lowered to the new maximum 10, and a minimum of 20 above that maximum is stored as
// 10. After a minimum of 0, a maximum of −5 is stored as 0 and the value follows to 0. With bounds
// 2 … 100, SetNumber(−3) shows 2 and SetNumber(123) shows 100.
TEST_F(DataEditTest, BoundsAndNumber) {
    TDataEdit edit;
    edit.SetNumber(50);
    EXPECT_EQ(edit.text(), "50");
    edit.SetMaxVal(10);  // the current value is lowered to the new maximum
    EXPECT_EQ(edit.text(), "10");
    edit.SetMinVal(20);  // a minimum above the maximum becomes the maximum
    EXPECT_EQ(edit.MinVal(), 10);
    edit.SetMinVal(0);
    edit.SetMaxVal(-5);  // a maximum below the minimum becomes the minimum
    EXPECT_EQ(edit.MaxVal(), 0);
    EXPECT_EQ(edit.text(), "0");
    edit.SetMinVal(-5);
    edit.SetMaxVal(100);
    edit.SetMinVal(7);  // a minimum above the current value raises the value to it
    EXPECT_EQ(edit.text(), "7");
    edit.SetMinVal(2);  // a lower minimum leaves the value
    EXPECT_EQ(edit.text(), "7");
    edit.SetNumber(-3);
    EXPECT_EQ(edit.text(), "2");
    edit.SetNumber(123);
    EXPECT_EQ(edit.text(), "100");
    EXPECT_EQ(edit.Number(), 100);

    // Integer mode narrows the stored bounds to the 32-bit range. A maximum of 1E12 becomes
    // 2147483647, and the unbounded minimum becomes −2147483648.
    TDataEdit integer;
    integer.SetMaxVal(1e12L);
    integer.SetIntegerOnly(true);  // re-applies the bounds in the 32-bit range
    EXPECT_EQ(integer.MaxVal(), 2147483647.0L);
    EXPECT_EQ(integer.MinVal(), -2147483648.0L);

    // Between BeginLoading and EndLoading the bounds are not checked against each other. The test
    // expects EndLoading to leave the crossed pair 5 > 1 as stored.
    TDataEdit loading;
    loading.BeginLoading();
    loading.SetMinVal(5);
    loading.SetMaxVal(1);  // stored unchanged while loading
    loading.EndLoading();
    EXPECT_EQ(loading.MaxVal(), 1);
    EXPECT_EQ(loading.MinVal(), 5);
}

// Expected forms: at least four hexadecimal digits after $, padded with zeros, so 31 gives $001F.
// The fraction is dropped, so 2.5 gives $0002. More digits appear when needed, so 65536 gives
// $10000. A negative value shows as its 32-bit two's complement, so −1 gives $FFFFFFFF.
TEST_F(DataEditTest, HexadecimalNormalForm) {
    TDataEdit edit;
    edit.SetHex(true);
    const struct {
        long double value;
        const char* shown;
    } cases[] = {{31, "$001F"}, {2.5L, "$0002"}, {65536, "$10000"}, {-1, "$FFFFFFFF"}};
    for (const auto& c : cases) {
        edit.SetNumber(c.value);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_TRUE(edit.Commit());  // the normal form reads back to the same value
        EXPECT_EQ(edit.text(), c.shown);
    }
}

// With the units string F/L2^2, system 1 shows lbs/ft^2 and system 2 shows kN/m^2. System 9 is
// clamped to 3, which shows the placeholder string itself, and 0 is raised to 1. The label's
// enabled state follows the field's.
TEST_F(DataEditTest, LabelShowsCaptionAndUnitsOfTheSystem) {
    QLabel label;
    TDataEdit edit;
    edit.SetEditLabel(&label);
    EXPECT_EQ(label.buddy(), &edit);
    edit.SetCaption("Cohesion");
    EXPECT_EQ(label.text(), "Cohesion");
    edit.SetUnitsString("F/L2^2");
    EXPECT_EQ(label.text(), "Cohesion (lbs/ft^2)");
    edit.SetUnits(2);
    EXPECT_EQ(label.text(), "Cohesion (kN/m^2)");
    edit.SetUnits(9);
    EXPECT_EQ(edit.Units(), 3);
    EXPECT_EQ(label.text(), "Cohesion (F/L2^2)");
    edit.SetUnits(0);
    EXPECT_EQ(edit.Units(), 1);

    edit.setEnabled(false);
    EXPECT_FALSE(label.isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(label.isEnabled());
}

}  // namespace
