// SPDX-License-Identifier: MIT
// The toolkit's floor: the least a Qt Widgets program does to show one 640 x 480 window. The start-up
// time and peak memory of keldra are measured beside it, so what they add to Qt itself shows.
//
//     bench_floor_window [--text]
//
// With --text the window also shows one line of text, which makes Qt load the font configuration
// and a font, as any window with a caption must.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* label = new QLabel(QStringLiteral("ROLL THE ATTACK!"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
