/*
 * Builds in memory a definitions article whose size is set by two counts, so that benchmarks can
 * scale it without reading a dictionary. ArticleDefinitions creates the generator, gives it its
 * headword, then appends the senses and after them the locutions, in loop order. Content depends
 * only on the loop indexes and the fixed texts below, so equal counts fill in the same article.
 * The generator class opens the body-writing methods to the benchmarks, and the translation class
 * supplies ready-made forms.
 */
#pragma once

// The definitions article of a large made-up entry ("chien"), shared by the
// benchmarks that write or clean a definitions page: nbSens senses, each with
// an example, two translations, a formulation every third and a sub-sense every
// fourth, then nbLocutions locutions with a super-sense every tenth.

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace bancs {

// The index is tested before each locution, so the super-senses come ahead of locutions 0, 10, 20
// and so on: 25 locutions need three of them, hence 28 calls to AjouteLocution.
inline constexpr int kLocutionsParSuperSens = 10;

inline constexpr char16_t kDefinition[] =
    u"Mammifère carnivore <i>domestique</i> de la famille des canidés, gardien fidèle";
inline constexpr char16_t kExemple[] = u"Le chien aboie quand le facteur passe devant la maison.";
inline constexpr char16_t kFormulation[] = u"chien de garde";
inline constexpr char16_t kLocution[] = u"avoir un mal de chien";
inline constexpr char16_t kSensLocution[] = u"éprouver de grandes difficultés";
// Each row holds eight units with the terminating null, so a replacement form has at most seven
// characters.
inline constexpr char16_t kTraductions[2][8] = {u"dog", u"hound"};

// A translation into English, its texts given.
class TraductionBanc : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    // There is no encoded text behind these translations: a measured path that asks for the code
    // ends in this exception.
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
};

// Only the form is filled in; the other strings keep their defaults. The caller passes the
// identifier of the sense that owns the translation.
inline std::unique_ptr<StructureTraduction> Traduit(char16_t const *forme, uint32_t sens, uint32_t noMot)
{
    StructureTraduction::Chaines c;
    c.forme = nbk::ChaineN(forme);
    return std::make_unique<TraductionBanc>(nbk::ListeC<uint16_t>(), c, sens, noMot, 255, 0, 0);
}

// The using declarations make the two body writers callable from a benchmark, and the overrides
// name Impl explicitly to bypass the fixture's versions of the same methods.
class GenerateurDefinitionsBanc : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl = XMLGenerateurDefinitionsImpl;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLCorpsLoc;
    // The article's own documents, not the fixture's.
    UniChaine DonneXMLPartiel(eTypeContenu type) override { return Impl::DonneXMLPartiel(type); }
    UniChaine const &DonneHTMLLoc(int drapeaux) override { return Impl::DonneHTMLLoc(drapeaux); }
};

// With 12 senses, formulations go to indexes 0, 3, 6 and 9 and sub-senses to 0, 4 and 8, which
// makes 24 translations and 15 examples before the locutions. A count of zero skips its loop. The
// caller owns the result.
inline std::unique_ptr<GenerateurDefinitionsBanc> ArticleDefinitions(ContextePerso &contexte, int nbSens,
                                                                     int nbLocutions)
{
    using Impl = XMLGenerateurDefinitionsImpl;
    auto g = std::make_unique<GenerateurDefinitionsBanc>(contexte, UniChaine(u"chien"), fixture::ArticleFixture());
    g->PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
        eLangue::Anglais, UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"),
        UniChaine(u"n."), UniChaine(u"nom"), false, false);
    for (int i = 0; i < nbSens; ++i) {
        Impl::Niveau &d = g->AjouteDefinition();
        // Identifiers start at 1 and are set before the translations, which copy them to point
        // back to their sense.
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
    for (int i = 0; i < nbLocutions; ++i) {
        // The super-sense is an entry of its own with a title and no variant; the ordinary
        // locution of the same index still follows it.
        if (i % kLocutionsParSuperSens == 0) {
            Impl::Locution &e = g->AjouteLocution();
            e.niveau->estSuperSens = true;
            e.niveau->titre = UniChaine(u"Au figuré");
        }
        Impl::Locution &l = g->AjouteLocution();
        // The group must exist before back() can receive the variant.
        l.groupesVarSyn.emplace_back();
        l.groupesVarSyn.back().variantes.push_back({UniChaine(kLocution), 0, 0, false, {}, {}, {}});
        Impl::Niveau &s = l.niveau->AjouteSousNiveau();
        s.texte = UniChaine(kSensLocution);
        s.exemples.push_back({{}, UniChaine(kExemple), 0});
    }
    return g;
}

} // namespace bancs
