/*
 * Tests the general-parameter store. A load replaces the four values it reads, clears names it
 * does not read, and the store matches names without regard to case. A load that fails partway
 * stays unloaded until CargarSiFalta completes one. EsEstadoNormal matches a state only against
 * whole items of the comma list.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"

#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

QString leido(const char *clave)
{
    return vb::CStr(ParametroGeneral(QString::fromLatin1(clave)));
}

TEST_F(BaseDemo, LoadingReadsTheFourParametersAndOverwritesEarlierValues)
{
    ParametroGeneral(QStringLiteral("EstadosNormales"), QStringLiteral("5"));
    ParametroGeneral(QStringLiteral("Desconocida"), QStringLiteral("x"));
    CargarParametrosGenerales(*conexion);
    EXPECT_EQ(leido("ESTADOSNORMALES"), "0,1");
    EXPECT_EQ(leido("HacerLogs"), "0");
    EXPECT_EQ(leido("FormatoFecha"), "yyyymmdd");
    EXPECT_EQ(leido("SeparadorFecha"), "'");
    EXPECT_TRUE(ParametroGeneral(QStringLiteral("Desconocida")).isEmpty());
}

TEST_F(BaseDemo, AFailedLoadKeepsWhatItStoredAndLeavesTheStoreUnloaded)
{
    // The date format row comes first by name and cannot become text.
    ejecutar(QStringLiteral(
        "UPDATE genParametros SET ParTexto = NULL WHERE ParNombre = 'defBDDateFormat'"));
    CargarParametrosGenerales(*conexion);
    // The row that fails comes before the others by name, so the list of normal states reads
    // empty.
    EXPECT_EQ(leido("EstadosNormales"), "");
    // Stored but not readable until a load completes; state checks read it all the same.
    ejecutar(QStringLiteral(
        "UPDATE genParametros SET ParTexto = 'yyyymmdd' WHERE ParNombre = 'defBDDateFormat'"));
    ejecutar(QStringLiteral(
        "UPDATE genParametros SET ParTexto = '0,1,4' WHERE ParNombre = 'com_EstadosNormales'"));
    // Because the store is still unloaded, this call loads again and picks up the list that was
    // changed meanwhile.
    CargarSiFalta(*conexion, true);
    EXPECT_EQ(leido("EstadosNormales"), "0,1,4");
}

TEST_F(BaseDemo, NormalStatesMatchWholeItemsOfTheList)
{
    struct Caso {
        const char *lista;
        uint8_t estado;
        bool normal;
    };
    // The list "0,1" does not match 10, and "10,11" does not match 1, although the digits appear
    // in the text.
    const Caso casos[] = {{"0,1", 1, true},    {"0,1", 0, true}, {"0,1", 10, false},
                          {"10,11", 1, false}, {"", 0, false},   {"3", 3, true}};
    for (const Caso &caso : casos) {
        ParametroGeneral(QStringLiteral("EstadosNormales"), QString::fromLatin1(caso.lista));
        // The empty case also empties the whole store before the check.
        if (*caso.lista == 0)
            VaciarParametrosGenerales();
        EXPECT_EQ(EsEstadoNormal(caso.estado), caso.normal)
            << caso.lista << " " << int(caso.estado);
    }
}

} // namespace
} // namespace docmaster::prueba
