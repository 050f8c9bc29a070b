// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace keldra::assetgen {

struct NamedPicture {
    std::string fileName;
    QImage picture;
};

// All 46 pictures the program loads, named as it loads them, in ImageId order. At `scale` 2 each is
// drawn afresh at twice its size and named NAME@2x.bmp, for screens of twice the density.
std::vector<NamedPicture> paintAllPictures(int scale = 1);

} // namespace keldra::assetgen
