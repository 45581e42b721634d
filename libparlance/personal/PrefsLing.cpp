/*
 * Gives typed access to the language preferences of one personal context, which are kept in two
 * places. Settings listed in the table live in the context's ReglagesLing: an eReglagePref value
 * indexes the table, its key finds the node, and the typed helpers read or write that node at each
 * call, with nothing cached here. The other preferences are plain members of this object. Some
 * readers combine both kinds, or add the global access switch, so what they answer can differ from
 * what the matching writer stored.
 */
#include "libparlance/personal/PrefsLing.h"

#include <array>

#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"
#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

namespace {

using Q = PrefsLing::eReglagePref;
using G = PrefsLing::eGenrePref;

// Row i must describe the eReglagePref of value i, because Noeud uses the enum value as an index.
// A new setting therefore needs its row at the same place as its enumerator. The typed helpers do
// not consult the last column: the function called decides whether a node is read as a boolean, an
// integer or a string, so each accessor has to agree with its row.
constexpr PrefsLing::ReglagePref kReglagesPrefs[] = {
    {Q::AfficheDecoupageSyll, "reglages.definitions.afficherDecoupageSyll", G::Booleen},
    {Q::DesactiverAudioDico, "dictionnairesDesactiverAudio", G::Booleen},
    {Q::DesactiverReformulation, "correcteurDesactiverReformulation", G::Booleen},
    {Q::DesactiverTraductionsDico, "qweb.dictionnairesDesactiverTraductions", G::Booleen},
    {Q::DicoAlerteDefautInitialisay, "dicoPerso.dicoAlerteDefautCree", G::Booleen},
    {Q::DicoPersoDefautInitialisay, "dicoPerso.dicoPersoDefautCree", G::Booleen},
    {Q::AfficheDefsDesLocutions, "reglages.locutions.afficheDefinitions", G::Booleen},
    {Q::AfficheExemplesSupplementaires, "preferences.definitions.exemplesSupplementaires", G::Booleen},
    {Q::AffichePhonetiqueConj, "bibliotheque.conjPhonetique", G::Booleen},
    {Q::AffichePhonetiqueDefs, "reglages.definitions.affichagePhonetique", G::Booleen},
    {Q::AfficheTraductionsCooc, "reglages.traduction.affichageCooc", G::Booleen},
    {Q::AfficheTraductionsDefs, "reglages.traduction.affichageDefs", G::Booleen},
    {Q::AlphabetPhonetique, "reglages.phonetique.alphabet", G::Entier},
    {Q::ChaineDicoPerso, "dicoPerso.chaineDicoPerso", G::Chaine},
    {Q::ChaineDicoAlerte, "dicoPerso.chaineDicoAlerte", G::Chaine},
    {Q::ChaineDicoPersoOrganisation, "dicoPerso.chaineDicoPersoOrganisation", G::Chaine},
    {Q::ChaineDicoAlerteOrganisation, "dicoPerso.chaineDicoAlerteOrganisation", G::Chaine},
    {Q::ChaineDicoPersoACharger, "dicoPerso.chaineDicoPersoACharger", G::Chaine},
    {Q::ChaineDicoAlerteACharger, "dicoPerso.chaineDicoAlerteACharger", G::Chaine},
    {Q::CheminAlertesMasquees, "alertesMasquees.cheminAlertesMasquees", G::Chaine},
    {Q::CheminDossierEtatCorr, "preferences.correcteur.caches.cheminDossier", G::Chaine},
    {Q::ConserverDonneesEtatCorr, "preferences.correcteur.caches.conserverDonneesDeCorrection", G::Booleen},
    {Q::ConserverEtatCorrDocAnonyme, "preferences.correcteur.caches.docNonEnregistres", G::Booleen},
    {Q::DureeDocAnonymeEtatCorr, "preferences.correcteur.caches.dureeMaxDocNonEnregistres", G::Entier},
    {Q::IntervalleEnregEtatCorr, "preferences.correcteur.caches.intervalleEnregistrement", G::Entier},
    {Q::LimiteEspaceEtatCorr, "preferences.correcteur.caches.limiteTaille", G::Entier},
    {Q::LimiteNbFichiersEtatCorr, "preferences.correcteur.caches.limiteNbFichiers", G::Entier},
    // A boolean read and written as the integers 0 and 1.
    {Q::NiveauFiltrage, "dictionnairesFiltrerContenuAdulte", G::Entier},
    {Q::ReformulerAutoRuptures, "preferences.interfaceCorrecteur.ReformulationAutoRuptures", G::Booleen},
    {Q::SujetConjugEstMasculin, "reglages.conjug.sujetMasculin", G::Booleen},
    {Q::FiltreContenuWikipedia, "wikipediaFiltrerContenuAdulte", G::Booleen},
    {Q::MoteurCartes, "complementsRecherche.moteurCartes", G::Entier},
    {Q::MoteurRechercheExterne, "complementsRecherche.moteurRecherche", G::Entier},
    {Q::ReglRapideAlertes, "reglages.reglRapides.alertes", G::Booleen},
    {Q::RetourDeChariotEstFinDePara, "reglages.general.retourDeChariotEstFinDeParagraphe", G::Booleen},
    {Q::SurlignePrepositions, "preferences.definitions.surlignerPrepositions", G::Booleen},
    {Q::ComplementsUtilisateur, "complementsRecherche.complementsUtilisateur", G::ListeChaines},
    {Q::AccesComplementGlobal, "complementsRecherche.reglageGlobal", G::Booleen},
    {Q::AccesMoteurCartes, "complementsRecherche.accesMoteurCartes", G::Booleen},
    {Q::AccesRechercheWeb, "complementsRecherche.accesRechercheWeb", G::Booleen},
    {Q::AccesWikipedia, "complementsRecherche.wikipediaAccesPermis", G::Booleen},
    {Q::MoteurAcademieMedecine, "complementsRecherche.moteurAcademieMedecine", G::Booleen},
    {Q::MoteurAcademiePharmacie, "complementsRecherche.moteurAcademiePharmacie", G::Booleen},
    {Q::MoteurGDT, "complementsRecherche.moteurGDT", G::Booleen},
    {Q::MoteurGoogleNgrams, "complementsRecherche.moteurGoogleNgrams", G::Booleen},
    {Q::MoteurGoogleTrends, "complementsRecherche.moteurGoogleTrends", G::Booleen},
    {Q::MoteurTermium, "complementsRecherche.moteurTermium", G::Booleen},
    {Q::MoteurUNTerm, "complementsRecherche.moteurUNTerm", G::Booleen},
    {Q::LanguesTraiteesVigimel, "vigimel.languesTraitees", G::Entier},
};
// Catches a row missing from the table or one too many. Two exchanged rows would pass this test,
// hence the order check that follows.
static_assert(std::size(kReglagesPrefs) == static_cast<std::size_t>(Q::Nombre));

// Evaluated at compile time. If rows 3 and 4 were exchanged, the loop would find value 4 at i = 3
// and return false, and the build would stop instead of reading one setting under the key of
// another.
constexpr bool TableDansLOrdre()
{
    for (std::size_t i = 0; i < std::size(kReglagesPrefs); ++i)
        if (static_cast<std::size_t>(kReglagesPrefs[i].quoi) != i)
            return false;
    return true;
}
static_assert(TableDansLOrdre(), "the table follows eReglagePref");

// The keys in the form of the catalogue's map ('/' between the parts), made once.
std::array<UniChaine, std::size(kReglagesPrefs)> const &ClesDuCatalogue()
{
    // Initialised by the first call, which the language makes thread-safe, then only read. The
    // indices are those of the table, so an eReglagePref value selects its key here as well.
    static std::array<UniChaine, std::size(kReglagesPrefs)> const cles = [] {
        std::array<UniChaine, std::size(kReglagesPrefs)> c;
        for (std::size_t i = 0; i < c.size(); ++i) {
            std::string cle(kReglagesPrefs[i].cle);
            // Works on a copy, as the table is constant. "reglages.phonetique.alphabet" becomes
            // "reglages/phonetique/alphabet", while a key without a dot, such as
            // "dictionnairesDesactiverAudio", stays as it is.
            for (char &car : cle)
                if (car == '.')
                    car = '/';
            c[i] = UniChaine(cle, UniChaine::kCodageUTF8);
        }
        return c;
    }();
    return cles;
}

// The language sets: French, English, both.
constexpr uint32_t kMasqueFrancais = 1u << static_cast<int>(eLangue::Francais);
// A language's bit is 1 shifted by the value of its enumerator, the same layout that
// LangueEstActive tests, so these masks can be compared with the sets held by the object.
constexpr uint32_t kMasqueAnglais = 1u << static_cast<int>(eLangue::Anglais);
constexpr uint32_t kMasqueFrancaisAnglais = kMasqueFrancais | kMasqueAnglais;
// The e-mail check stores "both languages" as 0.
constexpr int kVigimelDeuxLangues = 0;

// The two values between which BasculerAlphabetPhonetique alternates. ConvertisseurPhonetique
// takes 2 as the international alphabet and any other value as the house one.
constexpr int kAlphabetPremier = 1;
constexpr int kAlphabetSecond = 2;

bool EstPlateformeMobile(typPlateforme p)
{
    return p == typPlateformeIPad || p == typPlateformeIPhone;
}

} // namespace

std::span<PrefsLing::ReglagePref const> PrefsLing::TableReglagesPrefs()
{
    // The span refers to the static table: it stays valid for the whole run and the caller owns
    // nothing.
    return kReglagesPrefs;
}

// Only the address of the context is kept, so the context must outlive this object.
PrefsLing::PrefsLing(ContextePerso &contexte) : contexte(&contexte) {}

PrefsLing::~PrefsLing() = default;

PrefsLing *PrefsLing::Clone() const
{
    // The caller owns the new object and has to delete it. The table's settings belong to the
    // context's catalogue, not to this object, so cloning does not give a second set of them.
    return new PrefsLing(*this);
}

void PrefsLing::InitReglages()
{
    // A fresh object supplies the starting values, so they are not repeated here. Only the members
    // listed below go back to them: active languages, platform, paths, fonts, network lists and
    // permetAccesPrononciation keep their current values, and the catalogue is not written. A new
    // member that should be reset needs its own line here.
    PrefsLing const initial(*contexte);
    moduleVisuelPermis = initial.moduleVisuelPermis;
    moduleVisuelDesactive = initial.moduleVisuelDesactive;
    permetAjoutDicoAlerte = initial.permetAjoutDicoAlerte;
    permetAjoutDicoPers = initial.permetAjoutDicoPers;
    permetCreationEtAjoutDeDicoAlerte = initial.permetCreationEtAjoutDeDicoAlerte;
    permetCreationEtAjoutDeDicoPerso = initial.permetCreationEtAjoutDeDicoPerso;
    dicoPersoPresent = initial.dicoPersoPresent;
    webVigile = initial.webVigile;
    analyseurMonofil = initial.analyseurMonofil;
    correctionNeuronaleEN = initial.correctionNeuronaleEN;
    modeleNeuroEN = initial.modeleNeuroEN;
    afficheCarte = initial.afficheCarte;
    afficheCoordonnees = initial.afficheCoordonnees;
    afficheLocutionFautive = initial.afficheLocutionFautive;
    afficheVignetteVisuel = initial.afficheVignetteVisuel;
    affichePatrimoinesMondiaux = initial.affichePatrimoinesMondiaux;
    modeRechercheRapideMobile = initial.modeRechercheRapideMobile;
    affichagePolice = initial.affichagePolice;
    cacherPrononciation = initial.cacherPrononciation;
}

// ---- The context and its catalogue ----

PrefsLing const &PrefsLing::DonnePrefsPrivees() const
{
    // The object is itself the private preferences, so no copy is made and a change made through
    // the other overload is seen here.
    return *this;
}

PrefsLing &PrefsLing::DonnePrefsPrivees()
{
    return *this;
}

ContextePerso const &PrefsLing::DonneContextePerso() const
{
    return *contexte;
}

ContextePerso &PrefsLing::DonneContextePerso()
{
    return *contexte;
}

ReglagesLing const &PrefsLing::DonneReglagesLing() const
{
    // The member points to a non-const context even inside a const method. Without the cast, the
    // non-const overload of the context would be chosen.
    return static_cast<ContextePerso const *>(contexte)->DonneReglagesLing();
}

ReglagesLing &PrefsLing::DonneReglagesLing()
{
    return contexte->DonneReglagesLing();
}

// ---- The table's settings ----

Reglage *PrefsLing::Noeud(eReglagePref quoi) const
{
    // The index is not checked, so quoi must be below Nombre. The result is null when the
    // catalogue has no such key, which the callers test. It is writable although the method is
    // const, which lets readers and writers share this one lookup.
    return DonneReglagesLing().ReglagePourCle(ClesDuCatalogue()[static_cast<std::size_t>(quoi)]);
}

bool PrefsLing::Booleen(eReglagePref quoi) const
{
    Reglage const *r = Noeud(quoi);
    // A setting absent from the catalogue reads as false.
    return r != nullptr && r->ValeurBooleen();
}

int PrefsLing::Entier(eReglagePref quoi) const
{
    Reglage const *r = Noeud(quoi);
    // An absent setting reads as 0, which is not neutral for every caller: LanguesActivesVigimel
    // takes 0 as both languages.
    return r != nullptr ? r->ValeurEntier() : 0;
}

UniChaine PrefsLing::Chaine(eReglagePref quoi) const
{
    Reglage const *r = Noeud(quoi);
    return r != nullptr ? r->ValeurChaine() : UniChaine();
}

// The argument's type selects the overload. A string literal would land here, since a pointer
// converts to bool before a UniChaine is considered, so text must be passed as a UniChaine.
void PrefsLing::Mets(eReglagePref quoi, bool valeur)
{
    // Writing to a setting absent from the catalogue does nothing: no node is created and the
    // caller is not told. The two overloads below behave the same way.
    if (Reglage *r = Noeud(quoi))
        r->MetsValeur(valeur);
}

void PrefsLing::Mets(eReglagePref quoi, int valeur)
{
    if (Reglage *r = Noeud(quoi))
        r->MetsValeur(valeur);
}

void PrefsLing::Mets(eReglagePref quoi, UniChaine const &valeur)
{
    if (Reglage *r = Noeud(quoi))
        r->MetsValeur(valeur);
}

bool PrefsLing::BasculeBooleen(eReglagePref quoi)
{
    Mets(quoi, !Booleen(quoi));
    // Read again instead of returning the value just written, so the answer is what the catalogue
    // holds. For an absent setting the write has no effect and the result is false.
    return Booleen(quoi);
}

// Readers of the catalogue.
bool PrefsLing::AfficheDecoupageSyll() const { return Booleen(Q::AfficheDecoupageSyll); }
// The readers below look their node up at each call, so a change made directly in the catalogue is
// seen by the next call.
bool PrefsLing::DesactiverAudioDico() const { return Booleen(Q::DesactiverAudioDico); }
bool PrefsLing::DesactiverReformulation() const { return Booleen(Q::DesactiverReformulation); }
bool PrefsLing::DesactiverTraductionsDico() const { return Booleen(Q::DesactiverTraductionsDico); }
bool PrefsLing::DicoAlerteDefautInitialisay() const { return Booleen(Q::DicoAlerteDefautInitialisay); }
bool PrefsLing::DicoPersoDefautInitialisay() const { return Booleen(Q::DicoPersoDefautInitialisay); }
bool PrefsLing::DonneAfficheDefsDesLocutions() const { return Booleen(Q::AfficheDefsDesLocutions); }
bool PrefsLing::DonneAfficheExemplesSupplementaires() const { return Booleen(Q::AfficheExemplesSupplementaires); }
bool PrefsLing::DonneAffichePhonetiqueConj() const { return Booleen(Q::AffichePhonetiqueConj); }
bool PrefsLing::DonneAffichePhonetiqueDefs() const { return Booleen(Q::AffichePhonetiqueDefs); }
bool PrefsLing::DonneAfficheTraductionsCooc() const { return Booleen(Q::AfficheTraductionsCooc); }
bool PrefsLing::DonneAfficheTraductionsDefs() const { return Booleen(Q::AfficheTraductionsDefs); }
typAlphabetPhonetique PrefsLing::DonneAlphabetPhonetique() const
{
    // The stored integer is cast without a range check, so a value outside the enumerators passes
    // through; an absent setting gives 0. The other enum readers of this group work alike.
    return static_cast<typAlphabetPhonetique>(Entier(Q::AlphabetPhonetique));
}
// The serialised lists are handed over as stored text; nothing is parsed here.
UniChaine PrefsLing::DonneChaineDicoPersoSerialisay() const { return Chaine(Q::ChaineDicoPerso); }
UniChaine PrefsLing::DonneChaineDicoAlerteSerialisay() const { return Chaine(Q::ChaineDicoAlerte); }
UniChaine PrefsLing::DonneChaineDicoPersoOrganisationSerialisay() const
{
    return Chaine(Q::ChaineDicoPersoOrganisation);
}
UniChaine PrefsLing::DonneChaineDicoAlerteOrganisationSerialisay() const
{
    return Chaine(Q::ChaineDicoAlerteOrganisation);
}
UniChaine PrefsLing::DonneChaineDicoPersoAChargerSerialisay() const { return Chaine(Q::ChaineDicoPersoACharger); }
UniChaine PrefsLing::DonneChaineDicoAlerteAChargerSerialisay() const { return Chaine(Q::ChaineDicoAlerteACharger); }
// Paths are kept in the catalogue as strings and converted at this boundary, the opposite way in
// MetsCheminAlertesMasquees.
UniChemin PrefsLing::DonneCheminAlertesMasquees() const { return UniChemin(Chaine(Q::CheminAlertesMasquees)); }
UniChemin PrefsLing::DonneCheminDossierEtatCorr() const { return UniChemin(Chaine(Q::CheminDossierEtatCorr)); }
bool PrefsLing::DonneConserverDonneesEtatCorr() const { return Booleen(Q::ConserverDonneesEtatCorr); }
bool PrefsLing::DonneConserverEtatCorrDocAnonyme() const { return Booleen(Q::ConserverEtatCorrDocAnonyme); }
int PrefsLing::DonneDureeDocAnonymeEtatCorr() const { return Entier(Q::DureeDocAnonymeEtatCorr); }
int PrefsLing::DonneIntervalleEnregEtatCorr() const { return Entier(Q::IntervalleEnregEtatCorr); }
int PrefsLing::DonneLimiteEspaceEtatCorr() const { return Entier(Q::LimiteEspaceEtatCorr); }
int PrefsLing::DonneLimiteNbFichiersEtatCorr() const { return Entier(Q::LimiteNbFichiersEtatCorr); }
typNiveauFiltrage PrefsLing::DonneNiveauFiltrage() const
{
    return static_cast<typNiveauFiltrage>(Entier(Q::NiveauFiltrage));
}
bool PrefsLing::DonneReformulerAutoRuptures() const { return Booleen(Q::ReformulerAutoRuptures); }
bool PrefsLing::DonneSujetConjugEstMasculin() const { return Booleen(Q::SujetConjugEstMasculin); }
bool PrefsLing::FiltreContenuWikipedia() const { return Booleen(Q::FiltreContenuWikipedia); }
eMoteurCartes PrefsLing::MoteurCartes() const { return static_cast<eMoteurCartes>(Entier(Q::MoteurCartes)); }
ReglagesLing::eMoteurRechercheExterne PrefsLing::MoteurRechercheExterne() const
{
    return static_cast<ReglagesLing::eMoteurRechercheExterne>(Entier(Q::MoteurRechercheExterne));
}
bool PrefsLing::ReglRapideAlertes() const { return Booleen(Q::ReglRapideAlertes); }
bool PrefsLing::RetourDeChariotEstFinDePara() const { return Booleen(Q::RetourDeChariotEstFinDePara); }
bool PrefsLing::SurlignePrepositions() const { return Booleen(Q::SurlignePrepositions); }
nbk::ListeT<UniChaine> PrefsLing::ComplementsUtilisateur() const
{
    // Goes to the node directly because this is the table's one setting of genre ListeChaines and
    // the helpers cover only booleans, integers and strings. An absent setting gives an empty
    // list.
    Reglage const *r = Noeud(Q::ComplementsUtilisateur);
    return r != nullptr ? r->ValeurListeDeChaines() : nbk::ListeT<UniChaine>();
}

// Writers of the catalogue.
void PrefsLing::MetsAccesComplementGlobal(bool v) { Mets(Q::AccesComplementGlobal, v); }
// These writers store their own switch without looking at the global one. Storing true while
// global access is off is kept, but AccesMoteurCartes answers false until the global switch is on.
void PrefsLing::MetsAccesMoteurCartes(bool v) { Mets(Q::AccesMoteurCartes, v); }
void PrefsLing::MetsAccesRechercheWeb(bool v) { Mets(Q::AccesRechercheWeb, v); }
void PrefsLing::MetsAccesWikipedia(bool v) { Mets(Q::AccesWikipedia, v); }
void PrefsLing::MetsAfficheDecoupageSyll(bool v) { Mets(Q::AfficheDecoupageSyll, v); }
void PrefsLing::MetsAfficheDefsDesLocutions(bool v) { Mets(Q::AfficheDefsDesLocutions, v); }
void PrefsLing::MetsAfficheExemplesSupplementaires(bool v) { Mets(Q::AfficheExemplesSupplementaires, v); }
void PrefsLing::MetsAffichePhonetiqueConj(bool v) { Mets(Q::AffichePhonetiqueConj, v); }
void PrefsLing::MetsAffichePhonetiqueDefs(bool v) { Mets(Q::AffichePhonetiqueDefs, v); }
void PrefsLing::MetsAfficheTraductionsDefs(bool v) { Mets(Q::AfficheTraductionsDefs, v); }
// The cast to int selects the integer overload of Mets, matching the way DonneAlphabetPhonetique
// reads the setting.
void PrefsLing::MetsAlphabetPhonetique(typAlphabetPhonetique v) { Mets(Q::AlphabetPhonetique, static_cast<int>(v)); }
void PrefsLing::MetsChaineDicoPersoSerialisay(UniChaine const &v) { Mets(Q::ChaineDicoPerso, v); }
void PrefsLing::MetsChaineDicoAlerteSerialisay(UniChaine const &v) { Mets(Q::ChaineDicoAlerte, v); }
void PrefsLing::MetsChaineDicoPersoOrganisationSerialisay(UniChaine const &v)
{
    Mets(Q::ChaineDicoPersoOrganisation, v);
}
void PrefsLing::MetsChaineDicoAlerteOrganisationSerialisay(UniChaine const &v)
{
    Mets(Q::ChaineDicoAlerteOrganisation, v);
}
void PrefsLing::MetsChaineDicoPersoAChargerSerialisay(UniChaine const &v) { Mets(Q::ChaineDicoPersoACharger, v); }
void PrefsLing::MetsChaineDicoAlerteAChargerSerialisay(UniChaine const &v) { Mets(Q::ChaineDicoAlerteACharger, v); }
void PrefsLing::MetsCheminAlertesMasquees(UniChemin const &v) { Mets(Q::CheminAlertesMasquees, UniChaine(v)); }
void PrefsLing::MetsDesactiverAudioDico(bool v) { Mets(Q::DesactiverAudioDico, v); }
void PrefsLing::MetsDesactiverReformulation(bool v) { Mets(Q::DesactiverReformulation, v); }
void PrefsLing::MetsDicoAlerteDefautInitialisay(bool v) { Mets(Q::DicoAlerteDefautInitialisay, v); }
void PrefsLing::MetsDicoPersoDefautInitialisay(bool v) { Mets(Q::DicoPersoDefautInitialisay, v); }
void PrefsLing::MetsFiltrerContenuAdulteWikipedia(bool v) { Mets(Q::FiltreContenuWikipedia, v); }
void PrefsLing::MetsMoteurAcademieMedecine(bool v) { Mets(Q::MoteurAcademieMedecine, v); }
void PrefsLing::MetsMoteurAcademiePharmacie(bool v) { Mets(Q::MoteurAcademiePharmacie, v); }
void PrefsLing::MetsMoteurGDT(bool v) { Mets(Q::MoteurGDT, v); }
void PrefsLing::MetsMoteurGoogleNgrams(bool v) { Mets(Q::MoteurGoogleNgrams, v); }
void PrefsLing::MetsMoteurGoogleTrends(bool v) { Mets(Q::MoteurGoogleTrends, v); }
void PrefsLing::MetsMoteurRechercheExterne(ReglagesLing::eMoteurRechercheExterne v)
{
    Mets(Q::MoteurRechercheExterne, static_cast<int>(v));
}
void PrefsLing::MetsMoteurTermium(bool v) { Mets(Q::MoteurTermium, v); }
void PrefsLing::MetsMoteurUNTerm(bool v) { Mets(Q::MoteurUNTerm, v); }
// The comparison yields a bool, so the boolean overload of Mets runs and the level itself is lost:
// levels 1 and 2 are both stored as true, level 0 as false.
void PrefsLing::MetsNiveauFiltrage(typNiveauFiltrage v) { Mets(Q::NiveauFiltrage, static_cast<int>(v) != 0); }
void PrefsLing::MetsReglRapideAlertes(bool v) { Mets(Q::ReglRapideAlertes, v); }
void PrefsLing::MetsSujetConjugEstMasculin(bool v) { Mets(Q::SujetConjugEstMasculin, v); }
void PrefsLing::MetsSurlignePrepositions(bool v) { Mets(Q::SurlignePrepositions, v); }

// ---- Switches ----

bool PrefsLing::BasculerAfficheDefsDesLocutions() { return BasculeBooleen(Q::AfficheDefsDesLocutions); }
// Each of these switches writes the catalogue and returns the state after the change.
bool PrefsLing::BasculerAfficheTraductionsDefs() { return BasculeBooleen(Q::AfficheTraductionsDefs); }
bool PrefsLing::BasculerAfficheTraductionsCooc() { return BasculeBooleen(Q::AfficheTraductionsCooc); }
bool PrefsLing::BasculerAffichePhonetiqueDefs() { return BasculeBooleen(Q::AffichePhonetiqueDefs); }
bool PrefsLing::BasculerAffichePhonetiqueConj() { return BasculeBooleen(Q::AffichePhonetiqueConj); }
bool PrefsLing::BasculeAfficheExemplesSupplementaires() { return BasculeBooleen(Q::AfficheExemplesSupplementaires); }

typAlphabetPhonetique PrefsLing::BasculerAlphabetPhonetique()
{
    // Only 2 leads to 1, and any other value leads to 2: from 1 the result is 2, and a stored 0
    // also becomes 2.
    Mets(Q::AlphabetPhonetique, Entier(Q::AlphabetPhonetique) == kAlphabetSecond ? kAlphabetPremier : kAlphabetSecond);
    // Read back from the catalogue, so an absent setting still gives 0 here.
    return DonneAlphabetPhonetique();
}

void PrefsLing::BasculerMVA()
{
    // Flips the member alone: the catalogue is not written and moduleVisuelPermis, the separate
    // permission, does not change.
    moduleVisuelDesactive = !moduleVisuelDesactive;
}

// ---- Search complements ----

bool PrefsLing::AccesComplementGlobal() const { return Booleen(Q::AccesComplementGlobal); }
// Each complement needs the global switch and its own. Turning the global one off hides them
// without erasing the individual choices, which count again once it is back on: with Wikipedia
// stored as true, the answer goes from true to false and back to true.
bool PrefsLing::AccesWikipedia() const { return AccesComplementGlobal() && Booleen(Q::AccesWikipedia); }
bool PrefsLing::AccesMoteurCartes() const { return AccesComplementGlobal() && Booleen(Q::AccesMoteurCartes); }
bool PrefsLing::AccesRechercheWeb() const { return AccesComplementGlobal() && Booleen(Q::AccesRechercheWeb); }
bool PrefsLing::MoteurTermium() const { return AccesComplementGlobal() && Booleen(Q::MoteurTermium); }
bool PrefsLing::MoteurGoogleNgrams() const { return AccesComplementGlobal() && Booleen(Q::MoteurGoogleNgrams); }
bool PrefsLing::MoteurGoogleTrends() const { return AccesComplementGlobal() && Booleen(Q::MoteurGoogleTrends); }
bool PrefsLing::MoteurUNTerm() const { return AccesComplementGlobal() && Booleen(Q::MoteurUNTerm); }
bool PrefsLing::MoteurAcademieMedecine() const
{
    return AccesComplementGlobal() && Booleen(Q::MoteurAcademieMedecine);
}
bool PrefsLing::MoteurAcademiePharmacie() const
{
    return AccesComplementGlobal() && Booleen(Q::MoteurAcademiePharmacie);
}
// The global switch is an access control a parent or an administrator locks:
// this complement obeys it like every other.
bool PrefsLing::MoteurGDT() const { return AccesComplementGlobal() && Booleen(Q::MoteurGDT); }

bool PrefsLing::AfficheCarteDansDefinitions() const
{
    // Three conditions have to hold: the display choice of this object, the global access and the
    // access to map engines. After MetsAfficheCarteDansDefinitions(true) the answer can thus still
    // be false.
    return afficheCarte && AccesComplementGlobal() && Booleen(Q::AccesMoteurCartes);
}

bool PrefsLing::AfficheVignetteVisuelDansDefinition() const
{
    // The object's own conditions come first, so the shared visual data is not consulted when they
    // already decide. On an iPad or iPhone the answer is false whatever the display choice.
    if (!afficheVignetteVisuel || EstPlateformeMobile(plateforme))
        return false;
    visuel::DonneesVisuelFormatQuorvel const *donnees = visuel::DonneesVisuelFormatQuorvel::PreteInstance();
    // Null means that there is no visual data to show. Otherwise the instance decides from these
    // same preferences; it is borrowed, and not released here.
    return donnees != nullptr && donnees->UtilisableAvecPrefs(*this);
}

// ---- Languages ----

bool PrefsLing::LangueEstActive(eLangue langue) const
{
    // The enumerator's value is the bit number and must stay below the width of the mask. With
    // languesActives at 6, the languages of values 1 and 2 are active and that of value 0 is not.
    return (languesActives & (1u << static_cast<int>(langue))) != 0;
}

uint32_t PrefsLing::LanguesActives() const
{
    return languesActives;
}

void PrefsLing::AjouteLanguesActives(uint32_t masque)
{
    // Adds to the set and never removes: with 2 already active, a mask of 4 gives 6, and repeating
    // the call changes nothing.
    languesActives |= masque;
}

bool PrefsLing::DonneEstMultilingue() const
{
    // Other active languages play no part: exactly these two must be present, whatever else is in
    // the mask. The default estMultilingue link in LiensEntree.cpp answers with this value.
    return LangueEstActive(eLangue::Francais) && LangueEstActive(eLangue::Anglais);
}

uint32_t PrefsLing::LanguesActivesVigimel() const
{
    int const stocke = Entier(Q::LanguesTraiteesVigimel);
    // A stored 0 is expanded to the mask of both languages, and any other value is already a mask.
    // As an absent setting reads as 0, it also means both.
    return stocke == kVigimelDeuxLangues ? kMasqueFrancaisAnglais : static_cast<uint32_t>(stocke);
}

void PrefsLing::MetsLanguesActivesVigimel(uint32_t masque)
{
    // The reverse of the reading above: the mask of both languages is written as 0 and any other
    // as it is, so a non-zero mask comes back unchanged from LanguesActivesVigimel.
    Mets(Q::LanguesTraiteesVigimel, masque == kMasqueFrancaisAnglais ? kVigimelDeuxLangues : static_cast<int>(masque));
}

// ---- Modes and profiles ----

void PrefsLing::MetsAnalyseurMonofil(bool monofil)
{
    analyseurMonofil = monofil;
    // The member is set first, so AnalyseurMonofil answers correctly even without external
    // services. When there are none, nobody is notified, and services installed later do not learn
    // the value from this call.
    if (libparlance::ServicesExternes *services = libparlance::DonneServicesExternes())
        services->MetsAnalyseurMonofil(monofil);
}

bool PrefsLing::AnalyseurMonofil() const
{
    return analyseurMonofil;
}


void PrefsLing::MetsPrefsConseillees(typPlateforme p)
{
    // The platform is recorded for every value, but only the two mobile ones adjust other
    // preferences. It also takes part in the thumbnail decision of
    // AfficheVignetteVisuelDansDefinition.
    plateforme = p;
    if (p == typPlateformeIPad) {
        affichePatrimoinesMondiaux = true;
        modeRechercheRapideMobile = false;
    } else if (p == typPlateformeIPhone) {
        // The heritage display is left alone in this branch: after a call for iPad and then one
        // for iPhone, affichePatrimoinesMondiaux is still true, while the quick search mode has
        // gone from false to true.
        modeRechercheRapideMobile = true;
    }
}


// ---- The catalogue's operations, called as they are ----

void PrefsLing::VerifieReglagesApresChargementInitial() { DonneReglagesLing().VerifieReglagesApresChargementInitial(); }
void PrefsLing::MetsMoteursDeRechercheMonolingues(std::map<UniChaine, bool> &moteurs)
{
    // The caller's own map is passed by non-const reference, so the catalogue can modify it.
    DonneReglagesLing().MetsMoteursDeRechercheMonolingues(moteurs);
}
UniChaine PrefsLing::DonneSymboleDeviseSelonRegion() const { return DonneReglagesLing().DonneSymboleDeviseSelonRegion(); }
// Both overloads have the same body, but this one reaches the catalogue through the non-const
// DonneReglagesLing and the next through the const one, so each calls the catalogue with its own
// constness.
UniChaine PrefsLing::DonneRegionPourRA(eLangue langue) { return DonneReglagesLing().DonneRegionPourRA(langue); }
UniChaine PrefsLing::DonneRegionPourRA(eLangue langue) const { return DonneReglagesLing().DonneRegionPourRA(langue); }
UniChaine PrefsLing::DonneRegionPourSyntheseVocale(eLangue langue)
{
    return DonneReglagesLing().DonneRegionPourSyntheseVocale(langue);
}
UniChaine PrefsLing::DonneRegionPourSyntheseVocale(eLangue langue) const
{
    return DonneReglagesLing().DonneRegionPourSyntheseVocale(langue);
}
eAccentPrononciation PrefsLing::DonneAccentPrononciationSelonLangue(eLangue langue) const
{
    return DonneReglagesLing().DonneAccentPrononciationSelonLangue(langue);
}
void PrefsLing::MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent)
{
    DonneReglagesLing().MetsAccentPrononciationSelonLangue(langue, accent);
}
eAccentPrononciation PrefsLing::BasculeAccentPrononciationSelonLangue(eLangue langue)
{
    return DonneReglagesLing().BasculeAccentPrononciationSelonLangue(langue);
}
bool PrefsLing::ExclusTexteReprisCourriel() const { return DonneReglagesLing().ExclusTexteReprisCourriel(); }
eLangueAffichage PrefsLing::LangueDAffichageInterface() const
{
    return DonneReglagesLing().LangueDAffichageInterface();
}

// ---- The object's own values ----

bool PrefsLing::DesactiveModuleVisuelQuorvel() const { return moduleVisuelDesactive; }
// From here on the values are members: their writers take effect without any catalogue node and
// leave the stored settings alone. The permission set here is distinct from the switch read by
// DesactiveModuleVisuelQuorvel, so setting one does not alter the other.
void PrefsLing::MetsPermetModuleVisuelQuorvel(bool v) { moduleVisuelPermis = v; }
void PrefsLing::MetsCheminModuleVisuel(UniChaine const &v) { cheminModuleVisuel = v; }
bool PrefsLing::DonneCacherPrononciation() const { return cacherPrononciation; }
void PrefsLing::MetsCacherPrononciation(bool v) { cacherPrononciation = v; }
// The value is kept in the member cheminModuleTeX, whose name differs from that of the setter.
void PrefsLing::MetsCheminModuleZovizezIze(UniChaine const &v) { cheminModuleTeX = v; }
bool PrefsLing::DicoPersoPresent() const { return dicoPersoPresent; }
// The permissions to add to a list and to create one are four independent flags: granting creation
// does not grant addition, and no reader here combines them.
bool PrefsLing::OnPermetAjoutDicoAlerte() const { return permetAjoutDicoAlerte; }
void PrefsLing::MetsPermetAjoutDicoAlerte(bool v) { permetAjoutDicoAlerte = v; }
bool PrefsLing::OnPermetAjoutDicoPers() const { return permetAjoutDicoPers; }
void PrefsLing::MetsPermetAjoutDicoPers(bool v) { permetAjoutDicoPers = v; }
bool PrefsLing::OnPermetCreationEtAjoutDeDicoAlerte() const { return permetCreationEtAjoutDeDicoAlerte; }
void PrefsLing::MetsPermetCreationEtAjoutDeDicoAlerte(bool v) { permetCreationEtAjoutDeDicoAlerte = v; }
bool PrefsLing::OnPermetCreationEtAjoutDeDicoPerso() const { return permetCreationEtAjoutDeDicoPerso; }
void PrefsLing::MetsPermetCreationEtAjoutDeDicoPerso(bool v) { permetCreationEtAjoutDeDicoPerso = v; }
void PrefsLing::MetsCheminsGlossaires(std::vector<UniChemin> const &v) { cheminsGlossaires = v; }
// Returned by value: changing the result leaves the preferences as they were, and a change has to
// go back through MetsDicosPersoReseau.
std::vector<InfoDicoReseau> PrefsLing::DonneDicosPersoReseau() const { return dicosPersoReseau; }
std::vector<InfoDicoReseau> PrefsLing::DonneDicosAlerteReseau() const { return dicosAlerteReseau; }
// Replaces the whole list; entries missing from v are dropped, and an empty vector clears it.
void PrefsLing::MetsDicosPersoReseau(std::vector<InfoDicoReseau> const &v) { dicosPersoReseau = v; }
void PrefsLing::MetsDicosAlerteReseau(std::vector<InfoDicoReseau> const &v) { dicosAlerteReseau = v; }
void PrefsLing::MetsCheminDossierDicoPersoDefautReseau(UniChaine const &v) { cheminDossierDicoPersoDefautReseau = v; }
void PrefsLing::MetsCheminFichPers(UniChaine const &v) { cheminFichPers = v; }
// Depends on this flag alone, unlike the map display, which also requires the search-complement
// switches.
bool PrefsLing::AfficheCoordonneesDansDefinitions() const { return afficheCoordonnees; }
void PrefsLing::MetsAfficheCoordonneesDansDefinitions(bool v) { afficheCoordonnees = v; }
void PrefsLing::MetsAfficheCarteDansDefinitions(bool v) { afficheCarte = v; }
bool PrefsLing::AfficheLocutionFautive() const { return afficheLocutionFautive; }
void PrefsLing::MetsAfficheLocutionFautive(bool v) { afficheLocutionFautive = v; }
// Stores only the user-side choice; AfficheVignetteVisuelDansDefinition still applies the platform
// and visual-data conditions.
void PrefsLing::MetsAfficheVignetteVisuelDansDefinition(bool v) { afficheVignetteVisuel = v; }
bool PrefsLing::AffichePatrimoinesMondiaux() const { return affichePatrimoinesMondiaux; }
void PrefsLing::MetsAffichePatrimoinesMondiaux(bool v) { affichePatrimoinesMondiaux = v; }
bool PrefsLing::ModeRechercheRapideMobile() const { return modeRechercheRapideMobile; }
void PrefsLing::MetsModeRechercheRapideMobile(bool v) { modeRechercheRapideMobile = v; }
typAffichagePolice PrefsLing::DonneAffichagePolice() const { return affichagePolice; }
void PrefsLing::MetsAffichagePolice(typAffichagePolice v) { affichagePolice = v; }
typPoliceAffichage PrefsLing::DonnePoliceDictionnaires() const { return policeDictionnaires; }
// Name and size are replaced together, so a caller changing one must pass the current value of the
// other. The size is not checked.
void PrefsLing::MetsPoliceDictionnaires(UniChaine const &nom, int taille) { policeDictionnaires = {nom, taille}; }
typPoliceAffichage PrefsLing::DonnePoliceGuides() const { return policeGuides; }
void PrefsLing::MetsPoliceGuides(UniChaine const &nom, int taille) { policeGuides = {nom, taille}; }
typPlateforme PrefsLing::DonnePlateforme() const { return plateforme; }
// Changes the platform without applying the recommended preferences, which MetsPrefsConseillees
// does in addition.
void PrefsLing::MetsPlateforme(typPlateforme v) { plateforme = v; }
bool PrefsLing::DonnePermetAccesPrononciation() const { return permetAccesPrononciation; }
// Separate from cacherPrononciation: InitReglages resets that one but leaves this permission as
// last set.
void PrefsLing::MetsPermetAccesPrononciation(bool v) { permetAccesPrononciation = v; }
