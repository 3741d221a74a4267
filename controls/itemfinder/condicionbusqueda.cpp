/*
 * Builds the advanced-search condition from the user's criteria: the text, with quotes removed and
 * trimmed, becomes a bound comparison on one field or on all of them, followed by the in-use and
 * on-sale filters inside the same parentheses and then a barcode filter. Each piece adds " And "
 * only when something precedes it, and a condition with no pieces becomes "1=1" so it is never
 * empty.
 */
#include "condicionbusqueda.h"

#include <QStringList>

namespace itemfinder {

namespace {

// The comparison " Like ?" or " = ?" with the text as its value.
Consulta comparacion(int32_t tipo, const QString &v)
{
    Consulta c;
    // The text is bound as a value, not written into the statement; only its "%" wildcards differ
    // by match type.
    switch (tipo) {
    case tcoAlPrincipio:
        c += QStringLiteral("Like ");
        c.bind(vb::Variant(v + QLatin1Char('%')));
        break;
    case tcoTotal:
        c += QStringLiteral("= ");
        c.bind(vb::Variant(v));
        break;
    case tcoCualquierParte:
        c += QStringLiteral("Like ");
        c.bind(vb::Variant(QLatin1Char('%') + v + QLatin1Char('%')));
        break;
    default:
        break;
    }
    return c;
}

Consulta CondicionCampo(int32_t campo, const Consulta &c)
{
    Consulta f;
    // The default tail closes the subselect the head opens; plain columns pass an empty tail.
    auto sub = [&](const QString &head, const QString &tail = QStringLiteral(")")) {
        f += head;
        f += c;
        f += tail;
    };
    switch (campo) {
    case cbuNombre:
        sub(QStringLiteral(" ArtNombre "), {});
        break;
    case cbuNombreCorto:
        sub(QStringLiteral(" ArtNombreCorto "), {});
        break;
    case cbuTipoArticulo:
        sub(QStringLiteral(" ArtTipo In (Select TArID From TipoArticulo Where TArNombre "));
        break;
    case cbuMarca:
        sub(QStringLiteral(" ArtMarca In (Select MarCodigo From Marcas Where MarNombre "));
        break;
    case cbuNombreProveedor:
        // The same comparison goes in three times, once for each supplier name column, so the text
        // is matched against all three.
        f += QStringLiteral(" ArtProveedor In (Select EntID From genEntes Where EntNombre1 ");
        f += c;
        f += QStringLiteral(" Or EntNombre2 ");
        f += c;
        f += QStringLiteral(" Or EntGuardarComo ");
        f += c;
        f += QStringLiteral(")");
        break;
    case cbuCodigoProveedor:
        sub(QStringLiteral(" ArtCodigoProveedor "), {});
        break;
    case cbuCategoriaDescuento:
        sub(QStringLiteral(
            " ArtCatDescuento In (Select CDeCodigo From CategoriaDescuento Where CDeNombre "));
        break;
    case cbuUnidadMedida:
        sub(QStringLiteral(
            " ArtUnidadMedida In (Select UMeCodigo From UnidadesMedidas Where UMeNombre "));
        break;
    case cbuDescripcionCorta:
        sub(QStringLiteral(" ArtDescripcionCorta "), {});
        break;
    case cbuDescripcionLarga:
        sub(QStringLiteral(" ArtDescripcionLarga "), {});
        break;
    case cbuTodosLosCampos:
        f += QStringLiteral("(");
        // Each field from cbuNombre up to the one before cbuTodosLosCampos is added recursively,
        // joined by OR, which relies on those values being consecutive.
        for (int32_t campoUno = cbuNombre; campoUno < cbuTodosLosCampos; ++campoUno) {
            if (campoUno != cbuNombre)
                f += QStringLiteral(" OR ");
            f += CondicionCampo(campoUno, c);
        }
        f += QStringLiteral(")");
        break;
    default:
        break;
    }
    return f;
}

QString CondicionUsoVenta(const CriteriosBusqueda &criterios, bool primero)
{
    auto pieza = [](int32_t eleccion, const QString &columna) {
        // Yes adds "= 1", no adds "= 0", any other choice adds nothing.
        switch (eleccion) {
        case eleSi:
            return columna + QStringLiteral(" = 1");
        case eleNo:
            return columna + QStringLiteral(" = 0");
        default:
            return QString();
        }
    };
    QStringList piezas;
    for (const QString &p : {pieza(criterios.enUso, QStringLiteral("ArtEnUso")),
                             pieza(criterios.enVenta, QStringLiteral("ArtEnVenta"))}) {
        if (!p.isEmpty())
            piezas << p;
    }
    const QString parte = piezas.join(QStringLiteral(" And "));
    // Not first means something precedes, so a non-empty part gets " And " before it.
    return parte.isEmpty() || primero ? parte : QStringLiteral(" And ") + parte;
}

QString CondicionCodigoBarras(int32_t eleccion, bool primero)
{
    QString parte;
    if (eleccion == eleSi)
        parte = QStringLiteral("ArtID In (Select Distinct(ACBArticulo) From ArticuloCodigoBarras)");
    else if (eleccion == eleNo)
        parte = QStringLiteral(
            "Not Exists (Select ACBArticulo From ArticuloCodigoBarras Where ACBArticulo = ArtID)");
    return parte.isEmpty() || primero ? parte : QStringLiteral(" And ") + parte;
}

} // namespace

Consulta ArmarCondicion(const CriteriosBusqueda &criterios)
{
    QString v = criterios.texto;
    // Quotes are removed before trimming, so text of only quotes and spaces counts as empty and
    // adds no field comparison.
    v.remove(QLatin1Char('\''));
    v = v.trimmed();

    Consulta condicion;
    if (v.isEmpty()) {
        condicion += CondicionUsoVenta(criterios, true);
    } else {
        condicion += QStringLiteral("(");
        condicion += CondicionCampo(criterios.campo, comparacion(criterios.tipo, v));
        // The use and sale filters go inside the parentheses, joined to the field comparison.
        condicion += CondicionUsoVenta(criterios, false) + QStringLiteral(")");
    }
    // The barcode filter is first only when nothing was written before it.
    condicion += CondicionCodigoBarras(criterios.codigoBarras, condicion.sql.isEmpty());
    if (condicion.sql.isEmpty())
        condicion += QStringLiteral("1=1");
    return condicion;
}

} // namespace itemfinder
