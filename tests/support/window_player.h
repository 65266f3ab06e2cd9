#pragma once

#include "screen/form1.h"
#include "screen/user_prompts.h"
#include "tests/support/board_sight.h"
#include "tests/support/campaign_player.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

namespace brinemark::testing {

// What the main window shows a player, read from its controls: the stage label, the command
// buttons shown and enabled (known by their captions), the green weapon button, the counters
// where they stand on the board, the names in the ship table.
BoardSight ReadWindowSight(screen::Form1& form);

// The window's questions answered by a campaign player; errors kept instead of shown.
class PlayerPrompts : public screen::UserPrompts {
  public:
    explicit PlayerPrompts(CampaignPlayer& player) : player_(&player) {}

    int questions = 0;
    QStringList errors;

    bool AskYesNo(const QString& title, const QString& text) override;
    void ShowError(const QString& text) override;

  private:
    CampaignPlayer* player_;
};

// A point of the window where `control` itself takes a click (where nothing covers it): its
// centre if it can, else the first such point of a grid over it; nothing when it is covered
// everywhere.
std::optional<QPoint> ClickablePoint(QWidget& window, const QWidget* control);

// Clicks `control` at a point of the window where it takes the click, as the mouse would.
// Empty when it did, else what went wrong.
std::string ClickAtItsPlace(QWidget& window, const QWidget* control);

// Carries out an action by clicking the real window where a player would: the button by its
// caption, the counter or station where it stands, the table row. A press of "Журнал" opens
// the service log and closes it again with its "OK". Empty when done, else what went wrong.
std::string PerformByClicks(screen::Form1& form, const Action& action);

}  // namespace brinemark::testing
