// TAboutBox: the program's about box — name, version, build date and what the program is for.
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // "Version 2013.4.13", from the version the project is built as.
    static QString VersionText();
    // "Built " and the date this file was compiled, as year-month-day.
    static QString BuildDateText();
};
