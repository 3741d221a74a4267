/*
 * Hands out the library's dialog service: a replacement registered through setDialogoLibreria when
 * one is set, otherwise one clsDialog created on first use and kept afterwards.
 */
#include "librarydialog.h"

#include "dialogs/clsdialog.h"

#include <memory>

namespace recurrence {

namespace {

common::DialogService *&replacement()
{
    static common::DialogService *service = nullptr;
    return service;
}

} // namespace

common::DialogService &dialogoLibreria()
{
    if (replacement())
        return *replacement();
    static const auto own = std::make_unique<dialogs::clsDialog>();
    return *own;
}

void setDialogoLibreria(common::DialogService *service) { replacement() = service; }

} // namespace recurrence
