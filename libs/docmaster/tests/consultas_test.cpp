/*
 * Tests the reference dialog's query helpers. NumeroSiguiente is checked alone, then
 * BuscarReferencia, MontoYaAsignado and SugerirReferencia run over account 3 rows inserted by the
 * Consultas fixture. SetUp loads the general parameters and then creates documents 800 in state 1
 * and 801 in state 9, three credit-side references and one debit-side reference split 40 and 50
 * between them.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/reference_dialog/consultas.h"

#include "vb/conversion.h"
#include "vb/datetime.h"

namespace docmaster::prueba {
namespace {

TEST(NumeroReferencia, TheNextNumberRaisesItsLastTwoDigits)
{
    // Only the trailing digits are raised: A-09 keeps its width as A-10, 9 and X99 grow by one
    // digit, and text without digits, or empty text, comes back unchanged.
    const std::pair<const char *, const char *> casos[]
        = {{"A-09", "A-10"}, {"B-01", "B-02"}, {"9", "10"}, {"X99", "X100"},
           {"12", "13"},     {"AB", "AB"},     {"", ""}};
    for (const auto &[numero, siguiente] : casos)
        EXPECT_EQ(NumeroSiguiente(QString::fromLatin1(numero)), QString::fromLatin1(siguiente))
            << numero;
}

// References of account 3 (bank): 71 "A-09", 72 "A-10", 73 "B-01" on the credit side of
// documents in force, and 74 "CH-1" of 100 on the debit side, covered only by 40.
class Consultas : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        CargarParametrosGenerales(*conexion);
        ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                                "ComTipo, ComEstado) VALUES "
                                "(800, 1, 1, 1, 1), (801, 1, 1, 1, 9)"));
        // IDs 71 to 73 follow the three numbers in order; the post-increment inside arg moves id
        // on for the next pass.
        int id = 71;
        for (const char *numero : {"A-09", "A-10", "B-01"}) {
            referencia(id, numero, 10, "20260101");
            ejecutar(QStringLiteral("INSERT INTO cceComprobanteCuenta (CCuIDComprobante, "
                                    "CCuIDCuenta, CCuIDReferencia, "
                                    "CCuImporteCuenta, CCuHaber) VALUES (800, 3, %1, 10, 10)")
                         .arg(id++));
        }
        referencia(74, "CH-1", 100, "20260308");
        // Document 800 covers 40 of the 100 debit, and document 801, in state 9, covers 50.
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, "
            "CCuImporteCuenta, CCuDebe) VALUES (800, 3, 74, 40, 40), (801, 3, 74, 50, 50)"));
    }

    void referencia(int id, const char *numero, double importe, const char *fecha)
    {
        // The date fills both %4 slots, so the issue date and the due date are equal.
        ejecutar(QStringLiteral("INSERT INTO cceReferencias (RefID, RefIDCuenta, RefReferencia, "
                                "RefImporte, RefFecha, "
                                "RefVencimiento) VALUES (%1, 3, '%2', %3, '%4', '%4')")
                     .arg(id)
                     .arg(QString::fromLatin1(numero))
                     .arg(importe)
                     .arg(QString::fromLatin1(fecha)));
    }
};

TEST_F(Consultas, FoundReferencesAndWhatOtherDocumentsAssignToThem)
{
    const auto cheque = BuscarReferencia(*conexion, 3, QStringLiteral("CH-1"));
    ASSERT_TRUE(cheque.has_value());
    EXPECT_EQ(cheque->ID, 74);
    EXPECT_TRUE(cheque->AlDebe);
    EXPECT_FALSE(cheque->Conciliada);
    // Excluding ID 74 finds nothing. Text with a quote and an OR clause is taken as a plain number
    // and matches nothing, and account 2 has no CH-1.
    EXPECT_FALSE(BuscarReferencia(*conexion, 3, QStringLiteral("CH-1"), 74).has_value());
    EXPECT_FALSE(BuscarReferencia(*conexion, 3, QStringLiteral("CH-1' OR '1'='1")).has_value());
    EXPECT_FALSE(BuscarReferencia(*conexion, 2, QStringLiteral("CH-1")).has_value());

    // The annulled document's 50 does not count, nor the document being edited.
    EXPECT_EQ(MontoYaAsignado(*conexion, 74, 0, true), vb::CCur(vb::Variant(40)));
    EXPECT_EQ(MontoYaAsignado(*conexion, 74, 800, true), vb::Currency{0});
    // Asking for the credit side gives 0, since both assignments of 74 are on the debit side.
    EXPECT_EQ(MontoYaAsignado(*conexion, 74, 0, false), vb::Currency{0});
}

TEST_F(Consultas, TheProposalIsAPendingReferenceElseTheNextCorrelativeNumber)
{
    const vb::Date marzo10 = vb::DateSerial(2026, 3, 10);
    // Renders a proposal as its number, with " pendiente" added for a pending reference, or as
    // "nada" when nothing is proposed.
    const auto sugerir = [&](int32_t cuenta, vb::Date fecha, bool debe, uint8_t regla,
                             const char *actual) {
        const auto s
            = SugerirReferencia(*conexion, cuenta, fecha, debe, regla, QString::fromLatin1(actual));
        return s ? s->numero + (s->pendiente ? QStringLiteral(" pendiente") : QString())
                 : QStringLiteral("nada");
    };
    // On 10 March the limit is 5 March, and CH-1 dated 8 March is after it, so it is still
    // pending.
    EXPECT_EQ(sugerir(3, marzo10, true, 0, ""), "CH-1 pendiente");
    // Issued on or before the date less five days: not pending any more for the proposal.
    EXPECT_EQ(sugerir(3, vb::DateSerial(2026, 3, 13), true, 0, ""), "nada");
    // Credit side with rule 1 gives no pending reference, so the proposal is the number after
    // B-01.
    EXPECT_EQ(sugerir(3, marzo10, false, 1, ""), "B-02");
    // With rule 2 the current number Z-07 is raised to Z-08 for account 2 on the debit side, while
    // account 3 on the credit side gets nothing.
    EXPECT_EQ(sugerir(3, marzo10, false, 2, "Z-07"), "nada");
    EXPECT_EQ(sugerir(2, marzo10, true, 2, "Z-07"), "Z-08");
}

} // namespace
} // namespace docmaster::prueba
