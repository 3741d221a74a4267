#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ui {

// A paper source of a printer: the bin number forms store and the name users see.
struct PrinterTray {
    int bin = 0;
    QString name;
};

QStringList printerNames();
// Empty when the workstation has no printer.
QString defaultPrinterName();
// The printer's paper sources as its driver reports them; empty when it reports none, when
// the printer is unknown or when the print system cannot be reached. Bins numbered 1000 or
// more are not offered.
std::vector<PrinterTray> printerTrays(const QString &printer);
// The bin number of a driver's source keyword ("auto", "manual", "tray-2", ...): the numbers
// forms kept on the earlier platform for the common sources, 256 and up for the others.
int binNumber(const QString &keyword, int position);

} // namespace ui
