// SPDX-License-Identifier: MIT
#include "assets/BmpFile.h"

#include <cassert>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto bitmap = keldra::decodeBmp({ data, size });
    if (bitmap) {
        assert(bitmap->width > 0 && bitmap->height > 0);
        assert(bitmap->pixels.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height);
    }
    return 0;
}
