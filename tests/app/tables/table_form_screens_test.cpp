// Pictures of the table editor windows for a person to look at (not run by default):
//   QT_QPA_PLATFORM=offscreen build/tests/test_app_tables --gtest_also_run_disabled_tests
//   --gtest_filter='TableFormScreens.*'   (PNG files in $KORVAL_SHOTS, default the temp folder)
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QThread>

#include "TProblemTables.h"
#include "TStringGrid.h"
#include "TTableForm.h"
#include "test_support.h"

namespace {

// Uses the folder named by KORVAL_SHOTS, or the temp folder when the variable is unset, and
// creates it so every save below has a place to write.
QString ShotsFolder() {
    const QString folder = qEnvironmentVariable("KORVAL_SHOTS", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// The cast yields null when the table's editor is not a TTableForm; Grab asserts on that, and the
// nested-window branch below checks it.
TTableForm* Form(TGridTable& table) {
    return dynamic_cast<TTableForm*>(table.Editor());
}

// Pending events are processed first so layout and painting settle before the capture; a failing
// ASSERT_NE returns from this helper only, and the test goes on.
void Grab(TGridTable& table, const QString& name) {
    QCoreApplication::processEvents();
    TTableForm* form = Form(table);
    ASSERT_NE(form, nullptr);
    form->grab().save(ShotsFolder() + u'/' + name + QStringLiteral(".png"));
}

// A stand-in for the pressure diagram: a framed triangle at twice the device pixel ratio.
QImage Diagram() {
    // With the pixel ratio of 2.0 set below, this 360 × 240 image lays out as 180 × 120 logical
    // pixels.
    QImage image(360, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawRect(0, 0, 359, 239);
    painter.drawLine(20, 20, 20, 220);
    painter.drawLine(20, 220, 300, 220);
    painter.drawLine(20, 20, 300, 220);
    painter.end();
    image.setDevicePixelRatio(2.0);
    return image;
}

}  // namespace

TEST(TableFormScreens, DISABLED_Grab) {
    TestApplication();
    // The plain family's editor factory is kept here and put back at the end, where the chart
    // family's factory is also cleared.
    const TTableEditorFactory plain = TGridTable::PlainFamily().editor_factory;
    TTableForm::Install(nullptr);
    {
        // The tables live in this block so they are destroyed before the final flush of deferred
        // deletions.
        TProblemTables tables;
        tables.SetHelpPictures(Diagram(), QImage());

        TGridTable& soil = tables.NewSoil();
        soil.SetRowCount(3);
        soil.Cells(0, 1).SetAsInteger(2);
        soil.Cells(0, 2).SetAsInteger(7);
        soil.Show();
        Grab(soil, QStringLiteral("newsoil"));
        // Cell (2, 0) holds a nested table, which opens its own editor window.
        soil.Cells(2, 0).AsTable()->Show();
        Grab(*soil.Cells(2, 0).AsTable(), QStringLiteral("clay"));
        soil.Cells(2, 2).AsTable()->Show();
        Grab(*soil.Cells(2, 2).AsTable(), QStringLiteral("weakrock"));

        tables.PileSect().SetRowCount(3);
        tables.PileSect().Show();
        Grab(tables.PileSect(), QStringLiteral("pilesect"));

        tables.DistLoad().SetRowCount(15);
        tables.DistLoad().Show();
        Grab(tables.DistLoad(), QStringLiteral("distload"));

        tables.SoilStrength().Show();
        Grab(tables.SoilStrength(), QStringLiteral("soilstrength"));
        tables.PYCurves2().Show();
        Grab(tables.PYCurves2(), QStringLiteral("pycurves2"));

        // Narrowed and lowered by the user: both scroll bars, a drop-down column out of view.
        TTableForm* pile = Form(tables.PileSect());
        // Width 300 and 40 pixels lower; the loop then runs events for about 400 ms so the window
        // can settle to its snapped size before the capture.
        pile->resize(300, pile->height() - 40);
        for (int i = 0; i < 40; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        Grab(tables.PileSect(), QStringLiteral("pilesect-snapped"));
        tables.CloseEditors();
        // Flushing deferred deletions destroys the closed editors now, before the MDI windows are
        // opened for the same tables.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Child windows of the main window's MDI area.
        QMdiArea area;
        area.resize(1100, 520);
        area.show();
        TTableForm::Install(&area);
        soil.Show();
        soil.Cells(2, 1).AsTable()->Show();
        soil.Cells(2, 1).AsTable()->Editor();
        if (TTableForm* nested = Form(*soil.Cells(2, 1).AsTable())) {
            // The nested table's child window is moved to 520, 200 inside the 1100 × 520 area.
            nested->SubWindow()->move(520, 200);
        }
        QCoreApplication::processEvents();
        area.grab().save(ShotsFolder() + QStringLiteral("/mdi.png"));
        tables.CloseEditors();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Installing null again comes before the area is destroyed at the end of the block.
        TTableForm::Install(nullptr);
    }
    // A last flush of deferred deletions clears what the destroyed tables left queued, and then
    // the factories are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TGridTable::PlainFamily().editor_factory = plain;
    TGridTableChart::ChartFamily().editor_factory = {};
}
