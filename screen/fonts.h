#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <thread>

namespace brinemark::screen {

// Maps the faces the window asks for ("Courier New", "Verdana", "MS Sans Serif") that are not
// installed to their stand-ins (FacesFor), for fonts named by those faces elsewhere. Call once,
// after the application object exists.
void InstallFontSubstitutes();

// The faces that may draw `face`, in the order they are preferred: the face itself, then the
// stand-ins nearest to its widths (Liberation Mono with Courier New's metrics, DejaVu Sans for
// Verdana, Liberation Sans for MS Sans Serif). Any other face alone.
QStringList FacesFor(const QString& face);

// A font of the given face and size in points at 96 dots per inch, set as a pixel size so the
// pixel layout does not depend on the display. The face is one the window asks for; the font
// names the face that draws it, by its own name: the face itself where it is installed, else the
// installed face that stands in for it, so that finding it needs no substitution search. Needs
// the application object.
QFont PointFont(const QString& face, double points, bool bold = false);

// The first of `faces` that is among the `installed` families as QFontDatabase::families() lists
// them (a family installed from several foundries once per foundry, as "Name [Foundry]"), else
// the first of `faces`.
QString FirstInstalledFace(const QStringList& faces, const QStringList& installed);

// Points at 96 dpi to whole pixels.
int PointsToPixels(double points);

// Has fontconfig read its configuration and font list, which the first font Qt looks up waits
// for, on a thread of its own: made before the application object, it runs while Qt connects
// to the display. Wait() (or the destructor) returns once it is done; call it before any font is
// used, so that Qt never reads the configuration a second time meanwhile.
class FontConfigPreload {
  public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    void Wait();

  private:
    std::thread thread_;
};

}  // namespace brinemark::screen
