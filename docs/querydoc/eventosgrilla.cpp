/*
 * Wires each grid signal to a lambda that either runs a "vsData_" script procedure through the
 * host or calls one of the document's hooks. All lambdas share one heap copy of the destination,
 * so the caller's struct may go away after the call. Procedures run through correr, which drops
 * every exception. The edit-cancel events go through cancelarSegun, which overwrites Cancel only
 * when the script defines the function and its evaluation succeeds.
 */
#include "eventosgrilla.h"

#include "hostscript.h"

#include "grid/flexgrid.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vbscript/scriptcontrol.h"

#include <QStringList>

#include <memory>

namespace querydoc {

namespace {

constexpr int kTeclaMenu = 93;

// Runs the procedure only when a host is set, and drops any exception from the script, so the
// grid's signal handler never throws.
void correr(const DestinoEventosGrilla &d, const char *procedimiento, const QString &argumentos = {})
{
    try {
        if (d.host)
            d.host->ScripRunProcedure(QString::fromLatin1(procedimiento), vb::Variant(argumentos));
    } catch (...) {
        // A grid event always ends normally; the host reports the script's own errors.
    }
}

// The script function's answer, as Cancel: kept as the grid passed it when the script has no
// such function or the function fails.
void cancelarSegun(const DestinoEventosGrilla &d, const char *funcion, int fila, int columna,
                   bool &cancelar)
{
    const QString nombre = QString::fromLatin1(funcion);
    if (!d.host || !d.host->control() || !d.host->ExisteProcedimiento(nombre))
        return;
    try {
        // Builds a call such as "vsData_StartEdit(3, 5)" for row 3, column 5, evaluates it and
        // turns the answer into Cancel; a vb::Error from either step leaves Cancel as passed.
        cancelar = vb::CBool(d.host->control()->eval(nombre + QLatin1Char('(')
                                                     + ArgumentosEvento({double(fila), double(columna)})
                                                     + QLatin1Char(')')));
    } catch (const vb::Error &) {
    }
}

} // namespace

QString ArgumentosEvento(std::initializer_list<double> valores)
{
    QStringList partes;
    // Uses format 'g' with 15 significant digits and no locale: {3, 2.5} gives "3, 2.5", with a
    // point decimal on any workstation.
    for (const double v : valores)
        partes << QString::number(v, 'g', 15);
    return partes.join(QStringLiteral(", "));
}

void ConectarEventosGrilla(grid::FlexGrid &grilla, const DestinoEventosGrilla &destino)
{
    // Every lambda captures this one shared copy, so the hooks live as long as the connections,
    // which end with the grid as context object.
    const auto d = std::make_shared<DestinoEventosGrilla>(destino);
    grid::FlexGrid *g = &grilla;
    QObject::connect(g, &grid::FlexGrid::Click, g, [d] {
        if (d->reiniciarBusqueda)
            d->reiniciarBusqueda();
        correr(*d, "vsData_Click");
    });
    QObject::connect(g, &grid::FlexGrid::DblClick, g, [d] { correr(*d, "vsData_DblClick"); });
    QObject::connect(g, &grid::FlexGrid::KeyDown, g, [d](int &codigo, int) {
        // Neither branch changes the key code, so the grid still handles the key after the find
        // cycle restarts or the menu opens.
        if (codigo >= 37 && codigo <= 40) {
            if (d->reiniciarBusqueda)
                d->reiniciarBusqueda();
        } else if (codigo == kTeclaMenu && d->mostrarMenu) {
            d->mostrarMenu();
        }
    });
    QObject::connect(g, &grid::FlexGrid::KeyPress, g, [d](int &ascii) {
        correr(*d, "vsData_KeyPress", ArgumentosEvento({double(ascii)}));
    });
    QObject::connect(g, &grid::FlexGrid::KeyUp, g, [d](int &, int) {
        if (d->calculando && d->calculando() && d->calcularTotales)
            d->calcularTotales();
    });
    QObject::connect(g, &grid::FlexGrid::MouseDown, g, [d, g](int boton, int, double, double) {
        // Only button 2 acts. The cell under the pointer is focused and selected before the menu
        // opens, so the menu applies to it; a press on a fixed row does nothing.
        if (boton != 2)
            return;
        try {
            if (g->MouseRow() < g->FixedRows())
                return;
            g->setFocus();
            g->Select(g->MouseRow(), g->MouseCol());
            if (d->mostrarMenu)
                d->mostrarMenu();
        } catch (const vb::Error &) {
        }
    });
    QObject::connect(g, &grid::FlexGrid::MouseMove, g, [d](int boton, int shift, double x, double y) {
        correr(*d, "vsData_MouseMove", ArgumentosEvento({double(boton), double(shift), x, y}));
    });
    QObject::connect(g, &grid::FlexGrid::MouseUp, g, [d](int boton, int, double, double) {
        if (boton == 1 && d->calculando && d->calculando() && d->calcularTotales)
            d->calcularTotales();
    });
    QObject::connect(g, &grid::FlexGrid::RowColChange, g, [d] { correr(*d, "vsData_RowColChange"); });
    QObject::connect(g, &grid::FlexGrid::LostFocus, g, [d] { correr(*d, "vsData_LostFocus"); });
    QObject::connect(g, &grid::FlexGrid::AfterEdit, g, [d](int fila, int columna) {
        correr(*d, "vsData_AfterEdit", ArgumentosEvento({double(fila), double(columna)}));
    });
    QObject::connect(g, &grid::FlexGrid::StartEdit, g, [d](int fila, int columna, bool &cancelar) {
        cancelarSegun(*d, "vsData_StartEdit", fila, columna, cancelar);
    });
    QObject::connect(g, &grid::FlexGrid::ValidateEdit, g, [d](int fila, int columna, bool &cancelar) {
        cancelarSegun(*d, "vsData_ValidateEdit", fila, columna, cancelar);
    });
    // The sort is never cancelled here; the hook only gets to warn.
    QObject::connect(g, &grid::FlexGrid::BeforeSort, g, [d](int, int &) {
        if (d->avisoOrden)
            d->avisoOrden();
    });
}

} // namespace querydoc
