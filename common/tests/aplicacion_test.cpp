// Errors raised inside event handlers are shown and the program goes on.
#include "common/aplicacion.h"
#include "common/testing/dialogosgrabados.h"

#include "vb/error.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// F5 with a text that is gone, as a key handler meets it.
class Editor : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_F5)
            throw vb::Error(94, QStringLiteral("Uso no válido de Null"));
        QWidget::keyPressEvent(event);
    }
};

// What a window releases as it closes; the release fails in the destructor (destructors that
// may raise must say so: an ordinary one would end the program at once).
struct Recursos {
    ~Recursos() noexcept(false) { throw vb::Error(3021, QStringLiteral("No hay registro actual")); }
};

class Ventana : public QWidget {
protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        Recursos liberados;
    }
};

int argc = 1;
char name[] = "aplicacion_test";
char *argv[] = {name, nullptr};

TEST(Aplicacion, ErrorsFromEventHandlersAreShownAndTheProgramGoesOn)
{
    common::Aplicacion app(argc, argv);
    common::DialogosGrabados dialogs;
    app.setInformeErrores(&dialogs, QStringLiteral("Pelmo Zodavide 2009"));

    // A slot behind a click: an entry another workstation has just deleted.
    QPushButton boton(QStringLiteral("Abrir"));
    QObject::connect(&boton, &QPushButton::clicked,
                     [] { throw vb::Error(3021, QStringLiteral("No hay registro actual")); });
    boton.show();
    QTest::mouseClick(&boton, Qt::LeftButton);

    // A timer.
    bool despues = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("fallo del temporizador"); });
    // Something that is no exception class at all.
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(5, [&] {
        despues = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(despues) << "the event loop went on after the error";

    // A key handler.
    Editor editor;
    editor.show();
    QTest::keyClick(&editor, Qt::Key_F5);

    // A destructor run while a window closes.
    Ventana ventana;
    ventana.show();
    ventana.close();

    const QString titulo = QStringLiteral("Pelmo Zodavide 2009|");
    EXPECT_EQ(dialogs.errors,
              (QStringList{titulo + "3021 - No hay registro actual|3021 - No hay registro actual",
                           titulo + "51 - fallo del temporizador|51 - fallo del temporizador",
                           titulo + "51 - Error interno|51 - Error interno",
                           titulo + "94 - Uso no válido de Null|94 - Uso no válido de Null",
                           titulo + "3021 - No hay registro actual|3021 - No hay registro actual"}));
    // The widgets still answer.
    boton.setText(QStringLiteral("Otra vez"));
    EXPECT_EQ(boton.text(), QStringLiteral("Otra vez"));
}

} // namespace
