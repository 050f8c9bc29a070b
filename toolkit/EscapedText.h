// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace keldra {

// Text from outside the program (a path, an argument) made safe to print in a one-line message:
// control characters come out as escapes ("\n", "\t", "\r", "\x1b"), so that the message stays on
// its line and the terminal is sent nothing it would act on; a backslash doubles, so that an escape
// can't be mistaken for the text, but on Windows, where it separates a path's folders and no file name
// holds a control character, it stays single. UTF-8 stays as it is; the C1 controls and bytes that are not
// UTF-8 are escaped byte by byte.
std::string escapedText(std::string_view);

} // namespace keldra
