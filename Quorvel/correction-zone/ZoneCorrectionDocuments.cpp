// The correction zone's documents list, sort and filter, synonyms and rephrasing relays.

#include <algorithm>
#include <cmath>
#include <memory>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenPropositionsSynonymesQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InfoMot.h"
#include "libparlance/lexical/InterfaceRovavo.h"
#include "libparlance/prisms/Prisme.h"

void ZoneCorrection::ConnecteDocumentsTriSynonymes() {}

void ZoneCorrection::LibereDocumentsTriSynonymes()
{
    // The pop-up reaches the zone until it closes.
    if (fenSynonymes != nullptr)
        delete fenSynonymes.data();
}

// ---- The synonyms pop-up ----

FenPropositionsSynonymesQt *ZoneCorrection::DonneFenPropositionsSynonymes() const { return fenSynonymes.data(); }

void ZoneCorrection::AffichePropositionsSynonymes()
{
    if (!EstPrete())
        return;
    vue->EtendSelectionAuMot(false);
    ctrl->FermeInfobulle();

    InfoMot const *info = nullptr;
    UniChaine mot = ctrl->DonneMotSelectionne(&info);
    int position = 0, ancre = 0;
    vue->DonneSelection(position, ancre);
    int const debut = std::min(position, ancre);
    int const fin = std::max(position, ancre);
    Affichage *phrase = ctrl->DonneAffichagePourPosition(debut, false, nullptr);
    if (phrase == nullptr)
        return;
    // The controller knows the word of its current detection only; a word
    // the user selected is the analysed word whose tokens span the selection
    // exactly.
    if (info == nullptr && phrase->EstAnalysee())
        phrase->PourChaqueMot([&](InfoMot const &motPhrase, bool, int premierJeton, int dernierJeton, int) {
            int a = 0, b = 0;
            phrase->DonneBornesJetons(premierJeton, dernierJeton, a, b);
            if (info == nullptr && a == debut && b == fin)
                info = &motPhrase;
        });
    if (info != nullptr && mot.EstVide())
        mot = DonneTexte(debut, fin);
    eLangue const langue = info != nullptr ? info->DonneLangue() : phrase->DonneLanguePhrase();
    if (langue == eLangue::Autre)
        return;
    int const debutPhrase = phrase->DonneDebutDansTexte();
    int premier = 0, dernier = 0;
    if (phrase->DonneNbJetons() > 0)
        phrase->DonneBornesJetons(0, phrase->DonneNbJetons() - 1, premier, dernier);
    int const finPhrase = std::max(dernier, debutPhrase);
    UniChaine const textePhrase = DonneTexte(debutPhrase, finPhrase);

    GeometriePosition const g = vue->DonneGeometriePosition(debut, fin, nullptr, false, false);
    QPoint const coin = vue->viewport()->mapToGlobal(QPoint(g.gauche, g.haut));
    QRect const rectangleMot(coin, QSize(g.largeur, g.hauteur));
    QPoint const positionFenetre(rectangleMot.left(), rectangleMot.top() + g.hauteur +
                                                          int(std::lround(g.hauteur / 10.0)) + 2);

    if (fenSynonymes != nullptr)
        fenSynonymes->close();
    fenSynonymes = new FenPropositionsSynonymesQt(this, rectangleMot, this);

    // The word is looked up only when the selection lies in its sentence: a
    // range beyond it would name text the engine did not analyse with it.
    std::unique_ptr<InterfaceRovavo_MotResultat> resultat;
    auto const *infoImpl = dynamic_cast<InfoMotImpl const *>(info);
    bool const dansPhrase = debut >= debutPhrase && fin <= finPhrase && fin > debut;
    if (infoImpl != nullptr && dansPhrase && fenSynonymes->DonneInterface() != nullptr)
        resultat.reset(infoImpl->DonneMotResultat(fenSynonymes->DonneInterface(), mot, true, false, false, false));

    Filtre const *courant = ctrl->DonneFiltreAffichage();
    Filtre const *filtreElement = ctrl->DonnePrismeElementSelectionne();
    UniChaine::Plage const plage{dansPhrase ? unsigned(debut - debutPhrase) : 0u,
                                 dansPhrase ? unsigned(fin - debut) : 0u};
    fenSynonymes->RemplisPropositions(textePhrase, resultat.get(), plage, debutPhrase,
                                      courant != nullptr && courant == Prisme::FiltreStyleInclusivite(),
                                      filtreElement != nullptr &&
                                          filtreElement == Prisme::FiltreStyleRepetitionsAdvMent(),
                                      filtreElement != nullptr && filtreElement == Prisme::FiltreLisibiliteMotsLongs());
    fenSynonymes->move(positionFenetre);
    fenSynonymes->show();
}
