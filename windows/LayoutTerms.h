// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

namespace keldra::layout {

// Short words for the cells of the control tables, so that each row reads as one line of the layout.

inline constexpr Enablement enabled = Enablement::Enabled;
inline constexpr Enablement disabled = Enablement::Disabled;
inline constexpr CheckState checked = CheckState::Checked;
inline constexpr CheckState unchecked = CheckState::Unchecked;

// An empty face asks the toolkit for its default control font.
inline constexpr FontSpec defaultFont {};
inline constexpr FontSpec arialBlack8 { "Arial Black", 8 };
inline constexpr FontSpec arialBlack9 { "Arial Black", 9 };
inline constexpr FontSpec arialBlack12 { "Arial Black", 12 };
inline constexpr FontSpec arialBlack24 { "Arial Black", 24 };
inline constexpr FontSpec arialBlack36 { "Arial Black", 36 };
inline constexpr FontSpec timesNewRoman9 { "Times New Roman", 9 };
inline constexpr FontSpec timesNewRoman11 { "Times New Roman", 11 };

} // namespace keldra::layout
