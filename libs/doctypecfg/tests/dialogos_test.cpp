/*
 * Drives the library's dialogs directly: the automatic numbering form, the account form with its
 * finder, the roll change, the printer dialog in grid and single-type modes, and the document-type
 * properties editor. Tests type into named child widgets, press Enter or call Aplicar, and then
 * read the result properties, the printer entries through enArchivo, the stored
 * TipoComprobanteValores row, and the messages and errors the fake dialog service records. A
 * nested modal dialog is answered by a QTimer::singleShot callback queued just before the call
 * that opens it. The callback runs inside that modal loop and fills or closes
 * QApplication::activeModalWidget().
 */
#include "fixture.h"
#include "ventana.h"

#include "doctypecfg/dialogoimpresoras.h"
#include "doctypecfg/frmcambiarrollo.h"
#include "doctypecfg/frmcfgnumeracion.h"
#include "doctypecfg/frmconfigurarcta.h"
#include "doctypecfg/frmimpresoras.h"
#include "doctypecfg/frmpropstdoc.h"
#include "doctypecfg/impresorascfg.h"
#include "doctypecfg/recursos.h"
#include "doctypecfg/valorescfg.h"

#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace doctypecfg::prueba {
namespace {

// The numbering form is fed only through setters here, so this fixture uses BaseLibreria rather
// than the demo database.
class Numeracion : public BaseLibreria {};

TEST_F(Numeracion, MuestraValidaYDevuelve)
{
    frmCFGNumeracion f;
    f.setNombreDocumento(QStringLiteral("Factura"));
    f.setSerie(QStringLiteral("A"));
    // 499 is the last number used, so the box shows 500. On return, a typed 600 comes back as
    // Numero 599.
    f.setNumero(499);
    f.setTope(900);
    mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Numeración Automática"));
    EXPECT_EQ(f.Titulo(),
              QStringLiteral("Configurar numeración automática para el comprobante «Factura»."));
    EXPECT_EQ(f.txtSerie()->text() + u'/' + f.txtNumero()->text() + u'/' + f.txtTope()->text(),
              QStringLiteral("A/500/900"));

    // Enter moves on only from a filled series and a number that is not 0.
    f.txtSerie()->setText(QStringLiteral(" "));
    f.txtSerie()->setFocus();
    enter(f.txtSerie());
    EXPECT_TRUE(f.txtSerie()->hasFocus());
    f.txtSerie()->setText(QStringLiteral("A"));
    enter(f.txtSerie());
    EXPECT_TRUE(f.txtNumero()->hasFocus());
    f.txtNumero()->setText(QStringLiteral("0"));
    enter(f.txtNumero());
    EXPECT_TRUE(f.txtNumero()->hasFocus());

    // A limit below the number is refused with the focus on the number.
    f.txtNumero()->setText(QStringLiteral("5"));
    f.txtTope()->setText(QStringLiteral("4"));
    f.txtTope()->setFocus();
    // The focus starts on the limit, but the refusal moves it to the number box.
    f.Aplicar();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.txtNumero()->hasFocus());
    EXPECT_EQ(dialogos.mensajes.last(),
              QStringLiteral("Para configurar la numeración de los comprobantes es necesario "
                             "ingresar: serie, número y el número tope para las series. | 48 | "
                             "Numeración Automática"));

    // A lower-case series is returned upper-case, so "b" comes back as B.
    f.txtSerie()->setText(QStringLiteral("b"));
    f.txtNumero()->setText(QStringLiteral("600"));
    f.txtTope()->setText(QStringLiteral("900"));
    f.Aplicar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.HayCambios());
    EXPECT_EQ(f.Serie() + QString::number(f.Numero()), QStringLiteral("B599"));
}

TEST_F(Numeracion, SinCambiosOCanceladoNoDevuelveNada)
{
    frmCFGNumeracion sinCambios;
    sinCambios.setSerie(QStringLiteral("A"));
    sinCambios.setNumero(499);
    sinCambios.setTope(900);
    sinCambios.show();
    // Confirming the values as shown closes the form without reporting a change.
    sinCambios.Aplicar();
    EXPECT_FALSE(sinCambios.isVisible());
    EXPECT_FALSE(sinCambios.HayCambios());

    frmCFGNumeracion cancelado;
    cancelado.setSerie(QStringLiteral("A"));
    cancelado.show();
    cancelado.txtSerie()->setText(QStringLiteral("Z"));
    // Cancel discards the typed Z, and Serie keeps A.
    cancelado.btnCancelar()->click();
    EXPECT_FALSE(cancelado.isVisible());
    EXPECT_FALSE(cancelado.HayCambios());
    EXPECT_EQ(cancelado.Serie(), QStringLiteral("A"));

    frmCFGNumeracion enElTope;
    enElTope.setSerie(QStringLiteral("A"));
    // The largest int32 leaves no room for the next number: the box stays empty and one error is
    // logged from InicializarFormulario with number 6.
    enElTope.setNumero(2147483647);
    enElTope.show();
    EXPECT_EQ(enElTope.txtNumero()->text(), QString());
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores.first().startsWith(
        QStringLiteral("Error - InicializarFormulario | 6 - ")));
}

// The series is typed as a user types it: anything but letters, or a series of the column's full
// width, is refused when confirmed; blanks around it are dropped; and a series the numbering
// rolled to the full width shows whole and comes back as it was.
TEST_F(Numeracion, LaSerieSoloTomaLetrasYSeMuestraEntera)
{
    frmCFGNumeracion f;
    mostrar(f);
    // Types the way a user does: Ctrl+A selects the text, the new text is typed, and Enter moves
    // on to the next control.
    const auto escribir = [](QLineEdit *caja, const QString &texto) {
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        enter(caja);
    };
    // Enter on the limit must have reached Finalizar, and Enter there confirms the form.
    const auto confirmar = [&f] {
        ASSERT_TRUE(f.btnFinalizar()->hasFocus());
        enter(f.btnFinalizar());
    };
    // Refused in turn: a digit, a leading zero, a hyphen, Ñ (outside A to Z) and ten letters, one
    // past the nine the message allows.
    for (const char *serie : {"1", "01", "A-1", "AÑ", "ZZZZZZZZZZ"}) {
        SCOPED_TRACE(serie);
        escribir(f.txtSerie(), QString::fromUtf8(serie));
        escribir(f.txtNumero(), QStringLiteral("3"));
        escribir(f.txtTope(), QStringLiteral("3"));
        confirmar();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.txtSerie()->hasFocus());
        EXPECT_EQ(dialogos.mensajes.last(),
                  QStringLiteral("La serie debe tener de una a nueve letras, de la A a la Z: sin "
                                 "números, espacios ni otros signos. | 48 | Numeración "
                                 "Automática"));
    }
    // None of the refused attempts counted as a change.
    EXPECT_FALSE(f.HayCambios());
    // Only the series is retyped, and Enter walks past the number and limit boxes, which still
    // hold 3 from the last attempt. The result is ZZ, number 3 returned as 2, and limit 3.
    escribir(f.txtSerie(), QStringLiteral(" zz "));
    enter(f.txtNumero());
    enter(f.txtTope());
    confirmar();
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(f.HayCambios());
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(f.Serie()).arg(f.Numero()).arg(f.Tope()),
              QStringLiteral("ZZ 2 3"));

    // After ZZZZZZZZZ-3 the numbering went on with AAAAAAAAAA-1.
    frmCFGNumeracion despues;
    // A ten-letter series given by the setter is shown whole, and confirming it unchanged with the
    // mouse reports no change.
    despues.setSerie(QStringLiteral("AAAAAAAAAA"));
    despues.setNumero(1);
    despues.setTope(3);
    mostrar(despues);
    EXPECT_EQ(despues.txtSerie()->text(), QStringLiteral("AAAAAAAAAA"));
    QTest::mouseClick(despues.btnFinalizar(), Qt::LeftButton);
    EXPECT_FALSE(despues.isVisible());
    EXPECT_FALSE(despues.HayCambios());
    EXPECT_EQ(despues.Serie(), QStringLiteral("AAAAAAAAAA"));
}

class Cuenta : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // Swaps in the fake account finder. Tests set its id and resultado and read the requests
        // it received from pedidos.
        BuscadorFalso::instalar();
    }
    // Builds and shows the form on account 5 with the given CambiarCuentaA and credit flag. Every
    // other value is fixed, including the filter that reappears in the finder's requests.
    std::unique_ptr<frmConfigurarCta> abrir(int32_t cambiarA, bool credito = false)
    {
        auto f = std::make_unique<frmConfigurarCta>();
        f->setConexionRDO(conexion);
        f->setIDEmpresa(1);
        f->setMostrarCodigoCta(true);
        f->setFiltroCuentas(QStringLiteral("<filtro>And CueTipo IN (12)</filtro>"));
        f->setIDCuenta(5);
        f->setNombreCuenta(QStringLiteral("1.4 Deudores por ventas"));
        f->setCambiarCuentaA(cambiarA);
        f->setEsUnCredito(credito);
        f->setClasificacion(9);
        f->setCuenta(QStringLiteral("00"));
        mostrar(*f);
        return f;
    }
    // The message Aplicar shows when a required value is missing.
    const QString faltan = QStringLiteral("Faltan completar los valores de las configuraciones "
                                          "obligatorias. | 48 | Configurar Cuenta");
};

TEST_F(Cuenta, CambioNoPermitidoOCualquiera)
{
    // With 9 the change box is unticked and the list is disabled with nothing chosen. Aplicar
    // still succeeds and returns 9 and account 5.
    auto f = abrir(9);
    EXPECT_FALSE(f->chkCambiarCtaPagaCobra()->isChecked());
    EXPECT_FALSE(f->cmbCambiarCtaPagaCobra()->isEnabled());
    EXPECT_EQ(f->cmbCambiarCtaPagaCobra()->ListIndex(), -1);
    EXPECT_EQ(f->txtCuenta()->text(), QStringLiteral("1.4 Deudores por ventas"));
    f->Aplicar();
    EXPECT_TRUE(f->HayCambios());
    EXPECT_EQ(f->CambiarCuentaA(), 9);
    EXPECT_EQ(f->IDCuenta(), 5);

    // With 0 the box is ticked and the "any" entry is selected.
    auto cualquiera = abrir(0);
    EXPECT_TRUE(cualquiera->chkCambiarCtaPagaCobra()->isChecked());
    EXPECT_EQ(cualquiera->cmbCambiarCtaPagaCobra()->Text(), QStringLiteral("Todas o cualquiera"));

    // A credit offers no "any account": nothing is selected and Aplicar asks for it.
    auto credito = abrir(0, true);
    EXPECT_EQ(credito->cmbCambiarCtaPagaCobra()->ListIndex(), -1);
    credito->Aplicar();
    EXPECT_FALSE(credito->HayCambios());
    EXPECT_EQ(dialogos.mensajes.last(), faltan);
    EXPECT_TRUE(credito->cmbCambiarCtaPagaCobra()->hasFocus());
    // Choosing the entry whose data is 12 lets Aplicar pass, and 12 comes back as the target.
    credito->cmbCambiarCtaPagaCobra()->setListIndex(
        credito->cmbCambiarCtaPagaCobra()->FindData(12));
    credito->Aplicar();
    EXPECT_EQ(credito->CambiarCuentaA(), 12);
}

TEST_F(Cuenta, BusquedaConElBuscador)
{
    auto f = abrir(9);
    // Typing drops the chosen account; Enter searches the text with the filter apart.
    f->txtCuenta()->setFocus();
    f->txtCuenta()->setText(QStringLiteral("deud"));
    EXPECT_EQ(f->idEnCaja(), 0);
    BuscadorFalso::id = 5;
    enter(f->txtCuenta());
    // A finder request is the company, the typed text and the filter joined by "|", here 1, deud
    // and the fixture's filter.
    EXPECT_EQ(BuscadorFalso::pedidos.last(),
              QStringLiteral("1|deud|<filtro>And CueTipo IN (12)</filtro>"));
    EXPECT_EQ(f->txtCuenta()->text(), QStringLiteral("1.4 Deudores por ventas"));
    EXPECT_EQ(f->idEnCaja(), 5);
    // A chosen account moves on without a search.
    enter(f->txtCuenta());
    EXPECT_TRUE(f->chkCambiarCtaPagaCobra()->hasFocus());
    EXPECT_EQ(BuscadorFalso::pedidos.size(), 1);

    // No match: the message with the advice of the classification, the text cleared.
    f->txtCuenta()->setText(QStringLiteral("zzz"));
    // A resultado of -1 from the finder means no match.
    BuscadorFalso::resultado = -1;
    f->VerificarCuenta(false);
    EXPECT_EQ(f->txtCuenta()->text(), QString());
    EXPECT_EQ(dialogos.mensajes.last(),
              QStringLiteral("No hay cuentas que coincidan con los datos ingresados para la "
                             "búsqueda.\r\n\r\nPara las Notas de Crédito emitidas, la cuenta con "
                             "que se cobra debe ser del tipo “Créditos varios”. | 48 | "
                             "Configurar Cuenta"));
    f->Aplicar();
    EXPECT_EQ(dialogos.mensajes.last(), faltan);
    EXPECT_FALSE(f->HayCambios());

    // An account the name query does not find (a folder) keeps its id with no name.
    f->txtCuenta()->setText(QStringLiteral("activo"));
    // Result 1 with id 1 is a match that the name lookup then misses. Aplicar accepts it with an
    // empty name.
    BuscadorFalso::resultado = 1;
    BuscadorFalso::id = 1;
    f->VerificarCuenta(false);
    EXPECT_EQ(f->txtCuenta()->text(), QString());
    f->Aplicar();
    EXPECT_TRUE(f->HayCambios());
    EXPECT_EQ(f->IDCuenta(), 1);
    EXPECT_EQ(f->NombreCuenta(), QString());
}

class Rollo : public BaseDemo {};

TEST_F(Rollo, PreguntaYGraba)
{
    // Type 1 prints on P with roll A-123, and the form's title names that printer.
    impresoras({{QStringLiteral("1"), QStringLiteral("Impresora"), QStringLiteral("P")},
                {QStringLiteral("1"), QStringLiteral("Rollo"), QStringLiteral("A-123")}});
    DatosCambiarRollo datos;
    datos.mrdoCBase = conexion;
    datos.mlngIDSucursal = 1;
    datos.mlngTipoComp = 1;
    frmCambiarRollo f(datos);
    mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sustituir Rollo"));
    EXPECT_EQ(f.Titulo(), QStringLiteral("Ingrese serie y número del nuevo rollo a utilizar en "
                                         "la impresora P."));
    f.txtSerie()->setText(QStringLiteral("A"));
    // A number with decimals is refused, and the focus goes back to the number box.
    f.txtNumero()->setText(QStringLiteral("12.5"));
    f.Aplicar();
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(
        QStringLiteral("El valor ingresado como número de rollo no es válido. | 48")));
    EXPECT_TRUE(f.txtNumero()->hasFocus());

    // Not consecutive, answered No: nothing written, the dialog stays.
    f.txtNumero()->setText(QStringLiteral("125"));
    dialogos.respuestaSiNo = 7;
    f.Aplicar();
    EXPECT_TRUE(dialogos.mensajes.last().endsWith(QStringLiteral("| 292 | ATENCIÓN")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(datos.mblnModificado);
    EXPECT_EQ(enArchivo(1, QStringLiteral("Rollo")), QStringLiteral("A-123"));

    // Yes writes the series and the number joined by "-", giving A-125, and closes the form.
    dialogos.respuestaSiNo = 6;
    f.Aplicar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(datos.mblnModificado);
    EXPECT_EQ(enArchivo(1, QStringLiteral("Rollo")), QStringLiteral("A-125"));
}

class DialogoImpresoras : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // Fakes the installed printers: a single one, Laser, whose only tray is 2, Inferior.
        setFuenteImpresoras(
            {[] { return QStringList{QStringLiteral("Laser")}; },
             [](const QString &) {
                 return std::vector<ui::PrinterTray>{{2, QStringLiteral("Inferior")}};
             }});
        datos.mrdoCBase = conexion;
        datos.mlngIDSucursal = 1;
    }
    // Works like the catalogue's row helper but starts at row 1. The ids include negatives for the
    // special printers.
    static int filaDe(const grid::FlexGrid &g, int32_t id)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (vb::CLng(g.Cell(grid::cpData, vb::Variant(r), vb::Variant(0))) == id)
                return r;
        return -1;
    }
    DatosImpresoras datos;
};

TEST_F(DialogoImpresoras, GrillaEditaYGraba)
{
    impresoras({{QStringLiteral("2"), QStringLiteral("Impresora"), QStringLiteral("Laser")},
                {QStringLiteral("2"), QStringLiteral("Bandeja"), QStringLiteral("2")}});
    frmImpresoras f(datos);
    mostrar(f);
    grid::FlexGrid *g = f.grdDocumentos();
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(f.cmbImpresoras()->isVisible());
    // The grid has 8 rows counting the header, and column 5 holds the roll number.
    EXPECT_EQ(g->Rows(), 8);
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Nro Rollo"));
    const int r = filaDe(*g, 2);
    // Tray 2 shows as its number followed by the installed tray's name.
    EXPECT_EQ(g->TextMatrix(r, 2), QStringLiteral("2- Inferior"));
    EXPECT_EQ(vb::CInt(g->Cell(grid::cpChecked, vb::Variant(filaDe(*g, -2)), vb::Variant(3))),
              grid::checkNone);

    // A printer typed in the grid empties the tray.
    g->setRow(r);
    g->setCol(1);
    // The edit goes through the grid's own editor, so the printer change runs its handler, which
    // empties the tray column.
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QStringLiteral("(no utilizar en mi puesto)"));
    ASSERT_TRUE(g->commitEdit());
    EXPECT_EQ(g->TextMatrix(r, 2), QString());

    // Aplicar writes the grid to the file: the hidden marker for type 2 and no tray.
    f.Aplicar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(datos.mblnModificado);
    EXPECT_EQ(enArchivo(2, QStringLiteral("Impresora")),
              QStringLiteral("(no utilizar en mi puesto)"));
    EXPECT_EQ(enArchivo(2, QStringLiteral("Bandeja")), QString());
}

TEST_F(DialogoImpresoras, UnTipoPreseleccionaYGraba)
{
    datos.mlngIDDocumento = 3;
    datos.mstrNomComprobante = QStringLiteral("Nota de crédito");
    // " laser" is matched to the installed Laser despite the leading blank and the case.
    datos.mstrImpresora = QStringLiteral(" laser");
    frmImpresoras f(datos);
    mostrar(f);
    EXPECT_FALSE(f.grdDocumentos()->isVisible());
    EXPECT_EQ(f.Titulo(), QStringLiteral("Seleccione la impresora para imprimir el tipo de "
                                         "comprobante «Nota de crédito»."));
    EXPECT_EQ(f.cmbImpresoras()->Text(), QStringLiteral("Laser"));
    EXPECT_EQ(f.cmbBandejas()->ListCount(), 0);
    EXPECT_FALSE(f.txtSerie()->isVisible());
    // Ticking the ticket printer box shows the roll series box, and Aplicar then asks for a roll.
    f.chkTicketera()->click();
    EXPECT_TRUE(f.txtSerie()->isVisible());
    f.Aplicar();
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(
        QStringLiteral("Ingrese serie y número del rollo. | 48")));
    EXPECT_TRUE(f.isVisible());
    // Unticked again, Aplicar saves Laser, an empty tray and Ticketera 0.
    f.chkTicketera()->click();

    f.Aplicar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(enArchivo(3, QStringLiteral("Impresora")), QStringLiteral("Laser"));
    EXPECT_EQ(enArchivo(3, QStringLiteral("Bandeja")), QString());
    EXPECT_EQ(enArchivo(3, QStringLiteral("Ticketera")), QStringLiteral("0"));
}

TEST_F(DialogoImpresoras, SinImpresorasInstaladasAmbosModosGraban)
{
    setFuenteImpresoras({[] { return QStringList(); },
                         [](const QString &) { return std::vector<ui::PrinterTray>(); }});
    frmImpresoras grilla(datos);
    mostrar(grilla);
    // With nothing installed, the grid's printer list offers only the hidden marker.
    EXPECT_EQ(grilla.grdDocumentos()->ColComboList(1),
              QStringLiteral("(no utilizar en mi puesto)"));
    grilla.Aplicar();
    EXPECT_TRUE(datos.mblnModificado);

    DatosImpresoras unTipo = datos;
    unTipo.mblnModificado = false;
    unTipo.mlngIDDocumento = 1;
    unTipo.mstrImpresora = QStringLiteral("Laser");
    frmImpresoras f(unTipo);
    mostrar(f);
    EXPECT_EQ(f.cmbImpresoras()->ListCount(), 0);
    // Validating the empty combo leaves the trays empty and records no error.
    f.val_cmbImpresoras();
    EXPECT_EQ(f.cmbBandejas()->ListCount(), 0);
    f.Aplicar();
    EXPECT_TRUE(unTipo.mblnModificado);
    // Laser is not installed, so single-type mode saves an empty printer for type 1.
    EXPECT_EQ(enArchivo(1, QStringLiteral("Impresora")), QString());
    EXPECT_TRUE(dialogos.errores.isEmpty());
}

TEST_F(DialogoImpresoras, UnArchivoQueNoSeGrabaSeInforma)
{
    // A folder where the file should be: it can be neither read nor written.
    QDir().mkpath(rutaArchivoPrueba());
    frmImpresoras f(datos);
    mostrar(f);
    // The save fails: the dialog stays open, no change is reported, and GrabarCFGTotal records
    // error 75.
    f.Aplicar();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(datos.mblnModificado);
    ASSERT_FALSE(dialogos.errores.isEmpty());
    EXPECT_TRUE(
        dialogos.errores.last().startsWith(QStringLiteral("Error - GrabarCFGTotal | 75 - ")));
    // The folder is removed so that tests run after this one can write the file again.
    QDir(rutaArchivoPrueba()).removeRecursively();
}

TEST_F(DialogoImpresoras, ConfigurarImpresoraAbreLosDialogosDeLaLibreria)
{
    registrarDialogosPuesto();
    QStringList abiertos;
    // Closes whichever modal dialog is active and records its object name. It is queued before
    // each call so that it runs inside that call's modal loop.
    auto cerrar = [&abiertos] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            abiertos << modal->objectName();
            modal->close();
        }
    };
    QTimer::singleShot(0, cerrar);
    // Mode 0 opens frmImpresoras and mode 2 opens frmCambiarRollo. Closing either without an
    // answer returns false.
    EXPECT_FALSE(AbrirDialogoImpresoras(0, conexion, 1, 3, QStringLiteral("Nota"), QString()));
    QTimer::singleShot(0, cerrar);
    EXPECT_FALSE(AbrirDialogoImpresoras(2, conexion, 1, 3, QString(), QString()));
    EXPECT_EQ(abiertos,
              QStringList({QStringLiteral("frmImpresoras"), QStringLiteral("frmCambiarRollo")}));
}

class EditorTDoc : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        BuscadorFalso::instalar();
        // The demo's cash invoice as clsCFGTipos hands it over.
        auto rs = conexion->openResultset(QStringLiteral(
            "Select TCVValoresCFG From TipoComprobanteValores Where TCVTipoComprobante = 1 "
            "And TCVSucursal = 1"));
        datos.mrdoCBase = conexion;
        datos.mstrAppKey = QStringLiteral("VYM04");
        datos.mstrValoresCFG = vb::CStr(rs->value(0));
        datos.mintCodigo = 1;
        datos.mstrNomComprobante = QStringLiteral("Factura contado");
        datos.mintClasificacion = 1;
        datos.mbytMuevePesos = 1;
        datos.mstrSerie = QStringLiteral("A");
        datos.mlngNumero = 0;
        datos.mlngNumeroTope = 999999;
        datos.mintIDEmpresa = 1;
        datos.mlngIDSucursal = 1;
        datos.mblnMostrarCodigoCta = true;
        datos.mblnEmitido = true;
        datos.mbytGrupoStock = 1;
    }
    // Reads one column of type 1's branch-1 row. The column name is pasted into the SQL as given.
    vb::Variant columna(const QString &nombre)
    {
        auto rs = conexion->openResultset(
            QStringLiteral("Select ") + nombre
            + QStringLiteral(" From TipoComprobanteValores Where "
                             "TCVTipoComprobante = 1 And TCVSucursal = 1"));
        return rs->value(0);
    }
    DatosPropsTDoc datos;
};

TEST_F(EditorTDoc, AbreCaminaBuscaNumeraYGraba)
{
    frmPropsTDoc f(datos);
    mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuración de Comprobantes - Factura contado"));
    auto *ppal = qobject_cast<QLineEdit *>(f.control(QStringLiteral("txtCtaPpal")));
    ASSERT_TRUE(ppal);
    // Because mblnMostrarCodigoCta is set, the account box shows the code before the name.
    EXPECT_EQ(ppal->text(), QStringLiteral("4.1 Ventas"));
    EXPECT_FALSE(f.modificado());

    // Enter on a box holding an account moves on; on the empty rounding box it turns the
    // rounding list off and goes to the paying account.
    ppal->setFocus();
    enter(ppal);
    QWidget *redondeo = f.control(QStringLiteral("txtCtaRedondeo"));
    EXPECT_TRUE(redondeo->hasFocus());
    enter(redondeo);
    EXPECT_TRUE(f.control(QStringLiteral("txtCtaPagaCobra"))->hasFocus());
    EXPECT_FALSE(f.control(QStringLiteral("cmbRedondearA"))->isEnabled());
    enter(f.control(QStringLiteral("txtCtaPagaCobra")));
    EXPECT_TRUE(f.control(QStringLiteral("chkDctoMercaderia"))->hasFocus());

    // A typed rounding account goes to the picker with the rounding filter.
    redondeo->setFocus();
    QTest::keyClicks(redondeo, QStringLiteral("red"));
    BuscadorFalso::id = 19;
    // mientras runs while the fake finder is open and calls BuscarCuenta for the rounding box, as
    // the box losing focus would.
    BuscadorFalso::mientras = [&f] { f.BuscarCuenta(TipoCuentaTDoc::Redondeo, false); };
    enter(redondeo);
    BuscadorFalso::mientras = {};
    EXPECT_EQ(BuscadorFalso::pedidos.size(),
              1); // leaving the box for the picker searches not again
    EXPECT_TRUE(BuscadorFalso::pedidos.last().startsWith(
        QStringLiteral("1|red|<filtro>And CueTipo IN (4,5,")));
    // Id 19 resolves to 4.2 Redondeos and enables the rounding list, where 0,5 is then chosen.
    EXPECT_EQ(qobject_cast<QLineEdit *>(redondeo)->text(), QStringLiteral("4.2 Redondeos"));
    EXPECT_TRUE(f.control(QStringLiteral("cmbRedondearA"))->isEnabled());
    f.modelo().cmbRedondearA.setListIndex(f.modelo().cmbRedondearA.FindItem(QStringLiteral("0,5")));

    // The numbering dialog confirmed with a new series.
    QTimer::singleShot(0, [] {
        auto *n = qobject_cast<frmCFGNumeracion *>(QApplication::activeModalWidget());
        ASSERT_TRUE(n);
        n->txtSerie()->setText(QStringLiteral("b"));
        n->txtNumero()->setText(QStringLiteral("1"));
        n->txtTope()->setText(QStringLiteral("99"));
        n->Aplicar();
    });
    f.ConfigurarNumeracion();
    // The series returns to datos at once, upper-cased from b to B.
    EXPECT_EQ(datos.mstrSerie, QStringLiteral("B"));
    mostrar(f); // active again once the numbering dialog closed

    // Space on a check cell of the comment classifications ticks it ("Cobranza" comes first).
    f.tabConfig()->setCurrentIndex(4);
    auto *grilla = qobject_cast<grid::FlexGrid *>(f.control(QStringLiteral("grdClasifComentario")));
    ASSERT_TRUE(grilla);
    ASSERT_GE(grilla->Rows(), 2);
    EXPECT_EQ(grilla->TextMatrix(1, 0), QStringLiteral("Cobranza"));
    // The names read from the left and take the width the check columns leave: no grey band.
    QCoreApplication::processEvents();
    EXPECT_EQ(vb::CInt(grilla->Cell(grid::cpAlignment, vb::Variant(1), vb::Variant(0))),
              grid::alignLeftCenter);
    // The three column widths plus 200 twips must match the grid's width within 30 twips.
    EXPECT_NEAR(grilla->ColWidth(0) + grilla->ColWidth(1) + grilla->ColWidth(2) + 200,
                ui::pixelsToTwips(grilla->width()), 30);
    grilla->setFocus();
    grilla->setRow(1);
    grilla->setCol(1);
    QTest::keyClick(grilla, Qt::Key_Space);

    // Nothing saves while the lines box holds no number.
    f.modelo().txtQRenglones.texto.clear();
    f.Aplicar();
    EXPECT_TRUE(f.isVisible());
    // The refusal switches to tab 1 and puts the focus in the lines box.
    EXPECT_EQ(f.tabConfig()->currentIndex(), 1);
    EXPECT_TRUE(f.control(QStringLiteral("txtQRenglones"))->hasFocus());
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(
        QStringLiteral("Faltan completar los valores de las configuraciones obligatorias. | 48 | "
                       "Configuración de Comprobantes - Factura contado")));
    f.modelo().txtQRenglones.texto = QStringLiteral("30");
    f.Aplicar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(datos.mblnModificado);
    const QString guardada = vb::CStr(columna(QStringLiteral("TCVValoresCFG")));
    // The stored string equals the one written back into datos. It has 70 fields, including
    // rounding account 19, step 0,5, 30 lines, Gen_ClaComArticulos 2 after the tick, and an empty
    // contact list.
    EXPECT_EQ(guardada, datos.mstrValoresCFG);
    EXPECT_EQ(ValorCFG2(guardada, Com_CtaRedondeo), QStringLiteral("19"));
    EXPECT_EQ(ValorCFG2(guardada, Com_RedondearA), QStringLiteral("0,5"));
    EXPECT_EQ(ValorCFG2(guardada, Com_QRenglones), QStringLiteral("30"));
    EXPECT_EQ(ValorCFG2(guardada, Gen_ClaComArticulos), QStringLiteral("2"));
    EXPECT_EQ(ValorCFG2(guardada, Gen_ClaComContactos), QString());
    EXPECT_EQ(guardada.split(u'|').size(), 70);
    // Automatic numbering with the confirmed series.
    EXPECT_EQ(vb::CStr(columna(QStringLiteral("TCVSerie"))), QStringLiteral("B"));
    // The typed 1 is stored as the last number used, 1 - 1 = 0, next to series B and limit 99.
    EXPECT_EQ(vb::CLng(columna(QStringLiteral("TCVNumero"))), 0);
    EXPECT_EQ(vb::CLng(columna(QStringLiteral("TCVNumeroTope"))), 99);
}

TEST_F(EditorTDoc, SinCambiosNoGrabaYUnModoSinNumeracionNoTocaLosNumeros)
{
    {
        frmPropsTDoc f(datos);
        mostrar(f);
        // With nothing changed, Aplicar closes the editor without saving.
        f.Aplicar();
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(datos.mblnModificado);
    }
    // Another workstation numbered documents meanwhile; choosing a manual mode and back to
    // automatic without the numbering dialog leaves the stored number alone.
    ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVNumero = 40 "
                            "WHERE TCVTipoComprobante = 1 And TCVSucursal = 1"));
    frmPropsTDoc f(datos);
    mostrar(f);
    f.modelo().cmbNumeracionComp.elegirCodigo(1);
    f.modelo().cmbNumeracionComp.elegirCodigo(3);
    // The lines box is filled so that Aplicar passes its required check.
    f.modelo().txtQRenglones.texto = QStringLiteral("30");
    f.Aplicar();
    EXPECT_TRUE(datos.mblnModificado);
    EXPECT_EQ(vb::CLng(columna(QStringLiteral("TCVNumero"))), 40);
}

// The copy of the contact settings to the other types fails on its own: it says so under its
// own name, and the type's own configuration stays saved.
TEST_F(EditorTDoc, UnErrorAlCopiarLosContactosLoDiceYLaConfiguracionQuedaGrabada)
{
    // The trigger rejects only updates of type 4. Copying the contact settings to the other types
    // therefore fails, while type 1's own update goes through.
    ejecutar(
        QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON TipoComprobanteValores "
                       "WHEN NEW.TCVTipoComprobante = 4 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    frmPropsTDoc f(datos);
    mostrar(f);
    f.modelo().txtQRenglones.texto = QStringLiteral("31");
    // Setting both the apply-to-all box and the model's modified flag makes Aplicar save and then
    // copy.
    f.modelo().chkAplicarEnTodos.setMarcada(true);
    f.modelo().modificado = true;
    f.Aplicar();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(datos.mblnModificado);
    EXPECT_TRUE(datos.mblnCFGContactos_Todos);
    ASSERT_FALSE(dialogos.errores.isEmpty());
    EXPECT_TRUE(dialogos.errores.last().startsWith(
        QStringLiteral("Error - CnfgContactos_AplicarEnTodos | ")))
        << dialogos.errores.last().toStdString();
    EXPECT_EQ(ValorCFG2(vb::CStr(columna(QStringLiteral("TCVValoresCFG"))), Com_QRenglones),
              QStringLiteral("31"));
}

TEST_F(EditorTDoc, UnCambioDeModoVerificaElNumeroSiguiente)
{
    // Series A numbers from 1, and another workstation already stored A-1.
    ejecutar(
        QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, "
                       "ComNumero) VALUES (1, 1, 1, 1, 'A-1')"));
    frmPropsTDoc f(datos);
    mostrar(f);
    // Leaving automatic numbering and coming back makes Aplicar check the next number, A-1,
    // against the stored documents.
    f.modelo().cmbNumeracionComp.elegirCodigo(1);
    f.modelo().cmbNumeracionComp.elegirCodigo(3);
    QStringList reabierto;
    // The collision reopens the numbering dialog, and this callback closes it and records its
    // name.
    QTimer::singleShot(0, [&reabierto] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            reabierto << modal->objectName();
            modal->close();
        }
    });
    f.Aplicar();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(datos.mblnModificado);
    EXPECT_EQ(reabierto, QStringList{QStringLiteral("frmCFGNumeracion")});
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(QStringLiteral(
        "Existe un comprobante de este tipo con la numeración “A-1”, por lo que los datos "
        "ingresados para la numeración automática no son válidos. | 64")));
}

TEST_F(EditorTDoc, ElEnlaceConfigurarEditaLosCamposDeLaCuenta)
{
    frmPropsTDoc f(datos);
    mostrar(f);
    // Answers the account form that ConfigurarCuenta opens: it ticks the change box and the
    // control box, then applies.
    QTimer::singleShot(0, [] {
        auto *c = qobject_cast<frmConfigurarCta *>(QApplication::activeModalWidget());
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->chkCambiarCtaPagaCobra()->isChecked()); // field 2 holds 9
        EXPECT_EQ(c->txtCuenta()->text(), QStringLiteral("1.1 Caja"));
        c->chkCambiarCtaPagaCobra()->click();
        c->chkTipoControl()->click();
        c->Aplicar();
    });
    f.ConfigurarCuenta(false);
    // The two fields change in datos.mstrValoresCFG at once, and the editor's later Aplicar saves
    // them to the table.
    EXPECT_TRUE(f.modificado());
    EXPECT_EQ(ValorCFG2(datos.mstrValoresCFG, Com_CambiarCtaPagaCobra), QStringLiteral("0"));
    EXPECT_EQ(ValorCFG2(datos.mstrValoresCFG, Com_CtaPagaCobraTipoControl), QStringLiteral("1"));
    mostrar(f);
    f.Aplicar();
    EXPECT_TRUE(datos.mblnModificado);
    EXPECT_EQ(
        ValorCFG2(vb::CStr(columna(QStringLiteral("TCVValoresCFG"))), Com_CambiarCtaPagaCobra),
        QStringLiteral("0"));
}

TEST_F(EditorTDoc, RegistradoComoEditorDeLosTipos)
{
    // After registration nuevoPropsTDoc yields the real editor. Closed without an answer, it
    // reports no change.
    registrarEditorTDoc();
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            EXPECT_EQ(modal->objectName(), QStringLiteral("frmPropsTDoc"));
            modal->close();
        }
    });
    nuevoPropsTDoc()->Mostrar(datos);
    EXPECT_FALSE(datos.mblnModificado);
}

} // namespace
} // namespace doctypecfg::prueba
