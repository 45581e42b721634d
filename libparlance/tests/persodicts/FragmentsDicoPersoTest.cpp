// The encoded fragment of a personal-dictionary word: it names the dictionary
// and the entry, finds the same entry again while the dictionary is open, and
// finds nothing once the entry is gone; damaged fragments find nothing.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/FragmentsDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/InfoFormeDico.h"

namespace {

using ::testing::Const;
using ::testing::ReturnRef;

// Every test starts with one open dictionary that holds one saved entry, gerfaut. The controller
// opens the dictionary while the lookup goes through the manager; both are built on the same
// context, which is how the lookup reaches what the controller opened.
class FragmentsDicoPerso : public ::testing::Test {
protected:
    FragmentsDicoPerso()
    {
        // The manager is a member and already exists when the constructor body runs, so the
        // context can hand out a reference to it. The const and non-const getters are separate
        // overloads, and each needs its own default.
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        // The fixture module makes no dictionary forms, so the controller is given a factory that
        // does before it creates its dictionary.
        ctrl.MetsCreationDicoPerso(fabrique);
        contexte.prefs.MetsPermetAjoutDicoPers(true);
        UniChemin const chemin(UniChaine(dossier.filePath("mots.atq").toStdString(), UniChaine::kCodageUTF8));
        UniChaine message;
        // EXPECT and not ASSERT, because the ASSERT macros contain a return that a constructor
        // does not allow. The call also fills ident, which the new word below needs.
        EXPECT_TRUE(ctrl.AjouteNouveauDicoPerso(chemin, UniChaine(u"Mots"), &ident, &message, true,
                                                CtrlDicoPerso::CreationAvecArchive));
        mot = std::make_unique<CtrlDicoPerso::MotModifiableDicoPerso>(ctrl.NouveauMot(2, UniChaine(u"gerfaut"), ident));
        mot->MetsCateg(1);
        mot->MetsValeurDuTrait(111, 1);
        EXPECT_TRUE(ctrl.EnregistreMotModifiable(*mot, &message)) << to_string(message);
    }
    // Closes the dictionaries while their folder still exists. Members are destroyed in reverse
    // order of declaration, so without this the temporary folder would go before the controller.
    ~FragmentsDicoPerso() override { ctrl.FermeTousLesDicos(); }

    UniChaine Fragment() const
    {
        return rdico::FragmentMotDicoPerso(eLangue::Francais, ident, mot->Identificateur(), 1,
                                           UniChaine(u"n."), UniChaine(u"gerfaut"));
    }
    // French and LEXIQUE are fixed here as the language and the lexicon of the lookup; the cases
    // about another language and the lexicon's own word are refused against these two values.
    std::shared_ptr<rdico::InfoFormeDico> Forme(UniChaine const &fragment) const
    {
        return rdico::FormePourFragmentDicoPerso(gestionnaire, fragment, eLangue::Francais, nbk::ChaineN(u"LEXIQUE"));
    }

    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    CtrlDicoPerso ctrl{contexte};
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    QTemporaryDir dossier;
    nbk::ChaineN ident;
    std::unique_ptr<CtrlDicoPerso::MotModifiableDicoPerso> mot;
};

TEST_F(FragmentsDicoPerso, NamesTheEntryAndFindsItAgain)
{
    UniChaine const fragment = Fragment();
    ASSERT_FALSE(fragment.EstVide());
    // Decoding alone needs no open dictionary: the dictionary and the entry number are read from
    // the text of the fragment.
    std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->IdentDico(), ident);
    EXPECT_EQ(id->NoMot(), mot->Identificateur());

    std::shared_ptr<rdico::InfoFormeDico> const forme = Forme(fragment);
    ASSERT_TRUE(forme);
    EXPECT_EQ(forme->IdentDico(), ident);
    EXPECT_EQ(nbk::to_string(forme->Forme()), "gerfaut");

    // Gone with its entry.
    UniChaine message;
    // The fragment itself stays unchanged and well formed. It finds nothing afterwards because the
    // entry is looked up anew at each call.
    ASSERT_TRUE(ctrl.SupprimeMotModifiable(ctrl.DonneMotModifiable(ident, mot->Identificateur()), &message));
    EXPECT_FALSE(Forme(fragment));
}

TEST_F(FragmentsDicoPerso, WhatNamesNothing)
{
    UniChaine const bon = Fragment();
    // A copy of a good fragment, from which the damaged ones are cut, so that each differs from it
    // in one known way.
    std::u16string const texte(bon.Texte());
    struct Cas {
        char const *nom;
        UniChaine fragment;
    };
    // The altered check sum replaces the last character by 0, or by 1 if it was 0 already, so the
    // text always changes. The last case names the right dictionary and the right entry number,
    // but is encoded without going through FragmentMotDicoPerso, and that alone is enough for it
    // to be refused.
    std::vector<Cas> const cas = {
        {"empty", UniChaine()},
        {"truncated", UniChaine(texte.substr(0, texte.size() / 2))},
        {"check sum altered", UniChaine(texte.substr(0, texte.size() - 1) + (texte.back() == u'0' ? u"1" : u"0"))},
        {"another language", rdico::FragmentMotDicoPerso(eLangue::Anglais, ident, 1, 1, UniChaine(), UniChaine(u"x"))},
        {"the lexicon's own word",
         rdico::FragmentMotDicoPerso(eLangue::Francais, nbk::ChaineN(u"LEXIQUE"), 1, 1, UniChaine(), UniChaine(u"x"))},
        {"a dictionary not open",
         rdico::FragmentMotDicoPerso(eLangue::Francais, nbk::ChaineN(u"ailleurs"), 1, 1, UniChaine(), UniChaine(u"x"))},
        {"an entry it lacks",
         rdico::FragmentMotDicoPerso(eLangue::Francais, ident, 9999, 1, UniChaine(), UniChaine(u"x"))},
        {"not a fragment", UniChaine(u"FRUzzzz<script>")},
        // A universal identifier of the entry made elsewhere (a translation record).
        {"the entry without the mark",
         IdentificateurMotUniversel(eLangue::Francais, ident, mot->Identificateur(), 1, UniChaine(),
                                    UniChaine(u"gerfaut"), UniChaine(), UniChaine(), UniChaine(), 0, 0, {})
             .FragmentEncoday()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(Forme(c.fragment));
    }
    // Nothing to name.
    EXPECT_TRUE(rdico::FragmentMotDicoPerso(eLangue::Francais, nbk::ChaineN(), 3, 1, UniChaine(), UniChaine()).EstVide());
    // 0 is no entry number: the dictionary exists and is open, and still no fragment is made.
    EXPECT_TRUE(rdico::FragmentMotDicoPerso(eLangue::Francais, ident, 0, 1, UniChaine(), UniChaine()).EstVide());
    // Entry identifiers use all 32 bits.
    EXPECT_FALSE(
        rdico::FragmentMotDicoPerso(eLangue::Francais, ident, 0xFFFFFFF0u, 1, UniChaine(), UniChaine()).EstVide());
}

} // namespace
