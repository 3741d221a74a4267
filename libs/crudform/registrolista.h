#pragma once

#include "definicionlista.h"
#include "textosql.h"

#include "vb/variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace crudform {

// What the fields of the window hold, as the record actions read and fill them.
struct ValoresCampos {
    QString texto1;
    QString texto2;
    std::array<QString, 3> textoValor;        // the value text boxes
    std::array<int, 3> listIndex{-1, -1, -1}; // the value lists: selection,
    std::array<int32_t, 3> itemData{0, 0, 0}; // the selected entry's code
    std::array<QString, 3> textoLista;        // and its text
    std::array<int, 3> check{0, 0, 0};        // the value checks
    int siNo = 0;
};

// A data row of the grid as the view-10 list writes see it: its code and its check mark.
struct FilaGrilla {
    int32_t codigo = 0;
    bool marcada = false;
};

// The record rules of one list window, without the window: loading a record, the checks before
// a save, the save with its stamp check, the delete. Messages go through the library's dialog
// service; the checks tell which field should take the focus.
class RegistroLista {
public:
    RegistroLista(db::Connection &conexion, int16_t vista, int16_t empresa, QString appKey,
                  int32_t usuario);

    // Reads the view's definition (raises vb::Error when the database fails).
    void leerDefinicion();
    const DefinicionLista &definicion() const { return m_def; }
    void setDefinicion(DefinicionLista d) { m_def = std::move(d); }

    int16_t vista() const { return m_vista; }
    int16_t empresa() const { return m_empresa; }
    int32_t usuario() const { return m_usuario; }
    QString appKey() const { return m_appKey; }

    // Window state: "0" browsing, "1" new record, "2" modifying.
    QString estado() const { return m_estado; }
    void setEstado(const QString &estado) { m_estado = estado; }
    int32_t idValor() const { return m_idValor; }
    void setIdValor(int32_t codigo) { m_idValor = codigo; }
    int32_t idModificado() const { return m_idModificado; }
    void setIdModificado(int32_t codigo) { m_idModificado = codigo; }

    // The entries of list field Valor1..Valor3 (0..2), read from its source by cargarLista.
    const EntradasLista &entradas(int n) const { return m_entradas[n]; }
    // Reads a list field's entries again from its source (raises vb::Error on failure).
    void cargarLista(int n);
    // The position of the entry with this code in list field n; -1 when none.
    int indiceDe(int n, int32_t codigo) const;

    // The grid statement ready to run; notes whether the list is per company and, in view 10,
    // reads the user's list 2.
    QString consultaGrilla();
    bool listaPorEmpresa() const { return m_porEmpresa; }
    // View 10: whether a code's mark is off in the user's list 2.
    bool enLista2(int32_t codigo) const;

    // The record of `codigo` as the fields show it; false when it is no longer there. Keeps its
    // stamp for the save.
    bool CargoDatos(int32_t codigo, ValoresCampos &valores);
    // The fields of a fresh record.
    ValoresCampos camposVacios() const;

    // The field missing first, or -1.
    int ValidoCamposObligatorios(const ValoresCampos &v) const;
    // The first value text box holding something that is not a number, after its warning; -1.
    int ValidarDatosNumericos(const ValoresCampos &v) const;
    // The definition's own duplicate statement finds nothing; else its warning (text 116), or
    // the error box of a statement that cannot run, and False.
    bool ValidarSQLDuplicados(const ValoresCampos &v) const;
    // The first field whose value another record of the list holds, after its warning; -1. A
    // failing test shows its error box and counts as a duplicate (-2).
    int VerificarValDuplicados(const ValoresCampos &v) const;
    // View 10: a category of that name exists that the user's grid does not show.
    bool ChequearClasificacionDuplicada(int32_t codigo, const QString &nombre,
                                        const std::vector<FilaGrilla> &filas) const;

    // The whole save with its checks, as the save command runs it. True when the record was
    // written; `foco` then or otherwise names the field to focus (-1 none); `recargar` asks for
    // the grid to be loaded again (the record changed meanwhile).
    bool AccionGrabar(const ValoresCampos &v, const std::vector<FilaGrilla> &filas, int &foco,
                      bool &recargar);
    // Writes the record; false after the message that stopped it.
    bool GrabarDatos(const ValoresCampos &v, const std::vector<FilaGrilla> &filas, bool &recargar);

    // Deletes record `codigo` after its delete rules; true when it is gone: deleted now, or
    // already by another workstation (the user is told so). The grid is then loaded again.
    bool Eliminar(int32_t codigo);

private:
    bool ValorDuplicado(const QString &sufijo, const vb::Variant &valor) const;
    ValoresDuplicado valoresDuplicado(const ValoresCampos &v) const;
    void avisar(int texto) const;
    void guardarListas(const ValoresCampos &v, const std::vector<FilaGrilla> &filas, bool nuevo,
                       int32_t codigo);

    db::Connection &m_conexion;
    int16_t m_vista;
    int16_t m_empresa;
    QString m_appKey;
    int32_t m_usuario;
    DefinicionLista m_def;
    QString m_estado = QStringLiteral("0");
    int32_t m_idValor = 0;
    int32_t m_idModificado = 0;
    bool m_porEmpresa = false;
    QString m_lista2;
    vb::Variant m_modificado;
    std::array<EntradasLista, 3> m_entradas;
};

// A field caption as messages quote it: without a leading "&" and a trailing ":".
QString LimpiarCaption(QString caption);

} // namespace crudform
