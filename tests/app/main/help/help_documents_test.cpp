// The help documents: shipped as resources exactly as they lie in docs/, every link between and
// within them leads somewhere, and the example files they name exist.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "HelpDocuments.h"
#include "help_test_support.h"

namespace {

// Pairs a help document with the file name its URL must end in.
struct NamedDocument {
    THelpDocument which;
    const char* file;
};

// These three documents are checked for shipping, links and example files.
const NamedDocument kDocuments[] = {
    {THelpDocument::Contents, "contents.md"},
    {THelpDocument::UsersManual, "users-guide.md"},
    {THelpDocument::TechnicalManual, "technical-guide.md"},
};

QString MarkdownText(const QUrl& url) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : QLatin1Char(':') + url.path();
    return QString::fromUtf8(ReadAll(path));
}

// The targets of the Markdown links [text](target) outside code: fenced blocks and indented code
// lines are skipped, and so are code spans.
std::vector<QString> LinkTargets(const QString& markdown) {
    // The target may hold no ")" and no whitespace, so a link with a title or a blank in its
    // target is not captured.
    static const QRegularExpression link(QStringLiteral(R"(\[[^\]]*\]\(([^)\s]+)\))"));
    static const QRegularExpression code_span(QStringLiteral("`[^`]*`"));
    std::vector<QString> targets;
    bool fenced = false;
    for (QString line : markdown.split(QLatin1Char('\n'))) {
        // A ``` line opens or closes a fence and is itself skipped. Only four leading spaces count
        // as indented code.
        if (line.trimmed().startsWith(QStringLiteral("```"))) {
            fenced = !fenced;
            continue;
        }
        if (fenced || line.startsWith(QStringLiteral("    "))) {
            continue;
        }
        // Code spans are removed before matching, so `[x](d.md)` yields no target.
        line.remove(code_span);
        for (auto it = link.globalMatch(line); it.hasNext();) {
            targets.push_back(it.next().captured(1));
        }
    }
    return targets;
}

bool DocumentExists(const QUrl& url) {
    return QFile::exists(url.isLocalFile() ? url.toLocalFile() : QLatin1Char(':') + url.path());
}

// Every relative link of `document` that leads to no document, or to a heading its target does
// not have, as "document: target".
std::vector<QString> BrokenLinks(const QUrl& document) {
    // Parsed documents are cached by file without fragment, so many heading links into one
    // document parse it once.
    std::map<QUrl, std::unique_ptr<QTextDocument>> loaded;  // each target loaded once
    std::vector<QString> broken;
    for (const QString& target : LinkTargets(MarkdownText(document))) {
        const QUrl link(target);
        // Any scheme, not just http, marks a link as outside the help. "b.md" and "#x" have none.
        if (!link.scheme().isEmpty()) {
            continue;  // a web address: not part of the help
        }
        // A bare "#first-page" resolves to the document itself with that fragment.
        const QUrl resolved = document.resolved(link);
        const QUrl file = resolved.adjusted(QUrl::RemoveFragment);
        bool ok = DocumentExists(file);
        if (ok && resolved.hasFragment()) {
            // The first lookup inserts an empty pointer, which is filled below.
            std::unique_ptr<QTextDocument>& text = loaded[file];
            if (!text) {
                text = std::make_unique<QTextDocument>();
                LoadHelpDocument(*text, file);
            }
            // A link without a fragment only needs its file to exist. A link with one also needs a
            // matching heading anchor.
            ok = HasAnchor(*text, resolved.fragment());
        }
        if (!ok) {
            // The target is reported as written, not resolved, for example "a.md: c.md".
            broken.push_back(document.fileName() + QStringLiteral(": ") + target);
        }
    }
    return broken;
}

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper. The file is closed when the QFile
    // goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

}  // namespace

// The list of shipped resources must equal the *.md files in docs/. Each of the three documents
// must match its source byte for byte, start with a level-one heading and hold more than 500
// characters.
TEST(HelpDocuments, ShipTheRepositoryDocumentsUnchanged) {
    TestApplication();
    const QStringList on_disk =
        QDir(SourcePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}, QDir::Files);
    const QStringList shipped = QDir(QStringLiteral(":/help")).entryList(QDir::Files);
    EXPECT_EQ(shipped, on_disk);

    for (const NamedDocument& d : kDocuments) {
        SCOPED_TRACE(d.file);
        const QUrl url = HelpDocumentUrl(d.which);
        EXPECT_EQ(url.fileName(), QString::fromLatin1(d.file));
        const QByteArray resource = ReadAll(QLatin1Char(':') + url.path());
        EXPECT_FALSE(resource.isEmpty());
        EXPECT_EQ(resource, ReadAll(SourcePath(QStringLiteral("docs/") + d.file)));

        QTextDocument document;
        ASSERT_TRUE(LoadHelpDocument(document, url));
        EXPECT_EQ(document.begin().blockFormat().headingLevel(), 1);
        EXPECT_GT(document.characterCount(), 500);
    }
}

// Anchors are lower-cased, blanks become hyphens, and punctuation is dropped. For example, "&"
// vanishes between two blanks and leaves "--". Underscores, digits and non-ASCII letters are kept,
// and outer blanks are trimmed first.
TEST(HelpDocuments, AnchorHeadingsAsMarkdownRenderersOnTheWebDo) {
    struct Case {
        const char* heading;
        const char* anchor;
    };
    const Case cases[] = {
        {"What KORVAL does", "what-korval-does"},
        {"Lateral & Rotational Springs", "lateral--rotational-springs"},
        {"The report's outcome lines", "the-reports-outcome-lines"},
        {"Worked example: cantilever sheet pile in sand",
         "worked-example-cantilever-sheet-pile-in-sand"},
        {"p-y curves", "p-y-curves"},
        {"Silt (c-φ soil)", "silt-c-φ-soil"},
        {"Moment–EI curves", "momentei-curves"},
        {"snake_case and 2 digits", "snake_case-and-2-digits"},
        {"  Surrounded by blanks ", "surrounded-by-blanks"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadingAnchor(QString::fromUtf8(c.heading)), QString::fromUtf8(c.anchor))
            << c.heading;
    }
}

// Repeats of a heading get -1, -2 and so on, counted in order. A failed load returns false and
// leaves the document empty, even though it held page.md before.
TEST(HelpDocuments, RepeatedHeadingsAndMissingDocuments) {
    TestApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("page.md")),
              "# Page\n\n## Notes\n\ntext\n\n## Notes\n\nmore\n\n## Notes\n");
    QTextDocument document;
    ASSERT_TRUE(
        LoadHelpDocument(document, QUrl::fromLocalFile(dir.filePath(QStringLiteral("page.md")))));
    for (const char* anchor : {"page", "notes", "notes-1", "notes-2"}) {
        EXPECT_TRUE(HasAnchor(document, QString::fromLatin1(anchor))) << anchor;
    }
    EXPECT_FALSE(HasAnchor(document, QStringLiteral("notes-3")));

    EXPECT_FALSE(
        LoadHelpDocument(document, QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.md")))));
    EXPECT_FALSE(LoadHelpDocument(document, QUrl(QStringLiteral("qrc:/help/none.md"))));
    EXPECT_TRUE(document.isEmpty());
}

// The first block of every cell holds the cell's text, whether the table follows indented code or
// a paragraph. Only tables that are direct children of the root frame are read.
TEST(HelpDocuments, TableCellsStartWithTheirText) {
    TestApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A table right after an indented code block, and one after a paragraph.
    WriteFile(dir.filePath(QStringLiteral("tables.md")),
              "# Tables\n\n    y = a + b\n\n| Coefficient | Value |\n|---|---|\n| a | 1 |\n\n"
              "Text.\n\n| Column | Meaning |\n|---|---|\n| b | 2 |\n");
    QTextDocument document;
    ASSERT_TRUE(
        LoadHelpDocument(document, QUrl::fromLocalFile(dir.filePath(QStringLiteral("tables.md")))));
    std::vector<QString> first_lines;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    first_lines.push_back(
                        table->cellAt(row, column).firstCursorPosition().block().text());
                }
            }
        }
    }
    const std::vector<QString> expected = {
        QStringLiteral("Coefficient"), QStringLiteral("Value"),  QStringLiteral("a"),
        QStringLiteral("1"),           QStringLiteral("Column"), QStringLiteral("Meaning"),
        QStringLiteral("b"),           QStringLiteral("2"),
    };
    EXPECT_EQ(first_lines, expected);
}

// The link check itself must see what is broken, or its verdict on the real documents is empty.
TEST(HelpDocuments, LinkCheckFindsMissingDocumentsAndHeadings) {
    TestApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("b.md")), "# Other page\n\n## Present part\n");
    WriteFile(dir.filePath(QStringLiteral("a.md")),
              "# First page\n\n"
              "[fine](b.md) [fine too](b.md#present-part) [here](#first-page)\n"
              "[no heading](b.md#absent-part) [no page](c.md) [not here](#second-page)\n"
              "[web](https://example.org/x) `[in code](d.md)`\n\n"
              "    [indented code](e.md)\n");
    const std::vector<QString> expected = {
        QStringLiteral("a.md: b.md#absent-part"),
        QStringLiteral("a.md: c.md"),
        QStringLiteral("a.md: #second-page"),
    };
    EXPECT_EQ(BrokenLinks(QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.md")))), expected);
}

TEST(HelpDocuments, EveryLinkLeadsToADocumentAndHeading) {
    TestApplication();
    for (const NamedDocument& d : kDocuments) {
        // Broken links are joined into the failure message, so one run names them all.
        const std::vector<QString> broken = BrokenLinks(HelpDocumentUrl(d.which));
        EXPECT_TRUE(broken.empty())
            << QStringList(broken.begin(), broken.end()).join(QStringLiteral(", ")).toStdString();
    }
    const std::vector<QString> contents =
        LinkTargets(MarkdownText(HelpDocumentUrl(THelpDocument::Contents)));
    // startsWith accepts a link to either guide with or without a fragment.
    for (const char* guide : {"users-guide.md", "technical-guide.md"}) {
        const bool linked = std::any_of(contents.begin(), contents.end(), [&](const QString& t) {
            return t.startsWith(QString::fromLatin1(guide));
        });
        EXPECT_TRUE(linked) << "the contents page does not link to " << guide;
    }
}

TEST(HelpDocuments, ExampleFilesNamedInTheGuidesExist) {
    // The pattern stops at the first character outside [A-Za-z0-9_.-], but it takes trailing full
    // stops along with the name.
    static const QRegularExpression example_file(QStringLiteral(R"(examples/[A-Za-z0-9_.\-]+)"));
    int data_files = 0;
    for (const NamedDocument& d : kDocuments) {
        const QString text =
            QString::fromUtf8(ReadAll(SourcePath(QStringLiteral("docs/") + d.file)));
        for (auto it = example_file.globalMatch(text); it.hasNext();) {
            QString name = it.next().captured(0);
            while (name.endsWith(QLatin1Char('.'))) {
                name.chop(1);  // a full stop ending the sentence
            }
            EXPECT_TRUE(QFile::exists(SourcePath(name)))
                << d.file << " names " << name.toStdString();
            data_files += name.endsWith(QStringLiteral(".kv4d")) ? 1 : 0;
        }
    }
    // At least one named example must be a .kv4d data file.
    EXPECT_GE(data_files, 1) << "the worked examples name no data file";
}
