// The history article as a whole: its count and titles, censorship, the
// remark, the family frame, the evolution, the etymology notice, the etymon
// bubble reached through link parameters, and the page our sheet makes of it.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <set>
#include <string>
#include <vector>

#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using namespace diacro;
using H = XMLGenerateurHistoriqueImpl;
using ::testing::NiceMock;
using ::testing::Return;

// The tests search pages as UTF-8 bytes, so accented literals such as "répertorié" are compared
// byte for byte with this result.
std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// The way back from U8: it turns a page held as a std::string into the text type that
// AttendsBienForme takes. The argument is a plain char pointer, so callers pass c_str().
UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8, -1);
}

// One source word with one form, one language and one meaning. The form and the meaning are what
// the bubble tests look for; the meaning may carry markup, as with "<i>chat</i>". typeCoordination
// keeps its default, since a lone etymon has nothing to be joined to.
Parrain Etymon(char16_t const *forme, char16_t const *sens)
{
    Parrain p;
    Parrain::MotParrain m;
    m.forme = nbk::ChaineN(forme);
    p.mots.Ajoute(m);
    Parrain::LangueMarquee l;
    l.nomLong = nbk::ChaineN(u"latin");
    l.langueSimple.nom = nbk::ChaineN(u"latin");
    l.noArticle = 1601;
    p.langues.Ajoute(l);
    Parrain::SensMarque s;
    s.sens = nbk::ChaineN(sens);
    p.sens.Ajoute(s);
    return p;
}

// A word with no relatives: the caller sets parent and descendants. Numbers are given by the
// caller and kept distinct within one family (1, 2, 3 in the looping one).
std::shared_ptr<EtymologieMot> Mot(uint32_t no, char16_t const *forme)
{
    auto m = std::make_shared<EtymologieMot>();
    m->noMot = no;
    m->forme = nbk::ChaineN(forme);
    m->categorie = nbk::ChaineN(u"nom");
    m->rang = 1;
    return m;
}

// One group, one subgroup, one etymon and two words. Only "chat" is listed in the subgroup;
// "chaton" is reached through its parent's descendants, so a test that finds "chaton" in a page
// shows that the tree was walked.
nbk::ListeC<GroupeEtymologique> FamilleChat()
{
    auto chat = Mot(1, u"chat");
    auto chaton = Mot(2, u"chaton");
    // The two directions of a family link are set by hand. The upward one is weak (it is read with
    // lock()) and the downward one owns, so the pair forms no ownership cycle.
    chaton->parent = chat;
    chat->descendants.Ajoute(chaton);
    SousGroupeEtymologique s;
    s.parrains.Ajoute(Etymon(u"cattus", u"<i>chat</i>"));
    s.mots.Ajoute(chat);
    GroupeEtymologique g;
    g.sousGroupes.Ajoute(s);
    nbk::ListeC<GroupeEtymologique> l;
    l.Ajoute(g);
    return l;
}

// One century holding one citation with one marked form. Century 12 is what the complete article
// writes as debut="xii".
InfoMotHistorique HistoireChat()
{
    InfoMotHistorique info;
    SiecleHistorique s;
    s.Siecle = 12;
    CitationHistorique c;
    c.Texte = U("Li chaz vint");
    FormeCitee f;
    f.Graphie = U("chaz");
    f.NoGraphie = 1;
    // Counted from zero: in "Li chaz vint", characters 3 to 6 are "chaz". Start and length must be
    // changed together with the text above.
    f.Debut = 3;
    f.Longueur = 4;
    c.Formes.Ajoute(f);
    s.Citations.Ajoute(c);
    info.Siecles.Ajoute(s);
    return info;
}

// The headword; with a fragment, pages can name it in their links.
XMLGenerateurOuvrageImpl::MotHomographePourLien Vedette(eLangue langue = eLangue::Francais,
                                                         char16_t const *fragment = u"")
{
    // The same word serves for four text arguments, so a test cannot tell from the output which of
    // them was used.
    UniChaine const g(u"chat");
    XMLGenerateurOuvrageImpl::MotHomographePourLien v(langue, nbk::ChaineN(u"fr"), 1, 1, g, g, g, g, UniChaine(),
                                                      UniChaine(), UniChaine(u"n."), UniChaine(u"nom"), false, 0, {},
                                                      false, UniChaine(), UniChaine(), false);
    // Empty by default, which suits the tests that render without following links. The script
    // tests pass a real fragment, because a page without one sends no request.
    v.MetsFragmentEncoday(UniChaine(fragment));
    return v;
}

// Builds generators from test data against a mocked context. Google Test creates a new fixture for
// each test, so a filtering level, locale or platform set in one does not reach the next; within a
// test, the settings last from one table row to the next until they are replaced.
class ArticleHistorique : public ::testing::Test {
protected:
    // Each literal of remarque becomes one text of the remark, in order; an empty list gives a
    // remark without text. The generator is given the fixture's own context, and tests hold it in
    // a local pointer, so it is gone before that context is destroyed.
    std::unique_ptr<H> Article(InfoMotHistorique info, nbk::ListeC<GroupeEtymologique> groupes,
                               std::initializer_list<char16_t const *> remarque = {}, bool censurable = false,
                               eLangue langue = eLangue::Francais)
    {
        Remarque r;
        for (auto const *ligne : remarque)
            r.textes.Ajoute(nbk::ChaineN(ligne));
        return std::make_unique<H>(contexte, Vedette(langue), H::VerificationMot(), std::move(info),
                                   ListeInfoEtymologieUtilisateur(), groupes, std::move(r), censurable);
    }

    // NiceMock keeps calls without an expectation quiet, so each test sets just the answers it
    // depends on.
    NiceMock<fixture::ContextePersoFake> contexte;
};

// With neither history nor family the article still yields a titled page with an empty historique
// element. The optional sections must be absent altogether, not present and empty, hence the
// searches for their opening tags.
TEST_F(ArticleHistorique, WordWithoutHistory)
{
    auto g = Article({}, {});
    EXPECT_EQ(g->DonneNb(), 0);
    EXPECT_FALSE(g->AContenuSansCensure());
    std::string const x = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
    EXPECT_NE(x.find("Aucun historique répertorié"), std::string::npos) << x;
    EXPECT_NE(x.find("<historique></historique>\n"), std::string::npos);
    EXPECT_EQ(x.find("<evolution>"), std::string::npos);
    EXPECT_EQ(x.find("<freres_etymologiques>"), std::string::npos);
    EXPECT_EQ(x.find("<remarque_etymologique>"), std::string::npos);
    // Asked for by type alone, the bubble gives empty text here, as does a content type that
    // belongs to another article. Tests that want a bubble go through GenereXMLContenuConnexe,
    // with an index.
    EXPECT_TRUE(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueInfoEtymon).EstVide());
    EXPECT_TRUE(g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes).EstVide());
    EXPECT_EQ(U8(g->IdentifiantOuvrage()), "historique");
}

// Renders the same generator twice. The complete article holds remark, family and evolution; the
// etymology notice keeps the remark and drops the other two.
TEST_F(ArticleHistorique, CompleteHistoryAndNotice)
{
    auto g = Article(HistoireChat(), FamilleChat(), {u"Du latin & du grec.", u"Second."});
    EXPECT_EQ(g->DonneNb(), 1);
    EXPECT_EQ(g->DonneNbHistorique(), 1);
    std::string const x = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
    EXPECT_TRUE(fixture::AttendsBienForme(U(x.c_str()))) << x;
    // The remark is plain text, so its "&" comes out escaped, and each text gets a paragraph of
    // its own. An etymon's meaning is treated otherwise: its <i> reaches the bubble as markup.
    EXPECT_NE(x.find("<remarque_etymologique><paragraphe est_abregay=\"0\">Du latin &amp; du grec.</paragraphe>\n"
                     "<paragraphe est_abregay=\"0\">Second.</paragraphe>\n</remarque_etymologique>\n"),
              std::string::npos);
    EXPECT_NE(x.find("<freres_etymologiques><groupe_etymologique"), std::string::npos);
    EXPECT_NE(x.find("<evolution><periode debut=\"xii\""), std::string::npos);
    // find answers npos, the largest size_t, for missing text, so a missing evolution would pass
    // the second order check. The presence checks above rule that out.
    EXPECT_LT(x.find("<remarque_etymologique>"), x.find("<freres_etymologiques>"));
    EXPECT_LT(x.find("<freres_etymologiques>"), x.find("<evolution>"));

    std::string const n = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueEtymologie));
    EXPECT_TRUE(fixture::AttendsBienForme(U(n.c_str())));
    EXPECT_NE(n.find("<remarque_etymologique>"), std::string::npos);
    EXPECT_EQ(n.find("<freres_etymologiques>"), std::string::npos);
    EXPECT_EQ(n.find("<evolution>"), std::string::npos);
}

// The word is censorable in both rows; the filtering level alone decides. At level 1 the complete
// article loses its historique element and takes the restricted title, at level 0 neither happens.
TEST_F(ArticleHistorique, CensoredWordAtFilteringLevelOne)
{
    struct Cas {
        char const *nom;
        int niveau;
        bool censure;
    } const kCas[] = {{"niveauUn", 1, true}, {"niveauZero", 0, false}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A later ON_CALL takes precedence over an earlier one, so each row replaces the level of
        // the row before. It is set before the generator is built, so it holds for construction as
        // well as rendering.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage(c.niveau)));
        auto g = Article(HistoireChat(), FamilleChat(), {}, true);
        std::string const x = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
        // Compares two truth values: with censure true the tag must be missing, with censure false
        // it must be there. One line thus checks both rows.
        EXPECT_EQ(x.find("<historique>") == std::string::npos, c.censure);
        // The character before the colon is a no-break space; an ordinary space in the literal
        // would never match.
        EXPECT_EQ(x.find("Historique\u00A0: accès contrôlé") != std::string::npos, c.censure);
        // the notice has no censorship
        std::string const n = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueEtymologie));
        EXPECT_NE(n.find("<historique>"), std::string::npos);
    }
}

// The titles and the separators come from the engine's catalogue in the
// headword's language: the American and the Canadian catalogues translate every
// one of them, and the French one gives each back unchanged (an entry missing
// from a catalogue, or filed under another context, would leave the French text).
TEST_F(ArticleHistorique, TitlesAndSeparatorsInTheHeadwordsLanguage)
{
    // histoire and censure choose the article to build, type the content to ask of it, and the
    // last two fields the title expected. "{1}" belongs to the expected title: the header
    // attribute keeps the placeholder as it stands.
    struct Cas {
        char const *nom;
        bool histoire;
        bool censure;
        XMLGenerateurGenerique::eTypeContenu type;
        char const *francais;
        char const *anglais;
    } const kCas[] = {
        {"aucunHistorique", false, false, XMLGenerateurGenerique::tcHistoriqueComplet, "Aucun historique répertorié",
         "No history found"},
        {"historique", true, false, XMLGenerateurGenerique::tcHistoriqueComplet, "Historique de {1}",
         "History of {1}"},
        {"censure", true, true, XMLGenerateurGenerique::tcHistoriqueComplet, "Historique\u00A0: accès contrôlé",
         "History: restricted access"},
        {"aucuneRemarque", false, false, XMLGenerateurGenerique::tcHistoriqueEtymologie,
         "Aucune remarque étymologique", "No etymological note"},
        {"remarque", true, false, XMLGenerateurGenerique::tcHistoriqueEtymologie, "Remarque étymologique de {1}",
         "Etymological note on {1}"},
    };
    // Done before any article is built, because the titles and separators below are looked up in
    // the engine's catalogues.
    InitLocaleLibparlance(*contexte.localisationPartagee);
    // The level stays at 1 for the whole test, so the censurable flag of each row is what brings
    // out the restricted title; only the "censure" row sets it.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage(1)));
    struct Langue {
        char const *nom;
        eLangue langue;
        DLocale::eLocalesDisponibles locale;
    } const kLangues[] = {{"francais", eLangue::Francais, DLocale::kFrancaisCanada},
                          {"americain", eLangue::Anglais, DLocale::kAnglaisEtatsUnis},
                          {"canadien", eLangue::Anglais, DLocale::kAnglaisCanada}};
    // The headword's language and the context's locale change together. The two English locales
    // share one column of expected titles, so a catalogue that lacks an entry fails under its own
    // name in the trace.
    for (Langue const &l : kLangues) {
        SCOPED_TRACE(l.nom);
        contexte.locale = DLocale(l.locale);
        bool const francais = l.langue == eLangue::Francais;
        for (Cas const &c : kCas) {
            SCOPED_TRACE(c.nom);
            auto g = c.histoire ? Article(HistoireChat(), FamilleChat(), {}, c.censure, l.langue)
                                : Article({}, {}, {}, c.censure, l.langue);
            fixture::DocumentRendu const doc(g->DonneXMLPartiel(c.type));
            ASSERT_TRUE(doc.EstBienForme());
            EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), francais ? c.francais : c.anglais);
        }
        // Coordination 1 reads "OU" or "OR", and 2 reads "ET" or "AND". The etymon is passed as an
        // argument, so a generator without any content is enough to ask.
        Parrain ou;
        ou.typeCoordination = 1;
        Parrain et;
        et.typeCoordination = 2;
        auto g = Article({}, {}, {}, false, l.langue);
        EXPECT_EQ(U8(g->RetourneTypeSeparationParrain(ou)), francais ? "OU" : "OR");
        EXPECT_EQ(U8(g->RetourneTypeSeparationParrain(et)), francais ? "ET" : "AND");
    }
}

// A generator whose words can be looked at.
class HistoriqueOuvert : public H {
public:
    using H::H;
    using H::groupesEtymologiques;

    // Every word reachable from the groups, each once.
    std::set<EtymologieMot const *> Mots() const
    {
        // Walks the family with an explicit stack. The set is both the result and the guard
        // against revisiting, which ends the walk although parent and child point at each other.
        // For the test family: "chat" goes in, then "chaton", whose parent "chat" is already
        // known, so two words come back.
        std::set<EtymologieMot const *> vus;
        std::vector<EtymologieMot const *> pile;
        for (auto const &g : groupesEtymologiques)
            for (auto const &s : g.sousGroupes)
                for (auto const &m : s.mots)
                    pile.push_back(m.get());
        while (!pile.empty()) {
            EtymologieMot const *m = pile.back();
            pile.pop_back();
            // Null comes from a word without parent, whose lock() is empty; insert answers false
            // for a word already seen. Both are dropped before anything is dereferenced.
            if (!m || !vus.insert(m).second)
                continue;
            for (auto const &d : m->descendants)
                pile.push_back(d.get());
            // The pointer from lock() lives only to the end of this statement. The raw pointer
            // stays valid because the family's owning links keep the word alive, so the groups
            // must not change during the walk.
            pile.push_back(m->parent.lock().get());
        }
        return vus;
    }
};

// Asks for the bubble with the two content parameters that the page script sends, the index as
// text.
std::string Bulle(H &g, char const *index)
{
    return U8(g.GenereXMLContenuConnexe(nullptr, {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", index}},
                                        false));
}

// Checks a copy in three ways: it writes the same text, its words are other objects, and neither
// changes to the original nor its destruction reach it.
TEST_F(ArticleHistorique, CopyWritesTheSameArticleAndStandsApart)
{
    // Built directly because Article() makes a plain generator, which does not expose its groups.
    // The pointer lets the test destroy the original halfway through.
    auto original = std::make_unique<HistoriqueOuvert>(contexte, Vedette(), H::VerificationMot(), HistoireChat(),
                                                       ListeInfoEtymologieUtilisateur(), FamilleChat(), Remarque(),
                                                       false);
    // These three texts are taken before the copy is made and serve as the reference to the end,
    // after the original has been altered and released.
    std::string const complet = U8(original->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
    std::string const notice = U8(original->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueEtymologie));
    std::string const bulle = Bulle(*original, "0");
    // Makes sure the reference texts hold the family and the etymon; otherwise two equally empty
    // pages would pass the comparisons below.
    ASSERT_NE(complet.find("chaton"), std::string::npos);
    ASSERT_NE(bulle.find("cattus"), std::string::npos);

    HistoriqueOuvert copie(*original);
    EXPECT_EQ(U8(copie.DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet)), complet);
    EXPECT_EQ(U8(copie.DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueEtymologie)), notice);
    EXPECT_EQ(Bulle(copie, "0"), bulle);

    // The copy has words of its own, linked among themselves.
    std::set<EtymologieMot const *> const mots = copie.Mots();
    // Compares addresses, not contents. Equal text alone would also be obtained by two generators
    // sharing the same words.
    std::set<EtymologieMot const *> const autres = original->Mots();
    ASSERT_EQ(mots.size(), 2u);
    ASSERT_EQ(autres.size(), 2u);
    for (EtymologieMot const *m : mots) {
        EXPECT_EQ(autres.count(m), 0u);
        // Only "chaton" has a parent. That link must lead to the copy's own "chat": one still
        // aimed at the original would render well now and turn empty once the original is gone.
        if (auto const parent = m->parent.lock()) {
            EXPECT_EQ(mots.count(parent.get()), 1u);
        }
    }

    // Changing one leaves the other as it was.
    copie.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
    // The slide-show variant, set on the copy alone, removes the family from its page; the
    // original still shows it.
    EXPECT_EQ(U8(copie.DonneHTML()).find("<freres_etymologiques>"), std::string::npos);
    EXPECT_NE(U8(original->DonneHTML()).find("<freres_etymologiques>"), std::string::npos);
    original->PreteXML() = UniChaine(u"<autre/>");
    // This first word is "chat". If the copy shared it, the new form "chien" would appear in the
    // comparisons that follow.
    original->groupesEtymologiques.Premier().sousGroupes.Premier().mots.Premier()->forme = nbk::ChaineN(u"chien");

    // Nor does its end: the copy outlives the original.
    original.reset();
    // The original is gone by now, so this rendering has just the copy's own words and links to
    // draw on.
    EXPECT_EQ(U8(copie.DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet)), complet);
    EXPECT_EQ(Bulle(copie, "0"), bulle);
    // The form is viewed as UTF-16, then converted for the comparison; it must still be "chat",
    // not the "chien" written into the original.
    EXPECT_EQ(U8(UniChaine(std::u16string_view(
                  copie.groupesEtymologiques.Premier().sousGroupes.Premier().mots.Premier()->forme.Prete()))),
              "chat");
}

TEST_F(ArticleHistorique, AssignmentReplacesTheWholeArticle)
{
    // The generator assigned to held a looping family: its words are released
    // (the leak check sees any left) and the new article is written whole.
    auto chat = Mot(1, u"chat");
    // Owning links run from "chat" to a, from a to b and from b back to a. Reference counts alone
    // would never free a and b, so this is a harder case for release than an ordinary family tree.
    auto a = Mot(2, u"a");
    auto b = Mot(3, u"b");
    chat->descendants.Ajoute(a);
    a->descendants.Ajoute(b);
    b->descendants.Ajoute(a);
    SousGroupeEtymologique s;
    s.parrains.Ajoute(Etymon(u"felis", u"chat"));
    s.mots.Ajoute(chat);
    GroupeEtymologique groupe;
    groupe.sousGroupes.Ajoute(s);
    nbk::ListeC<GroupeEtymologique> boucle;
    boucle.Ajoute(groupe);
    auto cible = Article({}, boucle, {u"Ancienne remarque."});
    // Cuts the loop between the test's own words so that the local pointers can free them. It has
    // to come after the generator is built, which otherwise would be given a family without a
    // loop.
    b->descendants.Vide();

    auto source = Article(HistoireChat(), FamilleChat(), {u"Nouvelle remarque."});
    // Taken before the assignments, as the text that the target must give afterwards.
    std::string const complet = U8(source->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
    *cible = *source;
    *cible = *cible;
    // By now the target has also been assigned to itself, which must leave it whole. The source is
    // released before the target is rendered, so the target has to stand on its own data.
    source.reset();
    std::string const x = U8(cible->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
    EXPECT_EQ(x, complet);
    EXPECT_EQ(x.find("Ancienne"), std::string::npos);
    EXPECT_EQ(x.find("felis"), std::string::npos);
    // The bubble for index 0 follows the new family too: it gives "cattus", where the replaced
    // family had "felis".
    EXPECT_NE(Bulle(*cible, "0").find("cattus"), std::string::npos);
}

TEST_F(ArticleHistorique, EtymonBubbleThroughLinkParameters)
{
    auto g = Article(HistoireChat(), FamilleChat());
    // Builds the parameters from literal pairs and answers the bubble as UTF-8, so each row below
    // can leave out or spoil one parameter.
    auto bulle = [&g](std::initializer_list<std::pair<char const *, char const *>> parametres) {
        ParametresLien p;
        for (auto const &[cle, valeur] : parametres)
            p[cle] = valeur;
        return U8(g->GenereXMLContenuConnexe(nullptr, p, false));
    };
    std::string const x = bulle({{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", "0"}});
    // The whole frame is matched, line break included, and the meaning keeps its <i> as markup.
    EXPECT_NE(x.find("<etymon_bulle><contenu_etymon_bulle>cattus</contenu_etymon_bulle><etymon_bulle_def>\n"
                     "<i>chat</i></etymon_bulle_def></etymon_bulle>"),
              std::string::npos)
        << x;
    EXPECT_TRUE(fixture::AttendsBienForme(U(x.c_str())));

    // Counted after the successful lookup above and before the rows below; the last check compares
    // with it, so a row that added a meaning would fail.
    std::size_t const sens = g->DonneSignificationsEtymons().size();
    // cadre tells whether an answer is expected at all. A missing or different content type, or no
    // index, gives empty text; an index that is present but unusable gives a non-empty frame
    // without the etymon_bulle element.
    struct Cas {
        char const *nom;
        std::initializer_list<std::pair<char const *, char const *>> parametres;
        bool cadre;
    } const kCas[] = {
        {"sansType", {{"indexEtymon", "0"}}, false},
        {"autreType", {{"typeContenu", "historiqueComplet"}, {"indexEtymon", "0"}}, false},
        {"sansIndex", {{"typeContenu", "historiqueInfoEtymon"}}, false},
        // an index that names no etymon: an empty frame, nothing thrown
        {"horsBorne", {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", "7"}}, true},
        {"negatif", {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", "-1"}}, true},
        {"nonNumerique", {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", "1x"}}, true},
        {"enorme", {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", "99999999999999"}}, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::string r;
        // r is declared outside the macro so that the checks after it can read it. If the call
        // threw, r would stay empty and the test would go on to the next row.
        EXPECT_NO_THROW(r = bulle(c.parametres));
        EXPECT_EQ(r.find("<etymon_bulle>"), std::string::npos);
        EXPECT_EQ(!r.empty(), c.cadre) << r;
    }
    // looking a meaning up records nothing
    EXPECT_EQ(g->DonneSignificationsEtymons().size(), sens);
}

// Takes each content type from generator to HTML. The sheet receives the type the XML was made
// for, and both pages must be well formed and show the remark.
TEST_F(ArticleHistorique, PagesThroughOurSheet)
{
    auto g = Article(HistoireChat(), FamilleChat(), {u"Une remarque."});
    for (auto type : {XMLGenerateurGenerique::tcHistoriqueComplet, XMLGenerateurGenerique::tcHistoriqueEtymologie}) {
        SCOPED_TRACE(int(type));
        UniChaine const xml = g->DonneXMLComplet(type, OptionsXSL());
        UniChaine const html = fixture::RendsHTML(type, xml);
        fixture::DocumentRendu const doc(html);
        // A failure prints the first 400 characters at most; substr accepts a shorter page.
        ASSERT_TRUE(doc.EstBienForme()) << U8(html).substr(0, 400);
        std::string const h = U8(html);
        EXPECT_NE(h.find("Une remarque."), std::string::npos);
        // Family and citation are looked for in the complete article only, since the notice leaves
        // them out.
        if (type == XMLGenerateurGenerique::tcHistoriqueComplet) {
            EXPECT_NE(h.find("cattus"), std::string::npos);
            EXPECT_NE(h.find("chaton"), std::string::npos);
            EXPECT_NE(h.find("chaz"), std::string::npos);
        }
    }
}

TEST_F(ArticleHistorique, DisplayOptionsOfEachPlatform)
{
    // presents and absents are pieces of text sought anywhere in the page. The Linux row has
    // nothing to find, only things that must be missing, so the check for "historique" after the
    // loop over platforms' setup keeps an empty page from passing.
    struct Cas {
        char const *nom;
        int plateforme;
        std::vector<char const *> presents;
        std::vector<char const *> absents;
    } const kCas[] = {
        {"iphone", 2, {"pourDegrades", "ajustementsContenu"}, {"font-family"}},
        {"linux", 5, {}, {"pourDegrades", "font-family"}},
        {"mac", 0, {"font-family"}, {"pourDegrades"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The qualified name calls the PrefsLing function itself, without virtual dispatch. It
        // comes before the generator is built, and a new generator is made for each platform.
        contexte.prefs.PrefsLing::MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        auto g = Article(HistoireChat(), FamilleChat());
        std::string const x = U8(g->DonneHTML());
        EXPECT_TRUE(fixture::AttendsBienForme(U(x.c_str())));
        EXPECT_NE(x.find("historique"), std::string::npos);
        for (char const *p : c.presents)
            EXPECT_NE(x.find(p), std::string::npos) << p;
        for (char const *a : c.absents)
            EXPECT_EQ(x.find(a), std::string::npos) << a;
    }
    // the slide-show variant gives the notice
    auto g = Article(HistoireChat(), FamilleChat());
    // With this variant DonneHTML gives the notice: the historique element is there, the family is
    // not. The platform is still that of the last row.
    g->MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
    std::string const n = U8(g->DonneHTML());
    EXPECT_EQ(n.find("<freres_etymologiques>"), std::string::npos);
    EXPECT_NE(n.find("<historique>"), std::string::npos);
}

TEST_F(ArticleHistorique, EtymonBubbleLinkRoundTrip)
{
    // The etymon's index as the page carries it, back through the link to the
    // bubble's page.
    auto g = Article(HistoireChat(), FamilleChat());
    std::string const famille = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet));
    // Takes the first id attribute of the page, written with spaces around the equals sign. The
    // searched text is 6 characters long, so the value starts at a + 6 and runs to the next quote:
    // for id = "0", the quote is at a + 7 and the length is 1.
    std::size_t const a = famille.find("id = \"");
    ASSERT_NE(a, std::string::npos);
    std::string const index = famille.substr(a + 6, famille.find('"', a + 6) - a - 6);
    ParametresLien p{{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", index}};
    UniChaine xml = g->GenereXMLContenuConnexe(nullptr, p, false);
    // Adds the sheet's options to the bubble's XML in place, which is why xml is not const; it
    // must happen before the sheet is applied.
    XMLGenerateurGenerique::AjouteOptionsXSL(xml, XMLGenerateurGenerique::tcHistoriqueInfoEtymon, OptionsXSL());
    UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcHistoriqueInfoEtymon, xml);
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << U8(html);
    EXPECT_EQ(doc.Valeur("//h:p[@class='contenu_etymon_bulle']"), "cattus");
    // The XML puts a line break before the meaning, so the test looks for the word inside the
    // value and does not ask for equality.
    EXPECT_NE(doc.Valeur("//h:p[@class='etymon_bulle_def']").find("chat"), std::string::npos);
}

// The page's script: a click on an etymon asks, through a link naming the page's
// word, for the etymon's bubble; the generator answers the link's parameters,
// our sheet renders the answer, and the page's bubble shows it.
TEST_F(ArticleHistorique, PageScriptOpensTheEtymonBubble)
{
    // Comes before any script page is built: Qt's script engine needs an application object.
    fixture::AssureApplicationScriptsPage();
    // The fragment holds "%", "&" and "=", which have a meaning of their own in a query string. It
    // travels inside a parameter that is itself a query string, so a missing layer of encoding
    // would cut or change it. Article() has no argument for a fragment, hence the direct
    // construction.
    auto g = std::make_unique<H>(contexte, Vedette(eLangue::Francais, u"chat%C3%A9&n=1"), H::VerificationMot(), HistoireChat(),
                                 ListeInfoEtymologieUtilisateur(), FamilleChat(), Remarque(), false);
    ASSERT_FALSE(g->PreteVedetteLien().FragmentEncoday().EstVide());
    UniChaine const page = fixture::RendsHTML(XMLGenerateurGenerique::tcHistoriqueComplet,
                                              g->DonneXMLComplet(XMLGenerateurGenerique::tcHistoriqueComplet, {}));
    fixture::DocumentRendu const doc(page);
    ASSERT_TRUE(doc.EstBienForme()) << U8(page);
    // The list is compared whole, so both the number of scripts in the head and their order count.
    EXPECT_EQ(doc.Valeurs("//h:head/h:script/@src"),
              (std::vector<std::string>{"dicos_quorvel.js", "quorvel_afficheur.js", "quorvel_ouvrage.js", "historique.js"}));
    EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);

    std::string const dossier = fixture::EnUTF8Rendu(fixture::DossierAffichageStage());
    fixture::ScriptsPage script(U8(page));
    ASSERT_TRUE(script.EstPret()) << script.Erreur();
    ASSERT_TRUE(script.Charge(dossier + "/dicos_quorvel.js")) << script.Erreur();
    ASSERT_TRUE(script.Charge(dossier + "/historique.js")) << script.Erreur();

    // The etymon's language stays a link to its guide.
    ASSERT_TRUE(script.Clique("//h:a[@class='langue_etymon']"));
    EXPECT_FALSE(script.DefautEmpeche());
    EXPECT_TRUE(script.Navigations().empty());

    // An etymon's click is the opposite case: the script stops the default action and sends
    // exactly one link.
    ASSERT_TRUE(script.Clique("//h:span[@data-index-etymon]"));
    EXPECT_TRUE(script.DefautEmpeche());
    std::vector<std::string> const liens = script.Navigations();
    ASSERT_EQ(liens.size(), 1u);
    std::string const &lien = liens.front();
    // rfind from position 0 can match only at the start, so this tests the link's prefix.
    ASSERT_EQ(lien.rfind("qorvdico:?", 0), 0u) << lien;
    // The link is decoded in two steps. The outer query gives the action and the request number;
    // parametresGenerateur and parametresContenu are query strings in their turn and are decoded
    // again. The fragment must equal the headword's after both steps.
    ParametresLien parametres = InterpreterQueryString(lien.substr(lien.find('?') + 1), true);
    EXPECT_EQ(parametres["action"], "contenuConnexe");
    EXPECT_EQ(parametres["idRequete"], "1");
    ParametresLien generateur = InterpreterQueryString(parametres["parametresGenerateur"], true);
    EXPECT_EQ(generateur["typeGen"], "genHistorique");
    EXPECT_EQ(generateur["langue"], "fr");
    EXPECT_EQ(generateur["leFragment"], U8(g->PreteVedetteLien().FragmentEncoday()));
    ParametresLien const contenu = InterpreterQueryString(parametres["parametresContenu"], true);
    // Compares the whole map, so an extra parameter would fail as well. The index expected is read
    // from the page itself, not written as a literal.
    EXPECT_EQ(contenu, (ParametresLien{{"typeContenu", "historiqueInfoEtymon"},
                                       {"indexEtymon", doc.Valeur("//h:span[@data-index-etymon]/@data-index-etymon")}}));

    UniChaine xml = g->GenereXMLContenuConnexe(nullptr, contenu, false);
    XMLGenerateurGenerique::AjouteOptionsXSL(xml, XMLGenerateurGenerique::tcHistoriqueInfoEtymon, OptionsXSL());
    UniChaine const bulle = fixture::RendsHTML(XMLGenerateurGenerique::tcHistoriqueInfoEtymon, xml);
    QJsonObject reponse;
    // The same request number as in the link, where it was read as the text "1"; here it goes back
    // as a JSON number.
    reponse.insert(QStringLiteral("idRequete"), 1);
    reponse.insert(QStringLiteral("html"), QString::fromStdU16String(bulle.Texte()));
    QString const json = QString::fromUtf8(QJsonDocument(reponse).toJson(QJsonDocument::Compact));
    // Hands the answer to the page's own function as one JSON string, and requires it to return
    // true.
    ASSERT_TRUE(script.Evalue(QStringLiteral("QuorvelPage.recoisContenu")).call({QJSValue(json)}).toBool());
    fixture::DocumentRendu const montre(script.InnerHTML("//h:div[@id='bulleMarque']"));
    ASSERT_TRUE(montre.EstBienForme());
    EXPECT_EQ(montre.Valeur("//h:p[@class='contenu_etymon_bulle']"), "cattus");
    // The class attribute is compared whole, so a second class left on the bubble would fail.
    EXPECT_EQ(script.Classes("//h:div[@id='bulleMarque']"), "bulle");
}

// What the page holds is all the script sends: an etymon or a page context that
// is not what our sheet writes sends nothing.
TEST_F(ArticleHistorique, PageScriptSendsNothingForWhatTheSheetDoesNotWrite)
{
    fixture::AssureApplicationScriptsPage();
    auto g = std::make_unique<H>(contexte, Vedette(eLangue::Francais, u"chat%C3%A9&n=1"), H::VerificationMot(), HistoireChat(),
                                 ListeInfoEtymologieUtilisateur(), FamilleChat(), Remarque(), false);
    std::string const page = U8(fixture::RendsHTML(
        XMLGenerateurGenerique::tcHistoriqueComplet, g->DonneXMLComplet(XMLGenerateurGenerique::tcHistoriqueComplet, {})));
    std::string const dossier = fixture::EnUTF8Rendu(fixture::DossierAffichageStage());
    // Each preparation spoils one thing the click depends on: the etymon's index, or the page
    // context's language, fragment or presence. The ten-digit index 1234567890 would still fit a
    // signed 32-bit integer, yet it must send nothing either.
    struct Cas {
        char const *nom;
        char const *preparation;
    } const kCas[] = {
        {"indexVide", "document.getElementsByClassName('texte_etymon')[0].setAttribute('data-index-etymon', '')"},
        {"indexNegatif", "document.getElementsByClassName('texte_etymon')[0].setAttribute('data-index-etymon', '-1')"},
        {"indexTexte", "document.getElementsByClassName('texte_etymon')[0].setAttribute('data-index-etymon', '1&x=2')"},
        {"indexDixChiffres",
         "document.getElementsByClassName('texte_etymon')[0].setAttribute('data-index-etymon', '1234567890')"},
        {"langueLongue", "document.getElementById('contexteHistorique').setAttribute('data-langue', 'fra')"},
        {"langueAvecEsperluette", "document.getElementById('contexteHistorique').setAttribute('data-langue', 'f&')"},
        {"sansFragment", "document.getElementById('contexteHistorique').setAttribute('data-fragment', '')"},
        {"sansContexte", "document.getElementById('contexteHistorique').setAttribute('id', 'autre')"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A new page for each row, from the text rendered once above, so that one row's change
        // does not remain for the next.
        fixture::ScriptsPage script(page);
        ASSERT_TRUE(script.EstPret()) << script.Erreur();
        ASSERT_TRUE(script.Charge(dossier + "/dicos_quorvel.js")) << script.Erreur();
        ASSERT_TRUE(script.Charge(dossier + "/historique.js")) << script.Erreur();
        // Runs after the scripts are loaded and before the click, so the click has to meet the
        // altered page.
        script.Evalue(QString::fromUtf8(c.preparation));
        ASSERT_TRUE(script.Clique("//h:span[@class='texte_etymon']"));
        // A refused click keeps its default action, unlike the accepted one in the test above.
        EXPECT_FALSE(script.DefautEmpeche());
        // Google Test evaluates the streamed part only when the check fails, that is when the list
        // is not empty, so front() has an element to give.
        EXPECT_TRUE(script.Navigations().empty()) << script.Navigations().front();
    }
}

}  // namespace
