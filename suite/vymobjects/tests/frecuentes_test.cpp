// Frequent movements on the demo company: a movement built from an entry makes that entry again,
// and a due task makes its entry once, moving its schedule on in the same transaction.
#include "automation/registry.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"
#include "vb/regional.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

vb::Variant call(const vb::DispatchRef &d, const QString &name, vb::CallKind kind,
                 std::vector<vb::Variant> args = {})
{
    return d->invoke(d->memberId(name), kind, args);
}

vb::Variant leer(const vb::DispatchRef &d, const QString &name)
{
    return call(d, name, vb::CallKind::PropertyGet);
}

// Picks the assignment kind from the value: an object goes by PropertySet, anything else by
// PropertyLet, as the components tell them apart.
void fijar(const vb::DispatchRef &d, const QString &name, const vb::Variant &v)
{
    call(d, name, v.isObject() ? vb::CallKind::PropertySet : vb::CallKind::PropertyLet, {v});
}

vb::DispatchRef crear(const QString &clase)
{
    // Every component is registered under the vymobjects prefix, so callers pass only the class
    // name.
    return automation::Registry::instance().create(QStringLiteral("vymobjects.") + clase);
}

class FrecuentesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = QDir(dir.path()).filePath(QStringLiteral("demo.db"));
        // With true the file carries the demo company's data, which the second test's movement 2,
        // its legend and the currency quotes come from.
        dbsetup::createDatabase(file, true);
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(file));
        rdo = db::connectionObject(conexion);
    }

    vb::Variant valor(const QString &sql)
    {
        auto rs = conexion->openResultset(sql);
        // Empty when the query yields no row, which the not-scheduled check relies on; otherwise
        // the first column of the first row.
        return rs->eof() ? vb::Variant() : rs->value(0);
    }
    int32_t ultimo()
    {
        // The highest entry id, taken as the entry just made since each check follows a single
        // write.
        return vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos")));
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conexion;
    vb::DispatchRef rdo;
};

TEST_F(FrecuentesTest, AMovementMadeFromAnEntryMakesItAgain)
{
    // The dollar sale of 15/03: the dollar line keeps its pesos, the sales line its amount.
    const vb::DispatchRef mov = crear(QStringLiteral("clsMovFrecuentes"));
    fijar(mov, QStringLiteral("Conexion"), vb::Variant(rdo));
    // The movement and its header are parts reached through properties; the header values set
    // below are what Grabar stores in genMovimientosFrecuentes.
    const vb::DispatchRef m = leer(mov, QStringLiteral("Movimiento")).asObject();
    const vb::DispatchRef cab = leer(m, QStringLiteral("Cabecera")).asObject();
    fijar(cab, QStringLiteral("Empresa"), vb::Variant(int16_t(1)));
    fijar(cab, QStringLiteral("Tipo"), vb::Variant(int16_t(1)));
    fijar(cab, QStringLiteral("Subtipo"), vb::Variant(int16_t(0)));
    fijar(cab, QStringLiteral("Nombre"), vb::Variant(QStringLiteral("Venta al exterior")));
    fijar(cab, QStringLiteral("Libro"), vb::Variant(int16_t(7)));
    fijar(cab, QStringLiteral("Usuario"), vb::Variant(int16_t(1)));
    fijar(cab, QStringLiteral("UsuarioAutoriza"), vb::Variant(int16_t(0)));
    const vb::DispatchRef lineas = leer(m, QStringLiteral("Lineas")).asObject();
    // One line of the movement: a line with a nonzero codigo carries only its ImporteMC, a line
    // with codigo 0 only its Importe.
    struct L {
        int32_t cuenta;
        bool debe;
        double importe, importeMC;
        int16_t codigo;
    };
    // Account 4 is debited 192400 in its own currency and account 11 credited 192400; the entry
    // made later is checked against these figures.
    for (const L &l : {L{4, true, 0, 192400, 7}, L{11, false, 192400, 0, 0}}) {
        const vb::DispatchRef linea = crear(QStringLiteral("clsLineaMovFrecuente"));
        fijar(linea, QStringLiteral("Cuenta"), vb::Variant(l.cuenta));
        fijar(linea, QStringLiteral("Proyecto"), vb::Variant(int16_t(0)));
        fijar(linea, QStringLiteral("Departamento"), vb::Variant(int16_t(0)));
        fijar(linea, QStringLiteral("AlDebe"), vb::Variant(l.debe));
        // Each line sets exactly one of the two amounts, chosen by whether it has a currency code.
        fijar(linea, l.codigo ? QStringLiteral("ImporteMC") : QStringLiteral("Importe"),
              vb::Variant(l.codigo ? l.importeMC : l.importe));
        fijar(linea, QStringLiteral("CodigoME"), vb::Variant(l.codigo));
        call(lineas, QStringLiteral("Add"), vb::CallKind::Method, {vb::Variant(linea)});
    }
    EXPECT_EQ(vb::CLng(leer(lineas, QStringLiteral("Count"))), 2);
    // Grabar writes the new movement's id back into its second argument through the span, so it is
    // read from args afterwards.
    std::vector<vb::Variant> args{vb::Variant(int16_t(1)), vb::Variant(int32_t(0))};
    mov->invoke(mov->memberId(QStringLiteral("Grabar")), vb::CallKind::Method, args);
    const int32_t id = vb::CLng(args[1]);
    // The test stops here if no fresh id came back, since every later query uses it.
    ASSERT_GT(id, 2);
    // SQLite's || joins name, book, kind and mode into one string: book 7 and kind 1 as set on the
    // header, mode 0 since nothing set it.
    EXPECT_EQ(vb::CStr(valor(
                  QStringLiteral("SELECT MFrNombre || '/' || MFrLibro || '/' || MFRTipo || '/' || "
                                 "MFRModalidad FROM genMovimientosFrecuentes WHERE MFrID = %1")
                      .arg(id))),
              "Venta al exterior/7/1/0");
    // valor yields Empty when no agenda row exists, so Grabar alone schedules nothing.
    EXPECT_TRUE(
        valor(QStringLiteral(
                  "SELECT AMFIDMovimiento FROM genAgendaMovFrecuentes WHERE AMFIDMovimiento = %1")
                  .arg(id))
            .isEmpty()); // not scheduled

    const vb::DispatchRef alta = crear(QStringLiteral("clsAltaFrecuente"));
    fijar(alta, QStringLiteral("Conexion"), vb::Variant(rdo));
    fijar(alta, QStringLiteral("Usuario"), vb::Variant(int32_t(1)));
    // GenerarAsientos takes the movement id and 1, and writes the id of the entry it made, as
    // text, into the third argument.
    std::vector<vb::Variant> generar{vb::Variant(id), vb::Variant(int16_t(1)),
                                     vb::Variant(QString())};
    alta->invoke(alta->memberId(QStringLiteral("GenerarAsientos")), vb::CallKind::Method, generar);
    const int32_t asiento = ultimo();
    EXPECT_EQ(vb::CStr(generar[2]), QString::number(asiento));
    // State 1, type 7, the same number as the book the header was given, and the movement's name
    // as legend.
    EXPECT_EQ(vb::CStr(valor(
                  QStringLiteral("SELECT AsiEstado || '/' || AsiTipo || '/' || AsiLeyenda FROM "
                                 "cceAsientos WHERE AsiID = %1")
                      .arg(asiento))),
              "1/7/Venta al exterior");
    // Dated today: a movement applied directly has no schedule date to use.
    EXPECT_EQ(
        vb::CDate(valor(QStringLiteral("SELECT AsiFechaAsiento FROM cceAsientos WHERE AsiID = %1")
                            .arg(asiento))),
        vb::Today());
    // The dollar line at the latest quote: pesos kept, dollars from them.
    const double cotizacion = vb::CDbl(valor(QStringLiteral(
        "SELECT CMoCompra FROM genCotizacionesMoneda WHERE CMoMoneda = 2 AND CMoCotizaEn = 1 AND "
        "CMoTipoCotizacion = 1 ORDER BY CMoFecha DESC LIMIT 1")));
    // The account's own amount stays the 192400 given; the debit is that amount over the latest
    // buy quote, rounded to cents: a quote of 962 would give 200.00.
    EXPECT_NEAR(
        vb::CDbl(valor(
            QStringLiteral("SELECT ACuImporteMC FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 "
                           "AND ACuCuenta = 4")
                .arg(asiento))),
        192400, 1e-9);
    EXPECT_NEAR(
        vb::CDbl(
            valor(QStringLiteral("SELECT ACuDebe FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 AND "
                                 "ACuCuenta = 4")
                      .arg(asiento))),
        std::round(192400 / cotizacion * 100) / 100, 1e-9);

    // The user's recent movements start with the one just applied.
    std::vector<vb::Variant> recientes{vb::Variant(rdo), vb::Variant(int16_t(1)),
                                       vb::Variant(int16_t(1)), vb::Variant(QString())};
    // Recientes takes the connection, 1, 1 and a string it fills; the string is expected to be
    // exactly the new movement's id.
    const vb::DispatchRef nombres = crear(QStringLiteral("clsNombreFrecuente"));
    nombres->invoke(nombres->memberId(QStringLiteral("Recientes")), vb::CallKind::Method,
                    recientes);
    EXPECT_EQ(vb::CStr(recientes[3]), QString::number(id));
    // A movement that is no journal entry, or unknown, makes nothing.
    generar = {vb::Variant(int32_t(999)), vb::Variant(int16_t(1)), vb::Variant(QString())};
    // 999 is no movement of the demo data, so the output stays empty and no entry is added.
    alta->invoke(alta->memberId(QStringLiteral("GenerarAsientos")), vb::CallKind::Method, generar);
    EXPECT_EQ(vb::CStr(generar[2]), QString());
    EXPECT_EQ(ultimo(), asiento);
}

TEST_F(FrecuentesTest, ADueTaskMakesItsEntryOnce)
{
    // Only movement 2 is due: it starts yesterday and every other schedule is pushed five days
    // ahead, so Cantidad is 1.
    const vb::Date ayer = vb::DateAdd(QStringLiteral("d"), -1, vb::Today());
    conexion->execute(
        QStringLiteral(
            "UPDATE genAgendaMovFrecuentes SET AMFFechaDesde = '%1' WHERE AMFIDMovimiento = 2")
            .arg(vb::Format(vb::Variant(ayer), QStringLiteral("yyyymmdd"))));
    conexion->execute(
        QStringLiteral(
            "UPDATE genAgendaMovFrecuentes SET AMFFechaDesde = '%1' WHERE AMFIDMovimiento <> 2")
            .arg(vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("d"), 5, vb::Today())),
                            QStringLiteral("yyyymmdd"))));
    const auto tareas = [&] {
        const vb::DispatchRef lista = crear(QStringLiteral("clsTareasAgendadas"));
        fijar(lista, QStringLiteral("Conexion"), vb::Variant(rdo));
        call(lista, QStringLiteral("Cargar"), vb::CallKind::Method,
             {vb::Variant(int32_t(1)), vb::Variant(int32_t(1)), vb::Variant(int16_t(0))});
        return lista;
    };
    const vb::DispatchRef esta = tareas();
    // Loaded before either runs, so otra still holds the task after esta has carried it out.
    const vb::DispatchRef otra = tareas(); // another workstation, loaded at the same time
    ASSERT_EQ(vb::CLng(leer(esta, QStringLiteral("Cantidad"))), 1);
    const auto ejecutar = [](const vb::DispatchRef &lista) {
        return vb::CLng(call(lista, QStringLiteral("Ejecutar"), vb::CallKind::Method,
                             {vb::Variant(int32_t(1)), vb::Variant(int32_t(1))}));
    };
    const int32_t antes = ultimo();
    // Ejecutar returns the id of the entry it made, one past the highest before.
    const int32_t asiento = ejecutar(esta);
    EXPECT_EQ(asiento, antes + 1);
    // The entry takes the scheduled date, yesterday, not the day it runs.
    EXPECT_EQ(
        vb::CDate(valor(QStringLiteral("SELECT AsiFechaAsiento FROM cceAsientos WHERE AsiID = %1")
                            .arg(asiento))),
        ayer);
    EXPECT_EQ(
        vb::CStr(valor(
            QStringLiteral("SELECT AsiLeyenda FROM cceAsientos WHERE AsiID = %1").arg(asiento))),
        "Sueldos del personal");
    // The schedule moved past yesterday in the same run.
    const vb::Date siguiente = vb::CDate(valor(QStringLiteral(
        "SELECT AMFFechaDesde FROM genAgendaMovFrecuentes WHERE AMFIDMovimiento = 2")));
    EXPECT_GT(siguiente.serial, ayer.serial);

    // A second run from the same list and one from the stale list both return 0 and add no entry:
    // the component checks the stored schedule rather than what the list loaded.
    EXPECT_EQ(ejecutar(esta), 0);
    EXPECT_EQ(ejecutar(otra), 0);
    EXPECT_EQ(ultimo(), asiento);
    // The failed runs leave the moved schedule as it was.
    EXPECT_EQ(vb::CDate(valor(QStringLiteral(
                  "SELECT AMFFechaDesde FROM genAgendaMovFrecuentes WHERE AMFIDMovimiento = 2"))),
              siguiente);
}

} // namespace
