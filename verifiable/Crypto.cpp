// SPDX-License-Identifier: MIT
#include "verifiable/Crypto.h"

#include <gcrypt.h>
#include <stdexcept>
#include <string>

namespace keldra::verifiable {

namespace {

// libgcrypt must be told once that the program is done setting it up. Secure memory is turned off:
// the seed lives in ordinary memory for the whole session anyway (it is written to the log at the
// end), and locked pages would need privileges a player doesn't have.
void prepareLibrary()
{
    static const bool ready = [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr)
            throw std::runtime_error(std::string("libgcrypt is older than ") + GCRYPT_VERSION);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    (void)ready;
}

gcry_buffer_t bufferOf(std::span<const std::uint8_t> bytes)
{
    gcry_buffer_t buffer {};
    // libgcrypt only reads an input buffer; its type has no const.
    buffer.data = const_cast<std::uint8_t*>(bytes.data());
    buffer.len = bytes.size();
    buffer.size = bytes.size();
    return buffer;
}

} // namespace

Digest sha256(std::span<const std::uint8_t> data)
{
    prepareLibrary();
    Digest digest {};
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest.data(), data.data(), data.size());
    return digest;
}

Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message)
{
    prepareLibrary();
    // With GCRY_MD_FLAG_HMAC the first buffer is the key.
    const gcry_buffer_t buffers[2] = { bufferOf(key), bufferOf(message) };
    Digest digest {};
    const gcry_error_t error
        = gcry_md_hash_buffers(GCRY_MD_SHA256, GCRY_MD_FLAG_HMAC, digest.data(), buffers, 2);
    if (error != 0)
        throw std::runtime_error(std::string("HMAC-SHA256 failed: ") + gcry_strerror(error));
    return digest;
}

void fillWithSystemRandom(std::span<std::uint8_t> bytes)
{
    prepareLibrary();
    gcry_randomize(bytes.data(), bytes.size(), GCRY_VERY_STRONG_RANDOM);
}

} // namespace keldra::verifiable
