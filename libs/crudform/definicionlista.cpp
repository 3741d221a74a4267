/*
 * Reads a list view's definition into DefinicionLista, from its ABMGenerico row and its
 * ABMGenericoControles rows. It also turns a list field's source into code and text entries,
 * either from a SQL statement or from a literal list. LeerDefinicion maps each control row to one
 * of the six fixed fields by its key text. It then sets that field's marker, length, flags and
 * look-up view. For view 10 it also hides grid columns and Valor fields according to the
 * application key. Null values read as empty text through texto, except where a missing caption or
 * list source raises vb::Error 94.
 */
#include "definicionlista.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace crudform {

namespace {

QString texto(const vb::Variant &v)
{
    // Null and Empty both become an empty string, so callers need no separate null test before
    // CStr.
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

int campoDeClave(const QString &clave)
{
    // A key's position in this table is its Campo value, so the order must match the enum:
    // "Valor2" gives 3. The comparison is case-sensitive, and an unknown key gives -1 so that its
    // row is skipped.
    static const char *const claves[]
        = {"TextoCorto", "TextoLargo", "Valor1", "Valor2", "Valor3", "ValorSiNo"};
    for (int i = 0; i < 6; ++i)
        if (clave == QLatin1String(claves[i]))
            return i;
    return -1;
}

void leerBanderas(DefinicionCampo &campo, db::Resultset &rs)
{
    // A Null flag keeps the field's default of 0. Any other value is converted with CInt and
    // narrowed to uint8_t.
    if (!rs.value(QStringLiteral("ACoObligatorio")).isNull())
        campo.obligatorio = uint8_t(vb::CInt(rs.value(QStringLiteral("ACoObligatorio"))));
    if (!rs.value(QStringLiteral("ACoDuplicado")).isNull())
        campo.duplicado = uint8_t(vb::CInt(rs.value(QStringLiteral("ACoDuplicado"))));
}

} // namespace

QStringList DefinicionLista::captions() const
{
    // Splits on '|': "Codigo|Nombre" gives two captions, and an empty string gives a single empty
    // caption.
    return columnasNombre.split(u'|');
}

DefinicionLista LeerDefinicion(db::Connection &conexion, int16_t vista, const QString &appKey)
{
    DefinicionLista d;
    // One Variant serves as the only parameter of both queries.
    const vb::Variant id(vista);
    {
        // The header query sits in its own block, so its resultset is destroyed before the
        // controls query opens.
        auto rs = conexion.openResultset(
            QStringLiteral("Select * From ABMGenerico Where ABMIDFormVista = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
        // No row: the definition comes back with encontrada false, the default title and every
        // field unused.
        if (rs->eof())
            return d;
        d.encontrada = true;
        d.titulo = vb::CStr(rs->value(QStringLiteral("ABMTitulo")));
        d.nombreVista = vb::CStr(rs->value(QStringLiteral("ABMNombreVista")));
        d.anchoForm = vb::CLng(rs->value(QStringLiteral("ABMAnchoForm")));
        d.sqlDuplicados = texto(rs->value(QStringLiteral("ABMSQLValidarDuplicados")));
        const vb::Variant ayuda = rs->value(QStringLiteral("ABMIDAyuda"));
        // A Null help id becomes 0, which ejecutarComando takes as no topic of the view's own.
        d.idAyuda = ayuda.isNull() ? 0 : vb::CInt(ayuda);
        d.consulta = vb::CStr(rs->value(QStringLiteral("ABMConsulta")));
        d.columnasNombre = vb::CStr(rs->value(QStringLiteral("ABMColumnasNombre")));
        d.columnasAncho = vb::CStr(rs->value(QStringLiteral("ABMColumnasAncho")));
        d.columnasAlineacion = vb::CStr(rs->value(QStringLiteral("ABMColumnasAlineacion")));
    }
    // Upper-casing makes the key comparison ignore case, so "vym04" counts as "VYM04".
    const QString app = appKey.toUpper();
    const bool facturacion = app == QLatin1String("VYM04");
    const bool contabilidad = app == QLatin1String("VYM01");
    // For view 10, grid columns 1 and 2 are hidden unless the key is VYM04, and column 3 unless it
    // is VYM01.
    if (vista == 10) {
        if (!facturacion)
            d.columnasOcultas.insert(d.columnasOcultas.end(), {1, 2});
        if (!contabilidad)
            d.columnasOcultas.push_back(3);
    }

    auto rs = conexion.openResultset(
        QStringLiteral("Select * from ABMGenericoControles Where ACoIDFormVista = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
    // When two rows carry the same key, the later row overwrites what the earlier one set for that
    // field.
    for (; !rs->eof(); rs->moveNext()) {
        const int indice = campoDeClave(texto(rs->value(QStringLiteral("ACoKeyControl"))));
        if (indice < 0)
            continue;
        DefinicionCampo &campo = d.campos[indice];
        const vb::Variant caption = rs->value(QStringLiteral("ACoCaption"));
        // A row with a known key must have a caption. A Null one raises error 94 naming the key
        // and stops the whole read.
        if (caption.isNull())
            throw vb::Error(94,
                            QStringLiteral("Uso no válido de Null: el campo %1 no tiene título.")
                                .arg(texto(rs->value(QStringLiteral("ACoKeyControl")))),
                            QStringLiteral("crudform"));
        campo.caption = vb::CStr(caption);
        const vb::Variant f2 = rs->value(QStringLiteral("ACoAccionF2"));
        const vb::Variant len = rs->value(QStringLiteral("ACoLen"));
        if (indice == TextoCorto || indice == TextoLargo) {
            // Text fields always get a defined length, 60 when ACoLen is Null. A length of 0 means
            // no limit in the window.
            campo.longitud = len.isNull() ? 60 : vb::CInt(len);
            campo.longitudDefinida = true;
            campo.marca = indice == TextoCorto ? QStringLiteral("1") : QStringLiteral("2");
            leerBanderas(campo, *rs);
            campo.f2 = texto(f2);
        } else if (indice == ValorSiNo) {
            const vb::Variant porDefecto = rs->value(QStringLiteral("ACoDatosCombo"));
            // The yes/no default is on only for a value that trims to "1": " 1 " counts, while "2"
            // and "01" do not.
            d.siNoPorDefecto
                = !porDefecto.isNull() && texto(porDefecto).trimmed() == QLatin1String("1");
            // The marker is "1" when there is no look-up view, or else the view text itself, so
            // tipo() gives that view number. An empty but non-Null ACoAccionF2 gives "", which
            // makes the field unused.
            campo.marca = f2.isNull() ? QStringLiteral("1") : texto(f2);
            campo.f2 = texto(f2);
            leerBanderas(campo, *rs);
        } else {
            const vb::Variant tipo = rs->value(QStringLiteral("ACoTipo"));
            // A Valor row whose ACoTipo is Null keeps the marker "0", so the field stays unused
            // and its flags are not read.
            if (!tipo.isNull()) {
                // Kinds other than 1 to 4 leave the marker as it was, "0" for a fresh field.
                const int kind = vb::CInt(tipo);
                if (kind == 1) {
                    campo.marca = QStringLiteral("1");
                    campo.longitud = len.isNull() ? 60 : vb::CInt(len);
                } else if (kind == 2) {
                    const vb::Variant datos = rs->value(QStringLiteral("ACoDatosCombo"));
                    if (datos.isNull())
                        throw vb::Error(
                            94,
                            QStringLiteral("Uso no válido de Null: la lista %1 no tiene datos.")
                                .arg(campo.caption),
                            QStringLiteral("crudform"));
                    campo.marca = QStringLiteral("2");
                    campo.datosCombo = vb::CStr(datos);
                } else if (kind == 3 || kind == 4) {
                    campo.marca = QString::number(kind);
                }
                // In view 10, Valor3 is hidden unless the key is VYM01, and Valor1 and Valor2
                // unless it is VYM04. Hiding comes after the kind is handled, so a list's data is
                // still checked and kept.
                const bool ocultoEn10
                    = vista == 10 && (indice == Valor3 ? !contabilidad : !facturacion);
                if (ocultoEn10)
                    campo.marca = QStringLiteral("0");
                leerBanderas(campo, *rs);
            }
            campo.f2 = texto(f2);
        }
    }
    return d;
}

EntradasLista CargoComboXSQL(db::Connection &conexion, QString sql, int16_t empresa)
{
    // The placeholder is replaced, ignoring case, by the company number as plain text:
    // "[PRMIDEMPRESA]" with company 3 becomes "3".
    sql.replace(QLatin1String("[prmIdEmpresa]"), QString::number(empresa), Qt::CaseInsensitive);
    EntradasLista entradas;
    // The ConfinedStatements guard stays in place while the statement opens and while all its rows
    // are read.
    const db::ConfinedStatements confinada(conexion);
    auto rs = conexion.openResultset(sql);
    for (; !rs->eof(); rs->moveNext())
        entradas.emplace_back(vb::CLng(rs->value(0)), vb::CStr(rs->value(1)).trimmed());
    return entradas;
}

EntradasLista CargoComboXArray(const QString &lista)
{
    EntradasLista entradas;
    // Empty parts, such as those from ";;" or a trailing ';', are skipped.
    for (const QString &parte : lista.split(u';')) {
        if (parte.isEmpty())
            continue;
        const QStringList piezas = parte.split(u',');
        // "5,Rojo" adds (5, "Rojo"), while "x,Rojo" and a bare "5" add nothing. Text after a
        // second comma in a part is dropped.
        if (piezas.size() < 2 || !vb::IsNumeric(vb::Variant(piezas[0])))
            continue;
        entradas.emplace_back(vb::CLng(vb::Variant(piezas[0])), piezas[1].trimmed());
    }
    return entradas;
}

} // namespace crudform
