/*
 * Deletes the entry or the single line under the grid cursor. EliminarAsientoOFila checks the row
 * and the "E" right, treats a request for an entry's only line as a whole-entry delete, records
 * the heading row and its date stamp in the grid's current entry, and then calls eliminarAsiento
 * or eliminarLinea. A whole entry goes to the library's recycle bin and its rows leave the grid. A
 * line is erased from a freshly loaded copy of the stored entry, which is saved and re-read into
 * the grid. Once dispatched, both paths end in terminar unless they stop at a caught error or, for
 * a line, at the exchange-difference refusal.
 */
#include "eliminacionasientos.h"

#include "edicionasientos.h"
#include "hostasientos.h"
#include "modeloasientos.h"
#include "reintentoasientos.h"

#include "common/languagetext.h"
#include "grid/gridengine.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace journaldoc {

namespace {

// Style values passed to MsgInfo, and the answer it returns that the code takes as consent to
// delete.
constexpr int kEstiloAviso = 48;
constexpr int kEstiloPregunta = 36;
constexpr int kSi = 6;

// The books whose entries the system itself writes: their lines go or stay together.
bool esLibroDelSistema(const LibrosSistema &libros, int16_t libro)
{
    // A zero book never counts as a system book, so a configuration book left at zero cannot match
    // an entry whose book is also zero.
    return libro != 0
           && (libro == libros.resumen || libro == libros.apertura || libro == libros.cierre
               || libro == libros.diferenciaCambio);
}

} // namespace

EliminacionAsientos::EliminacionAsientos(HostAsientos &host, ModeloAsientos &grilla,
                                         DocumentoEdicion &documento)
    : m_host(host), m_grilla(grilla), m_doc(documento)
{
}

int EliminacionAsientos::mensaje(int numero, int estilo)
{
    // Returns the dialog's answer, which only the two confirmation questions read; the title is
    // always message 0.
    return m_host.Dialogos().MsgInfo(m_host.Texto(numero), estilo, m_host.Texto(0));
}

bool EliminacionAsientos::rechazo(int numeroError)
{
    // Returns true once the refusal has been shown, so the caller swallows the error; any other
    // number returns false and the caller rethrows it.
    if (numeroError == common::errasientos::kCuentasCerradasEliminar)
        mensaje(812, kEstiloAviso);
    else if (numeroError == common::errasientos::kModificado)
        mensaje(820, kEstiloAviso);
    else
        return false;
    return true;
}

bool EliminacionAsientos::lineaUnica(int fila) const
{
    // The row needs a non-fixed row above it and some row below it, so the first data row and the
    // grid's last row are never taken as an entry's only line.
    if (fila - 1 < m_grilla.FixedRows() || fila + 1 >= m_grilla.Rows())
        return false;
    // The row above must be the entry's heading, whose kColHaberCuenta holds no line number.
    if (NumeroDato(m_grilla.Dato(fila - 1, kColHaberCuenta)) != 0)
        return false;
    // The row below ends the entry when it carries another number in kColCuenta or is the same
    // entry's empty-line marker; e.g. heading at 10, line at 11 and row 12 of another entry make
    // row 11 the only line.
    const double clave = NumeroDato(m_grilla.Dato(fila, kColCuenta));
    return NumeroDato(m_grilla.Dato(fila + 1, kColCuenta)) != clave
           || TextoDato(m_grilla.Dato(fila + 1, kColHaberCuenta)) == kClaveRenglonVacio;
}

int16_t EliminacionAsientos::estadoSinLinea(int fila)
{
    const int16_t estado = m_grilla.Actual().estado;
    const grid::GridEngine &celdas = m_grilla.Engine();
    // A row with text in kColCuenta is taken as a debit line; otherwise the line is on the credit
    // side.
    const bool debe = !m_grilla.Texto(fila, kColCuenta).isEmpty();
    // An unbalanced entry becomes a draft when this line alone makes up the difference: it must
    // sit on the larger side and match the difference within 0.005. With debits of 100 and credits
    // of 70, removing a debit line of 30 leaves 70 against 70. Any other line leaves it
    // unbalanced.
    if (estado == common::kAsientoInconcluso) {
        bool lado = false;
        double diferencia = 0, diferenciaME = 0;
        // `lado` names the side the difference is missing from: the other side is the larger.
        if (!m_grilla.AsientoCierra(lado, diferencia, diferenciaME) && debe != lado
            && std::abs(celdas.value(fila, debe ? kColDebe : kColHaber) - diferencia) < 0.005)
            return common::kAsientoBorrador;
        return common::kAsientoInconcluso;
    }
    // A balanced draft or normal entry loses its balance when the removed line carries a debit,
    // credit, rate or foreign-currency amount; a line with none of these, and any other state,
    // keeps the current state.
    if (estado == common::kAsientoBorrador || estado == common::kAsientoNormal) {
        const bool conImporte = celdas.value(fila, kColDebe) > 0
                                || celdas.value(fila, kColHaber) > 0
                                || celdas.value(fila, kColTasa) > 0
                                || NumeroDato(m_grilla.Dato(fila, kColImporteME)) > 0;
        if (conImporte)
            return common::kAsientoInconcluso;
    }
    return estado;
}

void EliminacionAsientos::EliminarAsientoOFila(bool asientoEntero)
{
    // Read before the try so that the dispatch below, outside it, still acts on the row the
    // request started from.
    const int fila = m_grilla.Row();
    try {
        // Header rows, rows past the end, rows without an entry number and users without the "E"
        // right end the request silently, without terminar.
        if (fila < m_grilla.FixedRows() || fila >= m_grilla.Rows())
            return;
        if (NumeroDato(m_grilla.Dato(fila, kColCuenta)) == 0
            || !m_doc.TieneDerecho(QStringLiteral("E")))
            return;
        // Deleting an entry's only line is done as deleting the whole entry.
        if (!asientoEntero && lineaUnica(fila))
            asientoEntero = true;
        // A heading row inside the fixed rows means none was found, and nothing is deleted.
        const int cabezal = m_grilla.PrimeraFilaAsiento(fila);
        if (cabezal < m_grilla.FixedRows())
            return;
        AsientoActual &actual = m_grilla.Actual();
        actual.filaCabezal = cabezal;
        // The heading row keeps the entry's modification stamp in kColTasa; when that cell holds
        // no date, the current entry keeps whatever stamp it already had, and that stamp is what
        // is sent to the recycle bin and compared with the stored entry.
        const vb::Variant sello = m_grilla.Dato(cabezal, kColTasa);
        if (vb::IsDate(sello))
            actual.fechaModificado = vb::CDate(sello);
        // Lines of system-book entries go or stay together, so only the whole entry may be
        // deleted; the wait cursor is cleared before the refusal is shown.
        if (!asientoEntero
            && esLibroDelSistema(m_host.Configuracion().libros,
                                 m_grilla.TipoAsientoFila(cabezal))) {
            m_host.setPunteroEspera(false);
            mensaje(817, kEstiloAviso);
            return;
        }
        // Called after the heading row and stamp are set; both paths then read the current entry's
        // id, book and date.
        m_grilla.CargarAsientoActual();
    } catch (const vb::Error &e) {
        // A failure up to here shows message 922 and deletes nothing.
        common::MostrarError(m_host.Dialogos(), m_host.Texto(922), e, QString(), m_host.Texto(0));
        return;
    }
    // Outside the try: each path catches and reports its own errors.
    if (asientoEntero)
        eliminarAsiento();
    else
        eliminarLinea(fila);
}

void EliminacionAsientos::eliminarAsiento()
{
    try {
        // A copy, so the id, stamp and heading row stay fixed through the removal and reload
        // below.
        const AsientoActual actual = m_grilla.Actual();
        if (mensaje(804, kEstiloPregunta) == kSi) {
            auto asientos = m_host.NuevoAsientos();
            QString quitados;
            try {
                ConReintento(m_host, QStringLiteral("la eliminación del asiento"), QString(), [&] {
                    // The library answers with the ids of the entries it removed, as a
                    // comma-separated list.
                    quitados = asientos->EnviarAPapelera(
                        actual.id, m_host.Configuracion().monedaContable, actual.fechaModificado);
                });
            } catch (const vb::Error &e) {
                // Closed accounts or a change elsewhere are shown as refusals; quitados then stays
                // empty and no row is removed. Any other error reaches the outer catch and message
                // 918, skipping terminar.
                if (!rechazo(e.number()))
                    throw;
                // Changed elsewhere: show the stored version rather than the stale rows.
                if (e.number() == common::errasientos::kModificado)
                    recargar(actual.id, actual.filaCabezal);
            }
            // Each positive id loses its rows: "12,,15" removes entries 12 and 15, and a part that
            // does not read as a number gives 0 and is skipped.
            for (const QString &parte : quitados.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const double id = vb::Val(parte);
                if (id > 0)
                    m_grilla.QuitarFilasAsiento(static_cast<int32_t>(id));
            }
        }
    } catch (const vb::Error &e) {
        common::MostrarError(m_host.Dialogos(), m_host.Texto(918), e, QString(), m_host.Texto(0));
        return;
    }
    terminar();
}

void EliminacionAsientos::eliminarLinea(int fila)
{
    try {
        const AsientoActual &actual = m_grilla.Actual();
        const ConfiguracionAsientos &cfg = m_host.Configuracion();
        // A line of an entry in the first opening book is refused when the library reports later
        // exchange differences: answer 1 shows message 829, answer 2 message 826, and either
        // returns without terminar; any other answer lets the delete go on.
        if (actual.libro != 0 && actual.libro == cfg.libros.primeraApertura) {
            auto asientos = m_host.NuevoAsientos();
            switch (asientos->HayDiferenciasCambioPosteriores(actual.fecha, actual.id, cfg.empresa,
                                                              cfg.monedaContable)) {
            case 1:
                mensaje(829, kEstiloAviso);
                return;
            case 2:
                mensaje(826, kEstiloAviso);
                return;
            default:
                break;
            }
        }
        if (mensaje(805, kEstiloPregunta) == kSi) {
            // Closed accounts in the grid, checked with the entry's date, refuse the delete before
            // the stored entry is loaded. Otherwise the new state is worked out from the grid row
            // while it still exists, since quitarLineaGuardada ends by reloading the entry's rows.
            if (m_grilla.HayCuentasCerradasGrilla(actual.fecha))
                mensaje(814, kEstiloAviso);
            else
                quitarLineaGuardada(fila, estadoSinLinea(fila));
        }
    } catch (const vb::Error &e) {
        // Errors of the check, the question or the save show message 919; the grid is then not
        // reloaded.
        common::MostrarError(m_host.Dialogos(), m_host.Texto(919), e, QString(), m_host.Texto(0));
        return;
    }
    terminar();
}

void EliminacionAsientos::quitarLineaGuardada(int fila, int16_t estado)
{
    ClaveRenglon clave;
    // The row's account, department and project identify the stored line.
    m_grilla.LeerClaveLinea(fila, clave);
    const AsientoActual actual = m_grilla.Actual();
    auto asientos = m_host.NuevoAsientos();
    // The entry is loaded fresh, so the save writes the stored lines less this one, not the grid's
    // rows.
    asientos->Cargar(actual.id);
    common::AsientoCabecera &cab = asientos->Asiento().Cabecera;
    // A stamp that differs from the heading's means the stored entry was saved again since it was
    // shown; message 820 refuses and the reload below shows the stored version.
    if (!MismoSello(cab.FechaModificado, actual.fechaModificado)) {
        mensaje(820, kEstiloAviso);
    } else if (asientos->HayCuentasCerradas(cab.FechaAsiento)) {
        mensaje(814, kEstiloAviso);
    } else {
        std::vector<common::AsientoLinea> &lineas = asientos->Asiento().Lineas;
        // When several stored lines share account, department and project, only the first is
        // erased.
        const auto linea = std::find_if(lineas.begin(), lineas.end(), [&](const auto &l) {
            return l.Cuenta == clave.cuenta && l.Departamento == clave.departamento
                   && l.Proyecto == clave.proyecto;
        });
        // A row that matches no stored line (the difference row, a line stored elsewhere since)
        // changes nothing: saving would only stamp the entry and change its state for nothing.
        if (linea != lineas.end()) {
            lineas.erase(linea);
            // The state from estadoSinLinea and both dates are set before the save.
            cab.Estado = estado;
            cab.FechaEstado = vb::Now();
            cab.FechaModificado = vb::Now();
            try {
                ConReintento(m_host, QStringLiteral("la eliminación de la fila del asiento"),
                             QString(), [&] { asientos->GrabarAsiento(); });
            } catch (const vb::Error &e) {
                // Refusals from the save are shown and the reload still runs; other errors skip
                // the reload and reach eliminarLinea's message.
                if (!rechazo(e.number()))
                    throw;
            }
        }
    }
    // Runs after a refusal, a line that matched nothing or a save alike, so the grid shows what is
    // stored.
    recargar(actual.id, actual.filaCabezal);
}

void EliminacionAsientos::recargar(int32_t id, int cabezal)
{
    // The entry's rows go first; RecargarAsiento then reads the entry back in at the heading row.
    m_grilla.QuitarFilasAsiento(id);
    m_doc.RecargarAsiento(id, cabezal);
    // The entry's last row first, so that scrolling back to its heading shows all of it.
    const int ultima = m_grilla.UltimaFilaAsiento(cabezal, id);
    if (ultima >= 0)
        m_grilla.Seleccionar(ultima, 0, 0);
    m_grilla.Seleccionar(cabezal, 0, 0);
}

void EliminacionAsientos::terminar()
{
    // Clears the current entry so the next request starts from a fresh heading and stamp.
    m_grilla.LimpiarAsientoActual();
    // Removed rows can leave the cursor past the end; it is moved to the last row.
    if (m_grilla.Row() >= m_grilla.Rows())
        m_grilla.Seleccionar(m_grilla.Rows() - 1, 0, 0);
    m_doc.Enfocar(FocoEdicion::Grilla);
    // Row-change handling is switched on before CambioFila runs it for the current row.
    m_grilla.setCambioFila(true);
    m_grilla.CambioFila();
}

} // namespace journaldoc
