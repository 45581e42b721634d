/*
 * Keeps one pointer per language to its set of rules, in an array indexed by the language's
 * number, and answers look-ups of titles and guide articles from the set found there. Static
 * registration objects fill the array, and the look-ups read it through DonneReglesLangue, so a
 * language that registered nothing yields null, an empty title or article 0. Translating a text
 * goes through the user's context and does not touch the array.
 */
#include "modules/common/regles/ReglesLangue.h"

#include <array>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/engine/ContextePerso.h"
#include "libcorekit/strings/UniCaractere.h"

namespace regles {

namespace {

// A word as the table of articles writes it: small letters, the straight
// apostrophe, without the blanks of a word that spans tokens.
std::u16string CleArticle(std::u16string_view mot)
{
    std::u16string cle;
    cle.reserve(mot.size());
    for (char16_t const c : mot) {
        if (c == u' ' || c == u'\u00A0' || c == u'\u202F')
            continue;
        if (c == u'\u2019')
            cle += u'\'';
        else
            cle += UniCaractere::Minuscule(c);
    }
    return cle;
}

// Languages are small numbers; the table holds a few of them.
constexpr std::size_t kNbLangues = 64;

std::array<ReglesLangue const *, kNbLangues> &Table()
{
    // A local static is ready at the first call, so registration objects in other source files can
    // write to it whatever order they are constructed in.
    static std::array<ReglesLangue const *, kNbLangues> table{};
    return table;
}

} // namespace

ReglesLangue const *DonneReglesLangue(eLangue langue)
{
    // A negative language turns into a huge unsigned number, so the one comparison below rejects
    // both ends of the range.
    auto const n = static_cast<std::size_t>(static_cast<int32_t>(langue));
    return n < kNbLangues ? Table()[n] : nullptr;
}

std::u16string_view DonneTitreDetection(eLangue langue, uint16_t code)
{
    ReglesLangue const *regles = DonneReglesLangue(langue);
    if (regles == nullptr)
        return {};
    for (ReglesLangue::TitreDetection const &t : regles->titres)
        if (t.code == code)
            return t.titre;
    return {};
}

int32_t DonneArticleDetection(eLangue langue, uint16_t code, std::u16string_view correction, std::u16string_view mot)
{
    ReglesLangue const *regles = DonneReglesLangue(langue);
    if (regles == nullptr)
        return 0;
    // The correction is tried against the whole word table before the typed word, so it wins when
    // both have an article.
    for (std::u16string_view const cherche : {correction, mot}) {
        if (cherche.empty())
            continue;
        std::u16string const cle = CleArticle(cherche);
        for (ReglesLangue::ArticleMot const &a : regles->articlesMots)
            if (a.code == code && a.mot == cle)
                return a.article;
    }
    for (ReglesLangue::ArticleCode const &a : regles->articles)
        if (a.code == code)
            return a.article;
    return 0;
}

std::u16string TraduisRedaction(ContextePerso const &contexte, eLangue langue, std::u16string_view texte)
{
    if (texte.empty())
        return {};
    // The module of French serves the domain "LingFR"; every other language
    // the rules know is English's.
    char const *const domaine = langue == eLangue::Francais ? "LingFR" : "LingEN";
    std::string const source = nbk::to_string(nbk::ChaineN(texte));
    std::string const traduit =
        contexte.DonneContexteLocalisation().DonneChaine(source, "Explication de règle", domaine, contexte.DonneLocale());
    // An unchanged string counts as untranslated.
    if (traduit == source)
        return std::u16string(texte);
    nbk::ChaineN const n(traduit, nbk::ChaineN::kCodageUTF8);
    return std::u16string(n.Prete());
}

InscriptionReglesLangue::InscriptionReglesLangue(eLangue langue, ReglesLangue const &regles)
{
    // Only the address is kept, so the rules must outlive every look-up; registering the same
    // language again replaces the earlier pointer.
    auto const n = static_cast<std::size_t>(static_cast<int32_t>(langue));
    if (n < kNbLangues)
        Table()[n] = &regles;
}

} // namespace regles
