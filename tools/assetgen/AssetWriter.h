// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace keldra::assetgen {

// The program's "Files" folder: 46 pictures, each also at twice its size as NAME@2x.bmp, 13 sounds
// and the title-bar icon keldra.png.
void writeFilesFolder(const std::filesystem::path& folder);
// hicolor/<N>x<N>/apps/keldra.png for the usual sizes, and hicolor/scalable/apps/keldra.svg.
void writeIconTheme(const std::filesystem::path& folder);
// contact-sheet.png and sounds.md.
void writeDocs(const std::filesystem::path& folder);

} // namespace keldra::assetgen
