// The HTML viewer's readers of page data: the selection rectangles that a page
// script reports, and the note rectangle found in a rendered note page. The first
// byte chooses: even, the rest is the rectangles' text (UTF-8), shifted by the
// scroll position that the next four bytes give; odd, the rest is an image file
// read by QImage. Rectangles keep their edges within int; the note rectangle lies
// within its image. The JavaScript literal of the same text reads back as it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <climits>
#include <cstring>
#include <string>

#include "fuzz/GraineFuzz.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

void VerifieRectanglesViewer(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string ImageGraineViewer(QImage const &image, char const *format)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return std::string(1, '\x01') + octets.toStdString();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    QRgb const note = qRgb(252, 237, 191);
    QImage boite(64, 48, QImage::Format_ARGB32);
    boite.fill(Qt::white);
    for (int y = 10; y < 30; ++y)
        for (int x = 5; x < 50; ++x)
            boite.setPixel(x, y, note);
    QImage indexee(16, 16, QImage::Format_Indexed8);
    indexee.setColorTable({qRgb(0, 0, 0), note});
    indexee.fill(1);
    QImage point(1, 1, QImage::Format_RGB32);
    point.fill(note);
    return {
        std::string("\x00\x00\x00\x00\x0f", 5) + "((10, 20), (30, 40));((5, 6), (7, 8))",
        std::string("\x00\xff\xff\xff\xff", 5) + "((-2147483648, 2147483647), (1, 1));;((a, 1), (2, 3)",
        std::string("\x02\x00\x00\x00\x00", 5) + "((99999999999, 2), (3, 4), (5, 6));(",
        ImageGraineViewer(boite, "PNG"),
        ImageGraineViewer(indexee, "BMP"),
        ImageGraineViewer(point, "PPM"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    char const *debut = reinterpret_cast<char const *>(donnees);
    if ((donnees[0] & 1) != 0) {
        QImage image;
        if (!image.loadFromData(QByteArray::fromRawData(debut + 1, qsizetype(taille - 1))))
            return 0;
        QRect const r = DAfficheurHtmlQWebKitGenerique::DonneRectNote(image);
        QRect const tout(0, 0, image.width(), image.height());
        VerifieRectanglesViewer(r == tout || tout.contains(r));
        (void)image.copy(r);
        return 0;
    }
    int32_t decalage = 0;
    std::size_t entete = 1;
    if (taille >= 5) {
        std::memcpy(&decalage, debut + 1, sizeof decalage);
        entete = 5;
    }
    QString const texte = QString::fromUtf8(debut + entete, qsizetype(taille - entete));
    for (QRect const &r : OutilsAfficheurHtml::LisRectanglesSelection(texte, decalage)) {
        // Every accessor of the rectangle computes without overflow.
        VerifieRectanglesViewer(int64_t(r.left()) + r.width() - 1 == r.right());
        VerifieRectanglesViewer(int64_t(r.top()) + r.height() - 1 == r.bottom());
    }
    QString const litteral = OutilsAfficheurHtml::LitteralJavaScript(texte);
    VerifieRectanglesViewer(!litteral.contains(QStringLiteral("</")));
    QJsonDocument const relu = QJsonDocument::fromJson((u'[' + litteral + u']').toUtf8());
    VerifieRectanglesViewer(relu.isArray() && relu.array().size() == 1);
    // fromUtf8 leaves no lone surrogate: the literal reads back as the text.
    VerifieRectanglesViewer(relu.array().at(0).toString() == texte);
    return 0;
}
