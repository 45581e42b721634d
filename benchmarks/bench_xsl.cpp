// Transforming a dictionary-sized article (400 entries with their senses,
// labels, examples and cross-references, about 600 KB of XML) into HTML
// with a cached style sheet, measured side by side, in the same iteration, with
// two references on the same text:
// - the uncached path, which reads and compiles the sheet for every text;
// - a copy sheet (the document copied whole), which costs what parsing the
//   input and writing the output cost, with no real transformation.
// The counters "ratio_non_cache" and "ratio_copie" are the time of the cached
// transformation over the time of each reference (below 1 = faster).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <QTemporaryDir>

#include "libcorekit/platform/TransformateurXSL.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

using Horloge = std::chrono::steady_clock;

// The XSL delimiter on the raw string is needed because the sheet itself contains a parenthesis
// followed by a quote, as in last()", which would end a plain raw literal. The key parId indexes
// the entries by @id, so each cross-reference finds its headword through key(). The xsl:number
// counts the senses within their own entry and so starts again at 1 in the next one.
char const kFeuilleArticle[] = R"XSL(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:key name="parId" match="entree" use="@id"/>
<xsl:template match="/dictionnaire">
  <html><body><h1><xsl:value-of select="@titre"/></h1>
  <ol class="entrees"><xsl:apply-templates select="entree"><xsl:sort select="vedette"/></xsl:apply-templates></ol>
  </body></html>
</xsl:template>
<xsl:template match="entree">
  <li id="{@id}"><span class="vedette"><xsl:value-of select="vedette"/></span>
  <xsl:if test="prononciation"> <span class="api">[<xsl:value-of select="prononciation"/>]</span></xsl:if>
  <xsl:text> </xsl:text><i><xsl:value-of select="categorie"/></i>
  <ol class="sens"><xsl:apply-templates select="sens"/></ol>
  <xsl:if test="renvoi"><p class="voir">Voir : <xsl:for-each select="renvoi">
    <a href="#{@cible}"><xsl:value-of select="key('parId', @cible)/vedette"/></a>
    <xsl:if test="position() != last()">, </xsl:if></xsl:for-each></p></xsl:if>
  </li>
</xsl:template>
<xsl:template match="sens">
  <li><xsl:number format="1. "/><xsl:for-each select="marque"><span class="marque"><xsl:value-of select="."/></span> </xsl:for-each>
  <xsl:apply-templates select="definition"/>
  <xsl:if test="exemple"><ul class="exemples"><xsl:apply-templates select="exemple"/></ul></xsl:if>
  <xsl:if test="synonyme"><p class="syn">Syn. <xsl:for-each select="synonyme"><b><xsl:value-of select="."/></b>
    <xsl:if test="position() != last()">, </xsl:if></xsl:for-each></p></xsl:if></li>
</xsl:template>
<xsl:template match="definition"><span class="def"><xsl:apply-templates/></span></xsl:template>
<xsl:template match="exemple"><li><q><xsl:apply-templates/></q>
  <xsl:if test="@source"> (<cite><xsl:value-of select="@source"/></cite>)</xsl:if></li></xsl:template>
<xsl:template match="em"><em><xsl:apply-templates/></em></xsl:template>
</xsl:stylesheet>
)XSL";

// The one template matches the document root and copies the whole tree from there, so no sorting,
// key lookup or numbering takes part.
char const kFeuilleCopie[] = R"XSL(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="xml"/>
<xsl:template match="/"><xsl:copy-of select="."/></xsl:template>
</xsl:stylesheet>
)XSL";

// Builds the input from the entry number alone, without randomness, so the same nbEntrees gives
// the same text on each run. Ids go from e0 to e(nbEntrees - 1); 0 gives a root element without
// entries.
std::string ArticleDictionnaire(int nbEntrees)
{
    static char const *const kMots[] = {"maison", "écrire", "cœur",  "œuvre",  "ambiguïté", "naïf",  "forêt",
                                        "garçon", "hôtel",  "élève", "théâtre", "fenêtre",  "bâtir", "clé"};
    static char const *const kCategories[] = {"n. f.", "v. tr.", "n. m.", "adj.", "adv."};
    static char const *const kMarques[] = {"fig.", "fam.", "littér.", "vieilli", "Québec", "techn."};
    // Taken from the table's size, so words can be added or removed without touching the modulos
    // below.
    constexpr int kNbMots = sizeof kMots / sizeof *kMots;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionnaire titre=\"Dictionnaire d’essai\">\n";
    for (int i = 0; i < nbEntrees; ++i) {
        std::string const mot = std::string(kMots[i % kNbMots]) + std::to_string(i);
        xml += "<entree id=\"e" + std::to_string(i) + "\"><vedette>" + mot + "</vedette>";
        // Entries 0, 3, 6 and so on have no pronunciation, so the sheet's test on it goes both
        // ways.
        if (i % 3 != 0)
            xml += "<prononciation>mɛ.zɔ̃</prononciation>";
        xml += std::string("<categorie>") + kCategories[i % 5] + "</categorie>";
        // Two to five senses: entry 4 has 2 and entry 7 has 5. Over 400 entries this makes 1,400
        // senses.
        for (int s = 0; s < 2 + i % 4; ++s) {
            xml += "<sens>";
            if ((i + s) % 2)
                xml += std::string("<marque>") + kMarques[(i + s) % 6] + "</marque>";
            xml += "<definition>Action de <em>" + mot + "</em>, ou résultat de cette action ; par extension, tout "
                   "ce qui s’y rapporte dans l’usage courant.</definition>";
            // One to three examples: sense 1 of entry 1 has 1 + 2 % 3 = 3.
            for (int x = 0; x < 1 + (i + s) % 3; ++x)
                xml += "<exemple source=\"Auteur " + std::to_string(x) + "\">Elle a su <em>" + mot +
                       "</em> avec élégance, « sans y penser », disait-on à l’époque.</exemple>";
            // Only the first sense has synonyms. There are two, so the sheet's comma between them
            // is written; the offsets 3 and 5 keep them different from each other and from the
            // entry's own word.
            if (s == 0)
                xml += std::string("<synonyme>") + kMots[(i + 3) % kNbMots] + "</synonyme><synonyme>" +
                       kMots[(i + 5) % kNbMots] + "</synonyme>";
            xml += "</sens>";
        }
        // Entry 0 has no predecessor to point to. The modulo keeps the second target among the
        // existing ids: with 400 entries, entry 60 points to e20 (420 % 400).
        if (i > 0)
            xml += "<renvoi cible=\"e" + std::to_string(i - 1) + "\"/><renvoi cible=\"e" +
                   std::to_string((i * 7) % nbEntrees) + "\"/>";
        xml += "</entree>\n";
    }
    xml += "</dictionnaire>\n";
    return xml;
}

// Owns the directory holding the two sheets. QTemporaryDir removes it when destroyed, so the
// fixture must live as long as the paths are in use.
struct Fixture {
    QTemporaryDir dossier;
    UniChemin article;
    UniChemin copie;
    UniChaine xml;

    explicit Fixture(int nbEntrees)
    {
        std::string const base = dossier.path().toStdString();
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a transformation opens it by its path.
        std::ofstream(base + "/article.xsl") << kFeuilleArticle;
        std::ofstream(base + "/copie.xsl") << kFeuilleCopie;
        article = UniChemin(UniChaine(base + "/article.xsl", UniChaine::kCodageUTF8));
        copie = UniChemin(UniChaine(base + "/copie.xsl", UniChaine::kCodageUTF8));
        xml = UniChaine(ArticleDictionnaire(nbEntrees), UniChaine::kCodageUTF8);
    }
};

// Runs travail once and returns the elapsed wall time in seconds, the unit SetIterationTime
// expects. The steady clock cannot go backwards, so a change of the system time does not distort a
// measure.
double Mesure(auto &&travail)
{
    auto const debut = Horloge::now();
    travail();
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

void BM_ArticleFeuilleEnCache(benchmark::State &state)
{
    Fixture f(static_cast<int>(state.range(0)));
    ParametresXSL const parametres;
    // Warm the cache and check the sheets work before measuring anything.
    if (TransformeSelonFichierXSL(f.xml, f.article, parametres, false).EstVide() ||
        TransformeSelonFichierXSL(f.xml, f.copie, parametres, false).EstVide()) {
        state.SkipWithError("the style sheets give no output");
        return;
    }
    // Sums over all iterations: the ratios divide total by total, so a slow iteration weighs by
    // its length instead of counting as one ratio among others.
    double total = 0, totalNonCache = 0, totalCopie = 0;
    std::size_t octets = 0;
    for (auto _ : state) {
        UniChaine sortie;
        // sortie is declared outside the lambda so that its length can be read once the clock has
        // stopped.
        double const t = Mesure([&] { sortie = TransformeSelonFichierXSL(f.xml, f.article, parametres, true); });
        // The transformer is built and destroyed inside the timed lambda, so each iteration pays
        // for both as well as for the transformation.
        totalNonCache += Mesure([&] {
            TransformateurXSL transformateur(f.article);
            benchmark::DoNotOptimize(transformateur.Transforme(f.xml));
        });
        totalCopie += Mesure([&] { benchmark::DoNotOptimize(TransformeSelonFichierXSL(f.xml, f.copie, parametres, true)); });
        total += t;
        octets = static_cast<std::size_t>(sortie.Longueur());
        // With UseManualTime, only this time counts as the iteration's; the two references run in
        // the same loop without entering the reported time.
        state.SetIterationTime(t);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.xml.Longueur()));
    // For example, 2 s in total against 4 s for the uncached path gives 0.5.
    state.counters["ratio_non_cache"] = total / totalNonCache;
    state.counters["ratio_copie"] = total / totalCopie;
    state.counters["unites_sortie"] = static_cast<double>(octets);
    RoutinesGenerales::TermTransformateurXSL();
}

} // namespace

// A dictionary-sized article (400 entries), and the few entries of a tooltip.
BENCHMARK(BM_ArticleFeuilleEnCache)->Arg(400)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
