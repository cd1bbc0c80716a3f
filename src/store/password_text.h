#pragma once

#include <QByteArray>
#include <QString>

// A password as UTF-8 bytes, wiped when it goes. Move-only, so no second copy is left
// behind unwiped; the text it was made from is wiped too where we own it.
class TPassword {
public:
    TPassword() = default;
    // Takes the text and wipes it.
    static TPassword Take(QString& text);
    // An entered password: blanks at both ends do not count. Wipes the text.
    static TPassword FromEntry(QString& text);
    static TPassword FromUtf8(const QByteArray& bytes);
    ~TPassword();
    TPassword(TPassword&& other) noexcept;
    TPassword& operator=(TPassword&& other) noexcept;
    TPassword(const TPassword&) = delete;
    TPassword& operator=(const TPassword&) = delete;

    bool IsEmpty() const { return m_bytes.isEmpty(); }
    const char* Data() const { return m_bytes.constData(); }
    qsizetype Size() const { return m_bytes.size(); }
    bool operator==(const TPassword& other) const;

private:
    void wipe();
    QByteArray m_bytes;
};

// An entered password without the blanks at its ends, which do not count.
QStringView WithoutOuterBlanks(QStringView text);

// Overwrites the characters of a text we hold (a field's copy, an entered password).
void WipeText(QString& text);
