// The free functions on a personal context: a setting by identifier, whatever
// tree its kind names, and Localiser's choice of locale, seen through a
// catalogue compiled by msgfmt.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace {

using ::testing::Const;
using ::testing::NiceMock;
using ::testing::ReturnRef;

// A language's settings holding one table of three notes, identified with the
// language's kind.
class ReglagesLangueEssai : public ReglagesMonolinguesNeutres {
public:
    // The kind is written into each identifier and must match the tree that these settings stand
    // for: 2 for French and 3 for English in the fixture below.
    ReglagesLangueEssai(eLangue langue, unsigned int genre) : ReglagesMonolinguesNeutres(langue)
    {
        // Table 0 must exist before the loop appends to it. Each note's index equals its position,
        // so the identifier (2, 0, 2) belongs to the element at [0][2] of the French settings.
        tableaux.emplace_back();
        for (unsigned int i = 0; i < 3; ++i)
            tableaux[0].push_back(new Reglage(IdReglage(genre, 0, i), kReglageNote, ChaineLocalisable(), nullptr,
                                              ChaineLocalisable(), 0, nullptr, 0, Reglage::kSynchroCommeParent));
    }
};

class ContextePersoDonneReglage : public ::testing::Test {
protected:
    // The const and the non-const accessor are separate mocked overloads, so both need a default.
    // As they return references, the mock has no value of its own to give without one.
    ContextePersoDonneReglage()
    {
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(catalogue));
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(catalogue));
    }

    // Declared before the context, whose default actions refer to it, so it outlives them.
    fixture::ReglagesLingTest catalogue;
    ReglagesLangueEssai francais{eLangue::Francais, 2};
    ReglagesLangueEssai anglais{eLangue::Anglais, 3};
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ContextePersoDonneReglage, TheKindChoosesTheTree)
{
    // Plain pointers to the fixture's members; a language whose pointer is left unset counts as
    // not loaded.
    contexte.reglagesFR = &francais;
    contexte.reglagesEN = &anglais;
    struct Cas {
        char const *nom;
        unsigned int genre;
        Reglage const *attendu;
    };
    // Every kind from 0 to 7 is tried. Kinds 1, 2 and 3 lead to a tree, and the others must give
    // null even though their table and index would exist in a language's tree.
    Cas const cas[] = {
        {"invalid kind", 0, nullptr},
        {"catalogue", 1, catalogue.DonneTableaux()[4][5]},
        {"French settings", 2, francais.DonneTableaux()[0][2]},
        {"English settings", 3, anglais.DonneTableaux()[0][2]},
        {"main program's kind", 4, nullptr},
        {"connector agent's kind", 5, nullptr},
        {"kind 6", 6, nullptr},
        {"kind 7", 7, nullptr},
    };
    for (Cas const &c : cas) {
        // Table 4, index 5 for the catalogue; table 0, index 2 for a language.
        IdReglage const id = c.genre == 1 ? IdReglage(1, 4, 5) : IdReglage(c.genre, 0, 2);
        // Addresses are compared, not contents: the answer must be the very setting in the tree,
        // through both overloads.
        EXPECT_EQ(DonneReglage(contexte, id), c.attendu) << c.nom;
        EXPECT_EQ(DonneReglage(Const(contexte), id), c.attendu) << c.nom << " (const)";
    }
    // Ties the numbers to a known setting: table 4, index 5 of the catalogue carries this key.
    EXPECT_EQ(DonneReglage(contexte, IdReglage(1, 4, 5))->DonneCleBrute(), UniChaine(u"vigimel.detectionPiecesJointes"));
}

TEST_F(ContextePersoDonneReglage, ALanguageNotLoadedGivesNull)
{
    contexte.reglagesEN = &anglais;
    // No French settings: no dereference of an absent tree, a null answer.
    EXPECT_EQ(DonneReglage(contexte, IdReglage(2, 0, 1)), nullptr);
    // The const overload is a separate function and needs the same null check.
    EXPECT_EQ(DonneReglage(Const(contexte), IdReglage(2, 0, 1)), nullptr);
    EXPECT_EQ(DonneReglage(contexte, IdReglage(3, 0, 1)), anglais.DonneTableaux()[0][1]);
    // Any language other than French asks the English tree.
    EXPECT_EQ(contexte.DonneReglages(eLangue::Autre), &anglais);
}

// Localiser binds the context's localisation context and a locale.
class ContextePersoLocaliser : public ::testing::Test {
protected:
    ContextePersoLocaliser()
    {
        // The domain name must be the one given in the texts below, otherwise the lookup falls
        // back to the source text. The path starts with ":/", so Qt reads it from the resources
        // linked into the program.
        contexte.localisationPartagee->AjouteDomaine("EssaiContextePerso", ":/fichiers/EssaiContextePerso");
    }

    // The conversion to a string is what produces the translated text. No argument is supplied in
    // these tests, so a "{1}" stays as it is in the result.
    static std::string Texte(LocalisateurContextuel const &l) { return static_cast<std::string>(l); }

    NiceMock<fixture::ContextePersoFake> contexte;
    // The source text has no suffix while each catalogue adds one, so a bare "pomme" means that no
    // translation was found.
    ChaineLocalisable const pomme{"pomme", {}, "EssaiContextePerso"};
    ChaineLocalisablePluriel const pommes{"{1} pomme", "{1} pommes", {}, "EssaiContextePerso"};
};

TEST_F(ContextePersoLocaliser, TheLanguageAndTheContextsLocaleChooseTheCatalogue)
{
    struct Cas {
        char const *nom;
        DLocale::eLocalesDisponibles localeContexte;
        eLangue langue;
        char const *attendu;
    };
    // The suffix names the catalogue that answered. English keeps the context's locale when that
    // locale is English, and otherwise becomes US English: a French Canadian context gives "apple
    // (US)".
    Cas const cas[] = {
        {"French, whatever the locale (Canadian English)", DLocale::kAnglaisCanada, eLangue::Francais, "pomme (FR)"},
        {"French, whatever the locale (US English)", DLocale::kAnglaisEtatsUnis, eLangue::Francais, "pomme (FR)"},
        {"English in a Canadian English context", DLocale::kAnglaisCanada, eLangue::Anglais, "apple (CA)"},
        {"English in a French context", DLocale::kFrancaisCanada, eLangue::Anglais, "apple (US)"},
        {"English in a US English context", DLocale::kAnglaisEtatsUnis, eLangue::Anglais, "apple (US)"},
        {"another language counts as French", DLocale::kAnglaisCanada, eLangue::Autre, "pomme (FR)"},
        {"no language counts as French", DLocale::kAnglaisCanada, eLangue::Invalide, "pomme (FR)"},
    };
    for (Cas const &c : cas) {
        contexte.locale = DLocale(c.localeContexte);
        EXPECT_EQ(Texte(Localiser(Const(contexte), c.langue, pomme)), c.attendu) << c.nom;
    }
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    // The count picks the form: 3 gives the plural and 1, on the next line, the singular.
    EXPECT_EQ(Texte(Localiser(Const(contexte), eLangue::Anglais, pommes, 3)), "{1} apples (CA)");
    EXPECT_EQ(Texte(Localiser(Const(contexte), eLangue::Francais, pommes, 1)), "{1} pomme (FR)");
}

TEST_F(ContextePersoLocaliser, WithoutALanguageTheCurrentLocaleIsRead)
{
    // The fixture's context is untouched here, so this also shows that it starts with a French
    // locale.
    EXPECT_EQ(Texte(Localiser(Const(contexte), pomme)), "pomme (FR)");
    // A caller changes the locale through the context: later texts follow.
    contexte.DonneLocale() = DLocale(DLocale::kAnglaisCanada);
    EXPECT_EQ(Texte(Localiser(Const(contexte), pomme)), "apple (CA)");
    EXPECT_EQ(Texte(Localiser(Const(contexte), pommes, 1)), "{1} apple (CA)");
    contexte.DonneLocale() = DLocale(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(Texte(Localiser(Const(contexte), pomme)), "apple (US)");
    // A caller that replaces the localisation context replaces the catalogues.
    contexte.DonneContexteLocalisation() = std::make_shared<ContexteLocalisation>();
    EXPECT_EQ(Texte(Localiser(Const(contexte), pomme)), "pomme");
}

} // namespace
