#pragma once

#include <QStatusBar>
#include <QString>

#include <vector>

class QLabel;

namespace brinemark::screen {

// A status bar of text panels numbered from 1, left to right. Each panel is at least its given
// width and grows to show its whole text.
class PanelStatusBar : public QStatusBar {
  public:
    struct PanelDesign {
        int width;  // pixels
        QString text;
    };

    PanelStatusBar(QWidget* parent, const std::vector<PanelDesign>& panels);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // Panel 1..PanelCount(); any other number throws std::out_of_range.
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    QLabel* Panel(int panel) const;

  private:
    std::vector<QLabel*> panels_;
};

}  // namespace brinemark::screen
