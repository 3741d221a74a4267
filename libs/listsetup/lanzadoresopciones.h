#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// What the options window's buttons open: the generic list window of a list view and the other
// components, each created anew by its identifier through the component registry, handed the
// library's session and released when it returns. The routines with a prompt show the error of
// a component that fails (a missing one answers the registry's 429) and end.
namespace listsetup {

// The list window of view `vista`; true when it saved a record.
bool ActivarListaGenerica(int16_t vista, int32_t idValor = 0);
// The maintenance of contact list `lista`.
void ActivarListasContacto(int16_t lista, uint8_t modo = 0);
// The pages of the wizard a page list names: its positive numbers, in order.
QList<int32_t> PaginasAsistente(const QString &paginas);
// The configuration wizard on `paginas` when the action is "AddWizard"; otherwise it is made and
// released without being shown.
void ActivarAsistenteCFG(const QString &accion, const QString &paginas);
// Quotes of currencies (1) or indices (2).
void ActivarABMCotizaciones(uint8_t tipo, const QString &pathApp, const QString &infoWeb);
// Currencies and indices (1) or quote types (2).
void ActivarABMMonedas(uint8_t tipo);
// The tax recipes: 1 changed, 9 the component failed (it has been told), another nothing.
int16_t ActivarRecetas();
void ActivarCatImpReceta();
// The document-type catalogue and the comment classifications: a component that cannot be
// created is said; a failure inside it ends quietly (it tells the user itself).
void ActivarTiposComprobante();
void ActivarClasificaciones();
// The components whose buttons have no trap of their own: a failure is shown, the window stays.
void ActivarDescargas(const QString &pathApp, const QString &infoWeb);
void ActivarPorcentajesDescuento();
void ActivarAtributos();
// The argument text of the price-list format program: "EMP=<company>|KEY=<key>".
QString ArgumentosFormatoListas();
// Starts the price-list format program; says so when it cannot be started.
void ActivarFormatoListas();

} // namespace listsetup
