/*
 * Tests of the journal document's entry operations against a seeded test database: registering
 * drafts, copying entries, building the opening-balance entry, and making, scheduling and deleting
 * frequent movements. Each test puts rows in place with SQL through `conexion`. It queues the
 * user's answers in `host->dialogos.respuestas`, runs the class under test, and then checks the
 * stored rows with `valor`, the grid's ids and rows, and the boxes recorded in `infos` and
 * `errores`. Where a failure must undo earlier writes, `host->fabrica` is set to build a
 * `clsAsientos` subclass that raises. The test then checks that nothing stays written and that
 * `transactionDepth` is back to 0.
 */
#include "hostprueba.h"

#include "docs/journaldoc/aperturaasientos.h"
#include "docs/journaldoc/frecuentesasientos.h"
#include "docs/journaldoc/registroasientos.h"

#include "db/owntransaction.h"
#include "vb/error.h"
#include "vb/format.h"

#include <cmath>

namespace journaldoc::testing {
namespace {

// Writes a date as yyyymmdd, the literal form the SQL in these tests uses, as in '20261231'.
QString sqlFecha(vb::Date d)
{
    return vb::Format(vb::Variant(d), QStringLiteral("yyyymmdd"));
}

// Adds helpers for the frequent-movements table, which the scheduling tests use to count what
// survived a write.
class PasajeTest : public DocumentoTest {
protected:
    // The frequent-movements store's own write, in a unit of work of its own: a movement named
    // "Agendado".
    void grabarAgendado()
    {
        db::OwnTransaction transaccion(*conexion);
        // COALESCE gives id 1 on an empty table and MAX + 1 otherwise, so repeated calls never
        // collide on MFrID.
        conexion->execute(QStringLiteral(
            "INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrEmpresa) "
            "SELECT COALESCE(MAX(MFrID), 0) + 1, 'Agendado', 1 FROM genMovimientosFrecuentes"));
        transaccion.commit();
    }
    // The number of stored movements named "Agendado": 1 after one write that held, 0 after one
    // that was undone.
    int32_t agendados()
    {
        return vb::CLng(valor(QStringLiteral(
            "SELECT COUNT(*) FROM genMovimientosFrecuentes WHERE MFrNombre = 'Agendado'")));
    }
};

// Of three drafts, only the one dated in the past and unchanged since loading is registered. Entry
// 113 is refused because it changed after loading, and 115 because it is dated tomorrow. One
// warning box reports that some entries kept their state.
TEST_F(PasajeTest, RegisteringDraftsSkipsFutureAndChangedEntries)
{
    const vb::Date hoy = vb::Today();
    // Puts entry `id` back to state 0 and dates it `dias` days from today, so the same test holds
    // on any day it runs.
    const auto fechar = [&](int32_t id, int dias) {
        conexion->execute(
            QStringLiteral(
                "UPDATE cceAsientos SET AsiEstado = 0, AsiFechaAsiento = '%1' WHERE AsiID = %2")
                .arg(sqlFecha(vb::DateAdd(QStringLiteral("d"), dias, hoy)))
                .arg(id));
    };
    fechar(113, -2);
    fechar(114, -1);
    fechar(115, 1);
    cargar(QStringLiteral("113,114,115"));
    // Runs after `cargar`, so the grid still holds 113's old modification stamp and the stored one
    // no longer matches it.
    conexion->execute(
        QStringLiteral("UPDATE cceAsientos SET AsiFechaModificado = '20261213 10:00:00', "
                       "AsiLeyenda = 'Cambiado en otro puesto' WHERE AsiID = 113"));
    grilla.setRow(2);
    // Editing is left on so the test can check that registering ends it exactly once.
    grilla.enEdicion = true;

    RegistroAsientos registro(*host, grilla, *vistas);
    registro.RegistrarAsientos(0);
    EXPECT_EQ(grilla.edicionesTerminadas, 1);
    const auto estado = [&](int32_t id) {
        return vb::CLng(
            valor(QStringLiteral("SELECT AsiEstado FROM cceAsientos WHERE AsiID = %1").arg(id)));
    };
    EXPECT_EQ(estado(114), 1);
    EXPECT_EQ(estado(113), 0);
    EXPECT_EQ(estado(115), 0);
    // The registered entry's header row is updated in place: column 3 reads 1, the new state, and
    // column 4 takes the stamp just stored. A later save then matches the stored stamp.
    const int fila = grilla.filaDe(114);
    EXPECT_EQ(NumeroDato(grilla.Dato(fila, 3)), 1);
    EXPECT_EQ(grilla.filas[fila].marca, "asiento");
    EXPECT_EQ(vb::CDate(grilla.Dato(fila, 4)),
              vb::CDate(valor(
                  QStringLiteral("SELECT AsiFechaModificado FROM cceAsientos WHERE AsiID = 114"))));
    EXPECT_EQ(grilla.filas[grilla.filaDe(115)].marca, "borrador");
    // The cursor stays on row 2, and a redraw is requested.
    EXPECT_EQ(grilla.Row(), 2);
    EXPECT_TRUE(grilla.redibujar);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt,
              "Error en algunos asientos, no se cambiaron de estado a todos.");
    EXPECT_EQ(host->dialogos.infos[0].buttons, 48);
}

// Copying entry 10 is refused because one of its accounts is closed until 20261231. It is set up
// here as account 16. The refusal stores nothing and leaves the grid as loaded.
TEST_F(PasajeTest, CopyingAnEntry)
{
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20261231' WHERE CueID = 16"));
    cargar(QStringLiteral("5,10"));
    const int32_t ultimo = vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos")));
    RegistroAsientos registro(*host, grilla, *vistas);

    // No to the question touches nothing; a closed account refuses the copy.
    grilla.setRow(grilla.filaDe(5));
    // 7 is the answer for No and 6 for Yes. Each copy first asks the question checked in
    // `infos[0]`.
    host->dialogos.respuestas = {7};
    registro.CopiarAsiento();
    // A line row below the header picks its entry for copying, just as the header row does.
    grilla.setRow(grilla.filaDe(10) + 1);
    host->dialogos.respuestas = {6};
    registro.CopiarAsiento();
    // The three boxes are: the first question, the second question, and the closed-account refusal
    // that followed the Yes.
    ASSERT_EQ(host->dialogos.infos.size(), 3u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, "¿Confirma hacer una copia de este asiento?");
    EXPECT_EQ(host->dialogos.infos[0].title, "Copiar Asiento");
    EXPECT_EQ(host->dialogos.infos[2].prompt,
              "No se logro copiar el asiento ya que existen cuentas cerradas.");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos"))), ultimo);
    EXPECT_EQ(grilla.ids(), (QList<int32_t>{5, 10}));

    // The copy is stored and shown before the new-entry row, its header selected.
    grilla.setRow(grilla.filaDe(5) + 1);
    registro.CopiarAsiento();
    // The new entry's id is expected to be the previous maximum plus one.
    const int32_t copia = ultimo + 1;
    EXPECT_EQ(grilla.ids(), (QList<int32_t>{5, 10, copia}));
    EXPECT_EQ(grilla.Row(), grilla.filaDe(copia));
    // The last grid row stays the "Nuevo Asiento" row, so the copy is inserted above it.
    EXPECT_EQ(grilla.Texto(grilla.Rows() - 1, 0), "Nuevo Asiento");
    EXPECT_EQ(
        vb::CStr(valor(
            QStringLiteral("SELECT AsiLeyenda FROM cceAsientos WHERE AsiID = %1").arg(copia))),
        "Ventas al contado");
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = %1")
                      .arg(copia))),
              2);

    // A copy of an authorised entry is a new entry of this user, entered now, not authorised.
    conexion->execute(QStringLiteral(
        "UPDATE cceAsientos SET AsiVerificado = 1, AsiUsuarioVerificador = 7, AsiUsuario = 7, "
        "AsiFechaIngreso = '20200101' WHERE AsiID = 5"));
    // This copy gets id `copia + 1`, after the copy made just above.
    grilla.setRow(grilla.filaDe(5) + 1);
    const vb::Date antes = vb::Now();
    registro.CopiarAsiento();
    auto rs = conexion->openResultset(
        QStringLiteral("SELECT AsiVerificado, AsiUsuarioVerificador, AsiUsuario, AsiFechaIngreso "
                       "FROM cceAsientos WHERE AsiID = %1")
            .arg(copia + 1));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CLng(rs->value(0)), 0);
    EXPECT_TRUE(rs->value(1).isNull() || vb::CLng(rs->value(1)) == 0);
    EXPECT_EQ(vb::CLng(rs->value(2)), host->cfg.usuario);
    // Flooring drops the time of day from `antes`, so a stored entry date with no time still
    // passes.
    EXPECT_GE(vb::CDate(rs->value(3)).serial, std::floor(antes.serial));
}

// Checks the pure rules of the opening entry, with no database involved. In the list, "@"
// separates pairs of account and currency, and an account that is not listed gives currency 0.
TEST(AperturaReglasTest, RatesPerCurrencyAndBalance)
{
    // Spanish regional settings make Format write "3.066,67", with a point for thousands and a
    // comma for decimals.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    const QString lista = QStringLiteral("20|2@21|2@9|1");
    EXPECT_EQ(AperturaAsientos::MonedaCuenta(lista, 21), 2);
    EXPECT_EQ(AperturaAsientos::MonedaCuenta(lista, 9), 1);
    EXPECT_EQ(AperturaAsientos::MonedaCuenta(lista, 7), 0);
    std::vector<common::AsientoLinea> lineas(3);
    lineas[0] = {20, 0, 0, true, 100, 3000, 0};
    lineas[1] = {21, 0, 0, true, 50, 1600, 0};
    lineas[2] = {9, 0, 0, false, 4600, 4600, 0};
    // Accounts 20 and 21 carry 100 and 50 in currency 2, worth 3000 and 1600 in accounting
    // currency. One rate for both is 4600 / 150 ≈ 30.6667, which gives 3066.67 and 1533.33. These
    // still add up to 4600. Account 9's currency is 1, the same as the last argument, and its
    // amount is left alone.
    AperturaAsientos::UnificarTasasApertura(lineas, lista, 1);
    EXPECT_EQ(vb::Format(vb::Variant(lineas[0].Importe), QStringLiteral("#,##0.00")), "3.066,67");
    EXPECT_EQ(vb::Format(vb::Variant(lineas[1].Importe), QStringLiteral("#,##0.00")), "1.533,33");
    EXPECT_DOUBLE_EQ(lineas[2].Importe, 4600);
    EXPECT_TRUE(AperturaAsientos::AsientoBalanceado(lineas, QStringLiteral("#,##0.00")));
    // Totals that differ only beyond the format's decimals balance; one side alone does not.
    lineas[2].Importe = 4600.004;
    // 4600.004 prints as 4600,00 at two decimals, like the debit total, so the entry balances.
    // 4600.01 prints differently, and the entry does not balance.
    EXPECT_TRUE(AperturaAsientos::AsientoBalanceado(lineas, QStringLiteral("#,##0.00")));
    lineas[2].Importe = 4600.01;
    EXPECT_FALSE(AperturaAsientos::AsientoBalanceado(lineas, QStringLiteral("#,##0.00")));
    // With the credit line removed, only debits remain and the totals differ.
    lineas.pop_back();
    EXPECT_FALSE(AperturaAsientos::AsientoBalanceado(lineas, QStringLiteral("#,##0.00")));
}

// Each test starts with no opening entry. Accounts 4 and 900, both in currency 2, hold 100/3000
// and 50/1600, and account 9 holds 4600/4600. These are the same figures as in the rules test
// above.
class AperturaTest : public DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        // No opening entry yet; two dollar accounts and the capital carry balances.
        conexion->execute(QStringLiteral("DELETE FROM cceAsientoCuenta WHERE ACuIDAsiento = 1"));
        conexion->execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiID = 1"));
        conexion->execute(QStringLiteral(
            "INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, "
            "CueMoneda, CueHijaDe, CueEsCarpeta, CueSaldo, CueSaldoMConta) VALUES "
            "(900, 1, '1.8', 'Caja en dólares', 8, 2, 1, 0, 50, 1600)"));
        conexion->execute(QStringLiteral(
            "UPDATE cceCuentas SET CueSaldo = 100, CueSaldoMConta = 3000 WHERE CueID = 4"));
        conexion->execute(QStringLiteral(
            "UPDATE cceCuentas SET CueSaldo = 4600, CueSaldoMConta = 4600 WHERE CueID = 9"));
    }

    int32_t ultimo()
    {
        return vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos")));
    }
};

TEST_F(AperturaTest, BalancedOpeningEntryIsRegisteredAtOneRatePerCurrency)
{
    AperturaAsientos apertura(*host);
    // With no opening entry stored, the notice stays visible. Once the entry is registered, the
    // same call hides it.
    apertura.ActualizarAsientoApertura();
    EXPECT_FALSE(apertura.HayAsientoApertura());
    EXPECT_TRUE(host->avisoVisible);

    const int32_t id = apertura.RealizarAsientoSaldosIniciales();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(host->dialogos.infos.empty()); // no closed account to ask about
    EXPECT_EQ(vb::CStr(valor(
                  QStringLiteral("SELECT AsiEstado || '/' || AsiTipo || '/' || AsiLeyenda FROM "
                                 "cceAsientos WHERE AsiID = %1")
                      .arg(id))),
              "1/4/Asiento de Saldos Iniciales");
    // Account 4's accounting amount is stored at the unified rate, 3066.67, not at its own 3000.
    EXPECT_NEAR(
        vb::CDbl(valor(
            QStringLiteral("SELECT ACuImporteMC FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 "
                           "AND ACuCuenta = 4")
                .arg(id))),
        3066.67, 0.005);
    // Account 900 is stored on the debit side with 50, its balance in its own currency.
    EXPECT_NEAR(vb::CDbl(valor(
                    QStringLiteral("SELECT ACuDebe FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 "
                                   "AND ACuCuenta = 900")
                        .arg(id))),
                50, 1e-9);
    EXPECT_FALSE(
        valor(QStringLiteral("SELECT ACuHaber FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 AND "
                             "ACuCuenta = 9")
                  .arg(id))
            .isNull());
    apertura.ActualizarAsientoApertura();
    EXPECT_FALSE(host->avisoVisible);

    // With one present a second is refused at once, after text 835.
    EXPECT_EQ(apertura.RealizarAsientoSaldosIniciales(), 0);
    // The refusal is the only box shown, and no new entry id appears.
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt,
              "El asiento de saldos iniciales ya fue realizado, verifique.");
    EXPECT_EQ(ultimo(), id);
}

TEST_F(AperturaTest, ClosedAccountsAreAskedAndReopenedWithTheEntryOnly)
{
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20260301' WHERE CueID = 900"));
    AperturaAsientos apertura(*host);
    EXPECT_EQ(apertura.CuentasCerradasApertura(), "900"); // 15 closed before the opening date
    EXPECT_EQ(apertura.CuentasCerradasApertura(QStringLiteral("2,900")), "900");
    EXPECT_EQ(apertura.CuentasCerradasApertura(QStringLiteral("2")), "");
    // A list that is not plain comma-separated ids raises instead of being queried.
    EXPECT_THROW(apertura.CuentasCerradasApertura(QStringLiteral("2) OR (1=1")), vb::Error);
    const int32_t antes = ultimo();

    // Cancel, given as 2, at the closed-account question stores no entry and leaves account 900
    // closed.
    host->dialogos.respuestas = {2};
    EXPECT_EQ(apertura.RealizarAsientoSaldosIniciales(), 0);
    EXPECT_EQ(ultimo(), antes);
    EXPECT_FALSE(
        valor(QStringLiteral("SELECT CueFechaCerrada FROM cceCuentas WHERE CueID = 900")).isNull());

    // A failing store undoes the reopening too.
    struct Falla : clsAsientos {
        using clsAsientos::clsAsientos;
        // The factory hands out this store, so saving the entry fails after the account has
        // already been reopened. The test then checks that the reopening was undone along with it.
        int32_t GrabarSaldosIniciales() override
        {
            vb::raise(vb::err::Overflow, QStringLiteral("prueba"));
        }
    };
    host->fabrica = [](db::Connection &c) { return std::make_unique<Falla>(c); };
    EXPECT_THROW(apertura.RealizarAsientoSaldosIniciales(), vb::Error);
    EXPECT_FALSE(
        valor(QStringLiteral("SELECT CueFechaCerrada FROM cceCuentas WHERE CueID = 900")).isNull());
    EXPECT_EQ(conexion->transactionDepth(), 0);

    // OK reopens the account and clears its balances, so it takes no part in the entry, which
    // no longer balances and is stored incomplete.
    host->fabrica = nullptr;
    host->dialogos.infos.clear();
    const int32_t id = apertura.RealizarAsientoSaldosIniciales();
    ASSERT_GT(id, 0);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].buttons, 65);
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT CueFechaCerrada FROM cceCuentas WHERE CueID = 900")).isNull());
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento = %1")
                      .arg(id))),
              2);
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT AsiEstado FROM cceAsientos WHERE AsiID = %1").arg(id))),
              2);
    apertura.ActualizarAsientoApertura();
    // The notice is still shown after an opening entry that was stored in this state.
    EXPECT_TRUE(host->avisoVisible);
}

TEST_F(AperturaTest, NoBalancesOffersHelp)
{
    // With every balance cleared, no account qualifies. The message offers help, and the host is
    // sent to the help page for opening-balance entries.
    conexion->execute(QStringLiteral("UPDATE cceCuentas SET CueSaldo = NULL, CueSaldoMConta = 0"));
    AperturaAsientos apertura(*host);
    const int32_t antes = ultimo();
    EXPECT_EQ(apertura.RealizarAsientoSaldosIniciales(), 0);
    EXPECT_EQ(ultimo(), antes);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_TRUE(host->dialogos.infos[0].prompt.startsWith("No hay cuentas con saldos iniciales."));
    EXPECT_EQ(host->navegado, "vymNav:navhelp?Main|asientos\\asiento_de_saldos_iniciales.htm");
}

// Builds a frequent movement from entry 24. The cursor sits on a line row two below its header,
// and `CargarAsientoActual` must run first so the entry is the current one.
TEST_F(PasajeTest, FrequentMovementFromAnEntry)
{
    conexion->execute(QStringLiteral("UPDATE cceAsientos SET AsiTipo = 3 WHERE AsiID = 6"));
    cargar(QStringLiteral("6,24"));
    FrecuentesAsientos frecuentes(*host, grilla);

    grilla.setRow(grilla.filaDe(24) + 2);
    grilla.CargarAsientoActual();
    // The first line keeps its currency code 7 and its accounting amount 192400, with a foreign
    // amount of 0. The second line is in accounting currency and carries 192400 as its amount.
    MovimientoFrecuente m = frecuentes.MovimientoDelAsiento(true, false);
    EXPECT_EQ(m.nombre, "Venta al exterior cobrada en dólares");
    EXPECT_EQ(m.libro, 1);
    EXPECT_EQ(m.tipo, 1);
    EXPECT_EQ(m.fechaAgenda, vb::CStr(vb::Variant(vb::DateSerial(2026, 3, 15))));
    ASSERT_EQ(m.lineas.size(), 2u);
    EXPECT_EQ(m.lineas[0].cuenta, 4);
    EXPECT_TRUE(m.lineas[0].debe);
    EXPECT_EQ(m.lineas[0].codigoME, 7);
    EXPECT_DOUBLE_EQ(m.lineas[0].importeMC, 192400);
    EXPECT_DOUBLE_EQ(m.lineas[0].importe, 0);
    EXPECT_FALSE(m.lineas[1].debe);
    EXPECT_EQ(m.lineas[1].codigoME, 0);
    EXPECT_DOUBLE_EQ(m.lineas[1].importe, 192400);

    // Passing false saves the movement without a schedule date, and the save is recorded as made
    // by user 1.
    EXPECT_TRUE(frecuentes.CrearMovimientoFrecuente(false));
    ASSERT_EQ(host->frecuentes.grabados.size(), 1u);
    EXPECT_TRUE(host->frecuentes.grabados[0].fechaAgenda.isEmpty());
    EXPECT_EQ(host->frecuentes.usuarioGrabo, 1);

    // An entry in a system book keeps no book; no id from the component is no success.
    grilla.setRow(grilla.filaDe(6));
    // Entry 6 was given type 3 above. When the component returns id 0, creating the movement
    // reports failure, but the movement is still recorded with book 0.
    grilla.CargarAsientoActual();
    host->frecuentes.idNuevo = 0;
    EXPECT_FALSE(frecuentes.CrearMovimientoFrecuente(false));
    EXPECT_EQ(host->frecuentes.grabados.back().libro, 0);
}

// Deleting a scheduled entry meets another workstation's write: it goes when tried again.
TEST_F(PasajeTest, ABusyDatabaseOffersToTryTheScheduledEntrysDeleteAgain)
{
    cargar(QStringLiteral("5,114"));
    grilla.setRow(grilla.filaDe(114));
    grilla.CargarAsientoActual();
    FrecuentesAsientos frecuentes(*host, grilla);
    // `otro` counts the busy-database prompts it causes. The queued answer then lets the delete go
    // through on the second try.
    PuestoOcupado otro(*conexion, host->dialogos);
    host->dialogos.respuestas = {4}; // Retry
    frecuentes.EliminarAsiento(114);
    EXPECT_EQ(otro.preguntas, 1);
    EXPECT_TRUE(host->dialogos.errores.empty());
    EXPECT_EQ(grilla.ids(), QList<int32_t>{5});
    EXPECT_TRUE(valor(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiID = 114")).isEmpty());
}

// Scheduling an entry meets another workstation's write: the box names the schedule; Retry
// stores it once, Cancel stores nothing and shows no error.
TEST_F(PasajeTest, ABusyDatabaseOffersToTryTheScheduleAgain)
{
    cargar(QStringLiteral("6,24"));
    grilla.setRow(grilla.filaDe(24));
    grilla.CargarAsientoActual();
    FrecuentesAsientos frecuentes(*host, grilla);
    // The component's write is replaced by a real insert, so a Retry or Cancel shows up in the
    // table.
    host->frecuentes.escritura = [this] { grabarAgendado(); };
    // Cancel comes first, and a new busy workstation is made for each answer. Only Retry returns
    // true and leaves exactly one schedule, both in the table and in `grabados`.
    for (const int respuesta : {2, 4}) { // Cancel, Retry
        SCOPED_TRACE(respuesta);
        host->dialogos.infos.clear();
        PuestoOcupado otro(*conexion, host->dialogos);
        host->dialogos.respuestas = {respuesta};
        EXPECT_EQ(frecuentes.CrearMovimientoFrecuente(true), respuesta == 4);
        ASSERT_EQ(otro.preguntas, 1);
        EXPECT_TRUE(host->dialogos.infos[0].prompt.contains(
            QStringLiteral("no se pudo guardar la agenda del asiento.\r\n")));
        EXPECT_TRUE(host->dialogos.errores.empty());
        EXPECT_EQ(agendados(), respuesta == 4 ? 1 : 0);
        EXPECT_EQ(host->frecuentes.grabados.size(), respuesta == 4 ? 1u : 0u);
    }
}

// Moving an entry into the schedule is one unit: a delete that fails undoes the schedule too,
// and one that succeeds leaves the entry in the schedule alone.
TEST_F(PasajeTest, AnEntryMovesIntoTheScheduleWholeOrNotAtAll)
{
    cargar(QStringLiteral("5,114"));
    grilla.setRow(grilla.filaDe(114));
    grilla.CargarAsientoActual();
    FrecuentesAsientos frecuentes(*host, grilla);
    host->frecuentes.escritura = [this] { grabarAgendado(); };
    const auto estado = [this] {
        return QStringLiteral("%1 agendado, %2 en el diario")
            .arg(agendados())
            .arg(vb::CLng(
                valor(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiID = 114"))));
    };

    // Makes the delete raise after the schedule has been written, to check that the schedule row
    // is rolled back with it.
    struct Falla : clsAsientos {
        using clsAsientos::clsAsientos;
        void EliminarAsiento(int32_t) override
        {
            vb::raise(vb::err::Overflow, QStringLiteral("prueba"));
        }
    };
    host->fabrica = [](db::Connection &c) { return std::make_unique<Falla>(c); };
    EXPECT_FALSE(frecuentes.AgendarYEliminarAsiento(114));
    EXPECT_EQ(estado(), QStringLiteral("0 agendado, 1 en el diario"));
    ASSERT_EQ(host->dialogos.errores.size(), 1u);
    // The error box begins with text 921 and has the title "Error - BT". The grid keeps both
    // entries.
    EXPECT_TRUE(host->dialogos.errores[0].prompt.startsWith(host->Texto(921)));
    EXPECT_EQ(host->dialogos.errores[0].title, QStringLiteral("Error - BT"));
    EXPECT_EQ(grilla.ids(), (QList<int32_t>{5, 114}));
    EXPECT_EQ(conexion->transactionDepth(), 0);

    host->fabrica = nullptr;
    host->dialogos.errores.clear();
    // With the normal store, the entry leaves the journal and exactly one schedule row remains.
    // The saved movement carries a schedule date.
    EXPECT_TRUE(frecuentes.AgendarYEliminarAsiento(114));
    EXPECT_EQ(estado(), QStringLiteral("1 agendado, 0 en el diario"));
    EXPECT_TRUE(host->dialogos.errores.empty());
    EXPECT_EQ(grilla.ids(), QList<int32_t>{5});
    ASSERT_FALSE(host->frecuentes.grabados.empty());
    EXPECT_FALSE(host->frecuentes.grabados.back().fechaAgenda.isEmpty());
}

TEST_F(PasajeTest, DeletingAScheduledEntryAndRecentMovements)
{
    cargar(QStringLiteral("5,114"));
    grilla.setRow(grilla.filaDe(114));
    grilla.CargarAsientoActual();
    FrecuentesAsientos frecuentes(*host, grilla);
    frecuentes.EliminarAsiento(114);
    EXPECT_EQ(grilla.ids(), QList<int32_t>{5});
    EXPECT_TRUE(valor(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiID = 114")).isEmpty());
    EXPECT_EQ(conexion->transactionDepth(), 0);

    // Movement 6 has a recurrence and does not show in the recent menu. 12 and 9 appear in the
    // order of the recent list, and " Doce " is trimmed to "Doce".
    conexion->execute(QStringLiteral(
        "INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, MFrEmpresa) "
        "VALUES (12, ' Doce ', NULL, 1), (6, 'Seis', '200001000000000000', 1), "
        "(9, 'Nueve', NULL, 1)"));
    host->frecuentes.recientes = QStringLiteral("12,6,9");
    const std::vector<ItemReciente> items = frecuentes.CargarMenuRecientes();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 12);
    EXPECT_EQ(items[0].nombre, "Doce");
    EXPECT_EQ(items[1].id, 9);
    host->frecuentes.recientes.clear();
    EXPECT_TRUE(frecuentes.CargarMenuRecientes().empty());

    // Answering No to "¿Confirma realizar el asiento?" leaves no deferred action.
    host->dialogos.respuestas = {7};
    frecuentes.RegistrarFrecuente(12);
    EXPECT_TRUE(host->accionDiferida.isEmpty());
    EXPECT_EQ(host->dialogos.infos.back().prompt, "¿Confirma realizar el asiento?");
    const std::size_t preguntas = host->dialogos.infos.size();
    // Id 0 asks nothing: no new box is added, and only the deferred action "3|0" is set.
    frecuentes.RegistrarFrecuente(0);
    EXPECT_EQ(host->accionDiferida, "3|0");
    EXPECT_EQ(host->dialogos.infos.size(), preguntas);
}

} // namespace
} // namespace journaldoc::testing
