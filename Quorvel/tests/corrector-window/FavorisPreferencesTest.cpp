// The favourites bar over the real controller on the started engine: it shows
// the default favourites of the real prisms, and a prism dragged onto it is
// written to the preferences and read back by a new controller.

#include <memory>

#include <QApplication>
#include <QDragEnterEvent>

#include <gtest/gtest.h>

#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/corrector-window/HoteZonePrismes.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_fenetre::HoteZonePrismes;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

QStringList Identifiants(std::vector<Filtre const *> const &prismes)
{
    QStringList ids;
    for (Filtre const *f : prismes)
        ids.append(EntreePrisme::IdentifiantDe(f));
    return ids;
}

TEST(FavorisPreferences, GlisseEcritEtRelu)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    bool const creee = PrefsQt::InstanceSiExiste() == nullptr;
    PrefsQt *prefs = creee ? PrefsQt::Cree(MoteurCorrecteur::Contexte()) : PrefsQt::InstanceSiExiste();
    ASSERT_NE(prefs, nullptr);
    FenCorrecteurEnregistreuse fenetre;
    auto ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    QStringList const initiaux = Identifiants(ctrl->DonnePrismesFavoris(true));
    ASSERT_FALSE(initiaux.isEmpty());

    HoteZonePrismes zone;
    zone.ctrl = ctrl.get();
    BarreFavoris barre;
    barre.setSpacing(20);
    barre.MetsZoneCorrection(&zone);
    barre.DebuteMiseAJour();
    barre.Vide();
    for (Filtre const *f : ctrl->DonnePrismesFavoris())
        if (EntreePrisme *e = zone.TrouveEntreePrisme(EntreePrisme::IdentifiantDe(f)))
            barre.AjouteFavori(e);
    barre.TermineMiseAJour();
    barre.resize(1400, 30);
    barre.show();
    QApplication::processEvents();
    // The default favourites of the real prisms that the tree holds.
    QStringList boutons;
    for (DBoutonFavorisChevronnable *b : barre.DonneBoutons())
        boutons.append(b->DonneIdentifiant());
    EXPECT_EQ(boutons, initiaux);

    // A sub-prism of style dragged from the tree onto the left half of the second button.
    Filtre const *nouveau = Prisme::FiltreStyleRepetitions();
    ASSERT_FALSE(initiaux.contains(EntreePrisme::IdentifiantDe(nouveau)));
    DArbrePrismeMimeData donnees;
    donnees.AjouteFormat(DArbrePrismeMimeData::FormatPrismes());
    donnees.MetsElements({zone.TrouveEntreePrisme(EntreePrisme::IdentifiantDe(nouveau))});
    QRect const deuxieme = barre.DonneBoutons().at(1)->geometry();
    QPoint const point(deuxieme.x() + deuxieme.width() / 4, deuxieme.center().y());
    QDragEnterEvent enter(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&barre, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&barre, &drop);
    QStringList attendus = initiaux;
    attendus.insert(1, EntreePrisme::IdentifiantDe(nouveau));
    EXPECT_EQ(Identifiants(ctrl->DonnePrismesFavoris()), attendus);
    EXPECT_EQ(barre.DonneBoutons().at(1)->DonneIdentifiant(), EntreePrisme::IdentifiantDe(nouveau));

    // A new controller reads the list back from the preferences.
    FenCorrecteurEnregistreuse autreFenetre;
    auto autre = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), autreFenetre);
    EXPECT_EQ(Identifiants(autre->DonnePrismesFavoris(true)), attendus);
    EXPECT_FALSE(autre->PrismesFavorisSontParDefaut());

    // The list as it was, for the tests after this one.
    EXPECT_TRUE(ctrl->RetirePrismeFavori(nouveau));
    EXPECT_EQ(Identifiants(autre->DonnePrismesFavoris(true)), initiaux);
    soutien_quorvel::DetruisCorrecteur(autre);
    soutien_quorvel::DetruisCorrecteur(ctrl);
    if (creee)
        PrefsQt::LibereInstance();
}

} // namespace
