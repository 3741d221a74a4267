/*
 * RegistroLista holds one list view's definition and the record being edited, and carries out the
 * record rules the window maps onto its controls: loading a record into ValoresCampos, the checks
 * before a save, the save and the delete. leerDefinicion must run first, since every step reads
 * the field definitions in m_def, and consultaGrilla sets m_porEmpresa and, for view 10, list 2,
 * which the load, the duplicate checks and the save read later. m_idValor is the code of the
 * record being edited and m_modificado the stamp it was read with, which a save compares against
 * the stored one. A busy database offers a retry that runs the whole step again.
 */
#include "registrolista.h"

#include "listasusuario.h"
#include "modeliminar.h"
#include "recursos.h"

#include "common/baseocupada.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/busy.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/typednumber.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace crudform {

namespace {

// A stamp read back as text keeps whole seconds; anything within half a second is the same.
constexpr double kMedioSegundo = 0.5 / 86400.0;

// The number a value text box holds, as the checks before the save have let it through.
vb::Variant numeroCampo(const QString &texto)
{
    // Only text that ValidarDatosNumericos let through should reach here; anything else raises a
    // type mismatch that the caller's catch turns into an error box.
    const std::optional<double> numero = vb::parseTypedNumber(texto);
    if (!numero)
        vb::raise(vb::err::TypeMismatch);
    return vb::Variant(*numero);
}

// Codes joined by "," with no spaces: {3, 7, 12} gives "3,7,12", and an empty vector gives an
// empty text.
QString unirCodigos(const std::vector<int32_t> &codigos)
{
    QStringList textos;
    for (int32_t c : codigos)
        textos << QString::number(c);
    return textos.join(u',');
}

} // namespace

// Strips one leading "&" and one trailing ":", so "&Nombre:" becomes "Nombre" and can sit inside a
// message.
QString LimpiarCaption(QString caption)
{
    if (caption.startsWith(u'&'))
        caption.remove(0, 1);
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

RegistroLista::RegistroLista(db::Connection &conexion, int16_t vista, int16_t empresa,
                             QString appKey, int32_t usuario)
    : m_conexion(conexion), m_vista(vista), m_empresa(empresa), m_appKey(std::move(appKey)),
      m_usuario(usuario)
{
}

void RegistroLista::leerDefinicion()
{
    // The whole definition is replaced; entries loaded earlier by cargarLista stay until
    // cargarLista runs again.
    m_def = LeerDefinicion(m_conexion, m_vista, m_appKey);
}

void RegistroLista::cargarLista(int n)
{
    // n runs 0 to 2 and indexes both the value field (Valor1 + n) and its entry list; the source
    // is either a statement run with the company or a literal array text.
    const QString &fuente = m_def.campos[Valor1 + n].datosCombo;
    m_entradas[n] = EsSentencia(fuente) ? CargoComboXSQL(m_conexion, fuente, m_empresa)
                                        : CargoComboXArray(fuente);
}

int RegistroLista::indiceDe(int n, int32_t codigo) const
{
    // A linear search by code in which the first match wins; -1 when the code is not among the
    // loaded entries.
    for (std::size_t i = 0; i < m_entradas[n].size(); ++i)
        if (m_entradas[n][i].first == codigo)
            return int(i);
    return -1;
}

QString RegistroLista::consultaGrilla()
{
    // List 1 is handed over as a lambda, so ExpandirConsulta decides whether it is read at all.
    const ConsultaGrilla c = ExpandirConsulta(
        m_def.consulta, m_empresa, m_vista, [this] { return LeerLista(m_conexion, 1, m_usuario); });
    m_porEmpresa = c.porEmpresa;
    // List 2 is read only for view 10 and only when the query uses [prm99]; otherwise m_lista2
    // keeps what it held.
    if (m_vista == 10 && m_def.consulta.contains(QLatin1String("[prm99]"), Qt::CaseInsensitive))
        m_lista2 = LeerLista(m_conexion, 2, m_usuario);
    return c.sql;
}

bool RegistroLista::enLista2(int32_t codigo) const
{
    // Commas on both sides make the match whole: with list "3,12", code 1 builds ",1,", which
    // ",3,12," does not contain, while code 12 matches.
    return (u',' + m_lista2 + u',').contains(u',' + QString::number(codigo) + u',');
}

ValoresCampos RegistroLista::camposVacios() const
{
    ValoresCampos v;
    // A blank record starts with the definition's default for the mark; every other member keeps
    // ValoresCampos' own default.
    v.siNo = m_def.siNoPorDefecto ? 1 : 0;
    return v;
}

bool RegistroLista::CargoDatos(int32_t codigo, ValoresCampos &v)
{
    ui::HourglassCursor hourglass;
    const vb::Variant clave[] = {vb::Variant(m_vista), vb::Variant(codigo)};
    auto rs = m_conexion.openResultset(
        QStringLiteral("Select * From genCodigoTexto Where CTeIDTipoVista = ? And CteCodigo = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // No row: false, with v and m_modificado left as they were.
    if (rs->eof())
        return false;
    const auto &campos = m_def.campos;
    const vb::Variant corto = rs->value(QStringLiteral("CTeTextoCorto"));
    // Only fields in use with non-null columns are written, so every other member of v keeps what
    // the caller passed in.
    if (campos[TextoCorto].enUso() && !corto.isNull())
        v.texto1 = vb::CStr(corto).trimmed();
    const vb::Variant largo = rs->value(QStringLiteral("CTeTextoLargo"));
    if (campos[TextoLargo].enUso() && !largo.isNull())
        v.texto2 = vb::CStr(largo).trimmed();
    for (int n = 0; n < 3; ++n) {
        const DefinicionCampo &campo = campos[Valor1 + n];
        const vb::Variant valor = rs->value(QStringLiteral("CTeValor%1").arg(n + 1));
        if (!campo.enUso() || valor.isNull())
            continue;
        // Type 1 is a number kept as text, type 2 a list entry, and any other type a check box.
        switch (campo.tipo()) {
        case 1:
            v.textoValor[n] = vb::CStr(valor);
            break;
        case 2:
            // The stored code is looked up among the loaded entries; a code no longer there gives
            // index -1, code 0 and an empty text.
            v.listIndex[n] = indiceDe(n, vb::CLng(valor));
            v.itemData[n] = v.listIndex[n] < 0 ? 0 : m_entradas[n][v.listIndex[n]].first;
            v.textoLista[n] = v.listIndex[n] < 0 ? QString() : m_entradas[n][v.listIndex[n]].second;
            break;
        default:
            v.check[n] = vb::CInt(valor);
            break;
        }
    }
    // For view 10 the mark comes from the user's list 2, not from the row: a code found there
    // reads as off.
    if (m_vista == 10) {
        v.siNo = enLista2(codigo) ? 0 : 1;
    } else if (campos[ValorSiNo].enUso()) {
        const vb::Variant siNo = rs->value(QStringLiteral("CTeSiNo1"));
        v.siNo = !siNo.isNull() && vb::CBool(siNo) ? 1 : 0;
    }
    const vb::Variant modificado = rs->value(QStringLiteral("Modificado"));
    // A row without a stamp reads as 1 January 1900, the same default GrabarDatos gives a null
    // stored stamp, so the two compare equal.
    m_modificado = modificado.isNull() ? vb::Variant(vb::DateSerial(1900, 1, 1)) : modificado;
    return true;
}

// The index of the first required field left empty, in field order, or -1. The short text is
// tested untrimmed and the others trimmed; only types 1 and 2 of the value fields can fail.
int RegistroLista::ValidoCamposObligatorios(const ValoresCampos &v) const
{
    const auto &campos = m_def.campos;
    if (campos[TextoCorto].obligatorio == 1 && v.texto1.isEmpty())
        return TextoCorto;
    if (campos[TextoLargo].obligatorio == 1 && v.texto2.trimmed().isEmpty())
        return TextoLargo;
    for (int n = 0; n < 3; ++n) {
        const DefinicionCampo &campo = campos[Valor1 + n];
        if (campo.obligatorio != 1)
            continue;
        if ((campo.tipo() == 1 && v.textoValor[n].trimmed().isEmpty())
            || (campo.tipo() == 2 && v.listIndex[n] < 0))
            return Valor1 + n;
    }
    return -1;
}

// The first type 1 field whose trimmed text is not a number, after text 106 naming it; empty texts
// pass here, since the required-field check covers them.
int RegistroLista::ValidarDatosNumericos(const ValoresCampos &v) const
{
    for (int n = 0; n < 3; ++n) {
        const DefinicionCampo &campo = m_def.campos[Valor1 + n];
        const QString texto = v.textoValor[n].trimmed();
        if (campo.tipo() != 1 || texto.isEmpty() || vb::parseTypedNumber(texto))
            continue;
        dialogo().MsgInfo(TextoRecurso(106).replace(QStringLiteral("[p1]"), campo.caption), 48,
                          m_def.titulo);
        return Valor1 + n;
    }
    return -1;
}

// Gathers what ExpandirSQLDuplicados can put into the duplicate statement: the record's code, the
// texts, each value with its field type, the mark, the company and the user.
ValoresDuplicado RegistroLista::valoresDuplicado(const ValoresCampos &v) const
{
    ValoresDuplicado d;
    d.codigo = m_idValor;
    d.textoCorto = v.texto1;
    d.textoLargo = v.texto2;
    for (int n = 0; n < 3; ++n) {
        d.valores[n].tipo = m_def.campos[Valor1 + n].tipo();
        d.valores[n].texto = v.textoValor[n];
        d.valores[n].listIndex = v.listIndex[n];
        d.valores[n].itemData = v.itemData[n];
        d.valores[n].check = v.check[n];
    }
    d.siNo = v.siNo;
    d.empresa = m_empresa;
    d.usuario = m_usuario;
    return d;
}

bool RegistroLista::ValidarSQLDuplicados(const ValoresCampos &v) const
{
    if (m_def.sqlDuplicados.isEmpty())
        return true;
    bool libre = false;
    try {
        ui::HourglassCursor hourglass;
        const db::ConfinedStatements confinada(m_conexion);
        // Any row the statement returns makes the record a duplicate.
        libre = m_conexion
                    .openResultset(ExpandirSQLDuplicados(m_def.sqlDuplicados, valoresDuplicado(v)))
                    ->eof();
    } catch (const vb::Error &e) {
        // A value the statement cannot run with is no duplicate: the user gets the reason.
        MostrarErrorFuncion(QStringLiteral("ValidarSQLDuplicados"), m_def.titulo,
                            common::TextoError(e));
        return false;
    }
    // Text 116 appears only for a duplicate found; a failing statement has already shown its own
    // box and returned.
    if (!libre)
        avisar(116);
    return libre;
}

bool RegistroLista::ValorDuplicado(const QString &sufijo, const vb::Variant &valor) const
{
    // Parameters follow the ? marks: the view, the record's own code, so that an edit does not
    // find itself, the value, and the company when it is added below.
    std::vector<vb::Variant> parametros{vb::Variant(m_vista), vb::Variant(m_idValor), valor};
    QString sql = QStringLiteral("Select CTeCodigo From genCodigoTexto Where CTeIDTipoVista = ? "
                                 "And CTeCodigo <> ? And CTe%1 = ?")
                      .arg(sufijo);
    // For a per-company list with a company of 1 or more, only rows of that company, kept in
    // CTeValor1, count as duplicates.
    if (m_porEmpresa && m_empresa >= 1) {
        sql += QStringLiteral(" And CTeValor1 = ?");
        parametros.emplace_back(m_empresa);
    }
    ui::HourglassCursor hourglass;
    return !m_conexion
                .openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, parametros)
                ->eof();
}

// The field of the first duplicate found, after text 107; -1 when there is none; -2 when a query
// failed, after its error box. The tests run short text, long text, then values 1 to 3.
int RegistroLista::VerificarValDuplicados(const ValoresCampos &v) const
{
    const auto &campos = m_def.campos;
    struct Prueba {
        int campo;
        QString sufijo;
        vb::Variant valor;
        QString mostrado;
    };
    std::vector<Prueba> pruebas;
    if (campos[TextoCorto].duplicado == 1 && !v.texto1.trimmed().isEmpty())
        pruebas.push_back({TextoCorto, QStringLiteral("TextoCorto"),
                           vb::Variant(v.texto1.trimmed()), v.texto1.trimmed()});
    if (campos[TextoLargo].duplicado == 1 && !v.texto2.trimmed().isEmpty())
        pruebas.push_back({TextoLargo, QStringLiteral("TextoLargo"),
                           vb::Variant(v.texto2.trimmed()), v.texto2.trimmed()});
    for (int n = 0; n < 3; ++n) {
        const DefinicionCampo &campo = campos[Valor1 + n];
        if (campo.duplicado != 1)
            continue;
        const QString sufijo = QStringLiteral("Valor%1").arg(n + 1);
        const QString texto = v.textoValor[n].trimmed();
        // Number fields compare the parsed number and list fields the entry's code, while the
        // message shows the text as typed or the entry's text.
        if (campo.tipo() == 1 && !texto.isEmpty())
            pruebas.push_back({Valor1 + n, sufijo, numeroCampo(texto), texto});
        else if (campo.tipo() == 2 && v.listIndex[n] >= 0)
            // The code of the chosen entry: what the save stores.
            pruebas.push_back(
                {Valor1 + n, sufijo, vb::Variant(v.itemData[n]), v.textoLista[n].trimmed()});
    }
    // Stops at the first duplicate, so at most one message is shown.
    for (const Prueba &p : pruebas) {
        try {
            if (!ValorDuplicado(p.sufijo, p.valor))
                continue;
        } catch (const vb::Error &e) {
            MostrarErrorFuncion(QStringLiteral("ValorDuplicado"), m_def.titulo,
                                common::TextoError(e));
            return -2;
        }
        dialogo().MsgInfo(
            TextoRecurso(107)
                .replace(QStringLiteral("[p1]"), p.mostrado)
                .replace(QStringLiteral("[p2]"), LimpiarCaption(campos[p.campo].caption)),
            48, m_def.titulo);
        return p.campo;
    }
    return -1;
}

bool RegistroLista::ChequearClasificacionDuplicada(int32_t codigo, const QString &nombre,
                                                   const std::vector<FilaGrilla> &filas) const
{
    // Every grid row's code except this record's is left out of the search; with no other rows
    // "-1" keeps the In list valid.
    std::vector<int32_t> otros;
    for (const FilaGrilla &f : filas)
        if (f.codigo != codigo)
            otros.push_back(f.codigo);
    const QString lista = otros.empty() ? QStringLiteral("-1") : unirCodigos(otros);
    const vb::Variant nombreValor(nombre);
    bool existe = false;
    {
        ui::HourglassCursor hourglass;
        // The codes go into the statement's text; only the name is a parameter.
        existe = !m_conexion
                      .openResultset(
                          QStringLiteral("Select ClaCodigo From genClasificacionesEntes "
                                         "Where Clacodigo <> %1 And ClaNombre = ? And Not "
                                         "ClaCodigo In (%2)")
                              .arg(codigo)
                              .arg(lista),
                          db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&nombreValor, 1})
                      ->eof();
    }
    // True only after text 301 has named the existing classification; false means the name is
    // free.
    if (existe)
        dialogo().MsgInfo(TextoRecurso(301).replace(QStringLiteral("[p]"), nombre), 48,
                          m_def.titulo);
    return existe;
}

void RegistroLista::avisar(int texto) const
{
    dialogo().MsgInfo(TextoRecurso(texto), 48, m_def.titulo);
}

// foco receives the field to focus, or -1, and recargar tells the caller to reload the record
// after another workstation changed or removed it.
bool RegistroLista::AccionGrabar(const ValoresCampos &v, const std::vector<FilaGrilla> &filas,
                                 int &foco, bool &recargar)
{
    foco = -1;
    recargar = false;
    try {
        if ((foco = ValidoCamposObligatorios(v)) >= 0) {
            avisar(101);
            return false;
        }
        // The numbers first: a text that is none stays in its box, and the duplicate statement
        // would read it as 0 and refuse the record as a duplicate instead of naming the field.
        if ((foco = ValidarDatosNumericos(v)) >= 0)
            return false;
        if (!ValidarSQLDuplicados(v))
            return false;
        // Any answer other than 6 stops the save before the remaining checks query the database.
        if (dialogo().MsgInfo(TextoRecurso(100), 36, m_def.titulo) != 6)
            return false;
        if (m_vista == 10 && ChequearClasificacionDuplicada(m_idValor, v.texto1.trimmed(), filas))
            return false;
        if ((foco = VerificarValDuplicados(v)) != -1) {
            // A failed duplicate query (-2) becomes -1, so the caller focuses no field.
            foco = std::max(foco, -1);
            return false;
        }
        if (!GrabarDatos(v, filas, recargar))
            return false;
        // Recorded for idModificado, which the window's owner reads back.
        m_idModificado = m_idValor;
        return true;
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("AccionGrabar"), m_def.titulo, common::TextoError(e));
        return false;
    }
}

bool RegistroLista::GrabarDatos(const ValoresCampos &v, const std::vector<FilaGrilla> &filas,
                                bool &recargar)
{
    // State 2 is an edit of m_idValor; every other state adds a record.
    const bool nuevo = m_estado.toInt() != 2;
    try {
        ui::HourglassCursor hourglass;
        // The new code, the tax position and the row go together or not at all. Nothing is
        // shown while the transaction is open: it ends first, so that a box left open keeps no
        // other workstation from saving.
        std::optional<db::OwnTransaction> transaccion(std::in_place, m_conexion);
        int32_t codigo = m_idValor;
        if (nuevo) {
            // The counter gives the new code inside the transaction; -1 means no code could be
            // had.
            codigo = nuevasUtilidades()->TableCounter(m_conexion, m_def.nombreVista);
            // Texts 508 and 118 carry wording of their own in the library: a box saying only
            // "1508" or "1118" would give the user no reason and no way on.
            if (codigo == -1) {
                // The transaction ends uncommitted before the box appears.
                transaccion.reset();
                dialogo().MsgError(TextoRecurso(508), m_def.titulo, QString(), QString());
                return false;
            }
        }
        const vb::Variant clave[] = {vb::Variant(m_vista), vb::Variant(codigo)};
        auto rs = m_conexion.openResultset(
            QStringLiteral(
                "Select * From genCodigoTexto Where CTeIDTipoVista = ? And  CTeCodigo = ?"),
            db::CursorType::Dynamic, db::LockType::Values, clave);
        if (!nuevo) {
            int mensaje = 0;
            // 113 when the row has gone; 114 when the stored stamp is more than half a second
            // later than the one read, so a stamp read as 10:00:00 passes with 10:00:00.4 stored
            // but not with 10:00:01.
            if (rs->eof())
                mensaje = 113;
            else {
                const vb::Variant guardado = rs->value(QStringLiteral("Modificado"));
                const double sello = guardado.isNull() ? vb::DateSerial(1900, 1, 1).serial
                                                       : vb::CDate(guardado).serial;
                if (sello > vb::CDate(m_modificado).serial + kMedioSegundo)
                    mensaje = 114;
            }
            // The result set and the transaction end before the box; recargar asks the caller to
            // read the record again.
            if (mensaje) {
                rs->close();
                transaccion.reset();
                avisar(mensaje);
                recargar = true;
                return false;
            }
            rs->edit();
        } else {
            int16_t posicion = 0;
            if (m_vista == 16) {
                // View 16 takes the first free position from 1 to 10 and stores it in CTeValor2;
                // with none free, text 118 appears and nothing is written.
                posicion = PosicionLibreTablaReceta(m_conexion, m_def.titulo);
                if (posicion == -1) {
                    rs->close();
                    transaccion.reset();
                    avisar(118);
                    return false;
                }
            }
            rs->addNew();
            rs->setValue(QStringLiteral("CTeCodigo"), vb::Variant(codigo));
            rs->setValue(QStringLiteral("CTeIDTipoVista"), vb::Variant(m_vista));
            if (m_vista == 16)
                rs->setValue(QStringLiteral("CTeValor2"), vb::Variant(posicion));
        }
        const auto &campos = m_def.campos;
        // Without a short text field, the code itself, as text, fills CTeTextoCorto.
        rs->setValue(QStringLiteral("CTeTextoCorto"), campos[TextoCorto].enUso()
                                                          ? vb::Variant(v.texto1.trimmed())
                                                          : vb::Variant(QString::number(codigo)));
        // An empty long text is stored as null, while one of only spaces is stored trimmed to "".
        if (campos[TextoLargo].enUso())
            rs->setValue(QStringLiteral("CTeTextoLargo"), v.texto2.isEmpty()
                                                              ? vb::Variant::null()
                                                              : vb::Variant(v.texto2.trimmed()));
        for (int n = 0; n < 3; ++n) {
            const DefinicionCampo &campo = campos[Valor1 + n];
            if (!campo.enUso())
                continue;
            vb::Variant valor = vb::Variant::null();
            // A field left blank is written as null, which clears an older value on an edit.
            if (campo.tipo() == 1 && !v.textoValor[n].isEmpty())
                valor = numeroCampo(v.textoValor[n]);
            else if (campo.tipo() == 2 && v.listIndex[n] >= 0)
                valor = vb::Variant(v.itemData[n]);
            else if (campo.tipo() >= 3)
                valor = vb::Variant(int16_t(v.check[n]));
            // View 16 keeps the position unless a field of its own writes Valor2.
            if (m_vista == 16 && n == 1 && valor.isNull() && nuevo)
                continue;
            rs->setValue(QStringLiteral("CTeValor%1").arg(n + 1), valor);
        }
        if (campos[ValorSiNo].enUso())
            rs->setValue(QStringLiteral("CTeSiNo1"), vb::Variant(v.siNo != 0));
        // The stamp comes from FechaServidor and is what a later save of this record compares
        // against.
        rs->setValue(QStringLiteral("Modificado"),
                     vb::Variant(nuevasUtilidades()->FechaServidor(m_conexion)));
        // This runs after the value loop, so for a per-company list the company overwrites
        // whatever value 1 held.
        if (m_porEmpresa)
            rs->setValue(QStringLiteral("CTeValor1"), vb::Variant(m_empresa));
        rs->update();
        rs->close();
        transaccion->commit();
        // Only a committed code is the record's: a failed save's code went back to the counter,
        // and the duplicate checks of a retry must not pass over the row that takes it next.
        m_idValor = codigo;
        // The lists are written after the commit: their failure gets a box but leaves the record
        // saved.
        if (m_vista == 10)
            guardarListas(v, filas, nuevo, codigo);
        return true;
    } catch (const vb::Error &e) {
        // Any error other than a busy database gets a box and false.
        if (!db::isBusy(e)) {
            MostrarErrorFuncion(QStringLiteral("GrabarDatos"), m_def.titulo, common::TextoError(e));
            return false;
        }
        // The transaction has ended; the values typed are still in the window.
        const QString queNo = v.texto1.trimmed().isEmpty()
                                  ? QStringLiteral("el registro")
                                  : QStringLiteral("el registro «%1»").arg(v.texto1.trimmed());
        // Each retry runs the whole save again in a new transaction, a new record taking a new
        // code; a refusal of the retry returns false.
        return common::ReintentarGuardado(dialogo(), queNo, m_def.titulo)
               && GrabarDatos(v, filas, recargar);
    }
}

void RegistroLista::guardarListas(const ValoresCampos &v, const std::vector<FilaGrilla> &filas,
                                  bool nuevo, int32_t codigo)
{
    bool escrito = true;
    if (nuevo) {
        std::vector<int32_t> visibles;
        for (const FilaGrilla &f : filas)
            visibles.push_back(f.codigo);
        visibles.push_back(codigo);
        // For a new record, list 1 becomes every grid code followed by the new one.
        escrito = GuardarLista(m_conexion, m_usuario, 1, unirCodigos(visibles));
    }
    std::vector<int32_t> apagadas;
    // List 2 holds the codes whose mark is off: each grid row's own mark, except the saved record,
    // whose mark comes from v. With rows 3 (marked) and 5 (unmarked) and code 3 saved with its
    // mark off, list 2 becomes "3,5".
    for (const FilaGrilla &f : filas)
        if ((f.codigo != codigo && !f.marcada) || (f.codigo == codigo && v.siNo == 0))
            apagadas.push_back(f.codigo);
    // The call comes first, so list 2 is written even when list 1 failed; one box covers either
    // failure.
    escrito = GuardarLista(m_conexion, m_usuario, 2, unirCodigos(apagadas)) && escrito;
    if (!escrito)
        MostrarErrorFuncion(QStringLiteral("GrabarDatos"), m_def.titulo, QString());
}

// True when the record is gone as far as the window is concerned, whether deleted or already
// missing after text 113, and m_idValor is then cleared; false when a rule refused it or a step
// failed.
bool RegistroLista::Eliminar(int32_t codigo)
{
    try {
        ui::HourglassCursor hourglass;
        switch (EliminarRegistro(m_conexion, m_vista, m_def.nombreVista, codigo, m_def.titulo,
                                 m_usuario)) {
        case ResultadoEliminar::Rechazado:
            return false;
        case ResultadoEliminar::NoEncontrado:
            avisar(113);
            break;
        case ResultadoEliminar::Eliminado:
            // Only a real delete is reported through idModificado.
            m_idModificado = codigo;
            break;
        }
        m_idValor = 0;
        return true;
    } catch (const vb::Error &e) {
        if (!db::isBusy(e)) {
            MostrarErrorFuncion(QStringLiteral("AccionEliminar"), m_def.titulo,
                                common::TextoError(e));
            return false;
        }
        // A retry asks the rules and the user again from the start, through a new call.
        return common::ReintentarGuardado(dialogo(), QStringLiteral("la eliminación del registro"),
                                          m_def.titulo)
               && Eliminar(codigo);
    }
}

} // namespace crudform
