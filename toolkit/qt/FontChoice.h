// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <QFont>

namespace keldra {

// The font of a control: the named face at its point size (at 96 dots per inch) and normal weight. A face
// that is not installed is replaced by a near match of the same build; an empty face, or one with no match,
// gives the platform's default user-interface font (at the given size, if one is given).
QFont chooseFont(const FontSpec&);

// The font of every control created without a face. The layouts leave such captions room for a
// classic 8-point dialog font, so the default is an Arial-metric sans at 8 points rather than
// the desktop's (usually larger) font, which would clip "Poor Weather?" and "Average".
QFont defaultControlFont();

} // namespace keldra
