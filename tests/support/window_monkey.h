#pragma once

#include "rules/dice.h"
#include "rules/game_state.h"
#include "screen/form1.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

class QWidget;
class QWindow;

namespace brinemark::testing {

// Where a monkey run finds its first window.
enum class MonkeyStart {
    NewGame,   // a new game in port
    LastPort,  // in port before the last "Конвой" of a campaign, which ends it
};

// What a monkey run did.
struct MonkeyFigures {
    int events = 0;  // every event sent, those into questions and menus included
    int leftClicks = 0;
    int rightClicks = 0;
    int wheels = 0;
    int keys = 0;
    int closeBoxes = 0;      // service logs closed by their close box
    int eventsInModals = 0;  // events sent while a question or a popup menu was open
    int questions = 0;       // Yes/No boxes shown
    int popups = 0;          // popup menus shown
    int serviceLogsOpened = 0;
    int windows = 0;           // main windows played, one campaign each
    int campaignsEnded = 0;    // campaigns that reached their rating
    int battleCycles = 0;      // search stages begun
    int maxConvoyCount = 0;    // the furthest convoy reached
    std::uint64_t digest = 0;  // of every event in words: equal runs send equal events
};

// The figures in words, for a run's report.
std::string FiguresText(const MonkeyFigures& figures);

/*
 * Random input to the real main window, as a careless player gives it: left clicks (now and
 * then a double click), right clicks and the wheel at random points of the main window and of the
 * service log while it is open, random keys (Return, Escape, Space, Tab, arrows, letters) to the
 * window that has the focus, and now and then the service log's close box. A question or a popup
 * menu that opens gets the same treatment until it closes, its buttons included, so the real
 * message boxes are answered by clicks and keys. A click first makes its window the active one, as
 * a window manager does. Everything comes from one seed: the same seed sends the same events and
 * plays the same campaign.
 *
 * It never clicks "Выход из игры" nor, once the campaign is over, "OK" in the service log (nor
 * presses their keys): those end the program by design. After every event it checks that the
 * program still runs, that the state lies in its declared ranges, that the window shows what
 * the state holds, and that a redraw changes no state and still shows it.
 */
class WindowMonkey : public QObject {
  public:
    explicit WindowMonkey(std::uint32_t seed);

    // Sets up the first main window after its start, before it is shown.
    using Preparation = std::function<void(screen::Form1&)>;

    // Plays `events` events. A campaign that is over gets a few hundred more events, then a new
    // main window takes its place (dice seeded from the seed and the window's number). Returns
    // the first finding, with the seed and the events that led to it; empty when none.
    std::string Play(int events, MonkeyStart start, const Preparation& prepare = {});

    const MonkeyFigures& figures() const { return figures_; }
    // The game state of the last main window when the run ended.
    const rules::GameState& lastState() const { return lastState_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unique_ptr<screen::Form1> NewWindow(MonkeyStart start, const Preparation& prepare);
    // One event from the top level, with the checks after it.
    void TopLevelEvent();
    // One event into the question or menu `window` while its own event loop runs.
    void NestedEvent(QWidget* window);
    // Sends one random event to the windows the player can reach now.
    void SendRandomEvent();
    bool SendClick(Qt::MouseButton button);
    bool SendWheel();
    bool SendKey();
    // The service log's close box; false when no log is open or a question or menu is.
    bool SendCloseBox();
    // Waits while a button pressed from the keyboard finishes its click on a timer.
    void Settle();
    void CheckAfterEvent();
    void Observe();

    QWidget* ChooseWindow();
    QPoint ChoosePoint(QWidget* window);
    bool bForbiddenClick(QWidget* receiver) const;
    bool bForbiddenKey(Qt::Key key, const QWindow* window, const QWidget* receiver) const;

    int Below(int n);
    void Record(std::string what);
    void Fail(const std::string& what);

    std::uint32_t seed_;
    std::mt19937 random_;
    rules::StandardRandom dice_{0};  // the dice of the current main window
    std::unique_ptr<screen::Form1> form_;
    rules::GameState lastState_;
    MonkeyFigures figures_;
    std::deque<std::string> recent_;  // the last events, in words
    std::string finding_;
    int baseLoopLevel_ = 0;      // the event-loop level of Play itself
    bool probing_ = false;       // inside the check for a quitting application
    int nestedInScope_ = 0;      // events sent into the question or menu open now
    int eventsAfterTheEnd_ = 0;  // events since the campaign ended
    bool bWasOver_ = false;
    int lastStage_ = 0;
};

}  // namespace brinemark::testing
