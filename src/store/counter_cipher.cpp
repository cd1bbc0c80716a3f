/*
 * XORs a buffer in place with an AES key stream built by encrypting a running block counter. The
 * constructor sets up one context that later Apply calls reuse, while m_counter, m_unused and
 * m_lastBlock carry the stream position between them. Data may therefore be cut at any byte, as
 * long as the pieces come in stream order.
 */
#include "store/counter_cipher.h"

#include "store/store_error.h"

#include <openssl/evp.h>

#include <QtEndian>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Lengths other than 16 and 24 select AES-256, which reads 32 key bytes, so callers must pass 16,
// 24 or 32.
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
        // A throwing constructor gets no destructor call, so the context is freed here; freeing
        // null is harmless.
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
    auto* target = reinterpret_cast<unsigned char*>(data);
    qint64 done = 0;
    // Uses up the previous call's leftover first: with 12 bytes unused, it resumes at index 4 of
    // m_lastBlock.
    while (m_unused > 0 && done < length)
        target[done++] ^= m_lastBlock[16 - m_unused--];

    // Counter blocks go through AES in batches: one EVP call per batch keeps the AES-NI
    // pipeline full, and a batch small enough for the L1/L2 cache keeps the XOR cheap.
    while (done < length) {
        const qint64 rest = length - done;
        const qint64 blocks = std::min<qint64>((rest + 15) / 16, kBatchBlocks);
        for (qint64 b = 0; b < blocks; ++b) {
            const std::uint64_t counter = qToLittleEndian(++m_counter);
            const std::uint64_t zero = 0;
            std::memcpy(m_stream + b * 16, &counter, 8);
            std::memcpy(m_stream + b * 16 + 8, &zero, 8);
        }
        int produced = 0;
        // ECB encrypts blocks independently, so batch size never alters the key stream.
        if (EVP_EncryptUpdate(m_ctx, m_stream, &produced, m_stream, int(blocks * 16)) != 1
            || produced != blocks * 16)
            throw TStoreError(QStringLiteral("The cipher failed."));

        const qint64 count = std::min(rest, blocks * 16);
        unsigned char* out = target + done;
        qint64 i = 0;
#ifdef __SSE2__
        for (; i + 16 <= count; i += 16) {
            auto* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i key = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_stream + i));
            _mm_storeu_si128(at, _mm_xor_si128(_mm_loadu_si128(at), key));
        }
#endif
        for (; i + 8 <= count; i += 8) {
            std::uint64_t a;
            std::uint64_t k;
            std::memcpy(&a, out + i, 8);
            std::memcpy(&k, m_stream + i, 8);
            a ^= k;
            std::memcpy(out + i, &a, 8);
        }
        for (; i < count; ++i)
            out[i] ^= m_stream[i];
        done += count;
        // For 20 bytes, two blocks give 32, leaving 12 for the next call.
        m_unused = int(blocks * 16 - count);
        std::memcpy(m_lastBlock, m_stream + (blocks - 1) * 16, 16);
    }
}
