// The find and filter dialog as the user sees it, at whatever font size the test program runs
// with: every control whole inside the dialog and clear of the others.
#include "querydoc/frmfind.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// The dialog's controls that the user sees, each one not cut: inside the dialog, at least its
// least size, and overlapping no other.
void todoALaVista(const frmFind &f, const char *caso)
{
    std::vector<const QWidget *> vistos;
    for (const QWidget *w : f.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            vistos.push_back(w);
    ASSERT_GE(vistos.size(), 8u) << caso;
    for (const QWidget *w : vistos) {
        const std::string nombre = std::string(caso) + " " + w->metaObject()->className() + " "
                                   + (w->property("text").toString().toStdString());
        EXPECT_TRUE(f.rect().contains(w->geometry())) << nombre;
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << nombre;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << nombre;
        for (const QWidget *otro : vistos)
            EXPECT_TRUE(otro == w || !otro->geometry().intersects(w->geometry())) << nombre;
    }
}

} // namespace

TEST(FindDialog, EveryControlIsWholeInBothRolesAndInEveryMode)
{
    QWidget duenio;
    frmFind f;
    for (const bool buscar : {true, false}) {
        f.ShowMe(&duenio, QStringLiteral("Cuenta"), 1, buscar);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 120000));
        for (const int modo : {2, 1, 0}) {
            f.cfFindEn()->setCurrentIndex(modo);
            emit f.cfFindEn()->activated(modo);
            QApplication::processEvents();
            const std::string caso = std::string(buscar ? "Buscar" : "Filtrar") + " modo "
                                     + std::to_string(modo);
            EXPECT_EQ(f.bfNext()->text(), buscar ? QStringLiteral("&Siguiente") : QStringLiteral("&Filtrar"));
            todoALaVista(f, caso.c_str());
            EXPECT_EQ(f.tMayor()->isVisible(), modo == 1) << caso;
        }
        f.hide();
    }
}
