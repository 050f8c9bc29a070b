// SPDX-License-Identifier: MIT
#include "windows/ControlTableBuilder.h"

#include "assets/AssetCatalogue.h"
#include "toolkit/UiToolkit.h"
#include "windows/ControlName.h"
#include "windows/ControlRow.h"

#include <string>
#include <variant>

namespace keldra {

namespace {

// Turns a window's table of rows into live controls: a first pass creates and fills them, a second
// sets their enabled state. Overloaded merges several lambdas into one callable, so std::visit
// runs the one that matches the kind of starting value a row holds.
template <typename... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

void setInitialValue(UiToolkit& toolkit, const ControlRow& row)
{
    std::visit(Overloaded {
                   [](std::monostate) {},
                   [&](InitialSelection selection) { toolkit.setComboSelection(row.id, selection.index); },
                   [&](CheckState state) { toolkit.setCheckState(row.id, state); },
                   [&](InitialText text) { toolkit.setText(row.id, text.text); },
                   [&](ImageId image) { toolkit.showPicture(row.id, image); },
               },
        row.initial);
}

// The dice of windows 2 and 3 show pictures that window 1's builder already loaded; loading only a
// control's own picture keeps every picture loaded exactly once.
bool showsOwnPicture(const ControlRow& row)
{
    const auto* image = std::get_if<ImageId>(&row.initial);
    // A row that starts with anything but a picture gives a null pointer and so false, which is
    // why buildControls can call std::get on the row after this test.
    return image && toInt(*image) == toInt(row.id);
}

const ControlName* findName(std::span<const ControlName> names, ControlId id)
{
    for (const auto& name : names) {
        if (name.control == id)
            return &name;
    }
    return nullptr;
}

// The part of the window, then the tooltip, which the description would otherwise have been.
std::string accessibleDescription(const ControlRow& row, const ControlName& name)
{
    std::string description(name.partOfWindow);
    if (!row.tooltip.empty())
        description.append(". ").append(row.tooltip);
    return description;
}

void setAccessibleName(UiToolkit& toolkit, std::span<const ControlRow> rows, const ControlRow& row,
    std::span<const ControlName> names)
{
    const ControlName* name = findName(names, row.id);
    // Labels, push buttons and pictures have no entry, by the rule in takesName, and are passed
    // over.
    if (!name)
        return;
    // Captions are taken from the table, not from live controls, because a label's row may come
    // after the control it names and not be created yet.
    toolkit.setAccessibleName(row.id, accessibleName(rows, *name));
    toolkit.setAccessibleDescription(row.id, accessibleDescription(row, *name));
}

} // namespace

void buildControls(UiToolkit& toolkit, const AssetCatalogue& assets, WindowId window,
    std::span<const ControlRow> rows, std::span<const ControlName> names)
{
    for (const auto& row : rows) {
        if (showsOwnPicture(row))
            assets.loadPicture(toolkit, std::get<ImageId>(row.initial));
        toolkit.createControl(window, toControlSpec(row));
        setInitialValue(toolkit, row);
        setAccessibleName(toolkit, rows, row, names);
    }
    // Enabled rows are set as well, since toControlSpec does not carry the enabled state into
    // creation.
    for (const auto& row : rows)
        toolkit.setEnabled(row.id, row.enablement);
}

} // namespace keldra
