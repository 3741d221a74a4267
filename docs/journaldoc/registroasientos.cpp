/*
 * Registers entries in bulk and copies an entry, using the host's entries component for storage
 * and the grid for what is shown. Each candidate row is first loaded as the current entry from the
 * grid; registrar then reloads it from storage, compares its modification stamp and writes only
 * the header with the normal state. Library refusals count as failures, reported once at the end;
 * any other error stops the pass and shows an error box.
 */
#include "registroasientos.h"

#include "asientoactual.h"
#include "grillaasientos.h"
#include "hostasientos.h"
#include "vistasasientos.h"

#include "common/languagetext.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <cmath>

namespace journaldoc {

namespace {

// The refusals of the library that leave one entry as it was.
bool esRechazo(const vb::Error &e)
{
    namespace err = common::errasientos;
    // These error numbers are the only ones registrar swallows; any other is rethrown to
    // RegistrarAsientos.
    return e.number() == err::kModificado || e.number() == err::kNoBalanceado
           || e.number() == err::kCuentasCerradasRegistro || e.number() == err::kNoExiste;
}

} // namespace

RegistroAsientos::RegistroAsientos(HostAsientos &host, GrillaAsientos &grilla,
                                   VistasAsientos &vistas)
    : m_host(host), m_grilla(grilla), m_vistas(vistas)
{
}

bool RegistroAsientos::registrar()
{
    const AsientoActual &actual = m_grilla.Actual();
    auto asientos = m_host.NuevoAsientos();
    asientos->Cargar(actual.id);
    common::AsientoCabecera &cabecera = asientos->Asiento().Cabecera;
    // A different stamp means the entry changed after the grid loaded it; closed accounts at the
    // entry's date also block it. Both cases return false without a message.
    if (!MismoSello(cabecera.FechaModificado, actual.fechaModificado)
        || asientos->HayCuentasCerradas(cabecera.FechaAsiento))
        return false;
    cabecera.Estado = common::kAsientoNormal;
    cabecera.FechaEstado = vb::Now();
    try {
        asientos->GrabarCabezal();
    } catch (const vb::Error &e) {
        if (!esRechazo(e))
            throw;
        return false;
    }
    const int fila = actual.filaCabezal;
    m_grilla.Actual().estado = common::kAsientoNormal;
    // The heading row keeps the new stamp in kColTasa and the state in kColHaber, so the grid
    // matches what was just stored.
    m_grilla.setDato(fila, kColTasa, vb::Variant(cabecera.FechaModificado));
    m_grilla.setDato(fila, kColHaber, vb::Variant(int16_t(common::kAsientoNormal)));
    m_grilla.FijarIconoEstado(fila, common::kAsientoNormal);
    return true;
}

void RegistroAsientos::RegistrarAsientos(int16_t estado)
{
    const int filaAnterior = m_grilla.Row();
    bool fallo = false;
    try {
        if (m_grilla.EnEdicion())
            m_grilla.TerminarEdicion();
        m_host.setPunteroEspera(true);
        m_grilla.setRedraw(false);
        const vb::Date hoy = vb::Today();
        for (int r = m_grilla.FixedRows(); r < m_grilla.Rows(); ++r) {
            // Only heading rows pass: a positive id, a zero kColHaberCuenta and the requested
            // state.
            if (NumeroDato(m_grilla.Dato(r, kColCuenta)) <= 0
                || NumeroDato(m_grilla.Dato(r, kColHaberCuenta)) != 0
                || NumeroDato(m_grilla.Dato(r, kColHaber)) != estado)
                continue;
            m_grilla.setRow(r);
            m_grilla.LimpiarAsientoActual();
            // Loading from the row confirms that it heads an entry in that state before anything
            // is written.
            m_grilla.CargarAsientoActual();
            const AsientoActual &actual = m_grilla.Actual();
            // Entries dated in the future wait for their day, without a message.
            if (actual.filaCabezal != r || actual.estado != estado
                || std::floor(actual.fecha.serial) > hoy.serial)
                continue;
            if (!registrar())
                fallo = true;
        }
        // The user's row is restored and the current-entry record is cleared, so the loop's loads
        // leave no trace.
        m_grilla.setRow(filaAnterior);
        m_grilla.setRedraw(true);
        m_grilla.LimpiarAsientoActual();
        m_host.setPunteroEspera(false);
    } catch (const vb::Error &e) {
        m_grilla.setRedraw(true);
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(913), e, QString(), m_host.Texto(0));
        return;
    }
    if (fallo)
        m_host.Dialogos().MsgInfo(m_host.Texto(822), 48, m_host.Texto(0));
}

void RegistroAsientos::CopiarAsiento()
{
    // Nothing is copied unless the confirmation box returns 6.
    if (m_host.Dialogos().MsgInfo(m_host.Texto(806), 36, QStringLiteral("Copiar Asiento")) != 6)
        return;
    int32_t nuevo = 0;
    try {
        auto asientos = m_host.NuevoAsientos();
        asientos->Cargar(
            static_cast<int32_t>(NumeroDato(m_grilla.Dato(m_grilla.Row(), kColCuenta))));
        common::AsientoCabecera &cabecera = asientos->Asiento().Cabecera;
        // The copy is a new entry of this user, entered now, that nobody has authorised yet.
        cabecera.ID = 0;
        cabecera.FechaIngreso = vb::Now();
        cabecera.Usuario = m_host.Configuracion().usuario;
        cabecera.UsuarioVerificador = 0;
        cabecera.Verificado = 0;
        // GrabarAsiento returns the new id. It stays 0 when closed accounts stop the copy, so
        // nothing more happens.
        if (!asientos->HayCuentasCerradas(cabecera.FechaAsiento))
            nuevo = asientos->GrabarAsiento();
        else
            m_host.Dialogos().MsgInfo(m_host.Texto(816), 64, m_host.Texto(0));
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(915), e, QString(), m_host.Texto(0));
        return;
    }
    if (nuevo <= 0)
        return;
    // The copy is loaded into the grid's last row and selected. filaCabezal is set to -1, so the
    // current-entry record no longer points at a row.
    const int fila = m_grilla.Rows() - 1;
    m_vistas.CargarAsientoPorID(nuevo, fila);
    m_grilla.Seleccionar(m_grilla.Rows() - 1, 0, 0);
    m_grilla.Seleccionar(fila, 0, 0);
    m_grilla.Actual().filaCabezal = -1;
    m_grilla.AjustarColumnaCuenta(100);
}

} // namespace journaldoc
