/*
 * Loads, validates and saves accounting entries: a header in cceAsientos and ordered lines in
 * cceAsientoCuenta, through one connection, with optimistic locking on AsiFechaModificado. Cargar
 * records the id and stamp it read. Each save puts that stamp in its WHERE clause and writes a
 * fresh, later stamp; when no row matches, it raises the modified-record error. Saves run inside
 * an owned transaction that is committed only at the end, and only then does the in-memory header
 * take the new id and stamp. Rows in state 9 are treated as absent by the reads and updates.
 */
#include "clsasientos.h"

#include "suite/clsutilidades.h"
#include "db/owntransaction.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace errasientos = common::errasientos;

namespace {

const QString kFuente = QStringLiteral("clsAsientos");

// Every rejection is a vb::Error with this class as its source, so callers tell the cases apart by
// number.
[[noreturn]] void rechazar(int32_t numero, const QString &texto)
{
    throw vb::Error(numero, texto, kFuente);
}

[[noreturn]] void registroModificado()
{
    rechazar(errasientos::kModificado, QStringLiteral("Registro modificado con anterioridad."));
}

[[noreturn]] void noExiste(int32_t id)
{
    rechazar(errasientos::kNoExiste, QStringLiteral("El asiento %1 no existe.").arg(id));
}

// Stamps are compared in whole seconds: what the database keeps of them.
int64_t segundos(vb::Date fecha)
{
    // Serial dates count days, so multiplying by 86400 gives seconds, and rounding absorbs
    // floating error. Example: serial 45000.5 gives 3888043200.
    return std::llround(fecha.serial * 86400.0);
}

// A stamp later than `anterior`: now, in whole seconds, or one second after `anterior` when the
// clock has not moved past it (two saves within one second, or a stamp from a faster clock).
vb::Date nuevoSello(vb::Date anterior)
{
    QDateTime ahora = QDateTime::currentDateTime();
    // Milliseconds are dropped so the stamp written matches the whole seconds that later
    // comparisons use.
    ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
    vb::Date sello = vb::fromQDateTime(ahora);
    if (segundos(sello) <= segundos(anterior))
        sello = vb::Date{static_cast<double>(segundos(anterior) + 1) / 86400.0};
    return sello;
}

vb::Date fecha(const vb::Variant &valor)
{
    // Null and Empty both map to a zero serial, which the rest of the class treats as "no date".
    return valor.isNull() || valor.isEmpty() ? vb::Date{} : vb::CDate(valor);
}

int32_t entero(const vb::Variant &valor)
{
    return valor.isNull() || valor.isEmpty() ? 0 : vb::CLng(valor);
}

double importe(const vb::Variant &valor)
{
    return valor.isNull() || valor.isEmpty() ? 0.0 : vb::CDbl(valor);
}

vb::Variant valorFecha(vb::Date fecha)
{
    // The reverse of fecha(): a zero serial is stored as NULL, so a missing date round-trips.
    return fecha.serial == 0 ? vb::Variant::null() : vb::Variant(fecha);
}

// The date part: an account closed on a day is closed for the whole of it.
vb::Date dia(vb::Date fecha)
{
    // Example: 45000.75 (18:00) becomes 45000, so `CueFechaCerrada >= day` also catches an account
    // closed earlier that same day.
    return vb::Date{std::floor(fecha.serial)};
}

// The statement's condition on the stored stamp, and its parameter when it has one.
QString condicionSello(vb::Date esperado, std::vector<vb::Variant> &params)
{
    // A row that was never stamped must be matched with IS NULL, since `= NULL` matches nothing in
    // SQL.
    if (esperado.serial == 0)
        return QStringLiteral("AsiFechaModificado IS NULL");
    // The parameter is appended last, so callers must fill params in statement order and end the
    // statement with this condition.
    params.emplace_back(esperado);
    return QStringLiteral("AsiFechaModificado = ?");
}

QList<int32_t> cuentasDe(const std::vector<common::AsientoLinea> &lineas)
{
    QList<int32_t> cuentas;
    // Keeps the order of first appearance and drops duplicates, so the IN list gets one
    // placeholder per distinct account.
    for (const common::AsientoLinea &linea : lineas) {
        if (!cuentas.contains(linea.Cuenta))
            cuentas << linea.Cuenta;
    }
    return cuentas;
}

} // namespace

clsAsientos::clsAsientos(db::Connection &conexion) : m_conexion(conexion) {}

// Fails with kNoExiste when the id is missing or in state 9. On success it replaces the whole
// loaded entry and remembers its id and stamp for the next save's concurrency check.
void clsAsientos::Cargar(int32_t id)
{
    const vb::Variant clave(id);
    auto rs = m_conexion.openResultset(
        QStringLiteral("SELECT AsiEmpresa, AsiFechaAsiento, AsiFechaIngreso, AsiTipo, AsiEstado, "
                       "AsiFechaEstado, AsiLeyenda, AsiUsuario, AsiUsuarioModificacion, "
                       "AsiVerificado, AsiUsuarioVerificador, AsiFechaModificado "
                       "FROM cceAsientos WHERE AsiID = ? AND AsiEstado <> 9"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&clave, 1});
    if (rs->eof())
        noExiste(id);
    common::AsientoDatos asiento;
    common::AsientoCabecera &c = asiento.Cabecera;
    c.ID = id;
    c.Empresa = entero(rs->value(QStringLiteral("AsiEmpresa")));
    c.FechaAsiento = fecha(rs->value(QStringLiteral("AsiFechaAsiento")));
    c.FechaIngreso = fecha(rs->value(QStringLiteral("AsiFechaIngreso")));
    c.Libro = static_cast<int16_t>(entero(rs->value(QStringLiteral("AsiTipo"))));
    c.Estado = static_cast<int16_t>(entero(rs->value(QStringLiteral("AsiEstado"))));
    c.FechaEstado = fecha(rs->value(QStringLiteral("AsiFechaEstado")));
    const vb::Variant leyenda = rs->value(QStringLiteral("AsiLeyenda"));
    // A NULL legend becomes an empty string; the other columns use the null-to-zero helpers.
    c.Leyenda = leyenda.isNull() ? QString() : vb::CStr(leyenda);
    c.Usuario = entero(rs->value(QStringLiteral("AsiUsuario")));
    c.UsuarioModificacion = entero(rs->value(QStringLiteral("AsiUsuarioModificacion")));
    c.Verificado = static_cast<uint8_t>(entero(rs->value(QStringLiteral("AsiVerificado"))));
    c.UsuarioVerificador = entero(rs->value(QStringLiteral("AsiUsuarioVerificador")));
    c.FechaModificado = fecha(rs->value(QStringLiteral("AsiFechaModificado")));
    asiento.Lineas = lineasGuardadas(id);
    m_asiento = std::move(asiento);
    m_idLeido = id;
    // The stamp is kept apart from the header, so edits to Cabecera.FechaModificado do not change
    // what the next save compares against.
    m_selloLeido = m_asiento.Cabecera.FechaModificado;
}

std::vector<common::AsientoLinea> clsAsientos::lineasGuardadas(int32_t id)
{
    const vb::Variant clave(id);
    auto rs = m_conexion.openResultset(
        QStringLiteral("SELECT ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC, ACuProyecto, "
                       "ACuDepartamento FROM cceAsientoCuenta WHERE ACuIDAsiento = ? "
                       "ORDER BY ACuOrden"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&clave, 1});
    std::vector<common::AsientoLinea> lineas;
    for (; !rs->eof(); rs->moveNext()) {
        common::AsientoLinea l;
        l.Orden = static_cast<int16_t>(entero(rs->value(0)));
        l.Cuenta = entero(rs->value(1));
        // A line is a debit when ACuHaber is NULL; its account-currency amount then comes from
        // ACuDebe, and otherwise from ACuHaber. A row with both NULL reads as a debit of zero.
        l.Debe = rs->value(3).isNull();
        l.ImporteMonedaCuenta = importe(rs->value(l.Debe ? 2 : 3));
        l.Importe = importe(rs->value(4));
        l.Proyecto = static_cast<int16_t>(entero(rs->value(5)));
        l.Departamento = static_cast<int16_t>(entero(rs->value(6)));
        lineas.push_back(l);
    }
    return lineas;
}

vb::Date clsAsientos::selloEsperado() const
{
    // The remembered stamp is used only while the header still has the id it was read for; after
    // the caller switches the header to another id, that header's own FechaModificado is used
    // instead.
    return m_idLeido == m_asiento.Cabecera.ID ? m_selloLeido : m_asiento.Cabecera.FechaModificado;
}

void clsAsientos::comprobarCabecera() const
{
    const common::AsientoCabecera &c = m_asiento.Cabecera;
    const auto sinCuenta = [](const common::AsientoLinea &l) { return l.Cuenta <= 0; };
    QString falta;
    // Checks run in this order and only the first failure is reported, always as kDatosInvalidos.
    // ID 0 passes and means a new entry, numbered on save.
    if (c.ID < 0)
        falta = QStringLiteral("El número del asiento no es válido.");
    else if (c.Estado < common::kAsientoBorrador || c.Estado > common::kAsientoInconcluso)
        falta = QStringLiteral("El estado del asiento no es válido.");
    else if (c.Empresa <= 0)
        falta = QStringLiteral("El asiento no indica la empresa.");
    else if (c.FechaAsiento.serial == 0)
        falta = QStringLiteral("El asiento no tiene fecha.");
    else if (std::any_of(m_asiento.Lineas.begin(), m_asiento.Lineas.end(), sinCuenta))
        falta = QStringLiteral("Una línea del asiento no tiene cuenta.");
    else if (m_asiento.Lineas.size() > 32767) // ACuOrden is 16-bit
        falta = QStringLiteral("El asiento tiene demasiadas líneas.");
    if (!falta.isEmpty())
        rechazar(errasientos::kDatosInvalidos, falta);
}

// A normal entry needs a line on each side and debit and credit totals that the accounting
// currency's amount format shows alike: differences below its decimals do not count.
void clsAsientos::comprobarBalance(const std::vector<common::AsientoLinea> &lineas, int32_t empresa)
{
    // The totals use Importe, not the per-account-currency amount.
    double debe = 0;
    double haber = 0;
    int lineasDebe = 0;
    int lineasHaber = 0;
    for (const common::AsientoLinea &linea : lineas) {
        (linea.Debe ? debe : haber) += linea.Importe;
        ++(linea.Debe ? lineasDebe : lineasHaber);
    }
    const vb::Variant clave(empresa);
    auto rs = m_conexion.openResultset(
        QStringLiteral("SELECT MonRedondeo FROM cceEmpresas INNER JOIN genMonedas "
                       "ON genMonedas.MonID = cceEmpresas.EmpMonedaContabilidad WHERE EmpID = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&clave, 1});
    QString formato;
    // A missing company, or a NULL or blank MonRedondeo, falls back to two decimals.
    if (!rs->eof() && !rs->value(0).isNull())
        formato = vb::CStr(rs->value(0)).trimmed();
    if (formato.isEmpty())
        formato = QStringLiteral("#,##0.00");
    // A one-sided entry is rejected even when both totals are zero. With two decimals, 100.004
    // against 99.996 both round to 100.00 and pass, while 100.01 against 100.00 fails.
    if (lineasDebe == 0 || lineasHaber == 0
        || vb::Format(vb::Variant(debe), formato) != vb::Format(vb::Variant(haber), formato))
        rechazar(errasientos::kNoBalanceado,
                 QStringLiteral("El asiento no balancea: el total del debe y el del haber no "
                                "coinciden o falta una línea en alguno de los dos."));
}

int32_t clsAsientos::GrabarAsiento()
{
    // Validation happens before the transaction opens. Only normal-state entries must balance;
    // entries in other states skip that check.
    comprobarCabecera();
    common::AsientoCabecera &c = m_asiento.Cabecera;
    if (c.Estado == common::kAsientoNormal)
        comprobarBalance(m_asiento.Lineas, c.Empresa);

    db::OwnTransaction transaccion(m_conexion);
    const int32_t idAnterior = c.ID;
    // A new entry has no stored row, so the expected stamp is zero and nuevoSello gives the
    // current time.
    const vb::Date esperado = idAnterior == 0 ? vb::Date{} : selloEsperado();
    const vb::Date sello = nuevoSello(esperado);
    try {
        if (idAnterior == 0) {
            // The number is taken from the table counter inside the transaction; zero or below
            // means no number could be given.
            c.ID = clsUtilidades().TableCounter(m_conexion, QStringLiteral("cceAsientos"));
            if (c.ID <= 0)
                rechazar(errasientos::kSinClave, QStringLiteral("No se pudo numerar el asiento."));
            insertarCabecera(sello);
        } else {
            // Lines are replaced as a whole: the old ones are deleted only after the header update
            // passes its stamp check, then all current lines are inserted again.
            actualizarCabecera(esperado, sello);
            const vb::Variant clave(c.ID);
            m_conexion.execute(
                QStringLiteral("DELETE FROM cceAsientoCuenta WHERE ACuIDAsiento = ?"), {&clave, 1});
        }
        insertarLineas();
        transaccion.commit();
    } catch (...) {
        // Restores ID 0 on a failed new entry, so a retry numbers it again instead of updating a
        // row that was never committed.
        c.ID = idAnterior;
        throw;
    }
    c.FechaModificado = sello;
    // Mirrors the Orden values insertarLineas wrote (1 to n in vector order), so memory matches
    // the stored lines.
    for (std::size_t i = 0; i < m_asiento.Lineas.size(); ++i)
        m_asiento.Lineas[i].Orden = static_cast<int16_t>(i + 1);
    m_idLeido = c.ID;
    m_selloLeido = sello;
    return c.ID;
}

void clsAsientos::insertarCabecera(vb::Date nuevo)
{
    const common::AsientoCabecera &c = m_asiento.Cabecera;
    // Values follow the column order of the INSERT below.
    const vb::Variant valores[] = {vb::Variant(c.ID),
                                   vb::Variant(c.Empresa),
                                   valorFecha(c.FechaAsiento),
                                   valorFecha(c.FechaIngreso),
                                   vb::Variant(c.Libro),
                                   vb::Variant(c.Estado),
                                   valorFecha(c.FechaEstado),
                                   vb::Variant(c.Leyenda),
                                   vb::Variant(c.Usuario),
                                   vb::Variant(c.UsuarioModificacion),
                                   vb::Variant(int16_t(c.Verificado)),
                                   vb::Variant(c.UsuarioVerificador),
                                   vb::Variant(nuevo)};
    m_conexion.execute(
        QStringLiteral("INSERT INTO cceAsientos (AsiID, AsiEmpresa, AsiFechaAsiento, "
                       "AsiFechaIngreso, AsiTipo, AsiEstado, AsiFechaEstado, AsiLeyenda, "
                       "AsiUsuario, AsiUsuarioModificacion, AsiVerificado, AsiUsuarioVerificador, "
                       "AsiFechaModificado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores);
}

void clsAsientos::actualizarCabecera(vb::Date esperado, vb::Date nuevo)
{
    const common::AsientoCabecera &c = m_asiento.Cabecera;
    std::vector<vb::Variant> params{vb::Variant(c.Empresa),
                                    valorFecha(c.FechaAsiento),
                                    valorFecha(c.FechaIngreso),
                                    vb::Variant(c.Libro),
                                    vb::Variant(c.Estado),
                                    valorFecha(c.FechaEstado),
                                    vb::Variant(c.Leyenda),
                                    vb::Variant(c.Usuario),
                                    vb::Variant(c.UsuarioModificacion),
                                    vb::Variant(int16_t(c.Verificado)),
                                    vb::Variant(c.UsuarioVerificador),
                                    vb::Variant(nuevo),
                                    vb::Variant(c.ID)};
    const QString sello = condicionSello(esperado, params);
    // Zero rows touched means either the entry is missing or in state 9, or its stamp changed
    // since it was read; the query that follows tells which error to raise.
    const long tocadas = m_conexion.execute(
        QStringLiteral("UPDATE cceAsientos SET AsiEmpresa = ?, AsiFechaAsiento = ?, "
                       "AsiFechaIngreso = ?, AsiTipo = ?, AsiEstado = ?, AsiFechaEstado = ?, "
                       "AsiLeyenda = ?, AsiUsuario = ?, AsiUsuarioModificacion = ?, "
                       "AsiVerificado = ?, AsiUsuarioVerificador = ?, AsiFechaModificado = ? "
                       "WHERE AsiID = ? AND AsiEstado <> 9 AND ")
            + sello,
        params);
    if (tocadas > 0)
        return;
    const vb::Variant clave(c.ID);
    if (!existe(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiID = ? AND AsiEstado <> 9"),
                {&clave, 1}))
        noExiste(c.ID);
    registroModificado();
}

void clsAsientos::insertarLineas()
{
    const QString sql = QStringLiteral(
        "INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, "
        "ACuImporteMC, ACuProyecto, ACuDepartamento) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Orden is renumbered from 1 in vector order, ignoring each line's own Orden; the 32767-line
    // limit in comprobarCabecera keeps it within int16_t.
    int16_t orden = 0;
    for (const common::AsientoLinea &l : m_asiento.Lineas) {
        const vb::Variant enMoneda(l.ImporteMonedaCuenta);
        const vb::Variant valores[] = {vb::Variant(m_asiento.Cabecera.ID),
                                       vb::Variant(++orden),
                                       vb::Variant(l.Cuenta),
                                       l.Debe ? enMoneda : vb::Variant::null(),
                                       l.Debe ? vb::Variant::null() : enMoneda,
                                       vb::Variant(l.Importe),
                                       vb::Variant(l.Proyecto),
                                       vb::Variant(l.Departamento)};
        m_conexion.execute(sql, valores);
    }
}

int32_t clsAsientos::GrabarSaldosIniciales()
{
    // Throws kDatosInvalidos when the system parameter is missing, before anything is checked or
    // written.
    const int16_t libro = libroDelSistema(QStringLiteral("sis_LibroAsientoPrimeraApertura"));
    common::AsientoCabecera &c = m_asiento.Cabecera;
    if (c.Estado == common::kAsientoNormal) {
        // Only one state-1 opening-balance entry may exist per company. Excluding the entry's own
        // id lets it be saved again, and a new entry's ID 0 matches no stored row.
        const vb::Variant params[]
            = {vb::Variant(libro), vb::Variant(c.Empresa), vb::Variant(c.ID)};
        if (existe(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiTipo = ? AND "
                                  "AsiEstado = 1 AND AsiEmpresa = ? AND AsiID <> ?"),
                   params))
            rechazar(errasientos::kSaldosInicialesExistente,
                     QStringLiteral("El asiento de saldos iniciales ya fue realizado.\n\n No "
                                    "pueden existir dos asientos del tipo saldos iniciales."));
    }
    // Forces the opening-balance book whatever the caller set, then saves through the normal path.
    c.Libro = libro;
    return GrabarAsiento();
}

// Updates only the header. An entry never saved (ID 0 or below) is reported as missing, and
// success returns 1 rather than the id.
int32_t clsAsientos::GrabarCabezal()
{
    comprobarCabecera();
    const common::AsientoCabecera &c = m_asiento.Cabecera;
    if (c.ID <= 0)
        noExiste(c.ID);
    db::OwnTransaction transaccion(m_conexion);
    // The lines are not saved here: the balance a normal entry needs is that of the stored ones.
    if (c.Estado == common::kAsientoNormal)
        comprobarBalance(lineasGuardadas(c.ID), c.Empresa);
    const vb::Date esperado = selloEsperado();
    const vb::Date sello = nuevoSello(esperado);
    actualizarCabecera(esperado, sello);
    transaccion.commit();
    m_asiento.Cabecera.FechaModificado = sello;
    m_idLeido = c.ID;
    m_selloLeido = sello;
    return 1;
}

// With no accounts nothing can be closed; returning early also avoids building an empty `IN ()`
// list.
bool clsAsientos::cuentasCerradas(vb::Date fecha, const QList<int32_t> &cuentas)
{
    if (cuentas.isEmpty())
        return false;
    // The day comes first, then one placeholder per account. Example: accounts 10 and 12 give
    // `CueID IN (?,?)` with params [day, 10, 12].
    std::vector<vb::Variant> params{vb::Variant(dia(fecha))};
    QStringList marcas;
    for (int32_t cuenta : cuentas) {
        params.emplace_back(cuenta);
        marcas << QStringLiteral("?");
    }
    return existe(QStringLiteral("SELECT CueID FROM cceCuentas WHERE CueFechaCerrada >= ? "
                                 "AND CueID IN (")
                      + marcas.join(u',') + u')',
                  params);
}

bool clsAsientos::HayCuentasCerradas(vb::Date fecha)
{
    return cuentasCerradas(fecha, cuentasDe(m_asiento.Lineas));
}

bool clsAsientos::HayCuentasCerradasEn(vb::Date fecha, const QString &cuentas)
{
    QList<int32_t> ids;
    // Empty items from doubled or trailing commas are skipped, and any non-integer item rejects
    // the whole list. Example: "10, 12," gives ids 10 and 12.
    for (const QString &item : cuentas.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int32_t id = item.trimmed().toInt(&ok);
        if (!ok)
            throw vb::Error(
                vb::err::TypeMismatch,
                QStringLiteral("La lista de cuentas no es válida: \"%1\".").arg(cuentas), kFuente);
        ids << id;
    }
    return cuentasCerradas(fecha, ids);
}

// Returns an empty string when the entry is missing or in state 9, and otherwise the id as text.
// The stamp passed by the caller, not the loaded one, must still match. The int16_t argument is
// not read.
QString clsAsientos::EnviarAPapelera(int32_t id, int16_t, vb::Date fechaModificado)
{
    db::OwnTransaction transaccion(m_conexion);
    const vb::Variant clave(id);
    auto rs = m_conexion.openResultset(
        QStringLiteral("SELECT AsiFechaAsiento, AsiFechaModificado FROM cceAsientos "
                       "WHERE AsiID = ? AND AsiEstado <> 9"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&clave, 1});
    if (rs->eof())
        return QString();
    // Compared in whole seconds, so a stamp that lost sub-second precision still matches.
    if (segundos(fecha(rs->value(1))) != segundos(fechaModificado))
        registroModificado();
    // Uses the stored lines and the stored entry date, not the in-memory entry.
    if (cuentasCerradas(fecha(rs->value(0)), cuentasDe(lineasGuardadas(id))))
        rechazar(
            errasientos::kCuentasCerradasEliminar,
            QStringLiteral("No se puede eliminar el asiento ya que existen cuentas cerradas."));
    const vb::Date sello = nuevoSello(fechaModificado);
    // Order follows the SET list and then AsiID; condicionSello appends the stamp for the trailing
    // condition.
    std::vector<vb::Variant> params{vb::Variant(common::kAsientoEnPapelera), vb::Variant(sello),
                                    vb::Variant(sello), clave};
    const QString condicion = condicionSello(fechaModificado, params);
    // The stamp is checked again here, so a save that lands between the read and this update
    // leaves zero rows changed and raises the same modified error.
    if (m_conexion.execute(QStringLiteral("UPDATE cceAsientos SET AsiEstado = ?, "
                                          "AsiFechaEstado = ?, AsiFechaModificado = ? "
                                          "WHERE AsiID = ? AND AsiEstado <> 9 AND ")
                               + condicion,
                           params)
        == 0)
        registroModificado();
    transaccion.commit();
    return QString::number(id);
}

// Returns 2 when the company has any closing entry, 1 when another exchange-difference entry is
// dated after the given day, and 0 otherwise; the closing check wins. The int16_t argument is not
// read.
uint8_t clsAsientos::HayDiferenciasCambioPosteriores(vb::Date fecha, int32_t id, int32_t empresa,
                                                     int16_t)
{
    const vb::Variant cierre[]
        = {vb::Variant(libroDelSistema(QStringLiteral("sis_LibroAsientoCierre"))),
           vb::Variant(empresa)};
    if (existe(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiTipo = ? AND "
                              "AsiEmpresa = ? AND AsiEstado <> 9"),
               cierre))
        return 2;
    const vb::Variant diferencias[]
        = {vb::Variant(libroDelSistema(QStringLiteral("sis_LibroADC"))), vb::Variant(empresa),
           vb::Variant(id), vb::Variant(dia(fecha))};
    if (existe(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiTipo = ? AND "
                              "AsiEmpresa = ? AND AsiID <> ? AND AsiEstado <> 9 AND "
                              "AsiFechaAsiento > ?"),
               diferencias))
        return 1;
    return 0;
}

// Deletes the lines first and then the header, in one transaction and with no stamp or state
// check; an unknown id deletes nothing and raises no error.
void clsAsientos::EliminarAsiento(int32_t id)
{
    db::OwnTransaction transaccion(m_conexion);
    const vb::Variant clave(id);
    m_conexion.execute(QStringLiteral("DELETE FROM cceAsientoCuenta WHERE ACuIDAsiento = ?"),
                       {&clave, 1});
    m_conexion.execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiID = ?"), {&clave, 1});
    transaccion.commit();
}

int16_t clsAsientos::libroDelSistema(const QString &parametro)
{
    const vb::Variant nombre(parametro);
    auto rs = m_conexion.openResultset(
        QStringLiteral("SELECT ParValor FROM genParametros WHERE ParNombre = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&nombre, 1});
    if (rs->eof() || rs->value(0).isNull())
        rechazar(errasientos::kDatosInvalidos,
                 QStringLiteral("Falta el parámetro del sistema %1.").arg(parametro));
    // Converted with CInt, so the parameter must hold a number.
    return vb::CInt(rs->value(0));
}

bool clsAsientos::existe(const QString &sql, std::span<const vb::Variant> params)
{
    // True when the query returns at least one row; the rows themselves are not read.
    return !m_conexion
                .openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, params)
                ->eof();
}

namespace clsSaldosIniciales {

common::SaldoInicial CalcularSaldo(int16_t signo, double saldo)
{
    // The balance is on the debit side when sign and amount agree; the amount is always returned
    // positive. Example: signo -1 and saldo -50 give {true, 50}; signo 1 and saldo -50 give
    // {false, 50}; a zero saldo gives false.
    return {signo * saldo > 0, std::fabs(saldo)};
}

} // namespace clsSaldosIniciales
