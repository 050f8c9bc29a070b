// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

namespace keldra {

// One column of the layout tables: a caption for most controls, the item list for a combo box.
struct CaptionOrItems {
    constexpr CaptionOrItems() = default;
    constexpr CaptionOrItems(const char* text)
        : caption(text)
    {
    }
    constexpr CaptionOrItems(std::span<const std::string_view> list)
        : items(list)
    {
    }
    template <std::size_t N>
    constexpr CaptionOrItems(const std::array<std::string_view, N>& list)
        : items(list)
    {
    }

    std::string_view caption;
    std::span<const std::string_view> items;
};

struct InitialSelection {
    int index = 0;
};

struct InitialText {
    std::string_view text;
};

// What a control shows right after it is created: nothing to set (labels, push buttons), a combo
// box's selection, a check mark, a result field's text, or a picture.
using InitialValue = std::variant<std::monostate, InitialSelection, CheckState, InitialText, ImageId>;

constexpr InitialSelection selected(int index) { return InitialSelection { index }; }
constexpr InitialText text(std::string_view value) { return InitialText { value }; }

// One row of a window's control table, columns in the order a reviewer checks them against the
// layout.
struct ControlRow {
    ControlId id {};
    ControlKind kind = ControlKind::Label;
    Rect rect;
    CaptionOrItems captionOrItems;
    InitialValue initial;
    Enablement enablement = Enablement::Enabled;
    FontSpec font;
    std::string_view tooltip;
};

constexpr ControlSpec toControlSpec(const ControlRow& row)
{
    return ControlSpec { row.id, row.kind, row.rect, row.captionOrItems.caption, row.captionOrItems.items,
        row.font, row.tooltip };
}

} // namespace keldra
