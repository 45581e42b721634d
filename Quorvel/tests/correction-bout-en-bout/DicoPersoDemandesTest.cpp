// The personal dictionaries window reached in the real program from the
// menus, the command line (and a second launch that hands its command line
// over) and the corrector's commands: the user's own documents in their
// sections, files added, a word of the text shown in its dictionary, a rule
// started on a word, saved, and raised by the corrector.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/application/TransmissionLigneCommande.h"
#include "Quorvel/personal-dictionary-editor/EditeurTexteBrenmarique.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsDicoPerso.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/JournalCategorie.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"

using namespace essais_dico_perso;

namespace {

class DicoPersoDemandes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
        documents.NoteExistants();
    }
    void TearDown() override
    {
        if (FenDicoPersoQt *f = FenetreDicoPersoMontree()) {
            if (f->DonneCtrl() != nullptr)
                f->DonneCtrl()->AbandonneMotCourant();
            f->hide();
        }
        ProgrammeEnProcessus::FermeTout();
        documents.Retire();
    }

    FenDicoPersoQt *Attends425()
    {
        ICApp::Instance()->TraiteActionMenu(425, nullptr);
        return AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }) ? FenetreDicoPersoMontree() : nullptr;
    }

    // The number of documents the kind's manager holds.
    static std::size_t Nombre(int type) { return DonneGestionnaireDocuments(type)->DonneDocuments().size(); }

    DocumentsUtilisateur documents;
    QTemporaryDir dossier;
};

// The row of a proposal of that word in a field's floating list; -1 when none.
int RangeeProposition(ListeChoixFlottante *liste, QString const &mot)
{
    QAbstractItemModel *modele = liste->PreteListeChoix()->model();
    for (int r = 0; modele != nullptr && r < modele->rowCount(); ++r)
        if (auto const *p =
                dynamic_cast<ItemMenuRecherchePropositionDicoPerso const *>(DonneItemDeLigne(modele->index(r, 0)).get()))
            if (QString(p->DonneTexteMot()) == mot)
                return r;
    return -1;
}

// A word typed in a field of the rule panel, then its proposal clicked.
void ChoisisMot(EditeurTexteBrenmarique *champ, QString const &debut, QString const &mot)
{
    champ->ActiveEdition();
    QTest::keyClicks(champ, debut);
    ListeChoixFlottante *liste = champ->PreteListeChoix();
    ASSERT_TRUE(AttendsQue([&] { return RangeeProposition(liste, mot) >= 0; }, 20000)) << Utf8(mot);
    QTreeView *vue = liste->PreteListeChoix();
    QModelIndex const index = vue->model()->index(RangeeProposition(liste, mot), 0);
    vue->scrollTo(index);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
    // The offscreen platform activates the floating list when it shows (a
    // desktop leaves it inactive, as it asks) and then no window once it
    // hides: the user's next click in the window activates it again.
    QWidget *hote = champ->window();
    hote->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hote));
}

// The second process of a test, on the first one's folders (main reads it).
constexpr char kVariableRelance[] = "QUORVEL_ESSAI_RELANCE_TAIRE";

} // namespace

// "Données personnalisées" on a profile seeded with two dictionaries of real
// words, a rule list, a glossary and a registered dictionary whose file is
// gone.
TEST_F(DicoPersoDemandes, LesDonneesDeLUtilisateurDansLeursSections)
{
    auto cuisine = documents.Nouveau(1, QStringLiteral("Cuisine"));
    auto sport = documents.Nouveau(1, QStringLiteral("Sport"));
    auto regles = documents.Nouveau(2, QStringLiteral("Style maison"));
    auto perdu = documents.Nouveau(1, QStringLiteral("Perdu"));
    ASSERT_TRUE(cuisine && sport && regles && perdu);
    EnregistreMots(*cuisine, {QStringLiteral("ratatouille"), QStringLiteral("bouillabaisse"), QStringLiteral("aïoli")});
    EnregistreMots(*sport, {QStringLiteral("pétanque"), QStringLiteral("aïkido")});
    ASSERT_TRUE(QFile::remove(QString(UniChaine(perdu->DonneChemin()))));
    // The sailing glossary the glossary writer makes, added where it lies as
    // the user adds an existing file.
    QString const cheminGlossaire = dossier.filePath(QStringLiteral("Voile.glo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_ESSAIS_GLOSSAIRES "/glossaire_fr_1400001.glo"), cheminGlossaire));
    UniChaine erreur;
    auto const glossaire = std::dynamic_pointer_cast<DocumentPersonnelMots>(
        DonneGestionnaireDocuments(1)->AjouteDocumentSurPlace(UniChemin(UniChaine(cheminGlossaire)), &erreur));
    ASSERT_TRUE(glossaire) << nbk::to_string(T(erreur));
    ASSERT_EQ(glossaire->DonneOrigine(), DocumentPersonnel::kOrigineGlossaire);

    CrochetAlertes alertes(DDialogue::kBoutonOk);
    FenDicoPersoQt *fenetre = Attends425();
    ASSERT_NE(fenetre, nullptr);
    CtrlFenetreDicoPerso *ctrl = fenetre->DonneCtrl();
    for (auto const &d : {cuisine, sport, regles, perdu})
        EXPECT_TRUE(IndexDico(fenetre, d->DonneIdentifiant()).isValid()) << Utf8(QString(UniChaine(d->DonneNom())));
    // Their counts, as the count cell shows them.
    EXPECT_EQ(IndexDico(fenetre, cuisine->DonneIdentifiant(), 3).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(IndexDico(fenetre, sport->DonneIdentifiant(), 3).data().toString(), QStringLiteral("2"));
    EXPECT_FALSE(ctrl->DonneItemDicoPersoPourIdentifiant(perdu->DonneIdentifiant()).fichierExiste);
    // The glossary among them, with its entries counted, read only.
    ASSERT_TRUE(IndexDico(fenetre, glossaire->DonneIdentifiant()).isValid());
    EXPECT_EQ(IndexDico(fenetre, glossaire->DonneIdentifiant(), 3).data().toString(),
              QString::number(glossaire->DonneNombreDeMots()));
    EXPECT_GT(glossaire->DonneNombreDeMots(), 0);
    CstFenetreDicoPerso::ItemDicoPerso const ligneGlossaire = ctrl->DonneItemDicoPersoPourIdentifiant(glossaire->DonneIdentifiant());
    EXPECT_TRUE(ligneGlossaire.glossaire);
    EXPECT_TRUE(ligneGlossaire.lectureSeule);
    for (auto const &d : {cuisine, sport, regles, glossaire})
        EXPECT_EQ(Utf8(QString(ctrl->DonneSectionItemDicoPerso(ctrl->DonneItemDicoPersoPourIdentifiant(d->DonneIdentifiant())))),
                  "Données personnelles");

    CliqueDico(fenetre, cuisine->DonneIdentifiant());
    // Each row shows the word and its category ("aïoli, n. m.").
    EXPECT_EQ(MotsMontres(fenetre),
              (QStringList{QStringLiteral("aïoli"), QStringLiteral("bouillabaisse"), QStringLiteral("ratatouille")}));
    CliqueDico(fenetre, sport->DonneIdentifiant());
    EXPECT_EQ(MotsMontres(fenetre), (QStringList{QStringLiteral("aïkido"), QStringLiteral("pétanque")}));
    // A glossary's entries are read where it is used, never edited here.
    CliqueDico(fenetre, glossaire->DonneIdentifiant());
    EXPECT_TRUE(MotsMontres(fenetre).isEmpty());

    // The failed load is told once for the opening, naming the document;
    // choosing documents says nothing more.
    QApplication::processEvents();
    int rapports = 0;
    for (AlerteInterceptee const &a : alertes.Alertes())
        if (a.message.contains(QStringLiteral("Perdu")) && a.message.contains(QStringLiteral("a échoué")))
            ++rapports;
    EXPECT_EQ(rapports, 1);
}

// "-o dicoperso -c <name>": the document of that name, blanks around it
// ignored, is selected; a name that matches nothing leaves the selection.
TEST_F(DicoPersoDemandes, LaLigneDeCommandeOuvreSurLeDictionnaireNomme)
{
    auto a = documents.Nouveau(1, QStringLiteral("Mots du bureau"));
    auto b = documents.Nouveau(1, QStringLiteral("Autres mots"));
    ASSERT_TRUE(a && b);
    JournalCategorie journal(QStringLiteral("Lancement"));
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("dicoperso"), QStringLiteral("-c"), QStringLiteral("  Mots du bureau ")});
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    FenDicoPersoQt *fenetre = FenetreDicoPersoMontree();
    EXPECT_EQ(fenetre->DonneCtrl()->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{a->DonneIdentifiant()});
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("dicoperso"), QStringLiteral("-c"), QStringLiteral("Autres mots")});
    EXPECT_EQ(fenetre->DonneCtrl()->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{b->DonneIdentifiant()});
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("dicoperso"), QStringLiteral("-c"), QStringLiteral("Aucun tel")});
    EXPECT_EQ(fenetre->DonneCtrl()->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{b->DonneIdentifiant()});
    FenModulesQuorvel *modules = DonneFenModulesSiExiste();
    EXPECT_TRUE(modules == nullptr || !modules->isVisible());
    EXPECT_FALSE(journal.Contient(QStringLiteral("sans fenêtre")));
}

// "-o dicoperso -f <file>": a copy of a dictionary file is added and
// selected; a second launch hands its own file over to the running program,
// whose window adds it too. Files that are no dictionary add nothing.
TEST_F(DicoPersoDemandes, LesFichiersDeLaLigneDeCommandeSontAjoutes)
{
    auto source = documents.Nouveau(1, QStringLiteral("Apporté"));
    ASSERT_TRUE(source);
    EnregistreMots(*source, {QStringLiteral("tartiflette"), QStringLiteral("raclette")});
    QString const premier = dossier.filePath(QStringLiteral("Premier.atq"));
    QString const second = dossier.filePath(QStringLiteral("Second.ATQ"));
    ASSERT_TRUE(QFile::copy(QString(UniChaine(source->DonneChemin())), premier));
    ASSERT_TRUE(QFile::copy(QString(UniChaine(source->DonneChemin())), second));

    std::size_t const avant = Nombre(1);
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("dicoperso"), QStringLiteral("-f"), premier});
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    FenDicoPersoQt *fenetre = FenetreDicoPersoMontree();
    ASSERT_TRUE(AttendsQue([&] { return Nombre(1) == avant + 1; }));
    std::vector<nbk::ChaineN> const selection = fenetre->DonneCtrl()->DonneDocumentsSelectionnes();
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_NE(selection.front(), source->DonneIdentifiant());
    EXPECT_TRUE(IndexDico(fenetre, selection.front()).isValid());
    auto const ajoute = std::dynamic_pointer_cast<DocumentPersonnelMots>(DonneGestionnaireDocuments(1)->DonneDocument(selection.front()));
    ASSERT_TRUE(ajoute);
    EXPECT_EQ(ajoute->DonneNombreDeMots(), 2);

    // The second launch's request, as the running program receives it.
    QStringList const ligne{QStringLiteral("/usr/bin/Quorvel"), QStringLiteral("-o"), QStringLiteral("dicoperso"),
                            QStringLiteral("-f"), second};
    UniChaine const requete = TransmissionLigneCommande::DonneRequeteTransmission(ligne);
    GestionnaireConnectionTexteursQuorvel::DonneInstance()->RepondsARequeteTexte(nbk::to_string(T(requete)));
    ASSERT_TRUE(AttendsQue([&] { return Nombre(1) == avant + 2; }));
    std::vector<nbk::ChaineN> const apres = fenetre->DonneCtrl()->DonneDocumentsSelectionnes();
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_NE(apres.front(), selection.front());

    // A text, a folder, a file that is gone, a name with a newline: nothing.
    QString const texte = dossier.filePath(QStringLiteral("x.txt"));
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas un dictionnaire");
    }
    QString const bizarre = dossier.filePath(QStringLiteral("a\nb.atq"));
    {
        QFile f(bizarre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x00\x01", 2);
    }
    CrochetAlertes alertes(DDialogue::kBoutonOk);
    std::vector<UniChaine> fichiers{UniChaine(texte), UniChaine(dossier.path()), UniChaine(dossier.filePath("absent.atq")),
                                    UniChaine(bizarre), UniChaine()};
    Appli::Instance()->OuvreDictionnairesPersonnels(UniChaine(), fichiers);
    QApplication::processEvents();
    EXPECT_EQ(Nombre(1), avant + 2);
    EXPECT_TRUE(FenetreDicoPersoMontree() != nullptr);
}

// Ctrl+U on a word of the text that a personal dictionary holds (a word the
// language module does not know) shows that entry.
TEST_F(DicoPersoDemandes, CtrlUMontreLeMotDansSonDictionnaire)
{
    auto vide = documents.Nouveau(1, QStringLiteral("Premier"));
    auto dico = documents.Nouveau(1, QStringLiteral("Jargon"));
    ASSERT_TRUE(vide && dico);
    EnregistreMots(*dico, {QStringLiteral("zorglubesque"), QStringLiteral("bafouillerie")});
    FenCorrecteur *fen = OuvreCorrecteur(dossier, QStringLiteral("jargon.txt"),
                                         "Mon voisin est zorglubesque ce soir.\n");
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    QString const vue = TexteVue(zone);
    int const position = static_cast<int>(vue.indexOf(QStringLiteral("zorglubesque")));
    ASSERT_GE(position, 0);
    // The word double-clicked, as the user selects it.
    MontrePlage(zone, position);
    QRect const boite = Boite(zone, position, position + 12);
    QTest::mouseClick(zone->DonneVue()->viewport(), Qt::LeftButton, {}, boite.center());
    QTest::mouseDClick(zone->DonneVue()->viewport(), Qt::LeftButton, {}, boite.center());
    ASSERT_TRUE(AttendsQue([zone] { return zone->DonneVue()->textCursor().selectedText() == QStringLiteral("zorglubesque"); }, 5000))
        << Utf8(zone->DonneVue()->textCursor().selectedText());
    // "Afficher dans mes dictionnaires" is offered on the user's own word,
    // and Ctrl+U runs it.
    QAction *afficher = fen->DonneActionCommande(1026);
    ASSERT_NE(afficher, nullptr);
    EXPECT_EQ(afficher->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_U));
    ASSERT_TRUE(AttendsQue([afficher] { return afficher->isEnabled(); }, 10000));
    fen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fen));
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    CtrlFenetreDicoPerso *ctrl = FenetreDicoPersoMontree()->DonneCtrl();
    ASSERT_TRUE(AttendsQue([ctrl] { return ctrl->DonneMotCourant() != nullptr; }));
    EXPECT_EQ(Utf8(QString(UniChaine(ctrl->DonneMotCourant()->DonneForme()))), "zorglubesque");
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneIdentDico(), dico->DonneIdentifiant());
    EXPECT_EQ(ctrl->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{dico->DonneIdentifiant()});
}

// A word of the language's lexicon is not the user's: "Afficher dans mes
// dictionnaires" is not offered on it, and Ctrl+U opens his data.
TEST_F(DicoPersoDemandes, CtrlUNEstPasOffertSurUnMotDuLexique)
{
    auto dico = documents.Nouveau(1, QStringLiteral("Jargon du lexique"));
    ASSERT_TRUE(dico);
    EnregistreMots(*dico, {QStringLiteral("zorglubesque")});
    FenCorrecteur *fen = OuvreCorrecteur(dossier, QStringLiteral("lexique.txt"),
                                         "Mon voisin est zorglubesque ce soir.\n");
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    QAction *afficher = fen->DonneActionCommande(1026);
    ASSERT_NE(afficher, nullptr);
    auto const selectionne = [zone](QString const &mot) {
        int const position = static_cast<int>(TexteVue(zone).indexOf(mot));
        ASSERT_GE(position, 0);
        QTextCursor curseur = zone->DonneVue()->textCursor();
        curseur.setPosition(position);
        curseur.setPosition(position + static_cast<int>(mot.size()), QTextCursor::KeepAnchor);
        zone->DonneVue()->setTextCursor(curseur);
    };
    selectionne(QStringLiteral("zorglubesque"));
    ASSERT_TRUE(AttendsQue([afficher] { return afficher->isEnabled(); }, 10000));
    selectionne(QStringLiteral("voisin"));
    EXPECT_TRUE(AttendsQue([afficher] { return !afficher->isEnabled(); }, 10000));
    // Ctrl+U is then the works menu's "Données personnalisées": the window
    // opens on the user's data.
    fen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fen));
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
}

// "Ajouter à mes règles…" on a word starts a rule on it in the user's rule
// list; once saved, the corrector raises the rule's alert on that word at the
// next analysis, and "Afficher dans mes règles…" on that alert shows the rule.
TEST_F(DicoPersoDemandes, UneRegleCommenceeDepuisLeCorrecteurSeDeclenche)
{
    auto liste = documents.Nouveau(2, QStringLiteral("Mes règles d’essai"));
    ASSERT_TRUE(liste);
    FenCorrecteur *fen = OuvreCorrecteur(dossier, QStringLiteral("regle.txt"),
                                         "Le classeur du client est prêt depuis hier soir.\n");
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    EXPECT_EQ(SouligneSur(zone, QStringLiteral("classeur")), nullptr);
    int const position = static_cast<int>(TexteVue(zone).indexOf(QStringLiteral("classeur")));
    ASSERT_GE(position, 0);
    QTextCursor curseur = zone->DonneVue()->textCursor();
    curseur.setPosition(position);
    curseur.setPosition(position + 8, QTextCursor::KeepAnchor);
    zone->DonneVue()->setTextCursor(curseur);

    // With several rule lists the window asks which one: the test's is chosen.
    ChoisisDansLaQuestion(QStringLiteral("Mes règles d’essai"));
    QAction *ajouter = fen->DonneActionCommande(1068);
    ASSERT_NE(ajouter, nullptr);
    ajouter->trigger();
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    FenDicoPersoQt *fenetre = FenetreDicoPersoMontree();
    CtrlFenetreDicoPerso *ctrl = fenetre->DonneCtrl();
    ASSERT_TRUE(AttendsQue([ctrl] { return ctrl->DonneMotCourant() != nullptr; }));
    auto *regle = dynamic_cast<MotModifiableDicoAlerte *>(ctrl->DonneMotCourant());
    ASSERT_NE(regle, nullptr);
    EXPECT_EQ(Utf8(QString(UniChaine(regle->DonneForme()))), "classeur");
    EXPECT_EQ(fenetre->DonneTypePanneauCourant(), 2);
    ASSERT_EQ(regle->DonneIdentDico(), liste->DonneIdentifiant());

    // Saved as the window saves it when the user leaves it.
    ASSERT_TRUE(ctrl->EnregistreMotCourant(true, false));
    EXPECT_EQ(liste->DonneNombreDeMots(), 1);
    fenetre->hide();
    fen->activateWindow();
    QApplication::setActiveWindow(fen);
    ASSERT_TRUE(AttendsQue([zone] { return SouligneSur(zone, QStringLiteral("classeur")) != nullptr; }, 30000))
        << "the saved rule raised nothing";

    // "Afficher dans mes règles…" on the rule's detection shows the rule.
    std::vector<QModelIndex> const lignes = LignesDetections(zone);
    ASSERT_FALSE(lignes.empty());
    DTreeViewRapide *detections = zone->DonneVueDetections();
    detections->scrollTo(lignes.front());
    QTest::mouseClick(detections->viewport(), Qt::LeftButton, {}, detections->visualRect(lignes.front()).center());
    QAction *afficher = fen->DonneActionCommande(1069);
    ASSERT_NE(afficher, nullptr);
    ASSERT_TRUE(AttendsQue([afficher] { return afficher->isEnabled(); }, 10000));
    ctrl->AbandonneMotCourant();
    afficher->trigger();
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    ASSERT_TRUE(AttendsQue([ctrl] { return ctrl->DonneMotCourant() != nullptr; }));
    auto *montree = dynamic_cast<MotModifiableDicoAlerte *>(ctrl->DonneMotCourant());
    ASSERT_NE(montree, nullptr);
    EXPECT_EQ(Utf8(QString(UniChaine(montree->DonneForme()))), "classeur");
    EXPECT_EQ(montree->DonneIdentDico(), liste->DonneIdentifiant());
}

// Several detections selected in the list and Ctrl+Alt+U: every word goes
// into the dictionary the user chooses in the window's question, and the
// added words are the selected rows of the word list.
TEST_F(DicoPersoDemandes, PlusieursDetectionsVontDansLeDictionnaireChoisi)
{
    auto premier = documents.Nouveau(1, QStringLiteral("Cible une"));
    auto second = documents.Nouveau(1, QStringLiteral("Cible deux"));
    ASSERT_TRUE(premier && second);
    FenCorrecteur *fen = OuvreCorrecteur(dossier, QStringLiteral("inconnus.txt"),
                                         "Il faut flambirouler puis zembrouiller le dossier.\n");
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_NE(SouligneSur(zone, QStringLiteral("flambirouler")), nullptr);
    ASSERT_NE(SouligneSur(zone, QStringLiteral("zembrouiller")), nullptr);

    // Both rows selected as the user does: a click, then a Ctrl+click.
    DTreeViewRapide *liste = zone->DonneVueDetections();
    std::vector<QModelIndex> lignes;
    for (QModelIndex const &i : LignesDetections(zone))
        lignes.push_back(i);
    ASSERT_GE(lignes.size(), 2u);
    liste->scrollTo(lignes[0]);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(lignes[0]).center());
    liste->scrollTo(lignes[1]);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::ControlModifier, liste->visualRect(lignes[1]).center());
    ASSERT_TRUE(AttendsQue([liste] { return liste->selectionModel()->selectedRows().size() >= 2; }, 5000));

    ChoisisDansLaQuestion(QStringLiteral("Cible deux"));
    QAction *ajouter = fen->DonneActionCommande(1024);
    ASSERT_NE(ajouter, nullptr);
    EXPECT_EQ(ajouter->shortcut(), QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_U));
    ASSERT_TRUE(AttendsQue([ajouter] { return ajouter->isEnabled(); }, 10000));
    ajouter->trigger();
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    CtrlFenetreDicoPerso *ctrl = FenetreDicoPersoMontree()->DonneCtrl();
    ASSERT_TRUE(AttendsQue([&] { return second->DonneNombreDeMots() == 2; })) << second->DonneNombreDeMots();
    QStringList formes;
    for (auto const &mot : second->DonneMotsModifiables())
        formes << QString(UniChaine(mot->DonneForme()));
    formes.sort();
    EXPECT_EQ(formes, (QStringList{QStringLiteral("flambirouler"), QStringLiteral("zembrouiller")}));
    EXPECT_EQ(premier->DonneNombreDeMots(), 0);
    EXPECT_EQ(ctrl->DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{second->DonneIdentifiant()});
    EXPECT_TRUE(AttendsQue([ctrl] { return ctrl->DonneMotsSelectionnes().size() == 2; }))
        << ctrl->DonneMotsSelectionnes().size();
}

// A capitalised unknown word that opens its sentence goes to the dictionary
// in lower case, unless the text writes it with its capital elsewhere too.
TEST_F(DicoPersoDemandes, LaMajusculeDeDebutDePhraseNeVaPasAuDictionnaire)
{
    auto cible = documents.Nouveau(1, QStringLiteral("Cible des majuscules"));
    ASSERT_TRUE(cible);
    struct Cas {
        char const *nom;
        QByteArray texte;
        char const *attendu;
    };
    for (Cas const &cas : {Cas{"tete.txt", "Zorbulette arrive demain matin.\n", "zorbulette"},
                           Cas{"nom.txt", "Zorbulette arrive demain. Je salue Zorbulette.\n", "Zorbulette"}}) {
        FenCorrecteur *fen = OuvreCorrecteur(dossier, QString::fromLatin1(cas.nom), cas.texte);
        ASSERT_NE(fen, nullptr) << cas.nom;
        ZoneCorrection *zone = fen->DonneZoneCourante();
        ASSERT_NE(SouligneSur(zone, QStringLiteral("Zorbulette")), nullptr) << cas.nom;
        // The detection's row, selected in the list as the user clicks it.
        DTreeViewRapide *liste = zone->DonneVueDetections();
        // The first sentence's only fault is the word.
        std::vector<QModelIndex> const lignes = LignesDetections(zone);
        ASSERT_FALSE(lignes.empty()) << cas.nom;
        QModelIndex const ligne = lignes.front();
        ASSERT_TRUE(ligne.isValid()) << cas.nom;
        liste->scrollTo(ligne);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ligne).center());
        ChoisisDansLaQuestion(QStringLiteral("Cible des majuscules"));
        QAction *ajouter = fen->DonneActionCommande(1024);
        ASSERT_TRUE(AttendsQue([ajouter] { return ajouter->isEnabled(); }, 10000)) << cas.nom;
        ajouter->trigger();
        ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
        CtrlFenetreDicoPerso *ctrl = FenetreDicoPersoMontree()->DonneCtrl();
        ASSERT_TRUE(AttendsQue([ctrl] { return ctrl->DonneMotCourant() != nullptr; })) << cas.nom;
        EXPECT_EQ(Utf8(QString(UniChaine(ctrl->DonneMotCourant()->DonneForme()))), cas.attendu) << cas.nom;
        ctrl->AbandonneMotCourant();
        FenetreDicoPersoMontree()->hide();
        ProgrammeEnProcessus::FermeTout();
        for (auto const &mot : cible->DonneMotsModifiables())
            cible->SupprimeMot(mot->DonneIdEntier(), nullptr);
    }
}

// A user without any dictionary adds a word from the corrector: a dictionary
// is made for it, and the word is the entry being edited there. The user's
// dictionaries are put back afterwards.
TEST_F(DicoPersoDemandes, SansDictionnaireLeMotEnFaitUn)
{
    GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(1);
    std::vector<UniChemin> chemins;
    std::vector<nbk::ChaineN> ids;
    for (auto const &d : g->DonneDocuments())
        if (d) {
            chemins.push_back(d->DonneChemin());
            ids.push_back(d->DonneIdentifiant());
        }
    for (nbk::ChaineN const &id : ids)
        g->SupprimeDocument(id, false);
    ASSERT_TRUE(g->DonneDocuments().empty());
    Appli::Instance()->AjouteMotsDansDicoPerso(
        {rdico::MotPourAjoutDuCorrecteur(UniChaine(u"zibelinade"), eLangue::Francais, nullptr)});
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    CtrlFenetreDicoPerso *ctrl = FenetreDicoPersoMontree()->DonneCtrl();
    bool const ajoute = AttendsQue([ctrl] { return ctrl->DonneMotCourant() != nullptr; });
    std::size_t const nombre = g->DonneDocuments().size();
    QString const forme = ajoute ? QString(UniChaine(ctrl->DonneMotCourant()->DonneForme())) : QString();
    ctrl->AbandonneMotCourant();
    documents.Retire();
    for (UniChemin const &chemin : chemins) {
        UniChaine erreur;
        EXPECT_TRUE(g->AjouteDocumentSurPlace(chemin, &erreur)) << nbk::to_string(T(erreur));
    }
    ctrl->AppliqueEtatsItems();
    EXPECT_TRUE(ajoute);
    EXPECT_EQ(nombre, 1u);
    EXPECT_EQ(Utf8(forme), "zibelinade");
    EXPECT_EQ(g->DonneDocuments().size(), chemins.size());
}

// Requests to add words that carry nothing usable, or a great deal, through
// the application as the corrector makes them: the window says "Aucun mot
// n’a été ajouté." or adds the words, and never stops answering.
TEST_F(DicoPersoDemandes, LesDemandesDAjoutHorsDuCommun)
{
    auto cible = documents.Nouveau(1, QStringLiteral("Cible des demandes"));
    ASSERT_TRUE(cible);
    auto const mot = [](std::u16string const &texte, eLangue langue = eLangue::Francais) {
        return rdico::MotPourAjoutDuCorrecteur(UniChaine(texte), langue, nullptr);
    };
    // Words of letters only, all different and unknown to the lexicon.
    std::vector<rdico::MotPourAjoutDuCorrecteur> mille;
    for (int i = 0; i < 1000; ++i) {
        std::u16string texte = u"zorbaq";
        for (int n = i, k = 0; k < 3; ++k, n /= 26)
            texte += static_cast<char16_t>(u'a' + n % 26);
        mille.push_back(mot(texte));
    }
    std::u16string const long64(64 * 1024, u'z');
    struct Cas {
        char const *nom;
        std::vector<rdico::MotPourAjoutDuCorrecteur> mots;
        bool question; // the window asks which dictionary first
        int ajoutes;
    };
    Cas const cas[] = {
        {"no word", {}, false, 0},
        {"empty texts", {mot(u""), mot(u"")}, true, 0},
        // Taken in the dictionaries' own language.
        {"a language without module", {mot(u"zorblaxe", eLangue::Autre), mot(u"zorblaxi", eLangue::Invalide)}, true, 2},
        // Cut to the engine's longest headword.
        {"64 KiB of text", {mot(long64)}, true, 1},
        {"1,000 words", mille, true, 1000},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CrochetAlertes alertes(DDialogue::kBoutonOk);
        if (c.question)
            ChoisisDansLaQuestion(QStringLiteral("Cible des demandes"));
        Appli::Instance()->AjouteMotsDansDicoPerso(c.mots);
        ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
        QApplication::processEvents();
        int const ajoutes = cible->DonneNombreDeMots();
        for (auto const &m : cible->DonneMotsModifiables()) {
            // A headword is kept within the engine's length, and in a
            // language of the dictionaries.
            EXPECT_LE(m->DonneForme().Longueur(), rdico::kLongueurMaxFormeDicoPerso);
            EXPECT_FALSE(m->EstHorsLanguesDisponibles()) << m->DonneLangues();
        }
        bool averti = false;
        for (AlerteInterceptee const &a : alertes.Alertes())
            averti = averti || a.message == QStringLiteral("Aucun mot n’a été ajouté.");
        EXPECT_EQ(ajoutes, c.ajoutes);
        // Nothing added is always said.
        EXPECT_EQ(averti, ajoutes == 0) << ajoutes;
        if (CtrlFenetreDicoPerso *ctrl = FenetreDicoPersoMontree()->DonneCtrl())
            ctrl->AbandonneMotCourant();
        for (auto const &m : cible->DonneMotsModifiables())
            cible->SupprimeMot(m->DonneIdEntier(), nullptr);
    }
}

// A dictionary whose file is damaged when the program starts does not open;
// the first time the user opens the window from the menu, the report of
// failed loads names it and carries what the engine said at start. Seeded
// here, checked by the same test program started again on these folders.
TEST_F(DicoPersoDemandes, UnDictionnaireAbimeAuDemarrageEstRapporteALOuverture)
{
    if (qEnvironmentVariableIsSet(kVariableRelance))
        GTEST_SKIP() << "the relaunched process runs the second half only";
    auto abime = documents.Nouveau(1, QStringLiteral("Abîmé au démarrage"));
    ASSERT_TRUE(abime);
    EnregistreMots(*abime, {QStringLiteral("ratatouille")});
    QString const chemin = QString(UniChaine(abime->DonneChemin()));
    qint64 const taille = QFileInfo(chemin).size();
    ASSERT_GT(taille, 8);
    ProgrammeEnProcessus::FermeTout();

    QProcess relance;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(kVariableRelance), soutien_quorvel::DossierEssais());
    relance.setProcessEnvironment(environnement);
    relance.setProcessChannelMode(QProcess::MergedChannels);
    // The file damaged between the two runs, as a crash or a bad copy leaves it.
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(static_cast<int>(taille), '\xA7'));
    }
    relance.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=DicoPersoDemandes.ApresRelanceLeDictionnaireAbimeEstRapporte"),
                   QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(relance.waitForFinished(600000));
    QByteArray const sortie = relance.readAll();
    EXPECT_EQ(relance.exitStatus(), QProcess::NormalExit) << sortie.constData();
    EXPECT_EQ(relance.exitCode(), 0) << sortie.constData();
    EXPECT_FALSE(sortie.contains("SKIPPED")) << sortie.constData();
    EXPECT_TRUE(sortie.contains("[  PASSED  ] 1 test")) << sortie.constData();
}

TEST_F(DicoPersoDemandes, ApresRelanceLeDictionnaireAbimeEstRapporte)
{
    if (!qEnvironmentVariableIsSet(kVariableRelance))
        GTEST_SKIP() << "run by UnDictionnaireAbimeAuDemarrageEstRapporteALOuverture as a second process";
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    CrochetAlertes alertes(DDialogue::kBoutonOk);
    // "Données personnalisées" of the corrector window's settings button and
    // of the works menu both run action 425.
    FenDicoPersoQt *fenetre = Attends425();
    ASSERT_NE(fenetre, nullptr);
    QApplication::processEvents();
    std::vector<AlerteInterceptee> rapports;
    for (AlerteInterceptee const &a : alertes.Alertes())
        if (a.message.contains(QStringLiteral("a échoué")))
            rapports.push_back(a);
    ASSERT_EQ(rapports.size(), 1u) << "the failed load is not reported when the window opens";
    EXPECT_TRUE(rapports.front().message.contains(QStringLiteral("Abîmé au démarrage")))
        << Utf8(rapports.front().message);
    // What the engine said when the file did not open, after the report's
    // own sentence.
    EXPECT_TRUE(rapports.front().explication.contains(QStringLiteral("Abîmé au démarrage.atq")))
        << Utf8(rapports.front().explication);
    EXPECT_TRUE(rapports.front().avecCaseACocher);
}

// A rule the user writes in the window, reached from the works menu: the list
// clicked, the add button, "classeur" typed in the trigger field and picked
// from its proposals, "dossier" as its correction, a title and an explanation
// typed. Back in the corrector window the rule is saved, the word it names is
// underlined, and its bubble tells the user the title and explanation he
// wrote, not a message of the modules.
TEST_F(DicoPersoDemandes, UneRegleEcriteDansLaFenetreParleAvecSesMots)
{
    auto liste = documents.Nouveau(2, QStringLiteral("Règles de la maison"));
    ASSERT_TRUE(liste);
    FenCorrecteur *fen = OuvreCorrecteur(dossier, QStringLiteral("maison.txt"),
                                         "Le classeur du client est prêt depuis hier soir.\n");
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_EQ(SouligneSur(zone, QStringLiteral("classeur")), nullptr);

    FenDicoPersoQt *fenetre = Attends425();
    ASSERT_NE(fenetre, nullptr);
    CtrlFenetreDicoPerso *ctrl = fenetre->DonneCtrl();
    // The user works in the window he opened.
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    ASSERT_NO_FATAL_FAILURE(CliqueDico(fenetre, liste->DonneIdentifiant()));
    QToolButton *ajout = fenetre->DonneBoutonBarre(CstFenetreDicoPerso::kActionAjouterMot);
    ASSERT_NE(ajout, nullptr);
    ASSERT_TRUE(AttendsQue([ajout] { return ajout->isEnabled(); }));
    QTest::mouseClick(ajout, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] {
        return dynamic_cast<MotModifiableDicoAlerte *>(ctrl->DonneMotCourant()) != nullptr &&
               fenetre->DonneTypePanneauCourant() == 2;
    }));
    auto *panneau = dynamic_cast<PanneauEditionDicoAlerteQt *>(fenetre->DonnePanneauCourant());
    ASSERT_NE(panneau, nullptr);
    ASSERT_TRUE(AttendsQue([panneau] { return panneau->isVisible(); }));

    ASSERT_NO_FATAL_FAILURE(ChoisisMot(panneau->DonneChamp(PanneauEditionDicoAlerteAbs::ChampDeclencheur), QStringLiteral("classeu"),
                                       QStringLiteral("classeur")));
    ASSERT_TRUE(AttendsQue([ctrl] {
        auto *r = dynamic_cast<MotModifiableDicoAlerte *>(ctrl->DonneMotCourant());
        return r != nullptr && QString(UniChaine(r->DonneForme())) == QStringLiteral("classeur");
    }));
    EditeurTexteBrenmarique *correction = panneau->DonneChamp(PanneauEditionDicoAlerteAbs::ChampCorrectionMot);
    ASSERT_TRUE(AttendsQue([correction] { return correction->isVisible() && correction->isEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(ChoisisMot(correction, QStringLiteral("dossi"), QStringLiteral("dossier")));

    QLineEdit *titre = panneau->DonneChampTitre();
    titre->setFocus();
    titre->selectAll();
    QTest::keyClicks(titre, QStringLiteral("Rangement de la maison"));
    QTest::keyClick(titre, Qt::Key_Return);
    QTextEdit *explication = panneau->DonneEditeurExplication()->PreteQTextEdit();
    explication->setFocus();
    explication->selectAll();
    QTest::keyClicks(explication, QStringLiteral("Chez nous, les papiers vont dans un dossier."));
    QApplication::processEvents();
    auto *regle = dynamic_cast<MotModifiableDicoAlerte *>(ctrl->DonneMotCourant());
    ASSERT_NE(regle, nullptr);
    EXPECT_EQ(Utf8(QString(regle->DonneTitre())), "Rangement de la maison");
    EXPECT_EQ(Utf8(QString(UniChaine(regle->DonneFormeCorrection()))), "dossier");
    ASSERT_EQ(liste->DonneNombreDeMots(), 0) << "nothing is stored before the user leaves the rule";

    // The user goes back to his text: the window saves the rule and the
    // corrector analyses the text again.
    fen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fen));
    ASSERT_TRUE(AttendsQue([&] { return liste->DonneNombreDeMots() == 1; })) << "leaving the window saved nothing";
    ASSERT_TRUE(AttendsQue([zone] { return SouligneSur(zone, QStringLiteral("classeur")) != nullptr; }, 30000))
        << "the rule written in the window raised nothing";
    SouligneQt *souligne = SouligneSur(zone, QStringLiteral("classeur"));
    EXPECT_EQ(Utf8(TexteDe(zone, souligne)), "classeur");

    MontrePlage(zone, souligne->DonneDebut());
    QRect const boite = Boite(zone, souligne->DonneDebut(), souligne->DonneFin());
    QWidget *viewport = zone->DonneVue()->viewport();
    QMouseEvent survol(QEvent::MouseMove, boite.center(), viewport->mapToGlobal(boite.center()), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &survol);
    ASSERT_TRUE(AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                           10000));
    QTextDocument lu;
    lu.setHtml(QString::fromStdU16String(zone->DonneInfobulle()->DonneDernierHtml().Texte()));
    QString const bulle = lu.toPlainText();
    EXPECT_TRUE(bulle.contains(QStringLiteral("Rangement de la maison"))) << Utf8(bulle);
    EXPECT_TRUE(bulle.contains(QStringLiteral("Chez nous, les papiers vont dans un dossier."))) << Utf8(bulle);
    EXPECT_TRUE(bulle.contains(QStringLiteral("dossier"))) << Utf8(bulle);
}
