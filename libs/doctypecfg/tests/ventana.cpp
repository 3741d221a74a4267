/*
 * Helpers that act on a dialog as a user would: show and activate it, or press Return in a widget.
 */
#include "ventana.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace doctypecfg::prueba {

void mostrar(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

} // namespace doctypecfg::prueba
