/*
 * Keeps the set of dictionary works behind a window: it decides which work is shown, hands a new
 * word to the works and passes their calls on to the hosting window. A word enters through
 * PrendsMot, a change of work through ChoisisOuvrage or ChangeOuvrage, and a page from the history
 * through RetablisEtat, which chooses the work before giving it the state. The base class holds
 * the list, the current work and the flag that stops recording. The dictionaries window's class
 * adds the list of temporary works and the type of the ordinary work to return to, and its
 * overrides update these around the base calls. The list keeps plain pointers while a second
 * vector owns the controllers, so both must be taken down together.
 */
#include "Quorvel/dictionaries/CtrlOuvrages.h"

#include <algorithm>
#include <list>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlChampLexical.h"
#include "Quorvel/dictionaries/CtrlCitations.h"
#include "Quorvel/dictionaries/CtrlCombinatoire.h"
#include "Quorvel/dictionaries/CtrlConjugaison.h"
#include "Quorvel/dictionaries/CtrlFamille.h"
#include "Quorvel/dictionaries/CtrlHistorique.h"
#include "Quorvel/dictionaries/CtrlMotInconnu.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/dictionaries/CtrlRimes.h"
#include "Quorvel/dictionaries/CtrlWikipedia.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/types/ValeursLexicales.h"

namespace {

// Two words match on category number and inflected-form key. A null on either side gives false,
// even when both are null, so PrendsMot hands a null word over again rather than skipping it.
bool MemeMot(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b)
{
    return a != nullptr && b != nullptr && a->NoCateg() == b->NoCateg() &&
           a->DonneClePrimaire(kClePrimaireFormeFlechie) == b->DonneClePrimaire(kClePrimaireFormeFlechie);
}

std::shared_ptr<CtrlEtats> HistoriqueDictionnaires(SourceEtats *source)
{
    // Null when no application object exists, so callers that use the result test it. The
    // constructor calls this just to pass its source along and ignores what comes back.
    Appli *const appli = Appli::Instance();
    return appli ? appli->DonneCtrlBibliotheque(0, source) : nullptr;
}

} // namespace

// ---- CtrlOuvrages ----

CtrlOuvrages::CtrlOuvrages(ContextePerso *contexte, IFenOuvrages *fenetre, IOuvrageActuelListener *ecouteur,
                           SourceEtats *source)
    : contexte(contexte), fenetre(fenetre), ecouteur(ecouteur), source(source)
{
    // Without a context there is neither an engine interface nor a default source. The methods
    // that use either one test for it, and the destructor then leaves the history alone.
    if (!contexte)
        return;
    if (this->source == nullptr)
        this->source = this;
    HistoriqueDictionnaires(this->source);
    interface.reset(InterfaceRovavoImpl::CreeInstance(*contexte));
}

CtrlOuvrages::~CtrlOuvrages()
{
    // The list points at controllers that possedes owns, so it is emptied first: a work being
    // destroyed then finds no dangling entries in it.
    liste.clear();
    possedes.clear();
    // The history has to let go of the source before the set disappears, because the source is the
    // set itself when the constructor was given none.
    if (contexte)
        if (std::shared_ptr<CtrlEtats> const historique = HistoriqueDictionnaires(nullptr))
            historique->OublieSource(source);
}

EtatAbstrait *CtrlOuvrages::CreeEtatCourant()
{
    CtrlDictionnaires *const c = DonneOuvrageCourant();
    // No state is made while recording is stopped. ChoisisOuvrage and PrendsMot start it again.
    if (enregistrementArrete || !c)
        return nullptr;
    EtatAbstrait *const etat = c->CreeEtat();
    // The type is stamped here for the sake of the way back: RetablisEtat and ChangeOuvrage ignore
    // a state whose type is 0.
    if (etat)
        etat->TypeDictionnaire = c->DonneTypeOuvrage();
    return etat;
}

void CtrlOuvrages::OublieEtatCourant(EtatAbstrait *)
{
    enregistrementArrete = true;
}

// Order matters to the caller: it becomes the order of the works list, and PremierOuvrageDeType
// returns the earlier of two works that share a type.
void CtrlOuvrages::AjouteOuvrage(CtrlDictionnaires *ctrl)
{
    possedes.emplace_back(ctrl);
    liste.push_back(ctrl);
}

CtrlDictionnaires *CtrlOuvrages::PremierOuvrageDeType(int typeOuvrage) const
{
    for (CtrlDictionnaires *ctrl : liste)
        if (ctrl != nullptr && ctrl->DonneTypeOuvrage() == typeOuvrage)
            return ctrl;
    return nullptr;
}

void CtrlOuvrages::ChoisisOuvrage(int typeOuvrage)
{
    enregistrementArrete = false;
    // Type 0 stands for the definitions. A type with no work in the list falls back to them too, a
    // few lines below.
    int voulu = typeOuvrage == 0 ? QorvDefs::kDicoDefinitions : typeOuvrage;
    CtrlDictionnaires *const ancien = DonneOuvrageCourant();
    int const typeAncien = ancien ? static_cast<int>(ancien->DonneTypeOuvrage()) : 0;
    CtrlDictionnaires *trouve = PremierOuvrageDeType(voulu);
    if (!trouve) {
        voulu = QorvDefs::kDicoDefinitions;
        trouve = PremierOuvrageDeType(voulu);
    }
    // A work that cannot show this word gives way to the definitions; the
    // listener is told the work that is shown, so that the window's works list
    // marks the work the user sees.
    if (trouve && voulu != QorvDefs::kDicoMotInconnu && voulu != QorvDefs::kDicoRechercheAvancee &&
        !trouve->EstDisponible()) {
        voulu = QorvDefs::kDicoDefinitions;
        trouve = PremierOuvrageDeType(voulu);
    }
    // The listener hears of the change before courant is updated, so one that asks the set for its
    // current work at this moment still gets the former one. Choosing the work already shown tells
    // it nothing.
    if (ecouteur && voulu != typeAncien)
        ecouteur->OuvrageActuelChange(voulu);
    // With no work of the wanted type and no definitions either, the current work stays as it was.
    // The content variant is handed over at each choice, so a variant set later reaches a work the
    // next time it is chosen.
    if (trouve) {
        courant = trouve;
        trouve->MetsVarianteContenu(variante);
    }
}

UniChaine CtrlOuvrages::DonneTitrePourType(int typeOuvrage, UniChaine const &vedette)
{
    CtrlDictionnaires *const ctrl = PremierOuvrageDeType(typeOuvrage);
    if (!ctrl)
        return UniChaine();
    return ctrl->DonneTitrePage(UniChaine(u"<b>") + vedette + UniChaine(u"</b>"), true);
}

void CtrlOuvrages::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                             InterfaceRovavo_OptionRecherche const &, bool forcer)
{
    enregistrementArrete = false;
    // For a word with this bit, the works other than the current one and the encyclopedia receive
    // a null word and an empty text, so they keep nothing of the previous word.
    bool const multiMot = mot != nullptr && (mot->MasqueFormat() & 0x200u) != 0;
    CtrlDictionnaires *const c = DonneOuvrageCourant();
    for (CtrlDictionnaires *ctrl : liste) {
        if (ctrl == nullptr || ctrl->EstAuxiliaire() != 0)
            continue;
        if (multiMot && ctrl != c && ctrl->DonneTypeOuvrage() != QorvDefs::kDicoEncyclopedie) {
            ctrl->PrendsMot(nullptr, UniChaine());
        } else {
            // An empty word is compared as if it were null, and null never matches, so the current
            // work takes it again. The works still receive the original pointer, not this one.
            InterfaceRovavo_MotResultat const *const nouveau = mot && !mot->EstVide() ? mot : nullptr;
            // Only the current work can skip a word it already has, which leaves its page alone.
            // The others take it again, and forcer makes the current work do so too.
            bool const memeMot = ctrl == c && MemeMot(ctrl->DonneMotResultat(), nouveau);
            if (forcer || !memeMot)
                ctrl->PrendsMot(mot, texte);
        }
        // The reset follows the new word, and the current work is spared. The word list just below
        // is cleared for the current work as well, even when it skipped the word.
        if (ctrl != c)
            ctrl->Reinitialise();
        ctrl->MetsListeMots(nullptr, UniChaine(), UniChaine(), 0);
    }
}

// This and the forwarding methods after it do nothing in a set without a window. TraiteLienInterne
// then returns false, which reports the link as not handled.
void CtrlOuvrages::PrepareNouvelleRequete(CtrlDictionnaires *ctrl)
{
    if (fenetre)
        fenetre->PrepareNouvelleRequete(ctrl);
}

void CtrlOuvrages::RafraichisListeOuvrages()
{
    if (fenetre)
        fenetre->RafraichisListeOuvrages();
}

void CtrlOuvrages::OperationReservee(int a, int b, void *c)
{
    if (fenetre)
        fenetre->OperationReservee(a, b, c);
}

void CtrlOuvrages::AfficheOuvrage(CtrlDictionnaires *ctrl)
{
    if (fenetre)
        fenetre->AfficheOuvrage(ctrl);
}

void CtrlOuvrages::RetablisEtat(CtrlDictionnaires *ctrl, EtatAbstrait const *etat)
{
    if (fenetre)
        fenetre->RetablisEtat(ctrl, etat);
}

void CtrlOuvrages::MemoriseEtat(CtrlDictionnaires *ctrl, EtatAbstrait *etat)
{
    if (fenetre)
        fenetre->MemoriseEtat(ctrl, etat);
}

void CtrlOuvrages::ExecuteJavaScript(CtrlDictionnaires *ctrl, UniChaine const &script)
{
    if (fenetre)
        fenetre->ExecuteJavaScript(ctrl, script);
}

bool CtrlOuvrages::TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                                     ObjetMonoplateforme *sourceLien)
{
    return fenetre ? fenetre->TraiteLienInterne(ctrl, action, parametres, sourceLien) : false;
}

void CtrlOuvrages::ChangeOuvrage(int typeOuvrage)
{
    // With no current work there is no page to come back to, so the history is not consulted.
    if (!DonneOuvrageCourant()) {
        ChoisisOuvrage(typeOuvrage);
        return;
    }
    std::shared_ptr<CtrlEtats> const historique = contexte ? HistoriqueDictionnaires(nullptr) : nullptr;
    EtatAbstrait *const etat = historique ? historique->DonneEtatPourOuvrage(typeOuvrage) : nullptr;
    if (etat && etat->TypeDictionnaire != 0) {
        // The type comes from the state, not from the argument. The current work is then read
        // again, because ChoisisOuvrage may have fallen back to the definitions.
        ChoisisOuvrage(etat->TypeDictionnaire);
        if (CtrlDictionnaires *const c = DonneOuvrageCourant())
            c->RetablisEtat(etat);
        return;
    }
    ChoisisOuvrage(typeOuvrage);
}

// Drives the work's controller, unlike the overload with two arguments, which tells the window.
// CtrlRecherche::RetablisEtat, for one, ends by calling that overload on its owner, so the two
// meet in one restoration.
void CtrlOuvrages::RetablisEtat(EtatAbstrait const *etat)
{
    if (!etat || etat->TypeDictionnaire == 0)
        return;
    ChoisisOuvrage(etat->TypeDictionnaire);
    if (CtrlDictionnaires *const c = DonneOuvrageCourant())
        c->RetablisEtat(etat);
}

// ---- CtrlOuvragesDictionnaires ----

CtrlOuvragesDictionnaires::CtrlOuvragesDictionnaires(ContextePerso *contexte, IFenOuvrages *fenetre,
                                                     IOuvrageActuelListener *ecouteur, SourceEtats *source)
    : CtrlOuvrages(contexte, fenetre, ecouteur, source)
{
    if (!contexte)
        return;
    // The three controllers other works fill their bubbles and panes with,
    // each made auxiliary before the next one is built.
    definitionsBulle = std::make_unique<CtrlDefinitionsLocutions>(this, 1);
    definitionsBulle->MetsAuxiliaire(1);
    definitionsSynonymes = std::make_unique<CtrlDefinitionsLocutions>(this, 17);
    definitionsSynonymes->MetsAuxiliaire(1);
    definitionsSecondaires = std::make_unique<CtrlDefinitionsLocutions>(this, 4);
    definitionsSecondaires->MetsAuxiliaire(1);
    // The works in the order of the works list. Each later work's controller
    // takes its place here: synonyms and antonyms (with the synonyms'
    // definitions), combinations, lexical field, family, conjugation, rhymes
    // (with the bubble definitions), citations, history, illustrations (only
    // with the visual dictionary's data), search, encyclopedia; the unknown-word
    // page stays last.
    AjouteOuvrage(new CtrlDefinitionsLocutions(this, 17));
    // The works get plain pointers to the auxiliary controllers, so those must already be built:
    // get() on an unfilled pointer would hand them null.
    AjouteOuvrage(new CtrlSynonymes(this, definitionsSynonymes.get()));
    AjouteOuvrage(new CtrlAntonymes(this, definitionsSynonymes.get()));
    AjouteOuvrage(new CtrlCombinatoire(this, definitionsBulle.get()));
    AjouteOuvrage(new CtrlChampLexical(this, definitionsBulle.get()));
    AjouteOuvrage(new CtrlFamille(this, definitionsBulle.get()));
    AjouteOuvrage(new CtrlConjugaison(this));
    AjouteOuvrage(new CtrlRimes(this, definitionsBulle.get()));
    AjouteOuvrage(new CtrlCitations(this));
    AjouteOuvrage(new CtrlHistorique(this));
    AjouteOuvrage(new CtrlRecherche(this));
    AjouteOuvrage(new CtrlWikipedia(this, definitionsBulle.get()));
    AjouteOuvrage(new CtrlMotInconnu(this));
    visuel::DonneesVisuelFormatQuorvel const *const visuel = visuel::DonneesVisuelFormatQuorvel::PreteInstance();
    avecIllustrations = visuel != nullptr && visuel->UtilisableAvecPrefs(contexte->DonnePrefs());
    // Set directly rather than through ChoisisOuvrage, so the listener is not called while the set
    // is still being built. The list cannot be empty after the additions above.
    MetsOuvrageCourant(liste.front());
}

CtrlOuvragesDictionnaires::~CtrlOuvragesDictionnaires()
{
    {
        // The temporary works are pointers into the list the base destructor is about to destroy.
        // The inner block releases the lock before the mutex itself is destroyed with the other
        // members.
        nbk::StVerrouilleDMutex verrou(&mutex);
        temporaires.clear();
    }
}

CtrlDictionnaires *CtrlOuvragesDictionnaires::DonneCtrlOuvrage(int typeOuvrage) const
{
    return PremierOuvrageDeType(typeOuvrage);
}

int CtrlOuvragesDictionnaires::DonneTypeOuvrageCourant() const
{
    CtrlDictionnaires const *const c = DonneOuvrageCourant();
    return c ? static_cast<int>(c->DonneTypeOuvrage()) : -1;
}

int CtrlOuvragesDictionnaires::DonneNoSelectionOuvrage(int typeOuvrage) const
{
    CtrlDictionnaires const *const ctrl = DonneCtrlOuvrage(typeOuvrage);
    return ctrl ? ctrl->DonneNoSelection() : 0;
}

int CtrlOuvragesDictionnaires::DonneTypeOuvrageEffectif() const
{
    CtrlDictionnaires const *const c = DonneOuvrageCourant();
    if (!c)
        return 0;
    int const type = c->DonneTypeOuvrage();
    CtrlDictionnaires const *const definitions = DonneCtrlOuvrage(QorvDefs::kDicoDefinitions);
    // The definitions stand in when the current work is the unknown-word page or has a count of 0,
    // provided the definitions have something and AfficheVedette() is true. For example, rhymes
    // with 0 and definitions with 2 give the definitions; rhymes with 3 give the rhymes.
    if ((type == QorvDefs::kDicoMotInconnu || c->DonneNoSelection() == 0) && definitions &&
        definitions->DonneNoSelection() >= 1 && c->AfficheVedette())
        return QorvDefs::kDicoDefinitions;
    return type;
}

void CtrlOuvragesDictionnaires::MetsOptionAffichageOuvrages(int langue)
{
    // Kept as well as applied, because ChoisisOuvrage sets it again on the work it has just made
    // current.
    langueAffichage = langue;
    for (CtrlDictionnaires *ctrl : liste)
        if (ctrl)
            ctrl->MetsOptionAffichage(langue);
    // The auxiliary controllers are not in the list, so the loop above misses them. They are null
    // in a set built without a context.
    for (CtrlDefinitionsLocutions *aux : {definitionsBulle.get(), definitionsSynonymes.get(), definitionsSecondaires.get()})
        if (aux)
            aux->MetsOptionAffichage(langue);
}

UniChaine CtrlOuvragesDictionnaires::DonneNomOuvragePourType(int typeOuvrage) const
{
    if (typeOuvrage == QorvDefs::kDicoMotInconnu || typeOuvrage == QorvDefs::kDicoRechercheAvancee) {
        if (!contexte)
            return UniChaine();
        eLangue const langue = Traductions::DonneLanguePourApplicationCourante();
        return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageResultats, -1, false, langue);
    }
    CtrlDictionnaires const *const ctrl = DonneCtrlOuvrage(typeOuvrage);
    return ctrl ? ctrl->DonneNomOuvrage(-1) : UniChaine();
}

bool CtrlOuvragesDictionnaires::EstOuvrageListe(CtrlDictionnaires const *ctrl) const
{
    if (!ctrl)
        return false;
    nbk::StVerrouilleDMutex verrou(&mutex);
    // Kind 0 is an ordinary work, listed whenever it is available. Other kinds need bit 2 and a
    // place among the temporary works: the advanced search returns 1, and 1 & 2 is 0, so it is
    // never listed.
    int const genre = ctrl->DonneGenreOuvrage();
    if (genre == 0)
        return ctrl->EstDisponible();
    if ((genre & 2) == 0)
        return false;
    return std::find(temporaires.begin(), temporaires.end(), ctrl) != temporaires.end() && ctrl->EstDisponible();
}

std::vector<CtrlDictionnaires *> CtrlOuvragesDictionnaires::DonneOuvragesTemporaires() const
{
    // A copy is returned, so the caller can go through it after the lock is released and while the
    // set changes its own list.
    nbk::StVerrouilleDMutex verrou(&mutex);
    return temporaires;
}

void CtrlOuvragesDictionnaires::ChoisisOuvrage(int typeOuvrage)
{
    // Read before the base call, which replaces the current work. The bookkeeping below needs both
    // ends of the change and is skipped for a first choice.
    CtrlDictionnaires *const ancien = DonneOuvrageCourant();
    CtrlOuvrages::ChoisisOuvrage(typeOuvrage);
    CtrlDictionnaires *const nouveau = DonneOuvrageCourant();
    if (!nouveau || !ancien)
        return;
    int const genre = nouveau->DonneGenreOuvrage();
    if (genre == 2) {
        nbk::StVerrouilleDMutex verrou(&mutex);
        if (std::find(temporaires.begin(), temporaires.end(), nouveau) == temporaires.end())
            temporaires.push_back(nouveau);
    }
    // Leaving an ordinary work for another kind remembers it. Going from rhymes to the advanced
    // search stores rhymes; going on from there to synonyms clears it, while coming to synonyms
    // from a work of kind 2 keeps it.
    if (genre != 0 && ancien->DonneGenreOuvrage() == 0)
        typeMemorise = ancien->DonneTypeOuvrage();
    else if (genre == 0 && typeMemorise != 0 && ancien->DonneGenreOuvrage() != 2)
        typeMemorise = 0;
    nouveau->MetsOptionAffichage(langueAffichage);
}

UniChaine CtrlOuvragesDictionnaires::DonneTitrePourType(int typeOuvrage, UniChaine const &vedette)
{
    int type = typeOuvrage;
    // Type 0 asks for the remembered ordinary work, so that the title names it even while a
    // temporary page is shown, or else for the current one. With no current work the type is -1
    // and the title empty.
    if (type == 0)
        type = typeMemorise != 0 ? typeMemorise : DonneTypeOuvrageCourant();
    CtrlDictionnaires *const ctrl = DonneCtrlOuvrage(type);
    if (!ctrl)
        return UniChaine();
    eLangue const langue = Traductions::DonneLanguePourApplicationCourante();
    return ctrl->DonneTitreOuvrage(UniChaine(u"<b>") + vedette + UniChaine(u"</b>"), langue);
}

void CtrlOuvragesDictionnaires::RetireTemporaires(bool saufCourant)
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    CtrlDictionnaires *const c = DonneOuvrageCourant();
    // Walks backwards so that removal does not skip an entry: after an erase, the iterator stands
    // just past the gap, and the next decrement lands on the element before it. Kind 1 goes in any
    // case; kind 2 stays only when it is the current work and saufCourant is set.
    for (auto it = temporaires.end(); it != temporaires.begin();) {
        --it;
        int const genre = (*it)->DonneGenreTemporaire();
        if (genre == 1 || (genre == 2 && (!saufCourant || *it != c)))
            it = temporaires.erase(it);
    }
}

void CtrlOuvragesDictionnaires::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                                          InterfaceRovavo_OptionRecherche const &options, bool forcer)
{
    // The summaries belong to the previous word. They are emptied here and filled again by
    // MetsAJourResumes.
    for (CtrlDictionnaires *ctrl : liste)
        if (ctrl)
            ctrl->MetsResume(UniChaine());
    RetireTemporaires(true);
    // The unknown-word page is made current before the word is handed out, because the base
    // version gives a word with bit 0x200 to the current work and the encyclopedia alone.
    if (mot != nullptr && ((mot->MasqueFormat() & 0x4u) != 0 || (mot->MasqueFormat() & 0x200u) != 0) &&
        DonneCtrlOuvrage(QorvDefs::kDicoMotInconnu) != nullptr)
        ChoisisOuvrage(QorvDefs::kDicoMotInconnu);
    // A quick search is asked of the unknown-word page for its next build only.
    if (options.RechercheEclair)
        if (auto *inconnu = dynamic_cast<CtrlMotInconnu *>(DonneCtrlOuvrage(QorvDefs::kDicoMotInconnu)))
            inconnu->MetsDemandeRechercheEclair(true);
    // The options go no further: the base version does not read them, and the quick search was
    // passed on just above.
    CtrlOuvrages::PrendsMot(mot, texte, InterfaceRovavo_OptionRecherche(), forcer);
    CtrlDictionnaires *const c = DonneOuvrageCourant();
    // Now that the word is handed out, a temporary page that got no selection from it gives way to
    // the remembered ordinary work. RetireTemporaires spared that page earlier because this was
    // not yet known.
    if (c && c->DonneGenreTemporaire() == 2 && !c->ASelection()) {
        if (typeMemorise != 0) {
            CtrlDictionnaires *const memorise = DonneCtrlOuvrage(typeMemorise);
            if (memorise) {
                MetsOuvrageCourant(memorise);
                typeMemorise = 0;
                if (IOuvrageActuelListener *const e = DonneEcouteur())
                    e->OuvrageActuelChange(0);
            }
        }
        // Locked only after the listener was told, so a listener that asks for the temporary works
        // does not find the mutex held.
        nbk::StVerrouilleDMutex verrou(&mutex);
        temporaires.erase(std::remove_if(temporaires.begin(), temporaires.end(),
                                         [](CtrlDictionnaires *t) {
                                             int const g = t->DonneGenreTemporaire();
                                             return g == 1 || g == 2;
                                         }),
                          temporaires.end());
    }
}

void CtrlOuvragesDictionnaires::RetourneOuvrageMemorise(bool forcer)
{
    if (typeMemorise == 0)
        return;
    CtrlDictionnaires *const c = DonneOuvrageCourant();
    int const genre = c ? c->DonneGenreTemporaire() : 0;
    // Leaves only a temporary work: kind 1 in any case, kind 2 when forced. With an ordinary work
    // shown, the remembered type stays for later.
    if (c && genre != 1 && !(genre == 2 && forcer))
        return;
    CtrlDictionnaires *const memorise = DonneCtrlOuvrage(typeMemorise);
    if (!memorise)
        return;
    MetsOuvrageCourant(memorise);
    typeMemorise = 0;
    if (IOuvrageActuelListener *const e = DonneEcouteur())
        e->OuvrageActuelChange(0);
}

int CtrlOuvragesDictionnaires::TypeOuvragePourResume(int typeResume, bool avecIllustrations)
{
    switch (typeResume) {
    case 3:
        return QorvDefs::kDicoSynonymes;
    case 4:
        return QorvDefs::kDicoAntonymes;
    case 5:
        return QorvDefs::kDicoCooccurrences;
    case 6:
        return QorvDefs::kDicoFamille;
    case 8:
        return QorvDefs::kDicoCitations;
    case 9:
        return QorvDefs::kDicoHistoire;
    case 10:
        return QorvDefs::kDicoConjugaison;
    case 11:
        return QorvDefs::kDicoChampLexical;
    case 12:
        // Without usable visual data this kind gives 0 like the unlisted ones, and 0 names no
        // work.
        return avecIllustrations ? QorvDefs::kDicoIllustrations : 0;
    case 13:
        return QorvDefs::kDicoDefinitions;
    case 14:
        return QorvDefs::kDicoRimes;
    default:
        return 0;
    }
}

void CtrlOuvragesDictionnaires::MetsAJourResumes(InterfaceRovavo_MotResultat const *mot)
{
    // A null word means the current work's word. Nothing is updated when that is missing too, or
    // in a set without an engine interface.
    if (!mot) {
        CtrlDictionnaires const *const c = DonneOuvrageCourant();
        mot = c ? c->DonneMotResultat() : nullptr;
    }
    if (!mot || !interface)
        return;
    nbk::ListeT<ResumesDicos::Resume> resumes;
    interface->DonneResumesPourMot(mot, &resumes, true, true);
    for (ResumesDicos::Resume const &r : resumes) {
        CtrlDictionnaires *const ctrl = DonneCtrlOuvrage(TypeOuvragePourResume(static_cast<int>(r.type), avecIllustrations));
        if (!ctrl)
            continue;
        uint16_t const info = ctrl->DonneInfoResume();
        // The summary must carry all the bits the work asks for. With info 3, a summary of 7
        // passes (7 & 3 is 3) and one of 1 does not (1 & 3 is 1); a work asking for 0 accepts
        // whatever comes.
        if ((info & r.Info()) == info)
            ctrl->MetsResume(UniChaine(r.ChaineResume()));
    }
}
