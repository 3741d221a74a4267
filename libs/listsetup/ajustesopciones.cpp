/*
 * Loads and saves the option settings: parameters in the genParametros table, per-user preferences
 * kept through a preference store, the code-and-name lists that fill combos, and helpers that edit
 * the alerts list and the task-panel string. Functions given a connection use it; the preference,
 * branch-key and workstation helpers read the shared session context and its connection.
 * CargarParametros fills multiUsuario, which LeerPreferencias and EscribirPreferencias need to
 * decide whether a store opens. The combo and default readers, SucursalEstacion and NombreSucursal
 * catch database errors and return what they have; the savers and CargarParametros let errors
 * through.
 */
#include "ajustesopciones.h"

#include "listsetup/sesionopciones.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace listsetup {

namespace {

constexpr auto kDinamico = db::CursorType::Dynamic;
constexpr auto kValores = db::LockType::Values;

// True when the session's application key is VYM04; it selects the billing-only parameters and the
// per-branch tCompDefecto preference.
bool esFacturacion()
{
    return contexto().clave() == QLatin1String("VYM04");
}

// Raises ObjectVariableNotSet when the session has no connection, so callers never dereference a
// null one.
db::Connection &conexionSesion()
{
    if (!contexto().conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("listsetup"));
    return *contexto().conexion;
}

bool esNumerico(const QString &texto)
{
    return vb::IsNumeric(vb::Variant(texto));
}

// Opens the preference store of the session's user; null when nothing may be read or written.
std::unique_ptr<common::Preferencias> abrirPreferencias(bool multiUsuario)
{
    // In multi-user mode a session without a user (0) has no store; in single-user mode user 0
    // still gets one.
    if (contexto().usuario == 0 && multiUsuario)
        return nullptr;
    auto store = nuevasPreferencias();
    store->setConexion(&conexionSesion());
    store->setUsuario(contexto().usuario);
    return store;
}

QString claveTipoComprobante()
{
    // One key per branch: branch 3 reads and writes TCompTB_3.
    return QStringLiteral("TCompTB_") + QString::number(contexto().sucursal);
}

// Column 0 is the code and column 1 the text of each entry; a database error ends the reading
// without raising.
QList<EntradaCombo> llenar(db::Connection &connection, const QString &sql,
                           std::span<const vb::Variant> parametros = {})
{
    QList<EntradaCombo> entradas;
    try {
        auto rs = connection.openResultset(sql, kDinamico, kValores, parametros);
        for (; !rs->eof(); rs->moveNext())
            entradas.append({vb::CStr(rs->value(1)), vb::CLng(rs->value(0))});
    } catch (const vb::Error &) {
        // The combo keeps the entries read so far.
    }
    return entradas;
}

} // namespace

void CargarParametros(db::Connection &connection, AjustesOpciones &ajustes)
{
    // Only multiUsuario is reset; the other fields keep their values when their parameter row is
    // missing.
    ajustes.multiUsuario = false;
    const QString sql
        = esFacturacion()
              ? QStringLiteral("Select * From genParametros Where ParNombre In "
                               "('sis_MultiUsuario','com_HacerLogs', 'com_NivelAsociacion', "
                               "'defClasificacionClientes')")
              : QStringLiteral("Select * From genParametros Where ParNombre = 'sis_MultiUsuario'");
    auto rs = connection.openResultset(sql, kDinamico, kValores);
    for (; !rs->eof(); rs->moveNext()) {
        // The database may compare names without regard to case; these rules do not.
        const QString nombre = vb::CStr(rs->value(QStringLiteral("ParNombre")));
        const vb::Variant &valor = rs->value(QStringLiteral("ParValor"));
        if (nombre == QLatin1String("sis_MultiUsuario")) {
            // Only a value of exactly 1 turns multi-user on; a null value leaves it off.
            if (!valor.isNull())
                ajustes.multiUsuario = vb::CDbl(valor) == 1;
        } else if (nombre == QLatin1String("com_HacerLogs")) {
            ajustes.hacerLogs = valor.isNull() ? 0 : vb::CByte(valor);
        } else if (nombre == QLatin1String("com_NivelAsociacion")) {
            // This parameter is kept in ParTexto, not ParValor; a null text becomes 000.
            const vb::Variant &texto = rs->value(QStringLiteral("ParTexto"));
            ajustes.nivelAsociacion = texto.isNull() ? QStringLiteral("000") : vb::CStr(texto);
        } else if (nombre == QLatin1String("defClasificacionClientes")) {
            if (!valor.isNull())
                ajustes.clasifContacto = vb::CInt(valor);
        }
    }
}

void LeerPreferencias(AjustesOpciones &ajustes)
{
    // Depends on multiUsuario, so CargarParametros must have run first.
    auto store = abrirPreferencias(ajustes.multiUsuario);
    if (!store)
        return;
    ajustes.empresasAlertasOff = store->LeerValor(QStringLiteral("AlertasOff")).trimmed();
    ajustes.panelTareas = store->LeerValor(QStringLiteral("panel_tareaspendientes")).trimmed();
    // Branch 0 or less has no default type, and the field then keeps its value.
    if (esFacturacion() && contexto().sucursal >= 1)
        ajustes.tCompDefecto
            = vb::CInt(vb::Variant(vb::Val(store->LeerValor(claveTipoComprobante()))));
    // Any value whose Val is nonzero means minimized.
    ajustes.alertasMinimizadas = vb::Val(store->LeerValor(QStringLiteral("AlertasCFG"))) != 0;
}

void EscribirPreferencias(const AjustesOpciones &ajustes, bool alertasMinimizadas)
{
    // Writes the same keys LeerPreferencias reads; Guardar at the end stores them all.
    auto store = abrirPreferencias(ajustes.multiUsuario);
    if (!store)
        return;
    store->GrabarValor(QStringLiteral("AlertasOff"), ajustes.empresasAlertasOff);
    store->GrabarValor(QStringLiteral("panel_tareaspendientes"), ajustes.panelTareas);
    if (esFacturacion() && contexto().sucursal >= 1)
        store->GrabarValor(claveTipoComprobante(), QString::number(ajustes.tCompDefecto));
    store->GrabarValor(QStringLiteral("AlertasCFG"),
                       alertasMinimizadas ? QStringLiteral("1") : QStringLiteral("0"));
    store->Guardar();
}

bool AlertasActivas(const QString &empresasAlertasOff, int32_t empresa)
{
    // Both sides are wrapped in commas so a whole entry must match: in "3,112", company 12 is not
    // found because ",3,112," lacks ",12,"; an empty list always leaves alerts active.
    const QString buscado = u',' + QString::number(empresa) + u',';
    return !(u',' + empresasAlertasOff + u',').contains(buscado);
}

QString ListaAlertas(const QString &empresasAlertasOff, int32_t empresa, bool activas)
{
    // Turning alerts on removes every entry whose Val equals the company, e.g. "3,12,7" less 12
    // gives "3,7".
    if (activas) {
        QStringList quedan;
        for (const QString &item : empresasAlertasOff.split(u','))
            if (vb::Val(item) != empresa)
                quedan.append(item);
        return quedan.join(u',');
    }
    // Turning them off appends the company only when absent, with no comma for an empty list.
    if (!AlertasActivas(empresasAlertasOff, empresa))
        return empresasAlertasOff;
    return empresasAlertasOff.isEmpty() ? QString::number(empresa)
                                        : empresasAlertasOff + u',' + QString::number(empresa);
}

PanelTareas LeerPanelTareas(const QString &panel)
{
    PanelTareas resultado;
    if (panel.isEmpty())
        return resultado;
    // The panel text is days_height_hide, e.g. "2_320_1"; a missing or non-numeric part leaves
    // that field at its default.
    const QStringList items = panel.split(u'_');
    if (esNumerico(items.value(0)))
        resultado.dias = items.value(0);
    if (items.size() > 1 && esNumerico(items[1]))
        resultado.alto = items[1];
    if (items.size() > 2 && esNumerico(items[2]))
        resultado.ocultar = vb::CByte(vb::Variant(items[2]));
    return resultado;
}

int16_t ValorCaja(const QString &texto)
{
    // The number is taken with Val and narrowed by CInt to the 16-bit field type.
    return vb::CInt(vb::Variant(vb::Val(texto)));
}

void GuardarPanelTareas(PanelTareas &panel, AjustesOpciones &ajustes)
{
    // Bad values are replaced in the caller's panel too: days default to 2, and a height that is
    // not numeric or is below 150 becomes 320, e.g. "100" gives "320".
    if (!esNumerico(panel.dias))
        panel.dias = QStringLiteral("2");
    if (!esNumerico(panel.alto) || vb::Val(panel.alto) < 150)
        panel.alto = QStringLiteral("320");
    ajustes.tpDiasFuturos = ValorCaja(panel.dias);
    ajustes.tpAltoVentana = ValorCaja(panel.alto);
    ajustes.tpMovFrecAjenos = panel.ocultar;
    // The stored string is rebuilt from the converted numbers, e.g. "2_320_0", the form
    // LeerPanelTareas reads back.
    ajustes.panelTareas = QStringLiteral("%1_%2_%3")
                              .arg(ajustes.tpDiasFuturos)
                              .arg(ajustes.tpAltoVentana)
                              .arg(ajustes.tpMovFrecAjenos);
}

QList<EntradaCombo> CargarTiposComprobante(db::Connection &connection)
{
    // Bound by company and branch; only types of a classification with CCoMueveStock = 1 are
    // listed, by name.
    const std::array<vb::Variant, 2> claves{vb::Variant(int32_t(contexto().empresa)),
                                            vb::Variant(contexto().sucursal)};
    return llenar(
        connection,
        QStringLiteral("Select TCoCodigo, TCoNombre From ((cceTipoComprobante INNER JOIN "
                       "TipoComprobanteValores On cceTipoComprobante.TCoCodigo = "
                       "TipoComprobanteValores.TCVTipoComprobante) INNER JOIN "
                       "sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
                       "sisClasificacionComprobante.CCoCodigo) Where TCoIDEmpresa = ? And "
                       "TCVSucursal = ? And CCoMueveStock = 1 Order By TCoNombre asc"),
        claves);
}

QList<EntradaCombo> CargarClasificaciones(db::Connection &connection)
{
    return llenar(connection, QStringLiteral("Select ClaCodigo, ClaNombre From "
                                             "genClasificacionesEntes Order By ClaNombre asc"));
}

QList<EntradaCombo> CargarUnidadesMedida(db::Connection &connection)
{
    return llenar(connection, QStringLiteral("Select UMeCodigo, UMeNombre From UnidadesMedidas "
                                             "Order By UMeNombre"));
}

QList<EntradaCombo> CargarEstadosStock(db::Connection &connection)
{
    return llenar(connection, QStringLiteral("Select EStID, EstNombre From EstadosStock Where "
                                             "EStTipo In (1,2,9) Order By EstNombre"));
}

QList<EntradaCombo> CargarRecetasImpuestos(db::Connection &connection)
{
    return llenar(connection, QStringLiteral("Select RImID, RImNombre From RecetasImpuestos "
                                             "Order By RImNombre"));
}

QList<ValorDefecto> LeerValoresDefecto(db::Connection &connection)
{
    QList<ValorDefecto> valores;
    try {
        auto rs = connection.openResultset(
            QStringLiteral("Select ParNombre, ParValor From genParametros Where ParNombre In "
                           "('defUMedida','defRecetaImpuesto', 'defEstadoStock')"),
            kDinamico, kValores);
        for (; !rs->eof(); rs->moveNext()) {
            // Names are lowercased so callers can match them regardless of the database's case.
            const QString nombre = vb::CStr(rs->value(0)).toLower();
            // A row without value cannot be converted: the reading ends there.
            const int32_t id = vb::CLng(vb::Int(vb::Variant(vb::Val(vb::CStr(rs->value(1))))));
            valores.append({nombre, id});
        }
    } catch (const vb::Error &) {
        // The combos not reached keep no selection.
    }
    return valores;
}

void GuardarParametrosFacturacion(db::Connection &connection, const ParametrosFacturacion &p)
{
    // All seven rows are written inside one transaction, committed only after the last update.
    db::OwnTransaction transaccion(connection);
    auto rs = connection.openResultset(
        QStringLiteral("Select * From genParametros Where ParNombre In ('com_HacerLogs', "
                       "'com_NivelAsociacion', 'defClasificacionClientes', 'defListaDePrecios', "
                       "'defUMedida', 'defRecetaImpuesto', 'defEstadoStock')"),
        kDinamico, kValores);
    const QString valor = QStringLiteral("ParValor");
    for (; !rs->eof(); rs->moveNext()) {
        // Every selected row is edited and updated, even one whose optional value is absent and so
        // left as it was.
        rs->edit();
        const QString nombre = vb::CStr(rs->value(QStringLiteral("ParNombre"))).toLower();
        if (nombre == QLatin1String("com_hacerlogs"))
            rs->setValue(valor, vb::Variant(int32_t(p.movStock ? 1 : 0)));
        else if (nombre == QLatin1String("com_nivelasociacion"))
            rs->setValue(QStringLiteral("ParTexto"), vb::Variant(p.nivelAsociacion));
        else if (nombre == QLatin1String("defclasificacionclientes"))
            rs->setValue(valor, vb::Variant(int32_t(p.clasifContacto)));
        else if (nombre == QLatin1String("defumedida") && p.uMedida)
            rs->setValue(valor, vb::Variant(*p.uMedida));
        else if (nombre == QLatin1String("defrecetaimpuesto") && p.receta)
            rs->setValue(valor, vb::Variant(*p.receta));
        else if (nombre == QLatin1String("defestadostock") && p.edoStock)
            rs->setValue(valor, vb::Variant(*p.edoStock));
        rs->update();
    }
    rs->close();
    transaccion.commit();
}

// Adds the parameter row when it does not exist, otherwise overwrites its ParValor; errors
// propagate to the caller.
void GuardarValorDefecto(db::Connection &connection, const QString &parametro, int32_t id)
{
    const std::array<vb::Variant, 1> clave{vb::Variant(parametro)};
    auto rs = connection.openResultset(
        QStringLiteral("Select * From genParametros Where ParNombre = ?"), kDinamico, kValores,
        clave);
    if (rs->eof()) {
        rs->addNew();
        rs->setValue(QStringLiteral("ParNombre"), vb::Variant(parametro));
    } else {
        rs->edit();
    }
    rs->setValue(QStringLiteral("ParValor"), vb::Variant(id));
    rs->update();
    rs->close();
}

void BorrarHistorial(db::Connection &connection, int32_t sucursal)
{
    QString sql = QStringLiteral("Delete From SysLogs Where SLoTipo = 1 And SLoEmpresa = ?");
    std::vector<vb::Variant> claves{vb::Variant(int32_t(contexto().empresa))};
    // With a branch of 1 or more only that branch's logs go; otherwise all type-1 logs of the
    // company are deleted.
    if (sucursal >= 1) {
        sql += QStringLiteral(" And SLoLocal = ?");
        claves.emplace_back(sucursal);
    }
    connection.execute(sql, claves);
}

// Returns true only when the workstation's branch differs from sucursal, which is then updated; a
// workstation not found counts as branch 0, and any database error returns false, leaving sucursal
// unchanged.
bool SucursalEstacion(int32_t &sucursal)
{
    try {
        const QString estacion = nombreEstacion();
        const std::array<vb::Variant, 2> claves{vb::Variant(estacion),
                                                vb::Variant(int32_t(contexto().empresa))};
        // The workstation's name is bound: a name holding a quote cannot change the statement.
        auto rs = conexionSesion().openResultset(
            QStringLiteral("SELECT SucID From Terminales INNER JOIN Sucursales ON TerSucursal = "
                           "SucID INNER JOIN cceEmpresas ON SucEmpresa = EmpID WHERE TerNombre = "
                           "? AND EmpID = ?"),
            kDinamico, kValores, claves);
        const int32_t encontrada = rs->eof() ? 0 : vb::CLng(rs->value(0));
        rs->close();
        if (encontrada == sucursal)
            return false;
        sucursal = encontrada;
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

QString NombreSucursal(db::Connection &connection, int32_t sucursal)
{
    try {
        const std::array<vb::Variant, 1> clave{vb::Variant(sucursal)};
        auto rs = connection.openResultset(
            QStringLiteral("Select SucNombre From Sucursales Where SucID = ?"), kDinamico, kValores,
            clave);
        // An unknown branch or a database error gives an empty name.
        return rs->eof() ? QString() : vb::CStr(rs->value(0));
    } catch (const vb::Error &) {
        return {};
    }
}

uint8_t PosicionSolapa(uint8_t pagina)
{
    static constexpr std::array<uint8_t, 9> posiciones{4, 5, 1, 6, 0, 2, 3, 8, 7};
    // Pages beyond the table, 9 and up, keep their own number.
    return pagina < posiciones.size() ? posiciones[pagina] : pagina;
}

} // namespace listsetup
