// SPDX-License-Identifier: MIT
#include "roster/RosterFile.h"

#include "roster/NameText.h"
#include "roster/RosterCsv.h"
#include "roster/RosterError.h"
#include "roster/RosterJson.h"
#include "toolkit/AtomicFile.h"
#include "toolkit/RegularFile.h"
#include "toolkit/Utf8Path.h"

namespace keldra {

namespace {

// Why the path can't be read as a roster before a byte of it is read, or nothing.
std::optional<std::string> fileProblem(const std::filesystem::path& file)
{
    // status follows links, so a link whose target is gone gives not_found just as a missing file
    // does, and only symlink_status tells the two apart. This case comes before the test of error
    // because a missing path may set error as well, and would then get the system's wording
    // instead of ours.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        // A link left behind when its file was moved or deleted is not the file missing.
        std::error_code linkError;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, linkError))) {
            const std::filesystem::path target = std::filesystem::read_symlink(file, linkError);
            return "a link to nothing (" + shownInMessage(utf8Text(target), 200) + ")";
        }
        return std::string("there is no such file");
    }
    if (error)
        return error.message();
    // Links have been followed by now, so a link to a regular file passes. A folder, a device or a
    // pipe stops here, before a read that could block on it.
    if (status.type() != std::filesystem::file_type::regular)
        return "not a regular file";
    // A size that can't be had is no refusal here: readRosterText goes on to the read, which is
    // given the same limit.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > maxRosterFileBytes)
        return "larger than " + byteSizeText(maxRosterFileBytes) + ", which no roster is";
    return std::nullopt;
}

Roster parse(RosterFormat format, std::string_view text)
{
    switch (format) {
    case RosterFormat::Json:
        return rosterFromJson(text);
    case RosterFormat::Csv:
        return rosterFromCsv(text);
    }
    return {};
}

} // namespace

std::string moreUnitsThanARosterHolds()
{
    return "more units than a roster holds (" + std::to_string(maxRosterUnits) + ")";
}

std::filesystem::path rosterFilePath(const std::filesystem::path& userDataFolder)
{
    // Never a roster.json of whatever folder the program was started in.
    return userDataFolder.empty() ? std::filesystem::path {} : userDataFolder / "roster.json";
}

RosterFormat rosterFormatOf(const std::filesystem::path& file)
{
    // The last extension alone decides: "fleet.CSV" is CSV, while "fleet.csv.bak" and a name
    // without an extension are JSON. Reading and writing both ask here, so a file is read back in
    // the format it was written in.
    return equalIgnoringCase(file.extension().string(), ".csv") ? RosterFormat::Csv : RosterFormat::Json;
}

RosterRead readRosterFile(const std::filesystem::path& file)
{
    const RosterText read = readRosterText(file);
    if (!read.error.empty())
        return { {}, read.error };
    return parseRosterText(file, read.text);
}

RosterText readRosterText(const std::filesystem::path& file)
{
    const std::string name = utf8Text(file);
    if (const auto problem = fileProblem(file))
        return { {}, name + ": " + *problem };
    // The file can grow or be replaced between fileProblem's look at it and this read, so the
    // limit is passed again rather than taken as settled.
    const FileRead read = readRegularFile(file, maxRosterFileBytes);
    if (read.refusal)
        return { {}, name + ": " + read.reason };
    return { std::string(read.bytes.begin(), read.bytes.end()), {} };
}

RosterRead parseRosterText(const std::filesystem::path& file, std::string_view text)
{
    // RosterError alone becomes a message; another exception passes through to the caller. That is
    // why rosterFromJson turns the JSON library's exceptions into RosterError.
    try {
        return { parse(rosterFormatOf(file), text), {} };
    } catch (const RosterError& error) {
        const std::string where = error.line() > 0 ? " line " + std::to_string(error.line()) : "";
        return { {}, utf8Text(file) + where + ": " + error.what() };
    }
}

std::optional<std::string> writeRosterFile(
    const std::filesystem::path& file, const Roster& roster, RosterFileUse use)
{
    if (const auto tooMany = unitsBeyondARoster(roster))
        return tooMany;
    return writeRosterText(file, rosterFileText(file, roster), use);
}

// The limit itself is allowed: 10000 units pass and 10001 are refused, which is the bound
// rosterFrom applies when it reads JSON.
std::optional<std::string> unitsBeyondARoster(const Roster& roster)
{
    // Never a file that Keldra would refuse to read back.
    if (roster.units().size() > maxRosterUnits)
        return "the roster would have " + std::to_string(roster.units().size())
            + " units, more than a roster holds (" + std::to_string(maxRosterUnits) + ")";
    return std::nullopt;
}

std::string rosterFileText(const std::filesystem::path& file, const Roster& roster)
{
    switch (rosterFormatOf(file)) {
    case RosterFormat::Json:
        return rosterToJson(roster);
    case RosterFormat::Csv:
        return rosterToCsv(roster);
    }
    return {};
}

std::optional<std::string> writeRosterText(
    const std::filesystem::path& file, std::string_view text, RosterFileUse use)
{
    // Checked on the finished text before the file is touched, so a refusal leaves the old
    // contents in place. A text of exactly maxRosterFileBytes passes, as it does in fileProblem.
    if (text.size() > maxRosterFileBytes)
        return "the roster would be larger than " + byteSizeText(maxRosterFileBytes)
            + ", more than Keldra reads back";
    // The players' folder is made with the first change; a folder chosen in the dialog that has gone
    // since is not made anew.
    const auto failure = use == RosterFileUse::Kept
        ? writeFileAtomically(file, text, NewFileAccess::OwnerOnly, MissingFolder::Make)
        : writeFileAtomically(file, text, NewFileAccess::AsUmaskAllows, MissingFolder::Refuse);
    if (failure)
        return failure->message();
    return std::nullopt;
}

} // namespace keldra
