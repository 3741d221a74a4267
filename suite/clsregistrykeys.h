#pragma once

#include <QString>

#include <cstdint>

// The suite's registry component over the suite's settings file: a key is a path such as
// "Software\Pelmo\Pelmo Zodavide" under a hive; values are texts.
class clsRegistryKeys {
public:
    static constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001);
    static constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002);

    // Each returns the ok flag the callers test; `handle` names the opened key.
    bool AbrirClave(int32_t hive, const QString &path, QString &handle);
    bool CrearClave(int32_t hive, const QString &path, QString &handle);
    bool LeerValor(const QString &handle, const QString &name, QString &value);
    bool GrabarValor(const QString &handle, const QString &name, const QString &value);
    bool CerrarClave(const QString &handle);

private:
    static QString groupOf(int32_t hive, const QString &path);
};
