// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/OddsFigures.h"

#include <QLabel>

namespace keldra {

// A line under the odds panel's bars ("Submarine detected: 83.3 %"), lined up with the bars'
// names; the rolled one in bold with the bars' marker. A screen reader reads its spoken text, and
// "Rolled" for the marked one.
class OddsLineLabel final : public QLabel {
public:
    explicit OddsLineLabel(QWidget* parent);

    void setLine(const OddsLine&);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    OddsLine m_line;
};

} // namespace keldra
