// SPDX-License-Identifier: MIT
#include "toolkit/qt/DiceDialog.h"

#include "toolkit/qt/ToolWindowFrame.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace keldra {

namespace {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

} // namespace

DiceDialog::DiceDialog(const DiceRequest& request, QWidget* beside, std::span<const QRect> taken)
    : QDialog(beside)
    , m_request(request)
    , m_beside(beside)
    , m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("diceDialog"));
    setWindowTitle(toQString(request.title));
    setModal(true);
    auto* form = new QFormLayout;
    for (const std::string& label : request.labels) {
        auto* field = new QLineEdit(this);
        // No length limit nor validator: either would cut a pasted text short unseen. Whatever comes
        // in other than a key (a paste, a drop, an input method, the accessibility bus) is taken as
        // typed, and what can't go in is said.
        const std::size_t index = m_fields.size();
        QObject::connect(field, &QLineEdit::textChanged, this, [this, index] { takeText(index); });
        field->setAccessibleName(toQString(label));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 4 + 12);
        field->installEventFilter(this);
        form->addRow(toQString(label), field);
        m_fields.push_back(field);
    }
    m_problem->setObjectName(QStringLiteral("diceProblem"));
    m_problem->setWordWrap(true);
    // A refusal reads on one line where the screen allows: as wide as the longest one can be.
    int widest = 0;
    for (const std::string& label : request.labels)
        widest = std::max(
            widest, m_problem->fontMetrics().horizontalAdvance(toQString(refusedKeyText(label, U'W'))));
    m_problem->setMinimumWidth(
        std::min(widest, m_problem->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 70));
    // Its line is kept while no refusal stands, so that the dialog never grows when one appears.
    QSizePolicy keptWhenHidden = m_problem->sizePolicy();
    keptWhenHidden.setRetainSizeWhenHidden(true);
    m_problem->setSizePolicy(keptWhenHidden);
    m_problem->setMinimumHeight(m_problem->fontMetrics().lineSpacing());
    m_problem->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter is the fields' own: it takes the entry or says what is missing.
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &DiceDialog::tryAccept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    if (!m_fields.empty())
        m_fields.front()->setFocus();
    // Wide enough for its title beside the title bar's buttons, which a window manager would cut; its
    // title font is unknown here, and is often bold.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    setMinimumWidth(titleMetrics.horizontalAdvance(windowTitle()) + 4 * titleMetrics.height()
        + style()->pixelMetric(QStyle::PM_LayoutLeftMargin)
        + style()->pixelMetric(QStyle::PM_LayoutRightMargin));
    adjustSize();
    // A refusal of two lines makes it taller, and a window manager adds its frame once it is shown:
    // it stays whole on the screen, over none of the tool windows.
    m_taken.assign(taken.begin(), taken.end());
    place();
    keepPlaced(*this, [this] { place(); });
}

void DiceDialog::place()
{
    if (m_beside)
        placeBeside(*this, *m_beside, m_taken, size(), size(), FrameSizing::KeepSize);
    else
        keepOnScreen(*this);
}

std::vector<std::optional<int>> DiceDialog::faces() const
{
    std::vector<std::optional<int>> faces;
    for (const QLineEdit* field : m_fields) {
        const QString text = field->text();
        faces.push_back(text.size() == 1 ? faceOfKey(text.front().unicode()) : std::nullopt);
    }
    return faces;
}

std::optional<EnteredDice> DiceDialog::entered() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    EnteredDice dice;
    for (const std::optional<int>& face : faces())
        dice.faces.push_back(face.value_or(0));
    return dice;
}

QString DiceDialog::problem() const { return m_problem->isVisible() ? m_problem->text() : QString(); }

void DiceDialog::showProblem(const std::string& text)
{
    m_problem->setText(toQString(text));
    m_problem->setVisible(!text.empty());
    if (!text.empty())
        m_problem->setAccessibleName(toQString(text));
}

void DiceDialog::takeText(std::size_t index)
{
    QLineEdit* field = m_fields[index];
    const QString text = field->text();
    if (text.isEmpty() || (text.size() == 1 && faceOfKey(text.front().unicode())))
        return;
    const std::u32string typed(text.toStdU32String());
    const PastedDice pasted = pastedDice(m_request, index, typed);
    field->clear();
    for (std::size_t k = 0; k < pasted.faces.size(); ++k)
        m_fields[index + k]->setText(QString::number(pasted.faces[k]));
    showProblem(pasted.dropped);
    const std::size_t next = index + pasted.faces.size();
    if (next < m_fields.size() && pasted.dropped.empty()) {
        m_fields[next]->setFocus();
        m_fields[next]->selectAll();
    }
}

void DiceDialog::tryAccept()
{
    const std::vector<std::optional<int>> entered = faces();
    const std::string missing = missingDieText(m_request, entered);
    if (missing.empty()) {
        accept();
        return;
    }
    showProblem(missing);
    for (std::size_t index = 0; index < entered.size(); ++index) {
        if (!entered[index]) {
            m_fields[index]->setFocus();
            break;
        }
    }
}

bool DiceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto found = std::find(m_fields.begin(), m_fields.end(), watched);
    if (found == m_fields.end())
        return QDialog::eventFilter(watched, event);
    const auto index = static_cast<std::size_t>(found - m_fields.begin());
    QLineEdit* field = *found;
    auto* key = static_cast<QKeyEvent*>(event);
    auto focusField = [this](std::size_t at) {
        if (at < m_fields.size()) {
            m_fields[at]->setFocus();
            m_fields[at]->selectAll();
        }
    };
    // A paste is the field's own, and whatever it brings is taken by takeText.
    if (key->matches(QKeySequence::Paste))
        return QDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tryAccept();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return QDialog::eventFilter(watched, event);
    case Qt::Key_Backspace:
        if (field->text().isEmpty() && index > 0) {
            m_fields[index - 1]->clear();
            focusField(index - 1);
        } else {
            field->clear();
        }
        return true;
    case Qt::Key_Space:
    case Qt::Key_Comma:
        // The gap after a face that has already moved on is no key of the next field.
        if (!field->text().isEmpty())
            focusField(index + 1);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint())
        return QDialog::eventFilter(watched, event);
    const char32_t typed = text.toUcs4().value(0);
    if (const std::optional<int> face = faceOfKey(typed)) {
        field->setText(QString::number(*face));
        showProblem({});
        focusField(index + 1);
        return true;
    }
    showProblem(refusedKeyText(m_request.labels[index], typed));
    return true;
}

} // namespace keldra
