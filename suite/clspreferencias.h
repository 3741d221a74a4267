#pragma once

#include "common/preferencias.h"

#include <QHash>

// The suite's per-user preferences: rows of sisPreferencias (user, key, value). Writes are kept
// in the object until Guardar stores them in one transaction.
class clsPreferencias : public common::Preferencias {
public:
    void setConexion(db::Connection *connection) override { m_connection = connection; }
    void setUsuario(int32_t userId) override;
    QString LeerValor(const QString &key) override;
    void GrabarValor(const QString &key, const QString &value) override;
    void Guardar() override;

private:
    db::Connection *m_connection = nullptr; // the caller's shared connection
    int32_t m_user = 0;
    QHash<QString, QString> m_pending;
};
