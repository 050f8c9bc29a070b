// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace keldra {

class UiToolkit;

// The fixed table of the program's pictures and sounds, each read from the folder "Files" of the
// program folder. A file that is missing or can't be read leaves its entry empty, silently.
//
// Players may bring their own: a file in the folder "Files" of the user's data folder that has a
// shipped file's name is used in its place. One that can't be used falls back to the shipped file
// and says so, and why, in one line on standard error, since its player expects to see or hear it.
// A players' folder that can't be read is one such line; one that isn't there says nothing.
class AssetCatalogue {
public:
    // Without a user data folder only the shipped files are read.
    explicit AssetCatalogue(std::filesystem::path programFolder, std::filesystem::path userDataFolder = {});

    // File names exactly as shipped; empty for a number that names no asset.
    static std::string_view pictureFileName(ImageId);
    static std::string_view soundFileName(SoundId);
    // The name of the same picture drawn at twice its size ("ship0@2x.bmp"); empty for a number
    // that names no picture.
    static std::string doublePictureFileName(ImageId);
    // What a picture shows, as the toolkit is told when the picture loads ("Red die: 5", "Ship hit,
    // damage level 3"); empty for a number that names no picture.
    static std::string_view pictureDescription(ImageId);

    // One picture with its description, as a builder loads it for the picture control it creates.
    // Where the toolkit shows double pictures, the picture at twice its size is loaded too.
    void loadPicture(UiToolkit&, ImageId) const;
    // The die faces red1..red6 and blue1..blue6 (67..78), after window 1 is built.
    void loadDieFaces(UiToolkit&) const;
    // The result pictures 188..216, after window 3 is built.
    void loadResultPictures(UiToolkit&) const;
    // The sounds 0..12, after the last picture.
    void loadSounds(UiToolkit&) const;

    std::filesystem::path filesFolder() const { return m_programFolder / "Files"; }
    // Where the players' own files go; empty when there is no user data folder.
    std::filesystem::path playersFilesFolder() const;

private:
    // The players' folder if its files can be looked for, else empty. Looked at once, when first
    // needed, so that a folder that can't be read is reported once, by the load that found it.
    const std::filesystem::path& usablePlayersFolder() const;

    std::filesystem::path m_programFolder;
    std::filesystem::path m_userDataFolder;
    mutable std::optional<std::filesystem::path> m_usablePlayersFolder;
};

} // namespace keldra
