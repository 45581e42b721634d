// The free search of the text: the dictionary's proposals while the user
// types, the word chosen among them (all its forms are found, and the words
// of the settings that are on), and the search run again over the text.

#include "Quorvel/corrector/CtrlCorrecteur.h"

#include <memory>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/prisms/ReglagesPrismes.h"
#include "libparlance/types/InterfaceRovavo.h"

eLangue CtrlCorrecteur::DonneLangueRechercheLibre() const
{
    double const francais = DonnePourcentageLangue(static_cast<int>(eLangue::Francais));
    double const anglais = DonnePourcentageLangue(static_cast<int>(eLangue::Anglais));
    if (francais > anglais)
        return eLangue::Francais;
    if (anglais > francais)
        return eLangue::Anglais;
    eLangue const application = Traductions::DonneLanguePourApplicationCourante();
    return application == eLangue::Anglais ? eLangue::Anglais : eLangue::Francais;
}

void CtrlCorrecteur::LanceRechercheLibre(UniChaine const &texte, ReceveurRechercheALaFrappe *receveur, int langue)
{
    // The search replaced is cancelled before it goes: its blocks still hold
    // it, and a cancelled search never reaches its receiver.
    AnnuleRechercheLibre(nullptr);
    if (receveur == nullptr || contextePerso == nullptr)
        return;
    eLangue const choisie = langue == static_cast<int>(eLangue::Francais) || langue == static_cast<int>(eLangue::Anglais)
                                ? static_cast<eLangue>(langue)
                                : DonneLangueRechercheLibre();
    RechercheProposition requete;
    requete.texte = texte;
    requete.langue = choisie;
    requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(choisie);
    requete.receveur = receveur;
    receveurRechercheLibre = receveur;
    rechercheLibre = CreeRechercheALaFrappeAsync(*contextePerso, requete);
}

void CtrlCorrecteur::AnnuleRechercheLibre(ReceveurRechercheALaFrappe const *receveur)
{
    if (!rechercheLibre || (receveur != nullptr && receveur != receveurRechercheLibre))
        return;
    rechercheLibre->Annule();
    rechercheLibre.reset();
    receveurRechercheLibre = nullptr;
}

void CtrlCorrecteur::MetsRechercheLibre(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte)
{
    UniChaine vedette = texte;
    InterfaceRovavo::NettoieVedette(vedette);
    texteRecherche = vedette;
    idMotRecherche = IdMot();
    idMotsRecherche.clear();
    if (mot == nullptr)
        return;
    idMotRecherche = mot->DonneIdMotRepresentant();
    if (!idMotRecherche.EstVide())
        idMotsRecherche.insert(idMotRecherche);
    InterfaceRovavoImpl *interface = ctrlCorr != nullptr ? ctrlCorr->DonneInterfaceRovavo() : nullptr;
    if (interface == nullptr || contextePerso == nullptr)
        return;
    ReglagesPrismes const &reglages = contextePerso->DonneReglagesPrismes();
    auto actif = [&](std::size_t index) {
        InterfaceReglage const *r = reglages.Donne(index);
        return r != nullptr && r->DonneValeur() != 0;
    };
    // The engine's look-ups take a word they may prepare: a copy of it, so
    // that the caller's word stays as it was.
    std::unique_ptr<InterfaceRovavo_MotResultat> copie(mot->Clone());
    if (copie == nullptr)
        return;
    std::set<IdMot> ids;
    if (actif(kReglagePrismeSynonymes))
        interface->DonneListeIDMotSynonymes(copie.get(), ids);
    if (actif(kReglagePrismeFamille))
        interface->DonneListeIDMotFamille(copie.get(), ids);
    if (actif(kReglagePrismeChampLexical))
        interface->DonneListeIDMotChampLex(copie.get(), ids);
    for (IdMot const &id : ids)
        if (!id.EstVide())
            idMotsRecherche.insert(id);
}

void CtrlCorrecteur::ActualiseRechercheLibre()
{
    OublieReprisesEpargnees();
    StDrapeauSauve groupe(miseAJourGroupee, false);
    // Every display, shown or not, finds the word again: the counts are the
    // whole text's.
    for (Affichage *affichage : affichages)
        affichage->CalculeMotsRecherche();
    ReporteModificationEnAttente();
    RecalculeStatistiquesPrismes();
    // The rows and the marks of the displays on screen follow the new words.
    for (Affichage *affichage : affichagesAffiches)
        if (affichage->EstAnalysee())
            affichage->RecreeDetectionsPrismeCourant();
    ChangePrismeCourant(prismeCourant, false, true);
    if (fenetre != nullptr)
        fenetre->AppliqueRechercheLibre(prismeCourant != nullptr);
}
