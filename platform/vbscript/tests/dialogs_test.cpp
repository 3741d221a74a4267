// MsgBox and InputBox of a script control inside a widget application: the Qt dialogs come from
// their own library, loaded on the first box.

#include "vbscript/scriptcontrol.h"

#include "vb/conversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs `act` on the first modal window of type Box that opens; hides any other modal window after
// two minutes, a guard long enough for a loaded machine, so that a failing test does not hang.
template <class Box> void whenOpen(std::function<void(Box *)> act)
{
    auto *timer = new QTimer(qApp);
    const QDeadlineTimer guard(120000);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        if ((box && box->isVisible()) || guard.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (box)
                act(box);
            else if (QWidget *stray = QApplication::activeModalWidget())
                stray->hide();
        }
    });
    timer->start(10);
}

TEST(ScriptDialogsTest, MessageAndInputBoxesAreQtDialogs)
{
    int argc = 1;
    char name[] = "vbscript_dialogs_test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    vbscript::ScriptControl control;

    QString shown;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        shown = box->windowTitle() + u'|' + box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(vb::CLng(control.eval(QStringLiteral("MsgBox(\"¿Seguir?\", vbYesNo, \"Cierre\")"))), 7);
    EXPECT_EQ(shown, QStringLiteral("Cierre|¿Seguir?"));

    whenOpen<QInputDialog>([](QInputDialog *box) {
        box->setTextValue(QStringLiteral("marzo"));
        box->accept();
    });
    EXPECT_EQ(control.eval(QStringLiteral("InputBox(\"Mes\", \"Cierre\", \"enero\")")).asString(),
              QStringLiteral("marzo"));
}

} // namespace
