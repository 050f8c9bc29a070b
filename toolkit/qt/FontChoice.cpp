// SPDX-License-Identifier: MIT
#include "toolkit/qt/FontChoice.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace keldra {

namespace {

struct FontFallback {
    std::string_view face;
    std::string_view family;
    QFont::Weight weight = QFont::Normal;
};

// Tried in order after the face itself. "Arial Black" is a heavy face even at normal weight,
// so its stand-ins are bold; Liberation comes first for its Arial and Times metrics, which keep
// captions inside boxes laid out for those faces.
constexpr std::array fontFallbacks {
    FontFallback { "Arial Black", "Liberation Sans", QFont::Bold },
    FontFallback { "Arial Black", "DejaVu Sans", QFont::Bold },
    FontFallback { "Arial Black", "Nimbus Sans", QFont::Bold },
    FontFallback { "Times New Roman", "Liberation Serif", QFont::Normal },
    FontFallback { "Times New Roman", "Nimbus Roman", QFont::Normal },
    FontFallback { "Times New Roman", "DejaVu Serif", QFont::Normal },
    FontFallback { "Arial", "Liberation Sans", QFont::Normal },
    FontFallback { "Arial", "DejaVu Sans", QFont::Normal },
};

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The control layouts are in pixels measured with fonts at 96 dots per inch, so a point is 96/72
// pixels here whatever the screen reports (Xvfb says 100, some desktops 120): text then fills its
// box as it was laid out. Rounded to the nearest pixel.
void setSize(QFont& font, int points)
{
    if (points > 0)
        font.setPixelSize((points * 96 + 36) / 72);
}

// A face as the font system can draw it: the family and weight that stand for it.
struct FaceChoice {
    QString family;
    QFont::Weight weight = QFont::Normal;
};

// True only if the font system really has the family. Asked for a missing one by name, it quietly
// answers with some other face, and finding out which means resolving aliases and loading a face
// at a size nothing uses; the list of installed families answers without either. A family that
// more than one foundry makes is listed with the foundry in brackets after it.
bool isInstalled(const QString& family)
{
    static const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&family](const QString& listed) {
        QStringView name(listed);
        if (const qsizetype foundry = name.indexOf(QLatin1String(" ["), 0); foundry >= 0)
            name = name.left(foundry);
        return name.compare(family, Qt::CaseInsensitive) == 0;
    });
}

std::optional<FaceChoice> installedFace(std::string_view family, QFont::Weight weight)
{
    QString familyName = toQString(family);
    if (!isInstalled(familyName))
        return std::nullopt;
    return FaceChoice { std::move(familyName), weight };
}

QFont fontOf(const FaceChoice& face, int points)
{
    QFont font(face.family);
    font.setWeight(face.weight);
    setSize(font, points);
    return font;
}

constexpr int defaultControlPoints = 8;

// Empty when neither the face nor any stand-in is installed.
std::optional<FaceChoice> lookUpFace(std::string_view face)
{
    if (auto exact = installedFace(face, QFont::Normal))
        return exact;
    for (const FontFallback& fallback : fontFallbacks) {
        if (fallback.face != face)
            continue;
        if (auto standIn = installedFace(fallback.family, fallback.weight))
            return standIn;
    }
    return std::nullopt;
}

} // namespace

QFont defaultControlFont()
{
    for (auto family : { "Liberation Sans", "Arimo", "DejaVu Sans" }) {
        if (auto face = installedFace(family, QFont::Normal))
            return fontOf(*face, defaultControlPoints);
    }
    QFont font = QApplication::font();
    setSize(font, defaultControlPoints);
    return font;
}

QFont chooseFont(const FontSpec& request)
{
    if (request.face.empty())
        return QApplication::font();
    // Each lookup runs the font system's substitution; the windows ask for a handful of faces, each
    // in several sizes, over and over while they are built, so each face's answer is kept for the run.
    static std::map<std::string, std::optional<FaceChoice>, std::less<>> chosen;
    auto found = chosen.find(request.face);
    if (found == chosen.end())
        found = chosen.emplace(std::string(request.face), lookUpFace(request.face)).first;
    if (found->second)
        return fontOf(*found->second, request.points);
    QFont font = QApplication::font();
    setSize(font, request.points);
    return font;
}

} // namespace keldra
