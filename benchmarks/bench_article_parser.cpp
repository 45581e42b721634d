// The encyclopedia page transformer beside plain Qt doing the same search on
// the same input, contenders alternated (MesureAlternee):
//   - the head block into a 1 MB article (UTF-8 in and out) beside finding
//     "<head>" and "</head>" and replacing with QByteArray: counter
//     bloc_sur_qbytearray, target at most 2;
//   - the blocked-article test of a page with 300 category links beside
//     QRegularExpression::globalMatch of the category-link pattern over the
//     same page as QString: counter filtre_sur_qregularexpression, target 1.5;
//   - the address tests and the title of 10,000 addresses of an article's
//     links beside QRegularExpression::match of the same patterns: counter
//     adresses_sur_qregularexpression, target 1.5.
// The library is the staged plug-in, reached through its table.

#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>
#include <QString>

#include "benchmarks/MesureAlternee.h"
#include "libarticleparser/ArticleParser.h"

namespace {

// Gives every benchmark the same loaded plug-in: the function-local statics are built on the first
// call and kept until the program ends, so loading happens once, outside the timed loops. The
// table is returned and the handle its functions take comes back through the reference. Each
// benchmark calls this first, so any of them can run alone.
ArticleParser const &Table(PoigneeArticleParser *&poignee)
{
    // The staged tree's sheets and scripts go into the block, as for a user.
    static bool const dossier = [] {
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QStringLiteral(QUORVEL_BANC_STAGE_BIN)));
        return true;
    }();
    (void)dossier;
    // Built after the folder above is set, as statics in a function are initialised in the order
    // control reaches them; keep the two in this order.
    static ChargeurArticleParser chargeur{QStringLiteral(QUORVEL_BANC_STAGE_BIN)};
    // Without the plug-in there is nothing to compare, so the whole run stops here instead of
    // skipping one benchmark.
    if (!chargeur.EstDisponible())
        std::abort();
    poignee = chargeur.Poignee();
    // Both languages are switched on because BM_Adresses mixes French and English addresses.
    chargeur.Table()->MetsLangueFrancaiseActive(poignee, true);
    chargeur.Table()->MetsLangueAnglaiseActive(poignee, true);
    return *chargeur.Table();
}

// Builds a page of at least taille bytes: whole paragraphs are added until the size is reached, so
// no UTF-8 sequence is cut, and the category links and closing tags come on top. With taille 0
// only the head, the heading and the links remain.
std::string Article(std::size_t taille, int categories)
{
    std::string page = "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"UTF-8\"/><title>Chat</title>"
                       "<link rel=\"stylesheet\" href=\"/w/load.php\"/></head><body>"
                       "<h1 id=\"firstHeading\" class=\"firstHeading\">Chat</h1>";
    std::string const paragraphe =
        "<p>Le <a href=\"/wiki/Chat_domestique\" title=\"Chat domestique\">chat domestique</a> est un petit "
        "mammif\xC3\xA8re carnivore de la famille des <a href=\"/wiki/F%C3%A9lid%C3%A9s\">f\xC3\xA9lid\xC3\xA9s</a>."
        "</p>\n";
    while (page.size() < taille)
        page += paragraphe;
    // The accents are percent-encoded as in real links, so these match the %C3%A9 branch of the
    // pattern in BM_Filtre; the paragraphs' own links match no category.
    for (int i = 0; i < categories; ++i)
        page += "<li><a href=\"/wiki/Cat%C3%A9gorie:Mammif%C3%A8re_" + std::to_string(i) + "\">c</a></li>";
    return page + "</body></html>";
}

void BM_BlocEnTete(benchmark::State &etat)
{
    PoigneeArticleParser *poignee = nullptr;
    ArticleParser const &t = Table(poignee);
    std::string const page = Article(1 << 20, 0);
    QByteArray const octets = QByteArray::fromStdString(page);
    // The block ends with its own closing tag because it takes the place of the 7 bytes of the
    // page's tag; the copy thus grows by 2008 - 7 = 2001 bytes.
    QByteArray const bloc = QByteArray(2000, 'b') + "</head>\n";
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // This copy only shares the bytes; replace() then detaches it, so the timing
                // includes duplicating the megabyte, as a fresh result requires.
                QByteArray copie = octets;
                qsizetype const tete = copie.indexOf("<head>");
                qsizetype const fin = copie.indexOf("</head>", tete);
                copie.replace(fin, 7, bloc);
                benchmark::DoNotOptimize(copie.constData());
            },
            [&] {
                char *r = t.InsereBlocEnTete(poignee, page.c_str(), "https://fr.wikipedia.org/wiki/Chat");
                benchmark::DoNotOptimize(r);
                // The result is an array the caller must free with delete[]. Freeing it inside the
                // timed part matches the Qt side, whose copy is destroyed there too.
                delete[] r;
            });
    }
    mesure.Ratio(etat, 1, "bloc_sur_qbytearray");
    mesure.RatioDesMinimums(etat, 1, "bloc_sur_qbytearray_min");
}
BENCHMARK(BM_BlocEnTete)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

void BM_Filtre(benchmark::State &etat)
{
    PoigneeArticleParser *poignee = nullptr;
    ArticleParser const &t = Table(poignee);
    std::string const page = Article(300 << 10, 300);
    // Converted once outside the loop, so the Qt side is timed on UTF-16 text that is ready to
    // search.
    QString const texte = QString::fromStdString(page);
    // The inner groups do not capture, so group 1 is the whole category title, prefix included, up
    // to the closing quote.
    QRegularExpression const motif(
        QStringLiteral("href=\"/wiki/((?:Category|Cat(?:\u00E9|%[cC]3%[aA]9)gorie):[^\"]+)\""));
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                int n = 0;
                for (auto it = motif.globalMatch(texte); it.hasNext();)
                    n += static_cast<int>(it.next().capturedLength(1));
                benchmark::DoNotOptimize(n);
            },
            [&] { benchmark::DoNotOptimize(t.EstArticleBloque(poignee, "Chat", page.c_str())); });
    }
    mesure.Ratio(etat, 1, "filtre_sur_qregularexpression");
    mesure.RatioDesMinimums(etat, 1, "filtre_sur_qregularexpression_min");
}
BENCHMARK(BM_Filtre)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

void BM_Adresses(benchmark::State &etat)
{
    PoigneeArticleParser *poignee = nullptr;
    ArticleParser const &t = Table(poignee);
    std::vector<UniChaine> adresses;
    std::vector<QString> qadresses;
    char const *formes[] = {"https://fr.wikipedia.org/wiki/Mot_%d", "https://fr.wikipedia.org/wiki/Mot_%d#Histoire",
                            "https://fr.wikipedia.org/wiki/Fichier:Image_%d.jpg",
                            "https://en.wikipedia.org/wiki/Word_%d", "https://example.org/page/%d"};
    for (int i = 0; i < 10000; ++i) {
        // The five forms take turns, 2,000 addresses each: i = 7 gives form 2, the French file
        // Image_7.jpg. The last form is on a host that no pattern accepts, so it measures the
        // refusal.
        QString const a = QString::asprintf(formes[i % 5], i);
        adresses.emplace_back(a);
        qadresses.push_back(a);
    }
    // One title character. Excluding the colon makes the article pattern refuse
    // Fichier:Image_7.jpg, while a portal or search prefix is let through by the optional group in
    // debut.
    QString const titre = QStringLiteral("[^#:\\n]");
    QString const schema = QStringLiteral("(?:https|wikipedia)://");
    auto edition = [](QString const &h) { return QRegularExpression::escape(h) + "(?:/wiki/|/w/index\\.php\\?title=)"; };
    std::vector<QRegularExpression> motifs;
    for (auto const &[hote, fichier, portail, recherche] :
         {std::tuple<QString, QString, QString, QString>{"fr.wikipedia.org", "Fichier:", "Portail:",
                                                         QString::fromUtf8("Spécial:Recherche(?:/|&search=)")},
          std::tuple<QString, QString, QString, QString>{"en.wikipedia.org", "File:", "Portal:",
                                                         "Special:Search(?:/|&search=)"}}) {
        QString const debut = "^" + schema + "(?:" + edition(hote) + "(?:" + portail + "|" + recherche +
                              ")?|www\\.brenmar\\.com/wikipedia/)";
        auto const options = QRegularExpression::CaseInsensitiveOption;
        // Each language adds four patterns in this order: file, article, article with anchor,
        // search. French comes first, so motifs[0] is the French file pattern, which the title
        // match below relies on.
        motifs.emplace_back("^" + schema + edition(hote) + fichier + "(.+)$", options);
        motifs.emplace_back(debut + "(" + titre + "+)$", options);
        // Mot_6#Histoire matches here and not above, as a title cannot hold the # sign; the part
        // before it may be empty, the anchor may not.
        motifs.emplace_back(debut + "(" + titre + "*)#" + titre + "+$", options);
        motifs.emplace_back("^" + schema + edition(hote) + recherche + titre + "+$", options);
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                int n = 0;
                for (QString const &a : qadresses) {
                    // The search prefix is written with a plain accent, so addresses are decoded
                    // before matching; that cost is part of the Qt time.
                    QString const decodee = QUrl::fromPercentEncoding(a.toUtf8());
                    for (QRegularExpression const &m : motifs)
                        n += m.match(decodee).hasMatch();
                    // The title: one more match on the address as passed.
                    n += static_cast<int>(motifs[0].match(a).capturedLength(1));
                }
                benchmark::DoNotOptimize(n);
            },
            [&] {
                int n = 0;
                for (UniChaine const &a : adresses) {
                    // Six tests and a title per address, against eight matches and a title on the
                    // Qt side. The two sums count different things and are not meant to be equal;
                    // they only keep the results in use.
                    n += t.EstUrlFichier(poignee, a) + t.EstUrlArticle(poignee, a) +
                         t.EstUrlArticleAvecAncre(poignee, a) + t.EstUrlRecherche(poignee, a) +
                         t.EstUrlFrancaise(poignee, a) + t.EstUrlAnglaise(poignee, a);
                    n += t.DonneTitrePourUrl(poignee, a).Longueur();
                }
                benchmark::DoNotOptimize(n);
            });
    }
    mesure.Ratio(etat, 1, "adresses_sur_qregularexpression");
    mesure.RatioDesMinimums(etat, 1, "adresses_sur_qregularexpression_min");
}
BENCHMARK(BM_Adresses)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

// The stock main is enough, as Table sets the application folder itself and no Qt application
// object is created here.
BENCHMARK_MAIN();
