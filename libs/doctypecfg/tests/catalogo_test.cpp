#include "fixture.h"

#include "doctypecfg/catalogotipos.h"
#include "doctypecfg/clsorganizar.h"
#include "doctypecfg/valorescfg.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace doctypecfg::prueba {
namespace {

class Catalogo : public BaseDemo {
protected:
    EstadoCatalogo estado(int32_t tipo, int32_t sucursal = 1)
    {
        for (const FilaCatalogo &fila : LeerCatalogo(*conexion, 1, sucursal))
            if (fila.codigo == tipo)
                return fila.estado;
        ADD_FAILURE() << "type " << tipo << " not listed";
        return EstadoCatalogo::NoCorresponde;
    }
    int32_t cuenta(const QString &sql) { return vb::CLng(conexion->openResultset(sql)->value(0)); }
};

TEST_F(Catalogo, EstadosEnLaSucursal)
{
    // The demo branch 1 has every type configured; branch 2 none.
    EXPECT_EQ(estado(1), EstadoCatalogo::Configurado);
    EXPECT_EQ(estado(5), EstadoCatalogo::Configurado);
    EXPECT_EQ(estado(1, 2), EstadoCatalogo::SinConfigurar);
    EXPECT_EQ(estado(5, 2), EstadoCatalogo::SinConfigurar);
    // Without a branch nothing is configured and the notes wait for a receipt.
    EXPECT_EQ(estado(1, 0), EstadoCatalogo::SinConfigurar);
    EXPECT_EQ(estado(4, 0), EstadoCatalogo::PendienteRecibo);
    // A class without stock group that is not a receipt has no state.
    ejecutar(QStringLiteral("INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, "
                            "TCoAbreviacion, TCoClasificacion) VALUES (90, 1, 'Vale', 'VAL', 8)"));
    ejecutar(QStringLiteral("UPDATE sisClasificacionComprobante SET CCoGrupoStock = 0 "
                            "WHERE CCoCodigo = 1"));
    EXPECT_EQ(estado(1), EstadoCatalogo::NoCorresponde);
}

TEST_F(Catalogo, UnaNotaSinCuentaEsperaAUnReciboEnCualquierOrden)
{
    // Debit note 4 without its main account: configured only in name.
    guardarValores(4, ValorCFG2SET(QStringLiteral("11|5|9"), 0, vb::Variant(QString())));
    EXPECT_EQ(estado(4), EstadoCatalogo::SinConfigurar);
    for (const QString &nombreRecibo :
         {QStringLiteral("AAA Recibo"), QStringLiteral("ZZZ Recibo")}) {
        ejecutar(
            QStringLiteral("UPDATE cceTipoComprobante SET TCoNombre = '%1' WHERE TCoCodigo = 5")
                .arg(nombreRecibo));
        EXPECT_EQ(estado(4), EstadoCatalogo::SinConfigurar) << qPrintable(nombreRecibo);
    }
    guardarValores(5, QString());
    EXPECT_EQ(estado(4), EstadoCatalogo::PendienteRecibo);
    EXPECT_EQ(estado(5), EstadoCatalogo::SinConfigurar);
}

TEST_F(Catalogo, PrimerTipoConfiguradoSegunElLlamado)
{
    std::vector<FilaCatalogo> filas(3);
    filas[0] = {10, QStringLiteral("Factura"), 1, {}, {}, 0, 0, 1, EstadoCatalogo::SinConfigurar};
    filas[1] = {11, QStringLiteral("Recibo"), 8, {}, {}, 0, 0, 1, EstadoCatalogo::Configurado};
    filas[2] = {12, QStringLiteral("Remito"), 10, {}, {}, 0, 0, 1, EstadoCatalogo::Configurado};
    EXPECT_EQ(PrimerTipoConfigurado(filas, 0), 0);
    EXPECT_EQ(PrimerTipoConfigurado(filas, 1), 12);
    EXPECT_EQ(PrimerTipoConfigurado(filas, 2), 11);
    filas.resize(1);
    EXPECT_EQ(PrimerTipoConfigurado(filas, 1), 0);
}

TEST_F(Catalogo, NombreYAbreviacionUnicosEnLaEmpresa)
{
    ejecutar(
        QStringLiteral("INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpMonedaContabilidad) "
                       "Select 2, 'Otra', EmpMonedaContabilidad From cceEmpresas Where EmpID = 1"));
    ejecutar(QStringLiteral("INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, "
                            "TCoAbreviacion, TCoClasificacion) "
                            "VALUES (90, 1, 'Vale d''Or', 'V''O', 1), "
                            "(91, 2, 'Ajeno', 'AJ', 1)"));
    const QString nombre = QStringLiteral("Vale d'Or");
    EXPECT_EQ(TipoRepetido(*conexion, 1, -1, nombre, QStringLiteral("X")), 1);
    EXPECT_EQ(TipoRepetido(*conexion, 1, -1, QStringLiteral("X"), QStringLiteral("V'O")), 2);
    EXPECT_EQ(TipoRepetido(*conexion, 1, 90, nombre, QStringLiteral("V'O")), 0);
    EXPECT_EQ(TipoRepetido(*conexion, 1, -1, QStringLiteral("Ajeno"), QStringLiteral("AJ")), 0);
    EXPECT_EQ(TipoRepetido(*conexion, 2, -1, QStringLiteral("Ajeno"), QStringLiteral("Z")), 1);
}

TEST_F(Catalogo, ReglasDeEliminar)
{
    ejecutar(QStringLiteral("INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, "
                            "TCoAbreviacion, TCoClasificacion) VALUES (90, 1, 'Libre', 'LI', 1)"));
    EXPECT_EQ(ReglaEliminarTipo(*conexion, 1, 90, 1).texto, 0);
    // A frequent movement only counts with a state.
    ejecutar(QStringLiteral("INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFRTipo, "
                            "MFRModalidad) VALUES (900, 'Mensual', 2, 90)"));
    EXPECT_EQ(ReglaEliminarTipo(*conexion, 1, 90, 1).texto, 762);
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComPasadoEn, ComNumero) VALUES (900, 1, 1, 90, 1, 1)"));
    EXPECT_EQ(ReglaEliminarTipo(*conexion, 1, 90, 1).texto, 761);

    // The demo receipt names credit note 3 (field 18) and debit note 4 (field 12).
    ejecutar(QStringLiteral("DELETE FROM cceComprobantes"));
    for (int32_t nota : {3, 4}) {
        const ReglaEliminar regla = ReglaEliminarTipo(*conexion, 1, nota, nota == 3 ? 9 : 7);
        EXPECT_EQ(regla.texto, 763);
        EXPECT_EQ(regla.nombre, QStringLiteral("Recibo"));
    }
    // A debit note whose field 45 names the receipt, in another branch.
    const QString valores = ValorCFG2SET(QStringLiteral("11|5|9"), 45, vb::Variant(int32_t(5)));
    ejecutar(QStringLiteral("INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, "
                            "TCVValoresCFG) VALUES (4, 2, '%1')")
                 .arg(valores));
    const ReglaEliminar regla = ReglaEliminarTipo(*conexion, 1, 5, 8);
    EXPECT_EQ(regla.texto, 763);
    EXPECT_EQ(regla.nombre, QStringLiteral("Nota de débito"));
}

TEST_F(Catalogo, EliminarLlevaTipoYConfiguracionesJuntos)
{
    ejecutar(QStringLiteral("INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, "
                            "TCVValoresCFG) VALUES (1, 2, '1')"));
    ejecutar(QStringLiteral("CREATE TRIGGER impedir BEFORE DELETE ON cceTipoComprobante "
                            "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_THROW(EliminarTipo(*conexion, 1), vb::Error);
    EXPECT_EQ(cuenta(QStringLiteral("Select Count(*) From TipoComprobanteValores "
                                    "Where TCVTipoComprobante = 1")),
              2);
    ejecutar(QStringLiteral("DROP TRIGGER impedir"));
    EliminarTipo(*conexion, 1);
    EXPECT_EQ(cuenta(QStringLiteral("Select Count(*) From TipoComprobanteValores "
                                    "Where TCVTipoComprobante = 1")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("Select Count(*) From cceTipoComprobante "
                                    "Where TCoCodigo = 1")),
              0);
}

TEST_F(Catalogo, CoincidenciasDelAsistente)
{
    const auto nombres = [&](const QString &texto, bool entero, int16_t emitido) {
        QStringList lista;
        for (const Coincidencia &c : BuscarCoincidencias(*conexion, 1, 1, texto, entero, emitido))
            lista << QStringLiteral("%1:%2").arg(c.nombre).arg(int(c.clase));
        return lista;
    };
    // Known names and the company's types of the kind, by name; the demo receipt is configured.
    EXPECT_EQ(nombres(QStringLiteral("recibo"), true, 1),
              (QStringList{QStringLiteral("Recibo:2"), QStringLiteral("Recibo de cobro:1")}));
    EXPECT_TRUE(nombres(QStringLiteral("recibo"), true, -1).isEmpty());
    // A type of another branch's state counts as not configured.
    EXPECT_EQ(BuscarCoincidencias(*conexion, 1, 2, QStringLiteral("recibo"), true, 1)[0].clase,
              Coincidencia::SinConfigurar);
    // Word by word: short words and hyphens do not count, any long word is enough.
    EXPECT_TRUE(nombres(QStringLiteral("de-la orden"), true, -1).isEmpty());
    EXPECT_TRUE(nombres(QStringLiteral("de-la orden"), false, -1)
                    .contains(QStringLiteral("Orden de compra:1")));
    EXPECT_TRUE(nombres(QStringLiteral("a-b"), false, -1).isEmpty());
    EXPECT_EQ(PalabrasBusqueda(QStringLiteral("a-b de")), QStringList());
    EXPECT_EQ(PalabrasBusqueda(QStringLiteral("nota-débito")),
              (QStringList{QStringLiteral("nota"), QStringLiteral("débito")}));
    // "*" lists everything of the kind; a quote or a percent is taken as typed.
    EXPECT_GT(nombres(QStringLiteral("*"), true, 1).size(),
              nombres(QStringLiteral("nota"), true, 1).size());
    EXPECT_TRUE(nombres(QStringLiteral("d'Or"), true, 1).isEmpty());
    EXPECT_TRUE(nombres(QStringLiteral("%"), true, 1).isEmpty());
}

// A catalogue window that records what it was given and answers what the test set.
class CatalogoFalso : public FormularioCatalogo {
public:
    void Mostrar(DatosCatalogo &datos) override
    {
        recibidos.push_back(datos);
        datos.mlngTipoComprobante = 7;
        datos.mstrNombreTComprobante = QStringLiteral("Elegido");
        datos.mblnConfigurado = true;
        datos.mlngTCompCFG = 3;
    }
    static inline std::vector<DatosCatalogo> recibidos;
};

class Organizar : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        CatalogoFalso::recibidos.clear();
        registrarCatalogo([] { return std::make_unique<CatalogoFalso>(); });
        organizar = std::make_unique<clsOrganizar>();
        organizar->setConnect(conexion);
        organizar->setEmpresa(1);
        organizar->setSucursal(2);
        organizar->setKeyApp(QStringLiteral("vym01"));
        organizar->setTipoLlamado(1);
    }
    void TearDown() override
    {
        organizar.reset();
        registrarCatalogo({});
        BaseDemo::TearDown();
    }
    std::unique_ptr<clsOrganizar> organizar;
};

TEST_F(Organizar, AbreElCatalogoYDevuelveLoElegido)
{
    organizar->setIDTipoComprobante(25);
    EXPECT_EQ(organizar->Organizar(), 7);
    ASSERT_EQ(CatalogoFalso::recibidos.size(), 1u);
    const DatosCatalogo &dado = CatalogoFalso::recibidos[0];
    EXPECT_EQ(dado.mlngTipoComprobante, 25);
    EXPECT_EQ(dado.mbytModalidad, 0);
    EXPECT_EQ(dado.mlngSucursal, 2);
    EXPECT_EQ(SeguridadFalsa::consultas, QStringList{QStringLiteral("Comprobantes/1")});
    // The type handed back is the first configured one, not the one returned.
    EXPECT_EQ(organizar->IDTipoComprobante(), 3);
    EXPECT_EQ(organizar->NombreTComprobante(), QStringLiteral("Elegido"));
    EXPECT_TRUE(organizar->TipoComprobanteCFG());

    EXPECT_EQ(organizar->NuevoTipo(QStringLiteral("recibo")), 7);
    EXPECT_EQ(CatalogoFalso::recibidos[1].mbytModalidad, 1);
    EXPECT_EQ(CatalogoFalso::recibidos[1].mlngTipoComprobante, 0);
    EXPECT_EQ(CatalogoFalso::recibidos[1].mstrNombreConocido, QStringLiteral("recibo"));
    EXPECT_EQ(organizar->IDTipoComprobante(), 7);
}

TEST_F(Organizar, SinDerechoOSinSesionNoAbre)
{
    for (const QString &letras : {QString(), QStringLiteral("amet")}) {
        SeguridadFalsa::letras = letras;
        dialogos.mensajes.clear();
        EXPECT_EQ(organizar->Organizar(), 0);
        EXPECT_EQ(organizar->NuevoTipo(), 0);
        ASSERT_EQ(dialogos.mensajes.size(), 2);
        EXPECT_TRUE(
            dialogos.mensajes[0].contains(QStringLiteral("Organizar Tipos de Comprobantes")));
    }
    SeguridadFalsa::letras = QStringLiteral("T");
    organizar->setEmpresa(0);
    EXPECT_EQ(organizar->Organizar(), 0);
    EXPECT_TRUE(CatalogoFalso::recibidos.empty());
}

TEST_F(Organizar, SeCreaPorSuIdentificadorComoLoLlamanLasOpciones)
{
    vb::DispatchRef objeto
        = automation::Registry::instance().create(QStringLiteral("CFGComprobantes.clsOrganizar"));
    ASSERT_TRUE(objeto);
    const auto asignar = [&](const char *nombre, vb::CallKind modo, vb::Variant valor) {
        std::array<vb::Variant, 1> args{std::move(valor)};
        objeto->invoke(objeto->memberId(QString::fromLatin1(nombre)), modo, args);
    };
    asignar("Connect", vb::CallKind::PropertySet, vb::Variant(db::connectionObject(conexion)));
    asignar("KeyApp", vb::CallKind::PropertyLet, vb::Variant(QStringLiteral("vym01")));
    asignar("Empresa", vb::CallKind::PropertyLet, vb::Variant(int16_t(1)));
    asignar("Sucursal", vb::CallKind::PropertyLet, vb::Variant(int32_t(1)));
    asignar("TipoLlamado", vb::CallKind::PropertyLet, vb::Variant(uint8_t(1)));
    std::vector<vb::Variant> ninguno;
    EXPECT_EQ(vb::CLng(objeto->invoke(objeto->memberId(QStringLiteral("Organizar")),
                                      vb::CallKind::Method, ninguno)),
              7);
    EXPECT_EQ(vb::CLng(objeto->invoke(objeto->memberId(QStringLiteral("IDTipoComprobante")),
                                      vb::CallKind::PropertyGet, ninguno)),
              3);
    ASSERT_EQ(CatalogoFalso::recibidos.size(), 1u);
    EXPECT_EQ(CatalogoFalso::recibidos[0].mlngSucursal, 1);
}

TEST_F(Organizar, SinVentanaMuestraElError)
{
    registrarCatalogo({});
    EXPECT_EQ(organizar->Organizar(), 0);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(
        dialogos.errores[0].startsWith(QStringLiteral("Error - Organizar Tipos de Comprobantes")));
}

} // namespace
} // namespace doctypecfg::prueba
