#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace doctypecfg {

// The rules of the roll change of a ticket printer: the new roll of one type is written for
// every configured type of the branch that prints on the same printer and tray. Works on the
// printer file's text read once.
class CambioRollo {
public:
    enum class Falta { Nada, Serie, Numero, NumeroNoEntero };

    // Reads the file and this type's printer and tray.
    explicit CambioRollo(int32_t tipo);

    QString impresora() const { return m_impresora; }
    QString bandeja() const { return m_bandeja; }
    // Text 801 with the printer and, when there is one, " (" tray ")".
    QString textoTitulo() const;

    // The first missing or wrong part of the typed roll.
    static Falta ValidarEntrada(const QString &serie, const QString &numero);
    // Empty when the typed roll follows the stored one or nothing usable is stored ("series-
    // number"); otherwise the question to ask (text 813).
    QString PreguntaNoConsecutivo(const QString &serie, const QString &numero) const;
    // Writes the roll for this type and every type of the branch on its printer and tray, and
    // saves the file: its result. Raises vb::Error when the database fails.
    bool Actualizar(db::Connection &conexion, int32_t sucursal, const QString &serie,
                    const QString &numero);

private:
    int32_t m_tipo;
    QString m_xml;
    QString m_impresora;
    QString m_bandeja;
};

} // namespace doctypecfg
