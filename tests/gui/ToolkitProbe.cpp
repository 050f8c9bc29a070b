// SPDX-License-Identifier: MIT
// A tiny program on the real toolkit, run by the gui tests where a test needs a fresh process: to be
// started through a symbolic link, or with an environment that must be in place before the first
// OpenAL call, or with arguments of its own. It prints one answer on stdout.
#include "app/Startup.h"
#include "toolkit/qt/QtToolkit.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Image format plugins loaded into this process, by their files mapped into its memory.
int loadedImagePlugins()
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        count += line.find("/imageformats/") != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    keldra::QtToolkit toolkit(argc, argv);
    const std::string_view question = argc > 1 ? argv[1] : "";
    if (question == "program-folder") {
        std::printf("%s\n", toolkit.programFolder().c_str());
        return 0;
    }
    if (question == "open-audio") {
        const keldra::Failure failure = toolkit.openAudio();
        std::printf("%s\n", failure.happened() ? ("failed: " + failure.reason).c_str() : "opened");
        return 0;
    }
    // The whole program, its message boxes answered by OK as soon as they show: what each said
    // on stdout, and the program's own exit status.
    if (question == "start-up") {
        QTimer dismisser;
        QObject::connect(&dismisser, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible())
                    continue;
                std::printf("box \"%s\": %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
                std::fflush(stdout);
                box->accept();
            }
        });
        dismisser.start(20);
        return keldra::runProgram(toolkit);
    }
    if (question == "user-data-folder") {
        std::printf("%s\n", toolkit.userDataFolder().c_str());
        return 0;
    }
    // The icon of an opened window: its size, or "none"; and how many image plugins that loaded.
    if (question == "window-icon") {
        toolkit.openWindow(
            keldra::WindowId::Surface, { 0, 0 }, { 640, 480 }, "probe", keldra::Visibility::Hidden);
        QSize size;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const QIcon icon = window->windowIcon();
            if (!icon.isNull() && !icon.availableSizes().isEmpty())
                size = icon.availableSizes().constFirst();
        }
        if (size.isValid())
            std::printf("%dx%d", size.width(), size.height());
        else
            std::printf("none");
        std::printf(" plugins %d\n", loadedImagePlugins());
        return 0;
    }
    if (question == "qt-settings") {
        // What Qt's own command-line options would change: the platform, the style the
        // application's style is based on and the direction of every layout.
        const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
        std::printf("%s %s %s\n", qPrintable(QGuiApplication::platformName()),
            style != nullptr ? qPrintable(style->baseStyle()->name()) : "no-proxy",
            QGuiApplication::isRightToLeft() ? "right-to-left" : "left-to-right");
        return 0;
    }
    std::fprintf(stderr,
        "usage: toolkit_probe program-folder|open-audio|start-up|user-data-folder|window-icon|qt-settings "
        "[argument...]\n");
    return 2;
}
