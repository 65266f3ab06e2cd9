// The board set-up of the load step: every counter copied from its design template.
#include "picture_control/alpha_blend_image.h"
#include "rules/game_state.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/picture_store.h"

#include <QLabel>

namespace brinemark::screen {

namespace {

using picture_control::AlphaBlendImage;

// A copy of a counter template with all its settings; it starts hidden.
AlphaBlendImage* CopyCounter(const AlphaBlendImage* source, const QString& name) {
    // The copy gets the template's parent, so it sits in the same layer and is owned through Qt's
    // parent chain. Each setting is copied one by one, and the copy stays hidden until a phase
    // shows it.
    auto* copy = new AlphaBlendImage(source->parentWidget());
    copy->setObjectName(name);
    copy->setGeometry(source->geometry());
    copy->SetMaskColor(source->MaskColor());
    copy->SetStretch(source->Stretch());
    copy->SetAutoRedraw(source->AutoRedraw());
    copy->SetOpacity(source->Opacity());
    copy->SetRotation(source->Rotation());
    copy->SetZoom(source->Zoom());
    copy->SetPicture(source->Picture());
    // Mouse transparency follows the template, so a copy lets clicks through to what lies beneath
    // exactly when its template does.
    copy->setAttribute(Qt::WA_TransparentForMouseEvents,
                       source->testAttribute(Qt::WA_TransparentForMouseEvents));
    copy->hide();
    return copy;
}

QLabel* CopyLabel(const QLabel* source, const QString& name) {
    // It is built as a BoardLabel whatever class the template has, so the copy paints its text
    // from a kept picture.
    auto* copy = new BoardLabel(source->parentWidget());
    copy->setObjectName(name);
    copy->setGeometry(source->geometry());
    copy->setText(source->text());
    copy->setTextFormat(source->textFormat());
    copy->setAlignment(source->alignment());
    copy->setWordWrap(source->wordWrap());
    copy->setFont(source->font());
    copy->setPalette(source->palette());
    copy->setAutoFillBackground(source->autoFillBackground());
    copy->setAttribute(Qt::WA_TransparentForMouseEvents,
                       source->testAttribute(Qt::WA_TransparentForMouseEvents));
    copy->hide();
    return copy;
}

ImageBox* CopyImage(const ImageBox* source, const QString& name) {
    auto* copy = new ImageBox(source->parentWidget());
    copy->setObjectName(name);
    copy->setGeometry(source->geometry());
    copy->SetStretch(source->Stretch());
    copy->SetPicture(source->Picture());
    copy->hide();
    return copy;
}

}  // namespace

void Form1::SetUpBoard() {
    // Element 0 of each set is the design template, and slots 1 to the last are copied from it.
    // Each lambda captures k by value, so a click reports its own slot number.
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        IShip[k] = CopyCounter(IShip[0], ControlName("IShip", k));
        connect(IShip[k], &AlphaBlendImage::Click, this, [this, k] { IShip_Click(k); });
        IFrei[k] = CopyCounter(IFrei[0], ControlName("IFrei", k));
        LBShipName[k] = CopyLabel(LBShipName[0], ControlName("LBShipName", k));
    }
    for (int k = 1; k <= rules::kBoatSlots; ++k) {
        Iboot[k] = CopyCounter(Iboot[0], ControlName("Iboot", k));
        connect(Iboot[k], &AlphaBlendImage::Click, this, [this, k] { Iboot_Click(k); });
        IContact[k] = CopyImage(IContact[0], ControlName("IContact", k));
    }

    // The shadow frame is 4 pixels wider and taller than the ship template: a 40×30 counter gives
    // a 44×34 frame.
    ShShip->resize(IShip[0]->width() + 4, IShip[0]->height() + 4);

    Res& res = Res::Instance();
    // The sheet's cells run opposite to the slots: slot 1 takes cell 2 and slot 3 takes cell 0.
    IAir[1]->SetPicture(res.Cell(Sheet::PCAir, 2));  // CAM ship
    IAir[2]->SetPicture(res.Cell(Sheet::PCAir, 1));  // long-range aircraft
    IAir[3]->SetPicture(res.Cell(Sheet::PCAir, 0));  // escort carrier
    // Set only after every copy and picture is in place.
    boardSetUp_ = true;
}

}  // namespace brinemark::screen
