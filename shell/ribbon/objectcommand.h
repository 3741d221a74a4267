#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace ribbon {

// An object command split at its first "<prm>": "WEmpresas<prm>ShowWizard:=EM0</prm>" names the
// object "WEmpresas" and hands it the parameter text "ShowWizard:=EM0".
struct ObjectCommand {
    QString objeto;
    QString parametros;
};

// Null when the command holds no "<prm>" (such a command does nothing).
std::optional<ObjectCommand> ParseObjectCommand(const QString &comando);
// Every "<prm>" and "</prm>", without regard to case; text after the closing tag stays.
QString QuitarTagsPrm(QString text);

// The method form "Method:=values". `valores` is null when the text holds no ":=": a launcher that
// needs values then fails with error 9, as the object commands always have.
struct MethodForm {
    QString metodo;
    std::optional<QString> valores;

    bool is(const QString &name) const { return metodo.compare(name, Qt::CaseInsensitive) == 0; }
    // The values, or error 9 (subscript out of range) when there are none.
    QString requireValores() const;
};
MethodForm SplitMethod(const QString &parametros);

// The code list "EM3|ID7|Ti2": two-letter codes compared upper-case, the later item winning.
class CodeList {
public:
    explicit CodeList(const QString &valores);
    bool has(const QString &code) const { return m_values.contains(code); }
    // The number the value starts with (0 when none), rounded to the code's width; error 6 when
    // it does not fit.
    int32_t Long(const QString &code, int32_t defaultValue = 0) const;
    int16_t Integer(const QString &code, int16_t defaultValue = 0) const;
    uint8_t Byte(const QString &code, uint8_t defaultValue = 0) const;
    // The rest of the item without surrounding blanks.
    QString Text(const QString &code, const QString &defaultValue = {}) const;

private:
    QMap<QString, QString> m_values;
};

// The key pairs "ide:=5;;idt:=2;;mprms:=abc" of the task and entry-generator commands. Keys are
// lower-cased but not trimmed; "ide" and "idt" must be whole numbers (error 13 otherwise, 6 when
// out of range).
struct KeyPairs {
    int32_t ide = 0;
    uint8_t idt = 0;
    QString mprms;
};
KeyPairs ParseKeyPairs(const QString &parametros);

} // namespace ribbon
