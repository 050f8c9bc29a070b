// SPDX-License-Identifier: MIT
#include "windows/ControlTableBuilder.h"

#include "assets/AssetCatalogue.h"
#include "toolkit/UiToolkit.h"
#include "windows/ControlRow.h"

#include <variant>

namespace keldra {

namespace {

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
    return image && toInt(*image) == toInt(row.id);
}

} // namespace

void buildControls(
    UiToolkit& toolkit, const AssetCatalogue& assets, WindowId window, std::span<const ControlRow> rows)
{
    for (const auto& row : rows) {
        if (showsOwnPicture(row))
            assets.loadPicture(toolkit, std::get<ImageId>(row.initial));
        toolkit.createControl(window, toControlSpec(row));
        setInitialValue(toolkit, row);
    }
    for (const auto& row : rows)
        toolkit.setEnabled(row.id, row.enablement);
}

} // namespace keldra
