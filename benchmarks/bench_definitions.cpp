// The definitions article of a large entry (60 senses, some with sub-senses,
// examples, formulations and two translations each, and 30 locutions under
// super-senses):
//  (a) its consolidation, counts and body, beside QXmlStreamWriter writing the
//      same element tree with the same texts in the same run (target: 2);
//  (b) the whole article's document (DonneHTMLDefEtLoc) of 50 such articles,
//      consolidated beforehand, beside QXmlStreamWriter writing their trees
//      (target: 2);
//  (c) that document rendered through our sheet by our conversion, beside a
//      direct libxslt transformation of the same document parsed beforehand
//      with the same sheet parsed beforehand (target: 1.2);
//  (d) the conversion alone (stored records -> tree, with the phonetic part)
//      through the staged modules, of the 50 English entries with the most
//      WordNet definitions and of the 500 most frequent French words with
//      senses, beside the modules' own readers reading the same records (the
//      data floor); also the time of one conversion (target: under 10 ms).
// The ratios are ours over the peer's.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesTraductions.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/module/DonneesDicosModule.h"
#include "modules/common/multilingue/DefinitionsCommun.h"
#include "MoteurModulesBanc.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "ArticleDefinitionsBanc.h"
#include "ConversionFeuilleBanc.h"
#include "MesureAlternee.h"

namespace {

// These two sizes drive both sides: the generator's article and the tree written by ArticleQt.
// Changing one here keeps the comparison even, whereas changing it on one side would make the
// ratio meaningless.
constexpr int kNbSens = 60;
constexpr int kNbLocutions = 30;

using bancs::kDefinition;
using bancs::kExemple;
using bancs::kFormulation;
using bancs::kLocution;
using bancs::kLocutionsParSuperSens;
using bancs::kSensLocution;
using bancs::kTraductions;
using Generateur = bancs::GenerateurDefinitionsBanc;

std::unique_ptr<Generateur> Article(ContextePerso &contexte)
{
    return bancs::ArticleDefinitions(contexte, kNbSens, kNbLocutions);
}

// Writes the two translations of the sense with this id. The empty attributes are written on
// purpose, since they are part of the element tree being compared and cost time to write.
void Traductions(QXmlStreamWriter &w, int id)
{
    w.writeStartElement("traductions");
    w.writeAttribute("type", "essentiel");
    w.writeAttribute("affichage", "definition");
    for (int t = 0; t < 2; ++t) {
        w.writeStartElement("traduction");
        for (char const *a : {"fragment", "id_mot", "id_mot_flexion"})
            w.writeAttribute(a, "");
        w.writeAttribute("no_sens_cible", QString::number(id));
        w.writeAttribute("langue_iso_cible", "en");
        // The separator follows the first translation and is empty on the second, so it stands
        // between the two and not after the last.
        w.writeAttribute("separateur", t == 0 ? QStringLiteral(" \u00B7 ") : QString());
        w.writeTextElement("chaine", QString::fromUtf16(kTraductions[t]));
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Writes one sense and, when sousSens is set, one nested sense inside it. The id also selects the
// content: 0 means a sub-sense, which gets no translations.
void Sens(QXmlStreamWriter &w, int id, bool formulation, bool sousSens)
{
    w.writeStartElement("definition");
    w.writeAttribute("id_sens", QString::number(id));
    w.writeStartElement("ligne");
    if (formulation) {
        w.writeStartElement("formulation");
        w.writeAttribute("style", "metalangage");
        w.writeCharacters(QString::fromUtf16(kFormulation));
        w.writeEndElement();
    }
    w.writeStartElement("atome");
    // Mixed content: text, an inline element, then text again, so the writer has to close and
    // reopen character data within one atome.
    w.writeCharacters(QStringLiteral("Mammifère carnivore "));
    w.writeTextElement("i", QStringLiteral("domestique"));
    w.writeCharacters(QStringLiteral(" de la famille des canidés, gardien fidèle"));
    w.writeEndElement();
    w.writeStartElement("liste_exemples");
    w.writeAttribute("nb", "1");
    w.writeTextElement("exemple", QString::fromUtf16(kExemple));
    w.writeEndElement();
    if (id != 0)
        Traductions(w, id);
    w.writeEndElement();
    if (sousSens) {
        w.writeStartElement("niveau");
        w.writeAttribute("type", "normal");
        // The last argument is false, so the recursion stops after one level. The nested sense has
        // id 0, no formulation and no translations.
        Sens(w, 0, false, false);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The same tree through QXmlStreamWriter.
QByteArray ArticleQt()
{
    // No document start is written: the result is a fragment with two contenu elements side by
    // side, one for the senses and one for the locutions.
    QByteArray octets;
    QXmlStreamWriter w(&octets);
    w.writeStartElement("contenu");
    w.writeStartElement("niveau");
    w.writeAttribute("type", "normal");
    // Ids start at 1 because 0 would drop the translations. Of the 60 senses, 20 get a formulation
    // (i = 0, 3, 6...), 15 a sub-sense (i = 0, 4, 8...) and 5 both (i = 0, 12, 24, 36, 48).
    for (int i = 0; i < kNbSens; ++i)
        Sens(w, i + 1, i % 3 == 0, i % 4 == 0);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("contenu");
    w.writeStartElement("niveau");
    w.writeAttribute("type", "locution");
    for (int i = 0; i < kNbLocutions; ++i) {
        if (i % kLocutionsParSuperSens == 0) {
            if (i > 0) {
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeStartElement("supersens");
            w.writeAttribute("estOtherExpressions", "0");
            w.writeStartElement("ligne");
            w.writeTextElement("titre_sens", QStringLiteral("Au figuré"));
            w.writeEndElement();
            w.writeStartElement("niveau");
            w.writeAttribute("type", "locution");
        }
        w.writeStartElement("locution");
        w.writeStartElement("titres_locution");
        w.writeStartElement("groupe_varsyn_loc");
        w.writeStartElement("liste_varsyn_loc_chaines");
        w.writeStartElement("varsyn_chaine");
        w.writeAttribute("fragment", "");
        w.writeStartElement("varsyn_texte");
        for (char const *a : {"avec_lien", "fragment", "idMot", "idMotFlexion"})
            w.writeAttribute(a, "");
        w.writeCharacters(QString::fromUtf16(kLocution));
        for (int k = 0; k < 6; ++k)
            w.writeEndElement();
        w.writeStartElement("niveau");
        w.writeAttribute("type", "locution");
        w.writeStartElement("definition");
        w.writeAttribute("id_sens", "0");
        w.writeStartElement("ligne");
        w.writeTextElement("atome", QString::fromUtf16(kSensLocution));
        w.writeStartElement("liste_exemples");
        w.writeAttribute("nb", "1");
        w.writeTextElement("exemple", QString::fromUtf16(kExemple));
        for (int k = 0; k < 5; ++k)
            w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return octets;
}

void BM_CorpsDefinitions(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Times the two sides in turn within the same round, so that a change in the machine's load
    // touches both. The first function given to Tour is the reference, the second is ours.
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        // A fresh tree each round: the consolidation changes it. Filling it is
        // the converter's work and is not timed.
        std::unique_ptr<Generateur> g = Article(contexte);
        mesure.Tour(
            [&] {
                QByteArray a = ArticleQt();
                benchmark::DoNotOptimize(a);
            },
            [&] {
                // The order matters: the counts are taken on the consolidated tree, and the two
                // bodies are written last, definitions before locutions.
                g->ConsolideStruct();
                g->CalculeCardinalites();
                g->GenereXMLCorpsDef();
                g->GenereXMLCorpsLoc();
                benchmark::DoNotOptimize(g->PreteXML());
            });
    }
    // The ratio is the figure to read here. The benchmark's own time column covers both sides and
    // also the filling of the tree, which happens inside the loop but outside Tour.
    mesure.Ratio(etat, 1, "definitions");
}
BENCHMARK(BM_CorpsDefinitions)->Unit(benchmark::kMicrosecond);

constexpr int kNbArticles = 50;

void BM_DocumentArticle(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Consolidation changes the tree, so it is done once per article here, before the loop. The
    // timed part then asks the same consolidated articles for their document again in each round.
    std::vector<std::unique_ptr<Generateur>> articles;
    for (int i = 0; i < kNbArticles; ++i) {
        articles.push_back(Article(contexte));
        articles.back()->ConsolideStruct();
        articles.back()->CalculeCardinalites();
    }
    // An empty document would make our side look very fast, so one is produced before the
    // measurement and the benchmark is skipped if it holds nothing.
    if (articles.front()->DonneHTMLDefEtLoc(0).EstVide()) {
        etat.SkipWithError("no document");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // As many trees as there are articles on the other side, so the ratio of the two
                // totals is also the ratio for one article.
                for (int i = 0; i < kNbArticles; ++i) {
                    QByteArray a = ArticleQt();
                    benchmark::DoNotOptimize(a);
                }
            },
            [&] {
                for (auto &g : articles)
                    benchmark::DoNotOptimize(g->DonneHTMLDefEtLoc(0));
            });
    }
    mesure.Ratio(etat, 1, "document");
}
BENCHMARK(BM_DocumentArticle)->Unit(benchmark::kMillisecond);

using bancs::Stage;

void BM_RenduArticle(benchmark::State &etat)
{
    using G = XMLGenerateurGenerique;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::string const affichage = Stage() + "/Ling/AffichageDictionnaires";
    // The folder has to be set before the conversion, which looks for its sheet there. The
    // reference gets its sheet by full path from the same folder, so both sides apply the same
    // one.
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(affichage, UniChaine::kCodageUTF8)));
    std::unique_ptr<Generateur> g = Article(contexte);
    g->ConsolideStruct();
    g->CalculeCardinalites();
    // The document is an argument, so it is produced once before the measurement and its
    // generation does not count in the ratio.
    bancs::Conversion(etat, g->DonneHTMLDefEtLoc(0), G::tcDefinitionsDico,
                      affichage + "/dicos_quorvel_definitions_adaptatif.xsl", "rendu");
}
BENCHMARK(BM_RenduArticle)->Unit(benchmark::kMicrosecond);

// ---- (d) the conversion through the staged modules ----

constexpr std::size_t kNbAnglais = 50;
constexpr std::size_t kNbFrancais = 500;
// Beyond the largest entry number of either staged lexicon.
constexpr uint32_t kNoMotMax = 400000;

// Built on the first call and shared afterwards, so the benchmarks that don't need the modules run
// without it. main stops this same object at the end.
bancs::MoteurModules &Moteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// Owns what one language's measurement needs: the readers used for the data floor and the chosen
// words used by both sides. It must stay alive throughout the timed loop.
struct Langue {
    eLangue langue;
    std::unique_ptr<modules::DonneesDicosModule> dicos;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
};

UniChemin Dossier(char const *ling)
{
    return UniChemin(UniChaine(Stage() + "/" + ling, UniChaine::kCodageUTF8));
}

// What the converter reads of a word: its definitions records, flattened
// (English), or its senses and their translations (French).
uint64_t LisEnregistrements(modules::DonneesDicosModule const &dicos, uint32_t noMot)
{
    // The count serves three purposes: 0 rejects a word, the value ranks the English words, and in
    // the timed loop it keeps the reads from being optimised away.
    uint64_t lus = 0;
    if (multilingue::DonneesDefinitionsMLCommun *d = dicos.Definitions()) {
        if (auto const mot = d->DonneStructureDefsMot(noMot))
            lus += mot->DonneDefinitions(*d).size();
    }
    DonneesMotNoSens const *motsSens = dicos.MotsSens();
    DonneesSensMLFichier const *sens = dicos.Sens();
    // Taken just when there is no definitions reader, so a word is not counted through both
    // routes. A module with neither kind of data gives 0.
    if (motsSens && sens && !dicos.Definitions()) {
        StructureMotNoSens s;
        motsSens->DonneMotNoSens(noMot, s);
        DonneesTraductions const *traductions = sens->DonneDonneesTraductions();
        for (StructureMotNoSens::PaireSens const &p : s.sens) {
            std::shared_ptr<StructureSensML> const lu = sens->DonneSens(p.idSens);
            if (!lu)
                continue;
            // The sense counts for one and each translation that can be created for one more: a
            // sense with three readable translations adds 4. A sense that can't be read is skipped
            // along with its translations.
            ++lus;
            for (uint32_t t : lu->traductions)
                if (traductions && traductions->CreeTraduction(t))
                    ++lus;
        }
    }
    return lus;
}

// The words measured: the English entries with the most definitions, the
// French words with senses by frequency.
Langue Choisis(InterfaceRovavoImpl &interface, eLangue langue)
{
    Langue l{langue, std::make_unique<modules::DonneesDicosModule>(
                         langue, Dossier(langue == eLangue::Anglais ? "LingEN" : "LingFR"), nullptr),
             {}};
    std::vector<std::pair<int64_t, uint32_t>> rangs;
    // Tries each number from 1 to 399,999 and reads its records, since gaps in the numbering
    // simply give 0. This is slow but takes place before any timing.
    for (uint32_t no = 1; no < kNoMotMax; ++no) {
        uint64_t const n = LisEnregistrements(*l.dicos, no);
        if (n == 0)
            continue;
        // The rank depends on the language: number of records for English, total frequency for
        // French. A French number for which the interface gives no word is dropped.
        if (langue == eLangue::Anglais) {
            rangs.emplace_back(static_cast<int64_t>(n), no);
        } else if (std::unique_ptr<InterfaceRovavo_MotResultat> mot{
                       interface.DonneMotResultatPourNoMot(static_cast<int>(no), langue, false, false)}) {
            rangs.emplace_back(mot->DonneFreqTotaleDuMot(), no);
        }
    }
    std::size_t const nb = std::min(rangs.size(), langue == eLangue::Anglais ? kNbAnglais : kNbFrancais);
    // Orders just the first nb entries, highest rank first, which is enough here. Words of equal
    // rank come in no fixed order, so which of them make the cut at the limit is not guaranteed.
    std::partial_sort(rangs.begin(), rangs.begin() + static_cast<std::ptrdiff_t>(nb), rangs.end(),
                      [](auto const &a, auto const &b) { return a.first > b.first; });
    // The words are asked for again because the ranking kept only their numbers. One that comes
    // back null is left out, so the list can be shorter than nb; the "mots" counter gives the real
    // size.
    for (std::size_t i = 0; i < nb; ++i)
        if (auto *mot = interface.DonneMotResultatPourNoMot(static_cast<int>(rangs[i].second), langue, false, false))
            l.mots.emplace_back(mot);
    return l;
}

void BM_ConversionModules(benchmark::State &etat)
{
    bancs::MoteurModules &m = Moteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    // Created after the modules have loaded and destroyed when this function returns, hence before
    // main stops the engine.
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(*m.contexte));
    Langue const l = Choisis(*interface, etat.range(0) == 0 ? eLangue::Anglais : eLangue::Francais);
    if (l.mots.empty()) {
        etat.SkipWithError("no word with records");
        return;
    }
    // One untimed conversion of each word, to count the entries of its definitions. It also keeps
    // the cost of a word's first conversion out of the figures below.
    uint64_t niveaux = 0;
    for (auto const &mot : l.mots) {
        std::unique_ptr<XMLGenerateurDefinitionsImpl> g(
            interface->DonneGenerateurDefImpl(mot.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
        niveaux += g ? g->definitions.size() : 0;
    }
    bancs::MesureAlternee<2> mesure;
    std::chrono::steady_clock::duration enConversion{};
    uint64_t nbConversions = 0;
    double plusLongue = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &mot : l.mots)
                    benchmark::DoNotOptimize(LisEnregistrements(*l.dicos, static_cast<uint32_t>(mot->NoMot())));
            },
            [&] {
                for (auto const &mot : l.mots) {
                    // Each conversion is also timed alone, for the mean and the longest. The clock
                    // is read before g is destroyed, so these two leave out the freeing of the
                    // tree, while the ratio includes it.
                    auto const debut = std::chrono::steady_clock::now();
                    std::unique_ptr<XMLGenerateurDefinitionsImpl> g(interface->DonneGenerateurDefImpl(
                        mot.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
                    benchmark::DoNotOptimize(g.get());
                    auto const duree = std::chrono::steady_clock::now() - debut;
                    enConversion += duree;
                    ++nbConversions;
                    plusLongue = std::max(plusLongue, std::chrono::duration<double, std::milli>(duree).count());
                }
            });
    }
    mesure.Ratio(etat, 1, "conversion");
    etat.counters["mots"] = static_cast<double>(l.mots.size());
    etat.counters["niveaux"] = static_cast<double>(niveaux);
    // Mean over the conversions of all rounds, not per round. The word list was checked to be
    // non-empty above, so there are conversions to divide by.
    etat.counters["ms_moyenne"] =
        std::chrono::duration<double, std::milli>(enConversion).count() / static_cast<double>(nbConversions);
    etat.counters["ms_plus_longue"] = plusLongue;
}
// Argument 0 measures English and 1 French, as the argument's name says.
BENCHMARK(BM_ConversionModules)->Arg(0)->Arg(1)->ArgNames({"francais"})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The application object has to exist before the modules are used and outlive them, so it is
    // created first.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stops the engine after the last benchmark and while the application object still exists,
    // rather than leaving it to static destruction. If a filter skipped the conversion benchmark,
    // this call is the one that builds the object.
    Moteur().Arrete();
    return 0;
}
