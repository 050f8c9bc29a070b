// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/DiceEntry.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <optional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;

namespace keldra {

// Asks for the faces of the player's own dice: one field per die, each taking one face from 1 to 6.
// Typing the digits in order is enough ("5 2 4 1" and Enter): a face moves on to the next field,
// a space or a comma after a face does too, Backspace goes back. Any other key is refused in place
// with a message, and Enter with a field still empty names it. Escape or Cancel cancels.
class DiceDialog final : public QDialog {
public:
    // Beside the window `beside`, clear of the frames `taken` (the tool windows shown) where it can.
    DiceDialog(const DiceRequest&, QWidget* beside, std::span<const QRect> taken = {});

    // The faces, once accepted.
    std::optional<EnteredDice> entered() const;
    const std::vector<QLineEdit*>& fields() const { return m_fields; }
    // The message of the last refusal, empty when none stands.
    QString problem() const;

protected:
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    void place();
    // Takes what came into the field other than by a key, as if typed there.
    void takeText(std::size_t index);
    void tryAccept();
    void showProblem(const std::string&);
    std::vector<std::optional<int>> faces() const;

    DiceRequest m_request;
    QPointer<QWidget> m_beside;
    std::vector<QRect> m_taken;
    std::vector<QLineEdit*> m_fields;
    QLabel* m_problem = nullptr;
};

} // namespace keldra
