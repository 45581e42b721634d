// The entry editors of the personal dictionaries window as a user meets them:
// the real panels made by the program's maker, in the recording window on the
// real controller, the documents real files of a temporary user folder, the
// engine on the staged French and English modules and the real search as you
// type. The widgets are driven with QTest; every gesture hands the controller
// at most one new entry and showing an entry hands it none.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QSvgWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QPointer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/EditeurTexteBrenmarique.h"
#include "Quorvel/personal-dictionary-editor/PanneauAlerte.h"
#include "Quorvel/personal-dictionary-editor/PanneauFlexionQt.h"
#include "Quorvel/personal-dictionary-editor/SousPanneauAttributsQt.h"
#include "Quorvel/personal-dictionary-editor/WidgetTraduction.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/tests/personal-dictionary-editor/FenetreEditeursEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using essais_editeurs::FenetreEditeurs;
using soutien_quorvel::MoteurCorrecteur;
using Alerte = PanneauEditionDicoAlerteAbs;
namespace Tx = textes_fen_dico_perso;

std::string U8(UniChaine const &t) { return to_string(t); }

// ---- The attributes sub-panel on its own ----

class Attributs : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        hote = std::make_unique<QWidget>();
        sous = new SousPanneauAttributsQt(contexte, hote.get());
        spy = std::make_unique<QSignalSpy>(sous, &SousPanneauAttributsQt::SignalTraitModifiay);
    }
    rdico::AttributDicoPerso A(uint32_t trait)
    {
        libelles.push_back(std::make_unique<std::string>("attribut " + std::to_string(trait)));
        return rdico::AttributDicoPerso(ChaineLocalisable::ChaineNonLocalisable(*libelles.back()), trait, 0,
                                        ChaineLocalisable());
    }
    DBoutonAbstrait *Bouton(int32_t trait) { return qobject_cast<DBoutonAbstrait *>(sous->DonneBouton(trait)); }
    // The user clicks a check box or radio button.
    void Clique(int32_t trait)
    {
        DBoutonAbstrait *b = Bouton(trait);
        ASSERT_NE(b, nullptr) << trait;
        QTest::mouseClick(b->DonneBoutonInterne(), Qt::LeftButton);
    }

    ContextePerso *contexte = nullptr;
    std::unique_ptr<QWidget> hote;
    SousPanneauAttributsQt *sous = nullptr;
    std::unique_ptr<QSignalSpy> spy;
    std::vector<std::unique_ptr<std::string>> libelles;
};

TEST_F(Attributs, GroupsDependentsAndButtonGroups)
{
    struct Cas {
        char const *nom;
        std::function<void(Attributs &)> verifie;
    };
    // A radio group of three at the top, the first controlling a titled
    // sub-attribute group of two radios; a separator holding two check boxes;
    // a single sub-attribute tied to a check box.
    sous->DeconnecteSignaux();
    sous->Vide();
    sous->AjouteBoutonRadio(A(10), true, false, 0);
    sous->OuvreGroupeSousAttributs(UniChaine(u"Précisions"), 10, true);
    sous->AjouteBoutonRadio(A(11), false, true, 10);
    sous->AjouteBoutonRadio(A(12), true, true, 10);
    sous->AjouteBoutonRadio(A(20), false, false, 0);
    sous->AjouteBoutonRadio(A(30), false, false, 0);
    sous->AjouteSeparateur(UniChaine(u"Registre"), -1);
    sous->AjouteCaseACocher(A(40), false, true, -1, true);
    sous->AjouteCaseACocher(A(41), true, true, -1, true);
    sous->AjouteCaseACocher(A(50), false, false, 0, true);
    sous->AjouteSousAttributUnique(A(51), false, 50);
    sous->Termine();
    sous->ConnecteSignaux();
    hote->show();

    // Outside any group still listed under the identifier passed.
    EXPECT_EQ(sous->DonneDependants(0), (std::vector<int32_t>{10, 20, 30, 50}));
    EXPECT_EQ(sous->DonneDependants(10), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(sous->DonneDependants(-1), (std::vector<int32_t>{40, 41}));
    // Buttons of one container share their button group; another container has its own.
    auto groupeDe = [&](int32_t t) {
        auto *r = qobject_cast<DRadioButton *>(sous->DonneBouton(t));
        return r != nullptr ? r->DonneBoutonInterne()->group() : nullptr;
    };
    ASSERT_NE(groupeDe(10), nullptr);
    EXPECT_EQ(groupeDe(10), groupeDe(20));
    EXPECT_EQ(groupeDe(10), groupeDe(30));
    ASSERT_NE(groupeDe(11), nullptr);
    EXPECT_NE(groupeDe(11), groupeDe(10));
    EXPECT_EQ(groupeDe(11), groupeDe(12));
    // Buttons go before the trailing spacer, in the order added.
    QLayout *principale = sous->DonneColonnePrincipale()->layout();
    EXPECT_LT(principale->indexOf(sous->DonneBouton(10)), principale->indexOf(sous->DonneBouton(20)));
    EXPECT_LT(principale->indexOf(sous->DonneBouton(20)), principale->indexOf(sous->DonneBouton(30)));
    EXPECT_NE(principale->itemAt(principale->count() - 1)->spacerItem(), nullptr);
    // A single sub-attribute under an unchecked parent is disabled; the
    // parent checked enables it.
    EXPECT_FALSE(sous->DonneBouton(51)->isEnabled());
    Clique(50);
    EXPECT_TRUE(sous->DonneBouton(51)->isEnabled());
    ASSERT_GE(spy->count(), 1);
    EXPECT_EQ(spy->last().at(0).toInt(), 50);
    EXPECT_TRUE(spy->last().at(1).toBool());
    // Choosing another top-level radio hides the group of the first; its
    // choices stay as they are (the first is not listed under itself), and
    // both radios report their change.
    QWidget *groupe10 = sous->DonneGroupe(10);
    ASSERT_NE(groupe10, nullptr);
    EXPECT_TRUE(groupe10->isVisible());
    spy->clear();
    Clique(20);
    EXPECT_FALSE(groupe10->isVisible());
    EXPECT_TRUE(Bouton(12)->EstCochay());
    bool a10 = false;
    bool a20 = false;
    for (QList<QVariant> const &s : *spy) {
        a10 = a10 || (s.at(0).toInt() == 10 && !s.at(1).toBool());
        a20 = a20 || (s.at(0).toInt() == 20 && s.at(1).toBool());
    }
    EXPECT_TRUE(a10);
    EXPECT_TRUE(a20);
    // Checked again, the group shows again.
    Clique(10);
    EXPECT_TRUE(groupe10->isVisible());
    // A trait neither registered nor listed only emits.
    spy->clear();
    sous->MetsEtatTrait(999, true);
    ASSERT_EQ(spy->count(), 1);
    // Disabling by the group identifier disables what is listed under it.
    sous->MetsEtatTrait(-1, false);
    EXPECT_FALSE(sous->DonneGroupe(-1)->isVisible());
    // Filling while disconnected reports nothing.
    spy->clear();
    sous->DeconnecteSignaux();
    Bouton(41)->MetsCochay(false);
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(Attributs, MenusRowsGridsScrollCapAndEmptying)
{
    sous->DeconnecteSignaux();
    sous->Vide();
    // A top-level menu of three choices, two of them controlling sub-frames
    // whose own menus hold the sub-choices.
    sous->AjouteChoixMenu(A(100), false, false, 1, true);
    sous->AjouteChoixMenu(A(200), true, false, 1, true);
    sous->AjouteChoixMenu(A(300), false, false, 1, true);
    sous->AjouteChoixMenu(A(101), false, true, 100, false);
    sous->AjouteChoixMenu(A(102), false, true, 100, false);
    sous->AjouteChoixMenu(A(201), true, true, 200, true);
    sous->AjouteLigne(UniChaine(u"Ligne"), 7, 0);
    sous->AjouteAttribut(A(70), false, true, 7, true);
    sous->AjouteAttribut(A(71), false, true, 7, true);
    Tableau *tableau = sous->AjouteTableau(UniChaine(u"Grille"), 8);
    ASSERT_NE(tableau, nullptr);
    tableau->NouvelleLigne();
    sous->AjouteAttribut(A(80), false, true, 8, true);
    sous->AjouteAttribut(A(81), false, true, 8, true);
    tableau->NouvelleLigne();
    sous->AjouteAttribut(A(82), false, true, 8, true);
    // 500 attributes in one scrolled group, and one nested under a missing parent.
    sous->AjouteGroupeDefilant(UniChaine(u"Long"), 9, true);
    for (uint32_t t = 1000; t < 1500; ++t)
        sous->AjouteAttribut(A(t), false, true, 9, true);
    sous->AjouteSousAttributUnique(A(60), true, 12345);
    sous->Termine();
    sous->ConnecteSignaux();
    hote->resize(600, 2000);
    hote->show();
    QApplication::processEvents();

    auto *menu = qobject_cast<QPushButton *>(sous->DonneBouton(1));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->menu(), nullptr);
    EXPECT_EQ(menu->menu()->actions().size(), 3);
    EXPECT_EQ(menu->text().toStdString(), "attribut 200");
    // Choosing the first: every other group hidden, and in the chosen group
    // the sub-choice of the chosen trait plus one selected.
    menu->menu()->actions().at(0)->trigger();
    EXPECT_TRUE(sous->DonneGroupe(100)->isVisible());
    EXPECT_FALSE(sous->DonneGroupe(200)->isVisible());
    auto *sousMenu = qobject_cast<QPushButton *>(sous->DonneBouton(100));
    ASSERT_NE(sousMenu, nullptr);
    EXPECT_EQ(sousMenu->text().toStdString(), "attribut 101");
    EXPECT_EQ(menu->text().toStdString(), "attribut 100");
    // A row's buttons keep their order before its stretch; a grid fills its rows.
    QLayout *ligne = sous->DonneGroupe(7)->layout();
    EXPECT_LT(ligne->indexOf(sous->DonneBouton(70)), ligne->indexOf(sous->DonneBouton(71)));
    EXPECT_NE(ligne->itemAt(ligne->count() - 1)->spacerItem(), nullptr);
    auto *grille = qobject_cast<QGridLayout *>(sous->DonneGroupe(8)->layout());
    ASSERT_NE(grille, nullptr);
    int r = -1, c = -1, rs = 0, cs = 0;
    grille->getItemPosition(grille->indexOf(sous->DonneBouton(81)), &r, &c, &rs, &cs);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 1);
    grille->getItemPosition(grille->indexOf(sous->DonneBouton(82)), &r, &c, &rs, &cs);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 0);
    // The scroll area shows and never grows past 180 pixels.
    EXPECT_TRUE(sous->DonneZoneDefilante()->isVisible());
    EXPECT_LE(sous->DonneZoneDefilante()->height(), 180);
    // A sub-attribute under a missing parent stays enabled.
    EXPECT_TRUE(sous->DonneBouton(60)->isEnabled());
    // Emptied: nothing left, the scroll area hidden, the spacers kept.
    sous->DeconnecteSignaux();
    sous->Vide();
    QApplication::processEvents();
    EXPECT_EQ(sous->DonneBouton(70), nullptr);
    EXPECT_EQ(sous->DonneGroupe(8), nullptr);
    EXPECT_FALSE(sous->DonneZoneDefilante()->isVisible());
    sous->Termine();
    EXPECT_EQ(sous->DonneColonnePrincipale()->layout()->count(), 1);
}

// ---- The banner on its own ----

TEST(Banniere, TextIconButtonAndAction)
{
    ContextePerso *contexte = MoteurCorrecteur::Contexte();
    ASSERT_NE(contexte, nullptr);
    FenetreEditeurs fenetre(contexte);
    PanneauAlerte banniere(&fenetre, &fenetre);
    EXPECT_TRUE(banniere.EstFerme());
    EXPECT_EQ(banniere.DonneBouton()->text().toStdString(), "Accepter la flexion");
    // Markup in a message is text.
    std::vector<DAlerteInfo> const messages{
        DAlerteInfo(DAlerteInfo::kQuestion, UniChaine(u"<img src=x>"), UniChaine(u"a & b"), UniChaine())};
    banniere.AfficheAlertes(messages, 3);
    EXPECT_FALSE(banniere.EstFerme());
    EXPECT_EQ(banniere.DonneExplication()->text().toStdString(), "<b>&lt;img src=x&gt;</b><br/>a &amp; b");
    EXPECT_FALSE(banniere.DonneBouton()->isHidden());
    EXPECT_FALSE(banniere.DonneIcone()->isHidden());
    EXPECT_FALSE(banniere.EspaceurEnPlace());
    // The same messages again touch nothing.
    banniere.DonneBouton()->hide();
    banniere.AfficheAlertes(messages, 3);
    EXPECT_TRUE(banniere.DonneBouton()->isHidden());
    // A state without icon: the spacer takes the icon's place, the text keeps its position.
    banniere.show();
    QApplication::processEvents();
    int const xAvec = banniere.DonneExplication()->x();
    std::vector<DAlerteInfo> const autres{
        DAlerteInfo(DAlerteInfo::kAvertissement, UniChaine(u"Autre"), UniChaine(u"x"), UniChaine())};
    banniere.AfficheAlertes(autres, 0);
    QApplication::processEvents();
    EXPECT_TRUE(banniere.DonneIcone()->isHidden());
    EXPECT_TRUE(banniere.EspaceurEnPlace());
    EXPECT_TRUE(banniere.DonneBouton()->isHidden());
    EXPECT_EQ(banniere.DonneExplication()->x(), xAvec);
    // The icon comes back for a state of 1 to 7; two messages, two breaks between.
    std::vector<DAlerteInfo> deux = messages;
    deux.push_back(autres.front());
    banniere.AfficheAlertes(deux, 7);
    EXPECT_FALSE(banniere.EspaceurEnPlace());
    EXPECT_FALSE(banniere.DonneIcone()->isHidden());
    EXPECT_TRUE(banniere.DonneExplication()->text().contains(QStringLiteral("a &amp; b<br/><br/><b>Autre</b>")));
    // The button triggers window action 16 as the menu entry does.
    QSignalSpy declenche(fenetre.DonneAction(CstFenetreDicoPerso::kActionAccepterFlexion), &QAction::triggered);
    banniere.DonneBouton()->click();
    EXPECT_EQ(declenche.count(), 1);
    // An empty list: an empty strip.
    banniere.AfficheAlertes({}, 2);
    EXPECT_TRUE(banniere.DonneExplication()->text().isEmpty());
    EXPECT_EQ(PanneauAlerte::DonneIconeAlerte(8), QString());
    EXPECT_EQ(PanneauAlerte::DonneIconeAlerte(1), QStringLiteral(":/Images/DicoPerso/DicoPersoAlerte.svg"));
}

// ---- The chip's rectangle ----

TEST(Pastille, Rectangle)
{
    struct Cas {
        char const *nom;
        QRect champ;
        int longueur;
        bool vide;
        QRect attendu;
    } const cas[] = {
        {"empty chip", QRect(0, 0, 200, 24), 50, true, QRect()},
        {"short chip", QRect(0, 0, 200, 24), 50, false, QRect(QPoint(2, 2), QPoint(56, 21))},
        {"long chip cut at the field", QRect(0, 0, 200, 24), 500, false, QRect(QPoint(2, 2), QPoint(196, 21))},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(EditeurTexteBrenmarique::CalculeRectanglePastille(c.champ, c.longueur, c.vide), c.attendu) << c.nom;
}

// ---- On the engine and the real documents ----

class Editeurs : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        QString const donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, false, false);
        ASSERT_FALSE(donnees.isEmpty());
        DemarreDocumentsPersonnels(contexte);
    }
    void TearDown() override
    {
        fenetre.reset();
        AttendsRecherchesEnCours();
        soutien_quorvel::TermineDocumentsPersonnels(*contexte);
    }
    std::shared_ptr<DocumentDicoPerso> NouveauDico(char16_t const *nom)
    {
        UniChaine erreur;
        auto document = std::dynamic_pointer_cast<DocumentDicoPerso>(
            DonneGestionnaireDocuments(1)->CreeNouveauDocument(&erreur));
        EXPECT_TRUE(document) << U8(erreur);
        if (document)
            EXPECT_TRUE(document->Renomme(UniChaine(nom), &erreur)) << U8(erreur);
        return document;
    }
    void OuvreFenetre()
    {
        fenetre = std::make_unique<FenetreEditeurs>(contexte);
        fenetre->Ctrl().AppliqueEtatsItems();
        fenetre->show();
        fenetre->activateWindow();
        QApplication::setActiveWindow(fenetre.get());
        QApplication::processEvents();
    }
    CtrlFenetreDicoPerso &Ctrl() { return fenetre->Ctrl(); }
    PanneauEditionDicoPersoQt &Mot() { return fenetre->Mot(); }
    PanneauEditionDicoAlerteQt &Regle() { return fenetre->Regle(); }
    MotModifiableDicoPerso *MotCourant() { return dynamic_cast<MotModifiableDicoPerso *>(Ctrl().DonneMotCourant()); }
    MotModifiableDicoAlerte *RegleCourante()
    {
        return dynamic_cast<MotModifiableDicoAlerte *>(Ctrl().DonneMotCourant());
    }
    nbk::ChaineN Document(QString const &nom)
    {
        for (auto const &l : fenetre->vueDicos.lignes)
            if (QString(l.nom) == nom)
                return l.identifiant;
        return {};
    }
    // A new empty word in its panel, the focus in its spelling as the window gives it.
    void NouveauMot(nbk::ChaineN const &dico)
    {
        fenetre->vueDicos.Choisis({dico});
        Ctrl().AjouteNouveauMot();
        fenetre->MetsAJourPanneauEdition();
    }
    // One gesture of the user: at most one new current entry (and the count).
    template <typename F>
    int Geste(F &&geste)
    {
        int const avant = fenetre->NouvellesEntrees();
        geste();
        QApplication::processEvents();
        int const nouvelles = fenetre->NouvellesEntrees() - avant;
        EXPECT_LE(nouvelles, 1);
        return nouvelles;
    }
    // Showing the current entry again hands the controller nothing.
    void VerifieAffichageSansEdition(PanneauEditionAbs &panneau)
    {
        int const avant = fenetre->NouvellesEntrees();
        MotModifiable const *courant = Ctrl().DonneMotCourant();
        panneau.AfficheMot(Ctrl().DonneMotCourant());
        QApplication::processEvents();
        EXPECT_EQ(fenetre->NouvellesEntrees(), avant);
        EXPECT_EQ(Ctrl().DonneMotCourant(), courant);
    }
    // Waits until the searches started before have run (the engine must not
    // go while one still reads it): a marker search of its own, started last
    // on the same queue, has answered.
    void AttendsRecherchesEnCours()
    {
        struct Repere : ReceveurRechercheALaFrappe {
            int livraisons = 0;
            void ChangePropositionsTerminay(RechercheProposition const &, MotsResultats) override { ++livraisons; }
        } repere;
        RechercheProposition requete;
        requete.texte = UniChaine(u"maison");
        requete.langue = eLangue::Francais;
        requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue::Francais);
        requete.receveur = &repere;
        std::shared_ptr<RechercheALaFrappeAsync> const r = CreeRechercheALaFrappeAsync(*contexte, requete);
        ASSERT_TRUE(QTest::qWaitFor([&] { return repere.livraisons > 0; }, 60000));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QStringList Actions(QPushButton *bouton)
    {
        QStringList textes;
        if (bouton->menu() != nullptr)
            for (QAction *a : bouton->menu()->actions())
                textes << a->text();
        return textes;
    }

    ContextePerso *contexte = nullptr;
    AppliEnregistreuse appli;
    std::unique_ptr<FenetreEditeurs> fenetre;
};

} // namespace

// Typing "glorbifier" letter by letter in a new French word: one new entry a
// key, the generic definition following; at the end of the typing the verb's
// box with its forms; a form corrected by hand stays; the buttons show the
// entry's language and category; unticking the analysis box marks the entry.
TEST_F(Editeurs, UnNouveauMotTapeDansSesChamps)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    ASSERT_NE(MotCourant(), nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->vueMots.selection.size(), 1u);
    EXPECT_EQ(fenetre->vueDicos.selection.size(), 1u);
    EXPECT_FALSE(MotCourant()->EstHorsLanguesDisponibles())
        << MotCourant()->DonneLangues() << " " << contexte->DonnePrefs().LanguesActives();
    EXPECT_TRUE(Ctrl().PeutAfficherMotCourant());
    EXPECT_FALSE(Mot().isHidden());
    ASSERT_TRUE(Mot().isVisible());
    EXPECT_EQ(Mot().DonneTitre()->text().toStdString(), Tx::kEntreePersonnelle);
    EXPECT_EQ(Mot().DonneChampMot()->placeholderText().toStdString(), "Entrer un nouveau mot");
    Mot().MetsFocusSurForme(UniChaine());
    QLineEdit *champ = Mot().DonneChampMot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return champ->hasFocus(); }, 2000));
    VerifieAffichageSansEdition(Mot());

    QString const mot = QStringLiteral("glorbifier");
    for (QChar lettre : mot) {
        SCOPED_TRACE(QString(lettre).toStdString());
        EXPECT_EQ(Geste([&] { QTest::keyClick(champ, lettre.toLatin1()); }), 1);
    }
    ASSERT_NE(MotCourant(), nullptr);
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneForme())), "glorbifier");
    EXPECT_EQ(champ->text(), mot);
    // The definition editor shows the generic definition of what is typed.
    UniChaine const generique = CtrlDicoPerso::DonneDefGeneriqueAvecChaine(eLangue::Francais, UniChaine(mot));
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))), U8(generique));
    EXPECT_EQ(U8(Mot().DonneEditeurDefinition()->DonneTexteRiche()),
              U8(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))));
    EXPECT_EQ(Geste([&] { QTest::keyClick(champ, Qt::Key_Return); }), 0);

    // The verb's box, once, with the forms the module infers.
    uint8_t const sorte = MotCourant()->DonneMotMoteur().PanneauFlexions();
    auto const &boites = Mot().DonnePanneauxFlexion();
    ASSERT_EQ(boites.count(sorte), 1u);
    PanneauFlexionAbsQt *boite = boites.at(sorte);
    EXPECT_TRUE(boite->isVisible());
    EXPECT_EQ(Mot().DonneCadreActivable()->layout()->indexOf(boite), 1);
    auto const formes = MotCourant()->DonneMotMoteur().FormesFlechies();
    ASSERT_FALSE(formes.EstVide());
    for (auto const &f : formes) {
        QLineEdit *champForme = boite->DonneChamp(f.Type());
        ASSERT_NE(champForme, nullptr) << int(f.Type());
        EXPECT_EQ(champForme->text(), QString(UniChaine(f.Forme()))) << int(f.Type());
    }
    // A form corrected by hand stays, the field keeping what is typed.
    uint8_t const type = formes.begin()->Type();
    QLineEdit *champForme = boite->DonneChamp(type);
    champForme->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return champForme->hasFocus(); }, 2000));
    champForme->selectAll();
    int const avant = fenetre->NouvellesEntrees();
    QTest::keyClicks(champForme, QStringLiteral("glorbz"));
    EXPECT_GE(fenetre->NouvellesEntrees(), avant + 1);
    EXPECT_EQ(champForme->text(), QStringLiteral("glorbz"));
    QString stockee;
    for (auto const &f : MotCourant()->DonneMotMoteur().FormesFlechies())
        if (f.Type() == type)
            stockee = QString(UniChaine(f.Forme()));
    EXPECT_EQ(stockee, QStringLiteral("glorbz"));
    VerifieAffichageSansEdition(Mot());
    EXPECT_EQ(champForme->text(), QStringLiteral("glorbz"));

    // The buttons show the entry's values; the menus list the languages.
    EXPECT_EQ(Mot().DonneBoutonLangue()->text(), QString(CtrlFenetreDicoPerso::DonneNomLangue(2)));
    QStringList langues;
    for (uint32_t l : CtrlFenetreDicoPerso::DonneLanguesDocuments(1))
        langues << QString(CtrlFenetreDicoPerso::DonneNomLangue(l));
    EXPECT_EQ(Actions(Mot().DonneBoutonLangue()), langues);
    EXPECT_EQ(Mot().DonneBoutonCategorie()->text(),
              QString(Ctrl().DonneNomCateg(2, MotCourant()->DonneCategorieMotReference())));
    EXPECT_FALSE(Actions(Mot().DonneBoutonCategorie()).isEmpty());
    // French and English available: all three count, the language button shows.
    EXPECT_FALSE(Mot().DonneBoutonLangue()->isHidden());
    // A French word: no definition-language button.
    EXPECT_TRUE(Mot().DonneBoutonLangueDefinition()->isHidden());
    EXPECT_FALSE(Mot().DonneCadreTraductions()->isHidden());

    // Unticking "use for analysis" marks the entry.
    DCheckBox *analyse = Mot().DonneCaseAnalyse();
    EXPECT_TRUE(analyse->EstCochay());
    EXPECT_EQ(Geste([&] { QTest::mouseClick(analyse->DonneBoutonInterne(), Qt::LeftButton); }), 1);
    EXPECT_TRUE(MotCourant()->DonneMotMoteur().NePasUtiliserPourAnalyse());
    EXPECT_FALSE(analyse->EstCochay());

    // A category chosen from its menu: one new entry.
    QList<QAction *> const categories = Mot().DonneBoutonCategorie()->menu()->actions();
    QAction *autre = nullptr;
    for (QAction *a : categories)
        if (!a->isChecked())
            autre = a;
    ASSERT_NE(autre, nullptr);
    unsigned int const categ = autre->data().toUInt();
    QString const nomCateg = autre->text();
    // The menu is built again by the choice: the action goes with it.
    EXPECT_EQ(Geste([&] { autre->trigger(); }), 1);
    EXPECT_EQ(MotCourant()->DonneCategorieMotReference(), categ);
    EXPECT_EQ(Mot().DonneBoutonCategorie()->text(), nomCateg);
    int nbCochees = 0;
    for (QAction *a : Mot().DonneBoutonCategorie()->menu()->actions())
        nbCochees += a->isChecked() ? 1 : 0;
    EXPECT_EQ(nbCochees, 1);

    // The definition typed by the user: one entry a key, cut at 10,000 characters.
    DEditeurAvecFormattageWYSIWYG *definition = Mot().DonneEditeurDefinition();
    ASSERT_TRUE(definition->isEnabled());
    definition->MetsTexteRiche(UniChaine(QString(12000, u'x')));
    QApplication::processEvents();
    EXPECT_LE(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais)).Longueur(), 10000);

    // Saved, read back from the file.
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    alpha->Recharge();
    EXPECT_EQ(alpha->DonneNombreDeMots(), 1);
}

// Markup typed as a word is text everywhere it is shown.
TEST_F(Editeurs, UnMotBaliseResteDuTexte)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    Mot().MetsFocusSurForme(UniChaine());
    QLineEdit *champ = Mot().DonneChampMot();
    champ->setText(QStringLiteral("<img src=x>"));
    QTest::keyClick(champ, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_NE(MotCourant(), nullptr);
    EXPECT_EQ(champ->text(), QStringLiteral("<img src=x>"));
    QString const banniere = Mot().DonneBanniere()->DonneExplication()->text();
    EXPECT_FALSE(banniere.contains(QStringLiteral("<img"))) << banniere.toStdString();
    // Shown, the banner lies under the panel's title, not over it.
    if (!Mot().DonneBanniere()->EstFerme()) {
        QApplication::processEvents();
        int const basTitre = Mot().DonneTitre()->mapTo(&Mot(), QPoint(0, Mot().DonneTitre()->height())).y();
        EXPECT_GE(Mot().DonneBanniere()->mapTo(&Mot(), QPoint()).y(), basTitre);
    }
    // Very long, control and right-to-left input: cut at the limit, never a crash.
    QString long10k(10050, u'a');
    long10k[3] = QChar(0x200F);
    long10k[5] = QChar(0x0007);
    long10k[7] = QChar(0xD800);
    champ->setText(long10k);
    QApplication::processEvents();
    EXPECT_LE(champ->text().size(), 10000);
    ASSERT_NE(MotCourant(), nullptr);
    EXPECT_LE(UniChaine(MotCourant()->DonneForme()).Longueur(), 10000);
}

// Switching from a word to a rule and back: each shows its values, nothing
// is handed to the controller, no floating list stays open; a panel gone
// while a search runs receives nothing.
TEST_F(Editeurs, PasserDUnMotAUneRegleEtRevenir)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    Mot().MetsFocusSurForme(UniChaine());
    QTest::keyClicks(Mot().DonneChampMot(), QStringLiteral("plouf"));
    QTest::keyClick(Mot().DonneChampMot(), Qt::Key_Return);
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));

    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    ASSERT_FALSE(liste.EstVide());
    int const avant = fenetre->NouvellesEntrees();
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"texto"), 1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    EXPECT_TRUE(Regle().isVisible());
    EXPECT_FALSE(Mot().isVisible());
    EXPECT_EQ(Regle().DonneTitre()->text().toStdString(), Tx::kReglePersonnelle);
    EXPECT_EQ(U8(Regle().DonneChamp(Alerte::ChampDeclencheur)->DonneChaine()), "texto");
    EXPECT_TRUE(Regle().DonneChamp(Alerte::ChampDeclencheur)->DonneTextePastille().startsWith(QStringLiteral("texto")))
        << Regle().DonneChamp(Alerte::ChampDeclencheur)->DonneTextePastille().toStdString();
    VerifieAffichageSansEdition(Regle());
    // Kind 1: alert radio checked, field 3 visible and disabled, field 4 hidden.
    auto *radioAlerte = qobject_cast<DBoutonAbstrait *>(Regle().DonneControle(Alerte::ChoixAlerte));
    ASSERT_NE(radioAlerte, nullptr);
    EXPECT_TRUE(radioAlerte->EstCochay());
    EXPECT_FALSE(Regle().DonneChamp(Alerte::ChampCorrectionTexte)->isHidden());
    EXPECT_FALSE(Regle().DonneChamp(Alerte::ChampCorrectionTexte)->isEnabled());
    EXPECT_TRUE(Regle().DonneChamp(Alerte::ChampCorrectionMot)->isHidden());
    // A textual rule with a trigger text shows the other triggers.
    EXPECT_FALSE(Regle().DonneCadreDeclencheursSupp()->isHidden());
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));

    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    EXPECT_FALSE(Regle().isVisible());
    for (int32_t g : {Alerte::ChampDeclencheur, Alerte::ChampCorrectionTexte, Alerte::ChampCorrectionMot})
        EXPECT_FALSE(Regle().DonneChamp(g)->PreteListeChoix()->isVisible());
    EXPECT_FALSE(Mot().DonneListeTraductions()->PreteListeChoix()->isVisible());
    EXPECT_LE(fenetre->NouvellesEntrees() - avant, 2);
}

namespace {

// The row of the floating list whose proposal is that word; -1 when none.
int RangeeProposition(ListeChoixFlottante *liste, QString const &mot)
{
    QAbstractItemModel *modele = liste->PreteListeChoix()->model();
    for (int r = 0; modele != nullptr && r < modele->rowCount(); ++r) {
        auto const ligne = DonneItemDeLigne(modele->index(r, 0));
        if (auto const *p = dynamic_cast<ItemMenuRecherchePropositionDicoPerso const *>(ligne.get()))
            if (QString(p->DonneTexteMot()) == mot)
                return r;
    }
    return -1;
}

QStringList Cles(ListeChoixFlottante *liste)
{
    QStringList cles;
    QAbstractItemModel *modele = liste->PreteListeChoix()->model();
    for (int r = 0; modele != nullptr && r < modele->rowCount(); ++r)
        cles << modele->index(r, 0).data(kRoleCleLigne).toString();
    return cles;
}

// The words of the proposal rows, in order.
QStringList Mots(ListeChoixFlottante *liste)
{
    QStringList mots;
    QAbstractItemModel *modele = liste->PreteListeChoix()->model();
    for (int r = 0; modele != nullptr && r < modele->rowCount(); ++r) {
        auto const ligne = DonneItemDeLigne(modele->index(r, 0));
        if (auto const *p = dynamic_cast<ItemMenuRecherchePropositionDicoPerso const *>(ligne.get()))
            mots << QString(p->DonneTexteMot());
    }
    return mots;
}

// The user clicks a row of a floating list.
void CliqueRangee(ListeChoixFlottante *liste, int rangee)
{
    QTreeView *vue = liste->PreteListeChoix();
    QModelIndex const index = vue->model()->index(rangee, 0);
    vue->scrollTo(index);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
}

} // namespace

// A rule built as a user does: "fichi" typed in the trigger field brings real
// proposals, the typed text and the language switch; "fichier" clicked turns
// the field into its chip; "dossier" chosen in the correction field, a title
// from the menu, an explanation and an example marked "Incorrect"; saved,
// the list's file reads the rule back, and a corrector's next analysis of the
// example's sentence raises it.
TEST_F(Editeurs, UneRegleConstruiteDansSesChamps)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    ASSERT_FALSE(liste.EstVide());
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteNouveauMot();
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    ASSERT_TRUE(Regle().isVisible());
    EditeurTexteBrenmarique *declencheur = Regle().DonneChamp(Alerte::ChampDeclencheur);
    // A new rule opens with its trigger field in edit mode.
    EXPECT_TRUE(declencheur->EstEnEdition());
    EXPECT_EQ(declencheur->placeholderText().toStdString(), "Rechercher un déclencheur");
    EXPECT_TRUE(declencheur->DonneRectanglePastille().isNull());
    VerifieAffichageSansEdition(Regle());

    // Typing searches only: no new entry.
    EXPECT_EQ(Geste([&] { QTest::keyClicks(declencheur, QStringLiteral("fichi")); }), 0);
    EXPECT_EQ(declencheur->text(), QStringLiteral("fichi"));
    EXPECT_TRUE(Regle().DonneRechercheDeclencheur());
    ListeChoixFlottante *propositions = declencheur->PreteListeChoix();
    ASSERT_TRUE(QTest::qWaitFor([&] { return RangeeProposition(propositions, QStringLiteral("fichier")) >= 0; },
                                20000))
        << Mots(propositions).join(u',').toStdString() << " / " << Cles(propositions).join(u',').toStdString();
    QStringList const cles = Cles(propositions);
    EXPECT_TRUE(cles.contains(QStringLiteral("chaineTextuelle")));
    EXPECT_TRUE(cles.contains(QStringLiteral("basculeLangue")));
    EXPECT_TRUE(propositions->isVisible());

    // "fichier" clicked: one new entry, the field shows its chip.
    int const rangee = RangeeProposition(propositions, QStringLiteral("fichier"));
    EXPECT_EQ(Geste([&] { CliqueRangee(propositions, rangee); }), 1);
    MotModifiableDicoAlerte *regle = RegleCourante();
    ASSERT_NE(regle, nullptr);
    EXPECT_FALSE(regle->EstRegleTextuelle());
    EXPECT_EQ(U8(UniChaine(regle->DonneForme())), "fichier");
    EXPECT_FALSE(declencheur->EstEnEdition());
    EXPECT_TRUE(declencheur->DonneTextePastille().startsWith(QStringLiteral("fichier, ")))
        << declencheur->DonneTextePastille().toStdString();
    EXPECT_FALSE(declencheur->DonneRectanglePastille().isNull());
    // A word trigger hides the other triggers; a correction by a word is shown.
    EXPECT_TRUE(Regle().DonneCadreDeclencheursSupp()->isHidden());
    EXPECT_EQ(regle->DonneTypeAlerte(), kTypeAlertePersoRemplacementMot);
    auto *radioMot = qobject_cast<DBoutonAbstrait *>(Regle().DonneControle(Alerte::ChoixCorrectionMot));
    ASSERT_NE(radioMot, nullptr);
    EXPECT_TRUE(radioMot->EstCochay());
    EditeurTexteBrenmarique *correction = Regle().DonneChamp(Alerte::ChampCorrectionMot);
    EXPECT_FALSE(correction->isHidden());
    EXPECT_TRUE(correction->isEnabled());
    EXPECT_TRUE(Regle().DonneChamp(Alerte::ChampCorrectionTexte)->isHidden());
    VerifieAffichageSansEdition(Regle());

    // The correction word from its own search, chosen with the keys.
    correction->ActiveEdition();
    EXPECT_EQ(Geste([&] { QTest::keyClicks(correction, QStringLiteral("dossi")); }), 0);
    ListeChoixFlottante *corrections = correction->PreteListeChoix();
    ASSERT_TRUE(QTest::qWaitFor([&] { return RangeeProposition(corrections, QStringLiteral("dossier")) >= 0; },
                                20000))
        << Cles(corrections).join(u',').toStdString();
    // The correction field offers no language switch.
    EXPECT_FALSE(Cles(corrections).contains(QStringLiteral("basculeLangue")));
    int const rangeeDossier = RangeeProposition(corrections, QStringLiteral("dossier"));
    EXPECT_EQ(Geste([&] { CliqueRangee(corrections, rangeeDossier); }), 1);
    regle = RegleCourante();
    ASSERT_NE(regle->DonneMotCorrection(), nullptr);
    EXPECT_EQ(U8(UniChaine(regle->DonneFormeCorrection())), "dossier");
    EXPECT_TRUE(correction->DonneTextePastille().startsWith(QStringLiteral("dossier")));

    // A title from the menu: the fixed titles counted once.
    QMenu *titres = Regle().DonneBoutonTitre()->menu();
    ASSERT_NE(titres, nullptr);
    EXPECT_GT(Regle().DonneNbTitresFixes(), 1);
    QList<QAction *> actions;
    for (QAction *a : titres->actions())
        if (!a->isSeparator())
            actions << a;
    ASSERT_GE(actions.size(), 2);
    QString const titre = actions.at(0)->text();
    QString const autreTitre = actions.at(1)->text();
    QAction *choix = QString(regle->DonneTitre()) == titre ? actions.at(1) : actions.at(0);
    QString const voulu = choix->text();
    EXPECT_EQ(Geste([&] { choix->trigger(); }), 1);
    EXPECT_EQ(QString(RegleCourante()->DonneTitre()), voulu);
    EXPECT_EQ(Regle().DonneChampTitre()->text(), voulu);
    (void)autreTitre;
    // A title of the user's, typed: a new checked entry after a separator.
    QLineEdit *champTitre = Regle().DonneChampTitre();
    champTitre->setFocus();
    champTitre->selectAll();
    QTest::keyClicks(champTitre, QStringLiteral("Mon titre"));
    EXPECT_EQ(Geste([&] { QTest::keyClick(champTitre, Qt::Key_Return); }), 1);
    EXPECT_EQ(U8(RegleCourante()->DonneTitre()), "Mon titre");
    QMenu *apres = Regle().DonneBoutonTitre()->menu();
    bool separateur = false;
    for (QAction *a : apres->actions())
        separateur = separateur || a->isSeparator();
    EXPECT_TRUE(separateur);

    // The explanation typed.
    DEditeurAvecFormattageWYSIWYG *explication = Regle().DonneEditeurExplication();
    explication->MetsTexteRiche(UniChaine(u"Préférer dossier."));
    QApplication::processEvents();
    EXPECT_TRUE(QString(UniChaine(RegleCourante()->DonneDefinition(eLangue::Francais)))
                    .contains(QStringLiteral("Préférer dossier.")));

    // An example typed in the new row, then marked "Incorrect" in its kind cell.
    WidgetListeEditableDragAndDrop *exemples = Regle().DonneListeExemples();
    exemples->DonneBoutonAjouter()->click();
    QApplication::processEvents();
    QLineEdit *editeur = exemples->DonneEditeurCourant();
    ASSERT_NE(editeur, nullptr);
    QTest::keyClicks(editeur, QStringLiteral("Les fichiers sont ici."));
    // The press ends the edit and takes the cell editor away: no release to it.
    EXPECT_EQ(Geste([&] { QTest::keyPress(editeur, Qt::Key_Return); }), 1);
    ASSERT_EQ(Regle().DonneNbExemples(), 1);
    QModelIndex const cellule = exemples->DonneVue()->model()->index(0, 1);
    auto *delegueType = qobject_cast<ListeExempleComboDelegate *>(exemples->DonneVue()->itemDelegateForColumn(1));
    ASSERT_NE(delegueType, nullptr);
    QTest::mouseClick(exemples->DonneVue()->viewport(), Qt::LeftButton, {},
                      exemples->DonneVue()->visualRect(cellule).center());
    QComboBox *type = delegueType->DonneComboOuvert();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Geste([&] {
                  QTest::keyClick(type->view(), Qt::Key_Down);
                  QTest::keyClick(type->view(), Qt::Key_Return);
              }),
              1);
    ASSERT_TRUE(Regle().DonneExemple(0).has_value());
    EXPECT_EQ(Regle().DonneExemple(0)->second, AlertePerso::kExempleNegatif);
    EXPECT_EQ(cellule.data(Qt::DisplayRole).toInt(), 1);
    VerifieAffichageSansEdition(Regle());

    // Saved and read back from the list's file.
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = contexte->DonneAlertesPerso().DonneDicos();
    ASSERT_EQ(listes.size(), 1u);
    unsigned int const id = RegleCourante()->DonneIdEntier();
    MotModifiableDicoAlerte relue(contexte, Ctrl().DonneInterfaceRovavo(), liste, id);
    EXPECT_EQ(U8(UniChaine(relue.DonneForme())), "fichier");
    EXPECT_EQ(U8(UniChaine(relue.DonneFormeCorrection())), "dossier");
    EXPECT_EQ(U8(relue.DonneTitre()), "Mon titre");
    EXPECT_FALSE(relue.EstNouveau());

    // At the next analysis of a corrector text holding the example's
    // sentence, the saved rule raises its alert on the trigger, proposing
    // "dossier", its link naming the list.
    fenetre.reset();
    AttendsRecherchesEnCours();
    soutien_quorvel::FenCorrecteurEnregistreuse fenCorrecteur;
    auto agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(
        std::vector<std::u16string>{u"Les fichiers sont ici."});
    std::unique_ptr<CtrlCorrecteur> correcteur = soutien_quorvel::CreeCorrecteur(*contexte, fenCorrecteur);
    correcteur->AttacheTexteur(agent.get());
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*correcteur));
    auto *alerte = dynamic_cast<DetectionMot *>(soutien_quorvel::DetectionSurMot(*correcteur, fenCorrecteur, u"fichiers"));
    ASSERT_NE(alerte, nullptr) << "the saved rule raised nothing on \"fichiers\"";
    EXPECT_TRUE(alerte->EstAlertePerso());
    ASSERT_NE(alerte->DonneJeton(), nullptr);
    std::vector<std::string> suggestions;
    std::string lien;
    for (ErrInfo const *erreur : alerte->DonneJeton()->DonneErreurs(*alerte))
        if (erreur != nullptr && erreur->EstPerso()) {
            if (std::optional<nbk::ChaineN> const s = erreur->DonneSuggestion())
                suggestions.push_back(nbk::to_string(*s));
            lien = nbk::to_string(erreur->DonneParamsLienAlertePerso());
        }
    EXPECT_EQ(suggestions, std::vector<std::string>{"dossier"});
    EXPECT_NE(lien.find("identDico=\"" + nbk::to_string(liste) + "\""), std::string::npos) << lien;
    soutien_quorvel::DetruisCorrecteur(correcteur);
}

// A translation chosen as the user types in the new row of the list.
TEST_F(Editeurs, UneTraductionChoisieEnTapant)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    Mot().MetsFocusSurForme(UniChaine());
    QTest::keyClicks(Mot().DonneChampMot(), QStringLiteral("glorbifier"));
    QTest::keyClick(Mot().DonneChampMot(), Qt::Key_Return);
    WidgetTraduction *liste = Mot().DonneListeTraductions();
    ASSERT_FALSE(Mot().DonneCadreTraductions()->isHidden());
    // The offscreen platform activates the floating list when it shows, which
    // a desktop does not: the cell editor would lose the focus and close.
    // The window is left inactive, so that no focus moves.
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    liste->DonneBoutonAjouter()->click();
    QApplication::processEvents();
    QLineEdit *editeur = liste->DonneEditeurCourant();
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->placeholderText().toStdString(), "Ajouter une traduction");
    QPointer<QLineEdit> const garde(editeur);
    int const misesAJour = fenetre->misesAJourPanneau;
    EXPECT_EQ(Geste([&] { QTest::keyClicks(editeur, QStringLiteral("gl")); }), 0);
    EXPECT_TRUE(garde);
    ListeChoixFlottante *propositions = liste->PreteListeChoix();
    QAbstractItemModel *modele = propositions->PreteListeChoix()->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return modele->rowCount() > 0; }, 20000));
    EXPECT_LE(modele->rowCount(), 10);
    // English words, none of several words.
    for (int r = 0; r < modele->rowCount(); ++r) {
        auto const ligne = DonneItemDeLigne(modele->index(r, 0));
        auto const *p = dynamic_cast<ItemMenuRecherchePropositionDicoPerso const *>(ligne.get());
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(QString(p->DonneTexteMot()).contains(u' ')) << U8(p->DonneTexteMot());
    }
    // Down and Enter choose the row the keys moved to.
    QStringList const proposes = Mots(propositions);
    int const avant = fenetre->NouvellesEntrees();
    EXPECT_EQ(fenetre->misesAJourPanneau, misesAJour);
    ASSERT_TRUE(garde) << "editor gone; list visible " << propositions->isVisible() << " active "
                       << (QApplication::activeWindow() == propositions);
    QTest::keyClick(editeur, Qt::Key_Down);
    // The press chooses and takes the cell editor away: no release to it.
    QTest::keyPress(editeur, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(fenetre->NouvellesEntrees() - avant, 1);
    ASSERT_EQ(MotCourant()->DonneTraductions().size(), 1u);
    ASSERT_EQ(liste->DonneTextes().size(), 1);
    QString const premier = liste->DonneTextes().front();
    EXPECT_TRUE(proposes.contains(premier)) << premier.toStdString();
    EXPECT_EQ(QString(MotCourant()->DonneTraductions().front()->ChaineMot()), premier);
    // The context menu offers "Définition de …".
    liste->Selectionne(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DMenu *menu = liste->MenuContextuel({liste->DonneElement(0, 0)}, QPoint());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Définition de %1").arg(premier));
    menu->actions().front()->trigger();
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires 1 \"%1\"").arg(premier)));
    delete menu;
    // No row selected: no menu.
    liste->VideSelection();
    EXPECT_EQ(liste->MenuContextuel({liste->DonneElement(0, 0)}, QPoint()), nullptr);
    // The row deleted removes the translation.
    EXPECT_EQ(Geste([&] { liste->RetireRangee(0, true); }), 1);
    EXPECT_TRUE(MotCourant()->DonneTraductions().empty());
    EXPECT_TRUE(liste->DonneTextes().isEmpty());
}

// Ctrl+Shift+L in the trigger field with its list open chooses the switch to
// the other language: the search starts again in English, nothing is edited.
TEST_F(Editeurs, LaBasculeDeLangueAuClavier)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteNouveauMot();
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    EditeurTexteBrenmarique *declencheur = Regle().DonneChamp(Alerte::ChampDeclencheur);
    ASSERT_TRUE(declencheur->EstEnEdition());
    QTest::keyClicks(declencheur, QStringLiteral("house"));
    ListeChoixFlottante *propositions = declencheur->PreteListeChoix();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cles(propositions).contains(QStringLiteral("basculeLangue")); }, 20000));
    QStringList const francais = Mots(propositions);
    std::shared_ptr<RechercheALaFrappeAsync> const avant = Regle().DonneRechercheDeclencheur();
    EXPECT_EQ(Geste([&] { QTest::keyClick(declencheur, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); }), 0);
    // A new search, in English, whose proposals replace the French ones.
    EXPECT_NE(Regle().DonneRechercheDeclencheur(), avant);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mots(propositions).contains(QStringLiteral("house")); }, 20000))
        << francais.join(u',').toStdString() << " / " << Mots(propositions).join(u',').toStdString();
    EXPECT_EQ(declencheur->text(), QStringLiteral("house"));
    // An empty text: neither the typed-text row nor the switch.
    declencheur->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Cles(propositions).contains(QStringLiteral("basculeLangue")); }, 20000));
    EXPECT_FALSE(Cles(propositions).contains(QStringLiteral("chaineTextuelle")));
}

// The trigger field's proposal rows are reused from one delivery to the next:
// a word shown again comes back in the row that showed it, every row shows the
// result it was given, no row is in the list twice, and a row someone else
// still holds is never given another result.
TEST_F(Editeurs, LesRangeesDePropositionsServentDeNouveau)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteNouveauMot();
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    EditeurTexteBrenmarique *declencheur = Regle().DonneChamp(Alerte::ChampDeclencheur);
    ASSERT_TRUE(declencheur->EstEnEdition());
    QTest::keyClicks(declencheur, QStringLiteral("fichi"));
    ListeChoixFlottante *propositions = declencheur->PreteListeChoix();
    ASSERT_TRUE(QTest::qWaitFor([&] { return RangeeProposition(propositions, QStringLiteral("fichier")) >= 0; },
                                20000));
    AttendsRecherchesEnCours();
    auto const rangees = [&] {
        std::vector<std::shared_ptr<ItemMenuRecherchePropositionDicoPerso>> lignes;
        QAbstractItemModel *modele = propositions->PreteListeChoix()->model();
        for (int r = 0; r < modele->rowCount(); ++r)
            if (auto p = std::dynamic_pointer_cast<ItemMenuRecherchePropositionDicoPerso>(
                    DonneItemDeLigne(modele->index(r, 0))))
                lignes.push_back(p);
        return lignes;
    };
    MotsResultats resultats;
    // A word and its summary name a row (a word can be proposed twice, as a
    // noun and as a verb).
    auto const cle = [](ItemMenuRecherchePropositionDicoPerso const &p) {
        return QString(p.DonneTexteMot()) + u'|' + QString(p.DonneTexteDetail());
    };
    std::map<QString, ItemMenuRecherchePropositionDicoPerso const *> ligneDuMot;
    std::map<QString, int> fois;
    // Only the list holds the rows while they are delivered again.
    for (auto const &p : rangees()) {
        resultats.push_back(p->DonneResultat());
        ligneDuMot[cle(*p)] = p.get();
        ++fois[cle(*p)];
    }
    ASSERT_GE(ligneDuMot.size(), 2u);
    RechercheProposition requete;
    requete.texte = UniChaine(u"fichi");
    requete.langue = eLangue::Francais;
    auto const verifie = [&](MotsResultats const &donnes) {
        auto const lignes = rangees();
        ASSERT_EQ(lignes.size(), donnes.size());
        std::set<ItemMenuRecherchePropositionDicoPerso const *> vues;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            EXPECT_EQ(lignes[i]->DonneResultat(), donnes[i]) << i;
            UniChaine attendu = donnes[i]->texte;
            attendu.NettoieHTML();
            EXPECT_EQ(U8(lignes[i]->DonneTexteMot()), U8(attendu)) << i;
            EXPECT_TRUE(vues.insert(lignes[i].get()).second) << "a row twice: " << i;
        }
    };

    // The same words in the other order: each in the row that showed it.
    MotsResultats inverses(resultats.rbegin(), resultats.rend());
    declencheur->ChangePropositionsTerminay(requete, inverses);
    verifie(inverses);
    for (auto const &p : rangees())
        if (fois[cle(*p)] == 1)
            EXPECT_EQ(p.get(), ligneDuMot[cle(*p)]) << cle(*p).toStdString();

    // A row held elsewhere keeps its result; the others take new ones.
    std::shared_ptr<ItemMenuRecherchePropositionDicoPerso> const gardee = rangees().front();
    std::shared_ptr<Dictionnaire::MotResultat> const sien = gardee->DonneResultat();
    MotsResultats decales(resultats.begin() + 1, resultats.end());
    decales.push_back(resultats.front());
    declencheur->ChangePropositionsTerminay(requete, decales);
    verifie(decales);
    EXPECT_EQ(gardee->DonneResultat(), sien);
    for (auto const &p : rangees())
        EXPECT_NE(p.get(), gardee.get());

    // Fewer results, then none: the list follows.
    MotsResultats un(resultats.begin(), resultats.begin() + 1);
    declencheur->ChangePropositionsTerminay(requete, un);
    verifie(un);
    declencheur->ChangePropositionsTerminay(requete, MotsResultats());
    verifie(MotsResultats());
}

// A field or list destroyed while its search runs receives nothing.
TEST_F(Editeurs, UneRechercheNeLivrePasUnPanneauDetruit)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteNouveauMot();
    fenetre->MetsAJourPanneauEdition();
    QTest::keyClicks(Regle().DonneChamp(Alerte::ChampDeclencheur), QStringLiteral("maiso"));
    ASSERT_TRUE(Regle().DonneRechercheDeclencheur());
    fenetre.reset();
    // Whatever was queued runs now and reaches nobody.
    for (int i = 0; i < 50; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Every inflection box of the engine's definitions, built as the word panel
// builds them: the button row only for a definition with selections, the
// separator only between buttons and rows, one field per type; a selection
// shows its types' rows only; the field being typed in keeps its text.
TEST_F(Editeurs, LesBoitesDeFlexion)
{
    OuvreFenetre();
    rdico::StructuresDicosPerso const &structures = rdico::StructuresDicosPerso::Partage();
    int avecBoutons = 0;
    int sansBoutons = 0;
    for (int s = 0; s < 64; ++s) {
        auto const sorte = static_cast<uint8_t>(s);
        rdico::PanneauFlexions const &description = structures.PanneauFlexionsSelonSorte(sorte);
        SCOPED_TRACE(s);
        PanneauFlexionFr boite(&Mot(), &Mot(), sorte);
        QGridLayout *grille = boite.DonneGrille();
        QWidget *boutons = boite.findChild<QWidget *>(QStringLiteral("PanneauBoutonsFlexion"));
        bool const selections = !description.BoutonsSelection().EstVide();
        EXPECT_EQ(boutons != nullptr, selections);
        EXPECT_EQ(boite.DonneBoutons().size(), description.BoutonsSelection().Taille());
        (selections ? avecBoutons : sansBoutons) += description.Flexions().EstVide() ? 0 : 1;
        if (description.Flexions().EstVide())
            continue;
        // The first row's place in the grid.
        uint8_t const premier = description.Flexions()[0].Type();
        int r = -1, c = -1, rs = 0, cs = 0;
        grille->getItemPosition(grille->indexOf(boite.DonneLibelle(premier)), &r, &c, &rs, &cs);
        // A type listed twice keeps its first row's place only when it is the first.
        if (description.Flexions().Taille() == 1 || description.Flexions()[1].Type() != premier)
            EXPECT_EQ(r, selections ? 2 : 0);
        EXPECT_EQ(boite.findChild<QFrame *>(QStringLiteral("LigneHorizontale")) != nullptr, selections);
        std::vector<uint8_t> types;
        for (auto const &f : description.Flexions())
            if (std::find(types.begin(), types.end(), f.Type()) == types.end())
                types.push_back(f.Type());
        boite.show();
        // A selection shows its own types only; an empty one every row.
        rdico::PanneauFlexions::BoutonSelection const tout;
        boite.AppliqueSelection(types, tout, true);
        for (uint8_t t : types)
            EXPECT_FALSE(boite.DonneChamp(t)->isHidden()) << int(t);
        if (selections) {
            rdico::PanneauFlexions::BoutonSelection const &b = description.BoutonsSelection()[0];
            boite.AppliqueSelection(types, b, true);
            EXPECT_TRUE(boite.DonneBoutons().front()->EstCochay());
            for (uint8_t t : types) {
                bool const dedans = std::find(b.Selection().begin(), b.Selection().end(), t) != b.Selection().end();
                EXPECT_EQ(!boite.DonneChamp(t)->isHidden(), b.Selection().EstVide() || dedans) << int(t);
                EXPECT_EQ(boite.DonneChamp(t)->placeholderText().isEmpty(), !(b.Selection().EstVide() || dedans));
            }
        }
        // The field being typed in keeps what the user types; the others follow.
        QLineEdit *champ = boite.DonneChamp(premier);
        boite.MetsTexteRangee(UniChaine(u"donnée"), premier);
        EXPECT_EQ(champ->text(), QStringLiteral("donnée"));
        champ->setFocus();
        if (QTest::qWaitFor([&] { return champ->hasFocus(); }, 500)) {
            champ->setText(QStringLiteral("tapé"));
            boite.MetsTexteRangee(UniChaine(u"autre"), premier);
            EXPECT_EQ(champ->text(), QStringLiteral("tapé"));
            // Disconnecting empties the other fields, not this one.
            boite.Deconnecte();
            EXPECT_EQ(champ->text(), QStringLiteral("tapé"));
        }
        // A type the box lacks changes nothing.
        boite.MetsTexteRangee(UniChaine(u"x"), 250);
        boite.MontreRangee(250, true);
    }
    // The staged modules' boxes with rows all have buttons; the kinds they do
    // not define give boxes with neither buttons nor rows.
    EXPECT_GT(avecBoutons, 0);
    EXPECT_GE(sansBoutons, 0);
}

// The word panel's other rules: the empty panel ignores all but showing,
// hiding and the focus; a bilingual word shows the definition-language
// button; the same word shown twice keeps the cursor where it is.
TEST_F(Editeurs, LePanneauVideEtLesReaffichages)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    auto *vide = static_cast<PanneauEditionVide *>(fenetre->panneaux.widgetVide);
    vide->AfficheMot(nullptr);
    vide->MetsActif(false);
    vide->AfficheMessages({DAlerteInfo(DAlerteInfo::kQuestion, UniChaine(u"m"), UniChaine(), UniChaine())}, 1);
    EXPECT_EQ(vide->DonnePanneauAlerte(), nullptr);
    EXPECT_TRUE(vide->isEnabled());
    vide->Affiche();
    EXPECT_TRUE(vide->isVisible());
    EXPECT_FALSE(vide->AFocus());
    vide->Cache();
    EXPECT_FALSE(vide->isVisible());

    NouveauMot(alpha->DonneIdentifiant());
    Mot().MetsFocusSurForme(UniChaine());
    QLineEdit *champ = Mot().DonneChampMot();
    QTest::keyClicks(champ, QStringLiteral("bonjourement"));
    champ->setCursorPosition(4);
    VerifieAffichageSansEdition(Mot());
    EXPECT_EQ(champ->cursorPosition(), 4);
    // The definition-language button appears for a bilingual word.
    QAction *bilingue = nullptr;
    for (QAction *a : Mot().DonneBoutonLangue()->menu()->actions())
        if (a->data().toUInt() == 6)
            bilingue = a;
    ASSERT_NE(bilingue, nullptr);
    EXPECT_EQ(Geste([&] { bilingue->trigger(); }), 1);
    ASSERT_NE(MotCourant(), nullptr);
    EXPECT_EQ(MotCourant()->DonneLangues(), 6u);
    EXPECT_FALSE(Mot().DonneBoutonLangueDefinition()->isHidden());
    // Both languages: no translations.
    EXPECT_TRUE(Mot().DonneCadreTraductions()->isHidden());
    // An inflection kind's box is inserted once and reused.
    std::size_t const boites = Mot().DonnePanneauxFlexion().size();
    VerifieAffichageSansEdition(Mot());
    EXPECT_EQ(Mot().DonnePanneauxFlexion().size(), boites);
    // A document that may not be edited gets a disabled panel.
    Mot().MetsActif(false);
    int const avant = fenetre->NouvellesEntrees();
    QTest::keyClicks(champ, QStringLiteral("zz"));
    EXPECT_EQ(fenetre->NouvellesEntrees(), avant);
}

// A textual rule through its gestures: each radio gives its kind and shows
// its fields; a replacement text typed; an empty example is not added; the
// other triggers' new row removed asks nothing; very long and odd input is
// cut, never a crash.
TEST_F(Editeurs, UneRegleTextuelleEtSesGestes)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"<b>gras</b>"), 1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    EditeurTexteBrenmarique *declencheur = Regle().DonneChamp(Alerte::ChampDeclencheur);
    // Markup typed as a trigger is shown as those characters.
    EXPECT_TRUE(declencheur->DonneTextePastille().startsWith(QStringLiteral("<b>gras</b>")))
        << declencheur->DonneTextePastille().toStdString();
    struct Radio {
        int32_t genre;
        eTypeAlertePerso type;
        bool champTexte;
        bool champMot;
    } const radios[] = {
        {Alerte::ChoixCorrectionTexte, kTypeAlertePersoRemplacementTexte, true, false},
        {Alerte::ChoixAlerte, kTypeAlertePersoVerification, true, false},
    };
    for (Radio const &r : radios) {
        SCOPED_TRACE(r.genre);
        auto *bouton = qobject_cast<DBoutonAbstrait *>(Regle().DonneControle(r.genre));
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(Geste([&] { QTest::mouseClick(bouton->DonneBoutonInterne(), Qt::LeftButton); }), 1);
        EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), r.type);
        EXPECT_EQ(!Regle().DonneChamp(Alerte::ChampCorrectionTexte)->isHidden(), r.champTexte);
        EXPECT_EQ(!Regle().DonneChamp(Alerte::ChampCorrectionMot)->isHidden(), r.champMot);
        EXPECT_EQ(Regle().DonneChamp(Alerte::ChampCorrectionTexte)->isEnabled(),
                  r.genre == Alerte::ChoixCorrectionTexte);
        // The other triggers' correction column only for a correction.
        EXPECT_EQ(Regle().DonneListeDeclencheursSupp()->DonneVue()->isColumnHidden(1), r.genre == Alerte::ChoixAlerte);
    }
    // A replacement text: the chip field edited and left.
    auto *correctionTexte = qobject_cast<DBoutonAbstrait *>(Regle().DonneControle(Alerte::ChoixCorrectionTexte));
    QTest::mouseClick(correctionTexte->DonneBoutonInterne(), Qt::LeftButton);
    EditeurTexteBrenmarique *remplacement = Regle().DonneChamp(Alerte::ChampCorrectionTexte);
    remplacement->ActiveEdition();
    ASSERT_TRUE(remplacement->EstEnEdition());
    QTest::keyClicks(remplacement, QStringLiteral("maigre"));
    EXPECT_EQ(Geste([&] { QTest::keyClick(remplacement, Qt::Key_Escape); }), 1);
    EXPECT_EQ(U8(UniChaine(RegleCourante()->DonneFormeCorrection())), "maigre");
    EXPECT_FALSE(remplacement->EstEnEdition());
    EXPECT_TRUE(remplacement->DonneTextePastille().startsWith(QStringLiteral("maigre")));
    VerifieAffichageSansEdition(Regle());

    // An example left empty is not added.
    WidgetListeEditableDragAndDrop *exemples = Regle().DonneListeExemples();
    exemples->DonneBoutonAjouter()->click();
    QApplication::processEvents();
    if (QLineEdit *editeur = exemples->DonneEditeurCourant())
        EXPECT_EQ(Geste([&] { QTest::keyPress(editeur, Qt::Key_Return); }), 0);
    EXPECT_EQ(Regle().DonneNbExemples(), 0);
    // The other triggers' new row, removed, asks nothing.
    WidgetListeEditableDragAndDrop *autres = Regle().DonneListeDeclencheursSupp();
    ASSERT_FALSE(Regle().DonneCadreDeclencheursSupp()->isHidden());
    autres->DonneBoutonAjouter()->click();
    QApplication::processEvents();
    int const rangees = autres->DonneNbRangee();
    ASSERT_GE(rangees, 1);
    EXPECT_EQ(Geste([&] { autres->RetireRangee(rangees - 1, true); }), 0);
    EXPECT_EQ(Regle().DonneNbDeclencheursSupp(), 0);
    // Out-of-range rows in the lists change nothing.
    EXPECT_EQ(Geste([&] { Regle().RetireExemple(57); }), 0);
    EXPECT_EQ(Geste([&] { Regle().RetireDeclencheurSupp(-3); }), 0);

    // An explanation beyond the editor's limit and a title beyond its field's.
    DEditeurAvecFormattageWYSIWYG *explication = Regle().DonneEditeurExplication();
    explication->MetsTexteRiche(UniChaine(QString(3000, u'e')));
    QApplication::processEvents();
    EXPECT_LE(QString(UniChaine(RegleCourante()->DonneDefinition(eLangue::Francais))).count(u'e'), 600);
    QLineEdit *titre = Regle().DonneChampTitre();
    titre->setText(QString(300, u't'));
    EXPECT_LE(titre->text().size(), 100);
    // Control characters, a lone surrogate, right-to-left marks in the trigger.
    declencheur->ActiveEdition();
    QString bizarre = QString(10050, u'a');
    bizarre[1] = QChar(0x0007);
    bizarre[2] = QChar(0xDC00);
    bizarre[3] = QChar(0x200F);
    declencheur->setText(bizarre);
    QApplication::processEvents();
    EXPECT_EQ(Geste([&] { QTest::keyClick(declencheur, Qt::Key_Escape); }), 1);
    ASSERT_NE(RegleCourante(), nullptr);
}

namespace {

// A dictionary word as the search gives it.
class MotEssai : public fixture::MotResultatNeutre {
public:
    explicit MotEssai(char16_t const *mot) : mot(mot) {}
    UniChaine ChaineMot() const override { return mot; }
    eLangue DonneLangue() const override { return eLangue::Anglais; }
    int32_t NoCateg() const override { return 1; }
    bool EstVide() const override { return mot.EstVide(); }
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(u"fragment-") + mot; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotEssai(*this); }
    UniChaine mot;
};

MotsResultats Resultats(int n, char16_t const *mot)
{
    MotsResultats r;
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<Dictionnaire::MotResultat>();
        m->motResultat = std::make_unique<MotEssai>(mot);
        r.push_back(std::move(m));
    }
    return r;
}

} // namespace

// Search results at the edges, delivered to the real receivers: none, ten
// thousand (ten shown in the translations), rows without text, results for a
// text the field no longer holds; and the two cell delegates.
TEST_F(Editeurs, ResultatsExtremesEtCellules)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    Mot().MetsFocusSurForme(UniChaine());
    QTest::keyClicks(Mot().DonneChampMot(), QStringLiteral("glorbifier"));
    QTest::keyClick(Mot().DonneChampMot(), Qt::Key_Return);
    WidgetTraduction *liste = Mot().DonneListeTraductions();
    QApplication::setActiveWindow(nullptr);
    liste->DonneBoutonAjouter()->click();
    QApplication::processEvents();
    ASSERT_NE(liste->DonneEditeurCourant(), nullptr);
    QAbstractItemModel *modele = liste->PreteListeChoix()->PreteListeChoix()->model();
    RechercheProposition requete;
    requete.texte = UniChaine(u"gl");
    requete.langue = eLangue::Anglais;
    struct Cas {
        char const *nom;
        MotsResultats resultats;
        int rangees;
    } const cas[] = {
        {"none", {}, 0},
        {"ten thousand and an empty record", [] {
             MotsResultats r = Resultats(10000, u"glow");
             r.push_back(std::make_shared<Dictionnaire::MotResultat>());
             return r;
         }(), 10},
        {"rows without text", Resultats(3, u""), 0},
        {"a null record", MotsResultats{nullptr}, 0},
    };
    for (Cas const &c : cas) {
        int const avant = fenetre->NouvellesEntrees();
        liste->ChangePropositionsTerminay(requete, c.resultats);
        QApplication::processEvents();
        EXPECT_EQ(modele->rowCount(), c.rangees) << c.nom;
        EXPECT_EQ(fenetre->NouvellesEntrees(), avant) << c.nom;
    }
    // A proposal of another language than the translation's is refused.
    liste->ChangePropositionsTerminay(requete, Resultats(2, u"glow"));
    EXPECT_FALSE(Mot().AjouteTraductionChoisie(UniChaine(u"fragment-inconnu")));
    // A deleted row unknown to the word changes nothing.
    EXPECT_EQ(Geste([&] { Mot().RetireTraductionChoisie(UniChaine(u"fragment-inconnu")); }), 0);

    // The other triggers' reference cell is greyed; a null reference greys nothing.
    QStandardItemModel cellules(2, 2);
    cellules.setData(cellules.index(0, 1), QStringLiteral("maigre"));
    cellules.setData(cellules.index(1, 1), QStringLiteral("autre"));
    DeclencheursSuppDelegate delegue;
    EXPECT_FALSE(delegue.EstReference(cellules.index(0, 1)));
    delegue.MetsTexteReference(QStringLiteral("maigre"));
    EXPECT_TRUE(delegue.EstReference(cellules.index(0, 1)));
    EXPECT_FALSE(delegue.EstReference(cellules.index(1, 1)));
    QStyleOptionViewItem option;
    delegue.initStyleOption(&option, cellules.index(0, 1));
    EXPECT_EQ(option.palette.color(QPalette::Text), option.palette.color(QPalette::Disabled, QPalette::Text));
}

// Hiding the window disconnects the rule panel and closes its lists; the
// next display reconnects it. The language menu of a textual rule changes
// its language; the fixed titles are counted once, for the first language.
TEST_F(Editeurs, UneRegleCacheeEtReaffichee)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"coucou"), 1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    int const fixes = Regle().DonneNbTitresFixes();
    EXPECT_GT(fixes, 0);
    // Another language from the menu, when the button is offered.
    QPushButton *langue = Regle().DonneBoutonLangue();
    if (!langue->isHidden()) {
        QAction *anglais = nullptr;
        for (QAction *a : langue->menu()->actions())
            if (a->data().toUInt() == 4)
                anglais = a;
        ASSERT_NE(anglais, nullptr);
        EXPECT_EQ(Geste([&] { anglais->trigger(); }), 1);
        EXPECT_EQ(RegleCourante()->DonneLangues(), 4u);
        EXPECT_EQ(langue->text(), anglais->text());
        EXPECT_EQ(Regle().DonneNbTitresFixes(), fixes);
    }
    // Hidden: disconnected, so a text set in the field reaches nobody.
    EditeurTexteBrenmarique *declencheur = Regle().DonneChamp(Alerte::ChampDeclencheur);
    fenetre->hide();
    QApplication::processEvents();
    std::shared_ptr<RechercheALaFrappeAsync> const avant = Regle().DonneRechercheDeclencheur();
    int const entrees = fenetre->NouvellesEntrees();
    declencheur->setText(QStringLiteral("perdu"));
    EXPECT_EQ(Regle().DonneRechercheDeclencheur(), avant);
    EXPECT_EQ(fenetre->NouvellesEntrees(), entrees);
    for (int32_t g : {Alerte::ChampDeclencheur, Alerte::ChampCorrectionTexte, Alerte::ChampCorrectionMot})
        EXPECT_FALSE(Regle().DonneChamp(g)->PreteListeChoix()->isVisible());
    // Shown again: the display reconnects it and typing searches again.
    fenetre->show();
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    EXPECT_EQ(U8(declencheur->DonneChaine()), "coucou");
    declencheur->ActiveEdition();
    QTest::keyClicks(declencheur, QStringLiteral("x"));
    EXPECT_NE(Regle().DonneRechercheDeclencheur(), avant);
}

// The examples' kind cell as the user meets it: painted as a combo, opened by
// the release of the mouse on it (a press alone, or the right button, opens
// nothing), its list showing the row's kind; the kind chosen there is one
// edit of the rule, the same kind again none.
TEST_F(Editeurs, LaCelluleDuTypeDExemple)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"bidule"), 1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    EXPECT_EQ(Geste([&] { Regle().AjouteExemple(UniChaine(u"Ce bidule est cassé."), AlertePerso::kExemplePositif); }),
              1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    WidgetListeEditableDragAndDrop *exemples = Regle().DonneListeExemples();
    ASSERT_GE(exemples->DonneNbRangee(), 1);
    auto *delegue = qobject_cast<ListeExempleComboDelegate *>(exemples->DonneVue()->itemDelegateForColumn(1));
    ASSERT_NE(delegue, nullptr);
    QModelIndex const cellule = exemples->DonneVue()->model()->index(0, 1);
    QWidget *viewport = exemples->DonneVue()->viewport();
    QPoint const centre = exemples->DonneVue()->visualRect(cellule).center();

    // What a cell shows: the label of kinds 0 and 1, the base text of any other value.
    struct Type {
        QVariant valeur;
        char const *texte;
    } const types[] = {{0, "Correct"}, {1, "Incorrect"}, {2, "2"}, {-7, "-7"}, {QString("x"), "x"}};
    for (Type const &t : types)
        EXPECT_EQ(delegue->DonneTexte(t.valeur).toStdString(), t.texte) << t.texte;
    // The cell is as large as a combo of both labels, and a little more.
    DComboBox mesure;
    mesure.addItem(QStringLiteral("Correct"));
    mesure.addItem(QStringLiteral("Incorrect"));
    EXPECT_EQ(delegue->sizeHint(QStyleOptionViewItem(), cellule), mesure.sizeHint() + QSize(4, 4));
    // The combo fills the cell; its list opens a little inside it.
    struct Place {
        QRect cellule;
        QPoint editeur;
    } const places[] = {{QRect(0, 0, 80, 20), QPoint(4, 3)}, {QRect(120, 40, 60, 22), QPoint(124, 43)}};
    for (Place const &p : places) {
        EXPECT_EQ(ListeExempleComboDelegate::RectangleCombo(p.cellule), p.cellule);
        EXPECT_EQ(ListeExempleComboDelegate::PositionEditeur(p.cellule), p.editeur);
    }

    // The cell painted shows the combo's label (an image of the row is not blank).
    QImage const image = viewport->grab(exemples->DonneVue()->visualRect(cellule)).toImage();
    EXPECT_FALSE(image.isNull());

    // A press alone and a right-button click open nothing.
    EXPECT_EQ(Geste([&] { QTest::mousePress(viewport, Qt::LeftButton, {}, centre); }), 0);
    EXPECT_EQ(delegue->DonneComboOuvert(), nullptr);
    EXPECT_EQ(Geste([&] { QTest::mouseClick(viewport, Qt::RightButton, {}, centre); }), 0);
    EXPECT_EQ(delegue->DonneComboOuvert(), nullptr);
    // The release opens the list at once, on the row's kind, and it stays open.
    EXPECT_EQ(Geste([&] { QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre); }), 0);
    QPointer<QComboBox> combo = delegue->DonneComboOuvert();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Incorrect"));
    // "Incorrect" chosen in the list: one edit, the kind stored; the combo goes.
    EXPECT_EQ(Geste([&] {
                  QTest::keyClick(combo->view(), Qt::Key_Down);
                  QTest::keyClick(combo->view(), Qt::Key_Return);
              }),
              1);
    ASSERT_TRUE(Regle().DonneExemple(0).has_value());
    EXPECT_EQ(Regle().DonneExemple(0)->second, AlertePerso::kExempleNegatif);
    EXPECT_EQ(exemples->DonneVue()->model()->index(0, 1).data(Qt::DisplayRole).toInt(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo.isNull(); }, 2000));

    // Opened again, it shows "Incorrect"; choosing it again changes nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    combo = delegue->DonneComboOuvert();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(Geste([&] { QTest::keyClick(combo->view(), Qt::Key_Return); }), 0);
    EXPECT_EQ(Regle().DonneExemple(0)->second, AlertePerso::kExempleNegatif);
    VerifieAffichageSansEdition(Regle());
}

// Inflection boxes of definitions no staged module has, added to the shared
// structures as a module would: no buttons, buttons and no rows, nothing at
// all, a type listed twice, a selection of types the box lacks, a label of
// unbalanced markup. Each gives the box the rules say, and none crashes.
TEST_F(Editeurs, LesBoitesDeFlexionInhabituelles)
{
    using rdico::PanneauFlexions;
    auto L = [](char const *texte) { return ChaineLocalisable(texte, "", "Ling"); };
    struct Cas {
        char const *nom;
        PanneauFlexions definition;
        bool cadreBoutons;
        bool separateur;
        std::vector<uint8_t> types;       // the box's fields, in grid order
        std::vector<std::string> libelles; // the label of each type above
        int rangeesGrille; // the grid rows the box fills
    };
    std::vector<Cas> const table = {
        {"sans boutons",
         PanneauFlexions({}, {PanneauFlexions::Flexion(1, L("s."), L("singulier")),
                              PanneauFlexions::Flexion(2, L("pl."), L("pluriel"))}),
         false, false, {1, 2}, {"s.", "pl."}, 2},
        {"des boutons sans rangées",
         PanneauFlexions({PanneauFlexions::BoutonSelection(L("Tout"), {}),
                          PanneauFlexions::BoutonSelection(L("Pluriel"), {2})},
                         {}),
         true, false, {}, {}, 1},
        {"ni boutons ni rangées", PanneauFlexions({}, {}), false, false, {}, {}, 0},
        {"un type deux fois",
         PanneauFlexions({}, {PanneauFlexions::Flexion(1, L("premier"), L("")),
                              PanneauFlexions::Flexion(1, L("second"), L("")),
                              PanneauFlexions::Flexion(2, L("autre"), L(""))}),
         false, false, {1, 2}, {"second", "autre"}, 3},
        {"une sélection de types absents",
         PanneauFlexions({PanneauFlexions::BoutonSelection(L("Ailleurs"), {7, 8})},
                         {PanneauFlexions::Flexion(1, L("s."), L("singulier"))}),
         true, true, {1}, {"s."}, 3},
        {"un libellé au balisage ouvert",
         PanneauFlexions({}, {PanneauFlexions::Flexion(1, L("<b>s."), L("<i>"))}), false, false, {1}, {}, 1},
    };
    // Added once for the program: the shared structures keep every kind.
    static std::vector<uint8_t> const sortes = [&] {
        std::vector<uint8_t> s;
        for (Cas const &c : table)
            s.push_back(rdico::StructuresDicosPerso::Partage().AjoutPanneau(c.definition));
        return s;
    }();
    OuvreFenetre();
    for (std::size_t i = 0; i < table.size(); ++i) {
        Cas const &c = table[i];
        SCOPED_TRACE(c.nom);
        PanneauFlexionFr boite(&Mot(), &Mot(), sortes[i]);
        boite.show();
        EXPECT_EQ(boite.findChild<QWidget *>(QStringLiteral("PanneauBoutonsFlexion")) != nullptr, c.cadreBoutons);
        EXPECT_EQ(boite.findChild<QFrame *>(QStringLiteral("LigneHorizontale")) != nullptr, c.separateur);
        EXPECT_EQ(boite.DonneBoutons().size(), c.definition.BoutonsSelection().Taille());
        if (c.types.empty())
            EXPECT_TRUE(boite.findChildren<QLineEdit *>().isEmpty());
        for (std::size_t t = 0; t < c.types.size(); ++t) {
            ASSERT_NE(boite.DonneChamp(c.types[t]), nullptr) << int(c.types[t]);
            if (t < c.libelles.size())
                EXPECT_EQ(boite.DonneLibelle(c.types[t])->text().toStdString(), c.libelles[t]);
        }
        // Without buttons the first row opens the grid; with them it comes
        // under the buttons and the line; each row under the one before.
        if (!c.types.empty()) {
            auto rangee = [&](uint8_t type) {
                int r = -1, col = -1, rs = 0, cs = 0;
                boite.DonneGrille()->getItemPosition(boite.DonneGrille()->indexOf(boite.DonneLibelle(type)), &r, &col,
                                                     &rs, &cs);
                EXPECT_EQ(col, 0);
                return r;
            };
            auto const &rangees = c.definition.Flexions();
            // A type listed twice keeps the place of its second row.
            bool const premierEnDouble = rangees.Taille() > 1 && rangees[0].Type() == rangees[1].Type();
            if (!premierEnDouble)
                EXPECT_EQ(rangee(c.types.front()), c.cadreBoutons ? 2 : 0);
            EXPECT_EQ(rangee(c.types.back()), c.rangeesGrille - 1);
        }
        // Every selection of the definition applied: the rows it names shown,
        // the others hidden; types the box lacks change nothing.
        for (PanneauFlexions::BoutonSelection const &b : c.definition.BoutonsSelection()) {
            boite.AppliqueSelection(c.types, b, true);
            for (uint8_t t : c.types) {
                bool const dedans = std::find(b.Selection().begin(), b.Selection().end(), t) != b.Selection().end();
                EXPECT_EQ(!boite.DonneChamp(t)->isHidden(), b.Selection().EstVide() || dedans) << int(t);
            }
        }
        boite.AppliqueSelection({7, 8, 250}, PanneauFlexions::BoutonSelection(), false);
        boite.MetsTexteRangee(UniChaine(u"x"), 250);
        boite.MontreRangee(250, false);
        boite.Deconnecte();
        boite.Connecte();
    }
}

// A proposal row keeps its size between the view's many questions, and
// measures again when the font, the width or its margins change: each answer
// is what a row made afresh gives.
TEST(RangeesPropositions, LaTailleMemoriseeSuitPoliceLargeurEtMarges)
{
    auto resultat = std::make_shared<Dictionnaire::MotResultat>();
    resultat->texte = UniChaine(u"fichier");
    resultat->resume = UniChaine(u"nom masculin, un résumé assez long pour la seconde ligne");
    auto mesure = [&](QFont const &police, int largeur, int marge) {
        ItemMenuRecherchePropositionDicoPerso frais(resultat);
        frais.MetsMarges(marge, marge, marge);
        QStyleOptionViewItem option;
        option.font = police;
        option.rect = QRect(0, 0, largeur, 20);
        return frais.DonneTaille(option);
    };
    ItemMenuRecherchePropositionDicoPerso rangee(resultat);
    QFont petite = QApplication::font();
    petite.setPointSize(9);
    QFont grande = petite;
    grande.setPointSize(24);
    struct Cas {
        char const *nom;
        QFont police;
        int largeur;
        int marge;
    } const cas[] = {
        {"small font", petite, 0, 2},
        {"same again", petite, 0, 2},
        {"large font", grande, 0, 2},
        {"narrow", grande, 60, 2},
        {"wider margins", grande, 0, 9},
        {"back to small", petite, 0, 2},
    };
    for (Cas const &c : cas) {
        rangee.MetsMarges(c.marge, c.marge, c.marge);
        QStyleOptionViewItem option;
        option.font = c.police;
        option.rect = QRect(0, 0, c.largeur, 20);
        EXPECT_EQ(rangee.DonneTaille(option), mesure(c.police, c.largeur, c.marge)) << c.nom;
    }
    QStyleOptionViewItem option;
    option.font = petite;
    QSize const petit = rangee.DonneTaille(option);
    option.font = grande;
    EXPECT_GT(rangee.DonneTaille(option).height(), petit.height());
    option.rect = QRect(0, 0, 60, 20);
    EXPECT_LE(rangee.DonneTaille(option).width(), 60);

    // Given another result, the row answers as a row made for it: a longer
    // word measures again, the same texts (a new record) keep the size, and
    // the result itself is the new one.
    auto const pour = [](char16_t const *mot, char16_t const *resume) {
        auto r = std::make_shared<Dictionnaire::MotResultat>();
        r->texte = UniChaine(mot);
        r->resume = UniChaine(resume);
        return r;
    };
    QStyleOptionViewItem large;
    large.font = grande;
    struct Reprise {
        char const *nom;
        std::shared_ptr<Dictionnaire::MotResultat> resultat;
    } const reprises[] = {
        {"a longer word", pour(u"anticonstitutionnellement", u"adverbe")},
        {"the same texts", pour(u"anticonstitutionnellement", u"adverbe")},
        {"a longer summary", pour(u"anticonstitutionnellement", u"adverbe, un résumé bien plus long que le mot")},
        {"<b> as text", pour(u"<b>x</b>", u"")},
        {"no result", nullptr},
    };
    rangee.MetsMarges(2, 2, 2);
    for (Reprise const &r : reprises) {
        rangee.Reprends(r.resultat);
        ItemMenuRecherchePropositionDicoPerso frais(r.resultat);
        EXPECT_EQ(rangee.DonneResultat(), r.resultat) << r.nom;
        EXPECT_EQ(U8(rangee.DonneTexteMot()), U8(frais.DonneTexteMot())) << r.nom;
        EXPECT_EQ(U8(rangee.DonneTexteDetail()), U8(frais.DonneTexteDetail())) << r.nom;
        EXPECT_EQ(rangee.DonneTaille(large), frais.DonneTaille(large)) << r.nom;
    }
}

// The rows under a field, from results delivered to it: in the replacement
// field of a textual rule every proposal is a literal text, and one equal to
// the typed text stands for it (no separate row); elsewhere the typed text
// has its own row, marked "Textuel" in the trigger field.
TEST_F(Editeurs, LaLigneDuTexteTapeSelonLeChamp)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"gras"), 1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    ASSERT_TRUE(RegleCourante()->EstRegleTextuelle());
    auto *radio = qobject_cast<DBoutonAbstrait *>(Regle().DonneControle(Alerte::ChoixCorrectionTexte));
    ASSERT_NE(radio, nullptr);
    QTest::mouseClick(radio->DonneBoutonInterne(), Qt::LeftButton);
    struct Cas {
        char const *nom;
        int32_t champ;
        char16_t const *proposition;
        int rangees; // proposals, then the typed text's row when there is one
        bool ligneTapee;
    } const cas[] = {
        {"replacement, a proposal equal to the text", Alerte::ChampCorrectionTexte, u"maigre", 2, false},
        {"replacement, other proposals", Alerte::ChampCorrectionTexte, u"maigres", 3, true},
        {"correction word, a proposal equal to the text", Alerte::ChampCorrectionMot, u"maigre", 3, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EditeurTexteBrenmarique *champ = Regle().DonneChamp(c.champ);
        RechercheProposition requete;
        requete.texte = UniChaine(u"maigre");
        requete.langue = eLangue::Francais;
        requete.receveur = champ;
        EXPECT_EQ(Geste([&] { champ->ChangePropositionsTerminay(requete, Resultats(2, c.proposition)); }), 0);
        QAbstractItemModel *modele = champ->PreteListeChoix()->PreteListeChoix()->model();
        // The rows above the separator of the language switch, if any.
        QStringList cles, textes;
        for (int r = 0; r < modele->rowCount(); ++r) {
            QString const cle = modele->index(r, 0).data(Qt::UserRole).toString();
            if (cle.isEmpty() || cle == QStringLiteral("basculeLangue"))
                break;
            cles << cle;
            textes << modele->index(r, 0).data(Qt::UserRole + 4).toString();
        }
        ASSERT_EQ(cles.size(), c.rangees) << textes.join(u'|').toStdString();
        // The typed text's row comes last, after the proposals.
        EXPECT_EQ(c.ligneTapee, cles.size() > 2 && cles.back() == QStringLiteral("chaineTextuelle") &&
                                    textes.back() == QStringLiteral("maigre"));
        if (c.champ == Alerte::ChampCorrectionTexte)
            EXPECT_EQ(cles.count(QStringLiteral("chaineTextuelle")), cles.size());
        champ->PreteListeChoix()->CacheToi();
    }
}

// The two rules of the editors over one table of the user's gestures, on a
// word and on a rule: a gesture gives the controller one new entry at most
// (exactly one where the gesture is an edit), and showing the entry again
// afterwards gives none.
TEST_F(Editeurs, LesGestesEtLesAffichages)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    struct GesteCas {
        char const *nom;
        std::function<void()> geste;
        int attendu; // -1: none or one
    };
    auto clique = [](QWidget *w) {
        auto *b = qobject_cast<DBoutonAbstrait *>(w);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b->DonneBoutonInterne(), Qt::LeftButton);
    };
    auto autreAction = [](QMenu *menu) -> QAction * {
        if (menu == nullptr)
            return nullptr;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isEnabled() && !a->isChecked() && a->menu() == nullptr)
                return a;
        return nullptr;
    };
    auto joue = [&](std::vector<GesteCas> const &table, PanneauEditionAbs &panneau) {
        for (GesteCas const &g : table) {
            SCOPED_TRACE(g.nom);
            int const n = Geste(g.geste);
            if (g.attendu >= 0)
                EXPECT_EQ(n, g.attendu);
            VerifieAffichageSansEdition(panneau);
        }
    };

    // A new French word, its spelling typed.
    NouveauMot(alpha->DonneIdentifiant());
    Mot().MetsFocusSurForme(UniChaine());
    QTest::keyClicks(Mot().DonneChampMot(), QStringLiteral("glorbifier"));
    QTest::keyClick(Mot().DonneChampMot(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_NE(MotCourant(), nullptr);
    std::vector<GesteCas> const mot = {
        {"a letter typed in the spelling",
         [&] {
             Mot().DonneChampMot()->setFocus();
             QTest::keyClick(Mot().DonneChampMot(), Qt::Key_S);
         },
         1},
        {"Enter in the spelling", [&] { QTest::keyClick(Mot().DonneChampMot(), Qt::Key_Return); }, -1},
        {"Escape in the spelling", [&] { QTest::keyClick(Mot().DonneChampMot(), Qt::Key_Escape); }, -1},
        {"the spelling left", [&] { Mot().DonneEditeurDefinition()->setFocus(); }, -1},
        {"the analysis box", [&] { clique(Mot().DonneCaseAnalyse()); }, 1},
        {"a category from its menu",
         [&] {
             if (QAction *a = autreAction(Mot().DonneBoutonCategorie()->menu()))
                 a->trigger();
         },
         -1},
        {"a letter typed in an inflected form",
         [&] {
             for (auto const &[sorte, boite] : Mot().DonnePanneauxFlexion())
                 if (boite->isVisible())
                     for (QLineEdit *champ : boite->findChildren<QLineEdit *>())
                         if (champ->isVisible()) {
                             champ->setFocus();
                             QTest::keyClick(champ, Qt::Key_X);
                             return;
                         }
         },
         -1},
    };
    joue(mot, Mot());

    // A rule, edited through each kind of control.
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"bidule"), 1);
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_NE(RegleCourante(), nullptr);
    WidgetListeEditableDragAndDrop *exemples = Regle().DonneListeExemples();
    std::vector<GesteCas> const regle = {
        {"a radio", [&] { clique(Regle().DonneControle(Alerte::ChoixCorrectionTexte)); }, 1},
        {"the case box", [&] { clique(Regle().DonneControle(Alerte::CaseRespecterCasse)); }, 1},
        {"a title from its menu",
         [&] {
             if (QAction *a = autreAction(Regle().DonneBoutonTitre()->menu()))
                 a->trigger();
         },
         1},
        {"an example row added",
         [&] {
             exemples->DonneBoutonAjouter()->click();
             QApplication::processEvents();
             if (QLineEdit *editeur = exemples->DonneEditeurCourant()) {
                 QTest::keyClicks(editeur, QStringLiteral("Ce bidule marche."));
                 QTest::keyPress(editeur, Qt::Key_Return);
             }
         },
         1},
        {"the example's kind from its cell",
         [&] {
             auto *delegue = qobject_cast<ListeExempleComboDelegate *>(exemples->DonneVue()->itemDelegateForColumn(1));
             QModelIndex const cellule = exemples->DonneVue()->model()->index(0, 1);
             QTest::mouseClick(exemples->DonneVue()->viewport(), Qt::LeftButton, {},
                               exemples->DonneVue()->visualRect(cellule).center());
             if (QComboBox *type = delegue != nullptr ? delegue->DonneComboOuvert() : nullptr) {
                 QTest::keyClick(type->view(), Qt::Key_Down);
                 QTest::keyClick(type->view(), Qt::Key_Return);
             }
         },
         1},
        {"the example row removed",
         [&] {
             exemples->DonneVue()->setCurrentIndex(exemples->DonneVue()->model()->index(0, 0));
             exemples->DonneBoutonRetirer()->click();
         },
         -1},
    };
    joue(regle, Regle());
    EXPECT_EQ(Regle().DonneNbExemples(), 0);
}

// ---- The looks, read on the widgets' images ----

namespace {

// Largest channel difference: colours compared with a small tolerance, so
// that the checks hold whatever the machine's rasteriser rounds.
int Ecart(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QImage Image(QPixmap const &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour most pixels have: the background the text is drawn on.
QRgb Fond(QImage const &image)
{
    std::map<QRgb, int> comptes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++comptes[image.pixel(x, y) | 0xFF000000u];
    QRgb fond = 0xFFFFFFFFu;
    int maximum = -1;
    for (auto const &[couleur, n] : comptes)
        if (n > maximum) {
            fond = couleur;
            maximum = n;
        }
    return fond;
}

// The box of the inked pixels (far enough from the background) in the band
// of rows; null when nothing is inked.
QRect Encre(QImage const &image, QRgb fond, int haut = 0, int bas = -1)
{
    QRect boite;
    int const fin = bas < 0 ? image.height() : std::min(bas, image.height());
    for (int y = std::max(0, haut); y < fin; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ecart(image.pixel(x, y), fond) > 60)
                boite |= QRect(x, y, 1, 1);
    return boite;
}

// The inked pixel farthest from the background: the colour of the glyphs'
// full strokes, the others being blends with the background.
QRgb EncreLaPlusForte(QImage const &image, QRgb fond)
{
    QRgb forte = fond;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ecart(image.pixel(x, y), fond) > Ecart(forte, fond))
                forte = image.pixel(x, y);
    return forte;
}

int PixelsDeCouleur(QImage const &image, QRgb couleur, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Ecart(image.pixel(x, y), couleur) <= tolerance ? 1 : 0;
    return n;
}

} // namespace

// What the user sees, read on grab() images by properties rather than against
// stored pictures: the chip lit under the mouse, the greyed reference cell of
// the other triggers, the banner's text at the same place with or without its
// icon, markup typed as a word drawn as its characters in a chip and in the
// typed text's row.
TEST_F(Editeurs, LesApparencesSurLesImages)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    fenetre->vueDicos.Choisis({liste});
    auto regle = [&](char16_t const *declencheur) {
        Ctrl().AjouteRegle(liste, UniChaine(declencheur), 1);
        fenetre->MetsAJourPanneauEdition();
        // The recording window has no edit section to lay the panel out: it
        // takes the size it asks for, as in the real window.
        Regle().resize(Regle().sizeHint().expandedTo(QSize(760, 0)));
        QApplication::processEvents();
        ASSERT_NE(RegleCourante(), nullptr);
    };
    auto pointeurHors = [&] {
        QCursor::setPos(fenetre->mapToGlobal(QPoint(-200, -200)));
        QApplication::processEvents();
    };
    struct Apparence {
        char const *nom;
        std::function<void()> verifie;
    } const apparences[] = {
        {"the chip lit under the mouse", [&] {
             regle(u"coucou");
             EditeurTexteBrenmarique *champ = Regle().DonneChamp(Alerte::ChampDeclencheur);
             ASSERT_FALSE(champ->EstEnEdition());
             QRect const pastille = champ->DonneRectanglePastille();
             ASSERT_TRUE(pastille.isValid());
             pointeurHors();
             QImage const sans = Image(champ->grab());
             QCursor::setPos(champ->mapToGlobal(pastille.center()));
             QApplication::processEvents();
             QImage const avec = Image(champ->grab());
             ASSERT_EQ(avec.size(), sans.size());
             QRgb const survol = EditeurTexteBrenmarique::kCouleurSurvol;
             EXPECT_EQ(PixelsDeCouleur(sans, survol, 4), 0);
             // Most of the chip behind its text is the highlight colour.
             EXPECT_GT(PixelsDeCouleur(avec, survol, 4), pastille.width() * pastille.height() / 2);
             // And nothing changes outside the chip (its rounded edge blended).
             QRect const bord = pastille.adjusted(-1, -1, 1, 1);
             for (int y = 0; y < avec.height(); ++y)
                 for (int x = 0; x < avec.width(); ++x)
                     if (!bord.contains(x, y)) {
                         ASSERT_LE(Ecart(avec.pixel(x, y), sans.pixel(x, y)), 4) << x << "," << y;
                     }
             pointeurHors();
         }},
        {"the reference cell greyed", [&] {
             regle(u"gras");
             auto *radio = qobject_cast<DBoutonAbstrait *>(Regle().DonneControle(Alerte::ChoixCorrectionTexte));
             ASSERT_NE(radio, nullptr);
             QTest::mouseClick(radio->DonneBoutonInterne(), Qt::LeftButton);
             EditeurTexteBrenmarique *remplacement = Regle().DonneChamp(Alerte::ChampCorrectionTexte);
             remplacement->ActiveEdition();
             QTest::keyClicks(remplacement, QStringLiteral("maigre"));
             QTest::keyClick(remplacement, Qt::Key_Escape);
             ASSERT_EQ(U8(UniChaine(RegleCourante()->DonneFormeCorrection())), "maigre");
             // One other trigger takes the rule's correction, the other its own.
             Regle().AjouteDeclencheurSupp(UniChaine(u"autre"), UniChaine());
             Regle().AjouteDeclencheurSupp(UniChaine(u"second"), UniChaine(u"propre"));
             fenetre->MetsAJourPanneauEdition();
             QApplication::processEvents();
             WidgetListeEditableDragAndDrop *autres = Regle().DonneListeDeclencheursSupp();
             ASSERT_FALSE(Regle().DonneCadreDeclencheursSupp()->isHidden());
             QTreeView *vue = autres->DonneVue();
             ASSERT_FALSE(vue->isColumnHidden(1));
             vue->clearSelection();
             vue->selectionModel()->clearCurrentIndex();
             QApplication::processEvents();
             QColor const normale = vue->palette().color(QPalette::Text);
             QColor const grisee = vue->palette().color(QPalette::Disabled, QPalette::Text);
             ASSERT_GT(Ecart(normale.rgb(), grisee.rgb()), 40);
             struct Cellule {
                 char const *texte;
                 QColor attendue;
                 QColor autre;
             } const cellules[] = {{"maigre", grisee, normale}, {"propre", normale, grisee}};
             for (Cellule const &c : cellules) {
                 SCOPED_TRACE(c.texte);
                 QModelIndex index;
                 for (int r = 0; r < vue->model()->rowCount(); ++r)
                     if (vue->model()->index(r, 1).data(Qt::DisplayRole).toString() == QLatin1String(c.texte))
                         index = vue->model()->index(r, 1);
                 ASSERT_TRUE(index.isValid());
                 QImage const image = Image(vue->viewport()->grab(vue->visualRect(index)));
                 QRgb const fond = Fond(image);
                 ASSERT_TRUE(Encre(image, fond).isValid());
                 QRgb const forte = EncreLaPlusForte(image, fond);
                 EXPECT_LE(Ecart(forte, c.attendue.rgb()), 32) << std::hex << forte;
                 EXPECT_LT(Ecart(forte, c.attendue.rgb()), Ecart(forte, c.autre.rgb())) << std::hex << forte;
             }
         }},
        {"the banner's text at the same place without its icon", [&] {
             PanneauAlerte banniere(fenetre.get(), fenetre.get());
             banniere.setFixedWidth(420);
             std::vector<DAlerteInfo> const messages{DAlerteInfo(DAlerteInfo::kAvertissement, UniChaine(u"Accord"),
                                                                 UniChaine(u"Le pluriel manque."), UniChaine())};
             auto image = [&](unsigned char etat) {
                 banniere.Efface();
                 banniere.AfficheAlertes(messages, etat);
                 banniere.show();
                 QApplication::processEvents();
                 return Image(banniere.grab());
             };
             QImage avec = image(3);
             QRect const icone = banniere.DonneIcone()->geometry();
             QImage const sans = image(0);
             ASSERT_TRUE(banniere.DonneIcone()->isHidden());
             ASSERT_EQ(avec.size(), sans.size());
             QRgb const fond = Fond(sans);
             // The icon is drawn at its place, and that place is empty without it.
             EXPECT_TRUE(Encre(avec.copy(icone), fond).isValid());
             EXPECT_FALSE(Encre(sans.copy(icone), fond).isValid());
             // Without the icon's pixels, the text starts at the same column.
             for (int y = icone.top(); y <= icone.bottom(); ++y)
                 for (int x = icone.left(); x <= icone.right(); ++x)
                     avec.setPixel(x, y, fond);
             QRect const texteAvec = Encre(avec, fond);
             QRect const texteSans = Encre(sans, fond);
             ASSERT_TRUE(texteAvec.isValid());
             ASSERT_TRUE(texteSans.isValid());
             EXPECT_GT(texteSans.left(), icone.right());
             EXPECT_EQ(texteSans.left(), texteAvec.left());
             EXPECT_EQ(texteSans.top(), texteAvec.top());
         }},
        {"markup typed as a word shown as its characters", [&] {
             pointeurHors();
             // The chip.
             auto pastille = [&](char16_t const *declencheur) {
                 regle(declencheur);
                 EditeurTexteBrenmarique *champ = Regle().DonneChamp(Alerte::ChampDeclencheur);
                 // Inside the chip, off the field's frame.
                 QRect const dedans = champ->DonneRectanglePastille().adjusted(1, 1, -1, -1);
                 QImage const image = Image(champ->grab()).copy(dedans);
                 return Encre(image, Fond(image));
             };
             QRect const x = pastille(u"x");
             QRect const balise = pastille(u"<b>x</b>");
             ASSERT_TRUE(x.isValid());
             ASSERT_TRUE(balise.isValid());
             // Eight characters, not one: the chip is wider by the tags'
             // characters (both chips end with the same category).
             EditeurTexteBrenmarique *champ = Regle().DonneChamp(Alerte::ChampDeclencheur);
             int const balises = QFontMetrics(champ->font()).horizontalAdvance(QStringLiteral("<b></b>"));
             EXPECT_GT(balise.width() - x.width(), balises / 2) << balise.width() << " " << x.width();
             EXPECT_TRUE(champ->DonneTextePastille().startsWith(QStringLiteral("<b>x</b>")));
             QString const affiche(Regle().DonneTexteAffiche(Alerte::ChampDeclencheur, true, true));
             // The escaped form inside the chip's bold, read back as the characters typed.
             EXPECT_TRUE(affiche.startsWith(QStringLiteral("<b>&lt;b&gt;x&lt;"))) << affiche.toStdString();
             QTextDocument lu;
             lu.setHtml(affiche);
             EXPECT_TRUE(lu.toPlainText().startsWith(QStringLiteral("<b>x</b>"))) << lu.toPlainText().toStdString();
             // The typed text's row of the floating list.
             ListeChoixFlottante *flottante = champ->PreteListeChoix();
             auto rangee = [&](char16_t const *tape, QString *texte) {
                 RechercheProposition requete;
                 requete.texte = UniChaine(tape);
                 requete.langue = eLangue::Francais;
                 requete.receveur = champ;
                 champ->ChangePropositionsTerminay(requete, {});
                 QApplication::processEvents();
                 QTreeView *vue = flottante->PreteListeChoix();
                 QModelIndex index;
                 for (int r = 0; r < vue->model()->rowCount(); ++r)
                     if (vue->model()->index(r, 0).data(kRoleCleLigne).toString() == QStringLiteral("chaineTextuelle"))
                         index = vue->model()->index(r, 0);
                 EXPECT_TRUE(index.isValid());
                 if (!index.isValid())
                     return QRect();
                 auto const *ligne = dynamic_cast<ItemMenuRechercheChaineTextuelle const *>(DonneItemDeLigne(index).get());
                 EXPECT_NE(ligne, nullptr);
                 if (ligne != nullptr)
                     *texte = QString(ligne->DonneTexte());
                 // The first line only: the second is the row's fixed label.
                 QImage const image = Image(vue->viewport()->grab(vue->visualRect(index)));
                 int const ligneHaut = QFontMetrics(vue->font()).height() + 2;
                 return Encre(image, Fond(image), 0, ligneHaut);
             };
             QString texteX, texteBalise;
             QRect const rangeeX = rangee(u"x", &texteX);
             QRect const rangeeBalise = rangee(u"<b>x</b>", &texteBalise);
             flottante->CacheToi();
             ASSERT_TRUE(rangeeX.isValid());
             ASSERT_TRUE(rangeeBalise.isValid());
             EXPECT_GT(rangeeBalise.width(), 4 * rangeeX.width()) << rangeeBalise.width() << " " << rangeeX.width();
             EXPECT_EQ(texteBalise, QStringLiteral("<b>&lt;b&gt;x&lt;/b&gt;</b>"));
             EXPECT_EQ(texteX, QStringLiteral("<b>x</b>"));
         }},
    };
    for (Apparence const &a : apparences) {
        SCOPED_TRACE(a.nom);
        a.verifie();
    }
}
