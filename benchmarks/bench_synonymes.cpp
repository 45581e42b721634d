// The synonyms article of the real modules: 1,000 frequent words of each
// language that the staged thesaurus knows (the French thesaurus, WordNet),
// each article converted from its record (levels, consolidation, sort) and
// written as XML through the engine's lexical interface, beside a
// std::unordered_map from entry number to the same words' synonyms, joined into
// a plain list element by element (bancs::MesureAlternee, the map first): ratio
// "article" (target at most 10), the module keeping each synonym's word once
// met. The reference's lists hold every word the article writes (synonyms,
// their alternatives and the levels under them, see-also entries):
// "syns_article" and "syns_reference" count both sides; the first article of each word, looked up cold, is reported beside it
// ("premier_article_ms"). The rendering of a tenth of the articles
// through our sheet is reported beside it ("rendu_ms" and "rendu_caracteres",
// per article). Pages/<langue>: the same tenth rendered beside libxslt
// running the same staged sheet on the same articles (see Pages).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder). With QUORVEL_BANC_SYNONYMES_ECRIS=<file>, the synonyms and
// antonyms articles of every word are written there (UTF-8, one after the
// other), so that a change meant only to make them faster can be checked to
// leave every byte as it was.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "modules/common/lexique/Lexique.h"

namespace {

constexpr std::size_t kNbMotsSynonymes = 1000;

bancs::MoteurModules &LeMoteurSynonymes()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

UniChemin CheminStage(char const *relatif)
{
    return UniChemin(std::string(QUORVEL_BENCH_STAGE) + "/" + relatif, UniChaine::kCodageUTF8);
}

// Every word the article writes of a level: its synonyms with their
// alternatives and the levels under each, its see-also entries, its sub-levels.
void CollecteTextes(XMLGenerateurSynonymesImpl::NivSyn const &niveau, std::vector<std::u16string> &textes);

void CollecteTextes(XMLGenerateurSynonymesImpl::Syn const &syn, std::vector<std::u16string> &textes)
{
    textes.emplace_back(syn.mot.Prete());
    for (auto const &alternative : syn.sousSyns)
        CollecteTextes(alternative, textes);
    for (auto const &sous : syn.voirAussi)
        CollecteTextes(*sous, textes);
}

void CollecteTextes(XMLGenerateurSynonymesImpl::NivSyn const &niveau, std::vector<std::u16string> &textes)
{
    for (auto const &s : niveau.syns)
        CollecteTextes(s, textes);
    for (auto const &entree : niveau.voirAussi)
        textes.emplace_back(entree.texte.Prete());
    for (auto const &sous : niveau.sousNiveaux)
        CollecteTextes(*sous, textes);
}

// The words an article writes: its synonym and see-also elements.
std::size_t MotsEcrits(std::u16string_view xml)
{
    std::size_t n = 0;
    for (std::u16string_view const balise : {std::u16string_view(u"<syn "), std::u16string_view(u"<voir_aussi ")})
        for (std::size_t i = xml.find(balise); i != std::u16string_view::npos; i = xml.find(balise, i + 1))
            ++n;
    return n;
}

struct JeuSynonymes {
    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    std::unordered_map<uint32_t, std::vector<std::u16string>> reference;
    // The first article of each word, made while the module still keeps
    // nothing of its synonyms' words (seconds in all).
    double premierPassage = 0;
    // The words the articles write and those the reference joins, in all: the
    // two sides handle the same words.
    std::size_t motsArticles = 0;
    std::size_t motsReference = 0;
};

// The words: the lexicon's entries whose lemma is most frequent and that the
// thesaurus holds, in entry order.
std::unique_ptr<JeuSynonymes> (&LesJeux())[2]
{
    static std::unique_ptr<JeuSynonymes> jeux[2];
    return jeux;
}

JeuSynonymes &Jeu(eLangue langue)
{
    std::unique_ptr<JeuSynonymes> &jeu = LesJeux()[langue == eLangue::Francais ? 0 : 1];
    if (jeu)
        return *jeu;
    jeu = std::make_unique<JeuSynonymes>();
    bool const fr = langue == eLangue::Francais;
    lexique::Lexique const lexique(CheminStage(fr ? "LingFR/lexique.fr.qlx" : "LingEN/lexique.en.qlx"));
    dicoml::DonneesSynonymesML const synonymes(CheminStage(fr ? "LingFR/Merlace.13S.FR.psi" : "LingEN/Merlace.13.EN.psi"));
    std::vector<std::pair<int, uint32_t>> candidats;
    std::vector<lexique::Lexique::Lecture> formes;
    for (uint32_t no = 1; no <= lexique.NbEntrees(); ++no) {
        formes.clear();
        lexique.FormesEntree(no, 0, formes);
        if (formes.empty() || !synonymes.DonneStructureSynsMot(no))
            continue;
        candidats.emplace_back(formes.front().classeFrequence, no);
    }
    std::stable_sort(candidats.begin(), candidats.end(), [](auto const &a, auto const &b) { return a.first > b.first; });
    if (candidats.size() > kNbMotsSynonymes)
        candidats.resize(kNbMotsSynonymes);
    std::sort(candidats.begin(), candidats.end(), [](auto const &a, auto const &b) { return a.second < b.second; });

    jeu->interface.reset(InterfaceRovavoImpl::CreeInstance(*LeMoteurSynonymes().contexte));
    char const *const sortie = std::getenv("QUORVEL_BANC_SYNONYMES_ECRIS");
    std::ofstream ecrits;
    if (sortie && *sortie)
        ecrits.open(std::string(sortie) + (fr ? ".fr" : ".en"), std::ios::binary);
    for (auto const &[classe, no] : candidats) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            jeu->interface->DonneMotResultatPourNoMot(static_cast<int>(no), langue, true, false));
        if (!mot)
            continue;
        // The reference holds the same words as the article.
        XMLGenerateurSynonymesImpl *syn = nullptr;
        auto const t0 = std::chrono::steady_clock::now();
        jeu->interface->DonneGenerateurSynAntImpl(mot.get(), true, &syn, nullptr, PreferencesOuvrage(), {});
        std::unique_ptr<XMLGenerateurSynonymesImpl> const article(syn);
        UniChaine const xml = article ? article->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes) : UniChaine();
        jeu->premierPassage += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::vector<std::u16string> &textes = jeu->reference[no];
        if (article)
            for (auto const &superSens : article->PreteSuperSens())
                for (auto const &niveau : superSens->niveaux)
                    CollecteTextes(*niveau, textes);
        jeu->motsArticles += MotsEcrits(xml.Texte());
        if (ecrits.is_open()) {
            XMLGenerateurSynonymesImpl *ant = nullptr;
            jeu->interface->DonneGenerateurSynAntImpl(mot.get(), false, nullptr, &ant, PreferencesOuvrage(), {});
            std::unique_ptr<XMLGenerateurSynonymesImpl> const antonymes(ant);
            ecrits << "== " << no << '\n' << to_string(xml) << '\n';
            if (antonymes)
                ecrits << to_string(antonymes->DonneXMLPartiel(XMLGenerateurGenerique::tcAntonymes)) << '\n';
        }
        jeu->motsReference += textes.size();
        jeu->mots.push_back(std::move(mot));
    }
    return *jeu;
}

void Articles(benchmark::State &etat, eLangue langue)
{
    if (!LeMoteurSynonymes().Charge()) {
        etat.SkipWithError("the staged modules do not load");
        return;
    }
    JeuSynonymes &jeu = Jeu(langue);
    bancs::MesureAlternee<2> mesure;
    std::size_t octets = 0;
    std::size_t mots = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &mot : jeu.mots) {
                    auto const trouve = jeu.reference.find(static_cast<uint32_t>(mot->NoMot()));
                    std::u16string liste = u"<liste>";
                    for (std::u16string const &t : trouve->second) {
                        liste += u"<syn>";
                        liste += t;
                        liste += u"</syn>";
                    }
                    liste += u"</liste>";
                    benchmark::DoNotOptimize(liste.data());
                    octets += liste.size();
                }
            },
            [&] {
                for (auto const &mot : jeu.mots) {
                    XMLGenerateurSynonymesImpl *syn = nullptr;
                    jeu.interface->DonneGenerateurSynAntImpl(mot.get(), true, &syn, nullptr, PreferencesOuvrage(), {});
                    std::unique_ptr<XMLGenerateurSynonymesImpl> const article(syn);
                    UniChaine const xml = article->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes);
                    benchmark::DoNotOptimize(xml.Texte().data());
                    mots += 1;
                }
            });
    }
    mesure.Ratio(etat, 1, "article");
    etat.counters["mots"] = static_cast<double>(jeu.mots.size());
    etat.counters["syns_article"] = static_cast<double>(jeu.motsArticles);
    etat.counters["syns_reference"] = static_cast<double>(jeu.motsReference);
    // Milliseconds per article the first time (the module then looks each
    // synonym's word up in its lexicon); the ratio above is for the words
    // met again, as a writer's session meets them.
    etat.counters["premier_article_ms"] =
        jeu.mots.empty() ? 0 : jeu.premierPassage * 1000.0 / static_cast<double>(jeu.mots.size());
    benchmark::DoNotOptimize(octets);

    // The page through our sheet, for a tenth of the words.
    EmplacementFichiers::MetsRepAffichageDictionnaires(CheminStage("Ling/AffichageDictionnaires"));
    double secondes = 0;
    std::size_t rendus = 0;
    std::size_t taille = 0;
    for (std::size_t i = 0; i < jeu.mots.size(); i += 10) {
        XMLGenerateurSynonymesImpl *syn = nullptr;
        jeu.interface->DonneGenerateurSynAntImpl(jeu.mots[i].get(), true, &syn, nullptr, PreferencesOuvrage(), {});
        std::unique_ptr<XMLGenerateurSynonymesImpl> const article(syn);
        auto const t0 = std::chrono::steady_clock::now();
        UniChaine const html = XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(
            XMLGenerateurGenerique::tcSynonymes, article->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {}));
        secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(html.Texte().data());
        taille += html.Texte().size();
        ++rendus;
    }
    etat.counters["rendu_ms"] = rendus ? secondes * 1000.0 / static_cast<double>(rendus) : 0;
    // What the sheet wrote, so that a missing sheet shows.
    etat.counters["rendu_caracteres"] = rendus ? static_cast<double>(taille) / static_cast<double>(rendus) : 0;
}

// The page of a tenth of the words as the user waits for it, beside libxslt
// applying the same staged sheet to the same articles parsed beforehand
// (bancs::MesureAlternee, libxslt first): "rendu_sur_libxslt" is our
// rendering of the articles' XML alone, "page_sur_libxslt" the article made
// from the thesaurus and rendered, each over libxslt's time.
void Pages(benchmark::State &etat, eLangue langue)
{
    if (!LeMoteurSynonymes().Charge()) {
        etat.SkipWithError("the staged modules do not load");
        return;
    }
    JeuSynonymes &jeu = Jeu(langue);
    std::string const affichage = std::string(QUORVEL_BENCH_STAGE) + "/Ling/AffichageDictionnaires";
    EmplacementFichiers::MetsRepAffichageDictionnaires(CheminStage("Ling/AffichageDictionnaires"));
    std::string const chemin = affichage + "/dicos_quorvel_syn_ant_adaptatif.xsl";
    xsltStylesheetPtr const feuille = xsltParseStylesheetFile(reinterpret_cast<xmlChar const *>(chemin.c_str()));
    if (feuille == nullptr) {
        etat.SkipWithError("the staged synonyms sheet does not parse");
        return;
    }
    std::vector<InterfaceRovavo_MotResultat *> mots;
    std::vector<UniChaine> articles;
    std::vector<xmlDocPtr> documents;
    for (std::size_t i = 0; i < jeu.mots.size(); i += 10) {
        XMLGenerateurSynonymesImpl *syn = nullptr;
        jeu.interface->DonneGenerateurSynAntImpl(jeu.mots[i].get(), true, &syn, nullptr, PreferencesOuvrage(), {});
        std::unique_ptr<XMLGenerateurSynonymesImpl> const article(syn);
        if (!article)
            continue;
        UniChaine xml = article->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {});
        std::string const utf8 = to_string(xml);
        xmlDocPtr const doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), "article.xml", "UTF-8",
                                            XML_PARSE_NONET);
        if (doc == nullptr)
            continue;
        mots.push_back(jeu.mots[i].get());
        articles.push_back(std::move(xml));
        documents.push_back(doc);
    }
    if (documents.empty()) {
        xsltFreeStylesheet(feuille);
        etat.SkipWithError("no article parses");
        return;
    }
    std::size_t caracteres = 0;
    bancs::MesureAlternee<3> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (xmlDocPtr const doc : documents) {
                    xmlDocPtr const res = xsltApplyStylesheet(feuille, doc, nullptr);
                    xmlChar *texte = nullptr;
                    int longueur = 0;
                    xsltSaveResultToString(&texte, &longueur, res, feuille);
                    benchmark::DoNotOptimize(texte);
                    xmlFree(texte);
                    xmlFreeDoc(res);
                }
            },
            [&] {
                for (UniChaine const &xml : articles) {
                    UniChaine const html =
                        XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::tcSynonymes, xml);
                    benchmark::DoNotOptimize(html.Texte().data());
                    caracteres += html.Texte().size();
                }
            },
            [&] {
                for (InterfaceRovavo_MotResultat *mot : mots) {
                    XMLGenerateurSynonymesImpl *syn = nullptr;
                    jeu.interface->DonneGenerateurSynAntImpl(mot, true, &syn, nullptr, PreferencesOuvrage(), {});
                    std::unique_ptr<XMLGenerateurSynonymesImpl> const article(syn);
                    UniChaine const html = XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(
                        XMLGenerateurGenerique::tcSynonymes,
                        article->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {}));
                    benchmark::DoNotOptimize(html.Texte().data());
                }
            });
    }
    mesure.Ratio(etat, 1, "rendu_sur_libxslt");
    mesure.Ratio(etat, 2, "page_sur_libxslt");
    etat.counters["pages"] = static_cast<double>(documents.size());
    // What our sheet run wrote, so that a missing sheet shows.
    etat.counters["rendu_caracteres"] =
        static_cast<double>(caracteres) / static_cast<double>(documents.size() * etat.iterations());
    for (xmlDocPtr const doc : documents)
        xmlFreeDoc(doc);
    xsltFreeStylesheet(feuille);
}

} // namespace

BENCHMARK_CAPTURE(Articles, fr, eLangue::Francais)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Articles, en, eLangue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Pages, fr, eLangue::Francais)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Pages, en, eLangue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine stops before the process ends, its workers and modules with it;
    // the words and interfaces go first.
    for (auto &jeu : LesJeux())
        jeu.reset();
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin());
    LeMoteurSynonymes().Arrete();
    return 0;
}
