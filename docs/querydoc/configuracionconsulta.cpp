/*
 * Loads a report's startup settings from the database. CargarParametros reads a fixed set of
 * genParametros rows in one query, matches each by its trimmed, lower-cased name, then parses the
 * application's colour list. CNFGEmpresa reads one company row joined to its accounting currency,
 * assembles the process-type list from the company's parameter text, and for one application key
 * looks up this workstation's branch. Each resultset is walked and closed before the function
 * returns, and database errors propagate to the caller.
 */
#include "configuracionconsulta.h"

#include "common/textoparametros.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace querydoc {

namespace {

QString textoRecortado(const vb::Variant &valor)
{
    return vb::CStr(valor).trimmed();
}

// A stored number as it is, a text by its leading number (0 when there is none).
double numeroDe(const vb::Variant &valor)
{
    // Keeps the leading-number reading for texts: "1abc" gives 1 and "abc" gives 0, instead of
    // converting the text as a whole.
    return valor.isString() ? vb::Val(vb::CStr(valor)) : vb::CDbl(valor);
}

// A colour item by the leading-number rule, halves to the even number.
int32_t colorDe(const QString &item)
{
    // Val then CLng: "128.5" gives 128, "129.5" gives 130, and "12abc" gives 12.
    return vb::CLng(vb::Variant(vb::Val(item)));
}

} // namespace

bool CargarParametros(db::Connection &conexion, const QString &cKey, ParametrosSistema &salida)
{
    // Reset first because only a non-null row may set it; the three texts keep whatever the caller
    // left in salida when their row is absent or null.
    salida.excluirProcesos = 0;
    const QString clave = cKey.trimmed();
    // The colour row's name depends on the key, so it is bound as a parameter while the other
    // names are fixed in the query.
    const vb::Variant parametros[] = {vb::Variant(QStringLiteral("sis_Colores_") + clave)};
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT ParNombre, ParValor, ParTexto, ParDescripcion  FROM genParametros "
                       " WHERE ParNombre IN ('defBDDateCharSQLs', 'defBDDateFormat', ?, "
                       "'com_EstadosNormales', 'ProcesosExcluirComps') "),
        db::CursorType::Dynamic, db::LockType::Values, parametros);
    QString listaColores;
    for (; !filas->eof(); filas->moveNext()) {
        // Names are compared trimmed and lower-cased, so the stored spelling's case and padding do
        // not matter.
        const QString nombre = textoRecortado(filas->value(QStringLiteral("ParNombre"))).toLower();
        const vb::Variant &texto = filas->value(QStringLiteral("ParTexto"));
        const vb::Variant &valor = filas->value(QStringLiteral("ParValor"));
        if (nombre == u"defbddatecharsqls") {
            if (!texto.isNull())
                salida.dateChar = textoRecortado(texto);
        } else if (nombre == u"defbddateformat") {
            if (!texto.isNull())
                salida.dateFormat = textoRecortado(texto);
        } else if (nombre == u"com_estadosnormales") {
            if (!texto.isNull())
                salida.estadosNormales = textoRecortado(texto);
        } else if (nombre == u"procesosexcluircomps") {
            if (!valor.isNull())
                salida.excluirProcesos = numeroDe(valor) == 1.0 ? 1 : 0;
        } else {
            // Any other row is the colour row; its list is taken only when ParTexto and
            // ParDescripcion are both non-null and ParTexto equals the key, ignoring case and
            // blanks.
            const vb::Variant &descripcion = filas->value(QStringLiteral("ParDescripcion"));
            if (!texto.isNull() && !descripcion.isNull()
                && textoRecortado(texto).toLower() == clave.toLower())
                listaColores = textoRecortado(descripcion);
        }
    }
    filas->close();

    if (!listaColores.isEmpty()) {
        const QStringList items = listaColores.split(QLatin1Char('|'));
        // A single item is no scheme; a short list sets only the colours it holds.
        if (items.size() > 1) {
            // At most four items are used: "255|0|65280" sets background, border and title and
            // leaves button background unset, and items past the fourth are ignored.
            for (int i = 0; i < 4 && i < items.size(); ++i)
                salida.colores[i] = colorDe(items[i]);
        }
    }
    // Success depends only on the two date texts; the states, the exclusion flag and the colours
    // are optional.
    return !salida.dateFormat.isEmpty() && !salida.dateChar.isEmpty();
}

DatosEmpresa CNFGEmpresa(db::Connection &conexion, int32_t idEmpresa, const QString &cKey,
                         const std::function<QString()> &nombreEstacion)
{
    DatosEmpresa datos;
    conexion.errors().clear();
    const vb::Variant id[] = {vb::Variant(idEmpresa)};
    auto fila = conexion.openResultset(
        QStringLiteral("Select cceEmpresas.*, MonRedondeo, MonFormatoCotizacion, MonSimbolo "
                       "From cceEmpresas Left Outer Join genMonedas "
                       "On cceEmpresas.EmpMonedaContabilidad = genMonedas.MonID "
                       "Where EmpID = ?"),
        db::CursorType::Dynamic, db::LockType::Values, id);
    QString prms;
    if (!fila->eof()) {
        auto leer = [&](const char *columna) -> const vb::Variant & {
            return fila->value(QString::fromLatin1(columna));
        };
        auto entero = [&](const char *columna) {
            const vb::Variant &v = leer(columna);
            // A null number reads as 0 and a null text as empty, so a company with no matching
            // currency row from the outer join still loads.
            return v.isNull() ? int16_t(0) : vb::CInt(v);
        };
        auto texto = [&](const char *columna) {
            const vb::Variant &v = leer(columna);
            return v.isNull() ? QString() : vb::CStr(v);
        };
        const vb::Variant &nombre = leer("EmpNombre");
        // The name is the one column whose null is an error, and it is checked before anything of
        // the row is stored.
        if (nombre.isNull())
            throw vb::Error(vb::err::InvalidUseOfNull);
        datos.nombre = vb::CStr(nombre).trimmed();
        const vb::Variant &mostrar = leer("EmpMostrarCodigoCta");
        datos.config.mostrarCodigo = !mostrar.isNull() && vb::CBool(mostrar);
        datos.config.monedaContabilidad = entero("EmpMonedaContabilidad");
        datos.config.monedaExtranjera = entero("EmpMonedaExtranjera");
        datos.config.clase = entero("EmpClase");
        datos.config.redondeo = texto("MonRedondeo");
        datos.config.formatoCotiza = texto("MonFormatoCotizacion");
        datos.config.simbolo = texto("MonSimbolo");
        datos.tipoTCComprobantes = entero("EmpTipoTCComprobantes");
        const vb::Variant &fecha = leer("EmpFechaCotizacion");
        datos.fechaCotizacion = fecha.isNull() ? uint8_t(0) : vb::CByte(fecha);
        prms = texto("EmpPrms");
    }
    fila->close();
    // Copied after the row is read, so a missing row leaves both at 0.
    datos.config.tipoTC = datos.tipoTCComprobantes;

    QString tipos;
    // PCCI starts the list, and PCCP and PCMP are appended with commas when they give a non-empty
    // value: PCCI "1", PCCP empty and PCMP "4" give "1,4"; with all three empty the list is "0".
    common::ObtenerValorParametro(prms, QStringLiteral("PCCI"), tipos);
    for (const char *clave : {"PCCP", "PCMP"}) {
        QString valor;
        common::ObtenerValorParametro(prms, QString::fromLatin1(clave), valor);
        if (!valor.isEmpty())
            tipos += (tipos.isEmpty() ? QString() : QStringLiteral(",")) + valor;
    }
    datos.tiposProceso = tipos.isEmpty() ? QStringLiteral("0") : tipos;

    // Only for key VYM04 in any case and when a station-name source is given; an empty station
    // name skips the lookup and leaves the branch unchanged.
    if (cKey.toUpper() == u"VYM04" && nombreEstacion) {
        const QString estacion = nombreEstacion();
        if (!estacion.isEmpty()) {
            const vb::Variant claves[] = {vb::Variant(estacion), vb::Variant(idEmpresa)};
            auto terminal = conexion.openResultset(
                QStringLiteral("SELECT * From Terminales INNER JOIN Sucursales ON TerSucursal = SucID "
                               "INNER JOIN cceEmpresas ON SucEmpresa = EmpID "
                               "WHERE TerNombre = ? AND EmpID = ? AND EmpClase = 1"),
                db::CursorType::Dynamic, db::LockType::Values, claves);
            // TerSucursal is read as text, trimmed and then converted to an integer; when no
            // terminal matches, the branch stays as it was.
            if (!terminal->eof())
                datos.config.sucursal
                    = vb::CInt(vb::Variant(vb::CStr(terminal->value(QStringLiteral("TerSucursal")))
                                               .trimmed()));
            terminal->close();
        }
    }
    return datos;
}

} // namespace querydoc
