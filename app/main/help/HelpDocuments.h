// The help documents shipped with the program (Markdown compiled in as resources) and how one is
// turned into a text document whose headings can be linked to.
#pragma once

#include <QString>
#include <QUrl>

class QTextDocument;

// The documents the Help menu opens.
enum class THelpDocument { Contents, UsersManual, TechnicalManual };

// "qrc:/help/<file>.md" of a document; links between documents are relative to these.
QUrl HelpDocumentUrl(THelpDocument which);

// The anchor of a heading as Markdown renderers on the web make it, so that one link works both
// there and in the help window: lower case, letters, digits, '-' and '_' kept, each blank turned
// into '-', everything else dropped ("Lateral & Rotational Springs" →
// "lateral--rotational-springs").
QString HeadingAnchor(const QString& heading_text);

// Fills `document` with the Markdown resource ("qrc:") or file ("file:") at `url`, its fragment
// ignored: every heading gets its anchor (a repeated heading gets "-1", "-2" … appended), tables
// get ruled cells and code blocks a shaded background. Returns false, leaving the document empty,
// when there is no such document.
bool LoadHelpDocument(QTextDocument& document, const QUrl& url);

// Whether some text of `document` carries the anchor `name`.
bool HasAnchor(const QTextDocument& document, const QString& name);
