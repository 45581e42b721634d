// The personal documents from start to shut-down as the program runs them, on
// the engine started on the staged modules, with the application-data folder
// and the registry hives in temporary folders: the start's second stage
// builds the managers over what the engine opened, the default dictionary and
// "Mes règles" are made once, a dictionary chosen elsewhere is copied in, and
// the lists the managers write into the preferences bring the same documents
// back at the next start. A word added through its document is known to the
// corrector; renames, removals and a rule list's states survive a start.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "Quorvel/personal-documents/TextesDocuments.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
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

std::string U8(UniChaine const &t) { return to_string(t); }

UniChemin Chemin(QString const &chemin) { return UniChemin(UniChaine(chemin.toStdString(), UniChaine::kCodageUTF8)); }

// The paths of a manager's documents, in its order.
std::vector<std::string> Chemins(GestionnaireDocumentsPersonnels const *gestionnaire)
{
    std::vector<std::string> chemins;
    if (gestionnaire != nullptr)
        for (auto const &document : gestionnaire->DonneDocuments())
            chemins.push_back(U8(document->DonneChemin()));
    return chemins;
}

class DocumentsBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, false, false);
        ASSERT_FALSE(donnees.isEmpty());
    }
    void TearDown() override
    {
        soutien_quorvel::TermineDocumentsPersonnels(*contexte);
    }

    // The program's start's second stage, and a later start: the managers go
    // (saving their lists), the engine closes everything, then opens what the
    // preferences name and the managers take it up again.
    void Demarre() { DemarreDocumentsPersonnels(contexte); }
    void Redemarre()
    {
        DetruisGestionnairesDocuments();
        soutien_quorvel::FermeDocumentsPersonnels(*contexte);
        Demarre();
    }

    GestionnaireDocumentsPersonnels *Dicos() const { return DonneGestionnaireDocuments(1); }
    GestionnaireDocumentsPersonnels *Listes() const { return DonneGestionnaireDocuments(2); }

    // Whether the corrector raises the word in the sentence.
    bool EstSignale(std::u16string const &phrase, std::u16string const &mot)
    {
        soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
        soutien_quorvel::AgentTexteurEssai agent({phrase});
        std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenetre);
        ctrl->AttacheTexteur(&agent);
        bool signale = false;
        if (soutien_quorvel::AttendsFinAffichage(*ctrl)) {
            ctrl->curseurAffichageCourant.position = 0;
            ctrl->OublieDetectionCourante();
            std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
            for (int garde = 0; garde < 50 && ctrl->VaADetectionSuivante(); ++garde) {
                int position = 0, ancre = 0;
                fenetre.DonneSelection(position, ancre);
                int const debut = std::min(position, ancre);
                int const fin = std::max(position, ancre);
                if (texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)) == mot)
                    signale = true;
            }
        } else {
            ADD_FAILURE() << "the corrector did not finish";
        }
        soutien_quorvel::DetruisCorrecteur(ctrl);
        return signale;
    }

    ContextePerso *contexte = nullptr;
    QString donnees;
    QTemporaryDir ailleurs;
};

TEST_F(DocumentsBoutEnBout, PremierDemarrage)
{
    Demarre();
    ASSERT_NE(Dicos(), nullptr);
    ASSERT_NE(Listes(), nullptr);
    ASSERT_NE(DonneGestionnaireDocuments(0), nullptr);
    EXPECT_TRUE(Dicos()->EstChargay());
    EXPECT_TRUE(Dicos()->DonneDocuments().empty());

    // The default dictionary and "Mes règles", made once.
    Dicos()->ChargeDocuments();
    Listes()->ChargeDocuments();
    ASSERT_EQ(Dicos()->DonneDocuments().size(), 1u);
    ASSERT_EQ(Listes()->DonneDocuments().size(), 1u);
    auto const dicoDefaut = Dicos()->DonneDocuments()[0];
    EXPECT_EQ(U8(dicoDefaut->DonneNom()), U8(contexte->DonneCtrlDicoPerso().DonneNomDicoDefaut()));
    EXPECT_TRUE(QString(dicoDefaut->DonneChemin()).startsWith(donnees)) << U8(dicoDefaut->DonneChemin());
    auto const listeDefaut = Listes()->DonneDocuments()[0];
    EXPECT_EQ(U8(listeDefaut->DonneNom()), textes_documents::kMesRegles);
    EXPECT_EQ(QFileInfo(QString(listeDefaut->DonneChemin())).fileName(),
              QString::fromUtf8(textes_documents::kMesRegles) + QStringLiteral(".aprs"));
    EXPECT_TRUE(QFileInfo::exists(QString(listeDefaut->DonneChemin())));
    Dicos()->ChargeDocuments();
    Listes()->ChargeDocuments();
    EXPECT_EQ(Dicos()->DonneDocuments().size(), 1u);
    EXPECT_EQ(Listes()->DonneDocuments().size(), 1u);

    // A dictionary chosen outside the data folder is copied in, with a new
    // identifier and its companion; the original stays as it was.
    CtrlDicoPerso &ctrl = contexte->DonneCtrlDicoPerso();
    QString const externe = ailleurs.filePath(QStringLiteral("Lexique.atq"));
    nbk::ChaineN identExterne;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(Chemin(externe), UniChaine(u"Lexique"), &identExterne, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive))
        << U8(message);
    ASSERT_TRUE(ctrl.SupprimeDico(identExterne, false));
    qint64 const tailleAvant = QFileInfo(externe).size();
    UniChaine erreur;
    auto const ouvert = Dicos()->OuvreDocument(Chemin(externe), &erreur);
    ASSERT_TRUE(ouvert) << U8(erreur);
    EXPECT_EQ(QFileInfo(QString(ouvert->DonneChemin())).absolutePath(), QDir(donnees).absolutePath());
    EXPECT_NE(ouvert->DonneIdentifiant(), identExterne);
    EXPECT_TRUE(QFileInfo::exists(QString(DocumentDicoPerso::DonneCompagnon(ouvert->DonneChemin()))));
    EXPECT_TRUE(QFileInfo::exists(externe));
    EXPECT_EQ(QFileInfo(externe).size(), tailleAvant);
    // Opened a second time, the copy takes a free name.
    auto const encore = Dicos()->OuvreDocument(Chemin(externe), &erreur);
    ASSERT_TRUE(encore) << U8(erreur);
    EXPECT_NE(QString(encore->DonneChemin()), QString(ouvert->DonneChemin()));

    // A dictionary of the data folder itself is added where it lies, its
    // companion untouched.
    QString const surPlace = QDir(donnees).filePath(QStringLiteral("Sur place.atq"));
    nbk::ChaineN identSurPlace;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(Chemin(surPlace), UniChaine(u"Sur place"), &identSurPlace, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive))
        << U8(message);
    ASSERT_TRUE(ctrl.SupprimeDico(identSurPlace, false));
    QString const compagnon = QString(DocumentDicoPerso::DonneCompagnon(Chemin(surPlace)));
    ASSERT_TRUE(QFileInfo::exists(compagnon));
    qint64 const tailleCompagnon = QFileInfo(compagnon).size();
    auto const place = Dicos()->OuvreDocument(Chemin(surPlace), &erreur);
    ASSERT_TRUE(place) << U8(erreur);
    EXPECT_EQ(QString(place->DonneChemin()), surPlace);
    EXPECT_EQ(place->DonneIdentifiant(), identSurPlace);
    EXPECT_TRUE(QFileInfo::exists(compagnon));
    EXPECT_EQ(QFileInfo(compagnon).size(), tailleCompagnon);
    // Removed without its files: they stay, the document goes.
    ASSERT_TRUE(Dicos()->SupprimeDocument(identSurPlace, false));
    EXPECT_TRUE(QFileInfo::exists(surPlace));
    EXPECT_FALSE(Dicos()->ContientDocument(identSurPlace));
    // An identifier no document has: the engine's answer, the list saved.
    EXPECT_FALSE(Dicos()->SupprimeDocument(nbk::ChaineN(u"inconnu"), false));

    // The next start finds the same documents in the same order.
    std::vector<std::string> const dicos = Chemins(Dicos());
    std::vector<std::string> const listes = Chemins(Listes());
    ASSERT_EQ(dicos.size(), 3u);
    Redemarre();
    EXPECT_EQ(Chemins(Dicos()), dicos);
    EXPECT_EQ(Chemins(Listes()), listes);
}

// A start that finds many documents takes them all and writes their list once
// they are all in (it wrote the whole list again after each one, reading every
// record back): nothing of the list is lost by waiting, across two restarts.
TEST_F(DocumentsBoutEnBout, BeaucoupDeDocumentsAuDemarrage)
{
    Demarre();
    std::set<std::string> attendus[3];
    UniChaine erreur;
    for (int i = 0; i < 30; ++i)
        for (int type : {1, 2}) {
            GestionnaireDocumentsPersonnels::Document const d =
                DonneGestionnaireDocuments(type)->CreeNouveauDocument(&erreur);
            ASSERT_TRUE(d) << U8(erreur);
            attendus[type].insert(nbk::to_string(d->DonneIdentifiant()));
        }
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        Redemarre();
        PrefsLing const &prefs = contexte->DonnePrefsPrivees();
        for (int type : {1, 2}) {
            std::set<std::string> tenus;
            for (auto const &d : DonneGestionnaireDocuments(type)->DonneDocuments())
                tenus.insert(nbk::to_string(d->DonneIdentifiant()));
            EXPECT_EQ(tenus, attendus[type]) << type;
            std::string const liste =
                U8(type == 1 ? prefs.DonneChaineDicoPersoSerialisay() : prefs.DonneChaineDicoAlerteSerialisay());
            for (std::string const &id : attendus[type])
                EXPECT_NE(liste.find(id), std::string::npos) << type << " " << id;
        }
    }
}

TEST_F(DocumentsBoutEnBout, UnMotEtSesDocuments)
{
    Demarre();
    Dicos()->ChargeDocuments();
    Listes()->ChargeDocuments();
    ASSERT_EQ(Dicos()->DonneDocuments().size(), 1u);
    auto const document = std::dynamic_pointer_cast<DocumentDicoPerso>(Dicos()->DonneDocuments()[0]);
    ASSERT_TRUE(document);
    std::u16string const phrase = u"Le quorvelisme est une idée nouvelle.";
    EXPECT_TRUE(EstSignale(phrase, u"quorvelisme"));

    // The word added through the document.
    std::unique_ptr<MotModifiable> mot = document->NouveauMot(2, UniChaine(u"quorvelisme"));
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
    ASSERT_TRUE(document->EnregistreMot(*dico, &erreur)) << U8(erreur);
    // Read again from the file by the engine.
    document->Recharge();
    EXPECT_EQ(document->DonneNombreDeMots(), 1);
    EXPECT_FALSE(EstSignale(phrase, u"quorvelisme"));

    // Renamed: the file and its companion move, and the next start lists it
    // under the new name.
    QString const avant = QString(document->DonneChemin());
    ASSERT_TRUE(document->Renomme(UniChaine(u"Mots du métier"), &erreur)) << U8(erreur);
    QString const apres = QString(document->DonneChemin());
    EXPECT_EQ(QFileInfo(apres).fileName(), QStringLiteral("Mots du métier.atq"));
    EXPECT_FALSE(QFileInfo::exists(avant));
    EXPECT_TRUE(QFileInfo::exists(QString(DocumentDicoPerso::DonneCompagnon(document->DonneChemin()))));
    Redemarre();
    ASSERT_EQ(Chemins(Dicos()), std::vector<std::string>{apres.toStdString()});
    EXPECT_EQ(U8(Dicos()->DonneDocuments()[0]->DonneNom()), "Mots du métier");
    EXPECT_FALSE(EstSignale(phrase, u"quorvelisme"));

    // Removed with its files: neither on disk nor listed at the next start.
    nbk::ChaineN const ident = Dicos()->DonneDocuments()[0]->DonneIdentifiant();
    EXPECT_TRUE(Dicos()->SupprimeDocument(ident, true));
    EXPECT_FALSE(QFileInfo::exists(apres));
    Redemarre();
    EXPECT_TRUE(Dicos()->DonneDocuments().empty());

    // A rule list created, renamed and deactivated keeps those states.
    auto const liste = Listes()->CreeNouveauDocument(&erreur);
    ASSERT_TRUE(liste) << U8(erreur);
    EXPECT_EQ(U8(liste->DonneNom()), std::string(textes_documents::kMesRegles) + " 2");
    ASSERT_TRUE(liste->Renomme(UniChaine(u"Tournures"), &erreur)) << U8(erreur);
    auto *mots = dynamic_cast<DocumentPersonnelMots *>(liste.get());
    ASSERT_NE(mots, nullptr);
    mots->MetsActif(false);
    QString const cheminListe = QString(liste->DonneChemin());
    EXPECT_EQ(QFileInfo(cheminListe).fileName(), QStringLiteral("Tournures.aprs"));
    Redemarre();
    auto const relue = std::find_if(Listes()->DonneDocuments().begin(), Listes()->DonneDocuments().end(),
                                    [&](auto const &d) { return QString(d->DonneChemin()) == cheminListe; });
    ASSERT_NE(relue, Listes()->DonneDocuments().end());
    EXPECT_EQ(U8((*relue)->DonneNom()), "Tournures");
    EXPECT_FALSE(dynamic_cast<DocumentPersonnelMots &>(**relue).EstActif());
}

// The account as the account panel leaves it: signed in, the
// synchronisation of personal dictionaries on or off, "all current
// documents" chosen; the cloud folder a temporary one.
struct CompteFactice final : IReglagesListesDocuments {
    explicit CompteFactice(QString const &dossier)
    {
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(dossier));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        SourcesSynchroNuvaris sources;
        sources.sorteActivee = [](int sorte) { return sorte == 2 && Actif(); };
        MetsSourcesSynchroNuvaris(sources);
        Courant() = this;
        MetsSourceReglagesListesDocuments([]() -> IReglagesListesDocuments * { return Courant(); });
    }
    ~CompteFactice() override
    {
        DetruisGestionnairesDocuments();
        synchro::GestionnaireMetadonnees::LibereInstance();
        MetsSourceReglagesListesDocuments(nullptr);
        Courant() = nullptr;
        Actif() = false;
        MetsSourcesSynchroNuvaris({});
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    }
    static CompteFactice *&Courant()
    {
        static CompteFactice *courant = nullptr;
        return courant;
    }
    static bool &Actif()
    {
        static bool actif = false;
        return actif;
    }
    void MetsChainesDicosAlerte(UniChaine const &, UniChaine const &, UniChaine const &) override {}
    void MetsChainesDicosPerso(UniChaine const &, UniChaine const &, UniChaine const &) override {}
    std::vector<UniChemin> DonneGlossaires() override { return {}; }
    bool SynchroniseDocumentsActuels() override { return true; }
    bool EstReparationDicosFaite() override { return true; }
};

TEST_F(DocumentsBoutEnBout, SynchroActiveeEtDesactivee)
{
    QTemporaryDir compte;
    QString const nuage = compte.filePath(QStringLiteral("Nuvaris"));
    QDir().mkpath(nuage);
    CompteFactice const facticeDuCompte(nuage);
    Demarre();
    Dicos()->ChargeDocuments();
    Listes()->ChargeDocuments();
    CtrlDicoPerso &ctrl = contexte->DonneCtrlDicoPerso();
    auto ajoute = [&](QString const &nom) {
        QString const chemin = QDir(donnees).filePath(nom + QStringLiteral(".atq"));
        nbk::ChaineN identifiant;
        UniChaine message;
        EXPECT_TRUE(ctrl.AjouteNouveauDicoPerso(Chemin(chemin), UniChaine(nom), &identifiant, &message, true,
                                                CtrlDicoPerso::CreationAvecArchive))
            << U8(message);
        EXPECT_TRUE(ctrl.SupprimeDico(identifiant, false));
        UniChaine erreur;
        auto const document = Dicos()->OuvreDocument(Chemin(chemin), &erreur);
        EXPECT_TRUE(document) << U8(erreur);
        return document;
    };
    auto const abonnement = ajoute(QStringLiteral("Abonnement"));
    auto const publication = ajoute(QStringLiteral("Publication"));
    auto const glossaire = ajoute(QStringLiteral("Glossaire"));
    ASSERT_TRUE(abonnement && publication && glossaire);
    glossaire->MetsOrigine(DocumentPersonnel::kOrigineGlossaire);
    QString const cheminGlossaire = QString(glossaire->DonneChemin());
    auto const defaut = std::dynamic_pointer_cast<DocumentDicoPerso>(Dicos()->DonneDocuments().at(0));
    ASSERT_TRUE(defaut);
    UniChaine const nomDefaut = defaut->DonneNom();
    nbk::ChaineN const identDefaut = defaut->DonneIdentifiant();
    {
        std::unique_ptr<MotModifiable> mot = defaut->NouveauMot(2, UniChaine(u"quorvelisme"));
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
        ASSERT_TRUE(defaut->EnregistreMot(*dico, &erreur)) << U8(erreur);
    }

    // On, with all current documents: the own ones go to the cloud folder
    // under random names, each with its wrapper and record.
    CompteFactice::Actif() = true;
    Dicos()->ActiveSynchronisation();
    Listes()->ActiveSynchronisation();
    ASSERT_EQ(Dicos()->DonneDocuments().size(), 4u);
    for (auto const &document : Dicos()->DonneDocuments()) {
        QString const chemin = QString(document->DonneChemin());
        if (document->DonneOrigine() == DocumentPersonnel::kOrigineGlossaire) {
            EXPECT_EQ(chemin, cheminGlossaire);
            EXPECT_EQ(document->DonneDocumentNuvaris(), nullptr);
            continue;
        }
        EXPECT_TRUE(document->EstDansDossierNuvaris()) << chemin.toStdString();
        EXPECT_TRUE(QFileInfo::exists(chemin));
        EXPECT_NE(QFileInfo(chemin).completeBaseName(), QString(document->DonneNom()));
        ASSERT_NE(document->DonneDocumentNuvaris(), nullptr);
        ASSERT_NE(document->DonneDocumentNuvaris()->DonneMetadonnees(), nullptr);
        EXPECT_TRUE(document->EstModifiay());
    }
    ASSERT_EQ(Listes()->DonneDocuments().size(), 1u);
    EXPECT_TRUE(Listes()->DonneDocuments()[0]->EstDansDossierNuvaris());
    EXPECT_NE(Listes()->DonneDocuments()[0]->DonneDocumentNuvaris(), nullptr);

    // What the service said of them: one is someone else's, one published.
    auto const trouve = [&](char16_t const *nom) {
        for (auto const &document : Dicos()->DonneDocuments())
            if (document->DonneNom() == UniChaine(nom))
                return document;
        return GestionnaireDocumentsPersonnels::Document();
    };
    auto const abonne = trouve(u"Abonnement");
    auto const publie = trouve(u"Publication");
    ASSERT_TRUE(abonne && publie);
    QString const fichierAbonne = QString(abonne->DonneChemin());
    QString const fichierPublie = QString(publie->DonneChemin());
    auto marque = [](GestionnaireDocumentsPersonnels::Document const &document, char16_t const *guid, bool proprietaire) {
        synchro::Metadonnees &m = *document->DonneDocumentNuvaris()->DonneMetadonnees();
        m.MetsGuid(UniChaine(guid));
        m.MetsEstPartageay(true);
        m.MetsEstProprietaire(proprietaire);
    };
    marque(abonne, u"guid-abonnement", false);
    marque(publie, u"guid-publication", true);
    nbk::ChaineN const identMaintenant = trouve(nomDefaut.Texte().c_str())->DonneIdentifiant();
    DonneInformationsDocuments().MetsInformations(identMaintenant, InformationsDocument(UniChaine(u"guid-defaut"),
                                                                                        nlohmann::json::object()));

    // Off: each own document back in the data folder under its name.
    CompteFactice::Actif() = false;
    Dicos()->DesactiveSynchronisation();
    Listes()->DesactiveSynchronisation();
    auto const revenu = trouve(nomDefaut.Texte().c_str());
    ASSERT_TRUE(revenu);
    EXPECT_EQ(revenu->DonneIdentifiant(), identDefaut);
    EXPECT_EQ(QFileInfo(QString(revenu->DonneChemin())).absolutePath(), QDir(donnees).absolutePath());
    // Its old companion stayed in the data folder when it went to the cloud
    // (it names a dictionary that may come back), so the name may take a
    // number.
    QString const base = QFileInfo(QString(revenu->DonneChemin())).completeBaseName();
    EXPECT_TRUE(base == QString(nomDefaut) || base == QString(nomDefaut) + QStringLiteral(" 1")) << base.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString(DocumentDicoPerso::DonneCompagnon(revenu->DonneChemin()))));
    EXPECT_EQ(revenu->DonneDocumentNuvaris(), nullptr);
    auto const record = DonneInformationsDocuments().DonneInformations(identDefaut);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->guid.EstVide());
    ASSERT_EQ(Listes()->DonneDocuments().size(), 1u);
    EXPECT_EQ(QFileInfo(QString(Listes()->DonneDocuments()[0]->DonneChemin())).fileName(),
              QString::fromUtf8(textes_documents::kMesRegles) + QStringLiteral(".aprs"));
    // The subscription goes with its files; the publication goes, its files
    // kept.
    EXPECT_FALSE(trouve(u"Abonnement"));
    EXPECT_FALSE(QFileInfo::exists(fichierAbonne));
    EXPECT_FALSE(trouve(u"Publication"));
    EXPECT_TRUE(QFileInfo::exists(fichierPublie));
    // The word added before the synchronisation went through both moves.
    EXPECT_EQ(std::dynamic_pointer_cast<DocumentDicoPerso>(revenu)->DonneNombreDeMots(), 1);
    EXPECT_FALSE(EstSignale(u"Le quorvelisme est une idée nouvelle.", u"quorvelisme"));
}

} // namespace
