// The platform's printer list, print dialog and page set-up dialog.
#include "PrinterSeam.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

TPrinting WithPlatformPrinting(TPrinting printing) {
    // Only empty members are filled, so a caller that answers some questions keeps its answers and
    // gets the platform's for the rest.
    if (!printing.printers_available) {
        printing.printers_available = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    }
    if (!printing.choose_printer) {
        printing.choose_printer = [](QPrinter& printer, QWidget* parent) {
            QPrintDialog dialog(&printer, parent);
            // Each dialog reports true only when the user accepts it, so a cancel gives the caller
            // a false to stop on.
            return dialog.exec() == QDialog::Accepted;
        };
    }
    if (!printing.setup_page) {
        printing.setup_page = [](QPrinter& printer, QWidget* parent) {
            QPageSetupDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        };
    }
    return printing;
}
