// The service-log window, and the main window's two ways of opening it.
#include "screen/service_log.h"

#include "rules/campaign_rating.h"
#include "rules/number_text.h"
#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "screen/picture_store.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace brinemark::screen {

namespace {

// The window's place on the screen and its client area, in pixels (15 twips each).
constexpr QPoint kPosition(156, 129);
constexpr QSize kClientSize(1133, 660);

const QString kFormat = QStringLiteral("^ Дата |^ Конвой/Размер |^ Потери |^ Тоннаж|^ Подлодок ");
// Widths of the first four columns in twips; the fifth keeps the width of its header.
constexpr int kColumnTwips[] = {2000, 2000, 8000, 2000};
constexpr int kRowTwips = 600;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* TitleLabel(QWidget* window, const QRect& geometry) {
    auto* label = new QLabel(window);
    label->setGeometry(geometry);
    label->setFont(PointFont("Courier New", 18, true));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setWordWrap(true);
    return label;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// "Not in the taskbar", while staying a window of its own: Qt has no flag for that alone
// (Qt::Tool would also keep it above the main window). On X11 the window asks the window
// manager in its _NET_WM_STATE, set before it is mapped (Qt keeps atoms it does not know
// when it adds its own at the show). Elsewhere the window shows as it is.
void KeepOutOfTaskbar(QWidget* window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    xcb_flush(connection);
}

}  // namespace

ServiceLogWindow::ServiceLogWindow(Form1& form) : QWidget(nullptr), form_(form) {
    setObjectName(QStringLiteral("frmLog"));
    // A fixed frame with a close box and no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the paper covers the whole client area
    setWindowTitle(QStringLiteral("Судовой  журнал"));
    setWindowIcon(form.windowIcon());
    setFixedSize(kClientSize);
    move(kPosition);
    setFont(PointFont("Courier New", 9.75));
    paper_ = Res::Instance().Image(ImageName::LogBackground)->Image();

    Label2 = TitleLabel(this, QRect(8, 24, 1097, 33));
    Label2->setObjectName(QStringLiteral("Label2"));

    Grid = new GridTable(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setGeometry(12, 72, 1109, 453);
    Grid->setFont(PointFont("Courier New", 9.75));
    Grid->SetWrappedRows(true);

    Label1 = TitleLabel(this, QRect(16, 536, 1097, 105));
    Label1->setObjectName(QStringLiteral("Label1"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(1028, 620, 84, 23);
    cmdOK->setFont(PointFont("MS Sans Serif", 8.25));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &ServiceLogWindow::cmdOK_Click);
    // The default and cancel button: a plain window has neither, so the keys are wired here.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, cmdOK, &QPushButton::click);
    }

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ServiceLogWindow::FocusWindowChanged);
    KeepOutOfTaskbar(this);
}

void ServiceLogWindow::Form_Load() {
    rules::Game& game = form_.game();
    const rules::GameState& s = game.state;
    Label2->setText(QStringLiteral("Журнал сопровождения эскорта ") + Text(s.Convoy.EscortGroup) +
                    QStringLiteral("\r\n"));

    const int convoys = s.Career.ConvoyCount;
    Grid->SetFormatString(kFormat);
    Grid->SetRows(convoys + 2);
    for (int col = 0; col < 4; ++col) {
        Grid->SetColWidth(col, kColumnTwips[col]);
    }
    Grid->SetRowHeight(kRowTwips);
    for (int i = 1; i <= convoys; ++i) {
        for (int col = 1; col <= rules::kLogColumns; ++col) {
            Grid->SetTextMatrix(i, col - 1, Text(s.LogTable[i][col]));
        }
    }
    const int totals = convoys + 1;
    Grid->SetTextMatrix(totals, 1, QStringLiteral("Итого"));
    Grid->SetTextMatrix(totals, 2,
                        QStringLiteral("Потерянных кораблей: ") +
                            Text(rules::WithLeadingBlank(s.Career.ShipsLost)));
    Grid->SetTextMatrix(totals, 3, Text(rules::PlainNumber(s.Career.TotalTonnage)));
    Grid->SetTextMatrix(totals, 4, Text(rules::PlainNumber(s.Career.BoatsSunk)));

    Label1->setText(Text(rules::ServiceLogResult(game)));
}

void ServiceLogWindow::cmdOK_Click() {
    if (form_.state().bGameOver) {
        form_.EndGame("Конец игры");
        return;
    }
    close();
}

void ServiceLogWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), paper_, event->rect());
}

void ServiceLogWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        active_ = false;
        emit ReturnedToMainWindow();
    }
}

void ServiceLogWindow::FocusWindowChanged(QWindow* focused) {
    if (focused == nullptr) {
        return;  // another program has the focus: who had it last still counts
    }
    const bool toMainWindow = focused == form_.windowHandle();
    if (toMainWindow && active_ && isVisible()) {
        emit ReturnedToMainWindow();
    }
    active_ = focused == windowHandle();
}

void Form1::CMD_Log_Click() {
    if (frmLog && frmLog->isVisible()) {
        frmLog->raise();
        frmLog->activateWindow();
        return;
    }
    ShowNewServiceLog();
}

void Form1::OpenServiceLog() {
    ShowNewServiceLog();
}

void Form1::ShowNewServiceLog() {
    if (frmLog) {
        // The old window goes quietly: the player is not returning to the main window.
        ServiceLogWindow* old = frmLog;
        disconnect(old, nullptr, this, nullptr);
        old->close();
        delete old;
    }
    frmLog = new ServiceLogWindow(*this);
    connect(frmLog, &ServiceLogWindow::ReturnedToMainWindow, this, [this] {
        if (!closing_) {
            Form_Activate();
        }
    });
    frmLog->Form_Load();
    frmLog->show();
    frmLog->activateWindow();
}

}  // namespace brinemark::screen
