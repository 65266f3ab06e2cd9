#include "screen/form1.h"

#include "assets/embedded_pictures.h"
#include "rules/card_file.h"
#include "rules/new_game.h"
#include "screen/data_files.h"
#include "screen/fonts.h"
#include "screen/picture_store.h"
#include "screen/qt_colours.h"
#include "screen/user_prompts.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace brinemark::screen {

namespace {

constexpr int kClientWidth = 1865;
constexpr int kClientHeight = 831;
constexpr rules::Colour kWindowColour = 0xC0C0C0;
constexpr rules::Colour kGroupLabelColour = 0x808080;
constexpr rules::Colour kLogBackground = 0x3A1A0A;  // deep navy, so every line colour reads

void SetTextColour(QWidget* widget, rules::Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    palette.setColor(QPalette::Text, ToQColor(colour));
    widget->setPalette(palette);
}

void SetBackgroundColour(QWidget* widget, rules::Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    palette.setColor(QPalette::Base, ToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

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
    SetWindowPictures();
    CreateControls();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
    boardLayer = new QWidget(this);
    boardLayer->setObjectName("boardLayer");
    boardLayer->setGeometry(0, 0, kClientWidth, kClientHeight);
    boardLayer->setAttribute(Qt::WA_NoSystemBackground);

    LBEscort = new QLabel(QStringLiteral("00"), boardLayer);
    LBEscort->setObjectName("LBEscort");
    LBEscort->setGeometry(980, 264, 217, 169);
    LBEscort->setTextFormat(Qt::PlainText);
    LBEscort->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    LBEscort->setFont(PointFont("Courier New", 120, true));
    SetTextColour(LBEscort, kGroupLabelColour);

    LBDamage = new QLabel(QStringLiteral("1"), boardLayer);
    LBDamage->setObjectName("LBDamage");
    LBDamage->setGeometry(1512, 12, 149, 293);
    LBDamage->setTextFormat(Qt::PlainText);
    LBDamage->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LBDamage->setWordWrap(true);
    LBDamage->setFont(PointFont("Courier New", 9.75, true));
    SetBackgroundColour(LBDamage, 0x000000);
    SetTextColour(LBDamage, 0xFFFFFF);
    LBDamage->hide();

    text1 = new QTextEdit(this);
    text1->setObjectName("text1");
    text1->setGeometry(1524, 324, 329, 473);
    text1->setReadOnly(true);
    text1->setUndoRedoEnabled(false);
    text1->setAcceptRichText(false);
    text1->setFont(PointFont("Courier New", 9.75, true));
    SetBackgroundColour(text1, kLogBackground);
    SetTextColour(text1, rules::kLightGrey);

    CMDExit = new QPushButton(QStringLiteral("Выход из игры"), this);
    CMDExit->setObjectName("CMDExit");
    CMDExit->setGeometry(1716, 812, 121, 17);
    connect(CMDExit, &QPushButton::clicked, this, &Form1::CMDExit_Click);
}

void Form1::Form_Load() {
    if (random_ == &clockRandom_) {
        clockRandom_ = rules::StandardRandom::SeededFromClock();
    }
    game_.state.CsvTables = rules::ReadMerchantCards(Load_CSV("t1-t5.csv"));
    SetUpBoard();
    rules::NewGame(game_);
}

void Form1::SetUpBoard() {}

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

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(kWindowColour));
    if (!background_.isNull()) {
        painter.drawImage(QPoint(0, 0), background_);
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

void Form1::SetWindowPictures() {
    assets::RegisterEmbeddedPictures();
    setWindowIcon(QIcon(QStringLiteral(":/brinemark/pictures/window_icon.ico")));
    background_ = Res::Instance().Image(ImageName::Isea, 1)->Image();
}

void Form1::SetSeaBackground(int seaIndex) {
    // The store's image is shared, not copied: the sea is decoded once.
    background_ = Res::Instance().Image(ImageName::Isea, seaIndex)->Image();
    update();
}

}  // namespace brinemark::screen
