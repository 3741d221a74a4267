// The posting of imported entries on a fake journal-entry library: grouping, netting, states,
// unreadable cells and a run that stops and is repeated.
#include "../contabilizacion.h"
#include "../importes.h"

#include "common/asientos.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>

namespace bulkimport {
namespace {

// What the fake library stored: one text per entry, "state|legend|account side amount, ...".
struct Almacen {
    // Entries move here from pendientes only when CommitTrans succeeds; the tests compare it
    // against the texts they expect.
    std::vector<QString> guardados;
    // Entries saved since the last BeginTrans, commit or rollback; VolverAlPunto cuts it back to
    // the savepoint's length.
    std::vector<QString> pendientes;
    int fallarEnGrabacion = 0; // the n-th save fails (1-based); 0 never
    // Counts every GrabarAsiento call, including the one that throws; it is incremented before the
    // comparison, so the first call counts as 1.
    int grabaciones = 0;
    int fallarEnConfirmacion = 0; // the n-th commit fails (1-based); 0 never
    int confirmaciones = 0;
    // HayCuentasCerradas reports a closed period for dates on or before this one; when it is
    // unset, no date is closed.
    std::optional<vb::Date> cerradaDesde;
};

// Each saved entry becomes one text, "state|legend|ISO date|book|lines", in Almacen::pendientes,
// so the tests can check what was posted without a real library.
class AsientosFalsos : public common::Asientos {
public:
    explicit AsientosFalsos(Almacen &a) : m_almacen(a) {}
    // Hands out its own AsientoDatos so the code under test fills in the header and lines that
    // GrabarAsiento then reads back.
    common::AsientoDatos &Asiento() override { return m_asiento; }
    void Cargar(int32_t) override {}
    int32_t GrabarAsiento() override
    {
        // With fallarEnGrabacion = 2, the first save goes through and the second throws before
        // anything reaches pendientes; later calls count 3, 4 and so on, so they never fail again.
        if (++m_almacen.grabaciones == m_almacen.fallarEnGrabacion)
            throw vb::Error(40000, QStringLiteral("falla"));
        // Each line is written as "account side amount/account-currency amount"; a debit of 100 on
        // account 11 in the accounting currency gives "11 D 100/100".
        QStringList lineas;
        for (const common::AsientoLinea &l : m_asiento.Lineas)
            lineas << QStringLiteral("%1 %2 %3/%4")
                          .arg(l.Cuenta)
                          .arg(l.Debe ? "D" : "H")
                          .arg(l.Importe)
                          .arg(l.ImporteMonedaCuenta);
        const common::AsientoCabecera &c = m_asiento.Cabecera;
        m_almacen.pendientes.push_back(QStringLiteral("%1|%2|%3|%4|%5")
                                           .arg(c.Estado)
                                           .arg(c.Leyenda)
                                           .arg(vb::toQDate(c.FechaAsiento).toString(Qt::ISODate))
                                           .arg(c.Libro)
                                           .arg(lineas.join(QStringLiteral(", "))));
        // The id returned is always 1 and no test checks it.
        return 1;
    }
    int32_t GrabarSaldosIniciales() override { return 0; }
    int32_t GrabarCabezal() override { return 0; }
    bool HayCuentasCerradas(vb::Date fecha) override
    {
        // With cerradaDesde = 2006-01-31, 2006-01-15 is closed and 2006-02-01 is not; the dates
        // are compared by serial.
        return m_almacen.cerradaDesde && fecha.serial <= m_almacen.cerradaDesde->serial;
    }
    bool HayCuentasCerradasEn(vb::Date, const QString &) override { return false; }
    QString EnviarAPapelera(int32_t, int16_t, vb::Date) override { return {}; }
    uint8_t HayDiferenciasCambioPosteriores(vb::Date, int32_t, int32_t, int16_t) override
    {
        return 0;
    }
    void EliminarAsiento(int32_t) override {}

private:
    Almacen &m_almacen;
    common::AsientoDatos m_asiento;
};

// Models one transaction over Almacen::pendientes. Begin and rollback discard the pending entries,
// and commit appends them to guardados. A savepoint records how many were pending, so returning to
// it drops only the entries saved after it.
class TransaccionesFalsas : public Transacciones {
public:
    explicit TransaccionesFalsas(Almacen &a) : m_almacen(a) {}
    // Entries saved before a BeginTrans are dropped without being committed.
    void BeginTrans() override { m_almacen.pendientes.clear(); }
    void CommitTrans() override
    {
        // The throw comes before the append, so a failed commit leaves guardados unchanged and its
        // entries stay pending until the next begin or rollback clears them.
        if (++m_almacen.confirmaciones == m_almacen.fallarEnConfirmacion)
            throw vb::Error(40001, QStringLiteral("disco lleno"));
        m_almacen.guardados.insert(m_almacen.guardados.end(), m_almacen.pendientes.begin(),
                                   m_almacen.pendientes.end());
        m_almacen.pendientes.clear();
    }
    void RollbackTrans() override { m_almacen.pendientes.clear(); }
    // Holds a single level: a second savepoint overwrites the first.
    void PuntoDeGuardado() override { m_punto = m_almacen.pendientes.size(); }
    void LiberarPunto() override {}
    void VolverAlPunto() override { m_almacen.pendientes.resize(m_punto); }

private:
    Almacen &m_almacen;
    std::size_t m_punto = 0;
};

// Sets the Spanish regional settings before any test runs, so amounts are read with a decimal
// comma and a thousands point.
class Regional : public ::testing::Environment {
public:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};
// Registered during static initialisation; gtest takes ownership of the environment.
const auto *const regional = ::testing::AddGlobalTestEnvironment(new Regional);

// Rows in the standard layout: date; account id (0 unknown); text; D/H; amount; foreign amount.
FilaImportada fila(const char *fecha, int32_t cuenta, const char *tipo, const char *importe,
                   const char *texto = "Leyenda", const char *me = "", int16_t moneda = 1)
{
    // Fields follow the column numbers that estandar gives the roles, counted from 1, so column 1
    // is campos[0]. cuenta and monedaCuenta are set directly on the row, and the account text in
    // campos[1] is only read by validation.
    FilaImportada f;
    f.campos = QStringList{QString::fromUtf8(fecha),
                           QString::number(cuenta),
                           QString::fromUtf8(texto),
                           QString::fromUtf8(tipo),
                           QString::fromUtf8(importe),
                           QString::fromUtf8(me)};
    f.cuenta = cuenta;
    f.monedaCuenta = moneda;
    return f;
}

// The layout fila writes. The titles the tests pass to ValidarDatos keep an empty entry at index
// 0, so column n reports its title as titulos[n]: for example, column 5, the amount, reports
// "Monto1".
ParametrosImportacion estandar()
{
    ParametrosImportacion p;
    p.roles.asignar(Fecha, 1);
    p.roles.asignar(Cuenta, 2);
    p.roles.asignar(Leyenda, 3);
    p.roles.asignar(TipoDH, 4);
    p.roles.asignar(ValorDH, 5);
    p.roles.asignar(MonedaExtranjera, 6);
    p.formato.setFormato(QStringLiteral("YYYYMMDD"));
    p.valorDebe = QStringLiteral("D");
    p.empresa = 1;
    p.usuario = 5;
    p.libro = 1;
    p.monedaContable = 1;
    p.anioActual = 2026;
    return p;
}

// The rows of one case, the texts it must store, and for each entry the row where it starts and
// the result it must have.
struct Caso {
    const char *nombre;
    std::vector<FilaImportada> filas;
    std::vector<QString> guardados;
    std::vector<std::pair<int, ResultadoAsiento>> asientos; // first row and outcome of each entry
};

class ContabilizacionTabla : public ::testing::TestWithParam<Caso> {};

// Every case closes the accounts up to 2006-01-31 and runs from row 0; tramos are compared as
// (desde, resultado) pairs.
TEST_P(ContabilizacionTabla, Asientos)
{
    const Caso &caso = GetParam();
    Almacen almacen;
    almacen.cerradaDesde = vb::DateSerial(2006, 1, 31);
    TransaccionesFalsas transacciones(almacen);
    std::vector<FilaImportada> filas = caso.filas;
    const ParametrosImportacion p = estandar();
    Contabilizador c(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    ResumenImportacion resumen;
    c.EjecutarImportacion(0, resumen);
    std::vector<std::pair<int, ResultadoAsiento>> asientos;
    for (const auto &t : resumen.tramos)
        asientos.emplace_back(t.desde, t.resultado);
    EXPECT_EQ(asientos, caso.asientos);
    EXPECT_EQ(almacen.guardados, caso.guardados);
}

// In the stored texts, state 1 goes with kNormal, 2 with kInconcluso and 0 with kBorrador. Neteo
// shows how one account's rows combine: D 100 and H 30 become D 70, which balances 12 H 70. When
// the sides flip, or the net is zero, the entry is left inconclusive. A date cell with a trailing
// blank starts a new entry. The lowercase "d" still counts as a debit. An account in currency 2
// gets the foreign amount in its second figure.
INSTANTIATE_TEST_SUITE_P(
    Importacion, ContabilizacionTabla,
    ::testing::Values(
        Caso{"Balanceado",
             {fila("20060201", 11, "D", "100", "Venta"), fila("20060201", 12, "H", "100")},
             {"1|Venta|2006-02-01|1|11 D 100/100, 12 H 100/100"},
             {{0, kNormal}}},
        Caso{"TresLineas",
             {fila("20060201", 11, "D", "100"), fila("20060201", 12, "H", "60"),
              fila("20060201", 13, "H", "40")},
             {"1|Leyenda|2006-02-01|1|11 D 100/100, 12 H 60/60, 13 H 40/40"},
             {{0, kNormal}}},
        Caso{"DebeDespuesDeHaberEmpiezaOtro",
             {fila("20060201", 11, "D", "100", "Uno"), fila("20060201", 12, "H", "100"),
              fila("20060201", 13, "d", "50", "Dos"), fila("20060201", 14, "H", "50")},
             {"1|Uno|2006-02-01|1|11 D 100/100, 12 H 100/100",
              "1|Dos|2006-02-01|1|13 D 50/50, 14 H 50/50"},
             {{0, kNormal}, {2, kNormal}}},
        Caso{"Neteo",
             {fila("20060201", 11, "D", "100"), fila("20060201", 11, "H", "30"),
              fila("20060201", 12, "H", "70")},
             {"1|Leyenda|2006-02-01|1|11 D 70/70, 12 H 70/70"},
             {{0, kNormal}}},
        Caso{"NeteoCambiaDeLado",
             {fila("20060201", 11, "D", "30"), fila("20060201", 11, "H", "100")},
             {"2|Leyenda|2006-02-01|1|11 H 70/70"},
             {{0, kInconcluso}}},
        Caso{"NeteoACero",
             {fila("20060201", 11, "D", "50"), fila("20060201", 11, "H", "50")},
             {"2|Leyenda|2006-02-01|1|11 D 0/0"},
             {{0, kInconcluso}}},
        Caso{"CasiBalanceado",
             {fila("20060201", 11, "D", "100,00"), fila("20060201", 12, "H", "99,9999")},
             {"2|Leyenda|2006-02-01|1|11 D 100/100, 12 H 99.9999/99.9999"},
             {{0, kInconcluso}}},
        Caso{"NuevaFecha",
             {fila("20060201", 11, "D", "10"), fila("20060202", 12, "H", "10")},
             {"2|Leyenda|2006-02-01|1|11 D 10/10", "2|Leyenda|2006-02-02|1|12 H 10/10"},
             {{0, kInconcluso}, {1, kInconcluso}}},
        Caso{"FechaConBlanco",
             {fila("20060201", 11, "D", "10"), fila("20060201 ", 12, "H", "10")},
             {"2|Leyenda|2006-02-01|1|11 D 10/10", "2|Leyenda|2006-02-01|1|12 H 10/10"},
             {{0, kInconcluso}, {1, kInconcluso}}},
        Caso{"FechaCerradaEsBorrador",
             {fila("20060115", 11, "D", "10"), fila("20060115", 12, "H", "10")},
             {"0|Leyenda|2006-01-15|1|11 D 10/10, 12 H 10/10"},
             {{0, kBorrador}}},
        Caso{"MonedaExtranjera",
             {fila("20060201", 11, "D", "60000", "Venta", "1500", 2),
              fila("20060201", 12, "H", "60000", "", "1500", 1),
              fila("20060201", 13, "H", "0", "", "texto", 2)},
             {"1|Venta|2006-02-01|1|11 D 60000/1500, 12 H 60000/60000, 13 H 0/0"},
             {{0, kNormal}}},
        Caso{"AsientoEnLaUltimaFila",
             {fila("20060201", 11, "D", "10"), fila("20060201", 12, "H", "10"),
              fila("20060203", 11, "D", "5")},
             {"1|Leyenda|2006-02-01|1|11 D 10/10, 12 H 10/10", "2|Leyenda|2006-02-03|1|11 D 5/5"},
             {{0, kNormal}, {2, kInconcluso}}},
        Caso{"FilasSinFechaSeSaltean",
             {fila("", 0, "", ""), fila("20060201", 11, "D", "1"), fila("20060201", 12, "H", "1")},
             {"1|Leyenda|2006-02-01|1|11 D 1/1, 12 H 1/1"},
             {{1, kNormal}}}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nombre); });

// ValidarDatos reports each cell's row counted from 1, its column title and its raw text; "1O"
// holds a letter O. Row 4 is reported twice, once for its date and once for its account.
TEST(Contabilizacion, UnreadableCellsAreListedAndTheirEntriesNotStored)
{
    Almacen almacen;
    TransaccionesFalsas transacciones(almacen);
    std::vector<FilaImportada> filas{
        fila("20060201", 11, "D", "10"), fila("20060201", 12, "H", "1O"),
        fila("2006020x", 11, "D", "5"),  fila("2006020x", 0, "H", "5"),
        fila("", 12, "H", "7"),          fila("20060203", 11, "D", "3"),
        fila("20060203", 12, "H", "3")};
    // Makes the account text unreadable while the row's cuenta stays 0.
    filas[3].campos[1] = QStringLiteral("9.9.9");
    const ParametrosImportacion p = estandar();
    const QStringList titulos{"", "Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
    const std::vector<CeldaIlegible> celdas = ValidarDatos(filas, 0, p, titulos);
    QStringList texto;
    for (const CeldaIlegible &c : celdas)
        texto << QStringLiteral("%1 %2 %3").arg(c.fila).arg(c.columna, c.valor);
    EXPECT_EQ(texto, (QStringList{"2 Monto1 1O", "3 Fecha 2006020x", "4 Fecha 2006020x",
                                  "4 Cuenta 9.9.9", "5 Fecha "}));

    Contabilizador c(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    std::vector<int> malas;
    for (const CeldaIlegible &celda : celdas)
        malas.push_back(celda.fila - 1);
    c.setFilasIlegibles(malas);
    ResumenImportacion resumen;
    c.EjecutarImportacion(0, resumen);
    // Only the entry dated 2006-02-03 is stored; the two entries that contain unreadable cells are
    // counted as not imported.
    EXPECT_EQ(resumen.noImportados, 2);
    EXPECT_EQ(resumen.exito, 1);
    EXPECT_EQ(almacen.guardados, std::vector<QString>{"1|Leyenda|2006-02-03|1|11 D 3/3, 12 H 3/3"});
}

TEST(Contabilizacion, AFailedSaveLosesOnlyItsEntryAndASecondRunPostsNothingTwice)
{
    Almacen almacen;
    // The second entry, 2006-02-02, fails; the first and third are stored.
    almacen.fallarEnGrabacion = 2;
    TransaccionesFalsas transacciones(almacen);
    std::vector<FilaImportada> filas{
        fila("20060201", 11, "D", "1"), fila("20060201", 12, "H", "1"),
        fila("20060202", 11, "D", "2"), fila("20060202", 12, "H", "2"),
        fila("20060203", 11, "D", "3"), fila("20060203", 12, "H", "3")};
    const ParametrosImportacion p = estandar();
    Contabilizador c(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    ResumenImportacion resumen;
    c.EjecutarImportacion(0, resumen);
    EXPECT_EQ(resumen.total, 2);
    EXPECT_EQ(resumen.noImportados, 1);
    ASSERT_EQ(almacen.guardados.size(), 2u);

    // The same Contabilizador and the same summary are used again; total is 1 rather than 3, so
    // each run sets the count rather than adding to it, and rows imported in the first run are not
    // posted again.
    c.EjecutarImportacion(0, resumen);
    EXPECT_EQ(resumen.total, 1) << "only the entry that failed is posted again";
    ASSERT_EQ(almacen.guardados.size(), 3u);
    EXPECT_TRUE(almacen.guardados.back().contains("2006-02-02"));
}

// scaled holds the amount times 10,000: "1000,5" gives 10'005'000. The point groups thousands only
// in groups of three, so "100.004" is 100004 and "1.00" is rejected. The largest accepted value is
// the int64 maximum, 922.337.203.685.477,5807.
TEST(Importes, AmountsAsTheRegionalSettingsWriteThem)
{
    // Spanish settings: decimal comma, thousands point in groups of three.
    const struct {
        const char *texto;
        std::optional<int64_t> escalado;
    } casos[] = {{"1000,5", 10'005'000},
                 {"1.000,50", 10'005'000},
                 {"100.004", 1'000'040'000},
                 {"0,005", 50},
                 {",5", 5'000},
                 {" 7 ", 70'000},
                 {"922.337.203.685.477,5807", std::numeric_limits<int64_t>::max()},
                 {"1000.50", std::nullopt},
                 {"12.5.3", std::nullopt},
                 {"1.00", std::nullopt},
                 {"1e308", std::nullopt},
                 {"-100", std::nullopt},
                 {"+5", std::nullopt},
                 {"NaN", std::nullopt},
                 {"Infinity", std::nullopt},
                 {"922337203685478", std::nullopt},
                 {"922.337.203.685.477,5808", std::nullopt},
                 {"99999999999999999999", std::nullopt},
                 {",", std::nullopt},
                 {"", std::nullopt}};
    for (const auto &c : casos) {
        const std::optional<vb::Currency> valor = LeerImporte(QString::fromUtf8(c.texto));
        ASSERT_EQ(valor.has_value(), c.escalado.has_value()) << c.texto;
        if (valor)
            EXPECT_EQ(valor->scaled, *c.escalado) << c.texto;
    }
    // The two extra arguments set the decimal point and the thousands comma; under them, the
    // Spanish form "1000,50" no longer reads.
    EXPECT_EQ(LeerImporte(QStringLiteral("1,000.50"), u'.', u',')->scaled, 10'005'000);
    EXPECT_FALSE(LeerImporte(QStringLiteral("1000,50"), u'.', u','));

    // SumarImporte reports overflow by returning false and leaves the total as it was.
    vb::Currency total{std::numeric_limits<int64_t>::max() - 1};
    EXPECT_FALSE(SumarImporte(total, vb::Currency{2}));
    EXPECT_EQ(total.scaled, std::numeric_limits<int64_t>::max() - 1) << "left as it was";
    // EsTexto accepts non-ASCII letters, symbols and tabs, but rejects NUL and ESC.
    EXPECT_TRUE(EsTexto(QStringLiteral("Cañería ñandú €\tcon tabulador")));
    EXPECT_FALSE(EsTexto(QStringLiteral("nul") + QChar(0) + QStringLiteral("aqui")));
    EXPECT_FALSE(EsTexto(QStringLiteral("esc\x1b[31m")));
}

TEST(Contabilizacion, AmountsAndSumsPastTheMoneyTypeOrNegativeAreListedAndNothingIsStored)
{
    Almacen almacen;
    TransaccionesFalsas transacciones(almacen);
    // Each debit is 900 trillion; together they pass the int64 limit of about 922 trillion, so
    // only the second debit, row 2, is reported, where the sum overflows.
    std::vector<FilaImportada> filas{
        // Two debits that together pass the money type, against two credits.
        fila("20260301", 11, "D", "900.000.000.000.000"),
        fila("20260301", 11, "D", "900.000.000.000.000"),
        fila("20260301", 12, "H", "900.000.000.000.000"),
        fila("20260301", 12, "H", "900.000.000.000.000"),
        fila("20260302", 11, "D", "-100"), fila("20260302", 12, "H", "-100"),
        fila("20260303", 11, "D", "1000.50"), fila("20260303", 12, "H", "1000.50"),
        fila("20260304", 11, "D", "1e308"), fila("20260304", 12, "H", "1e308", "Text\x1b")};
    const ParametrosImportacion p = estandar();
    const QStringList titulos{"", "Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
    const std::vector<CeldaIlegible> celdas = ValidarDatos(filas, 0, p, titulos);
    QStringList texto;
    std::vector<int> malas;
    for (const CeldaIlegible &c : celdas) {
        texto << QStringLiteral("%1 %2 %3").arg(c.fila).arg(c.columna, c.valor);
        malas.push_back(c.fila - 1);
    }
    EXPECT_EQ(texto, (QStringList{"2 Monto1 900.000.000.000.000", "5 Monto1 -100",
                                  "6 Monto1 -100", "7 Monto1 1000.50", "8 Monto1 1000.50",
                                  "9 Monto1 1e308", "10 Monto1 1e308", "10 Concepto Text\x1b"}));
    Contabilizador c(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    c.setFilasIlegibles(malas);
    ResumenImportacion resumen;
    c.EjecutarImportacion(0, resumen);
    // All four entries hold a listed row, so none is posted and the store stays empty.
    EXPECT_EQ(resumen.total, 0);
    EXPECT_EQ(resumen.noImportados, 4);
    EXPECT_TRUE(almacen.guardados.empty());
}

TEST(Contabilizacion, ARowWithAnUnreadableDateKeepsItsEntryWholeAndUnstored)
{
    Almacen almacen;
    TransaccionesFalsas transacciones(almacen);
    std::vector<FilaImportada> filas{fila("15/01/2026", 11, "D", "10"),
                                     fila("32/13/2026", 12, "H", "10"),
                                     fila("16/01/2026", 11, "D", "5"),
                                     fila("16/01/2026", 12, "H", "5")};
    ParametrosImportacion p = estandar();
    // With this format, "32/13/2026" has neither a valid day nor a valid month.
    p.formato.setFormato(QStringLiteral("DD/MM/YYYY"));
    const QStringList titulos{"", "Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
    const std::vector<CeldaIlegible> celdas = ValidarDatos(filas, 0, p, titulos);
    ASSERT_EQ(celdas.size(), 1u);
    EXPECT_EQ(celdas[0].fila, 2);
    EXPECT_EQ(celdas[0].columna, QStringLiteral("Fecha"));
    Contabilizador c(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    // The bad date sits on 0-based row 1, which is the 1-based row 2 reported above.
    c.setFilasIlegibles({1});
    ResumenImportacion resumen;
    c.EjecutarImportacion(0, resumen);
    ASSERT_EQ(resumen.tramos.size(), 2u);
    // hasta is one past the entry's last row: the tramo covers rows 0 and 1.
    EXPECT_EQ(resumen.tramos[0].hasta, 2) << "the bad date stays in the entry it follows";
    EXPECT_EQ(resumen.tramos[0].resultado, kNoImportado);
    EXPECT_EQ(almacen.guardados,
              std::vector<QString>{"1|Leyenda|2026-01-16|1|11 D 5/5, 12 H 5/5"});

    // On the entry's first row the bad date cannot tell where the entry ends: the sides do, and
    // its credit with another date is not stored as an entry of its own.
    almacen.guardados.clear();
    // Here the bad date opens the second entry, and the credit dated 17/01 balances it.
    filas = {fila("15/01/2026", 11, "D", "10"), fila("15/01/2026", 12, "H", "10"),
             fila("32/13/2026", 11, "D", "30"), fila("17/01/2026", 12, "H", "30"),
             fila("18/01/2026", 11, "D", "5"),  fila("18/01/2026", 12, "H", "5")};
    ASSERT_EQ(ValidarDatos(filas, 0, p, titulos).size(), 1u);
    Contabilizador primera(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    primera.setFilasIlegibles({2});
    primera.EjecutarImportacion(0, resumen);
    ASSERT_EQ(resumen.tramos.size(), 3u);
    EXPECT_EQ(resumen.tramos[1].desde, 2);
    // Rows 2 and 3 stay one not-imported entry instead of leaving a one-sided credit; inconclusos
    // is 0 because no such credit is stored.
    EXPECT_EQ(resumen.tramos[1].hasta, 4) << "the credit stays with the debit whose date is bad";
    EXPECT_EQ(resumen.tramos[1].resultado, kNoImportado);
    EXPECT_EQ(resumen.exito, 2);
    EXPECT_EQ(resumen.inconclusos, 0);
}

// A register kept in memory: the notes written, and what the database is said to hold.
class RegistroFalso : public RegistroImportacion {
public:
    QHash<QString, int> AsientosGrabados() override { return grabados; }
    int Grabados(const QString &huella) override { return grabados.value(huella); }
    void Anotar(const QString &huella, int32_t) override { notas.push_back(huella); }
    QHash<QString, int> grabados;
    std::vector<QString> notas;
};

TEST(Contabilizacion, EntriesCommitInGroupsEachAllOrNothingAndStoredOnlyOnceCommitted)
{
    Almacen almacen;
    TransaccionesFalsas transacciones(almacen);
    std::vector<FilaImportada> filas;
    // Two full groups plus 50 entries, one entry per day, each entry a debit row and a credit row.
    const int asientos = Contabilizador::kAsientosPorGrupo * 2 + 50;
    for (int i = 0; i < asientos; ++i) {
        const QByteArray fecha = QDate(2026, 1, 1).addDays(i).toString("yyyyMMdd").toLatin1();
        filas.push_back(fila(fecha.constData(), 11, "D", "1"));
        filas.push_back(fila(fecha.constData(), 12, "H", "1"));
    }
    almacen.fallarEnGrabacion = 3;   // one entry of the first group fails alone
    almacen.fallarEnConfirmacion = 2; // the second group cannot be committed
    const ParametrosImportacion p = estandar();
    RegistroFalso registro;
    Contabilizador c(
        filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
    c.setRegistro(&registro);
    ResumenImportacion resumen;
    // The commit error of the second group propagates out of the run, so the third group is never
    // attempted.
    EXPECT_THROW(c.EjecutarImportacion(0, resumen), vb::Error);
    const int primerGrupo = Contabilizador::kAsientosPorGrupo;
    // The first group commits kAsientosPorGrupo entries although its third entry failed, so it
    // tried one entry more; 2 * (primerGrupo + 1) is the first row of an entry in the group that
    // did not commit.
    EXPECT_EQ(int(almacen.guardados.size()), primerGrupo);
    EXPECT_EQ(resumen.total, primerGrupo) << "the group that failed to commit counts nothing";
    // The one entry that failed alone plus the whole group whose commit failed.
    EXPECT_EQ(resumen.noImportados, 1 + primerGrupo);
    EXPECT_TRUE(filas[0].importada);
    EXPECT_FALSE(filas[4].importada) << "the entry undone alone";
    EXPECT_FALSE(filas[2 * (primerGrupo + 1)].importada) << "the group that did not commit";

    // The entries the register holds are skipped by a second run: say the database kept the
    // first group's notes.
    for (int i = 0; i < primerGrupo; ++i)
        ++registro.grabados[registro.notas[i]];
    // With the row marks cleared, only the register can tell which entries to skip.
    for (FilaImportada &f : filas)
        f.importada = false; // the grid rebuilt by Previous and Next
    almacen.guardados.clear();
    // Reads the register before the run so the entries it holds are counted as already stored and
    // skipped.
    c.MarcarGrabados(0);
    c.EjecutarImportacion(0, resumen);
    EXPECT_EQ(resumen.yaGrabados, primerGrupo);
    EXPECT_EQ(resumen.total, asientos - primerGrupo);
    EXPECT_EQ(int(almacen.guardados.size()), asientos - primerGrupo);
    EXPECT_TRUE(almacen.guardados.front().contains("2026-01-03")) << "the entry that failed";
    // The first run committed twice, once failing; the remaining primerGrupo + 50 entries fill two
    // more groups.
    EXPECT_EQ(almacen.confirmaciones, 2 + 2) << "groups, not entries, are committed";
}

// An entry posted before is known by what reaches the books, however its cells were written:
// each variant of the entry is posted after it, and is skipped only when it is the same entry.
TEST(Contabilizacion, AnEntryIsKnownByWhatReachesTheBooks)
{
    // Account 11 is kept in another currency: its foreign amount reaches the books too.
    const auto entrada = [](const char *fecha, const char *texto, const char *debe11,
                            const char *me11, const char *debe12, const char *haber13) {
        // Account 11 is in currency 2, so its foreign amount is posted; accounts 12 and 13 carry
        // none.
        return std::vector<FilaImportada>{fila(fecha, 11, "D", debe11, texto, me11, 2),
                                          fila(fecha, 12, "D", debe12, texto),
                                          fila(fecha, 13, "H", haber13, texto)};
    };
    const std::vector<FilaImportada> base
        = entrada("20260105", "Venta", "1000", "40", "250,5", "1250,5");
    struct Variante {
        const char *nombre;
        std::vector<FilaImportada> filas;
        bool misma;
        int32_t empresa = 1;
    };
    // Same: a different spelling of amounts, blanks around the text, the order of debit lines, or
    // one account split over rows (600 + 400 with 15 + 25 make 1000 with 40). Different: date, the
    // case of the text, an amount, a foreign amount, an account, the sides, or the company.
    const Variante variantes[] = {
        {"amounts written otherwise",
         entrada("20260105", "Venta", "1.000,00", "40,0000", "250,50", "1.250,5"), true},
        {"a blank around the text",
         entrada("20260105", " Venta  ", "1000", "40", "250,5", "1250,5"), true},
        {"the debit lines in another order", {base[1], base[0], base[2]}, true},
        {"one account's rows joined into its line",
         {fila("20260105", 11, "D", "600", "Venta", "15", 2),
          fila("20260105", 11, "D", "400", "Venta", "25", 2), base[1], base[2]},
         true},
        {"another date", entrada("20260106", "Venta", "1000", "40", "250,5", "1250,5"), false},
        {"another text", entrada("20260105", "venta", "1000", "40", "250,5", "1250,5"), false},
        {"another amount", entrada("20260105", "Venta", "1000", "40", "250,51", "1250,51"), false},
        {"another foreign amount", entrada("20260105", "Venta", "1000", "41", "250,5", "1250,5"),
         false},
        {"another account",
         {base[0], base[1], fila("20260105", 14, "H", "1250,5", "Venta")},
         false},
        {"other sides",
         {fila("20260105", 13, "D", "1250,5", "Venta"),
          fila("20260105", 11, "H", "1000", "Venta", "40", 2),
          fila("20260105", 12, "H", "250,5", "Venta")},
         false},
        {"another company", base, false, 2},
    };
    // Each variant starts from an empty store and register. The base entry is posted, its one note
    // is marked as held, and then the variant is posted.
    for (const Variante &v : variantes) {
        Almacen almacen;
        TransaccionesFalsas transacciones(almacen);
        RegistroFalso registro;
        // The rows are taken by value because the run marks the rows it imports, and base must
        // stay unmarked for the next variant.
        const auto postear = [&](std::vector<FilaImportada> filas, int32_t empresa) {
            ParametrosImportacion p = estandar();
            p.empresa = empresa;
            Contabilizador c(
                filas, p, [&] { return std::make_unique<AsientosFalsos>(almacen); }, transacciones);
            c.setRegistro(&registro);
            c.MarcarGrabados(0);
            ResumenImportacion resumen;
            c.EjecutarImportacion(0, resumen);
            return resumen;
        };
        ASSERT_EQ(postear(base, 1).exito, 1) << v.nombre;
        // at throws if the base run wrote no note.
        ++registro.grabados[registro.notas.at(0)];
        const ResumenImportacion resumen = postear(v.filas, v.empresa);
        EXPECT_EQ(resumen.yaGrabados, v.misma ? 1 : 0) << v.nombre;
        EXPECT_EQ(resumen.total, v.misma ? 0 : 1) << v.nombre;
    }
}

} // namespace
} // namespace bulkimport
