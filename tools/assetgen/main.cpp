// SPDX-License-Identifier: MIT
// Writes the pictures, sounds and icons that ship with the program, and on request the contact
// sheet and sound table of the documentation. Everything is drawn and synthesised here from fixed
// seeds, so every run writes the same bytes.

#include "AssetWriter.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct Options {
    std::optional<std::filesystem::path> filesFolder;
    std::optional<std::filesystem::path> iconsFolder;
    std::optional<std::filesystem::path> docsFolder;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string_view flag = argv[index];
        const std::filesystem::path value = argv[index + 1];
        if (flag == "--files")
            options.filesFolder = value;
        else if (flag == "--icons")
            options.iconsFolder = value;
        else if (flag == "--docs")
            options.docsFolder = value;
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || argc == 1)
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs("usage: keldra-assetgen [--files FOLDER] [--icons FOLDER] [--docs FOLDER]\n", stderr);
        return 2;
    }
    try {
        using namespace keldra::assetgen;
        if (options->filesFolder)
            writeFilesFolder(*options->filesFolder);
        if (options->iconsFolder)
            writeIconTheme(*options->iconsFolder);
        if (options->docsFolder) {
            // Only the captions of the contact sheet need fonts, and fonts need an application.
            char platformFlag[] = "-platform";
            char offscreen[] = "offscreen";
            std::vector<char*> arguments { argv[0], platformFlag, offscreen };
            int argumentCount = static_cast<int>(arguments.size());
            QGuiApplication application(argumentCount, arguments.data());
            writeDocs(*options->docsFolder);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "keldra-assetgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
