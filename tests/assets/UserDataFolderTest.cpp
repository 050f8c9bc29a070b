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
// The order counts: saved values and the values in the cases are matched to these names by index.
// Wide text carries user names that no code page can hold.
const std::vector<Text> variables { L"APPDATA", L"LOCALAPPDATA" };

// Empty optional for a variable that isn't set; otherwise a copy, which later changes to the
// environment leave alone.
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
// The order counts here too: in each case the first value is for XDG_DATA_HOME, the second for
// HOME, the third for XDG_STATE_HOME.
const std::vector<Text> variables { "XDG_DATA_HOME", "HOME", "XDG_STATE_HOME" };

// Copies the value, because the pointer from getenv may not outlast the next setenv or unsetenv.
// Unset and set to nothing stay different: the first gives nullopt, the second an empty string.
std::optional<Text> variable(const Text& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<Text>(value) : std::nullopt;
}
// The last argument of setenv, 1, replaces a value already there; with 0 an inherited HOME would
// stay and the case would test the wrong path.
void setVariable(const Text& name, const std::optional<Text>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}
#endif

// The environment belongs to the whole process, so what a test sets here would reach the tests
// after it. The values are therefore saved before each test and put back in TearDown, which
// GoogleTest also runs after a failed expectation.
class UserDataFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable gets an entry as well, so that index i means the same variable in both
        // lists.
        for (const Text& name : variables)
            m_saved.push_back(variable(name));
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < variables.size(); ++i)
            setVariable(variables[i], m_saved[i]);
    }

    // One entry for each name in `variables`, in the same order; nullopt means that it was not set
    // and is to be removed again.
    std::vector<std::optional<Text>> m_saved;
};

// An empty path is the expected answer when no variable gives an absolute path.
TEST_F(UserDataFolderTest, ComesFromTheSystemsOwnVariablesAndOnlyFromAbsolutePaths)
{
    struct Case {
        const char* name;
        std::vector<std::optional<Text>> values; // in the order of `variables`
        std::filesystem::path folder;
    };
#ifdef _WIN32
    const std::vector<Case> cases {
        { "the roaming application data", { L"C:\\Users\\ann\\AppData\\Roaming", std::nullopt },
            L"C:\\Users\\ann\\AppData\\Roaming\\keldra" },
        { "a user name beyond any code page",
            { L"C:\\Users\\\u0141ukasz \u6e2f\\AppData\\Roaming", std::nullopt },
            L"C:\\Users\\\u0141ukasz \u6e2f\\AppData\\Roaming\\keldra" },
        { "a relative path", { L"AppData", std::nullopt }, {} },
        { "none", { std::nullopt, std::nullopt }, {} },
    };
#else
    // XDG_DATA_HOME wins when absolute. A relative one, "data", is passed over as if unset, and
    // HOME "/home/ann" gives "/home/ann/.local/share/keldra". With the relative home "ann" nothing
    // is left, so the folder is empty.
    const std::vector<Case> cases {
        { "XDG_DATA_HOME", { "/data/ann", "/home/ann", std::nullopt }, "/data/ann/keldra" },
        { "a relative XDG_DATA_HOME", { "data", "/home/ann", std::nullopt },
            "/home/ann/.local/share/keldra" },
        { "no XDG_DATA_HOME", { std::nullopt, "/home/ann", std::nullopt }, "/home/ann/.local/share/keldra" },
        { "a relative home", { std::nullopt, "ann", std::nullopt }, {} },
        { "neither", { std::nullopt, std::nullopt, std::nullopt }, {} },
    };
#endif
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Sets or removes every variable before the call, so that nothing from the row before or
        // from the user's own environment decides the result.
        for (std::size_t i = 0; i < variables.size(); ++i)
            setVariable(variables[i], row.values[i]);
        EXPECT_EQ(findUserDataFolder(), row.folder);
    }
}

// The state folder is named as the players' folder is, from variables of its own: the one never
// stands in for the other.
TEST_F(UserDataFolderTest, TheStateFolderComesFromItsOwnVariablesAndOnlyFromAbsolutePaths)
{
    struct Case {
        const char* name;
        std::vector<std::optional<Text>> values; // in the order of `variables`
        std::filesystem::path folder;
    };
#ifdef _WIN32
    // The second row has only the roaming folder set and expects no folder at all, rather than a
    // fallback to it.
    const std::vector<Case> cases {
        { "the local application data",
            { L"C:\\Users\\ann\\AppData\\Roaming", L"C:\\Users\\ann\\AppData\\Local" },
            L"C:\\Users\\ann\\AppData\\Local\\keldra" },
        { "only the roaming data", { L"C:\\Users\\ann\\AppData\\Roaming", std::nullopt }, {} },
        { "a relative path", { std::nullopt, L"AppData" }, {} },
    };
#else
    // XDG_DATA_HOME is set in each row so that a wrong use of it would show: in the last one
    // "/data/ann" is all there is, and the answer is still empty. HOME is shared by both folders,
    // but leads to .local/state here.
    const std::vector<Case> cases {
        { "XDG_STATE_HOME", { "/data/ann", "/home/ann", "/state/ann" }, "/state/ann/keldra" },
        { "a relative XDG_STATE_HOME", { "/data/ann", "/home/ann", "state" },
            "/home/ann/.local/state/keldra" },
        { "no XDG_STATE_HOME", { "/data/ann", "/home/ann", std::nullopt }, "/home/ann/.local/state/keldra" },
        { "neither", { "/data/ann", std::nullopt, std::nullopt }, {} },
    };
#endif
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (std::size_t i = 0; i < variables.size(); ++i)
            setVariable(variables[i], row.values[i]);
        EXPECT_EQ(findStateFolder(), row.folder);
    }
}

} // namespace
} // namespace keldra
