// The launchers of the options window with recording components in the registry: what each
// component is handed, in order, and what a failing or missing one shows.
#include "fixture.h"

#include "listsetup/lanzadoresopciones.h"
#include "listsetup/sesionopciones.h"



using namespace listsetup;

namespace opcionestest {
namespace {

using Lanzadores = OpcionesTest;

TEST_F(Lanzadores, AListWindowGetsTheSessionAndReportsASavedRecord)
{
    // The first registration installs the factory; the answer table makes IDModificado return 3.
    registrar(QStringLiteral("ABMGenerico.clsAMBGenerico"),
              {{QStringLiteral("idmodificado"), vb::Variant(int32_t(3))}});
    // True because the saved-record id read back is not zero.
    EXPECT_TRUE(ActivarListaGenerica(72));
    // The order is fixed: connection, key and company are set before ActivarABM runs, and the id
    // is read only after it returns.
    EXPECT_EQ(log,
              (QStringList{"clsAMBGenerico Set Coneccion", "clsAMBGenerico Let AppKey=vym01",
                           "clsAMBGenerico Let Empresa=1", "clsAMBGenerico Call ActivarABM(72,0,)",
                           "clsAMBGenerico Get IDModificado"}));

    // Registering again only changes the answers, so the next component created reads 0.
    registrar(QStringLiteral("ABMGenerico.clsAMBGenerico"),
              {{QStringLiteral("idmodificado"), vb::Variant(int32_t(0))}});
    // A zero id means nothing was saved: the result is false and no error box appears.
    EXPECT_FALSE(ActivarListaGenerica(86));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Lanzadores, TheWizardGetsOnlyThePositivePagesOfItsList)
{
    // Empty items, non-numbers and zero are dropped, and the order is kept.
    EXPECT_EQ(PaginasAsistente(QStringLiteral("7,,x,0,6")), (QList<int32_t>{7, 6}));
    registrar(QStringLiteral("vymobjects.clsAsistenteConfiguracion"));
    ActivarAsistenteCFG(QStringLiteral("addwizard"), QStringLiteral("7,,x,0,6"));
    // Pages are added before company and user are set. Iniciar is handed an object.
    EXPECT_EQ(log, (QStringList{"clsAsistenteConfiguracion Call AgregarPagina(7)",
                                "clsAsistenteConfiguracion Call AgregarPagina(6)",
                                "clsAsistenteConfiguracion Let Empresa=1",
                                "clsAsistenteConfiguracion Let Usuario=1",
                                "clsAsistenteConfiguracion Call Iniciar(<obj>)"}));
    log.clear();
    // A different action name, or a page list of only blanks, creates no component and logs
    // nothing.
    ActivarAsistenteCFG(QStringLiteral("Otra"), QStringLiteral("7"));
    ActivarAsistenteCFG(QStringLiteral("AddWizard"), QStringLiteral("  "));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Lanzadores, QuotesAndCurrenciesGetTheirKinds)
{
    registrar(QStringLiteral("vymobjects.clsMonedasYCotizaciones"));
    // Path and web info are set before Cotizaciones is called with kind 2.
    ActivarABMCotizaciones(2, QStringLiteral("/opt/app"), QStringLiteral("&cou=1"));
    // Worked example: kind 1 opens Monedas, kind 2 opens TiposCotizacion, and kind 3 logs nothing.
    ActivarABMMonedas(1);
    ActivarABMMonedas(2);
    ActivarABMMonedas(3);
    EXPECT_EQ(log,
              (QStringList{"clsMonedasYCotizaciones Let PathApp=/opt/app",
                           "clsMonedasYCotizaciones Let InfoWEB=&cou=1",
                           "clsMonedasYCotizaciones Call Cotizaciones(<obj>,2,0,0,01/01/1901,0,0)",
                           "clsMonedasYCotizaciones Call Monedas(<obj>,0,1,)",
                           "clsMonedasYCotizaciones Call TiposCotizacion(<obj>,0,)"}));
}

TEST_F(Lanzadores, RecipesReportTheirOutcome)
{
    // The <ausente> answer makes creation fail with error 429.
    registrar(QStringLiteral("vymobjects.clsRecetasImp"),
              {{QStringLiteral("<ausente>"), vb::Variant()}});
    // A component that cannot be created returns 0 and shows a box naming the component, with the
    // registry's error number in the details.
    EXPECT_EQ(ActivarRecetas(), 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        "Error al intentar levantar el componente Recetas|Organizar Datos|429 - "));
    dialogs.errors.clear();

    registrar(QStringLiteral("vymobjects.clsRecetasImp"),
              {{QStringLiteral("recetas"), vb::Variant(int16_t(1))}});
    // An answer of 1 from Recetas is passed through with no box.
    EXPECT_EQ(ActivarRecetas(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    registrar(QStringLiteral("vymobjects.clsRecetasImp"),
              {{QStringLiteral("recetas"), vb::Variant(int16_t(9))}});
    // Any other answer is returned too, but also shows a box with an empty title and details.
    EXPECT_EQ(ActivarRecetas(), 9);
    EXPECT_EQ(dialogs.errors, QStringList{"Ocurrió algún error en el componente Recetas||"});
}

TEST_F(Lanzadores, TheCatalogueAndTheClassificationsGetTheirSession)
{
    // Set after SetUp's reset, so the catalogue is handed branch 2.
    contexto().sucursal = 2;
    registrar(QStringLiteral("CFGComprobantes.clsOrganizar"));
    registrar(QStringLiteral("notesbox.clsfrmComentario"));
    ActivarTiposComprobante();
    ActivarClasificaciones();
    // Both components get their connection first, then key and company. Only clsOrganizar also
    // gets the branch and the call kind before Organizar runs.
    EXPECT_EQ(log, (QStringList{"clsOrganizar Set Connect", "clsOrganizar Let KeyApp=vym01",
                                "clsOrganizar Let Empresa=1", "clsOrganizar Let Sucursal=2",
                                "clsOrganizar Let TipoLlamado=1", "clsOrganizar Call Organizar()",
                                "clsfrmComentario Set Connect", "clsfrmComentario Let KeyApp=vym01",
                                "clsfrmComentario Let Empresa=1",
                                "clsfrmComentario Call IngresoClasificacionComentario(0,)"}));
}

TEST_F(Lanzadores, AMissingComponentShowsTheRegistrysError)
{
    const QHash<QString, vb::Variant> ausente{{QStringLiteral("<ausente>"), vb::Variant()}};
    // All four components below fail to be created.
    registrar(QStringLiteral("vymobjects.clsDescuentosPorcentaje"), ausente);
    registrar(QStringLiteral("vymobjects.clsAtributosArticulo"), ausente);
    ActivarPorcentajesDescuento();
    ActivarAtributos();
    registrar(QStringLiteral("CFGComprobantes.clsOrganizar"), ausente);
    registrar(QStringLiteral("notesbox.clsfrmComentario"), ausente);
    ActivarTiposComprobante();
    ActivarClasificaciones();
    // One box per launcher, in call order, each prompt naming its launcher.
    ASSERT_EQ(dialogs.errors.size(), 4) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.errors[0].startsWith("Error - btnPorcDescuentos|Organizar Datos|429 - "));
    EXPECT_TRUE(dialogs.errors[1].startsWith("Error - btnAtributos|Organizar Datos|429 - "));
    EXPECT_TRUE(
        dialogs.errors[2].startsWith("Error - ActivarTiposComprobante|Organizar Datos|429 - "));
    EXPECT_TRUE(dialogs.errors[3].startsWith("Error - btnClasificaciones|Organizar Datos|429 - "));
    // Creation failed every time, so no member was ever touched.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Lanzadores, ThePriceListProgramGetsCompanyAndKeyAndAMissingOneIsSaid)
{
    // Changed after SetUp, so the argument string shows the new company.
    contexto().empresa = 12;
    // Company and key are written as NAME=value pairs joined by a bar.
    EXPECT_EQ(ArgumentosFormatoListas(), QStringLiteral("EMP=12|KEY=vym01"));
    ActivarFormatoListas();
    // With the program missing, exactly one information box names it and carries the session
    // title.
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("pricesheet")));
    EXPECT_TRUE(dialogs.infos[0].endsWith(QStringLiteral("|48|Organizar Datos")));
}

} // namespace
} // namespace opcionestest
