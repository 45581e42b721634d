// A folder correction in a zone on the real controller and the real folder
// agent: choosing a row makes its document the corrected one, the rows'
// context menu, saving, reverting after the question and reading a document
// again in another encoding after the unsaved-changes question, with the
// files' bytes compared after each.

#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/LanceurExplorateur.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

using essais_zone::AttendsQue;

namespace {

// Windows-1252 with CR LF, UTF-8 with a mark, UTF-8 without.
QByteArray const kLettre = QByteArray("Les arbers du jardin sont grands.\r\nL'\xE9t\xE9 \xE9tait l\xE0, \xE0 "
                                      "l'\xE9" "cole o\xF9 l'\xE9l\xE8ve \xE9" "crivait sa le\xE7on.\r\n");
QByteArray const kNotes = QByteArray("\xEF\xBB\xBFThe childs play in the garden.\n");
QByteArray const kTexte = QByteArray("Il \xC3\xA9tait une fois un enfant sage.\n");

class ZoneDossierEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(racine.isValid());
        soutien_quorvel::EcrisFichier(racine.filePath(QStringLiteral("a-lettre.txt")), kLettre);
        soutien_quorvel::EcrisFichier(racine.filePath(QStringLiteral("b-notes.txt")), kNotes);
        soutien_quorvel::EcrisFichier(racine.filePath(QStringLiteral("c-texte.txt")), kTexte);
        auto agentDossier = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                                   UniChaine(racine.path()));
        dossier = agentDossier.get();
        ASSERT_TRUE(dossier->EtablisLien(UniChaine(), UniChaine(), 0));
        enveloppe = std::make_unique<AgentTexteur>(std::move(agentDossier));
        enveloppe->MetsMultiDocument(true);
        fenetre->multiDocument = true;
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
        ctrl->enveloppeTexteur = enveloppe.get();
        ASSERT_TRUE(ctrl->DemarreCorrection(dossier));
        ASSERT_TRUE(Attends());
    }

    void TearDown() override
    {
        if (zone != nullptr && zone->DonneCtrlCorrecteur() != nullptr &&
            zone->DonneCtrlCorrecteur()->texteur != nullptr)
            zone->DonneCtrlCorrecteur()->DetacheTexteur();
        ZoneReelleEssai::TearDown();
        enveloppe.reset();
        StockageReponse::LibereSingletons();
    }

    bool Attends()
    {
        return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()) &&
               AttendsQue([this] { return !zone->RelectureEnAttente(); }) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    int Ligne(QString const &nom) const
    {
        for (int i = 0; i < dossier->DonneNbDocumentsConnus(); ++i)
            if (QString(dossier->DonneCheminRelatifDocumentIndex(i)).endsWith(nom))
                return i;
        ADD_FAILURE() << nom.toStdString();
        return -1;
    }

    // The user picks the row of the document in the list.
    void Choisis(int ligne)
    {
        VueMultiDocument *vue = zone->DonneVueDocuments();
        QModelIndex const index = vue->DonneProxy()->mapFromSource(zone->DonneModeleDocuments()->index(ligne, 0));
        ASSERT_TRUE(index.isValid());
        vue->setCurrentIndex(index);
        ASSERT_TRUE(Attends());
    }

    // Types at the start of the current document's text, as the user does.
    void Tape(QString const &texte)
    {
        zone->DonneVue()->setFocus();
        zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
        QTest::keyClicks(zone->DonneVue(), texte);
        ASSERT_TRUE(Attends());
        zone->DonneCtrlCorrecteur()->ReporteModificationEnAttente();
    }

    QByteArray Octets(QString const &nom) const
    {
        QFile f(racine.filePath(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    static QAction *Action(QMenu *menu, QString const &texte)
    {
        for (QAction *a : menu->actions())
            if (a->text() == texte)
                return a;
        return nullptr;
    }

    QTemporaryDir racine;
    TexteurMultiDocument *dossier = nullptr;
    std::unique_ptr<AgentTexteur> enveloppe;
};

QString T(char const *texte) { return TraduisTexteQuorvel(texte); }

class LanceurEnregistreur : public LanceurExplorateur {
public:
    explicit LanceurEnregistreur(QStringList &chemins) : chemins(chemins) {}
    bool MontreFichier(QString const &chemin) override
    {
        chemins << chemin;
        return true;
    }
    QStringList &chemins;
};

} // namespace

// The list shows the folder; choosing a row puts its text in the window and
// makes it the controller's document; the history goes only when the
// document changes.
// The statistics line handed again unchanged still sorts and filters the
// documents (their counts move with the analysis), keeps the current row,
// and starts no optimisation pass.
TEST_F(ZoneDossierEssai, StatistiquesDeLaBarreRelancentLeTriDesDocuments)
{
    VueMultiDocument *vue = zone->DonneVueDocuments();
    ASSERT_NE(vue, nullptr);
    FiltreVueMultidocument *proxy = vue->DonneProxy();
    ASSERT_NE(proxy, nullptr);
    Choisis(Ligne(QStringLiteral("b-notes.txt")));
    int const courant = proxy->mapToSource(vue->currentIndex()).row();
    ASSERT_GE(courant, 0);
    int relances = 0;
    int remises = 0;
    QObject::connect(proxy, &QAbstractItemModel::layoutChanged, proxy, [&relances] { ++relances; });
    QObject::connect(proxy, &QAbstractItemModel::modelReset, proxy, [&remises] { ++remises; });
    std::vector<UniChaine> const choix{UniChaine(u"1 phrase"), UniChaine(u"6 mots")};
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneMinuterieOptimisation().isActive(); }));
    zone->MetsStatistiquesBarre(UniChaine(u"1 détection"), choix);
    EXPECT_EQ(relances, 1);
    EXPECT_TRUE(zone->DonneMinuterieOptimisation().isActive());
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneMinuterieOptimisation().isActive(); }));
    int const avant = relances;
    zone->MetsStatistiquesBarre(UniChaine(u"1 détection"), choix);
    EXPECT_EQ(relances, avant + 1);
    EXPECT_FALSE(zone->DonneMinuterieOptimisation().isActive());
    EXPECT_EQ(remises, 0);
    EXPECT_EQ(proxy->mapToSource(vue->currentIndex()).row(), courant);
}

// Choosing a row changes the document, whose statistics sort the list again:
// not while the selection model and the view still deliver the change with
// plain indexes of the old layout (the view keeps one as a persistent index,
// which would then point at a freed mapping), but from the event loop, once
// for the change; the row chosen stays current and reads its own document.
TEST_F(ZoneDossierEssai, LeTriSuitLeChangementDeLigneSansLeCouper)
{
    VueMultiDocument *vue = zone->DonneVueDocuments();
    ASSERT_NE(vue, nullptr);
    FiltreVueMultidocument *proxy = vue->DonneProxy();
    ASSERT_NE(proxy, nullptr);
    int relances = 0;
    int remises = 0;
    QObject::connect(proxy, &QAbstractItemModel::layoutChanged, proxy, [&relances] { ++relances; });
    QObject::connect(proxy, &QAbstractItemModel::modelReset, proxy, [&remises] { ++remises; });
    for (QString const &nom : {QStringLiteral("b-notes.txt"), QStringLiteral("c-texte.txt"), QStringLiteral("b-notes.txt")}) {
        SCOPED_TRACE(nom.toStdString());
        int const ligne = Ligne(nom);
        QModelIndex const index = proxy->mapFromSource(zone->DonneModeleDocuments()->index(ligne, 0));
        ASSERT_TRUE(index.isValid());
        relances = 0;
        remises = 0;
        vue->setCurrentIndex(index);
        EXPECT_EQ(zone->DonneCtrlCorrecteur()->documentCourant, ligne);
        EXPECT_EQ(relances, 0);
        EXPECT_EQ(remises, 0);
        ASSERT_TRUE(Attends());
        EXPECT_EQ(relances, 1);
        EXPECT_EQ(remises, 0);
        EXPECT_EQ(proxy->mapToSource(vue->currentIndex()).row(), ligne);
        EXPECT_EQ(proxy->mapToSource(vue->selectionModel()->currentIndex()).row(), ligne);
    }
    // Outside a change of row the statistics sort the list at once.
    relances = 0;
    proxy->ActualiseSelonStatistiques();
    EXPECT_EQ(relances, 1);
}

TEST_F(ZoneDossierEssai, ChoisirUneLigneChangeDeDocument)
{
    EXPECT_TRUE(zone->DonnePanneauDocuments()->isVisibleTo(zone));
    ASSERT_EQ(zone->DonneModeleDocuments()->rowCount(), 3);
    int const notes = Ligne(QStringLiteral("b-notes.txt"));
    int const texte = Ligne(QStringLiteral("c-texte.txt"));
    EXPECT_EQ(zone->DonneLigneDocumentVue(), zone->DonneCtrlCorrecteur()->documentCourant);

    Choisis(notes);
    EXPECT_EQ(zone->DonneCtrlCorrecteur()->documentCourant, notes);
    EXPECT_EQ(TexteVue(), QStringLiteral("The childs play in the garden."));

    // An entry of the history, as a correction leaves one.
    zone->DebuteMacroUndo(UniChaine(std::u16string(u"essai")));
    zone->TermineMacroUndo();
    bool const historique = !zone->RienAAnnuler();
    BarreRecherche *barre = zone->DonneBarreRecherche();
    ASSERT_NE(barre, nullptr);
    barre->show();
    barre->PrendsChaineRecherche(QStringLiteral("garden"));
    // The same row again keeps the history and the find bar.
    Choisis(notes);
    EXPECT_EQ(!zone->RienAAnnuler(), historique);
    EXPECT_TRUE(barre->isVisible());
    // Another document: the search of the text left is closed and emptied.
    Choisis(texte);
    EXPECT_FALSE(barre->isVisible());
    EXPECT_TRUE(barre->DonneChaineRecherche().isEmpty());
    EXPECT_EQ(zone->DonneCtrlCorrecteur()->documentCourant, texte);
    EXPECT_EQ(TexteVue(), QStringLiteral("Il était une fois un enfant sage."));
    EXPECT_TRUE(zone->RienAAnnuler());
    // Save all is offered as soon as the folder holds more than one document.
    EXPECT_TRUE(fenetre->journal.contains(QStringLiteral("MetsActionActive 412 1")))
        << fenetre->journal.join('|').toStdString();
}

// The context menu's entries and states, before and after an edit; the saved
// file holds the edit in its own encoding and mark.
TEST_F(ZoneDossierEssai, MenuContextuelEtEnregistrement)
{
    int const notes = Ligne(QStringLiteral("b-notes.txt"));
    Choisis(notes);
    {
        std::unique_ptr<QMenu> menu(zone->CreeMenuContextuelDocument(notes));
        ASSERT_NE(menu, nullptr);
        struct Cas {
            char const *texte;
            bool actif;
        } const cas[] = {{"Enregistrer", false},
                         {"Annuler les modifications", false},
                         {"Ouvrir dans l'explorateur", true},
                         {"Afficher le code source", true}};
        for (Cas const &c : cas) {
            QAction *a = Action(menu.get(), T(c.texte));
            ASSERT_NE(a, nullptr) << c.texte;
            EXPECT_EQ(a->isEnabled(), c.actif) << c.texte;
        }
        QAction *encodage = Action(menu.get(), T("Encodage"));
        ASSERT_NE(encodage, nullptr);
        ASSERT_NE(encodage->menu(), nullptr);
        int coches = 0;
        for (QAction *a : encodage->menu()->actions())
            if (a->isChecked()) {
                ++coches;
                EXPECT_EQ(a->data().toInt(), int(dossier->DonneDocument(notes)->DonneEncodage()));
            }
        EXPECT_EQ(coches, 1);
    }
    EXPECT_EQ(zone->CreeMenuContextuelDocument(99), nullptr);

    // The file manager is asked for the document's own file.
    {
        QStringList montres;
        std::unique_ptr<LanceurExplorateur> precedent =
            LanceurExplorateur::Remplace(std::make_unique<LanceurEnregistreur>(montres));
        std::unique_ptr<QMenu> menu(zone->CreeMenuContextuelDocument(notes));
        Action(menu.get(), T("Ouvrir dans l'explorateur"))->trigger();
        EXPECT_EQ(montres, QStringList{racine.filePath(QStringLiteral("b-notes.txt"))}) << montres.join(QChar(u'|')).toStdString();
        LanceurExplorateur::Remplace(std::move(precedent));
    }

    Tape(QStringLiteral("Oh. "));
    ASSERT_TRUE(dossier->DocumentEstModifie(notes));
    std::unique_ptr<QMenu> menu(zone->CreeMenuContextuelDocument(notes));
    QAction *enregistrer = Action(menu.get(), T("Enregistrer"));
    ASSERT_NE(enregistrer, nullptr);
    EXPECT_TRUE(enregistrer->isEnabled());
    EXPECT_TRUE(Action(menu.get(), T("Annuler les modifications"))->isEnabled());
    enregistrer->trigger();
    EXPECT_FALSE(dossier->DocumentEstModifie(notes));
    EXPECT_EQ(Octets(QStringLiteral("b-notes.txt")), QByteArray("\xEF\xBB\xBFOh. The childs play in the garden.\n"));
    // The other files are untouched.
    EXPECT_EQ(Octets(QStringLiteral("a-lettre.txt")), kLettre);
    EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), kTexte);
}

// Revert asks first; "no" keeps the edit, "yes" puts the file's text back;
// the file is never written.
TEST_F(ZoneDossierEssai, AnnulerLesModificationsApresLaQuestion)
{
    int const lettre = Ligne(QStringLiteral("a-lettre.txt"));
    Choisis(lettre);
    Tape(QStringLiteral("Oh. "));
    ASSERT_TRUE(dossier->DocumentEstModifie(lettre));
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
        bool modifieApres;
    } const cas[] = {{"non: l'édition reste", DDialogue::kBoutonNon, true},
                     {"oui: le texte du fichier revient", DDialogue::kBoutonOui, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CrochetAlertes crochet(c.reponse);
        zone->AnnulerLesModifications(lettre);
        ASSERT_TRUE(AttendsQue([&] { return !crochet.Alertes().empty(); }, 2000));
        ASSERT_TRUE(Attends());
        EXPECT_EQ(dossier->DocumentEstModifie(lettre), c.modifieApres);
        EXPECT_EQ(TexteVue().startsWith(QStringLiteral("Oh. ")), c.modifieApres) << TexteVue().toStdString();
        EXPECT_EQ(Octets(QStringLiteral("a-lettre.txt")), kLettre);
    }
    EXPECT_EQ(TexteVue(), QStringLiteral("Les arbers du jardin sont grands.\nL'été était là, à l'école où l'élève "
                                         "écrivait sa leçon."));
}

// Reading a modified document again in another encoding asks first: cancel
// changes nothing; save writes the edit, then the file is read in the new
// encoding; discard reads it without writing.
TEST_F(ZoneDossierEssai, EncodageApresLaQuestion)
{
    int const texte = Ligne(QStringLiteral("c-texte.txt"));
    Choisis(texte);
    int const depart = int(RoutinesEncodage::kUTF8);
    int const windows = int(RoutinesEncodage::kWindows1252);

    // Without changes there is no question. The document then counts as
    // changed: a save writes it in the encoding chosen.
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        ASSERT_TRUE(zone->RechargeDocumentAvecEncodage(texte, windows));
        ASSERT_TRUE(Attends());
        EXPECT_TRUE(crochet.Alertes().empty());
        EXPECT_EQ(TexteVue(), QStringLiteral("Il Ã©tait une fois un enfant sage."));
        EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), kTexte);
    }
    ASSERT_TRUE(dossier->DocumentEstModifie(texte));
    // Cancel: nothing changes.
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        EXPECT_FALSE(zone->RechargeDocumentAvecEncodage(texte, depart));
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].masque,
                  DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler);
        EXPECT_EQ(crochet.Alertes()[0].echap, DDialogue::kBoutonAnnuler);
        EXPECT_EQ(int(dossier->DonneDocument(texte)->DonneEncodage()), windows);
        EXPECT_EQ(TexteVue(), QStringLiteral("Il Ã©tait une fois un enfant sage."));
        EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), kTexte);
    }
    // Discard: read again in the first encoding, nothing written.
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison2);
        EXPECT_TRUE(zone->RechargeDocumentAvecEncodage(texte, depart));
        ASSERT_TRUE(Attends());
        EXPECT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(int(dossier->DonneDocument(texte)->DonneEncodage()), depart);
        EXPECT_EQ(TexteVue(), QStringLiteral("Il était une fois un enfant sage."));
        EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), kTexte);
    }
    // Save: the edit is written in the encoding in force, then the file is
    // read in the new one.
    Tape(QStringLiteral("Oh. "));
    ASSERT_TRUE(dossier->DocumentEstModifie(texte));
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        EXPECT_TRUE(zone->RechargeDocumentAvecEncodage(texte, windows));
        ASSERT_TRUE(Attends());
        EXPECT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), QByteArray("Oh. ") + kTexte);
        EXPECT_EQ(int(dossier->DonneDocument(texte)->DonneEncodage()), windows);
        EXPECT_EQ(TexteVue(), QStringLiteral("Oh. Il Ã©tait une fois un enfant sage."));
    }
    // Codes outside the nine encodings are refused.
    EXPECT_FALSE(zone->RechargeDocumentAvecEncodage(texte, 9));
    EXPECT_FALSE(zone->RechargeDocumentAvecEncodage(texte, -1));
    EXPECT_FALSE(zone->RechargeDocumentAvecEncodage(42, 0));
}

// A document whose file was replaced by a folder cannot be saved: the user
// is told and the edit stays.
TEST_F(ZoneDossierEssai, FichierRemplaceParUnDossier)
{
    int const notes = Ligne(QStringLiteral("b-notes.txt"));
    Choisis(notes);
    Tape(QStringLiteral("Oh. "));
    ASSERT_TRUE(dossier->DocumentEstModifie(notes));
    QString const chemin = racine.filePath(QStringLiteral("b-notes.txt"));
    ASSERT_TRUE(QFile::remove(chemin));
    ASSERT_TRUE(QDir().mkdir(chemin));
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        zone->EnregistreDocument(notes);
        ASSERT_TRUE(AttendsQue([&] { return !crochet.Alertes().empty(); }, 2000));
        EXPECT_EQ(crochet.Alertes()[0].type, int(DAlerteInfo::kErreur));
        EXPECT_TRUE(dossier->DocumentEstModifie(notes));
        EXPECT_TRUE(QFileInfo(chemin).isDir());
    }
}

// A reload in an encoding that does not fit the bytes (UTF-16 over UTF-8 of
// odd length) writes nothing and the document can be read right again.
TEST_F(ZoneDossierEssai, RechargementDansUnEncodageQuiNeConvientPas)
{
    int const texte = Ligne(QStringLiteral("c-texte.txt"));
    Choisis(texte);
    for (int code : {int(RoutinesEncodage::kUTF16LE), int(RoutinesEncodage::kUTF16BEBOM)}) {
        SCOPED_TRACE(code);
        CrochetAlertes crochet(DDialogue::kBoutonMaison2);
        zone->RechargeDocumentAvecEncodage(texte, code);
        ASSERT_TRUE(Attends());
        EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), kTexte);
    }
    CrochetAlertes crochet(DDialogue::kBoutonMaison2);
    EXPECT_TRUE(zone->RechargeDocumentAvecEncodage(texte, int(RoutinesEncodage::kUTF8)));
    ASSERT_TRUE(Attends());
    EXPECT_EQ(TexteVue(), QStringLiteral("Il était une fois un enfant sage."));
}

// A file removed from the folder before a reload: the folder is read again
// without it, and the corrector is left on a document that exists.
TEST_F(ZoneDossierEssai, FichierRetireAvantUnRechargement)
{
    int const texte = Ligne(QStringLiteral("c-texte.txt"));
    Choisis(texte);
    ASSERT_TRUE(QFile::remove(racine.filePath(QStringLiteral("a-lettre.txt"))));
    CrochetAlertes crochet(DDialogue::kBoutonMaison2);
    EXPECT_TRUE(zone->RechargeDocumentAvecEncodage(texte, int(RoutinesEncodage::kWindows1252)));
    ASSERT_TRUE(Attends());
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_LT(ctrl->documentCourant, dossier->DonneNbDocumentsConnus());
    EXPECT_EQ(zone->DonneLigneDocumentVue(), ctrl->documentCourant);
    EXPECT_TRUE(dossier->DonneDocument(ctrl->documentCourant) != nullptr);
    EXPECT_EQ(Octets(QStringLiteral("c-texte.txt")), kTexte);
}

// Outside a folder the save actions leave the window's menu, except the
// plain save of the program's own document, which is written only on save.
TEST(ZoneHorsDossier, ActionsDEnregistrementRetirees)
{
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    struct Cas {
        char const *nom;
        bool local;
        QStringList retirees;
    } const cas[] = {
        {"document d'un hôte", false,
         {QStringLiteral("RetireActionDuMenu 411"), QStringLiteral("RetireActionDuMenu 412"),
          QStringLiteral("RetireActionDuMenu 413")}},
        {"document du programme", true,
         {QStringLiteral("RetireActionDuMenu 412"), QStringLiteral("RetireActionDuMenu 413")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        essais_zone::FenetreZoneEnregistreuse fenetre;
        auto *zone = new ZoneCorrection(soutien_quorvel::MoteurCorrecteur::Contexte(), &fenetre);
        fenetre.Accueille(zone);
        std::unique_ptr<InterfaceTexteur> agent;
        if (c.local)
            agent = std::make_unique<TexteurDocumentLocal>(
                TexteurDocumentLocal::InfosTexte(QStringLiteral("Les arbres du jardin.")));
        else
            agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(
                std::vector<std::u16string>{u"Les arbres du jardin."});
        if (auto *local = dynamic_cast<TexteurDocumentLocal *>(agent.get())) {
            ASSERT_TRUE(local->EtablisLien(UniChaine(), UniChaine(), 0));
        }
        ASSERT_TRUE(zone->DonneCtrlCorrecteur()->DemarreCorrection(agent.get()));
        QStringList retirees;
        for (QString const &ligne : fenetre.journal)
            if (ligne.startsWith(QStringLiteral("RetireActionDuMenu")))
                retirees << ligne;
        EXPECT_EQ(retirees, c.retirees);
        EXPECT_FALSE(zone->DonnePanneauDocuments()->isVisibleTo(zone));
        zone->DonneCtrlCorrecteur()->DetacheTexteur();
        delete zone;
    }
    StockageReponse::LibereSingletons();
}
