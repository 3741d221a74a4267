/*
 * Loads views of journal entries into the grid. A view code in m_vista picks the recent rows, a
 * month, a search's statement or the edit state. CargarVista turns that code into a statement, and
 * CargarAsientos writes each entry's records as one heading row followed by line rows. The same
 * code drives the caption and the menu marks through MarcarVista, so setVista or BuscarAsientos
 * set it before CargarVista runs. A month code resolves only through m_meses, which
 * CargarMenuMeses fills; CargarVista, CargarAsientoPorID and BuscarAsientos catch vb::Error and
 * show it through the host.
 */
#include "vistasasientos.h"

#include "grillaasientos.h"
#include "hostasientos.h"

#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QHash>

namespace journaldoc {

namespace {

// Null or Empty give an empty string; any other value is converted and trimmed.
QString textoRecortado(const vb::Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v).trimmed();
}

// Null or Empty give zero; any other value goes through CLng and is narrowed to T by static_cast.
template <class T> T enteroONada(const vb::Variant &v)
{
    return v.isNull() || v.isEmpty() ? T(0) : static_cast<T>(vb::CLng(v));
}

} // namespace

VistasAsientos::VistasAsientos(HostAsientos &host, GrillaAsientos &grilla,
                               DialogoBusqueda &busqueda)
    : m_host(host), m_grilla(grilla), m_busqueda(busqueda)
{
}

// Codes -1 and -2 have their own texts, and any other code up to 9 picks text 52 plus the code.
// From kVistaPrimerMes on, the code indexes m_meses, so code 12 formats m_meses[2]'s first day; an
// index outside the twelve items gives an empty name.
QString VistasAsientos::nombreVista() const
{
    if (m_vista == kVistaPersonalizada)
        return m_host.Texto(50);
    if (m_vista == kVistaEnEdicion)
        return m_host.Texto(51);
    if (m_vista <= 9)
        return m_host.Texto(52 + m_vista);
    const int item = m_vista - kVistaPrimerMes;
    if (item < 0 || item >= static_cast<int>(m_meses.size()))
        return {};
    return vb::Format(vb::Variant(m_meses[static_cast<std::size_t>(item)].primerDia),
                      QStringLiteral("Mmmm yyyy"));
}

void VistasAsientos::MarcarVista()
{
    // Only codes 0 to 4 match a mark, so month, search and edit views leave all five unmarked.
    for (std::size_t i = 0; i < m_marcas.size(); ++i)
        m_marcas[i] = m_vista == static_cast<int>(i);
    const QString nombre = nombreVista();
    m_caption
        = nombre.isEmpty() ? m_host.Texto(75) : m_host.Texto(75) + QStringLiteral(" : ") + nombre;
}

void VistasAsientos::mostrarError(int texto, const vb::Error &error)
{
    // The wait cursor set by CargarAsientos is released before the dialog, because the error may
    // have skipped its own release.
    m_host.setPunteroEspera(false);
    common::MostrarError(m_host.Dialogos(), m_host.Texto(texto), error, QString(), m_host.Texto(0));
}

void VistasAsientos::CargarVista(const Sentencia &sentencia)
{
    try {
        m_grilla.Actual().id = 0;
        MarcarVista();
        const ConfiguracionAsientos &cfg = m_host.Configuracion();
        Sentencia s = sentencia;
        // The edit view only relabels: the grid keeps its rows and the current entry id stays
        // cleared.
        if (m_vista == kVistaEnEdicion)
            return;
        // The recent view works on the rows already in the grid. With no data rows it adds the
        // new-entry row; otherwise it removes the stored entries that are not drafts.
        if (m_vista == kVistaRecientes) {
            if (m_grilla.Rows() <= m_grilla.FixedRows())
                m_grilla.AgregarFilaNuevoAsiento();
            else
                DepurarRecientes();
            return;
        }
        // Fixed views build their statement from the code, today and, for a month, its first day,
        // which stays default when the index falls outside m_meses. The custom view runs the
        // search's statement as it was passed.
        if (m_vista != kVistaPersonalizada) {
            vb::Date primerDia;
            const int item = m_vista - kVistaPrimerMes;
            if (item >= 0 && item < static_cast<int>(m_meses.size()))
                primerDia = m_meses[static_cast<std::size_t>(item)].primerDia;
            s.sql = SentenciaVista(m_vista, vb::Today(), primerDia, cfg.empresa,
                                   cfg.delimitadorFechaSQL, cfg.formatoFechaSQL);
        }
        // The test is on the argument, not on s, so the tail goes only on statements built here
        // and never on a search's.
        if (sentencia.sql.isEmpty())
            s.sql += ColaVistas(cfg.empresa);
        // The grid is cut back to one row before the reload, and redraw is switched off so rows
        // are not painted one by one. Both the normal path and the catch turn redraw back on.
        m_grilla.setRows(1);
        m_grilla.setRedraw(false);
        CargarAsientos(s, 0);
        m_grilla.setRedraw(true);
    } catch (const vb::Error &e) {
        m_grilla.setRedraw(true);
        mostrarError(917, e);
    }
}

void VistasAsientos::CargarAsientos(const Sentencia &sentencia, int filaInicio)
{
    m_host.setPunteroEspera(true);
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    if (filaInicio == 0)
        filaInicio = m_grilla.Rows();
    AsientoActual &actual = m_grilla.Actual();
    actual.id = 0;
    auto rs = m_host.Conexion().openResultset(sentencia.sql, db::CursorType::ForwardOnly,
                                              db::LockType::ReadOnly, sentencia.parametros);
    // The columns by ordinal, looked up once: a month view reads 100,000 records.
    enum Col {
        AsiID,
        AsiEstado,
        AsiFecha,
        AsiModificado,
        AsiLeyenda,
        AsiTipo,
        LibNombre,
        AsiVerificador,
        AcuDebe,
        AcuHaber,
        AcuImporteMC,
        AcuCuenta,
        AcuProyecto,
        AcuDepartamento,
        AcuOrden,
        CueMoneda,
        CueFechaCerrada,
        CueCodigo,
        CueNombre,
        ProAbreviacion,
        DepAbreviacion,
        kColumnas
    };
    static const char *const nombres[kColumnas]
        = {"AsiID",           "AsiEstado",       "AsiFechaAsiento", "AsiFechaModificado",
           "AsiLeyenda",      "AsiTipo",         "LibNombre",       "AsiUsuarioVerificador",
           "ACuDebe",         "AcuHaber",        "ACuImporteMC",    "ACuCuenta",
           "ACuProyecto",     "ACuDepartamento", "ACuOrden",        "CueMoneda",
           "CueFechaCerrada", "CueCodigo",       "CueNombre",       "ProAbreviacion",
           "DepAbreviacion"};
    int col[kColumnas];
    for (int i = 0; i < kColumnas; ++i)
        col[i] = rs->requireColumn(QString::fromLatin1(nombres[i]));
    const auto v = [&](Col c) -> const vb::Variant & { return rs->value(col[c]); };

    QHash<quint64, QString> textosCuenta;
    int r = filaInicio;
    while (!rs->eof()) {
        m_grilla.InsertarFila(r);
        const int32_t id = vb::CLng(v(AsiID));
        // A record whose id differs from the current entry's writes the heading row but does not
        // advance the result set. The loop therefore reads the same record again as that entry's
        // first line row. An entry's records must come together, because an id seen again later
        // starts a new heading.
        if (id != actual.id) {
            // A row the finish inserts goes into the previous entry, above the empty one.
            if (actual.id != 0 && m_grilla.ActualizarAsiento())
                ++r;
            actual.filaCabezal = r;
            actual.estado = vb::CInt(v(AsiEstado));
            actual.fecha = vb::CDate(v(AsiFecha));
            actual.fechaModificado
                = v(AsiModificado).isNull() ? vb::Date{} : vb::CDate(v(AsiModificado));
            actual.id = id;
            actual.leyenda = textoRecortado(v(AsiLeyenda));
            actual.libro = enteroONada<int16_t>(v(AsiTipo));
            const QString libro = v(AsiTipo).isNull() ? QString() : textoRecortado(v(LibNombre));
            actual.autoriza = enteroONada<int32_t>(v(AsiVerificador));
            m_grilla.EscribirFilaCabezal(libro);
            m_grilla.FijarIconoEstado(r, actual.estado);
        } else {
            RenglonAsiento renglon;
            renglon.fila = r;
            const vb::Variant &haber = v(AcuHaber);
            renglon.debe = haber.isNull();
            const vb::Variant &moneda = v(CueMoneda);
            // A currency that is null or not above zero counts as the accounting currency.
            renglon.clave.moneda
                = !moneda.isNull() && vb::CInt(moneda) > 0 ? vb::CInt(moneda) : cfg.monedaContable;
            const vb::Variant &cerrada = v(CueFechaCerrada);
            renglon.fechaCerrada = cerrada.isNull() ? QString() : vb::CStr(vb::CDate(cerrada));
            renglon.importe = vb::CDbl(v(AcuImporteMC));
            // For a foreign-currency account, the amount in its own currency comes from the debit
            // or credit column; otherwise it equals the accounting amount. The rate divides the
            // two: 1000 against 250 gives 4, and a zero divisor gives a rate of 0.
            if (renglon.clave.moneda != cfg.monedaContable && renglon.clave.moneda != 0)
                renglon.importeMonedaCuenta = vb::CDbl(renglon.debe ? v(AcuDebe) : haber);
            else
                renglon.importeMonedaCuenta = renglon.importe;
            renglon.tasa = renglon.importeMonedaCuenta == 0
                               ? 0
                               : renglon.importe / renglon.importeMonedaCuenta;
            renglon.clave.cuenta = vb::CLng(v(AcuCuenta));
            renglon.clave.proyecto = enteroONada<int16_t>(v(AcuProyecto));
            renglon.clave.departamento = enteroONada<int16_t>(v(AcuDepartamento));
            renglon.clave.orden = enteroONada<int16_t>(v(AcuOrden));
            // An account's label is made once per account, project and department: the rows
            // share it instead of each holding a copy.
            const quint64 cuenta = (quint64(quint32(renglon.clave.cuenta)) << 32)
                                   | (quint64(quint16(renglon.clave.proyecto)) << 16)
                                   | quint16(renglon.clave.departamento);
            auto texto = textosCuenta.constFind(cuenta);
            if (texto == textosCuenta.cend()) {
                texto = textosCuenta.insert(
                    cuenta, m_host.TextoCuenta(vb::CStr(v(CueCodigo)), textoRecortado(v(CueNombre)),
                                               textoRecortado(v(ProAbreviacion)),
                                               textoRecortado(v(DepAbreviacion))));
            }
            renglon.textoCuenta = *texto;
            renglon.bordeBlanco = true;
            m_grilla.EscribirFilaLinea(renglon);
            rs->moveNext();
        }
        ++r;
    }
    rs->close();
    // The last entry is finished here, as no following id triggers its finish inside the loop.
    if (actual.id > 0)
        m_grilla.ActualizarAsiento();
    const int ultima = m_grilla.Rows() - 1;
    // A new-entry row is added when the grid has no data rows or the last row's first column holds
    // a number above zero.
    if (m_grilla.Rows() <= m_grilla.FixedRows() || NumeroDato(m_grilla.Dato(ultima, 0)) > 0)
        m_grilla.AgregarFilaNuevoAsiento();
    m_grilla.LimpiarAsientoActual();

    m_grilla.AjustarColumnaCuenta(300);
    m_grilla.setCambioFila(true);
    // The selection is reset, then moved to the first row this call added, provided the grid
    // reaches that far.
    m_grilla.Seleccionar(0, 0, 0);
    if (m_grilla.Rows() - 1 >= filaInicio)
        m_grilla.Seleccionar(filaInicio, 0, 5);
    m_grilla.Enfocar();
    m_grilla.setRedraw(true);
    m_host.setPunteroEspera(false);
}

void VistasAsientos::CargarAsientoPorID(int32_t id, int filaInicio, const QString &lista)
{
    try {
        m_grilla.Actual().id = 0;
        m_grilla.setRedraw(false);
        CargarAsientos({SentenciaPorID(id, lista, m_host.Configuracion().empresa), {}}, filaInicio);
        m_grilla.setRedraw(true);
    } catch (const vb::Error &e) {
        m_grilla.setRedraw(true);
        mostrarError(916, e);
    }
}

void VistasAsientos::DepurarRecientes()
{
    m_grilla.setRedraw(false);
    // The last row is never examined. A row is a candidate when column 0 is above zero, column 1
    // is zero and column 3 is not. Its entry is loaded, and its rows are removed only if this row
    // is the entry's heading row and its state is not kEstadoSinGrabar.
    for (int r = m_grilla.FixedRows(); r < m_grilla.Rows() - 1; ++r) {
        if (NumeroDato(m_grilla.Dato(r, 0)) > 0 && NumeroDato(m_grilla.Dato(r, 1)) == 0
            && NumeroDato(m_grilla.Dato(r, 3)) != 0) {
            m_grilla.setRow(r);
            m_grilla.LimpiarAsientoActual();
            m_grilla.CargarAsientoActual();
            const AsientoActual &actual = m_grilla.Actual();
            if (actual.filaCabezal == r && actual.estado != kEstadoSinGrabar) {
                m_grilla.QuitarFilasAsiento(actual.id);
                // Removing rows shifts the ones below, so the scan restarts: after ++r, r equals
                // FixedRows() again.
                r = m_grilla.FixedRows() - 1;
            }
        }
    }
    m_grilla.Seleccionar(m_grilla.Rows() - 1, 0, 0);
    m_grilla.CambioFila();
    m_grilla.setRedraw(true);
    m_grilla.LimpiarAsientoActual();
}

vb::Variant VistasAsientos::CargarFechaCierre()
{
    // Only this company's accounts: another company's closings say nothing about these months.
    try {
        const vb::Variant empresa(m_host.Configuracion().empresa);
        auto rs = m_host.Conexion().openResultset(
            QStringLiteral("Select Min(CueFechaCerrada) From cceCuentas Where CueIDEmpresa = ?"),
            db::CursorType::Dynamic, db::LockType::ReadOnly, {&empresa, 1});
        // Min over the company's accounts gives the earliest closing. No row, a Null result or any
        // vb::Error all end in Null.
        if (!rs->eof() && !rs->value(0).isNull())
            return vb::Variant(vb::CDate(rs->value(0)));
    } catch (const vb::Error &) {
        // No closing date: no month is marked.
    }
    return vb::Variant::null();
}

void VistasAsientos::CargarMenuMeses()
{
    const vb::Variant cierre = CargarFechaCierre();
    const vb::Date hoy = vb::Today();
    for (std::size_t i = 0; i < m_meses.size(); ++i) {
        // Item i is the first day of the month i months before today: on 15 March, item 2 is 1
        // January.
        const vb::Date atras = vb::DateAdd(QStringLiteral("m"), -static_cast<double>(i), hoy);
        const vb::Date d = vb::DateSerial(vb::Year(atras), vb::Month(atras), 1);
        ItemMes &item = m_meses[i];
        item.primerDia = d;
        item.caption = vb::Format(vb::Variant(d), QStringLiteral("Mmmm yyyy"));
        const vb::Date finMes
            = vb::DateAdd(QStringLiteral("d"), -1, vb::DateAdd(QStringLiteral("m"), 1, d));
        // A month is marked when the earliest closing falls after its last day. With a closing on
        // 10 February, January, which ends on 31 January, is marked and February is not.
        if (!cierre.isNull() && cierre.asDate().serial > finMes.serial)
            item.caption += QLatin1Char(' ') + m_host.Texto(58);
    }
}

void VistasAsientos::BuscarAsientos(bool mostrar)
{
    try {
        if (m_grilla.EnEdicion())
            m_grilla.TerminarEdicion();
        const ConfiguracionAsientos &cfg = m_host.Configuracion();
        // Cancelling the dialog changes nothing. With mostrar false, the dialog's last criteria
        // are reused without asking.
        if (mostrar && !m_busqueda.Mostrar(cfg.appKey))
            return;
        const Sentencia s = SentenciaBusqueda(m_busqueda.Criterios(), cfg.empresa,
                                              cfg.delimitadorFechaSQL, cfg.formatoFechaSQL);
        // The custom code is set before CargarVista so that both caption and statement follow it.
        // CargarVista shows its own errors and returns normally, so m_busquedaHecha is set even
        // when the load failed.
        m_vista = kVistaPersonalizada;
        CargarVista(s);
        m_busquedaHecha = true;
    } catch (const vb::Error &e) {
        mostrarError(927, e);
    }
}

} // namespace journaldoc
