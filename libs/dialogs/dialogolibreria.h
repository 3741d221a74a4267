#pragma once

#include "common/dialogservice.h"

#include <memory>

namespace dialogs {

class clsDialog;

// The dialog service a component library keeps for its life: this library's clsDialog, made on
// first use, unless a test puts another service in its place. It is itself a service that always
// reaches the current one, so a loader handed it once (the language texts keep the service they
// are given) follows later replacements.
class DialogoLibreria : public common::DialogService {
public:
    DialogoLibreria();
    ~DialogoLibreria() override;

    // The service in use now.
    common::DialogService &actual() const;
    // Null brings the library's own back; the caller keeps ownership of `service`.
    void reemplazar(common::DialogService *service);

    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &prompt, const QString &title, QString *defaultValue, int xPos,
                     int yPos) override;
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override;
    void setMsgIdioma(uint8_t language) override;
    uint8_t msgIdioma() const override;

private:
    common::DialogService *m_reemplazo = nullptr;
    // Made on first use: a new clsDialog puts the thread's box defaults back.
    mutable std::unique_ptr<clsDialog> m_propio;
};

} // namespace dialogs
