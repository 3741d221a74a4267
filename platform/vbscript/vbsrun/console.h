#pragma once

#include <QString>
#include <QStringEncoder>

#include <cstdio>

// Text for stdout or stderr, written as UTF-8. In place of QTextStream, whose QFile makes the
// process's first QObject (and with it the thread's data), a good part of an empty script's
// start-up. The encoder keeps state between writes, so a surrogate pair written in two halves
// still comes out as one character.
class Console {
public:
    explicit Console(std::FILE *stream) : m_stream(stream) {}

    Console &operator<<(QStringView text);
    Console &operator<<(const QString &text) { return *this << QStringView(text); }
    Console &operator<<(char16_t c) { return *this << QStringView(&c, 1); }
    Console &operator<<(int number) { return *this << QString::number(number); }
    Console &operator<<(char) = delete; // would print as a number: write u'x'
    void flush() { std::fflush(m_stream); }

private:
    std::FILE *m_stream;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};
