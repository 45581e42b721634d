/*
 * Holds the part of the preferences store that does not depend on how values are kept. Reads and
 * writes go either to the engine preferences of the personal context or to the settings catalogue,
 * while saving is left to the virtual SauvegardeSection and Ecris of the concrete store. The
 * catalogue, the set controller and the engine preferences can each be absent, so they are tested
 * before use. Applying a settings set follows a strict order: copy the catalogue, load the set,
 * save the sections, compare with the copy, then announce. Window states pass through adapter
 * trees that point straight into the members of this object.
 */
#include "Quorvel/preferences/Prefs.h"

#include <QString>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/application-core/DossiersQuorvel.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

// The constructor leaves this pointer alone, so building a store does not publish it; the
// destructor withdraws it.
Prefs *Prefs::instancePrefs = nullptr;

namespace {

// ChargePartiePrefs compares the names of the two window sections with its argument; the others
// are only handed to SauvegardeSection.
UniChaine const kSectionPrefsReglages(u"reglages");
UniChaine const kSectionPrefsReglagesEN(u"reglagesEN");
UniChaine const kSectionPrefsPreferences(u"preferences");
UniChaine const kSectionPrefsDicoPerso(u"dicoPerso");
UniChaine const kSectionPrefsBibliotheque(u"bibliotheque");
UniChaine const kSectionPrefsGuides(u"guides");

// Gives null while there is no catalogue, so the result has to be tested before it is used.
Reglage *ReglagePrefs(IdReglage id)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    return catalogue == nullptr ? nullptr : catalogue->DonneReglageQuorvel(id);
}

// A setting that cannot be reached reads as false; a synchronisation switch thus appears off until
// the catalogue exists.
bool BooleenPrefs(IdReglage id)
{
    Reglage const *reglage = ReglagePrefs(id);
    return reglage != nullptr && reglage->ValeurBooleen();
}

// Changes the value in memory only, and drops it when the setting cannot be reached. Saving the
// section and telling subscribers stay with the caller, as BasculeMasquerDetectionsIgnorees does.
void MetsBooleenPrefs(IdReglage id, bool valeur)
{
    if (Reglage *reglage = ReglagePrefs(id))
        reglage->MetsValeur(valeur);
}

// Copies the strings themselves, so the result stays usable after the history is emptied. An
// element that is null or not a UniChaine is skipped, which can make the result shorter than the
// list.
std::vector<UniChaine> CopieHistoriquePrefs(nbk::ListeTDePtr const &liste)
{
    std::vector<UniChaine> copie;
    for (uint64_t i = 0; i < liste.Taille(); ++i)
        if (auto const *etat = dynamic_cast<UniChaine const *>(liste[i]))
            copie.push_back(*etat);
    return copie;
}

// The list to load: the entries outside the cloud's local folder, then the
// organisation list.
UniChaine ListeAChargerPrefs(UniChaine const &liste, UniChaine const &organisation)
{
    QString const nuvaris = QString(DonneDossierNuvaris());
    QString resultat;
    for (DicoPrefUtilisateur const &dico : DicoPrefUtilisateur::DonneDicosPrefUtilisateur(liste)) {
        // The test on the empty folder is needed because every string starts with the empty
        // string: without it, having no cloud folder would exclude all the entries. With the
        // folder "C:/N", an entry at "C:/N/a" is left out and one at "D:/b" is kept.
        if (!nuvaris.isEmpty() && QString(dico.chemin).startsWith(nuvaris))
            continue;
        resultat += QString(dico.DonneChaineSerialisay());
    }
    // The organisation list is appended as it stands, without the folder test, and comes after the
    // user's entries, which keep their order.
    resultat += QString(organisation);
    return UniChaine(resultat);
}

} // namespace

Prefs::PrefsBibliotheque::PrefsBibliotheque() : mot(u"Quorvel") {}
// The list holds pointers to strings this structure owns, so they are freed here. The structure
// cannot be copied, otherwise two of them would free the same strings.
Prefs::PrefsBibliotheque::~PrefsBibliotheque() { histEtats.VideEtTueObjets(); }
Prefs::PrefsGuides::PrefsGuides() = default;
Prefs::PrefsGuides::~PrefsGuides() { histEtats.VideEtTueObjets(); }

namespace {

// The documents' managers write their lists into the store that is open when
// they ask, whichever it is by then.
class ReglagesListesDePrefs final : public IReglagesListesDocuments {
public:
    void MetsChainesDicosAlerte(UniChaine const &liste, UniChaine const &organisation,
                                UniChaine const &aCharger) override
    {
        if (Prefs *prefs = Prefs::Instance())
            prefs->MetsChainesDicosAlerte(liste, organisation, aCharger);
    }
    void MetsChainesDicosPerso(UniChaine const &liste, UniChaine const &organisation,
                               UniChaine const &aCharger) override
    {
        if (Prefs *prefs = Prefs::Instance())
            prefs->MetsChainesDicosPerso(liste, organisation, aCharger);
    }
    std::vector<UniChemin> DonneGlossaires() override
    {
        Prefs *prefs = Prefs::Instance();
        return prefs != nullptr ? prefs->DonneGlossaires() : std::vector<UniChemin>{};
    }
    bool EstSynchroDicosPersoActive() override
    {
        Prefs *prefs = Prefs::Instance();
        return prefs != nullptr && prefs->EstSynchroDicosPersoActive();
    }
    bool EstSynchroCreationAjoutActive() override
    {
        Prefs *prefs = Prefs::Instance();
        return prefs != nullptr && prefs->EstSynchroDicosPersoCreationAjoutActive();
    }
    bool SynchroniseDocumentsActuels() override
    {
        // This flag is read from the catalogue itself, so unlike the other answers of this class
        // it needs a catalogue rather than a published store.
        ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
        return reglages != nullptr && reglages->synchroniseDocumentsActuels;
    }
    bool EstReparationDicosFaite() override
    {
        Prefs *prefs = Prefs::Instance();
        return prefs != nullptr && prefs->EstReparationDicosFaite();
    }
    void MetsReparationDicosFaite(bool faite) override
    {
        if (Prefs *prefs = Prefs::Instance())
            prefs->MetsReparationDicosFaite(faite);
    }
};

// The static object has no state and each of its methods looks up what it needs, so a single one
// serves whichever store is published. While there is none, null is returned instead of an object
// that could only give default answers.
IReglagesListesDocuments *SourceReglagesListes()
{
    static ReglagesListesDePrefs listes;
    return Prefs::Instance() != nullptr ? &listes : nullptr;
}

} // namespace

Prefs::Prefs(ContextePerso *contexte) : PreferencesQuorvelMultiProjets(contexte, false)
{
    // The function is registered rather than its result, because at this point the new store is
    // not published yet and the result could be null.
    MetsSourceReglagesListesDocuments(&SourceReglagesListes);
}

Prefs::~Prefs()
{
    // The test keeps a store published in the meantime from being withdrawn when another one is
    // destroyed.
    if (instancePrefs == this)
        instancePrefs = nullptr;
}

Prefs *Prefs::Instance() { return instancePrefs; }

void Prefs::AppliquePreferencesMoteur()
{
    // The base runs first so that the rights and window defaults set below have the last word.
    PreferencesQuorvelMultiProjets::AppliquePreferencesMoteur();
    if (PrefsLingPub *prefs = DonnePrefsPerso()) {
        prefs->MetsPermetCreationEtAjoutDeDicoPerso(true);
        prefs->MetsPermetAjoutDicoAlerte(true);
        prefs->MetsPermetAjoutDicoPers(true);
    }
    bibliotheque.mot = UniChaine(u"Quorvel");
    bibliotheque.tailleListeHistorique = 50;
    bibliotheque.ouvrage = 0;
    guides.estSurRecherche = false;
    guides.langueDernierArticle = static_cast<int32_t>(DonneLocaleApplication().Langue());
    // Assigning to an entry of the map keeps its address, so the guides adapter, if it is already
    // built, still points to valid pairs.
    guides.articles[1] = {0, 0};
    guides.articles[2] = {0, 0};
}

void Prefs::ActualisePreferences()
{
    MigreEmplacementDicoPerso();
    adaptateurs->Lis();
    adaptateurs2->Lis();
    ChargePreferences(UniChaine());
    PrefsLingPub *prefs = DonnePrefsPerso();
    if (prefs == nullptr)
        return;
    // Both rights start as granted, so having no network configuration restricts nothing.
    bool cdp = true;
    bool cda = true;
    if (ReseauIniQuorvel *reseau = ReseauIniQuorvel::Instance(false)) {
        // A missing directive counts as permission; only a directive whose state does not permit
        // withdraws the right. If creating personal dictionaries is refused and nothing is said
        // about alert dictionaries, cdp becomes false and cda stays true.
        auto const permis = [](ReseauIni::eEtat etat) {
            return etat == ReseauIni::eEtatAucuneDirective || ReseauIni::EtatPermis(etat);
        };
        cdp = permis(reseau->DonnePreference(ReseauIniQuorvel::eCreationDicosPerso));
        cda = permis(reseau->DonnePreference(ReseauIniQuorvel::eCreationDicosAlerte));
    }
    // Set after the loading, so that the network's decision replaces the personal-dictionary right
    // that AppliquePreferencesMoteur grants unconditionally.
    prefs->MetsPermetCreationEtAjoutDeDicoPerso(cdp);
    prefs->MetsPermetCreationEtAjoutDeDicoAlerte(cda);
}

void Prefs::ChargePartiePrefs(UniChaine const &section)
{
    // The access values go to the engine whatever the section is; only the window states at the
    // end depend on it. The "DonneXxxImpose" calls are virtual, so the concrete store decides
    // between an imposed value and the current one.
    if (PrefsLingPub *prefs = DonnePrefsPerso()) {
        prefs->MetsNiveauFiltrage(static_cast<typNiveauFiltrage>(DonneFiltrageContenuDicosImpose() ? 1 : 0));
        prefs->MetsFiltrerContenuAdulteWikipedia(DonneFiltrerContenuAdulteWikipediaImpose());
        prefs->MetsAccesWikipedia(DonneAccesWikipediaImpose());
        prefs->MetsAccesComplementGlobal(DonneAccesComplementGlobalImpose());
        prefs->MetsAccesRechercheWeb(DonneAccesRechercheWebImpose());
        prefs->MetsMoteurRechercheExterne(
            static_cast<ReglagesLing::eMoteurRechercheExterne>(DonneMoteurRechercheExterneImpose()));
        prefs->MetsAccesMoteurCartes(DonneAccesMoteurCartesImpose());
        prefs->MetsMoteurGDT(DonneMoteurGDTImpose());
        prefs->MetsMoteurTermium(DonneMoteurTermiumImpose());
        prefs->MetsMoteurGoogleNgrams(DonneMoteurGoogleNgramsImpose());
        prefs->MetsMoteurGoogleTrends(DonneMoteurGoogleTrendsImpose());
        prefs->MetsMoteurUNTerm(DonneMoteurUNTermImpose());
        prefs->MetsMoteurAcademieMedecine(DonneMoteurAcademieMedecineImpose());
        prefs->MetsMoteurAcademiePharmacie(DonneMoteurAcademiePharmacieImpose());
        // With nothing imposed the user's own complements stay: an empty list
        // would switch them all off at every load.
        std::vector<UniChaine> imposee = DonneListeImposee();
        nbk::ListeT<UniChaine> complements;
        ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
        ReglagesLing *ling = catalogue == nullptr ? nullptr : catalogue->DonneReglagesLing();
        // An imposed list replaces the user's complements, it is not merged with them. With A and
        // B imposed the engine receives A and B, even if the user chose C; with nothing imposed it
        // receives C.
        if (!imposee.empty()) {
            for (UniChaine const &c : imposee)
                complements.Ajoute(c);
        } else if (ling != nullptr && ling->ComplementsUtilisateur() != nullptr) {
            complements = ling->ComplementsUtilisateur()->ValeurListeDeChaines();
        }
        prefs->MetsComplementsUtilisateur(complements);
        prefs->MetsDesactiverAudioDico(DonneDesactiverAudioDicoImpose());
        prefs->MetsDesactiverReformulation(DonneDesactiverReformulationImpose());
    }
    // The empty section stands for all of them and reads both windows, "guides" reads only the
    // guides, and a name such as "reglages" reads neither.
    if (section.EstVide() || section == kSectionPrefsBibliotheque)
        LisAdaptateur(DonneAdaptateurBibliotheque());
    if (section.EstVide() || section == kSectionPrefsGuides)
        LisAdaptateur(DonneAdaptateurGuides());
}

UniChaine Prefs::DonneNomPoliceStandard() { return DonneNomPolice(0); }
int Prefs::DonneTaillePoliceDefaut() { return 12; }
// The argument is ignored: this default gives black, all three components being zero, for both
// cases.
Prefs::sCouleurPrefs Prefs::DonneCouleur(bool) { return {}; }

// ---- Engine preferences ----

#define QUORVEL_PREFS_MOTEUR(expression) \
    (DonnePrefsPerso() != nullptr ? (DonnePrefsPerso()->expression) : decltype(DonnePrefsPerso()->expression)())

// The usual shape of the setters below: change the engine value if there is an engine, then save
// the section. The change must come first, because saving takes the values as they are at that
// moment. Nothing reaches the disk here until Ecris is called.
void Prefs::MetsAffichePhonetiqueDefs(bool affiche)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsAffichePhonetiqueDefs(affiche);
    SauvegardeSection(kSectionPrefsReglages);
}

// The toggle is computed here, not by the engine: 2 becomes 1 and any other value becomes 2. This
// covers 0, which DonneAlphabetPhonetique gives when there are no engine preferences. The value
// returned is the computed one, even if no engine received it.
typAlphabetPhonetique Prefs::BasculeAlphabetPhonetique()
{
    typAlphabetPhonetique const nouveau =
        static_cast<typAlphabetPhonetique>(static_cast<int32_t>(DonneAlphabetPhonetique()) == 2 ? 1 : 2);
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsAlphabetPhonetique(nouveau);
    SauvegardeSection(kSectionPrefsReglages);
    return nouveau;
}

void Prefs::MetsAlphabetPhonetique(typAlphabetPhonetique alphabet)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsAlphabetPhonetique(alphabet);
    SauvegardeSection(kSectionPrefsReglages);
}

// Without engine preferences the macro gives the zero value of the call's return type: false for a
// bool, the enumerator of value 0 for an enumeration. The call inside decltype is not evaluated,
// so a toggle passed to the macro runs once.
typAlphabetPhonetique Prefs::DonneAlphabetPhonetique() { return QUORVEL_PREFS_MOTEUR(DonneAlphabetPhonetique()); }

bool Prefs::BasculerAfficheTraductionsDefs()
{
    // The result is kept in a variable because the section has to be saved between the toggle and
    // the return.
    bool const v = QUORVEL_PREFS_MOTEUR(BasculerAfficheTraductionsDefs());
    SauvegardeSection(kSectionPrefsReglages);
    return v;
}

bool Prefs::BasculerAfficheTraductionsCooc()
{
    bool const v = QUORVEL_PREFS_MOTEUR(BasculerAfficheTraductionsCooc());
    SauvegardeSection(kSectionPrefsReglages);
    return v;
}

bool Prefs::DonneAfficheTraductionsDefs() { return QUORVEL_PREFS_MOTEUR(DonneAfficheTraductionsDefs()); }
bool Prefs::DonneAfficheTraductionsCooc() { return QUORVEL_PREFS_MOTEUR(DonneAfficheTraductionsCooc()); }
bool Prefs::DonneAfficheDefsDesLocutions() { return QUORVEL_PREFS_MOTEUR(DonneAfficheDefsDesLocutions()); }

void Prefs::MetsAfficheDefsDesLocutions(bool affiche)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsAfficheDefsDesLocutions(affiche);
    SauvegardeSection(kSectionPrefsReglages);
}

bool Prefs::SurlignePrepositions() { return QUORVEL_PREFS_MOTEUR(SurlignePrepositions()); }

void Prefs::MetsSurlignePrepositions(bool surligne)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsSurlignePrepositions(surligne);
    // Saved with "preferences", like the extra examples and the syllable division, whereas the
    // phonetic and translation displays go with "reglages".
    SauvegardeSection(kSectionPrefsPreferences);
}

bool Prefs::DonneAfficheExemplesSupplementaires() { return QUORVEL_PREFS_MOTEUR(DonneAfficheExemplesSupplementaires()); }

bool Prefs::BasculeAfficheExemplesSupplementaires()
{
    bool const v = QUORVEL_PREFS_MOTEUR(BasculeAfficheExemplesSupplementaires());
    SauvegardeSection(kSectionPrefsPreferences);
    return v;
}

bool Prefs::BasculerAffichePhonetiqueDefs()
{
    bool const v = QUORVEL_PREFS_MOTEUR(BasculerAffichePhonetiqueDefs());
    SauvegardeSection(kSectionPrefsReglages);
    return v;
}

bool Prefs::DonneAffichePhonetiqueDefs() { return QUORVEL_PREFS_MOTEUR(DonneAffichePhonetiqueDefs()); }

eAccentPrononciation Prefs::BasculeAccentPrononciationSelonLangue(eLangue langue)
{
    eAccentPrononciation const v = QUORVEL_PREFS_MOTEUR(BasculeAccentPrononciationSelonLangue(langue));
    SauvegardeSection(kSectionPrefsReglages);
    return v;
}

void Prefs::MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsAccentPrononciationSelonLangue(langue, accent);
    SauvegardeSection(kSectionPrefsReglages);
    SauvegardeSection(kSectionPrefsReglagesEN);
}

bool Prefs::DonneSujetConjugEstMasculin() { return QUORVEL_PREFS_MOTEUR(DonneSujetConjugEstMasculin()); }

void Prefs::MetsSujetConjugEstMasculin(bool masculin)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsSujetConjugEstMasculin(masculin);
    SauvegardeSection(kSectionPrefsReglages);
}

bool Prefs::AfficheDecoupageSyll() { return QUORVEL_PREFS_MOTEUR(AfficheDecoupageSyll()); }

void Prefs::MetsAfficheDecoupageSyll(bool affiche)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsAfficheDecoupageSyll(affiche);
    SauvegardeSection(kSectionPrefsPreferences);
}

bool Prefs::OnPermetAjoutDicoAlerte() { return QUORVEL_PREFS_MOTEUR(OnPermetAjoutDicoAlerte()); }
bool Prefs::OnPermetAjoutDicoPers() { return QUORVEL_PREFS_MOTEUR(OnPermetAjoutDicoPers()); }

#undef QUORVEL_PREFS_MOTEUR

// Changes the engine value only, as does the next setter: no section is saved, so a caller that
// wants the choice kept must save it.
void Prefs::MetsMoteurAcademieMedecine(bool actif)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsMoteurAcademieMedecine(actif);
}

void Prefs::MetsMoteurAcademiePharmacie(bool actif)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsMoteurAcademiePharmacie(actif);
}

void Prefs::MetsReglRapideAlertes(bool actif)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsReglRapideAlertes(actif);
    SauvegardeSection(kSectionPrefsReglages);
    // Announced after the change and the save, so that a subscriber rereading the value finds the
    // new one. The notice carries no datum; the subscriber has to ask for the value.
    PreviensAbonnes(kAvisReglRapideAlertes, nullptr);
}

void Prefs::MetsReglagesLingJSON(UniChaine const &json)
{
    if (PrefsLingPub *p = DonnePrefsPerso())
        p->MetsReglagesLingJSON(UniChaine(json));
}

bool Prefs::DonneMasquerApercusRecherche() { return BooleenPrefs(ReglagesQuorvel::kIdMasquerApercusRecherche); }
void Prefs::MetsMasquerApercusRecherche(bool masquer)
{
    MetsBooleenPrefs(ReglagesQuorvel::kIdMasquerApercusRecherche, masquer);
}
void Prefs::OublieReponsesDialogues() {}

// ---- Window states ----

Adaptateur1 &Prefs::DonneAdaptateurBibliotheque()
{
    // The tree is built once and keeps the addresses of the fields of bibliotheque, so reading it
    // fills the window state directly. The adapters are declared after the two state structures in
    // the class and are therefore destroyed before the fields they point to; keep that order.
    if (adaptateurBibliotheque)
        return *adaptateurBibliotheque;
    auto racine = std::make_unique<Adaptateur1>();
    // The names given to the adapters identify the stored values: renaming one would cut it off
    // from what was stored under the old name.
    auto *conteneur = new Adaptateur1(UniChaine(u"bibliotheque"));
    PrefsBibliotheque &b = bibliotheque;
    conteneur->AjouteElement(new Adaptateur1(u"mot", &b.mot, eTypeUniChaine, 0, 0));
    conteneur->AjouteElement(new Adaptateur1(u"langueActives", &b.langueActives, eTypeEntier, 4, 0));
    conteneur->AjouteElement(new Adaptateur1(u"ouvrage", &b.ouvrage, eTypeEntier, 4, 0));
    conteneur->AjouteElement(new Adaptateur1(u"tailleListeHistorique", &b.tailleListeHistorique, eTypeEntier, 4, 0));
    // The inner adapter has neither name nor address: it describes the elements of the list, which
    // are strings, not a field of its own.
    conteneur->AjouteElement(
        new Adaptateur1(u"histEtats", &b.histEtats, new Adaptateur1(u"", nullptr, eTypeUniChaine, 0, 0)));
    conteneur->AjouteElement(new Adaptateur1(u"histFleches", &b.histFleches, eTypeVecteurEntiers, 0, 0));
    conteneur->AjouteElement(new Adaptateur1(u"languesImportees", &b.languesImportees, eTypeEntier, 4, 0));
    racine->AjouteElement(conteneur);
    adaptateurBibliotheque = std::move(racine);
    return *adaptateurBibliotheque;
}

Adaptateur1 &Prefs::DonneAdaptateurGuides()
{
    if (adaptateurGuides)
        return *adaptateurGuides;
    auto racine = std::make_unique<Adaptateur1>();
    auto *conteneur = new Adaptateur1(UniChaine(u"guides"));
    PrefsGuides &g = guides;
    // The index operator creates a missing pair, so both references are always valid here. A
    // std::map does not move its entries, so the addresses given to the adapters hold as long as
    // entries 1 and 2 are not erased; change their contents, never remove them.
    std::pair<int32_t, int32_t> &fr = g.articles[1];
    std::pair<int32_t, int32_t> &en = g.articles[2];
    conteneur->AjouteElement(new Adaptateur1(u"estSurRecherche", &g.estSurRecherche, eTypeBooleen, 1, 0));
    conteneur->AjouteElement(new Adaptateur1(u"mot", &g.mot, eTypeUniChaine, 0, 0));
    // Each pair is stored flat under two names. If the entry for French is {2, 15},
    // langueDeLArticleFR is 2 and numeroDeLArticleFR is 15.
    conteneur->AjouteElement(new Adaptateur1(u"langueDeLArticleFR", &fr.first, eTypeEntier, 4, 0));
    conteneur->AjouteElement(new Adaptateur1(u"numeroDeLArticleFR", &fr.second, eTypeEntier, 4, 0));
    conteneur->AjouteElement(new Adaptateur1(u"langueDeLArticleEN", &en.first, eTypeEntier, 4, 0));
    conteneur->AjouteElement(new Adaptateur1(u"numeroDeLArticleEN", &en.second, eTypeEntier, 4, 0));
    conteneur->AjouteElement(new Adaptateur1(u"langueDernierArticle", &g.langueDernierArticle, eTypeEntier, 4, 0));
    conteneur->AjouteElement(
        new Adaptateur1(u"histEtats", &g.histEtats, new Adaptateur1(u"", nullptr, eTypeUniChaine, 0, 0)));
    conteneur->AjouteElement(new Adaptateur1(u"histFleches", &g.histFleches, eTypeVecteurEntiers, 0, 0));
    conteneur->AjouteElement(new Adaptateur1(u"languesImportees", &g.languesImportees, eTypeEntier, 4, 0));
    racine->AjouteElement(conteneur);
    adaptateurGuides = std::move(racine);
    return *adaptateurGuides;
}

std::vector<UniChaine> Prefs::DonneHistoriqueBibliotheque() const { return CopieHistoriquePrefs(bibliotheque.histEtats); }
std::vector<UniChaine> Prefs::DonneHistoriqueGuides() const { return CopieHistoriquePrefs(guides.histEtats); }

// ---- Dictionaries, menu, synchronisation ----

void Prefs::InitialiseInfoMenu()
{
    // The active languages are passed before Initialise, which also runs when there are no engine
    // preferences to take them from.
    if (PrefsLingPub *p = DonnePrefsPerso())
        infoMenu.InitialiseBitLangue(p->LanguesActives());
    infoMenu.Initialise();
}

void Prefs::PrepareDicosACharger()
{
    // Recomputes both lists to load from the full lists, which are left untouched, so an entry
    // excluded because of its folder is not lost to the user. Whatever was in the lists to load
    // before is replaced, so calling this again does not pile entries up.
    if (PrefsLingPub *p = DonnePrefsPerso()) {
        p->MetsChaineDicoPersoAChargerSerialisay(
            ListeAChargerPrefs(p->DonneChaineDicoPersoSerialisay(), p->DonneChaineDicoPersoOrganisationSerialisay()));
        p->MetsChaineDicoAlerteAChargerSerialisay(
            ListeAChargerPrefs(p->DonneChaineDicoAlerteSerialisay(), p->DonneChaineDicoAlerteOrganisationSerialisay()));
    }
    SauvegardeSection(kSectionPrefsDicoPerso);
    // The argument false asks for a real write, so the new lists reach the stores at once.
    Ecris(false);
}

void Prefs::MetsDicosAlerte(UniChaine const &liste, UniChaine const &organisation, UniChaine const &aCharger)
{
    PrefsLingPub *p = DonnePrefsPerso();
    if (p == nullptr)
        return;
    // Must be computed before the three setters, which overwrite the values it compares with.
    bool const change = p->DonneChaineDicoAlerteSerialisay() != liste ||
                        p->DonneChaineDicoAlerteOrganisationSerialisay() != organisation ||
                        p->DonneChaineDicoAlerteAChargerSerialisay() != aCharger;
    p->MetsChaineDicoAlerteSerialisay(liste);
    p->MetsChaineDicoAlerteOrganisationSerialisay(organisation);
    p->MetsChaineDicoAlerteAChargerSerialisay(aCharger);
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    // Only the write is skipped when nothing changed; the engine has received the three texts in
    // any case.
    if (!change || catalogue == nullptr || catalogue->DonneReglagesLinguistiques() == nullptr)
        return;
    ReglagesLinguistiques const &ling = *catalogue->DonneReglagesLinguistiques();
    // One difference is enough to write all three texts, which keeps the stored trio consistent.
    // The values are read back from the catalogue's settings, not taken from the arguments, hence
    // after the setters; a setting that is null is passed over.
    for (Reglage const *r : {ling.ReglageDicoAlerteSerialisay(), ling.ReglageDicoAlerteOrganisationSerialisay(),
                             ling.ReglageDicoAlerteAChargerSerialisay()})
        if (r != nullptr)
            adaptateurs2->EcrisUneValeurEnModeAdaptateur(r->DonneCle(u'/'), QString(r->ValeurChaine()));
}

// Follows the same steps as MetsDicosAlerte with the three personal-dictionary texts, so a change
// of logic in one has to be carried into the other. Called twice with the same texts, it writes
// nothing the second time.
void Prefs::MetsDicosPerso(UniChaine const &liste, UniChaine const &organisation, UniChaine const &aCharger)
{
    PrefsLingPub *p = DonnePrefsPerso();
    if (p == nullptr)
        return;
    bool const change = p->DonneChaineDicoPersoSerialisay() != liste ||
                        p->DonneChaineDicoPersoOrganisationSerialisay() != organisation ||
                        p->DonneChaineDicoPersoAChargerSerialisay() != aCharger;
    p->MetsChaineDicoPersoSerialisay(liste);
    p->MetsChaineDicoPersoOrganisationSerialisay(organisation);
    p->MetsChaineDicoPersoAChargerSerialisay(aCharger);
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    if (!change || catalogue == nullptr || catalogue->DonneReglagesLinguistiques() == nullptr)
        return;
    ReglagesLinguistiques const &ling = *catalogue->DonneReglagesLinguistiques();
    for (Reglage const *r : {ling.ReglageDicoPersoSerialisay(), ling.ReglageDicoPersoOrganisationSerialisay(),
                             ling.ReglageDicoPersoAChargerSerialisay()})
        if (r != nullptr)
            adaptateurs2->EcrisUneValeurEnModeAdaptateur(r->DonneCle(u'/'), QString(r->ValeurChaine()));
}

bool Prefs::EstSynchroFavorisActive() { return BooleenPrefs(ReglagesQuorvel::kIdSynchroFavoris); }
bool Prefs::EstSynchroDicosPersoActive() { return BooleenPrefs(ReglagesQuorvel::kIdSynchroDicosPersos); }
bool Prefs::EstSynchroDicosPersoCreationAjoutActive()
{
    return BooleenPrefs(ReglagesQuorvel::kIdSynchroDicosPersosCreationAjout);
}
bool Prefs::EstReparationDicosFaite() { return BooleenPrefs(ReglagesQuorvel::kIdReparationDicosFaite); }
void Prefs::MetsReparationDicosFaite(bool faite) { MetsBooleenPrefs(ReglagesQuorvel::kIdReparationDicosFaite, faite); }
bool Prefs::EstSynchroJeuxDeReglagesActive() { return BooleenPrefs(ReglagesQuorvel::kIdSynchroReglages); }
bool Prefs::EstSynchroAlertesMasqueesActive() { return BooleenPrefs(ReglagesQuorvel::kIdSynchroAlertesMasquees); }
// Like the three synchronisation setters that follow, this changes the setting in memory without
// saving or announcing it.
void Prefs::MetsSynchroFavorisActive(bool actif) { MetsBooleenPrefs(ReglagesQuorvel::kIdSynchroFavoris, actif); }
void Prefs::MetsSynchroDicosPersoActive(bool actif) { MetsBooleenPrefs(ReglagesQuorvel::kIdSynchroDicosPersos, actif); }
void Prefs::MetsSynchroJeuxDeReglagesActive(bool actif) { MetsBooleenPrefs(ReglagesQuorvel::kIdSynchroReglages, actif); }
void Prefs::MetsSynchroAlertesMasqueesActive(bool actif)
{
    MetsBooleenPrefs(ReglagesQuorvel::kIdSynchroAlertesMasquees, actif);
}

void Prefs::BasculeMasquerDetectionsIgnorees()
{
    MetsBooleenPrefs(ReglagesQuorvel::kIdMasquerDetectionsIgnorees,
                     !BooleenPrefs(ReglagesQuorvel::kIdMasquerDetectionsIgnorees));
    SauvegardeSection(kSectionPrefsPreferences);
    // Sent last, once the inverted value is in place and its section saved, because the
    // subscribers must read the new state for themselves.
    PreviensAbonnes(kAvisMasquerDetectionsIgnorees, nullptr);
}

void Prefs::MetsTriFavoris(int tri)
{
    if (Reglage *r = ReglagePrefs(ReglagesQuorvel::kIdTriFavoris))
        r->MetsValeur(tri);
    SauvegardeSection(kSectionPrefsPreferences);
}

void Prefs::MarqueComplementsAcademieProposes()
{
    MetsBooleenPrefs(ReglagesQuorvel::kIdComplementAcademieMedecine, true);
    MetsBooleenPrefs(ReglagesQuorvel::kIdComplementAcademiePharmacie, true);
    SauvegardeSection(kSectionPrefsReglages);
    SauvegardeSection(kSectionPrefsPreferences);
    // Writes at once instead of leaving the two sections to a later Ecris.
    Ecris(false);
}

void Prefs::SauvegardeReglagesEtPreferences()
{
    SauvegardeSection(kSectionPrefsReglages);
    SauvegardeSection(kSectionPrefsReglagesEN);
    SauvegardeSection(kSectionPrefsPreferences);
    Ecris(false);
}

// ---- Changes and settings sets ----

unsigned int Prefs::CalculeChangementsReglages(ReglagesQuorvel const &instantane, bool force)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    // The snapshot is the state before the change and the catalogue the state after it. The result
    // replaces the pending flags instead of adding to them, so flags not yet announced are lost if
    // this is called again before AnnonceChangementReglages.
    drapeauxEnAttente = catalogue == nullptr ? 0 : catalogue->CalculeChgmtReglages(instantane, nullptr);
    // Bit 4 lies inside kMasqueDrapeauxCorrecteurs, so a forced change reaches the correctors even
    // when no setting differs: 0 | 4 gives 4, and 4 & 0x7D07 is 4. It does not refresh the module
    // windows by itself, since 4 & 8 is 0.
    if (force)
        drapeauxEnAttente |= 4u;
    return drapeauxEnAttente;
}

void Prefs::AnnonceChangementReglages()
{
    // Subscribers are told whatever the flags are, even 0, and before the flags are cleared, so
    // they can still read them through DonneDrapeauxEnAttente.
    PreviensAbonnes(kAvisReglagesAppliques, nullptr);
    // Copied after the subscribers ran and before the correctors are called: both tests below then
    // use the same value, even if a corrector's reaction modifies the member. With 12, the
    // correctors are notified (12 & 0x7D07 is 4) and the windows refreshed (12 & 8 is 8).
    unsigned int const drapeaux = drapeauxEnAttente;
    if (Appli *appli = Appli::Instance()) {
        if ((drapeaux & kMasqueDrapeauxCorrecteurs) != 0)
            appli->NotifieCorrecteursChangementReglages(drapeaux);
        if ((drapeaux & kDrapeauRafraichisFenetres) != 0)
            appli->RafraichisFenetresModules();
    }
    // Cleared even without an application object, so that a later announcement does not repeat
    // these flags.
    drapeauxEnAttente = 0;
}

void Prefs::ActiveJeuDeReglages(UniChaine const &identifiant)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    if (catalogue == nullptr || ctrl == nullptr)
        return;
    // This copy must be taken before the set is loaded: it is the only record of the former
    // values, and the comparison at the end depends on it.
    auto const instantane = std::make_unique<ReglagesQuorvel>(*catalogue);
    ctrl->MetsJeuLocalCourant(identifiant == UniChaine(CtrlJeuxDeReglages::kIdentifiantLocal));
    // If the controller has no set for the identifier, no value is loaded, but the saving, the
    // comparison and the announcement still take place.
    if (CtrlJeuxDeReglages::Jeu jeu = ctrl->DonneJeu(identifiant)) {
        if (ReglagesLinguistiques *ling = catalogue->DonneReglagesLinguistiques()) {
            try {
                ling->Deserialise(jeu.get());
            } catch (...) {
                // Values read before the exception stay in the catalogue. The method carries on
                // regardless, so that they are saved and the correctors learn of them.
                qCWarning(lcPreferences).noquote() << "settings set partly applied:" << QString(identifiant);
            }
        }
    }
    SauvegardeSection(kSectionPrefsReglages);
    SauvegardeSection(kSectionPrefsReglagesEN);
    // Reapplying the current set, as ReactiveJeuCourant does, must not make that set its own
    // parent.
    if (identifiant != ctrl->DonneIdentifiantJeuCourant())
        ctrl->MetsJeuParent(identifiant);
    // Not forced: if the set brought no difference the flags are 0, and only the subscribers of
    // the store are told.
    CalculeChangementsReglages(*instantane, false);
    AnnonceChangementReglages();
}

void Prefs::ReactiveJeuCourant()
{
    if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
        ActiveJeuDeReglages(ctrl->DonneIdentifiantJeuCourant());
}

bool Prefs::OuvreConfigProjet(UniChemin const &dossier)
{
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    if (ctrl == nullptr)
        return false;
    ctrl->MetsDossierProjet(dossier);
    auto jeu = std::make_shared<PrefsJson>(CtrlJeuxDeReglages::DonneCheminConfigProjet(dossier));
    if (!CtrlJeuxDeReglages::LisJeu(*jeu))
        return false;
    // The first value says whether the file has the attribute, the second what it says. An
    // attribute that is present but false still leads to a snapshot and a registration, yet the
    // project's set is not applied.
    auto const [present, courant] = CtrlJeuxDeReglages::LisAttributCourant(jeu);
    // The snapshot is made before the set is registered and possibly applied, while it still holds
    // what was read from the file.
    if (present)
        ctrl->CreeInstantaneConfigProjet(jeu);
    UniChaine const identifiant = ctrl->InscrisJeu(jeu, true);
    if (identifiant.EstVide())
        return false;
    // Called in both cases, so that a project whose set is not current also clears the mark a
    // previous one may have left.
    ctrl->MetsJeuLocalCourant(courant);
    if (courant)
        ActiveJeuDeReglages(identifiant);
    // True means that the project's set was read and registered, not that it is in force;
    // JeuLocalEstCourant answers that question.
    return true;
}

// Without a set controller this method and the next two answer false.
bool Prefs::JeuLocalEstCourant()
{
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    return ctrl != nullptr && ctrl->JeuLocalEstCourant();
}

bool Prefs::InstantaneDiffere()
{
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    return ctrl != nullptr && ctrl->InstantaneDiffere();
}

bool Prefs::TermineEditionConfigProjet(bool garder)
{
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    return ctrl != nullptr && ctrl->TermineEditionConfigProjet(garder);
}

// Reapplies nothing itself: a caller that wants another set in force afterwards has to go through
// ActiveJeuDeReglages or ReactiveJeuCourant.
void Prefs::SupprimeJeuLocal()
{
    if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
        ctrl->SupprimeJeuLocal(false);
}
