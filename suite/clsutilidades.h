#pragma once

#include "common/utilidades.h"

class QUrl;

namespace common {
class DialogService;
}

// The suite's utility component.
//
// Table counters live in genAutonumerico: AutPartida is the first key a counter gives and
// AutContador the last one it gave (0 before the first), so the next key is AutContador + 1 and a
// counter that has given exactly its first key holds 1 and 1.
class clsUtilidades : public common::Utilidades {
public:
    // `dialogs` shows the message of a missing help topic, reports what the desktop could not
    // open and tells what the environment component tells as ConectarBD opens a database (an
    // upgrade, a refusal); may be null (then nothing is shown).
    explicit clsUtilidades(common::DialogService *dialogs = nullptr) : m_dialogs(dialogs) {}

    int32_t TableCounter(db::Connection &connection, const QString &table) override;
    vb::Date FechaServidor(db::Connection &connection) override;
    QString RutaBase() override;
    bool ConectarBD(db::Connection &connection, const QString &appKey, int32_t mode) override;
    vb::Variant LeerConfiguracion(const QString &name) override;
    vb::Variant LeerConfiguracionApp(const QString &appKey, const QString &name) override;
    QString TextoBusqueda(const QString &typed) override;
    QString TextoCampo(const vb::Variant &value) override;
    int32_t ColorRGB(int32_t color) override;
    int32_t ColorVariante(int32_t rgb, int32_t step) override;
    QString FormatoPorNumero(int32_t number) override;
    bool EjecutarPrograma(const QString &path, const QString &arguments, bool wait) override;
    bool EjecutarProgramaConEntorno(const QString &path, const QString &arguments,
                                    const QStringList &environment) override;
    void MostrarAyuda(const QString &appKey, int32_t kind, int32_t topic) override;

    // The help page of a topic under the installation ("Ayuda/<topic>.htm", topic 0 the index);
    // "" when there is none.
    QString helpPage(int32_t kind, int32_t topic);

private:
    bool openWithDesktop(const QUrl &address) const;

    common::DialogService *m_dialogs;
};
