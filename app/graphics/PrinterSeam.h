// How the graph windows and the side view reach a printer: whether one exists, the print dialog
// and the page set-up dialog. The tests answer them and print to a PDF file; by default they are
// the platform's own.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

struct TPrinting {
    std::function<bool()> printers_available;
    std::function<bool(QPrinter& printer, QWidget* parent)> choose_printer;
    std::function<bool(QPrinter& printer, QWidget* parent)> setup_page;
};

// `printing` with every empty member replaced by the platform's own.
TPrinting WithPlatformPrinting(TPrinting printing);
