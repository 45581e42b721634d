// The personal dictionaries and rule lists as synchronised documents, on the
// engine started on the staged modules, with a cloud folder and a data folder
// in temporary folders and a fake signed-in account: the wrappers' merge and
// replacement through the engine (and what they refuse), the publication
// test, the deleted list, the names the service sends, the matching of
// received metadata (a subscription in the way of a local dictionary), the
// dates sent, a cloud folder that refuses writing, and the repair of the
// start. The
// operations are called in the order of a synchronisation pass.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/DocumentsSynchronisays.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;
using Document = GestionnaireDocumentsPersonnels::Document;

std::string U8(UniChaine const &t) { return to_string(t); }

QByteArray Octets(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// Every file under a folder with its size.
std::vector<std::string> Inventaire(QString const &dossier)
{
    std::vector<std::string> fichiers;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFileInfo const info(it.next());
        if (info.fileName() == QStringLiteral(".metadonnees_synchro") ||
            info.fileName() == QStringLiteral(".informations_documents"))
            continue;
        fichiers.push_back(info.filePath().toStdString() + ":" + std::to_string(info.size()));
    }
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
}

// The settings store as the tests want it.
struct ReglagesEssai final : IReglagesListesDocuments {
    // Into the engine's preferences, as the program's store does, so that a
    // restart reopens the same documents.
    void MetsChainesDicosAlerte(UniChaine const &liste, UniChaine const &organisation,
                                UniChaine const &aCharger) override
    {
        PrefsLing &prefs = MoteurCorrecteur::Contexte()->DonnePrefsPrivees();
        prefs.MetsChaineDicoAlerteSerialisay(liste);
        prefs.MetsChaineDicoAlerteOrganisationSerialisay(organisation);
        prefs.MetsChaineDicoAlerteAChargerSerialisay(aCharger);
    }
    void MetsChainesDicosPerso(UniChaine const &liste, UniChaine const &organisation,
                               UniChaine const &aCharger) override
    {
        PrefsLing &prefs = MoteurCorrecteur::Contexte()->DonnePrefsPrivees();
        prefs.MetsChaineDicoPersoSerialisay(liste);
        prefs.MetsChaineDicoPersoOrganisationSerialisay(organisation);
        prefs.MetsChaineDicoPersoAChargerSerialisay(aCharger);
    }
    std::vector<UniChemin> DonneGlossaires() override { return {}; }
    bool EstSynchroDicosPersoActive() override { return reglageDicos; }
    bool EstSynchroCreationAjoutActive() override { return creationAjout; }
    bool SynchroniseDocumentsActuels() override { return actuels; }
    bool EstReparationDicosFaite() override { return reparationFaite; }
    void MetsReparationDicosFaite(bool faite) override
    {
        reparationFaite = faite;
        ++marques;
    }
    bool reglageDicos = false;
    bool creationAjout = false;
    bool actuels = true;
    bool reparationFaite = false;
    int marques = 0;
};

ReglagesEssai *gReglages = nullptr;
bool gSynchroDicos = false;

IReglagesListesDocuments *SourceReglages() { return gReglages; }

} // namespace

class DocumentsNuvaris : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        ASSERT_TRUE(racine.isValid());
        donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, false, false);
        ASSERT_FALSE(donnees.isEmpty());
        nuage = racine.filePath(QStringLiteral("compte/Nuvaris"));
        QDir().mkpath(nuage);
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        SourcesSynchroNuvaris sources;
        sources.sorteActivee = [](int sorte) { return sorte == 2 && gSynchroDicos; };
        MetsSourcesSynchroNuvaris(sources);
        gSynchroDicos = false;
        gReglages = &reglages;
        MetsSourceReglagesListesDocuments(&SourceReglages);
    }
    void TearDown() override
    {
        DetruisGestionnairesDocuments();
        soutien_quorvel::FermeDocumentsPersonnels(*contexte);
        synchro::GestionnaireMetadonnees::LibereInstance();
        MetsSourceReglagesListesDocuments(nullptr);
        gReglages = nullptr;
        MetsSourcesSynchroNuvaris({});
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
        StockageReponse::LibereSingletons();
    }

    GestionnaireDocumentsPersonnels *Dicos() const { return DonneGestionnaireDocuments(1); }
    GestionnaireDocumentsPersonnels *Listes() const { return DonneGestionnaireDocuments(2); }

    // The start, the default documents made, then the synchronisation on.
    void DemarreSynchronise()
    {
        DemarreDocumentsPersonnels(contexte);
        Dicos()->ChargeDocuments();
        Listes()->ChargeDocuments();
        gSynchroDicos = true;
        Dicos()->ActiveSynchronisation();
        Listes()->ActiveSynchronisation();
    }

    static std::shared_ptr<DocumentDicoPerso> Dico(Document const &document)
    {
        return std::dynamic_pointer_cast<DocumentDicoPerso>(document);
    }

    // Adds a word through the document, as the window's editor does.
    static void AjouteMot(DocumentPersonnel &document, std::u16string const &forme)
    {
        auto &mots = dynamic_cast<DocumentPersonnelMots &>(document);
        std::unique_ptr<MotModifiable> mot = mots.NouveauMot(2, UniChaine(forme));
        auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        ASSERT_NE(dico, nullptr);
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            MotModifiableDicoPerso essai(*dico);
            essai.MetsCateg(categ);
            std::vector<UniChaine> problemes;
            if (essai.EstValide(problemes)) {
                dico->MetsCateg(categ);
                break;
            }
        }
        UniChaine erreur;
        ASSERT_TRUE(mots.EnregistreMot(*dico, &erreur)) << U8(erreur);
    }

    static std::vector<std::string> Mots(DocumentPersonnel &document)
    {
        auto &mots = dynamic_cast<DocumentPersonnelMots &>(document);
        std::vector<std::string> formes;
        for (auto const &mot : mots.DonneMotsModifiables())
            formes.push_back(U8(T(mot->DonneForme())));
        std::sort(formes.begin(), formes.end());
        return formes;
    }

    static void SupprimeMot(DocumentPersonnel &document, std::u16string const &forme)
    {
        auto &mots = dynamic_cast<DocumentPersonnelMots &>(document);
        for (auto const &mot : mots.DonneMotsModifiables())
            if (T(mot->DonneForme()) == UniChaine(forme)) {
                UniChaine erreur;
                ASSERT_TRUE(mots.SupprimeMot(mot->DonneIdEntier(), &erreur)) << U8(erreur);
                return;
            }
        ADD_FAILURE() << "no word " << U8(UniChaine(forme));
    }

    // The default dictionary, synchronised, with its archive: as after a
    // first push. The service's copy with the word "dessus" added is given
    // back (the local file stays without it).
    QByteArray PrepareDicoAvecCopieService(Document &document)
    {
        DemarreSynchronise();
        EXPECT_EQ(Dicos()->DonneDocuments().size(), 1u);
        document = Dicos()->DonneDocuments().at(0);
        auto *nuageDoc = document->PreteDocumentNuvaris();
        EXPECT_NE(nuageDoc, nullptr);
        if (nuageDoc == nullptr)
            return {};
        nuageDoc->PreparePush();
        nuageDoc->TerminePush();
        nuageDoc->DonneMetadonnees()->MetsGuid(UniChaine(u"guid-dico"));
        nuageDoc->DonneMetadonnees()->MetsVersion(1);
        AjouteMot(*document, u"dessus");
        QByteArray const service = Octets(QString(document->DonneChemin()));
        SupprimeMot(*document, u"dessus");
        document->Recharge();
        nuageDoc->DonneMetadonnees()->MetsEstModifiay(false);
        return service;
    }

    ContextePerso *contexte = nullptr;
    QTemporaryDir racine;
    QString donnees;
    QString nuage;
    ReglagesEssai reglages;
};

TEST_F(DocumentsNuvaris, WithoutTheSettingNothingMoves)
{
    DemarreDocumentsPersonnels(contexte);
    Dicos()->ChargeDocuments();
    Listes()->ChargeDocuments();
    std::vector<std::string> const avant = Inventaire(donnees);
    // The kind is off: turning "on" does nothing; so does an on kind whose
    // user did not choose to take his current documents.
    Dicos()->ActiveSynchronisation();
    EXPECT_EQ(Inventaire(donnees), avant);
    gSynchroDicos = true;
    reglages.actuels = false;
    Dicos()->ActiveSynchronisation();
    Listes()->ActiveSynchronisation();
    EXPECT_EQ(Inventaire(donnees), avant);
    EXPECT_TRUE(Inventaire(nuage).empty());
    for (auto const &document : Dicos()->DonneDocuments())
        EXPECT_EQ(document->DonneDocumentNuvaris(), nullptr);
    EXPECT_TRUE(Dicos()->DonneMetadonneesLocales().empty());
}

TEST_F(DocumentsNuvaris, LaPublicationSuitLesDrapeaux)
{
    DemarreSynchronise();
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    auto *enveloppe = Dicos()->DonneDocuments()[0]->PreteDocumentNuvaris();
    ASSERT_NE(enveloppe, nullptr);
    synchro::Metadonnees &m = *enveloppe->DonneMetadonnees();
    for (int drapeaux = 0; drapeaux < 8; ++drapeaux) {
        bool const partage = (drapeaux & 1) != 0;
        bool const proprietaire = (drapeaux & 2) != 0;
        bool const modifie = (drapeaux & 4) != 0;
        m.MetsEstPartageay(partage);
        m.MetsEstProprietaire(proprietaire);
        m.MetsEstModifiay(modifie);
        EXPECT_EQ(enveloppe->DoitPublierModifications(), partage && proprietaire && modifie) << drapeaux;
        EXPECT_EQ(Dicos()->DonneDocuments()[0]->EstPartageay(), partage);
        EXPECT_EQ(Dicos()->DonneDocuments()[0]->EstProprietaire(), proprietaire);
    }
}

TEST_F(DocumentsNuvaris, LaFusionGardeLesMotsDesDeuxCotes)
{
    Document document;
    QByteArray const service = PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    QString const archive = QString(document->PreteDocumentNuvaris()->DonneCheminArchive());
    // Changed here since the last exchange: the engine's three-way merge.
    AjouteMot(*document, u"dessous");
    document->MarqueModifiay();
    ASSERT_TRUE(Dicos()->PrendsContenuDocument(UniChaine(u"guid-dico"), service));
    EXPECT_EQ(Mots(*document), (std::vector<std::string>{"dessous", "dessus"}));
    EXPECT_EQ(Octets(archive), service);

    // Not changed here: the service's copy replaces the file.
    document->PreteDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(false);
    ASSERT_TRUE(Dicos()->PrendsContenuDocument(UniChaine(u"guid-dico"), service));
    EXPECT_EQ(Mots(*document), (std::vector<std::string>{"dessus"}));
}

TEST_F(DocumentsNuvaris, UnContenuQueLeMoteurRefuseNeTouchePasAuFichier)
{
    Document document;
    QByteArray const service = PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    AjouteMot(*document, u"dessous");
    QString const fichier = QString(document->DonneChemin());
    QString const archive = QString(document->PreteDocumentNuvaris()->DonneCheminArchive());
    QByteArray liste;
    {
        auto const listes = Listes()->DonneDocuments();
        ASSERT_FALSE(listes.empty());
        liste = Octets(QString(listes[0]->DonneChemin()));
        ASSERT_FALSE(liste.isEmpty());
    }
    struct Cas {
        char const *nom;
        QByteArray contenu;
    };
    std::vector<Cas> const cas = {
        {"pas un dictionnaire", QByteArray("ceci n'est pas un dictionnaire\n")},
        {"une liste de règles", liste},
        {"tronqué", service.left(service.size() / 3)},
        {"vide", QByteArray()},
        {"octets nuls", QByteArray(4096, '\0')},
    };
    for (bool const modifie : {true, false})
        for (Cas const &c : cas) {
            document->PreteDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(modifie);
            QByteArray const avant = Octets(fichier);
            QByteArray const archiveAvant = Octets(archive);
            EXPECT_FALSE(Dicos()->PrendsContenuDocument(UniChaine(u"guid-dico"), c.contenu))
                << c.nom << " modifie=" << modifie;
            EXPECT_EQ(Octets(fichier), avant) << c.nom;
            EXPECT_EQ(Octets(archive), archiveAvant) << c.nom;
            EXPECT_EQ(Mots(*document), (std::vector<std::string>{"dessous"})) << c.nom;
        }

    // Through the received document: text that is not Base64 is refused
    // before anything is read.
    StructDonneesEtMetadonnees recu;
    recu.metadonnees = *document->PreteDocumentNuvaris()->DonneMetadonnees();
    recu.metadonnees.MetsVersion(2);
    recu.donnees = UniChaine(u"@@pas du base64@@");
    QByteArray const avant = Octets(fichier);
    Dicos()->PrendsDocumentRecu(recu);
    EXPECT_EQ(Octets(fichier), avant);
    // The metadata were taken: the next pass does not meet the same version.
    EXPECT_EQ(document->PreteDocumentNuvaris()->DonneMetadonnees()->DonneVersion(), 2);
}

TEST_F(DocumentsNuvaris, UnNomHostileNeFaitAucunFichier)
{
    DemarreSynchronise();
    // A link in the cloud folder to a file elsewhere.
    QString const dehors = racine.filePath(QStringLiteral("dehors.atq"));
    Ecris(dehors, "hors du dossier");
    ASSERT_TRUE(QFile::link(dehors, QDir(nuage).filePath(QStringLiteral("lien.atq"))));
    std::vector<std::string> const avant = Inventaire(racine.path());
    std::size_t const documentsAvant = Dicos()->DonneDocuments().size();
    std::vector<std::u16string> const noms = {u"../x", u"a/b", u"..", u".", u"a\\b", u"x\ny",
                                              std::u16string(10000, u'n'), u"lien"};
    for (std::u16string const &nom : noms) {
        synchro::Metadonnees m;
        m.MetsGuid(UniChaine(u"guid-hostile"));
        m.MetsNom(UniChaine(nom));
        m.MetsType(2);
        m.MetsVersion(3);
        UniChaine erreur;
        EXPECT_FALSE(Dicos()->TrouveOuCreeDocumentPourMetadonnees(&erreur, m)) << U8(UniChaine(nom.substr(0, 20)));
        Dicos()->PrendsMetadonneesDocument(m);
        EXPECT_EQ(Inventaire(racine.path()), avant) << nom.size();
        EXPECT_EQ(Dicos()->DonneDocuments().size(), documentsAvant);
    }
    EXPECT_EQ(Octets(dehors), QByteArray("hors du dossier"));
}

TEST_F(DocumentsNuvaris, UnDocumentRecuEstCreeDansLeDossierNuvaris)
{
    Document document;
    QByteArray const service = PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    // Another computer's dictionary, unknown here: made in the cloud folder
    // under the service's name, then filled with the content.
    QByteArray autre = service;
    UniChaine const autreNom(u"0123456789abcdef0123456789abcdef");
    StructDonneesEtMetadonnees recu;
    recu.metadonnees.MetsGuid(UniChaine(u"guid-autre"));
    recu.metadonnees.MetsNom(autreNom);
    recu.metadonnees.MetsType(2);
    recu.metadonnees.MetsVersion(1);
    // Without content: only the metadata.
    Dicos()->PrendsDocumentRecu(recu);
    auto const trouve = GestionnaireDocumentsPersonnels::TrouveDocumentPourGuid(Dicos()->DonneDocuments(),
                                                                               UniChaine(u"guid-autre"));
    ASSERT_NE(trouve, Dicos()->DonneDocuments().end());
    EXPECT_TRUE((*trouve)->EstDansDossierNuvaris());
    EXPECT_EQ(QFileInfo(QString((*trouve)->DonneChemin())).completeBaseName(), QString(autreNom));
    EXPECT_FALSE((*trouve)->EstModifiay());
    EXPECT_EQ(Dicos()->TrouveDocumentNuvaris(UniChaine()), nullptr);
    EXPECT_EQ(Dicos()->TrouveDocumentNuvaris(UniChaine(u"guid-autre")), (*trouve)->PreteDocumentNuvaris());
}

TEST_F(DocumentsNuvaris, LaListeDesDocumentsDetruits)
{
    Document document;
    PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    nbk::ChaineN const identifiant = document->DonneIdentifiant();
    std::shared_ptr<synchro::Metadonnees> const record = document->PreteDocumentNuvaris()->DonneMetadonnees();

    // Deleted here while synchronised: kept, marked deleted, until a push.
    ASSERT_TRUE(Dicos()->SupprimeDocument(identifiant, true));
    EXPECT_FALSE(Dicos()->ContientDocument(identifiant));
    ASSERT_EQ(Dicos()->DonneDocumentsDetruits().size(), 1u);
    EXPECT_TRUE(record->EstSupprimay());
    auto const locales = Dicos()->DonneMetadonneesLocales();
    EXPECT_NE(std::find(locales.begin(), locales.end(), record), locales.end());

    // The service holds a version the deletion has not seen: it is dropped.
    synchro::Metadonnees plusRecente(*record);
    plusRecente.MetsVersion(record->DonneVersion() + 1);
    Dicos()->PrendsMetadonneesDocument(plusRecente);
    EXPECT_TRUE(Dicos()->DonneDocumentsDetruits().empty());
}

TEST_F(DocumentsNuvaris, UnePoussayeTermineLaDestruction)
{
    Document document;
    PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    std::shared_ptr<synchro::Metadonnees> const record = document->PreteDocumentNuvaris()->DonneMetadonnees();
    ASSERT_TRUE(Dicos()->SupprimeDocument(document->DonneIdentifiant(), true));
    // The same version from the service: the deletion stands.
    Dicos()->PrendsMetadonneesDocument(synchro::Metadonnees(*record));
    ASSERT_EQ(Dicos()->DonneDocumentsDetruits().size(), 1u);
    Dicos()->PreparePush();
    Dicos()->AppliqueMisesAJour();
    EXPECT_TRUE(Dicos()->DonneDocumentsDetruits().empty());
    EXPECT_EQ(synchro::GestionnaireMetadonnees::Instance().TrouveParGuid(UniChaine(u"guid-dico")), nullptr);
}

TEST_F(DocumentsNuvaris, SupprimeSansSynchroOublieLeRecord)
{
    Document document;
    PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    gSynchroDicos = false;
    ASSERT_TRUE(Dicos()->SupprimeDocument(document->DonneIdentifiant(), false));
    EXPECT_TRUE(Dicos()->DonneDocumentsDetruits().empty());
    EXPECT_EQ(synchro::GestionnaireMetadonnees::Instance().TrouveParGuid(UniChaine(u"guid-dico")), nullptr);
}

TEST_F(DocumentsNuvaris, LesDatesDePublication)
{
    Document document;
    PrepareDicoAvecCopieService(document);
    ASSERT_TRUE(document);
    std::shared_ptr<synchro::Metadonnees> const record = document->PreteDocumentNuvaris()->DonneMetadonnees();
    std::optional<InformationsDocument> const premier = Dicos()->DonneDonneesEtMetadonneesDocument(record);
    ASSERT_TRUE(premier);
    ASSERT_TRUE(premier->DonneDatePublicationInitiale());
    EXPECT_EQ(premier->DonneDatePublication(), premier->DonneDatePublicationInitiale());
    EXPECT_TRUE(premier->DonneDateModification());
    EXPECT_EQ(premier->informations.value("nom", std::string()), U8(document->DonneNom()));
    std::optional<InformationsDocument> const second = Dicos()->DonneDonneesEtMetadonneesDocument(record);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->DonneDatePublicationInitiale(), premier->DonneDatePublicationInitiale());
    EXPECT_GE(*second->DonneDatePublication(), *premier->DonneDatePublication());
    // The name is sent, never stored.
    auto const tenu = DonneInformationsDocuments().DonneInformations(document->DonneIdentifiant());
    ASSERT_TRUE(tenu);
    EXPECT_FALSE(tenu->informations.contains("nom"));
}

TEST_F(DocumentsNuvaris, UnDocumentEtSonEnveloppePartentAvecLeGestionnaire)
{
    DemarreSynchronise();
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    std::weak_ptr<DocumentPersonnel> const document = Dicos()->DonneDocuments()[0];
    std::weak_ptr<DocumentPersonnelSynchronisay> const enveloppe = Dicos()->DonneDocuments()[0]->DonneDocumentNuvaris();
    ASSERT_FALSE(enveloppe.expired());
    DetruisGestionnairesDocuments();
    EXPECT_TRUE(document.expired());
    EXPECT_TRUE(enveloppe.expired());
}

TEST_F(DocumentsNuvaris, LaReparationUneFoisParProfil)
{
    DemarreDocumentsPersonnels(contexte);
    // A dictionary registered in the cloud folder whose file stayed in the
    // data folder, with its companion.
    QString const local = QDir(donnees).filePath(QStringLiteral("Reste.atq"));
    nbk::ChaineN identifiant;
    UniChaine message;
    CtrlDicoPerso &ctrl = contexte->DonneCtrlDicoPerso();
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(UniChemin(local), UniChaine(u"Reste"), &identifiant, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive))
        << U8(message);
    ASSERT_TRUE(ctrl.SupprimeDico(identifiant, false));
    QString const compagnon = QString(DocumentDicoPerso::DonneCompagnon(UniChemin(local)));
    ASSERT_TRUE(QFileInfo::exists(compagnon));
    GestionnaireDocDicoPerso temporaire(contexte, true);
    UniChemin const attendu = temporaire.DonneCheminNouveauDocument(UniChemin(local), UniChemin(nuage));
    DicoPrefUtilisateur record(*contexte, attendu);
    ctrl.MetsListeDocumentsACharger({record});

    // Without an account: nothing looked at, no mark, so that the repair
    // runs once the user signs in.
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
    RepareDictionnairesAuDemarrage(contexte);
    EXPECT_EQ(reglages.marques, 0);
    EXPECT_TRUE(QFileInfo::exists(local));

    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
    RepareDictionnairesAuDemarrage(contexte);
    EXPECT_EQ(reglages.marques, 1);
    EXPECT_TRUE(QFileInfo::exists(QString(attendu)));
    EXPECT_FALSE(QFileInfo::exists(local));
    // The companion moved with it.
    EXPECT_TRUE(QFileInfo::exists(QString(DocumentDicoPerso::DonneCompagnon(attendu))));
    EXPECT_FALSE(QFileInfo::exists(compagnon));
    // Once per profile.
    RepareDictionnairesAuDemarrage(contexte);
    EXPECT_EQ(reglages.marques, 1);
}

// A received document without a name in the cloud: a document made for it
// would keep a record named "" beside a file of another name, so that its
// content could never be found by name to be sent, and two such records
// would take each other's place. It is refused like any name that cannot be
// a file name: nothing is made, by the metadata or by a whole received
// document with content, at every pass.
TEST_F(DocumentsNuvaris, UnNomVideNeFaitAucunDocument)
{
    DemarreSynchronise();
    std::size_t const avant = Dicos()->DonneDocuments().size();
    std::vector<std::string> const fichiers = Inventaire(racine.path());
    QByteArray const contenu = Octets(QString(Dicos()->DonneDocuments().at(0)->DonneChemin()));
    synchro::Metadonnees m;
    m.MetsGuid(UniChaine(u"guid-sans-nom"));
    m.MetsType(2);
    m.MetsVersion(1);
    UniChaine erreur;
    EXPECT_FALSE(Dicos()->TrouveOuCreeDocumentPourMetadonnees(&erreur, m));
    for (int passe = 0; passe < 2; ++passe) {
        SCOPED_TRACE(passe);
        Dicos()->PrendsMetadonneesDocument(m);
        StructDonneesEtMetadonnees recu;
        recu.metadonnees = m;
        recu.donnees = synchro::EncodeContenu(contenu);
        EXPECT_FALSE(Dicos()->PrendsDocumentRecu(recu));
        EXPECT_EQ(Dicos()->DonneDocuments().size(), avant);
        EXPECT_EQ(Inventaire(racine.path()), fichiers);
        EXPECT_EQ(Dicos()->TrouveDocumentNuvaris(UniChaine(u"guid-sans-nom")), nullptr);
    }
}

// A document the user switched off by itself stays on the device whenever
// the kind's synchronisation runs again with "all current documents" (the
// account's settings applied again after any change, a restart that reads
// the information table again), until he switches it on again.
TEST_F(DocumentsNuvaris, UnDocumentSortiParLUtilisateurResteHorsDuNuage)
{
    DemarreSynchronise();
    for (GestionnaireDocumentsPersonnels *g : {Dicos(), Listes()}) {
        SCOPED_TRACE(g == Dicos() ? "dictionnaire" : "liste de règles");
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        Document const dansNuage = g->DonneDocuments()[0];
        ASSERT_TRUE(dansNuage->EstDansDossierNuvaris());
        ASSERT_TRUE(g->DesactiveSynchronisationDocument(dansNuage));
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        Document local = g->DonneDocuments()[0];
        ASSERT_FALSE(local->EstDansDossierNuvaris());
        nbk::ChaineN identifiant = local->DonneIdentifiant();
        auto const resteLocal = [&](char const *quand) {
            SCOPED_TRACE(quand);
            ASSERT_EQ(g->DonneDocuments().size(), 1u);
            EXPECT_FALSE(g->DonneDocuments()[0]->EstDansDossierNuvaris());
            EXPECT_EQ(g->DonneDocuments()[0]->DonneIdentifiant(), identifiant);
            EXPECT_FALSE(g->DonneDocuments()[0]->DonneDocumentNuvaris());
        };
        g->MetsAJourSelonReglages();
        resteLocal("réglages appliqués de nouveau");
        g->ActiveSynchronisation();
        resteLocal("synchronisation activée de nouveau");
        DonneInformationsDocuments().Charge();
        g->ActiveSynchronisation();
        resteLocal("table relue");
        // Given a new identifier (a subscription of its cloud name came in
        // its way), it stays, still kept.
        UniChaine const nouveau = g->ChangeIdentifiant(T(identifiant));
        ASSERT_FALSE(nouveau.EstVide());
        identifiant = nbk::ChaineN(std::u16string_view(nouveau.Texte()));
        resteLocal("nouvel identifiant");
        g->MetsAJourSelonReglages();
        resteLocal("nouvel identifiant, réglages appliqués");
        local = g->DonneDocuments()[0];

        // Switched on again by the user: it goes, and the kind's passes leave
        // it there.
        ASSERT_TRUE(g->ActiveSynchronisationDocument(local));
        ASSERT_TRUE(local);
        EXPECT_TRUE(local->EstDansDossierNuvaris());
        EXPECT_FALSE(DonneInformationsDocuments().EstGardeLocal(identifiant));
        g->MetsAJourSelonReglages();
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        EXPECT_TRUE(g->DonneDocuments()[0]->EstDansDossierNuvaris());
        // The kind turned off then on takes it back out and in.
        gSynchroDicos = false;
        g->MetsAJourSelonReglages();
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        EXPECT_FALSE(g->DonneDocuments()[0]->EstDansDossierNuvaris());
        gSynchroDicos = true;
        g->MetsAJourSelonReglages();
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        EXPECT_TRUE(g->DonneDocuments()[0]->EstDansDossierNuvaris());
    }
}

// Another computer still sends a document the user switched off here: it
// comes as a cloud document of its own, the user's file staying on the
// device under a new identifier, still kept.
TEST_F(DocumentsNuvaris, UnDocumentGardeLocalNeRejointPasLeNuagePourUnAutreOrdinateur)
{
    DemarreSynchronise();
    for (GestionnaireDocumentsPersonnels *g : {Dicos(), Listes()}) {
        SCOPED_TRACE(g == Dicos() ? "dictionnaire" : "liste de règles");
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        ASSERT_TRUE(g->DesactiveSynchronisationDocument(g->DonneDocuments()[0]));
        ASSERT_EQ(g->DonneDocuments().size(), 1u);
        Document const local = g->DonneDocuments()[0];
        QString const chemin = QString(local->DonneChemin());
        nbk::ChaineN const ancien = local->DonneIdentifiant();
        synchro::Metadonnees m;
        m.MetsNom(UniChaine(QString(T(ancien)).remove(QLatin1Char('-'))));
        m.MetsGuid(UniChaine(g == Dicos() ? u"guid-ailleurs-2" : u"guid-ailleurs-4"));
        m.MetsType(g->DonneTypeNuvaris());
        m.MetsVersion(2);
        g->PrendsMetadonneesDocument(m);
        ASSERT_EQ(g->DonneDocuments().size(), 2u);
        int dansNuage = 0;
        for (Document const &d : g->DonneDocuments()) {
            if (d->EstDansDossierNuvaris()) {
                ++dansNuage;
                EXPECT_EQ(d->DonneGuid(), m.DonneGuid());
                continue;
            }
            EXPECT_EQ(QString(d->DonneChemin()), chemin);
            EXPECT_NE(d->DonneIdentifiant(), ancien);
            EXPECT_TRUE(DonneInformationsDocuments().EstGardeLocal(d->DonneIdentifiant()));
            EXPECT_FALSE(d->DonneDocumentNuvaris());
        }
        EXPECT_EQ(dansNuage, 1);
    }
}

// The service gives a rule list the guid a local dictionary holds (one guid
// in both kinds), then deletes that list: the list comes and goes in its own
// kind, and the dictionary keeps its file, its guid and its record.
TEST_F(DocumentsNuvaris, UnGuidDesDeuxSortesNeFaitPerdreAucunDocument)
{
    Document dico;
    PrepareDicoAvecCopieService(dico);
    ASSERT_TRUE(dico);
    QString const fichierDico = QString(dico->DonneChemin());
    QByteArray const motsDico = Octets(fichierDico);
    std::shared_ptr<synchro::Metadonnees> const recordDico = dico->PreteDocumentNuvaris()->DonneMetadonnees();
    ASSERT_FALSE(Listes()->DonneDocuments().empty());
    std::size_t const listesAvant = Listes()->DonneDocuments().size();
    QByteArray const liste = Octets(QString(Listes()->DonneDocuments()[0]->DonneChemin()));

    StructDonneesEtMetadonnees recu;
    recu.metadonnees.MetsGuid(UniChaine(u"guid-dico"));
    recu.metadonnees.MetsNom(UniChaine(u"fedcba9876543210fedcba9876543210"));
    recu.metadonnees.MetsType(4);
    recu.metadonnees.MetsVersion(1);
    recu.donnees = synchro::EncodeContenu(liste);
    Listes()->PrendsDocumentRecu(recu);
    EXPECT_EQ(Listes()->DonneDocuments().size(), listesAvant + 1);
    recu.metadonnees.MetsEstSupprimay(true);
    recu.metadonnees.MetsVersion(2);
    recu.donnees.reset();
    Listes()->PrendsDocumentRecu(recu);
    EXPECT_EQ(Listes()->DonneDocuments().size(), listesAvant);

    ASSERT_EQ(Dicos()->DonneDocuments().size(), 1u);
    EXPECT_EQ(Dicos()->DonneDocuments()[0], dico);
    EXPECT_EQ(Octets(fichierDico), motsDico);
    EXPECT_EQ(dico->DonneGuid(), UniChaine(u"guid-dico"));
    auto const &tenus = synchro::GestionnaireMetadonnees::Instance().DonneListe();
    EXPECT_NE(std::find(tenus.begin(), tenus.end(), recordDico), tenus.end());
}

TEST_F(DocumentsNuvaris, UneListeDeReglesChangeeDesDeuxCotesFusionne)
{
    DemarreSynchronise();
    ASSERT_EQ(Listes()->DonneDocuments().size(), 1u);
    Document const liste = Listes()->DonneDocuments()[0];
    auto &regles = dynamic_cast<DocumentPersonnelMots &>(*liste);
    DocumentPersonnelSynchronisay *enveloppe = liste->PreteDocumentNuvaris();
    ASSERT_NE(enveloppe, nullptr);
    enveloppe->PreparePush();
    enveloppe->TerminePush();
    enveloppe->DonneMetadonnees()->MetsGuid(UniChaine(u"guid-liste"));
    auto ajoute = [&](std::u16string const &declencheur) {
        std::unique_ptr<MotModifiable> regle = regles.NouveauMot(2, UniChaine(declencheur));
        ASSERT_TRUE(regle);
        UniChaine erreur;
        ASSERT_TRUE(regles.EnregistreMot(*regle, &erreur)) << U8(erreur);
    };
    // The service's copy holds a rule added elsewhere.
    unsigned int numero = 0;
    {
        std::unique_ptr<MotModifiable> regle = regles.NouveauMot(2, UniChaine(u"dessus"));
        ASSERT_TRUE(regle);
        UniChaine erreur;
        ASSERT_TRUE(regles.EnregistreMot(*regle, &erreur)) << U8(erreur);
        numero = regle->DonneIdEntier();
    }
    QByteArray const service = Octets(QString(liste->DonneChemin()));
    UniChaine erreur;
    ASSERT_TRUE(regles.SupprimeMot(numero, &erreur)) << U8(erreur);
    ASSERT_EQ(regles.DonneNombreDeMots(), 0);
    ajoute(u"dessous");
    liste->MarqueModifiay();

    // The dictionary's bytes are no rule list: refused, the list untouched.
    QByteArray const avant = Octets(QString(liste->DonneChemin()));
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    QByteArray const dico = Octets(QString(Dicos()->DonneDocuments()[0]->DonneChemin()));
    EXPECT_FALSE(Listes()->PrendsContenuDocument(UniChaine(u"guid-liste"), dico));
    EXPECT_EQ(Octets(QString(liste->DonneChemin())), avant);

    // Both rules after the engine's merge, none lost.
    ASSERT_TRUE(Listes()->PrendsContenuDocument(UniChaine(u"guid-liste"), service));
    EXPECT_EQ(regles.DonneNombreDeMots(), 2);
    EXPECT_EQ(Octets(QString(enveloppe->DonneCheminArchive())), service);
}

TEST_F(DocumentsNuvaris, AuDemarrageLeReglageDecideDuRetour)
{
    DemarreSynchronise();
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    ASSERT_TRUE(Dicos()->DonneDocuments()[0]->EstDansDossierNuvaris());
    auto const redemarre = [&] {
        DetruisGestionnairesDocuments();
        soutien_quorvel::FermeDocumentsPersonnels(*contexte);
        synchro::GestionnaireMetadonnees::LibereInstance();
        DemarreDocumentsPersonnels(contexte);
    };
    // The setting on, the account not known yet at this point of the start:
    // the documents stay in the cloud folder.
    gSynchroDicos = false;
    reglages.reglageDicos = true;
    redemarre();
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    EXPECT_TRUE(Dicos()->DonneDocuments()[0]->EstDansDossierNuvaris());
    ASSERT_FALSE(Listes()->DonneDocuments().empty());
    EXPECT_TRUE(Listes()->DonneDocuments()[0]->EstDansDossierNuvaris());
    // Turned off while the program was not running: they come back.
    reglages.reglageDicos = false;
    redemarre();
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    EXPECT_FALSE(Dicos()->DonneDocuments()[0]->EstDansDossierNuvaris());
    EXPECT_EQ(QFileInfo(QString(Dicos()->DonneDocuments()[0]->DonneChemin())).absolutePath(),
              QDir(donnees).absolutePath());
    ASSERT_FALSE(Listes()->DonneDocuments().empty());
    EXPECT_FALSE(Listes()->DonneDocuments()[0]->EstDansDossierNuvaris());
}

TEST_F(DocumentsNuvaris, UnAbonnementALaPlaceDUnDicoLocalLuiDonneUnNouvelIdentifiant)
{
    DemarreDocumentsPersonnels(contexte);
    Dicos()->ChargeDocuments();
    Listes()->ChargeDocuments();
    ASSERT_EQ(Dicos()->DonneDocuments().size(), 1u);
    Document const local = Dicos()->DonneDocuments()[0];
    AjouteMot(*local, u"dessus");
    nbk::ChaineN const ancien = local->DonneIdentifiant();
    QString const chemin = QString(local->DonneChemin());
    auto identifiant = [](UniChaine const &texte) { return nbk::ChaineN(std::u16string_view(texte.Texte())); };

    // Nothing to change: the null text, nothing touched.
    EXPECT_TRUE(Dicos()->ChangeIdentifiant(UniChaine()).EstVide());
    EXPECT_TRUE(Dicos()->ChangeIdentifiant(UniChaine(u"inconnu")).EstVide());
    EXPECT_EQ(local->DonneIdentifiant(), ancien);

    // Someone else's shared dictionary comes under the local one's cloud
    // name: the local dictionary takes a new identifier and keeps its words
    // (placed in the cloud folder as a document of its own, as during a
    // pass); the engine knows it only under the new one, and the
    // subscription gets a document of its own.
    QString const nomNuvaris = QString(T(ancien)).remove(QLatin1Char('-'));
    synchro::Metadonnees m;
    m.MetsNom(UniChaine(nomNuvaris));
    m.MetsGuid(UniChaine(u"guid-abonnement"));
    m.MetsType(2);
    m.MetsVersion(1);
    m.MetsEstPartageay(true);
    m.MetsEstProprietaire(false);
    Dicos()->PrendsMetadonneesDocument(m);
    Document apres;
    std::string liste;
    for (Document const &d : Dicos()->DonneDocuments()) {
        liste += U8(UniChaine(d->DonneChemin())) + " " + U8(T(d->DonneIdentifiant())) + "; ";
        if (Mots(*d) == std::vector<std::string>{"dessus"})
            apres = d;
    }
    ASSERT_TRUE(apres) << liste;
    EXPECT_EQ(Dicos()->DonneDocuments().size(), 2u) << liste;
    EXPECT_NE(apres->DonneIdentifiant(), ancien);
    EXPECT_NE(QFileInfo(QString(apres->DonneChemin())).completeBaseName(), nomNuvaris);
    EXPECT_FALSE(QFileInfo::exists(chemin));
    EXPECT_NE(contexte->DonneCtrlDicoPerso().DicoPersoOuvert(apres->DonneIdentifiant()), nullptr);
    EXPECT_FALSE(Dicos()->DonneDocument(ancien) == apres);

    // Directly: a second change gives yet another identifier.
    nbk::ChaineN const second = apres->DonneIdentifiant();
    UniChaine const troisieme = Dicos()->ChangeIdentifiant(T(second));
    ASSERT_FALSE(troisieme.EstVide());
    EXPECT_NE(identifiant(troisieme), second);
    ASSERT_TRUE(Dicos()->DonneDocument(identifiant(troisieme)));
    EXPECT_EQ(Mots(*Dicos()->DonneDocument(identifiant(troisieme))), std::vector<std::string>{"dessus"});
}

TEST_F(DocumentsNuvaris, UnDossierNuvarisEnLectureSeuleNeDeplaceRien)
{
    // The cloud folder refuses writing (the write test's seam: CI runs as
    // root): the synchronisation is not possible, nothing moves.
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
    SourcesSynchroNuvaris sources;
    sources.jetonNuvarisPresent = [] { return true; };
    sources.sorteActivee = [](int sorte) { return sorte == 2 && gSynchroDicos; };
    MetsSourcesSynchroNuvaris(sources);
    synchro_nuvaris_essais::MetsOuvertureMetadonnees([](UniChemin const &) { return false; });
    synchro_nuvaris_essais::OublieVerificationDossier();
    DemarreSynchronise();
    EXPECT_EQ(VerifieDossierMetadonneesSynchro().code, 601);
    EXPECT_FALSE(Dicos()->EstSynchroActive());
    ASSERT_FALSE(Dicos()->DonneDocuments().empty());
    ASSERT_FALSE(Listes()->DonneDocuments().empty());
    for (GestionnaireDocumentsPersonnels *g : {Dicos(), Listes()})
        for (Document const &d : g->DonneDocuments()) {
            EXPECT_FALSE(d->EstDansDossierNuvaris()) << U8(UniChaine(d->DonneChemin()));
            EXPECT_TRUE(QFileInfo::exists(QString(d->DonneChemin())));
            EXPECT_FALSE(d->DonneDocumentNuvaris());
        }
    EXPECT_TRUE(Inventaire(nuage).empty());
    synchro_nuvaris_essais::MetsOuvertureMetadonnees(nullptr);
    synchro_nuvaris_essais::OublieVerificationDossier();
}
