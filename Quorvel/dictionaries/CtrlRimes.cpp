/*
 * Holds the state behind the rhymes window: a headword, its pronunciation variant, a filter, a
 * sort order and the rhyme structure the engine builds from them. A new headword or variant, or a
 * request for all results, marks the controller for refresh; RafraichisSiNecessaire then drops the
 * old structure, asks for a new one, lays the lexical-field restriction on it and has the owner
 * show it. Windows compare the generation number to learn that engine objects they kept are no
 * longer valid. While a window walks its rows, the same filter decides which words show and feeds
 * the counts, which gather in flat tables and reach the maps when first read.
 */
#include "Quorvel/dictionaries/CtrlRimes.h"

#include <algorithm>
#include <vector>

#include "Quorvel/dictionaries/EtatRimes.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace {

// Compared with the preference cast to an integer, so it has to stay equal to the international
// alphabet's value in typAlphabetPhonetique. DonneAlphabet also answers it when there are no
// preferences.
constexpr int32_t kAlphabetAPI = 2;

// The filter text and a word's text made comparable: ligatures spelt out and
// every apostrophe the straight one.
UniChaine NormaliseTexteFiltre(UniChaine texte)
{
    // The argument is taken by value, so these in-place changes leave the caller's text alone.
    // Case is not touched here; MotRimePasseFiltre lowers it afterwards.
    texte.Deligature();
    texte.NormaliseApostrophe(u'\'');
    return texte;
}

// Whether NormaliseTexteFiltre would change the text: most words hold no
// ligature and no curly apostrophe, and are then compared without a copy.
bool DemandeNormalisation(UniChaine const &texte)
{
    // The characters tested must follow what NormaliseTexteFiltre changes: one missed here would
    // leave a word unnormalised and facing a normalised filter text. "cœur" answers true at its
    // second character, while "l'eau" with a straight apostrophe goes to the end and answers
    // false.
    for (char16_t const c : texte.Texte())
        if (c == u'\u0153' || c == u'\u0152' || c == u'\u00E6' || c == u'\u00C6' ||
            (c != u'\'' && UniCaractere::EstApostrophe(c)))
            return true;
    return false;
}

// Splits languages in two: whatever is not French falls on the English side, both for the filters
// PrendsMot keeps and for the guide article.
bool EstLangueFrancaise(eLangue langue)
{
    return langue == eLangue::Francais;
}

} // namespace

// ---- FiltreRimes ----

bool FiltreRimes::EstVide() const
{
    // The options are compared as a whole, so a single one that differs from this reference makes
    // the filter non-empty, even with no text typed.
    OptionsFiltreRimes reference;
    reference.frequenceMinimale = 0;
    reference.multiMotsPermis = true;
    reference.memeFamillePermise = true;
    reference.marquesPermises = true;
    reference.rimesImparfaites = true;
    return texte.EstVide() && options == reference;
}

// ---- CtrlRimes ----

CtrlRimes::CtrlRimes(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageRimes;
    // VideComptes does more than clear: it creates the gender keys 0 to 4, so a list reading them
    // before a first count finds five zeros.
    filtre.drapeauFin = false;
    VideComptes();
}

// The lexical-field words are owned through raw pointers, so the list has to be walked and each
// word deleted. The search is cancelled as well, since its receiver may not outlive the window.
CtrlRimes::~CtrlRimes()
{
    motListe.reset();
    {
        nbk::StVerrouilleDMutex verrou(&mutex);
        structure.reset();
    }
    for (InterfaceRovavo_MotResultat *mot : motsChampLexical)
        delete mot;
    motsChampLexical.clear();
    AnnuleRechercheALaFrappe();
}

UniChaine CtrlRimes::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlRimes::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    // The name is worded by the engine from the context; without one the answer is an empty text,
    // which callers have to accept.
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageRimes, nombre, EstAccesControle(), langue);
}

UniChaine CtrlRimes::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    UniChaine texte = vedette;
    // The number stays -1 when the caller gives the headword. With an empty headword, the title is
    // made from the current selection and takes its number, and if that has no form either, the
    // plain name of the work is returned.
    int nombre = -1;
    if (texte.EstVide()) {
        nombre = DonneNoSelection();
        texte = DonneListeFormesHtml(gras);
    }
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageRimes, nombre, EstAccesControle(), texte,
                                              langueAffichage, true);
}

QorvDefs::eTypeDictionnaire CtrlRimes::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoRimes;
}

bool CtrlRimes::RafraichisSiNecessaire()
{
    // Returns true when a refresh ran, even if there was no word to search and the structure is
    // now null. Setters can therefore mark and call this at once, and a second call without a new
    // mark does nothing.
    if (!EstARafraichir())
        return false;
    EffaceMarqueARafraichir();
    {
        // The old structure goes first, so if there is no interface or the headword is missing or
        // empty, no rhymes of the previous word remain.
        nbk::StVerrouilleDMutex verrou(&mutex);
        structure.reset();
    }
    // Raised whether or not a new structure follows, because the objects of the old one are gone
    // in both cases and rows pointing to them must be dropped.
    ++generation;
    if (interface && motCourant && !motCourant->EstVide())
        structure.reset(interface->DonneStructureRimes(motCourant.get(), optionsTri, filtre,
                                                       UniChaine(variantePrononciation), false));
    // Has to come after the search: the restriction is written into the structure, so a new one
    // does not carry it yet. The owner is told last, once the structure is ready to show.
    AppliqueChampLexical();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

void CtrlRimes::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    // Everything tied to the previous word is reset before the null test, so a null word also
    // leaves zero results and no lexical field. The rhymes are not searched here: the mark set
    // below leaves that to RafraichisSiNecessaire.
    nbResultats = 0;
    accesControle = false;
    MarqueARafraichir();
    VideChampLexical();
    if (!mot) {
        if (motCourant)
            motCourant->Vide();
        return;
    }
    bool changementLangue = false;
    if (motCourant) {
        // Read before the reset, since the old word is the only source of the previous language.
        // With no previous word there is nothing to compare, and the filter simply starts anew in
        // the word's language.
        changementLangue = motCourant->DonneLangue() != mot->DonneLangue();
        motCourant.reset();
    } else {
        filtre = OptionsFiltreRimes(mot->DonneLangue());
    }
    motCourant.reset(mot->Clone());
    // Depends on motCourant, so it must follow the clone. The first variant becomes the choice; a
    // word without any leaves the key empty.
    std::vector<std::pair<UniChaine, UniChaine>> const variantes = DonneVariantesPrononciation();
    variantePrononciation = variantes.empty() ? UniChaine() : variantes.front().first;
    // These four choices belong to one word and do not follow to the next; the others, such as
    // category, syllables and gender, are kept while the language stays the same. They are cleared
    // before the exchange below, so a filter put aside is stored without them.
    filtre.rimesImparfaites = false;
    filtre.champLexicalSeulement = false;
    filtre.drapeauDebut = false;
    filtre.drapeauFin = false;
    chaineRecherche = UniChaine();
    // Filled by the engine along with the number of rhymes; it says whether access is restricted,
    // which the names and titles of the work then take into account. Without an interface both
    // stay at zero and false.
    bool restreint = false;
    nbResultats = interface ? interface->DonneNbRimes(motCourant.get(), &restreint) : 0;
    accesControle = restreint;
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    if (changementLangue) {
        // Each language keeps the filter its words last had: the other one's
        // is put aside and this one's comes back, or a new one for the
        // language, which then asks for every result as a new filter does.
        if (EstLangueFrancaise(motCourant->DonneLangue())) {
            // The test is on the new word's language, so the filter in hand belongs to the other
            // side. Going from an English word to a French one stores it as filtreAnglais, then
            // takes filtreFrancais if a French word was left earlier in the same way.
            filtreAnglais = filtre;
            filtre = filtreFrancais ? *filtreFrancais : OptionsFiltreRimes(eLangue::Francais);
        } else {
            filtreFrancais = filtre;
            filtre = filtreAnglais ? *filtreAnglais : OptionsFiltreRimes(eLangue::Anglais);
        }
    }
}

void CtrlRimes::MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &,
                              int)
{
    // A null word clears the selection. The definitions then follow the selected word, or the
    // headword's result when the selection is missing or empty; with neither word nor text they
    // are left as they are.
    motListe.reset(mot ? mot->Clone() : nullptr);
    mots.assign(1, texte);
    if (ctrlDefinitions && (mot || !texte.EstVide())) {
        InterfaceRovavo_MotResultat const *const choisi =
            motListe && !motListe->EstVide() ? motListe.get() : DonneMotResultat();
        ctrlDefinitions->PrendsMot(choisi, UniChaine());
    }
}

InterfaceRovavo_MotResultat const *CtrlRimes::DonneMotResultatSelectionne() const
{
    return motListe.get();
}

UniChaine CtrlRimes::DonneListeFormesHtml(bool gras)
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot)
        return UniChaine();
    ContextePerso const *const contexte = DonneContextePerso();
    // With a canonical form and a context, the result is the form, a comma and the category, and
    // bold covers the form alone: "<b>form</b>, category". Otherwise the word stands by itself,
    // with no category.
    if (contexte && !mot->FormeCanonique().EstVide()) {
        UniChaine const texte = mot->ChaineMotSelonReglages(*contexte);
        return (gras ? UniChaine(u"<b>") + texte + UniChaine(u"</b>") : texte) + UniChaine(u", ") + mot->ChaineCateg();
    }
    return gras ? UniChaine(u"<b>") + mot->ChaineMot() + UniChaine(u"</b>") : mot->ChaineMot();
}

EtatAbstrait *CtrlRimes::CreeEtat()
{
    // The lexical-field words are stored as encoded fragments rather than pointers, so the state
    // stays usable after the controller deletes them. The owner adds its own part last, and the
    // caller receives the new object.
    auto *const etat = new EtatRimes();
    etat->ChaineRecherche = chaineRecherche;
    etat->idRime = idRime;
    etat->filtre = filtre;
    etat->optionsTri = optionsTri;
    etat->numPhonetique = variantePrononciation;
    for (InterfaceRovavo_MotResultat const *mot : motsChampLexical)
        etat->maListeFragmentEncodayPourChampLex.push_back(mot->DonneFragmentEncoday(false));
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

void CtrlRimes::RetablisEtat(EtatAbstrait const *etat)
{
    // The cast gives null for a null state or one of another kind, and both take the branch that
    // resets the search. Nothing is searched here; the restored words act on a structure once
    // AppliqueChampLexical runs, as it does at each refresh.
    if (auto const *rimes = dynamic_cast<EtatRimes const *>(etat)) {
        idRime = rimes->idRime;
        chaineRecherche = rimes->ChaineRecherche;
        // The filter is taken back only from a state that calls itself current; otherwise the
        // present filter stays, while the sort order and the variant are restored in both cases.
        if (rimes->EstCourant())
            filtre = rimes->filtre;
        optionsTri = rimes->optionsTri;
        variantePrononciation = rimes->numPhonetique;
        if (!rimes->maListeFragmentEncodayPourChampLex.empty()) {
            // The words held now are deleted before the saved ones are made again from their
            // fragments. A fragment that yields no word is skipped, so fewer words may come back
            // than were saved.
            for (InterfaceRovavo_MotResultat *mot : motsChampLexical)
                delete mot;
            motsChampLexical.clear();
            filtre.champLexicalSeulement = true;
            for (UniChaine const &fragment : rimes->maListeFragmentEncodayPourChampLex)
                if (InterfaceRovavo_MotResultat *mot = MotResultatPourFragment(fragment))
                    motsChampLexical.push_back(mot);
        }
    } else {
        idRime = UniChaine();
        chaineRecherche = UniChaine();
        filtre.drapeauDebut = false;
        filtre.rimesImparfaites = false;
        optionsTri = OptionsTriRimes();
        for (InterfaceRovavo_MotResultat *mot : motsChampLexical)
            delete mot;
        motsChampLexical.clear();
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

void CtrlRimes::AjouteQuasiRimesDansStructure(std::function<void()> rappel)
{
    // The test on the structure keeps a second call from adding the same rhymes twice. The
    // generation grows only when the structure was really changed.
    if (structure && interface && motCourant && !structure->ContientQuasiRimes()) {
        interface->AjouteQuasiRimesDansStructure(structure.get(), motCourant.get(), optionsTri);
        ++generation;
    }
    // This flag opens the quasi-rhyme groups in both CompteMotRime and MotRimePasseFiltre; without
    // it the groups just added would be neither counted nor shown.
    filtre.drapeauDebut = true;
    AppliqueChampLexical();
    // Posted rather than called, so it runs after this method has returned to its caller. It is
    // posted even when there was nothing to add, and dropped if there is no main queue.
    if (rappel)
        if (nbk::FileOperations *file = nbk::FileOperations::Principale())
            file->LanceBlocOperation(std::move(rappel));
}

void CtrlRimes::AfficheTousLesResultats(std::function<void()>)
{
    if (!structure)
        return;
    // Acts through the search, which receives the filter, so a refresh is needed and not just a
    // new pass over the rows. PrendsMot clears it for the next word.
    filtre.drapeauFin = true;
    MarqueARafraichir();
    RafraichisSiNecessaire();
}

void CtrlRimes::MetsOptionsTri(OptionsTriRimes const &options)
{
    // Without a structure the options are not even kept: the previous order stays in force for the
    // next search. Otherwise they are stored for later searches and the present structure is
    // sorted in place, with no new search.
    if (!structure)
        return;
    optionsTri = options;
    structure->TriSelonOptions(options, filtre.nbSyllabes, false);
}

void CtrlRimes::MetsPremiereVariantePrononciation()
{
    // Refreshes even when the key comes out unchanged, unlike MetsVariantePrononciation.
    // MetsAccentPrononciation relies on this, as a new accent calls for a new search whatever the
    // key.
    std::vector<std::pair<UniChaine, UniChaine>> const variantes = DonneVariantesPrononciation();
    variantePrononciation = variantes.empty() ? UniChaine() : variantes.front().first;
    MarqueARafraichir();
    RafraichisSiNecessaire();
}

void CtrlRimes::MetsVariantePrononciation(UniChaine const &variante)
{
    if (variante == variantePrononciation)
        return;
    variantePrononciation = variante;
    MarqueARafraichir();
    RafraichisSiNecessaire();
}

void CtrlRimes::MetsAccentPrononciation(eAccentPrononciation accent)
{
    PrefsLingPub *const prefs = DonnePrefs();
    eLangue const langue = DonneLangue();
    // An unchanged accent stops here, which spares a search. The accent is stored per language, so
    // the other language's choice is not affected.
    if (!prefs || prefs->DonneAccentPrononciationSelonLangue(langue) == accent)
        return;
    prefs->MetsAccentPrononciationSelonLangue(langue, accent);
    MetsPremiereVariantePrononciation();
}

int32_t CtrlRimes::DonneAlphabet() const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    return prefs ? static_cast<int32_t>(prefs->DonneAlphabetPhonetique()) : kAlphabetAPI;
}

void CtrlRimes::MetsAlphabet(int32_t alphabet)
{
    PrefsLingPub *const prefs = DonnePrefs();
    // The range is checked before the cast, so no value outside 1 to 3 reaches the preferences: 0
    // or 4 is ignored without a word.
    if (!prefs || alphabet < 1 || alphabet > 3 || DonneAlphabet() == alphabet)
        return;
    prefs->MetsAlphabetPhonetique(static_cast<typAlphabetPhonetique>(alphabet));
    // The rows show the transcriptions in the new alphabet.
    ++generation;
}

eAccentPrononciation CtrlRimes::DonneAccentPrononciation() const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    return prefs ? prefs->DonneAccentPrononciationSelonLangue(DonneLangue()) : eAccentPrononciation(0);
}

std::vector<std::pair<UniChaine, UniChaine>> CtrlRimes::DonneVariantesPrononciation() const
{
    // No headword or an empty one gives an empty list, which callers turn into an empty variant
    // key. The alphabet setting is handed on with the request.
    if (!interface || !motCourant || motCourant->EstVide())
        return {};
    PrefsLingPub const *const prefs = DonnePrefs();
    bool const api = prefs && static_cast<int32_t>(prefs->DonneAlphabetPhonetique()) == kAlphabetAPI;
    return interface->DonneListePhonetiques(motCourant.get(), api);
}

void CtrlRimes::AjouteMotChampLexical(InterfaceRovavo_MotResultat *mot)
{
    if (!mot)
        return;
    // The controller owns the word from here on and will delete it, so the caller must not. It is
    // not compared with the words already held, unlike in AjouteFragmentChampLexical.
    motsChampLexical.push_back(mot);
    AppliqueChampLexical();
}

void CtrlRimes::AjouteFragmentChampLexical(UniChaine const &fragment)
{
    InterfaceRovavo_MotResultat *const mot = MotResultatPourFragment(fragment);
    if (!mot)
        return;
    // The fragment has to become a word before it can be compared, so a duplicate is a fresh
    // object that must be deleted here.
    bool const deja = std::any_of(motsChampLexical.begin(), motsChampLexical.end(), [&](auto const *m) {
        return m->MotIdentique(mot->DonneFragmentEncoday(false));
    });
    if (deja)
        delete mot;
    else
        motsChampLexical.push_back(mot);
    AppliqueChampLexical();
}

void CtrlRimes::RetireMotChampLexical(UniChaine const &fragment)
{
    // Goes through the whole list, so every word with this fragment leaves. The iterator comes
    // from erase, since the one to the removed element is no longer valid.
    for (auto it = motsChampLexical.begin(); it != motsChampLexical.end();) {
        if ((*it)->DonneFragmentEncoday(false) == fragment) {
            delete *it;
            it = motsChampLexical.erase(it);
        } else {
            ++it;
        }
    }
    AppliqueChampLexical();
}

void CtrlRimes::VideChampLexical()
{
    for (InterfaceRovavo_MotResultat *mot : motsChampLexical)
        delete mot;
    motsChampLexical.clear();
    filtre.champLexicalSeulement = false;
}

void CtrlRimes::AppliqueChampLexical()
{
    // The flag follows the list: with no words left it is lowered and the structure is not
    // touched. With words, the flag is raised even before a structure exists, and the next refresh
    // applies them.
    if (motsChampLexical.empty()) {
        filtre.champLexicalSeulement = false;
        return;
    }
    filtre.champLexicalSeulement = true;
    if (interface && structure)
        interface->MetAJourSelonChampsLexicaux(structure.get(), motsChampLexical);
}

void CtrlRimes::AnnuleRechercheALaFrappe()
{
    // Letting the search go does not stop it: cancelled first, its answer
    // never reaches a receiver that may be gone.
    if (rechercheEnCours)
        rechercheEnCours->Annule();
    rechercheEnCours.reset();
}

void CtrlRimes::LanceRechercheALaFrappe(UniChaine const &texte, InterfaceRovavo::OptionProposition options)
{
    // Comes before the context test, so an earlier search is let go even when no new one can
    // start. One search at most is therefore under way for the field.
    AnnuleRechercheALaFrappe();
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return;
    // Set on this method's own copy of the options, so they hold whatever the caller passed: ten
    // words at most, and no unknown ones.
    options.options[rdico::MaxMotsATrouver] = 10;
    options.options[rdico::NePasInclureMotsInconnus] = 1;
    RechercheProposition requete;
    requete.texte = texte;
    requete.options = options;
    requete.langue = DonneLangue();
    requete.receveur = receveur;
    rechercheEnCours = CreeRechercheALaFrappeAsync(*contexte, requete);
}

InterfaceRovavo::OptionProposition CtrlRimes::DonneOptionsRechercheALaFrappe(UniChaine const &texte) const
{
    InterfaceRovavo::OptionProposition options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
        rechercheavancee::eOperateurCritereMot(0), DonneLangue(), texte);
    // Keeps the suggestions in the language of the rhymes, and without locutions.
    // LanceRechercheALaFrappe adds the limit on the number of words.
    options.ChangementLangueAutoActif = false;
    options.options[rdico::NePasInclureLocutions] = 1;
    return options;
}

InterfaceRovavo_MotResultat *CtrlRimes::DonneMotResultatPourFragment(UniChaine const &texte) const
{
    // The result is a new object for the caller, who either deletes it or hands it to
    // AjouteMotChampLexical, which then owns it.
    return MotResultatPourFragment(texte);
}

// The level in force before is remembered, so passes can be nested: the inner one reads the
// preference again, and its end gives the outer one its level back. Without a context the level
// stays as it was, and the tests read what they need themselves.
CtrlRimes::Passe::Passe(CtrlRimes const &ctrl) : ctrl(ctrl), avant(ctrl.niveauPasse)
{
    if (ContextePerso const *const contexte = ctrl.DonneContextePerso())
        ctrl.niveauPasse = static_cast<int32_t>(contexte->DonnePrefs().DonneNiveauFiltrage());
}

CtrlRimes::Passe::~Passe()
{
    ctrl.niveauPasse = avant;
}

void CtrlRimes::CompteMotRime(MotRime const &mot, GroupeRimes const &groupe)
{
    // A word of a group the filter closes adds to no list, so the counts agree with rows that
    // MotRimePasseFiltre hides.
    if ((groupe.EstGroupeQuasiRimes() && !filtre.drapeauDebut) ||
        (groupe.EstGroupeRimesImparfaites() && !filtre.rimesImparfaites))
        return;
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return;
    // The engine's words take the preferences' filtering level read once: a
    // settings look-up for each of the three tests costs more than the tests.
    MotRimeImpl const *const impl = mot.DonneImpl();
    // The 0 for a word without an engine object is never used: such a word is tested through the
    // context instead. Outside a pass the level is read from the preferences for each word.
    int32_t const niveau =
        !impl ? 0 : niveauPasse ? *niveauPasse : static_cast<int32_t>(contexte->DonnePrefs().DonneNiveauFiltrage());
    auto const valide = [&](OptionsFiltreRimes const &options) {
        return impl ? impl->EstValideSelonFiltresAuNiveau(niveau, options) : mot.EstValideSelonFiltres(*contexte, options);
    };
    // Each list ignores its own choice; a choice left open makes that test
    // the whole filter's, asked once.
    std::optional<bool> entier;
    // Keeps the answer of the whole filter for this word. With only a category chosen, the
    // syllable and gender lists share one test and the category list makes its own, so two tests
    // serve three lists; with no choice at all, one is enough.
    auto const valideEntier = [&] {
        if (!entier)
            entier = valide(filtre);
        return *entier;
    };
    auto const valideSans = [&](auto const &modifie) {
        OptionsFiltreRimes options = filtre;
        modifie(options);
        return valide(options);
    };
    bool const sansCategorie = filtre.categorie.EstVide()
                                   ? valideEntier()
                                   : valideSans([](OptionsFiltreRimes &o) { o.categorie = UniChaine(); });
    if (sansCategorie) {
        // Declared ahead of the reference because that may be bound to it. An engine word lends
        // its category, so no text is copied for it.
        UniChaine const copie = impl ? UniChaine() : mot.DonneCategPourFiltre();
        UniChaine const &categorie = impl ? impl->PreteCategPourFiltre() : copie;
        // Tries the category of the preceding word first, so a run of words of one category needs
        // no search. If the search reaches the end, the index equals the size, which is the very
        // place the new entry takes.
        if (derniereCategorie >= categoriesPasse.size() ||
            categoriesPasse[derniereCategorie].first.Texte() != categorie.Texte()) {
            derniereCategorie = 0;
            while (derniereCategorie < categoriesPasse.size() &&
                   categoriesPasse[derniereCategorie].first.Texte() != categorie.Texte())
                ++derniereCategorie;
            if (derniereCategorie == categoriesPasse.size())
                categoriesPasse.emplace_back(categorie, 0);
        }
        ++categoriesPasse[derniereCategorie].second;
    }
    bool const sansSyllabes =
        filtre.nbSyllabes == 0 ? valideEntier() : valideSans([](OptionsFiltreRimes &o) { o.nbSyllabes = 0; });
    if (sansSyllabes) {
        // Key 0 is every word, as the list's "all" choice shows it.
        ++syllabesPasse[0];
        // A word counts once for each syllable count its transcriptions have;
        // it has a few, so those already seen are looked for among the ones
        // before.
        auto const &transcriptions = mot.DonneListeTranscriptionPhon();
        // Transcriptions of 2, 3 and 2 syllables add one to key 2 and one to key 3, since the
        // third finds its count among those before it. With key 0 also raised once, the keys above
        // 0 can add up to more than the number of words.
        for (auto it = transcriptions.begin(); it != transcriptions.end(); ++it) {
            if (!*it)
                continue;
            uint32_t const n = (*it)->DonneNbSyllabes();
            if (n == 0)
                continue;
            bool vu = false;
            for (auto avant = transcriptions.begin(); avant != it && !vu; ++avant)
                vu = *avant && (*avant)->DonneNbSyllabes() == n;
            if (vu)
                continue;
            // The flat table ends at 31; a longer count goes straight into the map that readers
            // use, so it needs no later transfer.
            if (n < static_cast<uint32_t>(kMaxSyllabesCompte))
                ++syllabesPasse[n];
            else
                ++comptesSyllabes[static_cast<int>(n)];
        }
    }
    bool const sansGenre = static_cast<int32_t>(filtre.genre) == 0
                               ? valideEntier()
                               : valideSans([](OptionsFiltreRimes &o) { o.genre = OptionsFiltreRimes::eGenreRime(0); });
    if (sansGenre) {
        // Two independent pairs: 1 or 2 for the ending, 3 or 4 for whether it keeps the same
        // gender. A feminine ending of the same gender raises 2, 3 and 0, so each pair adds up to
        // key 0.
        ++genresPasse[mot.EstFinaleFeminine() ? 2 : 1];
        ++genresPasse[mot.EstFinaleMemeGenre() ? 3 : 4];
        ++genresPasse[0];
    }
    comptesAReporter = true;
}

void CtrlRimes::ReporteComptes() const
{
    // Each reader calls this first. The pass totals are added to the maps and set back to zero, so
    // counting more words and reading again adds just the new ones.
    if (!comptesAReporter)
        return;
    comptesAReporter = false;
    for (auto &[categorie, nombre] : categoriesPasse)
        if (nombre > 0) {
            // The entry stays in the flat table with a zero, which keeps derniereCategorie
            // pointing at the right place if counting goes on.
            comptesCategories[categorie] += nombre;
            nombre = 0;
        }
    // Empty places are skipped so that no key appears for a length no word has: words of 2 and 3
    // syllables leave keys 0, 2 and 3.
    for (int n = 0; n < kMaxSyllabesCompte; ++n)
        if (syllabesPasse[static_cast<std::size_t>(n)] > 0) {
            comptesSyllabes[n] += syllabesPasse[static_cast<std::size_t>(n)];
            syllabesPasse[static_cast<std::size_t>(n)] = 0;
        }
    for (int genre = 0; genre <= 4; ++genre) {
        comptesGenres[genre] += genresPasse[static_cast<std::size_t>(genre)];
        genresPasse[static_cast<std::size_t>(genre)] = 0;
    }
}

std::map<UniChaine, int> const &CtrlRimes::DonneComptesCategories() const
{
    ReporteComptes();
    return comptesCategories;
}

std::map<int, int> const &CtrlRimes::DonneComptesSyllabes() const
{
    ReporteComptes();
    return comptesSyllabes;
}

std::map<int, int> const &CtrlRimes::DonneComptesGenres() const
{
    ReporteComptes();
    return comptesGenres;
}

void CtrlRimes::VideComptes()
{
    comptesCategories.clear();
    categoriesPasse.clear();
    // The index refers to the table just emptied, so both are reset together, as are the pass
    // tables and the maps; a total left in one of them would return at the next read.
    derniereCategorie = 0;
    comptesSyllabes.clear();
    syllabesPasse.fill(0);
    genresPasse.fill(0);
    comptesAReporter = false;
    for (int genre = 0; genre <= 4; ++genre)
        comptesGenres[genre] = 0;
}

unsigned CtrlRimes::DonneTotalCategories() const
{
    unsigned total = 0;
    // A word counted for this list falls in exactly one category, so the sum is the number of
    // words that pass the filter with its category choice set aside.
    for (auto const &[categorie, nombre] : DonneComptesCategories())
        total += static_cast<unsigned>(nombre);
    return total;
}

bool CtrlRimes::MotRimePasseFiltre(ContextePerso const &contexte, UniChaine const &texteMot, MotRime const &mot,
                                   GroupeRimes const &groupe, FiltreRimes const &filtreListe) const
{
    if (groupe.EstGroupeRimesImparfaites()) {
        if (!filtreListe.options.rimesImparfaites)
            return false;
    } else if (groupe.EstGroupeQuasiRimes() && !filtreListe.options.drapeauDebut) {
        return false;
    }
    // The engine object is used only during a pass, when the level is already known; otherwise the
    // word is tested through the context, which gives the preferences in force.
    MotRimeImpl const *const impl = niveauPasse ? mot.DonneImpl() : nullptr;
    if (impl ? !impl->EstValideSelonFiltresAuNiveau(*niveauPasse, filtreListe.options)
             : !mot.EstValideSelonFiltres(contexte, filtreListe.options))
        return false;
    // The options have been applied by now; only the text test is left out when there is no text
    // or the field is picking lexical-field words.
    if (filtreListe.texte.EstVide() || filtreListe.modeRecherche != 0)
        return true;
    // An empty text has already returned, so the first one typed always differs from the empty
    // initial value and gets normalised. Later words with the same filter text reuse the result.
    if (filtreListe.texte.Texte() != texteFiltreBrut.Texte()) {
        texteFiltreBrut = filtreListe.texte;
        texteFiltreNormalise = NormaliseTexteFiltre(filtreListe.texte);
        std::u16string minuscules = texteFiltreNormalise.Texte();
        for (char16_t &c : minuscules)
            c = UniCaractere::Minuscule(c);
        texteFiltreNormalise = UniChaine(minuscules);
    }
    if (texteFiltreNormalise.EstVide())
        return true;
    // Both in small letters, as a search ignoring case compares them; the
    // word's copy goes into a buffer kept from one word to the next.
    std::u16string const &source =
        DemandeNormalisation(texteMot) ? (motNormalise = NormaliseTexteFiltre(texteMot)).Texte() : texteMot.Texte();
    // The match may fall anywhere in the word: the filter "Œuv" becomes "oeuv" and is found in
    // "chef-d'œuvre", compared as "chef-d'oeuvre". The normalised word sits in a member, so its
    // text is still there to copy.
    tamponMot.assign(source);
    for (char16_t &c : tamponMot)
        c = UniCaractere::Minuscule(c);
    return tamponMot.find(texteFiltreNormalise.Texte()) != std::u16string::npos;
}

bool CtrlRimes::EstAlphabetAPI() const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    return prefs && static_cast<int32_t>(prefs->DonneAlphabetPhonetique()) == kAlphabetAPI;
}

UniChaine CtrlRimes::DonneTranscriptionMotRime(MotRime const &mot) const
{
    return DonneTranscriptionMotRime(mot, EstAlphabetAPI());
}

UniChaine CtrlRimes::DonneTranscriptionMotRime(MotRime const &mot, bool api) const
{
    std::shared_ptr<MotRime::InfoTranscriptionPhon> transcription;
    try {
        // The syllable choice of the filter selects the transcription, so the one shown agrees
        // with the length asked for. An exception or a null result both give an empty text,
        // without brackets.
        transcription = mot.DonneTranscriptionPhon(filtre.nbSyllabes);
    } catch (std::exception const &) {
        // A word without any transcription shows none.
    }
    if (!transcription)
        return UniChaine();
    return UniChaine(u"[") + (api ? transcription->DonnePhonetiqueAPI() : transcription->DonnePhonetiqueMaison()) +
           UniChaine(u"]");
}

UniChaine CtrlRimes::DonneChaineRimeGroupe(GroupeRimes const &groupe) const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    bool const api = prefs && static_cast<int32_t>(prefs->DonneAlphabetPhonetique()) == kAlphabetAPI;
    return UniChaine(u"[") + (api ? groupe.DonneChaineRimeAPI() : groupe.DonneChaineRimeMaison()) + UniChaine(u"]");
}

std::vector<UniChaine> CtrlRimes::DonneFichiersAudio(MotRime const &mot, bool avecVedette, bool vedetteApres) const
{
    std::vector<UniChaine> fichiers;
    // The answer may be empty: a word or headword with no address is left out rather than given as
    // a blank entry. For the local voice, an address is the base, the language code, a slash and
    // the written word.
    UniChaine const base = DonneUrlServicePrononciation();
    bool const voixLocale = base == UniChaine(kSchemeVoixLocale);
    // The local voice speaks the written word; a service serves the file of
    // the transcription shown.
    UniChaine const langue = DonneLangueEnFormatISO(DonneELangueValide(motCourant ? motCourant->DonneLangue()
                                                                                 : DonneLangue()));
    auto const adresseTexte = [&](UniChaine const &texte) {
        return texte.EstVide() ? UniChaine() : base + langue + UniChaine(u"/") + texte;
    };
    UniChaine adresse;
    if (voixLocale) {
        adresse = adresseTexte(mot.DonneChaineMot());
    } else {
        std::shared_ptr<MotRime::InfoTranscriptionPhon> transcription;
        try {
            transcription = mot.DonneTranscriptionPhon(filtre.nbSyllabes);
        } catch (std::exception const &) {
        }
        if (transcription && !transcription->DonneFichierAudio().EstVide())
            adresse = base + transcription->DonneFichierAudio();
    }
    if (!adresse.EstVide())
        fichiers.push_back(adresse);
    // vedetteApres matters only here: the headword is played after the rhyme when true, before it
    // when false. If the rhyme has no address, the headword may be alone in the list.
    if (avecVedette) {
        UniChaine vedette;
        if (voixLocale)
            vedette = adresseTexte(motCourant ? motCourant->ChaineMot() : UniChaine());
        else if (structure && !structure->DonneFichierAudioMotVedette().EstVide())
            vedette = base + structure->DonneFichierAudioMotVedette();
        if (!vedette.EstVide()) {
            if (vedetteApres)
                fichiers.push_back(vedette);
            else
                fichiers.insert(fichiers.begin(), vedette);
        }
    }
    return fichiers;
}

bool CtrlRimes::AFichierAudio(MotRime const &mot) const
{
    try {
        // Asks for the same transcription as DonneFichiersAudio, by the filter's syllable choice,
        // so the two agree on whether a service file exists. A word without a transcription counts
        // as having no file.
        std::shared_ptr<MotRime::InfoTranscriptionPhon> const transcription = mot.DonneTranscriptionPhon(filtre.nbSyllabes);
        return transcription && !transcription->DonneFichierAudio().EstVide();
    } catch (std::exception const &) {
        return false;
    }
}

bool CtrlRimes::PeutJouerAudio() const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    // The preference is worded as a refusal, hence the negation. Without preferences the answer is
    // false.
    return prefs && !prefs->DesactiverAudioDico();
}

std::pair<eLangue, int> CtrlRimes::DonneArticleGuideRimes() const
{
    eLangue const langue = DonneLangue();
    return {langue, EstLangueFrancaise(langue) ? 1654 : 1786};
}
