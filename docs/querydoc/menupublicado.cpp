/*
 * Builds the texts that the shell reads for the report: the ribbon menu text, with item ids offset
 * into the shell's command range, and the on/off list of standard actions. It also looks up a menu
 * item by id. TextoMenu and BuscarItem treat a list whose first item has id 0 as empty.
 */
#include "menupublicado.h"

#include <QStringList>

namespace querydoc {

bool AccionesEstandar::aplicar(uint8_t index, uint8_t estado)
{
    // Only 1 counts as on: estado 2 turns ayuda off, but stores 2 in ordenar, which TextoAcciones
    // still writes as 1.
    const bool on = estado == 1;
    switch (index) {
    case 0: ayuda = on; return true;
    case 1: calculadora = on; return true;
    case 2: ordenar = estado; return true;
    case 3: filtrar = on; return true;
    case 4: buscar = estado; return true;
    case 5: grabar = on; return true;
    case 6: modoImpresion = on; return true;
    default: return false;
    }
}

QString TextoMenu(const QString &titulo, const std::vector<ItemMenu> &items)
{
    if (items.empty() || items.front().id == 0)
        return {};
    QStringList lineas{titulo};
    for (const ItemMenu &item : items) {
        // Both the id and a nonzero parent are shifted by kBaseIdRibbon, while parent 0 stays 0:
        // item 5 under item 2 starts "10005|10002|".
        lineas << QStringList{QString::number(item.id + kBaseIdRibbon),
                              QString::number(item.hijoDe == 0 ? 0 : item.hijoDe + kBaseIdRibbon),
                              item.caption,
                              QString::number(item.tipo),
                              QString::number(item.style),
                              QString::number(item.begin),
                              QString::number(item.icono),
                              QString::number(item.valor),
                              QString::number(item.ancho)}
                      .join(QLatin1Char('|'));
    }
    // The title line may be empty: the separator is only written once there is text before it.
    QString texto;
    for (const QString &linea : lineas) {
        if (!texto.isEmpty())
            texto += QStringLiteral("\r\n");
        texto += linea;
    }
    return texto;
}

QString TextoAcciones(const AccionesEstandar &a)
{
    auto bit = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The lines follow this fixed order rather than the fields' order. Calculadora is never
    // written, and ordenar and buscar are reduced to 1 or 0.
    return QStringList{QStringLiteral("Ayuda:=") + bit(a.ayuda),
                       QStringLiteral("Buscar:=") + bit(a.buscar > 0),
                       QStringLiteral("Filtrar:=") + bit(a.filtrar),
                       QStringLiteral("Ordenar:=") + bit(a.ordenar != 0),
                       QStringLiteral("Grabar:=") + bit(a.grabar),
                       QStringLiteral("ModoImpresion:=") + bit(a.modoImpresion)}
        .join(QStringLiteral("\r\n"));
}

const ItemMenu *BuscarItem(const std::vector<ItemMenu> &items, int32_t id)
{
    if (items.empty() || items.front().id == 0)
        return nullptr;
    // id is 32-bit and is compared against 8-bit ids, so a value outside 0 to 255 never matches
    // and gives null.
    for (const ItemMenu &item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

} // namespace querydoc
