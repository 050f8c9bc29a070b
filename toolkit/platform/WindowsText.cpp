// SPDX-License-Identifier: MIT
#include "toolkit/platform/WindowsText.h"

#include <windows.h>

namespace keldra::platform {

// Converts text between UTF-8 and UTF-16 by measuring the result, then filling a string of that
// size, and turns system error codes into UTF-8 messages through the same conversion.
std::wstring wideOf(std::string_view utf8)
{
    // The conversion call rejects a length of zero, so empty text returns early.
    if (utf8.empty())
        return {};
    const int size
        = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string utf8Of(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    // The explicit length means no terminator is counted: L"é" is one unit and gives size 2.
    const int size = ::WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string systemMessage(unsigned long error)
{
    wchar_t* text = nullptr;
    // No arguments are passed, so inserts such as %1 must stay unexpanded.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Copied before the system's buffer is freed; text stays null if the lookup fails.
    std::wstring message(text != nullptr ? std::wstring_view(text, length) : std::wstring_view());
    ::LocalFree(text);
    while (!message.empty()
        && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '
            || message.back() == L'.'))
        message.pop_back();
    // Without a message, code 5 gives "error 5".
    return message.empty() ? "error " + std::to_string(error) : utf8Of(message);
}

} // namespace keldra::platform
