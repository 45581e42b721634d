// Search as you type on the staged modules, as a user meets it: a line edit
// wired as the headword box is typed into faster than the engine answers and
// only the last text's proposals arrive; the records are shown as proposal
// rows under their group titles in a list painted offscreen; an English word
// typed as a French request is searched again in English; the corrector's
// pop-up compares cleaned texts; cancellation at each stage delivers nothing
// and leaves nothing behind (AddressSanitizer); the completion verdict.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/ListeResultatGuideDelegay.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;
namespace ra = rechercheavancee;

std::string U8(UniChaine const &texte)
{
    return std::string(texte.DonneUTF8().get());
}

ContextePerso &Perso()
{
    return *MoteurCorrecteur::Contexte();
}

// Returns once the blocks already on the search queue have run.
void AttendsFileRecherche()
{
    nbk::GroupeOperations groupe;
    groupe.AjouteOperationBloc(&FilesOperationsQuorvel::DonneFileRechercheALaFrappe(), [] {});
    groupe.AttendreLaFinDesOperations();
}

// Lets every queued search finish: the search queue drained, then the GUI
// thread's blocks run (a language switch queues a new search from there).
void Vidange()
{
    for (int tour = 0; tour < 6; ++tour) {
        AttendsFileRecherche();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// A receiver that keeps what reaches it.
class Receveur : public ReceveurPropositionsLexicales {
public:
    Receveur() : ReceveurPropositionsLexicales(&Perso()) {}
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override
    {
        textes.push_back(U8(requete.texte));
        langues.push_back(requete.langue);
        derniers = std::move(resultats);
        derniereRequete = requete;
    }
    // The request the headword box makes for a text.
    void Cherche(UniChaine const &texte, ra::eOperateurCritereMot operateur = ra::kCorrespond,
                 eLangue langue = eLangue::Francais)
    {
        RechercheProposition requete;
        requete.texte = texte;
        requete.langue = langue;
        requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(operateur, langue, texte);
        requete.receveur = this;
        LanceRecherche(std::move(requete));
    }

    std::vector<std::string> textes;
    std::vector<eLangue> langues;
    MotsResultats derniers;
    RechercheProposition derniereRequete;
};

std::vector<std::string> Textes(MotsResultats const &resultats)
{
    std::vector<std::string> textes;
    for (auto const &r : resultats)
        textes.push_back(U8(r->texte));
    return textes;
}

bool Contient(std::vector<std::string> const &liste, std::string const &texte)
{
    return std::find(liste.begin(), liste.end(), texte) != liste.end();
}

} // namespace

TEST(RechercheALaFrappe, SeulLeDernierTexteTapeRecoitSesPropositions)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    Receveur receveur;
    QLineEdit vedette;
    QObject::connect(&vedette, &QLineEdit::textEdited,
                     [&receveur](QString const &texte) { receveur.Cherche(UniChaine(texte)); });
    vedette.show();
    // "mai", "mais", "maiso": three keystroke runs in one go, no event between.
    QTest::keyClicks(&vedette, QStringLiteral("mai"));
    QTest::keyClicks(&vedette, QStringLiteral("s"));
    QTest::keyClicks(&vedette, QStringLiteral("o"));
    EXPECT_TRUE(receveur.textes.empty()) << "nothing arrives while typing";
    Vidange();
    ASSERT_EQ(receveur.textes.size(), 1u);
    EXPECT_EQ(receveur.textes.front(), "maiso");
    ASSERT_FALSE(receveur.derniers.empty());
    std::vector<std::string> const mots = Textes(receveur.derniers);
    EXPECT_TRUE(Contient(mots, "maison")) << mots.front();
    for (auto const &r : receveur.derniers) {
        ASSERT_TRUE(r->motResultat);
        if (r->EstMotInconnu())
            continue;
        EXPECT_EQ(r->motResultat->DonneLangue(), eLangue::Francais) << U8(r->texte);
        EXPECT_FALSE(r->categorieCourte.EstVide()) << U8(r->texte);
        EXPECT_FALSE(r->categorieLongue.EstVide()) << U8(r->texte);
    }
    // The finished search stays the receiver's until it is replaced.
    ASSERT_TRUE(receveur.DonneRechercheEnCours());
    receveur.AnnuleRecherche();
    EXPECT_FALSE(receveur.DonneRechercheEnCours());
    EXPECT_TRUE(receveur.DonneRequeteCourante().texte.EstVide());
}

TEST(RechercheALaFrappe, UneRechercheAnnuleeNeLivreRienAChaqueEtape)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    // Cancelled before its block runs: the queue is held by a slow block.
    {
        Receveur receveur;
        std::atomic<bool> libere{false};
        FilesOperationsQuorvel::DonneFileRechercheALaFrappe().LanceBlocOperation([&libere] {
            while (!libere.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        receveur.Cherche(UniChaine(u"maison"));
        std::shared_ptr<RechercheALaFrappeAsync> const recherche = receveur.DonneRechercheEnCours();
        ASSERT_TRUE(recherche);
        EXPECT_FALSE(recherche->Annule());
        EXPECT_TRUE(recherche->Annule());
        libere = true;
        Vidange();
        EXPECT_TRUE(receveur.textes.empty());
    }
    // Cancelled once the engine answered, before the GUI thread took the answer.
    {
        Receveur receveur;
        receveur.Cherche(UniChaine(u"chat"));
        AttendsFileRecherche();
        receveur.DonneRechercheEnCours()->Annule();
        Vidange();
        EXPECT_TRUE(receveur.textes.empty());
    }
    // A receiver destroyed with its search pending receives nothing (its
    // destructor cancels; ASan sees any use of the freed receiver).
    {
        auto receveur = std::make_unique<Receveur>();
        receveur->Cherche(UniChaine(u"maison"));
        std::shared_ptr<RechercheALaFrappeAsync> const garde = receveur->DonneRechercheEnCours();
        receveur.reset();
        Vidange();
        EXPECT_TRUE(garde->EstAnnulee());
    }
    // A caller that only drops its pointer does not stop the search.
    {
        Receveur receveur;
        RechercheProposition requete;
        requete.texte = UniChaine(u"  maison  ");
        requete.langue = eLangue::Francais;
        requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(ra::kCorrespond, eLangue::Francais,
                                                                                    requete.texte);
        requete.receveur = &receveur;
        CreeRechercheALaFrappeAsync(Perso(), requete);
        EXPECT_EQ(U8(requete.texte), "maison") << "the caller's text is cleaned in place";
        Vidange();
        ASSERT_EQ(receveur.textes.size(), 1u);
        EXPECT_EQ(receveur.textes.front(), "maison");
    }
}

TEST(RechercheALaFrappe, UnMotAnglaisTapeEnFrancaisEstCherchéEnAnglais)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    ASSERT_TRUE(Perso().LangueEstActive(eLangue::Anglais));
    Receveur receveur;
    receveur.Cherche(UniChaine(u"knowledge"));
    Vidange();
    ASSERT_EQ(receveur.textes.size(), 1u);
    ASSERT_FALSE(receveur.derniers.empty());
    EXPECT_EQ(receveur.langues.front(), eLangue::Francais) << "the request keeps its language";
    uint64_t const bits =
        receveur.derniereRequete.options.options.Trouve(rdico::BitsLanguesActives)->second;
    EXPECT_EQ(bits, 4u) << "searched again in English";
    EXPECT_EQ(U8(receveur.derniers.front()->texte), "knowledge");
    EXPECT_EQ(receveur.derniers.front()->motResultat->DonneLangue(), eLangue::Anglais);

    // The corrector's propositions never change language, ask for at most five
    // words and never the typed text itself.
    InterfaceRovavo::OptionProposition const options =
        DonneOptionsPropositionsLexicales(eLangue::Francais, UniChaine(u"knowledge"));
    EXPECT_FALSE(options.ChangementLangueAutoActif);
    EXPECT_EQ(options.options.Trouve(rdico::MaxMotsATrouver)->second, 5u);
    EXPECT_EQ(options.options.Trouve(rdico::NePasInclureMotsInconnus)->second, 1u);
    Receveur correcteur;
    RechercheProposition requete;
    requete.texte = UniChaine(u"knowledge");
    requete.langue = eLangue::Francais;
    requete.options = options;
    requete.receveur = &correcteur;
    correcteur.LanceRecherche(requete);
    Vidange();
    ASSERT_EQ(correcteur.textes.size(), 1u);
    EXPECT_LE(correcteur.derniers.size(), 5u);
    EXPECT_EQ(correcteur.derniereRequete.options.options.Trouve(rdico::BitsLanguesActives)->second, 2u);
    for (auto const &r : correcteur.derniers)
        EXPECT_FALSE(r->EstMotInconnu());
}

TEST(RechercheALaFrappe, LesPropositionsSAffichentEnRangeesGroupees)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    struct Cas {
        char const *nom;
        char16_t const *texte;
        ra::eOperateurCritereMot operateur;
        std::vector<std::string> titresPermis; // in the order they may appear
    } const cas[] = {
        {"contient", u"tion", ra::kContient, {"Mot commence par", "Mot contient", "Mot se termine par"}},
        {"anagrammes", u"chien", ra::kAnagramme,
         {"Complètes", "Partielles", "Avec lettres ajoutées", "Avec substitutions", "Avec ajouts et retraits"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Receveur receveur;
        receveur.Cherche(UniChaine(c.texte), c.operateur);
        Vidange();
        ASSERT_EQ(receveur.textes.size(), 1u);
        ASSERT_FALSE(receveur.derniers.empty());
        std::vector<SectionPropositions> const sections =
            RegroupePropositions(Perso(), UniChaine(c.texte), receveur.derniers, receveur.derniereRequete.options);
        ASSERT_FALSE(sections.empty());
        // The sections come in the lists' order, none empty, each record once.
        std::size_t rang = 0, comptes = 0;
        for (SectionPropositions const &s : sections) {
            EXPECT_FALSE(s.resultats.empty());
            comptes += s.resultats.size();
            auto const it = std::find(c.titresPermis.begin() + rang, c.titresPermis.end(), U8(s.titre));
            ASSERT_NE(it, c.titresPermis.end()) << U8(s.titre);
            rang = static_cast<std::size_t>(it - c.titresPermis.begin()) + 1;
        }
        EXPECT_LE(comptes, receveur.derniers.size());
        if (c.operateur == ra::kAnagramme) {
            EXPECT_EQ(U8(sections.front().titre), "Complètes");
            std::vector<std::string> const completes = Textes(sections.front().resultats);
            EXPECT_TRUE(Contient(completes, "niche") || Contient(completes, "chine")) << completes.front();
        }

        // The rows as the search-as-you-type window builds them, painted offscreen.
        QStandardItemModel modele;
        auto ajoute = [&](std::shared_ptr<ItemMenuRecherche> item) {
            auto *ligne = new QStandardItem;
            ligne->setData(QVariant::fromValue(std::move(item)), Qt::UserRole);
            modele.appendRow(ligne);
        };
        for (SectionPropositions const &s : sections) {
            ajoute(std::make_shared<ItemMenuRechercheTitre>(s.titre));
            for (auto const &r : s.resultats)
                ajoute(std::make_shared<ItemMenuRechercheProposition>(r, true, c.operateur == ra::kAnagramme,
                                                                      UniChaine(c.texte)));
        }
        QListView vue;
        vue.setModel(&modele);
        vue.setItemDelegate(new ListeResultatGuideDelegay(&vue, &Perso()));
        vue.resize(320, 900);
        vue.show();
        QApplication::processEvents();
        QImage image(vue.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        vue.viewport()->render(&image);
        QRect const premiere = vue.visualRect(modele.index(1, 0));
        int encre = 0;
        for (int y = premiere.top(); y <= premiere.bottom() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                encre += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(encre, 20) << "the first proposal row is drawn";
        auto const choisi = DonneItemMenuRecherche(modele.index(1, 0).data(Qt::UserRole));
        ASSERT_TRUE(choisi);
        EXPECT_EQ(choisi->DonneType(), ItemMenuRecherche::kTypeProposition);
    }
}

TEST(RechercheALaFrappe, DesTextesLimitesDonnentUneReponseDefinie)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::u16string longue(65535, u'a');
    std::u16string const cas[] = {u"", u"m", longue, u"****", u"??", std::u16string(1, char16_t(0xD800)) + u"ab",
                                  std::u16string(1, char16_t(0xDC00)), u"\u05E9\u05DC\u05D5\u05DD"};
    for (std::u16string const &texte : cas) {
        SCOPED_TRACE(texte.size());
        Receveur receveur;
        receveur.Cherche(UniChaine(texte));
        Vidange();
        EXPECT_LE(receveur.textes.size(), 1u);
        for (auto const &r : receveur.derniers)
            EXPECT_TRUE(r && r->motResultat);
    }
}

namespace {

// The pop-up without its window: notes what it is asked to show.
class PopUp : public FenPropositionsLexicales {
public:
    PopUp() : FenPropositionsLexicales(&Perso()) {}
    void AfficheFenetre(int32_t x, int32_t y) override { positions.emplace_back(x, y); }
    void AffichePropositions(UniChaine const &texte, std::vector<SectionPropositions> const &s, MotsResultats const &,
                             InterfaceRovavo::OptionProposition const &) override
    {
        textes.push_back(U8(texte));
        sections = s;
    }
    std::vector<std::pair<int32_t, int32_t>> positions;
    std::vector<std::string> textes;
    std::vector<SectionPropositions> sections;
};

} // namespace

TEST(RechercheALaFrappe, LaFenetreDePropositionsCompareLesTextesNettoyes)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    for (char16_t const *texte : {u"maison", u"maison ", u"  grande   maison"}) {
        SCOPED_TRACE(U8(UniChaine(texte)));
        PopUp fenetre;
        fenetre.LancePropositions(UniChaine(texte), eLangue::Francais, nullptr, 40, 60);
        Vidange();
        ASSERT_EQ(fenetre.textes.size(), 1u) << "an answer for the cleaned text is the pop-up's";
        ASSERT_EQ(fenetre.positions.size(), 1u);
        EXPECT_EQ(fenetre.positions.front(), std::make_pair(40, 60));
        EXPECT_FALSE(fenetre.DonneRechercheEnCours()) << "finished once shown";
        // The same text again starts nothing.
        fenetre.ChangeTexteRecherche(UniChaine(texte));
        EXPECT_FALSE(fenetre.DonneRechercheEnCours());
    }
    // An answer for a text that is no longer the pop-up's is dropped.
    PopUp fenetre;
    fenetre.LancePropositions(UniChaine(u"maison"), eLangue::Francais, nullptr, 0, 0);
    RechercheProposition autre = fenetre.DonneRequeteCourante();
    autre.texte = UniChaine(u"chat");
    fenetre.ChangePropositionsTerminay(autre, {});
    EXPECT_TRUE(fenetre.textes.empty());
    fenetre.AnnuleRecherche();
    Vidange();
    EXPECT_TRUE(fenetre.textes.empty());
}

TEST(RechercheALaFrappe, LeVerdictDeCompletion)
{
    auto enregistrement = [](char16_t const *texte) {
        auto r = std::make_shared<Dictionnaire::MotResultat>();
        r->texte = UniChaine(texte);
        return r;
    };
    struct Cas {
        char const *nom;
        std::vector<char16_t const *> resultats;
        std::vector<char16_t const *> connus;
        bool attendu;
    } const cas[] = {
        {"aucun", {}, {u"a"}, true},
        {"un_connu", {u"chat"}, {u"chat", u"chien"}, true},
        {"un_inconnu", {u"chat"}, {u"chien"}, false},
        {"un_casse_differente", {u"Chat"}, {u"chat"}, false},
        {"deux_pour_trois", {u"chat", u"chien"}, {u"chat", u"chien", u"loup"}, false},
        {"plus_que_connus_tous_trouves", {u"chat", u"Chat"}, {u"chat"}, true},
        {"plus_que_connus_un_manque", {u"chat", u"loup"}, {u"chat"}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<bool> verdicts;
        ReceveurPropositionsLexicalesAvecCompletion receveur(
            nullptr,
            [&c] {
                std::vector<UniChaine> connus;
                for (char16_t const *t : c.connus)
                    connus.emplace_back(t);
                return connus;
            },
            [&verdicts](bool v) { verdicts.push_back(v); });
        MotsResultats resultats;
        for (char16_t const *t : c.resultats)
            resultats.push_back(enregistrement(t));
        receveur.ChangePropositionsTerminay(RechercheProposition(), resultats);
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_EQ(verdicts.front(), c.attendu);
    }
    // Without known texts: true for no record only; without verdict: nothing.
    std::vector<bool> verdicts;
    ReceveurPropositionsLexicalesAvecCompletion sansTextes(nullptr, {}, [&verdicts](bool v) { verdicts.push_back(v); });
    sansTextes.ChangePropositionsTerminay(RechercheProposition(), {});
    sansTextes.ChangePropositionsTerminay(RechercheProposition(), {enregistrement(u"a")});
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false}));
    ReceveurPropositionsLexicalesAvecCompletion muet(nullptr, {}, {});
    muet.ChangePropositionsTerminay(RechercheProposition(), {enregistrement(u"a")});
}

TEST(RechercheALaFrappe, LaFenetreDePropositionsOuvreLesDictionnaires)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    AppliEnregistreuse appli;
    PopUp fenetre;
    fenetre.LancePropositions(UniChaine(u"maison"), eLangue::Francais, nullptr, 0, 0);
    Vidange();
    ASSERT_EQ(fenetre.textes.size(), 1u);
    appli.ViderJournal();
    fenetre.OuvreMotsProchesDansDictionnaires();
    ASSERT_FALSE(appli.Journal().isEmpty());
    EXPECT_TRUE(appli.Journal().last().startsWith(QStringLiteral("LanceRequeteDictionnaires \"maison\" 1 0")))
        << appli.Journal().join(u'\n').toStdString();
    ASSERT_FALSE(fenetre.sections.empty());
    appli.ViderJournal();
    fenetre.OuvreDansDictionnaires(fenetre.sections.front().resultats.front());
    ASSERT_FALSE(appli.Journal().isEmpty());
    EXPECT_TRUE(appli.Journal().last().startsWith(QStringLiteral("LanceRequeteDictionnaires")))
        << appli.Journal().join(u'\n').toStdString();
    EXPECT_TRUE(appli.Journal().last().endsWith(QStringLiteral(" 17")));
}

namespace {

// Searches that take the engine a while (prefix, infix and anagram look-ups),
// one receiver each, launched in one go.
std::vector<std::unique_ptr<Receveur>> LanceRecherchesLongues()
{
    std::vector<std::unique_ptr<Receveur>> receveurs;
    for (auto [texte, operateur] : {std::pair{u"a", ra::kCommencePar}, std::pair{u"e", ra::kContient},
                                    std::pair{u"re", ra::kTerminePar}, std::pair{u"maisons", ra::kAnagramme},
                                    std::pair{u"ma", ra::kCommencePar}}) {
        receveurs.push_back(std::make_unique<Receveur>());
        receveurs.back()->Cherche(UniChaine(texte), operateur);
    }
    return receveurs;
}

} // namespace

// The user closes the program while typing: the engine goes with searches
// still queued or running. They must neither read the freed engine (ASan
// reports it in the child) nor deliver anything afterwards. In a child
// process, since the engine does not come back.
TEST(RechercheALaFrappeDeathTest, LeMoteurArreteEnPleineRechercheNeLaisseRienTourner)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<std::unique_ptr<Receveur>> receveurs = LanceRecherchesLongues();
            // The engine's teardown, in the host's order, at once.
            MoteurCorrecteur().TearDown();
            // Whatever was still to run runs now, then what it posted.
            AttendsFileRecherche();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            for (auto const &r : receveurs)
                if (!r->textes.empty())
                    std::_Exit(2);
            receveurs.clear();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The stop the engine's teardown calls: every search cancelled, none running
// when it returns, no answer delivered; a search started afterwards runs as
// usual.
TEST(RechercheALaFrappe, LArretAnnuleEtAttendLesRecherches)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::vector<std::unique_ptr<Receveur>> receveurs = LanceRecherchesLongues();
    ArreteRecherchesALaFrappe();
    for (auto const &r : receveurs) {
        ASSERT_TRUE(r->DonneRechercheEnCours());
        EXPECT_TRUE(r->DonneRechercheEnCours()->EstAnnulee());
    }
    Vidange();
    for (auto const &r : receveurs)
        EXPECT_TRUE(r->textes.empty()) << r->DonneRequeteCourante().texte.DonneUTF8().get();
    // Twice in a row, and with nothing to stop, is harmless.
    ArreteRecherchesALaFrappe();
    Receveur apres;
    apres.Cherche(UniChaine(u"maiso"));
    Vidange();
    ASSERT_EQ(apres.textes.size(), 1u);
    EXPECT_EQ(apres.textes.front(), "maiso");
}
