// The program's file-dialog filters in Qt's form: patterns in brackets, "*.*" as "*" (Qt's "*.*"
// would hide every file without a dot), several patterns separated by blanks.
#include <gtest/gtest.h>

#include "UserPrompts.h"

namespace {

TEST(UserPromptsTest, FiltersTakeQtsFormAndAllFilesMatchesNamesWithoutADot) {
    EXPECT_EQ(UserPrompts::QtFilters(QStringLiteral(
                  "KORVAL 2013 (*.kv4d)|*.kv4d|KORVAL 3.0 (*.kvd)|*.kvd|KORVAL 2.0 (*.kvd)|*.kvd|"
                  "All Files (*.*)|*.*")),
              QStringList({"KORVAL 2013 (*.kv4d)", "KORVAL 3.0 (*.kvd)", "KORVAL 2.0 (*.kvd)",
                           "All Files (*)"}));
    EXPECT_EQ(UserPrompts::QtFilters(QStringLiteral("Programs|*.exe;*.com|All Files (*.*)|*.*")),
              QStringList({"Programs (*.exe *.com)", "All Files (*)"}));
    EXPECT_TRUE(UserPrompts::QtFilters(QString()).isEmpty());
}

}  // namespace
