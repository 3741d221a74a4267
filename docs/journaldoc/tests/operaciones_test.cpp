#include "edicionprueba.h"

#include "docs/journaldoc/aperturaasientos.h"
#include "docs/journaldoc/operacionesasientos.h"
#include "docs/journaldoc/sentenciasasientos.h"

namespace journaldoc::testing {
namespace {

// The document's own commands over the real grid model and a demo database: entry 1 is the
// registered opening-balance entry, entries 2 on are registered entries of book 1.
class OperacionesTest : public EdicionTest {
protected:
    void SetUp() override
    {
        EdicionTest::SetUp();
        host->cfg.libroDefecto = 1;
        vistasModelo = std::make_unique<VistasAsientos>(*host, *modelo, busqueda);
        apertura = std::make_unique<AperturaAsientos>(*host);
        operaciones = std::make_unique<OperacionesAsientos>(*host, *modelo, *editor, *documento,
                                                            *apertura, host->cfg);
    }

    // Loads entry `id` and puts the cursor on one of its line rows.
    void cargarEn(int32_t id)
    {
        vistasModelo->setVista(kVistaPersonalizada);
        vistasModelo->CargarVista(
            {QStringLiteral("Select * ") + ClausulaFromAsientos()
                 + QStringLiteral(" Where AsiID = %1 Order By AsiFechaAsiento, AsiID").arg(id),
             {}});
        ASSERT_GT(modelo->Rows(), 2);
        ASSERT_TRUE(modelo->EsFilaCabezal(1));
        modelo->setRow(2);
    }
    int entero(const QString &sql) { return vb::CLng(valor(sql)); }

    std::unique_ptr<VistasAsientos> vistasModelo;
    std::unique_ptr<AperturaAsientos> apertura;
    std::unique_ptr<OperacionesAsientos> operaciones;
};

TEST_F(OperacionesTest, OpeningBalanceEntryTurnsBackAndAnotherBecomesIt)
{
    // Back to an ordinary entry: the default book, date, state and legend kept.
    const QString fecha = vb::CStr(
        valor(QStringLiteral("Select AsiFechaAsiento From cceAsientos Where AsiID = 1")));
    cargarEn(1);
    operaciones->ConvertirApertura();
    ASSERT_TRUE(host->dialogos.errores.empty()) << host->dialogos.errores[0].prompt.toStdString();
    EXPECT_EQ(entero(QStringLiteral("Select AsiTipo From cceAsientos Where AsiID = 1")), 1);
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 1")), 1);
    EXPECT_EQ(
        vb::CStr(valor(QStringLiteral("Select AsiFechaAsiento From cceAsientos Where AsiID = 1"))),
        fecha);
    EXPECT_EQ(host->dialogos.infos.front().prompt, host->Texto(857));
    EXPECT_EQ(host->dialogos.infos.front().buttons, 292);
    EXPECT_TRUE(host->avisoVisible);
    EXPECT_EQ(documento->recargados.back(), 1);

    // An ordinary draft without a legend becomes the registered opening-balance entry, dated on
    // the opening date.
    conexion->execute(
        QStringLiteral("UPDATE cceAsientos SET AsiEstado = 0, AsiLeyenda = '' WHERE AsiID = 3"));
    host->dialogos.infos.clear();
    cargarEn(3);
    operaciones->ConvertirApertura();
    ASSERT_TRUE(host->dialogos.errores.empty()) << host->dialogos.errores[0].prompt.toStdString();
    EXPECT_EQ(host->dialogos.infos.front().prompt, host->Texto(856));
    EXPECT_EQ(entero(QStringLiteral("Select AsiTipo From cceAsientos Where AsiID = 3")), 4);
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 3")), 1);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("Select AsiLeyenda From cceAsientos Where AsiID = 3")))
                  .trimmed(),
              QStringLiteral("Asiento de Saldos Iniciales"));
    EXPECT_EQ(
        vb::CDate(valor(QStringLiteral("Select AsiFechaAsiento From cceAsientos Where AsiID = 3"))),
        vb::Date{std::floor(host->cfg.fechaApertura.serial)});
    EXPECT_FALSE(host->avisoVisible);

    // With one registered, another ordinary entry is left alone without a word.
    host->dialogos.infos.clear();
    cargarEn(4);
    operaciones->ConvertirApertura();
    EXPECT_TRUE(host->dialogos.infos.empty());
    EXPECT_EQ(entero(QStringLiteral("Select AsiTipo From cceAsientos Where AsiID = 4")), 1);
}

TEST_F(OperacionesTest, ChangesOfAnotherWorkstationAreNotOverwritten)
{
    cargarEn(1);
    // Another workstation saves the entry after it was loaded here.
    auto otra = std::make_shared<db::Connection>(conexion->connectString());
    otra->execute(QStringLiteral(
        "UPDATE cceAsientos SET AsiFechaModificado = '2030-01-01 10:00:00' WHERE AsiID = 1"));

    operaciones->ConvertirApertura();
    EXPECT_EQ(host->dialogos.infos.back().prompt, host->Texto(820));
    EXPECT_EQ(entero(QStringLiteral("Select AsiTipo From cceAsientos Where AsiID = 1")), 4);

    host->dialogos.infos.clear();
    cargarEn(2);
    otra->execute(QStringLiteral(
        "UPDATE cceAsientos SET AsiFechaModificado = '2030-01-01 10:00:00' WHERE AsiID = 2"));
    operaciones->CambiarEstadoAsiento();
    EXPECT_EQ(host->dialogos.infos.back().prompt, host->Texto(820));
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 2")), 1);
}

// The switch meets another workstation's write: the user is told what was not saved, and the
// switch goes through when tried again.
TEST_F(OperacionesTest, ABusyDatabaseOffersToTryTheStateChangeAgain)
{
    cargarEn(2);
    PuestoOcupado otro(*conexion, host->dialogos);
    host->dialogos.respuestas = {4}; // Retry
    operaciones->CambiarEstadoAsiento();
    ASSERT_EQ(otro.preguntas, 1);
    EXPECT_TRUE(host->dialogos.infos[0].prompt.contains(
        QStringLiteral("no se pudo guardar el cambio de estado del asiento.\r\n")));
    EXPECT_TRUE(host->dialogos.errores.empty());
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 2")), 0);
    EXPECT_EQ(modelo->IconoFila(1), QStringLiteral("borrador"));
    EXPECT_EQ(modelo->Row(), 2);
}

TEST_F(OperacionesTest, DraftAndRegisteredSwitchAndHidingStoresNothing)
{
    cargarEn(2);
    operaciones->CambiarEstadoAsiento();
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 2")), 0);
    EXPECT_EQ(NumeroDato(modelo->Dato(1, kColHaber)), 0);
    EXPECT_EQ(modelo->IconoFila(1), QStringLiteral("borrador"));
    // The cursor goes back to the row it was on.
    EXPECT_EQ(modelo->Row(), 2);
    operaciones->CambiarEstadoAsiento();
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 2")), 1);
    EXPECT_TRUE(host->dialogos.infos.empty());

    // An unfinished entry is neither switched nor scheduled.
    conexion->execute(QStringLiteral("UPDATE cceAsientos SET AsiEstado = 2 WHERE AsiID = 5"));
    cargarEn(5);
    operaciones->CambiarEstadoAsiento();
    operaciones->AgendarAsiento(true);
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 5")), 2);
    EXPECT_EQ(documento->agendados, 0);

    const int filas = modelo->Rows();
    operaciones->OcultarAsiento();
    EXPECT_LT(modelo->Rows(), filas);
    for (int f = 1; f < modelo->Rows(); ++f)
        EXPECT_NE(NumeroDato(modelo->Dato(f, kColCuenta)), 5);
    EXPECT_EQ(entero(QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = 5")), 2);
}

TEST_F(OperacionesTest, OpeningBalanceEntryIsOfferedOnlyWhenMissingAndAllowed)
{
    // A registered one exists: nothing is asked.
    operaciones->AsientoSaldosIniciales();
    EXPECT_TRUE(host->dialogos.infos.empty());

    conexion->execute(QStringLiteral("UPDATE cceAsientos SET AsiEstado = 0 WHERE AsiID = 1"));
    documento->derechos = QStringLiteral("M");
    operaciones->AsientoSaldosIniciales();
    EXPECT_TRUE(host->dialogos.infos.empty());

    // Declined: nothing is made.
    documento->derechos = QStringLiteral("AM");
    host->dialogos.respuestas = {7};
    const int antes = entero(QStringLiteral("Select Count(*) From cceAsientos"));
    operaciones->AsientoSaldosIniciales();
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(827));
    EXPECT_EQ(host->dialogos.infos[0].title, QStringLiteral("ATENCIÓN"));
    EXPECT_EQ(entero(QStringLiteral("Select Count(*) From cceAsientos")), antes);
    EXPECT_TRUE(documento->recargados.empty());
}

} // namespace
} // namespace journaldoc::testing
