// SPDX-License-Identifier: MIT
#pragma once

#include "windows/ControlName.h"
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

constexpr const ControlRow* findRow(std::span<const ControlRow> rows, ControlId id)
{
    for (const auto& row : rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// Inputs and result fields are given a name. A label is named by the text it shows, which a handler
// may rewrite; a push button by its caption, with its tooltip to describe it; a picture by what it
// shows. So none of these is given one.
constexpr bool takesName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::ResultField:
        return true;
    case ControlKind::Label:
    case ControlKind::PushButton:
    case ControlKind::Picture:
        return false;
    }
    return false;
}

constexpr bool isCaptionedLabel(std::span<const ControlRow> rows, ControlId id)
{
    const ControlRow* row = findRow(rows, id);
    return row && row->kind == ControlKind::Label && !row->captionOrItems.caption.empty();
}

constexpr bool nameFits(std::span<const ControlRow> rows, const ControlName& name)
{
    const ControlRow* row = findRow(rows, name.control);
    if (!row || name.partOfWindow.empty())
        return false;
    const bool oneCaption = name.captionsOf[1] == ControlId {};
    switch (row->kind) {
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return name.namedByOwnCaption() && oneCaption && !row->captionOrItems.caption.empty();
    case ControlKind::ComboBox:
        return isCaptionedLabel(rows, name.captionsOf[0]) && oneCaption;
    case ControlKind::ResultField:
        return isCaptionedLabel(rows, name.captionsOf[0])
            && (oneCaption || isCaptionedLabel(rows, name.captionsOf[1]));
    case ControlKind::Label:
    case ControlKind::PushButton:
    case ControlKind::Picture:
        return false;
    }
    return false;
}

// Every input and result field of the window has exactly one name, taken from captions of the
// window, and the list runs in ControlId order so that it reads beside the table.
constexpr bool everyInputIsNamed(std::span<const ControlRow> rows, std::span<const ControlName> names)
{
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (toInt(names[i - 1].control) >= toInt(names[i].control))
            return false;
    }
    for (const auto& name : names) {
        if (!nameFits(rows, name))
            return false;
    }
    for (const auto& row : rows) {
        bool named = false;
        for (const auto& name : names)
            named = named || name.control == row.id;
        if (named != takesName(row.kind))
            return false;
    }
    return true;
}

// Negative when the boxes overlap across.
constexpr int horizontalGap(const Rect& a, const Rect& b)
{
    const int left = a.x > b.x ? a.x : b.x;
    const int aRight = a.x + a.width;
    const int bRight = b.x + b.width;
    return left - (aRight < bRight ? aRight : bRight);
}

// A slip of a row in the naming list shows as a label that is nowhere near its control: one label
// sits on the control's line (tops at most 4 pixels apart) right beside it, two labels stand one
// above the other over it.
constexpr bool labelsSitByTheirControls(std::span<const ControlRow> rows, std::span<const ControlName> names)
{
    for (const auto& name : names) {
        if (name.namedByOwnCaption())
            continue;
        const ControlRow* control = findRow(rows, name.control);
        const ControlRow* first = findRow(rows, name.captionsOf[0]);
        if (!control || !first)
            return false;
        const Rect& box = control->rect;
        if (name.captionsOf[1] == ControlId {}) {
            const int rise = first->rect.y - box.y;
            const int gap = horizontalGap(first->rect, box);
            if (rise < -4 || rise > 4 || gap < -10 || gap > 10)
                return false;
            continue;
        }
        const ControlRow* second = findRow(rows, name.captionsOf[1]);
        if (!second || first->rect.y >= second->rect.y)
            return false;
        for (const ControlRow* label : { first, second }) {
            if (label->rect.y + label->rect.height > box.y + 2 || horizontalGap(label->rect, box) >= 0)
                return false;
        }
    }
    return true;
}

} // namespace keldra
