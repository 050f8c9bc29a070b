// SPDX-License-Identifier: MIT
#include "assets/AssetCatalogue.h"

#include "assets/BmpFile.h"
#include "assets/WaveFile.h"
#include "toolkit/Media.h"
#include "toolkit/UiToolkit.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace keldra {

namespace {

struct PictureFile {
    ImageId id;
    std::string_view name;
};

// In the order the start-up loads them.
constexpr std::array pictureFiles {
    PictureFile { ImageId { 60 }, "ship0.bmp" },
    PictureFile { ImageId { 63 }, "red0.bmp" },
    PictureFile { ImageId { 64 }, "blue0.bmp" },
    PictureFile { ImageId { 67 }, "red1.bmp" },
    PictureFile { ImageId { 68 }, "red2.bmp" },
    PictureFile { ImageId { 69 }, "red3.bmp" },
    PictureFile { ImageId { 70 }, "red4.bmp" },
    PictureFile { ImageId { 71 }, "red5.bmp" },
    PictureFile { ImageId { 72 }, "red6.bmp" },
    PictureFile { ImageId { 73 }, "blue1.bmp" },
    PictureFile { ImageId { 74 }, "blue2.bmp" },
    PictureFile { ImageId { 75 }, "blue3.bmp" },
    PictureFile { ImageId { 76 }, "blue4.bmp" },
    PictureFile { ImageId { 77 }, "blue5.bmp" },
    PictureFile { ImageId { 78 }, "blue6.bmp" },
    PictureFile { ImageId { 121 }, "aircraft0.bmp" },
    PictureFile { ImageId { 172 }, "sub0.bmp" },
    PictureFile { ImageId { 188 }, "ship_h1.bmp" },
    PictureFile { ImageId { 189 }, "ship_h2.bmp" },
    PictureFile { ImageId { 190 }, "ship_h3.bmp" },
    PictureFile { ImageId { 191 }, "ship_h4.bmp" },
    PictureFile { ImageId { 192 }, "ship_m1.bmp" },
    PictureFile { ImageId { 193 }, "ship_m2.bmp" },
    PictureFile { ImageId { 194 }, "ship_m3.bmp" },
    PictureFile { ImageId { 195 }, "ship_m4.bmp" },
    PictureFile { ImageId { 196 }, "aircraft_h1.bmp" },
    PictureFile { ImageId { 197 }, "aircraft_h2.bmp" },
    PictureFile { ImageId { 198 }, "aircraft_h3.bmp" },
    PictureFile { ImageId { 199 }, "aircraft_h4.bmp" },
    PictureFile { ImageId { 200 }, "aircraft_m1.bmp" },
    PictureFile { ImageId { 201 }, "aircraft_m2.bmp" },
    PictureFile { ImageId { 202 }, "aircraft_m3.bmp" },
    PictureFile { ImageId { 203 }, "aircraft_m4.bmp" },
    PictureFile { ImageId { 204 }, "sub_h1.bmp" },
    PictureFile { ImageId { 205 }, "sub_h2.bmp" },
    PictureFile { ImageId { 206 }, "sub_h3.bmp" },
    PictureFile { ImageId { 207 }, "sub_h4.bmp" },
    PictureFile { ImageId { 208 }, "sub_m1.bmp" },
    PictureFile { ImageId { 209 }, "sub_m2.bmp" },
    PictureFile { ImageId { 210 }, "sub_m3.bmp" },
    PictureFile { ImageId { 211 }, "sub_m4.bmp" },
    PictureFile { ImageId { 212 }, "sub1.bmp" },
    PictureFile { ImageId { 213 }, "torphit1.bmp" },
    PictureFile { ImageId { 214 }, "torphit2.bmp" },
    PictureFile { ImageId { 215 }, "torphit3.bmp" },
    PictureFile { ImageId { 216 }, "torphit4.bmp" },
};

// Indexed by SoundId.
constexpr std::array<std::string_view, 13> soundFiles {
    "AAA.wav",
    "AirHit.wav",
    "ATA.wav",
    "GunHit.wav",
    "GunMiss.wav",
    "Guns.wav",
    "Sonar.wav",
    "TorpHit.wav",
    "TorpLnch.wav",
    "DCMiss.wav",
    "DCHit.wav",
    "DudTorp.wav",
    "BombHit.wav",
};

// No asset comes near this; a larger file is not one of ours and is not read into memory.
constexpr std::uintmax_t maxFileBytes = 64ull * 1024 * 1024;

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > maxFileBytes)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

void loadPictureRange(const AssetCatalogue& catalogue, UiToolkit& toolkit, int first, int last)
{
    for (const auto& file : pictureFiles) {
        if (toInt(file.id) >= first && toInt(file.id) <= last)
            catalogue.loadPicture(toolkit, file.id);
    }
}

} // namespace

AssetCatalogue::AssetCatalogue(std::filesystem::path programFolder)
    : m_programFolder(std::move(programFolder))
{
}

std::string_view AssetCatalogue::pictureFileName(ImageId id)
{
    for (const auto& file : pictureFiles) {
        if (file.id == id)
            return file.name;
    }
    return {};
}

std::string_view AssetCatalogue::soundFileName(SoundId id)
{
    auto index = static_cast<std::size_t>(toInt(id));
    return index < soundFiles.size() ? soundFiles[index] : std::string_view {};
}

void AssetCatalogue::loadPicture(UiToolkit& toolkit, ImageId id) const
{
    auto name = pictureFileName(id);
    if (name.empty())
        return;
    auto bytes = readWholeFile(filesFolder() / name);
    if (!bytes)
        return;
    if (auto bitmap = decodeBmp(*bytes))
        toolkit.loadPicture(id, *bitmap);
}

void AssetCatalogue::loadDieFaces(UiToolkit& toolkit) const { loadPictureRange(*this, toolkit, 67, 78); }

void AssetCatalogue::loadResultPictures(UiToolkit& toolkit) const
{
    loadPictureRange(*this, toolkit, 188, 216);
}

void AssetCatalogue::loadSounds(UiToolkit& toolkit) const
{
    for (std::size_t index = 0; index < soundFiles.size(); ++index) {
        auto bytes = readWholeFile(filesFolder() / soundFiles[index]);
        if (!bytes)
            continue;
        if (auto sound = decodeWave(*bytes))
            toolkit.loadSound(SoundId { static_cast<std::int16_t>(index) }, *sound);
    }
}

} // namespace keldra
