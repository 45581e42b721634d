/*
 * Runs the lexical-field work from a new headword to its page, and keeps the trail of cloud pages
 * visited from it. PrendsMot copies the word, marks the work as stale and has PrepareContenu count
 * the entries; the words themselves are fetched later, when RafraichisSiNecessaire finds the mark
 * set and tells the owner to show the work. Clicks in the cloud go through ExecuterActionQorvdico,
 * which stores states in the shared HistoriquesNuage under the current history id and has the
 * application show them. CreeEtat and RetablisEtat carry the filter, the sense and the history
 * position, so their field lists must match.
 */
#include "Quorvel/dictionaries/CtrlChampLexical.h"

#include <optional>
#include <random>

#include <QCoreApplication>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/EtatChampLexical.h"
#include "Quorvel/dictionaries/HistoriquesNuage.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ChLex.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/CasseChaines.h"

namespace {

// The text as the filter compares it: ligatures as two letters, every
// apostrophe the plain one.
UniChaine TexteDeFiltre(UniChaine texte)
{
    texte.Deligature();
    texte.NormaliseApostrophe(u'\'');
    return texte;
}

// The id comes from the random source because histories are saved and loaded again: a counter
// starting over at each launch could hand out the id of a stored history.
uint32_t NouvelIdentifiant()
{
    std::random_device source;
    return static_cast<uint32_t>(source());
}

} // namespace

// The histories live in one shared instance, hence a load that each controller built may ask for.
// Without a personal context nothing is loaded here.
CtrlChampLexical::CtrlChampLexical(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageChampLexical;
    MarqueARafraichir();
    if (ContextePerso const *const contexte = DonneContextePerso())
        HistoriquesNuage::Instance().ChargeUneFois(*contexte);
}

// The body runs before the members are destroyed, so the results go while the mutex still exists
// and is held. The header only declares ResultatsChLex, so this must stay where its full type is
// known.
CtrlChampLexical::~CtrlChampLexical()
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    resultats.reset();
}

UniChaine CtrlChampLexical::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlChampLexical::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageChampLexical, nombre, EstAccesControle(), langue);
}

// An empty headword means the text comes from DonneListeFormesHtml, with the selection number; a
// given one goes with -1 and is set in bold here on request. With no text at all the work's name
// stands alone, and without a context the bare text is returned.
UniChaine CtrlChampLexical::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int nombre = -1;
    UniChaine texte;
    if (vedette.EstVide()) {
        nombre = DonneNoSelection();
        texte = DonneListeFormesHtml(gras);
    } else {
        texte = gras ? UniChaine(u"<b>") + vedette + UniChaine(u"</b>") : vedette;
    }
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageChampLexical, nombre, EstAccesControle(), texte,
                                              langueAffichage, true);
}

QorvDefs::eTypeDictionnaire CtrlChampLexical::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoChampLexical;
}

bool CtrlChampLexical::RafraichisSiNecessaire()
{
    if (!EstARafraichir())
        return false;
    // The mark goes first, so that a new request made while the owner shows the work is not wiped
    // afterwards.
    EffaceMarqueARafraichir();
    {
        // The block releases the lock before the owner is called, so AfficheOuvrage runs without
        // the mutex held. The generation goes up even when no results replace the old ones, so
        // that a holder of pointers into the old tree can tell they are gone.
        nbk::StVerrouilleDMutex verrou(&mutex);
        resultats.reset();
        if (motCourant && !motCourant->EstVide() && interface)
            resultats.reset(interface->DonneChampLexical(motCourant.get()));
        ++generation;
    }
    // The word chosen in the old tree is gone with it.
    motListe.reset();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

// Counts without fetching the results. A missing or empty word, or no interface, gives 0 entries
// and no controlled access, as both counters start at 0.
void CtrlChampLexical::PrepareContenu()
{
    int32_t compte = 0;
    int32_t second = 0;
    if (motCourant && !motCourant->EstVide() && interface)
        compte = interface->DonneNbChampLexical(motCourant.get(), &second);
    nbResultats = compte;
    accesControle = second > 0;
    // Each new word opens its own cloud history at position 0. The old one is not erased, and
    // RetablisEtat can return to it by putting its id back.
    IdentificateurHistoriqueNavigationNuage = NouvelIdentifiant();
    IndexHistoriqueNavigationNuage = 0;
    IndexFiltreCategorie = 0;
}

// The count reads -1 while the owner prepares the request, then PrepareContenu sets the real one.
// A null word empties the copy held instead of dropping it, and the mark stays set so that the
// next refresh clears the results.
void CtrlChampLexical::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    nbResultats = -1;
    MarqueARafraichir();
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    IndexSelectionSens = 0;
    motListe.reset();
    if (mot)
        motCourant.reset(mot->Clone());
    else if (motCourant)
        motCourant->Vide();
    nbResultats = -1;
    PrepareContenu();
}

void CtrlChampLexical::MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                                     UniChaine const &, int)
{
    motListe.reset(mot ? mot->Clone() : nullptr);
    mots.assign(1, texte);
    // The works set empties every work's choice at each new word: the side
    // pane's definitions are made for a word the user chose, not for every
    // headword looked up.
    if (ctrlDefinitions && (mot || !texte.EstVide())) {
        // Without a word chosen in the tree the pane follows DonneMotResultat(), which covers a
        // call that gives only a text.
        InterfaceRovavo_MotResultat const *const choisi =
            motListe && !motListe->EstVide() ? motListe.get() : DonneMotResultat();
        ctrlDefinitions->PrendsMot(choisi, UniChaine());
    }
}

InterfaceRovavo_MotResultat const *CtrlChampLexical::DonneMotResultatSelectionne() const
{
    return motListe.get();
}

// The caller owns the state returned; ExecuterActionQorvdico holds it in a PtrEtat. The word is
// saved both as text and as an encoded fragment, and it is the fragment that the history uses to
// find the word again.
EtatAbstrait *CtrlChampLexical::CreeEtat()
{
    auto *const etat = new EtatChampLexical();
    etat->TypeDictionnaire = QorvDefs::kDicoChampLexical;
    etat->NuageMaximisay = NuageMaximisay;
    etat->IndexSelectionSens = IndexSelectionSens;
    etat->ChaineRecherche = ChaineRecherche;
    etat->DegreRecherche = DegreRecherche;
    etat->ValeurRecherche = ValeurRecherche;
    etat->IdentificateurHistoriqueNavigationNuage = IdentificateurHistoriqueNavigationNuage;
    etat->IndexHistoriqueNavigationNuage = IndexHistoriqueNavigationNuage;
    etat->IndexFiltreCategorie = static_cast<uint32_t>(IndexFiltreCategorie);
    if (motCourant && !motCourant->EstVide()) {
        etat->ChaineCourante = motCourant->ChaineMot();
        etat->FragmentEncoday = motCourant->DonneFragmentEncoday(false);
    }
    // The owner is handed the state last, with the fields above already filled.
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

// A null state or one of another type makes the cast fail: only the search text and its two masks
// are then cleared, while the sense, category and history fields keep their values. The owner gets
// the state in both cases.
void CtrlChampLexical::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *const champ = dynamic_cast<EtatChampLexical const *>(etat)) {
        NuageMaximisay = champ->NuageMaximisay;
        IndexSelectionSens = champ->IndexSelectionSens;
        ChaineRecherche = champ->ChaineRecherche;
        DegreRecherche = champ->DegreRecherche;
        ValeurRecherche = champ->ValeurRecherche;
        IdentificateurHistoriqueNavigationNuage = champ->IdentificateurHistoriqueNavigationNuage;
        IndexHistoriqueNavigationNuage = champ->IndexHistoriqueNavigationNuage;
        IndexFiltreCategorie = static_cast<int32_t>(champ->IndexFiltreCategorie);
    } else {
        ChaineRecherche = UniChaine();
        DegreRecherche = 0;
        ValeurRecherche = 0;
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

// Turns a click in the cloud into a new history page. False means that nothing was changed:
// another action, a missing or empty fragment, a word the interface cannot find, or the word
// already shown.
bool CtrlChampLexical::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    if (action != kActionChangementContenu)
        return false;
    std::optional<UniChaine> const fragment = TrouveValeurParametreDeLien(parametres, kNomParamFragmentEncoday);
    if (!fragment || fragment->EstVide() || !interface)
        return false;
    std::unique_ptr<InterfaceRovavo_MotResultat> clique(
        interface->MotResultatAvecFragmentEncoday(*fragment, nullptr, false, false));
    if (!clique || clique->EstVide() || (motCourant && clique->MotEquivalent(motCourant.get())))
        return false;
    HistoriquesNuage &historiques = HistoriquesNuage::Instance();
    uint32_t const id = IdentificateurHistoriqueNavigationNuage;
    // Read once, since the steps below all refer to the page being left. At position 1 in a
    // history of four pages, the cut is asked for at 2 and the new page gets index 2, right after
    // the page it was reached from.
    int32_t const position = IndexHistoriqueNavigationNuage;
    // Going on from a page reached by going back drops the pages after it.
    if (position >= 0)
        historiques.CoupeApres(id, static_cast<std::size_t>(position) + 1);
    PtrEtat const actuel(CreeEtat());
    HistoriquesNuage::Historique const *const historique = historiques.Trouve(id);
    // The first click finds no history, so the page being left is stored first, at position 0. The
    // new page then lands at 1, in step with its index, and there is a page to go back to.
    if (!historique || historique->empty())
        historiques.Ajoute(id, static_cast<EtatChampLexical *>(actuel->Clone()));
    // The new page starts as a copy of the current one and so keeps the history id, the search
    // filter and NuageMaximisay. The sense and category go back to 0 because they were chosen
    // among those of the old word.
    auto *const nouveau = static_cast<EtatChampLexical *>(actuel->Clone());
    nouveau->FragmentEncoday = clique->DonneFragmentEncoday(false);
    nouveau->ChaineCourante = clique->ChaineMot();
    nouveau->MetsMotCentre(motCourant.get());
    nouveau->IndexHistoriqueNavigationNuage = position + 1;
    nouveau->IndexFiltreCategorie = 0;
    nouveau->IndexSelectionSens = 0;
    // The history holds the state; the window is shown its own reference.
    PtrEtat montre(nouveau->Clone());
    historiques.Ajoute(id, nouveau);
    historiques.Sauvegarde();
    if (Appli *const appli = Appli::Instance())
        appli->AfficheEtatDictionnaires(montre.get(), false);
    return true;
}

// The sense, the category and NuageMaximisay are passed on at each call, so a change to one of
// them needs a new page but no new refresh.
UniChaine CtrlChampLexical::DonneXmlChampLexical(int, int)
{
    if (!resultats)
        return UniChaine();
    return XMLGenerateurChampLexical::DonneXML(resultats.get(), motCourant.get(), interface.get(), IndexSelectionSens,
                                               NuageMaximisay, false, IndexFiltreCategorie,
                                               static_cast<uint32_t>(DonneZoom()));
}

std::vector<UniChaine> CtrlChampLexical::DonneLibellesSens() const
{
    std::vector<UniChaine> libelles;
    if (resultats)
        for (SensChLex const *sens : resultats->DonneSens())
            if (sens)
                libelles.push_back(sens->DonneLibelle().DonneChaineNonFormatee());
    return libelles;
}

// The first entry is there even without results or with a sense index out of range, so the list is
// never empty. With two groups it holds three entries, the groups standing at 1 and 2.
std::vector<UniChaine> CtrlChampLexical::DonneCategoriesSens() const
{
    std::vector<UniChaine> categories{UniChaine(QCoreApplication::translate("Quorvel", "Toutes les catégories"))};
    if (!resultats)
        return categories;
    std::vector<SensChLex *> const &sens = resultats->DonneSens();
    // IndexSelectionSens is public and can come from a restored state, so it may not fit the
    // senses of the present results.
    if (IndexSelectionSens < 0 || static_cast<std::size_t>(IndexSelectionSens) >= sens.size() ||
        !sens[static_cast<std::size_t>(IndexSelectionSens)])
        return categories;
    for (GroupeChLex const *groupe : sens[static_cast<std::size_t>(IndexSelectionSens)]->DonneGroupes())
        if (groupe)
            categories.push_back(groupe->DonneTitre());
    return categories;
}

// Leaves out the states with an empty fragment, by the same test as DonneMotsHistorique; the two
// must change together for the number of positions to agree.
std::size_t CtrlChampLexical::CompteEntreesHistorique() const
{
    std::size_t n = 0;
    if (HistoriquesNuage::Historique const *const historique =
            HistoriquesNuage::Instance().Trouve(IdentificateurHistoriqueNavigationNuage))
        for (PtrEtat const &etat : *historique)
            if (etat && !etat->FragmentEncoday.EstVide())
                ++n;
    return n;
}

// Without an interface the list is empty, not full of nulls: a null entry stands only for a
// fragment that was looked up and not found.
std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> CtrlChampLexical::DonneMotsHistorique() const
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> motsHistorique;
    HistoriquesNuage::Historique const *const historique =
        HistoriquesNuage::Instance().Trouve(IdentificateurHistoriqueNavigationNuage);
    if (!historique || !interface)
        return motsHistorique;
    for (PtrEtat const &etat : *historique) {
        if (!etat || etat->FragmentEncoday.EstVide())
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            interface->MotResultatAvecFragmentEncoday(etat->FragmentEncoday, nullptr, false, false));
        // A word the lexicon no longer knows keeps its place (null), so that
        // the bar's positions stay those of the history.
        motsHistorique.push_back(std::move(mot));
    }
    return motsHistorique;
}

void CtrlChampLexical::AfficheEntreeHistorique(int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= CompteEntreesHistorique())
        return;
    HistoriquesNuage::Historique const *const historique =
        HistoriquesNuage::Instance().Trouve(IdentificateurHistoriqueNavigationNuage);
    if (!historique || static_cast<std::size_t>(position) >= historique->size())
        return;
    // The stored state stays as it is: the copy takes the present NuageMaximisay, so moving
    // through the history does not undo that choice. The cast relies on the history holding
    // EtatChampLexical objects, the type ExecuterActionQorvdico puts in. Nothing is cut here, so
    // the later pages remain until a click on a new word.
    PtrEtat const copie((*historique)[static_cast<std::size_t>(position)]->Clone());
    auto *const champ = static_cast<EtatChampLexical *>(copie.get());
    champ->NuageMaximisay = NuageMaximisay;
    champ->IndexHistoriqueNavigationNuage = position;
    if (Appli *const appli = Appli::Instance())
        appli->AfficheEtatDictionnaires(copie.get(), false);
}

void CtrlChampLexical::DonneTexteItemSelectionne(ChLex const *item, UniChaine &texte) const
{
    texte = item ? item->DonneTexte() : DonneTexteMotCourant();
    UniformiseCasse(motCourant ? motCourant->ChaineMot() : UniChaine(), texte);
}

void CtrlChampLexical::DonneTextesItem(ChLex const &item, UniChaine &texte, UniChaine &texte2, float &score)
{
    texte = item.DonneTexte();
    texte2 = item.DonneCateg();
    score = item.DonneScore();
}

UniChaineFormatee CtrlChampLexical::DonneLibelleSens(SensChLex const &sens)
{
    return sens.DonneLibelle();
}

UniChaine CtrlChampLexical::DonneNomGroupe(GroupeChLex const &groupe)
{
    return groupe.DonneTitre();
}

// A mask of 0 lets every word through; otherwise one shared bit is enough. A mask of 2 accepts
// traits 3, as 3 & 2 is 2, and refuses traits 1. All the tests must pass for the word to be kept.
bool CtrlChampLexical::AccepteSelonFiltre(UniChaine const &texteItem, int32_t traitsValeur, int32_t traitsDegre,
                                          FiltreListe const &filtre)
{
    if (filtre.DegreRecherche != 0 && (filtre.DegreRecherche & traitsDegre) == 0)
        return false;
    if (filtre.ValeurRecherche != 0 && (filtre.ValeurRecherche & traitsValeur) == 0)
        return false;
    // Both sides go through the same normalisation, so "coeur" typed with two letters finds
    // "cœur". An empty text accepts the word.
    UniChaine const motif = TexteDeFiltre(filtre.ChaineRecherche);
    return motif.EstVide() || TexteDeFiltre(texteItem).Contient(motif, UniChaine::kMalgrayCasse);
}

// Acts on the shared instance, so the histories of every controller go, not just the current one.
// Saving at once keeps them from coming back with the next load.
void CtrlChampLexical::EffaceHistoriquesNavigationNuage()
{
    HistoriquesNuage::Instance().Vide();
    HistoriquesNuage::Instance().Sauvegarde();
}
