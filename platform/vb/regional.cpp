/*
 * Keeps one process-wide RegionalSettings object and fills it lazily. The first call to regional()
 * reads the "Regional" group from the application's QSettings; when that group is absent, it
 * derives settings from the system locale and stores them, so later runs read the same values.
 * setRegional raises a pinned flag first, so an object injected before that first call is not
 * overwritten by the stored one. readFrom and writeTo both go through eachEntry, so reading and
 * writing use the same key list. fromQtPattern rewrites Qt's locale patterns into the runtime's
 * own tokens.
 */
#include "regional.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

#include <atomic>
#include <memory>
#include <type_traits>

namespace vb {

namespace {

// The group's presence marks settings as already stored, and every key is read and written inside
// it.
const QString kGroup = QStringLiteral("Regional");

QStringList spanishMonths()
{
    return {QStringLiteral("enero"),   QStringLiteral("febrero"),   QStringLiteral("marzo"),
            QStringLiteral("abril"),   QStringLiteral("mayo"),      QStringLiteral("junio"),
            QStringLiteral("julio"),   QStringLiteral("agosto"),    QStringLiteral("septiembre"),
            QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
}

QStringList spanishDays()
{
    return {QStringLiteral("domingo"), QStringLiteral("lunes"),   QStringLiteral("martes"),
            QStringLiteral("miércoles"), QStringLiteral("jueves"), QStringLiteral("viernes"),
            QStringLiteral("sábado")};
}

// Qt's pattern letters agree with ours except the AM/PM marker ("AP", "ap", "A", "a") and the
// time zone ("t"), which the runtime does not show.
QString fromQtPattern(const QString &qt)
{
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        // A quoted literal is copied with both quotes; an unterminated quote copies to the end.
        // For "d' de 'MMMM", i = 1 finds the closing quote at 5 and copies "' de '", then
        // continues at "MMMM".
        if (c == u'\'') {
            const qsizetype end = qt.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? qt.size() : end;
            out += qt.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u'a' || c == u'A') {
            // "AP" or "ap" is one marker, so "h:mm AP" becomes "h:mm tt" rather than "h:mm ttP".
            if (i + 1 < qt.size() && (qt[i + 1] == u'p' || qt[i + 1] == u'P'))
                ++i;
            out += QStringLiteral("tt");
        } else if (c == u't') {
            // The zone and its padding are dropped: the spaces and "(" before it are chopped from
            // the output, and further "t"s and ")" are skipped, so "HH:mm (t)" becomes "HH:mm".
            while (!out.isEmpty() && (out.back() == u' ' || out.back() == u'('))
                out.chop(1);
            while (i + 1 < qt.size() && (qt[i + 1] == u't' || qt[i + 1] == u')'))
                ++i;
        } else {
            out += c;
        }
    }
    // Removes the whitespace that a dropped marker at either end leaves behind.
    return out.trimmed();
}

// Quotes and letters are skipped, so "dd/MM/yyyy" gives '/' and "H:mm:ss" gives ':'; a pattern
// made only of letters gives the fallback.
QChar firstSeparator(const QString &pattern, QChar fallback)
{
    for (QChar c : pattern) {
        if (!c.isLetter() && c != u'\'')
            return c;
    }
    return fallback;
}

QChar firstChar(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

// A function-local static, built on first use and shared by regional() and setRegional().
RegionalSettings &current()
{
    static RegionalSettings settings;
    return settings;
}

// Set by setRegional(); read once, by the first call to regional().
std::atomic<bool> g_pinned{false};

// The application's settings. A program that names no organisation would otherwise share one
// "Unknown Organization" file with every other such program; it takes the product's name.
std::unique_ptr<QSettings> applicationSettings()
{
    // QSettings is returned on the heap, so it lives until the caller's statement ends. Destroying
    // it writes pending changes to storage.
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty())
        organisation = QStringLiteral("contabilidad");
    return std::make_unique<QSettings>(organisation, QCoreApplication::applicationName());
}

RegionalSettings loadStored()
{
    const std::unique_ptr<QSettings> file = applicationSettings();
    QSettings &settings = *file;
    // childGroups() lists the top-level groups, so this tests whether settings were ever written.
    if (settings.childGroups().contains(kGroup)) {
        // Begins from the Spanish values, so that any key missing from the file keeps its Spanish
        // value.
        RegionalSettings stored = RegionalSettings::spanishDefaults();
        stored.readFrom(settings);
        return stored;
    }
    // First run: the values taken from the locale are written back, so a later change of the
    // system locale does not change them.
    RegionalSettings fresh = RegionalSettings::fromSystemLocale();
    fresh.writeTo(settings);
    return fresh;
}

} // namespace

RegionalSettings RegionalSettings::spanishDefaults()
{
    RegionalSettings r;
    r.decimalSeparator = u',';
    r.thousandsSeparator = u'.';
    r.currencyDecimalSeparator = u',';
    r.currencyThousandsSeparator = u'.';
    r.currencySymbol = QStringLiteral("€");
    r.dateSeparator = u'/';
    r.timeSeparator = u':';
    r.shortDatePattern = QStringLiteral("dd/MM/yyyy");
    r.longDatePattern = QStringLiteral("dddd, d' de 'MMMM' de 'yyyy");
    r.timePattern = QStringLiteral("H:mm:ss");
    r.amDesignator = QStringLiteral("a. m.");
    r.pmDesignator = QStringLiteral("p. m.");
    r.monthNames = spanishMonths();
    // Abbreviations are the first three letters: "septiembre" gives "sep", "miércoles" gives
    // "mié".
    for (const QString &m : r.monthNames)
        r.monthAbbreviations << m.left(3);
    r.dayNames = spanishDays();
    for (const QString &d : r.dayNames)
        r.dayAbbreviations << d.left(3);
    // 2 is Monday in VB's numbering; for firstWeekOfYear, 2 is the first four-day week, not the
    // struct's default of 1.
    r.firstDayOfWeek = 2;
    r.firstWeekOfYear = 2;
    return r;
}

RegionalSettings RegionalSettings::fromSystemLocale()
{
    const QLocale locale = QLocale::system();
    // Fields the locale does not set (digits, grouping, and names when the locale is not Spanish)
    // keep their Spanish values.
    RegionalSettings r = spanishDefaults();
    // The C locale of servers and build machines is no user's choice: keep the Spanish settings.
    if (locale.language() == QLocale::C)
        return r;
    // Qt returns these as strings; an empty one keeps the Spanish separator.
    r.decimalSeparator = firstChar(locale.decimalPoint(), r.decimalSeparator);
    r.thousandsSeparator = firstChar(locale.groupSeparator(), r.thousandsSeparator);
    r.currencyDecimalSeparator = r.decimalSeparator;
    r.currencyThousandsSeparator = r.thousandsSeparator;
    r.currencySymbol = locale.currencySymbol();
    // The symbol's position and spacing are read from a sample amount. For "1,00 €", the symbol is
    // not first and the amount is spaced; a no-break space counts as a space.
    const QString sample = locale.toCurrencyString(1.0);
    r.currencySymbolFirst = sample.startsWith(r.currencySymbol);
    r.currencySpaced = sample.contains(QChar(u' ')) || sample.contains(QChar(0xA0));

    QString shortDate = fromQtPattern(locale.dateFormat(QLocale::ShortFormat));
    // Accounting needs the century: a two-digit year pattern becomes four digits.
    if (!shortDate.contains(QStringLiteral("yyyy")))
        shortDate.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    r.shortDatePattern = shortDate;
    r.longDatePattern = fromQtPattern(locale.dateFormat(QLocale::LongFormat));
    QString time = fromQtPattern(locale.timeFormat(QLocale::ShortFormat));
    // A time without seconds gets the pattern's own separator and "ss" after the first "mm":
    // "HH:mm" becomes "HH:mm:ss", and "HH.mm" becomes "HH.mm.ss".
    if (!time.contains(u's')) {
        const qsizetype minutes = time.indexOf(QStringLiteral("mm"));
        if (minutes >= 0)
            time.insert(minutes + 2, firstSeparator(time, u':') + QStringLiteral("ss"));
    }
    r.timePattern = time;
    r.dateSeparator = firstSeparator(r.shortDatePattern, u'/');
    r.timeSeparator = firstSeparator(QString(r.timePattern).remove(u'H').remove(u'h'), u':');
    if (!locale.amText().isEmpty())
        r.amDesignator = locale.amText();
    if (!locale.pmText().isEmpty())
        r.pmDesignator = locale.pmText();
    // Monday (Qt 1) becomes 1 % 7 + 1 = 2, and Sunday (Qt 7) becomes 7 % 7 + 1 = 1, matching VB's
    // constants.
    r.firstDayOfWeek = int(locale.firstDayOfWeek()) % 7 + 1; // Qt: Monday 1 … Sunday 7

    if (locale.language() == QLocale::Spanish) {
        r.monthNames.clear();
        r.monthAbbreviations.clear();
        r.dayNames.clear();
        r.dayAbbreviations.clear();
        for (int m = 1; m <= 12; ++m) {
            r.monthNames << locale.standaloneMonthName(m, QLocale::LongFormat);
            // Periods are stripped from the short names, so an abbreviation such as "ene." is
            // stored as "ene".
            r.monthAbbreviations << locale.standaloneMonthName(m, QLocale::ShortFormat).remove(u'.');
        }
        for (int d = 0; d < 7; ++d) {
            // The lists run Sunday first, so index 0 asks Qt for day 7; Monday to Saturday keep
            // their numbers 1 to 6.
            const int qtDay = d == 0 ? 7 : d;
            r.dayNames << locale.standaloneDayName(qtDay, QLocale::LongFormat);
            r.dayAbbreviations << locale.standaloneDayName(qtDay, QLocale::ShortFormat).remove(u'.');
        }
    }
    return r;
}

namespace {

// Every stored entry once, by key, for reading and writing alike.
template <typename Settings, typename Visit>
void eachEntry(Settings &r, Visit visit)
{
    // A field not listed here is never stored or read. The template takes the object const for
    // writeTo and mutable for readFrom.
    visit("decimalSeparator", r.decimalSeparator);
    visit("thousandsSeparator", r.thousandsSeparator);
    visit("numberDigits", r.numberDigits);
    visit("numberLeadingZero", r.numberLeadingZero);
    visit("numberGrouping", r.numberGrouping);
    visit("currencyDecimalSeparator", r.currencyDecimalSeparator);
    visit("currencyThousandsSeparator", r.currencyThousandsSeparator);
    visit("currencySymbol", r.currencySymbol);
    visit("currencyDigits", r.currencyDigits);
    visit("currencySymbolFirst", r.currencySymbolFirst);
    visit("currencySpaced", r.currencySpaced);
    visit("dateSeparator", r.dateSeparator);
    visit("timeSeparator", r.timeSeparator);
    visit("shortDatePattern", r.shortDatePattern);
    visit("longDatePattern", r.longDatePattern);
    visit("timePattern", r.timePattern);
    visit("amDesignator", r.amDesignator);
    visit("pmDesignator", r.pmDesignator);
    visit("monthNames", r.monthNames);
    visit("monthAbbreviations", r.monthAbbreviations);
    visit("dayNames", r.dayNames);
    visit("dayAbbreviations", r.dayAbbreviations);
    visit("firstDayOfWeek", r.firstDayOfWeek);
    visit("firstWeekOfYear", r.firstWeekOfYear);
}

} // namespace

void RegionalSettings::readFrom(QSettings &settings)
{
    settings.beginGroup(kGroup);
    eachEntry(*this, [&settings](const char *key, auto &value) {
        using T = std::decay_t<decltype(value)>;
        const QVariant stored = settings.value(QLatin1String(key));
        // A key absent from the file leaves the current value, normally the Spanish default set
        // before this call.
        if (!stored.isValid())
            return;
        if constexpr (std::is_same_v<T, QChar>) {
            // A QChar is stored as a one-character string; an empty stored string keeps the
            // current character.
            value = firstChar(stored.toString(), value);
        } else if constexpr (std::is_same_v<T, QStringList>) {
            // A list of the wrong length would break name look-ups: keep the one we have.
            if (const QStringList names = stored.toStringList(); names.size() == value.size())
                value = names;
        } else {
            // Numbers, booleans and strings go through QVariant's own conversion.
            value = stored.value<T>();
        }
    });
    settings.endGroup();
}

void RegionalSettings::writeTo(QSettings &settings) const
{
    settings.beginGroup(kGroup);
    eachEntry(*this, [&settings](const char *key, const auto &value) {
        // Written as a string, the form readFrom reads back with firstChar.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QChar>)
            settings.setValue(QLatin1String(key), QString(value));
        else
            settings.setValue(QLatin1String(key), value);
    });
    settings.endGroup();
}

const RegionalSettings &regional()
{
    // The initialiser of a function-local static runs only once. It loads the stored settings
    // unless setRegional() has already pinned a value.
    static const bool loaded = [] {
        if (!g_pinned.load())
            current() = loadStored();
        return true;
    }();
    (void)loaded;
    // Callers get a reference to the shared object, so a later setRegional() changes what they
    // see.
    return current();
}

void setRegional(const RegionalSettings &settings)
{
    // The flag is raised before the assignment, so a first call to regional() made afterwards
    // keeps these values instead of loading the stored ones.
    g_pinned.store(true);
    current() = settings;
}

void saveRegional()
{
    // Going through regional() loads the settings first when nothing has read them yet. The
    // temporary QSettings is destroyed at the end of this statement, which writes the group to
    // storage.
    regional().writeTo(*applicationSettings());
}

} // namespace vb
