#pragma once

#include <QApplication>
#include <QString>

namespace vb {
class Error;
}

namespace common {

class DialogService;

// The application object of every program of the system. An error raised inside an event handler
// (a click, a key, a timer, a queued call, an object deleted later) would otherwise leave the
// event loop and end the process, losing the work of every open window: here it is shown in the
// system's error box, with its number and description, and the program goes on. Whatever else
// is thrown there is shown as VB's internal error.
class Aplicacion : public QApplication {
public:
    Aplicacion(int &argc, char **argv);

    // Where such errors are shown and the title of their box. Until it is set (or after it is
    // set to null) they go to the standard error output.
    void setInformeErrores(DialogService *dialogos, const QString &titulo);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void informar(const vb::Error &error);

    DialogService *m_dialogos = nullptr;
    QString m_titulo;
};

} // namespace common
