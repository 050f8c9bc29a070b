// SPDX-License-Identifier: MIT
// A program's arguments and standard streams on Windows, where both would otherwise pass through the
// system's code page and standard output would turn "\n" into "\r\n".
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/WindowsText.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace keldra::platform {

std::vector<std::string> programArguments(int argc, char** argv)
{
    // argv holds the code page's approximation of the command line; the wide one holds what was typed.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return { argv + 1, argv + argc };
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void useUtf8StandardStreams()
{
    ::SetConsoleOutputCP(CP_UTF8);
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

} // namespace keldra::platform
