// Binding the engine library and the files of a run: missing, damaged and entry-less libraries,
// the names file, the private run folder and the text-editor command line.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AnalysisFiles.h"
#include "TDynamicLibrary.h"
#include "TextEditor.h"
#include "main_test_support.h"

namespace {

// The build folder is fixed at compile time. The engine library and the test library without the
// entry are looked up there.
QString BuildFolder() {
    return QStringLiteral(KORVAL_BINARY_DIR);
}

// Open tells failures apart by exception type. A missing file raises EFileNotFoundError. A file
// that exists but does not load raises EInitError. After a failed Open, GetProc throws
// EDLLNotOpenError rather than returning null.
TEST(DynamicLibraryTest, TellsAMissingFileFromOneThatDoesNotLoad) {
    TestApplication();
    TestFolder folder;
    TDynamicLibrary missing(folder.File(QStringLiteral("KORVAL2013_DLL.so")));
    try {
        missing.Open();
        FAIL() << "a missing library opened";
    } catch (const EFileNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Library could not be located");
    }
    QFile damaged(folder.File(QStringLiteral("damaged.so")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Plain text makes the file exist, so the failure comes from loading it rather than from
    // locating it.
    damaged.write("not a shared library\n");
    damaged.close();
    TDynamicLibrary broken(damaged.fileName());
    try {
        broken.Open();
        FAIL() << "a damaged library opened";
    } catch (const EInitError& error) {
        EXPECT_STREQ(error.what(), "Library failed to properly initialize");
    }
    EXPECT_FALSE(broken.IsOpen());
    try {
        broken.GetProc("_IKORVAL");
        FAIL() << "an entry was found in a library that is not open";
    } catch (const EDLLNotOpenError& error) {
        EXPECT_STREQ(error.what(), "Library is not open");
    }
}

// On an open library, GetProc returns null for an absent entry instead of throwing. Both spellings
// of the engine entry resolve.
TEST(DynamicLibraryTest, FindsTheEngineEntryAndNoEntryInAnotherLibrary) {
    TDynamicLibrary engine(EngineLibraryFile(BuildFolder()));
    engine.Open();
    ASSERT_TRUE(engine.IsOpen());
    EXPECT_NE(engine.GetProc("_IKORVAL"), nullptr);
    EXPECT_NE(engine.GetProc("IKORVAL"), nullptr);
    EXPECT_EQ(engine.GetProc("NoSuchEntry"), nullptr);
    engine.SetFileName(QStringLiteral("elsewhere"));  // closes first
    EXPECT_FALSE(engine.IsOpen());

    // A library built without the engine entry opens normally but yields no entry.
    TDynamicLibrary other(
        QDir(BuildFolder()).filePath(QStringLiteral("tests/korval_test_no_entry.so")));
    other.Open();
    EXPECT_EQ(other.GetProc("_IKORVAL"), nullptr);
}

// WriteNamesFile returns an empty string on success. QDir name filters ignore case by default, so
// a listing that holds exactly "names.dat" proves the old upper-case file is gone. The file holds
// four absolute paths: the data file's base name with .kv4d, .kv4o, .kv4p and .kv4r.
TEST(AnalysisFilesTest, NamesFileHoldsTheFourAbsolutePathsAndIsDeletedInAnyCase) {
    TestApplication();
    TestFolder folder;
    const QString data = folder.File(QStringLiteral("jobs/My Wall.kv4d"));
    // An old names file of another spelling must not survive next to the new one.
    QFile old(folder.File(QStringLiteral("NAMES.DAT")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_EQ(WriteNamesFile(folder.Path(), data), QString());
    const QStringList entries = QDir(folder.Path()).entryList({"names.dat"}, QDir::Files);
    ASSERT_EQ(entries, QStringList({"names.dat"}));
    QFile names(folder.File(QStringLiteral("names.dat")));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(names.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString base = folder.File(QStringLiteral("jobs/My Wall"));
    EXPECT_EQ(lines, QStringList({base + ".kv4d", base + ".kv4o", base + ".kv4p", base + ".kv4r"}));
    names.close();
    DeleteNamesFile(folder.Path());
    EXPECT_TRUE(QDir(folder.Path()).entryList({"names.dat"}, QDir::Files).isEmpty());

    // OutputFile replaces only the suffix of the file name, so the dot in "b.c" is kept. A name
    // without a suffix gets one appended.
    EXPECT_EQ(OutputFile(QStringLiteral("/a/b.c/wall.kv4d"), QStringLiteral(".kv4o")),
              QStringLiteral("/a/b.c/wall.kv4o"));
    EXPECT_EQ(OutputFile(QStringLiteral("/a/wall"), QStringLiteral(".st2")),
              QStringLiteral("/a/wall.st2"));
}

// While TPrivateRunFolder lives, its folder is the current directory, so a relative file name
// lands inside it. On destruction the previous current path is restored, and the folder is removed
// together with the file written into it.
TEST(AnalysisFilesTest, PrivateFolderIsCurrentWhileItLivesAndGoneAfterwards) {
    TestApplication();
    TestFolder folder;
    const QString before = QDir::currentPath();
    QString inside;
    {
        TPrivateRunFolder run;
        ASSERT_TRUE(run.IsValid()) << run.ErrorText().toStdString();
        inside = run.Path();
        EXPECT_EQ(QDir::currentPath(), QFileInfo(inside).canonicalFilePath());
        // The QFile is declared after the run folder, so it is closed before the folder is
        // removed.
        QFile scratch(QStringLiteral("bmwall.001"));
        ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_FALSE(QFileInfo::exists(inside));
}

// The file path is quoted because it contains a blank. Starting fails for a program that does not
// exist and for an empty program name. "true" exits at once, so success only means it started.
TEST(TextEditorTest, CommandLineQuotesTheFileAndAnEditorThatCannotStartFails) {
    EXPECT_EQ(EditorCommandLine(QStringLiteral("/usr/bin/gedit"), QStringLiteral("/a b/w.kv4o")),
              QStringLiteral("/usr/bin/gedit \"/a b/w.kv4o\""));
    EXPECT_FALSE(StartTextEditor(QStringLiteral("/no/such/editor"), QStringLiteral("/tmp/x")));
    EXPECT_FALSE(StartTextEditor(QString(), QStringLiteral("/tmp/x")));
    EXPECT_TRUE(StartTextEditor(QStringLiteral("true"), QStringLiteral("/tmp/x")));
}

}  // namespace
