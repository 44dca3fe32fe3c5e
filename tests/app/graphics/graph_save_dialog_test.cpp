// The "Save Attributes" dialog: its fields, their defaults and limits, and OK only with entries
// that are accepted.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "../test_application.h"
#include "TDataEdit.h"
#include "TdlgFormat.h"

namespace {

// Each test builds a fresh dialog. Entry messages are collected here instead of being shown, so
// tests can check their text and count.
class SaveAttributes : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApplication();
        // The handler captures the fixture. TearDown removes it so that no later test calls into a
        // destroyed fixture.
        TDataEdit::SetMessageHandler([this](QWidget*, const QString& text) { messages << text; });
    }
    void TearDown() override { TDataEdit::SetMessageHandler(nullptr); }
    QStringList messages;
};

// The defaults of 6 × 4 in at 72 ppi match those of a default picture request. Height and width
// accept fractions down to 2; pixels per inch must be a whole number of at least 10.
TEST_F(SaveAttributes, FieldsDefaultsAndLimits) {
    TdlgFormat dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Attributes"));
    EXPECT_EQ(dialog.HeightEdit()->EditLabel()->text(), QStringLiteral("&Height (in)"));
    EXPECT_EQ(dialog.WidthEdit()->EditLabel()->text(), QStringLiteral("&Width (in)"));
    EXPECT_EQ(dialog.PixelsPerInchEdit()->EditLabel()->text(), QStringLiteral("&Pixels Per Inch"));
    const TPictureRequest initial = dialog.Request();
    EXPECT_EQ(initial.height_inches, 4);
    EXPECT_EQ(initial.width_inches, 6);
    EXPECT_EQ(initial.pixels_per_inch, 72);
    EXPECT_EQ(dialog.HeightEdit()->MinVal(), 2);
    EXPECT_EQ(dialog.WidthEdit()->MinVal(), 2);
    EXPECT_EQ(dialog.PixelsPerInchEdit()->MinVal(), 10);
    EXPECT_TRUE(dialog.PixelsPerInchEdit()->IntegerOnly());
    EXPECT_FALSE(dialog.WidthEdit()->IntegerOnly());
    // The assert on five colour choices comes before the text check, so a wrongly filled box stops
    // here.
    ASSERT_EQ(dialog.Colors()->count(), 5);
    EXPECT_EQ(dialog.Colors()->currentText(), QStringLiteral("16 Colors"));
}

// The width "2*4" is taken as an expression and gives 8. The only message comes from the
// fractional pixels per inch, so the first OK is refused.
TEST_F(SaveAttributes, OkTakesTheEntriesOnlyWhenAllAreAccepted) {
    TdlgFormat dialog;
    dialog.HeightEdit()->setText(QStringLiteral("3.5"));
    dialog.WidthEdit()->setText(QStringLiteral("2*4"));
    dialog.PixelsPerInchEdit()->setText(QStringLiteral("150.5"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Entry must be an integer.")});

    // Once every entry is accepted, OK closes the dialog and Request returns the evaluated values.
    dialog.PixelsPerInchEdit()->setText(QStringLiteral("150"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TPictureRequest request = dialog.Request();
    EXPECT_EQ(request.height_inches, 3.5);
    EXPECT_EQ(request.width_inches, 8);
    EXPECT_EQ(request.pixels_per_inch, 150);
}

// Width 1 is below its minimum of 2. Only the start of the message is checked because the rest of
// its text is not fixed here.
TEST_F(SaveAttributes, AnEntryBelowItsMinimumIsRefused) {
    TdlgFormat dialog;
    dialog.WidthEdit()->setText(QStringLiteral("1"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Entry must be greater than or equal to")));
}

}  // namespace
