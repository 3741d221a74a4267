/*
 * Runs the document's commands that ask the user something before storing. Most follow one path:
 * load the entry at the cursor into the grid's `Actual`, check it, read it again through a fresh
 * object from `NuevoAsientos`, compare its modification stamp with the grid's, store the header,
 * then reload or refresh the grid rows and clear `Actual`. A `vb::Error` is caught at the command
 * level, the wait pointer is turned off in most handlers, and the error is shown under a
 * command-specific text.
 */
#include "operacionesasientos.h"

#include "aperturaasientos.h"
#include "configuracionasientos.h"
#include "derechosasientos.h"
#include "edicionasientos.h"
#include "hostasientos.h"
#include "modeloasientos.h"
#include "reintentoasientos.h"

#include "common/languagetext.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <cmath>

namespace journaldoc {

namespace {

constexpr int kSi = 6;
constexpr int kEstiloAviso = 48;
constexpr int kEstiloPregunta = 36;
constexpr int kEstiloPreguntaNo = 292;

} // namespace

OperacionesAsientos::OperacionesAsientos(HostAsientos &host, ModeloAsientos &grilla,
                                         EdicionAsientos &edicion, DocumentoEdicion &documento,
                                         AperturaAsientos &apertura, ConfiguracionAsientos &cfg)
    : m_host(host), m_grilla(grilla), m_edicion(edicion), m_doc(documento), m_apertura(apertura),
      m_cfg(cfg)
{
}

// Shows host text `numero` with `estilo` and returns the button pressed; with no title, host text
// 0 is the title.
int OperacionesAsientos::mensaje(int numero, int estilo, const QString *titulo)
{
    return m_host.Dialogos().MsgInfo(m_host.Texto(numero), estilo,
                                     titulo ? *titulo : m_host.Texto(0));
}

void OperacionesAsientos::TerminarEdicionAbierta()
{
    // A positive edit mark means a row is being edited.
    if (m_grilla.MarcaEdicion() > 0)
        m_edicion.TerminarEdicion();
}

void OperacionesAsientos::AsientoSaldosIniciales()
{
    try {
        TerminarEdicionAbierta();
        if (!m_doc.TieneDerecho(QStringLiteral("A")))
            return;
        // The opening state is refreshed before it is read, so the command stops when an
        // opening-balance entry already exists.
        m_apertura.ActualizarAsientoApertura();
        if (m_apertura.HayAsientoApertura())
            return;
        const QString atencion = QStringLiteral("ATENCIÓN");
        if (mensaje(827, kEstiloPregunta, &atencion) != kSi)
            return;
        const int32_t id = m_apertura.RealizarAsientoSaldosIniciales();
        // A positive id means the entry was made; it is loaded at the grid's last row and the
        // opening state is read again.
        if (id > 0) {
            m_doc.RecargarAsiento(id, m_grilla.Rows() - 1);
            m_apertura.ActualizarAsientoApertura();
        }
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(930), e, QString(), m_host.Texto(0));
    }
}

void OperacionesAsientos::recalcularFechaApertura()
{
    // The date is first moved back one day; when the recomputation throws, the error is dropped
    // and that earlier date stays.
    m_cfg.fechaApertura = vb::DateAdd(QStringLiteral("d"), -1, m_cfg.fechaApertura);
    try {
        m_cfg.fechaApertura = FechaAsientoApertura(m_host.Conexion(), m_cfg);
    } catch (const vb::Error &) {
    }
}

void OperacionesAsientos::ConvertirApertura()
{
    try {
        AsientoActual &actual = m_grilla.Actual();
        const int cabezal = m_grilla.PrimeraFilaAsiento(m_grilla.Row());
        // A header row among the fixed rows means the cursor is on no entry.
        if (cabezal < m_grilla.FixedRows())
            return;
        // Cleared and then loaded, so `actual` describes the entry at the cursor and not one left
        // from an earlier command.
        m_grilla.LimpiarAsientoActual();
        m_grilla.CargarAsientoActual();
        // An entry not stored yet has no book to change.
        if (actual.id <= 0) {
            m_grilla.LimpiarAsientoActual();
            return;
        }
        const int16_t libro = m_grilla.TipoAsientoFila(cabezal);
        const int16_t primeraApertura = m_cfg.libros.primeraApertura;
        int16_t nuevoLibro = 0;
        // Leaving the opening book needs the user's Yes and the edit permission check, and the
        // entry goes to the default book.
        if (libro == primeraApertura) {
            if (mensaje(857, kEstiloPreguntaNo) != kSi)
                return;
            if (!m_edicion.PuedeModificarApertura(actual.id, actual.fecha)) {
                m_grilla.LimpiarAsientoActual();
                return;
            }
            nuevoLibro = m_cfg.libroDefecto;
        } else {
            m_apertura.ActualizarAsientoApertura();
            // Entering the opening book is refused for a system book, when an opening entry
            // already exists, or when the user declines.
            if (EsLibroDelSistema(m_cfg.libros, libro, false) || m_apertura.HayAsientoApertura()
                || mensaje(856, kEstiloPreguntaNo) != kSi) {
                m_grilla.LimpiarAsientoActual();
                return;
            }
            nuevoLibro = primeraApertura;
        }
        actual.libro = nuevoLibro;

        auto asientos = m_host.NuevoAsientos();
        asientos->Cargar(actual.id);
        common::AsientoCabecera &cab = asientos->Asiento().Cabecera;
        // Another workstation may have changed the entry since it was loaded.
        if (!MismoSello(cab.FechaModificado, actual.fechaModificado)) {
            mensaje(820, kEstiloAviso);
            m_grilla.LimpiarAsientoActual();
            return;
        }
        // The closed-account check follows the stored book: leaving the opening book needs no
        // accounts closed at the entry's date, while entering it first asks to open the accounts
        // closed for the opening.
        if (cab.Libro == primeraApertura) {
            if (asientos->HayCuentasCerradas(cab.FechaAsiento)) {
                mensaje(812, kEstiloAviso);
                m_grilla.LimpiarAsientoActual();
                return;
            }
        } else if (!m_apertura.AbrirCuentas(m_apertura.CuentasCerradasApertura())) {
            return;
        }
        cab.Libro = nuevoLibro;
        // Formatting to whole seconds and parsing back drops the fraction of a second from the new
        // stamp.
        cab.FechaModificado = vb::CDate(
            vb::Variant(vb::Format(vb::Variant(vb::Now()), QStringLiteral("yyyy/mm/dd hh:nn:ss"))));
        bool grabado = false;
        // Only a finished entry entering the opening book is stored in full: its date becomes the
        // day of the recomputed opening date (the floor drops the time), a draft becomes normal,
        // an empty legend takes host text 95, and the whole entry is written by
        // `GrabarSaldosIniciales`; every other case stores the header alone.
        if (nuevoLibro == primeraApertura && cab.Estado != common::kAsientoInconcluso) {
            recalcularFechaApertura();
            cab.FechaAsiento = vb::Date{std::floor(m_cfg.fechaApertura.serial)};
            if (cab.Estado == common::kAsientoBorrador) {
                cab.Estado = common::kAsientoNormal;
                cab.FechaEstado = vb::Now();
            }
            if (cab.Leyenda.isEmpty())
                cab.Leyenda = m_host.Texto(95);
            grabado = asientos->GrabarSaldosIniciales() != 0;
        } else {
            grabado = asientos->GrabarCabezal() != 0;
        }
        // The storage object is released before the grid is reloaded.
        asientos.reset();
        if (grabado) {
            // The id and header row are held in locals before the rows go, and the entry is
            // reloaded at its old header row.
            const int32_t id = actual.id;
            const int fila = actual.filaCabezal;
            m_grilla.QuitarFilasAsiento(id);
            m_doc.RecargarAsiento(id, fila);
        }
        m_apertura.ActualizarAsientoApertura();
        m_grilla.LimpiarAsientoActual();
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(933), e, QString(), m_host.Texto(0));
    }
}

void OperacionesAsientos::CambiarEstadoAsiento()
{
    // The cursor row is kept so `terminar` can put the cursor back, turn redraw on and clear
    // `Actual` on every exit path.
    const int filaCursor = m_grilla.Row();
    if (filaCursor < m_grilla.FixedRows())
        return;
    const auto terminar = [&] {
        m_grilla.setRow(filaCursor);
        m_grilla.setRedraw(true);
        m_grilla.LimpiarAsientoActual();
    };
    try {
        // Redraw stays off while the cursor moves to the entry's header row and the entry is
        // loaded.
        m_grilla.setRedraw(false);
        m_grilla.setRow(m_grilla.PrimeraFilaAsiento(filaCursor));
        m_grilla.LimpiarAsientoActual();
        m_grilla.CargarAsientoActual();
        AsientoActual &actual = m_grilla.Actual();
        // Skipped when the entry is not stored, is unfinished or in a later state, or when the
        // loaded entry's header is not the row just moved to.
        if (actual.id <= 0 || actual.estado >= common::kAsientoInconcluso
            || actual.filaCabezal != m_grilla.Row()) {
            terminar();
            return;
        }
        // A draft dated after today is offered for scheduling; when that succeeds the command
        // ends, otherwise the user is asked whether to go on with the state change.
        if (actual.estado == common::kAsientoBorrador
            && std::floor(actual.fecha.serial) > vb::Today().serial
            && mensaje(807, kEstiloPregunta) == kSi) {
            m_grilla.setRedraw(true);
            // The schedule and the draft's delete are stored as one: a draft left beside its
            // schedule would be posted again when the schedule generates it.
            if (m_doc.AgendarYEliminarAsiento(actual.id)) {
                m_grilla.LimpiarAsientoActual();
                return;
            }
            if (mensaje(838, kEstiloPregunta) != kSi) {
                terminar();
                return;
            }
        }
        // A retry reads the entry again: another workstation may have changed it meanwhile.
        m_grilla.setRedraw(true);
        ConReintento(m_host, QStringLiteral("el cambio de estado del asiento"), QString(),
                     [&] { grabarEstado(actual); });
        terminar();
    } catch (const vb::Error &e) {
        m_grilla.setRedraw(true);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(931), e, QString(), m_host.Texto(0));
    }
}

void OperacionesAsientos::grabarEstado(AsientoActual &actual)
{
    auto asientos = m_host.NuevoAsientos();
    asientos->Cargar(actual.id);
    common::AsientoCabecera &cab = asientos->Asiento().Cabecera;
    if (!MismoSello(cab.FechaModificado, actual.fechaModificado)) {
        mensaje(820, kEstiloAviso);
        return;
    }
    if (asientos->HayCuentasCerradas(cab.FechaAsiento)) {
        mensaje(811, kEstiloAviso);
        return;
    }
    // A normal entry becomes a draft; any other state reaching here becomes normal.
    cab.Estado = actual.estado == common::kAsientoNormal ? common::kAsientoBorrador
                                                         : common::kAsientoNormal;
    cab.FechaEstado = vb::Now();
    cab.FechaModificado = vb::Now();
    if (asientos->GrabarCabezal() != 0) {
        actual.fechaModificado = cab.FechaModificado;
        actual.estado = cab.Estado;
        // The header row keeps the stored stamp in the rate column and the state in the credit
        // column, so the next stamp check compares against what was just written.
        m_grilla.setDato(actual.filaCabezal, kColTasa, vb::Variant(cab.FechaModificado));
        m_grilla.setDato(actual.filaCabezal, kColHaber, vb::Variant(cab.Estado));
        m_grilla.FijarIconoEstado(actual.filaCabezal, cab.Estado);
    }
}

void OperacionesAsientos::AgendarAsiento(bool agendar)
{
    m_grilla.CargarAsientoActual();
    // An unfinished entry is neither scheduled nor kept.
    if (m_grilla.Actual().estado != common::kAsientoInconcluso)
        m_doc.AgendarAsiento(agendar);
    m_grilla.LimpiarAsientoActual();
}

void OperacionesAsientos::OcultarAsiento()
{
    const int fila = m_grilla.Row();
    if (fila < m_grilla.FixedRows() || fila >= m_grilla.Rows())
        return;
    // The key is read from the account column of the cursor row; 0 means no entry and nothing is
    // removed.
    const auto clave = static_cast<int32_t>(NumeroDato(m_grilla.Dato(fila, kColCuenta)));
    if (clave != 0)
        m_grilla.QuitarFilasAsiento(clave);
}

} // namespace journaldoc
