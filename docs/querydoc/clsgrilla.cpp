/*
 * Maps the script grid object's members onto EventosGrilla calls. Properties come from two tables:
 * plain ones raise PropertyGET or PropertySET with their name, indexed ones PropertyGET2 or
 * PropertySET2 with a long index. A read starts from an empty value of the member's type for the
 * handler to fill; a write converts the value first. Methods forward converted arguments, while
 * RemoveItem and Outline travel as PropertySET under their own names. With no handler, eventos()
 * raises ObjectVariableNotSet.
 */
#include "clsgrilla.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <functional>

namespace querydoc {

namespace {

using automation::Args;
using vb::Variant;
using Tabla = automation::Members<clsGrilla>;

// The value types of the grid's members: the script's value is converted to one of them before
// the event is raised.
enum class Tipo { Entero, Byte, Logico, Texto };

// Conversion errors are raised by the vb conversions before any event is raised.
Variant convertir(Tipo tipo, const Variant &v)
{
    switch (tipo) {
    case Tipo::Entero: return Variant(vb::CLng(v));
    case Tipo::Byte: return Variant(vb::CByte(v));
    case Tipo::Logico: return Variant(vb::CBool(v));
    case Tipo::Texto: return Variant(vb::CStr(v));
    }
    // Reached only for a value outside the enum; the value is returned unchanged.
    return v;
}

// The empty value a read starts from.
Variant vacio(Tipo tipo)
{
    // If the handler leaves the value alone, the script reads 0, False or an empty text.
    switch (tipo) {
    case Tipo::Entero: return Variant(int32_t(0));
    case Tipo::Byte: return Variant(uint8_t(0));
    case Tipo::Logico: return Variant(false);
    case Tipo::Texto: return Variant(QString());
    }
    return {};
}

Variant opcional(const Args &a, int i)
{
    // Left-out arguments go on as missing values, so the handler can tell them from given ones.
    return a.isMissing(i) ? Variant::missing() : a.at(i);
}

// A false flag leaves that accessor empty: BackColorBkg is write-only, MouseRow is read-only.
struct Propiedad {
    const char *nombre;
    Tipo tipo;
    bool lectura;
    bool escritura;
};

// Properties without an index: a read raises PropertyGET, a write PropertySET.
constexpr Propiedad kPropiedades[] = {
    {"BackColor", Tipo::Entero, true, true},        {"BackColorFixed", Tipo::Entero, true, true},
    {"GridColor", Tipo::Entero, true, true},        {"ForeColor", Tipo::Entero, true, true},
    {"ForeColorFixed", Tipo::Entero, true, true},   {"BackColorBkg", Tipo::Entero, false, true},
    {"BackColorAlternate", Tipo::Entero, false, true},
    {"BackColorFrozen", Tipo::Entero, false, true}, {"BackColorSel", Tipo::Entero, false, true},
    {"ForeColorBkg", Tipo::Entero, false, true},    {"ForeColorAlternate", Tipo::Entero, false, true},
    {"ForeColorFrozen", Tipo::Entero, false, true}, {"ForeColorSel", Tipo::Entero, false, true},
    {"GridColorFixed", Tipo::Entero, false, true},  {"FixedCols", Tipo::Entero, true, true},
    {"FixedRows", Tipo::Entero, true, true},        {"Cols", Tipo::Entero, true, true},
    {"Rows", Tipo::Entero, true, true},             {"Row", Tipo::Entero, true, true},
    {"Col", Tipo::Entero, true, true},              {"FrozenRows", Tipo::Entero, true, true},
    {"SheetBorder", Tipo::Entero, false, true},     {"GridLines", Tipo::Entero, false, true},
    {"GridLinesFixed", Tipo::Entero, false, true},  {"FocusRect", Tipo::Entero, false, true},
    {"HighLight", Tipo::Entero, false, true},       {"RowHeightMin", Tipo::Entero, false, true},
    {"Appearance", Tipo::Entero, false, true},      {"SelectionMode", Tipo::Byte, false, true},
    {"ExplorerBar", Tipo::Byte, false, true},       {"MergeCells", Tipo::Byte, false, true},
    {"SubtotalPosition", Tipo::Byte, false, true},  {"BorderStyle", Tipo::Byte, false, true},
    {"OutlineCol", Tipo::Byte, false, true},        {"OutlineBar", Tipo::Byte, false, true},
    {"Sort", Tipo::Byte, false, true},              {"AutoSizeMode", Tipo::Byte, false, true},
    {"Editable", Tipo::Logico, false, true},        {"AllowSelection", Tipo::Logico, false, true},
    {"ExtendLastCol", Tipo::Logico, false, true},   {"WordWrap", Tipo::Logico, false, true},
    {"PicturesOver", Tipo::Logico, false, true},    {"AutoResize", Tipo::Logico, false, true},
    {"FormatString", Tipo::Texto, true, true},      {"MouseRow", Tipo::Entero, true, false},
    {"MouseCol", Tipo::Entero, true, false},        {"CellTop", Tipo::Entero, true, false},
    {"EditText", Tipo::Texto, true, false},
};

// Properties with a row or column index: PropertyGET2 and PropertySET2.
constexpr Propiedad kPropiedadesIndice[] = {
    {"ColWidth", Tipo::Entero, true, true},      {"RowHeight", Tipo::Entero, true, true},
    {"IsSubtotal", Tipo::Logico, true, true},    {"RowHidden", Tipo::Logico, true, true},
    {"ColHidden", Tipo::Logico, true, true},     {"RowData", Tipo::Entero, false, true},
    {"RowPosition", Tipo::Entero, false, true},  {"IsCollapsed", Tipo::Byte, false, true},
    {"ColDataType", Tipo::Byte, false, true},    {"RowOutlineLevel", Tipo::Byte, false, true},
    {"ColPosition", Tipo::Byte, false, true},    {"ColFormat", Tipo::Texto, false, true},
    {"ColAlignment", Tipo::Texto, false, true},  {"ColSort", Tipo::Texto, false, true},
    {"MergeRow", Tipo::Texto, false, true},
};

} // namespace

EventosGrilla &clsGrilla::eventos() const
{
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("vsData"));
    return *m_eventos;
}

const automation::Members<clsGrilla> &clsGrilla::members()
{
    // Built once, on the first call, and shared by every clsGrilla.
    static const auto table = [] {
        Tabla m(QStringLiteral("clsGrilla"));
        for (const Propiedad &p : kPropiedades) {
            const QString nombre = QString::fromLatin1(p.nombre);
            const Tipo tipo = p.tipo;
            Tabla::Getter leer;
            Tabla::Setter escribir;
            if (p.lectura) {
                // The name and type are copied into each lambda because `p` is the loop variable.
                leer = [nombre, tipo](clsGrilla &g, Args a) {
                    // Plain properties take no arguments.
                    a.expect(0, 0);
                    Variant valor = vacio(tipo);
                    g.eventos().PropertyGET(nombre, valor);
                    return valor;
                };
            }
            if (p.escritura) {
                escribir = [nombre, tipo](clsGrilla &g, Args a, const Variant &v) {
                    a.expect(0, 0);
                    g.eventos().PropertySET(nombre, convertir(tipo, v));
                };
            }
            m.property(nombre, leer, escribir);
        }
        for (const Propiedad &p : kPropiedadesIndice) {
            const QString nombre = QString::fromLatin1(p.nombre);
            const Tipo tipo = p.tipo;
            Tabla::Getter leer;
            Tabla::Setter escribir;
            if (p.lectura) {
                leer = [nombre, tipo](clsGrilla &g, Args a) {
                    a.expect(1, 1);
                    // Example: reading ColWidth(2) raises PropertyGET2("ColWidth", 2, valor) and
                    // returns whatever the handler put in valor.
                    const Variant indice(vb::CLng(a.at(0)));
                    Variant valor = vacio(tipo);
                    g.eventos().PropertyGET2(nombre, indice, valor);
                    return valor;
                };
            }
            if (p.escritura) {
                escribir = [nombre, tipo](clsGrilla &g, Args a, const Variant &v) {
                    a.expect(1, 1);
                    const Variant indice(vb::CLng(a.at(0)));
                    g.eventos().PropertySET2(nombre, indice, convertir(tipo, v));
                };
            }
            m.property(nombre, leer, escribir);
        }

        m.method(QStringLiteral("AddItem"), [](clsGrilla &g, Args a) {
            a.expect(1, 2);
            const QString item = vb::CStr(a.at(0));
            // An omitted index is sent as -1.
            const int32_t indice = a.isMissing(1) ? -1 : vb::CLng(a.at(1));
            g.eventos().AddItem(item, indice);
            return Variant();
        });
        m.method(QStringLiteral("CellBorder"), [](clsGrilla &g, Args a) {
            a.expect(7, 7);
            const int32_t color = vb::CLng(a.at(0));
            // The color comes first, then six 16-bit values in argument order.
            int16_t lados[6];
            for (int i = 0; i < 6; ++i)
                lados[i] = vb::CInt(a.at(i + 1));
            g.eventos().CellBorder(color, lados[0], lados[1], lados[2], lados[3], lados[4],
                                   lados[5]);
            return Variant();
        });
        m.method(QStringLiteral("Select2"), [](clsGrilla &g, Args a) {
            a.expect(2, 4);
            const int32_t r1 = vb::CLng(a.at(0));
            const int32_t c1 = vb::CLng(a.at(1));
            // Omitted end row and end column are sent as -1.
            const int32_t r2 = a.isMissing(2) ? -1 : vb::CLng(a.at(2));
            const int32_t c2 = a.isMissing(3) ? -1 : vb::CLng(a.at(3));
            g.eventos().Select2(r1, c1, r2, c2);
            return Variant();
        });
        m.method(QStringLiteral("RemoveItem"), [](clsGrilla &g, Args a) {
            a.expect(1, 1);
            // The row to remove travels as the value of a PropertySET named "RemoveItem".
            g.eventos().PropertySET(QStringLiteral("RemoveItem"), Variant(vb::CLng(a.at(0))));
            return Variant();
        });
        m.method(QStringLiteral("Outline"), [](clsGrilla &g, Args a) {
            a.expect(1, 1);
            g.eventos().PropertySET(QStringLiteral("Outline"), Variant(vb::CInt(a.at(0))));
            return Variant();
        });
        m.method(QStringLiteral("GetNode"), [](clsGrilla &g, Args a) {
            a.expect(1, 1);
            // Starts as Nothing, which the script gets if the handler finds no node.
            Variant nodo = Variant::nothing();
            g.eventos().GetNode(vb::CLng(a.at(0)), nodo);
            return nodo;
        });
        m.method(QStringLiteral("GetNodeRow"), [](clsGrilla &g, Args a) {
            a.expect(2, 2);
            const int32_t fila = vb::CLng(a.at(0));
            const int32_t cual = vb::CLng(a.at(1));
            // Starts at 0, which the script gets if the handler does not set it.
            int32_t resultado = 0;
            g.eventos().GetNodeRow(fila, cual, resultado);
            return Variant(resultado);
        });
        m.property(
            QStringLiteral("Cell"),
            [](clsGrilla &g, Args a) {
                // The setting is required and up to four coordinates are optional. The value
                // starts as an untyped empty Variant, unlike the tables' reads.
                a.expect(1, 5);
                const int32_t setting = vb::CLng(a.at(0));
                Variant valor;
                g.eventos().CellGET(setting, opcional(a, 1), opcional(a, 2), opcional(a, 3),
                                    opcional(a, 4), valor);
                return valor;
            },
            [](clsGrilla &g, Args a, const Variant &v) {
                a.expect(1, 5);
                // The written value goes on unconverted; its type is left to the handler.
                g.eventos().Cell(vb::CLng(a.at(0)), opcional(a, 1), opcional(a, 2),
                                 opcional(a, 3), opcional(a, 4), v);
            });
        // Write-only: a single-cell Cell write with setting 0. Example: TextMatrix(2, 3) = "x"
        // becomes Cell(0, 2, 3, 2, 3, "x").
        m.property(QStringLiteral("TextMatrix"), {}, [](clsGrilla &g, Args a, const Variant &v) {
            a.expect(2, 2);
            const Variant fila = a.at(0);
            const Variant columna = a.at(1);
            g.eventos().Cell(0, fila, columna, fila, columna, Variant(vb::CStr(v)));
        });
        m.method(QStringLiteral("AutoSize"), [](clsGrilla &g, Args a) {
            a.expect(1, 4);
            const int32_t c1 = vb::CLng(a.at(0));
            // The end column defaults to the start column, so AutoSize(4) sizes column 4 alone.
            // Extra space defaults to 0.
            const int32_t c2 = a.isMissing(1) ? c1 : vb::CLng(a.at(1));
            // A left-out Equal converts as an empty value: False.
            const bool igual = a.isMissing(2) ? false : vb::CBool(a.at(2));
            const float extra = a.isMissing(3) ? 0.0f : vb::CSng(a.at(3));
            g.eventos().AutoSize(c1, c2, igual, extra);
            return Variant();
        });
        m.method(QStringLiteral("Aggregate"), [](clsGrilla &g, Args a) {
            a.expect(5, 5);
            // All five arguments are required longs. The result starts at 0, the value returned if
            // the handler leaves it.
            int32_t v[5];
            for (int i = 0; i < 5; ++i)
                v[i] = vb::CLng(a.at(i));
            double resultado = 0;
            g.eventos().Aggregate(v[0], v[1], v[2], v[3], v[4], resultado);
            return Variant(resultado);
        });
        m.method(QStringLiteral("ShowCell"), [](clsGrilla &g, Args a) {
            a.expect(2, 2);
            // Both coordinates are required and converted to longs before the event.
            const int32_t fila = vb::CLng(a.at(0));
            const int32_t columna = vb::CLng(a.at(1));
            g.eventos().ShowCell(fila, columna);
            return Variant();
        });
        return m;
    }();
    return table;
}

} // namespace querydoc
