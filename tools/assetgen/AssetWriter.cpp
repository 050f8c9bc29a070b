// SPDX-License-Identifier: MIT
#include "AssetWriter.h"

#include "BmpWriter.h"
#include "ContactSheet.h"
#include "Icon.h"
#include "PictureSet.h"
#include "SoundRecipes.h"
#include "SoundSet.h"
#include "Synth.h"
#include "WaveWriter.h"

#include <QBuffer>
#include <QImage>

#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace keldra::assetgen {

namespace {

// The sizes desktops ask an icon theme for.
constexpr std::array iconSizes { 16, 32, 48, 64, 128, 256 };
// Also one of iconSizes, so this icon and the theme's 64x64 one come from the same paintIcon call.
constexpr int titleBarIconSize = 64;

// The other writers here all end in this overload. It creates the missing folders above the file,
// replaces a file that is already there and reports failure by throwing.
void writeBytes(const std::filesystem::path& path, std::span<const char> bytes)
{
    // Opening a stream for writing creates the file but not its folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // one test covers both.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Only the pointer type changes and no byte is copied, so the vector has to outlive the call.
    writeBytes(path, std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Encodes in memory first, so a picture that cannot be encoded leaves the file already on disk
// untouched.
void writePng(const std::filesystem::path& path, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, since a buffer has no file extension for Qt to choose it by.
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode " + path.string());
    writeBytes(path, std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// A sound still playing when the next cue of it comes is cut off audibly; better no build at all.
void checkLength(const MasteredSound& sound)
{
    // At 44,100 samples a second, 22,050 samples last 500 ms. A limit of 500 would refuse them,
    // because a sound has to end before the limit and not on it.
    const auto lengthMs = static_cast<double>(sound.samples.size()) * 1000.0 / sampleRate;
    if (lengthMs >= sound.recipe->mustEndWithinMs)
        throw std::runtime_error(std::string(sound.recipe->fileName) + " outlasts the pause after it");
}

} // namespace

// Stops at the first failure by throwing; files written before it stay in the folder.
void writeFilesFolder(const std::filesystem::path& folder)
{
    for (const int scale : { 1, 2 }) {
        // The file names have to differ between the two scales, or the second pass would overwrite
        // the pictures of the first.
        for (const NamedPicture& picture : paintAllPictures(scale))
            writeBytes(folder / picture.fileName, encodeBmp(picture.picture));
    }
    for (const MasteredSound& sound : synthesizeAllSounds()) {
        // Checked before writing, so a sound that is too long never reaches the folder.
        checkLength(sound);
        writeBytes(folder / sound.recipe->fileName, encodeWave(sound.samples, sampleRate));
    }
    writePng(folder / "keldra.png", paintIcon(titleBarIconSize));
}

void writeIconTheme(const std::filesystem::path& folder)
{
    const std::filesystem::path theme = folder / "hicolor";
    for (const int size : iconSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        writePng(theme / sizeName / "apps" / "keldra.png", paintIcon(size));
    }
    const std::string svg = iconSvg();
    // The span leaves out the string's terminating null, so the file ends with the last character
    // of the SVG.
    writeBytes(theme / "scalable" / "apps" / "keldra.svg", std::span(svg.data(), svg.size()));
}

// Paints and synthesizes everything anew instead of reading the Files folder, so it can run
// without writeFilesFolder.
void writeDocs(const std::filesystem::path& folder)
{
    writePng(folder / "contact-sheet.png", paintContactSheet(paintAllPictures()));
    // The figures in this text are typed in by hand; only the table after it follows the recipes.
    // A change to the loudness targets or limits has to be made here as well.
    const std::string table
        = "# Sounds\n\n"
          "Every sound the program plays, as the generator in tools/assetgen writes it: 44,100 Hz, "
          "16-bit mono. A sound must have died away before the shortest pause that follows its cue is "
          "over, so it ends within that pause and its last 10 ms lie below -60 dBFS.\n\n"
          "Loudness is that of the loudest 400 ms, K-weighted, in LUFS, and goes by what the sound tells "
          "the player: hits -14, guns and launches -16, misses -19, the sonar -21. Peaks never exceed "
          "-1 dBFS, held there by a limiter that takes at most 3 dB off any moment. Every sound keeps its "
          "weight above 80 Hz, so that it loses at most 2 dB of loudness behind an 80 Hz high-pass, as "
          "on small speakers. A laptop's speakers give out far higher, below about 250 Hz: behind a "
          "steep 250 Hz high-pass (two second-order sections) every sound loses at most 5 dB, because "
          "each has body between 200 and 800 Hz, and there every hit stays at least 2 dB louder than "
          "every miss and no miss falls under the sonar. Every sound rises from silence over at least "
          "a millisecond, so that none starts with a click.\n\n"
        + soundTable(synthesizeAllSounds());
    writeBytes(folder / "sounds.md", std::span(table.data(), table.size()));
}

} // namespace keldra::assetgen
