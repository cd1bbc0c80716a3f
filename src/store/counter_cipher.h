#pragma once

#include <QByteArray>

#include <cstdint>

struct evp_cipher_ctx_st;

// AES in counter mode with the counter block of the file cipher: a 64-bit little-endian
// count in bytes 0-7 (starting at 1), bytes 8-15 zero. Encrypting and decrypting are the
// same operation; the key stream position carries over between calls.
class TCounterCipher {
public:
    explicit TCounterCipher(const QByteArray& aesKey);
    ~TCounterCipher();
    TCounterCipher(const TCounterCipher&) = delete;
    TCounterCipher& operator=(const TCounterCipher&) = delete;

    void Apply(char* data, qint64 length);

private:
    evp_cipher_ctx_st* m_ctx;
    std::uint64_t m_counter = 0;
    unsigned char m_lastBlock[16] = {};
    int m_unused = 0; // key stream bytes of m_lastBlock not used yet (at its end)
    static constexpr qint64 kBatchBlocks = 2048; // 32 KiB of key stream per AES call
    unsigned char m_stream[kBatchBlocks * 16];
};
