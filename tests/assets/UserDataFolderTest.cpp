// SPDX-License-Identifier: MIT
#include "toolkit/UserDataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace keldra {
namespace {

// The players' folder from the variables that name it, each put back as it was afterwards.
#ifdef _WIN32
using Text = std::wstring;
const std::vector<Text> variables { L"APPDATA" };

std::optional<Text> variable(const Text& name)
{
    const wchar_t* value = ::_wgetenv(name.c_str());
    return value ? std::optional<Text>(value) : std::nullopt;
}
// An empty value removes the variable.
void setVariable(const Text& name, const std::optional<Text>& value)
{
    ::_wputenv_s(name.c_str(), value ? value->c_str() : L"");
}
#else
using Text = std::string;
const std::vector<Text> variables { "XDG_DATA_HOME", "HOME" };

std::optional<Text> variable(const Text& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<Text>(value) : std::nullopt;
}
void setVariable(const Text& name, const std::optional<Text>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}
#endif

class UserDataFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const Text& name : variables)
            m_saved.push_back(variable(name));
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < variables.size(); ++i)
            setVariable(variables[i], m_saved[i]);
    }

    std::vector<std::optional<Text>> m_saved;
};

TEST_F(UserDataFolderTest, ComesFromTheSystemsOwnVariablesAndOnlyFromAbsolutePaths)
{
    struct Case {
        const char* name;
        std::vector<std::optional<Text>> values; // in the order of `variables`
        std::filesystem::path folder;
    };
#ifdef _WIN32
    const std::vector<Case> cases {
        { "the roaming application data", { L"C:\\Users\\ann\\AppData\\Roaming" },
            L"C:\\Users\\ann\\AppData\\Roaming\\keldra" },
        { "a user name beyond any code page", { L"C:\\Users\\\u0141ukasz \u6e2f\\AppData\\Roaming" },
            L"C:\\Users\\\u0141ukasz \u6e2f\\AppData\\Roaming\\keldra" },
        { "a relative path", { L"AppData" }, {} },
        { "none", { std::nullopt }, {} },
    };
#else
    const std::vector<Case> cases {
        { "XDG_DATA_HOME", { "/data/ann", "/home/ann" }, "/data/ann/keldra" },
        { "a relative XDG_DATA_HOME", { "data", "/home/ann" }, "/home/ann/.local/share/keldra" },
        { "no XDG_DATA_HOME", { std::nullopt, "/home/ann" }, "/home/ann/.local/share/keldra" },
        { "a relative home", { std::nullopt, "ann" }, {} },
        { "neither", { std::nullopt, std::nullopt }, {} },
    };
#endif
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (std::size_t i = 0; i < variables.size(); ++i)
            setVariable(variables[i], row.values[i]);
        EXPECT_EQ(findUserDataFolder(), row.folder);
    }
}

} // namespace
} // namespace keldra
