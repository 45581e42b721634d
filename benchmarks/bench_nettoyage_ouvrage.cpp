// The cleaning of a definitions page before the HTML work view shows it: a
// page of about 2 MB made by the definitions generator (senses with examples,
// formulations, translations and sub-senses, and locutions), cleaned by
// NettoieXmlOuvrage, beside libxml2 parsing the same text and writing it back
// (xmlReadMemory, xmlDocDumpMemory) in the same run. Target: at most 1.5.
// The ratio is ours over libxml2's; "octets" is the page's UTF-8 size.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "MesureAlternee.h"
#include "Quorvel/works/NettoyageOuvrage.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/entry/StructureTraduction.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

constexpr std::size_t kOctetsVises = 2 * 1024 * 1024;

char16_t const kDefinition[] = u"Mammifère carnivore <i>domestique</i> de la famille des canidés, gardien fidèle";
char16_t const kExemple[] = u"Le chien aboie quand le facteur passe devant la maison.";
char16_t const kFormulation[] = u"chien de garde";
char16_t const kLocution[] = u"avoir un mal de chien";
char16_t const kSensLocution[] = u"éprouver de grandes difficultés";
char16_t const kTraductions[2][8] = {u"dog", u"hound"};

class Traduction : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
};

std::unique_ptr<StructureTraduction> Traduit(char16_t const *forme, uint32_t sens, uint32_t noMot)
{
    StructureTraduction::Chaines c;
    c.forme = nbk::ChaineN(forme);
    return std::make_unique<Traduction>(nbk::ListeC<uint16_t>(), c, sens, noMot, 255, 0, 0);
}

class Generateur : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl = XMLGenerateurDefinitionsImpl;
    UniChaine DonneXMLPartiel(eTypeContenu type) override { return Impl::DonneXMLPartiel(type); }
    UniChaine const &DonneHTMLLoc(int drapeaux) override { return Impl::DonneHTMLLoc(drapeaux); }
};

// The page of an entry of nbSens senses and a tenth as many locutions.
UniChaine Page(ContextePerso &contexte, int nbSens)
{
    using Impl = XMLGenerateurDefinitionsImpl;
    auto g = std::make_unique<Generateur>(contexte, UniChaine(u"chien"), fixture::ArticleFixture());
    g->PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
        eLangue::Anglais, UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"),
        UniChaine(u"n."), UniChaine(u"nom"), false, false);
    for (int i = 0; i < nbSens; ++i) {
        Impl::Niveau &d = g->AjouteDefinition();
        d.idSens = static_cast<uint32_t>(i + 1);
        d.texte = UniChaine(kDefinition);
        d.exemples.push_back({{}, UniChaine(kExemple), 0});
        if (i % 3 == 0)
            d.formulations.push_back({{}, UniChaine(kFormulation), 1});
        for (uint32_t t = 0; t < 2; ++t)
            d.traductions.push_back(Traduit(kTraductions[t], d.idSens, 100 + t));
        if (i % 4 == 0) {
            Impl::Niveau &s = d.AjouteSousNiveau();
            s.texte = UniChaine(kDefinition);
            s.exemples.push_back({{}, UniChaine(kExemple), 0});
        }
    }
    for (int i = 0; i < nbSens / 10; ++i) {
        if (i % 10 == 0) {
            Impl::Locution &e = g->AjouteLocution();
            e.niveau->estSuperSens = true;
            e.niveau->titre = UniChaine(u"Au figuré");
        }
        Impl::Locution &l = g->AjouteLocution();
        l.groupesVarSyn.emplace_back();
        l.groupesVarSyn.back().variantes.push_back({UniChaine(kLocution), 0, 0, false, {}, {}, {}});
        Impl::Niveau &s = l.niveau->AjouteSousNiveau();
        s.texte = UniChaine(kSensLocution);
        s.exemples.push_back({{}, UniChaine(kExemple), 0});
    }
    g->ConsolideStruct();
    g->CalculeCardinalites();
    return g->DonneHTMLDefEtLoc(0);
}

void BM_NettoyageOuvrage(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Grown until the page reaches the size aimed at.
    UniChaine page;
    for (int nbSens = 200; nbSens < 200000; nbSens *= 2) {
        page = Page(contexte, nbSens);
        if (to_string(page).size() >= kOctetsVises)
            break;
    }
    std::string const utf8 = to_string(page);
    UniChaine essai = page;
    NettoieXmlOuvrage(essai);
    if (utf8.size() < kOctetsVises || essai.EstVide()) {
        etat.SkipWithError("no page of the size aimed at, or the page does not clean");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                xmlDocPtr const doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
                xmlChar *texte = nullptr;
                int longueur = 0;
                xmlDocDumpMemory(doc, &texte, &longueur);
                benchmark::DoNotOptimize(texte);
                xmlFree(texte);
                xmlFreeDoc(doc);
            },
            [&] {
                UniChaine xml = page;
                NettoieXmlOuvrage(xml);
                benchmark::DoNotOptimize(xml);
            });
    }
    mesure.Ratio(etat, 1, "nettoyage");
    etat.counters["octets"] = static_cast<double>(utf8.size());
}
BENCHMARK(BM_NettoyageOuvrage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
