#include "fixture.h"

#include "doctypecfg/archivocfg.h"

#include <QDomDocument>
#include <QFile>

namespace doctypecfg::prueba {
namespace {

const QString kComprobante = QStringLiteral("Comprobante");
const QString kID = QStringLiteral("ID");

QString obtener(const QString &xml, const QString &id, const QString &hijo)
{
    return ObtenerValorXML(xml, kComprobante, kID, id, hijo);
}

bool asignar(QString &xml, const QString &id, const QString &hijo, const QString &valor)
{
    return AsignarValorXML(xml, kComprobante, kID, id, hijo, valor);
}

// The child names of each Comprobante, "ID=12:ID,Impresora,Bandeja" per element.
QStringList estructura(const QString &xml)
{
    QDomDocument documento;
    EXPECT_TRUE(documento.setContent(xml));
    QStringList elementos;
    const QDomNodeList lista = documento.elementsByTagName(kComprobante);
    for (int i = 0; i < lista.size(); ++i) {
        QStringList hijos;
        for (QDomNode n = lista.at(i).firstChild(); !n.isNull(); n = n.nextSibling())
            hijos << n.nodeName();
        elementos << hijos.join(u',');
    }
    return elementos;
}

using ArchivoCFG = BaseLibreria;

TEST_F(ArchivoCFG, SinArchivoCreaUnoVacioBajoSystem)
{
    EXPECT_TRUE(RutaArchivoCFG().endsWith(QStringLiteral("/instalacion/System/PelmoCFG.xml")));
    const QString xml = LeerArchivoCFG();
    EXPECT_EQ(xml, QStringLiteral("<Valores><Comprobantes/></Valores>"));
    EXPECT_EQ(leerArchivo(rutaArchivoPrueba()), xml);
    EXPECT_EQ(obtener(xml, QStringLiteral("1"), QStringLiteral("Impresora")), QString());
    EXPECT_EQ(obtener(xml, QStringLiteral("1"), QStringLiteral("Bandeja")), QString());
}

TEST_F(ArchivoCFG, AsignarCreaElElementoYAgregaHijosAlFinal)
{
    QString xml = LeerArchivoCFG();
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("12"), QStringLiteral("Impresora"), QStringLiteral("HP")));
    EXPECT_EQ(estructura(xml), QStringList{QStringLiteral("ID,Impresora,Bandeja")});
    EXPECT_EQ(obtener(xml, QStringLiteral("12"), QStringLiteral("Impresora")),
              QStringLiteral("HP"));
    EXPECT_EQ(obtener(xml, QStringLiteral("12"), QStringLiteral("Bandeja")), QString());
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("12"), QStringLiteral("Ticketera"), QStringLiteral("1")));
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("12"), QStringLiteral("Impresora"), QStringLiteral("Epson")));
    EXPECT_EQ(estructura(xml), QStringList{QStringLiteral("ID,Impresora,Bandeja,Ticketera")});
    EXPECT_EQ(obtener(xml, QStringLiteral("12"), QStringLiteral("Impresora")),
              QStringLiteral("Epson"));
}

TEST_F(ArchivoCFG, LosIdsEspecialesNoChocanConLosTipos)
{
    QString xml = LeerArchivoCFG();
    ASSERT_TRUE(asignar(xml, QStringLiteral("-1"), QStringLiteral("Impresora"),
                        QStringLiteral("Conformes")));
    ASSERT_TRUE(asignar(xml, QStringLiteral("-2"), QStringLiteral("Impresora"),
                        QStringLiteral("Vouchers")));
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("1"), QStringLiteral("Impresora"), QStringLiteral("Facturas")));
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("2"), QStringLiteral("Impresora"), QStringLiteral("Recibos")));
    EXPECT_EQ(obtener(xml, QStringLiteral("-1"), QStringLiteral("Impresora")),
              QStringLiteral("Conformes"));
    EXPECT_EQ(obtener(xml, QStringLiteral("-2"), QStringLiteral("Impresora")),
              QStringLiteral("Vouchers"));
    EXPECT_EQ(obtener(xml, QStringLiteral("1"), QStringLiteral("Impresora")),
              QStringLiteral("Facturas"));
    EXPECT_EQ(obtener(xml, QStringLiteral("2"), QStringLiteral("Impresora")),
              QStringLiteral("Recibos"));
    EXPECT_EQ(estructura(xml).size(), 4);
}

TEST_F(ArchivoCFG, HijosEnCualquierOrdenYMayusculasPeroElementosExactos)
{
    const QString xml = QStringLiteral(
        "<Valores><Comprobantes>"
        "<Comprobante><IMPRESORA>HP</IMPRESORA><id>7</id><bandeja>3</bandeja></Comprobante>"
        "<comprobante><ID>8</ID><Impresora>Otra</Impresora></comprobante>"
        "</Comprobantes></Valores>");
    EXPECT_EQ(obtener(xml, QStringLiteral("7"), QStringLiteral("Impresora")), QStringLiteral("HP"));
    EXPECT_EQ(obtener(xml, QStringLiteral("7"), QStringLiteral("Bandeja")), QStringLiteral("3"));
    EXPECT_EQ(obtener(xml, QStringLiteral("8"), QStringLiteral("Impresora")), QString());
    QString cambiado = xml;
    ASSERT_TRUE(
        asignar(cambiado, QStringLiteral("7"), QStringLiteral("BANDEJA"), QStringLiteral("4")));
    EXPECT_EQ(obtener(cambiado, QStringLiteral("7"), QStringLiteral("bandeja")),
              QStringLiteral("4"));
    EXPECT_EQ(estructura(cambiado).first(), QStringLiteral("IMPRESORA,id,bandeja"));
}

TEST_F(ArchivoCFG, UnArchivoIlegibleSeReemplazaYSeGuardaAparte)
{
    const QString roto = QStringLiteral("<Valores><Comprobantes><Comprobante><ID>1</I");
    escribirArchivo(roto);
    const QString xml = LeerArchivoCFG();
    EXPECT_EQ(xml, QStringLiteral("<Valores><Comprobantes/></Valores>"));
    EXPECT_EQ(leerArchivo(rutaArchivoPrueba()), xml);
    EXPECT_EQ(leerArchivo(rutaArchivoPrueba() + QStringLiteral(".ilegible")), roto);
}

TEST_F(ArchivoCFG, IdaYVueltaPorElArchivo)
{
    QString xml = LeerArchivoCFG();
    ASSERT_TRUE(asignar(xml, QStringLiteral("3"), QStringLiteral("Impresora"),
                        QStringLiteral("Ticketera caja")));
    ASSERT_TRUE(asignar(xml, QStringLiteral("3"), QStringLiteral("Bandeja"), QStringLiteral("15")));
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("3"), QStringLiteral("Rollo"), QStringLiteral("A-120")));
    ASSERT_TRUE(GrabarArchivoCFG(xml));
    const QString leido = LeerArchivoCFG();
    EXPECT_EQ(obtener(leido, QStringLiteral("3"), QStringLiteral("Impresora")),
              QStringLiteral("Ticketera caja"));
    EXPECT_EQ(obtener(leido, QStringLiteral("3"), QStringLiteral("Bandeja")), QStringLiteral("15"));
    EXPECT_EQ(obtener(leido, QStringLiteral("3"), QStringLiteral("Rollo")),
              QStringLiteral("A-120"));
}

TEST_F(ArchivoCFG, TextoQueNoEsXMLNoSeGraba)
{
    QString xml = LeerArchivoCFG();
    ASSERT_TRUE(
        asignar(xml, QStringLiteral("3"), QStringLiteral("Impresora"), QStringLiteral("HP")));
    ASSERT_TRUE(GrabarArchivoCFG(xml));
    EXPECT_FALSE(GrabarArchivoCFG(QStringLiteral("<Valores>")));
    QString roto = QStringLiteral("no es xml");
    EXPECT_TRUE(
        asignar(roto, QStringLiteral("3"), QStringLiteral("Impresora"), QStringLiteral("X")));
    EXPECT_EQ(roto, QString());
    EXPECT_FALSE(GrabarArchivoCFG(roto));
    EXPECT_EQ(obtener(LeerArchivoCFG(), QStringLiteral("3"), QStringLiteral("Impresora")),
              QStringLiteral("HP"));
    QString sinContenedor = QStringLiteral("<Valores/>");
    EXPECT_FALSE(asignar(sinContenedor, QStringLiteral("3"), QStringLiteral("Impresora"),
                         QStringLiteral("X")));
    EXPECT_EQ(sinContenedor, QStringLiteral("<Valores/>"));
}

} // namespace
} // namespace doctypecfg::prueba
