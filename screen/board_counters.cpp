// The counters of the redraw: escorts on their stations, U-boats in their sectors, stragglers
// below the stragglers' box. Each counter is placed, pictured and raised anew on every redraw.
#include "picture_control/alpha_blend_image.h"
#include "rules/board.h"
#include "rules/number_text.h"
#include "rules/outside_text.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/picture_store.h"

#include <QLabel>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace brinemark::screen {

namespace {

constexpr float kFullOpacity = 1.0f;
constexpr float kFadedOpacity = 0.75f;
constexpr int kEscortClasses = 9;
constexpr int kMerchantTypes = 3;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A tooltip set anew tells the control and its filters, even when it is the same text. Qt shows
// a tooltip as markup where its first line opens a tag or holds "&lt;" before one, and the
// names come from the data files. A word joiner (U+2060: no width, no glyph, no line break)
// after each '<' and '&' of such a text leaves it no tag and no entity, so Qt shows it as the
// plain text it is: its own characters, on one line or wrapped as any plain tooltip.
void ShowToolTip(QWidget* control, const QString& text) {
    QString tip = text;
    if (Qt::mightBeRichText(tip)) {
        constexpr QChar kWordJoiner(0x2060);
        tip.replace(QLatin1Char('<'), QString(QLatin1Char('<')) + kWordJoiner);
        tip.replace(QLatin1Char('&'), QString(QLatin1Char('&')) + kWordJoiner);
    }
    if (control->toolTip() != tip) {
        control->setToolTip(tip);
    }
}

}  // namespace

void Form1::ShowEscortCounters() {
    if (!boardSetUp_) {
        return;
    }
    const rules::GameState& s = state();
    std::array<int, rules::kStationCount + 1> stationTally{};  // counters placed per station
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        const rules::ShipRecord& ship = s.Ships[k];
        picture_control::AlphaBlendImage* counter = IShip[k];
        QLabel* name = LBShipName[k];
        const int b = ship.BoxNo;
        if (ship.Hull < 1 || b < 1 || b > rules::kStationCount) {
            counter->hide();
            name->hide();
            continue;
        }
        const QRect box = Box[b]->geometry();
        const int n = stationTally[static_cast<std::size_t>(b)];
        counter->move(box.left() + 10 + n * counter->width(), box.top() + 10);

        const QString shownName = Text(rules::Isolated(ship.Name));
        QString tip = shownName;
        if (ship.bRadar271) {
            tip += QStringLiteral("|271");
        }
        if (ship.bHedgehog) {
            tip += QStringLiteral("|Ежи");
        }
        ShowToolTip(counter, tip);
        counter->show();
        BringToFront(counter);

        name->setText(shownName);
        name->move(counter->x(), counter->y() - 20);
        name->show();
        BringToFront(name);

        if (ship.ClassCode >= 1 && ship.ClassCode <= kEscortClasses) {
            counter->SetPicture(
                Res::Instance().Cell(Sheet::PCEscort, ship.ClassCode - 1, ship.bMoved ? 1 : 0));
        } else {
            counter->SetPicture(nullptr);
        }
        counter->SetOpacity(ship.AttackedBoat != 0 ? kFadedOpacity : kFullOpacity);
        ++stationTally[static_cast<std::size_t>(b)];
    }
}

void Form1::ShowBoatCounters() {
    if (!boardSetUp_) {
        return;
    }
    const rules::GameState& s = state();
    std::array<int, rules::kSectorCount + 1> sectorTally{};  // counters placed per sector
    const int boatCount = std::clamp(s.BoatCount, 0, rules::kBoatSlots);
    for (int k = 1; k <= boatCount; ++k) {
        const rules::BoatRecord& boat = s.Boats[k];
        picture_control::AlphaBlendImage* counter = Iboot[k];
        ImageBox* contact = IContact[k];
        const int p = boat.Pos;
        if (p < 1 || p > rules::kSectorCount) {
            counter->hide();
            contact->hide();
            continue;
        }
        const QRect sector = LBArrive[p]->geometry();
        const int n = sectorTally[static_cast<std::size_t>(p)];
        counter->move(sector.left() + sector.width() + n * counter->width(), sector.top() - 15);
        counter->show();

        QString tip =
            QStringLiteral("№") + Text(rules::WithLeadingBlank(k)) + QStringLiteral("| Команда:");
        if (boat.CrewLevel >= 1 && boat.CrewLevel <= 4) {
            tip += Text(s.CrewNames[boat.CrewLevel]);
        }
        ShowToolTip(counter, tip);
        counter->SetPicture(Res::Instance().Image(ImageName::IbootVII, boat.bDetected ? 2 : 1));
        counter->SetOpacity(boat.bDetected ? kFullOpacity : kFadedOpacity);

        // Placed before it is shown, so that the place it stood before is not repainted.
        contact->move(counter->x() + counter->width() - 15, counter->y() + counter->height() - 15);
        contact->setVisible(boat.bTransmitted);
        // The counter covers the corner of its own contact mark.
        BringToFront(contact);
        BringToFront(counter);
        ++sectorTally[static_cast<std::size_t>(p)];
    }
}

void Form1::ShowStragglerCounters() {
    if (!boardSetUp_) {
        return;
    }
    const rules::GameState& s = state();
    const QRect box = Box[rules::kStationS]->geometry();
    for (int k = 1; k <= rules::kStragglerSlots; ++k) {
        const rules::StragglerRecord& straggler = s.Stragglers[k];
        picture_control::AlphaBlendImage* counter = IFrei[k];
        if (straggler.Hits < 1) {
            counter->hide();
            continue;
        }
        if (straggler.Table >= 1 && straggler.Table <= kMerchantTypes) {
            counter->SetPicture(Res::Instance().Cell(Sheet::PCFrei, straggler.Table - 1));
        } else {
            counter->SetPicture(nullptr);
        }
        // Each slot stands half a counter to the right of the one before, free slots included.
        counter->move(box.left() + (k - 1) * counter->width() / 2, box.top() + box.height() + 5);
        counter->show();
        BringToFront(counter);
        ShowToolTip(counter, Text(rules::Isolated(straggler.Name)) + QStringLiteral("|") +
                                 Text(rules::WithLeadingBlank(straggler.Tonnage)) +
                                 QStringLiteral("|H:") +
                                 Text(rules::WithLeadingBlank(straggler.Hits)));
    }
}

}  // namespace brinemark::screen
