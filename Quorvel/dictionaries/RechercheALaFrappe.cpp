/*
 * Runs searches as the user types on a background queue and brings their results back to the main
 * queue, where they become shared records for a receiver. A receiver holds one current search and
 * cancels it before starting another; cancelling only raises a flag, which is tested again at each
 * stage. The queued blocks hold a reference to their search, so it can outlive the receiver's
 * handle. Live searches are also registered under a lock, so that the engine's teardown can cancel
 * them and wait for the queue. The last part sets the search options and groups the results into
 * titled sections.
 */
#include "Quorvel/dictionaries/RechercheALaFrappe.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/engine/OperationsMoteur.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

void Supprime(std::list<InterfaceRovavo_MotResultat *> &mots)
{
    for (InterfaceRovavo_MotResultat *mot : mots)
        delete mot;
    // Clearing makes a second call harmless, which the shared list relies on: its deleter calls
    // this again on a list that may already have been emptied.
    mots.clear();
}

uint64_t Option(InterfaceRovavo::OptionProposition const &options, UniChaine const &cle)
{
    auto const it = options.options.Trouve(cle);
    // A missing option reads as 0, the same as one stored as 0.
    return it != options.options.end() ? it->second : 0;
}

// The language a search looked in: English when its language bits hold English.
eLangue LangueCherchee(InterfaceRovavo::OptionProposition const &options)
{
    // A mask of 6 gives English and 2 gives French; with no language option at all the answer is
    // French.
    return (Option(options, rdico::BitsLanguesActives) & 4) != 0 ? eLangue::Anglais : eLangue::Francais;
}

// The searches alive, for the engine's teardown to cancel; a search leaves
// from its destructor, which may run on the search thread.
struct RecherchesVivantes {
    // Guards the list below, whose pointers do not own the searches; the constructor adds a search
    // and the destructor must remove it.
    std::mutex verrou;
    std::vector<RechercheALaFrappeAsync *> recherches;
};

RecherchesVivantes &LesRecherchesVivantes()
{
    // Never destroyed: a search still queued at exit is destroyed with the
    // search queue, after the other statics of this file have gone.
    static RecherchesVivantes *const vivantes = new RecherchesVivantes;
    return *vivantes;
}

RechercheProposition RequeteVide()
{
    RechercheProposition vide;
    vide.options = InterfaceRovavo::OptionProposition(InterfaceRovavo::OptionProposition::TableOptions());
    return vide;
}

} // namespace

ReceveurRechercheALaFrappe::~ReceveurRechercheALaFrappe() = default;

FenSourcePropositionsLexicales::~FenSourcePropositionsLexicales() = default;

// ---- RechercheALaFrappeAsync ----

RechercheALaFrappeAsync::RechercheALaFrappeAsync(ContextePerso const &contexte)
    : interface(InterfaceRovavo::CreeInstance(contexte))
{
    // The static's initialiser registers the teardown function once, when the first search is
    // built, and not again for later ones.
    static bool const inscrite = (libparlance::InscrisArretAvantFinalisation(&ArreteRecherchesALaFrappe), true);
    (void)inscrite;
    RecherchesVivantes &vivantes = LesRecherchesVivantes();
    std::lock_guard<std::mutex> const garde(vivantes.verrou);
    vivantes.recherches.push_back(this);
}

RechercheALaFrappeAsync::~RechercheALaFrappeAsync()
{
    {
        // The search leaves the registry before its members are torn down, so
        // ArreteRecherchesALaFrappe cannot reach one that is half destroyed. The inner block frees
        // the lock before the interface goes.
        RecherchesVivantes &vivantes = LesRecherchesVivantes();
        std::lock_guard<std::mutex> const garde(vivantes.verrou);
        auto &liste = vivantes.recherches;
        liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
    }
    annulee.store(true);
    interface.reset();
}

void ArreteRecherchesALaFrappe()
{
    {
        // Under the lock no search can finish its destruction, so each one
        // listed is whole while it is cancelled.
        RecherchesVivantes &vivantes = LesRecherchesVivantes();
        std::lock_guard<std::mutex> const garde(vivantes.verrou);
        // Annule takes no lock, so it can be called while this one is held.
        for (RechercheALaFrappeAsync *recherche : vivantes.recherches)
            recherche->Annule();
    }
    // The queue is serial: a block queued now runs once the running search
    // and the cancelled ones queued before it have returned.
    if (nbk::FileOperations *file = FilesOperationsQuorvel::FileRechercheALaFrappeExistante()) {
        nbk::GroupeOperations groupe;
        groupe.AjouteOperationBloc(file, [] {});
        groupe.AttendreLaFinDesOperations();
    }
}

ContextePerso const &RechercheALaFrappeAsync::DonneContextePerso() const
{
    return interface->DonneContextePerso();
}

bool RechercheALaFrappeAsync::Annule()
{
    // Returns the earlier state, so true means the search was already cancelled. Nothing is
    // interrupted here; the running stages read the flag themselves.
    return annulee.exchange(true);
}

void RechercheALaFrappeAsync::Lance(RechercheProposition &requete)
{
    // Cleans the caller's request in place, and the answer later carries this cleaned text.
    InterfaceRovavo::NettoieVedette(requete.texte);
    // The blocks share ownership, so the search lives until they are done. This needs an object
    // already held by a shared_ptr, which is why CreeRechercheALaFrappeAsync launches it after
    // construction.
    std::shared_ptr<RechercheALaFrappeAsync> moi = shared_from_this();
    FilesOperationsQuorvel::DonneFileRechercheALaFrappe().LanceBlocOperation([moi, requete]() mutable {
        if (moi->annulee.load())
            return;
        // Whatever is left in the list when its last holder goes is freed:
        // a block the main queue drops at exit, without running it, holds
        // results no one took.
        std::shared_ptr<std::list<InterfaceRovavo_MotResultat *>> const mots(
            new std::list<InterfaceRovavo_MotResultat *>, [](std::list<InterfaceRovavo_MotResultat *> *liste) {
                Supprime(*liste);
                delete liste;
            });
        // The engine is given the flag's address so that a cancellation can be seen during the
        // search, not only after it.
        moi->interface->DonnePropositions(requete.texte, requete.options, *mots, &moi->annulee);
        if (moi->annulee.load()) {
            Supprime(*mots);
            return;
        }
        nbk::FileOperations *const principale = nbk::FileOperations::Principale();
        // With no main queue there is nowhere to deliver: the results are freed and the receiver
        // is not told.
        if (principale == nullptr) {
            Supprime(*mots);
            return;
        }
        principale->LanceBlocOperation([moi, mots, requete = std::move(requete)]() mutable {
            // Tested again because the search may be cancelled while this block waits in the main
            // queue. The request holds a plain pointer to its receiver, whose destructor cancels,
            // so this test keeps the results from going to one that has gone.
            if (moi->annulee.load()) {
                Supprime(*mots);
                return;
            }
            moi->Termine(std::move(requete), *mots);
        });
    });
}

void RechercheALaFrappeAsync::Termine(RechercheProposition requete, std::list<InterfaceRovavo_MotResultat *> &mots)
{
    if (annulee.load()) {
        Supprime(mots);
        return;
    }
    eLangue const cherchee = LangueCherchee(requete.options);
    // langueBasculee is read first, so after the return trip the engine is not asked for advice
    // again.
    if (!langueBasculee && interface->DonnePropositionsDoitChangerLangueAuto(requete.texte, requete.options, mots)) {
        eLangue const autre = requete.langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
        eLangue cible = autre;
        bool nouveauDrapeau = false;
        // Take a French request: if advised after the French search, it moves to English with the
        // flag still false. If advised again, cherchee differs from the request's language, so it
        // returns to French and sets the flag, and that third search is delivered.
        if (cherchee != requete.langue) {
            cible = requete.langue;
            nouveauDrapeau = true;
        }
        // Once moved and advised again, the search comes back to the request's
        // language once; after that its results are delivered as they are.
        if (interface->DonnePrefs().LangueEstActive(autre) && cible != cherchee) {
            Supprime(mots);
            // Replaces the whole language mask, leaving one bit, which LangueCherchee reads on the
            // next round.
            requete.options.options.InsereOuRemplace(rdico::BitsLanguesActives,
                                                     uint64_t(1) << static_cast<unsigned>(cible));
            langueBasculee = nouveauDrapeau;
            // The same object is launched again, so the receiver's handle stays valid and its
            // Annule also stops this new round.
            Lance(requete);
            return;
        }
    }
    if (annulee.load()) {
        Supprime(mots);
        return;
    }
    MotsResultats resultats;
    resultats.reserve(mots.size());
    while (!mots.empty()) {
        InterfaceRovavo_MotResultat *const mot = mots.front();
        // The word leaves the list before the record takes it over; otherwise the list's deleter
        // would delete it a second time.
        mots.pop_front();
        resultats.emplace_back(CreeMotResultatDictionnaire(*interface, mot, false, true, cherchee));
    }
    // Results not delivered are freed with their records when resultats goes out of scope.
    if (annulee.load() || requete.receveur == nullptr)
        return;
    // The receiver may drop its handle to this search during the call, as FenPropositionsLexicales
    // does; the calling block's reference keeps the object alive until the return.
    requete.receveur->ChangePropositionsTerminay(requete, std::move(resultats));
}

std::shared_ptr<RechercheALaFrappeAsync> CreeRechercheALaFrappeAsync(ContextePerso const &contexte,
                                                                     RechercheProposition &requete)
{
    auto recherche = std::make_shared<RechercheALaFrappeAsync>(contexte);
    recherche->Lance(requete);
    return recherche;
}

// ---- ReceveurPropositionsLexicales ----

ReceveurPropositionsLexicales::ReceveurPropositionsLexicales(ContextePerso const *contexte)
    : requeteCourante(RequeteVide()), contexteDefaut(contexte)
{
}

ReceveurPropositionsLexicales::~ReceveurPropositionsLexicales()
{
    if (rechercheEnCours)
        rechercheEnCours->Annule();
}

void ReceveurPropositionsLexicales::OublieRecherche()
{
    if (rechercheEnCours) {
        // Dropping the handle alone would not stop the search, since its queued blocks hold
        // references of their own.
        rechercheEnCours->Annule();
        rechercheEnCours.reset();
    }
}

void ReceveurPropositionsLexicales::LanceRecherche(RechercheProposition requete)
{
    // The request is taken by value because ChangeTexteRecherche passes requeteCourante itself,
    // which is reset here.
    if (rechercheEnCours) {
        OublieRecherche();
        requeteCourante = RequeteVide();
    }
    // Kept before the launch, which cleans the text of requete: requeteCourante retains the text
    // as given.
    requeteCourante = requete;
    ContextePerso const *const contexte = requete.source ? &requete.source->DonneContextePerso() : contexteDefaut;
    // Without a context the request is remembered but no search starts.
    if (contexte == nullptr)
        return;
    rechercheEnCours = CreeRechercheALaFrappeAsync(*contexte, requete);
}

void ReceveurPropositionsLexicales::AnnuleRecherche()
{
    // With no search under way the current request is left alone, so propositions already shown
    // keep their source and text.
    if (rechercheEnCours) {
        OublieRecherche();
        requeteCourante = RequeteVide();
    }
}

void ReceveurPropositionsLexicales::LancePropositions(UniChaine const &texte, eLangue langue,
                                                      FenSourcePropositionsLexicales *source, int32_t x, int32_t y)
{
    RechercheProposition requete;
    requete.texte = texte;
    requete.langue = langue;
    requete.options = DonneOptionsPropositionsLexicales(langue, texte);
    requete.receveur = this;
    requete.source = source;
    requete.x = x;
    requete.y = y;
    LanceRecherche(std::move(requete));
}

// ---- ReceveurPropositionsLexicalesAvecCompletion ----

ReceveurPropositionsLexicalesAvecCompletion::ReceveurPropositionsLexicalesAvecCompletion(
    ContextePerso const *contexte, FonctionTextesConnus textesConnus, FonctionVerdict verdict)
    : ReceveurPropositionsLexicales(contexte), textesConnus(std::move(textesConnus)), verdict(std::move(verdict))
{
}

void ReceveurPropositionsLexicalesAvecCompletion::ChangePropositionsTerminay(RechercheProposition const &,
                                                                            MotsResultats resultats)
{
    if (!verdict)
        return;
    // With no known texts to compare, the verdict is simply whether the search found nothing.
    if (!textesConnus) {
        verdict(resultats.empty());
        return;
    }
    std::vector<UniChaine> const connus = textesConnus();
    std::size_t const n = resultats.size();
    bool complet = false;
    // With no more results than known texts, none counts as complete, one must equal a known text
    // exactly, and two or more do not count: 2 results against 3 known texts give false.
    if (n <= connus.size()) {
        if (n == 0) {
            complet = true;
        } else if (n == 1) {
            for (UniChaine const &texte : connus)
                complet = complet || (resultats.front() && resultats.front()->texte == texte);
        }
    } else {
        // With more results than known texts, every result must match some known text under the
        // looser comparison. Several may match the same one; a null record, or an empty list of
        // known texts, makes the verdict false.
        complet = true;
        for (auto const &r : resultats) {
            bool trouve = false;
            for (UniChaine const &texte : connus)
                trouve = trouve || (r && r->texte.Egal(texte, static_cast<UniChaine::Malgray>(0x15)));
            complet = complet && trouve;
        }
    }
    verdict(complet);
}

// ---- FenPropositionsLexicales ----

FenPropositionsLexicales::~FenPropositionsLexicales() = default;

void FenPropositionsLexicales::ChangePropositionsTerminay(RechercheProposition const &requete,
                                                         MotsResultats resultats)
{
    // The answer carries its text as the search cleaned it: the current text
    // is compared cleaned too, or any text with a blank to tidy would never
    // show its propositions.
    UniChaine courant = requeteCourante.texte;
    InterfaceRovavo::NettoieVedette(courant);
    if (requete.texte != courant)
        return;
    // The running search's context is preferred, being the one that produced the results; the
    // source's and then the default follow. With none, the sections are empty but the results are
    // still passed on.
    ContextePerso const *const contexte =
        rechercheEnCours ? &rechercheEnCours->DonneContextePerso()
                         : (requeteCourante.source ? &requeteCourante.source->DonneContextePerso() : contexteDefaut);
    std::vector<SectionPropositions> const sections =
        contexte ? RegroupePropositions(*contexte, requete.texte, resultats, requete.options)
                 : std::vector<SectionPropositions>();
    AffichePropositions(requete.texte, sections, resultats, requete.options);
    AfficheFenetre(requeteCourante.x, requeteCourante.y);
    // Only the search is let go. requeteCourante stays, because choosing a proposition or opening
    // the dictionaries still needs its source, text and language.
    OublieRecherche();
}

void FenPropositionsLexicales::ChangeTexteRecherche(UniChaine const &texte)
{
    // An unchanged text does not restart the search, which would cancel the one under way.
    if (texte == requeteCourante.texte)
        return;
    requeteCourante.texte = texte;
    LanceRecherche(requeteCourante);
}

void FenPropositionsLexicales::ChoisisProposition(std::shared_ptr<Dictionnaire::MotResultat> const &resultat)
{
    if (requeteCourante.source)
        requeteCourante.source->ChoisisProposition(resultat);
}

namespace {

// The dictionaries window, bound to the text the propositions are for.
FenModule *FenetreDictionnaires(FenSourcePropositionsLexicales *source)
{
    Appli *const appli = Appli::Instance();
    FenModule *const fenetre = appli ? appli->DonneFenModule(QorvDefs::kModuleDictionnaires, true) : nullptr;
    if (fenetre && source)
        fenetre->MetsAgentTexteur(source->DonneTexteur());
    return fenetre;
}

} // namespace

void FenPropositionsLexicales::OuvreDansDictionnaires(std::shared_ptr<Dictionnaire::MotResultat> const &resultat)
{
    if (!resultat || !resultat->motResultat)
        return;
    // The window is obtained and bound to the source's text before the request is sent, and shown
    // last. Without a window the request is still sent.
    FenModule *const fenetre = FenetreDictionnaires(requeteCourante.source);
    RequeteBibliotheque requete(*resultat->motResultat);
    requete.MetsTypeOuvrage(QorvDefs::kDicoDefinitions);
    if (Appli *const appli = Appli::Instance())
        appli->LanceRequeteDictionnaires(requete);
    if (fenetre)
        fenetre->Affiche();
}

void FenPropositionsLexicales::OuvreMotsProchesDansDictionnaires()
{
    FenModule *const fenetre = FenetreDictionnaires(requeteCourante.source);
    // Uses the current text and not a proposition, so it works when nothing was found.
    RequeteBibliotheque const requete(requeteCourante.texte, requeteCourante.langue, 1, false);
    if (Appli *const appli = Appli::Instance())
        appli->LanceRequeteDictionnaires(requete);
    if (fenetre)
        fenetre->Affiche();
}

// ---- Options and sections ----

InterfaceRovavo::OptionProposition DonneOptionsPropositionsLexicales(eLangue langue, UniChaine const &texte)
{
    InterfaceRovavo::OptionProposition options =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, langue, texte);
    // These values replace those of the general search-as-you-type options, so they are set after
    // that call: at most 5 words, without unknown ones.
    options.options.InsereOuRemplace(rdico::MaxMotsATrouver, 5);
    options.options.InsereOuRemplace(rdico::NePasInclureMotsInconnus, 1);
    options.ChangementLangueAutoActif = false;
    return options;
}

std::vector<SectionPropositions> RegroupePropositions(ContextePerso const &contexte, UniChaine const &texte,
                                                      MotsResultats const &resultats,
                                                      InterfaceRovavo::OptionProposition const &options)
{
    using namespace rechercheavancee;
    int const operateur = static_cast<int>(options.operateur);
    // Only a mask of exactly 2 counts as French; one holding both languages, 6, gives English, as
    // LangueCherchee does.
    eLangue const g = Option(options, rdico::BitsLanguesActives) == 2 ? eLangue::Francais : eLangue::Anglais;
    std::vector<SectionPropositions> sections;
    if (operateur == kAnagramme) {
        // The sections are created in display order, not in numeric order: kind 4, substitutions,
        // comes before kind 3, additions and removals.
        for (int sorte : {0, 1, 2, 4, 3})
            sections.push_back({DonneLibelleSousRecherche(sorte), {}});
    } else {
        sections.push_back({DonneTitreGroupeRecherche(contexte, kCommencePar, eLangue::Invalide), {}});
        sections.push_back({DonneTitreGroupeRecherche(contexte, kContient, eLangue::Invalide), {}});
        sections.push_back({DonneTitreGroupeRecherche(contexte, kTerminePar, eLangue::Invalide), {}});
        sections.push_back({DonneTitreGroupeRecherche(contexte, kCorrespond, g), {}});
    }
    for (auto const &r : resultats) {
        if (!r)
            continue;
        UniChaine titre;
        if (operateur == kAnagramme)
            titre = DonneLibelleSousRecherche(InterfaceRovavo::DonneTypeRechercheAnagrammes(r->texte, texte));
        else if (operateur == kCorrespond)
            titre = DonneTitreGroupeRecherche(contexte, kCorrespond, g);
        else
            titre = DonneTitreGroupeRecherche(contexte, operateur, eLangue::Invalide);
        // A result goes into the first section with its title, so those of an exclusive operator
        // join the plain form's section. A result whose title matches no section is left out; the
        // sections share the records with resultats.
        for (SectionPropositions &s : sections)
            if (s.titre == titre) {
                s.resultats.push_back(r);
                break;
            }
    }
    // Sections are created before it is known which will be used, so the empty ones are removed at
    // the end.
    std::erase_if(sections, [](SectionPropositions const &s) { return s.resultats.empty(); });
    return sections;
}
