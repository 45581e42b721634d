// Renders an SVG drawing of ours to a PNG at build time, square or of a given
// width and height:
//   appgui_rends_image <source.svg> <sortie.png> <côté en pixels | largeurxhauteur>
// Exit code 0 on success, 1 with a message on standard error otherwise.
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source.svg> <sortie.png> <côté>\n", argv[0]);
        return 1;
    }
    QGuiApplication application(argc, argv);
    QStringList const cotes = QString::fromLocal8Bit(argv[3]).split(u'x');
    bool ok = cotes.size() <= 2;
    int const largeur = ok ? cotes.front().toInt(&ok) : 0;
    int hauteur = largeur;
    if (ok && cotes.size() == 2)
        hauteur = cotes.back().toInt(&ok);
    if (!ok || largeur <= 0 || largeur > 4096 || hauteur <= 0 || hauteur > 4096) {
        std::fprintf(stderr, "côté invalide : %s\n", argv[3]);
        return 1;
    }
    QSvgRenderer rendu(QString::fromLocal8Bit(argv[1]));
    if (!rendu.isValid()) {
        std::fprintf(stderr, "dessin illisible : %s\n", argv[1]);
        return 1;
    }
    QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        rendu.render(&peintre);
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "écriture impossible : %s\n", argv[2]);
        return 1;
    }
    return 0;
}
