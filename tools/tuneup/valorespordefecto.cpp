/*
 * Creates the rows a company needs before use: its first branch, this workstation, the cash price
 * type with a price-list format, and, for a single tax, article categories, recipes and their
 * combinations with client categories. Each public routine runs its existence checks and inserts
 * as one piece of work handed to enTransaccion, which commits only when the work returns and
 * otherwise shows the error in a box. The inner helpers turn any vb::Error into a FalloInsercion
 * that carries their own routine name, so a failure deep inside ValidoImpuestosYRecetas is
 * reported under the helper that failed. New keys come from NuevaClave.
 */
#include "valorespordefecto.h"

#include "sesionasistente.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"

#include <vector>

namespace tuneup {

namespace {

// Company id as text for SQL built by concatenation; because it is an integer, it adds only digits
// and perhaps a minus sign.
QString id(const SesionAsistente &sesion)
{
    return QString::number(sesion.empresa);
}

// Currency keeps a scaled integer, and dividing by its scale gives the plain value: with a scale
// of 10000, a scaled 210000 gives 21.0.
double comoDoble(vb::Currency valor)
{
    return double(valor.scaled) / double(vb::Currency::scale);
}

// A failure inside one of the inserts: the routine whose box tells it, and the error.
struct FalloInsercion {
    QString rutina;
    vb::Error error;
};

// Adds one article tax category named after the rate and returns its new code: a rate whose text
// is 21 gives "Artículo gravado al 21%" and the abbreviation "Gravado 21%".
int32_t insertarCategoria(const SesionAsistente &sesion, vb::Currency tasa)
{
    try {
        // The key is drawn inside the try, so its failure is also reported as
        // InsertarCatImpTipoArticulo.
        const int32_t clave = NuevaClave(sesion, QStringLiteral("CatImpTipoArticulo"),
                                         QStringLiteral("clsUtilidades"));
        const QString texto = vb::CStr(vb::Variant(tasa));
        const vb::Variant valores[] = {
            vb::Variant(clave),
            vb::Variant(Reemplazar(QStringLiteral("Artículo gravado al [p]%"),
                                   QStringLiteral("[p]"), texto)),
            vb::Variant(Reemplazar(QStringLiteral("Gravado [p]%"), QStringLiteral("[p]"), texto)),
            SesionAsistente::ahora()};
        sesion.conexion().execute(
            QStringLiteral("INSERT INTO CatImpTipoArticulo (CIAIdTipoVista, CIACodigo, CIANombre, "
                           "CIAAbreviacion, Modificado) VALUES (79, ?, ?, ?, ?)"),
            valores);
        return clave;
    } catch (const vb::Error &error) {
        // Rewrapped so that enTransaccion reports this routine instead of the caller's name.
        throw FalloInsercion{QStringLiteral("InsertarCatImpTipoArticulo"), error};
    }
}

// Adds a recipe that holds the rate in the tax's column, plus a row tying it to the rate's code.
// With a rate of 21 the fraction is 0.21 and the netting coefficient 1.21, RImEnUso is 1, and with
// position 3 the 0.21 goes into RImImp3.
int32_t insertarReceta(const SesionAsistente &sesion, const QString &nombre, int16_t idTasa,
                       vb::Currency tasa, uint8_t posicion)
{
    try {
        const int32_t clave = NuevaClave(sesion, QStringLiteral("RecetasImpuestos"),
                                         QStringLiteral("clsUtilidades"));
        const double porcentaje = comoDoble(tasa) / 100.0;
        // The tax's column in the recipe is named by its position; a position outside the
        // recipe's ten columns fails here as a missing column would.
        if (posicion < 1 || posicion > 10)
            throw vb::Error(3265, QStringLiteral("No existe la columna RImImp%1.").arg(posicion),
                            QStringLiteral("RecetasImpuestos"));
        const vb::Variant receta[]
            = {vb::Variant(clave),      vb::Variant(nombre),     vb::Variant(porcentaje + 1.0),
               vb::Variant(int16_t(1)), vb::Variant(porcentaje), SesionAsistente::ahora()};
        db::Connection &cnn = sesion.conexion();
        // The column name is spliced into the text, not bound as a parameter; the range check
        // above limits it to RImImp1 through RImImp10.
        cnn.execute(QStringLiteral("INSERT INTO RecetasImpuestos (RImID, RImNombre, RImCoefNeteo, "
                                   "RImEnUso, RImImp%1, Modificado) VALUES (?, ?, ?, ?, ?, ?)")
                        .arg(posicion),
                    receta);
        const vb::Variant tasaReceta[]
            = {vb::Variant(clave), vb::Variant(idTasa), SesionAsistente::ahora()};
        cnn.execute(QStringLiteral("INSERT INTO RecetaTasasImpuesto (RTaIdReceta, RTaIdTasa, "
                                   "Modificado) VALUES (?, ?, ?)"),
                    tasaReceta);
        return clave;
    } catch (const vb::Error &error) {
        throw FalloInsercion{QStringLiteral("InsertarRecetaImpuestos"), error};
    }
}

// Adds the company's combination of article category, client category and recipe, unless a row
// with the same four values is already stored.
void insertarRelacion(const SesionAsistente &sesion, int32_t articulo, int32_t cliente,
                      int32_t receta)
{
    try {
        db::Connection &cnn = sesion.conexion();
        const vb::Variant valores[] = {vb::Variant(sesion.empresa), vb::Variant(articulo),
                                       vb::Variant(cliente), vb::Variant(receta)};
        auto rs = cnn.openResultset(
            QStringLiteral("SELECT * FROM CatImpuestosRecetas WHERE IReEmpresa = ? AND "
                           "IReCatImpTipoArts = ? AND IReCatImpClientes = ? AND IReReceta = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, valores);
        const bool existe = !rs->eof();
        // Only whether a row exists matters, so the result is closed before the insert.
        rs->close();
        if (existe)
            return;
        // Values follow the insert's column order (client, article, recipe, company), which
        // differs from the lookup's order.
        const vb::Variant fila[]
            = {vb::Variant(cliente), vb::Variant(articulo), vb::Variant(receta),
               vb::Variant(sesion.empresa), SesionAsistente::ahora()};
        cnn.execute(QStringLiteral("INSERT INTO CatImpuestosRecetas (IReCatImpClientes, "
                                   "IReCatImpTipoArts, IReReceta, IReEmpresa, Modificado) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    fila);
    } catch (const vb::Error &error) {
        throw FalloInsercion{QStringLiteral("InsertarRelacionCatImpuestoReceta"), error};
    }
}

// Runs `trabajo` in one transaction; a failure is undone and reported under `rutina` (or the
// inner routine that failed). False after a failure.
template <class Trabajo>
bool enTransaccion(const SesionAsistente &sesion, const QString &rutina, Trabajo trabajo)
{
    try {
        // Commit is reached only when trabajo returns normally, and an early return inside trabajo
        // still commits. Any throw skips commit and leaves the transaction to the object's
        // destruction.
        db::OwnTransaction transaccion(sesion.conexion());
        trabajo(sesion.conexion());
        transaccion.commit();
        return true;
    } catch (const FalloInsercion &fallo) {
        // A helper's failure is reported under the helper's name and any other vb::Error under
        // rutina; other exception types are not caught here.
        sesion.reportar(fallo.rutina, fallo.error);
    } catch (const vb::Error &error) {
        sesion.reportar(rutina, error);
    }
    return false;
}

} // namespace

// Also true when a branch already existed, because the early return commits an empty transaction;
// false only after a reported error.
bool InsertarSucursal(const SesionAsistente &sesion)
{
    return enTransaccion(sesion, QStringLiteral("InsertarSucursal"), [&](db::Connection &cnn) {
        // Another workstation may have given the company its branch since the caller counted.
        if (Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM Sucursales WHERE SucEmpresa = ")
                            + id(sesion))
            > 0)
            return;
        const int32_t clave
            = NuevaClave(sesion, QStringLiteral("Sucursales"), QStringLiteral("clsUtilidades"));
        // Resource text 42 serves as both SucNombre and SucAmpliacion.
        const QString nombre = sesion.textoRecurso(42);
        const vb::Variant valores[] = {vb::Variant(clave), vb::Variant(sesion.empresa),
                                       vb::Variant(nombre), vb::Variant(nombre)};
        cnn.execute(QStringLiteral("INSERT INTO Sucursales (SucIdTipoVista, SucID, SucEmpresa, "
                                   "SucNombre, SucAmpliacion, SucTipo) VALUES (77, ?, ?, ?, ?, 1)"),
                    valores);
    });
}

bool InsertarTerminal(const SesionAsistente &sesion)
{
    // With no name callback, or an empty name, returns false at once: no transaction is opened and
    // no error box is shown.
    const QString nombre = sesion.nombreEstacion ? sesion.nombreEstacion() : QString();
    if (nombre.isEmpty())
        return false;
    // Set inside the work and left at 0 when the company has no branch, which makes the result
    // false without an error box.
    int32_t sucursal = 0;
    const bool hecho = enTransaccion(
        sesion, QStringLiteral("InsertarTerminal"), [&](db::Connection &cnn) {
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT TOP 1 SucID FROM Sucursales WHERE SucEmpresa = ")
                + id(sesion));
            if (!rs->eof())
                sucursal = vb::CLng(rs->value(0));
            rs->close();
            if (sucursal == 0)
                return;
            // Compared trimmed on both sides: the name is stored as the workstation component gives
            // it, so a name with a leading blank must still be found on the next run.
            const vb::Variant busqueda[] = {vb::Variant(sucursal), vb::Variant(nombre.trimmed())};
            auto existente
                = cnn.openResultset(QStringLiteral("SELECT TerID FROM Terminales WHERE TerSucursal "
                                                   "= ? AND LTRIM(RTRIM(TerNombre)) = ?"),
                                    db::CursorType::ForwardOnly, db::LockType::ReadOnly, busqueda);
            const bool existe = !existente->eof();
            existente->close();
            if (existe)
                return;
            // The row stores the name untrimmed; only the lookup trims it.
            const int32_t clave
                = NuevaClave(sesion, QStringLiteral("Terminales"), QStringLiteral("clsUtilidades"));
            const vb::Variant valores[] = {vb::Variant(clave), vb::Variant(sucursal),
                                           vb::Variant(nombre), SesionAsistente::ahora()};
            cnn.execute(QStringLiteral(
                            "INSERT INTO Terminales (TerIdTipoVista, TerID, TerSucursal, "
                            "TerNombre, TerAmpliacion, Modificado) VALUES (86, ?, ?, ?, NULL, ?)"),
                        valores);
        });
    // False after a reported error or when there is no branch; true whether the row was added now
    // or found.
    return hecho && sucursal != 0;
}

void ValidarTipoPrecioContado(const SesionAsistente &sesion)
{
    // The result of enTransaccion is dropped, so a failure shows only as the error box.
    enTransaccion(sesion, QStringLiteral("ValidarTipoPrecioContado"), [&](db::Connection &cnn) {
        // An existing cash price type (TPrTipo 1) ends the work, so the price-list format is
        // created only together with a new price type.
        if (Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM TipodePrecio WHERE TPrEmpresa = ")
                            + id(sesion) + QStringLiteral(" AND TPrTipo = 1"))
            > 0)
            return;
        const int32_t tipo = NuevaClave(sesion, QStringLiteral("TipodePrecio"),
                                        QStringLiteral("clsUtilidades: TipodePrecio"));
        // Name and abbreviation come from resource texts 74 and 75; the insert fixes currency 0,
        // one instalment, coefficient 1 and enabled 1.
        const vb::Variant precio[]
            = {vb::Variant(tipo), vb::Variant(sesion.empresa), vb::Variant(sesion.textoRecurso(74)),
               vb::Variant(sesion.textoRecurso(75)), SesionAsistente::ahora()};
        cnn.execute(
            QStringLiteral(
                "INSERT INTO TipodePrecio (TPrID, TPrEmpresa, TPrTipo, TPrMoneda, TPrNombre, "
                "TPrAbreviacion, TPrCuotas, TPrQDiasVtoEntrega, TPrQDiasVtoCuota1, "
                "TPrDistanciaCuotas, TPrCoeficiente, TPrLlevaConforme, TPrHabilitado, "
                "Modificado) VALUES (?, ?, 1, 0, ?, ?, 1, NULL, 0, 0, 1, 0, 1, ?)"),
            precio);
        // A company that already has a price-list format keeps it, and the new price type is still
        // committed.
        if (Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM FormatoLDP WHERE FLPEmpresa = ")
                            + id(sesion))
            > 0)
            return;
        const int32_t formato = NuevaClave(sesion, QStringLiteral("FormatoLDP"),
                                           QStringLiteral("clsUtilidades: FormatoLDP"));
        // The format string ends in the new price type's key: key 12 gives "2,3,5|12".
        const vb::Variant fila[] = {vb::Variant(sesion.empresa), vb::Variant(formato),
                                    vb::Variant(sesion.textoRecurso(74)),
                                    vb::Variant(QStringLiteral("2,3,5|") + QString::number(tipo))};
        cnn.execute(QStringLiteral("INSERT INTO FormatoLDP (FLPIDVista, FLPEmpresa, FLPCodigo, "
                                   "FLPNombre, FLPFormato) VALUES (81, ?, ?, ?, ?)"),
                    fila);
    });
}

void ValidoImpuestosYRecetas(const SesionAsistente &sesion)
{
    // The hourglass cursor lasts until the function returns.
    ui::HourglassCursor reloj;
    enTransaccion(sesion, QStringLiteral("ValidoImpuestosYRecetas"), [&](db::Connection &cnn) {
        int impuestos = 0;
        uint8_t posicion = 0;
        {
            auto rs = cnn.openResultset(QStringLiteral("SELECT ImpPosTblReceta FROM cceImpuestos"));
            // Reading stops at two rows, which is enough to tell a single tax from several. The
            // position comes from the first row and stays 0 when Null, which makes insertarReceta
            // throw 3265 if a recipe is needed and undoes the whole transaction.
            for (; !rs->eof() && impuestos < 2; rs->moveNext()) {
                if (impuestos == 0 && !rs->value(0).isNull())
                    posicion = vb::CByte(rs->value(0));
                ++impuestos;
            }
        }
        if (impuestos != 1)
            return;

        int32_t categorias = 0;
        int32_t recetas = 0;
        {
            // One query counts both tables: Tipo 1 is categories and Tipo 2 recipes, and a Null
            // count reads as 0. Both counts cover the whole table, not just this company.
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT 1 as Tipo, COUNT(*) as Q FROM CatImpTipoArticulo UNION ALL "
                               "SELECT 2 as Tipo, COUNT(*) as Q FROM RecetasImpuestos"));
            for (; !rs->eof(); rs->moveNext()) {
                const int32_t q = rs->value(1).isNull() ? 0 : vb::CLng(rs->value(1));
                (vb::CLng(rs->value(0)) == 1 ? categorias : recetas) = q;
            }
        }
        if (categorias == 1) {
            // The single category counts as the first state only while its counter has given
            // just its first key.
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT AutContador, AutPartida FROM genAutonumerico WHERE AutTabla "
                               "= 'CatImpTipoArticulo'"));
            // With no counter row the single category still counts; a row whose counter or start
            // is not 1 drops the count to 0.
            if (!rs->eof() && !(vb::CLng(rs->value(0)) == 1 && vb::CLng(rs->value(1)) == 1))
                categorias = 0;
        }
        const bool sinCombinaciones
            = Contar(cnn,
                     QStringLiteral("SELECT COUNT(*) FROM CatImpuestosRecetas WHERE IReEmpresa = ")
                         + id(sesion))
              == 0;

        if (sinCombinaciones) {
            // Pairs are gathered and the result closed before the inserts. Every article category
            // is paired with every client category except code 2, with recipe 0.
            std::vector<std::pair<int32_t, int32_t>> pares;
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT CICCodigo, CIACodigo FROM CatImpClientes, "
                               "CatImpTipoArticulo WHERE CICCodigo <> 2"));
            for (; !rs->eof(); rs->moveNext())
                pares.emplace_back(vb::CLng(rs->value(1)), vb::CLng(rs->value(0)));
            rs->close();
            for (const auto &[articulo, cliente] : pares)
                insertarRelacion(sesion, articulo, cliente, 0);
        }
        // Rates are added when either side is still single: one category and three recipes still
        // adds a category per rate, but no recipe.
        if (categorias != 1 && recetas != 1)
            return;

        struct Tasa {
            int16_t codigo;
            QString nombre;
            vb::Currency tasa;
        };
        // Every rate in the table; a Null rate becomes an empty Currency.
        std::vector<Tasa> tasas;
        {
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT TImCodigo, TImNombre, TImTasa FROM cceTasasImpuestos"));
            for (; !rs->eof(); rs->moveNext())
                tasas.push_back({vb::CInt(rs->value(0)), vb::CStr(rs->value(1)),
                                 rs->value(2).isNull() ? vb::Currency{} : vb::CCur(rs->value(2))});
        }
        std::vector<int32_t> clientes;
        // Clients are read only when the company had no combinations; otherwise the rate loop adds
        // no combinations.
        if (sinCombinaciones) {
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT CICCodigo FROM CatImpClientes WHERE CICCodigo <> 2"));
            for (; !rs->eof(); rs->moveNext())
                clientes.push_back(vb::CLng(rs->value(0)));
        }
        // A side not in its first state keeps 0 for every rate, so its combinations hold 0 in that
        // column. With two rates, one recipe, three categories and clients {1, 3}, this adds two
        // recipes and four combinations with article category 0.
        int32_t nuevaCategoria = 0;
        int32_t nuevaReceta = 0;
        for (const Tasa &t : tasas) {
            if (categorias == 1)
                nuevaCategoria = insertarCategoria(sesion, t.tasa);
            if (recetas == 1)
                nuevaReceta = insertarReceta(sesion, t.nombre, t.codigo, t.tasa, posicion);
            for (int32_t cliente : clientes)
                insertarRelacion(sesion, nuevaCategoria, cliente, nuevaReceta);
        }
    });
}

int32_t InsertarCatImpTipoArticulo(const SesionAsistente &sesion, vb::Currency tasa)
{
    // Stays -1 when insertarCategoria throws, because the assignment is then skipped.
    int32_t clave = -1;
    enTransaccion(sesion, QStringLiteral("InsertarCatImpTipoArticulo"),
                  [&](db::Connection &) { clave = insertarCategoria(sesion, tasa); });
    return clave;
}

int32_t InsertarRecetaImpuestos(const SesionAsistente &sesion, const QString &nombre,
                                int16_t idTasa, vb::Currency tasa, uint8_t posicion)
{
    int32_t clave = -1;
    const bool hecho
        = enTransaccion(sesion, QStringLiteral("InsertarRecetaImpuestos"), [&](db::Connection &) {
              clave = insertarReceta(sesion, nombre, idTasa, tasa, posicion);
          });
    // -1 whenever the transaction did not commit.
    return hecho ? clave : -1;
}

void InsertarRelacionCatImpuestoReceta(const SesionAsistente &sesion, int32_t categoriaArticulo,
                                       int32_t categoriaCliente, int32_t receta)
{
    // The outer routine and insertarRelacion's own failure use the same name, so the box reads the
    // same either way.
    enTransaccion(sesion, QStringLiteral("InsertarRelacionCatImpuestoReceta"),
                  [&](db::Connection &) {
                      insertarRelacion(sesion, categoriaArticulo, categoriaCliente, receta);
                  });
}

} // namespace tuneup
