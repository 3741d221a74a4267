/*
 * Lists the workstation's printers through Qt. Reads a printer's paper sources from CUPS and turns
 * each driver keyword into a bin number and a display name. The CUPS destination and its info are
 * freed at the end of printerTrays.
 */
#include "printers.h"

#include <QPrinterInfo>

#include <cups/cups.h>

#include <array>
#include <utility>

namespace ui {

QStringList printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

int binNumber(const QString &keyword, int position)
{
    static constexpr std::array<std::pair<const char *, int>, 12> kKnown{{
        {"top", 1}, {"tray-1", 1}, {"bottom", 2}, {"tray-2", 2}, {"middle", 3}, {"tray-3", 3},
        {"manual", 4}, {"envelope", 5}, {"auto", 7}, {"large-capacity", 11}, {"main", 15},
        {"by-pass-tray", 4},
    }};
    // Keywords are matched exactly and case-sensitively. Several keywords share a bin, so "tray-1"
    // and "top" both give 1.
    for (const auto &[name, bin] : kKnown)
        if (keyword == QLatin1String(name))
            return bin;
    // An unknown keyword at index 5 of the driver's list gives 261.
    return 256 + position;
}

std::vector<PrinterTray> printerTrays(const QString &printer)
{
    std::vector<PrinterTray> trays;
    const QByteArray name = printer.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return trays;
    // The media-source attribute and the localized names belong to info, so info is freed only
    // after the loop.
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t *sources =
                cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media-source")) {
            for (int i = 0; i < ippGetCount(sources); ++i) {
                const char *keyword = ippGetString(sources, i, nullptr);
                if (!keyword)
                    continue;
                // Falls back to the raw keyword when CUPS has no localized name for it.
                const char *shown = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info,
                                                          "media-source", keyword);
                const int bin = binNumber(QString::fromUtf8(keyword), i);
                // Only unknown sources at index 744 or later reach 1000, so only those are left
                // out.
                if (bin < 1000)
                    trays.push_back({bin, QString::fromUtf8(shown ? shown : keyword)});
            }
        }
        cupsFreeDestInfo(info);
    }
    // cupsGetNamedDest returns a single destination, so the count is 1.
    cupsFreeDests(1, dest);
    return trays;
}

} // namespace ui
