#include "store/database_stream_writer.h"

#include "platform/folder_sync.h"
#include "store/sealed_file.h"
#include "store/store_error.h"

#include <QFileInfo>

namespace {
constexpr qsizetype kPiece = 256 * 1024;
} // namespace

TDatabaseStreamWriter::TDatabaseStreamWriter(const QString& path, const QByteArray& key,
                                             const QString& collectionPassword,
                                             const QString& appFile, const TFileKey* sealKey)
    : m_path(path)
    , m_file(path)
    , m_seal(sealKey ? std::make_unique<TSealWriter>(*sealKey, &m_file) : nullptr)
    , m_encryptor(key, m_seal ? static_cast<QIODevice*>(m_seal.get()) : &m_file)
    // Room for one piece and the record that crosses its end.
    , m_text(kPiece + kPiece / 4)
{
    const bool isNew = !QFileInfo::exists(path);
    // Unbuffered: a write that fails reports the system's reason at once (see WriteWhole).
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file.errorString());
    if (isNew)
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if ((m_seal && !m_seal->Begin()) || !m_encryptor.Begin())
        fail(m_file.errorString());
    m_text.Header(collectionPassword, appFile);
}

TDatabaseStreamWriter::~TDatabaseStreamWriter() = default;

void TDatabaseStreamWriter::Add(const TMyBookmarkItem& record)
{
    m_text.Record(record);
    if (m_text.Size() >= kPiece)
        writeText();
}

void TDatabaseStreamWriter::Commit()
{
    m_text.End();
    writeText();
    if (!m_encryptor.Finish() || (m_seal && !m_seal->Finish()))
        fail(m_file.errorString());
    if (!m_file.commit())
        fail(m_file.errorString());
    // The rename is only durable once the folder is flushed; without it a power loss right
    // after the save can bring the old file back, or none.
    SyncFolderOf(m_path);
}

void TDatabaseStreamWriter::writeText()
{
    if (!m_encryptor.Write(m_text.Data(), m_text.Size()))
        fail(m_file.errorString());
    m_text.Clear();
}

void TDatabaseStreamWriter::fail(const QString& reason)
{
    m_file.cancelWriting();
    throw TStoreError(QStringLiteral("Cannot write the database file %1: %2").arg(m_path, reason));
}
