// The Help menu: KORVAL's own guides in the help window, and the version of this program.
#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

#include "THelpWindow.h"
#include "TMainForm.h"
#include "UserPrompts.h"

namespace {

QString VersionText() {
    return QStringLiteral("KORVAL 2013, version " KORVAL_VERSION ", built " __DATE__);
}

}  // namespace

void TMainForm::ShowHelp(int document) {
    THelpWindow::ShowDocument(static_cast<THelpDocument>(document), this);
}

void TMainForm::CheckforUpdates1Click() {
    // The update page of an installation is set when it is built; it is asked with the version
    // and build date so that it can tell whether a newer program exists.
    const QString page = QStringLiteral(KORVAL_UPDATE_URL);
    if (page.isEmpty()) {
        UserPrompts::Information(
            this,
            VersionText() + QStringLiteral(".\rNo update page is set for this installation."));
        return;
    }
    QUrl url(page);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("version"), QStringLiteral(KORVAL_VERSION));
    query.addQueryItem(QStringLiteral("date"), QStringLiteral(__DATE__));
    url.setQuery(query);
    UserPrompts::Information(this, VersionText() + u'.');
    QDesktopServices::openUrl(url);
}
