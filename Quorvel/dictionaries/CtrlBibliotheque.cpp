/*
 * Holds what a dictionary window shows (the headword, the word behind it, the language and the
 * request) and drives the works that display it. Requests, headword changes and propositions are
 * turned into an EtatAbstrait and pass through RetablisEtat, which picks the work, finds the word,
 * hands it to `ouvrages`, rewrites the current request and tells the observers. Language, typing
 * mode, last state, recent requests and current request are written to the preferences one key at
 * a time. The navigation history belongs to the application, is fetched anew for each use and may
 * be absent. Without a context most operations return at once.
 */
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlChampLexical.h"

#include <algorithm>
#include <list>

#include <QCoreApplication>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlMotInconnu.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/LangueIdentifieeTexte.h"

namespace {

// The keys of the "bibliotheque" group this controller keeps.
enum CleBibliotheque : int {
    // The values serve as the loop range in LisPreferences and as the filter in
    // AdaptateurBibliotheque, so they must stay contiguous, with kCleLangue first and kCleRequete
    // last.
    kCleLangue = 0,
    kCleDernierEtat,
    kCleMode,
    kCleRecentes,
    kCleRequete,
};

// Language mask given to the engine: 2 for French, 4 for English, and 6 (2 | 4) for anything else,
// so that an invalid language covers both instead of none.
unsigned BitLangue(eLangue langue)
{
    return langue == eLangue::Francais ? 2U : langue == eLangue::Anglais ? 4U : 6U;
}

// A language that is neither French nor English comes back unchanged: Invalide gives Invalide, not
// a guess.
eLangue AutreLangue(eLangue langue)
{
    return langue == eLangue::Francais ? eLangue::Anglais
           : langue == eLangue::Anglais ? eLangue::Francais
                                        : langue;
}

UniChaine Traduis(char const *texte)
{
    return UniChaine(QCoreApplication::translate("Quorvel", texte));
}

// Turns recording of the shared history off for a scope and restores what it
// was, so that an exception while a state is shown does not leave the history
// unrecorded for the rest of the run.
class StSuspendEnregistrement {
public:
    // Holding a shared pointer keeps the history alive for the whole scope. A null history is
    // accepted and makes the object do nothing.
    explicit StSuspendEnregistrement(std::shared_ptr<CtrlEtats> h) : historique(std::move(h))
    {
        if (historique) {
            // The old value is read before recording goes off. With two nested suspensions the
            // inner one therefore restores "off" and the outer one the value found at the start.
            avant = historique->EstEnregistrementActif();
            historique->MetsEnregistrement(false);
        }
    }
    ~StSuspendEnregistrement() { Relache(); }
    // May be called before the end of the scope. Dropping the pointer afterwards makes the
    // destructor's own call do nothing, so a value set in between is not overwritten.
    void Relache()
    {
        if (historique)
            historique->MetsEnregistrement(avant);
        historique.reset();
    }
    // A copy would restore the flag a second time, possibly after someone else had changed it.
    StSuspendEnregistrement(StSuspendEnregistrement const &) = delete;
    StSuspendEnregistrement &operator=(StSuspendEnregistrement const &) = delete;

private:
    std::shared_ptr<CtrlEtats> historique;
    bool avant = true;
};

// The French and English buttons carry a headword to the other language
// while this setting is on (its default).
bool BasculeTraductionActivee()
{
    ReglagesQuorvel const *const reglages = ReglagesQuorvel::Instance();
    Reglage const *const reglage =
        reglages ? reglages->ReglagePourCle(UniChaine(u"preferences/interfaceGenerale/basculeTraductionActivee"))
                 : nullptr;
    // With no settings object, or no such key in it, the toggle counts as on.
    return reglage == nullptr || reglage->ValeurBooleen();
}

// True for one capital followed by letters that are all lower case: "Paris" and "A" pass, "PARIS"
// and "Jean-Paul" do not. Characters that are not letters are skipped after the first position,
// and an empty text is refused.
bool EstJustePremiereMajuscule(UniChaine const &t)
{
    QString const q = t;
    if (q.isEmpty() || !q.at(0).isUpper())
        return false;
    for (int i = 1; i < q.size(); ++i)
        if (q.at(i).isLetter() && !q.at(i).isLower())
            return false;
    return true;
}

} // namespace

ICtrlBibliothequeObserver::~ICtrlBibliothequeObserver() = default;

// ---- NoteMot ----

void NoteMot::MetsMot(InterfaceRovavo *, InterfaceRovavo_MotResultat const *)
{
    // The modules keep no notes on their words: the note stays empty until
    // one of them gives some.
    texteXml.Vide();
    nbNotes = 0;
}

// ---- Construction ----

CtrlBibliotheque::CtrlBibliotheque(ContextePerso *contexte, IFenOuvrages *fenetre, IOuvrageActuelListener *ecouteur)
    : contexte(contexte), ouvrages(contexte, fenetre, ecouteur, contexte ? this : nullptr)
{
    // Without a context `interface` stays null, which is why the methods below test one or the
    // other before they use the engine.
    if (contexte)
        interface.reset(InterfaceRovavoImpl::CreeInstance(*contexte));
    // What is read here is checked just below, against the context, before anything is shown.
    LisPreferences();
    // LisPreferences takes a stored request only when it is valid, so this covers the first run
    // and a damaged value: the request then becomes the translated application name, in no
    // particular language.
    if (contexte && !requeteCourante.EstValide(*contexte))
        requeteCourante = RequeteBibliotheque(Traduis("Quorvel"), eLangue::Invalide);
    // LisPreferences falls back to French without asking whether French is active; this step moves
    // to a language the context does offer.
    if (contexte && !EstLangueActive(langueAffichee))
        langueAffichee = libparlance::DonneLangueActivePreferee(*contexte);
    // The works are told directly because langueAffichee was assigned without MetsLangue, which
    // would now see no change and return before telling them.
    ouvrages.MetsOptionAffichageOuvrages(static_cast<int>(langueAffichee));
    // Zero steps from the present position means the page the history already stands on. An absent
    // page comes back as null and RetablisEtat ignores it.
    if (fenetre && contexte)
        if (std::shared_ptr<CtrlEtats> const h = Historique())
            RetablisEtat(h->Navigue(0, true), false);
}

CtrlBibliotheque::~CtrlBibliotheque()
{
    // Observers are borrowed: the window removes itself before it goes.
    observateurs.clear();
    // Cancelled while the pointer is still held, in the same order as when LanceRechercheALaFrappe
    // replaces a search.
    if (rechercheEnCours)
        rechercheEnCours->Annule();
    rechercheEnCours.reset();
}

// Fetched from the application at each call and not stored, so callers must test the result: it is
// null without an application or a context.
std::shared_ptr<CtrlEtats> CtrlBibliotheque::Historique() const
{
    Appli *const appli = Appli::Instance();
    return appli && contexte ? appli->DonneCtrlBibliotheque(0, nullptr) : nullptr;
}

CtrlOuvragesDictionnaires *CtrlBibliotheque::DonneCtrlOuvrages() { return &ouvrages; }

// The result can be zero or negative when no work applies; RetablisEtat and SelectionneProposition
// both handle such values.
int CtrlBibliotheque::TypeCourant() const { return ouvrages.DonneTypeOuvrageCourant(); }

// Languages other than French and English are refused without asking the context. Without a
// context no language is active, so MetsLangue then changes nothing.
bool CtrlBibliotheque::EstLangueActive(eLangue langue) const
{
    return contexte && (langue == eLangue::Francais || langue == eLangue::Anglais) && contexte->LangueEstActive(langue);
}

// ---- Settings ----

namespace {

// Buffer the settings adapters read from and write to by address. It must outlive the adapter
// tree, hence its declaration before the adapter in both callers.
struct ValeursBibliotheque {
    int32_t langue = 0;
    UniChaine dernierEtat;
    int32_t mode = 0;
    UniChaine recentes;
    UniChaine requete;
};

// Builds a root holding the "bibliotheque" group, with the single entry whose key equals `seule`,
// or all five when `seule` is negative. The entries point into `v`, which is not copied.
std::unique_ptr<Adaptateur1> AdaptateurBibliotheque(ValeursBibliotheque &v, int seule)
{
    auto racine = std::make_unique<Adaptateur1>();
    auto *groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
    // All five entries are built on each call and the unwanted ones deleted, which keeps a key's
    // name, type and target together in one place. An entry that was added belongs to the group
    // and must not be deleted here.
    auto const ajoute = [&](int cle, Adaptateur1 *a) {
        if (seule < 0 || seule == cle)
            groupe->AjouteElement(a);
        else
            delete a;
    };
    ajoute(kCleLangue, new Adaptateur1(u"derniereLangueAffichee", &v.langue, eTypeEntier, 4, 0));
    ajoute(kCleDernierEtat, new Adaptateur1(u"dernierEtatDictionnaires", &v.dernierEtat, eTypeUniChaine, 0, 0));
    ajoute(kCleMode, new Adaptateur1(u"modeRechercheALaFrappe", &v.mode, eTypeEntier, 4, 0));
    ajoute(kCleRecentes, new Adaptateur1(u"requetesRecentes", &v.recentes, eTypeUniChaine, 0, 0));
    ajoute(kCleRequete, new Adaptateur1(u"requeteActuelle", &v.requete, eTypeUniChaine, 0, 0));
    racine->AjouteElement(groupe);
    return racine;
}

} // namespace

void CtrlBibliotheque::LisPreferences()
{
    // Without a Prefs instance these starting values go through the checks below as they are: the
    // language already set, mode 0 and empty texts.
    ValeursBibliotheque v;
    v.langue = static_cast<int32_t>(langueAffichee);
    if (Prefs *const prefs = Prefs::Instance()) {
        // Each key is read alone: one value of the wrong type must not leave
        // the others unread.
        for (int cle = kCleLangue; cle <= kCleRequete; ++cle) {
            std::unique_ptr<Adaptateur1> const a = AdaptateurBibliotheque(v, cle);
            prefs->LisAdaptateur(*a);
        }
    }
    // Checking a request and rebuilding a state both need the context. Without it requeteCourante
    // and dernierEtat keep their initial values, while the three other settings are still taken.
    if (contexte) {
        if (!v.requete.EstVide()) {
            RequeteBibliotheque r = RequeteBibliotheque::DeserialiseDeChaine(v.requete);
            // A stored request the context rejects is dropped and the member left alone; the
            // constructor then tests the member itself.
            if (r.EstValide(*contexte))
                requeteCourante = r;
        }
        if (!v.dernierEtat.EstVide())
            dernierEtat = PtrEtat(CreeEtatDepuisXml(*contexte, v.dernierEtat));
    }
    requetesRecentes = SepareRequetesRecentes(v.recentes);
    // The mode is later cast to an operator enumeration, so a value outside 0 to 16 is replaced:
    // -1 and 17 both give 0.
    modeRechercheALaFrappe = v.mode >= 0 && v.mode <= 16 ? v.mode : 0;
    // The range is tested before the cast, so 0 or 3 gives French and not an enumerator that does
    // not exist. Whether the language is active is settled in the constructor.
    langueAffichee = v.langue == 1 || v.langue == 2 ? static_cast<eLangue>(v.langue) : eLangue::Francais;
}

// Writes one key. The texts of the other keys stay empty in `v`, which does no harm because the
// tree holds `cle` alone; a negative key would include all five entries and overwrite stored texts
// with empty ones.
void CtrlBibliotheque::EcrisPreference(int cle)
{
    Prefs *const prefs = Prefs::Instance();
    if (!prefs)
        return;
    ValeursBibliotheque v;
    v.langue = static_cast<int32_t>(langueAffichee);
    v.mode = modeRechercheALaFrappe;
    // No last state is written as an empty text, which LisPreferences reads back as "none".
    if (cle == kCleDernierEtat)
        v.dernierEtat = dernierEtat ? dernierEtat->DonneXml() : UniChaine();
    if (cle == kCleRecentes)
        v.recentes = JoinsRequetesRecentes(requetesRecentes);
    if (cle == kCleRequete)
        v.requete = requeteCourante.SerialiseDansChaine();
    std::unique_ptr<Adaptateur1> const a = AdaptateurBibliotheque(v, cle);
    prefs->EcrisAdaptateur(*a);
}

void CtrlBibliotheque::SauvegardeDernierEtat() { EcrisPreference(kCleDernierEtat); }
void CtrlBibliotheque::SauvegardeRequetesRecentes() { EcrisPreference(kCleRecentes); }
void CtrlBibliotheque::SauvegardeRequeteCourante() { EcrisPreference(kCleRequete); }

// Inverse of SepareRequetesRecentes. The texts a|b and c\d are stored as a\|b|c\\d: the bare bar
// separates, while an escaped one belongs to a text.
UniChaine CtrlBibliotheque::JoinsRequetesRecentes(std::vector<RequeteBibliotheque> const &requetes)
{
    std::vector<UniChaine> textes;
    textes.reserve(requetes.size());
    for (RequeteBibliotheque const &r : requetes)
        textes.push_back(r.SerialiseDansChaine());
    // Each text escaped: "|" and backslash inside a text get a backslash.
    UniChaine resultat;
    for (std::size_t i = 0; i < textes.size(); ++i) {
        // The bar goes between texts, with none at the end. A request that serialises to nothing
        // leaves two bars side by side, and the reader skips the empty piece.
        if (i)
            resultat += UniChaine(u"|");
        std::u16string const &t = textes[i].Texte();
        std::u16string echappe;
        for (char16_t c : t) {
            if (c == u'|' || c == u'\\')
                echappe.push_back(u'\\');
            echappe.push_back(c);
        }
        resultat += UniChaine(echappe);
    }
    return resultat;
}

// Reads one character at a time. A backslash takes the next character literally and steps over it,
// so an escaped bar never reaches the separator test: a\|b|c gives a|b and then c. Empty pieces
// are skipped, and an empty text gives an empty list.
std::vector<RequeteBibliotheque> CtrlBibliotheque::SepareRequetesRecentes(UniChaine const &texte)
{
    std::vector<RequeteBibliotheque> requetes;
    std::u16string const &t = texte.Texte();
    std::u16string piece;
    auto const termine = [&]() {
        if (!piece.empty())
            requetes.push_back(RequeteBibliotheque::DeserialiseDeChaine(UniChaine(piece)));
        piece.clear();
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const c = t[i];
        if (c == u'\\') {
            // A lone backslash at the end escapes nothing and is dropped.
            if (i + 1 < t.size())
                piece.push_back(t[++i]);
        } else if (c == u'|') {
            termine();
        } else {
            piece.push_back(c);
        }
    }
    // The last piece has no bar after it and would be lost without this call. The list runs from
    // oldest to newest, so the trimming that follows removes from the front.
    termine();
    // Ten newest when reading too: a damaged or foreign value must not grow
    // the list past what the window shows.
    if (requetes.size() > kNbRequetesRecentes)
        requetes.erase(requetes.begin(), requetes.end() - static_cast<std::ptrdiff_t>(kNbRequetesRecentes));
    return requetes;
}

// ---- Observers ----

void CtrlBibliotheque::AjouteObservateur(ICtrlBibliothequeObserver *observateur)
{
    if (!observateur)
        return;
    // Registering twice keeps a single entry, so an observer is notified once per change.
    if (std::find(observateurs.begin(), observateurs.end(), observateur) == observateurs.end())
        observateurs.push_back(observateur);
    // A newcomer gets the current request at once and need not wait for the next change; an
    // observer that was already registered is told again too.
    observateur->RequeteCouranteChangee(requeteCourante);
}

// Removing an observer that is not registered does nothing. The list holds bare pointers, so an
// observer must be removed before it is destroyed.
void CtrlBibliotheque::RetireObservateur(ICtrlBibliothequeObserver *observateur)
{
    observateurs.erase(std::remove(observateurs.begin(), observateurs.end(), observateur), observateurs.end());
}

// ---- States ----

EtatAbstrait *CtrlBibliotheque::CreeEtatCourant()
{
    // The current work supplies the state with its own details and this method completes it. The
    // caller owns the reference it receives; the callers here put it straight into a PtrEtat. Null
    // means that no work is chosen or that there is nothing to come back to.
    EtatAbstrait *const etat = ouvrages.CreeEtatCourant();
    if (!etat)
        return nullptr;
    int const type = TypeCourant();
    // A page with neither word nor headword cannot be reopened. The search by criteria is exempt,
    // since it can be shown without any headword.
    if (!motCourant && vedette.EstVide() && type != QorvDefs::kDicoRechercheAvancee) {
        // States are reference counted, so the reference is released and the object is not deleted
        // directly.
        etat->Libere();
        return nullptr;
    }
    etat->ChaineCourante = vedette;
    if (motCourant) {
        // On the search by criteria the current word does not identify the page, so both word keys
        // are left empty.
        bool const recherche = type == QorvDefs::kDicoRechercheAvancee;
        etat->FragmentEncoday = recherche ? UniChaine() : motCourant->DonneFragmentEncoday(false);
        etat->IdFlexion = recherche ? UniChaine() : motCourant->DonneClePrimaire(kClePrimaireFormeFlechie);
    }
    // The work name and the page title are filled in only where the work left them empty. An
    // encyclopedia article may thus keep a title other than the headword.
    if (etat->Ouvrage.EstVide())
        etat->Ouvrage = ouvrages.DonneNomOuvragePourType(type);
    if (etat->ChaineMot.EstVide())
        etat->ChaineMot = vedette;
    // An encyclopedia article with a title other than the headword does not belong to the current
    // word and gets number 0. DonneRequetePourFavori relies on that 0.
    if ((type == QorvDefs::kDicoEncyclopedie && etat->ChaineMot != vedette) || !motCourant)
        etat->NoMot = 0;
    else
        etat->NoMot = motCourant->NoMot();
    // Keeps ChercheVedette out of its wildcard branch when this state is shown again, so that a
    // headword holding such characters does not switch to the search by criteria.
    if (type != QorvDefs::kDicoRechercheAvancee)
        etat->OptionRecherche.OptionConvertisseur2 = true;
    etat->OptionRecherche.Langue = langueAffichee;
    return etat;
}

void CtrlBibliotheque::OublieEtatCourant(EtatAbstrait *etat) { ouvrages.OublieEtatCourant(etat); }

// Shows a state: choose the work, find the word, hand it over, rewrite the request, then notify.
// The word comes from the key when the key gives a valid result, otherwise from the text. When
// neither gives a word the previous one stays, except after a wildcard search, which clears it.
// `forcer` is passed on to the work with the word.
void CtrlBibliotheque::RetablisEtat(EtatAbstrait const *etat, bool forcer)
{
    if (!etat || !contexte)
        return;
    // The previous type and key are taken before anything moves; the last steps compare against
    // them.
    int const typePrecedent = TypeCourant();
    UniChaine const clePrecedente = motCourant ? motCourant->DonneFragmentEncoday(false) : UniChaine();
    // Choosing works and setting words below must not add pages to the history: showing a state
    // may itself be a move through that history.
    StSuspendEnregistrement suspension(Historique());

    // Set before the work is chosen and the word searched, so that both see the state's language.
    // A language that is not active is ignored and the present one stays.
    MetsLangue(etat->OptionRecherche.Langue);
    int type = etat->TypeDictionnaire;
    // Type 0 means the state names no work. The current one is kept, and the flag is remembered
    // because the ending differs for such states.
    bool const sansType = type == 0;
    if (sansType)
        type = typePrecedent;
    // Before any work was chosen, a state of no work shows the definitions.
    if (type <= 0 && !ouvrages.DonneOuvrageCourant())
        type = QorvDefs::kDicoDefinitions;
    // The work must be chosen before the word is searched: ChercheVedette picks the best verb, the
    // first result or the best match according to the current work.
    if (type > 0)
        ouvrages.ChoisisOuvrage(type);

    // A working copy, because the search writes into the options and the caller's state is const.
    InterfaceRovavo_OptionRecherche options = etat->OptionRecherche;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    std::unique_ptr<InterfaceRovavo_MotResultat> resolu(
        etat->FragmentEncoday.EstVide() ? nullptr
                                        : interface->MotResultatAvecFragmentEncoday(etat->FragmentEncoday, nullptr,
                                                                                    false, false));
    // A valid key is looked up again, this time with an output text. On the definitions a text
    // that is not empty makes the second result the one shown; on other works the first is kept.
    if (resolu && interface->VerifieValiditeMotResultatEtVideSinon(resolu.get())) {
        UniChaine texteSortie;
        std::unique_ptr<InterfaceRovavo_MotResultat> second(
            interface->MotResultatAvecFragmentEncoday(etat->FragmentEncoday, &texteSortie, false, false));
        InterfaceRovavo_MotResultat const *choisi = resolu.get();
        if (type == QorvDefs::kDicoDefinitions && second && !texteSortie.EstVide())
            choisi = second.get();
        // TrouveMot returns a new object, so both lookups can be freed at the end of this block.
        mot.reset(TrouveMot(*choisi, options));
    } else if (!etat->ChaineCourante.EstVide()) {
        mot.reset(ChercheVedette(etat->ChaineCourante, options));
    }

    if (mot) {
        motCourant = std::move(mot);
        vedette = motCourant->ChaineMot();
        // A word with this flag may be written with a leading star, which the headword drops:
        // "*abc" is shown as "abc". A star alone is kept, since removing it would leave nothing.
        if ((motCourant->MasqueFormat() & kMasqueMarqueAutre) && vedette.Texte().size() > 1 &&
            vedette.Texte()[0] == u'*')
            vedette = UniChaine(std::u16string_view(vedette.Texte()).substr(1));
        ouvrages.RetourneOuvrageMemorise(false);
        ouvrages.PrendsMot(motCourant.get(), vedette, options, forcer);
        noteMot.MetsMot(interface.get(), motCourant.get());
        // The language of the word found wins over the one asked for. A word of neither language
        // falls back to the language of the state.
        eLangue const l = motCourant->DonneLangue();
        MetsLangue(l == eLangue::Francais || l == eLangue::Anglais ? l : etat->OptionRecherche.Langue);
    }

    // Read again and not taken from `type`: a headword with wildcards has moved to the search by
    // criteria in the meantime.
    int const typeCourant = TypeCourant();
    if (typeCourant == QorvDefs::kDicoRechercheAvancee) {
        MetsRequeteCourante(RequeteBibliotheque(*contexte, vedette, *etat));
    } else {
        // The request must describe the word that was found, which may not be the one asked for.
        // The keys are replaced in a clone so that the caller's state is left alone.
        PtrEtat copie(etat->Clone());
        copie->FragmentEncoday = motCourant ? motCourant->DonneFragmentEncoday(false) : UniChaine();
        copie->IdFlexion = motCourant ? motCourant->DonneClePrimaire(kClePrimaireFormeFlechie) : UniChaine();
        if (motCourant && motCourant->NoMot() != 0) {
            // A word capitalised where it was found is shown as its entry
            // writes it; a word whose entry has capitals of its own ("cL",
            // "pH") keeps them.
            QString const canon = motCourant->FormeCanonique();
            if (!canon.isEmpty() && !canon.at(0).isUpper()) {
                QString forme = QString(vedette);
                // With the entry "chat", "Chat" becomes "chat". With the entry "pH" only the first
                // letter is lowered, so "PH" becomes "pH". An entry that begins with a capital
                // does not reach this point.
                if (canon == canon.toLower())
                    forme = forme.toLower();
                else if (!forme.isEmpty())
                    forme[0] = forme.at(0).toLower();
                vedette = UniChaine(forme);
            }
        }
        copie->ChaineCourante = vedette;
        MetsRequeteCourante(RequeteBibliotheque(*contexte, vedette, *copie));
    }
    // The work gets the state's own details back only if it is the work the state asked for, or if
    // the state is of one of the three types listed. A state without a type has no such details to
    // give.
    if (!sansType && (type == typeCourant || type == QorvDefs::kDicoEncyclopedie ||
                      type == QorvDefs::kDicoMotInconnu || type == QorvDefs::kDicoRechercheAvancee))
        ouvrages.RetablisEtat(etat);
    if (sansType) {
        // A state without a type should leave the user where they were. If showing the same word
        // moved away from the encyclopedia, it is chosen again; otherwise the effective work is
        // chosen, when there is one.
        UniChaine const cle = motCourant ? motCourant->DonneFragmentEncoday(false) : UniChaine();
        if (typePrecedent == QorvDefs::kDicoEncyclopedie && TypeCourant() != QorvDefs::kDicoEncyclopedie &&
            cle == clePrecedente)
            ouvrages.ChoisisOuvrage(QorvDefs::kDicoEncyclopedie);
        else if (int const effectif = ouvrages.DonneTypeOuvrageEffectif(); effectif > 0)
            ouvrages.ChoisisOuvrage(effectif);
    }
    // Recording resumes here, before the observers are called, so that what they do in response
    // can be recorded again.
    suspension.Relache();
    // Only a work that was really left is interrupted; staying on the same work keeps whatever it
    // is doing.
    if (TypeCourant() != typePrecedent)
        if (CtrlDictionnaires *const precedent = ouvrages.DonneCtrlOuvrage(typePrecedent))
            precedent->Interromps();
    // The loop runs over a copy, so an observer may add or remove itself during the call without
    // breaking the iteration. Such a change counts from the next notification.
    for (ICtrlBibliothequeObserver *o : std::vector<ICtrlBibliothequeObserver *>(observateurs))
        o->EtatRetabli();
    // What gets saved is the state as now displayed, with the word found and its language, not the
    // state received. A page without a headword leaves the previous last state in place.
    PtrEtat courant(CreeEtatCourant());
    if (courant && !courant->EstSansVedette()) {
        dernierEtat = courant;
        SauvegardeDernierEtat();
    }
}

// ---- Headword search ----

InterfaceRovavo_MotResultat *CtrlBibliotheque::ChercheVedette(UniChaine const &texte,
                                                               InterfaceRovavo_OptionRecherche &options)
{
    // A headword with wildcards is a pattern and not a word: it opens the search by criteria, and
    // the null result tells RetablisEtat that there is no word to hand over. The current word is
    // dropped first so that it does not pass for the answer.
    if (!options.OptionConvertisseur2 && InterfaceRovavo::VedetteContientJokers(texte)) {
        motCourant.reset();
        vedette = texte;
        ouvrages.ChoisisOuvrage(QorvDefs::kDicoRechercheAvancee);
        ouvrages.PrendsMot(nullptr, vedette, options, false);
        noteMot.MetsMot(interface.get(), nullptr);
        return nullptr;
    }
    std::u16string const &t = texte.Texte();
    // "ah!" sets the option, a lone "!" does not: something must come before the mark.
    options.InterjectionEnTete = t.size() >= 2 && t.back() == u'!';
    // All active languages are searched unless the one asked for is itself active; the mask then
    // narrows to it, for example to 2 for French.
    unsigned masque = contexte->DonnePrefs().LanguesActives();
    if (EstLangueActive(options.Langue))
        masque = BitLangue(options.Langue);
    InterfaceRovavo::OptionProposition const proposition = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
        static_cast<rechercheavancee::eOperateurCritereMot>(modeRechercheALaFrappe), options.Langue, texte);
    std::list<InterfaceRovavo_MotResultat *> liste;
    int meilleur = 0;
    int meilleurVerbe = 0;
    // Fills the list and gives two positions in it, the best match and the best verb. Both start
    // at 0, the first result.
    interface->DonneListeMotsProches(texte, liste, &meilleur, &meilleurVerbe, false, false, true, true, true, true,
                                     masque, proposition.options);
    interface->MetsAJourPremierMotListeResultat(liste, meilleur, meilleurVerbe, options, masque);
    // The co-occurrences take the first result, the conjugation the best verb, and other works the
    // best match.
    int index = TypeCourant() == QorvDefs::kDicoCooccurrences ? 0
                : TypeCourant() == QorvDefs::kDicoConjugaison  ? meilleurVerbe
                                                               : meilleur;
    // When all results are wanted, -1 selects the first entry and also switches off the comparison
    // with the typed text further down.
    if (options.TousLesResultats)
        index = -1;
    InterfaceRovavo_MotResultat *mot = nullptr;
    int i = 0;
    // The chosen word is cloned because the whole list is deleted just after. An empty list, or a
    // position past its end, leaves `mot` null.
    for (InterfaceRovavo_MotResultat *m : liste) {
        if ((index == -1 && i == 0) || i == index)
            mot = m->Clone();
        ++i;
    }
    for (InterfaceRovavo_MotResultat *m : liste)
        delete m;
    correspondanceApprochee = false;
    if (mot) {
        // Marks the answer as approximate when it differs from the typed text, as when "chein"
        // leads to "chien", or when the word carries one of the two flags. With index -1 the flags
        // alone decide.
        correspondanceApprochee = (index >= 0 && mot->ChaineMot() != texte) ||
                                  (mot->MasqueFormat() & (kMasqueMotHorsDico | kMasqueMarqueAutre)) != 0;
    }
    // A null word is passed on purpose: it clears the propositions of the previous search.
    RemplisPropositions(mot);
    return mot;
}

// Gives a new word that the caller owns, or null. A wildcard entry stands for no word, so its text
// goes through the headword search, which fills the propositions and the approximate flag itself;
// other words are taken as they are.
InterfaceRovavo_MotResultat *CtrlBibliotheque::TrouveMot(InterfaceRovavo_MotResultat const &mot,
                                                          InterfaceRovavo_OptionRecherche &options)
{
    if (mot.EstJoker()) {
        UniChaine const texte = mot.ChaineMot();
        return texte.EstVide() ? nullptr : ChercheVedette(texte, options);
    }
    RemplisPropositions(&mot);
    correspondanceApprochee = (mot.MasqueFormat() & (kMasqueMotHorsDico | kMasqueMarqueAutre)) != 0;
    return mot.Clone();
}

void CtrlBibliotheque::RemplisPropositions(InterfaceRovavo_MotResultat const *mot)
{
    // Cleared before the test, so that a null word or an absent engine leaves no propositions from
    // an earlier word.
    propositions.clear();
    indexProposition = 0;
    if (!mot || !interface)
        return;
    std::list<InterfaceRovavo_MotResultat *> homographes;
    interface->DonneListeHomographes(*mot, mot->ChaineMot(), homographes, false, 6);
    for (InterfaceRovavo_MotResultat *h : homographes) {
        eLangue const langue = h->DonneLangue();
        propositions.emplace_back(CreeMotResultatDictionnaire(*interface, h, false, false, langue));
    }
}

// Turns a text, a word or both into a state and shows it. `texte` goes both ways: it may be
// cleaned, and when it is empty it receives the headword shown. False means there was nothing to
// show, or that this word is already displayed on this work.
bool CtrlBibliotheque::ChangeVedette(UniChaine &texte, InterfaceRovavo_MotResultat const *mot,
                                     QorvDefs::eTypeDictionnaire type, InterfaceRovavo_OptionRecherche options)
{
    if (!contexte)
        return false;
    // Words are compared by their inflected-form key, so "same word" means the same form. The
    // encyclopedia is exempt because it can show another article for the same word.
    if (mot && motCourant && mot->DonneClePrimaire(kClePrimaireFormeFlechie) ==
                                 motCourant->DonneClePrimaire(kClePrimaireFormeFlechie) &&
        type != QorvDefs::kDicoEncyclopedie && static_cast<int>(type) == TypeCourant())
        return false;
    // Showing a state replaces the current word and the propositions, and `mot` may belong to
    // either, so the method works on its own copy.
    std::unique_ptr<InterfaceRovavo_MotResultat> copieMot(mot ? mot->Clone() : nullptr);
    if (!texte.EstVide() && !options.TousLesResultats) {
        // A word counts as settled when it is valid and numbered, when it is flagged as outside
        // the dictionary, or when its type is 2. For anything else the text decides, after
        // cleaning.
        bool motSimple = false;
        if (copieMot) {
            motSimple = (interface->VerifieValiditeMotResultat(copieMot.get()) && copieMot->NoMot() != 0) ||
                        (copieMot->MasqueFormat() & kMasqueMotHorsDico) || copieMot->DonneTypeMot() == 2;
        }
        if (!motSimple) {
            InterfaceRovavo::NettoieVedette(texte);
            eLangue const langueCourante = motCourant ? motCourant->DonneLangue() : eLangue::Invalide;
            auto const it = motsParLangue.find(langueCourante);
            // The text is another word than the one remembered for the current language, so the
            // remembered pair no longer applies.
            if (it != motsParLangue.end() && it->second->FormeCanoniqueSansAffixes() != texte) {
                OublieMotsParLangue();
            } else if (motCourant && !motsParLangue.empty()) {
                // The text still names the remembered word, so the counterpart kept for the other
                // language is shown. With "maison" current in French and "house" remembered in
                // English, asking for "maison" again gives "house". Without a counterpart the text
                // is searched.
                auto const autre = motsParLangue.find(AutreLangue(langueCourante));
                copieMot.reset(autre != motsParLangue.end() ? autre->second->Clone() : nullptr);
            }
        }
    }
    // A text is enough on its own. Without one, the word must be valid.
    if (texte.EstVide() && (!copieMot || !interface->VerifieValiditeMotResultat(copieMot.get())))
        return false;
    if (copieMot) {
        eLangue const l = copieMot->DonneLangue();
        // The word is remembered for its language, and the search follows that language unless the
        // word is flagged as always valid; then the caller's choice stands.
        if (l == eLangue::Francais || l == eLangue::Anglais) {
            MemoriseMotParLangue(copieMot.get());
            if (!(copieMot->MasqueFormat() & kMasqueToujoursValide))
                options.Langue = l;
        }
    }
    PtrEtat etat;
    UniChaine texteSortie;
    std::unique_ptr<InterfaceRovavo_MotResultat> resolu(
        copieMot ? interface->MotResultatAvecFragmentEncoday(copieMot->DonneFragmentEncoday(false), &texteSortie,
                                                             false, false)
                 : nullptr);
    // An output text that differs from the word's own means the key leads to an expression inside
    // the word's entry. The definitions are then opened whatever `type` says, with the expression
    // in Chaines[0] and the original key in Chaines[1].
    if (resolu && !texteSortie.EstVide() && texteSortie != resolu->ChaineMot()) {
        auto *e = new EtatDefinitionsLocutions;
        e->TypeDictionnaire = QorvDefs::kDicoDefinitions;
        e->ChaineCourante = texte;
        e->FragmentEncoday = resolu->DonneFragmentEncoday(false);
        e->IdFlexion = resolu->DonneClePrimaire(kClePrimaireFormeFlechie);
        e->OptionRecherche = options;
        e->Chaines[0] = texteSortie;
        e->Chaines[1] = copieMot->DonneFragmentEncoday(false);
        etat = PtrEtat(e);
    } else {
        auto *e = new EtatAbstrait;
        // With type 0 the current work is named only if its kind is 0. Otherwise the state keeps 0
        // and RetablisEtat decides. Asking for all results overrides both and leads to the
        // unknown-word work.
        int t = static_cast<int>(type);
        if (t == 0)
            if (CtrlDictionnaires *const c = ouvrages.DonneOuvrageCourant(); c && c->DonneGenreOuvrage() == 0)
                t = c->DonneTypeOuvrage();
        if (options.TousLesResultats)
            t = QorvDefs::kDicoMotInconnu;
        e->TypeDictionnaire = t;
        e->ChaineCourante = texte;
        if (copieMot) {
            e->FragmentEncoday = copieMot->DonneFragmentEncoday(false);
            e->IdFlexion = copieMot->DonneClePrimaire(kClePrimaireFormeFlechie);
        }
        e->OptionRecherche = options;
        etat = PtrEtat(e);
    }
    // Noted before the state is shown; the headword to give back is known only afterwards.
    bool const textVide = texte.EstVide();
    RetablisEtat(etat.get(), false);
    if (textVide)
        texte = vedette;
    return true;
}

// ---- Propositions ----

void CtrlBibliotheque::SelectionneProposition(int index)
{
    // The test for a negative index comes first, because the conversion to an unsigned type would
    // turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= propositions.size() || !propositions[index]->motResultat)
        return;
    // Cloned because the list that owns the word is moved and refilled below.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(propositions[index]->motResultat->Clone());
    // Set before the equivalence test, so that choosing the word already shown still moves the
    // selection.
    indexProposition = index;
    if (motCourant && motCourant->MotEquivalent(mot.get()))
        return;
    // With the toggle on, the words remembered per language belong to the previous choice. They
    // are forgotten before this one is stored, which leaves it alone in the table.
    if (BasculeTraductionActivee())
        OublieMotsParLangue();
    MemoriseMotParLangue(mot.get());
    PtrEtat etat(new EtatAbstrait);
    CtrlDictionnaires const *const c = ouvrages.DonneOuvrageCourant();
    // When the current work is of temporary kind 1 and an earlier work was memorised, the word
    // opens on the memorised one; otherwise it stays on the current one. A negative type becomes
    // 0, "no work named".
    etat->TypeDictionnaire =
        c && c->DonneGenreTemporaire() == 1 && ouvrages.DonneTypeOuvrageMemorise() ? ouvrages.DonneTypeOuvrageMemorise()
                                                                                 : TypeCourant();
    if (etat->TypeDictionnaire < 0)
        etat->TypeDictionnaire = 0;
    etat->FragmentEncoday = mot->DonneFragmentEncoday(false);
    etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    etat->ChaineCourante = mot->ChaineMot();
    etat->OptionRecherche.Langue = mot->DonneLangue();
    // The propositions stay those of the homograph group: keep them over the
    // refill that showing the word makes.
    std::vector<std::unique_ptr<Dictionnaire::MotResultat>> gardees = std::move(propositions);
    RetablisEtat(etat.get(), false);
    propositions = std::move(gardees);
    // Set a second time because refilling the propositions put the index back to 0.
    indexProposition = index;
}

void CtrlBibliotheque::SelectionnePropositionPrecedente()
{
    // Walks back to the nearest proposition in the displayed language and skips the others. With
    // French, English, French and the index on 2, it selects 0 when French is shown. If there is
    // none, nothing changes.
    for (int i = indexProposition - 1; i >= 0; --i)
        if (propositions[i]->motResultat && propositions[i]->motResultat->DonneLangue() == langueAffichee) {
            SelectionneProposition(i);
            return;
        }
}

void CtrlBibliotheque::SelectionnePropositionSuivante()
{
    // Mirror of the previous method, towards the end of the list. The size is converted to a
    // signed type so that it compares correctly with the index.
    for (int i = indexProposition + 1; i < static_cast<int>(propositions.size()); ++i)
        if (propositions[i]->motResultat && propositions[i]->motResultat->DonneLangue() == langueAffichee) {
            SelectionneProposition(i);
            return;
        }
}

// Sets sansDebutCommun when the list holds an unknown-word entry and no known proposition begins
// with the trimmed text. For "abc ", an unknown entry alone gives true; adding "abcd" gives false.
// Null entries are skipped, an empty list gives false, and case counts.
void CtrlBibliotheque::ExaminePropositions(UniChaine const &texte,
                                           std::vector<Dictionnaire::MotResultat *> const &liste)
{
    QString const nettoye = QString(texte).trimmed();
    bool inconnu = false;
    bool commence = false;
    for (Dictionnaire::MotResultat const *p : liste) {
        if (!p)
            continue;
        if (p->EstMotInconnu())
            inconnu = true;
        else if (QString(p->texte).startsWith(nettoye))
            commence = true;
    }
    sansDebutCommun = inconnu && !commence;
}

// ---- Works, language, words per language ----

void CtrlBibliotheque::ChoisisOuvrageDansListe(int type)
{
    CtrlOuvragesDictionnaires *const o = DonneCtrlOuvrages();
    if (!o)
        return;
    // With no current work the choice is enough. The request is rewritten only when one work
    // replaces another.
    if (!o->DonneOuvrageCourant()) {
        o->ChoisisOuvrage(type);
        return;
    }
    if (contexte) {
        std::shared_ptr<CtrlEtats> const h = Historique();
        // A page of that work already in the history describes the request better than the bare
        // headword, so it is preferred. The pointer stays the property of the history.
        EtatAbstrait *const existant = h ? h->DonneEtatPourOuvrage(type) : nullptr;
        if (existant) {
            MetsRequeteCourante(RequeteBibliotheque(*contexte, vedette, *existant));
        } else {
            EtatAbstrait e;
            e.TypeDictionnaire = type;
            e.ChaineCourante = vedette;
            if (motCourant) {
                e.FragmentEncoday = motCourant->DonneFragmentEncoday(false);
                e.IdFlexion = motCourant->DonneClePrimaire(kClePrimaireFormeFlechie);
            }
            e.OptionRecherche.Langue = langueAffichee;
            MetsRequeteCourante(RequeteBibliotheque(*contexte, vedette, e));
        }
    }
    // Comes after the request is set, so observers already know the new request when the work
    // changes.
    o->ChangeOuvrage(type);
}

// Shows the current page again with `forcer` set, so that the work takes the word even though it
// has not changed. The search by criteria needs its complete state; the other works get a state
// without a type, which keeps the current work.
void CtrlBibliotheque::Rafraichis()
{
    if (!contexte)
        return;
    PtrEtat etat;
    if (TypeCourant() == QorvDefs::kDicoRechercheAvancee) {
        etat = PtrEtat(CreeEtatCourant());
    } else {
        etat = PtrEtat(new EtatAbstrait);
        etat->ChaineCourante = vedette;
        // A word outside the dictionary passes no key, so its text is searched again and may be
        // recognised this time.
        if (motCourant && !(motCourant->MasqueFormat() & kMasqueMotHorsDico)) {
            etat->FragmentEncoday = motCourant->DonneFragmentEncoday(false);
            etat->IdFlexion = motCourant->DonneClePrimaire(kClePrimaireFormeFlechie);
        }
        etat->OptionRecherche.Langue = langueAffichee;
    }
    if (etat)
        RetablisEtat(etat.get(), true);
}

void CtrlBibliotheque::MetsLangue(eLangue langue)
{
    // Called freely from the state and request code, so it must cost nothing when the language is
    // the same. That also avoids writing the preference for no reason.
    if (!EstLangueActive(langue) || langue == langueAffichee)
        return;
    langueAffichee = langue;
    ouvrages.MetsOptionAffichageOuvrages(static_cast<int>(langue));
    EcrisPreference(kCleLangue);
}

void CtrlBibliotheque::MemoriseTexteSaisi(UniChaine const &texte)
{
    texteSaisi = texte;
    // The remembered words went with the previous text and would offer the wrong counterpart for
    // the new one.
    OublieMotsParLangue();
}

void CtrlBibliotheque::OublieMotsParLangue() { motsParLangue.clear(); }

void CtrlBibliotheque::MemoriseMotParLangue(InterfaceRovavo_MotResultat const *mot)
{
    if (!mot)
        return;
    // One word is kept per language and the latest wins. The table stores its own clone and the
    // caller keeps `mot`; when `mot` is the stored object itself there is nothing to do.
    auto &place = motsParLangue[mot->DonneLangue()];
    if (place.get() != mot)
        place.reset(mot->Clone());
}

// The pointer is lent: it holds until a word is stored for that language or the table is cleared.
InterfaceRovavo_MotResultat const *CtrlBibliotheque::DonneMotPourLangue(eLangue langue) const
{
    auto const it = motsParLangue.find(langue);
    return it == motsParLangue.end() ? nullptr : it->second.get();
}

EtatAbstrait *CtrlBibliotheque::DonneDernierEtat() const
{
    if (!dernierEtat)
        return nullptr;
    // The caller gets a reference of its own, which it must release; this object keeps the other.
    dernierEtat->Retiens();
    return dernierEtat.get();
}

// Applies the same rule as the end of RetablisEtat: a page without a headword does not replace the
// last state.
void CtrlBibliotheque::MemoriseDernierEtat()
{
    PtrEtat courant(CreeEtatCourant());
    if (courant && !courant->EstSansVedette()) {
        dernierEtat = courant;
        SauvegardeDernierEtat();
    }
}

void CtrlBibliotheque::EffaceHistorique()
{
    // Leaves the search by criteria first. SauvegardeHistorique adds an extra entry while that
    // work is current.
    ouvrages.ChoisisOuvrage(QorvDefs::kDicoDefinitions);
    if (std::shared_ptr<CtrlEtats> const h = Historique())
        h->Vide();
    // The cloud histories are pages of the same history.
    CtrlChampLexical::EffaceHistoriquesNavigationNuage();
    dernierEtat.reset();
    propositions.clear();
    vedette.Vide();
    motCourant.reset();
    texteSaisi.Vide();
    OublieMotsParLangue();
    // The window must not stay blank, so it returns to the application name as headword, in the
    // displayed language.
    if (contexte)
        LanceRequete(RequeteBibliotheque(Traduis("Quorvel"), langueAffichee));
    SauvegardeHistorique();
    // Showing that page has just recorded and saved a new last state, so it is erased again and
    // the empty value written. The list of recent requests is only rewritten here; EffaceTout is
    // what empties it.
    dernierEtat.reset();
    SauvegardeDernierEtat();
    SauvegardeRequetesRecentes();
    SauvegardeRequeteCourante();
}

void CtrlBibliotheque::EffaceTout()
{
    EffaceHistorique();
    EffaceRequetesRecentes();
}

// ---- Search as you type ----

void CtrlBibliotheque::LanceRechercheALaFrappe(UniChaine const &texte, InterfaceRovavo::OptionProposition options)
{
    if (!contexte)
        return;
    // The engine's word results tell no verb apart: on the conjugation work
    // every proposition request favours verbs.
    if (motCourant && TypeCourant() == QorvDefs::kDicoConjugaison)
        options.options[rdico::FavoriseVerbe] = 1;
    // One search runs at a time. The previous one is cancelled before the new one starts, so that
    // answers for an older text do not compete with it.
    if (rechercheEnCours)
        rechercheEnCours->Annule();
    rechercheEnCours.reset();
    RechercheProposition requete;
    requete.texte = texte;
    requete.options = options;
    requete.receveur = receveur;
    uint64_t const *const bits = options.options.DonneValeur(rdico::BitsLanguesActives);
    // Only a mask of exactly 2 selects French; 4, 6 or no mask at all selects English.
    requete.langue = bits && *bits == 2 ? eLangue::Francais : eLangue::Anglais;
    rechercheEnCours = CreeRechercheALaFrappeAsync(*contexte, requete);
}

// Limits the search to the language given: French sets the mask to 2, which
// LanceRechercheALaFrappe reads back as French.
InterfaceRovavo::OptionProposition CtrlBibliotheque::DonneOptionsProposition(eLangue langue) const
{
    InterfaceRovavo::OptionProposition options;
    options.operateur = static_cast<rechercheavancee::eOperateurCritereMot>(modeRechercheALaFrappe);
    options.options[rdico::BitsLanguesActives] = BitLangue(langue);
    options.ChangementLangueAutoPermis = false;
    return options;
}

// Expects 0 to 16. Another value would be stored as it is but read back as 0 at the next start.
void CtrlBibliotheque::MetsModeRechercheALaFrappe(int mode)
{
    modeRechercheALaFrappe = mode;
    EcrisPreference(kCleMode);
}

InterfaceRovavo_OptionRecherche CtrlBibliotheque::DonneContexteRecherche(Dictionnaire::MotResultat const *proposition,
                                                                         UniChaine const &texte,
                                                                         InterfaceRovavo_MotResultat const **mot) const
{
    InterfaceRovavo_OptionRecherche options;
    options.ChangementLangue = true;
    options.Langue = langueAffichee;
    InterfaceRovavo_MotResultat const *m = proposition ? proposition->motResultat.get() : nullptr;
    // The other language is chosen under two conditions: the text does not look like the displayed
    // language, and no firm word contradicts that, meaning there is no word or it carries one of
    // the two flags.
    if (contexte && libparlance::LangueIdentifieeNeCorrespondPas(*contexte, texte, langueAffichee) &&
        (!m || (m->MasqueFormat() & (kMasqueToujoursValide | kMasqueMotHorsDico))))
        options.Langue = AutreLangue(langueAffichee);
    // The word is lent by the proposition and must not be deleted. It is set to null when there is
    // none, so the caller never reads a stale pointer.
    if (mot)
        *mot = m;
    return options;
}

// Unlike DonneContexteRecherche, the language is imposed by the caller and the text is not
// examined.
InterfaceRovavo_OptionRecherche CtrlBibliotheque::DonneContexteProposition(Dictionnaire::MotResultat const *proposition,
                                                                           eLangue langue,
                                                                           InterfaceRovavo_MotResultat const **mot) const
{
    InterfaceRovavo_OptionRecherche options;
    options.ChangementLangue = true;
    options.Langue = langue;
    if (mot)
        *mot = proposition ? proposition->motResultat.get() : nullptr;
    return options;
}

// ---- Requests ----

void CtrlBibliotheque::MetsRequeteCourante(RequeteBibliotheque const &requete)
{
    requeteCourante = requete;
    // A search by criteria may enter the recent requests once after it is set; this arms that
    // single entry for AjouteRequeteRecente.
    if (requete.Critere)
        enregistreRechercheSuivante = true;
    // Done before the observers are called, so the language they find is that of the new request.
    if (contexte)
        MetsLangue(requete.DonneLangue(*contexte));
    SauvegardeRequeteCourante();
    for (ICtrlBibliothequeObserver *o : std::vector<ICtrlBibliothequeObserver *>(observateurs))
        o->RequeteCouranteChangee(requeteCourante);
}

void CtrlBibliotheque::LanceRequete(RequeteBibliotheque const &requete)
{
    if (!contexte)
        return;
    // A request is tried in three forms, and the first one present wins: a text or a word key,
    // then a saved state, then a criterion. A request with none of them does nothing.
    if (!requete.TexteRecherche.EstVide() || !requete.FragmentEncoday.EstVide()) {
        InterfaceRovavo_OptionRecherche options;
        // A request for nearby words asks for all results, which ChangeVedette turns into the
        // unknown-word work.
        options.TousLesResultats = requete.MotsProches == 1;
        options.ChangementLangue = requete.OptionSupplementaire;
        options.Langue = requete.Langue;
        // ChangeVedette may clean or fill the text, so it works on a copy and leaves the request
        // intact.
        UniChaine texte = requete.TexteRecherche;
        std::shared_ptr<InterfaceRovavo_MotResultat> const mot = requete.DonneMotResultat(*contexte);
        ChangeVedette(texte, mot.get(), static_cast<QorvDefs::eTypeDictionnaire>(requete.TypeOuvrage), options);
    } else if (!requete.EtatXml.EstVide()) {
        PtrEtat etat(CreeEtatDepuisXml(*contexte, requete.EtatXml));
        RetablisEtat(etat.get(), false);
    } else if (requete.Critere) {
        LanceRechercheAvancee(requete.Critere, requete.DonneLangue(*contexte));
    }
}

void CtrlBibliotheque::AjouteRequeteRecente(RequeteBibliotheque const &requete)
{
    if (!contexte || !requete.EstValide(*contexte))
        return;
    // While the search by criteria is displayed, a request is accepted only if one was set since
    // the last entry. Asking for the list repeatedly therefore does not add it again.
    if (TypeCourant() == QorvDefs::kDicoRechercheAvancee && !enregistreRechercheSuivante)
        return;
    // Equivalent requests are removed before the new one goes at the end, so a repeated request
    // moves instead of appearing twice: A, B, C followed by A gives B, C, A. Past the limit the
    // oldest, in front, is dropped.
    requetesRecentes.erase(std::remove_if(requetesRecentes.begin(), requetesRecentes.end(),
                                          [&](RequeteBibliotheque const &r) {
                                              return r.EstEquivalente(*contexte, requete);
                                          }),
                           requetesRecentes.end());
    requetesRecentes.push_back(requete);
    if (requetesRecentes.size() > kNbRequetesRecentes)
        requetesRecentes.erase(requetesRecentes.begin());
    SauvegardeRequetesRecentes();
    enregistreRechercheSuivante = false;
}

void CtrlBibliotheque::EffaceRequetesRecentes()
{
    // Also disarms the pending entry. Otherwise, on the search by criteria, the next reading of
    // the list would put the current search straight back.
    enregistreRechercheSuivante = false;
    requetesRecentes.clear();
    SauvegardeRequetesRecentes();
}

void CtrlBibliotheque::LanceRequeteRecente(int index)
{
    if (!contexte || index < 0 || static_cast<std::size_t>(index) >= requetesRecentes.size())
        return;
    // A copy, because the next line erases and reorders the vector, and a reference into it would
    // no longer designate this request.
    RequeteBibliotheque const requete = requetesRecentes[static_cast<std::size_t>(index)];
    AjouteRequeteRecente(requete);
    eLangue const langue = requete.DonneLangue(*contexte);
    // A request in the displayed language, without a language or with a criterion runs as it
    // stands. For another language its text is searched afresh in that language with no work
    // named, so the current work is kept where possible.
    if (langue == langueAffichee || langue == eLangue::Invalide || requete.Critere) {
        LanceRequete(requete);
    } else {
        InterfaceRovavo_OptionRecherche options;
        options.Langue = langue;
        UniChaine texte = requete.DonneTexteMot(*contexte);
        if (texte.EstVide())
            texte = requete.TexteRecherche;
        ChangeVedette(texte, nullptr, QorvDefs::eTypeDictionnaire(0), options);
    }
}

std::vector<RequeteBibliotheque> const &CtrlBibliotheque::DonneRequetesRecentes()
{
    // The search being displayed enters the list when the list is asked for. The reference
    // returned follows later changes to the list, so a caller that needs a fixed list must copy
    // it.
    if (TypeCourant() == QorvDefs::kDicoRechercheAvancee)
        AjouteRequeteRecente(requeteCourante);
    return requetesRecentes;
}

// ---- Searches by criteria ----

namespace {

// The last direct child of the query that is a single criterion.
std::shared_ptr<CritereSimpleRechercheAvancee> DernierCritereSimple(CritereGroupeRechercheAvancee const &groupe)
{
    auto const &enfants = groupe.DonneCriteres();
    // The counter is unsigned, so it runs from the size down to 1 and reads i - 1; testing for i
    // >= 0 would never end. With a single, a single and a group, it tries 2, then returns 1.
    // Criteria inside groups are not searched.
    for (uint64_t i = enfants.Taille(); i > 0; --i)
        if (auto simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(enfants[i - 1]))
            return simple;
    return nullptr;
}

} // namespace

// Records the query as the current request without showing its results; LanceRechercheAvancee is
// what displays a search.
void CtrlBibliotheque::LanceRecherche(std::shared_ptr<CritereGroupeRechercheAvancee> const &critere)
{
    if (critere)
        MetsRequeteCourante(RequeteBibliotheque(critere, langueAffichee));
}

void CtrlBibliotheque::LanceRechercheAvancee(std::shared_ptr<CritereRechercheAvancee> const &critere, eLangue langue)
{
    Appli *const appli = Appli::Instance();
    if (!critere || !contexte || !appli)
        return;
    // Any other language is replaced by the displayed one, so the mask set below is 2 or 4 and
    // never both.
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        langue = langueAffichee;
    // The smart pointer owns the state. The cast next to it is valid because the object has just
    // been created with that exact type.
    PtrEtat const etat(new EtatRecherche);
    auto *const recherche = static_cast<EtatRecherche *>(etat.get());
    recherche->MetsCritere(critere);
    recherche->ChaineCourante = CtrlRechercheAvancee::PreteFormeAbregee(*contexte, critere, true, true, false);
    recherche->OptionRecherche.Langue = langue;
    recherche->OptionsRequete[UniChaine(rdico::BitsLanguesActives)] = BitLangue(langue);
    // Goes through the application and not through RetablisEtat on this object; the state is
    // released when the method ends.
    appli->AfficheEtatDictionnaires(etat.get(), false);
}

// Builds a query around one criterion and gives it a starting value. Null means there is no
// context, no engine or no such criterion. A group without a value is still a usable result, when
// no value fits or the criterion is not found in it.
std::shared_ptr<CritereGroupeRechercheAvancee> CtrlBibliotheque::CreeCritereRechercheAvancee(UniChaine const &idCritere,
                                                                                             UniChaine const &valeur)
{
    if (!contexte || !interface)
        return nullptr;
    DescriptionCritere const &description = PreteDescriptionsCritere(*contexte, idCritere);
    // The identifier is compared because the description received may be empty or that of another
    // criterion.
    if (description.Ident().EstVide() || description.Ident() != idCritere)
        return nullptr;
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->ConvertisEnRequeteAvecCritere(*contexte, idCritere);
    std::shared_ptr<CritereSimpleRechercheAvancee> const simple = groupe->DonneNiemeCritere(idCritere, 0, false);
    if (!simple)
        return groupe;
    UniChaine const texte = valeur.EstVide() ? vedette : valeur;
    switch (description.TypeResultatAttendu()) {
    case eTypeResultatAttendu::kMot: {
        unsigned const masque = BitLangue(langueAffichee);
        // The value given is tried first, then the headword if that value is no word. When neither
        // yields anything, the parameter is not set and keeps what the query started with.
        std::unique_ptr<ValeurRechercheAvancee> meilleure(
            valeur.EstVide() ? nullptr : interface->DonneMeilleureValeurRechercheAvancee(valeur, masque));
        // A text that is no word comes back as a word without number: it
        // would select nothing.
        if (meilleure && meilleure->EstVide())
            meilleure.reset();
        if (!meilleure && !vedette.EstVide())
            meilleure.reset(interface->DonneMeilleureValeurRechercheAvancee(vedette, masque));
        if (meilleure)
            simple->MetsParametre(kParametreResultatAttendu, *meilleure);
        break;
    }
    case eTypeResultatAttendu::kChaine: {
        UniChaine choisi = texte;
        if (description.OptionsEntreeValeur() & kEntreeThemeDansListe) {
            // A theme is chosen from the language's list; a language without
            // themes keeps the text, which the page then says selects nothing.
            std::vector<InterfaceRovavo::ThemeProverbe> const themes = DonneThemesProverbes(UniChaine());
            if (!themes.empty()) {
                // The text must match a theme of the list exactly. Anything else, including no
                // value, takes the first theme, so the criterion begins with an existing one.
                auto const egal = std::find_if(themes.begin(), themes.end(),
                                               [&](auto const &t) { return t.Chaine() == valeur; });
                choisi = egal != themes.end() ? egal->Chaine() : themes.front().Chaine();
            }
        }
        simple->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(choisi));
        break;
    }
    default:
        // Numbers and enumerations keep the catalogue's default value.
        break;
    }
    return groupe;
}

// Changes the criterion in place, through its last direct single criterion, and only if that one
// says it depends on the language. On the search by criteria the word is emptied; on other works
// it is replaced by a translation of the current word.
void CtrlBibliotheque::AdapteCritereALangue(std::shared_ptr<CritereGroupeRechercheAvancee> const &critere)
{
    if (!critere || !contexte)
        return;
    std::shared_ptr<CritereSimpleRechercheAvancee> const simple = DernierCritereSimple(*critere);
    if (!simple || !simple->DoitChangerLangue(*contexte))
        return;
    if (TypeCourant() == QorvDefs::kDicoRechercheAvancee) {
        // The word typed for the other language no longer fits: the user types it again.
        simple->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee::MotVide);
        return;
    }
    if (!motCourant || !interface)
        return;
    // The target is the language that is not displayed at the time of the call. With French
    // displayed, the first English translation is looked up with mask 4. Without a translation the
    // criterion is left as it is.
    eLangue const autre = AutreLangue(langueAffichee);
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const traductions = DonneTraductions(autre);
    if (traductions.empty() || !traductions.front())
        return;
    std::unique_ptr<ValeurRechercheAvancee> const valeur(
        interface->DonneMeilleureValeurRechercheAvancee(traductions.front()->ChaineMot(), BitLangue(autre)));
    if (valeur)
        simple->MetsParametre(kParametreResultatAttendu, *valeur);
}

std::vector<InterfaceRovavo::ThemeProverbe> CtrlBibliotheque::DonneThemesProverbes(UniChaine const &texte) const
{
    std::list<InterfaceRovavo::ThemeProverbe> themes;
    // Without an engine the list is empty. An empty text is accepted, and
    // CreeCritereRechercheAvancee passes one to get the themes to choose from.
    if (interface)
        interface->DonnePropositionsThemesProverbes(texte, langueAffichee, themes);
    return {themes.begin(), themes.end()};
}

// ---- Random words ----

InterfaceRovavo_MotResultat *CtrlBibliotheque::PigeMotAuHasard(int sorte)
{
    // Draws a word of the kind `sorte` and gives it to the caller, who must delete it. Negative
    // kinds and 8 are refused here; 0 and kinds without a case below draw from all categories.
    if (!interface || sorte < 0 || sorte == 8)
        return nullptr;
    unsigned const masque = BitLangue(langueAffichee);
    InterfaceRovavo::OptionsMotUneCategorie const options(-1, -1, false, true);
    auto const tire = [&]() -> InterfaceRovavo_MotResultat * {
        InterfaceRovavo_MotResultat *mot = nullptr;
        auto const categorie = [](int c) { return static_cast<eTypeCategoriePigeAleatoire>(c); };
        switch (sorte) {
        case 1:
            interface->DonneMotPour2CategorieAuHasard(categorie(0), categorie(1), &mot, options, masque);
            break;
        case 2:
            interface->DonneMotPour2CategorieAuHasard(categorie(4), categorie(5), &mot, options, masque);
            break;
        case 3:
            interface->DonneMotPour2CategorieAuHasard(categorie(2), categorie(3), &mot, options, masque);
            break;
        case 4:
            interface->DonneMotPourCategorieAuHasard(categorie(8), &mot, options, masque);
            break;
        case 5:
            interface->DonneMotFrequentAuHasard(&mot, options, masque);
            break;
        case 6:
            interface->DonneMotPourCategorieAuHasard(categorie(9), &mot, options, masque);
            break;
        case 7:
            // The modules keep no etymological remarks: nothing to draw.
            break;
        case 9:
            interface->DonneMotPourCategorieAuHasard(categorie(11), &mot, options, masque);
            break;
        case 10:
            interface->DonneMotPourCategorieAuHasard(categorie(12), &mot, options, masque);
            break;
        case 11:
            interface->DonneMotPourCategorieAuHasard(categorie(13), &mot, options, masque);
            break;
        default: {
            eTypeCategoriePigeAleatoire c{};
            interface->DonneMotTouteCategorieAuHasard(&mot, &c, InterfaceRovavo::OptionsMotTouteCategorie::OptionsMotDuJour(),
                                                      masque);
            break;
        }
        }
        return mot;
    };
    // A homograph of a word drawn lately, or of the headword shown, would open
    // the same page again ("project" the noun after "project" the verb): to
    // the user the button would seem to do nothing. Such a draw is kept only
    // when nothing else comes.
    std::unique_ptr<InterfaceRovavo_MotResultat> memeVedette;
    // The number of tries is bounded because a kind may hold too few words to ever give a new one.
    for (int essai = 0; essai < kNbTiragesMax; ++essai) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(tire());
        // Half the tries gave only recent words: the kind holds few, and the
        // oldest may come again.
        if (essai == static_cast<int>(kNbMotsPiges) - 1)
            motsPiges.clear();
        // An empty draw just uses up one try; kind 7 therefore goes through all of them and ends
        // with null.
        if (!mot)
            continue;
        UniChaine const texte = mot->ChaineMot();
        // Equality of text is tested beside equivalence, because homographs are distinct words
        // with the same spelling.
        bool const deja = std::any_of(motsPiges.begin(), motsPiges.end(), [&](auto const &p) {
            return InterfaceRovavo::MotsSontEquivalents(p.get(), mot.get()) || p->ChaineMot() == texte;
        });
        if (deja)
            continue;
        if (texte == vedette) {
            // The first such draw is set aside and is not added to the recent words, since it may
            // never be shown.
            if (!memeVedette)
                memeVedette = std::move(mot);
            continue;
        }
        // The list keeps a clone and the caller receives the original, so either can be deleted
        // without affecting the other. The oldest entry sits in front and goes first.
        motsPiges.emplace_back(mot->Clone());
        if (motsPiges.size() > kNbMotsPiges)
            motsPiges.erase(motsPiges.begin());
        return mot.release();
    }
    // Reached when all tries are spent: gives the homograph of the headword if one was drawn,
    // otherwise null.
    return memeVedette.release();
}

// The expression comes back through `locution` and the word it belongs to as the result, which is
// null without an engine.
InterfaceRovavo_MotResultat *CtrlBibliotheque::PigeLocutionAuHasard(UniChaine &locution)
{
    if (!interface)
        return nullptr;
    InterfaceRovavo_MotResultat *mot = nullptr;
    interface->DonneLocutionAuHasard(&mot, locution, InterfaceRovavo::OptionsMotUneCategorie(-1, -1, false, true),
                                     BitLangue(langueAffichee));
    return mot;
}

InterfaceRovavo_MotResultat *CtrlBibliotheque::PigeProverbeAuHasard(UniChaine &proverbe)
{
    if (!interface)
        return nullptr;
    InterfaceRovavo_MotResultat *mot = nullptr;
    // The engine also returns these two texts; they are not passed on to the caller.
    UniChaine marque;
    UniChaine explication;
    interface->DonneMotAvecUnProverbeAuHasard(&mot, marque, proverbe, explication,
                                              InterfaceRovavo::OptionsMotUneCategorie(-1, -1, false, true),
                                              BitLangue(langueAffichee));
    return mot;
}

// Common end of the three opening methods below. `locution` and `fragmentLocution` count only for
// the definitions, where they fill Chaines[0] with the expression and Chaines[1] with the word's
// key. Without a text or a word nothing is opened.
void CtrlBibliotheque::AfficheEtatPourMot(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot, int type,
                                          InterfaceRovavo_OptionRecherche const &options, UniChaine const *locution,
                                          bool fragmentLocution)
{
    if (texte.EstVide() && !mot)
        return;
    PtrEtat etat;
    if (type == QorvDefs::kDicoDefinitions && (locution || fragmentLocution)) {
        auto *e = new EtatDefinitionsLocutions;
        if (locution)
            e->Chaines[0] = *locution;
        if (fragmentLocution && mot)
            e->Chaines[1] = mot->DonneFragmentEncoday(false);
        etat = PtrEtat(e);
    } else {
        etat = PtrEtat(new EtatAbstrait);
    }
    etat->TypeDictionnaire = type;
    etat->ChaineCourante = texte;
    if (mot) {
        etat->FragmentEncoday = mot->DonneFragmentEncoday(false);
        etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    }
    etat->OptionRecherche = options;
    RetablisEtat(etat.get(), false);
}

void CtrlBibliotheque::OuvreDefinitionsPourMot(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot,
                                               InterfaceRovavo_OptionRecherche options)
{
    // No expression text is given, only the word's key, which the definitions receive in
    // Chaines[1].
    AfficheEtatPourMot(texte, mot, QorvDefs::kDicoDefinitions, options, nullptr, true);
}

void CtrlBibliotheque::OuvreDefinitionsPourProverbe(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot,
                                                    UniChaine const &proverbe, InterfaceRovavo_OptionRecherche options)
{
    // The proverb itself goes into Chaines[0]. Its address is used during this call only, so the
    // caller may free it afterwards.
    AfficheEtatPourMot(texte, mot, QorvDefs::kDicoDefinitions, options, &proverbe, false);
}

bool CtrlBibliotheque::OuvreOuvragePourMot(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot,
                                           QorvDefs::eTypeDictionnaire type, InterfaceRovavo_OptionRecherche options)
{
    std::u16string const &t = texte.Texte();
    // The check takes a pointer that is not const, hence the cast; a null word or an absent engine
    // counts as not valid.
    bool const valide = mot && interface &&
                        interface->VerifieValiditeMotResultat(const_cast<InterfaceRovavo_MotResultat *>(mot));
    // A text made of one of these four symbols (two triangles, a diamond, a disc) is list
    // decoration and not a headword, unless a valid word comes with it. A symbol followed by a
    // word is longer than one character and passes.
    if (!valide && t.size() == 1 && (t[0] == u'\u25B6' || t[0] == u'\u25BC' || t[0] == u'\u25C6' || t[0] == u'\u25CF'))
        return false;
    AfficheEtatPourMot(texte, mot, type, options, nullptr, false);
    return true;
}

// ---- History ----

bool CtrlBibliotheque::PeutReculer()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    if (!h)
        return false;
    // At position 0 there is still a step back when the page displayed is not the one stored
    // first: going back then returns to that stored page.
    return h->DonnePosition() > 0 || (!h->DonneHistorique().empty() && !h->DonneHistorique().front()->EstCourant());
}

bool CtrlBibliotheque::PeutAvancer()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    // Adding 1 to the position avoids subtracting from a size that may be 0, which would wrap
    // around. With three pages, position 1 can go forward and position 2 cannot.
    return h && h->DonnePosition() + 1 < h->DonneHistorique().size();
}

EtatAbstrait *CtrlBibliotheque::DonneEtatPrecedent() { return NavigueHistoriqueDictionnaires(-1); }
EtatAbstrait *CtrlBibliotheque::DonneEtatSuivant() { return NavigueHistoriqueDictionnaires(1); }

EtatAbstrait *CtrlBibliotheque::NavigueHistoriqueDictionnaires(int pas)
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    // True makes `pas` a relative move. The page is only returned here; displaying it is up to the
    // caller.
    return h ? h->Navigue(pas, true) : nullptr;
}

EtatAbstrait *CtrlBibliotheque::DonneEtatHistorique(int index)
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    // False makes `index` an absolute position in the history.
    return h ? h->Navigue(index, false) : nullptr;
}

std::vector<UniChaine> CtrlBibliotheque::DonneMenuEtats(int32_t &indexCourant)
{
    // Set first so that, without a history, the caller finds no current entry instead of an unset
    // value.
    indexCourant = -1;
    std::shared_ptr<CtrlEtats> const h = Historique();
    return h ? h->DonneTitres(indexCourant) : std::vector<UniChaine>();
}

std::vector<eLangue> CtrlBibliotheque::DonneLanguesEtats() const
{
    std::vector<eLangue> langues;
    std::shared_ptr<CtrlEtats> const h = Historique();
    if (!h || !contexte)
        return langues;
    // One language is added per page, even for a null page, so that the positions match those of
    // the history.
    for (EtatAbstrait *etat : h->DonneHistorique())
        langues.push_back(etat ? etat->DonneLangue(*contexte) : eLangue::Invalide);
    return langues;
}

void CtrlBibliotheque::MemoriseEtatDictionnaires()
{
    if (std::shared_ptr<CtrlEtats> const h = Historique())
        h->AjouteEtatCourant();
}

void CtrlBibliotheque::RetireEtatDesRecents(EtatAbstrait *etat)
{
    if (std::shared_ptr<CtrlEtats> const h = Historique())
        h->RetireDesRecents(etat, false);
}

void CtrlBibliotheque::SauvegardeHistorique()
{
    StockageHistoriqueNavigation *const stockage = StockageHistoriqueNavigation::Instance();
    if (!stockage)
        return;
    std::vector<UniChaine> etats = DonneXmlEtatsRecents();
    std::vector<int32_t> fleches = DonneIndexHistoriqueDictionnaires();
    // The last state is added to the saved pages while the search by criteria is displayed. Its
    // index is taken before the insertion: with four pages the arrow list gets 4, which is where
    // the state then lands.
    if (TypeCourant() == QorvDefs::kDicoRechercheAvancee && dernierEtat) {
        fleches.push_back(static_cast<int32_t>(etats.size()));
        etats.push_back(dernierEtat->DonneXml());
    }
    stockage->SauvegardeDictionnaires(etats, fleches);
}

// ---- Other services ----

UniChaine CtrlBibliotheque::DonneTitreFenetre() const
{
    return UniChaine(QStringLiteral("%1 \u2013 %2")
                         .arg(QCoreApplication::translate("Quorvel", "Dictionnaires"),
                              QCoreApplication::translate("Quorvel", "Quorvel")));
}

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> CtrlBibliotheque::DonneTraductions(eLangue langue) const
{
    // When the user has turned translations off the list is empty, and AdapteCritereALangue then
    // leaves its criterion unchanged.
    if (!motCourant || !contexte || !interface || contexte->DonnePrefs().DesactiverTraductionsDico())
        return {};
    return motCourant->Traductions(langue, interface.get());
}

bool CtrlBibliotheque::EstEquivalentPourBasculeLangue(UniChaine const &texte) const
{
    // The word shown stands for the text when its canonical form is the text.
    return motCourant && (motCourant->FormeCanoniqueSansAffixes() == texte || motCourant->ChaineMot() == texte);
}

// An empty key is not looked up and gives null. The other lookups here put this result in a
// unique_ptr: the caller has to delete the word.
InterfaceRovavo_MotResultat *CtrlBibliotheque::DonneMotPourFragment(UniChaine const &cle) const
{
    return interface && !cle.EstVide() ? interface->MotResultatAvecFragmentEncoday(cle, nullptr, false, false) : nullptr;
}

UniChaine CtrlBibliotheque::DonneVedetteAfficheeOuvrage() const
{
    CtrlDictionnaires const *const c = ouvrages.DonneOuvrageCourant();
    return c ? c->DonneVedetteAffichee() : UniChaine();
}

int CtrlBibliotheque::DonneNoSelectionOuvrage() const
{
    CtrlDictionnaires const *const c = ouvrages.DonneOuvrageCourant();
    return c ? c->DonneNoSelection() : 0;
}

// Gives the replacements the letter case of the text being replaced. With "Maison", "DEMEURE"
// becomes "Demeure"; with "maison", "Demeure" becomes "demeure". For any other pattern, such as
// "MAISON", UniformiseCasse alone decides. An empty calling text leaves the list as it is.
void CtrlBibliotheque::AjusteCasseRemplacements(std::vector<UniChaine> &liste) const
{
    QString const appelant = texteAppelant;
    if (appelant.isEmpty())
        return;
    // The second comparison excludes texts without letters: "123" equals both its lower and its
    // upper case and says nothing about case.
    bool const toutMinuscule = appelant == appelant.toLower() && appelant != appelant.toUpper();
    bool const initiale = EstJustePremiereMajuscule(texteAppelant);
    for (UniChaine &p : liste) {
        UniformiseCasse(texteAppelant, p);
        QString q = p;
        if (toutMinuscule && q != q.toLower())
            q = q.toLower();
        else if (initiale && !q.isEmpty())
            q = q.left(1).toUpper() + q.mid(1).toLower();
        p = UniChaine(q);
    }
}

// ---- Another work ----

bool CtrlBibliotheque::LanceDictionnaire(QorvDefs::eTypeDictionnaire type)
{
    // Opens another work on the best word available, in this order: the word selected in the
    // current work, the first word it lists, the word displayed. False means none of them exists,
    // or that there is no current work.
    Appli *const appli = Appli::Instance();
    CtrlDictionnaires const *const courant = ouvrages.DonneOuvrageCourant();
    if (!appli || !courant)
        return false;
    InterfaceRovavo_OptionRecherche options;
    options.Langue = langueAffichee;
    InterfaceRovavo_MotResultat const *const selection = courant->DonneMotResultatSelectionne();
    if (selection && !selection->EstVide()) {
        // The work that owns the selection may go while the word is shown:
        // the application gets a copy.
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(selection->Clone());
        // The selected word may be in another language than the one displayed, so its own language
        // is used for the search.
        options.Langue = mot->DonneLangue();
        appli->OuvreDictionnaires(type, mot->ChaineMot(), nullptr, mot.get(), -1, options, false, options.Langue);
        return true;
    }
    UniChaine const premier = courant->DonnePremierMot();
    if (premier.EstVide()) {
        // Nothing listed: the work opens on the word shown, when there is one.
        if (!motCourant || motCourant->EstVide())
            return false;
        // Showing it again replaces the current word: the application gets a copy.
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(motCourant->Clone());
        appli->OuvreDictionnaires(type, mot->ChaineMot(), nullptr, mot.get(), -1, options, false, langueAffichee);
        return true;
    }
    // The first listed word is known by its text alone, so it is sent as a request in the language
    // of the list, which can differ from the displayed one.
    RequeteBibliotheque requete(premier, static_cast<eLangue>(courant->DonneLangueListe()));
    requete.MetsTypeOuvrage(type);
    appli->LanceRequeteDictionnaires(requete);
    return true;
}

// ---- Favourites ----

RequeteBibliotheque CtrlBibliotheque::DonneRequetePourFavori()
{
    // The current request serves as it is, except for an encyclopedia article that CreeEtatCourant
    // marked with number 0.
    RequeteBibliotheque requete(requeteCourante);
    if (TypeCourant() == QorvDefs::kDicoEncyclopedie && contexte) {
        // An encyclopedia article reached without a word is known only by its page.
        PtrEtat const etat(CreeEtatCourant());
        if (etat && etat->NoMot == 0) {
            // An article reached by a link still carries the headword's word:
            // kept so, its favourite would reopen the headword's article. Only
            // the headword's own article (its title differs at most by case)
            // keeps the word.
            if (QString(etat->ChaineMot).compare(QString(vedette), Qt::CaseInsensitive) != 0) {
                // Both keys are emptied so that the favourite is built from the page and not from
                // the word.
                etat->FragmentEncoday = UniChaine();
                etat->IdFlexion = UniChaine();
            }
            requete = RequeteBibliotheque(*contexte, vedette, *etat);
        }
    }
    return requete;
}

bool CtrlBibliotheque::EstFavoriPossible() const
{
    // Several conditions follow, and one is enough. An encyclopedia page needs no word, while a
    // search by criteria needs a selected result.
    int const type = TypeCourant();
    if (type == QorvDefs::kDicoEncyclopedie)
        return true;
    CtrlDictionnaires const *const courant = ouvrages.DonneOuvrageCourant();
    if (type == QorvDefs::kDicoRechercheAvancee && courant && courant->DonneNoSelection() > 0)
        return true;
    if (InterfaceRovavo_MotResultat const *const mot = courant ? courant->DonneMotResultat() : nullptr) {
        // Accepts a numbered word whose format does not have bit 0x4. Expressions of several words
        // are accepted by their type, whatever their number.
        if (mot->NoMot() != 0 && (mot->MasqueFormat() & 0x4) == 0)
            return true;
        if (mot->DonneTypeMot() == kMotResMultimot)
            return true;
    }
    if (type == QorvDefs::kDicoMotInconnu) {
        // The cast gives null when there is no current work or when it is of another class, so the
        // type alone is not relied on.
        auto const *const inconnu = dynamic_cast<CtrlMotInconnu const *>(courant);
        if (inconnu && inconnu->EstMotExclu())
            return true;
    }
    // As a last resort, a request for nearby words can be kept even though it designates no word.
    return requeteCourante.MotsProches == 1;
}
