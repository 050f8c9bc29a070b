// SPDX-License-Identifier: MIT
#include "toolkit/qt/ControlSet.h"

#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/FontChoice.h"
#include "toolkit/qt/ToolkitWindow.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace keldra {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool takesFocus(ControlKind kind)
{
    switch (kind) {
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::PushButton:
    case ControlKind::ResultField:
        return true;
    case ControlKind::Label:
    case ControlKind::Picture:
        return false;
    }
    return false;
}

// A combo box whose list is built when it first opens, not with the box: most lists are never
// opened, and each built list is a frame, a view and two scroll bars. The height it was given is
// that with the list open; the box takes the style's natural height and what is left of the given
// height below it bounds the list.
class ComboBox final : public QComboBox {
public:
    ComboBox(ToolkitWindow& window, int openHeight)
        : QComboBox(&window)
        , m_window(window)
        , m_openHeight(openHeight)
    {
    }

    void showPopup() override
    {
        QAbstractItemView* list = view();
        const int closedHeight = height();
        const int rowHeight = std::max(1, count() > 0 ? list->sizeHintForRow(0) : fontMetrics().height());
        setMaxVisibleItems(std::max(1, (m_openHeight - closedHeight) / rowHeight));
        // An open list has the keyboard to itself; the window watches it for Alt+F4. Installed
        // after the list's own filter, so seen before it.
        if (!m_listWatched) {
            list->installEventFilter(&m_window);
            m_listWatched = true;
        }
        QComboBox::showPopup();
    }

private:
    ToolkitWindow& m_window;
    int m_openHeight;
    bool m_listWatched = false;
};

// Qt selects the first item put into an empty list; the contract keeps "no selection" until the
// program sets one.
void insertKeepingSelection(QComboBox& comboBox, int index, const QString& text)
{
    const bool hadSelection = comboBox.currentIndex() >= 0;
    comboBox.insertItem(index, text);
    if (!hadSelection)
        comboBox.setCurrentIndex(-1);
}

// A label box of one line can't show a wrapped second line; the stand-in faces run a little wider
// than the faces the boxes were measured for, and wrapping would move a heading's last word out
// of sight where clipping at the right loses only trailing underscores.
bool holdsTwoLines(const QLabel& label, const Rect& rect)
{
    return rect.height >= 2 * label.fontMetrics().lineSpacing();
}

// A headline is a title between runs of underscores, which only fill its box. Where the box is too
// narrow for all of them, underscores go, from the longer run first, so that the title is never cut.
// Dropping one more underscore never widens the text, so the fewest that make it fit are found by
// halving, each guess measured once.
QString fittedToBox(const QLabel& label, const QString& text)
{
    const QFontMetricsF metrics(label.font(), &label);
    const qreal room = label.contentsRect().width();
    // The text once `drops` underscores have gone, at most as many as its outer runs hold.
    auto afterDropping = [&text](qsizetype drops) {
        qsizetype first = 0;
        qsizetype last = text.size();
        for (qsizetype drop = 0; drop < drops; ++drop) {
            qsizetype leadingRun = 0;
            while (first + leadingRun < last && text[first + leadingRun] == u'_')
                ++leadingRun;
            qsizetype trailingRun = 0;
            while (last - trailingRun > first + leadingRun && text[last - 1 - trailingRun] == u'_')
                ++trailingRun;
            // Of two equal runs the trailing one goes first, so that the title keeps its place.
            if (trailingRun >= leadingRun)
                --last;
            else
                ++first;
        }
        return text.mid(first, last - first);
    };
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    qsizetype leading = 0;
    while (leading < text.size() && text[leading] == u'_')
        ++leading;
    qsizetype trailing = 0;
    while (text.size() - trailing > leading && text[text.size() - 1 - trailing] == u'_')
        ++trailing;
    // Too wide with none dropped; with both runs gone it is as narrow as it gets, fitting or not.
    qsizetype tooFew = 0;
    qsizetype enough = leading + trailing;
    while (enough - tooFew > 1) {
        const qsizetype guess = tooFew + (enough - tooFew) / 2;
        if (metrics.horizontalAdvance(afterDropping(guess)) <= room)
            enough = guess;
        else
            tooFew = guess;
    }
    return afterDropping(enough);
}

void setLabelText(QLabel& label, const QString& text)
{
    label.setText(label.wordWrap() ? text : fittedToBox(label, text));
}

} // namespace

ControlSet::ControlSet(EventQueue& events)
    : m_events(events)
{
}

ControlSet::~ControlSet() = default;

void ControlSet::create(ToolkitWindow& window, const ControlSpec& controlSpec)
{
    // Numbers are unique over the program; a second control under one would be unreachable.
    if (m_controls.contains(controlSpec.id))
        return;
    QWidget* widget = makeWidget(window, controlSpec);
    widget->setObjectName(QStringLiteral("control%1").arg(toInt(controlSpec.id)));
    // The font comes first: a combo box's natural height depends on it. Without a face the control
    // keeps the font Qt gives its kind.
    if (!controlSpec.font.face.empty())
        widget->setFont(chooseFont(controlSpec.font));
    if (!controlSpec.tooltip.empty())
        widget->setToolTip(toQString(controlSpec.tooltip));
    if (auto* comboBox = qobject_cast<QComboBox*>(widget))
        comboBox->setGeometry(controlSpec.rect.x, controlSpec.rect.y, controlSpec.rect.width,
            comboBox->minimumSizeHint().height());
    else
        widget->setGeometry(
            controlSpec.rect.x, controlSpec.rect.y, controlSpec.rect.width, controlSpec.rect.height);
    if (auto* label = qobject_cast<QLabel*>(widget);
        label != nullptr && controlSpec.kind == ControlKind::Label) {
        label->setWordWrap(holdsTwoLines(*label, controlSpec.rect));
        setLabelText(*label, toQString(controlSpec.caption));
    }
    widget->setFocusPolicy(takesFocus(controlSpec.kind) ? Qt::StrongFocus : Qt::NoFocus);
    if (takesFocus(controlSpec.kind))
        window.addTabStop(widget);
    if (window.isVisible())
        widget->show();
    m_controls[controlSpec.id] = Control { controlSpec.kind, window.id(), widget };
}

QWidget* ControlSet::makeWidget(ToolkitWindow& window, const ControlSpec& controlSpec)
{
    const ControlId id = controlSpec.id;
    const Event event { Event::Kind::Control, id, window.id() };
    EventQueue& events = m_events;
    const QString caption = toQString(controlSpec.caption);
    if (controlSpec.kind != ControlKind::OptionButton)
        m_openOptionGroups.erase(window.id());

    switch (controlSpec.kind) {
    case ControlKind::Label: {
        // The caption is set once the label has its font and box, which decide how much of it fits.
        auto* label = new QLabel(&window);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::ComboBox: {
        auto* comboBox = new ComboBox(window, controlSpec.rect.height);
        comboBox->setEditable(false);
        // Its width comes from the layout. With a minimum content length the minimum size hint,
        // unlike the size hint, does not measure every item, and its height is the same.
        comboBox->setMinimumContentsLength(1);
        for (std::string_view item : controlSpec.items)
            insertKeepingSelection(*comboBox, comboBox->count(), toQString(item));
        // activated, unlike currentIndexChanged, comes only from the user.
        QObject::connect(comboBox, &QComboBox::activated, comboBox, [&events, event] { events.push(event); });
        return comboBox;
    }
    case ControlKind::CheckBox: {
        auto* checkBox = new QCheckBox(caption, &window);
        QObject::connect(
            checkBox, &QAbstractButton::clicked, checkBox, [&events, event] { events.push(event); });
        return checkBox;
    }
    case ControlKind::OptionButton: {
        auto* optionButton = new QRadioButton(caption, &window);
        // The group decides which buttons exclude one another: a button in a group ignores its
        // auto-exclusive flag, which stays set because assistive technology reads it to tell an
        // option button (a radio button) from a check box.
        optionGroupFor(window)->addButton(optionButton);
        QObject::connect(
            optionButton, &QAbstractButton::clicked, optionButton, [&events, event] { events.push(event); });
        return optionButton;
    }
    case ControlKind::PushButton: {
        auto* pushButton = new QPushButton(caption, &window);
        pushButton->setAutoDefault(false);
        QObject::connect(
            pushButton, &QAbstractButton::clicked, pushButton, [&events, event] { events.push(event); });
        return pushButton;
    }
    case ControlKind::ResultField: {
        auto* field = new QLineEdit(caption, &window);
        field->setReadOnly(true);
        field->setFrame(true);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return field;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(&window);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    }
    return new QWidget(&window);
}

QButtonGroup* ControlSet::optionGroupFor(ToolkitWindow& window)
{
    QButtonGroup*& group = m_openOptionGroups[window.id()];
    if (group == nullptr) {
        group = new QButtonGroup(&window);
        group->setExclusive(true);
    }
    return group;
}

void ControlSet::forgetWindow(WindowId window)
{
    std::erase_if(m_controls, [window](const auto& entry) { return entry.second.window == window; });
    m_openOptionGroups.erase(window);
}

const ControlSet::Control* ControlSet::find(ControlId id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? &found->second : nullptr;
}

template <typename Widget> Widget* ControlSet::widgetAs(ControlId id, ControlKind kind) const
{
    const Control* control = find(id);
    if (control == nullptr || control->kind != kind)
        return nullptr;
    return static_cast<Widget*>(control->widget);
}

void ControlSet::setEnabled(ControlId id, Enablement enablement)
{
    if (const Control* control = find(id))
        control->widget->setEnabled(enablement == Enablement::Enabled);
}

void ControlSet::setText(ControlId id, std::string_view text)
{
    const Control* control = find(id);
    if (control == nullptr)
        return;
    const QString qtext = toQString(text);
    switch (control->kind) {
    case ControlKind::Label:
        setLabelText(*static_cast<QLabel*>(control->widget), qtext);
        return;
    case ControlKind::ResultField:
        static_cast<QLineEdit*>(control->widget)->setText(qtext);
        // Left-aligned means the start of the text shows, whatever the last cursor position was.
        static_cast<QLineEdit*>(control->widget)->setCursorPosition(0);
        return;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::PushButton:
        static_cast<QAbstractButton*>(control->widget)->setText(qtext);
        return;
    case ControlKind::ComboBox:
    case ControlKind::Picture:
        return;
    }
}

int ControlSet::comboSelection(ControlId id) const
{
    const auto* comboBox = widgetAs<QComboBox>(id, ControlKind::ComboBox);
    return comboBox != nullptr ? comboBox->currentIndex() : -1;
}

void ControlSet::setComboSelection(ControlId id, int index)
{
    auto* comboBox = widgetAs<QComboBox>(id, ControlKind::ComboBox);
    if (comboBox == nullptr)
        return;
    comboBox->setCurrentIndex(index >= 0 && index < comboBox->count() ? index : -1);
}

void ControlSet::clearComboItems(ControlId id)
{
    if (auto* comboBox = widgetAs<QComboBox>(id, ControlKind::ComboBox))
        comboBox->clear();
}

void ControlSet::insertComboItem(ControlId id, int index, std::string_view text)
{
    auto* comboBox = widgetAs<QComboBox>(id, ControlKind::ComboBox);
    if (comboBox == nullptr)
        return;
    const int position = index >= 0 && index <= comboBox->count() ? index : comboBox->count();
    insertKeepingSelection(*comboBox, position, toQString(text));
}

CheckState ControlSet::checkState(ControlId id) const
{
    const Control* control = find(id);
    if (control == nullptr
        || (control->kind != ControlKind::CheckBox && control->kind != ControlKind::OptionButton))
        return CheckState::Unchecked;
    return static_cast<QAbstractButton*>(control->widget)->isChecked() ? CheckState::Checked
                                                                       : CheckState::Unchecked;
}

void ControlSet::setCheckState(ControlId id, CheckState state)
{
    const Control* control = find(id);
    if (control == nullptr
        || (control->kind != ControlKind::CheckBox && control->kind != ControlKind::OptionButton))
        return;
    auto* button = static_cast<QAbstractButton*>(control->widget);
    const bool checked = state == CheckState::Checked;
    QButtonGroup* group = button->group();
    // An exclusive group refuses to clear its checked button; the program may clear it anyway.
    if (!checked && group != nullptr && group->exclusive()) {
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

void ControlSet::showPicture(ControlId id, const QPixmap& pixmap, const QString& description)
{
    auto* picture = widgetAs<QLabel>(id, ControlKind::Picture);
    if (picture == nullptr)
        return;
    picture->setPixmap(pixmap);
    // At the picture's own size from the control's corner, whatever size the control was given.
    picture->resize(pixmap.deviceIndependentSize().toSize());
    // A picture takes no focus, so a screen reader finds it by reading the window: the name is
    // what it reads out.
    picture->setAccessibleName(description);
    picture->setAccessibleDescription(description);
}

void ControlSet::setAccessibleName(ControlId id, std::string_view name)
{
    if (const Control* control = find(id))
        control->widget->setAccessibleName(toQString(name));
}

void ControlSet::setAccessibleDescription(ControlId id, std::string_view description)
{
    if (const Control* control = find(id))
        control->widget->setAccessibleDescription(toQString(description));
}

} // namespace keldra
