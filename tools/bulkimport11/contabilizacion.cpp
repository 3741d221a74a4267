#include "contabilizacion.h"

#include "common/asientos.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <algorithm>

namespace bulkimport {

namespace {

double comoDoble(vb::Currency valor)
{
    return double(valor.scaled) / double(vb::Currency::scale);
}

vb::Currency operator+(vb::Currency a, vb::Currency b)
{
    return {a.scaled + b.scaled};
}

vb::Currency operator-(vb::Currency a, vb::Currency b)
{
    return {a.scaled - b.scaled};
}

bool esNumero(const QString &texto)
{
    return !texto.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(texto));
}

// A line being built: amounts kept exact until they go to the library.
struct LineaImportada {
    int32_t cuenta = 0;
    bool debe = true;
    vb::Currency importe;
    vb::Currency importeME;
};

} // namespace

std::vector<CeldaIlegible> ValidarDatos(const std::vector<FilaImportada> &filas, int primeraFila,
                                        const ParametrosImportacion &p, const QStringList &titulos)
{
    std::vector<CeldaIlegible> ilegibles;
    const auto campo = [&](const FilaImportada &f, RolColumna rol) {
        const int c = p.roles.columna(rol);
        return c > 0 ? f.campos.value(c) : QString();
    };
    const auto agregar = [&](int fila, RolColumna rol, const QString &valor) {
        ilegibles.push_back({fila + 1, titulos.value(p.roles.columna(rol)), valor});
    };
    const RolColumna importes[] = {ValorDH, Debe, Haber, MonedaExtranjera};
    for (int r = primeraFila; r < int(filas.size()); ++r) {
        const FilaImportada &f = filas[r];
        const QString fecha = campo(f, Fecha);
        const QString codigo = campo(f, Cuenta).trimmed();
        bool conImportes = false;
        for (RolColumna rol : importes) {
            if (!p.roles.columna(rol))
                continue;
            const QString valor = campo(f, rol).trimmed();
            conImportes = conImportes || !valor.isEmpty();
            if (!valor.isEmpty() && !esNumero(valor))
                agregar(r, rol, valor);
        }
        if (fecha.trimmed().isEmpty()) {
            if (conImportes || !codigo.isEmpty())
                agregar(r, Fecha, fecha);
            continue;
        }
        if (!p.formato.ConvertirFecha(fecha, p.anioActual))
            agregar(r, Fecha, fecha);
        if (f.cuenta == 0)
            agregar(r, Cuenta, codigo);
    }
    return ilegibles;
}

Contabilizador::Contabilizador(std::vector<FilaImportada> &filas,
                               const ParametrosImportacion &parametros, FabricaAsientos asientos,
                               Transacciones &transacciones)
    : m_filas(filas), m_p(parametros), m_asientos(std::move(asientos)),
      m_transacciones(transacciones)
{
}

QString Contabilizador::celda(int fila, RolColumna rol) const
{
    const int c = m_p.roles.columna(rol);
    return c > 0 ? m_filas.at(fila).campos.value(c) : QString();
}

bool Contabilizador::esDebe(int fila) const
{
    if (m_p.roles.columna(TipoDH))
        return celda(fila, TipoDH).compare(m_p.valorDebe, Qt::CaseInsensitive) == 0;
    return esNumero(celda(fila, Debe));
}

std::optional<vb::Currency> Contabilizador::numero(int fila, RolColumna rol) const
{
    const QString texto = celda(fila, rol);
    if (!m_p.roles.columna(rol) || !esNumero(texto))
        return std::nullopt;
    return vb::CCur(vb::Variant(texto.trimmed()));
}

bool Contabilizador::ilegible(int fila) const
{
    return std::find(m_ilegibles.begin(), m_ilegibles.end(), fila) != m_ilegibles.end();
}

AsientoImportado Contabilizador::ImportarAsiento(int primera)
{
    AsientoImportado salida;
    std::unique_ptr<common::Asientos> asientos = m_asientos();
    common::AsientoCabecera &cabecera = asientos->Asiento().Cabecera;
    cabecera = {};
    cabecera.ID = 0;
    cabecera.FechaIngreso = vb::Now();
    cabecera.FechaEstado = cabecera.FechaIngreso;
    cabecera.Empresa = m_p.empresa;
    cabecera.Usuario = m_p.usuario;
    cabecera.UsuarioModificacion = m_p.usuario;
    cabecera.Estado = common::kAsientoNormal;
    cabecera.Libro = m_p.libro;

    const QString textoFecha = celda(primera, Fecha);
    cabecera.Leyenda = celda(primera, Leyenda).trimmed();
    cabecera.FechaAsiento
        = m_p.formato.ConvertirFecha(textoFecha, m_p.anioActual).value_or(vb::Date{});

    bool conIlegibles = false;
    bool haber = false;
    vb::Currency totalDebe;
    vb::Currency totalHaber;
    std::vector<LineaImportada> lineas;
    int r = primera;
    for (; r < int(m_filas.size()); ++r) {
        if (celda(r, Fecha) != textoFecha)
            break;
        const bool debe = esDebe(r);
        if (!debe)
            haber = true;
        else if (haber)
            break;
        conIlegibles = conIlegibles || ilegible(r);
        const FilaImportada &fila = m_filas[r];
        if (fila.cuenta == 0)
            continue;
        vb::Currency importe;
        if (m_p.roles.columna(ValorDH))
            importe = numero(r, ValorDH).value_or(vb::Currency{});
        else
            importe = numero(r, debe ? Debe : Haber).value_or(vb::Currency{});
        vb::Currency importeME = importe;
        if (m_p.roles.columna(MonedaExtranjera) && fila.monedaCuenta != 0
            && fila.monedaCuenta != m_p.monedaContable)
            importeME = numero(r, MonedaExtranjera).value_or(importe);
        (debe ? totalDebe : totalHaber) = (debe ? totalDebe : totalHaber) + importe;

        auto it = std::find_if(lineas.begin(), lineas.end(),
                               [&](const LineaImportada &l) { return l.cuenta == fila.cuenta; });
        if (it == lineas.end()) {
            lineas.push_back({fila.cuenta, debe, importe, importeME});
            continue;
        }
        LineaImportada linea = *it;
        if (linea.debe == debe) {
            linea.importe = linea.importe + importe;
            linea.importeME = linea.importeME + importeME;
        } else if (linea.importe.scaled >= importe.scaled) {
            linea.importe = linea.importe - importe;
            linea.importeME = linea.importeME - importeME;
        } else {
            linea.importe = importe - linea.importe;
            linea.importeME = importeME - linea.importeME;
            linea.debe = debe;
        }
        // A changed line goes to the end: the lines keep the order of their last change.
        lineas.erase(it);
        lineas.push_back(linea);
    }
    salida.siguiente = r;

    const auto deLado = [&](bool debe) {
        return std::count_if(lineas.begin(), lineas.end(),
                             [&](const LineaImportada &l) { return l.debe == debe; });
    };
    if (lineas.empty() || conIlegibles)
        return salida;
    salida.resultado
        = totalDebe == totalHaber && deLado(true) > 0 && deLado(false) > 0 ? kNormal : kInconcluso;
    if (salida.resultado == kInconcluso)
        cabecera.Estado = common::kAsientoInconcluso;
    std::vector<common::AsientoLinea> &destino = asientos->Asiento().Lineas;
    destino.clear();
    for (const LineaImportada &l : lineas) {
        common::AsientoLinea linea;
        linea.Cuenta = l.cuenta;
        linea.Debe = l.debe;
        linea.Importe = comoDoble(l.importe);
        linea.ImporteMonedaCuenta = comoDoble(l.importeME);
        destino.push_back(linea);
    }
    if (asientos->HayCuentasCerradas(cabecera.FechaAsiento)) {
        salida.resultado = kBorrador;
        cabecera.Estado = common::kAsientoBorrador;
    }
    m_transacciones.BeginTrans();
    try {
        asientos->GrabarAsiento();
        m_transacciones.CommitTrans();
    } catch (const vb::Error &) {
        m_transacciones.RollbackTrans();
        salida.resultado = kNoImportado;
    }
    return salida;
}

void Contabilizador::EjecutarImportacion(int primeraFila, ResumenImportacion &resumen,
                                         const std::function<void(int)> &avance)
{
    resumen = {};
    int fila = primeraFila;
    while (fila < int(m_filas.size())) {
        if (celda(fila, Fecha).trimmed().isEmpty() || m_filas[fila].importada) {
            ++fila;
            continue;
        }
        const int primera = fila;
        const AsientoImportado asiento = ImportarAsiento(primera);
        fila = std::max(asiento.siguiente, primera + 1);
        resumen.tramos.push_back({primera, fila, asiento.resultado});
        switch (asiento.resultado) {
        case kNormal:
            ++resumen.exito;
            break;
        case kInconcluso:
            ++resumen.inconclusos;
            break;
        case kBorrador:
            ++resumen.borradores;
            break;
        case kNoImportado:
            ++resumen.noImportados;
            break;
        }
        if (asiento.resultado != kNoImportado) {
            ++resumen.total;
            for (int r = primera; r < fila; ++r)
                m_filas[r].importada = true;
        }
        if (avance)
            avance(fila);
    }
}

} // namespace bulkimport
