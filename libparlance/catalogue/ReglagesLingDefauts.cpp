// The catalogue's shared default set and the purpose-made profiles of the tools
// and services.
//
// The default set is one table of (key, value) rows in the order the settings
// take their values. Each key is found in the declaration table when the
// library compiles, so that a row naming a key the catalogue does not declare,
// or a value of another kind than its node's, fails the build; at run time a
// row reads its node directly by table and index, without a look-up by key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include <QLoggingCategory>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/EmplacementFichiers.h"

namespace {

// Builds the shared default set from a compile-time table, applies it, and layers the profiles on
// top of it. While the library compiles, each row's key is resolved to a table and an index; at
// run time DonneJeuDeReglagesDeDefaut joins each row's value to the node at that place and appends
// the shared recommended values. ReglagesDeDefaut applies the result and then has the language
// objects set their own defaults. A profile either starts from ReglagesDeDefaut or changes the
// values in force, writes a few shared nodes, and in nearly every case ends with the language
// objects, so the order of its steps matters.
Q_LOGGING_CATEGORY(lcDefautsReglages, "quorvel.parlance.reglages.defauts")

// ---- Where each key is declared ----

struct PositionDeclaree {
    // Table and index together are what Entree takes to reach a node; the class and the key serve
    // the compile-time checks.
    uint8_t tableau;
    uint16_t index;
    eClasseReglageLing classe;
    std::string_view cle;
};

// A declaration row may carry a null key, and a string_view cannot be built from a null pointer.
// Such a row gets an empty key, which PositionDeLaCle never matches.
constexpr std::string_view CleOuVide(char const *cle)
{
    return cle == nullptr ? std::string_view() : std::string_view(cle);
}

// Only the table, index, class and key of each row are read here.
constexpr PositionDeclaree kPositions[] = {
#define QUORVEL_DECLARATION(tableau, index, classe, type, parent, cle, ...)                                          \
    {tableau, index, eClasseReglageLing::classe, CleOuVide(cle)},
#include "libparlance/catalogue/DeclarationsReglagesLing.inc"
#undef QUORVEL_DECLARATION
};

// ---- The shared default set ----

enum class eGenreDefaut : uint8_t { Booleen, Entier, Texte, DossierTravail };

// A tagged value: genre tells which of the other two fields counts. Booleans share the integer
// field as 0 or 1, and the text is a view on a string literal, which lives as long as the program.
struct ValeurDefaut {
    eGenreDefaut genre;
    int entier;
    std::u16string_view texte;
};

// B(true) gives {Booleen, 1, empty text}; DonneJeuDeReglagesDeDefaut turns the 1 back into a bool
// with a comparison to 0.
constexpr ValeurDefaut B(bool v)
{
    return {eGenreDefaut::Booleen, v ? 1 : 0, {}};
}
constexpr ValeurDefaut E(int v)
{
    return {eGenreDefaut::Entier, v, {}};
}
// Pass literals only: the view keeps no copy, and the table is read long after this call.
constexpr ValeurDefaut T(std::u16string_view v)
{
    return {eGenreDefaut::Texte, 0, v};
}
// The folder depends on the user's context, so the row holds just this marker and the path is
// worked out each time the set is built.
constexpr ValeurDefaut kDossierTravail{eGenreDefaut::DossierTravail, 0, {}};

struct Defaut {
    std::string_view cle;
    ValeurDefaut valeur;
};

// In the order the settings take their values. The shared recommended values
// follow (DonneJeuDeReglagesConseilles). Settings that are not listed keep their
// values: among them the display language, the platform, the personal
// dictionaries' strings, the hidden alerts' path, the first-run flag of the
// mother tongue and the web edition's colours.
constexpr Defaut kDefauts[] = {
    {"reglages.auteur.langueMaternelle", E(0)}, // not answered yet
    {"preferences.interfaceCorrecteur.detectionsMultiples", B(true)},
    {"preferences.interfaceCorrecteur.prefereModeTout", B(false)},
    {"preferences.interfaceCorrecteur.motsEntiers", B(false)},
    {"preferences.interfaceCorrecteur.ReformulationAutoRuptures", B(true)},
    {"preferences.correcteur.caches.conserverDonneesDeCorrection", B(true)},
    {"preferences.interfaceCorrecteur.identifierLanguesMarge", B(true)},
    {"preferences.interfaceCorrecteur.identifierDialoguesMarge", B(true)},
    {"reglages.Dialogues.filtreDialoguesLangue", B(false)},
    {"reglages.Dialogues.filtreDialoguesStyle", B(false)},
    {"reglages.general.retourDeChariotEstFinDePhrase", B(false)},
    {"reglages.general.retourDeChariotEstFinDeParagraphe", B(false)},
    {"reglages.balises.exclureTexteEntreBalises", B(false)},
    {"reglages.balises.exclureTexteEntreBalises1", B(true)},
    {"reglages.balises.exclureTexteEntreBalises2", B(false)},
    {"reglages.balises.exclureTexteEntreBalises3", B(false)},
    {"reglages.balises.baliseOuvrante", T(u"<")},
    {"reglages.balises.baliseFermante", T(u">")},
    {"reglages.balises.baliseOuvrante2", T(u"")},
    {"reglages.balises.baliseFermante2", T(u"")},
    {"reglages.balises.baliseOuvrante3", T(u"")},
    {"reglages.balises.baliseFermante3", T(u"")},
    {"reglages.exclusions.exclureChaines", B(false)},
    {"vigimel.languesTraitees", E(0)},
    {"vigimel.detectionPiecesJointes", B(true)},
    {"vigimel.correctionAutomatique", B(true)},
    {"vigimel.typographie", B(false)},
    {"vigimel.detectionTonVexant", B(true)},
    {"reglages.balises.exclureTexteReprisCourriel", B(true)},
    {"vigimel.exclureTexte", B(false)},
    {"vigimel.exclureAdresseDestination", B(false)},
    {"reglages.motsTus.marquerMotsIgnores", B(false)},
    {"dictionnairesFiltrerContenuAdulte", B(false)},
    {"dictionnairesDesactiverAudio", B(false)},
    {"correcteurDesactiverReformulation", B(false)},
    {"complementsRecherche.reglageGlobal", B(true)},
    {"complementsRecherche.wikipediaAccesPermis", B(true)},
    {"complementsRecherche.moteurGDT", B(true)},
    {"complementsRecherche.moteurTermium", B(true)},
    {"complementsRecherche.moteurGoogleNgrams", B(false)},
    {"complementsRecherche.moteurGoogleTrends", B(false)},
    {"complementsRecherche.moteurUNTerm", B(false)},
    {"complementsRecherche.moteurAcademieMedecine", B(false)},
    {"complementsRecherche.moteurAcademiePharmacie", B(false)},
    {"complementsRecherche.accesRechercheWeb", B(true)},
    {"complementsRecherche.moteurRecherche", E(0)},
    {"complementsRecherche.accesMoteurCartes", B(true)},
    {"complementsRecherche.moteurCartes", E(1)},
    {"reglages.reglRapides.alertes", B(true)},
    {"reglages.traduction.affichageDefs", B(true)},
    {"reglages.traduction.affichageCooc", B(true)},
    {"reglages.definitions.affichagePhonetique", B(true)},
    {"reglages.phonetique.alphabet", E(1)},
    {"preferences.correcteur.caches.intervalleEnregistrement", E(120)},
    {"preferences.correcteur.caches.limiteTaille", E(50)},
    {"preferences.correcteur.caches.limiteNbFichiers", E(100)},
    {"preferences.correcteur.caches.docNonEnregistres", B(true)},
    {"preferences.correcteur.caches.dureeMaxDocNonEnregistres", E(7)},
    {"preferences.correcteur.caches.tempsMaxSynchro", E(20)},
    {"dicoPerso.dicoPersoDefautCree", B(false)},
    {"dicoPerso.dicoAlerteDefautCree", B(false)},
    {"preferences.correcteur.caches.cheminDossier", kDossierTravail},
    {"preferences.definitions.surlignerPrepositions", B(false)},
    {"preferences.definitions.exemplesSupplementaires", B(false)},
    {"reglages.correctionNeuronale", B(true)},
    {"reglages.conjug.sujetMasculin", B(true)},
    {"reglages.locutions.afficheDefinitions", B(false)},
    {"reglages.definitions.afficherDecoupageSyll", B(true)},
    {"reglages.style.repetitions.empan", E(50)},
    {"reglages.style.repetitions.filtreIntelligent", B(true)},
    {"reglages.style.repetitions.famille", B(true)},
    {"reglages.style.repetitions.inclureNoms", B(true)},
    {"reglages.style.repetitions.inclureAdjectifs", B(true)},
    {"reglages.style.repetitions.inclureVerbes", B(true)},
    {"reglages.style.verbesTernes.empan", E(1)},
    {"reglages.style.verbesTernes.verbeEtre", B(true)},
    {"reglages.style.passives.empan", E(1)},
    {"reglages.style.impersonnelles.empan", E(1)},
    {"reglages.style.negatives.empan", E(1)},
    {"reglages.style.verbeAbsent.empan", E(1)},
    {"reglages.lisibilite.phrasesLongues.nbMots", E(40)},
    {"reglages.lisibilite.motsLongs.sensibilite", E(1)},
    {"reglages.lisibilite.motsRares.sensibilite", E(1)},
    {"reglages.inclusivite.empan", E(1)},
    {"reglages.inclusivite.texteOratoire", B(false)},
    {"reglages.pragmatique.qui.sigles", B(true)},
    {"reglages.pragmatique.combien.sommesDArgent", B(true)},
    {"reglages.pragmatique.combien.pourcentages", B(true)},
    {"reglages.pragmatique.combien.qtePrecises", B(true)},
    {"reglages.pragmatique.combien.qteFloues", B(true)},
    {"reglages.pragmatique.quand.dates", B(true)},
    {"reglages.pragmatique.quand.deictiques", B(true)},
    {"reglages.pragmatique.quand.autres", B(true)},
    {"reglages.pragmatique.ou.coordonnees", B(true)},
    {"reglages.pragmatique.ou.nomsPropres", B(true)},
    {"reglages.pragmatique.ou.deictiques", B(true)},
    {"reglages.pragmatique.ou.autres", B(true)},
    {"reglages.semantique.sensibilite", E(2)},
    {"reglages.semantique.posNie", B(true)},
    {"reglages.semantique.adjectifs", B(true)},
    {"reglages.semantique.adverbes", B(true)},
    {"reglages.semantique.noms", B(true)},
    {"reglages.semantique.verbes", B(true)},
    {"reglages.semantique.autres", B(true)},
    {"reglages.style.repetitions.ordre", E(0)},
    {"reglages.style.verbeAbsent.ordre", E(2)},
    {"reglages.lisibilite.phrasesLongues.ordre", E(2)},
    {"reglages.lisibilite.motsRares.ordre", E(0)},
    {"reglages.filtreMots.ordre", E(1)},
    {"reglages.filtreChampsLexicaux.ordre", E(5)},
    {"reglages.filtreEtymologie.ordre", E(1)},
    {"reglages.inspection.homonymie.homophonie.ordre", E(3)},
};
// Adding or removing a row stops the build until this count is changed too. DefautsCoherents
// cannot see a row that was dropped, so this is the check that does.
static_assert(std::size(kDefauts) == 112);

// The largest size_t, which cannot be a position in kPositions.
constexpr std::size_t kIntrouvable = static_cast<std::size_t>(-1);

// Linear search that returns the first match. Its callers here are all evaluated by the compiler,
// so its cost falls on the build and not on the program. An empty key is refused, since it would
// otherwise match the first declaration that has no key.
constexpr std::size_t PositionDeLaCle(std::string_view cle)
{
    for (std::size_t i = 0; i < std::size(kPositions); ++i)
        if (!cle.empty() && kPositions[i].cle == cle)
            return i;
    return kIntrouvable;
}

// Pairs the kind of a default with the class of its node. The working folder is stored as text, so
// it needs a Chaine node just as a literal text does.
constexpr bool GenreConvient(eClasseReglageLing classe, eGenreDefaut genre)
{
    switch (genre) {
    case eGenreDefaut::Booleen: return classe == eClasseReglageLing::Booleen;
    case eGenreDefaut::Entier: return classe == eClasseReglageLing::Entier;
    case eGenreDefaut::Texte:
    case eGenreDefaut::DossierTravail: return classe == eClasseReglageLing::Chaine;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

// Every row names a declared key, once, with a value of its node's kind.
constexpr bool DefautsCoherents()
{
    for (std::size_t i = 0; i < std::size(kDefauts); ++i) {
        std::size_t const p = PositionDeLaCle(kDefauts[i].cle);
        // The search result is tested first, so kPositions is never indexed with kIntrouvable.
        if (p == kIntrouvable || !GenreConvient(kPositions[p].classe, kDefauts[i].valeur.genre))
            return false;
        // Compares the row with those before it, which covers each pair of rows once. Two rows
        // with the same key would put two values for one node in the set.
        for (std::size_t j = 0; j < i; ++j)
            if (kDefauts[j].cle == kDefauts[i].cle)
                return false;
    }
    return true;
}
static_assert(DefautsCoherents(), "a default names a key that is not declared, twice, or with another kind");

// The address of a node, all that is needed once the key has been resolved.
struct Cible {
    uint8_t tableau;
    uint16_t index;
};

// Runs parallel to kDefauts: element i is the place of the node that row i sets. The search result
// is used without a test because DefautsCoherents has already proved that each key is declared.
constexpr std::array<Cible, std::size(kDefauts)> CalculeCibles()
{
    std::array<Cible, std::size(kDefauts)> cibles{};
    for (std::size_t i = 0; i < std::size(kDefauts); ++i) {
        PositionDeclaree const &p = kPositions[PositionDeLaCle(kDefauts[i].cle)];
        cibles[i] = {p.tableau, p.index};
    }
    return cibles;
}
// Being constexpr, the whole table is computed by the compiler, and the program holds only the
// small integer pairs.
constexpr std::array<Cible, std::size(kDefauts)> kCibles = CalculeCibles();

// The settings the profiles change, by table and index.
constexpr Cible kLangueMaternelle{8, 4};
// These pairs are written by hand so that a profile can reach a node without a search; the
// assertion below ties each of them to its key.
constexpr Cible kRetourFinDePhrase{2, 1};
constexpr Cible kRetourFinDeParagraphe{2, 2};
constexpr Cible kDetectionsMultiples{2, 12};
constexpr Cible kPrefereModeTout{2, 13};
constexpr Cible kExclureTexteEntreBalises{3, 0};
constexpr Cible kExclureTexteEntreBalises2{3, 4};
constexpr Cible kBaliseOuvrante2{3, 5};
constexpr Cible kBaliseFermante2{3, 6};
constexpr Cible kMarquerMotsIgnores{5, 1};
constexpr Cible kReglRapidesAlertes{13, 3};
constexpr Cible kAlphabetPhonetique{13, 7};

// True when the key is declared at exactly this table and index. If a declaration is inserted
// earlier in table 2 and moves the key of {2, 12} to {2, 13}, the check fails instead of letting a
// profile write to the neighbouring setting.
constexpr bool CibleEst(Cible c, std::string_view cle)
{
    std::size_t const p = PositionDeLaCle(cle);
    return p != kIntrouvable && kPositions[p].tableau == c.tableau && kPositions[p].index == c.index;
}
// A new constant above needs its own line here, or nothing checks its pair.
static_assert(CibleEst(kLangueMaternelle, "reglages.auteur.langueMaternelle") &&
              CibleEst(kRetourFinDePhrase, "reglages.general.retourDeChariotEstFinDePhrase") &&
              CibleEst(kRetourFinDeParagraphe, "reglages.general.retourDeChariotEstFinDeParagraphe") &&
              CibleEst(kDetectionsMultiples, "preferences.interfaceCorrecteur.detectionsMultiples") &&
              CibleEst(kPrefereModeTout, "preferences.interfaceCorrecteur.prefereModeTout") &&
              CibleEst(kExclureTexteEntreBalises, "reglages.balises.exclureTexteEntreBalises") &&
              CibleEst(kExclureTexteEntreBalises2, "reglages.balises.exclureTexteEntreBalises2") &&
              CibleEst(kBaliseOuvrante2, "reglages.balises.baliseOuvrante2") &&
              CibleEst(kBaliseFermante2, "reglages.balises.baliseFermante2") &&
              CibleEst(kMarquerMotsIgnores, "reglages.motsTus.marquerMotsIgnores") &&
              CibleEst(kReglRapidesAlertes, "reglages.reglRapides.alertes") &&
              CibleEst(kAlphabetPhonetique, "reglages.phonetique.alphabet"));

// The kinds of data correction that change the second excluded tag pair.
constexpr int kCorrectionLangueEtTypo = 3;
// Type 2 acts on the end-of-sentence setting and type 3 on the two detection settings; only 10 and
// 13 touch the second tag pair. The four numbers are compared with eTypeCorrectionDonnees cast to
// int, so renumbering that enumeration means changing them as well.
constexpr int kCorrectionSansFinDePhraseAuRetour = 2;
constexpr int kCorrectionBalisesAccolades = 10;
constexpr int kCorrectionBalisesCrochets = 13;

} // namespace

// Only builds the set and changes no setting. Each element joins a node of this catalogue to the
// value it is to take, so applying the set acts on this object and not on a copy of it.
jeux_de_reglages::JeuDeReglages ReglagesLing::DonneJeuDeReglagesDeDefaut() const
{
    jeux_de_reglages::JeuDeReglages jeu;
    // One more than the rows, for the thin space that the recommended values add at the end: 113
    // elements with 112 rows.
    jeu.reserve(std::size(kDefauts) + 1);
    for (std::size_t i = 0; i < std::size(kDefauts); ++i) {
        // The same i reads both tables, which is why kCibles must keep the order of kDefauts.
        Reglage *reglage = Entree(kCibles[i].tableau, kCibles[i].index);
        ValeurDefaut const &v = kDefauts[i].valeur;
        switch (v.genre) {
        // The comparison passes a bool, where the integer case below passes the stored int itself.
        case eGenreDefaut::Booleen: jeu.emplace_back(reglage, v.entier != 0); break;
        case eGenreDefaut::Entier: jeu.emplace_back(reglage, v.entier); break;
        case eGenreDefaut::Texte: jeu.emplace_back(reglage, UniChaine(std::u16string(v.texte))); break;
        case eGenreDefaut::DossierTravail: {
            // A folder that cannot be determined (the user has been alerted) is
            // left empty: loading the settings repairs an empty folder, and the
            // defaults must not fail for it.
            UniChemin dossier;
            // Without a personal context the folder stays empty and nothing is logged.
            if (ContextePerso const *contexte = DonneContextePerso()) {
                try {
                    dossier = EmplacementFichiers::RepDocumentsTravail(*contexte);
                } catch (std::exception const &e) {
                    // The exception leaves before the assignment, so the folder is still the empty
                    // one declared above.
                    qCWarning(lcDefautsReglages) << "No working-documents folder for the defaults:" << e.what();
                } catch (...) {
                    // Catches what does not derive from std::exception, so that no failure to find
                    // the folder stops the defaults from being built.
                    qCWarning(lcDefautsReglages) << "No working-documents folder for the defaults";
                }
            }
            // The element is added whether or not a folder was found, so the set has a value for
            // every row.
            jeu.emplace_back(reglage, UniChaine(dossier));
            break;
        }
        }
    }
    // A null node asks for the recommended values of the whole catalogue. The panel identifier is
    // not used; only the settings are appended, after all the rows.
    for (auto const &[panneau, conseilles] : DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(nullptr)))
        jeu.insert(jeu.end(), conseilles.begin(), conseilles.end());
    return jeu;
}

void ReglagesLing::AppliqueDefautsDeConstruction()
{
    ReglagesDeDefaut();
}

// The shared set goes first because the language objects receive the catalogue: they find the
// shared defaults already in place when they set their own.
void ReglagesLing::ReglagesDeDefaut()
{
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeuDeReglagesDeDefaut());
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->ReglagesDeDefaut(*this);
}

// ---- Profiles ----

#define QUORVEL_METS(cible, valeur) Entree((cible).tableau, (cible).index)->MetsValeur(valeur)

// Sets the defaults and no more. MetsReglagesServiceLibparlance does not call it, so a caller that
// wants both must run this one first; in the other order the defaults would put the mother tongue
// back to 0.
void ReglagesLing::MetsReglagesDeDefautServiceLibparlance()
{
    ReglagesDeDefaut();
}

// Works on the values in force: apart from the mother tongue, the method itself sets no shared
// setting.
void ReglagesLing::MetsReglagesServiceLibparlance()
{
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(kLangueMaternelleFrancais));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesServiceLibparlance();
}

// Changes one shared setting and does not visit the language objects, so the result depends on
// what was set before.
void ReglagesLing::MetsReglagesAnonymisation()
{
    QUORVEL_METS(kRetourFinDePhrase, true);
}

void ReglagesLing::MetsReglagesAnnotation()
{
    ReglagesDeDefaut();
    // Must follow the defaults, whose first row sets the mother tongue to 0.
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(kLangueMaternelleAutre));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesAnnotation();
}

// Leaves the choice entirely to the language objects, with no return to the defaults first.
void ReglagesLing::MetsReglagesCompilDicoDefRefSlmt()
{
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesCompilDicoDefRefSlmt();
}

// Three layers, each of which can overrule the one before: the defaults, the informal-usage set,
// then what each language object needs for the two spelling-reform choices.
void ReglagesLing::MetsReglagesCompilation(eChoixReformeOrthog reforme, eChoixAmbigReforme ambiguite)
{
    ReglagesDeDefaut();
    ReglagesPredefinis(kUsageInformel);
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesCompilation(reforme, ambiguite);
}

void ReglagesLing::MetsReglagesCompilationResumeEN(int valeur)
{
    ReglagesDeDefaut();
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesCompilationResumeEN(valeur);
}

void ReglagesLing::MetsReglagesCompileCombis(bool valeur)
{
    ReglagesDeDefaut();
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesCompileCombis(valeur);
}

// The caller's mask is stored unchanged in the integer node, after the defaults so that they do
// not erase it. The language objects are not given the mask.
void ReglagesLing::MetsReglagesExtraction(unsigned int masqueLangueMaternelle)
{
    ReglagesDeDefaut();
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(masqueLangueMaternelle));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesExtraction();
}

// Same layers as MetsReglagesCompilation, with another last step and no spelling choices.
void ReglagesLing::MetsReglagesPronomsFeminin()
{
    ReglagesDeDefaut();
    ReglagesPredefinis(kUsageInformel);
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesPronomsFeminin();
}

void ReglagesLing::MetsReglagesParavel()
{
    ReglagesDeDefaut();
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(kLangueMaternelleFrancaisAnglais));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesParavel(*this);
}

// The defaults come first so that a setting the random draw leaves alone has a known value. The
// language objects then run last and have the final word.
void ReglagesLing::MetsReglagesTestsBombes()
{
    ReglagesDeDefaut();
    PrendsValeurAleatoire();
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesTestsBombes(*this);
}

// Only the phonetic alphabet is a shared setting here, and it replaces the default of 1. The other
// three arguments go to the language objects.
void ReglagesLing::MetsReglagesTouch(bool touch, typAlphabetPhonetique alphabet, typRegion region, int valeur)
{
    ReglagesDeDefaut();
    QUORVEL_METS(kAlphabetPhonetique, static_cast<int>(alphabet));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesTouch(touch, region, valeur);
}

void ReglagesLing::MetsReglagesVerifsCombis(unsigned int masqueLangueMaternelle)
{
    ReglagesDeDefaut();
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(masqueLangueMaternelle));
    // This and the next line reverse the defaults: the end of sentence at a carriage return goes
    // from false to true, multiple detections from true to false.
    QUORVEL_METS(kRetourFinDePhrase, true);
    QUORVEL_METS(kDetectionsMultiples, false);
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesVerifsCombis(*this);
}

// Makes two passes over the language objects, the second refining what the first has set. The
// first calls their own MetsReglagesExtraction and not the catalogue's method of that name, which
// would run the defaults again and overwrite the mother tongue.
void ReglagesLing::MetsReglagesVerifsPhrases()
{
    ReglagesDeDefaut();
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(kLangueMaternelleFrancaisAnglais));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesExtraction();
    // Both values equal the defaults; setting them again here makes them hold for the second pass
    // whatever the first one did.
    QUORVEL_METS(kRetourFinDePhrase, false);
    QUORVEL_METS(kRetourFinDeParagraphe, false);
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesVerifsPhrases();
}

// Starts from the values in force. A carriage return is set to end a paragraph while the
// end-of-sentence setting is off, so the two must be written together.
void ReglagesLing::MetsReglagesWebVigile()
{
    QUORVEL_METS(kRetourFinDePhrase, false);
    QUORVEL_METS(kRetourFinDeParagraphe, true);
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsReglagesWebVigile();
}

void ReglagesLing::MetsPrefsTestDePerformance()
{
    ReglagesDeDefaut();
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(kLangueMaternelleFrancaisAnglais));
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsPrefsTestDePerformance(*this);
}

// Does not return to the defaults, so shared settings other than the alerts keep their values.
void ReglagesLing::MetsFlagsStandards()
{
    QUORVEL_METS(kReglRapidesAlertes, true);
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsFlagsStandards();
}

// The type steers three shared settings. Type 3 turns multiple detections off and prefereModeTout
// on, with the end of sentence at a return on; type 2 gives true, false and false; any other type
// gives true, false and true.
void ReglagesLing::MetsPrefsCorrectionDesDicos(unsigned int masqueLangueMaternelle, eTypeCorrectionDonnees type)
{
    ReglagesDeDefaut();
    int const genre = static_cast<int>(type);
    QUORVEL_METS(kLangueMaternelle, static_cast<int>(masqueLangueMaternelle));
    QUORVEL_METS(kDetectionsMultiples, genre != kCorrectionLangueEtTypo);
    QUORVEL_METS(kPrefereModeTout, genre == kCorrectionLangueEtTypo);
    QUORVEL_METS(kRetourFinDePhrase, genre != kCorrectionSansFinDePhraseAuRetour);
    // The main switch of the tag exclusions. While it is off, DonneBalises returns no pair at all,
    // so the second pair set below would have no effect.
    QUORVEL_METS(kExclureTexteEntreBalises, true);
    QUORVEL_METS(kMarquerMotsIgnores, true);
    QUORVEL_METS(kReglRapidesAlertes, true);
    // Types other than 10 and 13 keep the second pair as the defaults left it, switched off.
    if (genre == kCorrectionBalisesCrochets || genre == kCorrectionBalisesAccolades) {
        bool const crochets = genre == kCorrectionBalisesCrochets;
        QUORVEL_METS(kExclureTexteEntreBalises2, true);
        // Type 13 gives "[ic" and "]", type 10 gives "{{" and "}}". An opening tag of three
        // characters is the longest that DonneBalises accepts; with a longer one it would skip the
        // whole pair.
        QUORVEL_METS(kBaliseOuvrante2, UniChaine(crochets ? u"[ic" : u"{{"));
        QUORVEL_METS(kBaliseFermante2, UniChaine(crochets ? u"]" : u"}}"));
    }
    // The language objects get the type itself, so they can tell apart the types that are treated
    // alike above.
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->MetsPrefsCorrectionDesDicos(*this, type);
}

#undef QUORVEL_METS
