// SPDX-License-Identifier: MIT
// A tiny program on the real toolkit, run by the gui tests where a test needs a fresh process: to be
// started through a symbolic link, or with an environment that must be in place before the first
// OpenAL call, or with arguments of its own. It prints one answer on stdout.
#include "toolkit/qt/QtToolkit.h"

#include <QApplication>
#include <QProxyStyle>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    keldra::QtToolkit toolkit(argc, argv);
    const std::string_view question = argc > 1 ? argv[1] : "";
    if (question == "program-folder") {
        std::printf("%s\n", toolkit.programFolder().c_str());
        return 0;
    }
    if (question == "open-audio") {
        std::printf("%s\n", toolkit.openAudio() ? "opened" : "failed");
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
    std::fprintf(stderr, "usage: toolkit_probe program-folder|open-audio|qt-settings [argument...]\n");
    return 2;
}
