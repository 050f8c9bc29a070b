// SPDX-License-Identifier: MIT
#include "toolkit/AtomicFile.h"

#include "toolkit/Utf8Path.h"
#include "toolkit/platform/Platform.h"

#include <system_error>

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

    // A link is written through, as editors do: the file it names gets the bytes, beside which the
    // temporary file goes, and the link stays a link. Replacing the link itself would leave the file
    // it names, which the player keeps elsewhere, with the old content.
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
        const std::filesystem::path target = std::filesystem::canonical(file, error);
        // Making the file it names could make it anywhere, in folders the player never chose.
        if (error == std::errc::no_such_file_or_directory)
            return AtomicWriteFailure { "write", file, "a link to nothing" };
        if (error)
            return AtomicWriteFailure { "write", file, error.message() };
        platform::removeStaleTemporaries(target, target.parent_path());
        return platform::replaceFile(target, target.parent_path(), bytes, access);
    }
    platform::removeStaleTemporaries(file, folder);
    return platform::replaceFile(file, folder, bytes, access);
}

} // namespace keldra
