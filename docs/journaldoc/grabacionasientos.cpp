/*
 * Saves the grid's current entry through the host's entries component, either whole with its lines
 * or only its head. Both paths load the stored entry and refuse to save when its modification
 * stamp no longer matches the one read into the grid, so a change made elsewhere is not
 * overwritten. A successful save writes the new stamp and state back into the head row's data and
 * icon. A whole save also rekeys the entry and copies each line's stored order into its row key. A
 * busy database offers the same save again by calling the method anew; any other error is shown
 * with the host's texts.
 */
#include "grabacionasientos.h"

#include "aperturaasientos.h"
#include "hostasientos.h"
#include "modeloasientos.h"

#include "common/baseocupada.h"
#include "common/languagetext.h"
#include "db/busy.h"
#include "grid/gridengine.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <cmath>

namespace journaldoc {

namespace {

// The style values passed to MsgInfo for a warning and for a yes/no question, and the answer it
// returns for yes.
constexpr int kEstiloAviso = 48;
constexpr int kEstiloPregunta = 36;
constexpr int kSi = 6;

} // namespace

GrabacionAsientos::GrabacionAsientos(HostAsientos &host, ModeloAsientos &grilla)
    : m_host(host), m_grilla(grilla)
{
}

// Shows host text `numero` with `estilo` and title text 0, and returns the user's answer.
int GrabacionAsientos::mensaje(int numero, int estilo)
{
    return m_host.Dialogos().MsgInfo(m_host.Texto(numero), estilo, m_host.Texto(0));
}

// The lines that reach the database: rows after the head row while they carry the entry's id,
// skipping keys of 0 or below and the empty-row marker, and keeping only rows whose account is
// above 0.
std::vector<int> GrabacionAsientos::filasLineas() const
{
    const AsientoActual &a = m_grilla.Actual();
    std::vector<int> filas;
    for (int r = a.filaCabezal + 1; r < m_grilla.Rows(); ++r) {
        if (NumeroDato(m_grilla.Dato(r, kColCuenta)) != a.id)
            break;
        const vb::Variant clave = m_grilla.Dato(r, kColHaberCuenta);
        if (NumeroDato(clave) <= 0 || TextoDato(clave) == kClaveRenglonVacio)
            continue;
        ClaveRenglon c;
        m_grilla.LeerClaveLinea(r, c);
        if (c.cuenta > 0)
            filas.push_back(r);
    }
    return filas;
}

int32_t GrabacionAsientos::GrabarAsientoActual(bool completo)
{
    // id stays 0 on every refusal; esperando tracks the hourglass for the handler, and guardado
    // marks that the entry is already stored.
    int32_t id = 0;
    bool esperando = false;
    bool guardado = false;
    try {
        AsientoActual &actual = m_grilla.Actual();
        const ConfiguracionAsientos &cfg = m_host.Configuracion();
        auto asientos = m_host.NuevoAsientos();
        common::AsientoCabecera &cab = asientos->Asiento().Cabecera;
        bool apertura = false;
        bool libroCambiado = false;
        // A negative id is an entry not stored yet: a complete save makes it a draft or normal as
        // borradorNuevo says, and an incomplete one leaves it unfinished.
        if (actual.id < 0) {
            cab.ID = 0;
            cab.FechaIngreso = vb::Now();
            actual.estado = completo ? (borradorNuevo ? common::kAsientoBorrador
                                                      : common::kAsientoNormal)
                                     : common::kAsientoInconcluso;
            cab.Empresa = cfg.empresa;
        } else {
            asientos->Cargar(actual.id);
            // An existing entry can be left unfinished only when no account is closed at its
            // stored date.
            if (!completo && asientos->HayCuentasCerradas(cab.FechaAsiento)) {
                mensaje(811, kEstiloAviso);
                return 0;
            }
            // A stamp that differs from the stored one means the entry changed since it was read,
            // so nothing is saved.
            if (!MismoSello(cab.FechaModificado, actual.fechaModificado)) {
                m_grilla.setRedraw(true);
                mensaje(820, kEstiloAviso);
                return 0;
            }
            // Completing an unfinished entry of the first opening book saves it as the opening
            // balances.
            apertura = cab.Estado == common::kAsientoInconcluso
                       && cab.Libro == cfg.libros.primeraApertura && completo;
            if (apertura) {
                // With opening balances already present, the entry may only move to the default
                // book as a plain entry once the user agrees; a default book with no name ends the
                // save with message 837.
                if (existeSaldosIniciales) {
                    m_grilla.setRedraw(true);
                    const QString nombre = nombreLibro ? nombreLibro(libroDefecto) : QString();
                    if (nombre.isEmpty()) {
                        mensaje(837, kEstiloAviso);
                        return 0;
                    }
                    const QString texto = m_host.Texto(836).replace(
                        QStringLiteral("[p]"), QLatin1Char('\'') + nombre + QLatin1Char('\''));
                    if (m_host.Dialogos().MsgInfo(texto, kEstiloPregunta, m_host.Texto(0)) != kSi)
                        return 0;
                    actual.libro = libroDefecto;
                    apertura = false;
                    libroCambiado = true;
                }
                actual.estado = common::kAsientoNormal;
            } else {
                // Otherwise an incomplete save marks the entry unfinished, and a complete one
                // lifts unfinished to normal and keeps any other state.
                if (!completo)
                    actual.estado = common::kAsientoInconcluso;
                else if (actual.estado == common::kAsientoInconcluso)
                    actual.estado = common::kAsientoNormal;
            }
            // Verification is dropped when the debits change or the entry is unfinished; example:
            // stored debits of 100.00 against a grid total of 100.005 differ by 0.005, above
            // 0.0001, so Verificado becomes 0.
            double debeGuardado = 0;
            for (const common::AsientoLinea &l : asientos->Asiento().Lineas)
                if (l.Debe)
                    debeGuardado += l.Importe;
            if (std::abs(debeGuardado - m_grilla.TotalDebe()) > 0.0001
                || actual.estado == common::kAsientoInconcluso)
                cab.Verificado = 0;
        }
        // The state's date moves only when the state itself changes.
        if (cab.Estado != actual.estado)
            cab.FechaEstado = vb::Now();
        cab.Estado = actual.estado;
        cab.Leyenda = actual.leyenda;
        cab.Libro = actual.libro;
        cab.FechaAsiento = actual.fecha;
        cab.Usuario = cfg.usuario;
        cab.UsuarioVerificador = actual.autoriza;

        const std::vector<int> filas = filasLineas();
        std::vector<common::AsientoLinea> lineas;
        for (int r : filas) {
            ClaveRenglon c;
            m_grilla.LeerClaveLinea(r, c);
            common::AsientoLinea l;
            // Same debit rule as the grid's rows: text in the account column; the amount is the
            // engine's value of the debit or credit column.
            l.Debe = !m_grilla.Texto(r, kColCuenta).trimmed().isEmpty();
            l.Cuenta = c.cuenta;
            l.Proyecto = c.proyecto;
            l.Departamento = c.departamento;
            l.Importe = m_grilla.Engine().value(r, l.Debe ? kColDebe : kColHaber);
            // In the accounting currency both amounts are equal; in any other, the account's
            // amount comes from the foreign-amount column's data.
            l.ImporteMonedaCuenta = c.moneda == cfg.monedaContable
                                        ? l.Importe
                                        : NumeroDato(m_grilla.Dato(r, kColImporteME));
            lineas.push_back(l);
        }
        asientos->Asiento().Lineas = lineas;

        m_host.setPunteroEspera(true);
        esperando = true;
        // Only a new entry is checked here, with the hourglass showing; an existing incomplete one
        // was checked above.
        if (cab.ID == 0 && asientos->HayCuentasCerradas(cab.FechaAsiento)) {
            m_host.setPunteroEspera(false);
            mensaje(811, kEstiloAviso);
            return 0;
        }
        if (apertura) {
            // Accounts closed since the opening date could take no opening balance.
            AperturaAsientos saldos(m_host);
            // Accounts closed since the opening must be opened before the balances go in; a
            // refusal or failure there saves nothing.
            if (!saldos.AbrirCuentas(saldos.CuentasCerradasApertura())) {
                m_host.setPunteroEspera(false);
                return 0;
            }
            id = asientos->GrabarSaldosIniciales();
        } else {
            id = asientos->GrabarAsiento();
        }

        // Each row takes the order of the first stored line with its account, project and
        // department, so rows sharing all three get the same order.
        for (int r : filas) {
            ClaveRenglon c;
            m_grilla.LeerClaveLinea(r, c);
            for (const common::AsientoLinea &l : asientos->Asiento().Lineas) {
                if (l.Cuenta == c.cuenta && l.Proyecto == c.proyecto
                    && l.Departamento == c.departamento) {
                    c.orden = l.Orden;
                    m_grilla.GuardarClaveLinea(r, c);
                    break;
                }
            }
        }
        // The head row keeps the stamp in the rate column's data and the state in the credit
        // column's data.
        if (id > 0) {
            actual.fechaModificado = cab.FechaModificado;
            m_grilla.setDato(actual.filaCabezal, kColTasa, vb::Variant(cab.FechaModificado));
            m_grilla.setDato(actual.filaCabezal, kColHaber, vb::Variant(cab.Estado));
            m_grilla.CambiarClaveAsiento(id);
            m_grilla.FijarIconoEstado(actual.filaCabezal, cab.Estado);
            if (libroCambiado)
                m_grilla.EscribirFilaCabezal(nombreLibro ? nombreLibro(libroDefecto) : QString());
        } else {
            // A save that stored nothing is not a success the user should miss.
            m_host.setPunteroEspera(false);
            mensaje(924, kEstiloAviso);
        }
        m_host.setPunteroEspera(false);
        esperando = false;
        // From here the entry is stored: what fails afterwards is not the save's failure.
        guardado = id > 0;
        // The opening entry's record and existeSaldosIniciales are refreshed after every save that
        // reaches this point.
        AperturaAsientos registrada(m_host);
        registrada.ActualizarAsientoApertura();
        existeSaldosIniciales = registrada.HayAsientoApertura();
    } catch (const vb::Error &e) {
        if (esperando)
            m_host.setPunteroEspera(false);
        // Another workstation held the database: nothing was stored and the entry is still in
        // the grid, to be saved again.
        if (!guardado && db::isBusy(e))
            return common::ReintentarGuardado(m_host.Dialogos(), QStringLiteral("el asiento"),
                                              m_host.Texto(0))
                       ? GrabarAsientoActual(completo)
                       : 0;
        // The entry is in the database: the error is told as it is, not as a failed save.
        common::MostrarError(m_host.Dialogos(), guardado ? QString() : m_host.Texto(924), e,
                             QString(), m_host.Texto(0));
        // A stored entry keeps its id even when a later step failed.
        return guardado ? id : 0;
    }
    return id > 0 ? id : 0;
}

bool GrabacionAsientos::GrabarCabezalActual()
{
    try {
        AsientoActual &actual = m_grilla.Actual();
        auto asientos = m_host.NuevoAsientos();
        asientos->Cargar(actual.id);
        common::AsientoCabecera &cab = asientos->Asiento().Cabecera;
        bool cerradas = false;
        // Closed accounts are checked at the stored date when the day changes, then at the new
        // date; the time of day is ignored.
        if (std::floor(cab.FechaAsiento.serial) != std::floor(actual.fecha.serial))
            cerradas = asientos->HayCuentasCerradas(cab.FechaAsiento);
        if (!cerradas)
            cerradas = asientos->HayCuentasCerradas(actual.fecha);
        // On refusal the grid's entry goes back to the stored head, and the head row is redrawn
        // with the stored book's name, empty for a book below 1 or with no name lookup.
        if (cerradas) {
            mensaje(813, kEstiloAviso);
            actual.fecha = cab.FechaAsiento;
            actual.estado = cab.Estado;
            actual.fechaModificado = cab.FechaModificado;
            actual.leyenda = cab.Leyenda;
            actual.libro = cab.Libro;
            actual.autoriza = cab.UsuarioVerificador;
            m_grilla.EscribirFilaCabezal(cab.Libro < 1 || !nombreLibro ? QString()
                                                                      : nombreLibro(cab.Libro));
            return false;
        }
        if (!MismoSello(cab.FechaModificado, actual.fechaModificado)) {
            mensaje(820, kEstiloAviso);
            return false;
        }
        // The new stamp is set before the save and copied into the grid only when the save
        // succeeds.
        cab.FechaModificado = vb::Now();
        cab.Leyenda = actual.leyenda;
        cab.FechaAsiento = actual.fecha;
        // A normal entry dated after today becomes a draft; example: today at serial 45000 and a
        // date of 45001.3 give 45001 > 45000.
        if (std::floor(actual.fecha.serial) > vb::Today().serial
            && actual.estado == common::kAsientoNormal) {
            actual.estado = common::kAsientoBorrador;
            cab.Estado = common::kAsientoBorrador;
            cab.FechaEstado = vb::Now();
        }
        cab.Libro = actual.libro;
        cab.UsuarioVerificador = actual.autoriza;
        // The head counts as saved when GrabarCabezal returns anything but 0.
        const bool grabado = asientos->GrabarCabezal() != 0;
        if (grabado) {
            actual.fechaModificado = cab.FechaModificado;
            actual.estado = cab.Estado;
            m_grilla.setDato(actual.filaCabezal, kColTasa, vb::Variant(cab.FechaModificado));
            m_grilla.setDato(actual.filaCabezal, kColHaber, vb::Variant(cab.Estado));
            m_grilla.FijarIconoEstado(actual.filaCabezal, cab.Estado);
        }
        return grabado;
    } catch (const vb::Error &e) {
        // A busy database offers the head save again; declining returns false.
        if (db::isBusy(e))
            return common::ReintentarGuardado(m_host.Dialogos(),
                                              QStringLiteral("el cabezal del asiento"),
                                              m_host.Texto(0))
                   && GrabarCabezalActual();
        common::MostrarError(m_host.Dialogos(), m_host.Texto(923), e, QString(), m_host.Texto(0));
        return false;
    }
}

} // namespace journaldoc
