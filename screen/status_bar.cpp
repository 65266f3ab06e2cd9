/*
 * Builds a Qt status bar with one label per design, in the order given. Each label shows the
 * design's plain text, has a single border and is at least the design's width. Panels are numbered
 * from 1, and each numbered call goes through Panel, which checks the range before it reads the
 * vector.
 */
#include "screen/status_bar.h"

#include "screen/drawn_controls.h"

#include <QLabel>

#include <stdexcept>
#include <string>

namespace brinemark::screen {

PanelStatusBar::PanelStatusBar(QWidget* parent, const std::vector<PanelDesign>& panels)
    : QStatusBar(parent) {
    for (const PanelDesign& design : panels) {
        auto* panel = new BoardLabel(this);
        panel->setText(design.text);
        panel->setTextFormat(Qt::PlainText);
        panel->SetSingleBorder();
        panel->setMinimumWidth(design.width);
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        addWidget(panel);
        panels_.push_back(panel);
    }
}

QLabel* PanelStatusBar::Panel(int panel) const {
    if (panel < 1 || panel > PanelCount()) {
        throw std::out_of_range("status bar has no panel " + std::to_string(panel));
    }
    // Panel 3 is panels_[2]; the cast comes after the range check, so the index is never negative.
    return panels_[static_cast<std::size_t>(panel - 1)];
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
    Panel(panel)->setText(text);
}

QString PanelStatusBar::PanelText(int panel) const {
    return Panel(panel)->text();
}

}  // namespace brinemark::screen
