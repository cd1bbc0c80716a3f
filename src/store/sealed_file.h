#pragma once

#include "store/file_key.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>
#include <optional>

// The outer layer of a password-protected database: a short header, then the bytes of the
// ordinary database file through an authenticated stream (XChaCha20-Poly1305) in pieces.
//
//   magic "TWLH-PW\n" | version 1 | algorithm 1 | piece size (u32) | passes (u32) |
//   memory (u64) | salt (16) | stream header (24)        all numbers little-endian
//
// then pieces of `piece size` bytes, each with its 17-byte tag, the last one shorter and
// marked final. The header is bound to the first piece, so any change to it fails the open.
struct TSealHeader {
    static constexpr int kMagicLength = 8;
    static constexpr int kLength = 66;
    static constexpr quint32 kDefaultPiece = 64 * 1024;

    quint32 Piece = kDefaultPiece;
    TKdfLimits Limits;
    QByteArray Salt;
    QByteArray StreamHeader;

    QByteArray Bytes() const;
    // Null when the bytes are not a header this version reads.
    static std::optional<TSealHeader> Parse(const QByteArray& bytes);
    // The file starts like a sealed one: the magic, or the magic with one byte changed
    // (a damaged sealed file, not the random salt an ordinary file starts with).
    static bool LooksSealed(const QByteArray& start);
};

// True when the file at the path starts like a sealed one.
bool IsSealedFile(const QString& path);

// Seals the bytes written to it into the destination. Begin writes the header, Finish the
// last piece; after a false return the destination holds an incomplete file and must be
// dropped. Holds one piece at a time.
class TSealWriter : public QIODevice {
public:
    TSealWriter(const TFileKey& key, QIODevice* destination);
    ~TSealWriter() override;

    bool Begin();
    bool Finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool push(bool final);

    const TFileKey& m_key;
    QIODevice* m_destination;
    TSealHeader m_header;
    QByteArray m_piece;
    QByteArray m_sealed;
    bool m_first = true;
    std::unique_ptr<struct TStreamState> m_state;
};

// Opens the sealed bytes of a source positioned just after the header, one piece at a
// time. Reading fails (returns -1) at the first piece that does not authenticate.
class TSealReader : public QIODevice {
public:
    TSealReader(const TSealHeader& header, const TFileKey& key, QIODevice* source, qint64 sealedLength);
    ~TSealReader() override;

    // The length of the opened bytes; -1 when the sealed length cannot be a sealed stream.
    qint64 OpenedLength() const { return m_openedLength; }
    // Reads whatever is left and tells whether the stream authenticated and ended with its
    // final piece, with nothing after it.
    bool EndsWhole();
    bool Failed() const { return m_failed; }

protected:
    bool isSequential() const override { return true; }
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool pull();

    TSealHeader m_header;
    QIODevice* m_source;
    qint64 m_remaining;
    qint64 m_openedLength = -1;
    QByteArray m_sealed;
    QByteArray m_opened;
    qsizetype m_at = 0;
    bool m_first = true;
    bool m_ended = false;
    bool m_failed = false;
    std::unique_ptr<struct TStreamState> m_state;
};
