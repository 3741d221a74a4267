// Connection loss and reconnection, on a link whose answers the test decides.
#include "fakes.h"

#include "querydoc/reconexion.h"

#include <gtest/gtest.h>

#include <deque>

using namespace querydoc;
using querydoctest::FakeDialogos;

namespace {

// Probes answer from a queue (false when it runs dry); each re-establishment is counted.
class EnlaceFalso : public EnlaceDatos {
public:
    // Each call is counted, even when the queue is empty and the answer is false.
    bool probar() override
    {
        ++sondeos;
        if (respuestas.empty())
            return false;
        const bool r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    void restablecer() override
    {
        // Counted before the optional failure, so failed re-establishments add to the count too.
        ++restablecimientos;
        if (fallaRestablecer)
            throw std::runtime_error("sin servidor");
    }

    std::deque<bool> respuestas;
    int sondeos = 0;
    int restablecimientos = 0;
    bool fallaRestablecer = false;
};

class ReconexionTest : public ::testing::Test {
protected:
    // The first callback is counted in eventos, the second in entregas (the hand-over of the
    // restored connection); the third is empty.
    ReconexionTest()
        : reconexion(enlace, dialogos, QStringLiteral("Query"),
                     {[this] { ++eventos; }, [this] { ++entregas; }, {}})
    {
    }
    EnlaceFalso enlace;
    FakeDialogos dialogos;
    int eventos = 0;
    int entregas = 0;
    // Declared last, so the link, the dialogs and both counters it refers to are built before it
    // and outlive it.
    Reconexion reconexion;
};

const QString kExito = QStringLiteral(
    "MsgInfo(La conexión al servidor de datos se ha restablecido con éxito.|64|Query)");

} // namespace

TEST_F(ReconexionTest, AWorkingConnectionIsLeftAlone)
{
    enlace.respuestas = {true, true};
    EXPECT_TRUE(reconexion.HayConexion2());
    EXPECT_EQ(reconexion.ejecutar(false), 0);
    EXPECT_EQ(enlace.restablecimientos, 0);
}

TEST_F(ReconexionTest, BackAtOnceOrAfterOneRetry)
{
    enlace.respuestas = {true};
    EXPECT_EQ(reconexion.ejecutar(true), 1);
    EXPECT_EQ(entregas, 1) << "the article box gets the new connection";
    EXPECT_TRUE(dialogos.log.isEmpty());

    // Two failed probes, then a good one: the user is asked once, then the success box follows.
    enlace.respuestas = {false, false, true};
    EXPECT_EQ(reconexion.ejecutar(false), 1);
    ASSERT_EQ(dialogos.log.size(), 2);
    EXPECT_TRUE(dialogos.log[0].contains(QStringLiteral("|17|¿Restablecer Conexión?)")));
    EXPECT_EQ(dialogos.log[1], kExito);
    EXPECT_EQ(eventos, 1);
}

TEST_F(ReconexionTest, DecliningEndsTryingWithoutValidation)
{
    enlace.fallaRestablecer = true;
    // With every re-establishment failing and the retry declined by answer 2, the run ends with
    // -1.
    dialogos.respuestas = {2};
    EXPECT_EQ(reconexion.ejecutar(false), -1);
    EXPECT_FALSE(reconexion.reconectar());
    const int antes = enlace.restablecimientos;
    EXPECT_EQ(reconexion.ejecutar(false), 0) << "a declined retry is not asked again";
    EXPECT_EQ(enlace.restablecimientos, antes);
    EXPECT_EQ(reconexion.ejecutar(true), -1) << "without validation it still tries";
    EXPECT_GT(enlace.restablecimientos, antes);
}

TEST_F(ReconexionTest, AtMost256Attempts)
{
    // No answers queued, so every probe fails: 256 re-establishments with a question between each
    // pair, hence 255 boxes.
    EXPECT_EQ(reconexion.ejecutar(true), -1);
    EXPECT_EQ(enlace.restablecimientos, 256);
    EXPECT_EQ(dialogos.log.size(), 255);
}
