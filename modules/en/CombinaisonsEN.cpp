// The English combinations: the display groups of the extraction's patterns and
// the value tables shared with the data writer. A particle is the collocate of
// its verb, after it ("set up"); prepositions stand as they are.
#include "modules/en/CombinaisonsEN.h"

#include "modules/common/combinaisons/CombinaisonsModule.h"
#include "modules/common/module/FabriquesLangue.h"

namespace modules::en {

namespace tables {
#include "modules/en/TablesValeursCombiEN.inc"
} // namespace tables

combinaisons::LangueCombi const &DonneLangueCombiEN()
{
    static combinaisons::LangueCombi const langue = [] {
        combinaisons::LangueCombi l;
        l.langue = eLangue::Anglais;
        l.domaine = "LingEN";
        l.groupes = {
            {"adjective + noun", "adj. + noun", "modifier"},
            {"noun + noun", "noun + noun", "noun modifier"},
            {"verb + object", "verb + obj.", "object"},
            {"noun + preposition + noun", "noun + prep. + noun", "prepositional complement"},
            {"verb + particle", "verb + part.", "particle"},
            {"adverb + adjective", "adv. + adj.", "adjective modifier"},
        };
        l.valeurs = tables::kTablesValeursCombi;
        l.baseChampLexical = kBaseChampLexicalCombiEN;
        return l;
    }();
    return langue;
}

namespace {

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.combinaisons = []() -> combinaisons::LangueCombi const & { return DonneLangueCombiEN(); };
});

} // namespace

} // namespace modules::en
