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

// All 46 pictures the program loads, named as it loads them, in ImageId order.
std::vector<NamedPicture> paintAllPictures();

} // namespace keldra::assetgen
