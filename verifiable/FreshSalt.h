// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keldra::verifiable {

// A salt the opponent can send without making one up: eight short English words, or 32 hexadecimal
// digits. Either is one line the salt dialog takes as it is pasted.
enum class SaltForm { Words, Hex };

// The random bytes a salt is made of: 64 bits in words, 128 in hexadecimal.
inline constexpr std::size_t saltWords = 8;
inline constexpr std::size_t saltHexBytes = 16;

// The 256 words, one a byte, so that every word is as likely as any other.
extern const std::array<std::string_view, 256> saltWordList;

// The salt the bytes make: the first saltWords bytes pick words, or all saltHexBytes give digits.
std::string saltOf(SaltForm, std::span<const std::uint8_t, saltHexBytes> bytes);

// A salt from the operating system's random source, at the strength meant for keys.
std::string freshSalt(SaltForm);

} // namespace keldra::verifiable
