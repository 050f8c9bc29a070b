// SPDX-License-Identifier: MIT
#include "assets/BmpFile.h"

#include <cstddef>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto bitmap = keldra::decodeBmp({ data, size });
    if (bitmap) {
        if (bitmap->width <= 0 || bitmap->height <= 0
            || bitmap->pixels.size() != static_cast<std::size_t>(bitmap->width) * bitmap->height)
            __builtin_trap();
    }
    return 0;
}
