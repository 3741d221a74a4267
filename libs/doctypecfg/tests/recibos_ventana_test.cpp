/*
 * Drives the receipt configuration dialog frmPropsRecibos against the fixture database as a user
 * would, and checks what it writes back for the receipt (type 5) and the two note types (4 and 3).
 * SetUp fills DatosPropsRecibos from the receipt's saved configuration in branch 1. Each test
 * builds the dialog from that data, shows it, calls Aplicar and reads the stored rows again
 * through guardada. A call that opens a modal dialog is preceded by a zero-delay QTimer whose
 * lambda runs inside that modal's event loop, then fills or closes the dialog so that the blocking
 * call can return.
 */
#include "fixture.h"
#include "ventana.h"

#include "doctypecfg/frmcfgnumeracion.h"
#include "doctypecfg/frmpropsrecibos.h"
#include "doctypecfg/frmtiposdecomprobantes.h"
#include "doctypecfg/recursos.h"
#include "doctypecfg/rutinas.h"
#include "doctypecfg/valorescfg.h"

#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "itemfinder/vymtarticulo.h"
#include "vb/conversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace doctypecfg::prueba {
namespace {

class VentanaRecibo : public BaseDemoConIdioma {
protected:
    void SetUp() override
    {
        BaseDemoConIdioma::SetUp();
        // BuscadorFalso answers the account searches: tests set its resultado and id, and read the
        // requests it received in pedidos.
        BuscadorFalso::instalar();
        // Neither note type is configured in the branch: the receipt numbers both.
        ejecutar(QStringLiteral("DELETE FROM TipoComprobanteValores WHERE TCVSucursal = 1 "
                                "AND TCVTipoComprobante IN (3, 4)"));
        datos.ConexionRDO = conexion;
        datos.mstrAppKey = QStringLiteral("vym01");
        datos.IDEmpresa = 1;
        datos.IDSucursal = 1;
        datos.DocCodigo = 5;
        datos.DocNombre = QStringLiteral("Recibo");
        datos.MostrarCodigoCta = true;
        // The dialog opens on what is stored, so the first test can compare the saved string with
        // datos.ValoresCFG after Aplicar.
        datos.ValoresCFG = guardada(5).valores;
    }
    // Reads the stored configuration of `tipo` in branch 1 again at each call, so after Aplicar it
    // shows what was written.
    ConfiguracionGuardada guardada(int32_t tipo)
    {
        return LeerConfiguracionGuardada(*conexion, tipo, 1);
    }

    DatosPropsRecibos datos;
};

TEST_F(VentanaRecibo, ConAmbasNotasNumeraYGrabaLasTresFilas)
{
    frmPropsRecibos f(datos);
    mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuración de Comprobantes - Recibo"));
    ModeloPropsRecibos &m = f.modelo();
    EXPECT_TRUE(m.chkMoras.marcada());
    EXPECT_TRUE(m.chkHacerDescuento.marcada());
    auto *moras = qobject_cast<itemfinder::vymTArticulo *>(f.control(QStringLiteral("txtArticuloMoras")));
    auto *dtos = qobject_cast<itemfinder::vymTArticulo *>(f.control(QStringLiteral("txtArticuloDtos")));
    ASSERT_TRUE(moras && dtos);
    // 301 is the arrears article that Aplicar writes back as "301:0" in NDE_ArticuloMora.
    EXPECT_EQ(moras->ID(), 301);
    EXPECT_EQ(dtos->ID(), 302);
    EXPECT_TRUE(moras->isEnabled());
    auto *dtoCuenta = qobject_cast<QLineEdit *>(f.control(QStringLiteral("txtDtoCuenta")));
    EXPECT_EQ(dtoCuenta->text(), QStringLiteral("5.5 Descuentos concedidos"));
    EXPECT_TRUE(f.control(QStringLiteral("cmbNumeracionNDe"))->isEnabled());
    EXPECT_TRUE(f.control(QStringLiteral("cmbNumeracionNCr"))->isEnabled());

    // Enter on the collecting account that holds one goes to the arrears box.
    QWidget *cobra = f.control(QStringLiteral("txtCtaPagaCobra"));
    cobra->setFocus();
    enter(cobra);
    EXPECT_TRUE(f.control(QStringLiteral("chkMoras"))->hasFocus());

    // A note account search is filtered and silent when nothing matches; the collecting
    // account's tells so.
    BuscadorFalso::resultado = -1;
    auto *moraCuenta = qobject_cast<QLineEdit *>(f.control(QStringLiteral("txtMoraCuenta")));
    moraCuenta->setFocus();
    moraCuenta->selectAll();
    QTest::keyClicks(moraCuenta, QStringLiteral("zz"));
    enter(moraCuenta);
    EXPECT_EQ(BuscadorFalso::pedidos.last(),
              QStringLiteral("1|zz|<filtro>And CueTipo IN(29,30,31,32,47,91)</filtro>"));
    EXPECT_TRUE(moraCuenta->text().isEmpty());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    // With a match, the search answers account 11, which the field then shows with its code and
    // name.
    BuscadorFalso::resultado = 1;
    BuscadorFalso::id = 11;
    QTest::keyClicks(moraCuenta, QStringLiteral("ven"));
    enter(moraCuenta);
    EXPECT_EQ(moraCuenta->text(), QStringLiteral("4.1 Ventas"));

    // Automatic numbering of the debit note through its editor.
    m.cmbNumeracionNDe.elegirCodigo(3);
    // Queued before ConfigurarNumeracion, which blocks in the modal frmCFGNumeracion; the lambda
    // types series "nd", number 1 and top 500, then applies.
    QTimer::singleShot(0, [] {
        auto *n = qobject_cast<frmCFGNumeracion *>(QApplication::activeModalWidget());
        ASSERT_TRUE(n);
        n->txtSerie()->setText(QStringLiteral("nd"));
        n->txtNumero()->setText(QStringLiteral("1"));
        n->txtTope()->setText(QStringLiteral("500"));
        n->Aplicar();
    });
    f.ConfigurarNumeracion(2);
    // The series comes back in upper case.
    EXPECT_EQ(datos.NDESerie, QStringLiteral("ND"));
    // Shown and activated again, since the modal editor held the activation until it closed.
    mostrar(f);

    f.Aplicar();
    // Aplicar closes the dialog only on success; when it fails, the messages that were shown are
    // printed.
    EXPECT_FALSE(f.isVisible()) << qPrintable(dialogos.mensajes.join(u'\n'));
    EXPECT_TRUE(datos.HayCambios);
    EXPECT_EQ(guardada(5).valores, datos.ValoresCFG);
    EXPECT_EQ(ValorCFG2(datos.ValoresCFG, campo(VALORCFGREC_ENUM::NDE_ArticuloMora)),
              QStringLiteral("301:0"));
    const ConfiguracionGuardada debito = guardada(4);
    EXPECT_EQ(ValorCFG2(debito.valores, COM_ModalidadNumeracion), QStringLiteral("3"));
    EXPECT_EQ(debito.serie, QStringLiteral("ND"));
    EXPECT_EQ(debito.numero, 0);
    EXPECT_EQ(debito.numeroTope, 500);
    // The credit note's combo was left untouched, so type 3 is stored with numbering modality 1.
    EXPECT_EQ(ValorCFG2(guardada(3).valores, COM_ModalidadNumeracion), QStringLiteral("1"));
    EXPECT_EQ(datos.NDENumeracion, 3);
    EXPECT_EQ(datos.NCRNumeracion, 1);
}

TEST_F(VentanaRecibo, UnReciboNuevoSinCuentaNoSeGraba)
{
    // A non-empty string whose only field is "-1": every later field reads as missing, so the
    // collecting account is blank and arrears is off.
    datos.ValoresCFG = QStringLiteral("-1");
    frmPropsRecibos f(datos);
    mostrar(f);
    EXPECT_FALSE(f.modelo().chkMoras.marcada());
    EXPECT_FALSE(f.control(QStringLiteral("cmbMoraTipoDoc"))->isEnabled());
    // Starts on tab 1 to check that the failed Aplicar returns to tab 0 and puts focus on the
    // missing account.
    f.tabConfig()->setCurrentIndex(1);
    f.Aplicar();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.tabConfig()->currentIndex(), 0);
    EXPECT_TRUE(f.control(QStringLiteral("txtCtaPagaCobra"))->hasFocus());
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(
        QStringLiteral("Faltan completar los valores de las configuraciones obligatorias. | 48")));
    EXPECT_FALSE(datos.HayCambios);
}

TEST_F(VentanaRecibo, UnErrorAlAplicarLosCambiosNoGrabaYQuedaAbierto)
{
    frmPropsRecibos f(datos);
    mostrar(f);
    // An account key beyond a whole number cannot be written into the configuration.
    f.modelo().txtCtaPagaCobra.tag = QStringLiteral("99999999999");
    // The error is shown and caught, so the dialog stays open and HayCambios stays false.
    f.Aplicar();
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(dialogos.errores.isEmpty()) << dialogos.mensajes.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.errores.last().startsWith(QStringLiteral("Error - AplicarCambios | 6 - ")))
        << dialogos.errores.last().toStdString();
    EXPECT_FALSE(datos.HayCambios);
}

TEST_F(VentanaRecibo, SinConfigurarEnElCatalogoAbreElDialogoDelRecibo)
{
    registrarEditorRecibos();
    // Removes type 5 from every branch, so the catalogue row has no saved configuration.
    ejecutar(QStringLiteral("DELETE FROM TipoComprobanteValores WHERE TCVTipoComprobante = 5"));
    DatosCatalogo catalogo;
    catalogo.mrdoCBase = conexion;
    catalogo.mintEmpresa = 1;
    catalogo.mlngSucursal = 1;
    catalogo.mstrAppKey = QStringLiteral("vym01");
    catalogo.mbytTipoLLamado = 1;
    catalogo.mlngTipoComprobante = 5;
    frmTiposDeComprobantes forma(catalogo);
    auto *g = forma.findChild<grid::FlexGrid *>(QStringLiteral("grdABM"));
    ASSERT_TRUE(g);
    QString abierto;
    // Records which modal dialog ConfigurarFila opened and closes it so that the call returns;
    // when nothing is modal, abierto stays empty and the check fails.
    QTimer::singleShot(0, [&abierto] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            abierto = modal->objectName();
            modal->close();
        }
    });
    forma.ConfigurarFila(g->Row());
    EXPECT_EQ(abierto, QStringLiteral("frmPropsRecibos"));
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join(u'\n'));
}

} // namespace
} // namespace doctypecfg::prueba
