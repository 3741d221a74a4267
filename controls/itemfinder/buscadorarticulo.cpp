/*
 * Looks up articles for a search box: typed text, an advanced condition or a known id becomes a
 * statement through SentenciasArticulo, the ElectorFilas chooser lets the user pick one row, and
 * that row's columns are copied into the chosen article. Both search entry points read the list
 * format once, marked unread by 255, and BuscarArticulo also reads the price type when the price
 * list changes, before the statements are built. SeleccionarDeLista clears the previous choice,
 * asks the chooser, reads the row and checks for varieties. A connection must be set before any
 * search.
 */
#include "buscadorarticulo.h"

#include "modlenguaje.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "suite/clsseleccionlista.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCoreApplication>

namespace itemfinder {

namespace {

// The chooser hands cells back as the columns give them: switches as booleans (1 when set),
// other flags as numbers or their text.
uint8_t byteOf(const vb::Variant &cell)
{
    if (cell.isNull() || cell.isEmpty())
        return 0;
    if (cell.type() == vb::VarType::Boolean)
        return cell.asBool() ? 1 : 0;
    // Anything else is read as text, then as a number, and narrowed to a byte.
    return vb::CByte(vb::Variant(vb::Val(vb::CStr(cell))));
}

QString textOf(const vb::Variant &cell)
{
    return cell.isNull() || cell.isEmpty() ? QString() : vb::CStr(cell);
}

const vb::Variant &cellAt(const std::vector<vb::Variant> &row, size_t column)
{
    // A static empty value lets a row shorter than the column asked for read as empty, which
    // byteOf turns into 0 and textOf into empty text.
    static const vb::Variant empty;
    return column < row.size() ? row[column] : empty;
}

} // namespace

std::optional<std::vector<vb::Variant>> ElectorSeleccionLista::Elegir(db::Connection &connection,
                                                                      const Consulta &consulta,
                                                                      const PresentacionLista &p)
{
    clsSeleccionLista lista;
    lista.Idioma = p.Idioma;
    lista.MostrarFiltro = true;
    lista.SeleccionUnica = true;
    lista.Titulo = p.Titulo;
    lista.Encabezados = p.Encabezados;
    lista.ColumnaBusqueda = 10;
    lista.ColumnaInicial = 13;
    // The extra width is added to the chooser's own width first; an explicit window width set
    // after it replaces the sum.
    if (p.AnchoExtra != 0)
        lista.AnchoVentana = lista.AnchoVentana + p.AnchoExtra;
    if (!p.AnchosColumnas.isEmpty())
        lista.AnchosColumnas = p.AnchosColumnas;
    if (p.AnchoVentana != 0)
        lista.AnchoVentana = p.AnchoVentana;
    lista.FormatosColumnas = p.FormatosColumnas;
    const int resultado = lista.Mostrar(connection, consulta.sql, consulta.params);
    QCoreApplication::processEvents();
    // Any result but a choice returns nothing, so the article cleared beforehand stays empty.
    if (resultado != clsSeleccionLista::kChosen)
        return std::nullopt;
    std::vector<vb::Variant> fila;
    // Values are collected until the first Empty one, so an Empty column ends the row and later
    // columns read as empty through cellAt.
    for (int32_t c = 0;; ++c) {
        vb::Variant v = lista.Valor(c);
        if (v.isEmpty())
            break;
        fila.push_back(std::move(v));
    }
    return fila;
}

// For pattern "20%" and typed "2012345", largo is 7 - 3 + 1 = 5, so the variable part is the last
// 5 characters, "12345", and the fixed part "20". A shorter typed text clamps to an empty variable
// part, as does a "%" neither first nor last.
PartesCodigoBarras PartirCodigoBarras(const QString &patron, const QString &tecleado)
{
    PartesCodigoBarras partes;
    partes.fija = patron;
    partes.fija.remove(QLatin1Char('%'));
    // The "%" stands in the pattern for the whole variable part, hence the added 1.
    const qsizetype largo = tecleado.size() - patron.size() + 1;
    if (patron.startsWith(QLatin1Char('%')))
        partes.variable = tecleado.left(std::max<qsizetype>(largo, 0));
    else if (patron.endsWith(QLatin1Char('%')))
        partes.variable = tecleado.right(std::max<qsizetype>(largo, 0));
    return partes;
}

db::Connection &BuscadorArticulo::requireConexion() const
{
    // Without a connection it raises error 91, as an unset object variable would.
    if (!m_conexion)
        throw vb::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_conexion;
}

void BuscadorArticulo::LimpiarArticulo()
{
    m_elegido.Codigo.clear();
    m_elegido.Nombre.clear();
    m_elegido.ID = 0;
    m_elegido.Variedad = 0;
    m_elegido.EnVenta = 0;
    m_elegido.EnUso = 0;
    m_elegido.EsCombo = 0;
    m_elegido.Decimales = 0;
}

uint8_t BuscadorArticulo::LeerFormatoLista() const
{
    ui::HourglassCursor espera;
    try {
        auto rs = requireConexion().openResultset(
            QStringLiteral(
                "Select ParValor From genParametros Where ParNombre = 'FmtCabezalArticulo'"),
            db::CursorType::Dynamic, db::LockType::ReadOnly);
        uint8_t formato = 0;
        if (!rs->eof())
            formato = vb::CByte(rs->value(QStringLiteral("ParValor")));
        rs->close();
        return formato;
    } catch (const vb::Error &) {
        return 0;
    }
}

int16_t BuscadorArticulo::LeerTipoPrecio() const
{
    ui::HourglassCursor espera;
    try {
        auto rs = requireConexion().openResultset(
            QStringLiteral("Select TPrID From TipoDePrecio Where TPrTipo = 1 And TPrEmpresa = ")
                + QString::number(m_ajustes.Empresa) + QStringLiteral(" And TPrListaPrecio = ")
                + QString::number(ListaPrecios),
            db::CursorType::Dynamic, db::LockType::ReadOnly);
        int16_t tipo = 0;
        if (!rs->eof())
            tipo = vb::CInt(rs->value(QStringLiteral("TPrID")));
        rs->close();
        return tipo;
    } catch (const vb::Error &) {
        return 0;
    }
}

PresentacionLista BuscadorArticulo::Presentacion(int anchoPantallaTwips) const
{
    PresentacionLista p;
    p.Idioma = Idioma;
    p.Titulo = TextoRecurso(1);
    int titulos = 0;
    // Formats 0 to 3 take their column titles from resources 2, 5, 6 and 7; any other format gets
    // no titles.
    switch (m_ajustes.FormatoLista) {
    case 0:
        titulos = 2;
        break;
    case 1:
        titulos = 5;
        break;
    case 2:
        titulos = 6;
        break;
    case 3:
        titulos = 7;
        break;
    default:
        break;
    }
    // Five empty titles and one at the end line the titles up with the row's columns 0-6.
    p.Encabezados = QStringLiteral("|||||") + (titulos ? TextoRecurso(titulos) : QString())
                    + QLatin1Char('|');
    // Formats 1 and 2 widen the chooser by 1000 and 2000 twips and format column 15 as an amount;
    // format 3 sets the window and column widths outright.
    switch (m_ajustes.FormatoLista) {
    case 1:
        p.AnchoExtra = 1000;
        p.FormatosColumnas = QStringLiteral("15:#,##0.00");
        break;
    case 2:
        p.AnchoExtra = 2000;
        p.FormatosColumnas = QStringLiteral("15:#,##0.00");
        break;
    case 3:
        // A screen at least 10630 twips wide gets the wider columns and window; 0, when no width
        // is known, gets the 9630-twip layout.
        if (anchoPantallaTwips >= 10630) {
            p.AnchosColumnas
                = QStringLiteral("13:1000|14:2600|15:2800|16:1400|17:400|18:1000|19:1000");
            p.AnchoVentana = 10630;
        } else {
            p.AnchosColumnas
                = QStringLiteral("13:1000|14:2600|15:2000|16:1200|17:400|18:1000|19:1000");
            p.AnchoVentana = 9630;
        }
        p.FormatosColumnas = QStringLiteral("18:#,##0.00");
        break;
    default:
        break;
    }
    return p;
}

void BuscadorArticulo::BuscarArticulo(const QString &texto, const Consulta &condicion)
{
    // 255 marks the format as not read yet; after one read, even a failed one giving 0, it is not
    // read again.
    if (m_ajustes.FormatoLista == 255)
        m_ajustes.FormatoLista = LeerFormatoLista();
    // The price type is read only for formats above 0, and again only when the price list changes;
    // the -1 start makes the first such search read it.
    if (m_ajustes.FormatoLista > 0 && ListaPrecios != m_listaTipoPrecio) {
        m_ajustes.TipoPrecio = LeerTipoPrecio();
        m_listaTipoPrecio = ListaPrecios;
    }
    const SentenciasArticulo sentencias(m_ajustes);
    SeleccionarDeLista(condicion.sql.isEmpty() ? sentencias.BusquedaTexto(texto)
                                               : sentencias.BusquedaCondicion(condicion));
}

void BuscadorArticulo::FindArticuloByID(int32_t id, int16_t variedad)
{
    if (m_ajustes.FormatoLista == 255)
        m_ajustes.FormatoLista = LeerFormatoLista();
    SeleccionarDeLista(SentenciasArticulo(m_ajustes).BusquedaPorID(id, variedad));
}

void BuscadorArticulo::SeleccionarDeLista(const Consulta &consulta)
{
    // Cleared first, so a cancelled choice leaves ID 0 and empty text.
    LimpiarArticulo();
    db::Connection &conexion = requireConexion();
    const auto fila
        = m_elector->Elegir(conexion, consulta, Presentacion(anchoPantalla ? anchoPantalla() : 0));
    if (fila)
        leerFila(*fila);

    m_elegido.HayVariedades = false;
    // Runs whenever the chosen article has no variety, including after a cancel with ID 0; any row
    // in ArticuloVariedad sets HayVariedades.
    if (m_elegido.Variedad == 0 && PedirIncluirVariedad) {
        auto rs = conexion.openResultset(
            QStringLiteral("Select Top 1 * From ArticuloVariedad Where AVaArticulo = ")
                + QString::number(m_elegido.ID),
            db::CursorType::Dynamic, db::LockType::ReadOnly);
        m_elegido.HayVariedades = !rs->eof();
        rs->close();
    }
}

void BuscadorArticulo::leerFila(const std::vector<vb::Variant> &fila)
{
    // The variety is taken only when above 0; otherwise it stays 0 from LimpiarArticulo.
    const double variedad = vb::Val(textOf(cellAt(fila, 6)));
    if (variedad > 0)
        m_elegido.Variedad = vb::CInt(vb::Variant(variedad));
    m_elegido.EnUso = byteOf(cellAt(fila, 7));
    m_elegido.EnVenta = byteOf(cellAt(fila, 8));
    m_elegido.EsCombo = byteOf(cellAt(fila, 9));
    m_elegido.Decimales = byteOf(cellAt(fila, 10));
    // A variety of an article in use takes its own in-use flag.
    if (m_elegido.EnUso == 1 && m_elegido.Variedad >= 1)
        m_elegido.EnUso = byteOf(cellAt(fila, 11));
    m_elegido.AdmitePrecioQMayor = byteOf(cellAt(fila, 12));
    m_elegido.Codigo = textOf(cellAt(fila, 13));
    m_elegido.Nombre = textOf(cellAt(fila, 14));
    // The typed text is taken before the box shows the chosen article, so a barcode is cut from
    // what was typed.
    const QString tecleado = m_caja.texto ? m_caja.texto() : QString();
    // Shown before ID is set, so the box's change handling keeps the new choice.
    if (m_caja.mostrarArticulo)
        m_caja.mostrarArticulo();
    m_elegido.ID = vb::CLng(vb::Variant(vb::Val(textOf(cellAt(fila, 5)))));
    // A 2 in column 0 marks a barcode match: column 1 holds its pattern and column 2 its quantity,
    // 0 when null.
    m_elegido.CB = vb::Val(textOf(cellAt(fila, 0))) == 2;
    if (m_elegido.CB) {
        const PartesCodigoBarras partes = PartirCodigoBarras(textOf(cellAt(fila, 1)), tecleado);
        m_elegido.CBFija = partes.fija;
        m_elegido.CBCantidad = cellAt(fila, 2).isNull() ? 0 : vb::CDbl(cellAt(fila, 2));
        m_elegido.CBVariable = partes.variable;
    } else {
        m_elegido.CBCantidad = 0;
        m_elegido.CBFija.clear();
        m_elegido.CBVariable.clear();
    }
    m_elegido.PideSerie = byteOf(cellAt(fila, 4));
}

} // namespace itemfinder
