/*
 * Creates, publishes, loads, saves and destroys the process's preferences store. Values sit in two
 * cached registry stores, adaptateurs and adaptateurs2, and in the current set of settings held by
 * CtrlJeuxDeReglages. ChargePreferences fills the settings catalogue from adaptateurs2 and that
 * set; SauvegardeSection serialises the catalogue back into them. Ecris calls SauvegardeSection
 * first, then sends to the hive's file only the stores whose fingerprint changed, unless modifiay
 * or a missing file forces both. The destructor makes a similar last save without comparing
 * fingerprints.
 */
#include "Quorvel/preferences/PrefsQt.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include <QDir>
#include <QFileInfo>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/constants/ClesRegistreQuorvel.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libguikit/composites/DAlerte.h"

PrefsQt *PrefsQt::instancePrefsQt = nullptr;

namespace {

UniChaine const kSectionPrefsQtBibliotheque(u"bibliotheque");
UniChaine const kSectionPrefsQtGuides(u"guides");

// The two filters share kFiltreNonVerrouilles and differ in the synchronisable flag, which splits
// the catalogue between adaptateurs2 (this one) and the current set of settings (the next).
// EmpreinteAdaptateurs2 must use the same filter as SauvegardeSection, or it would compare other
// values than those stored.
eFiltreSerialisation const kFiltreRegistrePrefsQt =
    static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreNonSynchronisables);
eFiltreSerialisation const kFiltreJeuPrefsQt =
    static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables);

// Whatever is not kHKLM answers the user's hive, a store with kAucuneRuche included, so
// LotsPrefsQt tests for that value before calling.
nbk::registre::Ruche RucheDuStorePrefsQt(PrefsGeneralesQt const &store)
{
    return store.DonneRuche() == PrefsGeneralesQt::kHKLM ? nbk::registre::kRucheMachine
                                                         : nbk::registre::kRucheUtilisateur;
}

void NoteRucheNonEcritePrefsQt(nbk::registre::Ruche ruche, char const *quoi)
{
    QString const fichier = nbk::registre::FichierRuche(ruche);
    qCWarning(lcPreferences).noquote() << "preferences not written:" << fichier << quoi
                                       << "- the registry file cannot be written";
    NoteEchecEcriturePreferences(fichier,
                                 QString(static_cast<UniChaine>(TraduisPourApplication("le fichier du registre ne peut pas être écrit"))));
}

// Writes the whole store, or only its changed values when changeesSeules is true. A failure is
// logged and noted for the hive's file under the name in groupe, and false is returned.
bool EcrisStorePrefsQt(PrefsGeneralesQt &store, char const *groupe, bool changeesSeules = false)
{
    if (changeesSeules ? store.EcrisChangees() : store.Ecris())
        return true;
    NoteRucheNonEcritePrefsQt(RucheDuStorePrefsQt(store), groupe);
    return false;
}

// The stores' values gathered into one write of each hive they live in; the
// end answers whether every hive was written.
class LotsPrefsQt {
public:
    // Opens one batch for each distinct hive: two stores of the user's hive give one batch, one of
    // each hive gives two. Null stores and stores without a hive are passed over. The object must
    // exist before the stores are written, so that their values are gathered in it.
    explicit LotsPrefsQt(std::initializer_list<PrefsGeneralesQt const *> stores)
    {
        for (PrefsGeneralesQt const *store : stores)
            if (store != nullptr && store->DonneRuche() != PrefsGeneralesQt::kAucuneRuche) {
                nbk::registre::Ruche const ruche = RucheDuStorePrefsQt(*store);
                if (std::find(ruches.begin(), ruches.end(), ruche) == ruches.end()) {
                    ruches.push_back(ruche);
                    lots.push_back(std::make_unique<nbk::registre::LotRegistre>(ruche));
                }
            }
    }
    // Ends all the batches even after one fails, so that a hive that cannot be written does not
    // hold back the other.
    bool Termine()
    {
        bool ecrit = true;
        for (std::size_t i = 0; i < lots.size(); ++i)
            if (lots[i]->Termine() != nbk::registre::kSucces) {
                NoteRucheNonEcritePrefsQt(ruches[i], "");
                ecrit = false;
            }
        return ecrit;
    }

private:
    // Parallel to lots: ruches[i] is the hive of lots[i], which Termine relies on to name the file
    // that failed.
    std::vector<nbk::registre::Ruche> ruches;
    std::vector<std::unique_ptr<nbk::registre::LotRegistre>> lots;
};

} // namespace

PrefsQt *PrefsQt::Cree(ContextePerso *contexte)
{
    // The pointer is cleared after the delete, not before: the destructor saves only if it still
    // finds itself published.
    delete instancePrefsQt;
    instancePrefsQt = nullptr;
    instancePrefs = nullptr;
    try {
        // If the constructor throws, the language does not run ~PrefsQt, so a partly built store
        // writes nothing.
        return new PrefsQt(contexte);
    } catch (...) {
        // The constructor published the store before the exception; what was
        // built of it is gone, so neither pointer may keep its address.
        instancePrefsQt = nullptr;
        instancePrefs = nullptr;
        throw;
    }
}

PrefsQt *PrefsQt::Instance()
{
    // The result of new is dropped because the constructor itself sets instancePrefsQt.
    if (instancePrefsQt == nullptr)
        new PrefsQt(nullptr);
    return instancePrefsQt;
}

PrefsQt *PrefsQt::InstanceSiExiste() { return instancePrefsQt; }

void PrefsQt::LibereInstance()
{
    delete instancePrefsQt;
    instancePrefsQt = nullptr;
    instancePrefs = nullptr;
}

PrefsQt::PrefsQt(ContextePerso *contexte) : Prefs(contexte), polices(std::make_shared<TablePolices>())
{
    // Published before the initialisation steps, so that code they reach through Instance() gets
    // this store instead of building a second one.
    instancePrefsQt = this;
    instancePrefs = this;
    InitialisePolices();
    AppliquePreferencesMoteur();
    ActualisePreferences();
    LisPolicesUtilisateur();
}

PrefsQt::~PrefsQt()
{
    // A store that is no longer the published one writes nothing. The pointer is cleared only
    // after the saves, which may still need Instance() to answer this object.
    if (instancePrefsQt == this) {
        // The catalogue must be in the caches before they are written. A virtual call made from a
        // destructor runs this class's own version, not that of a derived class.
        SauvegardeSection(UniChaine());
        LotsPrefsQt lots{adaptateurs.get(), adaptateurs2.get()};
        EcrisStorePrefsQt(*adaptateurs, "Adaptateurs");
        EcrisStorePrefsQt(*adaptateurs2, "Adaptateurs2");
        lots.Termine();
        if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
            ctrl->SauvegardeJeuCourant();
        instancePrefsQt = nullptr;
    }
    polices.reset();
    adaptateurBibliotheque.reset();
    adaptateurGuides.reset();
}

QVariant PrefsQt::DonneValeur(UniChaine const &cle, QVariant const &defaut) { return adaptateurs2->Donne(cle, defaut); }

void PrefsQt::MetsValeur(UniChaine const &cle, QVariant const &valeur)
{
    // modifiay is set even if the value is the same as before. It is needed because
    // EmpreinteAdaptateurs2 is built from the catalogue alone and would not show a value put here.
    adaptateurs2->Mets(cle, valeur);
    modifiay = true;
}

// The network configuration is applied on both sides of the reading, with false before and true
// after. The current set is read after adaptateurs2. The section narrows only ChargePartiePrefs;
// the catalogue is read in full whatever it is.
void PrefsQt::ChargePreferences(UniChaine const &section)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    if (catalogue != nullptr) {
        AppliqueConfigurationReseau(false);
        catalogue->Deserialise(adaptateurs2.get());
        if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
            catalogue->Deserialise(ctrl->DonneJeuCourant().get());
    }
    ChargePartiePrefs(section);
    if (catalogue != nullptr)
        AppliqueConfigurationReseau(true);
}

// The catalogue is serialised for any section; the name only chooses the adapters. An empty
// section takes both, "guides" takes the guides alone, and an unknown name takes neither. Without
// a settings controller, only adaptateurs2 is filled.
void PrefsQt::SauvegardeSection(UniChaine const &section)
{
    if (ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance())
        catalogue->Serialise(adaptateurs2.get(), kFiltreRegistrePrefsQt, false);
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    if (ctrl == nullptr)
        return;
    if (ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance())
        catalogue->Serialise(ctrl->DonneJeuCourant().get(), kFiltreJeuPrefsQt, false);
    if (section.EstVide() || section == kSectionPrefsQtBibliotheque)
        EcrisAdaptateur(DonneAdaptateurBibliotheque());
    if (section.EstVide() || section == kSectionPrefsQtGuides)
        EcrisAdaptateur(DonneAdaptateurGuides());
}

// Serialises the catalogue as JSON into memory and answers a copy of the bytes, which outlives the
// buffer. An empty result means no catalogue or a failed write; Ecris takes it as "changed" and
// writes the store.
QByteArray PrefsQt::EmpreinteAdaptateurs2() const
{
    ReglagesQuorvel const *catalogue = ReglagesQuorvel::Instance();
    if (catalogue == nullptr)
        return {};
    auto tampon = std::make_shared<nbk::TamponMemoire>();
    PrefsJson valeurs(tampon);
    catalogue->Serialise(&valeurs, kFiltreRegistrePrefsQt, false);
    if (!valeurs.Ecris())
        return {};
    return QByteArray(reinterpret_cast<char const *>(tampon->PreteDonneesBrutes()),
                      static_cast<qsizetype>(tampon->Taille()));
}

// Builds one "key=value" line for each tree, group and name, that is 2 x 2 x 13 = 52 lines. A
// missing value still gives a line, so the result is not empty. A key added to these groups must
// be listed here, or a change to it alone would go unnoticed.
QByteArray PrefsQt::EmpreinteAdaptateurs()
{
    QByteArray empreinte;
    for (Adaptateur1 *arbre : {&DonneAdaptateurBibliotheque(), &DonneAdaptateurGuides()}) {
        PrefsGeneralesQt const valeurs = arbre->InterneVersNatif(nullptr);
        for (QString const &cle : {QStringLiteral("bibliotheque"), QStringLiteral("guides")})
            for (QString const &nom : {QStringLiteral("mot"), QStringLiteral("ouvrage"), QStringLiteral("langueActives"),
                                       QStringLiteral("tailleListeHistorique"), QStringLiteral("histEtats"),
                                       QStringLiteral("histFleches"), QStringLiteral("languesImportees"),
                                       QStringLiteral("estSurRecherche"), QStringLiteral("langueDeLArticleFR"),
                                       QStringLiteral("numeroDeLArticleFR"), QStringLiteral("langueDeLArticleEN"),
                                       QStringLiteral("numeroDeLArticleEN"), QStringLiteral("langueDernierArticle")}) {
                QVariant const v = const_cast<PrefsGeneralesQt &>(valeurs).Donne(UniChaine(cle + u'/' + nom));
                // Both forms are joined because a list of several items has no plain string form.
                // The list {a, b} gives a and b parted by the separator, while the string "ab"
                // gives "abab", so the two stay distinct.
                empreinte += (cle + u'/' + nom + u'=' + v.toStringList().join(u'\x1f') + v.toString() + u'\n').toUtf8();
            }
    }
    return empreinte;
}

// With rienAEcrire true, nothing is saved and the answer is true. Otherwise the answer is true
// only if the needed store writes, the batch and the current set of settings all succeed.
bool PrefsQt::Ecris(bool rienAEcrire)
{
    if (rienAEcrire)
        return true;
    SauvegardeSection(UniChaine());
    // An unchanged store (and no value of a window put since) is not written
    // again: its pass would cost the catalogue's conversions for nothing.
    QByteArray const empreinte = EmpreinteAdaptateurs();
    QByteArray const empreinte2 = EmpreinteAdaptateurs2();
    // Both stores share the hive file: when it is gone, both are written.
    bool const rucheAbsente = !QFileInfo(nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur)).isFile();
    bool ecrit = true;
    {
        // Both stores' values reach the hive's file in one write.
        LotsPrefsQt lots{adaptateurs.get(), adaptateurs2.get()};
        // While the hive's file is as the last save left it, a store's values
        // unchanged since are what the file holds, and only the changed ones
        // go through the registry layer again: each costs the layer's checks
        // of the hive, and one change of the user would pay for them all.
        bool ecritPrefs = false, ecritPrefs2 = false;
        if (modifiay || rucheAbsente || empreinte.isEmpty() || empreinte != empreinteAdaptateursEcrite) {
            ecrit = ecritPrefs = EcrisStorePrefsQt(*adaptateurs, "Adaptateurs", true);
            // Recorded before the batch has ended, so it is provisional: the clearing below
            // withdraws it if a write fails.
            empreinteAdaptateursEcrite = empreinte;
        }
        if (modifiay || rucheAbsente || empreinte2.isEmpty() || empreinte2 != empreinteAdaptateurs2Ecrite) {
            ecritPrefs2 = EcrisStorePrefsQt(*adaptateurs2, "Adaptateurs2", true);
            // The first store's result is kept in the conjunction, so a success here cannot hide
            // an earlier failure.
            ecrit = ecritPrefs2 && ecrit;
            empreinteAdaptateurs2Ecrite = empreinte2;
        }
        if (lots.Termine()) {
            // Only a store written in this batch notes the file it left: the
            // other's values may no longer be what the file holds.
            if (ecritPrefs)
                adaptateurs->NoteFichierEcrit();
            if (ecritPrefs2)
                adaptateurs2->NoteFichierEcrit();
        } else {
            ecrit = false;
        }
    }
    // With empty recorded fingerprints, the next call finds both stores changed and tries them
    // again.
    if (!ecrit) {
        empreinteAdaptateursEcrite.clear();
        empreinteAdaptateurs2Ecrite.clear();
    }
    // The call stands left of && so that the current set is saved even when the registry write
    // failed.
    if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
        ecrit = ctrl->SauvegardeJeuCourant() && ecrit;
    // After a failure modifiay keeps its value, so values put by MetsValeur still force the next
    // write.
    if (ecrit)
        modifiay = false;
    return ecrit;
}

void PrefsQt::SauvegardeNormale()
{
    // The argument is rienAEcrire, so false asks for the write. It comes before Relis, which reads
    // the preferences again.
    Ecris(false);
    Relis();
}

bool PrefsQt::Relis()
{
    ActualisePreferences();
    if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
        CtrlJeuxDeReglages::LisJeu(*ctrl->DonneJeuCourant());
    return true;
}

void PrefsQt::RechargeJeuDeReglages()
{
    // The controller is created anew and its current set read first, because ChargePreferences
    // then deserialises the catalogue from that set.
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Cree(contexte);
    if (ctrl != nullptr)
        CtrlJeuxDeReglages::LisJeu(*ctrl->DonneJeuCourant());
    ChargePreferences(UniChaine());
}

// Looks in adaptateurs, whereas the two-argument MetsValeur puts its values in adaptateurs2.
bool PrefsQt::ContientCle(UniChaine const &cle) { return adaptateurs->Existe(cle); }

void PrefsQt::OublieReponsesDialogues() { DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser); }

// ---- Older versions ----

bool PrefsQt::EstSansVersionPrecedente()
{
    using cles_registre_quorvel::CleProduit;
    // The flags add up over both versions. If 10.0 has "Adaptateurs" without "bibliotheque" and
    // 11.0 has both, the answer is false; if neither version has "bibliotheque" there, it is true.
    bool adaptateursTrouves = false;
    bool bibliothequeTrouvee = false;
    for (char16_t const *version : {u"10.0", u"11.0"}) {
        PrefsGeneralesQt const ancienne(CleProduit(true, version), eModeDirect, eAccesLecture);
        if (!ancienne.DonneSousCles(UniChaine()).contains(QStringLiteral("Adaptateurs")))
            continue;
        adaptateursTrouves = true;
        if (ancienne.DonneSousCles(UniChaine(u"Adaptateurs")).contains(QStringLiteral("bibliotheque")))
            bibliothequeTrouvee = true;
    }
    return !adaptateursTrouves || !bibliothequeTrouvee;
}

// Takes the first candidate that is an existing folder, in the order 11.0, 6.0, 5.0. The roaming
// folder stands in for 11.0 only when that value is empty: if 11.0 names a folder since deleted,
// the 6.0 value is tried next.
void PrefsQt::MigreEmplacementDicoPerso()
{
    using cles_registre_quorvel::CleProduit;
    auto const lis = [](char16_t const *version, char16_t const *cle) {
        PrefsGeneralesQt ancienne(CleProduit(true, version), eModeDirect, eAccesLecture);
        return ancienne.Donne(UniChaine(cle), QVariant(), true).toString();
    };
    QString a = lis(u"11.0", u"preferences/emplacement/dictionnairePersonnel");
    if (a.isEmpty())
        a = QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel());
    QString const b = lis(u"6.0", u"Preferences/Chemins/DictionnairePersonnel");
    QString const c = lis(u"5.0", u"Preferences/EmplacementDicoPers");
    QString choisi;
    for (QString const &candidat : {a, b, c}) {
        if (!candidat.isEmpty() && QFileInfo(candidat).isDir()) {
            choisi = candidat;
            break;
        }
    }
    // This last resort is stored without checking that the folder exists.
    if (choisi.isEmpty())
        choisi = QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel());
    MetsValeur(kPrefsUtilisateur, UniChaine(u"preferences/emplacement/dictionnairePersonnel"), choisi);
}
