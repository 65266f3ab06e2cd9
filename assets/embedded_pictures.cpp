#include "assets/embedded_pictures.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the resource's initialiser where it stands, so it must be used in a
// function of the global namespace.
static void InitPicturesResource() {
    Q_INIT_RESOURCE(pictures);
}

namespace brinemark::assets {

void RegisterEmbeddedPictures() {
    static const bool registered = [] {
        InitPicturesResource();
        return true;
    }();
    (void)registered;
}

}  // namespace brinemark::assets
