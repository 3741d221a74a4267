/*
 * Tests the library's record classes through late binding: each object is made by class name from
 * the automation registry, and its properties are then read, written and called by name through
 * the fixture helpers leer, escribir and llamar. The first test checks the starting values of new
 * records. The second checks that lines added through the late-bound collections are what the
 * typed accessors lineasCuenta and lineasArticulo return. The third runs on the demo database and
 * checks that the GC_ settings are one store shared by all document objects once a connection is
 * set.
 */
#include "fixture.h"
#include "latebound.h"

#include "docmaster/records/clsdcomprobante.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace docmaster::prueba {
namespace {

// Prefixes the fixed library name to the short class name to form the registry key; every object
// in these tests is created this way.
vb::DispatchRef crear(const QString &clase)
{
    return automation::Registry::instance().create(QStringLiteral("ZEZEdevevidovov.") + clase);
}

TEST(Registros, NewRecordsStartWithTheirInitialValues)
{
    const auto comprobante = crear(QStringLiteral("clsDComprobante"));
    EXPECT_EQ(leer(comprobante, "TipoCambio").asDouble(), 1.0);
    EXPECT_EQ(leer(comprobante, "Usuario").asInteger(), -1);
    EXPECT_EQ(leer(comprobante, "UsuarioAutoriza").asInteger(), -1);
    // Fecha starts at today's date while Modificado starts at the empty date, so the two date
    // fields are checked against different values.
    EXPECT_EQ(leer(comprobante, "Fecha").asDate(), vb::Today());
    EXPECT_EQ(leer(comprobante, "Modificado").asDate(), vb::Date{});
    // The collection is its own object, reached through the Cuentas property, and it starts with a
    // Count of zero.
    EXPECT_EQ(leer(leer(comprobante, "Cuentas").asObject(), "Count").asLong(), 0);

    const auto cuenta = crear(QStringLiteral("clsDCuenta"));
    EXPECT_TRUE(leer(cuenta, "VaAlDebe").asBool());
    // A new cuenta already carries a reference object, so its properties can be read at once.
    const auto referencia = leer(cuenta, "Referencia").asObject();
    EXPECT_EQ(leer(referencia, "ID").asLong(), -1);
    EXPECT_EQ(leer(referencia, "QPagos").asByte(), 1);
    EXPECT_EQ(leer(referencia, "Estado").asInteger(), 0);
    EXPECT_TRUE(leer(referencia, "Numero").asString().isEmpty());
    // All three reference dates start at today's date.
    for (const char *fecha : {"Fecha", "Vencimiento", "EstadoFecha"})
        EXPECT_EQ(leer(referencia, fecha).asDate(), vb::Today()) << fecha;

    const auto series = crear(QStringLiteral("clsDKeySeries"));
    // SEPSERIE still reads "|" after NSeries is written with a value that holds both ';' and ','.
    escribir(series, "NSeries", QStringLiteral("A;B,C"));
    EXPECT_EQ(leer(series, "SEPSERIE").asString(), "|");
}

TEST(Registros, LinesAddedThroughTheCollectionReachTheLibrary)
{
    const auto comprobante = crear(QStringLiteral("clsDComprobante"));
    const auto cuenta = crear(QStringLiteral("clsDCuenta"));
    escribir(cuenta, "Cuenta", int32_t(41));
    // The amount is written as text with a comma decimal mark, and it reads back below as 12.5.
    escribir(cuenta, "ImporteCta", QStringLiteral("12,5"));
    const auto referencia = crear(QStringLiteral("clsDReferencia"));
    escribir(referencia, "Numero", QStringLiteral("0001-00000077"));
    escribir(cuenta, "Referencia", vb::Variant(referencia));
    llamar(leer(comprobante, "Cuentas").asObject(), "Add", {vb::Variant(cuenta)});
    const auto articulo = crear(QStringLiteral("clsDArticulo"));
    escribir(articulo, "Cantidad", 3.5);
    llamar(leer(comprobante, "Articulos").asObject(), "Add", {vb::Variant(articulo)});

    // Casts from the late-bound object to the concrete class so the lines can be read through the
    // typed accessors.
    auto &registro = static_cast<clsDComprobante &>(*comprobante);
    const auto cuentas = registro.lineasCuenta();
    ASSERT_EQ(cuentas.size(), 1u);
    EXPECT_EQ(cuentas[0]->Cuenta, 41);
    EXPECT_EQ(cuentas[0]->ImporteCta, 12.5);
    EXPECT_EQ(cuentas[0]->referencia().Numero, "0001-00000077");
    // 3.5, written as a double, reads back as a Currency of 35000, which is four implied decimal
    // places: 3.5 × 10000 = 35000.
    EXPECT_EQ(registro.lineasArticulo().at(0)->Cantidad, vb::Currency{35000});

    // A line of another class, or a reference that is not one, is refused.
    llamar(leer(comprobante, "Cuentas").asObject(), "Add", {vb::Variant(articulo)});
    // Add takes the wrong-class line without complaint; the error is raised only when lineasCuenta
    // reads the lines.
    EXPECT_THROW(registro.lineasCuenta(), vb::Error);
    EXPECT_THROW(escribir(cuenta, "Referencia", vb::Variant(articulo)), vb::Error);
}

TEST_F(BaseDemo, SettingsOfTheDocumentAreTheLibrarysSharedStore)
{
    const auto comprobante = crear(QStringLiteral("clsDComprobante"));
    const auto otro = crear(QStringLiteral("clsDComprobante"));
    // Before any connection, even a written value reads empty.
    escribir(comprobante, "GC_ESTADOS_NORMALES", QStringLiteral("0,1,2"));
    EXPECT_EQ(leer(comprobante, "GC_ESTADOS_NORMALES").asString(), "");

    // Setting the connection on one document loads the settings, and otro then reads them: it gets
    // the database's "0,1", not the "0,1,2" written before the connection.
    escribir(comprobante, "ConexionRDO", db::connectionObject(conexion));
    EXPECT_EQ(leer(otro, "GC_ESTADOS_NORMALES").asString(), "0,1");
    EXPECT_EQ(leer(otro, "GC_HACER_LOGS").asString(), "0");

    // An override through one object is seen by every other and outlives later connections
    // while nothing reads empty.
    escribir(otro, "GC_HACER_LOGS", QStringLiteral("1"));
    // A third, temporary document that connects again does not reset the override made through
    // otro.
    escribir(crear(QStringLiteral("clsDComprobante")), "ConexionRDO",
             db::connectionObject(conexion));
    EXPECT_EQ(leer(comprobante, "GC_HACER_LOGS").asString(), "1");

    // Text that is not a number, a value above 255 and a negative value are each refused.
    for (const char *malo : {"abc", "256", "-1"})
        EXPECT_THROW(escribir(comprobante, "GC_HACER_LOGS", QString::fromLatin1(malo)), vb::Error)
            << malo;
    // The refused writes leave the earlier "1" in place.
    EXPECT_EQ(leer(comprobante, "GC_HACER_LOGS").asString(), "1");
}

} // namespace
} // namespace docmaster::prueba
