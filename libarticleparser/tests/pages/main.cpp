#include <gtest/gtest.h>

#include <QApplication>
#include <QWebEngineUrlScheme>

#include "libarticleparser/ArticleParser.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The web engine starts with the first viewer, after the shared start-up that
// comes before the one QApplication. The command schemes of encyclopedia pages
// are known to the engine as the program's viewer makes them known, so that
// their navigations reach the viewer.
int main(int argc, char **argv)
{
    soutien_afficheur::PrepareAvantApplication();
    for (char16_t const *commande : kCommandesPagesEncyclopedie) {
        QString nom = QString::fromUtf16(commande);
        nom.chop(1);
        QWebEngineUrlScheme scheme(nom.toUtf8());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::Flags());
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
