/*
 * Forwards every service call to actual(). actual() returns the replacement when one is set, or
 * else the library's own clsDialog, created on first use and kept.
 */
#include "dialogolibreria.h"

#include "clsdialog.h"

namespace dialogs {

DialogoLibreria::DialogoLibreria() = default;
DialogoLibreria::~DialogoLibreria() = default;

common::DialogService &DialogoLibreria::actual() const
{
    if (m_reemplazo)
        return *m_reemplazo;
    // The own instance is created once and survives replacement. Passing null to reemplazar brings
    // back the same instance with its language, and the thread's look is reset only at this first
    // creation.
    if (!m_propio)
        m_propio = std::make_unique<clsDialog>();
    return *m_propio;
}

void DialogoLibreria::reemplazar(common::DialogService *service)
{
    m_reemplazo = service;
}

int DialogoLibreria::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    return actual().MsgInfo(prompt, buttons, title);
}

QString DialogoLibreria::MsgInPut(const QString &prompt, const QString &title,
                                  QString *defaultValue, int xPos, int yPos)
{
    return actual().MsgInPut(prompt, title, defaultValue, xPos, yPos);
}

void DialogoLibreria::MsgError(const QString &prompt, const QString &title,
                               const QString &appForm, const QString &errDesc)
{
    actual().MsgError(prompt, title, appForm, errDesc);
}

void DialogoLibreria::setMsgIdioma(uint8_t language)
{
    actual().setMsgIdioma(language);
}

uint8_t DialogoLibreria::msgIdioma() const
{
    return actual().msgIdioma();
}

} // namespace dialogs
