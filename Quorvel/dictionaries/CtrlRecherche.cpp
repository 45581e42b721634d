/*
 * Runs the advanced search and keeps its page in step with the query. The GUI thread holds the
 * current criterion and two option tables; a refresh copies them into a Calcul, runs the engine on
 * one queue, publishes the result set and its XML under the mutex, then goes back to the main
 * thread to show the page. Actions from the page work on the published result set through a second
 * queue and answer with a script. A generation counter, raised for each new run, lets overtaken
 * blocks drop out, and the vivant witness tells blocks on the main queue whether the controller
 * still exists. Restoring a state either marks the page for refresh or, when that page is already
 * shown, rebuilds just the result set behind it.
 */
#include "Quorvel/dictionaries/CtrlRecherche.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <QString>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/TypesOuvrages.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

DJournalisation const kCategorieRecherche(u"RechercheAvancee");

UniChaine const kCleMalgrayAccent(u"MalgrayAccent");
UniChaine const kCleSlmtFormeCanonique(u"SlmtFormeCanonique");
UniChaine const kCleAjouterOptionnel(u"NbDeCaracteresAAjouterOptionnel");
UniChaine const kCleEnleverOptionnel(u"NbDeCaracteresAEnleverOptionnel");
UniChaine const kCleAccepteNonAlpha(u"AccepteNonAlpha");
UniChaine const kCleBitsLangues(u"BitsLanguesActives");
// The value of the page's proper-noun filter, kept under its criterion number.
UniChaine const kCleFiltreNomsPropres(u"9991");

// A whole decimal integer; none for anything else.
std::optional<int> Entier(std::optional<UniChaine> const &valeur)
{
    if (!valeur)
        return std::nullopt;
    std::string const s = to_string(*valeur);
    try {
        // stol stops at the first character it cannot use, so the length it read is compared with
        // the whole text: "12a" reads 2 of 3 characters and is refused. Empty text, text without
        // digits and values beyond long make it throw, which also gives no value.
        std::size_t lu = 0;
        long const v = std::stol(s, &lu);
        if (lu != s.size() || v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(v);
    } catch (std::exception const &) {
        return std::nullopt;
    }
}

uint64_t BitLangue(eLangue langue)
{
    int const n = static_cast<int>(langue);
    // One bit at the language's number, so language 2 gives 4. A number outside 0 to 63 gives 0,
    // since shifting a 64-bit value that far is undefined.
    return n >= 0 && n < 64 ? uint64_t{1} << n : 0;
}

QString Tr(char const *texte) { return QString(UniChaine(TraduisPourApplication(texte))); }

QString TrPluriel(char const *singulier, char const *pluriel, uint64_t nombre)
{
    return LocaliserPourApplicationPluriel(ChaineLocalisablePluriel(singulier, pluriel, "", "Quorvel"), nombre);
}

void Journalise(char const *quoi, std::exception_ptr erreur)
{
    std::string texte = quoi;
    try {
        // Rethrowing is the way to get at the message inside an exception_ptr. A null pointer
        // leaves the text as it is, and an exception not derived from std::exception adds only a
        // question mark.
        if (erreur)
            std::rethrow_exception(erreur);
    } catch (std::exception const &e) {
        texte += ": ";
        texte += e.what();
    } catch (...) {
        texte += ": ?";
    }
    Journalisation::AjouteEntree(kCategorieRecherche, NiveauErreur, texte.c_str());
}

} // namespace

// A result set with the two tables it reads: the engine keeps pointers into
// the tables it was run with, so they live and die together. One thread at a
// time uses the result set (usage).
struct CtrlRecherche::Calcul {
    explicit Calcul(ContextePerso &contexte) : resultats(contexte) {}
    TableOptionsRequete optionsRequete;
    TableOptionsAffichage optionsAffichage;
    // Declared after the tables so that it is destroyed before them, members being destroyed in
    // reverse order. Moving it above them would leave it pointing at dead tables for a moment.
    ResultatsRechercheAvancee resultats;
    std::mutex usage;
};

CtrlRechercheObserver::~CtrlRechercheObserver() = default;

CtrlRecherche::CtrlRecherche(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageResultats;
    if (ContextePerso *const contexte = DonneContextePerso()) {
        // Both exist only with a context, so a non-null moteur also tells the methods below that a
        // context was there.
        moteur = std::make_shared<CtrlRechercheAvancee>(*contexte);
        calcul = std::make_shared<Calcul>(*contexte);
    }
    // Starts as the default query rather than null, because the methods below dereference it
    // without a test.
    critereCourant = CtrlRechercheAvancee::RequeteDeDefaut(UniChaine());
    Prefs *const prefs = Prefs::Instance();
    masquerApercus = prefs != nullptr && prefs->DonneMasquerApercusRecherche();
    AppliqueOptionsParDefaut();
    // Queries and page actions have a queue each, so an action on the page shown does not wait
    // behind a query still waiting its turn.
    fileCalcul = std::make_unique<nbk::FileOperations>(UniChaine(u"com.brenmar.quorvel.calculRechercheAvancee"));
    filePage = std::make_unique<nbk::FileOperations>(UniChaine(u"com.brenmar.quorvel.calculRAAffichagePage"));
}

CtrlRecherche::~CtrlRecherche()
{
    *vivant = false;
    // Makes blocks that have not started yet return at their first check. Blocks already posted to
    // the main queue are not waited for; they hold a witness of vivant and stop there.
    ++generation;
    // No block of the two queues may run once the controller is gone. The
    // stop is asked again while waiting: the engine forgets one asked just
    // before a run starts.
    nbk::GroupeOperations groupe;
    // An empty block goes in behind the work already queued on each queue, so the end of the group
    // means that work is done. The queued blocks capture this, which makes the wait necessary.
    groupe.AjouteOperationBloc(fileCalcul.get(), [] {});
    groupe.AjouteOperationBloc(filePage.get(), [] {});
    do {
        if (moteur)
            moteur->InterrompreBrusquement();
        if (std::shared_ptr<Calcul> const c = DonneCalcul())
            c->resultats.InterrompreBrusquement();
    } while (!groupe.AttendreLaFinDesOperations(50));
    observateur.reset();
    filePage.reset();
    fileCalcul.reset();
}

void CtrlRecherche::AttendsFiles()
{
    // The same barrier as in the destructor but without asking for a stop, so the current work
    // runs to its end. What those blocks posted to the main queue may still be pending on return.
    nbk::GroupeOperations groupe;
    groupe.AjouteOperationBloc(fileCalcul.get(), [] {});
    groupe.AjouteOperationBloc(filePage.get(), [] {});
    groupe.AttendreLaFinDesOperations();
}

std::shared_ptr<CtrlRecherche::Calcul> CtrlRecherche::DonneCalcul() const
{
    // The mutex covers just the copy of the pointer. The caller's share keeps that Calcul alive
    // even if a new query replaces it meanwhile; reading the result set itself needs its usage
    // lock.
    std::lock_guard<std::mutex> const verrou(mutex);
    return calcul;
}

// Counts queued runs as well as running ones, since the count goes up before a block is launched.
bool CtrlRecherche::EstEnCalcul() const { return calculsEnCours.load() > 0; }

void CtrlRecherche::Notifie(void (CtrlRechercheObserver::*quoi)(CtrlRecherche *))
{
    if (observateur)
        (observateur.get()->*quoi)(this);
}

UniChaine CtrlRecherche::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlRecherche::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    return contexte ? InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageResultats, nombre, false, langue)
                    : UniChaine();
}

UniChaine CtrlRecherche::DonneTitrePage(UniChaine const &, bool) { return UniChaine(); }

int CtrlRecherche::DonneGenreOuvrage() const { return 1; }

// Never available, yet CtrlOuvrages::ChoisisOuvrage can still show it, because that method exempts
// this type from its availability check.
bool CtrlRecherche::EstDisponible() const { return false; }

int CtrlRecherche::DonneGenreTemporaire() const { return 1; }

QorvDefs::eTypeDictionnaire CtrlRecherche::DonneTypeOuvrage() const { return QorvDefs::kDicoRechercheAvancee; }

void CtrlRecherche::AppliqueOptionsParDefaut()
{
    // The full defaults apply only to an empty table. A table taken from a state keeps its own
    // values, and the two tests further down add just the keys it lacks.
    if (optionsRequete.EstVide()) {
        optionsRequete[kCleMalgrayAccent] = 1;
        optionsRequete[kCleSlmtFormeCanonique] = 0;
        optionsRequete[kCleAjouterOptionnel] = 1;
        optionsRequete[kCleEnleverOptionnel] = 1;
        optionsRequete[kCleAccepteNonAlpha] = 1;
    }
    if (optionsAffichage.EstVide() && !resultatsVidesEnAttente)
        optionsAffichage[kOptionAffichageRAMasquerApercu] = UniChaine(masquerApercus ? u"1" : u"0");
    if (!optionsRequete.Contient(kCleSlmtFormeCanonique))
        optionsRequete[kCleSlmtFormeCanonique] = 0;
    if (!optionsRequete.Contient(kCleMalgrayAccent))
        optionsRequete[kCleMalgrayAccent] = 1;
    // The English dictionaries ignore accents whatever the query said.
    if (langueAffichage == eLangue::Anglais)
        optionsRequete[kCleMalgrayAccent] = 1;
}

bool CtrlRecherche::RafraichisSiNecessaire()
{
    // Written before the early return, so the table holds the current zoom even when there is
    // nothing to refresh.
    optionsAffichage[kOptionAffichageRATailleTexte] = UniChaine::DonneNombreFormatay(DLocale(), DonneZoom());
    if (!aRafraichir)
        return false;
    if (moteur && moteur->EstEnExecutionDeRequete()) {
        // A stop was already asked of the running query: nothing new is launched, and the refresh
        // mark stays set so that a later call tries again. Otherwise the stop is asked here and
        // the new query is launched behind the old one.
        if (moteur->DoitInterrompreBrusquement())
            return true;
        moteur->InterrompreBrusquement();
    }
    AppliqueOptionsParDefaut();
    // Shows a page without results at once, then goes on to launch the real query, whose results
    // replace it.
    if (resultatsVidesEnAttente && moteur) {
        ContextePerso *const contexte = DonneContextePerso();
        auto vide = std::make_shared<Calcul>(*contexte);
        // The tables are filled before the result set is made from them, because it goes on
        // reading these very objects. Passing the controller's own tables would tie it to values
        // the GUI changes.
        vide->optionsRequete = optionsRequete;
        vide->optionsAffichage = optionsAffichage;
        vide->resultats =
            moteur->DonneResultatsVides(critereCourant->Clone(), vide->optionsRequete, vide->optionsAffichage, *contexte);
        // The XML and the count are taken while vide still holds the object; the move below
        // empties it.
        UniChaine xml = vide->resultats.DonneXML();
        nbResultats = static_cast<int32_t>(vide->resultats.NbTotalResultat());
        {
            std::lock_guard<std::mutex> const verrou(mutex);
            calcul = std::move(vide);
            xmlResultats = std::move(xml);
        }
        Notifie(&CtrlRechercheObserver::ResultatsModifiays);
        if (proprietaire)
            proprietaire->AfficheOuvrage(this);
        EffaceMarqueARafraichir();
        resultatsVidesEnAttente = false;
    }
    _RafraichisDonnees();
    return true;
}

UniChaine CtrlRecherche::ScriptPourPage(UniChaine const &reponse)
{
    // One string literal: quotes, backslashes and line breaks of the engine's
    // text can neither end it nor run as code.
    return UniChaine(QStringLiteral("QuorvelRechercheAvancee.recoisReponse(%1);")
                         .arg(OutilsAfficheurHtml::LitteralJavaScript(QString(reponse))));
}

void CtrlRecherche::_RafraichisDonnees()
{
    if (!moteur)
        return;
    if (std::shared_ptr<Calcul> const c = DonneCalcul(); c && proprietaire) {
        ParametresLien const overlay{{"actionJavaScript", "ajouterOverlay"},
                                     {"delaiInitial", "0"},
                                     {"delaiChargement", "2000"}};
        UniChaine script;
        {
            // A page action may be using the same result set on the other queue, so the GUI thread
            // waits its turn here. The lock ends before the script is sent to the page.
            std::lock_guard<std::mutex> const usage(c->usage);
            script = c->resultats.DonneJavaScript(overlay, c->optionsAffichage, c->optionsRequete);
        }
        if (!script.EstVide())
            proprietaire->ExecuteJavaScript(this, ScriptPourPage(script));
    }
    Notifie(&CtrlRechercheObserver::RechercheLancay);

    // The block gets its own copies: the GUI may edit the query and the
    // tables while it runs.
    uint64_t const monTour = ++generation;
    // The context needs no test: without one there is no moteur, and the method has already
    // returned.
    auto nouveau = std::make_shared<Calcul>(*DonneContextePerso());
    nouveau->optionsRequete = optionsRequete;
    nouveau->optionsAffichage = optionsAffichage;
    // Goes into the copy only, so the controller's own table keeps its former language entry.
    nouveau->optionsRequete[kCleBitsLangues] = BitLangue(langueAffichage);
    std::shared_ptr<CritereRechercheAvancee> const critereDuCalcul = critereCourant->Clone();
    std::shared_ptr<CtrlRechercheAvancee> const moteurPartage = moteur;
    std::weak_ptr<bool> const temoin = vivant;
    InterfaceRovavo *const rovavo = interface.get();
    // Raised before the launch so that EstEnCalcul() is already true while the block waits in the
    // queue.
    ++calculsEnCours;
    fileCalcul->LanceBlocOperation([this, monTour, nouveau, critereDuCalcul, moteurPartage, temoin, rovavo] {
        // Lowers the count on whichever path leaves the block, early returns and exceptions
        // included. A plain decrement at the end would miss them and leave the work looking busy.
        struct Fin {
            std::atomic<int> &compte;
            ~Fin() { --compte; }
        } const fin{calculsEnCours};
        // A run overtaken before it started (a newer query, the work being
        // destroyed) does not start: the engine forgets a stop asked while it
        // was idle.
        if (generation.load() != monTour)
            return;
        try {
            nouveau->resultats = moteurPartage->ExecuteRequete(critereDuCalcul, nouveau->optionsRequete,
                                                               nouveau->optionsAffichage, rovavo);
        } catch (...) {
            // The page keeps what it showed.
            Journalise("[Erreur]: la recherche avancée a échoué", std::current_exception());
            return;
        }
        // An interrupted query is dropped, and so is one a newer run overtook.
        if (!nouveau->resultats.EstValide() || generation.load() != monTour)
            return;
        UniChaine xml;
        int64_t nombre = 0;
        try {
            // Written on the queue's thread, so the GUI later just copies a finished string.
            // Nothing else can reach this result set yet, hence no usage lock.
            xml = nouveau->resultats.DonneXML();
            nombre = nouveau->resultats.NbTotalResultat();
        } catch (...) {
            Journalise("[Erreur]: la page de la recherche avancée n'a pu être écrite", std::current_exception());
            return;
        }
        {
            std::lock_guard<std::mutex> const verrou(mutex);
            // Checked again because a newer query may have started while the XML was being
            // written. The result set and its XML change under one lock and so stay a pair.
            if (generation.load() != monTour)
                return;
            calcul = nouveau;
            xmlResultats = std::move(xml);
        }
        if (nbk::FileOperations *const principale = nbk::FileOperations::Principale())
            principale->LanceBlocOperation([this, temoin, monTour, moteurPartage, nombre] {
                std::shared_ptr<bool> const encore = temoin.lock();
                // The order of the tests counts: generation is a member, so it may be read only
                // once the witness says the controller still exists.
                if (!encore || !*encore || generation.load() != monTour)
                    return;
                // A stop asked by the program drops the results; one asked by the user lets what
                // was found so far be shown.
                if (moteurPartage->DoitInterrompreBrusquement() &&
                    !moteurPartage->DoitInterrompreBrusquementParLUtilisateur())
                    return;
                nbResultats = static_cast<int32_t>(nombre);
                Notifie(&CtrlRechercheObserver::ResultatsModifiays);
                // Cleared only when results have arrived, so a query that failed or was overtaken
                // leaves a pending refresh pending. The window is told last, with the count and
                // the mark already up to date.
                EffaceMarqueARafraichir();
                if (proprietaire)
                    proprietaire->AfficheOuvrage(this);
            });
    });
}

void CtrlRecherche::RafraichissementAsynchrone(std::function<UniChaine()> producteur, UniChaine const &genre)
{
    // Asks the action still working on this result set to stop, so that the new one does not wait
    // for it to finish.
    if (std::shared_ptr<Calcul> const c = DonneCalcul())
        if (!c->resultats.DoitInterrompreBrusquement())
            c->resultats.InterrompreBrusquement();
    uint64_t jeton = 0;
    {
        std::lock_guard<std::mutex> const verrou(mutex);
        // Growing numbers order the updates. The mutex is needed because the queue's thread
        // removes tokens from the same list.
        jeton = prochainJeton++;
        jetons.emplace_back(jeton, genre);
    }
    std::weak_ptr<bool> const temoin = vivant;
    filePage->LanceBlocOperation([this, jeton, genre, producteur = std::move(producteur), temoin] {
        // An update overtaken by a newer one of the same kind does not run:
        // the newer one shows the page as the user last asked for it.
        {
            std::lock_guard<std::mutex> const verrou(mutex);
            bool depasse = false;
            // Takes out its own token and looks for a later one of the same kind. With tokens 5
            // and 6 of one kind and 7 of another, block 5 gives up because of 6, while 6 runs
            // because 7 does not count against it.
            for (auto it = jetons.begin(); it != jetons.end();) {
                if (it->first == jeton) {
                    it = jetons.erase(it);
                    continue;
                }
                depasse = depasse || (it->first > jeton && it->second == genre);
                ++it;
            }
            if (depasse)
                return;
        }
        UniChaine script;
        try {
            script = producteur();
        } catch (...) {
            Journalise("[Erreur]: la mise à jour de la page de recherche a échoué", std::current_exception());
            return;
        }
        // An empty script means the action has nothing to change, so neither the page nor the
        // observer hears of it.
        if (script.EstVide())
            return;
        if (nbk::FileOperations *const principale = nbk::FileOperations::Principale())
            principale->LanceBlocOperation([this, temoin, script] {
                std::shared_ptr<bool> const encore = temoin.lock();
                if (!encore || !*encore)
                    return;
                if (proprietaire)
                    proprietaire->ExecuteJavaScript(this, script);
                // The action may have changed the number of results, so it is read again before
                // the observer is told. It comes from the result set published at this moment.
                if (std::shared_ptr<Calcul> const c = DonneCalcul()) {
                    std::lock_guard<std::mutex> const usage(c->usage);
                    nbResultats = static_cast<int32_t>(c->resultats.NbTotalResultat());
                }
                Notifie(&CtrlRechercheObserver::ResultatsModifiays);
            });
    });
}

void CtrlRecherche::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &) { RemplaceMot(mot); }

UniChaine CtrlRecherche::DonneDonneesEtat()
{
    // The queue's thread writes this string, so the copy is made under the mutex.
    std::lock_guard<std::mutex> const verrou(mutex);
    return xmlResultats;
}

// A copy, so a caller that edits it does not alter the query behind the page.
std::shared_ptr<CritereRechercheAvancee> CtrlRecherche::DonneCritere() const { return critereCourant->Clone(); }

EtatAbstrait *CtrlRecherche::CreeEtat()
{
    auto *etat = new EtatRecherche;
    // Can be null, hence the test further down. RetablisEtat reads a state without a criterion as
    // the default query.
    std::shared_ptr<CritereRechercheAvancee> const minimale = critereCourant->DonneRequeteMinimale();
    etat->MetsCritere(minimale);
    etat->OptionsAffichage = optionsAffichage;
    etat->OptionsRequete = optionsRequete;
    etat->OptionRecherche.Langue = langueAffichage;
    if (ContextePerso const *const contexte = DonneContextePerso()) {
        if (minimale)
            etat->ChaineCourante = CtrlRechercheAvancee::PreteFormeAbregee(*contexte, minimale, true, true, false);
        etat->ChaineMot =
            CtrlRechercheAvancee::PreteFormeAbregee(*contexte, critereCourant->Clone(), true, false, false)
                .ConsolideBlancs();
    }
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    // The caller owns the state and has to release it, as ChangeLangue does with Libere().
    return etat;
}

void CtrlRecherche::RetablisEtat(EtatAbstrait const *etatAbstrait)
{
    auto const *etat = dynamic_cast<EtatRecherche const *>(etatAbstrait);
    // A state of another work is ignored before anything is changed.
    if (etat == nullptr)
        return;
    Prefs *const prefs = Prefs::Instance();
    masquerApercus = prefs != nullptr && prefs->DonneMasquerApercusRecherche();
    // The state's display options are taken over except for the hidden previews, which follow the
    // user's present preference and not the one in force when the state was made.
    TableOptionsAffichage d = etat->OptionsAffichage;
    d[kOptionAffichageRAMasquerApercu] = UniChaine(masquerApercus ? u"1" : u"0");
    std::shared_ptr<CritereRechercheAvancee> critereEtat = etat->DonneCritere();
    // A state without query stands for the empty default query.
    if (!critereEtat)
        critereEtat = CtrlRechercheAvancee::RequeteDeDefaut(UniChaine());
    bool const memeRequete =
        *critereCourant == *critereEtat && optionsAffichage == d && optionsRequete == etat->OptionsRequete;
    // The same query is not enough: without page text there is nothing on screen to keep, and the
    // query must run.
    bool const resultatsAffiches = memeRequete && !DonneDonneesEtat().EstVide();
    bool const similaire = critereCourant->EstSimilaire(*critereEtat) && !resultatsAffiches;
    // Reads the present table, so the three values must be fetched before optionsAffichage is
    // replaced by the state's below.
    auto garde = [this](UniChaine const &cle) -> std::optional<UniChaine> {
        if (UniChaine const *v = optionsAffichage.DonneValeur(cle))
            return *v;
        return std::nullopt;
    };
    std::optional<UniChaine> const tri = garde(kOptionAffichageRATriAppliquay);
    std::optional<UniChaine> const ordre = garde(kOptionAffichageRAOrdreTri);
    std::optional<UniChaine> const filtre = garde(kCleFiltreNomsPropres);

    critereCourant = critereEtat;
    Notifie(&CtrlRechercheObserver::CritereModifiay);
    optionsAffichage = d;
    if (similaire) {
        // The state says which language its page shows. Keeping the table's
        // older language instead would make the next state of that language
        // look like the page already shown: its results would be made again
        // behind the other language's page, which would stay.
        if (uint64_t const *bits = etat->OptionsRequete.DonneValeur(kCleBitsLangues))
            optionsRequete[kCleBitsLangues] = *bits;
        AppliqueOptionsParDefaut();
        // The user's sort, order and filter survive a similar query.
        if (tri)
            optionsAffichage[kOptionAffichageRATriAppliquay] = *tri;
        if (ordre)
            optionsAffichage[kOptionAffichageRAOrdreTri] = *ordre;
        if (filtre)
            optionsAffichage[kCleFiltreNomsPropres] = *filtre;
    } else {
        optionsRequete = etat->OptionsRequete;
        AppliqueOptionsParDefaut();
    }
    if (resultatsAffiches && moteur) {
        // The page shown is already this one: only the result set behind it is
        // made again, for the page's actions, without touching the page.
        EffaceMarqueARafraichir();
        // Also drops a query still on its way, which would otherwise replace the page that is
        // meant to stay.
        uint64_t const monTour = ++generation;
        auto nouveau = std::make_shared<Calcul>(*DonneContextePerso());
        nouveau->optionsRequete = optionsRequete;
        nouveau->optionsAffichage = optionsAffichage;
        // Unlike a normal refresh, the language recorded in the options is kept, and the display
        // language fills in only when there is none.
        if (!nouveau->optionsRequete.Contient(kCleBitsLangues))
            nouveau->optionsRequete[kCleBitsLangues] = BitLangue(langueAffichage);
        std::shared_ptr<CritereRechercheAvancee> const critereDuCalcul = critereCourant->Clone();
        std::shared_ptr<CtrlRechercheAvancee> const moteurPartage = moteur;
        InterfaceRovavo *const rovavo = interface.get();
        ++calculsEnCours;
        // Nothing is posted to the main queue from here, so no witness is needed: the destructor
        // waits for this queue before the controller goes.
        fileCalcul->LanceBlocOperation([this, monTour, nouveau, critereDuCalcul, moteurPartage, rovavo] {
            struct Fin {
                std::atomic<int> &compte;
                ~Fin() { --compte; }
            } const fin{calculsEnCours};
            if (generation.load() != monTour)
                return;
            try {
                nouveau->resultats = moteurPartage->ExecuteRequete(critereDuCalcul, nouveau->optionsRequete,
                                                                   nouveau->optionsAffichage, rovavo);
            } catch (...) {
                Journalise("[Erreur]: la recherche avancée a échoué", std::current_exception());
                return;
            }
            std::lock_guard<std::mutex> const verrou(mutex);
            // Only the result set is replaced; the stored XML stays, as it already describes the
            // page shown. An interrupted or overtaken run changes nothing.
            if (nouveau->resultats.EstValide() && generation.load() == monTour)
                calcul = nouveau;
        });
        Notifie(&CtrlRechercheObserver::ResultatsModifiays);
    } else {
        // The query does not start here. The next RafraichisSiNecessaire() finds the mark and
        // launches it.
        MarqueARafraichir();
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

EtatAbstrait *CtrlRecherche::CreeEtatPourLien(ParametresLien const &parametres)
{
    std::optional<UniChaine> const criteres = TrouveValeurParametreDeLien(parametres, std::string("criteres"));
    if (!criteres)
        return nullptr;
    auto *etat = new EtatRecherche;
    // The options tables are passed to be filled from the same text, which is why the language
    // bits can be read from the state right after.
    std::shared_ptr<CritereRechercheAvancee> const lu =
        CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(*criteres, etat->OptionsRequete, etat->OptionsAffichage);
    etat->MetsCritere(lu);
    eLangue langue = langueAffichage;
    if (uint64_t const *bits = etat->OptionsRequete.DonneValeur(kCleBitsLangues)) {
        int n = 0;
        // Takes the lowest of the first four bits: 6 is 0110 in binary, so it gives language 1.
        // When none of the four is set the result is 0.
        for (int i = 0; i < 4; ++i)
            if ((*bits >> i) & 1u) {
                n = i;
                break;
            }
        langue = static_cast<eLangue>(n);
    }
    etat->OptionRecherche.Langue = langue;
    return etat;
}

void CtrlRecherche::LanceRechercheAvancee(std::shared_ptr<CritereRechercheAvancee> const &critere)
{
    critereCourant = critere ? critere->Clone() : CtrlRechercheAvancee::RequeteDeDefaut(UniChaine());
    Notifie(&CtrlRechercheObserver::CritereModifiay);
    auto garde = [this](UniChaine const &cle, UniChaine const &defaut) {
        UniChaine const *v = optionsAffichage.DonneValeur(cle);
        return v ? *v : defaut;
    };
    // The sort, order, previews and filter are read before the table is emptied and put back
    // afterwards, so they carry over to the new query.
    UniChaine const tri = garde(kOptionAffichageRATriAppliquay, UniChaine(u""));
    UniChaine const ordre = garde(kOptionAffichageRAOrdreTri, UniChaine(u""));
    UniChaine const apercu = garde(kOptionAffichageRAMasquerApercu, UniChaine(u""));
    UniChaine const filtre = garde(kCleFiltreNomsPropres, UniChaine());
    // Also removes the entry InterromptRechercheParUtilisateur() left, which concerned the former
    // query.
    optionsAffichage.Vide();
    optionsAffichage[kOptionAffichageRATriAppliquay] = tri;
    optionsAffichage[kOptionAffichageRAOrdreTri] = ordre;
    optionsAffichage[kOptionAffichageRAMasquerApercu] = apercu;
    optionsAffichage[kCleFiltreNomsPropres] = filtre;
    MarqueARafraichir();
}

void CtrlRecherche::ChangeLangue(eLangue langue)
{
    MetsOptionAffichage(static_cast<int>(langue));
    EtatAbstrait *const cree = CreeEtat();
    auto *etat = dynamic_cast<EtatRecherche *>(cree);
    if (etat) {
        // CreeEtat() copied the controller's request options, whose language entry can still be
        // the former one, so it is overwritten before the state is shown.
        etat->OptionsRequete[kCleBitsLangues] = BitLangue(langue);
        etat->OptionRecherche.Langue = langue;
        if (Appli *const appli = Appli::Instance())
            appli->AfficheEtatDictionnaires(etat, false);
    }
    // Released through the original pointer, so a state that failed the cast is freed too. It
    // comes after the application has been given the state.
    if (cree)
        cree->Libere();
}

void CtrlRecherche::MetsObservateur(std::unique_ptr<CtrlRechercheObserver> nouveau)
{
    // The new observer is told of both the results and the criterion at once, so it need not wait
    // for the next change to fill itself. A null pointer simply removes the old one.
    observateur = std::move(nouveau);
    Notifie(&CtrlRechercheObserver::ResultatsModifiays);
    Notifie(&CtrlRechercheObserver::CritereModifiay);
}

void CtrlRecherche::InterromptRechercheParUtilisateur()
{
    // Asked as a user's stop, which the block that shows the results tells apart from a stop by
    // the program: partial results are then shown.
    if (moteur)
        moteur->InterrompreBrusquementParLUtilisateur();
    optionsAffichage[kOptionAffichageRechercheInterrompue] = UniChaine();
}

void CtrlRecherche::Interromps()
{
    if (moteur)
        moteur->InterrompreBrusquement();
}

bool CtrlRecherche::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    switch (action) {
    case kActionExecuterJavaScript:
    case kActionJavaScriptMajDynamique: {
        std::optional<ParametresLien> const lusOuRien = LisParametresScriptPage(action, parametres);
        if (!lusOuRien)
            return false;
        ParametresLien const &lus = *lusOuRien;
        std::optional<UniChaine> const nom = TrouveValeurParametreDeLien(lus, std::string("actionJavaScript"));
        if (!nom)
            return false;
        if (*nom == UniChaine(u"caseACocher")) {
            std::optional<UniChaine> const cle = TrouveValeurParametreDeLien(lus, std::string("cle"));
            // The two excluded keys do not start a new query. They fall through to the script path
            // below, which works on the results already there.
            if (cle && *cle != kCleSlmtFormeCanonique && *cle != kCleAccepteNonAlpha) {
                std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(lus, std::string("valeur"));
                // Only the boxes the page offers are request options.
                if (valeur && optionsRequete.Contient(*cle)) {
                    optionsRequete[*cle] = *valeur == UniChaine(u"vrai") ? 1 : 0;
                    _RafraichisDonnees();
                }
                return true;
            }
        }
        std::shared_ptr<Calcul> const c = DonneCalcul();
        if (!c)
            return true;
        // The producer works on the result set with its own tables; the
        // overlay and the answer go to the page's receiver.
        RafraichissementAsynchrone(
            [c, lus] {
                // Held on the page queue while the answer is made, so a GUI read of the same
                // results waits. The block's own share in the Calcul keeps it and its tables alive
                // even if a new query replaces it.
                std::lock_guard<std::mutex> const usage(c->usage);
                UniChaine const reponse = c->resultats.DonneJavaScript(lus, c->optionsAffichage, c->optionsRequete);
                return reponse.EstVide() ? UniChaine() : ScriptPourPage(reponse);
            },
            *nom);
        return true;
    }
    case kActionChangeLangue: {
        std::optional<int> const langue = Entier(TrouveValeurParametreDeLien(parametres, std::string("langue")));
        if (!langue)
            return false;
        // Another whole number counts as handled but changes nothing; text that is not a whole
        // number was refused above.
        if (*langue == 1 || *langue == 2)
            ChangeLangue(static_cast<eLangue>(*langue));
        return true;
    }
    case kActionApercu: {
        std::optional<UniChaine> const masquer = TrouveValeurParametreDeLien(parametres, std::string("masquer"));
        if (!masquer)
            return false;
        masquerApercus = *masquer == UniChaine(u"true");
        if (masquerApercus)
            optionsAffichage[kOptionAffichageRAMasquerApercu] = UniChaine(u"1");
        else
            optionsAffichage.Enleve(kOptionAffichageRAMasquerApercu);
        // Stored and saved at once because RetablisEtat and the constructor read the choice back
        // from the preferences. The current page is not refreshed here.
        if (Prefs *const prefs = Prefs::Instance()) {
            prefs->MetsMasquerApercusRecherche(masquerApercus);
            prefs->SauvegardeSection(UniChaine(u"preferences"));
        }
        return true;
    }
    case kActionExecuteRecherche: _RafraichisDonnees(); return true;
    case kActionAjouterAuDicoPerso: {
        std::optional<UniChaine> const chaine = TrouveValeurParametreDeLien(parametres, std::string("chaine"));
        std::optional<int> const langue = Entier(TrouveValeurParametreDeLien(parametres, std::string("langue")));
        if (!chaine || !langue)
            return false;
        if (Appli *const appli = Appli::Instance())
            appli->AjouteMotsDansDicoPerso(
                {rdico::MotPourAjoutDuCorrecteur(*chaine, static_cast<eLangue>(*langue), nullptr)});
        return true;
    }
    default: return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
    }
}

// ---- Titles and labels ----

UniChaine CtrlRecherche::DonneTitreResultats(std::shared_ptr<CritereRechercheAvancee> critere) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    if (!critere)
        critere = critereCourant->Clone();
    UniChaine joker;
    // A wildcard query with a single criterion gets the short title. The count chooses only
    // between singular and plural and is not shown: 5 results give the form "Résultats pour".
    // Other queries get the engine's long form.
    if (CtrlRechercheAvancee::EstRechercheAvecJoker(*contexte, critere, &joker) &&
        critere->DonneNbCriteresDifferents() == 1) {
        QString const modele = TrPluriel("Résultat pour {1}", "Résultats pour {1}",
                                         static_cast<uint64_t>(nbResultats < 0 ? 0 : nbResultats));
        return UniChaine(QString(modele).replace(QStringLiteral("{1}"), QString(joker)));
    }
    return CtrlRechercheAvancee::PreteFormeLongue(*contexte, critere, false);
}

UniChaine CtrlRecherche::DonneCritereEntreGuillemets() const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    QString forme = CtrlRechercheAvancee::PreteFormeAbregee(*contexte, critereCourant->Clone(), false, false, false);
    // The short form can hold line breaks, while the quoted phrase has to stay on one line.
    forme.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return UniChaine(Tr("« {1} »").replace(QStringLiteral("{1}"), forme));
}

UniChaine CtrlRecherche::DonneDescriptionCritere(std::shared_ptr<CritereRechercheAvancee> const &critere) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte || !critere)
        return UniChaine();
    std::shared_ptr<CritereSimpleRechercheAvancee> simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(critere);
    // For a group, the first simple criterion among its direct children is described; groups
    // inside it are not searched. With none found the description is empty.
    if (auto const groupe = std::dynamic_pointer_cast<CritereGroupeRechercheAvancee>(critere))
        for (auto const &enfant : groupe->DonneCriteres())
            if ((simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(enfant)))
                break;
    if (!simple)
        return UniChaine();
    DescriptionCritere const &description = PreteDescriptionsCritere(*contexte, simple->Ident());
    TripletChaineCritere const triplet = CtrlRechercheAvancee::PreteTripletFormeLong(*contexte, simple, description);
    // The callers cut the searched text off the end: it is the criterion's
    // own text, whatever the long form makes of it.
    QString phrase = QString(triplet.critere).trimmed();
    // The long form writes its words for the middle of a sentence; the
    // phrase heads a row.
    if (!phrase.isEmpty())
        phrase[0] = phrase.at(0).toUpper();
    // Added only when there is one, which avoids a double space. The parts "mot" and "contient"
    // with the text "eau" give "Mot contient eau".
    if (QString const operateur = QString(triplet.operateur).trimmed(); !operateur.isEmpty())
        phrase += QLatin1Char(' ') + operateur;
    phrase += QLatin1Char(' ') + QString(simple->Parametre(kParametreResultatAttendu).DonneChaineXML());
    return UniChaine(phrase);
}

UniChaine CtrlRecherche::DonneEtiquetteNbResultats(CtrlRecherche const *ctrl, bool sansNombre)
{
    if (sansNombre)
        return UniChaine(Tr("résultats"));
    int const n = ctrl ? ctrl->DonneNoSelection() : 0;
    if (n > 0) {
        QString const modele = TrPluriel("{1} résultat", "{1} résultats", static_cast<uint64_t>(n));
        // The number is written in the application's locale, while the plural form was chosen from
        // the plain count. A null controller, or a count of zero or less, gives the "no result"
        // label instead.
        QString const nombre = UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n);
        return UniChaine(QString(modele).replace(QStringLiteral("{1}"), nombre));
    }
    return UniChaine(Tr("Aucun résultat"));
}

UniChaine CtrlRecherche::DonneEtiquetteObtenusAvec(CtrlRecherche const *ctrl, bool avecLangue, bool pluriel,
                                                   eLangue langue)
{
    QString texte;
    if (avecLangue) {
        // The controller's language wins over the argument, which serves only when there is no
        // controller. A language without a name makes the whole label empty, not just its first
        // part.
        eLangue const l = ctrl ? ctrl->langueAffichage : langue;
        QString const nom = QString(UniChaine(LocaliserPourApplication(NomLangue::ChaineLongue(l))));
        if (nom.isEmpty())
            return UniChaine();
        texte = Tr("{1}").replace(QStringLiteral("{1}"), nom) + QLatin1Char(' ');
    }
    // A count of 2 stands for the forced plural. Otherwise the count is held at 0 or more before
    // the cast, since -1 turned into an unsigned number would be huge and read as plural.
    uint64_t const nombre = pluriel ? 2 : static_cast<uint64_t>(ctrl ? std::max(0, ctrl->DonneNoSelection()) : 0);
    texte += TrPluriel("obtenu avec", "obtenus avec", nombre);
    return UniChaine(texte);
}

UniChaine CtrlRecherche::DonneEtiquetteCriteres(int nombreCriteres)
{
    // No criteria means no label, so nothing announces an empty list.
    if (nombreCriteres < 1)
        return UniChaine();
    return UniChaine(nombreCriteres == 1 ? Tr("le critère suivant :") : Tr("critères suivants :"));
}
