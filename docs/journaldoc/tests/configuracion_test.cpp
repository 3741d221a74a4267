/*
 * Reads the journal document's configuration from the demo database and checks what each read
 * yields. It covers the system book codes and the multi-user switch, company settings (the default
 * book parsed from the company's parameter string, currency, name) and the opening-entry date. It
 * also covers the message numbers reported when a read fails, and the parsing of the launch
 * parameter string. Each test rewrites rows or renames tables with SQL before the read, so every
 * expectation follows from what was just written.
 */
#include "hostprueba.h"
#include "common/testing/sindocumentosdemo.h"

#include "docs/journaldoc/configuracionasientos.h"
#include "docs/journaldoc/vymingasiento.h"

#include "vb/conversion.h"

namespace journaldoc::testing {
namespace {

class ConfiguracionTest : public DocumentoTest {
protected:
    // Runs raw SQL on the fixture's connection, so a test can reshape the demo data before a read.
    void ejecutar(const QString &sql) { conexion->execute(sql); }
    ConfiguracionAsientos cfg;
};

TEST_F(ConfiguracionTest, SystemParametersReadTheBooksAndTheMultiUserSwitch)
{
    // The book codes are cleared first, so the values below can only come from the read.
    cfg.libros = {};
    ejecutar(QStringLiteral("UPDATE genParametros SET ParValor = 0 WHERE ParNombre = "
                            "'sis_MultiUsuario'"));
    CargarParametrosSistema(*conexion, cfg);
    EXPECT_EQ(cfg.libros.apertura, 2);
    EXPECT_EQ(cfg.libros.cierre, 3);
    EXPECT_EQ(cfg.libros.primeraApertura, 4);
    EXPECT_EQ(cfg.libros.resumen, 5);
    EXPECT_EQ(cfg.libros.diferenciaCambio, 6);
    // A stored 0 reads as single-user, while a NULL value reads as multi-user.
    EXPECT_FALSE(cfg.multiusuario);
    ejecutar(QStringLiteral("UPDATE genParametros SET ParValor = NULL WHERE ParNombre = "
                            "'sis_MultiUsuario'"));
    CargarParametrosSistema(*conexion, cfg);
    EXPECT_TRUE(cfg.multiusuario);
}

TEST_F(ConfiguracionTest, TheDefaultBookComesFromTheLastNumericBookItem)
{
    // Each case pairs a company parameter string with the default book it must give.
    struct Caso {
        const char *prms;
        int16_t libro;
    };
    // This is the first row of the ordered query: the lowest code among books that are not system
    // books, used when no usable item is found.
    const int16_t primero = vb::CInt(valor(QStringLiteral(
        "Select LibCodigo From genLibros Where LibDelSistema = 0 Order By LibCodigo")));
    // The last item keyed "lib", in any letter case, with a numeric value wins: "LIB:7|x:1|lib:8"
    // gives 8. In "LIB:7|lib:abc" the non-numeric "abc" is passed over, so 7 holds. "LIBRO:9" has
    // another key and the empty string has no item, so both fall back to the lowest book code.
    for (const Caso c : {Caso{"LIB:7|x:1|lib:8", 8}, Caso{"LIB:7|lib:abc", 7},
                         Caso{"LIBRO:9", primero}, Caso{"", primero}}) {
        ejecutar(QStringLiteral("UPDATE cceEmpresas SET EmpPrms = '%1' WHERE EmpID = 1")
                     .arg(QLatin1String(c.prms)));
        ConfiguracionAsientos leida;
        leida.empresa = 1;
        ASSERT_TRUE(CargarConfiguracionEmpresa(*conexion, leida)) << c.prms;
        EXPECT_EQ(leida.libroDefecto, c.libro) << c.prms;
        EXPECT_EQ(leida.monedaContable, 1);
        EXPECT_FALSE(leida.nombreEmpresa.isEmpty());
    }
    ConfiguracionAsientos ninguna;
    ninguna.empresa = 999;
    // A missing company reads as not loaded and leaves the default book at 0.
    EXPECT_FALSE(CargarConfiguracionEmpresa(*conexion, ninguna));
    EXPECT_EQ(ninguna.libroDefecto, 0);
}

TEST_F(ConfiguracionTest, OpeningDate)
{
    cfg.empresa = 1;
    CargarParametrosSistema(*conexion, cfg);
    // Nothing registered in the opening books: the fiscal year of the first activity.
    ejecutar(QStringLiteral("UPDATE cceAsientos SET AsiTipo = 1 WHERE AsiTipo IN (2, 4)"));
    common::QuitarDocumentosDemo(*conexion);
    // The earliest entry in state 1 is dated 15 March 2008, and the fiscal year containing it
    // gives the date.
    ejecutar(QStringLiteral("UPDATE cceAsientos SET AsiFechaAsiento = '20080315' WHERE AsiID = "
                            "(SELECT MIN(AsiID) FROM cceAsientos WHERE AsiEstado = 1)"));
    cfg.fechaCierre = vb::DateSerial(2000, 6, 30);
    // A closing on 30 June makes years run from 1 July, so 15 March 2008 falls in the year opening
    // on 1 July 2007.
    EXPECT_EQ(FechaAsientoApertura(*conexion, cfg), vb::DateSerial(2007, 7, 1));
    cfg.fechaCierre = vb::DateSerial(1900, 1, 1);
    // A closing on 1 January makes years start on 2 January, so the same date gives 2 January
    // 2008.
    EXPECT_EQ(FechaAsientoApertura(*conexion, cfg), vb::DateSerial(2008, 1, 2));

    // A registered opening entry gives its own date.
    ejecutar(QStringLiteral("UPDATE cceAsientos SET AsiTipo = 4, AsiFechaAsiento = '20090205' "
                            "WHERE AsiID = (SELECT MAX(AsiID) FROM cceAsientos WHERE AsiEstado = 1)"));
    EXPECT_EQ(FechaAsientoApertura(*conexion, cfg), vb::DateSerial(2009, 2, 5));
}

TEST_F(ConfiguracionTest, ReadingErrorsAreReportedByTheirMessages)
{
    std::vector<int> informados;
    // The callback receives each failure's message number and error; only the numbers are kept.
    const InformarCarga informar = [&](int mensaje, const vb::Error &) {
        informados.push_back(mensaje);
    };
    // A company that is not there is told and reads as not loaded.
    ConfiguracionAsientos ninguna;
    ninguna.empresa = 999;
    EXPECT_FALSE(CargarConfiguracionEmpresa(*conexion, ninguna, informar));
    EXPECT_EQ(informados, std::vector<int>{920});

    // Parameters and the opening date that cannot be read keep what they had.
    informados.clear();
    // Renaming cceComprobantes breaks the opening-date read, and every entry becomes type 1 so the
    // date has to be computed.
    ejecutar(QStringLiteral("ALTER TABLE cceComprobantes RENAME TO cceComprobantesX"));
    ejecutar(QStringLiteral("UPDATE cceAsientos SET AsiTipo = 1"));
    ConfiguracionAsientos sinFecha;
    sinFecha.empresa = 1;
    sinFecha.fechaApertura = vb::DateSerial(2001, 1, 1);
    // The company still loads; the failed date read keeps the preset 1 January 2001.
    EXPECT_TRUE(CargarConfiguracionEmpresa(*conexion, sinFecha, informar));
    EXPECT_EQ(sinFecha.fechaApertura, vb::DateSerial(2001, 1, 1));
    ejecutar(QStringLiteral("ALTER TABLE genParametros RENAME TO genParametrosX"));
    CargarParametrosSistema(*conexion, cfg, informar);
    // The vector holds the numbers in the order they were reported across the company read and the
    // parameter read.
    EXPECT_EQ(informados, (std::vector<int>{909, 926}));
}

TEST(ParametrosIngresoTest, KeysAreTrimmedAndCaseBlindAndTheLastUnknownItemIsKept)
{
    // Keys are matched trimmed and in any letter case ("PsIDUsuario " is the user). Values are not
    // trimmed, so the company name keeps its leading space. "%20" in the folder is decoded to a
    // space, and the blank item is ignored.
    const ParametrosIngreso p = LeerParametrosIngreso(QStringLiteral(
        " PsIDUsuario =3|psidempresa=12|psnombreempresa= Demo S.A.|psckey=vym01|"
        "pstempdir=/tmp/mi%20carpeta|pshacerasi=SI|prmidasi=55|x=[PRMPRM]|  |otro=1|"
        "pskeyinit=lg_1"));
    EXPECT_EQ(p.usuario, 3);
    EXPECT_EQ(p.empresa, 12);
    EXPECT_EQ(p.nombreEmpresa, QStringLiteral(" Demo S.A."));
    EXPECT_EQ(p.claveApp, QStringLiteral("vym01"));
    EXPECT_EQ(p.claveInicio, QStringLiteral("lg_1"));
    // The folder keeps its slashes: paths go through QDir.
    EXPECT_EQ(p.carpetaTemporal, QStringLiteral("/tmp/mi carpeta"));
    EXPECT_TRUE(p.hacerSaldosIniciales);
    EXPECT_EQ(p.extra, QStringLiteral("otro=1"));
    // Only the exact "SI", in any case, turns the switch on; the leading space in " si" leaves it
    // off.
    EXPECT_FALSE(LeerParametrosIngreso(QStringLiteral("pshacerasi= si")).hacerSaldosIniciales);
}

} // namespace
} // namespace journaldoc::testing
