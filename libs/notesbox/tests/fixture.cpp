/*
 * Implements the fakes and the fixture. FakeDialogs records each box and pops queued answers;
 * FakeSeguridad logs each rights query and answers from its letter table. NotesboxTest builds a
 * fresh demo database in a temporary home, installs both fakes in the library, then creates the
 * connected entry class.
 */
#include "fixture.h"

#include "notesbox/clsfrmcomentario.h"
#include "notesbox/notesboxlibrary.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QApplication>
#include <QDir>

namespace notesboxtest {

int FakeDialogs::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    infos.append({prompt, buttons, title});
    // An empty queue answers 6, the Yes the fixture's header names.
    return answers.isEmpty() ? 6 : answers.takeFirst();
}

void FakeDialogs::MsgError(const QString &prompt, const QString &title, const QString &appForm,
                           const QString &errDesc)
{
    // Error boxes record 0 buttons, join title and details with "|", and keep the form separately.
    errors.append({prompt, 0, title + u'|' + errDesc, appForm});
}

QString FakeSeguridad::Permisos(db::Connection &, const QString &appKey, const QString &object,
                                int32_t companyId)
{
    asked.append({object, companyId});
    keys.append(appKey);
    // QHash::value on a missing pair returns an empty string, meaning no letters.
    return letters.value({object, companyId});
}

void NotesboxTest::SetUp()
{
    ASSERT_TRUE(home.isValid());
    // Settings and data go under the temporary directory, away from the user's own.
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    file = QDir(home.path()).filePath("notas.db");
    dbsetup::createDatabase(file, true);
    connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
    // The fakes are installed before `entrada` is created, so its language load and any rights
    // queries go through them.
    notesbox::setDialogoLibreria(&dialogs);
    notesbox::setSeguridadLibreria(&seguridad);
    entrada = std::make_unique<notesbox::clsfrmComentario>();
    entrada->Connect(connection);
    entrada->KeyApp(QStringLiteral("VYM02"));
}

void NotesboxTest::TearDown()
{
    // `entrada` is released before the fakes are removed, so anything it does on destruction still
    // reaches them.
    entrada.reset();
    notesbox::setSeguridadLibreria(nullptr);
    notesbox::setDialogoLibreria(nullptr);
}

int64_t NotesboxTest::count(const QString &sql)
{
    auto rs = connection->openResultset(sql);
    // Reads only the first column of the first row, so the SQL must select a single value.
    return vb::CLng(rs->value(0));
}

QString NotesboxTest::texto(int id)
{
    return notesbox::TextoRecurso(id);
}

} // namespace notesboxtest

int main(int argc, char **argv)
{
    // A QApplication must exist before any widget, including the modal windows some tests open.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
