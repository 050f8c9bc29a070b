// SPDX-License-Identifier: MIT
#pragma once

#include "roster/Roster.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace keldra {

// A rating by the name a roster file gives it.
inline RatingId rating(std::string_view qualifiedName)
{
    const auto id = findQualifiedRating(qualifiedName);
    if (!id)
        throw std::logic_error("no rating " + std::string(qualifiedName));
    return *id;
}

// A unit with ratings by their names in a roster file, values as the rules read them.
inline Unit unit(
    std::string name, UnitKind kind, std::initializer_list<std::pair<std::string_view, int>> ratings)
{
    Unit made { std::move(name), kind, {} };
    for (const auto& [qualifiedName, value] : ratings)
        made.ratings.emplace(rating(qualifiedName), value);
    return made;
}

inline Roster rosterOf(std::initializer_list<Unit> units)
{
    Roster roster;
    for (const Unit& each : units) {
        if (const auto problem = roster.add(each))
            throw std::logic_error(*problem);
    }
    return roster;
}

// A folder of the test's own, removed afterwards.
class TemporaryFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-roster-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-"
                + test->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path path(std::string_view name) const { return m_folder / name; }

    static void writeText(const std::filesystem::path& file, std::string_view text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    static std::string readText(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    // Every name in the folder, to see that nothing was left behind.
    std::vector<std::string> folderNames(const std::filesystem::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_folder;
};

} // namespace keldra
