#pragma once

#include "cuentaasistente.h"

#include <QDialog>

class QLineEdit;

namespace common {
class DialogService;
}
namespace db {
class Connection;
}

namespace suite {

// The small window of the accounts component for the set-up assistant: an account's code, name
// and opening balance. Accepting stores it; a bad value is told and the window stays open.
class frmCuentaAsistente : public QDialog {
    Q_OBJECT
public:
    // The connection and the dialog service (may be null) outlive the window.
    frmCuentaAsistente(db::Connection &connection, int32_t companyId, CuentaAsistente cuenta,
                       common::DialogService *dialogs, QWidget *parent = nullptr);

    void accept() override;

private:
    db::Connection &m_connection;
    int32_t m_companyId;
    CuentaAsistente m_cuenta;
    common::DialogService *m_dialogs;
    QLineEdit *m_codigo;
    QLineEdit *m_nombre;
    QLineEdit *m_saldo;
};

} // namespace suite
