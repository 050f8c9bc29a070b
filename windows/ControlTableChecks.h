// SPDX-License-Identifier: MIT
#pragma once

#include "windows/ControlRow.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <variant>

namespace keldra {

// Checks that the compiler runs over each window's control table, so that a slip in a row fails the
// build instead of showing up as a wrong window.

// Creation order is ControlId order, which is also the keyboard order.
constexpr bool idsAscend(std::span<const ControlRow> rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (toInt(rows[i - 1].id) >= toInt(rows[i].id))
            return false;
    }
    return true;
}

// Each kind of control starts with the one kind of value it can hold; a combo box's starting
// selection lies inside its own list.
constexpr bool initialValueFits(const ControlRow& row)
{
    const bool hasItems = !row.captionOrItems.items.empty();
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::PushButton:
        return std::holds_alternative<std::monostate>(row.initial) && !hasItems;
    case ControlKind::ComboBox: {
        const auto* selection = std::get_if<InitialSelection>(&row.initial);
        return selection && selection->index >= 0
            && static_cast<std::size_t>(selection->index) < row.captionOrItems.items.size();
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return std::holds_alternative<CheckState>(row.initial) && !hasItems;
    case ControlKind::ResultField:
        return std::holds_alternative<InitialText>(row.initial) && !hasItems;
    case ControlKind::Picture:
        return std::holds_alternative<ImageId>(row.initial) && !hasItems;
    }
    return false;
}

constexpr bool initialValuesFit(std::span<const ControlRow> rows)
{
    for (const auto& row : rows) {
        if (!initialValueFits(row))
            return false;
    }
    return true;
}

constexpr bool containsControl(std::span<const ControlId> group, ControlId id)
{
    for (const auto member : group) {
        if (member == id)
            return true;
    }
    return false;
}

constexpr bool hasRow(std::span<const ControlRow> rows, ControlId id)
{
    for (const auto& row : rows) {
        if (row.id == id)
            return true;
    }
    return false;
}

// Every control of a mode group is a control of the window, and belongs to that one group only.
constexpr bool groupsAreDisjointParts(
    std::span<const ControlRow> rows, std::initializer_list<std::span<const ControlId>> groups)
{
    int memberships = 0;
    for (const auto& row : rows) {
        int groupsHolding = 0;
        for (const auto group : groups)
            groupsHolding += containsControl(group, row.id) ? 1 : 0;
        if (groupsHolding > 1)
            return false;
        memberships += groupsHolding;
    }
    int members = 0;
    for (const auto group : groups) {
        for (const auto id : group) {
            if (!hasRow(rows, id))
                return false;
            ++members;
        }
    }
    return members == memberships;
}

// The enabled column is the state of the window's starting mode: exactly the controls of the other
// modes' groups start disabled.
constexpr bool startsWithOnlyTheseDisabled(
    std::span<const ControlRow> rows, std::initializer_list<std::span<const ControlId>> disabledGroups)
{
    for (const auto& row : rows) {
        bool inDisabledGroup = false;
        for (const auto group : disabledGroups)
            inDisabledGroup = inDisabledGroup || containsControl(group, row.id);
        if (inDisabledGroup != (row.enablement == Enablement::Disabled))
            return false;
    }
    return true;
}

} // namespace keldra
