/*
 * Tests for the journal-entry library, run against a new demo database that each test creates in
 * its own temporary directory. Most tests drive clsAsientos directly through its entry: saving and
 * loading, the stamp guard between workstations, entry ids across two connections, a locked
 * database, rollback of a failed save, and the balance, validation, recycle-bin, closed-account
 * and later-difference rules. Helpers build a dated demo-company entry and read single values
 * straight from the tables, so each expectation is checked against what was stored. The last tests
 * cover the opening-balance side calculation and the late-bound objects, reached through the
 * registry by member name, as outside callers reach them.
 */
#include "suite/asientos/clsasientos.h"

#include "automation/registry.h"
#include "db/busy.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace errasientos = common::errasientos;

namespace {

// Demo accounts: 2 cash and 3 bank in pesos (the accounting currency), 4 a dollar account, 11
// sales.
constexpr int32_t kCaja = 2;
constexpr int32_t kBanco = 3;
constexpr int32_t kDolares = 4;
constexpr int32_t kVentas = 11;

// A negative enMoneda, the default, copies the amount into the account currency: linea(kCaja,
// true, 99.5) holds 99.5 in both amounts. Zero counts as given, so linea(kDolares, true, 50, 0)
// moves pesos with no dollars.
common::AsientoLinea linea(int32_t cuenta, bool debe, double importe, double enMoneda = -1)
{
    common::AsientoLinea l;
    l.Cuenta = cuenta;
    l.Debe = debe;
    l.Importe = importe;
    l.ImporteMonedaCuenta = enMoneda < 0 ? importe : enMoneda;
    return l;
}

// The number of the error an action raises; 0 when it raises none.
int32_t numeroDe(const std::function<void()> &accion)
{
    // Only vb::Error is turned into a number; any other exception still fails the test.
    try {
        accion();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}

// A fresh demo database (the company's year 2026) in a home of its own.
class AsientosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Fixes the regional settings before anything runs, so VB conversions such as CDate of
        // "15/03/2026" in the late-bound test follow the same settings on every machine.
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        file = QDir(home.path()).filePath("demo.db");
        dbsetup::createDatabase(file, true);
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(file));
        // The highest demo id; nuevos counts rows above it, and the entry counter's next key is
        // expected to be this plus one.
        ultimoDemo = vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos")));
    }

    // The entries made since set-up.
    int32_t nuevos()
    {
        return vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiID > %1")
                                  .arg(ultimoDemo)));
    }

    std::unique_ptr<db::Connection> otraConexion() const
    {
        // A second workstation: its own connection to the same file.
        return std::make_unique<db::Connection>(dbsetup::connectString(file));
    }

    vb::Variant valor(const QString &sql)
    {
        auto rs = conexion->openResultset(sql);
        // A Null Variant when the query returns no row.
        return rs->eof() ? vb::Variant() : rs->value(0);
    }

    // A new entry of the demo company dated `fecha`, with `lineas`.
    static void nuevo(clsAsientos &set, std::vector<common::AsientoLinea> lineas,
                      int16_t estado = common::kAsientoNormal,
                      vb::Date fecha = vb::DateSerial(2026, 3, 15))
    {
        // The header is reset first, so ID is 0 and FechaModificado empty, and the save inserts a
        // new entry under a new key.
        common::AsientoCabecera &c = set.Asiento().Cabecera;
        c = {};
        c.Empresa = 1;
        c.FechaAsiento = fecha;
        c.FechaIngreso = vb::DateSerial(2026, 3, 16);
        c.Leyenda = QStringLiteral("Cobro en dólares");
        c.Libro = 1;
        c.Usuario = 7;
        c.UsuarioModificacion = 8;
        c.Estado = estado;
        set.Asiento().Lineas = std::move(lineas);
    }

    QTemporaryDir home;
    QString file;
    std::shared_ptr<db::Connection> conexion;
    int32_t ultimoDemo = 0;
};

TEST_F(AsientosTest, RoundTripKeepsCurrenciesSidesOrderAndAWholeSecondStamp)
{
    clsAsientos set(*conexion);
    // Accounting currency: debits 3900.5 + 99.5 = 4000 equal the credit of 4000; the dollar line
    // carries 100.25 in its own currency.
    auto dolar = linea(kDolares, true, 3900.5, 100.25);
    dolar.Proyecto = 3;
    dolar.Departamento = 5;
    nuevo(set, {dolar, linea(kCaja, true, 99.5), linea(kVentas, false, 4000)});
    const int32_t id = set.GrabarAsiento();
    EXPECT_EQ(id, ultimoDemo + 1); // the demo's counter gave its last entry
    const common::AsientoCabecera &guardada = set.Asiento().Cabecera;
    EXPECT_EQ(guardada.ID, id);
    // A serial counts days, so times 86400 gives seconds; a whole-second stamp is within a
    // thousandth of an integer.
    const double segundos = guardada.FechaModificado.serial * 86400.0;
    EXPECT_GT(guardada.FechaModificado.serial, vb::DateSerial(2026, 1, 1).serial);
    EXPECT_NEAR(segundos, std::round(segundos), 1e-3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(set.Asiento().Lineas[i].Orden, i + 1);

    // What the views read: the side from ACuHaber Null, the account-currency amount on it.
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT ACuHaber FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 "
                             "AND ACuOrden = 1").arg(id))
            .isNull());
    // ACuDebe holds the account-currency 100.25, not the 3900.5 pesos.
    EXPECT_DOUBLE_EQ(
        vb::CDbl(valor(QStringLiteral(
            "SELECT ACuDebe FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 AND ACuOrden = 1").arg(id))),
        100.25);
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT ACuDebe FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 "
                             "AND ACuOrden = 3").arg(id))
            .isNull());

    const auto otra = otraConexion();
    // Loaded through another connection, so the values come from the file and not from the saving
    // set's memory.
    clsAsientos leido(*otra);
    leido.Cargar(id);
    const common::AsientoCabecera &c = leido.Asiento().Cabecera;
    EXPECT_EQ(c.Empresa, 1);
    EXPECT_EQ(c.FechaAsiento, vb::DateSerial(2026, 3, 15));
    EXPECT_EQ(c.FechaIngreso, vb::DateSerial(2026, 3, 16));
    EXPECT_EQ(c.Leyenda, QStringLiteral("Cobro en dólares"));
    EXPECT_EQ(c.Usuario, 7);
    EXPECT_EQ(c.UsuarioModificacion, 8);
    EXPECT_EQ(c.Estado, common::kAsientoNormal);
    // Compared in rounded seconds, since the stored stamp goes through a date conversion.
    EXPECT_EQ(std::llround(c.FechaModificado.serial * 86400), std::llround(segundos));
    ASSERT_EQ(leido.Asiento().Lineas.size(), 3u);
    const common::AsientoLinea &l = leido.Asiento().Lineas[0];
    EXPECT_EQ(l.Cuenta, kDolares);
    EXPECT_TRUE(l.Debe);
    EXPECT_DOUBLE_EQ(l.ImporteMonedaCuenta, 100.25);
    EXPECT_DOUBLE_EQ(l.Importe, 3900.5);
    EXPECT_EQ(l.Proyecto, 3);
    EXPECT_EQ(l.Departamento, 5);
    EXPECT_FALSE(leido.Asiento().Lineas[2].Debe);
    EXPECT_DOUBLE_EQ(leido.Asiento().Lineas[2].ImporteMonedaCuenta, 4000);

    // Lines are renumbered on every save, and every save gives a later stamp.
    leido.Asiento().Lineas.erase(leido.Asiento().Lineas.begin() + 1);
    leido.Asiento().Lineas[1].Importe = 3900.5;
    const vb::Date antes = c.FechaModificado;
    leido.GrabarAsiento();
    EXPECT_GT(leido.Asiento().Cabecera.FechaModificado.serial, antes.serial);
    // A maximum Orden of 2 shows that the lines were renumbered and the old third row is gone.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT MAX(ACuOrden) FROM cceAsientoCuenta WHERE ACuIDAsiento = %1").arg(id))),
              2);
    // Entry 999 does not exist in the demo.
    EXPECT_EQ(numeroDe([&] { leido.Cargar(999); }), errasientos::kNoExiste);
}

TEST_F(AsientosTest, StaleStampIsRefusedAndNothingIsWritten)
{
    auto otra = otraConexion();
    clsAsientos primero(*conexion);
    clsAsientos segundo(*otra);
    // Both sets read the same stamp of entry 2; primero saves first and writes a newer one.
    primero.Cargar(2);
    segundo.Cargar(2);

    primero.Asiento().Cabecera.Leyenda = QStringLiteral("Primero");
    EXPECT_EQ(primero.GrabarAsiento(), 2);

    segundo.Asiento().Cabecera.Leyenda = QStringLiteral("Segundo");
    // Dropping a line and marking the entry incomplete keeps the balance rule from refusing it, so
    // the stamp alone must stop the save.
    segundo.Asiento().Lineas.pop_back();
    segundo.Asiento().Cabecera.Estado = common::kAsientoInconcluso;
    // Setting the stamp to now, as callers do before a save, does not get past the test.
    segundo.Asiento().Cabecera.FechaModificado = vb::Now();
    try {
        segundo.GrabarAsiento();
        FAIL() << "a stale stamp was accepted";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), errasientos::kModificado);
        EXPECT_EQ(e.description(), QStringLiteral("Registro modificado con anterioridad."));
    }
    // The header-only save goes through the same stamp test.
    EXPECT_EQ(numeroDe([&] { segundo.GrabarCabezal(); }), errasientos::kModificado);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT AsiLeyenda FROM cceAsientos WHERE AsiID = 2"))),
              QStringLiteral("Primero"));
    // Still two lines: segundo's removed line was not written.
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = 2"))),
              2);

    // The one who read the current stamp saves again, header only.
    primero.Asiento().Cabecera.Leyenda = QStringLiteral("Cabecera");
    // primero's expected stamp is now the one its own save wrote, so it passes the test.
    EXPECT_NE(primero.GrabarCabezal(), 0);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT AsiLeyenda FROM cceAsientos WHERE AsiID = 2"))),
              QStringLiteral("Cabecera"));
}

TEST_F(AsientosTest, TwoConnectionsNeverShareAnEntryId)
{
    auto otra = otraConexion();
    QSet<int32_t> ids;
    // Five rounds, alternating the two connections, give ten saves; ten distinct ids and ten new
    // rows show no key was handed out twice.
    for (int i = 0; i < 5; ++i) {
        for (db::Connection *c : {conexion.get(), otra.get()}) {
            clsAsientos set(*c);
            nuevo(set, {linea(kCaja, true, 10), linea(kVentas, false, 10)});
            ids.insert(set.GrabarAsiento());
        }
    }
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(nuevos(), 10);
}

// Another workstation holds the write lock past the connection's wait: the save fails in the
// data layer's Spanish words for a busy database, which callers offer to try again, and keeps
// nothing.
TEST_F(AsientosTest, ABusyDatabaseFailsTheSaveInSpanishAndKeepsNothing)
{
    auto otra = otraConexion();
    // An open transaction with a write keeps the write lock for as long as otra leaves it
    // uncommitted.
    otra->beginTrans();
    otra->execute(QStringLiteral("UPDATE genParametros SET ParValor = ParValor "
                                 "WHERE ParNombre = 'sis_MultiUsuario'"));
    clsAsientos set(*conexion);
    nuevo(set, {linea(kCaja, true, 10), linea(kVentas, false, 10)});
    try {
        set.GrabarAsiento();
        ADD_FAILURE() << "the entry was saved through another workstation's lock";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.description(), db::kBusyText);
        EXPECT_TRUE(db::isBusy(e));
    }
    // Rolled back before counting, so the count reads a database free of the lock.
    otra->rollbackTrans();
    // The failed insert hands back no id.
    EXPECT_EQ(set.Asiento().Cabecera.ID, 0);
    EXPECT_EQ(nuevos(), 0);
}

TEST_F(AsientosTest, SaveAbortedBetweenHeaderAndLinesLeavesTheOldVersion)
{
    clsAsientos set(*conexion);
    set.Cargar(3);
    const vb::Date sello = set.Asiento().Cabecera.FechaModificado;
    set.Asiento().Cabecera.Leyenda = QStringLiteral("Cambiada");
    // The header is written before this line fails, so the rollback has to take the header back
    // too.
    set.Asiento().Lineas.push_back(linea(999999, true, 0)); // no such account: the line fails
    set.Asiento().Cabecera.Estado = common::kAsientoInconcluso;
    EXPECT_THROW(set.GrabarAsiento(), vb::Error);
    // The stored legend and both lines are the old ones.
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT AsiLeyenda FROM cceAsientos WHERE AsiID = 3"))),
              QStringLiteral("Compra de mercaderías a proveedores"));
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = 3"))),
              2);
    // The in-memory stamp is unchanged, so a retry after correcting the line still passes the
    // stamp test.
    EXPECT_EQ(set.Asiento().Cabecera.FechaModificado, sello);

    // A new entry that fails keeps no header, no id and no key of the counter.
    clsAsientos nueva(*conexion);
    // The second line's account fails after the new header and key were taken.
    nuevo(nueva, {linea(kCaja, true, 5), linea(999999, false, 5)});
    EXPECT_THROW(nueva.GrabarAsiento(), vb::Error);
    EXPECT_EQ(nueva.Asiento().Cabecera.ID, 0);
    EXPECT_EQ(nuevos(), 0);

    // Inside a caller's transaction the save is the caller's to undo.
    conexion->beginTrans();
    nuevo(nueva, {linea(kCaja, true, 5), linea(kVentas, false, 5)});
    // Within the caller's transaction the save gets the next key and leaves the depth at 1, so the
    // rollback below removes the entry.
    EXPECT_EQ(nueva.GrabarAsiento(), ultimoDemo + 1);
    EXPECT_EQ(conexion->transactionDepth(), 1);
    conexion->rollbackTrans();
    EXPECT_EQ(nuevos(), 0);
}

TEST_F(AsientosTest, NormalEntriesMustBalanceAsTheCurrencyFormatShowsThem)
{
    // States as used here: 1 normal, 2 incomplete, 0 draft.
    const struct {
        const char *caso;
        std::vector<common::AsientoLinea> lineas;
        int16_t estado;
        bool aceptado;
    } casos[] = {
        {"balanced",
         {linea(kCaja, true, 100), linea(kVentas, false, 60), linea(kBanco, false, 40)},
         1,
         true},
        {"differs below the format's decimals",
         {linea(kCaja, true, 100), linea(kVentas, false, 99.9999)},
         1,
         true},
        {"differs by a cent", {linea(kCaja, true, 100), linea(kVentas, false, 99.99)}, 1, false},
        {"debit lines only", {linea(kCaja, true, 0), linea(kBanco, true, 0)}, 1, false},
        {"no lines", {}, 1, false},
        {"unbalanced but incomplete", {linea(kCaja, true, 100)}, 2, true},
        {"unbalanced draft", {linea(kCaja, true, 100), linea(kVentas, false, 1)}, 0, true},
    };
    for (const auto &c : casos) {
        clsAsientos set(*conexion);
        nuevo(set, c.lineas, c.estado);
        const int32_t numero = numeroDe([&] { set.GrabarAsiento(); });
        EXPECT_EQ(numero, c.aceptado ? 0 : errasientos::kNoBalanceado) << c.caso;
    }

    // A header-only save to normal weighs the stored lines.
    clsAsientos set(*conexion);
    nuevo(set, {linea(kCaja, true, 100)}, common::kAsientoInconcluso);
    set.GrabarAsiento();
    set.Asiento().Cabecera.Estado = common::kAsientoNormal;
    set.Asiento().Lineas.push_back(linea(kVentas, false, 100));
    EXPECT_EQ(numeroDe([&] { set.GrabarCabezal(); }), errasientos::kNoBalanceado);
}

TEST_F(AsientosTest, IncompleteDataIsRefusedAndNothingStored)
{
    // Each case spoils one field of a valid two-line entry and expects kDatosInvalidos with its
    // own Spanish text.
    const struct {
        const char *caso;
        std::function<void(common::AsientoDatos &)> estropear;
        const char *texto;
    } casos[] = {
        {"state of the bin", [](auto &a) { a.Cabecera.Estado = 9; },
         "El estado del asiento no es válido."},
        {"no company", [](auto &a) { a.Cabecera.Empresa = 0; }, "El asiento no indica la empresa."},
        {"no date", [](auto &a) { a.Cabecera.FechaAsiento = {}; }, "El asiento no tiene fecha."},
        {"negative id", [](auto &a) { a.Cabecera.ID = -1; }, "El número del asiento no es válido."},
        {"line without account", [](auto &a) { a.Lineas[1].Cuenta = 0; },
         "Una línea del asiento no tiene cuenta."},
    };
    for (const auto &c : casos) {
        clsAsientos set(*conexion);
        nuevo(set, {linea(kCaja, true, 1), linea(kVentas, false, 1)});
        c.estropear(set.Asiento());
        try {
            set.GrabarAsiento();
            ADD_FAILURE() << c.caso << " was stored";
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), errasientos::kDatosInvalidos) << c.caso;
            EXPECT_EQ(e.description(), QString::fromUtf8(c.texto)) << c.caso;
        }
    }
    // None of the refused entries left a row.
    EXPECT_EQ(nuevos(), 0);
}

TEST_F(AsientosTest, RecycleBinChecksStampAndClosedAccounts)
{
    clsAsientos set(*conexion);
    set.Cargar(5);
    const vb::Date sello = set.Asiento().Cabecera.FechaModificado;

    // A stamp from 2020 is not the stored one, so sending the entry to the bin is refused.
    EXPECT_EQ(numeroDe([&] { set.EnviarAPapelera(5, 1, vb::DateSerial(2020, 1, 1)); }),
              errasientos::kModificado);
    // Closes account 11 on 2026-01-31; entry 5 has a line on it, so the closed-account rule
    // refuses the delete.
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20260131' WHERE CueID = 11"));
    try {
        set.EnviarAPapelera(5, 1, sello);
        FAIL() << "an entry with a closed account went to the bin";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), errasientos::kCuentasCerradasEliminar);
        EXPECT_EQ(
            e.description(),
            QStringLiteral("No se puede eliminar el asiento ya que existen cuentas cerradas."));
    }
    // The state stays 1: nothing changed.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT AsiEstado FROM cceAsientos WHERE AsiID = 5"))),
              1);

    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = NULL WHERE CueID = 11"));
    // With the account open again, the result is the id as text and the state becomes 9.
    EXPECT_EQ(set.EnviarAPapelera(5, 1, sello), QStringLiteral("5"));
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT AsiEstado FROM cceAsientos WHERE AsiID = 5"))),
              9);
    // A second send finds the entry already in the bin and returns an empty string.
    EXPECT_EQ(set.EnviarAPapelera(5, 1, sello), QString());
    EXPECT_EQ(numeroDe([&] { set.Cargar(5); }), errasientos::kNoExiste);
    // The stamp of an entry in the bin is the one that sent it there: a stale save cannot bring it
    // back.
    set.Asiento().Cabecera.ID = 5;
    // A header save of the binned entry raises kNoExiste, not a stamp error.
    EXPECT_EQ(numeroDe([&] { set.GrabarCabezal(); }), errasientos::kNoExiste);
}

TEST_F(AsientosTest, DeleteIsTheCallersTransaction)
{
    clsAsientos set(*conexion);
    // EliminarAsiento opens no transaction of its own: the rollback brings back both lines, and
    // the commit removes header and lines.
    conexion->beginTrans();
    set.EliminarAsiento(6);
    conexion->rollbackTrans();
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = 6"))),
              2);
    conexion->beginTrans();
    set.EliminarAsiento(6);
    conexion->commitTrans();
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiID = 6"))),
              0);
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = 6"))),
              0);
}

TEST_F(AsientosTest, ClosedAccountsAreThoseClosedOnOrAfterTheDate)
{
    // Account 4 is closed on 2026-03-31.
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20260331' WHERE CueID = 4"));
    clsAsientos set(*conexion);
    nuevo(set, {linea(kCaja, true, 10), linea(kDolares, false, 10, 0.25)});
    // Dates on or before the closing day count, time of day included: 15 March and noon on 31
    // March find the account closed, 1 April does not.
    EXPECT_TRUE(set.HayCuentasCerradas(vb::DateSerial(2026, 3, 15)));
    EXPECT_TRUE(set.HayCuentasCerradas(vb::Date{vb::DateSerial(2026, 3, 31).serial + 0.5}));
    EXPECT_FALSE(set.HayCuentasCerradas(vb::DateSerial(2026, 4, 1)));
    set.Asiento().Lineas.pop_back();
    // Without the dollar line the entry uses only cash, which is open.
    EXPECT_FALSE(set.HayCuentasCerradas(vb::DateSerial(2026, 3, 15)));

    // A comma-separated list; spaces are allowed and an empty list finds nothing.
    EXPECT_TRUE(set.HayCuentasCerradasEn(vb::DateSerial(2026, 3, 1), QStringLiteral("2, 4")));
    EXPECT_FALSE(set.HayCuentasCerradasEn(vb::DateSerial(2026, 3, 1), QStringLiteral("2,3")));
    EXPECT_FALSE(set.HayCuentasCerradasEn(vb::DateSerial(2026, 3, 1), QString()));
    // The list never becomes statement text.
    EXPECT_EQ(numeroDe([&] {
                  set.HayCuentasCerradasEn(vb::DateSerial(2026, 3, 1),
                                           QStringLiteral("4) OR (1=1"));
              }),
              vb::err::TypeMismatch);
}

TEST_F(AsientosTest, OpeningBalanceEntryFollowsLaterExchangeDifferencesAndCloses)
{
    clsAsientos set(*conexion);
    const vb::Date apertura = vb::DateSerial(2026, 1, 2);
    // Arguments are date, entry id, company and accounting currency.
    EXPECT_EQ(set.HayDiferenciasCambioPosteriores(apertura, 1, 1, 1), 0);

    // Book 6 holds exchange differences, book 3 the fiscal-year closes (system parameters).
    nuevo(set, {linea(kDolares, true, 50, 0), linea(kVentas, false, 50)}, 1,
          vb::DateSerial(2026, 1, 2));
    set.Asiento().Cabecera.Libro = 6;
    set.GrabarAsiento();
    // A difference dated the same day as the opening is not later, so the result stays 0.
    EXPECT_EQ(set.HayDiferenciasCambioPosteriores(apertura, 1, 1, 1), 0) << "same day is not after";
    nuevo(set, {linea(kDolares, true, 50, 0), linea(kVentas, false, 50)}, 1,
          vb::DateSerial(2026, 2, 1));
    set.Asiento().Cabecera.Libro = 6;
    const int32_t diferencia = set.GrabarAsiento();
    // 1 marks a later exchange difference; the same entry goes unseen for company 2 and, once in
    // the bin, for every company.
    EXPECT_EQ(set.HayDiferenciasCambioPosteriores(apertura, 1, 1, 1), 1);
    EXPECT_EQ(set.HayDiferenciasCambioPosteriores(apertura, 1, 2, 1), 0) << "another company";
    EXPECT_EQ(set.EnviarAPapelera(diferencia, 1, set.Asiento().Cabecera.FechaModificado),
              QString::number(diferencia));
    EXPECT_EQ(set.HayDiferenciasCambioPosteriores(apertura, 1, 1, 1), 0) << "in the bin";

    nuevo(set, {linea(kCaja, true, 1), linea(kVentas, false, 1)}, 1, vb::DateSerial(2026, 12, 31));
    set.Asiento().Cabecera.Libro = 3;
    set.GrabarAsiento();
    // A close dated 31 December in book 3 gives 2, with no live exchange difference left.
    EXPECT_EQ(set.HayDiferenciasCambioPosteriores(apertura, 1, 1, 1), 2);
}

TEST_F(AsientosTest, OnlyOneNormalOpeningBalanceEntry)
{
    // The demo year opens with such an entry; these cases start from a company without one.
    conexion->execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiTipo = 4"));
    clsAsientos set(*conexion);
    nuevo(set, {linea(kCaja, true, 100), linea(kVentas, false, 100)});
    const int32_t id = set.GrabarSaldosIniciales();
    EXPECT_EQ(set.Asiento().Cabecera.Libro, 4); // sis_LibroAsientoPrimeraApertura
    // Saving it again is no second one.
    EXPECT_EQ(set.GrabarSaldosIniciales(), id);

    clsAsientos otro(*conexion);
    nuevo(otro, {linea(kCaja, true, 100), linea(kVentas, false, 100)});
    // A second normal opening-balance entry is refused; an incomplete one is accepted under a new,
    // higher id.
    EXPECT_EQ(numeroDe([&] { otro.GrabarSaldosIniciales(); }),
              errasientos::kSaldosInicialesExistente);
    otro.Asiento().Cabecera.Estado = common::kAsientoInconcluso;
    EXPECT_GT(otro.GrabarSaldosIniciales(), id);
}

TEST(SaldosIniciales, SideFromSignTimesBalanceAndAbsoluteAmount)
{
    const struct {
        int16_t signo;
        double saldo;
        bool debe;
        double importe;
    } casos[] = {{1, 100, true, 100},
                 {1, -100, false, 100},
                 {-1, 250.5, false, 250.5},
                 {-1, -50, true, 50},
                 {1, 0, false, 0}};
    for (const auto &c : casos) {
        const common::SaldoInicial s = clsSaldosIniciales::CalcularSaldo(c.signo, c.saldo);
        EXPECT_EQ(s.Debe, c.debe) << c.signo << " " << c.saldo;
        EXPECT_DOUBLE_EQ(s.Importe, c.importe) << c.signo << " " << c.saldo;
    }
}

// Late-bound use, as the import tool and the journal document reach the library.
vb::Variant miembro(const vb::DispatchRef &o, const QString &nombre, vb::CallKind kind,
                    std::vector<vb::Variant> args = {})
{
    // Resolves the name to a member id first, raising ObjectDoesNotSupportProperty for an unknown
    // name, then calls it.
    const int id = o->memberId(nombre);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, nombre);
    return o->invoke(id, kind, args);
}

vb::Variant leer(const vb::DispatchRef &o, const QString &nombre,
                 std::vector<vb::Variant> args = {})
{
    return miembro(o, nombre, vb::CallKind::PropertyGet, std::move(args));
}

void fijar(const vb::DispatchRef &o, const QString &nombre, const vb::Variant &v)
{
    // Object values are assigned by Set and all other values by Let, as VB does.
    miembro(o, nombre, v.isObject() ? vb::CallKind::PropertySet : vb::CallKind::PropertyLet, {v});
}

TEST_F(AsientosTest, LateBoundObjectsBuildSaveAndReloadAnEntry)
{
    auto &registro = automation::Registry::instance();
    for (const char *clase : {"clsAsientos", "clsAsiento", "clsAsientoCabecera", "clsAsientoLineas",
                              "clsAsientoLinea", "clsSaldosIniciales"})
        EXPECT_TRUE(registro.isRegistered(QStringLiteral("vymAsientos.") + clase)) << clase;
    // A caller that does not link the library finds it by the identifiers' prefix.
    EXPECT_TRUE(registro.loadLibrary(QStringLiteral("vymAsientos")));

    // Built before the connection is given, as the import tool does.
    const vb::DispatchRef set = registro.create(QStringLiteral("vymAsientos.clsAsientos"));
    const vb::DispatchRef cabecera = leer(leer(set, "Asiento").asObject(), "Cabecera").asObject();
    fijar(cabecera, "ID", vb::Variant(int32_t(0)));
    fijar(cabecera, "Empresa", vb::Variant(int32_t(1)));
    // The date goes in as text and is converted by CDate in the header's setter.
    fijar(cabecera, "FechaAsiento", vb::Variant(QStringLiteral("15/03/2026")));
    fijar(cabecera, "Leyenda", vb::Variant("Importado"));
    fijar(cabecera, "Estado", vb::Variant(int16_t(1)));
    fijar(cabecera, "Libro", vb::Variant(int16_t(1)));
    const vb::DispatchRef lineas = leer(leer(set, "Asiento").asObject(), "Lineas").asObject();
    for (const auto &[cuenta, debe] : {std::pair{kCaja, true}, std::pair{kVentas, false}}) {
        const vb::DispatchRef l = registro.create(QStringLiteral("vymAsientos.clsAsientoLinea"));
        fijar(l, "Cuenta", vb::Variant(cuenta));
        fijar(l, "Debe", vb::Variant(debe));
        fijar(l, "Importe", vb::Variant(125.5));
        fijar(l, "ImporteMonedaCuenta", vb::Variant(125.5));
        miembro(lineas, "Add", vb::CallKind::Method, {vb::Variant(l)});
    }
    // Without a connection the save raises ObjectVariableNotSet, and the header keeps ID 0 because
    // llamar stops before copying anything.
    EXPECT_EQ(numeroDe([&] { miembro(set, "GrabarAsiento", vb::CallKind::Method); }),
              vb::err::ObjectVariableNotSet);
    EXPECT_EQ(vb::CLng(leer(cabecera, "ID")), 0);

    fijar(set, "Conexion", vb::Variant(db::connectionObject(conexion)));
    EXPECT_FALSE(vb::CBool(miembro(set, "HayCuentasCerradas", vb::CallKind::Method,
                                   {vb::Variant(vb::DateSerial(2026, 3, 15))})));
    const int32_t id = vb::CLng(miembro(set, "GrabarAsiento", vb::CallKind::Method));
    EXPECT_EQ(id, ultimoDemo + 1);
    EXPECT_EQ(vb::CLng(leer(cabecera, "ID")), id);
    // The save wrote the id and each Orden back into the objects the caller holds.
    EXPECT_EQ(vb::CInt(leer(leer(lineas, "Item", {vb::Variant(int32_t(2))}).asObject(), "Orden")),
              2);
    const vb::Variant sello = leer(cabecera, "FechaModificado");

    const vb::DispatchRef otro = registro.create(QStringLiteral("vymAsientos.clsAsientos"));
    fijar(otro, "Conexion", vb::Variant(db::connectionObject(conexion)));
    miembro(otro, "Cargar", vb::CallKind::Method, {vb::Variant(id)});
    const vb::DispatchRef asiento = leer(otro, "Asiento").asObject();
    const vb::DispatchRef cargadas = leer(asiento, "Lineas").asObject();
    EXPECT_EQ(vb::CLng(leer(cargadas, "Count")), 2);
    EXPECT_EQ(vb::CDate(leer(leer(asiento, "Cabecera").asObject(), "FechaModificado")),
              vb::CDate(sello));
    // Item 3 of two lines raises 9.
    EXPECT_EQ(numeroDe([&] { leer(cargadas, "Item", {vb::Variant(int32_t(3))}); }),
              vb::err::SubscriptOutOfRange);

    // A line taken out and added again goes last, and the save numbers it so.
    const vb::DispatchRef primera = leer(cargadas, "Item", {vb::Variant(int32_t(1))}).asObject();
    miembro(cargadas, "Remove", vb::CallKind::Method, {vb::Variant(int32_t(1))});
    miembro(cargadas, "Add", vb::CallKind::Method, {vb::Variant(primera)});
    miembro(otro, "GrabarAsiento", vb::CallKind::Method);
    EXPECT_EQ(vb::CInt(leer(primera, "Orden")), 2);
    EXPECT_EQ(
        vb::CLng(valor(QStringLiteral(
            "SELECT ACuCuenta FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 AND ACuOrden = 2").arg(id))),
        kCaja);

    // Lines are replaced as a whole.
    const vb::DispatchRef nuevas = registro.create(QStringLiteral("vymAsientos.clsAsientoLineas"));
    miembro(nuevas, "Add", vb::CallKind::Method, {vb::Variant(primera)});
    fijar(asiento, "Lineas", vb::Variant(nuevas));
    fijar(leer(asiento, "Cabecera").asObject(), "Estado", vb::Variant(int16_t(2)));
    miembro(otro, "GrabarAsiento", vb::CallKind::Method);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = %1").arg(id))),
              1);
    // A line is not a lines collection, so assigning it raises TypeMismatch.
    EXPECT_EQ(numeroDe([&] { fijar(asiento, "Lineas", vb::Variant(primera)); }),
              vb::err::TypeMismatch);

    // Opening balances: the sign of an account type is -1 or 1.
    const vb::DispatchRef saldos
        = registro.create(QStringLiteral("vymAsientos.clsSaldosIniciales"));
    fijar(saldos, "Conexion", vb::Variant(db::connectionObject(conexion)));
    // -1 × -80.5 = 80.5 > 0, a debit of 80.5.
    const vb::DispatchRef saldo = miembro(saldos, "CalcularSaldo", vb::CallKind::Method,
                                          {vb::Variant(int16_t(-1)), vb::Variant(-80.5)})
                                      .asObject();
    EXPECT_TRUE(vb::CBool(leer(saldo, "Debe")));
    EXPECT_DOUBLE_EQ(vb::CDbl(leer(saldo, "Importe")), 80.5);
}

} // namespace
