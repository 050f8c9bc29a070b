// SPDX-License-Identifier: MIT
#include "assets/AssetCatalogue.h"

#include "assets/WaveFile.h"
#include "toolkit/EscapedText.h"
#include "toolkit/Media.h"
#include "toolkit/RegularFile.h"
#include "toolkit/UiToolkit.h"
#include "toolkit/Utf8Path.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace keldra {

namespace {

struct PictureFile {
    ImageId id;
    std::string_view name;
    // What the picture shows, in words for a screen reader; it says what the shipped file draws.
    std::string_view description;
};

// In the order the start-up loads them.
constexpr std::array pictureFiles {
    PictureFile { ImageId { 60 }, "ship0.bmp", "Ship, undamaged" },
    PictureFile { ImageId { 63 }, "red0.bmp", "Red die: not rolled yet" },
    PictureFile { ImageId { 64 }, "blue0.bmp", "Blue die: not rolled yet" },
    PictureFile { ImageId { 67 }, "red1.bmp", "Red die: 1" },
    PictureFile { ImageId { 68 }, "red2.bmp", "Red die: 2" },
    PictureFile { ImageId { 69 }, "red3.bmp", "Red die: 3" },
    PictureFile { ImageId { 70 }, "red4.bmp", "Red die: 4" },
    PictureFile { ImageId { 71 }, "red5.bmp", "Red die: 5" },
    PictureFile { ImageId { 72 }, "red6.bmp", "Red die: 6" },
    PictureFile { ImageId { 73 }, "blue1.bmp", "Blue die: 1" },
    PictureFile { ImageId { 74 }, "blue2.bmp", "Blue die: 2" },
    PictureFile { ImageId { 75 }, "blue3.bmp", "Blue die: 3" },
    PictureFile { ImageId { 76 }, "blue4.bmp", "Blue die: 4" },
    PictureFile { ImageId { 77 }, "blue5.bmp", "Blue die: 5" },
    PictureFile { ImageId { 78 }, "blue6.bmp", "Blue die: 6" },
    PictureFile { ImageId { 121 }, "aircraft0.bmp", "Aircraft, undamaged" },
    PictureFile { ImageId { 172 }, "sub0.bmp", "Submarine, undamaged" },
    PictureFile { ImageId { 188 }, "ship_h1.bmp", "Ship hit, damage level 1" },
    PictureFile { ImageId { 189 }, "ship_h2.bmp", "Ship hit, damage level 2" },
    PictureFile { ImageId { 190 }, "ship_h3.bmp", "Ship hit, damage level 3" },
    PictureFile { ImageId { 191 }, "ship_h4.bmp", "Ship hit, damage level 4" },
    PictureFile { ImageId { 192 }, "ship_m1.bmp", "Ship missed: splashes short" },
    PictureFile { ImageId { 193 }, "ship_m2.bmp", "Ship missed: splashes over" },
    PictureFile { ImageId { 194 }, "ship_m3.bmp", "Ship missed: splashes ahead" },
    PictureFile { ImageId { 195 }, "ship_m4.bmp", "Ship missed: splashes astern" },
    PictureFile { ImageId { 196 }, "aircraft_h1.bmp", "Aircraft hit, damage level 1" },
    PictureFile { ImageId { 197 }, "aircraft_h2.bmp", "Aircraft hit, damage level 2" },
    PictureFile { ImageId { 198 }, "aircraft_h3.bmp", "Aircraft hit, damage level 3" },
    PictureFile { ImageId { 199 }, "aircraft_h4.bmp", "Aircraft hit, damage level 4" },
    PictureFile { ImageId { 200 }, "aircraft_m1.bmp", "Aircraft missed: tracer passing above" },
    PictureFile { ImageId { 201 }, "aircraft_m2.bmp", "Aircraft missed: tracer passing below" },
    PictureFile { ImageId { 202 }, "aircraft_m3.bmp", "Aircraft missed: flak bursting ahead" },
    PictureFile { ImageId { 203 }, "aircraft_m4.bmp", "Aircraft missed: flak bursting behind" },
    PictureFile { ImageId { 204 }, "sub_h1.bmp", "Submarine hit, damage level 1" },
    PictureFile { ImageId { 205 }, "sub_h2.bmp", "Submarine hit, damage level 2" },
    PictureFile { ImageId { 206 }, "sub_h3.bmp", "Submarine hit, damage level 3" },
    PictureFile { ImageId { 207 }, "sub_h4.bmp", "Submarine hit, damage level 4" },
    PictureFile { ImageId { 208 }, "sub_m1.bmp", "Submarine detected, not damaged: charges ahead" },
    PictureFile { ImageId { 209 }, "sub_m2.bmp", "Submarine detected, not damaged: charges astern" },
    PictureFile { ImageId { 210 }, "sub_m3.bmp", "Submarine detected, not damaged: charges too shallow" },
    PictureFile { ImageId { 211 }, "sub_m4.bmp", "Submarine detected, not damaged: charges too deep" },
    PictureFile { ImageId { 212 }, "sub1.bmp", "Submarine not detected" },
    PictureFile { ImageId { 213 }, "torphit1.bmp", "Torpedo hits, damage level 1" },
    PictureFile { ImageId { 214 }, "torphit2.bmp", "Torpedo hits, damage level 2" },
    PictureFile { ImageId { 215 }, "torphit3.bmp", "Torpedo hits, damage level 3" },
    PictureFile { ImageId { 216 }, "torphit4.bmp", "Torpedo hits, damage level 4" },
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

// A WAV file of this size plays for over a minute even at 96 kHz in stereo and 24 bits: no sound
// of ours comes near it, and larger files are not read into memory.
constexpr std::uintmax_t maxSoundFileBytes = 16ull * 1024 * 1024;

// Where an entry's file came from.
enum class Origin { Nowhere, Players, Shipped };

// One line about a player's file or folder that is not used, with why. Through stdio: the standard
// streams' start-up costs every run, for a line most never print.
void sayIgnored(const std::filesystem::path& path, std::string_view why)
{
    std::fprintf(
        stderr, "keldra: ignoring %s: %s\n", escapedText(utf8Text(path)).c_str(), escapedText(why).c_str());
}

// Anything under the name counts, even a dangling link: the player meant it to be used, and hears
// why it isn't. A name that can't be looked up at all (too long for the system) can't be his file.
bool isPresent(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

// The folder if its files can be looked for; else empty, after one line when it is there but
// can't be used.
std::filesystem::path lookAtPlayersFolder(const std::filesystem::path& folder)
{
    if (folder.empty())
        return {};
    std::error_code error;
    // "." inside it is found only where the folder may be searched, which finding its files needs.
    const std::filesystem::file_type type = std::filesystem::symlink_status(folder / ".", error).type();
    if (type == std::filesystem::file_type::directory)
        return folder;
    // Most players have no folder. One with a file in its place has one of a wrong kind.
    if (type == std::filesystem::file_type::not_found && !isPresent(folder))
        return {};
    sayIgnored(folder,
        error && type != std::filesystem::file_type::not_found ? "cannot be read: " + error.message()
                                                               : std::string("not a folder"));
    return {};
}

// Loads the player's file of that name if there is one and it loads; otherwise the shipped one,
// unless `shipped` is empty.
template <typename Load>
Origin loadPreferringPlayers(
    const std::filesystem::path& players, const std::filesystem::path& shipped, Load load)
{
    if (!players.empty() && isPresent(players)) {
        const Failure failure = load(players);
        if (!failure.happened())
            return Origin::Players;
        sayIgnored(players, failure.reason);
    }
    if (!shipped.empty() && !load(shipped).happened())
        return Origin::Shipped;
    return Origin::Nowhere;
}

Failure loadSoundFile(UiToolkit& toolkit, SoundId id, const std::filesystem::path& file)
{
    const FileRead read = readRegularFile(file, maxSoundFileBytes);
    if (read.refusal)
        return { read.reason };
    WaveDecoding wave = decodeWave(read.bytes);
    if (!wave.sound)
        return { "not a WAV sound of a kind Keldra reads: " + wave.problem };
    toolkit.loadSound(id, *wave.sound);
    return {};
}

void loadPictureRange(const AssetCatalogue& catalogue, UiToolkit& toolkit, int first, int last)
{
    for (const auto& file : pictureFiles) {
        if (toInt(file.id) >= first && toInt(file.id) <= last)
            catalogue.loadPicture(toolkit, file.id);
    }
}

} // namespace

AssetCatalogue::AssetCatalogue(std::filesystem::path programFolder, std::filesystem::path userDataFolder)
    : m_programFolder(std::move(programFolder))
    , m_userDataFolder(std::move(userDataFolder))
{
}

std::filesystem::path AssetCatalogue::playersFilesFolder() const
{
    return m_userDataFolder.empty() ? std::filesystem::path {} : m_userDataFolder / "Files";
}

const std::filesystem::path& AssetCatalogue::usablePlayersFolder() const
{
    if (!m_usablePlayersFolder)
        m_usablePlayersFolder = lookAtPlayersFolder(playersFilesFolder());
    return *m_usablePlayersFolder;
}

std::string AssetCatalogue::doublePictureFileName(ImageId id)
{
    const std::string_view name = pictureFileName(id);
    if (name.empty())
        return {};
    const std::string_view stem = name.substr(0, name.rfind('.'));
    return std::string(stem) + "@2x.bmp";
}

std::string_view AssetCatalogue::pictureFileName(ImageId id)
{
    for (const auto& file : pictureFiles) {
        if (file.id == id)
            return file.name;
    }
    return {};
}

std::string_view AssetCatalogue::pictureDescription(ImageId id)
{
    for (const auto& file : pictureFiles) {
        if (file.id == id)
            return file.description;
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
    const auto name = pictureFileName(id);
    if (name.empty())
        return;
    const auto inFolder = [](const std::filesystem::path& folder, std::string_view file) {
        return folder.empty() ? folder : folder / file;
    };
    const auto loadAt = [&](PictureScale scale) {
        return [&toolkit, id, scale](
                   const std::filesystem::path& file) { return toolkit.loadPicture(id, file, scale); };
    };
    const Origin single = loadPreferringPlayers(
        inFolder(usablePlayersFolder(), name), filesFolder() / name, loadAt(PictureScale::Single));
    Origin doubled = Origin::Nowhere;
    if (toolkit.showsDoublePictures()) {
        // The shipped double picture would show the shipped picture in place of the player's own.
        const std::string doubleName = doublePictureFileName(id);
        doubled = loadPreferringPlayers(inFolder(usablePlayersFolder(), doubleName),
            single == Origin::Players ? std::filesystem::path {} : filesFolder() / doubleName,
            loadAt(PictureScale::Double));
    }
    // Nothing shows the picture before its words are given: its control is created only after this.
    if (single != Origin::Nowhere || doubled != Origin::Nowhere)
        toolkit.describePicture(id, pictureDescription(id));
}

void AssetCatalogue::loadDieFaces(UiToolkit& toolkit) const { loadPictureRange(*this, toolkit, 67, 78); }

void AssetCatalogue::loadResultPictures(UiToolkit& toolkit) const
{
    loadPictureRange(*this, toolkit, 188, 216);
}

void AssetCatalogue::loadSounds(UiToolkit& toolkit) const
{
    const std::filesystem::path& players = usablePlayersFolder();
    for (std::size_t index = 0; index < soundFiles.size(); ++index) {
        const SoundId id { static_cast<std::int16_t>(index) };
        loadPreferringPlayers(players.empty() ? players : players / soundFiles[index],
            filesFolder() / soundFiles[index],
            [&](const std::filesystem::path& file) { return loadSoundFile(toolkit, id, file); });
    }
}

} // namespace keldra
