// The LaTeX format filters end to end: a LaTeX document written from the
// installed French or English manual goes through the LaTeX chain (comments,
// then LaTeX); its internal text is analysed by the staged modules; no detection
// lies on masked text (formulas, labels, placeholders), and making any proposed
// correction through the chain gives a source with the same markup.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/lexicon/MapChaines.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"
#include "libtextfilters/tests/converters/DocumentsLaTeX.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using documentslatex::Langue;
using evaluation::PhraseAnalysee;

std::u16string U16De(std::string const &utf8)
{
    return std::u16string(nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8).Prete());
}

// The markup of a source: its commands of two letters or more, in order, and
// its dollar signs that no backslash escapes. Accent and escape commands, which
// a correction may bring, are left out.
std::vector<std::u16string> Balisage(std::u16string_view source)
{
    std::vector<std::u16string> r;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == u'$' && (i == 0 || source[i - 1] != u'\\')) {
            r.emplace_back(u"$");
        } else if (source[i] == u'\\') {
            std::size_t j = i + 1;
            while (j < source.size() && ((source[j] >= u'a' && source[j] <= u'z') || (source[j] >= u'A' && source[j] <= u'Z')))
                ++j;
            if (j - i > 2)
                r.emplace_back(source.substr(i, j - i));
            i = j > i + 1 ? j - 1 : i + 1;
        }
    }
    return r;
}

class FiltresLaTeX : public BoutEnBout, public ::testing::WithParamInterface<Langue> {};

TEST_P(FiltresLaTeX, DetectionsStayOnProseAndCorrectionsKeepTheMarkup)
{
    Langue const langue = GetParam();
    if (!documentslatex::ManuelInstalle(langue))
        GTEST_SKIP() << documentslatex::CheminManuel(langue) << " is not installed";
    std::u16string const document = documentslatex::DocumentLaTeX(langue, 20'000);
    ConvertisseurCommentairesLaTeX commentaires;
    ConvertisseurLaTeX latex;
    SuiteMapFiltres chaine(MapFiltres::ModeNormal);
    chaine.AjouteConvertisseur(&commentaires);
    chaine.AjouteConvertisseur(&latex);
    nbk::ChaineNAvecAttributs const source{nbk::ChaineN(document)};
    nbk::ChaineNAvecAttributs const interne = chaine.ConvertisExterneAInterne(source);
    ASSERT_TRUE(latex.ConversionComplete());
    std::u16string_view const texte = interne.Chaine().Prete();
    auto masque = [&](std::size_t d, std::size_t f) {
        for (std::size_t k = d; k < f && k < texte.size(); ++k)
            if (interne.AttributsAPosition(static_cast<nbk::ChaineNAvecAttributs::P>(k), nullptr, nullptr) &
                StylesFiltres::kMasque)
                return true;
        return false;
    };
    std::vector<std::u16string> const balisage = Balisage(document);

    // Only the first proposal is used: near words only where the error brings
    // none of its own.
    std::vector<PhraseAnalysee> const phrases =
        correcteur.Analyse(std::vector<ZoneACorriger::TexteAttribue>{interne}, 2, 1, true);
    for (PhraseAnalysee const &p : phrases)
        EXPECT_TRUE(p.analysee) << p.texte;
    ASSERT_GT(phrases.size(), 50u);
    std::size_t detections = 0, corrections = 0, refusees = 0, protegees = 0;
    // Makes the change of [d, f) of the internal text through the chain and
    // checks the new source's markup; counts the changes the chain refuses.
    auto corrige = [&](std::size_t d, std::size_t f, std::u16string const &par) {
        // Text the converter wrote for markup (a glossary term) is read but
        // not rewritten: a host asks first, as here. That is the chain doing
        // its job, not a correction lost, so it is counted apart.
        nbk::MapPos::Intervalle const i{static_cast<int32_t>(d), static_cast<int32_t>(f)};
        if (!chaine.IntervalleInterneRemplacable(i)) {
            ++protegees;
            return;
        }
        SuiteMapFiltres::Remplacement externe;
        try {
            externe = chaine.RemplacementInterneAExterne(
                {nbk::MapPos::Intervalle{static_cast<int32_t>(d), static_cast<int32_t>(f)},
                 nbk::ChaineNAvecAttributs(nbk::ChaineN(par))});
        } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
            ++refusees; // an end inside a replaced span: refused, the source untouched
            return;
        }
        std::u16string nouvelle = document;
        ASSERT_LE(static_cast<std::size_t>(externe.intervalle.fin), nouvelle.size());
        nouvelle.replace(static_cast<std::size_t>(externe.intervalle.debut),
                         static_cast<std::size_t>(externe.intervalle.Longueur()),
                         externe.texte.Chaine().Prete());
        EXPECT_EQ(Balisage(nouvelle), balisage)
            << "correction of " << evaluation::U8(texte.substr(d, f - d)) << " by " << evaluation::U8(par);
        ++corrections;
    };
    for (PhraseAnalysee const &p : phrases) {
        std::u16string const phrase = U16De(p.texte);
        std::size_t const debut = static_cast<std::size_t>(p.decalage);
        ASSERT_EQ(texte.substr(debut, phrase.size()), phrase) << p.texte;
        for (evaluation::DetectionRegle const &r : p.regles) {
            std::size_t const d = debut + static_cast<std::size_t>(r.debut);
            std::size_t const f = debut + static_cast<std::size_t>(r.fin);
            EXPECT_FALSE(masque(d, f)) << r.code << " " << r.texte << " in " << p.texte;
            ++detections;
            if (r.correction)
                corrige(d, f, U16De(*r.correction));
        }
        std::size_t curseur = 0;
        for (evaluation::Detection const &m : p.detections) {
            std::u16string const mot = U16De(m.mot);
            std::size_t const ici = phrase.find(mot, curseur);
            ASSERT_NE(ici, std::u16string::npos) << m.mot << " in " << p.texte;
            curseur = ici + mot.size();
            std::size_t const d = debut + ici;
            EXPECT_FALSE(masque(d, d + mot.size())) << m.mot << " in " << p.texte;
            EXPECT_EQ(texte.substr(d, mot.size()).find(u"[TeX]"), std::u16string::npos);
            ++detections;
            if (!m.propositions.empty())
                corrige(d, d + mot.size(), U16De(m.propositions.front()));
        }
    }
    // The manuals hold command names and jargon: the modules find something to say.
    EXPECT_GT(detections, 0u);
    EXPECT_GT(corrections, 0u);
    EXPECT_LE(refusees * 10, corrections) << "most corrections go back into the source";
    EXPECT_LE(protegees, corrections) << "converter-written text is the exception";
}

INSTANTIATE_TEST_SUITE_P(Manuels, FiltresLaTeX, ::testing::Values(Langue::Francais, Langue::Anglais),
                         [](auto const &i) { return i.param == Langue::Francais ? "francais" : "anglais"; });

} // namespace
