/*
 * Marks each hosted document identifier as openable without a prompt, in two registry steps. The
 * first step rewrites the identifier's EditFlags from the prompting value to the quiet one. The
 * second adds a value named after the identifier under the per-user attachment key. The first
 * identifier's result decides whether the others are tried at all.
 */
#include "documentosseguros.h"

#include "suite/clsregistrykeys.h"

namespace shell::startup {

namespace {

// Binary registry values travel as the text of their bytes, separated by blanks.
const QString kEditFlagsConAviso = QStringLiteral("0 1 0 0");
const QString kEditFlagsSinAviso = QStringLiteral("0 0 1 0");
const QString kByteCero = QStringLiteral("0");
const QString kEditFlags = QStringLiteral("EditFlags");
const QString kClaveAdjuntos = QStringLiteral("Software\\Microsoft\\Windows\\Shell\\AttachmentExecu"
                                              "te\\{0002DF01-0000-0000-C000-000000000046}");

// The identifier's class key, rewritten to the quiet form when it still prompts.
bool corregirEditFlags(clsRegistryKeys &registro, const QString &progId)
{
    // The machine-wide class key is tried first, then the per-user key. If neither opens, the
    // function returns false without writing anything.
    const QString ruta = QStringLiteral("Software\\classes\\") + progId;
    QString clave;
    if (!registro.AbrirClave(clsRegistryKeys::HKEY_LOCAL_MACHINE, ruta, clave)
        && !registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, ruta, clave))
        return false;
    QString valor;
    bool escrito = false;
    // Only the exact prompting value, after trimming, is replaced. Any other value or a failed
    // read leaves the key untouched and returns false, and the key is closed in both cases.
    if (registro.LeerValor(clave, kEditFlags, valor) && valor.trimmed() == kEditFlagsConAviso)
        escrito = registro.GrabarValor(clave, kEditFlags, kEditFlagsSinAviso);
    registro.CerrarClave(clave);
    return escrito;
}

} // namespace

const QStringList &DocumentosAlojados()
{
    // The list is built once and is never empty. Its first entry is the one whose result gates the
    // rest.
    static const QStringList documentos{QStringLiteral("rightsdoc.vymRights"),
                                        QStringLiteral("fundsdoc.vymFunds"),
                                        QStringLiteral("budgetdoc.vymBudget"),
                                        QStringLiteral("postingdoc.vymPosting"),
                                        QStringLiteral("ledgerdoc.vymLedger"),
                                        QStringLiteral("routinedoc.vymRoutines"),
                                        QStringLiteral("trashdoc.vymTrash"),
                                        QStringLiteral("indicatordoc.vymIndicators"),
                                        QStringLiteral("vymIngresoAsiento.vymIngAsiento"),
                                        QStringLiteral("statementdoc.vymStatements"),
                                        QStringLiteral("querydoc.vymQuery2008"),
                                        QStringLiteral("chartdoc.vymQueryG2008")};
    return documentos;
}

bool RegistrarEditFlags(const QString &progId)
{
    clsRegistryKeys registro;
    bool registrado = corregirEditFlags(registro, progId);
    QString clave;
    // The key is opened if it exists and created otherwise. If both fail, only the EditFlags
    // result is returned.
    if (!registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, kClaveAdjuntos, clave)
        && !registro.CrearClave(clsRegistryKeys::HKEY_CURRENT_USER, kClaveAdjuntos, clave))
        return registrado;
    // Once the key is available, the result is true whether or not the following write succeeds.
    registrado = true;
    registro.GrabarValor(clave, progId, kByteCero);
    registro.CerrarClave(clave);
    return registrado;
}

void RegistrarDocumentosSeguros()
{
    const QStringList &documentos = DocumentosAlojados();
    // If the first identifier fails both steps, none of the others is tried. The results for the
    // others are ignored.
    if (!RegistrarEditFlags(documentos.first()))
        return;
    for (qsizetype i = 1; i < documentos.size(); ++i)
        RegistrarEditFlags(documentos[i]);
}

} // namespace shell::startup
