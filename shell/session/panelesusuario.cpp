/*
 * Builds the data of the desktop-panel and quote configuration pages. Free functions parse the
 * stored texts, panel groups "name=code_code" joined by "&" and quote boards "type-id_type-id"
 * joined by "*", and match them against windows from sisVentanasPanel and currencies and quote
 * types from genMonedas and genTipoCotizacionMoneda. PanelesUsuario supplies the connection and
 * user preferences from its ShellContext, caches the systems list and turns each vb::Error into a
 * report through MostrarError. setNavegacion must come before tmp_ConfigurarPanel, which otherwise
 * raises the object-not-set error.
 */
#include "panelesusuario.h"

#include "clsuserprms.h"

#include "shell/navigation/navigationhub.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/ventanassistema.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QSet>
#include <QStringList>

#include <cmath>

namespace shell {

namespace {

constexpr qsizetype kMaxVentanas = 256;
const QString kEntrada = QStringLiteral("¬");
const QString kCampo = QStringLiteral("§");

// One window code of a panel configuration and the column its group stands in (from 1).
struct Ubicacion {
    int columna;
    QString codigo;
};

// The codes of a configuration in order. The column is the group's position in the text, not
// the name before "="; a group without "=" is an error.
QList<Ubicacion> Ubicaciones(const QString &configuracion)
{
    QList<Ubicacion> ubicaciones;
    // The column counts every group, blank ones too: "a=1_2&&c=3" gives column 1 for 1 and 2 and
    // column 3 for 3.
    const QStringList grupos = configuracion.split(QLatin1Char('&'));
    for (qsizetype k = 0; k < grupos.size(); ++k) {
        if (grupos[k].trimmed().isEmpty())
            continue;
        // Only the text between the first and second "=" is read.
        const QStringList partes = grupos[k].split(QLatin1Char('='));
        if (partes.size() < 2)
            vb::raise(vb::err::SubscriptOutOfRange);
        const QString codigos = partes[1].trimmed();
        if (codigos.isEmpty())
            continue;
        // The list is trimmed as a whole; each code is kept as written between the underscores.
        for (const QString &codigo : codigos.split(QLatin1Char('_')))
            ubicaciones.append({int(k) + 1, codigo});
    }
    return ubicaciones;
}

// "5" for "05": the code as a number, written back as text.
QString ValorNumerico(const QString &codigo)
{
    return vb::CStr(vb::Variant(vb::Val(codigo)));
}

void agregar(QString &lista, const QString &separador, const QString &entrada)
{
    // The separator goes only between entries.
    if (!lista.isEmpty())
        lista += separador;
    lista += entrada;
}

QString cabeceraTablero(const TipoCotizacion &tipo)
{
    return QString::number(tipo.codigo) + kCampo + tipo.nombre + kCampo + tipo.logo
           + QLatin1Char('*');
}

QString entradaMoneda(const QString &id, const MonedaPanel &moneda)
{
    return id + kCampo + moneda.nombre + QStringLiteral(" (") + moneda.simbolo + QLatin1Char(')');
}

// The currency a board names by its id as written; none when it is not a whole number of a
// currency that exists.
std::optional<qsizetype> monedaDelTablero(const QList<MonedaPanel> &monedas, const QString &id)
{
    const double valor = vb::Val(id);
    // Fractions and values outside int16_t are rejected before the cast: "3.5" and "40000" give
    // none.
    if (valor != std::trunc(valor) || valor < INT16_MIN || valor > INT16_MAX)
        return std::nullopt;
    return loc_IndiceMoneda(monedas, int16_t(valor));
}

QString textoOVacio(const vb::Variant &valor)
{
    return valor.isNull() ? QString() : vb::CStr(valor).trimmed();
}

} // namespace

QString loc_ListaValoresPanel(int panel)
{
    switch (panel) {
    case 0:
        return QStringLiteral("2, 6, 10, 14, 18, 22, 30, 34, 38, 46, 62, 66, 70, 78, 94, 126, 130, "
                              "134, 142, 158, 190, 254");
    case 1:
        return QStringLiteral(
            "4, 6, 12, 14, 22, 30, 38, 46, 62, 70, 78, 94, 126, 134, 142, 158, 190, 254");
    case 2:
        return QStringLiteral("8, 10, 12, 14, 30, 46, 62, 78, 94, 126, 142, 158, 190, 254");
    case 3:
        return QStringLiteral("16, 18, 22, 30, 62, 94, 126, 158, 190, 254");
    case 4:
        return QStringLiteral("32, 34, 38, 46, 62, 126, 190, 254");
    case 5:
        return QStringLiteral("64, 66, 70, 78, 94, 126, 254");
    case 6:
        return QStringLiteral("128, 130, 134, 142, 158, 190, 254");
    default:
        return QStringLiteral("0");
    }
}

QString ListaSistemasSegura(const QString &lista)
{
    // Each part must parse as an int16_t after trimming and is written back as a plain number, so
    // " 03" becomes "3"; an empty list is one empty part and raises too.
    QStringList numeros;
    for (const QString &parte : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const int16_t sistema = parte.trimmed().toShort(&ok);
        if (!ok) {
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("La lista de sistemas no es válida: ") + lista,
                            QStringLiteral("clsVentanasSistema"));
        }
        numeros << QString::number(sistema);
    }
    return numeros.join(QStringLiteral(", "));
}

void loc_GetArrayVentanasSistPanel(db::Connection &conexion, const QString &sistemas, int panel,
                                   QList<VentanaPanel> &ventanas)
{
    // Cleared first, so after a raise the list holds only rows read in this call.
    ventanas.clear();
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT VenCodigo, VenNombre ") + QStringLiteral(" FROM sisVentanasPanel")
        + QStringLiteral(" WHERE VenSistema IN (") + ListaSistemasSegura(sistemas)
        + QStringLiteral(")") + QStringLiteral(" AND VenPanel IN (") + loc_ListaValoresPanel(panel)
        + QStringLiteral(")"));
    for (; !filas->eof(); filas->moveNext()) {
        // Tested before appending, so exactly 256 windows fit.
        if (ventanas.size() == kMaxVentanas)
            vb::raise(vb::err::SubscriptOutOfRange);
        // Columns are read by position: 0 code, 1 name.
        ventanas.append({vb::CInt(filas->value(0)), vb::CStr(filas->value(1)).trimmed()});
    }
}

QList<MonedaPanel> loc_CargarMonedas(db::Connection &conexion)
{
    QList<MonedaPanel> monedas;
    try {
        auto filas
            = conexion.openResultset(QStringLiteral("Select MonID, MonNombre, MonSimbolo, MonTipo ")
                                     + QStringLiteral("From genMonedas Order By MonNombre"));
        for (; !filas->eof(); filas->moveNext()) {
            monedas.append({vb::CInt(filas->value(0)), vb::CStr(filas->value(1)).trimmed(),
                            vb::CStr(filas->value(2)).trimmed(), vb::CByte(filas->value(3))});
        }
    } catch (const vb::Error &) {
        // The pages show the currencies read so far.
    }
    return monedas;
}

std::optional<qsizetype> loc_IndiceMoneda(const QList<MonedaPanel> &monedas, int16_t id)
{
    for (qsizetype i = 0; i < monedas.size(); ++i) {
        if (monedas[i].id == id)
            return i;
    }
    return std::nullopt;
}

QList<TipoCotizacion> LeerTiposCotizacion(db::Connection &conexion)
{
    QList<TipoCotizacion> tipos;
    auto filas = conexion.openResultset(
        QStringLiteral("Select * from genTipoCotizacionMoneda Order By TCMNombre"));
    for (; !filas->eof(); filas->moveNext()) {
        // A null TCMIndice reads as 0, the currency kind.
        const vb::Variant &indice = filas->value(QStringLiteral("TCMIndice"));
        tipos.append({vb::CInt(filas->value(QStringLiteral("TCMCodigo"))),
                      vb::CStr(filas->value(QStringLiteral("TCMNombre"))).trimmed(),
                      textoOVacio(filas->value(QStringLiteral("TCMLogo"))),
                      indice.isNull() ? uint8_t(0) : vb::CByte(indice)});
    }
    return tipos;
}

QString FiltrarConfigPanel(const QString &configuracion, const QList<VentanaPanel> &ventanas)
{
    if (configuracion.isEmpty())
        return {};
    const QList<Ubicacion> ubicaciones = Ubicaciones(configuracion);
    std::array<QString, 3> columnas;
    // Filtering needs placed codes and a first window with a code of 1 or more; otherwise the
    // result is "columna1=&columna2=&columna3=".
    if (!ubicaciones.isEmpty() && !ventanas.isEmpty() && ventanas.first().codigo >= 1) {
        QSet<QString> ofrecidas;
        // Codes match as text, so a placed "05" is not window 5, and groups past the third are
        // dropped: "a=5_9&b=7" with windows 5 and 7 gives "columna1=5&columna2=7&columna3=".
        for (const VentanaPanel &ventana : ventanas)
            ofrecidas.insert(QString::number(ventana.codigo));
        for (const Ubicacion &ubicacion : ubicaciones) {
            if (ubicacion.columna <= 3 && ofrecidas.contains(ubicacion.codigo))
                agregar(columnas[std::size_t(ubicacion.columna - 1)], QStringLiteral("_"),
                        ubicacion.codigo);
        }
    }
    return QStringLiteral("columna1=") + columnas[0] + QStringLiteral("&columna2=") + columnas[1]
           + QStringLiteral("&columna3=") + columnas[2];
}

void ArmarDatosPanel(const QString &configuracion, const QList<VentanaPanel> &ventanas,
                     DatosPanel &datos)
{
    const QList<Ubicacion> ubicaciones
        = configuracion.isEmpty() ? QList<Ubicacion>() : Ubicaciones(configuracion);
    QSet<QString> colocadas;
    // Placed codes in number form, so a window counts as placed whether written "5" or "05".
    for (const Ubicacion &ubicacion : ubicaciones)
        colocadas.insert(ValorNumerico(ubicacion.codigo));

    // Names parallel to `ubicaciones`, empty until a window fills them.
    QList<QString> nombres(ubicaciones.size());
    QSet<QString> ofrecidas;
    for (const VentanaPanel &ventana : ventanas) {
        // Windows with a code below 1 are neither available nor placed.
        if (ventana.codigo < 1)
            continue;
        const QString codigo = QString::number(ventana.codigo);
        if (colocadas.contains(codigo)) {
            // Only the first placement whose code equals the window's number gets its name; a code
            // placed twice shows the later copy with an empty name.
            for (qsizetype i = 0; i < ubicaciones.size(); ++i) {
                if (vb::Val(ubicaciones[i].codigo) == ventana.codigo) {
                    nombres[i] = ventana.nombre;
                    break;
                }
            }
        } else {
            // Unplaced windows go to the available list in database order.
            agregar(datos.disponibles, kEntrada, codigo + kCampo + ventana.nombre);
        }
        ofrecidas.insert(codigo);
    }
    // A code is shown as written: "05" names window 5 above but is not one of the offered codes.
    for (qsizetype i = 0; i < ubicaciones.size(); ++i) {
        const Ubicacion &ubicacion = ubicaciones[i];
        // Placements in column 4 or later are dropped.
        if (ubicacion.columna <= 3 && ofrecidas.contains(ubicacion.codigo))
            agregar(datos.columnas[std::size_t(ubicacion.columna - 1)], kEntrada,
                    ubicacion.codigo + kCampo + nombres[i]);
    }
}

bool MonedaApta(const TipoCotizacion &tipo, const MonedaPanel &moneda)
{
    // Any other combination, including an unknown kind, is unsuitable.
    return (tipo.indice == 1 && moneda.tipo == 2) || (tipo.indice == 0 && moneda.tipo == 1);
}

void ArmarDatosCotizaciones(const QString &configuracion, const QList<TipoCotizacion> &tipos,
                            const QList<MonedaPanel> &monedas, DatosCotizaciones &datos)
{
    QString texto = configuracion;
    // "cotizacion=" is removed wherever it appears, in any case.
    texto.remove(QStringLiteral("cotizacion="), Qt::CaseInsensitive);
    // The currency ids already on a board of each quote type, as written, in lower case.
    QList<QSet<QString>> configuradas(tipos.size());
    for (const QString &tablero : texto.split(QLatin1Char('*'))) {
        if (tablero.trimmed().isEmpty())
            continue;
        const QStringList pares = tablero.split(QLatin1Char('_'));
        // The board's type is the number before "-" in its first pair: "3-12_3-15" is type 3 with
        // ids "12" and "15".
        const double codigoTipo = vb::Val(pares.first().section(QLatin1Char('-'), 0, 0));
        qsizetype indiceTipo = -1;
        // The first type with that code is used.
        for (qsizetype i = 0; i < tipos.size() && indiceTipo < 0; ++i) {
            if (tipos[i].codigo == codigoTipo)
                indiceTipo = i;
        }
        // A board of an unknown type is skipped, and its ids mark nothing as configured.
        if (indiceTipo < 0)
            continue;
        QString lista;
        for (const QString &par : pares) {
            const QStringList partes = par.split(QLatin1Char('-'));
            // Every pair needs a "-", or the subscript error is raised with `datos` holding the
            // boards already built.
            if (partes.size() < 2)
                vb::raise(vb::err::SubscriptOutOfRange);
            const QString &id = partes[1];
            // Ids are recorded as written, so "012" does not hide currency 12 from the available
            // list.
            configuradas[indiceTipo].insert(id.toLower());
            // An id that names no currency is still recorded as configured but left off the board.
            if (const auto moneda = monedaDelTablero(monedas, id))
                agregar(lista, kEntrada, entradaMoneda(id, monedas[*moneda]));
        }
        // A board whose currencies are all gone still appears as its header alone.
        agregar(datos.seleccionados, QStringLiteral("|"),
                cabeceraTablero(tipos[indiceTipo]) + lista);
    }
    // Every quote type gets an available board, even one with no suitable currency.
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        QString lista;
        for (const MonedaPanel &moneda : monedas) {
            const QString id = QString::number(moneda.id);
            if (MonedaApta(tipos[i], moneda) && !configuradas[i].contains(id))
                agregar(lista, kEntrada, entradaMoneda(id, moneda));
        }
        agregar(datos.disponibles, QStringLiteral("|"), cabeceraTablero(tipos[i]) + lista);
    }
}

PanelesUsuario::PanelesUsuario(ShellContext context) : m_context(std::move(context)) {}

db::Connection &PanelesUsuario::conexion() const
{
    // A context without a connection raises the object-not-set error, which the callers report.
    if (!m_context.conexion)
        vb::raise(vb::err::ObjectVariableNotSet);
    return *m_context.conexion;
}

void PanelesUsuario::reportar(const QString &procedimiento, const vb::Error &error)
{
    // The error goes to MostrarError prefixed "Error <procedure>: ", with the application title.
    common::MostrarError(m_context.dialogs,
                         QStringLiteral("Error ") + procedimiento + QStringLiteral(": "), error,
                         kTituloApp);
}

QList<VentanaPanel> PanelesUsuario::ventanasPanel(int panel)
{
    QList<VentanaPanel> ventanas;
    try {
        // The systems list is asked once per object and reused for every panel; a failure while
        // asking leaves it unset, so the next call asks again.
        if (!m_sistemas) {
            if (!m_context.ventanasSistema)
                vb::raise(vb::err::ObjectVariableNotSet);
            m_sistemas = m_context.ventanasSistema->ListaSistemas(kAppKey);
        }
        // A malformed systems list raises in ListaSistemasSegura and is reported here.
        loc_GetArrayVentanasSistPanel(conexion(), *m_sistemas, panel, ventanas);
    } catch (const vb::Error &error) {
        // Reported under the loader's name; the windows read before the failure are returned.
        reportar(QStringLiteral("loc_GetArrayVentanasSistPanel"), error);
    }
    return ventanas;
}

QString PanelesUsuario::GetConfigPanelSistema(int panel)
{
    try {
        const QString &configuracion = m_context.userPrms.ConfigPanel(panel);
        // An empty arrangement skips the window query.
        if (configuracion.isEmpty())
            return {};
        // A window-read failure is reported inside ventanasPanel and filtering goes on with the
        // windows read, so this still returns arranged text.
        return FiltrarConfigPanel(configuracion, ventanasPanel(panel));
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("GetConfigPanelSistema"), error);
        return {};
    }
}

bool PanelesUsuario::tmp_ConfigurarPanel(const QString &configuracion, int panel, DatosPanel &datos)
{
    try {
        // Reset first, so a failure returns false with only what was built since.
        datos = DatosPanel{};
        if (!m_hub)
            vb::raise(vb::err::ObjectVariableNotSet);
        bool mostrar = false;
        // Both framed pages are written before the window data; a failure in either skips the
        // data.
        m_hub->GenerarCodeScript(QStringLiteral("vent_Ventanas"), QString(), mostrar, true,
                                 QStringLiteral("ventanas.htm"));
        m_hub->GenerarCodeScript(QStringLiteral("vent_configVentanas"), QString(), mostrar, true,
                                 QStringLiteral("conf_ventanas.htm"));
        // A failure reading windows is reported inside ventanasPanel and this still returns true.
        ArmarDatosPanel(configuracion, ventanasPanel(panel), datos);
        return true;
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("tmp_ConfigurarPanel"), error);
        return false;
    }
}

bool PanelesUsuario::tmp_ConfigurarMisCotizaciones2(bool tableros, DatosCotizaciones &datos)
{
    try {
        datos = DatosCotizaciones{};
        // loc_CargarMonedas keeps its own failures, so a currency read error never returns false;
        // the quote-type read and a malformed configuration can.
        const QList<MonedaPanel> monedas = loc_CargarMonedas(conexion());
        const QList<TipoCotizacion> tipos = LeerTiposCotizacion(conexion());
        // `tableros` picks the board configuration, otherwise the chart configuration.
        ArmarDatosCotizaciones(tableros ? m_context.userPrms.CFGMiCotizacion
                                        : m_context.userPrms.CFGGraficoCot,
                               tipos, monedas, datos);
        return true;
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("tmp_ConfigurarMisCotizaciones2"), error);
        return false;
    }
}

} // namespace shell
