#include "store/counter_cipher.h"

#include "store/store_error.h"

#include <openssl/evp.h>

#include <cstring>

namespace {

const EVP_CIPHER* EcbFor(int keyLength)
{
    switch (keyLength) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    default:
        return EVP_aes_256_ecb();
    }
}

} // namespace

TCounterCipher::TCounterCipher(const QByteArray& aesKey)
    : m_ctx(EVP_CIPHER_CTX_new())
{
    if (!m_ctx
        || EVP_EncryptInit_ex(m_ctx, EcbFor(int(aesKey.size())), nullptr,
                              reinterpret_cast<const unsigned char*>(aesKey.constData()), nullptr)
            != 1) {
        EVP_CIPHER_CTX_free(m_ctx);
        throw TStoreError(QStringLiteral("The cipher could not be set up."));
    }
    EVP_CIPHER_CTX_set_padding(m_ctx, 0);
}

TCounterCipher::~TCounterCipher()
{
    EVP_CIPHER_CTX_free(m_ctx);
}

void TCounterCipher::Apply(char* data, qint64 length)
{
    qint64 done = 0;
    while (m_unused > 0 && done < length)
        data[done++] ^= char(m_lastBlock[16 - m_unused--]);
    if (done == length)
        return;

    // Encrypt all counter blocks this call needs in one go: much faster than block by block.
    const qint64 rest = length - done;
    const qint64 blocks = (rest + 15) / 16;
    m_counters.resize(blocks * 16);
    m_stream.resize(blocks * 16 + 16);
    auto* counters = reinterpret_cast<unsigned char*>(m_counters.data());
    std::memset(counters, 0, size_t(blocks * 16));
    for (qint64 b = 0; b < blocks; ++b) {
        std::uint64_t value = ++m_counter;
        for (int i = 0; i < 8; ++i, value >>= 8)
            counters[b * 16 + i] = static_cast<unsigned char>(value & 0xff);
    }
    auto* stream = reinterpret_cast<unsigned char*>(m_stream.data());
    int produced = 0;
    if (EVP_EncryptUpdate(m_ctx, stream, &produced, counters, int(blocks * 16)) != 1
        || produced != blocks * 16)
        throw TStoreError(QStringLiteral("The cipher failed."));

    unsigned char* target = reinterpret_cast<unsigned char*>(data) + done;
    for (qint64 i = 0; i < rest; ++i)
        target[i] ^= stream[i];
    m_unused = int(blocks * 16 - rest);
    std::memcpy(m_lastBlock, stream + (blocks - 1) * 16, 16);
}
