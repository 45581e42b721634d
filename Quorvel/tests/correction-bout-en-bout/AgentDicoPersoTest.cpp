// The text agent of the personal dictionaries window in the real program: the
// launcher's description of the window, the agent following the window's edit
// panel, its zone on the definition or explanation field (reading, checking
// and writing corrections, tools' selections), the window closed while a tool
// holds the agent, and the corrector launched on the definition being edited.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/personal-dictionary-editor/AgentTexteurDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsDicoPerso.h"
#include "libappcore/connector/QorvDefs.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/desktop/RoutinesFenetre.h"

using namespace essais_dico_perso;

namespace {

UniChaine U(char16_t const *texte) { return UniChaine(texte); }
nbk::ChaineN N(char16_t const *texte) { return nbk::ChaineN(std::u16string_view(texte)); }

class AgentDicoPerso : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
        documents.NoteExistants();
        dico = documents.Nouveau(1, QStringLiteral("Lexique de l’agent"));
        liste = documents.Nouveau(2, QStringLiteral("Règles de l’agent"));
        ASSERT_TRUE(dico && liste);
        EnregistreMots(*dico, {QStringLiteral("quorvelade")});
        ICApp::Instance()->TraiteActionMenu(425, nullptr);
        ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
        fenetre = FenetreDicoPersoMontree();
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

    // The dictionary's word as the entry being edited: the entry panel.
    void MontreMot()
    {
        ASSERT_TRUE(fenetre->DonneCtrl()->AfficheEntreeParForme(U(u"quorvelade"), 1));
        ASSERT_TRUE(AttendsQue([this] { return fenetre->DonneTypePanneauCourant() == 1; }));
    }
    // A new rule of the list as the entry being edited: the rule panel.
    void MontreRegle()
    {
        fenetre->DonneCtrl()->AjouteRegle(liste->DonneIdentifiant(), U(u"classeur"), 1);
        ASSERT_TRUE(AttendsQue([this] { return fenetre->DonneTypePanneauCourant() == 2; }));
    }
    QTextEdit *Definition()
    {
        auto *p = dynamic_cast<PanneauEditionDicoPersoQt *>(fenetre->DonnePanneauCourant());
        return p != nullptr ? p->DonneEditeurDefinition()->PreteQTextEdit() : nullptr;
    }
    QTextEdit *Explication()
    {
        auto *p = dynamic_cast<PanneauEditionDicoAlerteQt *>(fenetre->DonnePanneauCourant());
        return p != nullptr ? p->DonneEditeurExplication()->PreteQTextEdit() : nullptr;
    }

    DocumentsUtilisateur documents;
    std::shared_ptr<DocumentPersonnelMots> dico;
    std::shared_ptr<DocumentPersonnelMots> liste;
    FenDicoPersoQt *fenetre = nullptr;
    QTemporaryDir dossier;
};

// Points at the word's underline as a user does until its bubble shows, and
// clicks the button that puts the first row's proposal in the text.
void CliqueCorrigerSur(ZoneCorrection *zone, QString const &mot)
{
    SouligneQt *souligne = SouligneSur(zone, mot);
    ASSERT_NE(souligne, nullptr);
    MontrePlage(zone, souligne->DonneDebut());
    QRect const boite = Boite(zone, souligne->DonneDebut(), souligne->DonneFin());
    QWidget *viewport = zone->DonneVue()->viewport();
    QPoint const centre = boite.center();
    QMouseEvent survol(QEvent::MouseMove, centre, viewport->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(viewport, &survol);
    ASSERT_TRUE(AttendsQue(
        [zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); }, 10000));
    TooltipQt *bulle = zone->DonneInfobulle();
    ASSERT_FALSE(bulle->DonneLignes().empty());
    BoutonContextuelInfobulle *corriger = BoutonCorrection(*bulle->DonneLignes()[0]);
    ASSERT_NE(corriger, nullptr);
    QTest::mouseClick(corriger, Qt::LeftButton);
}

} // namespace

TEST(AgentDicoPersoDescription, MorceauxDuPanneau)
{
    EXPECT_EQ(AgentTexteurDicoPerso::DonneDescriptionTypePanneau(0), U(u"TypePanneau=\"PanneauDicoPersoVide\";"));
    EXPECT_EQ(AgentTexteurDicoPerso::DonneDescriptionTypePanneau(1), U(u"TypePanneau=\"PanneauDicoPerso\";"));
    EXPECT_EQ(AgentTexteurDicoPerso::DonneDescriptionTypePanneau(2), U(u"TypePanneau=\"PanneauDicoPersoAlertes\";"));
    EXPECT_TRUE(AgentTexteurDicoPerso::DonneDescriptionTypePanneau(3).EstVide());
    EXPECT_TRUE(AgentTexteurDicoPerso::DonneDescriptionTypePanneau(-1).EstVide());
}

// The window's own description names it by its handle; the agent reads the
// identifier back and answers its fixed values.
TEST_F(AgentDicoPerso, DescriptionEtValeursFixes)
{
    MontreRegle();
    UniChaine const description = AgentTexteurDicoPerso::DonneDescription();
    QString const texte(description);
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Application=\"Quorvel\";Classe=\"FenDicoPersoQt\";TexteFenetre=\"")))
        << Utf8(texte);
    EXPECT_TRUE(texte.endsWith(QStringLiteral(";TypePanneau=\"PanneauDicoPersoAlertes\";"))) << Utf8(texte);
    AgentTexteurDicoPerso agent(description);
    EXPECT_EQ(agent.DonneFenetreHote(), static_cast<uint64_t>(RoutinesFenetre::DonneHandleFenetre(fenetre)));
    EXPECT_NE(agent.DonneFenetreHote(), 0u);
    EXPECT_EQ(agent.DonneFormatTexte(), 3);
    EXPECT_EQ(agent.DonneFormatTexteDocument(0), 3);
    EXPECT_EQ(agent.DonneLgMinPropositionComparaison(), 5);
    EXPECT_EQ(agent.DonneSeparateurParagraphes(), U(u"\r\n"));
    EXPECT_EQ(agent.DonneNomApplication(), U(u"Quorvel"));
    EXPECT_EQ(Utf8(QString(agent.DonneNomDocument())), "Données personnalisées");
    EXPECT_EQ(agent.DonneCode(), 9);
    EXPECT_EQ(agent.DonneCodeDocumentIndex(0), 9);
    EXPECT_TRUE(agent.PeutRemplacerAvecDictionnaires());
    EXPECT_TRUE(agent.GardeAgentsActifsApresRetour());
    EXPECT_FALSE(agent.EstMultiDocument());
    // Before the link: no zone, nothing to read, every zone call a no-op.
    ListeZonesDeTexte zones;
    agent.DonneZonesDeTexte(zones, {});
    EXPECT_TRUE(zones.empty());
    int debut = -7, fin = -7;
    EXPECT_TRUE(agent.DonneTextePourOutils(debut, fin).EstVide());
    EXPECT_EQ(debut, -7);
    agent.AjusteSelectionPourOutils(1, 1);
    agent.RemplaceEtReselectionne(U(u"x"));
    EXPECT_TRUE(agent.LienEstRompu());
}

// The link follows the panel: kept on the rule panel, broken once the window
// shows a dictionary entry, whole again on a rule, broken when hidden.
TEST_F(AgentDicoPerso, LeLienSuitLePanneau)
{
    MontreRegle();
    EXPECT_EQ(AgentTexteurDicoPerso::DonneTypePanneauDicoPerso(), 2);
    AgentTexteurDicoPerso agent(AgentTexteurDicoPerso::DonneDescription());
    ASSERT_TRUE(agent.EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_EQ(agent.DonneTypePanneau(), 2);
    EXPECT_EQ(agent.DonneChamp(), Explication());
    EXPECT_FALSE(agent.LienEstRompu());
    ListeZonesDeTexte zones;
    agent.DonneZonesDeTexte(zones, {});
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones.front(), agent.DonneZone());
    EXPECT_EQ(zones.front()->DonnePointeurPartage(), zones.front());

    MontreMot();
    EXPECT_EQ(AgentTexteurDicoPerso::DonneTypePanneauDicoPerso(), 1);
    EXPECT_TRUE(agent.LienEstRompu());
    MontreRegle();
    EXPECT_FALSE(agent.LienEstRompu());
    // Linked again on the entry: a new zone on the definition field, the old
    // one left to whoever holds it.
    MontreMot();
    std::shared_ptr<InterfaceQuorvelZoneDeTexte> ancienne = zones.front();
    ASSERT_TRUE(agent.EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_EQ(agent.DonneTypePanneau(), 1);
    EXPECT_EQ(agent.DonneChamp(), Definition());
    EXPECT_NE(agent.DonneZone(), ancienne);
    fenetre->hide();
    EXPECT_TRUE(agent.LienEstRompu());
    EXPECT_EQ(AgentTexteurDicoPerso::DonneTypePanneauDicoPerso(), 0);
}

// The zone on the definition field: reading, comparing, replacing, selecting,
// the tools' selection, the kept copy; ranges outside the field do nothing.
TEST_F(AgentDicoPerso, LaZoneSurLeChampDeDefinition)
{
    MontreMot();
    QTextEdit *champ = Definition();
    ASSERT_NE(champ, nullptr);
    champ->setPlainText(QStringLiteral("Un abcdef."));
    AgentTexteurDicoPerso agent(AgentTexteurDicoPerso::DonneDescription());
    ASSERT_TRUE(agent.EtablisLien(UniChaine(), UniChaine(), 0));
    ZoneDeTexteDicoPerso &zone = *agent.DonneZone();
    EXPECT_EQ(zone.DonneLongueur(), 0u);
    EXPECT_FALSE(zone.TexteCorrespond(0, 1, N(u"a")));
    EXPECT_EQ(Utf8(QString(UniChaine(zone.DonneTexte()))), "Un abcdef.");
    EXPECT_EQ(zone.DonneFinTexte(), 10);

    struct CasEgal {
        int debut, fin;
        char16_t const *texte;
        bool egal;
    };
    for (CasEgal const &c : {CasEgal{3, 6, u"abc", true}, CasEgal{2, 5, u"abc", false}, CasEgal{0, 0, u"", true},
                             CasEgal{8, 11, u"f.x", false}, CasEgal{-1, 2, u"Un", false}, CasEgal{5, 3, u"", false}})
        EXPECT_EQ(zone.TexteEstEgal(c.debut, c.fin, N(c.texte)), c.egal) << c.debut << " " << c.fin;

    EXPECT_FALSE(zone.Remplace(5, 3, U(u"z")));
    EXPECT_FALSE(zone.Remplace(-1, 2, U(u"z")));
    EXPECT_FALSE(zone.Remplace(9, 40, U(u"z")));
    EXPECT_EQ(champ->toPlainText(), QStringLiteral("Un abcdef."));
    EXPECT_TRUE(zone.Remplace(3, 3, U(u"x")));
    EXPECT_EQ(champ->toPlainText(), QStringLiteral("Un xabcdef."));

    // The tools' selection.
    zone.SelectionneIntervalle(4, 6);
    EXPECT_EQ(champ->textCursor().selectedText(), QStringLiteral("ab"));
    agent.AjusteSelectionPourOutils(-1, 2);
    EXPECT_EQ(zone.DonneDebutSelection(), 3);
    EXPECT_EQ(zone.DonneFinSelection(), 8);
    EXPECT_EQ(champ->textCursor().selectedText(), QStringLiteral("xabcd"));
    int debut = 0, fin = 0;
    EXPECT_EQ(Utf8(QString(agent.DonneTextePourOutils(debut, fin))), "Un xabcdef.");
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 8);
    agent.RemplaceEtReselectionne(U(u"mot"));
    EXPECT_EQ(champ->toPlainText(), QStringLiteral("Un motef."));
    EXPECT_EQ(champ->textCursor().selectedText(), QStringLiteral("mot"));
    zone.SelectionneIntervalle(2, 200);
    EXPECT_EQ(champ->textCursor().selectedText(), QStringLiteral("mot"));
    // The field's own selection, read again on the link's signal.
    QTextCursor curseur = champ->textCursor();
    curseur.setPosition(1);
    champ->setTextCursor(curseur);
    agent.SignaleEtatLien(true);
    EXPECT_EQ(zone.DonneDebutSelection(), 1);
    EXPECT_EQ(zone.DonneFinSelection(), 1);

    // A correction lands only where its context still is.
    EXPECT_FALSE(zone.CorrigeAvecContexte(3, 6, U(u"MOT"), U(u"Un xyz"), 0, 6, false));
    EXPECT_EQ(champ->toPlainText(), QStringLiteral("Un motef."));
    EXPECT_TRUE(zone.CorrigeAvecContexte(3, 6, U(u"MOT"), U(u"Un motef"), 0, 8, false));
    EXPECT_EQ(champ->toPlainText(), QStringLiteral("Un MOTef."));
    EXPECT_FALSE(zone.CorrigeAvecContexte(3, 6, U(u"m"), U(u"Un MOTef."), 0, 90, false));

    // Whether the field still holds a text, as the corrector asks before it
    // writes an edit of its window: the field is read, nothing is changed.
    EXPECT_TRUE(zone.TexteCorrespond(3, 6, N(u"MOT")));
    EXPECT_FALSE(zone.TexteCorrespond(3, 6, N(u"mot")));
    EXPECT_FALSE(zone.TexteCorrespond(0, 0, N(u"abc")));
    EXPECT_FALSE(zone.TexteCorrespond(2, 90, N(u"a")));
    EXPECT_EQ(zone.DonneLongueur(), 0u);
    EXPECT_EQ(champ->toPlainText(), QStringLiteral("Un MOTef."));

    // Emptied between reading and correcting.
    champ->clear();
    EXPECT_EQ(agent.DonneTextePourOutils(debut, fin), UniChaine());
    EXPECT_FALSE(zone.CorrigeAvecContexte(3, 6, U(u"MOT"), U(u"Un MOTef"), 0, 8, false));
    EXPECT_TRUE(champ->toPlainText().isEmpty());
}

// The explanation field of a rule is the zone on the rule panel.
TEST_F(AgentDicoPerso, LaZoneSurLExplicationDUneRegle)
{
    MontreRegle();
    QTextEdit *champ = Explication();
    ASSERT_NE(champ, nullptr);
    champ->setPlainText(QStringLiteral("Chez nous, on dit dossier."));
    AgentTexteurDicoPerso agent(AgentTexteurDicoPerso::DonneDescription());
    ASSERT_TRUE(agent.EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_EQ(Utf8(QString(UniChaine(agent.DonneZone()->DonneTexte()))), "Chez nous, on dit dossier.");
    EXPECT_TRUE(agent.DonneZone()->TexteEstEgal(18, 25, N(u"dossier")));
}

// The window goes while a tool holds the agent and its zone: the link is
// broken and every call does nothing.
TEST_F(AgentDicoPerso, LaFenetreFermeePendantQuUnOutilTientLAgent)
{
    MontreMot();
    Definition()->setPlainText(QStringLiteral("Une définition."));
    auto agent = std::make_unique<AgentTexteurDicoPerso>(AgentTexteurDicoPerso::DonneDescription());
    ASSERT_TRUE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
    std::shared_ptr<ZoneDeTexteDicoPerso> zone = agent->DonneZone();
    fenetre->DonneCtrl()->AbandonneMotCourant();
    Appli::Instance()->RetireFenModule(fenetre);
    DetruisFenDicoPerso();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fenetre = nullptr;
    EXPECT_TRUE(agent->LienEstRompu());
    EXPECT_FALSE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_EQ(zone->DonneChamp(), nullptr);
    EXPECT_TRUE(zone->DonneTexte().EstVide());
    EXPECT_EQ(zone->DonneFinTexte(), 0);
    EXPECT_FALSE(zone->Remplace(0, 0, U(u"x")));
    EXPECT_FALSE(zone->CorrigeAvecContexte(0, 3, U(u"x"), U(u"Une"), 0, 3, false));
    EXPECT_FALSE(zone->TexteEstEgal(0, 0, N(u"")));
    zone->SelectionneIntervalle(0, 1);
    agent->ActiveFenetreTexteur();
    int debut = 0, fin = 0;
    EXPECT_TRUE(agent->DonneTextePourOutils(debut, fin).EstVide());
    // The agent goes first; the zone the tool still holds outlives it.
    agent.reset();
    EXPECT_EQ(zone->DonneAgent(), nullptr);
    EXPECT_FALSE(LanceOutilDicoPerso(QorvDefs::kModuleDictionnaires, 0));
}

// The corrector launched on the definition being edited: the fault typed in
// the definition is underlined in its tab, correcting it there writes the
// correction into the field, and a correction whose place the user typed
// over meanwhile is refused.
TEST_F(AgentDicoPerso, LeCorrecteurSurLaDefinition)
{
    MontreMot();
    QTextEdit *champ = Definition();
    ASSERT_NE(champ, nullptr);
    champ->setFocus();
    QTest::keyClicks(champ, QStringLiteral("Les arbers du parc et les arbers du bois. "));
    ASSERT_TRUE(LanceOutilDicoPerso(QorvDefs::kModuleCorrecteur, 0));
    FenCorrecteur *fen = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (CtrlCorrecteur *c = f->DonneZoneCourante()->DonneCtrlCorrecteur();
                c != nullptr && c->enveloppeTexteur != nullptr &&
                dynamic_cast<AgentTexteurDicoPerso *>(c->enveloppeTexteur->DonneAgent()) != nullptr)
                fen = f;
        return fen != nullptr;
    }));
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(TexteVue(zone).startsWith(QStringLiteral("Les arbers du parc et les arbers du bois.")))
        << Utf8(TexteVue(zone));
    EXPECT_NE(SouligneSur(zone, QStringLiteral("arbers")), nullptr) << Utf8(TexteVue(zone));
    EXPECT_EQ(fen->windowTitle().contains(QStringLiteral("Données personnalisées")), true) << Utf8(fen->windowTitle());

    // The bubble's button writes the correction into the field.
    {
        CrochetAlertes alertes(DDialogue::kBoutonOk);
        ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
        EXPECT_TRUE(AttendsQue([champ] {
            return champ->toPlainText().startsWith(QStringLiteral("Les arbres du parc et les arbers du bois."));
        })) << Utf8(champ->toPlainText());
        for (AlerteInterceptee const &a : alertes.Alertes())
            ADD_FAILURE() << Utf8(a.message) << " / " << Utf8(a.explication);
    }
    ASSERT_TRUE(AttendsAnalyse(zone));
    ASSERT_NE(SouligneSur(zone, QStringLiteral("arbers")), nullptr) << Utf8(TexteVue(zone));

    // The user types at the start of the field meanwhile: the second fault
    // is no longer where the corrector saw it, and its correction is refused
    // instead of being written elsewhere.
    QString const tape = QStringLiteral("Ah ! ") + champ->toPlainText();
    {
        QTextCursor debut = champ->textCursor();
        debut.setPosition(0);
        champ->setTextCursor(debut);
        QTest::keyClicks(champ, QStringLiteral("Ah ! "));
        ASSERT_EQ(champ->toPlainText(), tape);
        CrochetAlertes alertes(DDialogue::kBoutonOk);
        ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
        EXPECT_TRUE(AttendsQue([&alertes] { return !alertes.Alertes().empty(); }, 10000));
        QApplication::processEvents();
        EXPECT_EQ(champ->toPlainText(), tape);
    }
}

// The corrector's tab on the definition outlives the window: the window is
// closed and destroyed while the tab still shows the fault, and the user
// corrects it there. Nothing is written anywhere, and nothing breaks.
TEST_F(AgentDicoPerso, LaFenetreFermeePendantQueLeCorrecteurCorrigeLaDefinition)
{
    MontreMot();
    QTextEdit *champ = Definition();
    ASSERT_NE(champ, nullptr);
    champ->setFocus();
    QTest::keyClicks(champ, QStringLiteral("Les arbers du parc sont beaux. "));
    ASSERT_TRUE(LanceOutilDicoPerso(QorvDefs::kModuleCorrecteur, 0));
    FenCorrecteur *fen = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (CtrlCorrecteur *c = f->DonneZoneCourante()->DonneCtrlCorrecteur();
                c != nullptr && c->enveloppeTexteur != nullptr &&
                dynamic_cast<AgentTexteurDicoPerso *>(c->enveloppeTexteur->DonneAgent()) != nullptr)
                fen = f;
        return fen != nullptr;
    }));
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_TRUE(AttendsAnalyse(zone));
    ASSERT_NE(SouligneSur(zone, QStringLiteral("arbers")), nullptr);

    fenetre->DonneCtrl()->AbandonneMotCourant();
    Appli::Instance()->RetireFenModule(fenetre);
    DetruisFenDicoPerso();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fenetre = nullptr;

    CrochetAlertes alertes(DDialogue::kBoutonOk);
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
    QApplication::processEvents();
    EXPECT_TRUE(TexteVue(zone).contains(QStringLiteral("arbers"))) << Utf8(TexteVue(zone));
    // The corrector still answers: its window can be closed as usual.
    EXPECT_FALSE(FenetresCorrecteur().empty());
    EXPECT_EQ(FenetreDicoPersoMontree(), nullptr);
}
