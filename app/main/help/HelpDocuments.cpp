// Loading the help documents: Markdown resources turned into text documents with heading anchors
// and a readable table and code style.
#include "HelpDocuments.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Shades from the desktop's palette, so that the text stays readable under a dark theme too.
QColor RuleColour() {
    return QGuiApplication::palette().color(QPalette::Mid);
}

QColor Shade() {
    return QGuiApplication::palette().color(QPalette::AlternateBase);
}

// The resources are addressed as "qrc:" URLs; a local file (a document being written) is read
// the same way.
QString DocumentFileName(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : QLatin1Char(':') + url.path();
}

void AnchorHeadings(QTextDocument& document) {
    QSet<QString> used;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1) {
            continue;
        }
        const QString base = HeadingAnchor(block.text());
        QString anchor = base;
        for (int n = 1; used.contains(anchor); ++n) {
            anchor = base + QLatin1Char('-') + QString::number(n);
        }
        used.insert(anchor);

        QTextCursor cursor(block);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        cursor.mergeCharFormat(format);
    }
}

// The Markdown import puts an empty line at the head of the first cell of a table that follows an
// indented code block; it would push that cell's text below its row's other cells.
void DropLeadingEmptyLines(QTextTable& table) {
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            while (cursor.block().length() == 1 && cursor.position() < cell.lastPosition()) {
                cursor.deleteChar();
            }
        }
    }
}

// The Markdown import gives tables no visible rules, which makes wide tables hard to read.
void RuleTable(QTextTable& table) {
    QTextTableFormat format = table.format();
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(RuleColour());
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    table.setFormat(format);
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCell cell = table.cellAt(0, column);
        QTextTableCellFormat cell_format = cell.format().toTableCellFormat();
        cell_format.setBackground(Shade());
        cell.setFormat(cell_format);
    }
}

void StyleTablesAndCode(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            DropLeadingEmptyLines(*table);
            RuleTable(*table);
        }
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage)) {
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format;
        format.setBackground(Shade());
        format.setLeftMargin(12);
        cursor.mergeBlockFormat(format);
    }
}

}  // namespace

QUrl HelpDocumentUrl(THelpDocument which) {
    switch (which) {
        case THelpDocument::UsersManual:
            return QUrl(QStringLiteral("qrc:/help/users-guide.md"));
        case THelpDocument::TechnicalManual:
            return QUrl(QStringLiteral("qrc:/help/technical-guide.md"));
        case THelpDocument::Contents:
            break;
    }
    return QUrl(QStringLiteral("qrc:/help/contents.md"));
}

QString HeadingAnchor(const QString& heading_text) {
    QString anchor;
    for (const QChar c : heading_text.trimmed().toLower()) {
        if (c == QLatin1Char(' ')) {
            anchor += QLatin1Char('-');
        } else if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('-') ||
                   c == QLatin1Char('_')) {
            anchor += c;
        }
    }
    return anchor;
}

bool LoadHelpDocument(QTextDocument& document, const QUrl& url) {
    document.clear();
    QFile file(DocumentFileName(url));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    document.setMarkdown(QString::fromUtf8(file.readAll()), QTextDocument::MarkdownDialectGitHub);
    AnchorHeadings(document);
    StyleTablesAndCode(document);
    return true;
}

bool HasAnchor(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && format.anchorNames().contains(name)) {
                return true;
            }
        }
    }
    return false;
}
