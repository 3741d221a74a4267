#pragma once

#include "derechosasientos.h"

#include <QRect>

#include <cstdint>

namespace journaldoc {

class AperturaAsientos;
class GrillaAsientos;
class HostAsientos;
class VistasAsientos;

// What the start of the document decided.
struct Inicio {
    // 0 ready; 1 the user has no right on the document.
    uint8_t estado = 1;
    EnlacesHabilitados enlaces;
    // The authoriser label and box.
    bool mostrarAutoriza = false;
};

// Decides what the user may do, loads the view of the recently entered entries and prepares the
// notice about a missing opening-balance entry. Errors reach the caller.
Inicio InicializarIngreso(HostAsientos &host, GrillaAsientos &grilla, DerechosAsientos &derechos,
                          VistasAsientos &vistas, const AperturaAsientos &apertura);

// What the layout of the areas needs to know (twips).
struct MedidasAreas {
    int ancho = 0; // the document surface
    int alto = 0;
    QRect menu;        // the toolbar strip (its top and height are kept)
    int altoAviso = 0; // the notice strip
    bool hayApertura = false;
    int finTextoAviso = 0;  // right edge of the notice's second text
    int finEnlaceVista = 0; // right edge of the view link
};

// Where the areas go.
struct Areas {
    QRect fondo, menu, aviso, grilla, previa;
    bool avisoVisible = false;
    int izquierdaAyuda = 0; // the notice's help link
    int anchoAyuda = 1575;
    int16_t maxLeftImg = 0; // the strip's left limit of its help image
};

Areas UbicarAreas(const MedidasAreas &m);

} // namespace journaldoc
