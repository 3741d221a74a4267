/*
 * Tests for GrabacionAsientos, which stores the journal model's current entry through the host and
 * returns the stored id, or 0 when the save is refused. The fixture puts one entry under the
 * grid's title row, makes it current, saves it, and reads its state and legend back from
 * cceAsientos. The cases cover the state a new entry takes, a stamp changed from a second
 * connection, closed accounts, a library save that stores nothing, header saves, and
 * opening-balance entries. Message boxes are recorded in host->dialogos, and queued answers in
 * host->dialogos.respuestas are consumed in order.
 */
#include "edicionprueba.h"

#include "docs/journaldoc/grabacionasientos.h"

#include "vb/conversion.h"

namespace journaldoc::testing {
namespace {

// Fixture over EdicionTest, which supplies the host, the model, the connection and the helpers
// asiento, local and valor.
class GrabacionTest : public EdicionTest {
protected:
    void SetUp() override
    {
        EdicionTest::SetUp();
        grabacion = std::make_unique<GrabacionAsientos>(*host, *modelo);
        // Only book 1 has a name, so any other book number gets an empty name.
        grabacion->nombreLibro = [](int16_t libro) {
            return libro == 1 ? QStringLiteral("Diario") : QString();
        };
    }

    // Puts an entry in the grid (-1 for one not yet stored) and makes it the current entry.
    void enGrilla(int32_t id, const std::vector<RenglonAsiento> &lineas)
    {
        // Cutting the grid back to its fixed rows drops every shown entry, so the new one lands
        // directly under the title row.
        modelo->setRows(modelo->FixedRows());
        asiento(id, lineas);
        // The row is selected first because CargarAsientoActual loads the entry found at the
        // selected row.
        modelo->setRow(modelo->FixedRows());
        modelo->CargarAsientoActual();
    }

    int32_t grabarNuevo(bool completo)
    {
        // A balanced pair of lines of 100 on accounts 2 and 3, one on each side, in an entry not
        // yet stored.
        enGrilla(-1, {local(2, true, 100), local(3, false, 100)});
        modelo->Actual().leyenda = QStringLiteral("Depósito");
        // Returns the new id, or 0 when the save is refused.
        return grabacion->GrabarAsientoActual(completo);
    }

    // Gives "state|legend" for a stored entry, or an empty string when no row has that id.
    QString fila(int32_t id)
    {
        auto rs = conexion->openResultset(
            QStringLiteral("SELECT AsiEstado, AsiLeyenda FROM cceAsientos WHERE AsiID = %1")
                .arg(id));
        return rs->eof() ? QString()
                         : vb::CStr(rs->value(0)) + QLatin1Char('|') + vb::CStr(rs->value(1));
    }

    std::unique_ptr<GrabacionAsientos> grabacion;
};

TEST_F(GrabacionTest, ANewEntryTakesTheStateItsBalanceAndTheDraftPreferenceGive)
{
    struct Caso {
        bool completo, borrador;
        int16_t estado;
    };
    // A complete entry is stored as 1, or as 0 when drafts are preferred. An incomplete one is
    // stored as 2 whatever the preference.
    for (const Caso c : {Caso{true, false, 1}, Caso{true, true, 0}, Caso{false, false, 2}}) {
        grabacion->borradorNuevo = c.borrador;
        const int32_t id = grabarNuevo(c.completo);
        ASSERT_GT(id, 0);
        EXPECT_EQ(fila(id), QStringLiteral("%1|Depósito").arg(c.estado));
        // Each of the two lines gives one cceAsientoCuenta row.
        EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE "
                                                "ACuIDAsiento = %1")
                                     .arg(id))),
                  2);
        // Every row of the entry carries the new id, the stamp and state reach the heading row.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(NumeroDato(modelo->Dato(r, kColCuenta)), id);
        // The heading row carries the stored state in the kColHaber cell.
        EXPECT_EQ(NumeroDato(modelo->Dato(1, kColHaber)), c.estado);
        EXPECT_FALSE(modelo->Actual().fechaModificado == vb::Date{});
        ClaveRenglon clave;
        modelo->LeerClaveLinea(2, clave);
        // A stored line gets a positive order in its key.
        EXPECT_GT(clave.orden, 0);
    }
    EXPECT_TRUE(host->dialogos.infos.empty());
}

TEST_F(GrabacionTest, AStoredEntryIsCompletedAndAStaleStampStoresNothing)
{
    const int32_t id = grabarNuevo(false);
    ASSERT_GT(id, 0);
    // Saving the same entry complete keeps its id and raises its state from 2 to 1.
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), id);
    EXPECT_EQ(fila(id), QStringLiteral("1|Depósito"));

    // Another workstation changes the entry; this one's next save is refused.
    {
        // A second connection to the same database file, closed at the end of the block before
        // this workstation saves again.
        db::Connection otra(
            dbsetup::connectString(QDir(home.path()).filePath(QStringLiteral("demo.db"))));
        clsAsientos segundo(otra);
        segundo.Cargar(id);
        segundo.Asiento().Cabecera.Leyenda = QStringLiteral("Otra");
        // This save changes the stored modification stamp, so the one held in the grid is now
        // stale.
        ASSERT_GT(segundo.GrabarCabezal(), 0);
    }
    modelo->Actual().leyenda = QStringLiteral("Mía");
    // The refusal returns 0, keeps the other workstation's legend, and shows one message.
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), 0);
    EXPECT_EQ(fila(id), QStringLiteral("1|Otra"));
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(820));
    EXPECT_EQ(host->dialogos.infos[0].buttons, 48);
}

TEST_F(GrabacionTest, ClosedAccountsRefuseTheSave)
{
    // Account 3 closed at a far date makes every date of this entry fall inside the closed period.
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20991231' WHERE CueID = 3"));
    const int32_t antes = vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos")));
    EXPECT_EQ(grabarNuevo(true), 0);
    // Nothing was inserted, and the entry stays unsaved with a negative id.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos"))), antes);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(811));
    EXPECT_LT(modelo->Actual().id, 0);
}

// The library's answer when it stores nothing.
class AsientosSinGrabar : public clsAsientos {
public:
    using clsAsientos::clsAsientos;
    // Zero is the answer the save treats as nothing stored.
    int32_t GrabarAsiento() override { return 0; }
};

TEST_F(GrabacionTest, ASaveThatStoresNothingIsReported)
{
    // The host builds the entries object for each connection through this factory, so the save
    // meets the subclass.
    host->fabrica = [](db::Connection &c) { return std::make_unique<AsientosSinGrabar>(c); };
    EXPECT_EQ(grabarNuevo(true), 0);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(924));
    EXPECT_LT(modelo->Actual().id, 0);
    // The host is left not waiting even after the failed save.
    EXPECT_FALSE(host->esperando);
}

TEST_F(GrabacionTest, TheHeaderSaveTurnsAFutureNormalEntryIntoADraftOrRefusesClosedDates)
{
    const int32_t id = grabarNuevo(true);
    ASSERT_GT(id, 0);
    AsientoActual &a = modelo->Actual();
    // A normal entry moved to a future date is stored as a draft, state 0, both in the table and
    // in memory.
    a.fecha = vb::DateSerial(2099, 1, 10);
    a.leyenda = QStringLiteral("Agendado");
    EXPECT_TRUE(grabacion->GrabarCabezalActual());
    EXPECT_EQ(fila(id), QStringLiteral("0|Agendado"));
    EXPECT_EQ(a.estado, 0);

    // Closing account 2 at that date refuses the header save. The in-memory legend then returns to
    // the stored one.
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20991231' WHERE CueID = 2"));
    a.leyenda = QStringLiteral("Cambio");
    EXPECT_FALSE(grabacion->GrabarCabezalActual());
    EXPECT_EQ(fila(id), QStringLiteral("0|Agendado"));
    EXPECT_EQ(a.leyenda, QStringLiteral("Agendado"));
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(813));
}

TEST_F(GrabacionTest, AStoredEntryKeepsItsStateAndAnIncompleteSaveChecksClosedAccountsFirst)
{
    grabacion->borradorNuevo = true;
    const int32_t id = grabarNuevo(true);
    ASSERT_GT(id, 0);
    const QString verificado
        = QStringLiteral("SELECT AsiVerificado FROM cceAsientos WHERE AsiID = %1").arg(id);
    // Marks the entry as verified so the test can check that a save with the same debit total
    // keeps the mark.
    conexion->execute(
        QStringLiteral("UPDATE cceAsientos SET AsiVerificado = 1 WHERE AsiID = %1").arg(id));
    // A draft saved complete again stays a draft, and with the same debit total stays verified.
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), id);
    EXPECT_EQ(fila(id), QStringLiteral("0|Depósito"));
    EXPECT_EQ(vb::CLng(valor(verificado)), 1);

    // Closed accounts at the stored date refuse an incomplete save, before the stale stamp would.
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20991231' WHERE CueID = 3"));
    // A stale stamp is set as well. Because the message is the closed-account one, the
    // closed-account check runs first.
    conexion->execute(
        QStringLiteral("UPDATE cceAsientos SET AsiFechaModificado = '20200101' WHERE AsiID = %1")
            .arg(id));
    EXPECT_EQ(grabacion->GrabarAsientoActual(false), 0);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(811));
    EXPECT_EQ(fila(id), QStringLiteral("0|Depósito"));
}

TEST_F(GrabacionTest, CompletingTheOpeningBalanceEntryReopensAccountsClosedSinceTheOpeningDate)
{
    // No registered opening-balance entry yet; an account was closed after the opening date.
    conexion->execute(QStringLiteral("UPDATE cceAsientos SET AsiEstado = 9 WHERE AsiTipo = 4"));
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20260301' WHERE CueID = 16"));
    const QString cerrada
        = QStringLiteral("SELECT CueFechaCerrada FROM cceCuentas WHERE CueID = 16");
    // The opening-balance book is taken from the host's configuration, and the first save, an
    // incomplete one, only gives the entry an id with state 2.
    enGrilla(-1, {local(2, true, 100), local(3, false, 100)});
    modelo->Actual().libro = host->cfg.libros.primeraApertura;
    const int32_t id = grabacion->GrabarAsientoActual(false);
    ASSERT_GT(id, 0);

    // Declining to open the account stores nothing.
    host->dialogos.respuestas = {2};
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), 0);
    EXPECT_EQ(fila(id).left(2), QStringLiteral("2|"));
    EXPECT_FALSE(valor(cerrada).isNull());
    EXPECT_FALSE(host->esperando);

    // With the queue empty, the same question is accepted this time: the entry is completed, the
    // account's closing date is cleared, and the class records that an opening entry now exists.
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), id);
    EXPECT_EQ(fila(id).left(2), QStringLiteral("1|"));
    EXPECT_TRUE(valor(cerrada).isNull());
    EXPECT_TRUE(grabacion->existeSaldosIniciales);
    ASSERT_EQ(host->dialogos.infos.size(), 2u);
    // The declined ask and the accepted ask show the same box.
    for (const auto &caja : host->dialogos.infos) {
        EXPECT_TRUE(caja.prompt.startsWith(QStringLiteral("Existen cuentas que están cerradas")));
        EXPECT_EQ(caja.buttons, 65);
        EXPECT_EQ(caja.title, QStringLiteral("Atención"));
    }
}

// With a registered opening-balance entry, completing another one offers the default book by
// name or, without a name, refuses; both messages break their lines.
TEST_F(GrabacionTest, ASecondOpeningBalanceEntryIsOfferedTheDefaultBookOrRefused)
{
    enGrilla(-1, {local(2, true, 100), local(3, false, 100)});
    modelo->Actual().libro = host->cfg.libros.primeraApertura;
    const int32_t id = grabacion->GrabarAsientoActual(false);
    ASSERT_GT(id, 0);
    // Forcing the flag makes this entry a second opening-balance entry.
    grabacion->existeSaldosIniciales = true;
    // Without a book name the save is refused outright. That is the first message.
    grabacion->nombreLibro = [](int16_t) { return QString(); };
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), 0);
    grabacion->nombreLibro = [](int16_t) { return QStringLiteral("Diario"); };
    // With a name, the queued answer declines the offered book, so the entry still has state 2.
    host->dialogos.respuestas = {7};
    EXPECT_EQ(grabacion->GrabarAsientoActual(true), 0);
    EXPECT_EQ(fila(id).left(2), QStringLiteral("2|"));
    ASSERT_EQ(host->dialogos.infos.size(), 2u);
    EXPECT_EQ(host->dialogos.infos[0].prompt,
              QStringLiteral("El asiento de saldos iniciales ya fue realizado.\r\n\r\n No pueden "
                             "existir dos asientos del tipo saldos iniciales."));
    EXPECT_EQ(host->dialogos.infos[1].prompt,
              QString::fromUtf8("Ya existe el asiento de saldos iniciales por lo que el asiento se "
                                "grabará con el libro 'Diario'.\r\n\r\n¿Desea continuar?"));
}

} // namespace
} // namespace journaldoc::testing
