// The synchronisation switched per document in the real window, signed in to
// the fake account: a dictionary moved into the cloud folder and back, the
// question before it leaves by kinds and count with its remembered answer,
// the notice for rule lists, a document that cannot be found amid the
// selection, and the account panel's count of synchronisable documents.

#include <iostream>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenAttribuer.h"
#include "Quorvel/personal-dictionary-editor/FenPublicationDicoPerso.h"
#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"
#include "Quorvel/tests/cloud-sync/EssaiNuage.h"
#include "Quorvel/tests/personal-dictionary-editor/FenDicoPersoQtEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/ProcessusAppareil.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;
using Document = GestionnaireDocumentsPersonnels::Document;

class SynchroDocuments : public essai_nuage::EssaiNuage {
protected:
    void SetUp() override
    {
        EssaiNuage::SetUp();
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        if (PrefsQt::InstanceSiExiste() == nullptr) {
            ASSERT_NE(PrefsQt::Cree(contexte), nullptr);
        }
        // The documents earlier tests of the process left open or listed in
        // the engine (missing files, retried on every refresh).
        ASSERT_FALSE(soutien_quorvel::RepartDocumentsPersonnels(*contexte, true, true).isEmpty());
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(dossierNuage.path()));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        InstalleSources();
        DemarreDocumentsPersonnels(contexte);
        MemoriseSessionNuvaris(UniChaine(u"session-de-l-essai"), std::nullopt);
        dicos = DonneGestionnaireDocuments(1);
        listes = DonneGestionnaireDocuments(2);
        ASSERT_NE(dicos, nullptr);
        ASSERT_NE(listes, nullptr);
        ASSERT_TRUE(dicos->EstSynchroActive());
        // The documents an earlier test of the process left listed.
        for (GestionnaireDocumentsPersonnels *g : {dicos, listes}) {
            std::vector<nbk::ChaineN> ids;
            for (Document const &d : g->DonneDocuments())
                ids.push_back(d->DonneIdentifiant());
            for (nbk::ChaineN const &id : ids)
                g->SupprimeDocument(id, false);
            ASSERT_TRUE(g->DonneDocuments().empty());
        }
        StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
    }
    void TearDown() override
    {
        StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
        OublieSessionNuvaris();
        DetruisGestionnairesDocuments();
        soutien_quorvel::FermeDocumentsPersonnels(*contexte);
        MetsSourcesSynchroNuvaris({});
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
        EssaiNuage::TearDown();
    }
    // Signed in, both kinds on; an application made later installs the
    // program's own sources, which this one must then take back.
    static void InstalleSources()
    {
        SourcesSynchroNuvaris sources;
        sources.sorteActivee = [](int sorte) { return sorte == 2 || sorte == 4; };
        sources.jetonNuvarisPresent = [] { return true; };
        sources.jetonNuvarisValide = [] { return true; };
        MetsSourcesSynchroNuvaris(sources);
    }
    // A new document of the manager's kind, outside the cloud folder.
    static Document Nouveau(GestionnaireDocumentsPersonnels *g, QString const &nom)
    {
        UniChaine erreur;
        Document d = g->CreeNouveauDocumentDansDossierPerso(&erreur);
        EXPECT_TRUE(d) << QString(erreur).toStdString();
        if (d)
            EXPECT_TRUE(d->Renomme(UniChaine(nom), &erreur)) << QString(erreur).toStdString();
        EXPECT_TRUE(d && !d->EstDansDossierNuvaris());
        return d;
    }
    static QAction *ActionMenuFichier(FenDicoPersoQt &f, QString const &debut)
    {
        auto *fichier = f.DonneMenuFichier();
        emit fichier->aboutToShow();
        for (QAction *a : fichier->actions())
            if (!a->isSeparator() && a->text().startsWith(debut))
                return a;
        return nullptr;
    }

    // The document of that name: a rule list moved in or out of the cloud
    // folder is opened again under another identifier.
    Document ParNom(QString const &nom) const
    {
        for (GestionnaireDocumentsPersonnels *g : {dicos, listes})
            for (Document const &d : g->DonneDocuments())
                if (QString(d->DonneNom()) == nom)
                    return d;
        return nullptr;
    }
    std::vector<nbk::ChaineN> Ids(QStringList const &noms) const
    {
        std::vector<nbk::ChaineN> ids;
        for (QString const &nom : noms)
            if (Document const d = ParNom(nom))
                ids.push_back(d->DonneIdentifiant());
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(noms.size()));
        return ids;
    }
    bool Dedans(QString const &nom) const
    {
        Document const d = ParNom(nom);
        return d && d->EstDansDossierNuvaris();
    }

    ContextePerso *contexte = nullptr;
    GestionnaireDocumentsPersonnels *dicos = nullptr;
    GestionnaireDocumentsPersonnels *listes = nullptr;
    QTemporaryDir dossierNuage;
};

// Through the File menu, as the user does: in, then out after the question;
// the row stays, with its inactive state, and the name comes back.
TEST_F(SynchroDocuments, ActiverPuisDesactiverDeplaceLeDictionnaire)
{
    Document const d = Nouveau(dicos, QStringLiteral("Lexique local"));
    ASSERT_TRUE(d);
    nbk::ChaineN const id = d->DonneIdentifiant();
    std::dynamic_pointer_cast<DocumentPersonnelMots>(d)->MetsActif(false);
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CtrlFenetreDicoPerso *ctrl = f.DonneCtrl();
    ctrl->MetsDocumentsSelectionnes({id}, true);
    EXPECT_TRUE(f.ActionEstActive(CstFenetreDicoPerso::kActionActiverSynchro));
    EXPECT_FALSE(f.ActionEstActive(CstFenetreDicoPerso::kActionDesactiverSynchro));

    QAction *activer = ActionMenuFichier(f, QStringLiteral("Activer la synchronisation"));
    ASSERT_NE(activer, nullptr);
    activer->trigger();
    Document const dedans = dicos->DonneDocument(id);
    ASSERT_TRUE(dedans);
    EXPECT_TRUE(dedans->EstDansDossierNuvaris());
    EXPECT_TRUE(QString(dedans->DonneChemin()).startsWith(dossierNuage.path()));
    EXPECT_FALSE(std::dynamic_pointer_cast<DocumentPersonnelMots>(dedans)->EstActif());
    ASSERT_NE(ctrl->DonneItemDocument(id, false), nullptr);
    EXPECT_TRUE(ctrl->DonneItemDocument(id, false)->EstDansDossierNuvaris());
    EXPECT_EQ(ctrl->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{id});
    EXPECT_FALSE(f.ActionEstActive(CstFenetreDicoPerso::kActionActiverSynchro));
    EXPECT_TRUE(f.ActionEstActive(CstFenetreDicoPerso::kActionDesactiverSynchro));

    // Cancelled: nothing moves.
    {
        CrochetAlertes non(DDialogue::kBoutonAnnuler);
        ActionMenuFichier(f, QStringLiteral("Désactiver la synchronisation"))->trigger();
        ASSERT_EQ(non.Alertes().size(), 1u);
        EXPECT_EQ(non.Alertes()[0].message,
                  QStringLiteral("Voulez-vous vraiment désactiver la synchronisation du dictionnaire sélectionné?"));
        EXPECT_EQ(non.Alertes()[0].explication,
                  QStringLiteral("Cette action supprimera le dictionnaire de tous vos autres appareils et d’Quorvel Web."));
        EXPECT_TRUE(non.Alertes()[0].avecCaseACocher);
        EXPECT_TRUE(dicos->DonneDocument(id)->EstDansDossierNuvaris());
    }
    CrochetAlertes oui(DDialogue::kBoutonMaison1);
    ActionMenuFichier(f, QStringLiteral("Désactiver la synchronisation"))->trigger();
    ASSERT_EQ(oui.Alertes().size(), 1u);
    // The answer reaches the window on the next turn of its loop.
    EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return !dicos->DonneDocument(id)->EstDansDossierNuvaris(); }, 5000));
    Document const dehors = dicos->DonneDocument(id);
    ASSERT_TRUE(dehors);
    EXPECT_FALSE(dehors->EstDansDossierNuvaris()) << QString(dehors->DonneChemin()).toStdString();
    EXPECT_EQ(QString(dehors->DonneNom()), QStringLiteral("Lexique local"));
    EXPECT_FALSE(std::dynamic_pointer_cast<DocumentPersonnelMots>(dehors)->EstActif());
    ASSERT_NE(ctrl->DonneItemDocument(id, false), nullptr);
    EXPECT_TRUE(f.ActionEstActive(CstFenetreDicoPerso::kActionActiverSynchro));
}

// The question names what is selected, in the singular or the plural; a
// remembered answer switches at once, without asking.
TEST_F(SynchroDocuments, LaQuestionSuitLaSelectionEtSaReponseEstRetenue)
{
    Document const a = Nouveau(dicos, QStringLiteral("A"));
    Document const b = Nouveau(dicos, QStringLiteral("B"));
    Document const l = Nouveau(listes, QStringLiteral("L"));
    Document const m = Nouveau(listes, QStringLiteral("M"));
    ASSERT_TRUE(a && b && l && m);
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CtrlFenetreDicoPerso *ctrl = f.DonneCtrl();
    struct Cas {
        QStringList selection;
        QString message;
        QString explication;
    } const cas[] = {
        {{"A"}, QStringLiteral("Voulez-vous vraiment désactiver la synchronisation du dictionnaire sélectionné?"),
         QStringLiteral("Cette action supprimera le dictionnaire de tous vos autres appareils et d’Quorvel Web.")},
        {{"A", "B"}, QStringLiteral("Voulez-vous vraiment désactiver la synchronisation des dictionnaires sélectionnés?"),
         QStringLiteral("Cette action supprimera les dictionnaires de tous vos autres appareils et d’Quorvel Web.")},
        {{"L"}, QStringLiteral("Voulez-vous vraiment désactiver la synchronisation de la liste sélectionnée?"),
         QStringLiteral("Cette action supprimera la liste de tous vos autres appareils et d’Quorvel Web.")},
        {{"L", "M"}, QStringLiteral("Voulez-vous vraiment désactiver la synchronisation des listes sélectionnées?"),
         QStringLiteral("Cette action supprimera les listes de tous vos autres appareils et d’Quorvel Web.")},
        {{"A", "L"}, QStringLiteral("Voulez-vous vraiment désactiver la synchronisation des éléments sélectionnés?"),
         QStringLiteral("Cette action supprimera les éléments de tous vos autres appareils et d’Quorvel Web.")},
    };
    for (Cas const &c : cas) {
        ctrl->MetsDocumentsSelectionnes(Ids(c.selection), true);
        {
            // The notice of a single rule list, answered.
            CrochetAlertes avis(DDialogue::kBoutonOk);
            ctrl->MetsSynchronisationDocuments(Ids(c.selection), true);
        }
        for (QString const &nom : c.selection)
            ASSERT_TRUE(Dedans(nom)) << nom.toStdString();
        ctrl->MetsDocumentsSelectionnes(Ids(c.selection), true);
        EXPECT_TRUE(f.ActionEstActive(CstFenetreDicoPerso::kActionDesactiverSynchro)) << c.message.toStdString();
        CrochetAlertes non(DDialogue::kBoutonAnnuler);
        ctrl->DemandeDesactivationSynchronisation();
        ASSERT_EQ(non.Alertes().size(), 1u) << c.message.toStdString();
        EXPECT_EQ(non.Alertes()[0].message, c.message);
        EXPECT_EQ(non.Alertes()[0].explication, c.explication);
        EXPECT_EQ(non.Alertes()[0].defaut, DDialogue::kBoutonMaison1);
        EXPECT_EQ(non.Alertes()[0].echap, DDialogue::kBoutonAnnuler);
        for (QString const &nom : c.selection)
            EXPECT_TRUE(Dedans(nom)) << nom.toStdString();
    }

    // "Ne plus m'aviser" ticked with the yes: the next time runs at once.
    {
        CrochetAlertes retenue(DDialogue::kBoutonMaison1, true);
        ctrl->MetsDocumentsSelectionnes(Ids({"A"}), true);
        ctrl->DemandeDesactivationSynchronisation();
        EXPECT_EQ(retenue.Alertes().size(), 1u);
        EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return !Dedans(QStringLiteral("A")); }, 5000));
    }
    CrochetAlertes muet(DDialogue::kBoutonAnnuler);
    ctrl->MetsDocumentsSelectionnes(Ids({"B"}), true);
    ctrl->DemandeDesactivationSynchronisation();
    EXPECT_TRUE(muet.Alertes().empty());
    EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return !Dedans(QStringLiteral("B")); }, 5000));
    ASSERT_TRUE(ParNom(QStringLiteral("B")));
}

// A single rule list shows the notice before it moves; a dictionary, or a
// list among others, does not.
TEST_F(SynchroDocuments, LActivationDUneListeMontreLAvisDAbord)
{
    Document const d = Nouveau(dicos, QStringLiteral("D"));
    Document const l = Nouveau(listes, QStringLiteral("L"));
    ASSERT_TRUE(d && l);
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CtrlFenetreDicoPerso *ctrl = f.DonneCtrl();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    struct Cas {
        QStringList selection;
        bool avis;
    } const cas[] = {{{"D"}, false}, {{"L"}, true}, {{"D", "L"}, false}};
    for (Cas const &c : cas) {
        crochet.Vide();
        ctrl->MetsDocumentsSelectionnes(Ids(c.selection), true);
        ctrl->MetsSynchronisationDocuments(Ids(c.selection), true);
        ASSERT_EQ(crochet.Alertes().size(), c.avis ? 1u : 0u) << c.selection.join(u',').toStdString();
        if (c.avis) {
            EXPECT_EQ(crochet.Alertes()[0].message,
                      QStringLiteral("Cette liste de règles dépend de mots contenus dans un ou plusieurs dictionnaires personnels."));
            EXPECT_EQ(crochet.Alertes()[0].explication,
                      QStringLiteral("Certaines règles ne pourront plus s’appliquer lors de la correction."));
        }
    }
    EXPECT_TRUE(Dedans(QStringLiteral("L")));
}

// A document gone from its manager amid the selection: the others are still
// switched, the list shows what is there, and one warning names it.
TEST_F(SynchroDocuments, UnDocumentIntrouvableNArretePasLesAutres)
{
    Document const perdu = Nouveau(dicos, QStringLiteral("Perdu"));
    Document const garde = Nouveau(dicos, QStringLiteral("Gardé"));
    ASSERT_TRUE(perdu && garde);
    nbk::ChaineN const idPerdu = perdu->DonneIdentifiant();
    nbk::ChaineN const idGarde = garde->DonneIdentifiant();
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CtrlFenetreDicoPerso *ctrl = f.DonneCtrl();
    std::vector<nbk::ChaineN> const les2 = idPerdu < idGarde ? std::vector<nbk::ChaineN>{idPerdu, idGarde}
                                                            : std::vector<nbk::ChaineN>{idGarde, idPerdu};
    ctrl->MetsDocumentsSelectionnes(les2, true);
    ASSERT_TRUE(dicos->SupprimeDocument(idPerdu, false));
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // The lost one first, as the walk meets it.
    ctrl->MetsSynchronisationDocuments({idPerdu, idGarde}, true);
    ASSERT_TRUE(dicos->DonneDocument(idGarde));
    EXPECT_TRUE(dicos->DonneDocument(idGarde)->EstDansDossierNuvaris());
    EXPECT_EQ(ctrl->DonneItemDocument(idPerdu, false), nullptr);
    EXPECT_NE(ctrl->DonneItemDocument(idGarde, false), nullptr);
    EXPECT_EQ(ctrl->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{idGarde});
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].message,
              QStringLiteral("La synchronisation de ces éléments n’a pas pu être modifiée\u00a0: Perdu"));
}

// What the synchronisation changed reaches the open window: the row of the
// document counts its new word, the word list shows it when the document is
// selected; shown or not, a document without an edited entry does not hold
// back the end of the pass. A document never sent has no cloud identifier
// and stands only for itself.
TEST_F(SynchroDocuments, UnDocumentChangeParLaSynchroSeMontreDansLaFenetre)
{
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Reçu")));
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Autre")));
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CtrlFenetreDicoPerso *ctrl = f.DonneCtrl();
    ctrl->MetsSynchronisationDocuments(Ids({"Reçu", "Autre"}), true);
    ASSERT_TRUE(Dedans(QStringLiteral("Reçu")) && Dedans(QStringLiteral("Autre")));
    Document const recu = ParNom(QStringLiteral("Reçu"));
    Document const autre = ParNom(QStringLiteral("Autre"));
    DocumentPersonnelSynchronisay *nuage = recu->PreteDocumentNuvaris();
    DocumentPersonnelSynchronisay *nuageAutre = autre->PreteDocumentNuvaris();
    ASSERT_TRUE(nuage != nullptr && nuageAutre != nullptr && nuage->DonneMetadonnees());
    nuage->DonneMetadonnees()->MetsGuid(UniChaine(u"guid-du-recu"));

    struct Cas {
        QString selectionne;
    } const cas[] = {{QStringLiteral("Autre")}, {QStringLiteral("Reçu")}};
    for (Cas const &c : cas) {
        ctrl->MetsDocumentsSelectionnes(Ids({c.selectionne}), true);
        EXPECT_TRUE(f.PeutAppliquerMiseAJour(nuage)) << c.selectionne.toStdString();
        EXPECT_TRUE(f.PeutAppliquerMiseAJour(nullptr));
    }
    EXPECT_EQ(ctrl->TrouveItemDocumentNuvaris(*nuageAutre, false), ctrl->DonneItemDocument(autre->DonneIdentifiant(), false));

    // A word the other computer added, taken behind the window's back.
    auto mots = std::dynamic_pointer_cast<DocumentPersonnelMots>(recu);
    ASSERT_TRUE(mots);
    std::unique_ptr<MotModifiable> mot = mots->NouveauMot(2, UniChaine(u"nuagerie"));
    ASSERT_TRUE(mot);
    mot->MetsIdentDico(recu->DonneIdentifiant());
    UniChaine erreur;
    ASSERT_TRUE(mots->EnregistreMot(*mot, &erreur)) << QString(erreur).toStdString();
    synchro::Metadonnees const anciennes = *nuage->DonneMetadonnees();
    CtrlFenetreDicoPerso::PriveItemDocPersonnel const *item = ctrl->DonneItemDocument(recu->DonneIdentifiant(), false);
    ASSERT_NE(item, nullptr);
    for (Cas const &c : cas) {
        ctrl->MetsDocumentsSelectionnes(Ids({c.selectionne}), true);
        f.TransmetChangementDocumentNuvaris(nuage, anciennes);
        EXPECT_EQ(ctrl->DonneItemDocument(recu->DonneIdentifiant(), false)->nbMots, 1) << c.selectionne.toStdString();
    }
    essais_fen_dico_perso::Attends([&] { return ctrl->DonneItemsMots(recu->DonneIdentifiant()).size() == 1; }, 5000);
    EXPECT_EQ(ctrl->DonneItemsMots(recu->DonneIdentifiant()).size(), 1u);
    // Closed windows and unknown documents are told nothing and hold nothing.
    f.TransmetChangementDocumentNuvaris(nullptr, anciennes);
}

// "Arrêter la publication…" on the user's own published dictionary: offered
// to an editor only, asked with the sentence about rules, then the service
// stops it and the row leaves "Publications"; a refusal shows the service's
// error with its code and changes nothing; an answer after the window closed
// does nothing.
TEST_F(SynchroDocuments, ArreterLaPublicationDemandeEtRetireLaPublication)
{
    nuage.MetsRedacteur(true);
    MemoriseSessionNuvaris(UniChaine(u"session-de-l-essai"), UniChaine(u"{\"estRedacteur\":true}"));
    ASSERT_TRUE(DonneInfosCompte().EstRedacteur());
    auto client = std::make_unique<synchro::ClientNuvaris>();
    client->AjouteGestionnaire(dicos, 2);
    synchro::MetsClientNuvarisPourEssais(client.get());
    struct Fin {
        ~Fin() { synchro::MetsClientNuvarisPourEssais(nullptr); }
    } const fin;
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Publié")));
    auto f = std::make_unique<FenDicoPersoQt>(contexte);
    f->Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    CtrlFenetreDicoPerso *ctrl = f->DonneCtrl();
    ctrl->MetsSynchronisationDocuments(Ids({"Publié"}), true);
    Document const publie = ParNom(QStringLiteral("Publié"));
    ASSERT_TRUE(publie && publie->DonneDocumentNuvaris());
    auto publier = [&] {
        std::shared_ptr<synchro::Metadonnees> const m = publie->DonneDocumentNuvaris()->DonneMetadonnees();
        m->MetsGuid(UniChaine(u"guid-publie"));
        m->MetsEstPartageay(true);
        m->MetsEstProprietaire(true);
        ctrl->AppliqueEtatsItems();
        ctrl->MetsDocumentsSelectionnes({publie->DonneIdentifiant()}, true);
    };
    ctrl->MetsDocumentsSelectionnes({publie->DonneIdentifiant()}, true);
    EXPECT_FALSE(f->ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication));
    publier();
    ASSERT_TRUE(f->ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication));
    EXPECT_EQ(ctrl->DonneSectionItemDicoPerso(ctrl->DonneItemDicoPersoPourIdentifiant(publie->DonneIdentifiant())),
              UniChaine(TraduisPourApplication("Publications", "Libellé d'une section dans la liste des dictionnaires personnels")));
    auto requetes = [&] {
        int n = 0;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            n += r.chemin == "/nimbal/documents/partage" ? 1 : 0;
        return n;
    };

    // "Non": nothing is asked of the service.
    {
        CrochetAlertes non(DDialogue::kBoutonNon);
        ctrl->FaireAction(CstFenetreDicoPerso::kActionArreterPublication);
        ASSERT_EQ(non.Alertes().size(), 1u);
        EXPECT_EQ(non.Alertes()[0].message, QStringLiteral("Voulez-vous vraiment arrêter la publication de «\u00a0Publié\u00a0»?"));
        EXPECT_EQ(non.Alertes()[0].explication,
                  QStringLiteral("Cette publication sera supprimée de tous les appareils de vos abonnés. Les règles "
                                 "utilisant ces mots ne pourront plus s’appliquer lors de la correction."));
        EXPECT_EQ(non.Alertes()[0].defaut, DDialogue::kBoutonOui);
        EXPECT_EQ(non.Alertes()[0].echap, DDialogue::kBoutonNon);
        QTest::qWait(50);
        EXPECT_EQ(requetes(), 0);
    }

    // Refused: the error with its code, still a publication.
    CrochetAlertes oui(DDialogue::kBoutonOui);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    nuage.ScripteUneFois("/nimbal/documents/partage", panne);
    ctrl->FaireAction(CstFenetreDicoPerso::kActionArreterPublication);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return oui.Alertes().size() == 2; }));
    EXPECT_EQ(oui.Alertes()[1].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_TRUE(oui.Alertes()[1].explication.startsWith(QStringLiteral("Veuillez réessayer plus tard (code d’erreur\u00a0: ")));
    EXPECT_TRUE(publie->EstPartageay());
    EXPECT_TRUE(f->ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication));

    // Accepted: stopped, the row no longer a publication.
    int const avant = requetes();
    ctrl->FaireAction(CstFenetreDicoPerso::kActionArreterPublication);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return !publie->EstPartageay(); }))
        << oui.Alertes().size() << " " << oui.Alertes().back().explication.toStdString();
    EXPECT_GT(requetes(), avant);
    EXPECT_EQ(oui.Alertes().size(), 3u);
    essais_fen_dico_perso::Attends([&] { return !f->ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication); }, 2000);
    EXPECT_FALSE(f->ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication));
    EXPECT_NE(ctrl->DonneSectionItemDicoPerso(ctrl->DonneItemDicoPersoPourIdentifiant(publie->DonneIdentifiant())),
              UniChaine(TraduisPourApplication("Publications", "Libellé d'une section dans la liste des dictionnaires personnels")));

    // The window closed while the answer is on its way.
    publier();
    ASSERT_TRUE(f->ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication));
    serveurs_test::Reponse lente;
    lente.delaiMs = 300;
    lente.corps = QByteArray("{}");
    nuage.ScripteUneFois("/nimbal/documents/partage", lente);
    int const avantFermeture = requetes();
    f->DonneCtrl()->FaireAction(CstFenetreDicoPerso::kActionArreterPublication);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return requetes() > avantFermeture; }));
    f.reset();
    QTest::qWait(600);
    EXPECT_EQ(oui.Alertes().size(), 4u);
}

// The account panel's question: several documents of one kind.
TEST_F(SynchroDocuments, PlusieursDocumentsSynchronisablesParSorteEtNombre)
{
    EXPECT_FALSE(PlusieursDocumentsSynchronisables());
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("D1")));
    EXPECT_FALSE(PlusieursDocumentsSynchronisables());
    ASSERT_TRUE(Nouveau(listes, QStringLiteral("L1")));
    // One of each kind: not several.
    EXPECT_FALSE(PlusieursDocumentsSynchronisables());
    ASSERT_TRUE(Nouveau(listes, QStringLiteral("L2")));
    EXPECT_TRUE(PlusieursDocumentsSynchronisables());
    ASSERT_TRUE(listes->SupprimeDocument(listes->DonneDocuments().back()->DonneIdentifiant(), false));
    EXPECT_FALSE(PlusieursDocumentsSynchronisables());
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("D2")));
    EXPECT_TRUE(PlusieursDocumentsSynchronisables());
}


// ---- Publishing and handing over ----

class PublicationDocuments : public SynchroDocuments {
protected:
    void SetUp() override
    {
        SynchroDocuments::SetUp();
        if (HasFatalFailure())
            return;
        nuage.MetsRedacteur(true);
        MemoriseSessionNuvaris(UniChaine(u"session-de-l-essai"), UniChaine(u"{\"estRedacteur\":true}"));
        ASSERT_TRUE(DonneInfosCompte().EstRedacteur());
        client = std::make_unique<synchro::ClientNuvaris>();
        client->AjouteGestionnaire(dicos, 2);
        client->AjouteGestionnaire(listes, 4);
        synchro::MetsClientNuvarisPourEssais(client.get());
    }
    void TearDown() override
    {
        fenetre.reset();
        synchro::MetsClientNuvarisPourEssais(nullptr);
        client.reset();
        SynchroDocuments::TearDown();
    }
    FenDicoPersoQt &Fenetre()
    {
        if (!fenetre) {
            fenetre = std::make_unique<FenDicoPersoQt>(contexte);
            fenetre->Affiche();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        }
        return *fenetre;
    }
    CtrlFenetreDicoPerso &Ctrl() { return *Fenetre().DonneCtrl(); }
    void Selectionne(QString const &nom) { Ctrl().MetsDocumentsSelectionnes(Ids({nom}), true); }
    UniChaine Section(QString const &nom)
    {
        return Ctrl().DonneSectionItemDicoPerso(Ctrl().DonneItemDicoPersoPourIdentifiant(ParNom(nom)->DonneIdentifiant()));
    }
    static UniChaine SectionPublications()
    {
        return UniChaine(TraduisPourApplication("Publications", "Libellé d'une section dans la liste des dictionnaires personnels"));
    }
    QString Icone(QString const &nom)
    {
        return QString(Ctrl().DonneItemDicoPersoPourIdentifiant(ParNom(nom)->DonneIdentifiant()).iconeEtat);
    }
    int Requetes(QByteArray const &chemin) const
    {
        int n = 0;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            n += r.chemin == chemin ? 1 : 0;
        return n;
    }
    QAction *ActionPartage(QString const &texte)
    {
        QMenu *menu = Fenetre().DonneBoutonPartage()->menu();
        if (menu == nullptr)
            return nullptr;
        emit menu->aboutToShow();
        for (QAction *a : menu->actions())
            if (a->text() == texte)
                return a;
        return nullptr;
    }
    static int Ligne(FenPublicationDicoPerso &p, QString const &groupe)
    {
        for (int i = 0; i < p.DonneVue()->model()->rowCount(); ++i)
            if (p.DonneVue()->model()->index(i, 1).data().toString() == groupe)
                return i;
        return -1;
    }
    static void Coche(FenPublicationDicoPerso &p, int ligne, bool coche)
    {
        p.DonneVue()->model()->setData(p.DonneVue()->model()->index(ligne, 0), int(coche ? Qt::Checked : Qt::Unchecked),
                                       Qt::CheckStateRole);
    }
    static FenPublicationComboDelegate *Delegue(FenPublicationDicoPerso &p)
    {
        return dynamic_cast<FenPublicationComboDelegate *>(p.DonneVue()->itemDelegateForColumn(2));
    }
    // A press in the middle of the row's usage combo, as the user's.
    static ComboBoxFenPublication *OuvreUsage(FenPublicationDicoPerso &p, int ligne)
    {
        FenPublicationComboDelegate *d = Delegue(p);
        ComboBoxFenPublication *avant = d->DonneDernierEditeur();
        QRect const cellule = p.DonneVue()->visualRect(p.DonneVue()->model()->index(ligne, 2));
        QTest::mousePress(p.DonneVue()->viewport(), Qt::LeftButton, {}, d->DonneRectCombo(cellule).center());
        QTest::mouseRelease(p.DonneVue()->viewport(), Qt::LeftButton, {}, d->DonneRectCombo(cellule).center());
        return d->DonneDernierEditeur() != avant ? d->DonneDernierEditeur() : nullptr;
    }

    // The dictionary of that name in the cloud, published by the user under
    // that cloud identifier (the flags the service's answer would leave).
    Document Publie(QString const &nom, QString const &guid)
    {
        if (!ParNom(nom))
            EXPECT_TRUE(Nouveau(dicos, nom));
        Fenetre();
        Ctrl().MetsSynchronisationDocuments(Ids({nom}), true);
        Document const d = ParNom(nom);
        EXPECT_TRUE(d && d->DonneDocumentNuvaris());
        if (!d || !d->DonneDocumentNuvaris())
            return d;
        std::shared_ptr<synchro::Metadonnees> const m = d->DonneDocumentNuvaris()->DonneMetadonnees();
        m->MetsGuid(UniChaine(guid));
        m->MetsEstPartageay(true);
        m->MetsEstProprietaire(true);
        Ctrl().AppliqueEtatsItems();
        Ctrl().MetsDocumentsSelectionnes({d->DonneIdentifiant()}, true);
        return d;
    }
    // The dialog over the window, shown modeless for the test to drive.
    std::unique_ptr<FenPublicationDicoPerso> Dialogue(int lignes)
    {
        auto p = std::make_unique<FenPublicationDicoPerso>(&Ctrl(), &Fenetre());
        p->show();
        EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return p->DonneModele()->rowCount() == lignes; }, 10000));
        QTest::qWait(50);
        return p;
    }

    std::unique_ptr<synchro::ClientNuvaris> client;
    std::unique_ptr<FenDicoPersoQt> fenetre;
};

// "Publier…" on a dictionary, one group with "Usage requis": published, the
// row under "Publications"; a word changed shows the badge of changes to
// send, "Publier les modifications" sends them and clears it.
// The pointer moved over a row of the list, as the viewport that tracks the
// mouse receives it (the offscreen platform moves no real pointer).
void Survole(QAbstractItemView *vue, int ligne)
{
    QPoint const p = vue->visualRect(vue->model()->index(ligne, 1)).center();
    QMouseEvent mouvement(QEvent::MouseMove, p, vue->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(vue->viewport(), &mouvement);
}

TEST_F(PublicationDocuments, PublierPuisPublierLesModifications)
{
    nuage.AjouteGroupe(QStringLiteral("g-redaction"), QStringLiteral("redaction"));
    nuage.AjouteGroupe(QStringLiteral("g-atelier"), QStringLiteral("Atelier"));
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Lexique")));
    Selectionne(QStringLiteral("Lexique"));
    ASSERT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionPublier));
    EXPECT_FALSE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionPublierModifications));
    EXPECT_FALSE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionAttribuer));

    QStringList groupes;
    bool publierAvant = true, publierApres = false;
    QString titre, bouton;
    essais_fen_dico_perso::QuandVisible<FenPublicationDicoPerso>([&](FenPublicationDicoPerso *p) {
        essais_fen_dico_perso::Attends([&] { return p->DonneVue()->model()->rowCount() == 2; });
        titre = p->windowTitle();
        bouton = p->DonneBoutonPublier()->text();
        for (int i = 0; i < p->DonneVue()->model()->rowCount(); ++i)
            groupes << p->DonneVue()->model()->index(i, 1).data().toString();
        publierAvant = p->DonneBoutonPublier()->isEnabled();
        int const ligne = Ligne(*p, QStringLiteral("redaction"));
        // The usage of an unchecked row does not open.
        EXPECT_EQ(OuvreUsage(*p, ligne), nullptr);
        Coche(*p, ligne, true);
        publierApres = p->DonneBoutonPublier()->isEnabled();
        ComboBoxFenPublication *combo = OuvreUsage(*p, ligne);
        if (combo != nullptr) {
            combo->setCurrentIndex(1);
            combo->hidePopup();
        }
        QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
    });
    // Through the sharing button's menu, as the user opens it.
    ASSERT_TRUE(Fenetre().DonneBoutonPartage()->isVisibleTo(&Fenetre()));
    QAction *publier = ActionPartage(QStringLiteral("Publier…"));
    ASSERT_TRUE(publier != nullptr && publier->isEnabled());
    publier->trigger();
    EXPECT_EQ(titre, QStringLiteral("Options de publication de «\u00a0Lexique\u00a0»"));
    EXPECT_EQ(bouton, QStringLiteral("Publier"));
    // Sorted by name, whatever the service's order.
    EXPECT_EQ(groupes, (QStringList{QStringLiteral("Atelier"), QStringLiteral("redaction")}));
    EXPECT_FALSE(publierAvant);
    EXPECT_TRUE(publierApres);

    Document const lexique = ParNom(QStringLiteral("Lexique"));
    ASSERT_TRUE(lexique);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return lexique->EstPartageay(); }));
    ASSERT_FALSE(lexique->DonneGuid().EstVide());
    std::optional<soutien_quorvel::ServiceNuvarisFactice::OptionsFactices> const options =
        nuage.Options(QString(lexique->DonneGuid()));
    ASSERT_TRUE(options);
    EXPECT_EQ(options->groupes, (std::vector<std::pair<QString, bool>>{{QStringLiteral("g-redaction"), true}}));
    EXPECT_FALSE(options->abonnementPublic);
    EXPECT_EQ(Section(QStringLiteral("Lexique")), SectionPublications());
    EXPECT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionArreterPublication));
    EXPECT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionAttribuer));

    // A word added: the badge, and "Publier les modifications" offered.
    auto version = [&] {
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.guid == QString(lexique->DonneGuid()))
                return d.version;
        return -1;
    };
    int const versionPubliee = version();
    ASSERT_GT(versionPubliee, 0);
    // As the corrector's "add to dictionary" adds it, into this dictionary.
    Ctrl().AjouteMot(lexique->DonneIdentifiant(), UniChaine(u"chouette"));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return Ctrl().DonneItemsMots(lexique->DonneIdentifiant()).size() == 1u; }));
    EXPECT_TRUE(lexique->EstModifiay());
    Ctrl().MetsDocumentsSelectionnes({}, true);
    Selectionne(QStringLiteral("Lexique"));
    EXPECT_TRUE(Icone(QStringLiteral("Lexique")).endsWith(QStringLiteral("icloud.and.arrow.up.svg")))
        << Icone(QStringLiteral("Lexique")).toStdString();
    ASSERT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionPublierModifications));

    // The service refuses: its error, the changes still to send.
    CrochetAlertes alertes(DDialogue::kBoutonOk);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    nuage.ScripteUneFois("/nimbal/documents/push", panne);
    Ctrl().FaireAction(CstFenetreDicoPerso::kActionPublierModifications);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return alertes.Alertes().size() == 1; }));
    EXPECT_EQ(alertes.Alertes()[0].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_TRUE(lexique->EstModifiay());
    EXPECT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionPublierModifications));

    // Accepted: the badge goes.
    int const pushes = Requetes("/nimbal/documents/push");
    QAction *modifications = ActionPartage(QStringLiteral("Publier les modifications"));
    ASSERT_TRUE(modifications != nullptr && modifications->isEnabled());
    modifications->trigger();
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return version() > versionPubliee; }));
    EXPECT_FALSE(lexique->EstModifiay());
    {
        soutien_quorvel::DocumentNuvarisFactice envoye;
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.guid == QString(lexique->DonneGuid()))
                envoye = d;
        EXPECT_TRUE(QByteArray::fromBase64(envoye.donnees.toLatin1()).contains("chouette"));
    }
    EXPECT_EQ(Ctrl().DonneItemsMots(lexique->DonneIdentifiant()).size(), 1u);
    EXPECT_GT(Requetes("/nimbal/documents/push"), pushes) << [&] {
        std::string t;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            t += r.chemin.toStdString() + " ";
        return t;
    }();
    ASSERT_TRUE(essais_fen_dico_perso::Attends(
        [&] { return !Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionPublierModifications); }, 3000));
    EXPECT_TRUE(Icone(QStringLiteral("Lexique")).endsWith(QStringLiteral("antenna.radiowaves.left.and.right.svg")))
        << Icone(QStringLiteral("Lexique")).toStdString();
    EXPECT_EQ(alertes.Alertes().size(), 1u);

    // The window closed while the changes are on their way: nothing later.
    lexique->MarqueModifiay();
    Ctrl().MetsAJourActions();
    serveurs_test::Reponse lente;
    lente.delaiMs = 400;
    lente.corps = QByteArray("{}");
    nuage.ScripteUneFois("/nimbal/documents/push", lente);
    Ctrl().FaireAction(CstFenetreDicoPerso::kActionPublierModifications);
    fenetre.reset();
    QTest::qWait(900);
    EXPECT_EQ(alertes.Alertes().size(), 1u);
}


// The application asks the open window, as the program's does.
class AppliFenetreDicos : public AppliEnregistreuse {
public:
    explicit AppliFenetreDicos(FenDicoPersoQt &f) : fenetre(f) {}
    bool PeutMettreAJourDocumentSynchronise(synchro::DocumentNuvaris const *document) const override
    {
        return fenetre.PeutAppliquerMiseAJour(document);
    }

private:
    FenDicoPersoQt &fenetre;
};

// Content received for a dictionary waits only while the user edits one of
// its entries without saving: its record keeps its version, so the next
// pass brings it again, and once the entry is saved it is taken with the
// user's change kept. A dictionary that is merely selected takes it at once
// (before, every selected dictionary refused every received copy).
TEST_F(SynchroDocuments, UnContenuRecuAttendQueLaFenetreLeLaisse)
{
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Reçu")));
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Autre")));
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CtrlFenetreDicoPerso *ctrl = f.DonneCtrl();
    ctrl->MetsSynchronisationDocuments(Ids({"Reçu", "Autre"}), true);
    AppliFenetreDicos appli(f);
    Document const recu = ParNom(QStringLiteral("Reçu"));
    ASSERT_TRUE(recu && recu->PreteDocumentNuvaris() && recu->PreteDocumentNuvaris()->DonneMetadonnees());
    ctrl->AjouteMot(recu->DonneIdentifiant(), UniChaine(u"nuagerie"));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return ctrl->DonneItemsMots(recu->DonneIdentifiant()).size() == 1u; }));
    std::shared_ptr<synchro::Metadonnees> const local = recu->PreteDocumentNuvaris()->DonneMetadonnees();
    local->MetsGuid(UniChaine(u"guid-du-recu"));
    local->MetsEstModifiay(false);
    StructDonneesEtMetadonnees arrivee;
    arrivee.metadonnees = *local;
    arrivee.donnees = synchro::EncodeContenu(recu->PreteDocumentNuvaris()->DonneDonnees());

    auto selectionne = [&] {
        ctrl->MetsDocumentsSelectionnes({recu->DonneIdentifiant()}, true);
        QApplication::processEvents();
    };
    // A new entry of the dictionary given its spelling, as its panel does
    // while the user types, and not saved.
    auto ecrisMot = [&] {
        selectionne();
        ctrl->AjouteNouveauMot();
        auto *mot = dynamic_cast<MotModifiableDicoPerso *>(ctrl->DonneMotCourant());
        ASSERT_NE(mot, nullptr);
        mot->MetsFormeEtInfere(UniChaine(u"nuageries"));
        ASSERT_TRUE(mot->EstModifie());
    };
    auto version = [&] { return recu->PreteDocumentNuvaris()->DonneMetadonnees()->DonneVersion(); };
    // Each pass brings a version newer than the one held.
    auto recois = [&] {
        arrivee.metadonnees.MetsVersion(version() + 1);
        dicos->PrendsDocumentRecu(arrivee);
    };
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
        bool prise;
    } const cas[] = {
        {"another dictionary selected", [&] { ctrl->MetsDocumentsSelectionnes(Ids({"Autre"}), true); }, true},
        {"selected", selectionne, true},
        {"selected, a new entry typed", ecrisMot, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.prepare();
        EXPECT_EQ(f.PeutAppliquerMiseAJour(recu->PreteDocumentNuvaris()), c.prise);
        int const avant = version();
        recois();
        EXPECT_EQ(version(), c.prise ? avant + 1 : avant);
    }
    // Saved, the entry lets the next pass in, and the user's word stays.
    ASSERT_TRUE(ctrl->EnregistreMotCourant(false, false));
    EXPECT_TRUE(f.PeutAppliquerMiseAJour(recu->PreteDocumentNuvaris()));
    int const avant = version();
    recois();
    EXPECT_EQ(version(), avant + 1);
    EXPECT_TRUE(recu->PreteDocumentNuvaris()->DonneDonnees().contains("nuageries"));
}


// An account without groups, a document not yet shared: "Publier" waits for
// the offer to everyone, then a first publication goes with no group.
TEST_F(PublicationDocuments, SansGroupeLOffreATousSuffit)
{
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Libre")));
    Selectionne(QStringLiteral("Libre"));
    auto p = Dialogue(0);
    EXPECT_EQ(p->DonneBoutonPublier()->text(), QStringLiteral("Publier"));
    EXPECT_FALSE(p->DonneBoutonPublier()->isEnabled());
    p->DonneCaseOffrir()->setChecked(true);
    EXPECT_TRUE(p->DonneBoutonPublier()->isEnabled());
    QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return p->result() == QDialog::Accepted; }));
    Document const d = ParNom(QStringLiteral("Libre"));
    ASSERT_TRUE(d && !d->DonneGuid().EstVide());
    std::optional<soutien_quorvel::ServiceNuvarisFactice::OptionsFactices> const options = nuage.Options(QString(d->DonneGuid()));
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->groupes.empty());
    EXPECT_TRUE(options->abonnementPublic);
    EXPECT_TRUE(d->EstAbonnementPublic());
    EXPECT_EQ(Section(QStringLiteral("Libre")), SectionPublications());
}

// "Publier les modifications" while the service holds a newer copy than the
// one this computer last saw (another computer published since): the pull
// before the push must merge it with the words not yet sent, never replace
// them; both computers' words are then published. The window where the
// dictionary is selected lets the copy in (before, it held it back, the
// push went out on the old version and the service refused it).
TEST_F(PublicationDocuments, LesModificationsNonEnvoyeesSurviventAuPullDeLaPublication)
{
    // The window, where the dictionary is selected, answers for it.
    AppliFenetreDicos appli(Fenetre());
    InstalleSources();
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Commun")));
    Selectionne(QStringLiteral("Commun"));
    {
        auto p = Dialogue(0);
        p->DonneCaseOffrir()->setChecked(true);
        QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
        ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return p->result() == QDialog::Accepted; }));
    }
    Document const commun = ParNom(QStringLiteral("Commun"));
    ASSERT_TRUE(commun && !commun->DonneGuid().EstVide());
    QString const guid = QString(commun->DonneGuid());
    auto service = [&] {
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.guid == guid)
                return d;
        return soutien_quorvel::DocumentNuvarisFactice{};
    };
    ASSERT_GT(service().version, 0);
    QByteArray const publiee = commun->PreteDocumentNuvaris()->DonneDonnees();
    // The other computer's word, published there: the service's copy is
    // this one's with that word, one version on.
    Ctrl().AjouteMot(commun->DonneIdentifiant(), UniChaine(u"hibou"));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return Ctrl().DonneItemsMots(commun->DonneIdentifiant()).size() == 1u; }));
    QByteArray const avecHibou = commun->PreteDocumentNuvaris()->DonneDonnees();
    ASSERT_TRUE(avecHibou.contains("hibou"));
    ASSERT_TRUE(nuage.ModifieDocument(guid, QString::fromLatin1(avecHibou.toBase64())));
    // Here the file goes back to the copy both computers had, and the user
    // adds his own word, unsent.
    ASSERT_TRUE(synchro::EcrisFichierSur(commun->DonneChemin(), publiee));
    commun->Recharge();
    Ctrl().AjouteMot(commun->DonneIdentifiant(), UniChaine(u"chouette"));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return Ctrl().DonneItemsMots(commun->DonneIdentifiant()).size() == 1u; }));
    ASSERT_FALSE(commun->PreteDocumentNuvaris()->DonneDonnees().contains("hibou"));
    ASSERT_TRUE(commun->EstModifiay());
    int const versionAutre = service().version;

    Ctrl().MetsDocumentsSelectionnes({}, true);
    Selectionne(QStringLiteral("Commun"));
    ASSERT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionPublierModifications));
    CrochetAlertes alertes(DDialogue::kBoutonOk);
    Ctrl().FaireAction(CstFenetreDicoPerso::kActionPublierModifications);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return service().version > versionAutre || !alertes.Alertes().empty(); }))
        << "version " << service().version << " " << [&] {
               std::string t;
               for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
                   t += r.chemin.toStdString() + " ";
               return t;
           }();
    EXPECT_TRUE(alertes.Alertes().empty()) << (alertes.Alertes().empty() ? std::string() : alertes.Alertes()[0].message.toStdString());
    QByteArray const ici = commun->PreteDocumentNuvaris()->DonneDonnees();
    EXPECT_TRUE(ici.contains("chouette"));
    EXPECT_TRUE(ici.contains("hibou"));
    QByteArray const publie = QByteArray::fromBase64(service().donnees.toLatin1());
    EXPECT_TRUE(publie.contains("chouette"));
    EXPECT_TRUE(publie.contains("hibou"));
    EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return Ctrl().DonneItemsMots(commun->DonneIdentifiant()).size() == 2u; }));
}

// A shared document: its groups as the service holds them (usage 0 shown
// unchecked with the first usage), "Enregistrer" enabled even with nothing
// checked, which asks the stop question; "Non" changes nothing. The context
// menu's "Aucun usage" keeps a row's usage; the sorts by check and usage.
TEST_F(PublicationDocuments, UnePublicationSesGroupesEtSonArret)
{
    nuage.AjouteGroupe(QStringLiteral("g1"), QStringLiteral("Bureau"));
    nuage.AjouteGroupe(QStringLiteral("g2"), QStringLiteral("Atelier"));
    nuage.AjouteGroupe(QStringLiteral("g3"), QStringLiteral("Comptoir"));
    ASSERT_TRUE(Publie(QStringLiteral("Partagé"), QStringLiteral("guid-partage")));
    auto p = Dialogue(3);
    EXPECT_EQ(p->DonneBoutonPublier()->text(), QStringLiteral("Enregistrer"));
    EXPECT_TRUE(p->DonneBoutonPublier()->isEnabled());
    auto envois = [&] {
        QList<QByteArray> corps;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            if (r.chemin == "/nimbal/documents/partage" && r.methode == "POST")
                corps << r.corps;
        return corps;
    };
    QAbstractItemModel *m = p->DonneVue()->model();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->index(i, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(DonneUsage(m->index(i, 2).data(FenPublicationDicoPerso::RoleUsage)), 1);
    }
    // Drawn with the first usage's text, whatever the stored 0 or 1.
    EXPECT_EQ(Delegue(*p)->DonneLibelle(0), QStringLiteral("Usage recommandé"));
    EXPECT_EQ(Delegue(*p)->DonneLibelle(2), QStringLiteral("Usage requis"));
    EXPECT_EQ(Delegue(*p)->DonneLibelle(7), QString());

    // Nothing checked, not offered: the stop question; "Non" leaves it ready.
    {
        CrochetAlertes non(DDialogue::kBoutonNon);
        QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
        ASSERT_EQ(non.Alertes().size(), 1u);
        EXPECT_EQ(non.Alertes()[0].message,
                  QStringLiteral("Voulez-vous vraiment arrêter la publication de «\u00a0Partagé\u00a0»?"));
        EXPECT_FALSE(p->EstOccupe());
        EXPECT_TRUE(p->DonneVue()->isEnabled());
        EXPECT_TRUE(p->DonneBoutonPublier()->isEnabled());
        QTest::qWait(50);
        EXPECT_TRUE(envois().isEmpty());
    }

    // "Usage requis" on two rows from the menu, then "Aucun usage" on one:
    // unchecked, its usage kept.
    p->DonneVue()->selectRow(0);
    p->DonneVue()->selectionModel()->select(m->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(p->DonneEntreesMenu(),
              (QStringList{QStringLiteral("Aucun usage"), QStringLiteral("Usage recommandé"), QStringLiteral("Usage requis")}));
    p->AppliqueUsageSelection(2);
    p->DonneVue()->clearSelection();
    p->DonneVue()->selectRow(1);
    p->AppliqueUsageSelection(0);
    EXPECT_EQ(m->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(DonneUsage(m->index(1, 2).data(FenPublicationDicoPerso::RoleUsage)), 2);
    Coche(*p, 1, true);
    EXPECT_EQ(DonneUsage(m->index(1, 2).data(FenPublicationDicoPerso::RoleUsage)), 2);
    Coche(*p, 1, false);

    // Sorted by check state, then by usage.
    p->DonneVue()->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    p->DonneVue()->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(DonneUsage(m->index(0, 2).data(FenPublicationDicoPerso::RoleUsage)), 2);
    EXPECT_EQ(DonneUsage(m->index(2, 2).data(FenPublicationDicoPerso::RoleUsage)), 1);

    // One group checked with the first usage: sent not required.
    p->DonneVue()->sortByColumn(1, Qt::AscendingOrder);
    for (int i = 0; i < 3; ++i)
        Coche(*p, i, m->index(i, 1).data().toString() == QStringLiteral("Comptoir"));
    std::vector<OptionsPublication> const options = p->DonneOptions();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(QString(options[0].idGroupe), QStringLiteral("g3"));
    EXPECT_FALSE(options[0].imposay);
    QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return p->result() == QDialog::Accepted; }));
    ASSERT_EQ(envois().size(), 1);
    QJsonObject const envoi = QJsonDocument::fromJson(envois()[0]).object();
    EXPECT_EQ(envoi.value(QStringLiteral("idDocument")).toString(), QStringLiteral("guid-partage"));
    EXPECT_EQ(envoi.value(QStringLiteral("groupes")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("idGroupe"), QStringLiteral("g3")}, {QStringLiteral("imposay"), false}}}));
    EXPECT_FALSE(envoi.value(QStringLiteral("abonnementPublic")).toBool(true));
}

// The usage combo: a press in the cell beside the combo is swallowed; the
// list stays open after the opening click's release; the second entry
// stores 2, the first 1.
TEST_F(PublicationDocuments, LeComboDUsage)
{
    nuage.AjouteGroupe(QStringLiteral("g1"), QStringLiteral("Bureau"));
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Combo")));
    Selectionne(QStringLiteral("Combo"));
    auto p = Dialogue(1);
    p->resize(700, 300);
    QTest::qWait(50);
    Survole(p->DonneVue(), 0);
    EXPECT_EQ(p->DonneLigneSurvolee(), 0);
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(p->DonneVue()->viewport(), &sortie);
    EXPECT_EQ(p->DonneLigneSurvolee(), -1);
    Coche(*p, 0, true);
    FenPublicationComboDelegate *d = Delegue(*p);
    QRect const cellule = p->DonneVue()->visualRect(p->DonneVue()->model()->index(0, 2));
    QRect const combo = d->DonneRectCombo(cellule);
    ComboBoxFenPublication *avant = d->DonneDernierEditeur();
    if (combo.right() + 3 < cellule.right()) {
        QTest::mousePress(p->DonneVue()->viewport(), Qt::LeftButton, {}, QPoint(cellule.right() - 1, cellule.center().y()));
        EXPECT_EQ(d->DonneDernierEditeur(), avant);
    }
    ComboBoxFenPublication *c = OuvreUsage(*p, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->view()->isVisible());
    EXPECT_EQ(c->currentIndex(), 0);
    c->setCurrentIndex(1);
    EXPECT_EQ(DonneUsage(p->DonneVue()->model()->index(0, 2).data(FenPublicationDicoPerso::RoleUsage)), 2);
    c->setCurrentIndex(0);
    EXPECT_EQ(DonneUsage(p->DonneVue()->model()->index(0, 2).data(FenPublicationDicoPerso::RoleUsage)), 1);
    c->hidePopup();
}

// Failures and answers that come late: the groups refused (the service's
// error; the button of a shared document stays disabled until the offer box
// is toggled), a publication refused (its error, the dialog still open with
// the choices), the dialog closed while the groups or the publication are
// on their way (nothing later).
TEST_F(PublicationDocuments, ErreursEtReponsesTardives)
{
    nuage.AjouteGroupe(QStringLiteral("g1"), QStringLiteral("Bureau"));
    ASSERT_TRUE(Publie(QStringLiteral("Refusé"), QStringLiteral("guid-refuse")));
    CrochetAlertes alertes(DDialogue::kBoutonOk);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    nuage.ScripteUneFois("/nimbal/groupes/groupesPartage", panne);
    {
        auto p = std::make_unique<FenPublicationDicoPerso>(&Ctrl(), &Fenetre());
        p->show();
        ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return alertes.Alertes().size() == 1; }));
        EXPECT_EQ(alertes.Alertes()[0].message, QStringLiteral("Une erreur est survenue."));
        EXPECT_EQ(p->DonneModele()->rowCount(), 0);
        EXPECT_FALSE(p->DonneBoutonPublier()->isEnabled());
        p->DonneCaseOffrir()->setChecked(true);
        EXPECT_TRUE(p->DonneBoutonPublier()->isEnabled());
    }

    auto p = Dialogue(1);
    Coche(*p, 0, true);
    nuage.ScripteUneFois("/nimbal/documents/partage", panne);
    QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return alertes.Alertes().size() == 2; }));
    EXPECT_TRUE(alertes.Alertes()[1].explication.startsWith(QStringLiteral("Veuillez réessayer plus tard")));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->EstOccupe());
    EXPECT_TRUE(p->DonneBoutonPublier()->isEnabled());
    EXPECT_EQ(p->DonneVue()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(nuage.Options(QStringLiteral("guid-refuse")));

    // Closed while the publication is on its way.
    serveurs_test::Reponse lente;
    lente.delaiMs = 400;
    lente.corps = QByteArray("{}");
    nuage.ScripteUneFois("/nimbal/documents/partage", lente);
    int const avant = Requetes("/nimbal/documents/partage");
    QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
    EXPECT_TRUE(p->EstOccupe());
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return Requetes("/nimbal/documents/partage") > avant; }));
    p.reset();
    // Closed while the groups are on their way.
    nuage.ScripteUneFois("/nimbal/groupes/groupesPartage", lente);
    {
        FenPublicationDicoPerso ferme(&Ctrl(), &Fenetre());
        ferme.show();
    }
    QTest::qWait(900);
    EXPECT_EQ(alertes.Alertes().size(), 2u);
}


// ---- Handing a publication over ----

class AttributionPublication : public PublicationDocuments {
protected:
    // A first publication of a new dictionary to one group, through the
    // client as the dialog sends it; the document.
    Document PremierePublication(QString const &nom)
    {
        nuage.AjouteGroupe(QStringLiteral("g1"), QStringLiteral("Bureau"));
        EXPECT_TRUE(Nouveau(dicos, nom));
        Fenetre();
        Ctrl().MetsSynchronisationDocuments(Ids({nom}), true);
        Document const d = ParNom(nom);
        if (!d || !d->DonneDocumentNuvaris())
            return nullptr;
        std::optional<std::optional<DErreur>> fin;
        client->PartageNouveauDocument(d->DonneDocumentNuvaris(), {OptionsPublication{UniChaine(u"g1"), false}}, false,
                                       [&](std::optional<DErreur> const &e) { fin = e; });
        EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return fin.has_value(); }));
        EXPECT_TRUE(fin && !*fin);
        Ctrl().AppliqueEtatsItems();
        Ctrl().MetsDocumentsSelectionnes({d->DonneIdentifiant()}, true);
        return d;
    }
    std::unique_ptr<FenAttribuer> Dialogue(int lignes)
    {
        auto a = std::make_unique<FenAttribuer>(&Ctrl(), &Fenetre());
        a->show();
        EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return a->DonneModele()->rowCount() == lignes; }, 10000));
        return a;
    }
    static QStringList Colonne(FenAttribuer &a, int colonne)
    {
        QStringList l;
        for (int i = 0; i < a.DonneVue()->model()->rowCount(); ++i)
            l << a.DonneVue()->model()->index(i, colonne).data().toString();
        return l;
    }
    static void Choisis(FenAttribuer &a, QString const &identifiant)
    {
        int const ligne = Colonne(a, 0).indexOf(identifiant);
        ASSERT_GE(ligne, 0);
        a.DonneVue()->setCurrentIndex(a.DonneVue()->model()->index(ligne, 1));
    }
};

// The editors sorted by sign-in name, the name of the first of two with one
// id; "Attribuer..." only with a current row. Cancelled: nothing asked of the
// service. Confirmed: the publication belongs to the chosen editor, the list
// is rebuilt and the dialog closes.
TEST_F(AttributionPublication, LaPublicationVaALEditeurChoisi)
{
    nuage.AjouteEditeur(7, QStringLiteral("zoe"), QStringLiteral("Zoé Zed"), QStringLiteral("z@x.test"));
    nuage.AjouteEditeur(3, QStringLiteral("carla"), QStringLiteral("Carla Roy"), QStringLiteral("c@x.test"));
    nuage.AjouteEditeur(3, QStringLiteral("carla2"), QStringLiteral("Carla Bis"), QStringLiteral("c2@x.test"));
    Document const d = PremierePublication(QStringLiteral("Cédé"));
    ASSERT_TRUE(d && !d->DonneGuid().EstVide());
    QString const guid = QString(d->DonneGuid());
    ASSERT_TRUE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionAttribuer));

    auto a = Dialogue(3);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Attribuer «\u2009Cédé\u2009» à un autre utilisateur"));
    EXPECT_EQ(Colonne(*a, 0), (QStringList{QStringLiteral("carla"), QStringLiteral("carla2"), QStringLiteral("zoe")}));
    // The row under the pointer is painted as hovered; none once it leaves.
    Survole(a->DonneVue(), 1);
    EXPECT_EQ(a->DonneLigneSurvolee(), 1);
    QEvent sortieAttribuer(QEvent::Leave);
    QApplication::sendEvent(a->DonneVue()->viewport(), &sortieAttribuer);
    EXPECT_EQ(a->DonneLigneSurvolee(), -1);
    // No row current: the toolkit makes the first one current when the list
    // takes the focus, which depends on the window's activation.
    a->DonneVue()->setCurrentIndex(QModelIndex());
    EXPECT_FALSE(a->DonneBoutonAttribuer()->isEnabled());
    // Sorted the other way by name: the chosen row's id still decides.
    a->DonneVue()->sortByColumn(1, Qt::DescendingOrder);
    Choisis(*a, QStringLiteral("carla2"));
    EXPECT_TRUE(a->DonneBoutonAttribuer()->isEnabled());
    {
        CrochetAlertes annule(DDialogue::kBoutonAnnuler);
        QTest::mouseClick(a->DonneBoutonAttribuer(), Qt::LeftButton);
        ASSERT_EQ(annule.Alertes().size(), 1u);
        // Two editors share id 3: the first one received names it.
        EXPECT_EQ(annule.Alertes()[0].message,
                  QStringLiteral("Voulez-vous vraiment attribuer «\u2009Cédé\u2009» à «\u2009Carla Roy\u2009»\u2009?"));
        EXPECT_EQ(annule.Alertes()[0].explication,
                  QStringLiteral("Une fois attribué à un autre utilisateur, «\u2009Cédé\u2009» ne fera plus partie de la "
                                 "liste de vos publications et il ne vous sera plus possible de le modifier."));
        EXPECT_EQ(annule.Alertes()[0].defaut, DDialogue::kBoutonMaison1);
        EXPECT_EQ(annule.Alertes()[0].echap, DDialogue::kBoutonAnnuler);
        QTest::qWait(50);
        EXPECT_FALSE(a->EstOccupe());
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(Requetes("/nimbal/documents/transfert"), 0);
    }

    CrochetAlertes oui(DDialogue::kBoutonMaison1);
    QTest::mouseClick(a->DonneBoutonAttribuer(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return a->result() == QDialog::Accepted; }));
    EXPECT_EQ(nuage.Proprietaire(guid), QStringLiteral("carla"));
    Document const apres = ParNom(QStringLiteral("Cédé"));
    EXPECT_TRUE(!apres || !apres->EstProprietaire());
    EXPECT_FALSE(Fenetre().ActionEstActive(CstFenetreDicoPerso::kActionAttribuer));
    EXPECT_EQ(oui.Alertes().size(), 1u);
}

// Changes not yet published go first: their failure shows the service's
// error and no hand-over is asked; a refused hand-over shows its error and
// the dialog stays; the dialog closed while the editors or the hand-over
// are on their way: nothing later.
TEST_F(AttributionPublication, EchecsEtReponsesTardives)
{
    nuage.AjouteEditeur(3, QStringLiteral("carla"), QStringLiteral("Carla Roy"), QStringLiteral("c@x.test"));
    Document const d = PremierePublication(QStringLiteral("Retenu"));
    ASSERT_TRUE(d && !d->DonneGuid().EstVide());
    QString const guid = QString(d->DonneGuid());
    CrochetAlertes alertes(DDialogue::kBoutonMaison1);
    auto a = Dialogue(1);
    Choisis(*a, QStringLiteral("carla"));

    d->MarqueModifiay();
    serveurs_test::Reponse panne;
    panne.statut = 500;
    nuage.ScripteUneFois("/nimbal/documents/push", panne);
    QTest::mouseClick(a->DonneBoutonAttribuer(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return alertes.Alertes().size() == 2; }));
    EXPECT_EQ(alertes.Alertes()[1].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_EQ(Requetes("/nimbal/documents/transfert"), 0);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a->EstOccupe());
    EXPECT_TRUE(d->EstModifiay());

    // Published first, then the hand-over refused.
    nuage.ScripteUneFois("/nimbal/documents/transfert", panne);
    QTest::mouseClick(a->DonneBoutonAttribuer(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return alertes.Alertes().size() == 4; }));
    EXPECT_EQ(Requetes("/nimbal/documents/transfert"), 1);
    EXPECT_FALSE(d->EstModifiay());
    EXPECT_EQ(nuage.Proprietaire(guid), QStringLiteral("anne"));
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a->EstOccupe());

    // Closed while the hand-over is on its way: its refusal is still told,
    // over the window (before, the user never learnt the hand-over he had
    // confirmed did not happen).
    serveurs_test::Reponse lente;
    lente.delaiMs = 400;
    lente.statut = 500;
    nuage.ScripteUneFois("/nimbal/documents/transfert", lente);
    QTest::mouseClick(a->DonneBoutonAttribuer(), Qt::LeftButton);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return Requetes("/nimbal/documents/transfert") == 2; }));
    a.reset();
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return alertes.Alertes().size() == 6; }));
    EXPECT_EQ(alertes.Alertes()[5].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_EQ(nuage.Proprietaire(guid), QStringLiteral("anne"));
    // Closed while the editors are on their way: nothing.
    serveurs_test::Reponse lenteListe;
    lenteListe.delaiMs = 400;
    lenteListe.corps = QByteArray("[]");
    nuage.ScripteUneFois("/nimbal/groupes/listeRedacteurs", lenteListe);
    {
        FenAttribuer ferme(&Ctrl(), &Fenetre());
        ferme.show();
    }
    QTest::qWait(900);
    EXPECT_EQ(alertes.Alertes().size(), 6u);
}


// A first publication whose document gets no cloud part (its kind is no
// longer synchronised): the dialog leaves its busy state, shows the
// service's error and sends nothing.
TEST_F(PublicationDocuments, SansPartieNuageRienNEstEnvoye)
{
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Local")));
    Selectionne(QStringLiteral("Local"));
    auto p = Dialogue(0);
    p->DonneCaseOffrir()->setChecked(true);
    SourcesSynchroNuvaris sources;
    sources.sorteActivee = [](int) { return false; };
    sources.jetonNuvarisPresent = [] { return true; };
    sources.jetonNuvarisValide = [] { return true; };
    MetsSourcesSynchroNuvaris(sources);
    ASSERT_FALSE(dicos->EstSynchroActive());
    // The client's own cycle may pull meanwhile; what must not go is the
    // document: no publication and no push.
    auto envois = [&] { return Requetes("/nimbal/documents/partage") + Requetes("/nimbal/documents/push"); };
    int const avant = envois();
    CrochetAlertes alertes(DDialogue::kBoutonOk);
    QTest::mouseClick(p->DonneBoutonPublier(), Qt::LeftButton);
    ASSERT_EQ(alertes.Alertes().size(), 1u);
    EXPECT_EQ(alertes.Alertes()[0].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_TRUE(alertes.Alertes()[0].explication.contains(QStringLiteral("999")));
    EXPECT_FALSE(p->EstOccupe());
    EXPECT_TRUE(p->DonneBoutonPublier()->isEnabled());
    EXPECT_TRUE(p->isVisible());
    QTest::qWait(100);
    EXPECT_EQ(envois(), avant);
}

#ifdef QUORVEL_APPAREIL_NUVARIS

// The second computer: a device process of its own (home, secret store,
// installation) signed in to the same fake account, with the engine on the
// staged modules and the personal dictionaries synchronised. One JSON
// command a line in, one event a line out.
class AutreOrdinateur : public soutien_quorvel::ProcessusAppareil {
public:
    AutreOrdinateur(QString const &racine, QProcessEnvironment const &env)
        : ProcessusAppareil(QStringLiteral(QUORVEL_APPAREIL_NUVARIS), racine, env)
    {
    }
    bool Pret() { return ProcessusAppareil::Pret(90000); }
    // The word added to the dictionary that holds avec, as that computer's
    // window does.
    bool AjouteMot(QString const &mot, QString const &avec)
    {
        return Demande({{QStringLiteral("cmd"), QStringLiteral("ajoute_mot")},
                        {QStringLiteral("mot"), mot},
                        {QStringLiteral("avec"), avec}},
                       QStringLiteral("mot"), 20000)
            .value(QStringLiteral("ok"))
            .toBool();
    }
    QStringList Mots()
    {
        QJsonObject const r = Demande({{QStringLiteral("cmd"), QStringLiteral("mots")}}, QStringLiteral("mots"), 20000);
        if (r.isEmpty())
            return {QStringLiteral("<no answer>")};
        QStringList mots;
        for (QJsonValue const &v : r.value(QStringLiteral("mots")).toArray())
            mots.append(v.toString());
        return mots;
    }
    bool AttendsMot(QString const &mot)
    {
        return QTest::qWaitFor([&] { return Mots().contains(mot); }, 60000);
    }
};

// The application as the program's, for the window's side of a pass: it
// hands the rows' refresh to the open window instead of recording it.
class AppliFenetreOuverte : public AppliEnregistreuse {
public:
    void MetsAJourFenDicoPersoSiOuverte(unsigned int drapeaux) override
    {
        AppliEnregistreuse::MetsAJourFenDicoPersoSiOuverte(drapeaux);
        Appli::MetsAJourFenDicoPersoSiOuverte(drapeaux);
    }
};

// Two profiles against one fake cloud. The first is this process: the
// personal dictionaries window made and registered as the program makes it,
// its controller, lists and editors on the real documents and staged
// modules, the real synchronisation client signed in to the fake account
// and passing every second. The second computer adds words to the
// synchronised dictionary the window shows.
class SynchroBoutEnBout : public SynchroDocuments {
protected:
    void SetUp() override
    {
        SynchroDocuments::SetUp();
        if (HasFatalFailure())
            return;
        appli = std::make_unique<AppliFenetreOuverte>();
        InstalleSources();
        QFile pem(racines.path() + QStringLiteral("/autorite.pem"));
        ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
        pem.write(serveurs_test::Autorite().autorite.toPem());
    }
    void TearDown() override
    {
        autre.reset();
        if (client)
            client->Arrete();
        if (FenDicoPersoAbs *f = DonneFenDicoPerso()) {
            appli->RetireFenModule(f);
            DetruisFenDicoPerso();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        synchro::MetsClientNuvarisPourEssais(nullptr);
        client.reset();
        appli.reset();
        SynchroDocuments::TearDown();
    }
    // The window as the program opens it: made by the window factory and
    // known to the application as its module window.
    FenDicoPersoQt *OuvreFenetre()
    {
        auto *f = dynamic_cast<FenDicoPersoQt *>(CreeFenDicoPerso(contexte));
        if (f == nullptr)
            return nullptr;
        appli->InscrisFenModule(f);
        f->Affiche();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }
    void DemarreClient()
    {
        synchro::ReglagesClientNuvaris reglages;
        reglages.periode = [] { return 1.0; };
        client = std::make_unique<synchro::ClientNuvaris>(reglages);
        client->AjouteGestionnaire(dicos, 2);
        client->AjouteGestionnaire(listes, 4);
        synchro::MetsClientNuvarisPourEssais(client.get());
        client->Demarre();
    }
    void LanceAutreOrdinateur()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_AUTORITE"), racines.path() + QStringLiteral("/autorite.pem"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_SERVEUR"),
                   QStringLiteral(R"({"SiteWebCompteBrenmar":"%1","ServiceNuvaris":"%2","DelaiSynchroNuvaris":1})")
                       .arg(compte.Url(), nuage.Url()));
        env.insert(QStringLiteral("QUORVEL_ESSAI_JETON"), etat->NouveauJetonCompte(QStringLiteral("anne")));
        env.insert(QStringLiteral("QUORVEL_ESSAI_DICOS"), QStringLiteral("1"));
        autre = std::make_unique<AutreOrdinateur>(racines.path() + QStringLiteral("/second"), env);
    }
    // The words of the word list, as the user reads them (the spelling
    // before the category: "premier, n. m.").
    static QStringList MotsAffiches(FenDicoPersoQt &f)
    {
        QStringList mots;
        QAbstractItemModel const *modele = f.DonneVueMots()->model();
        for (int i = 0; i < modele->rowCount(); ++i)
            for (int j = 0; j < modele->columnCount(); ++j)
                if (QString const texte = modele->index(i, j).data().toString(); !texte.isEmpty())
                    mots << texte.section(u',', 0, 0);
        return mots;
    }
    // Whether a dictionary of this computer holds the word.
    bool TenuIci(QString const &mot) const
    {
        for (Document const &d : dicos->DonneDocuments())
            if (auto const mots = std::dynamic_pointer_cast<DocumentPersonnelMots>(d))
                for (auto const &m : mots->DonneMotsModifiables())
                    if (QString(UniChaine(m->DonneForme())) == mot)
                        return true;
        return false;
    }
    int VersionAuService(QString const &guid) const
    {
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.guid == guid)
                return d.version;
        return 0;
    }

    std::unique_ptr<AppliFenetreOuverte> appli;
    std::unique_ptr<synchro::ClientNuvaris> client;
    std::unique_ptr<AutreOrdinateur> autre;
    QTemporaryDir racines;
};

// A word added on the second computer to the synchronised dictionary shows
// in the first computer's open window after the pass; while the user types
// an unsaved entry of that dictionary, the next word waits, and comes with
// the saved entry kept once it is saved.
TEST_F(SynchroBoutEnBout, FenetreOuverte)
{
    ASSERT_TRUE(Nouveau(dicos, QStringLiteral("Partage")));
    FenDicoPersoQt *f = OuvreFenetre();
    ASSERT_NE(f, nullptr);
    CtrlFenetreDicoPerso *ctrl = f->DonneCtrl();
    Document const partage = ParNom(QStringLiteral("Partage"));
    ASSERT_TRUE(partage);
    ctrl->AjouteMot(partage->DonneIdentifiant(), UniChaine(u"premier"));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return ctrl->DonneItemsMots(partage->DonneIdentifiant()).size() == 1u; }));
    ctrl->MetsSynchronisationDocuments({partage->DonneIdentifiant()}, true);
    Document const dedans = ParNom(QStringLiteral("Partage"));
    ASSERT_TRUE(dedans && dedans->EstDansDossierNuvaris());
    DemarreClient();
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return !dedans->DonneGuid().EstVide(); }, 30000));
    QString const guid = QString(dedans->DonneGuid());

    LanceAutreOrdinateur();
    ASSERT_TRUE(autre->Pret());
    ASSERT_TRUE(autre->AttendsMot(QStringLiteral("premier"))) << autre->Mots().join(u',').toStdString();
    ctrl->MetsDocumentsSelectionnes({dedans->DonneIdentifiant()}, true);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return MotsAffiches(*f).contains(QStringLiteral("premier")); }))
        << MotsAffiches(*f).join(u',').toStdString() << " / " << ctrl->DonneItemsMots(dedans->DonneIdentifiant()).size();

    // Added there: shown here after the pass, the dictionary still selected.
    ASSERT_TRUE(autre->AjouteMot(QStringLiteral("nuagerie"), QStringLiteral("premier")));
    EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return MotsAffiches(*f).contains(QStringLiteral("nuagerie")); }, 60000))
        << MotsAffiches(*f).join(u',').toStdString();
    EXPECT_EQ(ctrl->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{dedans->DonneIdentifiant()});

    // The pass over and the list it rebuilt in place: a list still being
    // built when the user starts an entry selects its first row once ready
    // and so ends that entry, which is not what this row is about.
    QTest::qWait(1500);
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return !f->DonneVueMots()->EstEnConstruction(); }));
    QTest::qWait(200);

    // An entry typed here and not saved: the next word waits.
    ctrl->AjouteNouveauMot();
    auto *brouillon = dynamic_cast<MotModifiableDicoPerso *>(ctrl->DonneMotCourant());
    ASSERT_NE(brouillon, nullptr);
    brouillon->MetsFormeEtInfere(UniChaine(u"brouillon"));
    ASSERT_TRUE(brouillon->EstModifie());
    int const versionAvant = VersionAuService(guid);
    ASSERT_TRUE(autre->AjouteMot(QStringLiteral("tardif"), QStringLiteral("premier")));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return VersionAuService(guid) > versionAvant; }, 60000));
    // A few passes of this computer.
    QTest::qWait(3500);
    EXPECT_FALSE(MotsAffiches(*f).contains(QStringLiteral("tardif")));
    EXPECT_FALSE(dedans->PreteDocumentNuvaris()->DonneDonnees().contains("tardif"));
    ASSERT_EQ(ctrl->DonneMotCourant(), brouillon);
    EXPECT_TRUE(brouillon->EstModifie());
    // A word the other computer adds to another dictionary comes meanwhile:
    // the rows are not remade under the entry (before, the rebuild saved the
    // half-typed entry and replaced it).
    ASSERT_TRUE(autre->AjouteMot(QStringLiteral("ailleurs"), QString()));
    ASSERT_TRUE(essais_fen_dico_perso::Attends([&] { return TenuIci(QStringLiteral("ailleurs")); }, 60000));
    QTest::qWait(300);
    ASSERT_EQ(ctrl->DonneMotCourant(), brouillon);
    EXPECT_TRUE(brouillon->EstModifie());
    EXPECT_FALSE(dedans->PreteDocumentNuvaris()->DonneDonnees().contains("brouillon"));

    // Saved: the waiting word comes, the entry stays, and the other
    // computer receives it.
    ASSERT_TRUE(ctrl->EnregistreMotCourant(false, false));
    EXPECT_TRUE(essais_fen_dico_perso::Attends([&] { return MotsAffiches(*f).contains(QStringLiteral("tardif")); }, 60000))
        << MotsAffiches(*f).join(u',').toStdString();
    EXPECT_TRUE(MotsAffiches(*f).contains(QStringLiteral("brouillon")));
    EXPECT_TRUE(autre->AttendsMot(QStringLiteral("brouillon"))) << autre->Mots().join(u',').toStdString();
}

#endif

} // namespace
