#include "screen/form1.h"

#include "rules/card_file.h"
#include "rules/escort_file.h"
#include "rules/new_game.h"
#include "screen/data_files.h"
#include "screen/fonts.h"
#include "screen/opaque_cover.h"
#include "screen/picture_store.h"
#include "screen/qt_colours.h"
#include "screen/service_log.h"
#include "screen/user_prompts.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <string>

namespace brinemark::screen {

namespace {

constexpr int kClientWidth = 1865;
constexpr int kClientHeight = 831;
constexpr rules::Colour kWindowColour = 0xC0C0C0;

}  // namespace

Form1::Form1() : Form1(Options{}) {}

Form1::Form1(const Options& options)
    : random_(options.random ? options.random : &clockRandom_),
      ownPrompts_(options.prompts ? nullptr : std::make_unique<MessageBoxPrompts>(this)),
      prompts_(options.prompts ? options.prompts : ownPrompts_.get()),
      dataFolder_(options.dataFolder.isEmpty() ? ProgramFolder() : options.dataFolder),
      game_(*random_, *this) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Brinemark (Бринемарк)"));
    resize(kClientWidth, kClientHeight);
    setFont(PointFont("Courier New", 9.75));
    // The window's own paint covers every pixel (the sea, the window colour beyond it), so Qt
    // need not fill the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetWindowPictures();
    CreateControls();
}

Form1::~Form1() {
    // The service log has no owner: it goes with the window that opened it.
    delete frmLog.data();
}

void Form1::Form_Load() {
    if (random_ == &clockRandom_) {
        clockRandom_ = rules::StandardRandom::SeededFromClock();
    }
    game_.state.CsvTables = rules::ReadMerchantCards(Load_CSV("t1-t5.csv"));
    // Every group the dice may draw is checked now, so a bad line stops every start, not only
    // those that draw its group.
    rules::CheckEscortFile(Load_CSV("escort.csv"));
    SetUpBoard();
    rules::NewGame(game_);
}

void Form1::Form_Activate() {
    ShowAll();
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        Form_Activate();
    }
}

void Form1::paintEvent(QPaintEvent* event) {
    // Only what needs painting: the sea where it reaches, the window colour beyond it.
    QPainter painter(this);
    const QRect covered = event->rect() & background_.rect();
    if (!covered.isEmpty()) {
        painter.drawImage(covered, background_, covered);
    }
    const QRegion uncovered = QRegion(event->rect()) - covered;
    for (const QRect& r : uncovered) {
        painter.fillRect(r, ToQColor(kWindowColour));
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != this && window->isVisible()) {
                window->close();
            }
        }
    }
    QWidget::closeEvent(event);
}

void Form1::CMDExit_Click() {
    close();
}

void Form1::EndGame(const std::string&) {
    QCoreApplication::exit(0);
}

rules::CsvRows Form1::Load_CSV(const std::string& filename) {
    return ReadDataFile(dataFolder_, filename);
}

void Form1::SetEscortGroupLabel(const std::string& code) {
    LBEscort->setText(QString::fromStdString(code));
}

void Form1::ShowDamageReport(const std::string& text) {
    LBDamage->setText(QString::fromStdString(text));
    LBDamage->show();
}

void Form1::HideDamageReport() {
    LBDamage->hide();
}

bool Form1::AskYesNo(const std::string& title, const std::string& text) {
    return prompts_->AskYesNo(QString::fromStdString(title), QString::fromStdString(text));
}

void Form1::SetWindowPictures() {
    // The images of the icon file, decoded by the build: no image plug-in is loaded for them.
    QIcon icon;
    for (int k = 0;; ++k) {
        const QImage image = EmbeddedImage("window_icon.ico#" + std::to_string(k));
        if (image.isNull()) {
            break;
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    setWindowIcon(icon);
    ShowSea(1);
}

void Form1::SetSeaBackground(int seaIndex) {
    // The same sea again looks the same: only a change of day or night repaints the window.
    if (seaIndex == seaIndex_ && !background_.isNull()) {
        return;
    }
    ShowSea(seaIndex);
    // Controls that cover their place with pixels of their own show nothing of the sea.
    update(QRegion(rect()) - CoveredByOpaqueControls(*this));
}

void Form1::ShowSea(int seaIndex) {
    // Only the part of the sea within the window is decoded, and the store keeps it: a change
    // of day or night decodes nothing the second time.
    seaIndex_ = seaIndex;
    background_ = Res::Instance().ImagePart(ImageName::Isea, seaIndex, size());
}

}  // namespace brinemark::screen
