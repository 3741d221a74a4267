/*
 * Dispatches ribbon object commands to component classes. vymobj_MainCreateObject parses the
 * command, picks a handler by object name without regard to case, and shows in a dialog any
 * vb::Error a handler raises. Each handler parses its parameter text with the objectcommand
 * helpers and creates its component from the "vymobjects." identifier. It then passes the session
 * connection and ids and calls the component's method. Only WEmpresas returns text, the company to
 * switch to; other commands yield an empty string. The frequent-movements wizard, the entry
 * generator and the configured-rates query show or swallow their own errors.
 */
#include "objectlauncher.h"

#include "componente.h"
#include "objectcommand.h"
#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

namespace ribbon {

namespace {

// The button set passed to MsgInfo for a yes/no question and the value it returns for yes, both
// used in cls_WEmpresas.
constexpr int kBotonesSiNoPregunta = 36;
constexpr int kSi = 6;

vb::Variant numero(const QString &texto)
{
    // The leading number of the text, 0 when there is none; callers round it with CLng or CInt.
    return vb::Variant(vb::Val(texto));
}

} // namespace

ObjectLauncher::ObjectLauncher(SesionComponentes &sesion, common::DialogService &dialogs,
                               TextoRecurso texto, AvisoAlertas avisoAlertas)
    : m_sesion(sesion), m_dialogs(dialogs), m_texto(std::move(texto)),
      m_avisoAlertas(std::move(avisoAlertas))
{
}

QString ObjectLauncher::Identificador(const QString &clase)
{
    // A class name becomes its identifier, e.g. "clsCuentas" gives "vymobjects.clsCuentas".
    return QStringLiteral("vymobjects.") + clase;
}

QString ObjectLauncher::infoWeb() const
{
    // The query suffix built from the session's country and language, written into the currency
    // components as InfoWEB.
    return QStringLiteral("&cou=%1&lan=%2").arg(m_sesion.pais).arg(m_sesion.idioma);
}

QString ObjectLauncher::vymobj_MainCreateObject(const QString &comando)
{
    const std::optional<ObjectCommand> cmd = ParseObjectCommand(comando);
    // A command without "<prm>" does nothing and returns empty.
    if (!cmd)
        return {};
    const QString &p = cmd->parametros;
    auto es = [&](const char *nombre) {
        return cmd->objeto.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
    };
    try {
        // An object name that matches no branch is ignored.
        if (es("MantGenerico"))
            cls_MantGenerico(p);
        else if (es("WizardCFG"))
            cls_WizardCFG(p);
        else if (es("WCuentas"))
            cls_WCuentas(p);
        else if (es("Entes"))
            cls_Entes(p);
        else if (es("Comprobantes"))
            cls_Comprobantes(p);
        else if (es("WEmpresas"))
            return cls_WEmpresas(p);
        else if (es("WMFrecuentes"))
            AbrirAsistenteMovFrecuentes(p);
        else if (es("Monedas"))
            cls_Monedas(p);
        else if (es("TareasVarias"))
            cls_TareasVarias(p);
        else if (es("generadorar"))
            cls_GeneradorAR(p);
        else if (es("DwnCotizaciones"))
            cls_DwnCotizaciones(p);
        else if (es("AsiCompFrecuente"))
            cls_AsiCompFrecuente(p);
    } catch (const vb::Error &error) {
        // Parse failures from requireValores or the code-list conversions land here too. The
        // result is then empty, so a failing WEmpresas switches no company.
        common::MostrarError(m_dialogs, QStringLiteral("Error vymobj_MainCreateObject: "), error,
                             kTituloApp);
    }
    return {};
}

void ObjectLauncher::cls_MantGenerico(const QString &parametros)
{
    // The component is created and given the connection before the parameters are checked, so a
    // text without ":=" raises error 9 after creation.
    Componente listas = Componente::crear(Identificador(QStringLiteral("clsListasContacto")));
    listas.asignar(QStringLiteral("Conexion"), m_sesion.conexion);
    // Everything after the first ":=" is the list number, whatever follows it.
    const qsizetype at = parametros.indexOf(QStringLiteral(":="));
    if (at < 0)
        vb::raise(vb::err::SubscriptOutOfRange);
    // Val then CLng: "MostrarLista:=12x" opens list 12, and ":=abc" opens list 0.
    const int32_t lista
        = vb::CLng(numero(parametros.mid(at + 2).section(QStringLiteral(":="), 0, 0)));
    listas.llamar(QStringLiteral("MostrarLista"),
                  {vb::Variant(lista), vb::Variant(int32_t(0)), vb::Variant(QString())});
}

void ObjectLauncher::cls_WizardCFG(const QString &parametros)
{
    const MethodForm form = SplitMethod(parametros);
    // Any other method, or AddWizard with no values or empty ones, does nothing.
    if (!form.is(QStringLiteral("AddWizard")) || form.valores.value_or(QString()).isEmpty())
        return;
    Componente asistente
        = Componente::crear(Identificador(QStringLiteral("clsAsistenteConfiguracion")));
    for (const QString &item : form.valores->split(QLatin1Char(','))) {
        // Steps whose leading number is not positive, such as "0" or "x", are skipped; the others
        // are added in list order.
        if (vb::Val(item) <= 0)
            continue;
        asistente.llamar(QStringLiteral("AgregarPaso"), {vb::Variant(vb::CLng(vb::Variant(item)))});
    }
    // Company and user are set after every step is added and before Mostrar.
    asistente.escribir(QStringLiteral("Empresa"), vb::Variant(m_sesion.idEmpresa));
    asistente.escribir(QStringLiteral("Usuario"), vb::Variant(m_sesion.idUsuario));
    asistente.llamar(QStringLiteral("Mostrar"), {m_sesion.conexion});
}

void ObjectLauncher::cls_WCuentas(const QString &parametros)
{
    const MethodForm form = SplitMethod(parametros);
    // The values are required and parsed before the method name is checked, so a bad code list
    // raises even when the method would do nothing.
    const CodeList codigos(form.requireValores());
    const int32_t em = codigos.Long(QStringLiteral("EM"));
    const QString pv = codigos.Text(QStringLiteral("PV"));
    if (!form.is(QStringLiteral("ShowWizard")))
        return;
    Componente cuentas = Componente::crear(Identificador(QStringLiteral("clsCuentas")));
    cuentas.llamar(QStringLiteral("MostrarAsistente"),
                   {m_sesion.conexion, vb::Variant(em), vb::Variant(pv)});
}

void ObjectLauncher::cls_Entes(const QString &parametros)
{
    const MethodForm form = SplitMethod(parametros);
    Componente ficha = Componente::crear(Identificador(QStringLiteral("clsFichaContacto")));
    ficha.asignar(QStringLiteral("Conexion"), m_sesion.conexion);
    if (form.is(QStringLiteral("ShowEnte"))) {
        // ShowEnte takes the leading number of the whole values text as the contact id.
        ficha.llamar(QStringLiteral("MostrarEnte"),
                     {vb::Variant(vb::CLng(numero(form.requireValores())))});
    } else if (form.is(QStringLiteral("NewEnte"))) {
        const QString valores = form.requireValores();
        int16_t tipo = 0;
        QString nombre;
        // NewEnte values read "type;;name", e.g. "2;; x " gives type 2 and name "x". Empty values
        // or type 0 fall back to type 1.
        if (!valores.isEmpty()) {
            const QStringList partes = valores.split(QStringLiteral(";;"));
            tipo = vb::CInt(numero(partes.at(0)));
            if (partes.size() > 1)
                nombre = partes.at(1).trimmed();
        }
        if (tipo == 0)
            tipo = 1;
        ficha.llamar(QStringLiteral("NuevoEnte"),
                     {vb::Variant(tipo), vb::Variant(nombre), vb::Variant(QString())});
    }
}

void ObjectLauncher::cls_Comprobantes(const QString &parametros)
{
    const MethodForm form = SplitMethod(parametros);
    const CodeList codigos(form.requireValores());
    const int32_t em = codigos.Long(QStringLiteral("EM"));
    const int32_t id = codigos.Long(QStringLiteral("ID"));
    if (!form.is(QStringLiteral("Show")))
        return;
    Componente visor = Componente::crear(Identificador(QStringLiteral("clsVisorComprobantes")));
    visor.llamar(QStringLiteral("Mostrar"), {m_sesion.conexion, vb::Variant(em), vb::Variant(id)});
}

QString ObjectLauncher::cls_WEmpresas(const QString &parametros)
{
    const MethodForm form = SplitMethod(parametros);
    const QString valores = form.requireValores();
    const CodeList codigos(valores);
    const int32_t em = codigos.Long(QStringLiteral("EM"));
    const QString op = codigos.Text(QStringLiteral("OP"));
    const int32_t antes = m_sesion.idEmpresa;
    // elegida starts at the current company; only a different positive id at the end makes a
    // switch.
    int32_t elegida = antes;

    if (form.is(QStringLiteral("ShowWizard"))) {
        Componente asistente
            = Componente::crear(Identificador(QStringLiteral("clsEmpresasAsistente")));
        if (vb::CBool(asistente.llamar(QStringLiteral("MostrarAsistente"),
                                       {m_sesion.conexion, vb::Variant(em)}))) {
            const int32_t creada = vb::CLng(asistente.leer(QStringLiteral("IDEmpresa")));
            // With no current company the created one is taken at once; a created id of 0 still
            // yields no switch.
            if (m_sesion.idEmpresa == 0) {
                elegida = creada;
            } else if (valores == QLatin1String("EM0") && creada >= 1) {
                const bool trabajar
                    = m_dialogs.MsgInfo(m_texto(805), kBotonesSiNoPregunta, kTituloApp) == kSi;
                elegida = trabajar ? creada : m_sesion.idEmpresa;
            }
        }
    } else if (form.is(QStringLiteral("Manage"))) {
        Componente asistente
            = Componente::crear(Identificador(QStringLiteral("clsEmpresasAsistente")));
        // Administrar receives the current company, which elegida still holds here.
        asistente.llamar(QStringLiteral("Administrar"),
                         {m_sesion.conexion, vb::Variant(elegida), vb::Variant(op)});
        if (!op.isEmpty()) {
            // With an operation code, a positive IDEmpresa read back becomes the choice; otherwise
            // the current company stays.
            const int32_t id = vb::CLng(asistente.leer(QStringLiteral("IDEmpresa")));
            elegida = id >= 1 ? id : m_sesion.idEmpresa;
        } else {
            // Clearing the current company makes the change that follows reload it and its pages.
            elegida = m_sesion.idEmpresa;
            m_sesion.idEmpresa = 0;
        }
    }
    // Example: current 4, wizard created 7 and Yes answered gives "Empresa_7". After Manage
    // without OP, idEmpresa is 0 and elegida 4, so "Empresa_4" reloads the same company.
    if (elegida != m_sesion.idEmpresa && elegida >= 1)
        return QStringLiteral("Empresa_%1").arg(elegida);
    return QStringLiteral("Empresa_left");
}

int32_t ObjectLauncher::cls_WMFrecuentes(const QString &parametros)
{
    const MethodForm form = SplitMethod(parametros);
    const CodeList codigos(form.requireValores());
    const int32_t mf = codigos.Long(QStringLiteral("MF"));
    const uint8_t ti = codigos.Byte(QStringLiteral("TI"));
    // AG absent or non-zero turns the agenda on; "AG0" turns it off.
    const bool agenda
        = !codigos.has(QStringLiteral("AG")) || codigos.Long(QStringLiteral("AG")) != 0;
    if (!form.is(QStringLiteral("ShowWizard")))
        return 0;

    Componente mov = Componente::crear(Identificador(QStringLiteral("clsMovFrecuentes")));
    mov.asignar(QStringLiteral("Conexion"), m_sesion.conexion);
    mov.escribir(QStringLiteral("Empresa"), vb::Variant(m_sesion.idEmpresa));
    // Type 5 opens the movement directly and returns that call's result, skipping the wizard.
    if (ti == 5)
        return vb::CLng(mov.llamar(
            QStringLiteral("AbrirMovimiento"),
            {vb::Variant(mf), vb::Variant(m_sesion.idUsuario), vb::Variant(int32_t(0))}));
    // The nested Datos.Movimiento object is filled before MostrarAsistente: an existing movement
    // by id, or a new one by company and type.
    Componente datos = mov.objeto(QStringLiteral("Datos"));
    Componente movimiento = datos.objeto(QStringLiteral("Movimiento"));
    if (mf > 0) {
        movimiento.escribir(QStringLiteral("IDMovimiento"), vb::Variant(mf));
    } else {
        // The company id is narrowed through CInt; an id past the 16-bit range raises a vb error.
        movimiento.escribir(QStringLiteral("Empresa"),
                            vb::Variant(vb::CInt(vb::Variant(m_sesion.idEmpresa))));
        movimiento.escribir(QStringLiteral("Tipo"), vb::Variant(ti));
        if (agenda) {
            Componente agendaDatos = datos.objeto(QStringLiteral("Agenda"));
            // A new agenda starts today, written as short-date text, and is marked active.
            agendaDatos.escribir(
                QStringLiteral("FechaDesde"),
                vb::Variant(vb::FormatDateTime(vb::Variant(vb::Today()), vb::kShortDate)));
            agendaDatos.escribir(QStringLiteral("Activa"), vb::Variant(int16_t(1)));
        }
    }
    // The wizard's result, as a Long, is the value AbrirAsistenteMovFrecuentes checks before
    // firing the alert.
    return vb::CLng(
        mov.llamar(QStringLiteral("MostrarAsistente"), {vb::Variant(m_sesion.idUsuario)}));
}

void ObjectLauncher::AbrirAsistenteMovFrecuentes(const QString &parametros)
{
    try {
        const int32_t resultado = cls_WMFrecuentes(parametros);
        // Only a positive result, with a callback set, fires the alert notice.
        if (resultado > 0 && m_avisoAlertas)
            m_avisoAlertas(resultado);
    } catch (const vb::Error &) {
        // The wizard reports its own failures; a failed start fires no alert.
    }
}

void ObjectLauncher::cls_AsiCompFrecuente(const QString &parametros)
{
    // The whole parameter text is the code list, with no method part; absent codes give 0.
    const CodeList codigos(parametros);
    const int32_t mf = codigos.Long(QStringLiteral("MF"));
    const uint8_t ti = codigos.Byte(QStringLiteral("TI"));
    // EM is read at 16-bit width here, while the other handlers read it as a Long.
    const int16_t em = codigos.Integer(QStringLiteral("EM"));
    Componente alta = Componente::crear(Identificador(QStringLiteral("clsAltaFrecuente")));
    alta.asignar(QStringLiteral("Conexion"), m_sesion.conexion);
    alta.llamar(QStringLiteral("Alta"), {vb::Variant(mf), vb::Variant(em), vb::Variant(ti)});
}

void ObjectLauncher::ejecutarTareas(const QString &clase, const QString &parametros)
{
    // The pairs are parsed before the component is created, so a bad pair raises to the
    // dispatcher's dialog without creating it.
    const KeyPairs pares = ParseKeyPairs(parametros);
    Componente componente = Componente::crear(Identificador(clase));
    componente.asignar(QStringLiteral("Conexion"), m_sesion.conexion);
    componente.llamar(QStringLiteral("Ejecutar"),
                      {vb::Variant(pares.ide), vb::Variant(pares.idt), vb::Variant(pares.mprms)});
}

void ObjectLauncher::cls_TareasVarias(const QString &parametros)
{
    ejecutarTareas(QStringLiteral("clsTareasDiversas"), parametros);
}

void ObjectLauncher::cls_GeneradorAR(const QString &parametros)
{
    KeyPairs pares;
    // Parse errors and component errors are shown under different messages; a parse error returns
    // before the component is created.
    try {
        pares = ParseKeyPairs(parametros);
    } catch (const vb::Error &error) {
        common::MostrarError(m_dialogs, QStringLiteral("Error cls_GeneradorAR: "), error,
                             kTituloApp);
        return;
    }
    try {
        Componente generador
            = Componente::crear(Identificador(QStringLiteral("clsGeneradorAsientos")));
        generador.asignar(QStringLiteral("Conexion"), m_sesion.conexion);
        generador.llamar(
            QStringLiteral("Ejecutar"),
            {vb::Variant(pares.ide), vb::Variant(pares.idt), vb::Variant(pares.mprms)});
    } catch (const vb::Error &error) {
        common::MostrarError(m_dialogs, QStringLiteral("Error cls_GeneradorAR 2: "), error,
                             kTituloApp);
    }
}

void ObjectLauncher::cls_Monedas(const QString &parametros)
{
    // Defaults kept when the text lacks exactly one ":=" or a code: currency 1, rate type 0, id 0
    // and the fixed DateSerial date.
    uint8_t mi = 1;
    int16_t tc = 0;
    int16_t id = 0;
    vb::Date fe = vb::DateSerial(1901, 1, 1);
    const QStringList partes = parametros.split(QStringLiteral(":="));
    const QString metodo = partes.at(0).trimmed();
    // Exactly one ":=" is needed for the codes to be read; "A:=B:=C" keeps every default.
    if (partes.size() == 2) {
        const CodeList codigos(partes.at(1).trimmed());
        mi = codigos.Byte(QStringLiteral("MI"), mi);
        tc = codigos.Integer(QStringLiteral("TC"), tc);
        id = codigos.Integer(QStringLiteral("ID"), id);
        if (codigos.has(QStringLiteral("FE")))
            fe = vb::CDate(vb::Variant(codigos.Text(QStringLiteral("FE"))));
    }
    Componente monedas
        = Componente::crear(Identificador(QStringLiteral("clsMonedasYCotizaciones")));
    monedas.escribir(QStringLiteral("InfoWEB"), vb::Variant(infoWeb()));
    monedas.escribir(QStringLiteral("PathApp"), vb::Variant(m_sesion.rootPath));
    auto es = [&](const char *nombre) {
        return metodo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
    };
    // Method names compare without case. ShowMonedas and ShowTipoCotizaciones widen id to a Long,
    // and an unknown method leaves the component unused.
    if (es("ShowMonedas"))
        monedas.llamar(QStringLiteral("MostrarMonedas"),
                       {m_sesion.conexion, vb::Variant(int32_t(id)), vb::Variant(uint8_t(1)),
                        vb::Variant(QString())});
    else if (es("ShowCotizaciones"))
        monedas.llamar(QStringLiteral("MostrarCotizaciones"),
                       {m_sesion.conexion, vb::Variant(mi), vb::Variant(tc), vb::Variant(id),
                        vb::Variant(fe)});
    else if (es("ShowTipoCotizaciones"))
        monedas.llamar(QStringLiteral("MostrarTiposCotizacion"),
                       {m_sesion.conexion, vb::Variant(int32_t(id)), vb::Variant(QString())});
}

void ObjectLauncher::cls_DwnCotizaciones(const QString &parametros)
{
    Componente descarga = Componente::crear(Identificador(QStringLiteral("clsDescargaCotizacion")));
    // Silencioso starts false, and only allsilence turns it on before the download.
    descarga.escribir(QStringLiteral("Silencioso"), vb::Variant(false));
    descarga.escribir(QStringLiteral("InfoWEB"), vb::Variant(infoWeb()));
    descarga.escribir(QStringLiteral("PathApp"), vb::Variant(m_sesion.rootPath));
    const MethodForm form = SplitMethod(parametros);
    const QString valores = form.valores.value_or(QString());
    if (form.is(QStringLiteral("config")) || form.is(QStringLiteral("down"))) {
        // config and down need numeric values, passed as a 16-bit number; otherwise nothing is
        // called.
        if (vb::IsNumeric(vb::Variant(valores)))
            descarga.llamar(form.is(QStringLiteral("config")) ? QStringLiteral("Configurar")
                                                              : QStringLiteral("Descargar"),
                            {m_sesion.conexion, vb::Variant(vb::CInt(vb::Variant(valores)))});
    } else if (form.is(QStringLiteral("downall")) || form.is(QStringLiteral("allsilence"))) {
        // The configured rate codes are read first. An empty list, which a failed query also
        // gives, skips DescargarTodas.
        const QString tableros = CotizacionesConfiguradas();
        if (form.is(QStringLiteral("allsilence")))
            descarga.escribir(QStringLiteral("Silencioso"), vb::Variant(true));
        if (!tableros.isEmpty())
            descarga.llamar(QStringLiteral("DescargarTodas"),
                            {m_sesion.conexion, vb::Variant(tableros)});
    }
}

QString ObjectLauncher::CotizacionesConfiguradas()
{
    try {
        // A missing database handle raises into the catch below, which shows the error and returns
        // empty.
        if (!m_sesion.baseDatos)
            vb::raise(vb::err::ObjectVariableNotSet);
        QStringList codigos;
        auto rs = m_sesion.baseDatos->openResultset(QStringLiteral(
            "Select TCMCodigo From genTipoCotizacionMoneda Where TCMDownConfig Is Not Null"));
        // Each rate type with a download configuration adds its code, and the codes are joined by
        // commas, e.g. "1,4".
        for (; !rs->eof(); rs->moveNext())
            codigos << vb::CStr(rs->value(0));
        return codigos.join(QLatin1Char(','));
    } catch (const vb::Error &error) {
        common::MostrarError(m_dialogs, QStringLiteral("Error CotizacionesConfiguradas: "), error,
                             kTituloApp);
        return {};
    }
}

} // namespace ribbon
