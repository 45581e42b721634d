// The synonyms pop-up over a selected word of a real sentence, on the staged
// modules: its rows come from the engine's contextual replacements, a choice
// is a user edit that undo takes back, Shift and the action rows reach the
// dictionaries (recorded), keys and placement.

#include <memory>
#include <set>
#include <string>

#include <QApplication>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/FenPropositionsSynonymesQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

using essais_zone::AttendsQue;
using essais_zone::FenetreZoneEnregistreuse;
using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;
using Fen = FenPropositionsSynonymesQt;

namespace {

std::u16string const kPhrase = u"Ils habitent une grande maison au bord du lac.";
std::u16string const kDeuxPhrases = u"Ils habitent une grande maison au bord du lac. Elle est belle.";

// The engine's own answer to the pop-up's question, asked apart: the
// replacements of the noun in its sentence, through a new lexical interface
// and the dictionaries' form of the word.
std::vector<QString> ReponseDuMoteur(std::u16string const &phrase, std::u16string const &mot)
{
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    std::unique_ptr<InterfaceRovavo> interface(InterfaceRovavo::CreeInstance(contexte));
    auto *moteur = dynamic_cast<InterfaceRovavoImpl *>(interface.get());
    if (moteur == nullptr)
        return {};
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    nbk::ChaineN const texte{UniChaine(mot)};
    contexte.DonneGestionnaireRechercheDico().Cherche(texte, options, trouvees, eLangue::Francais);
    for (auto const &forme : trouvees) {
        if (!forme || forme->DonneChaine() != texte || forme->Langue() != eLangue::Francais)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> resultat(moteur->CreeMotResultatPourForme(forme, 0, texte));
        if (resultat == nullptr || QString::fromStdU16String(resultat->ChaineCateg().Texte()) != QStringLiteral("nom"))
            continue;
        nbk::ListeC<RemplacementContextuel::Remplacement> remplacements;
        auto const debut = unsigned(phrase.find(mot));
        moteur->TrouveRemplacementsContextuels(UniChaine(phrase), resultat.get(), {debut, unsigned(mot.size())},
                                               remplacements, Fen::kMaxPropositions, false, false, false);
        std::vector<QString> chaines;
        for (auto const &r : remplacements)
            chaines.push_back(QString::fromStdU16String(r.Chaine().Texte()));
        return chaines;
    }
    return {};
}

struct Ligne {
    int genre;
    QString texte;
    bool operator==(Ligne const &) const = default;
};

void PrintTo(Ligne const &l, std::ostream *os) { *os << l.genre << ':' << l.texte.toStdString(); }

class ZoneSynonymesEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        appli = std::make_unique<AppliEnregistreuse>();
        ZoneReelleEssai::SetUp();
        if (HasFatalFailure())
            return;
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    void TearDown() override
    {
        ZoneReelleEssai::TearDown();
        appli.reset();
    }

    // Selects the text in the view (a caret before it when vide) and opens
    // the pop-up over it.
    Fen *OuvreSur(QString const &mot, bool vide = false)
    {
        int const debut = TexteVue().indexOf(mot);
        EXPECT_GE(debut, 0) << mot.toStdString();
        zone->DonneVue()->SelectionneIntervalle(debut, vide ? debut : debut + int(mot.size()), false, false);
        zone->AffichePropositionsSynonymes();
        return zone->DonneFenPropositionsSynonymes();
    }

    static std::vector<Ligne> Lignes(Fen const *fen)
    {
        std::vector<Ligne> lignes;
        QStandardItemModel const *m = fen->DonneModele();
        for (int i = 0; i < m->rowCount(); ++i)
            lignes.push_back({m->index(i, 0).data(Fen::RoleTypeLigne).toInt(),
                              m->index(i, 0).data(Fen::RoleTexteLigne).toString()});
        return lignes;
    }

    static void Clique(Fen *fen, int ligne, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        QTreeView *liste = fen->DonneListe();
        QRect const r = liste->visualRect(liste->model()->index(ligne, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, touches, r.center());
    }

    // The sentence with the proposal of the row in place of the word.
    static QString AvecProposition(Fen const *fen, QString texte, int ligne, int debutPhrase = 0)
    {
        auto const &p = fen->DonnePropositions()[uint64_t(ligne)];
        texte.replace(debutPhrase + int(p.Position().position), int(p.Position().longueur),
                      QString::fromStdU16String(p.ChaineAvecRemplacement().Texte()));
        return texte;
    }

    std::unique_ptr<AppliEnregistreuse> appli;
};

} // namespace

// The rows are the engine's replacements for "maison" in its sentence, then a
// separator and the all-synonyms action; the list is exactly as high as its
// rows. Choosing one replaces the word as an undoable user edit.
TEST_F(ZoneSynonymesEssai, PropositionsDuMoteurPuisChoixEtAnnulation)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maison"));
    ASSERT_NE(fen, nullptr);
    EXPECT_TRUE(fen->isVisible());
    EXPECT_TRUE(fen->windowFlags().testFlag(Qt::Popup));

    auto const n = int(fen->DonnePropositions().Taille());
    ASSERT_GT(n, 0);
    ASSERT_LE(n, Fen::kMaxPropositions);
    std::vector<Ligne> attendues;
    for (auto const &p : fen->DonnePropositions()) {
        QString const s = QString::fromStdU16String(p.Chaine().Texte());
        attendues.push_back({Fen::kLigneProposition, s});
    }
    attendues.push_back({Fen::kLigneSeparateur, QString()});
    attendues.push_back({Fen::kLigneTousSynonymes, QString(TraduisTexteQuorvel("Tous les synonymes..."))});
    EXPECT_EQ(Lignes(fen), attendues);
    std::vector<QString> chaines;
    for (std::size_t i = 0; i + 2 < attendues.size(); ++i)
        chaines.push_back(attendues[i].texte);
    EXPECT_EQ(chaines, ReponseDuMoteur(kPhrase, u"maison"));
    EXPECT_EQ(fen->DonneListe()->height(), 3 + 22 * n + 7 + 22);
    EXPECT_EQ(fen->DonneListe()->currentIndex().row(), 0);
    // Proposals of a known word carry its category.
    EXPECT_FALSE(fen->DonneModele()->index(0, 0).data(Fen::RoleCategorie).toString().isEmpty());

    QString const attendu = AvecProposition(fen, TexteVue(), 0);
    Clique(fen, 0);
    ASSERT_TRUE(AttendsQue([&] { return fen.isNull(); }));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
    EXPECT_TRUE(AttendsQue([&] { return agent->Zone(0).Texte() == attendu.toStdU16String(); }));
}

// Undo puts the word back in the view and in the document, although the
// write-back's re-analysis shows the sentence again; redo replaces it again.
TEST_F(ZoneSynonymesEssai, AnnulerRemetLeMot)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maison"));
    ASSERT_NE(fen, nullptr);
    ASSERT_GT(fen->DonnePropositions().Taille(), 0u);
    QString const attendu = AvecProposition(fen, TexteVue(), 0);
    Clique(fen, 0);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue() == attendu; }));
    EXPECT_FALSE(zone->RienAAnnuler());
    zone->DonneVue()->AnnuleOuRetablis(true);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue() == QString::fromStdU16String(kPhrase); }))
        << TexteVue().toStdString();
    EXPECT_TRUE(AttendsQue([&] { return agent->Zone(0).Texte() == kPhrase; }));
    zone->DonneVue()->AnnuleOuRetablis(false);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
    EXPECT_TRUE(AttendsQue([&] { return agent->Zone(0).Texte() == attendu.toStdU16String(); }));
}

// One click may both click and activate a row: the word is replaced once.
TEST_F(ZoneSynonymesEssai, ClicEtActivationNeRemplacentQuUneFois)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maison"));
    ASSERT_NE(fen, nullptr);
    ASSERT_GT(fen->DonnePropositions().Taille(), 0u);
    QString const attendu = AvecProposition(fen, TexteVue(), 0);
    QModelIndex const index = fen->DonneModele()->index(0, 0);
    fen->PriseItemSelectionnee(index);
    fen->PriseItemSelectionnee(index);
    ASSERT_TRUE(AttendsQue([&] { return fen.isNull(); }));
    EXPECT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
}

// Shift alone asks the dictionaries for the proposed word and leaves the text;
// Ctrl+Shift is a plain choice; a proposal without identifier opens nothing.
TEST_F(ZoneSynonymesEssai, ChoixAvecMajuscule)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maison"));
    ASSERT_NE(fen, nullptr);
    ASSERT_GT(fen->DonnePropositions().Taille(), 0u);
    QStandardItemModel *m = fen->DonneModele();
    int ligne = -1;
    for (int i = 0; i < int(fen->DonnePropositions().Taille()) && ligne < 0; ++i)
        if (!m->index(i, 0).data(Fen::RoleIdentificateur).toString().isEmpty())
            ligne = i;
    ASSERT_GE(ligne, 0);
    QString const mot = m->index(ligne, 0).data(Fen::RoleTexteLigne).toString();

    // Without identifier: nothing, the pop-up stays.
    QVariant const identificateur = m->index(ligne, 0).data(Fen::RoleIdentificateur);
    m->setData(m->index(ligne, 0), QString(), Fen::RoleIdentificateur);
    Clique(fen, ligne, Qt::ShiftModifier);
    QTest::qWait(20);
    EXPECT_FALSE(fen.isNull());
    EXPECT_FALSE(appli->ARecu(QStringLiteral("LanceRequeteDictionnaires")));
    m->setData(m->index(ligne, 0), identificateur, Fen::RoleIdentificateur);

    Clique(fen, ligne, Qt::ShiftModifier);
    ASSERT_TRUE(AttendsQue([&] { return fen.isNull(); }));
    ASSERT_TRUE(appli->ARecu(QStringLiteral("LanceRequeteDictionnaires"))) << appli->Journal().join('\n').toStdString();
    QString const ligneJournal = appli->Journal().filter(QStringLiteral("LanceRequeteDictionnaires")).first();
    EXPECT_TRUE(ligneJournal.endsWith(QStringLiteral(" 1 1"))) << ligneJournal.toStdString();
    EXPECT_EQ(TexteVue(), QString::fromStdU16String(kPhrase));
    Q_UNUSED(mot);

    fen = OuvreSur(QStringLiteral("maison"));
    ASSERT_NE(fen, nullptr);
    QString const attendu = AvecProposition(fen, TexteVue(), 0);
    Clique(fen, 0, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
}

// Down then Return through the pop-up chooses the second proposal.
TEST_F(ZoneSynonymesEssai, ClavierDeplaceEtChoisit)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maison"));
    ASSERT_NE(fen, nullptr);
    if (fen->DonnePropositions().Taille() < 2)
        GTEST_SKIP() << "the thesaurus gives one synonym only";
    QString const attendu = AvecProposition(fen, TexteVue(), 1);
    QTest::keyClick(fen, Qt::Key_Down);
    EXPECT_EQ(fen->DonneListe()->currentIndex().row(), 1);
    QTest::keyClick(fen, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return fen.isNull(); }));
    EXPECT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
}

// Without a proposal: the message, a separator and an action row; each
// action row opens its work of the dictionaries and closes the pop-up.
TEST_F(ZoneSynonymesEssai, SansPropositionMessageEtAction)
{
    ASSERT_TRUE(Attache(u"Le zorglub regarde la mer."));
    QString const definitions = QString::fromStdU16String(
        FormateTexteQuorvel("Définitions de « {1} »…", UniChaine(std::u16string(u"zorglub"))).Texte());
    QString const sansSynonyme = TraduisTexteQuorvel("Aucun synonyme disponible");
    QString const nonPertinent = TraduisTexteQuorvel("Aucun synonyme pertinent");
    QString const tous = TraduisTexteQuorvel("Tous les synonymes...");
    struct Cas {
        char const *nom;
        bool adverbes;
        std::vector<Ligne> lignes;
        char const *journal;
    } const cas[] = {
        {"autre element", false,
         {{Fen::kLigneMessage, sansSynonyme}, {Fen::kLigneSeparateur, {}}, {Fen::kLigneDefinitions, definitions}},
         "OuvreDictionnaires 1 "},
        {"repetitions d'adverbes", true,
         {{Fen::kLigneMessage, nonPertinent}, {Fen::kLigneSeparateur, {}}, {Fen::kLigneTousSynonymes, tous}},
         "OuvreDictionnaires 2 "},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        appli->ViderJournal();
        QPointer<Fen> fen = OuvreSur(QStringLiteral("zorglub"));
        ASSERT_NE(fen, nullptr);
        if (c.adverbes)
            fen->RemplisPropositions(UniChaine(std::u16string(u"Le zorglub regarde la mer.")), nullptr, {3, 7}, 0,
                                     false, true, false);
        EXPECT_EQ(Lignes(fen), c.lignes);
        EXPECT_EQ(fen->DonneListe()->height(), 3 + 22 + 7 + 22);
        // The message and the separator do nothing.
        Clique(fen, 0);
        Clique(fen, 1);
        QTest::qWait(20);
        ASSERT_FALSE(fen.isNull());
        Clique(fen, 2);
        ASSERT_TRUE(AttendsQue([&] { return fen.isNull(); }));
        EXPECT_TRUE(appli->ARecu(QString::fromLatin1(c.journal))) << appli->Journal().join('\n').toStdString();
    }
}

// What the engine is not asked about: a range beyond the sentence, a
// selection over two sentences, a caret, a word of 1,000 letters. None
// replaces anything it should not.
TEST_F(ZoneSynonymesEssai, SelectionsHorsDUnMot)
{
    ASSERT_TRUE(Attache(kDeuxPhrases));
    // A selection over two sentences keeps its words (extending to whole
    // words never narrows it to one); no single word is looked up, so
    // nothing is proposed and nothing replaced.
    QString const avant = TexteVue();
    QPointer<Fen> fen = OuvreSur(QStringLiteral("lac. Elle"));
    ASSERT_NE(fen, nullptr);
    EXPECT_EQ(QString(zone->DonneTexteSelectionne()), QStringLiteral("lac. Elle"));
    EXPECT_TRUE(fen->DonnePropositions().EstVide());
    fen->close();
    EXPECT_EQ(TexteVue(), avant);

    // A caret in a word extends to that word.
    fen = OuvreSur(QStringLiteral("maison"), true);
    ASSERT_NE(fen, nullptr);
    EXPECT_EQ(QString(zone->DonneTexteSelectionne()), QStringLiteral("maison"));
    EXPECT_GT(fen->DonnePropositions().Taille(), 0u);

    // A range that the sentence does not hold.
    fen->RemplisPropositions(UniChaine(kPhrase), nullptr, {40, 30}, 0, false, false, false);
    EXPECT_EQ(fen->DonnePropositions().Taille(), 0u);
    fen->close();

    std::u16string const long1000(1000, u'a');
    ASSERT_TRUE(Attache(u"Il dit " + long1000 + u" hier."));
    fen = OuvreSur(QString::fromStdU16String(long1000));
    ASSERT_NE(fen, nullptr);
    EXPECT_EQ(fen->DonnePropositions().Taille(), 0u);
    EXPECT_EQ(Lignes(fen).back().genre, Fen::kLigneDefinitions);
}

// The width test of the tooltip: the word, its category and its marks share
// 236 pixels.
TEST(PropositionsSynonymes, DepasseLargeur)
{
    QFont const police = QApplication::font();
    struct Cas {
        QString texte, categorie, marques;
        bool depasse;
    } const cas[] = {
        {QStringLiteral("demeure"), QStringLiteral("nom"), QString(), false},
        {QString(), QString(), QString(), false},
        {QString(60, QChar(u'm')), QStringLiteral("nom"), QStringLiteral("fam."), true},
        {QStringLiteral("logis"), QString(80, QChar(u'n')), QString(), true},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(CompleteurPropositionsSynonymesDelegate::DepasseLargeur(police, c.texte, c.categorie, c.marques),
                  c.depasse)
            << c.texte.toStdString();
}

// Under a word near the bottom right corner the pop-up is pushed back into
// the screen, and above the word (5 pixels clear) when it would cover it;
// elsewhere it stays where it was put.
TEST(PropositionsSynonymes, PlacementDansLEcranEtHorsDuMot)
{
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    struct Cas {
        char const *nom;
        QRect mot;
        bool dessus;
    } const cas[] = {
        {"bas a droite", QRect(ecran.right() - 40, ecran.bottom() - 20, 40, 16), true},
        {"milieu", QRect(ecran.center(), QSize(40, 16)), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QPointer<Fen> fen = new Fen(nullptr, c.mot, nullptr);
        fen->RemplisPropositions(UniChaine(std::u16string(u"mot")), nullptr, {0, 3}, 0, false, true, false);
        QPoint const voulu(c.mot.left(), c.mot.bottom() + 4);
        fen->move(voulu);
        fen->show();
        QTest::qWait(20);
        QRect const g = fen->geometry();
        EXPECT_TRUE(ecran.contains(g)) << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height();
        if (c.dessus)
            EXPECT_EQ(g.bottom() + 1, c.mot.top() - 5);
        else
            EXPECT_EQ(g.topLeft(), voulu);
        EXPECT_FALSE(g.intersects(c.mot));
        delete fen.data();
    }
}
