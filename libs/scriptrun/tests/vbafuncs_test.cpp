/*
 * Tests clsVBAFuncs, the helper object scripts reach as VBA. The fixture adds it to a VBScript
 * engine so its members work with or without the "VBA." prefix, building it from a Scope and a
 * Host that lends components, folders, a window and company settings. Each test builds its own
 * Host, showing what a member does with and without the piece it relies on. TipoDeCambioTest adds
 * a database with currencies and quotes, plus a conversion component built on each call with the
 * date mode it was asked for.
 */
#include "common/clsvbafuncs.h"
#include "common/utilidades.h"
#include "suite/clsconversionmoneda.h"
#include "suite/clsutilidades.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"
#include "vbscript/scriptcontrol.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

using vb::Variant;

// A script with the helper object added as report scripts get it.
class VbaTest : public ::testing::Test {
protected:
    // Format below follows the Spanish separators: 1234.5 with "#,##0.00" gives 1.234,50.
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }

    void start(clsVBAFuncs::Scope scope, clsVBAFuncs::Host host)
    {
        // A new helper for each test; start must run before eval or errorOf.
        functions = vb::DispatchRef(new clsVBAFuncs(scope, std::move(host)));
        engine.addObject("VBA", functions, true);
    }
    QString eval(const QString &expression) { return vb::CStr(engine.eval(expression)); }
    // Returns the number of the vb::Error the expression raises, or 0 when it evaluates cleanly.
    int errorOf(const QString &expression)
    {
        try {
            engine.eval(expression);
        } catch (const vb::Error &error) {
            return error.number();
        }
        return 0;
    }

    vb::DispatchRef functions;
    vbscript::ScriptControl engine;
};

TEST_F(VbaTest, QnFormatGivesTheFormatOfANumberOrNothing)
{
    clsVBAFuncs::Host host;
    // qnFormat relies on the utilities component. Arguments 2 and 3 give number formats with that
    // many decimals, and no argument gives the date format. An unknown or non-numeric argument
    // gives an empty string.
    host.utilidades = [] { return std::make_unique<clsUtilidades>(); };
    start(clsVBAFuncs::Scope::Page, host);
    EXPECT_EQ(eval("qnFormat(2)"), "#,##0.00");
    EXPECT_EQ(eval("VBA.qnFormat(3)"), "#,##0.000");
    EXPECT_EQ(eval("qnFormat()"), "dd/mm/yyyy");
    EXPECT_EQ(eval("qnFormat(99)"), "");
    EXPECT_EQ(eval("qnFormat(\"no es un número\")"), ""); // errors are swallowed

    // Without the component the member returns an empty string instead of failing.
    clsVBAFuncs withoutComponent(clsVBAFuncs::Scope::Page, {});
    EXPECT_EQ(withoutComponent.qnFormat(Variant(int16_t(2))), "");
}

TEST_F(VbaTest, FormatAndIiF)
{
    start(clsVBAFuncs::Scope::Page, {});
    EXPECT_EQ(eval("Format(1234.5, \"#,##0.00\")"), "1.234,50");
    EXPECT_EQ(eval("Format(7)"), "7");
    // 14/12/2026 is a Monday: day 2 of a week from Sunday, day 1 of a week from Monday.
    EXPECT_EQ(eval("Format(DateSerial(2026, 12, 14), \"w\")"), "2");
    EXPECT_EQ(eval("Format(DateSerial(2026, 12, 14), \"w\", 2)"), "1");
    // A first day of the week given as text is a type mismatch.
    EXPECT_EQ(errorOf("Format(1, \"0\", \"lunes\")"), vb::err::TypeMismatch);

    // iiF returns the chosen value with its own type, and a Null condition picks the false branch.
    EXPECT_EQ(eval("TypeName(iiF(True, \"1\", 2))"), "String");
    EXPECT_EQ(eval("TypeName(iiF(1 > 2, \"1\", 2))"), "Integer");
    EXPECT_EQ(eval("iiF(Null, \"sí\", \"no\")"), "no");
}

TEST_F(VbaTest, DirWalksTheMatchesOfTheUsersFoldersOnly)
{
    QTemporaryDir user;
    for (const char *name : {"b.txt", "a.txt", "c.log", ".oculto.txt"})
        QFile(QDir(user.path()).filePath(name)).open(QIODevice::WriteOnly);
    QDir(user.path()).mkdir("sub");
    clsVBAFuncs::Host host;
    host.folders = {user.path()};
    start(clsVBAFuncs::Scope::Page, host);

    // Dir with no pattern raises an error until a search has started.
    EXPECT_EQ(errorOf("Dir()"), vb::err::InvalidProcedureCall); // no search yet
    EXPECT_EQ(eval("Dir(\"*.TXT\")"), "a.txt");
    EXPECT_EQ(eval("Dir()"), "b.txt");
    // An empty pattern ends the search, so the next Dir() is empty as well.
    EXPECT_EQ(eval("Dir(\"\")"), "");
    EXPECT_EQ(eval("Dir()"), "");

    // A path written with backslashes is accepted. Matches come sorted by name, hidden files and
    // folders appear only when attribute 2 or 16 asks for them, and patterns that leave the host's
    // folders raise error 75.
    const QString folder = QString(user.path()).replace('/', '\\');
    EXPECT_EQ(eval("Dir(\"" + folder + "\\*.*\")"), "a.txt");
    EXPECT_EQ(eval("Dir()"), "b.txt");
    EXPECT_EQ(eval("Dir()"), "c.log");
    EXPECT_EQ(eval("Dir()"), "");
    EXPECT_EQ(eval("Dir(\"*\", 16)"), ".");
    EXPECT_EQ(eval("Dir()"), "..");
    EXPECT_EQ(eval("Dir()"), "sub");
    EXPECT_EQ(eval("Dir()"), "a.txt");
    EXPECT_EQ(eval("Dir(\"*.txt\", 2)"), ".oculto.txt");
    EXPECT_EQ(eval("Dir(\"nada.*\")"), "");

    EXPECT_EQ(errorOf("Dir(\"../*\")"), 75);
    EXPECT_EQ(errorOf("Dir(\"/etc/*\")"), 75);
}

TEST_F(VbaTest, SetWinPosMovesOnlyTheScriptsOwnWindow)
{
    int argc = 0;
    QApplication app(argc, nullptr);
    QWidget host;
    QWidget child(&host);
    QWidget stranger;
    host.setGeometry(0, 0, 400, 300);
    child.setGeometry(5, 5, 50, 50);
    stranger.setGeometry(0, 0, 100, 100);
    // winId gives each widget a native window and an id to pass to the script.
    const auto hostId = host.winId();
    const auto childId = child.winId();
    const auto strangerId = stranger.winId();

    clsVBAFuncs::Host lent;
    lent.window = &host;
    start(clsVBAFuncs::Scope::Page, lent);
    engine.executeStatement(QString("SetWinPos %1, 0, 10, 20, 300, 200, 4").arg(hostId));
    EXPECT_EQ(host.pos(), QPoint(10, 20));
    EXPECT_EQ(host.size(), QSize(300, 200));
    // With 5 instead of 4 the size arguments are ignored and only the position changes.
    engine.executeStatement(QString("SetWinPos %1, 0, 1, 2, 0, 0, 5").arg(childId)); // no size
    EXPECT_EQ(child.geometry(), QRect(1, 2, 50, 50));
    // A window outside the lent one's tree keeps its geometry, as does any window when no window
    // was lent.
    engine.executeStatement(QString("SetWinPos %1, 0, 30, 30, 10, 10, 4").arg(strangerId));
    EXPECT_EQ(stranger.geometry(), QRect(0, 0, 100, 100));

    clsVBAFuncs windowless(clsVBAFuncs::Scope::Page, {});
    windowless.SetWinPos(int32_t(hostId), 0, 50, 50, 60, 60, 4);
    EXPECT_EQ(host.pos(), QPoint(10, 20));
}

TEST_F(VbaTest, QnFFQueryWritesAnSqlDateLiteral)
{
    clsVBAFuncs::Host host;
    // The host's delimiter and format shape the literal: 31 January 2024 with yyyymmdd and ' gives
    // '20240131'.
    host.dateDelimiter = "'";
    host.dateFormat = "yyyymmdd";
    start(clsVBAFuncs::Scope::Document, host);
    EXPECT_EQ(eval("qnFFQuery(DateSerial(2024, 1, 31))"), "'20240131'");
}

// Exchange rates through the suite's conversion component on a fresh database.
class TipoDeCambioTest : public VbaTest {
protected:
    void SetUp() override
    {
        VbaTest::SetUp();
        file = QDir(home.path()).filePath("cambio.db");
        dbsetup::createDatabase(file, false);
        connection.open(dbsetup::connectString(file));
        // 10 and 11 quoted in 12; 13 quoted in nothing.
        for (int id : {12, 10, 11, 13}) {
            const std::array<Variant, 2> p{Variant(int16_t(id)), id == 10 || id == 11
                                                                     ? Variant(int16_t(12))
                                                                     : Variant::null()};
            connection.execute(
                "INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonCotizaEn)"
                " VALUES (?, 'M', 'M', 1, ?)",
                p);
        }
    }
    // Stores the buying rate of currency moneda quoted in en, for quote type tipo, on fecha.
    void quote(int moneda, int en, int tipo, vb::Date fecha, double compra)
    {
        const std::array<Variant, 5> p{Variant(int16_t(moneda)), Variant(int16_t(en)),
                                       Variant(int16_t(tipo)), Variant(fecha), Variant(compra)};
        connection.execute(
            "INSERT INTO genCotizacionesMoneda (CMoMoneda, CMoCotizaEn, CMoTipoCotizacion,"
            " CMoFecha, CMoCompra) VALUES (?, ?, ?, ?, ?)",
            p);
    }
    clsVBAFuncs::Host companyHost(int16_t tipo, uint8_t modo)
    {
        clsVBAFuncs::Host host;
        host.tipoCotizacion = tipo;
        host.modoFechaCotizacion = modo;
        // Records the date mode each call asks for in lastMode, showing whether the company's mode
        // or the script's reached the component.
        host.conversion = [this](uint8_t modoFecha) {
            lastMode = modoFecha;
            return std::make_unique<clsConversionMoneda>(connection, modoFecha);
        };
        return host;
    }
    static vb::Date day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

    QTemporaryDir home;
    QString file;
    db::Connection connection;
    int lastMode = -1;
};

TEST_F(TipoDeCambioTest, RatesFollowTheQuoteRules)
{
    quote(10, 12, 1, day(2026, 5, 10), 40);  // 10 in 12, direct
    quote(11, 12, 1, day(2026, 5, 9), 3);    // 11 in 12
    quote(13, 10, 1, day(2026, 5, 12), 4);   // 13 in 10: the inverse of 10 in 13
    quote(10, 13, 1, day(2026, 5, 10), 0.2); // an older direct quote of 10 in 13
    quote(10, 12, 2, day(2026, 5, 10), 12.34567);
    quote(11, 10, 2, day(2026, 5, 10), 5); // same date as a direct quote of 10 in 11
    quote(10, 11, 2, day(2026, 5, 10), 7);
    start(clsVBAFuncs::Scope::Document, companyHost(1, 0));

    // 12 in 10 is the inverse of 40: 0.025. For 10 in 13, the direct 0.2 is dated 10 May and the
    // inverse of 4 (0.25) 12 May; the later wins on the 20th, the direct on the 11th. 10 in 11
    // crosses through 12, 40 / 3, dated by the older quote, 9 May. Type 2 gives 12.34567 as
    // 12.3457. With no quote the rate is 1, dated on the requested day.
    struct Case {
        const char *currencies;
        const char *date;
        const char *type; // "" leaves it out
        double rate;
        vb::Date quoteDate;
    } cases[] = {
        {"10, 12", "DateSerial(2026, 5, 20)", "", 40, day(2026, 5, 10)},
        {"12, 10", "DateSerial(2026, 5, 20)", "", 0.025, day(2026, 5, 10)},
        {"10, 13", "DateSerial(2026, 5, 20)", "", 0.25, day(2026, 5, 12)}, // the later inverse wins
        {"10, 13", "DateSerial(2026, 5, 11)", "", 0.2, day(2026, 5, 10)},
        {"10, 11", "DateSerial(2026, 5, 20)", "", 13.333, day(2026, 5, 9)}, // cross through 12
        {"10, 12", "DateSerial(2026, 5, 20)", "2", 12.3457, day(2026, 5, 10)},
        {"10, 11", "DateSerial(2026, 5, 20)", "2", 7, day(2026, 5, 10)}, // equal dates: direct
        {"10, 12", "DateSerial(2026, 5, 1)", "", 1, day(2026, 5, 1)},    // none yet
        {"13, 12", "DateSerial(2026, 5, 20)", "", 1, day(2026, 5, 20)},  // no common currency
    };
    for (const Case &c : cases) {
        // The fifth argument is left out and f receives the quote's date; an empty type leaves the
        // fourth out too.
        const QString call
            = QString("TipoDeCambio(%1, %2, %3, , f)").arg(c.currencies, c.date, c.type);
        SCOPED_TRACE(call.toStdString());
        engine.executeStatement("f = Empty : r = " + call);
        EXPECT_EQ(vb::CCur(engine.eval("r")), vb::CCur(Variant(c.rate)));
        EXPECT_EQ(vb::CDate(engine.eval("f")), c.quoteDate);
    }
}

TEST_F(TipoDeCambioTest, CompanySettingsFillWhatTheScriptLeavesOut)
{
    // The quotes straddle a month end, so the date mode decides which one is used.
    quote(10, 12, 2, day(2026, 2, 28), 41);
    quote(10, 12, 2, day(2026, 3, 14), 42);
    quote(10, 12, 1, day(2026, 3, 14), 43);
    start(clsVBAFuncs::Scope::Document, companyHost(2, 3));
    // Type 2 and the last day of the previous month, from the company.
    EXPECT_EQ(vb::CCur(engine.eval("TipoDeCambio(10, 12, DateSerial(2026, 3, 15))")),
              vb::CCur(Variant(41)));
    EXPECT_EQ(lastMode, 3);
    // Given explicitly: type 1, the day before.
    EXPECT_EQ(vb::CCur(engine.eval("TipoDeCambio(10, 12, DateSerial(2026, 3, 15), 1, 2)")),
              vb::CCur(Variant(43)));
    EXPECT_EQ(lastMode, 2);
}

TEST_F(TipoDeCambioTest, AnyFailureIsTheRateOne)
{
    // With no conversion factory the rate is 1, and the same holds below for a component whose
    // connection is closed.
    start(clsVBAFuncs::Scope::Document, {}); // no conversion component
    EXPECT_EQ(vb::CCur(engine.eval("TipoDeCambio(10, 12, Now)")), vb::CCur(Variant(1)));

    connection.close();
    clsVBAFuncs broken(clsVBAFuncs::Scope::Document, companyHost(1, 0));
    Variant date;
    EXPECT_EQ(vb::CCur(broken.TipoDeCambio(10, 12, day(2026, 5, 20), 0, 0, date)),
              vb::CCur(Variant(1)));
}

// The chart document's host asks for the unrounded rate as a Double.
TEST_F(TipoDeCambioTest, DoubleRatesAreNotRounded)
{
    quote(10, 12, 1, day(2026, 5, 10), 40);
    quote(11, 12, 1, day(2026, 5, 9), 3);
    quote(13, 10, 1, day(2026, 5, 12), 7);
    clsVBAFuncs::Host host = companyHost(1, 0);
    // tasaDoble returns the rate as an unrounded Double, so 1/7 and 40/3 keep full precision; with
    // no quote the rate is still 1, dated on the requested day.
    host.tasaDoble = true;
    start(clsVBAFuncs::Scope::Document, std::move(host));

    struct Case {
        const char *call;
        double rate;
        vb::Date quoteDate;
    } cases[] = {
        {"TipoDeCambio(10, 12, DateSerial(2026, 5, 20), , , f)", 40, day(2026, 5, 10)},
        {"TipoDeCambio(10, 13, DateSerial(2026, 5, 20), , , f)", 1.0 / 7, day(2026, 5, 12)},
        {"TipoDeCambio(10, 11, DateSerial(2026, 5, 20), , , f)", 40.0 / 3, day(2026, 5, 9)},
        {"TipoDeCambio(13, 12, DateSerial(2026, 5, 20), , , f)", 1, day(2026, 5, 20)}, // none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        engine.executeStatement(QString("f = Empty : r = ") + c.call);
        EXPECT_EQ(eval("TypeName(r)"), "Double");
        EXPECT_DOUBLE_EQ(vb::CDbl(engine.eval("r")), c.rate);
        EXPECT_EQ(vb::CDate(engine.eval("f")), c.quoteDate);
    }
}

} // namespace
