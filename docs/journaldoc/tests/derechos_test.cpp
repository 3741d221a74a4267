/*
 * Checks the document's rights layer. It covers how rights letters are loaded and matched, which
 * book codes count as system books, the menu colours, and which edit-menu items each kind of row
 * offers under each set of rights. It also covers how start-up enables the document's links and
 * view by rights, and where the notice, grid and help link are placed. The fake host returns
 * `host->permisos` when CargarPermisos asks for the object's rights. `ofrecidos` flattens a
 * MenuEdicion into one space-separated string, so each table case compares a single line.
 */
#include "hostprueba.h"

#include "docs/journaldoc/aperturaasientos.h"
#include "docs/journaldoc/derechosasientos.h"
#include "docs/journaldoc/inicioasientos.h"

namespace journaldoc::testing {
namespace {

using DerechosTest = DocumentoTest;

// The items a menu offers, by name: enabled items, and the visible ones among those the rules
// show or hide.
QString ofrecidos(const MenuEdicion &m)
{
    // The fixed order here is the order of the expected strings. "fila", "convertir" and
    // "apertura" go by visibility, the rest by enablement, and "unificar" and "estado" need both
    // of their items.
    const std::pair<const char *, bool> items[] = {
        {"nuevo", m.nuevo.enabled},
        {"eliminar", m.eliminar.enabled},
        {"fila", m.eliminarFila.visible},
        {"agregar", m.agregarCuenta.enabled},
        {"grabar", m.grabar.enabled},
        {"copiar", m.copiar.enabled},
        {"ocultar", m.ocultar.enabled},
        {"frecuente", m.hacerFrecuente.enabled},
        {"agendar", m.agendar.enabled},
        {"unificar", m.unificarCuenta.enabled && m.unificarContabilidad.enabled},
        {"convertir", m.convertir.visible},
        {"apertura", m.apertura.visible},
        {"estado", m.showEstado.visible && m.lineaEstado.visible},
    };
    // Only the items that pass are named, joined by single spaces.
    QStringList r;
    for (const auto &[nombre, si] : items) {
        if (si)
            r << QString::fromLatin1(nombre);
    }
    return r.join(QLatin1Char(' '));
}

TEST_F(DerechosTest, RightsLettersIgnoreCase)
{
    DerechosAsientos d(*host, grilla);
    // With no rights loaded yet, no letter is granted.
    EXPECT_FALSE(d.TienePermiso(QStringLiteral("A")));
    host->permisos = QStringLiteral("  am ");
    d.CargarPermisos(kObjetoPermisos, 1);
    EXPECT_EQ(host->objetoPedido, "PasajeAsientos");
    // The host's "  am " is stored trimmed, and the object name asked for is checked.
    EXPECT_EQ(d.Permisos(), "am");
    EXPECT_TRUE(d.TienePermiso(QStringLiteral("A")));
    // Letters match in any case; an empty letter is never granted.
    EXPECT_TRUE(d.TienePermiso(QStringLiteral("m")));
    EXPECT_FALSE(d.TienePermiso(QStringLiteral("E")));
    EXPECT_FALSE(d.TienePermiso(QString()));

    const LibrosSistema &l = host->cfg.libros;
    // Codes 0 and 1 are not system books and code 3 always is. Code 4 counts only when the last
    // argument is true.
    EXPECT_FALSE(EsLibroDelSistema(l, 0, true));
    EXPECT_FALSE(EsLibroDelSistema(l, 1, true));
    EXPECT_TRUE(EsLibroDelSistema(l, 3, false));
    EXPECT_FALSE(EsLibroDelSistema(l, 4, false));
    EXPECT_TRUE(EsLibroDelSistema(l, 4, true));

    const ColoresEnlace enlace{0x112233, 0x445566, 0x778899};
    // Link colours take the background and both text colours from the link, with a fixed border
    // value. Without them, the background is white and the border grey.
    const ColoresMenu comoEnlace = DerechosAsientos::ColorearMenu(true, enlace);
    EXPECT_EQ(comoEnlace.fondo, 0x112233u);
    EXPECT_EQ(comoEnlace.borde, 13548211u);
    EXPECT_EQ(comoEnlace.textoActivo, 0x445566u);
    EXPECT_EQ(comoEnlace.textoInactivo, 0x778899u);
    const ColoresMenu fijo = DerechosAsientos::ColorearMenu(false, enlace);
    EXPECT_EQ(fijo.fondo, 0xFFFFFFu);
    EXPECT_EQ(fijo.borde, 0xC0C0C0u);
}

TEST_F(DerechosTest, EditMenuMatrix)
{
    // Entry 6 becomes type 3, entry 24 gets a third line on account 4, and account 16 gets a
    // closing date. The grid is then loaded with the entries the cases use.
    conexion->execute(QStringLiteral("UPDATE cceAsientos SET AsiTipo = 3 WHERE AsiID = 6"));
    conexion->execute(
        QStringLiteral("INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, "
                       "ACuDebe, ACuHaber, ACuImporteMC) VALUES (24, 3, 4, NULL, 100, 3848)"));
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20261231' WHERE CueID = 16"));
    cargar(QStringLiteral("1,5,6,10,24,114,116"));

    // Each case picks a header row, the first line under it, or the new-entry row at the bottom.
    enum Fila { Cabezal, PrimeraLinea, Nueva };
    struct Caso {
        const char *nombre;
        const char *permisos;
        int32_t asiento;
        Fila fila;
        bool hayApertura;
        QString ofrece;
        QString grabar;
        QString convertir;
    };
    // chopped(8) drops the last eight characters, "apertura", and leaves a trailing space, so the
    // second case reads "... agendar convertir apertura".
    const QString todo
        = QStringLiteral("nuevo eliminar agregar grabar copiar ocultar frecuente agendar apertura");
    const Caso casos[] = {
        {"registered", "QAME", 5, Cabezal, true, todo, "A borrador", {}},
        {"registered, no opening entry", "QAME", 5, Cabezal, false,
         todo.chopped(8) + "convertir apertura", "A borrador",
         "Convertir en Asiento de Saldos Iniciales"},
        {"draft line",
         "QAME",
         114,
         PrimeraLinea,
         true,
         "nuevo eliminar fila agregar grabar copiar ocultar frecuente agendar apertura estado",
         "Grabar",
         {}},
        {"incomplete",
         "QAME",
         116,
         Cabezal,
         true,
         "nuevo eliminar agregar ocultar apertura",
         "Grabar",
         {}},
        {"closing book",
         "QAME",
         6,
         PrimeraLinea,
         true,
         "nuevo eliminar ocultar apertura",
         "Grabar",
         {}},
        {"first opening", "QAME", 1, PrimeraLinea, true,
         "nuevo eliminar fila agregar ocultar convertir apertura", "Grabar",
         "Convertir en Asiento normal"},
        {"closed account",
         "QAME",
         10,
         PrimeraLinea,
         true,
         "nuevo eliminar ocultar frecuente agendar apertura",
         "Grabar",
         {}},
        {"two dollar lines",
         "QAME",
         24,
         PrimeraLinea,
         true,
         "nuevo eliminar fila agregar grabar copiar ocultar frecuente agendar unificar apertura",
         "A borrador",
         {}},
        {"query only", "Q", 5, Cabezal, true, "ocultar frecuente agendar", "Grabar", {}},
        {"lower case",
         "am",
         5,
         Cabezal,
         true,
         "nuevo agregar grabar copiar ocultar frecuente agendar apertura",
         "A borrador",
         {}},
        {"new-entry row", "QAME", 0, Nueva, true, "nuevo apertura", "Grabar", {}},
    };
    for (const Caso &c : casos) {
        host->permisos = QString::fromLatin1(c.permisos);
        // A fresh rights object per case, so the letters of one case cannot carry over to the
        // next.
        DerechosAsientos d(*host, grilla);
        d.CargarPermisos(kObjetoPermisos, 1);
        // The new-entry row is the grid's last row; otherwise the entry's header row is used, plus
        // one for its first line.
        const int fila = c.fila == Nueva
                             ? grilla.Rows() - 1
                             : grilla.filaDe(c.asiento) + (c.fila == PrimeraLinea ? 1 : 0);
        grilla.setRow(fila);
        const MenuEdicion m = d.ActualizarMenuEdicion(fila, true, c.hayApertura);
        EXPECT_EQ(ofrecidos(m), c.ofrece) << c.nombre;
        EXPECT_EQ(m.grabar.caption, c.grabar) << c.nombre;
        if (m.convertir.visible) {
            EXPECT_EQ(m.convertir.caption, c.convertir) << c.nombre;
        }
        EXPECT_TRUE(m.imprimir.visible) << c.nombre;
        // Every menu update must leave the grid's current-record header at -1.
        EXPECT_EQ(grilla.Actual().filaCabezal, -1) << c.nombre; // the record is reset
    }
    // From the grid the print and book items are hidden.
    DerechosAsientos d(*host, grilla);
    // With the second argument false (called from the grid), the print and book items are hidden.
    const MenuEdicion m = d.ActualizarMenuEdicion(grilla.Rows() - 1, false, true);
    EXPECT_FALSE(m.imprimir.visible || m.vistaPrevia.visible || m.configurarPagina.visible
                 || m.lineaImpresion.visible || m.libros.visible || m.lineaLibro.visible);
    // A draft offers its state line.
    host->permisos = QStringLiteral("QAME");
    d.CargarPermisos(kObjetoPermisos, 1);
    grilla.setRow(grilla.filaDe(114));
    // A draft's row shows its state item with this caption.
    EXPECT_EQ(d.ActualizarMenuEdicion(grilla.Row(), true, true).showEstado.caption,
              "Asiento en Borrador");
}

TEST_F(DerechosTest, StartGatesTheDocumentByRights)
{
    AperturaAsientos apertura(*host);
    struct Caso {
        const char *permisos;
        uint8_t estado;
        bool registro, frecuentes, grabar, buscar;
    };
    // No rights or "T" alone give state 1 and no links; "Q" gives only find and load. "e" grants
    // entry but neither frequent entries nor saving. The load link always follows the find link.
    const Caso casos[] = {
        {"", 1, false, false, false, false}, {"T", 1, false, false, false, false},
        {"Q", 0, false, false, false, true}, {"QAME", 0, true, true, true, true},
        {"e", 0, true, false, false, true},
    };
    for (const Caso &c : casos) {
        host->permisos = QString::fromLatin1(c.permisos);
        DerechosAsientos d(*host, grilla);
        const Inicio inicio = InicializarIngreso(*host, grilla, d, *vistas, apertura);
        EXPECT_EQ(inicio.estado, c.estado) << c.permisos;
        EXPECT_EQ(inicio.enlaces.registro, c.registro) << c.permisos;
        EXPECT_EQ(inicio.enlaces.frecuentes, c.frecuentes) << c.permisos;
        EXPECT_EQ(inicio.enlaces.grabar, c.grabar) << c.permisos;
        EXPECT_EQ(inicio.enlaces.buscar, c.buscar) << c.permisos;
        EXPECT_EQ(inicio.enlaces.cargar, c.buscar) << c.permisos;
    }
    // Ready: the view of the recently entered entries is the new-entry row.
    EXPECT_EQ(grilla.Rows(), 2);
    EXPECT_EQ(vistas->Vista(), kVistaRecientes);

    struct Autoriza {
        const char *valores;
        bool multiusuario;
        bool muestra;
    };
    // The authorize option is shown only when the values are "01" and the system is multi-user.
    for (const Autoriza &a : {Autoriza{"01", true, true}, Autoriza{"10", true, false},
                              Autoriza{"00", true, false}, Autoriza{"01", false, false}}) {
        host->cfg.valoresUsuarioYAutoriza = QString::fromLatin1(a.valores);
        host->cfg.multiusuario = a.multiusuario;
        DerechosAsientos d(*host, grilla);
        EXPECT_EQ(InicializarIngreso(*host, grilla, d, *vistas, apertura).mostrarAutoriza,
                  a.muestra)
            << a.valores << a.multiusuario;
    }
}

TEST(UbicarAreasTest, NoticeAndHelpLinkPlacement)
{
    MedidasAreas m;
    m.ancho = 12000;
    m.alto = 8000;
    m.menu = QRect(0, 0, 0, 400);
    m.altoAviso = 300;
    m.finTextoAviso = 3000;
    m.finEnlaceVista = 5000;
    // The notice sits 60 below the 400-high menu, at x 60 and 12000 − 2 × 60 = 11880 wide. The
    // grid starts under it at 460 + 300 = 760 and stops 30 short of the bottom. The help link sits
    // 1575 + 60 in from 11880, and the image limit is 30 past the view link's end.
    Areas sinApertura = UbicarAreas(m);
    EXPECT_TRUE(sinApertura.avisoVisible);
    EXPECT_EQ(sinApertura.aviso, QRect(60, 460, 11880, 300));
    EXPECT_EQ(sinApertura.grilla.top(), 760);
    EXPECT_EQ(sinApertura.grilla.height(), 8000 - 760 - 30);
    EXPECT_EQ(sinApertura.izquierdaAyuda, 11880 - 1575 - 60);
    EXPECT_EQ(sinApertura.maxLeftImg, 5030);
    m.hayApertura = true;
    m.finTextoAviso = 11000; // the text reaches past the help link's place
    // With an opening entry and a notice text that reaches past the help link, the notice is
    // hidden and the grid moves up.
    const Areas conApertura = UbicarAreas(m);
    EXPECT_FALSE(conApertura.avisoVisible);
    EXPECT_EQ(conApertura.grilla.top(), 520);
    EXPECT_EQ(conApertura.izquierdaAyuda, 11060);
    EXPECT_EQ(conApertura.previa, QRect(30, 0, 11940, 8000));
}

} // namespace
} // namespace journaldoc::testing
