// SPDX-License-Identifier: MIT
#include "toolkit/qt/FontChoice.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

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

// The font only if the font system really has the family: asked for a missing one, it quietly
// answers with some other face.
std::optional<QFont> installedFont(std::string_view family, int points, QFont::Weight weight)
{
    const QString familyName = toQString(family);
    if (!QFontDatabase::hasFamily(familyName))
        return std::nullopt;
    QFont font(familyName);
    font.setWeight(weight);
    setSize(font, points);
    if (QFontInfo(font).family().compare(familyName, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return font;
}

constexpr int defaultControlPoints = 8;

QFont lookUpFont(const FontSpec& request)
{
    if (auto exact = installedFont(request.face, request.points, QFont::Normal))
        return *exact;
    for (const FontFallback& fallback : fontFallbacks) {
        if (fallback.face != request.face)
            continue;
        if (auto standIn = installedFont(fallback.family, request.points, fallback.weight))
            return *standIn;
    }
    QFont font = QApplication::font();
    setSize(font, request.points);
    return font;
}

} // namespace

QFont defaultControlFont()
{
    for (auto family : { "Liberation Sans", "Arimo", "DejaVu Sans" }) {
        if (auto font = installedFont(family, defaultControlPoints, QFont::Normal))
            return *font;
    }
    QFont font = QApplication::font();
    setSize(font, defaultControlPoints);
    return font;
}

QFont chooseFont(const FontSpec& request)
{
    if (request.face.empty())
        return QApplication::font();
    // Each lookup runs the font system's substitution; the windows ask for a handful of faces over
    // and over while they are built, so each answer is kept for the run.
    static std::map<std::pair<std::string, int>, QFont> chosen;
    const auto key = std::pair { std::string(request.face), request.points };
    if (auto found = chosen.find(key); found != chosen.end())
        return found->second;
    return chosen.emplace(key, lookUpFont(request)).first->second;
}

} // namespace keldra
