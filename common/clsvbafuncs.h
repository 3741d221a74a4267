#pragma once

#include "automation/object.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace common {
class ConversionMoneda;
class Utilidades;
} // namespace common

// The script helper object "VBA": functions the script language lacks (qnFormat, Format, iiF,
// Dir, SetWinPos) and, for report scripts, two bound to the document's session (qnFFQuery,
// TipoDeCambio). Page scripts get the first five only.
class clsVBAFuncs : public vb::Dispatch {
public:
    enum class Scope { Page, Document };

    // What the host lends the object. Every field may stay empty: the member that needs it then
    // answers its documented fallback ("" for qnFormat, 1 for TipoDeCambio, nothing moved for
    // SetWinPos, no folder Dir may list).
    struct Host {
        // A fresh utility component per qnFormat call.
        std::function<std::unique_ptr<common::Utilidades>()> utilidades;
        // A fresh currency-conversion component bound to the document's connection and to the
        // given quote-date mode.
        std::function<std::unique_ptr<common::ConversionMoneda>(uint8_t modoFecha)> conversion;
        // The database's date delimiter and date format (defBDDateCharSQLs, defBDDateFormat).
        QString dateDelimiter;
        QString dateFormat;
        // The company's quote type of vouchers and quote-date mode.
        int16_t tipoCotizacion = 0;
        uint8_t modoFechaCotizacion = 0;
        // TipoDeCambio answers a Double (the conversion's unrounded rate) instead of a Currency.
        bool tasaDoble = false;
        // The window the script belongs to; SetWinPos moves it or one of its children.
        QPointer<QWidget> window;
        // The folders Dir may list (the user's folders); a relative pattern is taken in the first.
        QStringList folders;
    };

    clsVBAFuncs(Scope scope, Host host);
    ~clsVBAFuncs() override;

    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override;

    QString qnFormat(const vb::Variant &formato) const;
    vb::Variant Format(const vb::Variant &expression, const vb::Variant &pattern,
                       const vb::Variant &firstDayOfWeek, const vb::Variant &firstWeekOfYear) const;
    static vb::Variant iiF(const vb::Variant &expression, const vb::Variant &truePart,
                           const vb::Variant &falsePart);
    // With a pattern, starts a search and gives its first name; with an empty one, the next name
    // of the search; "" when there is no (more). Raises error 75 for a folder outside the user's
    // folders and error 5 when asked for a next name before any search.
    QString Dir(const QString &path, int16_t attributes);
    void SetWinPos(int32_t hwnd, int32_t insertAfter, int16_t x, int16_t y, int16_t cx, int16_t cy,
                   int16_t flags) const;
    QString qnFFQuery(const vb::Variant &fecha) const;
    // A Currency, or a Double when the host asks for one; 1 when there is no rate.
    vb::Variant TipoDeCambio(int16_t monedaX1, int16_t monedaSon, vb::Date fecha,
                             int16_t tipoCotizacion, uint8_t fechaCotizacion,
                             vb::Variant &retFechaCotizacion) const;

    // Dir's attribute bits.
    static constexpr int16_t kHidden = 2;
    static constexpr int16_t kDirectory = 16;

    static const automation::Members<clsVBAFuncs> &members();

private:
    bool offers(int memberId) const;

    Scope m_scope;
    Host m_host;
    QStringList m_dirMatches; // what the current Dir search still has to give
    bool m_dirStarted = false;
};
