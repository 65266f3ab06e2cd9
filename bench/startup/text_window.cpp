// The floor of the start-up benchmark: an empty window of the game's client size that paints
// nothing but the texts of the game's first screen, in the game's fonts (one line each, as
// many glyphs in each font), over the window colour: what showing that text costs a Qt program
// before it does anything else. Fontconfig starts on a thread of its own while Qt connects to
// the display, as in any program that does so; the game overlaps it with the loading of Qt too.
#include "screen/fonts.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

using brinemark::screen::PointFont;

struct Text {
    QFont font;
    QString text;
};

class TextWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        static const Text kTexts[] = {
            {PointFont("Courier New", 9.75),
             QStringLiteral("Корабль Класс Корп. 271 Ежи Подл. Команда Hurricane H-Class 2 + - 0 "
                            "Обученная Watchman V&W Wanderer Dianthus Flower Meadowsweet Borage "
                            "Kingcup Конвой Дата:02/1942 Конвой: Потоплено подлодок: 0 Отличные "
                            "торпеды Общий тоннаж: 0 тонн Потеряно: 0 судов Выход из игры")},
            {PointFont("Courier New", 9.75, true),
             QStringLiteral("> Добро пожаловать в Бринемарк > --------------------------------- > "
                            "Вы назначены ведущим SOE на эскорт B1 > Ведущий корабль эскорта "
                            "оснащен радаром 271 Журнал Погода Hurricane Watchman Wanderer "
                            "Dianthus Borage Kingcup Meadowsweet")},
            {PointFont("Courier New", 14.25, true),
             QStringLiteral("Получите приказ о сопровождении конвоя и улучшения своего эскорта")},
            {PointFont("Courier New", 18, true),
             QStringLiteral("A B C D E F G H J K S 1 2 4 5 6 7 8 10")},
            {PointFont("Courier New", 120, true), QStringLiteral("B1")},
            {PointFont("Verdana", 8.25, true), QStringLiteral("B1 <")},
            {PointFont("MS Sans Serif", 8.25), QStringLiteral("10")},
            {QFont(), QStringLiteral("Карта операций Подсказки")},
        };
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        int y = 0;
        for (const Text& text : kTexts) {
            painter.setFont(text.font);
            y += QFontMetrics(text.font).lineSpacing();
            painter.drawText(8, y, text.text);
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    std::thread fontConfig([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfig.join();
    TextWindow window;
    window.resize(1865, 831);
    window.show();
    return app.exec();
}
