#pragma once

// The smallest fakes of the lexical interface that the sentence-boundary rules
// consult: a look-up without recovery, and word results that answer the two
// properties the rules read (incise, clitic) and their word number.

#include <gmock/gmock.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace testsphrases {

class MotFinDePhraseFaux : public fixture::MotResultatNeutre {
public:
    MOCK_METHOD(IdMot, DonneIdMot, (), (const, override));
    MOCK_METHOD(UniChaine, ChaineMot, (), (const, override));
    MOCK_METHOD(double, DonneScorePertinence, (uint32_t, uint32_t), (const, override));
    MOCK_METHOD(eLangue, DonneLangue, (), (const, override));
    MOCK_METHOD(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>, Traductions, (eLangue, InterfaceRovavo *),
                (const, override));
    MOCK_METHOD(nbk::ChaineN, IdentDico, (), (const, override));
    MOCK_METHOD(int32_t, DonneFreqTotaleDuMot, (), (const, override));
    MOCK_METHOD(UniChaine, FormeCanonique, (), (const, override));
    MOCK_METHOD(UniChaine, FormeCanoniqueSansAffixes, (), (const, override));
    MOCK_METHOD(UniChaine, ChaineCategPourTri, (), (const, override));
    MOCK_METHOD(int32_t, NoMot, (), (const, override));
    MOCK_METHOD(int32_t, NoMotRepresentant, (), (const, override));
    MOCK_METHOD(bool, EstClitique, (), (const, override));
    MOCK_METHOD(bool, PeutEtreIncise, (), (const, override));
};

// A dictionary word (number 1) with the two properties given.
inline InterfaceRovavo_MotResultat *NouveauMot(bool incise = false, bool clitique = false)
{
    auto *mot = new testing::NiceMock<MotFinDePhraseFaux>();
    ON_CALL(*mot, NoMot()).WillByDefault(testing::Return(1));
    ON_CALL(*mot, PeutEtreIncise()).WillByDefault(testing::Return(incise));
    ON_CALL(*mot, EstClitique()).WillByDefault(testing::Return(clitique));
    return mot;
}

class LexiqueFinDePhraseFaux : public fixture::InterfaceRovavoNeutre {
public:
    MOCK_METHOD(void, DonneListeMotsSansRecuperation,
                (UniChaine const &, std::list<InterfaceRovavo_MotResultat *> &, bool, bool, bool, bool, bool, unsigned),
                (override));
};

// Answers the look-up of one text with one word result (made by fabrique), and
// every other text with nothing.
template <typename Fabrique>
void ConnaitMot(LexiqueFinDePhraseFaux &lexique, std::u16string mot, Fabrique fabrique)
{
    using testing::_;
    ON_CALL(lexique, DonneListeMotsSansRecuperation(_, _, _, _, _, _, _, _))
        .WillByDefault([mot, fabrique](UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste, bool,
                                       bool, bool, bool, bool, unsigned) {
            if (texte == UniChaine(std::u16string_view(mot)))
                liste.push_back(fabrique());
        });
}

} // namespace testsphrases
