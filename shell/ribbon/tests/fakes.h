#pragma once

#include "ribbon/shelloperations.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace ribbon::testing {

// Records every shell operation as one line "Name(arg, arg)".
class FakeShell : public ShellOperations {
public:
    // Returned by IDEmpresa().
    int32_t empresa = 0;
    // Returned by RootPath().
    QString raiz = QStringLiteral("/opt/pelmo");
    // When false, AccionDocumento raises instead of logging, as if no document were hosted.
    bool documentoAlojado = true;
    // One entry per call, in call order, e.g. "AbrirDocumentoVBD(/r, 3, x)".
    QStringList llamadas;

    int32_t IDEmpresa() const override { return empresa; }
    QString RootPath() const override { return raiz; }
    void Navegar(const QString &url) override { log("Navegar", {url}); }
    void GenerarCodeScript(const QString &p) override { log("GenerarCodeScript", {p}); }
    void MainNavigate(const QString &c) override { log("MainNavigate", {c}); }
    void AbrirDocumentoVBD(const QString &ruta, int32_t reporte, const QString &extra) override
    {
        log("AbrirDocumentoVBD", {ruta, QString::number(reporte), extra});
    }
    void AbrirVBDComodin(const QString &d, bool entrada) override
    {
        // Booleans are written as True or False, e.g. "AbrirVBDComodin(d, True)".
        log("AbrirVBDComodin", {d, entrada ? "True" : "False"});
    }
    void vymobj_MainCreateObject(const QString &c) override { log("vymobj_MainCreateObject", {c}); }
    void AccionObjetoEmpresa(const QString &c) override { log("AccionObjetoEmpresa", {c}); }
    void AbrirAsistenteMovFrecuentes(const QString &p) override
    {
        log("AbrirAsistenteMovFrecuentes", {p});
    }
    void cls_WMFrecuentes(const QString &p) override { log("cls_WMFrecuentes", {p}); }
    void cls_TareasVarias(const QString &p) override { log("cls_TareasVarias", {p}); }
    void cls_GeneradorAR(const QString &p) override { log("cls_GeneradorAR", {p}); }
    void cls_OrganizarABM(const QString &p) override { log("cls_OrganizarABM", {p}); }
    void RespaldarRestaurar(uint8_t modo) override
    {
        log("RespaldarRestaurar", {QString::number(modo)});
    }
    void EjecutarAplicacion(const QString &p, const QString &a) override
    {
        log("EjecutarAplicacion", {p, a});
    }
    void EjecutarAplicacionInstalada(const QString &p, const QString &a) override
    {
        log("EjecutarAplicacionInstalada", {p, a});
    }
    void AbrirCalculadora() override { log("AbrirCalculadora", {}); }
    void CambiarEmpresa(const QString &p) override { log("CambiarEmpresa", {p}); }
    void LogOFFUsuario() override { log("LogOFFUsuario", {}); }
    void CambiarBD() override { log("CambiarBD", {}); }
    void PublicarBase() override { log("PublicarBase", {}); }
    void SolicitarCierre() override { log("SolicitarCierre", {}); }
    void CambiarTipoAyuda(uint8_t t) override { log("CambiarTipoAyuda", {QString::number(t)}); }
    void Navegar2Web(int32_t p) override { log("Navegar2Web", {QString::number(p)}); }
    void MostrarAyuda() override { log("MostrarAyuda", {}); }
    void MostrarAcercaDe() override { log("MostrarAcercaDe", {}); }
    void AccionDocumento(const vb::Variant &codigo) override
    {
        // Raises before logging, so a refused call leaves no entry in llamadas.
        if (!documentoAlojado)
            vb::raise(vb::err::ObjectDoesNotSupportProperty);
        log("AccionDocumento", {vb::CStr(codigo)});
    }
    void AccionImprimirDocumento() override { log("AccionImprimirDocumento", {}); }
    void AccionVistaPreviaDocumento(int32_t id) override
    {
        log("AccionVistaPreviaDocumento", {QString::number(id)});
    }
    void MarcarOpcionImpresion(int32_t id) override
    {
        log("MarcarOpcionImpresion", {QString::number(id)});
    }
    void AccionPinDocumento(int32_t id) override
    {
        log("AccionPinDocumento", {QString::number(id)});
    }
    void AccionBotonDocumento(int32_t id) override
    {
        log("AccionBotonDocumento", {QString::number(id)});
    }
    void IniciarPopUp(const QString &a) override { log("IniciarPopUp", {a}); }
    void EjecutarAccionBuscador() override { log("EjecutarAccionBuscador", {}); }

private:
    // Joins the arguments with ", " inside parentheses; a call without arguments gives "Name()".
    void log(const char *name, const QStringList &args)
    {
        llamadas << QString::fromLatin1(name) + QLatin1Char('(') + args.join(QStringLiteral(", "))
                        + QLatin1Char(')');
    }
};

// Records the message boxes; MsgInfo answers `respuesta`.
class FakeDialogs : public common::DialogService {
public:
    // Every MsgInfo call returns this value; tests change it to drive the other branch of a
    // question.
    int respuesta = 6;
    // Each entry is "buttons:prompt", e.g. "36:T805".
    QStringList mensajes;
    // Filled in step with detalles, so the same index gives the prompt and the details of one
    // MsgError.
    QStringList errores;
    QStringList detalles;

    int MsgInfo(const QString &prompt, int buttons, const QString &) override
    {
        mensajes << QString::number(buttons) + QLatin1Char(':') + prompt;
        return respuesta;
    }
    // Always answers with an empty text and leaves the output pointer untouched.
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &,
                  const QString &details) override
    {
        errores << prompt;
        detalles << details;
    }
    void setMsgIdioma(uint8_t) override {}
    // Always reports 1 and ignores setMsgIdioma.
    uint8_t msgIdioma() const override { return 1; }
};

// Stands in for the options library's class under its identifier: records what the shell
// writes, calls and reads ("Let IDEmpresa=1", "Call Opciones", "Get IDSucursal"), and on Opciones
// puts `valoresCerrar` where the window would have left its values.
class FakeOpciones : public vb::Dispatch {
public:
    struct Estado {
        // One line per member access, e.g. "Let IDEmpresa=1", "Call Opciones", "Get IDSucursal".
        QStringList log;
        // Keys must be lower case because they are copied straight into the object's values, which
        // are looked up by lower-case name.
        QHash<QString, vb::Variant> valoresCerrar; // by lower-case member name
    };

    // Registers the stand-in (once per process) and gives the state the next objects use.
    static std::shared_ptr<Estado> registrar()
    {
        // The factory below reads this static each time it creates an object rather than capturing
        // it, so objects always get the newest Estado.
        static std::shared_ptr<Estado> estado;
        // Registers only on the first call; later calls just replace the state.
        if (!estado)
            automation::Registry::instance().registerClass(QStringLiteral("listsetup.clsOpciones"),
                                                           [] { return new FakeOpciones(estado); });
        // Every call starts a fresh log and an empty valoresCerrar, so state never leaks from one
        // test into the next.
        estado = std::make_shared<Estado>();
        return estado;
    }

    explicit FakeOpciones(std::shared_ptr<Estado> estado) : m_estado(std::move(estado)) {}
    // Ids do not depend on case and are given in order of first request. "IDSucursal" and
    // "idsucursal" share one id; the name keeps the spelling first asked for.
    int memberId(const QString &name) const override
    {
        if (!m_claves.contains(name.toLower())) {
            m_claves.append(name.toLower());
            m_nombres.append(name);
        }
        // After the append above, indexOf always finds the key, so the id is never negative.
        return int(m_claves.indexOf(name.toLower()));
    }
    vb::Variant invoke(int id, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        const QString nombre = m_nombres.value(id);
        const QString clave = m_claves.value(id);
        switch (kind) {
        // Stores the last argument, which is the assigned value, so a later Get of the same member
        // returns it.
        case vb::CallKind::PropertyLet:
            m_estado->log << QStringLiteral("Let ") + nombre + QLatin1Char('=')
                                 + vb::CStr(args.back());
            m_valores[clave] = args.back();
            return {};
        // Only logged; nothing is stored, so a Get of that member answers 0.
        case vb::CallKind::PropertySet:
            m_estado->log << QStringLiteral("Set ") + nombre;
            return {};
        case vb::CallKind::PropertyGet:
            m_estado->log << QStringLiteral("Get ") + nombre;
            // A member never written, and missing from valoresCerrar, reads as a 32-bit 0.
            return m_valores.value(clave, vb::Variant(int32_t(0)));
        // Any other call kind counts as the window being shown. It logs "Call", then overwrites
        // the values with valoresCerrar, so a Let of IDSucursal=0 followed by a Call with
        // idsucursal 3 makes Get IDSucursal return 3. It answers with a byte 1.
        default:
            m_estado->log << QStringLiteral("Call ") + nombre;
            for (auto it = m_estado->valoresCerrar.cbegin(); it != m_estado->valoresCerrar.cend();
                 ++it)
                m_valores[it.key()] = it.value();
            return vb::Variant(uint8_t(1));
        }
    }
    QString className() const override { return QStringLiteral("clsOpciones"); }

private:
    std::shared_ptr<Estado> m_estado;
    // mutable because memberId is const yet has to grow both lists.
    mutable QStringList m_nombres; // as first written
    mutable QStringList m_claves;  // lower case, by the same index
    QHash<QString, vb::Variant> m_valores;
};

} // namespace ribbon::testing
