/*
 * Encrypts a stream of bytes into authenticated pieces and reads it back, with the writer and the
 * reader both working as I/O devices. A file is an unencrypted header followed by sealed pieces,
 * the last of them marked final. The writer needs Begin, then the writes, then Finish once; the
 * reader needs the parsed header, the key and the length of all that follows the header. The
 * cipher state moves on with each piece, so pieces open only in order from the first.
 */
#include "store/sealed_file.h"

#include <QFile>
#include <QtEndian>

#include <sodium.h>

#include <algorithm>
#include <cstring>

struct TStreamState {
    crypto_secretstream_xchacha20poly1305_state State;
    // The state holds key material, so it is wiped from memory when the writer or reader goes.
    ~TStreamState() { sodium_memzero(&State, sizeof State); }
};

namespace {

constexpr char kMagic[] = "TWLH-PW\n";
constexpr quint8 kVersion = 1;
constexpr quint8 kAlgorithm = 1; // Argon2id 1.3, XChaCha20-Poly1305 secret stream
constexpr int kTag = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr quint32 kSmallestPiece = 1024;
constexpr quint32 kLargestPiece = 16 * 1024 * 1024;

// sizeof counts the literal's closing zero too, hence the minus one.
static_assert(sizeof kMagic - 1 == TSealHeader::kMagicLength);
// This length is part of the file layout: with a library that uses another one the code must not
// compile.
static_assert(crypto_secretstream_xchacha20poly1305_HEADERBYTES == 24);
static_assert(crypto_secretstream_xchacha20poly1305_KEYBYTES == TFileKey::kKeyLength);

// Little-endian on every machine, so files can move between them. The calls name T outright
// because it fixes how many bytes are stored.
template <typename T>
void Append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Checks no bounds: the caller makes sure that enough bytes are left.
template <typename T>
T Take(const QByteArray& in, qsizetype& at)
{
    const T value = qFromLittleEndian<T>(in.constData() + at);
    at += sizeof(T);
    return value;
}

const unsigned char* Unsigned(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* Unsigned(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

// The order must match Parse. The reader rebuilds these bytes from the parsed fields as associated
// data for the first piece, so a field left out or written differently makes that piece fail.
QByteArray TSealHeader::Bytes() const
{
    QByteArray out(kMagic, kMagicLength);
    Append<quint8>(out, kVersion);
    Append<quint8>(out, kAlgorithm);
    Append<quint32>(out, Piece);
    Append<quint32>(out, Limits.Passes);
    Append<quint64>(out, Limits.Memory);
    out.append(Salt);
    out.append(StreamHeader);
    return out;
}

std::optional<TSealHeader> TSealHeader::Parse(const QByteArray& bytes)
{
    // The length is tested first, so that the reads below stay inside the bytes. Bytes after the
    // header are allowed.
    if (bytes.size() < kLength || std::memcmp(bytes.constData(), kMagic, kMagicLength) != 0)
        return std::nullopt;
    qsizetype at = kMagicLength;
    // The operands run from left to right, which takes the version byte before the algorithm byte.
    if (Take<quint8>(bytes, at) != kVersion || Take<quint8>(bytes, at) != kAlgorithm)
        return std::nullopt;
    TSealHeader header;
    header.Piece = Take<quint32>(bytes, at);
    header.Limits.Passes = Take<quint32>(bytes, at);
    header.Limits.Memory = Take<quint64>(bytes, at);
    header.Salt = bytes.mid(at, TFileKey::kSaltLength);
    at += TFileKey::kSaltLength;
    header.StreamHeader = bytes.mid(at, crypto_secretstream_xchacha20poly1305_HEADERBYTES);
    // Nothing has been authenticated yet at this point. Piece sets the size of the buffers and
    // Limits the cost of deriving the key, so both are bounded before they are used.
    if (header.Piece < kSmallestPiece || header.Piece > kLargestPiece || !header.Limits.IsAcceptable())
        return std::nullopt;
    return header;
}

bool TSealHeader::LooksSealed(const QByteArray& start)
{
    if (start.size() < kMagicLength)
        return false;
    // One wrong byte is forgiven, so a file with slightly damaged magic is still taken for a
    // sealed one and not for plain text: "TWLH-PX\n" passes here, though Parse refuses it.
    int differing = 0;
    for (int i = 0; i < kMagicLength; ++i)
        differing += start[i] != kMagic[i];
    return differing <= 1;
}

bool IsSealedFile(const QString& path)
{
    // A file that cannot be opened, or is shorter than the magic, counts as not sealed.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && TSealHeader::LooksSealed(file.read(TSealHeader::kMagicLength));
}

// ---- writing ----

TSealWriter::TSealWriter(const TFileKey& key, QIODevice* destination)
    : m_key(key)
    , m_destination(destination)
    , m_state(std::make_unique<TStreamState>())
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TSealWriter::~TSealWriter() = default;

bool TSealWriter::Begin()
{
    m_header.Limits = m_key.Limits();
    m_header.Salt = m_key.Salt();
    m_header.StreamHeader = QByteArray(crypto_secretstream_xchacha20poly1305_HEADERBYTES, Qt::Uninitialized);
    // This call fills StreamHeader, so it has to come before the header is written out; the reader
    // needs the same bytes to start its stream.
    if (crypto_secretstream_xchacha20poly1305_init_push(&m_state->State, Unsigned(m_header.StreamHeader),
                                                        m_key.Bytes())
        != 0)
        return false;
    m_piece.reserve(m_header.Piece);
    const QByteArray header = m_header.Bytes();
    return m_destination->write(header) == header.size();
}

// Gathers bytes in m_piece and seals it whenever it is full, so the piece borders do not depend on
// the sizes of the writes. With a Piece of 1024 and 1000 bytes waiting, a write of 100 adds 24,
// pushes, and starts the next piece with 76.
qint64 TSealWriter::writeData(const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 room = qint64(m_header.Piece) - m_piece.size();
        const qint64 count = std::min(room, size - done);
        m_piece.append(data + done, count);
        done += count;
        if (m_piece.size() == qsizetype(m_header.Piece) && !push(false))
            return -1;
    }
    return size;
}

bool TSealWriter::Finish()
{
    // Done even when m_piece is empty: a text that is an exact multiple of Piece, or no text at
    // all, ends in a final piece that opens to nothing.
    return push(true);
}

bool TSealWriter::push(bool final)
{
    m_sealed.resize(m_piece.size() + kTag);
    // The first piece carries the header as associated data: a changed header fails it.
    const QByteArray associated = m_first ? m_header.Bytes() : QByteArray();
    m_first = false;
    const unsigned char tag = final ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                    : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
    if (crypto_secretstream_xchacha20poly1305_push(&m_state->State, Unsigned(m_sealed), nullptr,
                                                   Unsigned(m_piece), quint64(m_piece.size()),
                                                   Unsigned(associated), quint64(associated.size()), tag)
        != 0)
        return false;
    // Emptied this way the array keeps its reserved memory for the next piece.
    m_piece.resize(0);
    return m_destination->write(m_sealed) == m_sealed.size();
}

// ---- reading ----

TSealReader::TSealReader(const TSealHeader& header, const TFileKey& key, QIODevice* source, qint64 sealedLength)
    : m_header(header)
    , m_source(source)
    , m_remaining(sealedLength)
    , m_state(std::make_unique<TStreamState>())
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Every piece but the last is full; the last holds at least its tag.
    const qint64 full = qint64(header.Piece) + kTag;
    // The writer's final piece is never full, so the remainder is its sealed length. With a Piece
    // of 1024 and 17 bytes of overhead a full piece is 1041; 2099 sealed bytes are two of them and
    // 17 over, which opens to 2048.
    const qint64 last = sealedLength % full;
    if (sealedLength >= 0 && last >= kTag)
        m_openedLength = (sealedLength / full) * qint64(header.Piece) + last - kTag;
    // A length that no row of pieces can have leaves m_openedLength negative. The constructor does
    // not report the failure itself; it shows at the first read that needs a piece.
    m_failed = m_openedLength < 0
        || crypto_secretstream_xchacha20poly1305_init_pull(&m_state->State, Unsigned(m_header.StreamHeader),
                                                           key.Bytes())
               != 0;
}

TSealReader::~TSealReader() = default;

// Hands out only bytes of pieces that passed their check. A failing piece gives -1 even when part
// of the request was already copied; at the end the count is short, or 0.
qint64 TSealReader::readData(char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        if (m_at == m_opened.size()) {
            if (m_ended)
                break;
            if (!pull())
                return -1;
            // Goes round again instead of copying at once, because the final piece may open to no
            // bytes and m_ended must then be looked at.
            continue;
        }
        const qint64 count = std::min(size - done, qint64(m_opened.size() - m_at));
        std::memcpy(data + done, m_opened.constData() + m_at, size_t(count));
        m_at += count;
        done += count;
    }
    return done;
}

// Opens and drops the pieces not yet read, so read what is wanted first. True means that the
// stream was checked through to its final piece.
bool TSealReader::EndsWhole()
{
    while (!m_failed && !m_ended) {
        if (!pull())
            return false;
    }
    return !m_failed && m_ended && m_remaining == 0;
}

bool TSealReader::pull()
{
    if (m_failed || m_ended)
        return false;
    const qint64 length = std::min(qint64(m_header.Piece) + kTag, m_remaining);
    m_sealed.resize(length);
    // Failure is assumed until the last check has passed, so each early return below leaves the
    // reader failed for good.
    m_failed = true;
    if (length < kTag || m_source->read(m_sealed.data(), length) != length)
        return false;
    // Lowered before the end test below, where 0 has to mean that nothing follows this piece.
    m_remaining -= length;
    m_opened.resize(length - kTag);
    m_at = 0;
    const QByteArray associated = m_first ? m_header.Bytes() : QByteArray();
    m_first = false;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&m_state->State, Unsigned(m_opened), nullptr, &tag,
                                                   Unsigned(m_sealed), quint64(length), Unsigned(associated),
                                                   quint64(associated.size()))
        != 0)
        return false;
    m_ended = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    // The final piece is the last in the file, and the last in the file is final.
    if (m_ended != (m_remaining == 0))
        return false;
    m_failed = false;
    return true;
}
