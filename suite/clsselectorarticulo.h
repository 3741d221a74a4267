#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

// The suite's article picker: the company's articles in use whose code or name holds the
// typed words, in the list chooser.
class clsSelectorArticulo {
public:
    void setConexion(db::Connection *connection) { m_connection = connection; }
    void setAppKey(const QString &appKey) { m_appKey = appKey; }
    void setEmpresa(int32_t companyId) { m_company = companyId; }

    // The chosen article's id; 0 when none was chosen or none matches.
    int32_t Seleccionar(const QString &searchText);

private:
    db::Connection *m_connection = nullptr; // the caller's shared connection
    QString m_appKey;
    int32_t m_company = 0;
};
