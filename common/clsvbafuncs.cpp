/*
 * Implements the "VBA" script helper. The member table maps each script name to a lambda that
 * checks the argument count, fills defaults for missing arguments and calls the typed member
 * function. memberId and invoke hide from a page-scoped object every member past the first
 * kPageMemberCount, so the registration order decides what page scripts see. qnFormat, SetWinPos,
 * TipoDeCambio, qnFFQuery and Dir read the Host given at construction. qnFormat, SetWinPos and
 * TipoDeCambio fall back to a neutral answer when a host field is empty. Dir keeps its pending
 * matches between calls, so a call with an empty path continues the last search.
 */
#include "clsvbafuncs.h"

#include "conversionmoneda.h"
#include "utilidades.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

using automation::Args;
using vb::Variant;

// Dir raises this number both when the host lends no folder and when the pattern's folder lies
// outside every user folder.
constexpr int kPathFileAccessError = 75;
// Members a page script sees: the first ones of the table, in this order.
constexpr int kPageMemberCount = 5;

// SetWindowPos flags and insert-after handles the scripts pass.
constexpr int kNoSize = 0x1;
constexpr int kNoMove = 0x2;
constexpr int kNoZOrder = 0x4;
constexpr int kShowWindow = 0x40;
constexpr int kHideWindow = 0x80;
constexpr int32_t kTop = 0;
constexpr int32_t kBottom = 1;
constexpr int32_t kTopMost = -1;

// A Dir name pattern: "*" any run of characters, "?" one character, the rest literal; letter case
// ignored, as on the system the scripts were written for. "*.*" also matches names without a dot.
QRegularExpression namePattern(QString pattern)
{
    if (pattern.isEmpty() || pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    QString expression;
    // Each character other than * and ? is escaped on its own, so "a?.txt" becomes "a", any one
    // character, an escaped dot and "txt", anchored at both ends.
    for (const QChar c : pattern) {
        if (c == u'*')
            expression += QLatin1String(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}

bool isInside(const QString &path, const QString &folder)
{
    // The separator is added so that "/data/x2" is not taken as lying inside "/data/x". A folder
    // that already ends in "/" is used as it is.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The folder as the file system resolves it (links followed), or its clean form when missing.
QString resolved(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Both sides of isInside pass through here, so a link inside a user folder that points
    // elsewhere is judged by its target.
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

} // namespace

clsVBAFuncs::clsVBAFuncs(Scope scope, Host host) : m_scope(scope), m_host(std::move(host)) {}

clsVBAFuncs::~clsVBAFuncs() = default;

const automation::Members<clsVBAFuncs> &clsVBAFuncs::members()
{
    using F = clsVBAFuncs;
    // The order is the published one: page scripts see the first kPageMemberCount members.
    static const auto table
        = automation::Members<F>(QStringLiteral("clsVBAFuncs"))
              .method(QStringLiteral("qnFormat"),
                      [](F &f, Args a) {
                          // When the format number is omitted it defaults to 0.
                          a.expect(0, 1);
                          return Variant(f.qnFormat(a.value(0, Variant(int16_t(0)))));
                      })
              .method(QStringLiteral("Format"),
                      [](F &f, Args a) {
                          a.expect(1, 4);
                          // A missing pattern stays missing, for Format to treat as having no
                          // format. A missing first day of week or first week of year defaults to
                          // 1.
                          return f.Format(a.at(0), a.value(1), a.value(2, Variant(int16_t(1))),
                                          a.value(3, Variant(int16_t(1))));
                      })
              .method(QStringLiteral("iiF"),
                      [](F &, Args a) {
                          a.expect(3, 3);
                          // Static, with no object state; both parts arrive already evaluated by
                          // the caller.
                          return iiF(a.at(0), a.at(1), a.at(2));
                      })
              .method(QStringLiteral("Dir"),
                      [](F &f, Args a) {
                          a.expect(0, 2);
                          // Dir with no arguments passes an empty path, which continues the
                          // previous search.
                          return Variant(f.Dir(vb::CStr(a.value(0, Variant(QString()))),
                                               vb::CInt(a.value(1, Variant(int16_t(0))))));
                      })
              .method(QStringLiteral("SetWinPos"),
                      [](F &f, Args a) {
                          a.expect(7, 7);
                          f.SetWinPos(vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CInt(a.at(2)),
                                      vb::CInt(a.at(3)), vb::CInt(a.at(4)), vb::CInt(a.at(5)),
                                      vb::CInt(a.at(6)));
                          return Variant();
                      })
              .method(QStringLiteral("qnFFQuery"),
                      [](F &f, Args a) {
                          a.expect(1, 1);
                          return Variant(f.qnFFQuery(a.at(0)));
                      })
              .method(QStringLiteral("TipoDeCambio"), [](F &f, Args a) {
                  // Takes three to six arguments. The sixth, when given, is the script's variable
                  // that receives the quote date; otherwise a local dummy absorbs it.
                  a.expect(3, 6);
                  Variant unused;
                  Variant &retFecha = a.isMissing(5) ? unused : a.at(5);
                  return f.TipoDeCambio(vb::CInt(a.at(0)), vb::CInt(a.at(1)), vb::CDate(a.at(2)),
                                        vb::CInt(a.value(3, Variant(int16_t(0)))),
                                        vb::CByte(a.value(4, Variant(uint8_t(0)))), retFecha);
              });
    return table;
}

bool clsVBAFuncs::offers(int memberId) const
{
    // A Document-scoped object offers every member. A Page-scoped one offers only ids up to
    // kPageMemberCount, which belong to the first registered members.
    return m_scope == Scope::Document || memberId <= kPageMemberCount;
}

int clsVBAFuncs::memberId(const QString &name) const
{
    const int id = members().memberId(name);
    // Returns the same code for a hidden name as for an unknown one.
    return offers(id) ? id : vb::kUnknownMember;
}

Variant clsVBAFuncs::invoke(int memberId, vb::CallKind kind, std::span<Variant> args)
{
    // Checked again here because a caller can invoke with an id it did not get from memberId.
    if (!offers(memberId))
        vb::raise(vb::err::ObjectDoesNotSupportProperty, className());
    return members().invoke(*this, memberId, kind, args);
}

QString clsVBAFuncs::className() const
{
    return members().className();
}

QString clsVBAFuncs::qnFormat(const Variant &formato) const
{
    // The answer is "" without the factory, when the factory gives no component, or when the
    // conversion or the lookup throws vb::Error.
    if (!m_host.utilidades)
        return {};
    try {
        const std::unique_ptr<common::Utilidades> utilidades = m_host.utilidades();
        return utilidades ? utilidades->FormatoPorNumero(vb::CLng(formato)) : QString();
    } catch (const vb::Error &) {
        return {};
    }
}

Variant clsVBAFuncs::Format(const Variant &expression, const Variant &pattern,
                            const Variant &firstDayOfWeek, const Variant &firstWeekOfYear) const
{
    // A missing pattern becomes an empty format text instead of going through CStr.
    const QString formatText = pattern.isMissing() ? QString() : vb::CStr(pattern);
    return Variant(
        vb::Format(expression, formatText, vb::CLng(firstDayOfWeek), vb::CLng(firstWeekOfYear)));
}

Variant clsVBAFuncs::iiF(const Variant &expression, const Variant &truePart,
                         const Variant &falsePart)
{
    // Null counts as false, as in VB's IIf.
    return !expression.isNull() && vb::CBool(expression) ? truePart : falsePart;
}

QString clsVBAFuncs::Dir(const QString &path, int16_t attributes)
{
    // An empty path continues the stored search. Before any search it raises error 5. After that
    // it gives one name per call, and then "" on every call once the list is empty.
    if (path.isEmpty()) {
        if (!m_dirStarted)
            vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Dir"));
        return m_dirMatches.isEmpty() ? QString() : m_dirMatches.takeFirst();
    }
    // A new pattern discards what the previous search still held, even if this call then raises.
    m_dirStarted = true;
    m_dirMatches.clear();
    if (m_host.folders.isEmpty())
        throw vb::Error(kPathFileAccessError, vb::Error::standardDescription(kPathFileAccessError),
                        QStringLiteral("Dir"));

    // Scripts written for Windows separate folders with "\".
    const QString pattern = QString(path).replace(u'\\', u'/');
    // Everything up to the last slash is the folder, resolved against the first user folder. For
    // example, "sub\*.txt" lists <first>/sub with the name pattern "*.txt", and a pattern without
    // a slash lists the first folder itself.
    const qsizetype slash = pattern.lastIndexOf(u'/');
    const QString folder = resolved(
        QDir(m_host.folders.first())
            .absoluteFilePath(slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1)));
    // The folder must equal one resolved user folder or lie below it.
    const bool allowed
        = std::any_of(m_host.folders.cbegin(), m_host.folders.cend(),
                      [&](const QString &root) { return isInside(folder, resolved(root)); });
    if (!allowed)
        throw vb::Error(
            kPathFileAccessError,
            QStringLiteral("La carpeta «%1» no es una carpeta del usuario.").arg(folder),
            QStringLiteral("Dir"));

    const QRegularExpression name = namePattern(pattern.mid(slash + 1));
    // Files are always listed; the directory and hidden bits of `attributes` widen the listing.
    QDir::Filters filters = QDir::Files | QDir::System;
    if (attributes & kDirectory)
        filters |= QDir::Dirs;
    if (attributes & kHidden)
        filters |= QDir::Hidden;
    const QDir listed(folder);
    // Sorted by name with directories first, which is the order later calls hand the names out.
    for (const QString &entry : listed.entryList(filters, QDir::Name | QDir::DirsFirst)) {
        // "." and ".." are listed with directories, as Dir gives them; other dot names are hidden.
        const bool dotEntry = entry == QLatin1String(".") || entry == QLatin1String("..");
        if (dotEntry && !(attributes & kDirectory))
            continue;
        if (name.match(entry).hasMatch())
            m_dirMatches.append(entry);
    }
    // The first match is returned now and removed; the rest wait for calls with an empty path.
    return m_dirMatches.isEmpty() ? QString() : m_dirMatches.takeFirst();
}

void clsVBAFuncs::SetWinPos(int32_t hwnd, int32_t insertAfter, int16_t x, int16_t y, int16_t cx,
                            int16_t cy, int16_t flags) const
{
    QWidget *host = m_host.window;
    if (!host)
        return;
    // Only the script's own window or one of its children: QWidget::find looks up existing native
    // windows without creating any.
    QWidget *target = QWidget::find(WId(quint32(hwnd)));
    // An unknown handle, or one outside the host window's tree, is ignored without an error.
    if (!target || (target != host && !host->isAncestorOf(target)))
        return;
    if (!(flags & kNoMove))
        target->move(x, y);
    if (!(flags & kNoSize))
        target->resize(cx, cy);
    if (!(flags & kNoZOrder)) {
        // kTop and kTopMost both raise the window and kBottom lowers it; any other handle leaves
        // the stacking order alone.
        if (insertAfter == kTop || insertAfter == kTopMost)
            target->raise();
        else if (insertAfter == kBottom)
            target->lower();
    }
    // When both the show and hide bits are set, show wins.
    if (flags & kShowWindow)
        target->show();
    else if (flags & kHideWindow)
        target->hide();
}

QString clsVBAFuncs::qnFFQuery(const Variant &fecha) const
{
    // With delimiter "#", the date comes out as # + date + #, formatted with the host's date
    // format and with first day and first week both 1.
    return m_host.dateDelimiter + vb::Format(Variant(vb::CDate(fecha)), m_host.dateFormat, 1, 1)
           + m_host.dateDelimiter;
}

Variant clsVBAFuncs::TipoDeCambio(int16_t monedaX1, int16_t monedaSon, vb::Date fecha,
                                  int16_t tipoCotizacion, uint8_t fechaCotizacion,
                                  Variant &retFechaCotizacion) const
{
    // The neutral rate 1 in the type the caller expects; a Currency holds a scaled integer, so 1
    // is Currency::scale units.
    const Variant one
        = m_host.tasaDoble ? Variant(1.0) : Variant(vb::Currency{vb::Currency::scale});
    if (!m_host.conversion)
        return one;
    // A 0 in either argument means the company's setting from Host.
    if (fechaCotizacion == 0)
        fechaCotizacion = m_host.modoFechaCotizacion;
    if (tipoCotizacion == 0)
        tipoCotizacion = m_host.tipoCotizacion;
    try {
        const std::unique_ptr<common::ConversionMoneda> conversion
            = m_host.conversion(fechaCotizacion);
        if (!conversion)
            return one;
        vb::Date quoteDate{};
        if (m_host.tasaDoble) {
            const double rate = conversion->TasaCambioDoble(monedaX1, monedaSon, tipoCotizacion,
                                                            fecha, quoteDate);
            retFechaCotizacion = Variant(quoteDate);
            // TasaCambioDoble answers 0 when it finds no rate, and that becomes 1 here; the quote
            // date is written back in either case.
            return rate == 0 ? one : Variant(rate);
        }
        const vb::Currency rate
            = conversion->TasaCambio(monedaX1, monedaSon, tipoCotizacion, fecha, quoteDate);
        retFechaCotizacion = Variant(quoteDate);
        return Variant(rate);
    } catch (const vb::Error &) {
        // When a vb::Error is caught, the date argument is not written and 1 is returned.
        return one;
    }
}
