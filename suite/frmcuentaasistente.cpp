/*
 * A dialog that edits the code, name and opening balance of a CuentaAsistente and stores them on
 * accept. The constructor fills the fields from the account. accept builds a copy from the fields
 * and saves it with GuardarCuentaAsistente. Only then does it replace m_cuenta and close, so a
 * refused save leaves the dialog open and m_cuenta unchanged.
 */
#include "frmcuentaasistente.h"

#include "dialogbuttons.h"

#include "common/dialogservice.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace suite {

frmCuentaAsistente::frmCuentaAsistente(db::Connection &connection, int32_t companyId,
                                       CuentaAsistente cuenta, common::DialogService *dialogs,
                                       QWidget *parent)
    : QDialog(parent), m_connection(connection), m_companyId(companyId),
      m_cuenta(std::move(cuenta)), m_dialogs(dialogs),
      m_codigo(new QLineEdit(m_cuenta.codigo, this)),
      m_nombre(new QLineEdit(m_cuenta.nombre, this)), m_saldo(new QLineEdit(this))
{
    setWindowTitle(m_cuenta.id == 0 ? QStringLiteral("Nueva cuenta") : QStringLiteral("Cuenta"));
    m_codigo->setObjectName(QStringLiteral("txtCodigo"));
    m_nombre->setObjectName(QStringLiteral("txtNombre"));
    m_saldo->setObjectName(QStringLiteral("txtSaldo"));
    m_codigo->setMaxLength(30);
    m_nombre->setMaxLength(100);
    if (m_cuenta.saldo)
        m_saldo->setText(vb::Format(vb::Variant(*m_cuenta.saldo), QStringLiteral("0.00###")));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código:"), m_codigo);
    campos->addRow(QStringLiteral("Nombre:"), m_nombre);
    campos->addRow(QStringLiteral("Saldo inicial:"), m_saldo);
    layout->addLayout(campos);
    addChoiceButtons(*this, *layout);
}

void frmCuentaAsistente::accept()
{
    const QString saldo = m_saldo->text().trimmed();
    try {
        CuentaAsistente cuenta = m_cuenta;
        cuenta.codigo = m_codigo->text();
        cuenta.nombre = m_nombre->text();
        // A blank balance clears it, so the balance is stored as Null. Text that is not numeric
        // raises error 13 before anything is saved.
        if (saldo.isEmpty())
            cuenta.saldo.reset();
        else if (vb::IsNumeric(vb::Variant(saldo)))
            cuenta.saldo = vb::CCur(vb::Variant(saldo));
        else
            throw vb::Error(13, QStringLiteral("El saldo inicial no es un importe: %1").arg(saldo),
                            QStringLiteral("clsCuentas"));
        GuardarCuentaAsistente(m_connection, m_companyId, cuenta);
        // m_cuenta takes the saved copy, including whatever GuardarCuentaAsistente set in it
        // through its reference.
        m_cuenta = cuenta;
    } catch (const vb::Error &error) {
        // Without a dialog service the error is not shown, but the dialog still stays open.
        if (m_dialogs)
            m_dialogs->MsgInfo(error.description(), 48, windowTitle());
        return;
    }
    QDialog::accept();
}

} // namespace suite
