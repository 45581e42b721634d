/*
 * Routes reads and writes of settings to registry stores opened once by the constructor, and
 * pushes paths, dictionaries and glossaries into the engine preferences. Access by kind goes
 * through one lookup that may give null, which the value methods turn into the default or a
 * failure. Adaptors go through the cached stores instead, which are loaded before the loading hook
 * runs, at construction and on each reread. Imports from older versions open a store of their own
 * on first use and fill the caller's variables from it.
 */
#include "Quorvel/application-core/PreferencesQuorvelMultiProjets.h"

#include <list>

#include <QDir>
#include <QFileInfo>

#include "Quorvel/constants/ClesRegistreQuorvel.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

// The context is kept as a plain pointer that the destructor does not delete. It may be null: the
// stores still open, and the engine step then does nothing.
PreferencesQuorvelMultiProjets::PreferencesQuorvelMultiProjets(ContextePerso *contexteDonne, bool lireMaintenant)
    : contexte(contexteDonne)
{
    using namespace cles_registre_quorvel;
    UniChaine const produit = CleProduit(true);
    utilisateur = std::make_unique<PrefsGeneralesQt>(produit, eModeDirect, eAccesLectureEcriture);
    adaptateurs = std::make_unique<PrefsGeneralesQt>(produit, eModeAdaptateurs, eAccesLectureEcriture);
    adaptateurs2 = std::make_unique<PrefsGeneralesQt>(produit, eModeAdaptateurs2, eAccesLectureEcriture);
    machineVersion = std::make_unique<PrefsGeneralesQt>(CleProduit(false), eModeDirect, eAccesLecture);
    machineFabricant = std::make_unique<PrefsGeneralesQt>(CleFabricantMachine(), eModeDirect, eAccesLecture);
    connecteur = std::make_unique<PrefsGeneralesQt>(CleConnecteurUtilisateur(), eModeDirect, eAccesLectureEcriture);
    if (lireMaintenant) {
        // A virtual call from the constructor reaches this class's bodies only;
        // the store turns the flag off and reads once it is whole.
        PreferencesQuorvelMultiProjets::AppliquePreferencesMoteur();
        adaptateurs->Lis();
        adaptateurs2->Lis();
        PreferencesQuorvelMultiProjets::ChargePreferences(UniChaine());
    }
}

PreferencesQuorvelMultiProjets::~PreferencesQuorvelMultiProjets() = default;

// Only three of the stores have a kind. The cached ones and the connector's are reached through
// their own accessors, and any other number, such as 3, gives null, so callers must test the
// result.
PrefsGeneralesQt *PreferencesQuorvelMultiProjets::DonnePrefsGenerales(int type)
{
    switch (type) {
        case kPrefsUtilisateur: return utilisateur.get();
        case kPrefsMachineVersion: return machineVersion.get();
        case kPrefsMachineFabricant: return machineFabricant.get();
        default: return nullptr;
    }
}

QVariant PreferencesQuorvelMultiProjets::DonneValeur(int type, UniChaine const &cle, QVariant const &defaut)
{
    PrefsGeneralesQt *prefs = DonnePrefsGenerales(type);
    if (prefs == nullptr)
        return defaut;
    return prefs->Donne(cle, defaut, true);
}

bool PreferencesQuorvelMultiProjets::MetsValeur(int type, UniChaine const &cle, QVariant const &valeur)
{
    PrefsGeneralesQt *prefs = DonnePrefsGenerales(type);
    return prefs != nullptr && prefs->Mets(cle, valeur);
}

bool PreferencesQuorvelMultiProjets::LisAdaptateur(Adaptateur1 const &adaptateur)
{
    return adaptateur.NatifVersInterne(*adaptateurs, nullptr);
}

void PreferencesQuorvelMultiProjets::EcrisAdaptateur(Adaptateur1 const &adaptateur)
{
    adaptateurs->Insere(adaptateur.InterneVersNatif(nullptr), UniChaine());
}

std::vector<UniChemin> PreferencesQuorvelMultiProjets::DonneGlossaires()
{
    std::vector<UniChemin> glossaires;
    QDir const dossier(QString(RoutinesQuorvelQt::DonneDossierDictionnaires()) + QStringLiteral("/Glossaires"));
    if (!dossier.exists())
        return glossaires;
    // Only files directly in the folder are listed, sorted by name: with b, a and a subfolder c,
    // the result is a then b. A missing folder has already given an empty list.
    for (QFileInfo const &info : dossier.entryInfoList(QDir::Files, QDir::Name))
        glossaires.emplace_back(info.filePath());
    return glossaires;
}

PrefsLingPub *PreferencesQuorvelMultiProjets::DonnePrefsPerso() const
{
    // The preferences belong to the context, so the pointer must not be deleted or kept beyond the
    // context's life.
    return contexte == nullptr ? nullptr : &contexte->DonnePrefs();
}

void PreferencesQuorvelMultiProjets::AppliquePreferencesMoteur()
{
    PrefsLingPub *prefs = DonnePrefsPerso();
    if (prefs == nullptr)
        return;
    UniChemin dossierFichiers = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
    // Without a network instance the network settings in the engine preferences are left as they
    // were, and the user's roaming folder stays the personal-files folder.
    if (ReseauIniQuorvel *reseau = ReseauIniQuorvel::Instance(false)) {
        std::list<InfoDicoReseau> const persos = reseau->LisInfosDicosPersoReseau();
        std::list<InfoDicoReseau> const alertes = reseau->LisInfosDicosAlerteReseau();
        prefs->MetsDicosPersoReseau(std::vector<InfoDicoReseau>(persos.begin(), persos.end()));
        prefs->MetsDicosAlerteReseau(std::vector<InfoDicoReseau>(alertes.begin(), alertes.end()));
        UniChemin const emplacement = reseau->DonneEmplacementFichiersPersonnels();
        // The network location replaces the roaming folder only if it is an existing directory; an
        // empty path or an unreachable share keeps the local choice.
        if (!emplacement.EstVide() && QFileInfo(QString(emplacement)).isDir())
            dossierFichiers = emplacement;
        prefs->MetsCheminDossierDicoPersoDefautReseau(reseau->DonneDossierDefautDicoPerso());
    }
    prefs->MetsCheminFichPers(dossierFichiers);
    prefs->MetsCheminModuleVisuel(RoutinesQuorvelQt::DonneDossierVisuel());
    prefs->MetsCheminModuleZovizezIze(RoutinesQuorvelQt::DonneCheminModuleDossierTex());
    prefs->MetsCheminsGlossaires(DonneGlossaires());
}

// A hook with nothing to do at this level; a derived class overrides it to load its own settings.
void PreferencesQuorvelMultiProjets::ChargePreferences(UniChaine const &) {}

void PreferencesQuorvelMultiProjets::SauvegardeNormale() { Relis(); }

bool PreferencesQuorvelMultiProjets::Relis()
{
    // Both cached stores are reloaded before the virtual call below, so an override of
    // ChargePreferences finds fresh values in them.
    adaptateurs->Lis();
    adaptateurs2->Lis();
    ChargePreferences(UniChaine());
    return true;
}

// The whole-settings imports of versions 9.0 and 8.0 have no caller in this
// program: an older installation's settings reach it through the migration of
// the first start. The favourites' conversion reads its lists through the
// adapter forms below.
void PreferencesQuorvelMultiProjets::ImporteReglagesVersion9() {}

void PreferencesQuorvelMultiProjets::ImporteReglagesVersion8() {}

bool PreferencesQuorvelMultiProjets::ImporteReglagesVersion9(Adaptateur1 const &arbre)
{
    return ImporteReglagesVersion(version9, u"9.0", arbre);
}

bool PreferencesQuorvelMultiProjets::ImporteReglagesVersion8(Adaptateur1 const &arbre)
{
    return ImporteReglagesVersion(version8, u"8.0", arbre);
}

// The store is passed as a reference to the owning member, so the one created here remains for the
// next import of the same version.
bool PreferencesQuorvelMultiProjets::ImporteReglagesVersion(std::unique_ptr<PrefsGeneralesQt> &store,
                                                           char16_t const *version, Adaptateur1 const &arbre)
{
    if (!store)
        store = std::make_unique<PrefsGeneralesQt>(cles_registre_quorvel::CleProduit(true, version), eModeDirect,
                                                   eAccesLecture);
    // The tree's outer key tells whether that version left these settings.
    Adaptateur1 const *groupe = &arbre;
    // Unnamed groups are skipped by following first elements only: an unnamed root whose first
    // element is "A" leads to "A". A tree with no name on that path ends at null and counts as
    // absent.
    while (groupe != nullptr && groupe->Cle().EstVide())
        groupe = groupe->PremierElement();
    bool const present = groupe != nullptr && store->Existe(groupe->Cle());
    // The reading runs even when the key is absent, so a false result does not prove that the
    // bound variables are untouched.
    bool const lu = arbre.NatifVersInterne(*store, nullptr);
    return present && lu;
}
