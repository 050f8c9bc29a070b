// SPDX-License-Identifier: MIT
#pragma once

#include "PictureSet.h"

#include <QImage>

#include <vector>

namespace keldra::assetgen {

// Every picture at twice its size, pixel for pixel, each under its file name, grouped by what it
// shows. Text needs fonts, so this needs a running QGuiApplication.
QImage paintContactSheet(const std::vector<NamedPicture>&);

} // namespace keldra::assetgen
