// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <map>
#include <memory>

class QButtonGroup;
class QPixmap;
class QString;
class QWidget;

namespace keldra {

class EventQueue;
class ToolkitWindow;

// Every control of every window by its ControlId: creates the widgets, feeds their user actions
// into the event queue, and reads and sets their state without raising events. Operations on an
// unknown id, or on a control of the wrong kind, do nothing.
class ControlSet {
public:
    explicit ControlSet(EventQueue&);
    ~ControlSet();
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    void create(ToolkitWindow&, const ControlSpec&);
    // Drops the controls of a window whose widgets are about to go with it.
    void forgetWindow(WindowId);

    void setEnabled(ControlId, Enablement);
    void setText(ControlId, std::string_view);
    int comboSelection(ControlId) const;
    void setComboSelection(ControlId, int index);
    void clearComboItems(ControlId);
    void insertComboItem(ControlId, int index, std::string_view text);
    CheckState checkState(ControlId) const;
    void setCheckState(ControlId, CheckState);
    // Shows the picture at its own size, with the words for what it shows as the control's
    // accessible name and description.
    void showPicture(ControlId, const QPixmap&, const QString& description);
    void setAccessibleName(ControlId, std::string_view);
    void setAccessibleDescription(ControlId, std::string_view);

private:
    struct Control {
        ControlKind kind = ControlKind::Label;
        WindowId window {};
        QWidget* widget = nullptr;
    };

    QWidget* makeWidget(ToolkitWindow&, const ControlSpec&);
    QButtonGroup* optionGroupFor(ToolkitWindow&);
    const Control* find(ControlId) const;
    template <typename Widget> Widget* widgetAs(ControlId, ControlKind) const;

    EventQueue& m_events;
    std::map<ControlId, Control> m_controls;
    // The group of the option button created last, while nothing else has been created after it
    // in that window; a new option button joins it.
    std::map<WindowId, QButtonGroup*> m_openOptionGroups;
};

} // namespace keldra
