/*
 * Tests clsDReferencia, an account reference record. Grabar stores it under a new key from the
 * table counter when ID is 0, and under the given key otherwise. An existing row in state 11 keeps
 * its contents, while one in state 10 is rewritten. Cargar reads a row back and fills its null
 * columns.
 */
#include "fixture.h"

#include "docmaster/records/clsdreferencia.h"

#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace docmaster::prueba {
namespace {

class Referencia : public BaseDemo {
protected:
    // The number is padded with spaces, and the expected rows show it trimmed.
    void SetUp() override
    {
        BaseDemo::SetUp();
        ref.Cuenta = cuentaDemo();
        ref.Fecha = vb::CDate(vb::Variant(QStringLiteral("03/02/2026 15:40:00")));
        ref.Vencimiento = vb::DateSerial(2026, 3, 5);
        ref.Numero = QStringLiteral("  0001-00000077 ");
        ref.Importe = 1250.5;
        ref.QPagos = 3;
    }

    // Joins every column with '|', writing Null for nulls. CStr renders amounts like 1250,5 and
    // dates as day/month/year here.
    QString fila(int32_t id)
    {
        auto f = conexion->openResultset(
            QStringLiteral(
                "SELECT RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, "
                "RefQPagos, RefEstado FROM cceReferencias WHERE RefID = %1")
                .arg(id));
        if (f->eof())
            return QStringLiteral("(ninguna)");
        QStringList partes;
        for (int i = 0; i < f->columnCount(); ++i)
            partes << (f->value(i).isNull() ? QStringLiteral("Null") : vb::CStr(f->value(i)));
        return partes.join(QLatin1Char('|'));
    }

    clsDReferencia ref;
};

TEST_F(Referencia, ANewReferenceTakesTheNextKeyAndKeepsItsOwnID)
{
    ref.ID = 0;
    // The returned key is the counter's value, while ref.ID stays 0, so the next call inserts
    // again under the next key.
    const int32_t primera = ref.Grabar(*conexion);
    const int32_t segunda = ref.Grabar(*conexion);
    EXPECT_GT(primera, 0);
    EXPECT_EQ(segunda, primera + 1);
    EXPECT_EQ(ref.ID, 0);
    EXPECT_EQ(
        fila(primera),
        QStringLiteral("%1|1250,5|03/02/2026|0001-00000077|05/03/2026|3|Null").arg(ref.Cuenta));
}

TEST_F(Referencia, WithoutAKeyNothingIsWritten)
{
    ref.ID = 0;
    // Makes the table counter fail, and the error from the utilities class reaches the caller
    // unchanged.
    UtilidadesPrueba::contadorFalla = true;
    try {
        ref.Grabar(*conexion);
        FAIL() << "sin error";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 8000);
        EXPECT_EQ(e.description(), "Resultado de la función get_TableCounter = -1");
        EXPECT_EQ(e.source(), "clsUtilidades");
    }
    UtilidadesPrueba::contadorFalla = false;
    // No reference entered: nothing to store, and no row under key -1.
    ref.ID = -1;
    try {
        ref.Grabar(*conexion);
        FAIL() << "sin error";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 8000);
        EXPECT_EQ(e.source(), "clsDReferencia.Grabar");
    }
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceReferencias"))), 0);
}

TEST_F(Referencia, AGivenKeyIsAddedOrRewrittenUnlessProcessed)
{
    ref.ID = 57;
    // A blank number and zero payments are stored as Null.
    ref.Numero = QStringLiteral("   ");
    ref.QPagos = 0;
    EXPECT_EQ(ref.Grabar(*conexion), 57);
    const QString agregada
        = QStringLiteral("%1|1250,5|03/02/2026|Null|05/03/2026|Null|Null").arg(ref.Cuenta);
    EXPECT_EQ(fila(57), agregada);

    ref.Cuenta = 99999;
    ref.Importe = 10;
    ref.Numero = QStringLiteral("B-2");
    ref.QPagos = 2;
    // In state 11 the row keeps its old values and Grabar still returns the key, so only the state
    // column differs from before.
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 11 WHERE RefID = 57"));
    EXPECT_EQ(ref.Grabar(*conexion), 57);
    EXPECT_EQ(fila(57), agregada.chopped(4) + QStringLiteral("11"));

    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 10 WHERE RefID = 57"));
    ref.Grabar(*conexion);
    // In state 10 amount, number and payments are rewritten, but the account stays the demo one
    // although ref.Cuenta is 99999.
    EXPECT_EQ(fila(57), QStringLiteral("%1|10|03/02/2026|B-2|05/03/2026|2|10").arg(cuentaDemo()));
}

TEST_F(Referencia, LoadingReadsTheRowAndFillsItsNulls)
{
    ref.ID = 57;
    ref.QPagos = 0;
    ref.Grabar(*conexion);

    clsDReferencia leida;
    leida.ID = 57;
    // The loaded values show the number trimmed and the time of day dropped. Null payments become
    // 1, a null state becomes 0, and a null state date becomes today.
    EXPECT_EQ(leida.Cargar(*conexion), 1);
    EXPECT_EQ(leida.Cuenta, ref.Cuenta);
    EXPECT_EQ(leida.Numero, "0001-00000077");
    EXPECT_EQ(leida.Importe, 1250.5);
    EXPECT_EQ(leida.Fecha, vb::DateSerial(2026, 2, 3));
    EXPECT_EQ(leida.Vencimiento, vb::DateSerial(2026, 3, 5));
    EXPECT_EQ(leida.QPagos, 1);
    EXPECT_EQ(leida.Estado, 0);
    EXPECT_EQ(leida.EstadoFecha, vb::Today());

    clsDReferencia ausente;
    // A missing row still returns 1, keeps the asked ID and leaves the account at 0.
    for (int32_t id : {-1, 58}) {
        ausente.ID = id;
        EXPECT_EQ(ausente.Cargar(*conexion), 1);
        EXPECT_EQ(ausente.ID, id);
        EXPECT_EQ(ausente.Cuenta, 0);
    }

    conexion->close();
    // With the connection closed the load returns 9 instead of throwing.
    EXPECT_EQ(leida.Cargar(*conexion), 9);
}

} // namespace
} // namespace docmaster::prueba
