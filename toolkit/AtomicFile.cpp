// SPDX-License-Identifier: MIT
#include "toolkit/AtomicFile.h"

#include "toolkit/Utf8Path.h"
#include "toolkit/platform/Platform.h"

namespace keldra {

std::string AtomicWriteFailure::message() const
{
    return "can't " + step + " " + utf8Text(where) + ": " + reason;
}

std::optional<AtomicWriteFailure> writeFileAtomically(const std::filesystem::path& file,
    std::string_view bytes, NewFileAccess access, MissingFolder missingFolder)
{
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (missingFolder == MissingFolder::Make) {
        std::error_code madeFolder;
        std::filesystem::create_directories(folder, madeFolder);
        if (madeFolder)
            return AtomicWriteFailure { "make the folder", folder, madeFolder.message() };
    }

    return platform::replaceFile(file, folder, bytes, access);
}

} // namespace keldra
