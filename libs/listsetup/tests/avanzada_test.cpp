// The advanced parameters window offscreen: one parameter of each type edited in its grid and
// saved, the refusals of each check, and a failing save keeping the window's values.
#include "fixture.h"

#include "listsetup/frmavanzada.h"
#include "listsetup/sesionopciones.h"

#include "common/textoparametros.h"
#include "db/connection.h"
#include "grid/flexgrid.h"
#include "vb/conversion.h"

#include <QApplication>

using namespace listsetup;

namespace opcionestest {
namespace {

// Adds two parameters the demo data lacks on top of the common session; the tests treat them as a
// decimal amount and a date, so every kind of editor has a row to work on.
class Avanzada : public OpcionesTest {
protected:
    void SetUp() override
    {
        OpcionesTest::SetUp();
        ejecutar(QStringLiteral(
            "Insert Into genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) Values "
            "('prueba_Importe', NULL, '12.5', '·|Importe de prueba|2')"));
        // The date row starts empty, so any value seen after saving can only come from the edit.
        ejecutar(QStringLiteral(
            "Insert Into genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) Values "
            "('prueba_Fecha', NULL, '', '·|Fecha de prueba|4')"));
    }

    // Finds a parameter's grid row by searching the window's own row list. The index is shifted by
    // one because grid row 0 is the header. A missing name records a failure and returns -1
    // without stopping the test.
    int fila(frmAvanzada &ventana, const char *nombre) const
    {
        for (int i = 0; i < ventana.filas().size(); ++i)
            if (ventana.filas()[i].nombre == QLatin1String(nombre))
                return i + 1; // below the header row
        ADD_FAILURE() << nombre;
        return -1;
    }
    // Types `texto` into the value of the parameter's line; true when the edit was accepted.
    static bool editar(grid::FlexGrid &grilla, int fila, const QString &texto)
    {
        grilla.setRow(fila);
        grilla.setCol(0); // the window moves to the value column
        EXPECT_EQ(grilla.Col(), 1);
        // A row whose value cannot be edited refuses here, before any text is typed.
        if (!grilla.EditCell())
            return false;
        grilla.setEditText(texto);
        const bool aceptado = grilla.commitEdit();
        // A refused commit leaves the editor open. Cancelling it here means each call starts with
        // no edit in progress.
        if (!aceptado)
            grilla.cancelEdit();
        return aceptado;
    }
    // Reads one column of a parameter's stored row as text. The column and the name are pasted
    // straight into the SQL, so only fixed names belong here.
    QString parametro(const char *columna, const char *nombre) const
    {
        return vb::CStr(valor(QStringLiteral("Select %1 From genParametros Where ParNombre = '%2'")
                                  .arg(QLatin1String(columna), QLatin1String(nombre))));
    }
};

TEST_F(Avanzada, LongDescriptionsShowWholeAndTheWindowCanBeResized)
{
    frmAvanzada ventana;
    // Cargar fills the grid from the database. show() then lays the window out, so column widths
    // and font metrics have real values.
    ventana.Cargar();
    ventana.show();
    auto *grilla = ventana.findChild<grid::FlexGrid *>(QStringLiteral("grdAvanzada"));
    ASSERT_NE(grilla, nullptr);
    // The three process document types differ only at the end of their descriptions.
    for (const char *nombre : {"emp_PCCI", "emp_PCCP", "emp_PCMP"}) {
        const QString texto = grilla->TextMatrix(fila(ventana, nombre), 0);
        // mid(4) drops the four-character prefix, so emp_PCCI must end its description with PCCI.
        // This is what tells the three look-alike rows apart.
        EXPECT_TRUE(texto.endsWith(QLatin1String(nombre).mid(4))) << qPrintable(texto);
        // ColWidth is divided by 15 to compare it with a pixel advance, the same scale used in the
        // half-width check of the next test. Text wider than that would be cut off.
        EXPECT_LE(grilla->fontMetrics().horizontalAdvance(texto), grilla->ColWidth(0) / 15)
            << qPrintable(texto);
    }
    // A minimum size that differs from the maximum means the window is not fixed-size.
    EXPECT_NE(ventana.minimumSize(), ventana.maximumSize());
    const int ancho = ventana.width();
    ventana.resize(ancho + 200, ventana.height() + 100);
    // Lets the resize events run before the width is read back.
    QApplication::processEvents();
    EXPECT_EQ(ventana.width(), ancho + 200);
}

TEST_F(Avanzada, OneParameterOfEachTypeIsEditedAndSaved)
{
    frmAvanzada ventana;
    // The look-up takes the place of the search dialog. It checks that the typed text reached the
    // search statement as a Like prefix, then answers code 2, Ventas, as if that row had been
    // chosen.
    ventana.setBuscador(
        [](const QString &sql, const QString &, int32_t &codigo, QString &descripcion) {
            EXPECT_TRUE(sql.contains(QStringLiteral("Like 'ven%"))) << sql.toStdString();
            codigo = 2;
            descripcion = QStringLiteral("Ventas");
            return true;
        });
    ventana.Cargar();
    auto *grilla = ventana.findChild<grid::FlexGrid *>(QStringLiteral("grdAvanzada"));
    ASSERT_NE(grilla, nullptr);
    // The stored text uses a point. Under the Spanish regional settings from the common fixture,
    // the cell shows it with a decimal comma and two decimals.
    EXPECT_EQ(grilla->TextMatrix(fila(ventana, "prueba_Importe"), 1), QStringLiteral("12,50"));
    ventana.show(); // the description takes half of the grid
    // The viewport has its size only after show(). Half of it, scaled by 15, must match column 0
    // within 15 units, which is one pixel.
    EXPECT_NEAR(grilla->ColWidth(0), grilla->viewport()->width() * 15 / 2, 15);
    // Keeps a tiny viewport from making the half-width check pass trivially.
    EXPECT_GT(grilla->viewport()->width(), 300);

    // The integer parameter takes 2,5 without a refusal but keeps only 2 in its cell.
    EXPECT_TRUE(editar(*grilla, fila(ventana, "defDownAuto"), QStringLiteral("2,5")));
    EXPECT_EQ(grilla->TextMatrix(fila(ventana, "defDownAuto"), 1), QStringLiteral("2"));
    // The amount is typed with the regional decimal comma; below, it is stored as 1234.5.
    EXPECT_TRUE(editar(*grilla, fila(ventana, "prueba_Importe"), QStringLiteral("1234,5")));
    EXPECT_TRUE(editar(*grilla, fila(ventana, "com_EstadosNormales"), QStringLiteral("0,1,2")));
    EXPECT_TRUE(editar(*grilla, fila(ventana, "prueba_Fecha"), QStringLiteral("31/12/2026")));
    // Both look-up rows take a typed prefix that the search completes. Afterwards the emp_ row's
    // cell shows the chosen description rather than the code.
    EXPECT_TRUE(editar(*grilla, fila(ventana, "sis_LibroADC"), QStringLiteral("ven")));
    EXPECT_TRUE(editar(*grilla, fila(ventana, "emp_LIB"), QStringLiteral("ven")));
    EXPECT_EQ(grilla->TextMatrix(fila(ventana, "emp_LIB"), 1), QStringLiteral("Ventas"));
    // No information box means none of the six edits was refused.
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join('\n').toStdString();

    // Returns true when every changed row was written.
    ASSERT_TRUE(ventana.AplicarCambios());
    EXPECT_EQ(parametro("ParValor", "defDownAuto"), QStringLiteral("2"));
    EXPECT_EQ(parametro("ParTexto", "prueba_Importe"), QStringLiteral("1234.5"));
    EXPECT_EQ(parametro("ParTexto", "com_EstadosNormales"), QStringLiteral("0,1,2"));
    // The date, typed day first, is stored as its year, month and day digits run together.
    EXPECT_EQ(parametro("ParTexto", "prueba_Fecha"), QStringLiteral("20261231"));
    EXPECT_EQ(parametro("ParValor", "sis_LibroADC"), QStringLiteral("2"));
    // The emp_ row has no genParametros value of its own: it is saved as key LIB inside the
    // company's parameter string, which is read back with the shared string helper.
    const QString empPrms
        = vb::CStr(valor(QStringLiteral("Select EmpPrms From cceEmpresas Where EmpID = 1")));
    QString lib;
    EXPECT_TRUE(common::ObtenerValorParametro(empPrms, QStringLiteral("LIB"), lib));
    EXPECT_EQ(lib, QStringLiteral("2"));
}

TEST_F(Avanzada, RefusedValuesKeepTheEditOpenWithTheirMessage)
{
    frmAvanzada ventana;
    ventana.setBuscador([](const QString &, const QString &, int32_t &, QString &) {
        return false; // nothing found, or closed without choosing
    });
    ventana.Cargar();
    auto *grilla = ventana.findChild<grid::FlexGrid *>(QStringLiteral("grdAvanzada"));
    ASSERT_NE(grilla, nullptr);
    // Each value fails its row's own check. editar sees the false commit and cancels the edit.
    EXPECT_FALSE(editar(*grilla, fila(ventana, "defDownAuto"), QStringLiteral("abc")));
    EXPECT_FALSE(editar(*grilla, fila(ventana, "prueba_Importe"), QStringLiteral("x")));
    EXPECT_FALSE(editar(*grilla, fila(ventana, "prueba_Fecha"), QStringLiteral("31/02/xx")));
    // The look-up answers false, so the typed prefix is refused without a box.
    EXPECT_FALSE(editar(*grilla, fila(ventana, "sis_LibroADC"), QStringLiteral("zzz")));
    // The value does not fit a 32-bit integer, so it is refused as well.
    EXPECT_FALSE(editar(*grilla, fila(ventana, "defDownAuto"), QStringLiteral("99999999999")));
    // Five refusals produce only three boxes: the failed look-up and the overflowing integer add
    // none. Each box carries the session title.
    EXPECT_EQ(dialogs.infos,
              (QStringList{"Este campo sólo admite números enteros.|64|Organizar Datos",
                           "Este campo sólo admite valores numéricos.|64|Organizar Datos",
                           "Este campo sólo admite valores de tipo fecha.|64|Organizar Datos"}));
    // Refused edits leave every row unmarked, so a save would write nothing.
    for (const FilaAvanzada &f : ventana.filas())
        EXPECT_FALSE(f.modificado) << f.nombre.toStdString();
}

TEST_F(Avanzada, AFailingSaveIsShownAndKeepsTheChanges)
{
    frmAvanzada ventana;
    ventana.Cargar();
    auto *grilla = ventana.findChild<grid::FlexGrid *>(QStringLiteral("grdAvanzada"));
    ASSERT_NE(grilla, nullptr);
    ASSERT_TRUE(editar(*grilla, fila(ventana, "defDownAuto"), QStringLiteral("1")));
    // Installed after the edit, so only the save meets the failing trigger.
    fallarAlActualizar(QStringLiteral("defDownAuto"));
    // The failure comes back as false rather than an exception; the window itself shows the error
    // box.
    EXPECT_FALSE(ventana.AplicarCambios());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        "Error - Error en la función 'AplicarCambios'|Organizar Datos|"));
    // fila gives the grid row, so one is taken off to index the window's row list. The row stays
    // marked, so a repeated save would still write it.
    EXPECT_TRUE(ventana.filas()[fila(ventana, "defDownAuto") - 1].modificado);
}

} // namespace
} // namespace opcionestest
