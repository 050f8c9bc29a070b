// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <sys/stat.h>

namespace keldra::test {
namespace {

// The probe is built beside this test program.
std::filesystem::path probePath()
{
    // The canonical path resolves the /proc link to the real executable, so the result doesn't
    // depend on the working directory or on how the tests were started.
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "toolkit_probe";
}

// The defaults also stand for a run that never finished: no answer of the probe ends with status
// -1, so a check of exitCode against 0 or 1 then fails.
struct ProbeRun {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Runs the program to its end and collects what it wrote. The question becomes argv[1] and
// moreArguments follow it. Output loses its surrounding white space, so expected answers are
// written without the probe's final newline; errors are kept byte for byte, so an expected error
// needs its "\n".
ProbeRun runProbe(const std::filesystem::path& program, const char* question,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QStringList& moreArguments = {})
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QString::fromStdString(program.string()),
        QStringList { QString::fromLatin1(question) } + moreArguments);
    // False after 20 seconds or when the program can't be started. Returning destroys the
    // QProcess, which kills a probe still running, so a hang becomes a failed check instead of a
    // stuck test run.
    if (!probe.waitForFinished(20000))
        return {};
    return { probe.exitCode(), probe.readAllStandardOutput().trimmed().toStdString(),
        probe.readAllStandardError().toStdString() };
}

QProcessEnvironment withoutDisplay()
{
    // This is a copy: callers add variables for one probe without changing the environment of the
    // test program or of later probes.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

TEST(ToolkitProbeTest, ProgramFolderIsThatOfTheRealFileThroughASymbolicLink)
{
    ASSERT_TRUE(std::filesystem::exists(probePath()));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const std::filesystem::path link = std::filesystem::path(elsewhere.path().toStdString()) / "keldra-link";
    std::filesystem::create_symlink(probePath(), link);

    // Started through the link, the probe sees a path in the temporary folder as its argv[0]; the
    // answer has to be the folder the link leads to.
    const ProbeRun run = runProbe(link, "program-folder", withoutDisplay());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(std::filesystem::path(run.output), probePath().parent_path());
}

TEST(ToolkitProbeTest, OpenAudioReportsWhetherThereIsAnOutput)
{
    struct Case {
        const char* drivers;
        const char* answer;
    };
    // ALSOFT_DRIVERS picks OpenAL Soft's backends. The null backend opens without a sound card, so
    // this row passes on any machine; the other names no backend, so no device can be opened. Both
    // rows exit with 0, since the probe reports a failure in its text.
    const Case cases[] = { { "null", "opened" },
        { "nonexistent", "failed: OpenAL could not open an output device: Invalid Value" } };
    for (const Case& audio : cases) {
        SCOPED_TRACE(audio.drivers);
        QProcessEnvironment environment = withoutDisplay();
        environment.insert(QStringLiteral("ALSOFT_DRIVERS"), QString::fromLatin1(audio.drivers));
        const ProbeRun run = runProbe(probePath(), "open-audio", environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, audio.answer);
    }
}

// The program started where there is no audio output: its one box, and once the player has
// dismissed it, one line on standard error with OpenAL's own reason, and exit status 1.
TEST(ToolkitProbeTest, AStartWithoutAudioShowsTheBoxThenSaysWhyInOneLineAndEndsWithStatusOne)
{
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("ALSOFT_DRIVERS"), QStringLiteral("nonexistentdriver"));
    // Qt's own warnings about the test's bare platform are none of the program's saying.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.warning=false"));
    // The probe's 20 ms timer accepts the box from inside the box's own event loop. Without it the
    // box would stay open until runProbe gives up.
    const ProbeRun run = runProbe(probePath(), "start-up", environment);
    EXPECT_EQ(run.exitCode, 1);
    // The whole output is compared, so a second box, which would print a line of its own, fails
    // here too.
    EXPECT_EQ(run.output, "box \"Error\": Can't open DirectX 7 or no sound card is available");
    EXPECT_EQ(run.errors,
        "keldra: can't open the audio output: OpenAL could not open an output device: Invalid Value\n");
}

TEST(ToolkitProbeTest, TheUserDataFolderFollowsXdgDataHomeOrElseHome)
{
    struct Case {
        const char* name;
        const char* dataHome; // nullptr: unset
        const char* home;
        const char* folder;
    };
    const Case cases[] {
        { "XDG_DATA_HOME set", "/tmp/players data", "/home/player", "/tmp/players data/keldra" },
        { "XDG_DATA_HOME unset", nullptr, "/home/player", "/home/player/.local/share/keldra" },
        { "XDG_DATA_HOME empty", "", "/home/player", "/home/player/.local/share/keldra" },
        { "XDG_DATA_HOME relative, which does not count", "data", "/home/player",
            "/home/player/.local/share/keldra" },
        { "no home at all", nullptr, "", "" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QProcessEnvironment environment = withoutDisplay();
        // Removed first, so that a value inherited from the tester's session can't reach the rows
        // that want it unset.
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        // A null pointer leaves the variable unset, while "" sets it to an empty value; the two
        // rows are different inputs with the same expected folder.
        if (row.dataHome != nullptr)
            environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromUtf8(row.dataHome));
        // HOME is set in every row, so "no home at all" means an empty HOME, not a missing one.
        environment.insert(QStringLiteral("HOME"), QString::fromUtf8(row.home));
        const ProbeRun run = runProbe(probePath(), "user-data-folder", environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, row.folder);
    }
}

// The icon is Files/keldra.png beside the program, which Qt finds from the program's real file: so
// each case runs a copy of the probe in a folder of its own.
TEST(ToolkitProbeTest, TheWindowIconIsReadWithoutImagePluginsAndOnlyFromARegularFile)
{
    enum class Icon { Picture, Fifo, TooLarge, Missing };
    struct Case {
        const char* name;
        Icon icon;
        const char* answer;
    };
    const Case cases[] {
        { "a PNG picture", Icon::Picture, "16x16 plugins 0" },
        // Nothing ever writes to it: an ordinary open would wait for ever, and the probe with it.
        { "a FIFO", Icon::Fifo, "none plugins 0" },
        { "over 1024 pixels wide", Icon::TooLarge, "none plugins 0" },
        { "missing", Icon::Missing, "none plugins 0" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        const std::filesystem::path programFolder(folder.path().toStdString());
        std::filesystem::create_directories(programFolder / "Files");
        // A copy, not a link: a link would resolve to the original's folder, and the icon made
        // here would not be looked up.
        std::filesystem::copy_file(probePath(), programFolder / "toolkit_probe");
        const QString icon = QString::fromStdString((programFolder / "Files" / "keldra.png").string());
        switch (row.icon) {
        case Icon::Picture:
            // The pixels are left unset, since the probe reports only the icon's size.
            ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(icon, "PNG"));
            break;
        case Icon::Fifo:
            ASSERT_EQ(::mkfifo(icon.toLocal8Bit().constData(), 0600), 0);
            break;
        case Icon::TooLarge:
            // One pixel over the limit in width and just 1 in height, so the width alone must
            // cause the refusal.
            ASSERT_TRUE(QImage(1025, 1, QImage::Format_RGB32).save(icon, "PNG"));
            break;
        case Icon::Missing:
            break;
        }
        const ProbeRun run = runProbe(programFolder / "toolkit_probe", "window-icon", withoutDisplay());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, row.answer);
    }
}

using ToolkitTest = GuiTest;

TEST_F(ToolkitTest, ProgramFolderIsTheFolderOfTheRunningProgram)
{
    EXPECT_EQ(toolkit->programFolder(), probePath().parent_path());
}

TEST_F(ToolkitTest, RandomDrawsStayInRangeReachEveryValueAndRepeatForASeed)
{
    // The bound is inclusive: uniform(5) has six results, 0 to 5, so 600 draws give about 100 of
    // each.
    constexpr int n = 5;
    auto drawMany = [&](std::uint32_t seed) {
        // Seeding at the start of each series makes it depend on the seed alone, not on draws made
        // before.
        toolkit->seedRandom(seed);
        std::vector<int> draws;
        for (int draw = 0; draw < 600; ++draw)
            draws.push_back(toolkit->uniform(n));
        return draws;
    };
    const std::vector<int> first = drawMany(12345);
    EXPECT_EQ(drawMany(12345), first);
    EXPECT_NE(drawMany(54321), first);
    for (int value = 0; value <= n; ++value)
        EXPECT_NE(std::count(first.begin(), first.end(), value), 0) << value;
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](int draw) { return draw >= 0 && draw <= n; }));
    EXPECT_EQ(toolkit->uniform(0), 0);
}

// The program takes no arguments: Qt's own options given to it must change nothing (they used to
// mirror every window, change the look, or end the program with status 134), while Qt's
// environment variables still act.
TEST(ToolkitProbeTest, QtsOwnCommandLineOptionsChangeNothingButItsEnvironmentStillActs)
{
    const ProbeRun plain = runProbe(probePath(), "qt-settings", withoutDisplay());
    ASSERT_EQ(plain.exitCode, 0);
    // The answer reads platform, base style, direction. The default style may differ between
    // systems, so only both ends are checked here, and the whole line serves as the baseline
    // below.
    EXPECT_TRUE(plain.output.starts_with("offscreen ")) << plain.output;
    EXPECT_TRUE(plain.output.ends_with(" left-to-right")) << plain.output;

    // Taken up by Qt, -reverse would turn the direction and the unknown platform would end the
    // probe before it answered.
    const ProbeRun withOptions = runProbe(probePath(), "qt-settings", withoutDisplay(),
        { QStringLiteral("-reverse"), QStringLiteral("-style=windows"), QStringLiteral("-platform"),
            QStringLiteral("no-such-platform") });
    EXPECT_EQ(withOptions.exitCode, 0);
    EXPECT_EQ(withOptions.output, plain.output);

    QProcessEnvironment windowsStyle = withoutDisplay();
    windowsStyle.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("windows"));
    const ProbeRun fromEnvironment = runProbe(probePath(), "qt-settings", windowsStyle);
    EXPECT_EQ(fromEnvironment.exitCode, 0);
    EXPECT_EQ(fromEnvironment.output, "offscreen windows left-to-right");
}

} // namespace
} // namespace keldra::test
