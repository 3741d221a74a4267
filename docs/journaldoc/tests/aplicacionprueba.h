#pragma once

#include <QApplication>

namespace journaldoc::testing {

// Widget tests share one application object, made by whichever suite needs it first.
inline void CrearAplicacion()
{
    if (qApp)
        return;
    static int argc = 1;
    static char name[] = "journaldoc_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// `Base` with the application made before the suite's first test.
template <class Base>
class ConAplicacion : public Base {
protected:
    static void SetUpTestSuite() { CrearAplicacion(); }
};

} // namespace journaldoc::testing
