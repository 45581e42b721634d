// The Markdown filter chain end to end: each installed Markdown document (the
// README and guide files of nlohmann-json3-dev, libbenchmark-dev and
// debian-reference-fr/-en) goes through the chain that a document agent builds
// for it (format guessed from its text); its internal text is analysed by the
// staged modules; no detection lies on masked text or on a placeholder the
// converter wrote, and making any proposed correction through the chain gives a
// source with the same markup.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/lexicon/MapChaines.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"
#include "libtextfilters/tests/converters/DocumentsMarkdown.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using evaluation::PhraseAnalysee;

std::u16string U16De(std::string const &utf8)
{
    return std::u16string(nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8).Prete());
}

// The markup of a source: its characters that Markdown reads as markup, in
// order. Corrections of prose bring none of them.
std::u16string Balisage(std::u16string_view source)
{
    std::u16string r;
    for (char16_t c : source)
        if (std::u16string_view(u"*_`#[]|<>{}~^").find(c) != std::u16string_view::npos)
            r.push_back(c);
    return r;
}

// The characters the converter writes in place of markup.
bool EstPlaceholder(char16_t c)
{
    return c == u'\u0007' || c == u'\u000E' || c == u'\u0011' || c == u'\u2022';
}

constexpr std::size_t kTailleMax = 25'000;

class FiltresMarkdown : public BoutEnBout {};

TEST_F(FiltresMarkdown, DetectionsStayOnProseAndCorrectionsKeepTheMarkup)
{
    std::vector<documentsmarkdown::Document> const documents = documentsmarkdown::DocumentsInstalles();
    if (documents.empty())
        GTEST_SKIP() << "no Markdown document installed";
    std::size_t detections = 0, corrections = 0, refusees = 0, nonRemplacables = 0, nbMarkdown = 0;
    for (documentsmarkdown::Document const &doc : documents) {
        SCOPED_TRACE(doc.chemin);
        // The long documents are cut at a blank line, so that the modules'
        // analysis stays short under the sanitizers.
        std::u16string document = doc.texte;
        if (document.size() > kTailleMax) {
            std::size_t const coupe = document.rfind(u"\n\n", kTailleMax);
            document.resize(coupe == std::u16string::npos ? kTailleMax : coupe + 1);
        }
        // A document whose format is not given takes the guessed one.
        FiltresCorrecteur::Params p;
        p.format = document.empty() ? FormatTexte : FiltresCorrecteur::DetecteFormat(nbk::ChaineN(document));
        if (p.format == FormatMarkdown)
            ++nbMarkdown;
        FiltresCorrecteur chaine(MapFiltres::ModeNormal);
        chaine.CreeFiltres(p);
        nbk::ChaineNAvecAttributs const source{nbk::ChaineN(document)};
        nbk::ChaineNAvecAttributs const interne = chaine.Mappeur().ConvertisExterneAInterne(source);
        ASSERT_TRUE(chaine.DerniereConversionComplete());
        std::u16string_view const texte = interne.Chaine().Prete();
        auto masque = [&](std::size_t d, std::size_t f) {
            for (std::size_t k = d; k < f && k < texte.size(); ++k)
                if (EstPlaceholder(texte[k]) ||
                    (interne.AttributsAPosition(static_cast<nbk::ChaineNAvecAttributs::P>(k), nullptr, nullptr) &
                     StylesFiltres::kMasque))
                    return true;
            return false;
        };
        std::u16string const balisage = Balisage(document);
        auto corrige = [&](std::size_t d, std::size_t f, std::u16string const &par) {
            // A correction across hidden markup (the "_" of an identifier) is
            // not offered: the map says the span may not be replaced.
            nbk::MapPos::Intervalle const i{static_cast<int32_t>(d), static_cast<int32_t>(f)};
            if (!chaine.Mappeur().IntervalleInterneRemplacable(i)) {
                ++nonRemplacables;
                return;
            }
            SuiteMapFiltres::Remplacement externe;
            try {
                externe = chaine.Mappeur().RemplacementInterneAExterne(
                    {nbk::MapPos::Intervalle{static_cast<int32_t>(d), static_cast<int32_t>(f)},
                     nbk::ChaineNAvecAttributs(nbk::ChaineN(par))});
            } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
                ++refusees;  // an end inside a replaced span: refused, the source untouched
                return;
            }
            std::u16string nouvelle = document;
            ASSERT_LE(static_cast<std::size_t>(externe.intervalle.fin), nouvelle.size());
            nouvelle.replace(static_cast<std::size_t>(externe.intervalle.debut),
                             static_cast<std::size_t>(externe.intervalle.Longueur()), externe.texte.Chaine().Prete());
            EXPECT_EQ(evaluation::U8(Balisage(nouvelle)), evaluation::U8(balisage))
                << "correction of " << evaluation::U8(texte.substr(d, f - d)) << " by " << evaluation::U8(par);
            ++corrections;
        };

        // Only the first proposal is used: near words only where the error
        // brings none of its own.
        std::vector<PhraseAnalysee> const phrases =
            correcteur.Analyse(std::vector<nbk::ChaineNAvecAttributs>{interne}, 2, 1, true);
        for (PhraseAnalysee const &ph : phrases) {
            EXPECT_TRUE(ph.analysee) << ph.texte;
            std::u16string const phrase = U16De(ph.texte);
            std::size_t const debut = static_cast<std::size_t>(ph.decalage);
            ASSERT_EQ(texte.substr(debut, phrase.size()), phrase) << ph.texte;
            for (evaluation::DetectionRegle const &r : ph.regles) {
                std::size_t const d = debut + static_cast<std::size_t>(r.debut);
                std::size_t const f = debut + static_cast<std::size_t>(r.fin);
                EXPECT_FALSE(masque(d, f)) << r.code << " " << r.texte << " in " << ph.texte;
                ++detections;
                if (r.correction)
                    corrige(d, f, U16De(*r.correction));
            }
            std::size_t curseur = 0;
            for (evaluation::Detection const &m : ph.detections) {
                std::u16string const mot = U16De(m.mot);
                std::size_t const ici = phrase.find(mot, curseur);
                ASSERT_NE(ici, std::u16string::npos) << m.mot << " in " << ph.texte;
                curseur = ici + mot.size();
                std::size_t const d = debut + ici;
                EXPECT_FALSE(masque(d, d + mot.size())) << m.mot << " in " << ph.texte;
                ++detections;
                if (!m.propositions.empty())
                    corrige(d, d + mot.size(), U16De(m.propositions.front()));
            }
        }
    }
    // The README files are Markdown by their markers; the guides have code and
    // jargon the modules find something to say about.
    EXPECT_GE(nbMarkdown, 3u);
    EXPECT_GT(detections, 0u);
    EXPECT_GT(corrections, 0u);
    EXPECT_LE((refusees + nonRemplacables) * 10, corrections) << "most corrections go back into the source";
}

} // namespace
