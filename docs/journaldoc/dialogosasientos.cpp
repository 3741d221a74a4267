/*
 * One function-local static dialog library serves the message boxes; setDialogoLibreria redirects
 * it through reemplazar.
 */
#include "dialogosasientos.h"

#include "dialogs/dialogolibreria.h"

namespace journaldoc {

namespace {

dialogs::DialogoLibreria &servicio()
{
    static dialogs::DialogoLibreria dialogos;
    return dialogos;
}

} // namespace

common::DialogService &ServicioDialogos()
{
    return servicio();
}

void setDialogoLibreria(common::DialogService *service)
{
    servicio().reemplazar(service);
}

} // namespace journaldoc
