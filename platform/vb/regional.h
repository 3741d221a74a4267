#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QSettings;

namespace vb {

// The regional settings the runtime converts and formats with: an object of the application,
// never the operating system's. Date and time patterns use the system-neutral tokens
// d dd ddd dddd, M MM MMM MMMM, yy yyyy, H HH h hh, m mm, s ss, tt (AM/PM designator).
// Names are lists indexed from January and from Sunday.
struct RegionalSettings {
    QChar decimalSeparator;
    QChar thousandsSeparator;
    int numberDigits = 2;          // FormatNumber's default digits after the separator
    bool numberLeadingZero = true; // ",5" or "0,5"
    bool numberGrouping = true;

    QChar currencyDecimalSeparator;
    QChar currencyThousandsSeparator;
    QString currencySymbol;
    int currencyDigits = 2;
    bool currencySymbolFirst = false; // "€ 1,00" or "1,00 €"
    bool currencySpaced = true;       // a space between the amount and the symbol

    QChar dateSeparator;
    QChar timeSeparator;
    QString shortDatePattern;
    QString longDatePattern;
    QString timePattern;
    QString amDesignator;
    QString pmDesignator;

    QStringList monthNames;         // 12 names, January first
    QStringList monthAbbreviations; // 12
    QStringList dayNames;           // 7 names, Sunday first
    QStringList dayAbbreviations;   // 7

    int firstDayOfWeek = 2;  // VB's constants: 1 = Sunday, 2 = Monday ...
    int firstWeekOfYear = 1; // 1 = the week of 1 January, 2 = first four-day week, 3 = first full week

    // Spain's settings, pinned: the values tests use and the fall-back for missing entries.
    // Decimal ",", thousands ".", short date "dd/MM/yyyy", long date "dddd, d' de 'MMMM' de 'yyyy",
    // time "H:mm:ss", currency "1.234,56 €", weeks from Monday, names in Spanish lower case.
    static RegionalSettings spanishDefaults();
    // Separators and patterns of the system locale; names from it only when it is Spanish.
    // The C locale gives spanishDefaults().
    static RegionalSettings fromSystemLocale();

    // The group "Regional" of the application's settings; missing entries keep this object's values.
    void readFrom(QSettings &settings);
    void writeTo(QSettings &settings) const;

    friend bool operator==(const RegionalSettings &, const RegionalSettings &) = default;
};

// The settings in force. The first call reads them from the application's settings, filling them
// from the system locale (and storing them) when they were never stored.
// Not synchronised: set them at start-up or from the GUI thread.
const RegionalSettings &regional();
// Replaces the settings in force (tests pin spanishDefaults()). Does not store them.
void setRegional(const RegionalSettings &settings);
// Stores the settings in force in the application's settings: those of the organisation and
// application the program named, of the organisation "contabilidad" when it named none.
void saveRegional();

} // namespace vb
