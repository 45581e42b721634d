// The contexts of guide search results and the highlighted articles, over an index
// and an archive made from articles of the test's own, and over our default guides.

#include "libparlance/results/RechercheGuidesPropositions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/results/ContexteRechercheGuides_p.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libcorekit/settings/DLocale.h"
#include "tools/guides/EcrivainIndexGuides.h"

namespace {

// Runs the guides writer and gives its exit status. A plain fork: QProcess
// starts its child with a raw clone that ThreadSanitizer does not follow,
// after which it no longer sees this thread's locks and reports every later
// hand-over to the engine's thread pool as a race.
int LanceEcrivainGuides(std::string const &source, std::string const &cible)
{
    // No search through PATH is made by execl, so the macro has to give the path of the executable
    // itself.
    char const *programme = QUORVEL_ECRIS_GUIDES;
    pid_t const pid = fork();
    if (pid == 0) {
        // Only a failed execl returns, so the next line runs just when the program could not be
        // started. The end marker is cast because a variadic call must receive it as a char
        // pointer.
        execl(programme, programme, source.c_str(), cible.c_str(), static_cast<char *>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the test process, which exit
        // would run and flush a second time. Any value but 0 makes the caller's expectation fail.
        _exit(127);
    }
    if (pid < 0)
        return -1;
    int statut = 0;
    if (waitpid(pid, &statut, 0) != pid)
        return -1;
    // A child ended by a signal has no exit status. The -1 cannot be taken for one, since statuses
    // run from 0 to 255.
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

using Resultat = RechercheGuidesPropositions::Resultat;
using InfoPourForme = RechercheGuidesPropositions::InfoPourForme;

std::string U8(UniChaine const &s)
{
    return to_string(s);
}

// Leaves body and html open, so each article text has to close both itself. The title goes in
// twice, as the head's title and as the h1, and without escaping.
std::string Entete(std::string const &titre)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" "
           "xml:lang=\"fr\">\n<head>\n<title>" +
           titre + "</title>\n</head>\n<body>\n<h1>" + titre + "</h1>\n";
}

// The test's articles: names of their own, since the archive stays mounted for the
// process and the first mounted archive answers for a name.
std::map<std::string, std::string> const kArticles = {
    {"essai_contexte_signes",
     Entete("Les signes") + "<p>Le signe &lt; se lit <i>plus petit que</i>&#160;: 3 &lt; 5.</p>\n"
                            "<h2>Autres signes</h2>\n<p>Le signe &amp; est une esperluette.</p>\n</body>\n</html>\n"},
    {"essai_contexte_liens",
     Entete("Les liens") + "<p>Voir <a href=\"essai_contexte_signes.xml\">les signes</a> pour le signe.</p>\n"
                           "</body>\n</html>\n"},
};

class EmplacementEssai : public EmplacementFichiers {
public:
    // Inside the initialiser's parentheses, dossier is the parameter, which hides the member of
    // the same name.
    explicit EmplacementEssai(UniChemin dossier) : dossier(std::move(dossier)) {}
    UniChemin DonneCheminDeBaseLangue() override { return dossier; }
    UniChemin DonneNomDossierLangue() override { return UniChemin(UniChaine(u"fr")); }

private:
    UniChemin dossier;
};

// The archive and the index of the test's articles, made once for the process.
struct Guides {
    // Member order matters: destruction runs in reverse, so recherche goes before the emplacement
    // it was given as a raw pointer, and both go before the temporary directories are removed.
    QTemporaryDir source;
    QTemporaryDir dossier;
    // Kept so that Occurrences can pick real positions from the same analysis that fed the index,
    // rather than offsets written by hand.
    std::vector<guides::ArticleIndexe> analyses;
    std::unique_ptr<EmplacementEssai> emplacement;
    std::unique_ptr<RechercheGuidesPropositions> recherche;

    // Each text takes two ways: as a file on disk, which the external writer packs into the
    // archive, and through the analysis in this process, which gives the index. Both come from
    // kArticles, so the positions in the index fit the archived text.
    Guides()
    {
        QDir(source.path()).mkpath(QStringLiteral("Guides/FR"));
        guides::EcrivainIndexGuides ecrivain;
        for (auto const &[nom, texte] : kArticles) {
            // The file is flushed and closed at the end of each turn, so all the articles are
            // whole on disk before the child process reads them.
            QFile f(QDir(source.path()).filePath(QString::fromStdString("Guides/FR/" + nom + ".xml")));
            // A constructor cannot use the ASSERT macros, which return from the function; a
            // failure here is recorded and the setup goes on.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texte.data(), static_cast<qint64>(texte.size()));
            analyses.push_back(guides::AnalyseArticleGuide(UniChaine(nom, UniChaine::kCodageUTF8), texte));
            ecrivain.Ajoute(analyses.back());
        }
        EXPECT_EQ(LanceEcrivainGuides(source.path().toStdString(), dossier.filePath(QStringLiteral("Guides.psi")).toStdString()),
                  0);
        UniChemin const base(UniChaine(dossier.path()));
        ArborescenceGuide::MonteRepertoireArticles(base);
        std::vector<unsigned char> const octets = ecrivain.Ecris();
        std::string const index = dossier.filePath(QStringLiteral("IndexPermute.plist")).toStdString();
        // The stream is a temporary, destroyed at the end of this statement. The index is
        // therefore written out and closed before its path is given to the search object below.
        std::ofstream(index, std::ios::binary).write(reinterpret_cast<char const *>(octets.data()),
                                                     static_cast<std::streamsize>(octets.size()));
        emplacement = std::make_unique<EmplacementEssai>(base);
        recherche = std::make_unique<RechercheGuidesPropositions>(eLangue::Francais, emplacement.get(),
                                                                  UniChemin(UniChaine(index, UniChaine::kCodageUTF8)));
    }

    // Turns a file name into the article number used by the index. An unknown name records a
    // failure and gives 0, so the calling test goes on with the first article.
    unsigned Index(std::string const &nom) const
    {
        for (unsigned i = 0; i < recherche->DonneNbArticles(); ++i)
            if (U8(recherche->PreteInfoPourNoArticle(i).nomFichier) == nom)
                return i;
        ADD_FAILURE() << nom;
        return 0;
    }

    // The indexed occurrences of a form in an article, of the given kind.
    RechercheGuidesPropositions::EnsembleFormes Occurrences(std::string const &nom, std::u16string const &forme,
                                                           int32_t typeForme = 1) const
    {
        RechercheGuidesPropositions::EnsembleFormes formes;
        for (guides::ArticleIndexe const &a : analyses) {
            if (U8(a.info.nomFichier) != nom)
                continue;
            // The form is compared whole: u"signe" takes the two paragraph occurrences of
            // essai_contexte_signes but not the "signes" of its headings. The tests use kind 1 for
            // words of the text and kind 2 for words of the title.
            for (auto const &[f, o] : a.occurrences)
                if (f.Texte() == forme && o.typeForme == typeForme)
                    formes.Insere(o);
        }
        EXPECT_FALSE(formes.EstVide()) << nom;
        return formes;
    }

    std::shared_ptr<Resultat> Cree(std::string const &nom, RechercheGuidesPropositions::EnsembleFormes formes) const
    {
        auto r = std::make_shared<Resultat>(recherche.get());
        r->noArticle = Index(nom);
        // Copied first, then moved on the next line; in the other order this member would be
        // filled from a moved-from set.
        r->formesRetenues = formes;
        r->toutesFormes.formes = std::move(formes);
        return r;
    }
};

Guides &LesGuides()
{
    // Built by the first test that asks for it, so a failed expectation of the constructor is
    // reported in that test alone.
    static Guides guides;
    return guides;
}

class ContexteResultat : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a search
    // without data.
    void SetUp() override { ASSERT_TRUE(LesGuides().recherche->PossedeDonnees()); }
    testing::NiceMock<fixture::ContextePersoFake> perso;
};

TEST_F(ContexteResultat, ResultatVide)
{
    Resultat r(LesGuides().recherche.get());
    r.vide = true;
    EXPECT_EQ(U8(r.Contexte(perso)), "Aucun résultat trouvé");
    auto const &morceaux = r.MorceauxContexte(perso);
    ASSERT_EQ(morceaux.size(), 1u);
    // The message sits in apres, whereas an article's preview comes in avant, as
    // ApercuSansOccurrenceDuTexte checks.
    EXPECT_EQ(U8(morceaux.Premier().apres), "Aucun résultat trouvé");
    EXPECT_TRUE(morceaux.Premier().avant.EstVide() && morceaux.Premier().surligne.EstVide());
    EXPECT_FALSE(morceaux.Premier().joint);
}

// The article's "&lt;" stays an escaped sign in the context, next to the inline
// tags it keeps; the heading end separates the second piece.
TEST_F(ContexteResultat, OccurrencesDuTexte)
{
    Guides const &g = LesGuides();
    auto r = g.Cree("essai_contexte_signes", g.Occurrences("essai_contexte_signes", u"signe"));
    EXPECT_EQ(U8(r->Contexte(perso)),
              "Le <span class=\"surlignement\">signe</span> &lt; se lit <i>plus petit que</i> : 3 &lt; 5. Autres "
              "signes \u2013 Le <span class=\"surlignement\">signe</span> &amp; est une esperluette. ");
    auto const &morceaux = r->MorceauxContexte(perso);
    ASSERT_EQ(morceaux.size(), 2u);
    EXPECT_EQ(U8(morceaux.Premier().surligne), "signe");
    // The expected context above keeps all the text between the two highlights, with no cut; joint
    // is how the first piece reports it.
    EXPECT_TRUE(morceaux.Premier().joint);
    EXPECT_FALSE(r->aTitreOuArborescence);
    // Built once: a later change of the result does not show.
    r->vide = true;
    EXPECT_NE(U8(r->Contexte(perso)), "Aucun résultat trouvé");
}

// A result with title occurrences only shows the article's preview, as text.
TEST_F(ContexteResultat, ApercuSansOccurrenceDuTexte)
{
    Guides const &g = LesGuides();
    auto r = g.Cree("essai_contexte_signes", g.Occurrences("essai_contexte_signes", u"signes", 2));
    std::string const apercu = U8(g.recherche->PreteInfoPourNoArticle(r->noArticle).apercu);
    // With an empty preview the next two expectations could hold without showing anything.
    ASSERT_FALSE(apercu.empty());
    EXPECT_EQ(r->Contexte(perso), extraitsguides::EncodeTexteHTML(g.recherche->PreteInfoPourNoArticle(r->noArticle).apercu));
    EXPECT_EQ(U8(r->Contexte(perso)).find('<'), std::string::npos);
    EXPECT_TRUE(r->aTitreOuArborescence);
    ASSERT_EQ(r->MorceauxContexte(perso).size(), 1u);
    EXPECT_EQ(r->MorceauxContexte(perso).Premier().avant, r->Contexte(perso));
}

TEST_F(ContexteResultat, IndexHorsDesArticles)
{
    Guides const &g = LesGuides();
    Resultat r(g.recherche.get());
    // Article numbers start at 0, so the count is the first one out of range: with two articles, 0
    // and 1 exist and 2 must throw.
    r.noArticle = g.recherche->DonneNbArticles();
    EXPECT_THROW(r.Contexte(perso), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(g.recherche->DonneHTMLSurlignayPourResultat(std::make_shared<Resultat>(r)),
                 nbk::exceptions::IndexHorsBorne);
}

TEST_F(ContexteResultat, ArticleSurligne)
{
    Guides const &g = LesGuides();
    auto r = g.Cree("essai_contexte_liens", g.Occurrences("essai_contexte_liens", u"signes"));
    std::string const html = U8(g.recherche->DonneHTMLSurlignayPourResultat(r));
    // The first highlight lies inside a link: the anchor goes before the link.
    EXPECT_NE(html.find("<p>Voir <a name=\"PremierSurlignement\"></a><a href=\"essai_contexte_signes.xml\">les "
                        "<span class=\"surlignement\">signes</span></a>"),
              std::string::npos)
        << html;
    // First and last position agree only if the anchor occurs once. Two absent results would agree
    // too, but the expectation above has already required the anchor.
    EXPECT_EQ(html.find("PremierSurlignement"), html.rfind("PremierSurlignement"));
    // Unknown product numbers give nothing.
    EXPECT_TRUE(g.recherche->DonneHTMLSurlignayPourResultat(987654, r->toutesFormes.formes).EstVide());
    EXPECT_TRUE(g.recherche->DonneHTMLSurlignayPourResultat(nullptr, UniChaine(u"signe"), 987654).EstVide());
}

// Over every article of our default guides and every text word: contexts hold
// only the inline tags and the highlights, balanced, and highlighting keeps the
// article whole.
TEST(ContexteGuidesParDefaut, ExtraitsBienFormes)
{
    int articles = 0;
    for (QDirIterator it(QStringLiteral(QUORVEL_ARTICLES_GUIDES), {QStringLiteral("*.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QString const chemin = it.next();
        SCOPED_TRACE(chemin.toStdString());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray const octets = f.readAll();
        std::string const texte(octets.constData(), static_cast<std::size_t>(octets.size()));
        guides::ArticleIndexe const a = guides::AnalyseArticleGuide(UniChaine(u"x"), texte);
        extraitsguides::ExtraitArticle const extrait(texte, a.info.debutCorps,
                                                     {a.info.plagesExclues.begin(), a.info.plagesExclues.end()});
        std::vector<extraitsguides::Occurrence> toutes;
        for (auto const &[forme, o] : a.occurrences) {
            toutes.push_back({o.debut, o.fin, o.typeForme});
            // The pointer into toutes is used at once, because the next push_back may move the
            // elements. Each occurrence gets a context of its own here.
            std::vector<extraitsguides::Morceau> morceaux = extrait.Morceaux({&toutes.back(), 1});
            extraitsguides::RaccourcisMorceaux(morceaux);
            std::string contexte = U8(extraitsguides::AssembleContexte(morceaux));
            for (char const *permise : {"<span class=\"surlignement\">", "</span>", "<i>", "</i>", "<em>", "</em>",
                                        "<sup>", "</sup>", "<sub>", "</sub>", "<s>", "</s>"}) {
                // Removes every copy of the permitted tag. Escaped signs such as &lt; stay, so a
                // bracket still left afterwards belongs to some other tag or to one cut in two.
                for (std::size_t p; (p = contexte.find(permise)) != std::string::npos;)
                    contexte.erase(p, std::string(permise).size());
            }
            EXPECT_EQ(contexte.find_first_of("<>"), std::string::npos) << contexte;
            // Occurrences of the other kinds may give a first piece with nothing highlighted, as a
            // title occurrence does when it shows the preview.
            if (o.typeForme == 1) {
                EXPECT_NE(U8(morceaux.at(0).surligne), "");
            }
        }
        // Unlike the contexts, this takes all the article's occurrences together, whatever their
        // kind.
        std::string const surligne = U8(extraitsguides::SurligneArticle(texte, toutes));
        std::string sans = surligne;
        // Taking the additions out must give back the source byte for byte. This also strips any
        // closing span of the article's own, so the check holds only for articles that contain
        // none.
        for (char const *ajout : {"<a name=\"PremierSurlignement\"></a>", "<span class=\"surlignement\">", "</span>"}) {
            for (std::size_t p; (p = sans.find(ajout)) != std::string::npos;)
                sans.erase(p, std::string(ajout).size());
        }
        EXPECT_EQ(sans, texte);
        ++articles;
    }
    // Keeps the test from passing on an empty or wrong directory, where the loop would check
    // nothing.
    EXPECT_GE(articles, 20);
}

} // namespace
