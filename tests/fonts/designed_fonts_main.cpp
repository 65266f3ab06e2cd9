// main() of the designed-font tests: the window on a machine that has the faces it is designed
// with. Fontconfig reads its configuration once per process, so the run makes its own before
// fontconfig and the QApplication start: the system's, and a folder of links to Liberation fonts
// that scan rules rename. "Courier New" is Liberation Mono (regular and bold); "MS Sans Serif" is
// Liberation Sans from two foundries, which Qt lists only as "MS Sans Serif [Foundry]". Verdana
// stays missing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <vector>

namespace {

struct DesignedFace {
    const char* original;  // a fontconfig pattern naming one installed font
    const char* link;
    const char* family;
    const char* foundry;  // nullptr: the original's
};

const DesignedFace kFaces[] = {
    {"Liberation Mono:style=Regular", "CourierNew.ttf", "Courier New", nullptr},
    {"Liberation Mono:style=Bold", "CourierNewBold.ttf", "Courier New", nullptr},
    {"Liberation Sans:style=Regular", "MsSansSerifOld.ttf", "MS Sans Serif", "older"},
    {"Liberation Sans:style=Regular", "MsSansSerifNew.ttf", "MS Sans Serif", "newer"},
};

// What the system's configuration holds, looked up in a configuration of its own that is never
// made the current one (FcConfigFilename(nullptr) would make one), so that the process's
// fontconfig still starts with the run's configuration.
struct SystemFonts {
    QString configuration;           // its file
    std::vector<QString> originals;  // the files of kFaces, in their order
};

SystemFonts LookUpSystemFonts() {
    SystemFonts system;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return system;
    }
    FcChar8* configuration = FcConfigGetFilename(config, nullptr);
    system.configuration = QFile::decodeName(reinterpret_cast<const char*>(configuration));
    FcStrFree(configuration);
    for (const DesignedFace& face : kFaces) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.original));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fonts = FcFontList(config, pattern, objects);
        FcChar8* file = nullptr;
        if (fonts != nullptr && fonts->nfont > 0 &&
            FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch) {
            system.originals.push_back(QFile::decodeName(reinterpret_cast<const char*>(file)));
        }
        if (fonts != nullptr) {
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return system;
}

// Makes the links and the configuration in `folder` and names it to fontconfig; false, with a
// message, where it cannot.
bool MakeFontConfiguration(const QString& folder) {
    const SystemFonts system = LookUpSystemFonts();
    if (system.originals.size() != std::size(kFaces)) {
        std::fprintf(stderr, "designed fonts: Liberation Mono and Liberation Sans are needed\n");
        return false;
    }
    const QString fonts = folder + QStringLiteral("/fonts");
    if (!QDir().mkpath(fonts)) {
        std::fprintf(stderr, "designed fonts: cannot make %s\n", qPrintable(fonts));
        return false;
    }
    // The cache directory comes first, so that the folder's cache is written there.
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig>\n"
                      "  <cachedir>%1</cachedir>\n"
                      "  <include ignore_missing=\"yes\">%2</include>\n"
                      "  <dir>%3</dir>\n")
                      .arg((folder + QStringLiteral("/cache")).toHtmlEscaped(),
                           system.configuration.toHtmlEscaped(), fonts.toHtmlEscaped());
    for (std::size_t k = 0; k < std::size(kFaces); ++k) {
        const DesignedFace& face = kFaces[k];
        const QString link = fonts + u'/' + QString::fromLatin1(face.link);
        if (!QFile::link(system.originals[k], link)) {
            std::fprintf(stderr, "designed fonts: cannot make %s\n", qPrintable(link));
            return false;
        }
        const QString foundry = face.foundry == nullptr
                                    ? QString()
                                    : QStringLiteral(
                                          "    <edit name=\"foundry\" mode=\"assign_replace\">"
                                          "<string>%1</string></edit>\n")
                                          .arg(QString::fromLatin1(face.foundry));
        xml += QStringLiteral(
                   "  <match target=\"scan\">\n"
                   "    <test name=\"file\"><string>%1</string></test>\n"
                   "    <edit name=\"family\" mode=\"assign_replace\">"
                   "<string>%2</string></edit>\n"
                   "%3"
                   "  </match>\n")
                   .arg(link.toHtmlEscaped(), QString::fromLatin1(face.family), foundry);
    }
    xml += QStringLiteral("</fontconfig>\n");
    QFile configuration(folder + QStringLiteral("/fonts.conf"));
    const QByteArray bytes = xml.toUtf8();
    if (!configuration.open(QIODevice::WriteOnly) || configuration.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "designed fonts: cannot write %s\n",
                     qPrintable(configuration.fileName()));
        return false;
    }
    configuration.close();
    return qputenv("FONTCONFIG_FILE", QFile::encodeName(configuration.fileName()));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // test discovery needs no display and no fonts
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/designed_fonts-XXXXXX"));
    if (!folder.isValid() || !MakeFontConfiguration(folder.path())) {
        return 1;
    }
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create("Fusion"));
    return RUN_ALL_TESTS();
}
