#include "edicionprueba.h"

#include "docs/journaldoc/eliminacionasientos.h"

namespace journaldoc::testing {
namespace {

common::AsientoLinea guardada(int32_t cuenta, bool debe, double importe)
{
    common::AsientoLinea l;
    l.Cuenta = cuenta;
    l.Debe = debe;
    l.Importe = importe;
    l.ImporteMonedaCuenta = importe;
    return l;
}

// Deleting needs the "E" right and re-reads entries into the real grid.
class EliminacionTest : public RecargaTest {
protected:
    void SetUp() override
    {
        RecargaTest::SetUp();
        doc->derechos = QStringLiteral("AME");
        eliminacion = std::make_unique<EliminacionAsientos>(*host, *modelo, *doc);
    }

    int32_t guardar(int16_t estado, int16_t libro, const std::vector<common::AsientoLinea> &lineas)
    {
        clsAsientos set(*conexion);
        common::AsientoCabecera &c = set.Asiento().Cabecera;
        c.Empresa = 1;
        c.FechaAsiento = vb::DateSerial(2026, 3, 10);
        c.FechaIngreso = vb::Now();
        c.Leyenda = QStringLiteral("Prueba");
        c.Libro = libro;
        c.Usuario = 1;
        c.Estado = estado;
        set.Asiento().Lineas = lineas;
        return set.GrabarAsiento();
    }

    // The grid row of the entry's line in `cuenta`; -1 when none.
    int filaCuenta(int32_t id, int32_t cuenta) const
    {
        for (int r = 1; r < modelo->Rows(); ++r) {
            ClaveRenglon c;
            modelo->LeerClaveLinea(r, c);
            if (NumeroDato(modelo->Dato(r, kColCuenta)) == id && c.cuenta == cuenta)
                return r;
        }
        return -1;
    }

    void eliminar(int fila, bool entero)
    {
        modelo->setRow(fila);
        eliminacion->EliminarAsientoOFila(entero);
    }

    int estado(int32_t id)
    {
        return vb::CInt(
            valor(QStringLiteral("SELECT AsiEstado FROM cceAsientos WHERE AsiID = %1").arg(id)));
    }
    QString cuentas(int32_t id)
    {
        QStringList r;
        auto rs = conexion->openResultset(
            QStringLiteral(
                "SELECT ACuCuenta FROM cceAsientoCuenta WHERE ACuIDAsiento = %1 ORDER BY ACuOrden")
                .arg(id));
        for (; !rs->eof(); rs->moveNext())
            r << vb::CStr(rs->value(0));
        return r.join(QLatin1Char(','));
    }
    QStringList mensajes() const
    {
        QStringList r;
        for (const auto &c : host->dialogos.infos)
            r << c.prompt;
        return r;
    }

    std::unique_ptr<EliminacionAsientos> eliminacion;
};

TEST_F(EliminacionTest, TheStateAnEntryKeepsOnceALineIsGone)
{
    struct Caso {
        const char *nombre;
        int16_t estado;
        std::vector<common::AsientoLinea> lineas;
        int32_t borrada;
        int16_t esperado;
    };
    const Caso casos[] = {
        // Credit 130 against debit 100: the 30 credit line is the difference.
        {"balances",
         2,
         {guardada(2, true, 100), guardada(3, false, 100), guardada(9, false, 30)},
         9,
         0},
        {"stays incomplete",
         2,
         {guardada(2, true, 100), guardada(3, false, 100), guardada(9, false, 30)},
         3,
         2},
        {"normal loses an amount",
         1,
         {guardada(2, true, 100), guardada(3, false, 60), guardada(9, false, 40)},
         9,
         2},
        {"draft loses an amount",
         0,
         {guardada(2, true, 100), guardada(3, false, 60), guardada(9, false, 40)},
         3,
         2},
        {"line without amount",
         1,
         {guardada(2, true, 100), guardada(3, false, 100), guardada(9, false, 0)},
         9,
         1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        host->dialogos.infos.clear();
        const int32_t id = guardar(c.estado, 1, c.lineas);
        ASSERT_GT(id, 0);
        const QString antes = vb::CStr(valor(
            QStringLiteral("SELECT AsiFechaModificado FROM cceAsientos WHERE AsiID = %1").arg(id)));
        mostrar(QString::number(id));
        eliminar(filaCuenta(id, c.borrada), false);

        EXPECT_EQ(mensajes(), QStringList{host->Texto(805)});
        EXPECT_EQ(estado(id), c.esperado);
        EXPECT_FALSE(cuentas(id).split(',').contains(QString::number(c.borrada)));
        EXPECT_NE(vb::CStr(valor(
                      QStringLiteral("SELECT AsiFechaModificado FROM cceAsientos WHERE AsiID = %1")
                          .arg(id))),
                  antes);
        // The grid shows the stored entry again: its new state and stamp, the line gone.
        const int cabezal = modelo->Row();
        EXPECT_TRUE(modelo->EsFilaCabezal(cabezal));
        EXPECT_EQ(NumeroDato(modelo->Dato(cabezal, kColHaber)), c.esperado);
        EXPECT_EQ(filaCuenta(id, c.borrada), -1);
        EXPECT_EQ(modelo->Actual().id, 0);
        EXPECT_TRUE(modelo->CambioFilaActivo());
        EXPECT_EQ(doc->foco, FocoEdicion::Grilla);
    }
    EXPECT_TRUE(host->dialogos.errores.empty());
}

TEST_F(EliminacionTest, AnOnlyLineTakesTheWholeEntryToTheBinEvenInASystemBook)
{
    // A summary entry of one line (shown with its difference row) and one of two lines.
    const int32_t unica = guardar(2, 5, {guardada(2, true, 100)});
    const int32_t doble = guardar(1, 5, {guardada(2, true, 100), guardada(3, false, 100)});
    mostrar(QStringLiteral("%1,%2").arg(unica).arg(doble));

    // A line of a system book's entry stays.
    eliminar(filaCuenta(doble, 3), false);
    EXPECT_EQ(mensajes(), QStringList{host->Texto(817)});
    EXPECT_EQ(cuentas(doble), "2,3");

    // No to the whole-entry question keeps it.
    host->dialogos.infos.clear();
    host->dialogos.respuestas = {7};
    eliminar(filaCuenta(unica, 2), false);
    EXPECT_EQ(mensajes(), QStringList{host->Texto(804)});
    EXPECT_EQ(estado(unica), 2);

    eliminar(filaCuenta(unica, 2), false);
    EXPECT_EQ(estado(unica), 9);
    EXPECT_EQ(modelo->PrimeraFilaAsiento(filaCuenta(doble, 2)), 1);
    EXPECT_EQ(filaCuenta(unica, 2), -1);

    // The whole summary entry may go.
    eliminar(filaCuenta(doble, 3), true);
    EXPECT_EQ(estado(doble), 9);
    EXPECT_EQ(modelo->Rows(), 2); // titles and the new-entry row
    EXPECT_TRUE(host->dialogos.errores.empty());
}

TEST_F(EliminacionTest, TheOpeningBalanceEntryKeepsItsLinesOnceLaterWorkDependsOnIt)
{
    // The demo's opening-balance entry, then an exchange-difference entry dated after it.
    const int32_t apertura = vb::CLng(valor(
        QStringLiteral("SELECT MIN(AsiID) FROM cceAsientos WHERE AsiTipo = 4 AND AsiEstado = 1")));
    const QString lineas = cuentas(apertura);
    guardar(1, 6, {guardada(4, true, 10), guardada(11, false, 10)});
    mostrar(QString::number(apertura));
    const int fila = filaCuenta(apertura, 2);
    eliminar(fila, false);
    EXPECT_EQ(mensajes(), QStringList{host->Texto(829)});

    host->dialogos.infos.clear();
    guardar(1, 3, {guardada(9, true, 10), guardada(11, false, 10)});
    eliminar(fila, false);
    EXPECT_EQ(mensajes(), QStringList{host->Texto(826)});
    EXPECT_EQ(cuentas(apertura), lineas);
}

TEST_F(EliminacionTest, ChangesMadeElsewhereAreShownAndNotOverwritten)
{
    const int32_t id
        = guardar(1, 1, {guardada(2, true, 100), guardada(3, false, 60), guardada(9, false, 40)});
    mostrar(QString::number(id));
    const int fila = filaCuenta(id, 9);

    // Another workstation saves the entry: the delete is refused and the stored legend shown.
    {
        clsAsientos otro(*conexion);
        otro.Cargar(id);
        otro.Asiento().Cabecera.Leyenda = QStringLiteral("Otra");
        ASSERT_GT(otro.GrabarCabezal(), 0);
    }
    eliminar(fila, false);
    EXPECT_EQ(mensajes(), (QStringList{host->Texto(805), host->Texto(820)}));
    EXPECT_EQ(cuentas(id), "2,3,9");
    EXPECT_TRUE(modelo->Texto(modelo->Row(), kColHaberCuenta).endsWith(QStringLiteral("Otra")));

    // A row whose line is no longer stored as shown stores nothing, not even a new stamp.
    conexion->execute(
        QStringLiteral("UPDATE cceAsientoCuenta SET ACuCuenta = 5 WHERE ACuIDAsiento = %1 AND "
                       "ACuCuenta = 9")
            .arg(id));
    const QString sello = vb::CStr(valor(
        QStringLiteral("SELECT AsiFechaModificado FROM cceAsientos WHERE AsiID = %1").arg(id)));
    eliminar(filaCuenta(id, 9), false);
    EXPECT_EQ(cuentas(id), "2,3,5");
    EXPECT_EQ(estado(id), 1);
    EXPECT_EQ(
        vb::CStr(valor(
            QStringLiteral("SELECT AsiFechaModificado FROM cceAsientos WHERE AsiID = %1").arg(id))),
        sello);
    EXPECT_GT(filaCuenta(id, 5), 0);

    // The recycle bin refuses an entry with an account closed at its date.
    host->dialogos.infos.clear();
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20261231' WHERE CueID = 3"));
    eliminar(filaCuenta(id, 2), true);
    EXPECT_EQ(mensajes(), (QStringList{host->Texto(804), host->Texto(812)}));
    EXPECT_EQ(estado(id), 1);
    EXPECT_TRUE(host->dialogos.errores.empty());
}

// The library's answer naming more entries than the one sent.
class PapeleraVarios : public clsAsientos {
public:
    using clsAsientos::clsAsientos;
    QString EnviarAPapelera(int32_t, int16_t, vb::Date) override { return respuesta; }
    static inline QString respuesta;
};

// The delete meets another workstation's write: a retry once the other is done deletes the line
// or sends the entry to the bin without asking to confirm again; Cancel keeps the entry with no
// further box.
TEST_F(EliminacionTest, ABusyDatabaseOffersToTryTheDeleteAgain)
{
    const int32_t id
        = guardar(1, 1, {guardada(2, true, 5), guardada(3, false, 5), guardada(9, false, 0)});
    mostrar(QString::number(id));
    {
        PuestoOcupado otro(*conexion, host->dialogos);
        host->dialogos.respuestas = {6, 4}; // Yes to the question, Retry
        eliminar(filaCuenta(id, 9), false);
        EXPECT_EQ(otro.preguntas, 1);
        EXPECT_TRUE(host->dialogos.infos.back().prompt.contains(
            QStringLiteral("no se pudo guardar la eliminación de la fila del asiento.\r\n")));
        EXPECT_EQ(cuentas(id), "2,3");
    }
    host->dialogos.infos.clear();
    {
        PuestoOcupado otro(*conexion, host->dialogos);
        host->dialogos.respuestas = {6, 2}; // Yes to the question, Cancel
        eliminar(filaCuenta(id, 2), true);
        EXPECT_EQ(otro.preguntas, 1);
        EXPECT_EQ(estado(id), 1);
        EXPECT_GT(filaCuenta(id, 2), 0);
    }
    host->dialogos.infos.clear();
    PuestoOcupado otro(*conexion, host->dialogos);
    host->dialogos.respuestas = {6, 4}; // Yes to the question, Retry
    eliminar(filaCuenta(id, 2), true);
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_EQ(mensajes()[0], host->Texto(804));
    EXPECT_TRUE(mensajes()[1].contains(
        QStringLiteral("no se pudo guardar la eliminación del asiento.\r\n")));
    EXPECT_TRUE(host->dialogos.errores.empty());
    EXPECT_EQ(estado(id), 9);
    EXPECT_EQ(filaCuenta(id, 2), -1);
}

TEST_F(EliminacionTest, EveryEntryTheBinReportsLeavesTheGrid)
{
    const int32_t a = guardar(1, 1, {guardada(2, true, 1), guardada(3, false, 1)});
    const int32_t b = guardar(1, 1, {guardada(2, true, 2), guardada(3, false, 2)});
    const int32_t c = guardar(1, 1, {guardada(2, true, 3), guardada(3, false, 3)});
    mostrar(QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c));
    PapeleraVarios::respuesta = QStringLiteral("%1,0,%2").arg(a).arg(c);
    host->fabrica = [](db::Connection &cx) { return std::make_unique<PapeleraVarios>(cx); };

    // Without the right nothing is asked.
    doc->derechos = QStringLiteral("AM");
    eliminar(filaCuenta(a, 2), true);
    EXPECT_TRUE(host->dialogos.infos.empty());

    doc->derechos = QStringLiteral("E");
    eliminar(filaCuenta(a, 2), true);
    EXPECT_EQ(filaCuenta(a, 2), -1);
    EXPECT_EQ(filaCuenta(c, 2), -1);
    EXPECT_GT(filaCuenta(b, 2), 0);
}

} // namespace
} // namespace journaldoc::testing
