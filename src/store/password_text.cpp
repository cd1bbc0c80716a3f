/*
 * Turns text into UTF-8 password bytes with one owner and overwrites them when that owner is
 * destroyed or assigned anew. The factories that take a QString also clear the caller's text.
 */
#include "store/password_text.h"

#include <sodium.h>

TPassword TPassword::Take(QString& text)
{
    TPassword password;
    password.m_bytes = text.toUtf8();
    WipeText(text);
    return password;
}

QStringView WithoutOuterBlanks(QStringView text)
{
    // For "  a b " first stops at 2 and last at 5, giving "a b"; blanks alone give an empty view.
    // Tabs are kept.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

TPassword TPassword::FromEntry(QString& text)
{
    TPassword password;
    // The view points into text, so the bytes must be made before the wipe.
    password.m_bytes = WithoutOuterBlanks(text).toUtf8();
    WipeText(text);
    return password;
}

TPassword TPassword::FromUtf8(const QByteArray& bytes)
{
    TPassword password;
    password.m_bytes = QByteArray(bytes.constData(), bytes.size()); // a deep copy, ours to wipe
    return password;
}

TPassword::~TPassword()
{
    wipe();
}

TPassword::TPassword(TPassword&& other) noexcept
    : m_bytes(std::move(other.m_bytes))
{
    other.m_bytes = QByteArray();
}

TPassword& TPassword::operator=(TPassword&& other) noexcept
{
    // Without this test a self-move would wipe the password it should keep.
    if (this != &other) {
        wipe();
        m_bytes = std::move(other.m_bytes);
        other.m_bytes = QByteArray();
    }
    return *this;
}

bool TPassword::operator==(const TPassword& other) const
{
    // Sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // sides; its time does not depend on where they differ.
    return m_bytes.size() == other.m_bytes.size()
        && sodium_memcmp(m_bytes.constData(), other.m_bytes.constData(), size_t(m_bytes.size())) == 0;
}

void TPassword::wipe()
{
    // Only a buffer this object alone holds is wiped; data() would detach a shared one.
    if (!m_bytes.isEmpty() && !m_bytes.isDetached())
        m_bytes = QByteArray();
    if (!m_bytes.isEmpty())
        sodium_memzero(m_bytes.data(), size_t(m_bytes.size()));
    m_bytes = QByteArray();
}

void WipeText(QString& text)
{
    // The size counts two-byte units, so 8 of them clear 16 bytes.
    if (!text.isEmpty() && text.isDetached())
        sodium_memzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text = QString();
}
