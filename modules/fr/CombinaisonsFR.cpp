// The French combinations: the display groups of the extraction's patterns,
// the value tables shared with the data writer, and the text step of a
// preposition before its word (elision, contraction).
#include "modules/fr/CombinaisonsFR.h"

#include "modules/common/combinaisons/CombinaisonsModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/HAspireFR.h"

namespace modules::fr {

namespace tables {
#include "modules/fr/TablesValeursCombiFR.inc"
} // namespace tables

namespace {

constexpr char16_t kApostropheCombi = u'\u2019';

// Looks at the first character alone, except for an h, where the whole word decides.
bool CommenceParVoyelle(std::u16string const &mot)
{
    // front() on an empty string is undefined, so an empty word leaves here and its preposition
    // stays unelided.
    if (mot.empty())
        return false;
    static constexpr std::u16string_view voyelles =
        u"aàâäeéèêëiîïoôöuùûüyœæAÀÂÄEÉÈÊËIÎÏOÔÖUÙÛÜYŒÆ";
    char16_t const c = mot.front();
    if (voyelles.find(c) != std::u16string_view::npos)
        return true;
    // An h is absent from the list above: it allows elision only when CommenceParHAspire rejects
    // the word.
    return (c == u'h' || c == u'H') && !CommenceParHAspire(nbk::ChaineN(mot));
}

} // namespace

std::u16string PrefixeCombiFR(std::u16string const &preposition, std::u16string const &mot)
{
    // Either apostrophe, straight or curly, comes out as U+2019, whatever the word is, even an
    // empty one.
    if (preposition == u"d'" || preposition == u"d\u2019")
        return std::u16string(u"d") + kApostropheCombi;
    // "de le" → "du", "à les" → "aux": the word may carry its determiner.
    bool const de = preposition == u"de";
    bool const a = preposition == u"à";
    if (de || a) {
        // The trailing space keeps "lecture" from passing for a determiner. The result stands for
        // preposition and determiner together, yet mot still holds its "le ": "de" with "le chat"
        // gives "du".
        if (mot.rfind(u"le ", 0) == 0)
            return de ? u"du" : u"au";
        if (mot.rfind(u"les ", 0) == 0)
            return de ? u"des" : u"aux";
    }
    // Only "de" elides here: "de" with "arbre" gives "d’", while "à" with "arbre" falls through
    // unchanged, as does "de" with "la table".
    if (de && CommenceParVoyelle(mot))
        return std::u16string(u"d") + kApostropheCombi;
    return preposition;
}

combinaisons::LangueCombi const &DonneLangueCombiFR()
{
    // Built once, on the first call; the static keeps the returned reference valid for later
    // callers.
    static combinaisons::LangueCombi const langue = [] {
        combinaisons::LangueCombi l;
        l.langue = eLangue::Francais;
        l.domaine = "LingFR";
        l.groupes = {
            {"nom + adjectif", "nom + adj.", "épithète"},
            {"adjectif + nom", "adj. + nom", "épithète antéposée"},
            {"nom + préposition + nom", "nom + prép. + nom", "complément du nom"},
            {"verbe + nom objet", "verbe + objet", "objet"},
            {"sujet + verbe", "sujet + verbe", "sujet"},
            {"verbe + adverbe", "verbe + adv.", "modifieur du verbe"},
            {"adverbe + adjectif", "adv. + adj.", "modifieur de l’adjectif"},
        };
        l.valeurs = tables::kTablesValeursCombi;
        l.baseChampLexical = kBaseChampLexicalCombiFR;
        l.prefixe = PrefixeCombiFR;
        return l;
    }();
    return langue;
}

namespace {

// Registers a function rather than the built object, so the tables are filled when the
// combinations are first asked for.
modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.combinaisons = []() -> combinaisons::LangueCombi const & { return DonneLangueCombiFR(); };
});

} // namespace

} // namespace modules::fr
