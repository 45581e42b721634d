// Renders an SVG drawing of ours to a square PNG at build time:
//   appgui_rends_image <source.svg> <sortie.png> <côté en pixels>
// Exit code 0 on success, 1 with a message on standard error otherwise.
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source.svg> <sortie.png> <côté>\n", argv[0]);
        return 1;
    }
    QGuiApplication application(argc, argv);
    bool ok = false;
    int const cote = QString::fromLocal8Bit(argv[3]).toInt(&ok);
    if (!ok || cote <= 0 || cote > 4096) {
        std::fprintf(stderr, "côté invalide : %s\n", argv[3]);
        return 1;
    }
    QSvgRenderer rendu(QString::fromLocal8Bit(argv[1]));
    if (!rendu.isValid()) {
        std::fprintf(stderr, "dessin illisible : %s\n", argv[1]);
        return 1;
    }
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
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
