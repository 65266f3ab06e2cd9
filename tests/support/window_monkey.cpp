#include "tests/support/window_monkey.h"

#include "screen/service_log.h"
#include "tests/support/board_sight.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"
#include "tests/support/state_ranges.h"
#include "tests/support/window_player.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <cstdio>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace brinemark::testing {

namespace {

constexpr int kEventsAfterTheEnd = 300;  // then a new campaign in a new window
constexpr std::size_t kRecentShown = 25;
constexpr int kEventsInOneModal = 400;  // a question or menu still open after this is stuck
constexpr int kTries = 100;             // draws for an event that is not forbidden
constexpr int kSettleWaits = 100;
constexpr int kSettleMs = 5;
constexpr int kWheelStep = 120;     // one notch
constexpr int kFocusWaitMs = 2000;  // for Qt to hear where the X server put the focus
const char* const kDriverName = "monkeyDriver";

const std::array<Qt::Key, 8> kControlKeys = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
                                             Qt::Key_Tab,    Qt::Key_Left,   Qt::Key_Right,
                                             Qt::Key_Up,     Qt::Key_Down};

std::string NameOf(const QObject* object) {
    if (object == nullptr) {
        return "nothing";
    }
    const QString name = object->objectName();
    return name.isEmpty() ? std::string(object->metaObject()->className()) : name.toStdString();
}

std::string KeyName(Qt::Key key) {
    switch (key) {
        case Qt::Key_Return:
            return "Return";
        case Qt::Key_Escape:
            return "Escape";
        case Qt::Key_Space:
            return "Space";
        case Qt::Key_Tab:
            return "Tab";
        case Qt::Key_Left:
            return "Left";
        case Qt::Key_Right:
            return "Right";
        case Qt::Key_Up:
            return "Up";
        case Qt::Key_Down:
            return "Down";
        default:
            return std::string(1, static_cast<char>(key));  // a letter
    }
}

bool bInside(const QWidget* widget, const QWidget* ancestor) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == ancestor) {
            return true;
        }
    }
    return false;
}

// The window that takes all input now: an open popup menu, else a modal question; null when
// the player may use any window.
QWidget* InputScope() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    return QApplication::activeModalWidget();
}

// True once something asked the application to end: an event loop then refuses to start.
bool bAskedToQuit() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    return probe.exec() == -1;
}

QtMessageHandler platformHandler = nullptr;

// The offscreen platform says for every menu and every raised window that it cannot grab the
// keyboard or raise a window: thousands of lines that tell nothing.
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    if (platformHandler != nullptr) {
        platformHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

// Where the window system sends a key for `window`: an open menu, else the focus widget of the
// window's own widget, else that widget.
QWidget* KeyReceiver(const QWindow* window) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            return top->focusWidget() != nullptr ? top->focusWidget() : top;
        }
    }
    return nullptr;
}

// Waits until Qt knows where the keyboard's focus is. On X11 the server moves it later than
// it is asked to (a click's activation, a window shown or closed), and Qt hears of it later
// still, so a key sent at once would go where the focus was: on a loaded machine to another
// window than on an idle one. The server is asked where it is now, and Qt is waited for. Other
// platforms move it at once.
void SettleFocus() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    // A window just shown asks for the focus once the server has mapped it.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !window->isExposed()) {
            (void)QTest::qWaitForWindowExposed(window, kFocusWaitMs);
        }
    }
    QCoreApplication::processEvents();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (reply == nullptr) {
        return;
    }
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    (void)QTest::qWaitFor(
        [focus] {
            QWindow* expected = nullptr;  // the focus on no window of the program
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                if (window->handle() != nullptr && window->winId() == focus) {
                    expected = window;
                }
            }
            return QGuiApplication::focusWindow() == expected;
        },
        kFocusWaitMs);
}

std::string PointText(QPoint at) {
    return std::to_string(at.x()) + "," + std::to_string(at.y());
}

}  // namespace

std::string FiguresText(const MonkeyFigures& f) {
    const auto n = [](int value) { return std::to_string(value); };
    return n(f.events) + " events (" + n(f.leftClicks) + " left clicks, " + n(f.rightClicks) +
           " right clicks, " + n(f.wheels) + " wheels, " + n(f.keys) + " keys, " + n(f.closeBoxes) +
           " close boxes; " + n(f.eventsInModals) + " of them into " + n(f.questions) +
           " questions and " + n(f.popups) + " menus), " + n(f.serviceLogsOpened) +
           " service logs opened, " + n(f.battleCycles) + " battle cycles, convoy " +
           n(f.maxConvoyCount) + " reached, " + n(f.campaignsEnded) + " campaigns ended in " +
           n(f.windows) + " windows";
}

WindowMonkey::WindowMonkey(std::uint32_t seed) : seed_(seed), random_(seed) {}

int WindowMonkey::Below(int n) {
    return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint32_t>(n));
}

void WindowMonkey::Record(std::string what) {
    for (const char c : what) {  // FNV-1a
        figures_.digest = (figures_.digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    std::string line = "#";  // built in steps: GCC 12 warns wrongly about "#" + a number
    line += std::to_string(figures_.events);
    line += ' ';
    line += what;
    recent_.push_back(std::move(line));
    if (recent_.size() > kRecentShown) {
        recent_.pop_front();
    }
}

void WindowMonkey::Fail(const std::string& what) {
    if (!finding_.empty()) {
        return;
    }
    finding_ = "seed " + std::to_string(seed_) + ", window " + std::to_string(figures_.windows) +
               ", event " + std::to_string(figures_.events) + ": " + what + "\nthe last events:";
    for (const std::string& event : recent_) {
        finding_ += "\n  " + event;
    }
}

std::unique_ptr<screen::Form1> WindowMonkey::NewWindow(MonkeyStart start,
                                                       const Preparation& prepare) {
    figures_.windows += 1;
    dice_ = rules::StandardRandom(seed_ * 1000u + static_cast<std::uint32_t>(figures_.windows));
    screen::Form1::Options options;
    options.random = &dice_;  // the questions go to real message boxes
    auto form = std::make_unique<screen::Form1>(options);
    form->Form_Load();
    if (start == MonkeyStart::LastPort) {
        // A campaign played headless on the same seed, handed over in port just before the
        // "Конвой" that ends it.
        RandomPlayer player(seed_);
        HeadlessCampaign campaign(seed_, player);
        rules::GameState lastPort = campaign.state();
        while (!campaign.bOver()) {
            if (campaign.state().Stage == rules::StageInPort) {
                lastPort = campaign.state();
            }
            campaign.PlayOne();
        }
        form->state() = lastPort;
        form->SetEscortGroupLabel(lastPort.Convoy.EscortGroup);
        form->SetSeaBackground(lastPort.bDay ? 1 : 2);
    }
    if (prepare) {
        prepare(*form);
    }
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        Fail("the main window is not shown");
    }
    form->activateWindow();
    QCoreApplication::processEvents();
    SettleFocus();
    bWasOver_ = form->state().bGameOver;
    eventsAfterTheEnd_ = 0;
    lastStage_ = form->state().Stage;
    Record("a new main window, " +
           std::string(start == MonkeyStart::LastPort ? "at the last port" : "a new game"));
    return form;
}

std::string WindowMonkey::Play(int events, MonkeyStart start, const Preparation& prepare) {
    // What the run changes in the application goes back as it was, however the run ends.
    struct Hooks {
        explicit Hooks(WindowMonkey* monkey) : monkey_(monkey) {
            qApp->installEventFilter(monkey_);
            platformHandler = qInstallMessageHandler(QuietPlatform);
        }
        ~Hooks() {
            qApp->removeEventFilter(monkey_);
            qInstallMessageHandler(platformHandler);
            monkey_->form_.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (bAskedToQuit()) {
                // No quitting application is left for the next run: exec() clears the request.
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                QApplication::exec();
            }
        }
        WindowMonkey* monkey_;
    };
    baseLoopLevel_ = QThread::currentThread()->loopLevel();
    const Hooks hooks(this);
    form_ = NewWindow(start, prepare);
    while (figures_.events < events && finding_.empty()) {
        if (bWasOver_ && eventsAfterTheEnd_ >= kEventsAfterTheEnd) {
            form_.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            form_ = NewWindow(MonkeyStart::NewGame, {});
        }
        TopLevelEvent();
    }
    lastState_ = form_->state();
    return finding_;
}

void WindowMonkey::TopLevelEvent() {
    SendRandomEvent();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (finding_.empty()) {
        CheckAfterEvent();
    }
    Observe();
}

void WindowMonkey::NestedEvent(QWidget* window) {
    // Play sends the events itself unless an event of its own waits in a nested event loop.
    if (probing_ || QThread::currentThread()->loopLevel() <= baseLoopLevel_ ||
        window != InputScope() || !window->isVisible()) {
        return;
    }
    if (!finding_.empty() || ++nestedInScope_ > kEventsInOneModal) {
        Fail(NameOf(window) + " does not close");
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->reject();
        } else {
            window->close();
        }
        return;
    }
    figures_.eventsInModals += 1;
    SendRandomEvent();
    Settle();
}

bool WindowMonkey::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) ||
        !watched->isWidgetType()) {
        return false;
    }
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) {
        return false;
    }
    const bool bPopup = window->windowType() == Qt::Popup;
    if (event->type() == QEvent::Hide) {
        if (auto* driver = window->findChild<QTimer*>(kDriverName, Qt::FindDirectChildrenOnly)) {
            driver->stop();
        }
        return false;
    }
    if (qobject_cast<screen::ServiceLogWindow*>(window) != nullptr) {
        figures_.serviceLogsOpened += 1;
    }
    if (!bPopup && !window->isModal()) {
        return false;
    }
    // A question or a menu runs its own event loop: a timer of its own sends it the events.
    (bPopup ? figures_.popups : figures_.questions) += 1;
    nestedInScope_ = 0;
    auto* driver = window->findChild<QTimer*>(kDriverName, Qt::FindDirectChildrenOnly);
    if (driver == nullptr) {
        driver = new QTimer(window);
        driver->setObjectName(kDriverName);
        driver->setInterval(0);
        const QPointer<QWidget> guarded(window);
        connect(driver, &QTimer::timeout, this, [this, guarded] {
            if (guarded) {
                NestedEvent(guarded);
            }
        });
    }
    driver->start();
    return false;
}

void WindowMonkey::SendRandomEvent() {
    SettleFocus();  // the last event may have opened, closed or activated a window
    figures_.events += 1;
    const int kind = Below(100);
    if (kind < 50) {
        figures_.leftClicks += 1;
        SendClick(Qt::LeftButton);
    } else if (kind < 60) {
        figures_.rightClicks += 1;
        SendClick(Qt::RightButton);
    } else if (kind < 70) {
        figures_.wheels += 1;
        SendWheel();
    } else if (kind < 98 || !SendCloseBox()) {
        figures_.keys += 1;
        SendKey();
    }
}

bool WindowMonkey::SendCloseBox() {
    screen::ServiceLogWindow* log = form_->frmLog.data();
    if (log == nullptr || !log->isVisible() || InputScope() != nullptr) {
        return false;
    }
    figures_.closeBoxes += 1;
    Record("close box of " + NameOf(log));
    // As the window manager asks: through the platform window, a spontaneous close event.
    log->windowHandle()->close();
    return true;
}

QWidget* WindowMonkey::ChooseWindow() {
    std::vector<QWidget*> open = {form_.get()};
    screen::ServiceLogWindow* log = form_->frmLog.data();
    if (log != nullptr && log->isVisible()) {
        open.push_back(log);
    }
    if (QWidget* scope = InputScope()) {
        // Mostly the question or the menu; now and then a window behind it, which a question
        // blocks and where a click closes a menu.
        if (Below(5) != 0) {
            return scope;
        }
        return open[static_cast<std::size_t>(Below(static_cast<int>(open.size())))];
    }
    return open.size() > 1 && Below(3) == 0 ? open[1] : open[0];
}

QPoint WindowMonkey::ChoosePoint(QWidget* window) {
    const QRect whole = window->rect();
    const auto anywhere = [&] { return QPoint(Below(whole.width()), Below(whole.height())); };
    // A third anywhere, a third on some control shown there, a third on a button shown there.
    const int way = Below(3);
    if (way == 0) {
        return anywhere();
    }
    std::vector<QWidget*> shown;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const bool bWanted =
            way == 1 || (qobject_cast<QAbstractButton*>(child) != nullptr && child->isEnabled());
        if (bWanted && !child->isWindow() && child->isVisibleTo(window) &&
            !child->size().isEmpty()) {
            shown.push_back(child);
        }
    }
    if (shown.empty()) {
        return anywhere();
    }
    const QWidget* control = shown[static_cast<std::size_t>(Below(static_cast<int>(shown.size())))];
    const QRect place = QRect(control->mapTo(window, QPoint(0, 0)), control->size()) & whole;
    if (place.isEmpty()) {
        return anywhere();
    }
    return place.topLeft() + QPoint(Below(place.width()), Below(place.height()));
}

bool WindowMonkey::bForbiddenClick(QWidget* receiver) const {
    if (bInside(receiver, form_->CMDExit)) {
        return true;
    }
    const screen::ServiceLogWindow* log = form_->frmLog.data();
    return form_->state().bGameOver && log != nullptr && bInside(receiver, log->cmdOK);
}

bool WindowMonkey::bForbiddenKey(Qt::Key key, const QWindow* window,
                                 const QWidget* receiver) const {
    if (QApplication::activePopupWidget() != nullptr) {
        return false;  // the menu takes the key
    }
    const bool bPresses = key == Qt::Key_Space || key == Qt::Key_Return;
    if (bPresses && bInside(receiver, form_->CMDExit)) {
        return true;
    }
    const screen::ServiceLogWindow* log = form_->frmLog.data();
    if (!form_->state().bGameOver || log == nullptr || !log->isVisible()) {
        return false;
    }
    // The log's Return and Escape press "OK" while it is the active window.
    const bool bToLog = window == log->windowHandle();
    return (bToLog && (key == Qt::Key_Return || key == Qt::Key_Escape)) ||
           (bPresses && bInside(receiver, log->cmdOK));
}

bool WindowMonkey::SendClick(Qt::MouseButton button) {
    QWidget* window = nullptr;
    QPoint at;
    QWidget* receiver = nullptr;
    for (int tries = 0; tries < kTries; ++tries) {
        window = ChooseWindow();
        at = ChoosePoint(window);
        if (at.isNull()) {
            at = QPoint(1, 0);  // QTest reads (0, 0) as the middle of the window
        }
        receiver = window->childAt(at);
        if (receiver == nullptr) {
            receiver = window;
        }
        if (button != Qt::LeftButton || !bForbiddenClick(receiver)) {
            break;
        }
        receiver = nullptr;
    }
    if (receiver == nullptr) {
        Record("no left click allowed");
        return false;
    }
    if (InputScope() == nullptr && QGuiApplication::focusWindow() != window->windowHandle()) {
        // A click makes its window the active one, as the window manager does.
        window->activateWindow();
        QCoreApplication::processEvents();
        SettleFocus();
    }
    // One left click in eight comes twice, fast enough for a double click.
    const bool bDouble = button == Qt::LeftButton && Below(8) == 0;
    Record(std::string(button == Qt::LeftButton ? "left" : "right") +
           (bDouble ? " double click at " : " click at ") + PointText(at) + " of " +
           NameOf(window) + " on " + NameOf(receiver));
    if (QWindow* handle = window->windowHandle(); handle != nullptr && bDouble) {
        QTest::mouseDClick(handle, button, {}, at);
    } else if (handle != nullptr) {
        QTest::mouseClick(handle, button, {}, at);
    }
    return true;
}

bool WindowMonkey::SendWheel() {
    QWidget* window = ChooseWindow();
    const QPoint at = ChoosePoint(window);
    const int delta = Below(2) == 0 ? kWheelStep : -kWheelStep;
    QWidget* receiver = window->childAt(at);
    if (receiver == nullptr) {
        receiver = window;
    }
    Record("wheel " + std::to_string(delta) + " at " + PointText(at) + " of " + NameOf(window) +
           " on " + NameOf(receiver));
    // As the window system hands it on: not to a window behind a question or beside a menu.
    if (const QWidget* scope = InputScope(); scope != nullptr && window != scope) {
        return true;
    }
    QWheelEvent wheel(QPointF(receiver->mapFrom(window, at)), QPointF(window->mapToGlobal(at)),
                      QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(receiver, &wheel);
    return true;
}

bool WindowMonkey::SendKey() {
    // The key goes to the window that has the focus, as the keyboard's do, and there to the
    // open menu or else to the window's focus widget, whether or not Qt counts it active.
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        window = form_->windowHandle();
    }
    const QWidget* receiver = KeyReceiver(window);
    Qt::Key key = Qt::Key_unknown;
    for (int tries = 0; tries < kTries; ++tries) {
        key = Below(5) < 3 ? kControlKeys[static_cast<std::size_t>(Below(kControlKeys.size()))]
                           : static_cast<Qt::Key>(Qt::Key_A + Below(26));
        if (!bForbiddenKey(key, window, receiver)) {
            break;
        }
        key = Qt::Key_unknown;
    }
    if (key == Qt::Key_unknown) {
        Record("no key allowed");
        return false;
    }
    Record("key " + KeyName(key) + " to " + NameOf(window) + " on " + NameOf(receiver));
    QTest::keyClick(window, key);
    return true;
}

void WindowMonkey::Settle() {
    // A button clicked by its mnemonic letter stays down until a timer clicks it.
    for (int wait = 0; wait < kSettleWaits; ++wait) {
        bool bDown = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                bDown = bDown || button->isDown();
            }
        }
        if (!bDown) {
            return;
        }
        QTest::qWait(kSettleMs);
    }
}

void WindowMonkey::CheckAfterEvent() {
    probing_ = true;
    const bool bQuitting = bAskedToQuit();
    probing_ = false;
    if (bQuitting) {
        return Fail("the program was asked to end");
    }
    if (!form_->isVisible()) {
        return Fail("the main window closed");
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return Fail(NameOf(modal) + " stays open after its event");
    }
    rules::GameState& state = form_->state();
    if (const std::vector<std::string> faults = StateRangeViolations(state); !faults.empty()) {
        std::string text = "the state left its ranges:";
        for (const std::string& fault : faults) {
            text += "\n  " + fault;
        }
        return Fail(text);
    }
    // The command's own redraw showed what it did; a redraw more changes nothing.
    if (const std::string wrong = SightDifferences(SightOfState(state), ReadWindowSight(*form_));
        !wrong.empty()) {
        return Fail("the window shows:\n" + wrong);
    }
    const rules::GameState before = state;
    form_->ShowAll();
    if (!(state == before)) {
        return Fail("a redraw changed the state");
    }
    if (const std::string wrong = SightDifferences(SightOfState(state), ReadWindowSight(*form_));
        !wrong.empty()) {
        return Fail("after a redraw the window shows:\n" + wrong);
    }
}

void WindowMonkey::Observe() {
    const rules::GameState& s = form_->state();
    if (s.Stage == rules::StageSearch && lastStage_ != rules::StageSearch) {
        figures_.battleCycles += 1;
    }
    lastStage_ = s.Stage;
    figures_.maxConvoyCount = std::max(figures_.maxConvoyCount, s.Career.ConvoyCount);
    if (s.bGameOver) {
        if (!bWasOver_) {
            figures_.campaignsEnded += 1;
            bWasOver_ = true;
        }
        eventsAfterTheEnd_ += 1;
    }
}

}  // namespace brinemark::testing
