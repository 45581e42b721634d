// The guides controller on the staged modules' real guide trees and guide
// search: the first article of the spelling guide, reference articles by
// kind, a chapter opening its first article, invalid articles, search
// propositions and results, recent searches, titles, the guides state and
// the guides history saved into the histories' file beside the dictionaries'.

#include <functional>
#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlGuides.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Turns each notification from the controller into one line of the journal, so a test checks which
// notifications came, and in what order, by comparing a single list. The message text follows its
// name on the same line, which lets a test check the wording too.
class ObservateurGuides final : public ICtrlGuidesObserver {
public:
    explicit ObservateurGuides(QStringList &journal) : journal(journal) {}
    void ArticleChange() override { journal << QStringLiteral("ArticleChange"); }
    void RechercheEffacee() override { journal << QStringLiteral("RechercheEffacee"); }
    void RecentesEffacees() override { journal << QStringLiteral("RecentesEffacees"); }
    void AfficheMessage(UniChaine const &texte) override { journal << QStringLiteral("AfficheMessage ") + QString(texte); }
    // A reference to the fixture's list, not a copy: the controller takes ownership of the
    // observer, while the test still reads the lines through the fixture.
    QStringList &journal;
};

// Gives each test a controller with no remembered article, an empty history and an empty journal.
// The context, the preferences and the guide tree are obtained from outside the fixture and held
// as plain pointers; only the controller and the journal belong to it.
class Guides : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        // Remembers whether this fixture made the preferences instance, since TearDown may release
        // only one it created itself. An instance that was already there stays for whoever made
        // it.
        creee = PrefsQt::InstanceSiExiste() == nullptr;
        prefs = creee ? PrefsQt::Cree(contexte) : PrefsQt::InstanceSiExiste();
        ASSERT_NE(prefs, nullptr);
        Prefs::PrefsGuides &g = prefs->DonnePrefsGuides();
        // The preferences may be an instance that other tests have already used. A remembered
        // article would change which page the controller opens first, so these values are set
        // before the controller is built.
        g.articles.clear();
        g.langueDernierArticle = 1;
        g.estSurRecherche = false;
        arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
        ASSERT_NE(arbre, nullptr);
        // The history is reached through the application object, not the controller, and would
        // otherwise keep its pages. The chapter test counts exactly one entry, so it must start
        // empty.
        appli.DonneCtrlBibliotheque(1, nullptr)->Vide();
        ctrl = std::make_unique<CtrlGuides>(*contexte);
        // The observer is installed once the controller is built, so the journal holds nothing
        // from the construction itself.
        ctrl->MetsObservateur(std::make_unique<ObservateurGuides>(journal));
    }
    void TearDown() override
    {
        // The controller goes before the history is emptied and the preferences are released, so
        // it is never left running without them, and nothing it adds to the history until then
        // reaches the next test.
        ctrl.reset();
        appli.DonneCtrlBibliotheque(1, nullptr)->Vide();
        if (creee)
            PrefsQt::LibereInstance();
    }

    // Gives the article that opening a node should lead to, so the tests can predict the page
    // without fixed numbers. The result is 0 when the node has no leaf.
    int PremiereFeuille(NoeudGuide const &noeud) const
    {
        NoeudGuide const *const f = noeud.DonnePremiereFeuille(*contexte);
        return f ? f->NoArticle() : 0;
    }

    AppliEnregistreuse appli;
    ContextePerso *contexte = nullptr;
    PrefsQt *prefs = nullptr;
    bool creee = false;
    ArborescenceGuide *arbre = nullptr;
    QStringList journal;
    // Declared after the journal on purpose: members are destroyed in reverse order, so the
    // observer held by the controller never outlives the list it writes to.
    std::unique_ptr<CtrlGuides> ctrl;
};

} // namespace

TEST_F(Guides, PremierArticleEtArticlesDeReference)
{
    int const orthographe = PremiereFeuille(arbre->GuideOrthographe());
    ASSERT_NE(orthographe, 0);
    EXPECT_EQ(ctrl->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), orthographe);

    IdArticle const guide(eLangue::Francais, arbre->GuideOrthographe().NoArticle());
    // Nothing remembered: kind 0 is the spelling guide too, as are 1 and 10.
    for (int genre : {0, 1, 10, 99})
        EXPECT_EQ(DonneIdentArticleGuide(genre, eLangue::Francais), guide) << genre;
    // The identifier expected is the guide's own node, not its first leaf; the descent to a leaf
    // happens only when the article is shown.
    EXPECT_EQ(DonneIdentArticleGuide(3, eLangue::Francais),
              IdArticle(eLangue::Francais, arbre->GuideGrammaire().NoArticle()));
    // Language 0 is the guides' last language.
    EXPECT_EQ(DonneIdentArticleGuide(1, eLangue::Invalide), guide);
    // An article shown is remembered for its language.
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, arbre->GuideGrammaire().NoArticle()), UniChaine());
    // What is remembered is the leaf actually opened, not the chapter number passed to
    // AfficheArticle. Kind 0 therefore moves from the spelling guide's node to the first leaf of
    // the grammar guide.
    EXPECT_EQ(DonneIdentArticleGuide(0, eLangue::Francais),
              IdArticle(eLangue::Francais, PremiereFeuille(arbre->GuideGrammaire())));
}

TEST_F(Guides, UnChapitreOuvreSonPremierArticle)
{
    // Must be read before any navigation: it is later compared with the page put in the history
    // and with the page found on going back.
    int const avant = ctrl->DonneNoArticleCourant();
    NoeudGuide const &chapitre = arbre->GuideGrammaire();
    // Without children the chapter could be its own first leaf, and the descent would not be
    // tested.
    ASSERT_GT(chapitre.NbEnfants(), 0);
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, chapitre.NoArticle()), UniChaine(u"accord"));
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), PremiereFeuille(chapitre));
    EXPECT_EQ(ctrl->DonneChaineASurligner(), UniChaine(u"accord"));
    EXPECT_EQ(journal, QStringList{QStringLiteral("ArticleChange")});
    // The page left went to the history, once.
    std::shared_ptr<CtrlEtats> const historique = appli.DonneCtrlBibliotheque(1, nullptr);
    ASSERT_EQ(historique->DonneHistorique().size(), 1u);
    auto const *etat = dynamic_cast<EtatGuides const *>(historique->DonneHistorique().front());
    ASSERT_NE(etat, nullptr);
    EXPECT_EQ(etat->IdArticle, IdArticle(eLangue::Francais, avant));
    EXPECT_TRUE(ctrl->PeutReculer());

    // The same article again, an invalid one, one of no node: nothing shown.
    journal.clear();
    // These two calls must be silent, with neither a page change nor a message. The number in the
    // third call belongs to no node, and that one does tell the user.
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, ctrl->DonneNoArticleCourant()), UniChaine());
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, ArborescenceGuide::ArticleInvalide()), UniChaine());
    EXPECT_TRUE(journal.isEmpty());
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, 0x3FFFFFF), UniChaine());
    EXPECT_EQ(journal, QStringList{QStringLiteral("AfficheMessage Article invalide")});
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), PremiereFeuille(chapitre));

    // Back: the earlier page again.
    EtatAbstrait *const precedent = ctrl->DonneEtatPrecedent();
    ASSERT_NE(precedent, nullptr);
    // The state is handed straight back to the controller and not released here, unlike those from
    // CreeEtatCourant and Clone, which the caller frees through Libere.
    ctrl->RetablisEtat(precedent);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), avant);
}

TEST_F(Guides, PropositionsEtResultat)
{
    ctrl->ChercheArticles(UniChaine(u"accord du participe passé"), eLangue::Francais);
    auto const &propositions = ctrl->DonnePropositions();
    ASSERT_FALSE(propositions.empty());
    // Scores may be equal but never rise: 5, 3, 3 passes and 3, 5 fails. A single proposition
    // leaves nothing to compare.
    for (std::size_t i = 1; i < propositions.size(); ++i)
        EXPECT_GE(propositions[i - 1]->score, propositions[i]->score);
    // Sharing ownership keeps the result alive for the comparisons below, even after the
    // controller drops it.
    std::shared_ptr<CtrlGuides::Resultat> const premier = propositions.front();
    ctrl->AfficheResultat(premier, eLangue::Francais);
    EXPECT_EQ(ctrl->DonneResultatCourant(), premier);
    IdArticle const id = ctrl->DonneIdentArticleResultat(premier);
    EXPECT_EQ(id.langue, eLangue::Francais);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), id.noArticle);
    EXPECT_TRUE(prefs->DonnePrefsGuides().estSurRecherche);
    // Its state carries the result and compares by its article.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> etat(ctrl->CreeEtatCourant(),
                                                                 [](EtatAbstrait *e) { e->Libere(); });
    auto *const guides = dynamic_cast<EtatGuides *>(etat.get());
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->Resultat, premier);
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> copie(guides->Clone(),
                                                                  [](EtatAbstrait *e) { e->Libere(); });
    EXPECT_TRUE(guides->EstEquivalent(copie.get()));
    // The copy holds a Resultat object of its own, so the pointers differ although the states are
    // equivalent. Comparing states by that pointer would make a clone unequal to its source.
    EXPECT_NE(dynamic_cast<EtatGuides *>(copie.get())->Resultat, premier);
    // An empty result only drops the one shown.
    ctrl->AfficheResultat(nullptr, eLangue::Francais);
    EXPECT_EQ(ctrl->DonneResultatCourant(), nullptr);
    // A search in a language the guides lack falls back to the current one.
    ctrl->ChercheArticles(UniChaine(u"virgule"), static_cast<eLangue>(3));
    EXPECT_FALSE(ctrl->DonnePropositions().empty());
}

TEST_F(Guides, RecherchesRecentes)
{
    struct Cas {
        char16_t const *texte;
        QStringList attendues;
    };
    // The cases build on each other, so their order matters. Trailing spaces are dropped, so the
    // second entry equals the newest one and adds nothing; blank text is ignored. The last
    // "accord" is added although it is already in the list, because "virgule" is then the newest:
    // only a repeat of the newest entry is refused.
    Cas const cas[] = {
        {u"accord", {QStringLiteral("accord")}},
        {u"accord   ", {QStringLiteral("accord")}},
        {u"   ", {QStringLiteral("accord")}},
        {u"virgule", {QStringLiteral("virgule"), QStringLiteral("accord")}},
        {u"accord", {QStringLiteral("accord"), QStringLiteral("virgule"), QStringLiteral("accord")}},
    };
    for (Cas const &c : cas) {
        ctrl->AjouteRechercheRecente(UniChaine(c.texte));
        QStringList lues;
        for (UniChaine const &r : ctrl->DonneRecherchesRecentes())
            lues << QString(r);
        EXPECT_EQ(lues, c.attendues) << QString(UniChaine(c.texte)).toStdString();
    }
    ctrl->EffaceHistorique();
    EXPECT_EQ(ctrl->DonneNbRecherchesRecentes(), 0);
    // The journal is not cleared in this test, so these three lines cover the additions as well as
    // the clearing, in order.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("ArticleChange"), QStringLiteral("RechercheEffacee"),
                                    QStringLiteral("RecentesEffacees")}));
}

TEST_F(Guides, TitresEtEtatsAbimes)
{
    // A title with italics, wherever the French tree has one.
    std::function<NoeudGuide const *(NoeudGuide const &)> cherche = [&](NoeudGuide const &n) -> NoeudGuide const * {
        // The node is tested before its children, so the search stops at the first match in
        // depth-first order.
        if (QString(n.Titre()).contains(QStringLiteral("<i>")))
            return &n;
        for (int i = 0; i < n.NbEnfants(); ++i)
            if (NoeudGuide const *e = n.EnfantALIndex(*contexte, i))
                if (NoeudGuide const *t = cherche(*e))
                    return t;
        return nullptr;
    };
    if (NoeudGuide const *const italique = cherche(arbre->DonneRacine())) {
        // The italics come out as French quotation marks, the opening one followed by a thin space
        // (U+2009), since the title is returned without its tags.
        QString const titre = CtrlGuides::DonneTitreArticle(*contexte, IdArticle(eLangue::Francais, italique->NoArticle()));
        EXPECT_FALSE(titre.contains(QStringLiteral("<i>")));
        EXPECT_TRUE(titre.contains(QStringLiteral("«\u2009")));
    }
    EXPECT_TRUE(CtrlGuides::DonneTitreArticle(*contexte, IdArticle(eLangue::Francais, 0x3FFFFFF)).EstVide());

    // Guides states through their text: whole, and damaged.
    EtatGuides etat;
    etat.IdArticle = IdArticle(eLangue::Anglais, 42);
    etat.ChaineRecherchee = u"comma";
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> relu(CreeEtatGuidesDepuisXml(*contexte, etat.DonneXml()),
                                                                 [](EtatAbstrait *e) { e->Libere(); });
    ASSERT_NE(relu, nullptr);
    auto const *g = dynamic_cast<EtatGuides const *>(relu.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IdArticle, etat.IdArticle);
    EXPECT_EQ(g->ChaineRecherchee, etat.ChaineRecherchee);
    // Each text replaces "2|42", the language and number of the state above. "9|12" keeps a
    // readable number, so there it is the language that must be refused.
    for (char const *abime : {"7|x|y", "9|12", "", "|"}) {
        UniChaine xml = etat.DonneXml();
        QString q = xml;
        q.replace(QStringLiteral("2|42"), QString::fromUtf8(abime));
        std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> e(CreeEtatGuidesDepuisXml(*contexte, UniChaine(q)),
                                                                  [](EtatAbstrait *x) { if (x) x->Libere(); });
        // Damaged text still gives a state; the damage shows only in its identifier.
        ASSERT_NE(e, nullptr) << abime;
        EtatGuides const *const eg = dynamic_cast<EtatGuides const *>(e.get());
        ASSERT_NE(eg, nullptr);
        // A damaged identifier names no article the guides can show.
        EXPECT_TRUE(eg->IdArticle.noArticle == 0 || eg->IdArticle.langue == eLangue::Invalide) << abime;
        // Cleared on each round, as a refused article may leave a message; only a page change is
        // forbidden here.
        journal.clear();
        ctrl->AfficheArticle(eg->IdArticle, UniChaine());
        EXPECT_FALSE(journal.contains(QStringLiteral("ArticleChange"))) << abime;
    }
}

TEST_F(Guides, HistoriqueSauveDansLeMemeFichier)
{
    // Declared first so that the folder, removed on destruction, outlasts both storage objects.
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    StockageHistoriqueNavigation stockage(chemin);
    // The dictionaries' part is written first, so that saving the guides afterwards must leave it
    // in place.
    stockage.SauvegardeDictionnaires({UniChaine(u"<EtatAbstrait/>")}, {0});
    StockageHistoriqueNavigation::MetsInstance(&stockage);
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, arbre->GuideGrammaire().NoArticle()), UniChaine());
    ctrl->AfficheArticle(IdArticle(eLangue::Francais, arbre->GuideStyle().NoArticle()), UniChaine());
    // The instance is a local object, so the shared pointer to it is withdrawn before the test
    // ends.
    StockageHistoriqueNavigation::MetsInstance(nullptr);

    // A second object on the same path reads what reached the disk, not what the first one holds
    // in memory.
    StockageHistoriqueNavigation relu(chemin);
    EXPECT_EQ(relu.DonneContenu().historiqueDictionnaires.size(), 1u);
    ASSERT_FALSE(relu.DonneContenu().historiqueGuides.empty());
    // The next start gives the guides history back from it.
    std::shared_ptr<CtrlEtats> const historique = appli.DonneCtrlBibliotheque(1, nullptr);
    // Counted before the emptying, as the number of pages that loading must restore.
    std::size_t const pages = historique->DonneHistorique().size();
    historique->Vide();
    StockageHistoriqueNavigation::MetsInstance(&relu);
    CtrlGuides::ChargeHistoriqueGuides(*contexte);
    StockageHistoriqueNavigation::MetsInstance(nullptr);
    EXPECT_EQ(historique->DonneHistorique().size(), pages);
    EXPECT_EQ(historique->DonneRecents().size(), relu.DonneContenu().historiqueGuides.size());
}

// While a result is shown, the article of the same number in the other
// language is another article: it is shown, not taken for the result's.
TEST_F(Guides, LArticleDeLAutreLangueDuMemeNumeroQueLeResultat)
{
    // Skipped, not failed, where only French is active: the test needs both languages.
    if (!contexte->LangueEstActive(eLangue::Anglais))
        GTEST_SKIP() << "English is not active";
    ctrl->ChercheArticles(UniChaine(u"guillemets"), eLangue::Francais);
    ASSERT_FALSE(ctrl->DonnePropositions().empty());
    std::shared_ptr<CtrlGuides::Resultat> const premier = ctrl->DonnePropositions().front();
    ctrl->AfficheResultat(premier, eLangue::Francais);
    int const numero = ctrl->DonneNoArticleCourant();
    // Without an English node of that number, the call below would end in the invalid article
    // message and not test the language.
    ASSERT_NE(ArborescenceGuide::DonneNoeudGuide(*contexte, IdArticle(eLangue::Anglais, numero)), nullptr);
    journal.clear();
    ctrl->AfficheArticle(IdArticle(eLangue::Anglais, numero), UniChaine());
    EXPECT_EQ(ctrl->DonneLangue(), eLangue::Anglais);
    // The number stays the same, so the language, the dropped result and the journal line are what
    // prove the change. A comparison by number alone would take this for the page already shown
    // and do nothing.
    EXPECT_EQ(ctrl->DonneResultatCourant(), nullptr);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), numero);
    EXPECT_EQ(journal, QStringList{QStringLiteral("ArticleChange")});
}
