#include "fixture.h"
#include "latebound.h"

#include "docmaster/common/parametros.h"
#include "docmaster/records/clsdcomprobante.h"
#include "docmaster/validation/mensajes.h"

#include "common/entorno.h"
#include "db/busy.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "db/tests/earlierbuilds.h"
#include "suite/clsentorno.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <atomic>
#include <thread>
#include <tuple>

namespace docmaster::prueba {
namespace {

// A cash invoice of the demo company in force (state 0: automatic number): Caja carrying a
// numbered reference against Ventas, and two article lines, one with a memo and serial numbers.
class Grabar : public BaseDemo {
public:
    void SetUp() override
    {
        BaseDemo::SetUp();
        ref = nuevo();
    }

    // A cash invoice of 100 of the first type and branch, with no lines yet.
    static vb::DispatchRef factura(const std::shared_ptr<db::Connection> &con, const vb::Date &fecha)
    {
        vb::DispatchRef r(new clsDComprobante);
        auto &d = static_cast<clsDComprobante &>(*r);
        d.setConexionRDO(con);
        d.Empresa = 1;
        d.Sucursal = 1;
        d.Tipo = 1;
        d.Moneda = 1;
        d.Fecha = fecha;
        d.ImporteTotal = vb::CCur(vb::Variant(100));
        return r;
    }

    vb::DispatchRef nuevo()
    {
        vb::DispatchRef r = factura(conexion, vb::DateSerial(2026, 3, 10));
        auto &d = static_cast<clsDComprobante &>(*r);
        d.Usuario = 3;
        cuenta(d, 2, true).referencia().ID = 0;
        static_cast<clsDCuenta &>(*d.Cuentas().item(vb::Variant(int32_t(1))).asObject())
            .referencia()
            .Numero
            = QStringLiteral("CH-1");
        static_cast<clsDCuenta &>(*d.Cuentas().item(vb::Variant(int32_t(1))).asObject())
            .referencia()
            .Importe
            = 100;
        static_cast<clsDCuenta &>(*d.Cuentas().item(vb::Variant(int32_t(1))).asObject())
            .referencia()
            .Cuenta
            = 2;
        cuenta(d, 11, false);
        articulo(d, 1, 1, 2, 30).Memo = QStringLiteral(" rojo ");
        static_cast<clsDArticulo &>(*d.Articulos().item(vb::Variant(int32_t(1))).asObject()).NSeries
            = QStringLiteral("S1|S2");
        articulo(d, 2, 2, 1, 40);
        return r;
    }

    clsDComprobante &doc() { return static_cast<clsDComprobante &>(*ref); }

    static clsDCuenta &cuenta(clsDComprobante &d, int32_t id, bool debe)
    {
        vb::DispatchRef linea(new clsDCuenta);
        auto &c = static_cast<clsDCuenta &>(*linea);
        c.Cuenta = id;
        c.ImporteComp = 100;
        c.VaAlDebe = debe;
        d.Cuentas().add(vb::Variant(linea));
        return c;
    }

    static clsDArticulo &articulo(clsDComprobante &d, int16_t key, int32_t id, double cantidad,
                                  double neto)
    {
        vb::DispatchRef linea(new clsDArticulo);
        auto &a = static_cast<clsDArticulo &>(*linea);
        a.IDKey = key;
        a.Articulo = id;
        a.Cantidad = vb::CCur(vb::Variant(cantidad));
        a.Falta1 = vb::CCur(vb::Variant(cantidad));
        a.ImporteNeto = neto;
        d.Articulos().add(vb::Variant(linea));
        return a;
    }

    // A cash invoice of 100 with one article line, saved by a workstation of its own.
    static vb::DispatchRef facturaDePuesto(const std::shared_ptr<db::Connection> &puesto,
                                           const vb::Date &fecha)
    {
        vb::DispatchRef r = factura(puesto, fecha);
        auto &d = static_cast<clsDComprobante &>(*r);
        cuenta(d, 2, true);
        cuenta(d, 11, false);
        articulo(d, 1, 1, 2, 50);
        return r;
    }

    int32_t contar(const char *tabla)
    {
        return vb::CLng(
            valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))));
    }

    // Every table the save writes, counted, with the counters and the stock ledger's balance.
    QString estado()
    {
        QStringList partes;
        for (const char *tabla :
             {"cceComprobantes", "cceComprobanteCuenta", "cceReferencias", "ComprobanteArticulo",
              "ComprobanteArticuloMemo", "ComprobanteNumeroSerie", "MovimientosStock"})
            partes << QStringLiteral("%1=%2").arg(QString::fromLatin1(tabla)).arg(contar(tabla));
        partes << vb::CStr(
            valor(QStringLiteral("SELECT TCVNumero FROM TipoComprobanteValores WHERE "
                                 "TCVTipoComprobante = 1 AND TCVSucursal = 1")));
        partes << vb::CStr(valor(QStringLiteral(
            "SELECT AutContador FROM genAutonumerico WHERE AutTabla = 'cceComprobantes'")));
        return partes.join(QLatin1Char(' '));
    }

    double saldo(int32_t articulo)
    {
        return vb::CDbl(
            valor(QStringLiteral("SELECT ISNULL(SUM(MStCantidad), 0) FROM MovimientosStock WHERE "
                                 "MStArticulo = %1 AND MStLocal = 1")
                      .arg(articulo)));
    }

    vb::DispatchRef ref;
};

TEST_F(Grabar, ANewDocumentIsNumberedAndStoredWithItsLinesReferenceMemosSeriesAndStock)
{
    const QString antes = estado();
    EXPECT_EQ(llamar(ref, "Grabar", {vb::Variant(true), vb::Variant(uint8_t(1))}).asByte(), 1)
        << doc().Error().toStdString();
    EXPECT_GT(doc().ID, 0);
    EXPECT_EQ(doc().Numero, "A-1");
    EXPECT_EQ(doc().Error(), "");
    EXPECT_NE(estado(), antes);
    EXPECT_EQ(
        vb::CStr(valor(QStringLiteral("SELECT ComNumero FROM cceComprobantes WHERE ComID = %1")
                           .arg(doc().ID))),
        "A-1");
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT RefReferencia FROM cceReferencias"))), "CH-1");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT CCuIDReferencia FROM cceComprobanteCuenta WHERE CCuIDCuenta = 2"))),
              vb::CLng(valor(QStringLiteral("SELECT RefID FROM cceReferencias"))));
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT CAMMemo FROM ComprobanteArticuloMemo"))),
              "rojo");
    EXPECT_EQ(contar("ComprobanteNumeroSerie"), 2);
    // Stock moved with this document: nothing pending, two units of article 1 out.
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT SUM(CArFalta1) FROM ComprobanteArticulo"))), 0);
    EXPECT_EQ(saldo(1), -2);

    // A key given by the caller is used as it is.
    const auto otro = nuevo();
    auto &segundo = static_cast<clsDComprobante &>(*otro);
    segundo.ID = -57;
    segundo.Estado = 1;
    segundo.Numero = QStringLiteral("B-7");
    EXPECT_EQ(segundo.Grabar(true), 1) << segundo.Error().toStdString();
    EXPECT_EQ(segundo.ID, 57);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT AutContador FROM genAutonumerico WHERE AutTabla = 'cceComprobantes'"))),
              1);
}

// The save that reaches the limit moves the series on, past two letters when it must.
TEST_F(Grabar, AtTheLimitTheSeriesMovesOnAndNumbersStartAgain)
{
    ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVSerie = 'ZZ', TCVNumero = 6, "
                            "TCVNumeroTope = 7 WHERE TCVTipoComprobante = 1 AND TCVSucursal = 1"));
    for (const char *numero : {"ZZ-7", "AAA-1", "AAA-2"}) {
        const auto factura = facturaDePuesto(conexion, vb::DateSerial(2026, 3, 10));
        auto &d = static_cast<clsDComprobante &>(*factura);
        ASSERT_EQ(d.Grabar(true, 1), 1) << d.Error().toStdString();
        EXPECT_EQ(d.Numero, QString::fromLatin1(numero));
    }
}

TEST_F(Grabar, ResavingLeavesUnchangedLinesAloneAndRewritesChangedOnesWithTheirStock)
{
    ASSERT_EQ(doc().Grabar(true, 1), 1) << doc().Error().toStdString();
    const int32_t id = doc().ID;
    auto leido = [&] {
        doc().Modificado = vb::CDate(valor(
            QStringLiteral("SELECT ComFechaModificacion FROM cceComprobantes WHERE ComID = %1")
                .arg(id)));
    };
    leido();
    ejecutar(QStringLiteral("UPDATE ComprobanteArticulo SET CArFalta2 = 9"));
    const int32_t movimientos = contar("MovimientosStock");
    doc().Articulos().item(vb::Variant(int32_t(1))).asObject();
    static_cast<clsDArticulo &>(*doc().Articulos().item(vb::Variant(int32_t(2))).asObject()).NSeries
        = QStringLiteral("T1");
    ASSERT_EQ(doc().Grabar(true, 1), 1) << doc().Error().toStdString();
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT MIN(CArFalta2) FROM ComprobanteArticulo"))), 9);
    EXPECT_EQ(contar("MovimientosStock"), movimientos);
    EXPECT_EQ(contar("ComprobanteNumeroSerie"), 3);
    // The reference of the kept line is written again under its key.
    EXPECT_EQ(contar("cceReferencias"), 1);

    leido();
    static_cast<clsDArticulo &>(*doc().Articulos().item(vb::Variant(int32_t(1))).asObject())
        .Cantidad
        = vb::CCur(vb::Variant(3));
    static_cast<clsDArticulo &>(*doc().Articulos().item(vb::Variant(int32_t(1))).asObject())
        .ImporteNeto
        = 20;
    ASSERT_EQ(doc().Grabar(true, 1), 1) << doc().Error().toStdString();
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT MIN(CArFalta2) FROM ComprobanteArticulo"))), 0);
    EXPECT_EQ(saldo(1), -3);
    EXPECT_EQ(saldo(2), -1);

    // A stale record is refused and writes nothing.
    const QString antes = estado();
    doc().Modificado = vb::DateSerial(2020, 1, 1);
    EXPECT_EQ(doc().Grabar(true, 1), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(141));
    EXPECT_EQ(estado(), antes);
}

TEST_F(Grabar, AFailureInsideTheSaveLeavesEverythingAsItWas)
{
    // Two lines with one key.
    static_cast<clsDArticulo &>(*doc().Articulos().item(vb::Variant(int32_t(2))).asObject()).IDKey
        = 1;
    const QString antes = estado();
    EXPECT_EQ(doc().Grabar(true, 1), 9);
    EXPECT_TRUE(doc().Error().startsWith(QStringLiteral("Error IT 3\r\n")))
        << doc().Error().toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(doc().ID, 0);

    // Without mapping the error reaches the caller, and the save's own transaction is undone.
    EXPECT_THROW(doc().Grabar(false, 1), vb::Error);
    EXPECT_EQ(estado(), antes);
}

// Another workstation holds the write lock: the user is told, with no transaction open here,
// that the document was not saved; Cancel leaves the failure to the caller with nothing written,
// and a retry once the other is done stores the document as it stands.
TEST_F(Grabar, ABusyDatabaseOffersToTryTheSaveAgain)
{
    db::Connection otra(dbsetup::connectString(dir.filePath(QStringLiteral("demo.db"))));
    const QString antes = estado();
    otra.beginTrans();
    otra.execute(QStringLiteral("UPDATE genParametros SET ParValor = ParValor "
                                "WHERE ParNombre = 'sis_MultiUsuario'"));
    dialogos.alMostrar = [&] {
        EXPECT_EQ(conexion->transactionDepth(), 0) << "the question is asked inside a transaction";
    };
    dialogos.respuesta = 2; // Cancel
    EXPECT_EQ(doc().Grabar(true, 1), 9);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].contains(
        QStringLiteral("no se pudo guardar el comprobante. Lo que escribió sigue en la ventana.")))
        << dialogos.mensajes[0].toStdString();
    EXPECT_TRUE(dialogos.mensajes[0].endsWith(QStringLiteral(" | 53 | ZEZEdevevidovov")));
    // What is left for the caller says it in the data layer's words, as the box did.
    EXPECT_EQ(doc().Error(), QStringLiteral("Error BT\r\n40000 - ") + db::kBusyText);
    EXPECT_EQ(doc().ID, 0);

    dialogos.respuesta = 4; // Retry
    dialogos.alMostrar = [&] {
        EXPECT_EQ(conexion->transactionDepth(), 0);
        otra.commitTrans();
    };
    EXPECT_EQ(doc().Grabar(true, 1), 1) << doc().Error().toStdString();
    EXPECT_EQ(dialogos.mensajes.size(), 2);
    EXPECT_GT(doc().ID, 0);
    EXPECT_NE(estado(), antes);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT ComNumero FROM cceComprobantes WHERE ComID = ")
                             + QString::number(doc().ID))),
              doc().Numero);
}

TEST_F(Grabar, RefusalsAndKeysThatNameNoDocument)
{
    doc().Empresa = 0;
    EXPECT_EQ(doc().Grabar(true), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(102));
    try {
        doc().Grabar(false);
        FAIL() << "sin error";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 8009);
        EXPECT_EQ(e.source(), "clsDComprobante.Grabar");
        EXPECT_EQ(e.description(), MensajeValidacion(102));
    }
    // A delivery note type without configuration in the branch: nothing else refuses it.
    doc().Empresa = 1;
    doc().Tipo = 6;
    doc().contexto = {};
    doc().ID = 4242;
    doc().Estado = 1;
    EXPECT_EQ(doc().Grabar(true), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(131)) << doc().Error().toStdString();
    EXPECT_EQ(contar("cceComprobantes"), 0);
}

TEST_F(Grabar, AReferenceSharedWithAnotherDocumentLosesOnlyThisLinesAmount)
{
    ASSERT_EQ(doc().Grabar(true, 1), 1) << doc().Error().toStdString();
    const int32_t referencia = vb::CLng(valor(QStringLiteral("SELECT RefID FROM cceReferencias")));
    const auto leido = [&] {
        doc().Modificado = vb::CDate(valor(
            QStringLiteral("SELECT ComFechaModificacion FROM cceComprobantes WHERE ComID = %1")
                .arg(doc().ID)));
    };
    // A list of normal states that is not one cannot reach the statement.
    leido();
    ParametroGeneral(QStringLiteral("EstadosNormales"), QStringLiteral("0) OR (1=1"));
    EXPECT_EQ(doc().Grabar(true, 1), 9);
    EXPECT_TRUE(doc().Error().startsWith(QStringLiteral("Error IT 2\r\n13 - ")))
        << doc().Error().toStdString();
    ParametroGeneral(QStringLiteral("EstadosNormales"), QStringLiteral("0,1"));

    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComEstado) VALUES (800, 1, 1, 5, 1)"));
    ejecutar(QStringLiteral("INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, "
                            "CCuIDReferencia, CCuImporteCuenta) "
                            "VALUES (800, 2, %1, 100)")
                 .arg(referencia));
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefImporte = 250"));
    leido();
    auto &caja
        = static_cast<clsDCuenta &>(*doc().Cuentas().item(vb::Variant(int32_t(1))).asObject());
    caja.referencia().ID = clsDReferencia::kSinReferencia;
    doc().contexto = {};
    ASSERT_EQ(doc().Grabar(true, 1), 1) << doc().Error().toStdString();
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT RefImporte FROM cceReferencias"))), 150);
}

} // namespace
} // namespace docmaster::prueba

namespace docmaster::prueba {
namespace {

// Two workstations on one database file, each saving numbered documents at the same time.
TEST_F(Grabar, TwoConnectionsSavingAtOnceGetDistinctConsecutiveKeysAndNumbers)
{
    constexpr int kPorPuesto = 200;
    const QString cadena = conexion->connectString();
    std::atomic<int> fallos{0};
    const auto puesto = [&] {
        auto propia = std::make_shared<db::Connection>(cadena);
        for (int i = 0; i < kPorPuesto; ++i) {
            const vb::DispatchRef r = facturaDePuesto(propia, vb::DateSerial(2026, 3, 10));
            if (static_cast<clsDComprobante &>(*r).Grabar(true, 1) != 1)
                ++fallos;
        }
    };
    std::thread otro(puesto);
    puesto();
    otro.join();
    EXPECT_EQ(fallos.load(), 0);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(DISTINCT ComID) FROM cceComprobantes"))),
              2 * kPorPuesto);
    EXPECT_EQ(
        vb::CLng(valor(QStringLiteral("SELECT MAX(ComID) - MIN(ComID) FROM cceComprobantes"))),
        2 * kPorPuesto - 1);
    EXPECT_EQ(
        vb::CLng(valor(QStringLiteral("SELECT COUNT(DISTINCT ComNumero) FROM cceComprobantes"))),
        2 * kPorPuesto);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT TCVNumero FROM TipoComprobanteValores WHERE TCVTipoComprobante = 1 "
                  "AND TCVSucursal = 1"))),
              2 * kPorPuesto);
}

// Three workstations on the demo as shipped, whose own invoices carry. Its counter
// starts past them; set back to 0 (as the numbering dialog may leave it), the saves skip the
// numbers already carried instead of issuing them again, and the database refuses a repeat.
TEST_F(Grabar, ThreeConnectionsOnTheShippedDemoNeverRepeatANumber)
{
    constexpr int kPorPuesto = 20;
    const QString archivo = dir.filePath(QStringLiteral("entregada.db"));
    dbsetup::createDatabase(archivo, true);
    const QString cadena = dbsetup::connectString(archivo);
    db::Connection demo(cadena);
    const auto leer = [&](const QString &sql) { return demo.openResultset(sql)->value(0); };
    const QString siguiente = QStringLiteral("A-%1").arg(
        vb::CLng(leer(QStringLiteral("SELECT TCVNumero FROM TipoComprobanteValores WHERE "
                                     "TCVTipoComprobante = 1 AND TCVSucursal = 1")))
        + 1);
    EXPECT_EQ(vb::CLng(leer(QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE ComTipo = 1 "
                                           "AND ComNumero = '%1'")
                                .arg(siguiente))),
              0);
    demo.execute(QStringLiteral("UPDATE TipoComprobanteValores SET TCVNumero = 0 WHERE "
                                "TCVTipoComprobante = 1 AND TCVSucursal = 1"));
    const auto numerados = [&](const char *cuenta) {
        return vb::CLng(
            leer(QStringLiteral("SELECT COUNT(%1) FROM cceComprobantes WHERE ComTipo = 1")
                     .arg(QLatin1String(cuenta))));
    };
    const int32_t propios = numerados("ComNumero");

    std::atomic<int> fallos{0};
    QString primerError;
    const auto puesto = [&] {
        auto propia = std::make_shared<db::Connection>(cadena);
        for (int i = 0; i < kPorPuesto; ++i) {
            // After every document of the demo: the numbering check before the save allows it.
            const vb::DispatchRef r = facturaDePuesto(propia, vb::DateSerial(2026, 12, 31));
            auto &d = static_cast<clsDComprobante &>(*r);
            if (d.Grabar(true, 1) != 1 && fallos++ == 0)
                primerError = d.Error();
        }
    };
    std::thread segundo(puesto);
    std::thread tercero(puesto);
    puesto();
    segundo.join();
    tercero.join();
    EXPECT_EQ(fallos.load(), 0) << primerError.toStdString();
    EXPECT_EQ(numerados("ComNumero"), propios + 3 * kPorPuesto);
    EXPECT_EQ(numerados("DISTINCT ComNumero"), propios + 3 * kPorPuesto);

    // A number typed again by hand is refused by the database itself.
    EXPECT_THROW(demo.execute(QStringLiteral(
                     "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, "
                     "ComNumero) VALUES (9999, 1, 1, 1, 'A-2')")),
                 vb::Error);

    // The demo's supplier invoice carries its supplier's number, which another supplier may use.
    const vb::DispatchRef r = facturaDePuesto(std::make_shared<db::Connection>(cadena),
                                              vb::DateSerial(2026, 12, 31));
    auto &recibida = static_cast<clsDComprobante &>(*r);
    recibida.Tipo = 51;
    recibida.Ente = 204;
    recibida.Numero = QStringLiteral("B-0004512");
    EXPECT_EQ(recibida.Grabar(true, 1), 1) << recibida.Error().toStdString();
    EXPECT_EQ(vb::CLng(leer(QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE ComTipo = "
                                           "51 AND ComNumero = 'B-0004512'"))),
              2);
}

TEST_F(Grabar, ReceivedDocumentsKeepTheirIssuersNumbersAndOwnNumbersNeverRepeat)
{
    const auto guardar = [&](int32_t tipo, int32_t ente, const QString &numero) {
        vb::DispatchRef r = facturaDePuesto(conexion, vb::DateSerial(2026, 3, 10));
        auto &d = static_cast<clsDComprobante &>(*r);
        d.Tipo = tipo;
        d.Ente = ente;
        d.Numero = numero;
        return r;
    };
    const auto conNumero = [&](const char *numero) {
        return vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE "
                                             "ComNumero = '%1'")
                                  .arg(QLatin1String(numero))));
    };
    // Two suppliers' invoices of one type and branch with the same number (type 51: received).
    for (const int32_t proveedor : {203, 204}) {
        vb::DispatchRef r = guardar(51, proveedor, QStringLiteral("B-0004512"));
        auto &d = static_cast<clsDComprobante &>(*r);
        EXPECT_EQ(d.Grabar(true, 1), 1) << proveedor << ' ' << d.Error().toStdString();
    }
    EXPECT_EQ(conNumero("B-0004512"), 2);

    // A credit invoice the company issues (type 2, numbered by hand): the number, typed again for
    // another customer, is refused with a message that names it, before anything is written.
    vb::DispatchRef primera = guardar(2, 201, QStringLiteral(" C-7001 "));
    auto &p = static_cast<clsDComprobante &>(*primera);
    ASSERT_EQ(p.Grabar(true, 1), 1) << p.Error().toStdString();
    const QString antes = estado();
    vb::DispatchRef segunda = guardar(2, 202, QStringLiteral("C-7001"));
    auto &s = static_cast<clsDComprobante &>(*segunda);
    EXPECT_EQ(s.Grabar(true, 1), 0);
    EXPECT_EQ(s.Error(), MensajeValidacion(160, QStringLiteral("C-7001")));
    EXPECT_TRUE(s.Error().contains(QStringLiteral("«C-7001»"))) << s.Error().toStdString();
    EXPECT_THROW(s.Grabar(false, 1), vb::Error);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(conNumero("C-7001"), 1);

    // The document that carries the number is saved again with it; another number is free.
    p.Modificado = vb::CDate(valor(
        QStringLiteral("SELECT ComFechaModificacion FROM cceComprobantes WHERE ComID = %1")
            .arg(p.ID)));
    EXPECT_EQ(p.Grabar(true, 1), 1) << p.Error().toStdString();
    s.Numero = QStringLiteral("C-7002");
    EXPECT_EQ(s.Grabar(true, 1), 1) << s.Error().toStdString();
}

// The database of the build before received documents were marked, opened as the program opens
// it: it takes documents again, a supplier's with a number another supplier used too.
TEST_F(Grabar, ADatabaseOfAnEarlierBuildTakesDocumentsOnceOpened)
{
    const QString archivo = dir.filePath(QStringLiteral("anterior.db"));
    dbfixtures::loadDump(dbfixtures::dumpOf("14ea789"), archivo);
    clsEntorno::configureSqlite(QStringLiteral("vym01"), archivo);
    conexion = std::make_shared<db::Connection>();
    ASSERT_EQ(clsEntorno().ConexionAbrir(QStringLiteral("vym01"), *conexion),
              common::Entorno::kOpen);
    for (const auto &[tipo, ente, numero] : {std::tuple{51, 204, "B-0004512"}, {2, 201, "C-2001"}}) {
        vb::DispatchRef r = facturaDePuesto(conexion, vb::DateSerial(2026, 3, 10));
        auto &d = static_cast<clsDComprobante &>(*r);
        d.Tipo = tipo;
        d.Ente = ente;
        d.Numero = QString::fromLatin1(numero);
        EXPECT_EQ(d.Grabar(true, 1), 1) << tipo << ' ' << d.Error().toStdString();
    }
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE ComNumero "
                                            "= 'B-0004512' AND ComRecibido = 1"))),
              2);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE ComNumero "
                                            "= 'C-2001' AND ComRecibido IS NULL"))),
              1);
}

} // namespace
} // namespace docmaster::prueba
