// Which super-sense of a word's thesaurus record each of the word's
// definitions takes, in order: the senses and the super-senses follow the same
// order, a sense without related words has no super-sense, and two senses can
// share a gloss.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/common/definitions/ConvertisseurDefinitionsModule.h"
#include "modules/common/dicoml/SynonymesML.h"

namespace {

struct Cas {
    char const *nom;
    std::vector<char16_t const *> libelles; // null: a missing record
    std::vector<char16_t const *> definitions;
    std::vector<std::size_t> rangs; // the count of the list: none
};

TEST(SuperSensDefinition, ChaqueDefinitionPrendLeSuivantQuiPorteSonTexte)
{
    std::vector<Cas> const cas = {
        {"one each", {u"a", u"b", u"c"}, {u"a", u"b", u"c"}, {0, 1, 2}},
        {"a sense without super-sense", {u"a", u"c"}, {u"a", u"b", u"c"}, {0, 2, 1}},
        {"a shared gloss goes to each in turn", {u"a", u"x", u"a"}, {u"a", u"a", u"x"}, {0, 2, 3}},
        {"a missing record is passed over", {nullptr, u"a", nullptr, u"b"}, {u"a", u"b"}, {1, 3}},
        {"no record", {}, {u"a"}, {0}},
        {"the texts must be equal", {u"A", u"a "}, {u"a"}, {2}},
    };
    dicoml::EcrivainSynonymesML ecrivain;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::ListeC<std::shared_ptr<StructureSynSuperSens>> superSens;
        for (char16_t const *libelle : c.libelles) {
            if (!libelle) {
                superSens.Ajoute(nullptr);
                continue;
            }
            auto s = std::make_shared<dicoml::SynSuperSensML>(ecrivain.Code());
            s->libelle = nbk::ChaineN(libelle);
            superSens.Ajoute(s);
        }
        // As the converter does: each definition starts after the rank the
        // previous one took, and one that takes none leaves it.
        std::vector<std::size_t> rangs;
        std::size_t suivant = 0;
        for (char16_t const *texte : c.definitions) {
            std::size_t const rang =
                modules::RangSuperSensDeDefinition(superSens, nbk::ChaineN(texte), suivant);
            rangs.push_back(rang);
            if (rang < superSens.Taille())
                suivant = rang + 1;
        }
        EXPECT_EQ(rangs, c.rangs);
    }
}

} // namespace
