// The word information of states made from real words of the staged modules:
// the title's category, the language, the inflection key found again from the
// entry's fragment, and the look-up made only once per state.

#include <memory>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

// Gives back one reference through the state's own count instead of deleting the object, so a
// state that is also retained elsewhere outlives the pointer.
struct Libere {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatUnique = std::unique_ptr<EtatAbstrait, Libere>;

// Asks the engine for every form found for the text, then keeps the first whose spelling and
// language are exactly those wanted and whose word result carries a fragment. Gives null when no
// form passes, so callers must check before use. The caller owns the result.
std::unique_ptr<InterfaceRovavo_MotResultat> MotReel(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        // A word without a fragment is of no use here: the test stores only the fragment in the
        // state and expects category, language and inflection key to be reached through it.
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

// Restores the lexical interfaces of the modules when a test ends.
struct StFabriqueInstance {
    // The factory is set by a static call, so it applies beyond the test that sets it; holding it
    // in a scoped object undoes it even when an ASSERT leaves the test early.
    explicit StFabriqueInstance(InterfaceRovavo::FabriqueInstance f)
    {
        InterfaceRovavo::MetsFabriqueInstance(std::move(f));
    }
    // An empty function is put back, not the factory that was there before, so two of these
    // objects must not be nested: the inner one's end would also undo the outer one.
    ~StFabriqueInstance() { InterfaceRovavo::MetsFabriqueInstance({}); }
    StFabriqueInstance(StFabriqueInstance const &) = delete;
    StFabriqueInstance &operator=(StFabriqueInstance const &) = delete;
};

} // namespace

TEST(EtatsMotsReels, TitreLangueEtCleDeFlexion)
{
    ContextePerso *const contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
    ASSERT_NE(contexte, nullptr);
    struct Cas {
        char16_t const *mot;
        eLangue langue;
    };
    for (Cas const c : {Cas{u"maison", eLangue::Francais}, Cas{u"house", eLangue::Anglais}}) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(*contexte, c.mot, c.langue);
        ASSERT_NE(mot, nullptr) << UniChaine(c.mot);
        ASSERT_FALSE(mot->ChaineCateg().EstVide());
        EtatDefinitionsLocutions e;
        e.TypeDictionnaire = 17;
        // Neither Categorie nor IdFlexion is filled in, so the category in the title can only come
        // from the word behind this fragment.
        e.FragmentEncoday = mot->DonneFragmentEncoday(false);
        e.ChaineCourante = c.mot;
        e.ChaineMot = c.mot;
        e.Ouvrage = u"Définitions";
        // For "maison" this is the word, a comma, the category the engine gave, a dash and the
        // work.
        UniChaine const attendu =
            UniChaine(c.mot) + UniChaine(u", ") + mot->ChaineCateg() + UniChaine(u" \u2013 Définitions");
        // This first title is also what makes the state look its word up; the count of zero
        // further down relies on it having been asked before the factory is replaced.
        EXPECT_EQ(e.DonneTitre(*contexte), attendu);
        EXPECT_EQ(e.DonneLangue(*contexte), c.langue);

        // Saved without its inflection key, the state finds it again from the
        // entry's fragment.
        EtatUnique const relu(CreeEtatDepuisXml(*contexte, e.DonneXml()));
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(relu->IdFlexion, mot->DonneClePrimaire(kClePrimaireFormeFlechie));
        EXPECT_EQ(relu->DonneTitre(*contexte), attendu);

        // The word is looked up once per state: neither a second title nor a
        // clone's asks the engine again.
        int creations = 0;
        // Installed only now because the checks above need the real engine. Since it returns null,
        // a second look-up would raise the counter and also find no word to take the category
        // from.
        StFabriqueInstance const compteur([&creations](ContextePerso const &) -> InterfaceRovavo * {
            ++creations;
            return nullptr;
        });
        EXPECT_EQ(e.DonneTitre(*contexte), attendu);
        // Cloned after the look-up, so the clone must carry over what its source has already
        // found.
        EtatUnique const clone(e.Clone());
        EXPECT_EQ(clone->DonneTitre(*contexte), attendu);
        EXPECT_EQ(clone->DonneLangue(*contexte), c.langue);
        EXPECT_EQ(creations, 0);
    }
}

TEST(EtatsMotsReels, FragmentInconnuDuMoteur)
{
    ContextePerso *const contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
    ASSERT_NE(contexte, nullptr);
    // Fragments that lead to no entry, one of them holding U+FFFF. With no headword, category or
    // work either, the title falls back to ChaineCourante alone, and the state must still survive
    // being written and read.
    for (char16_t const *fragment : {u"zzz", u"%%%", u"0:0:0", u"\uFFFF\u00E9"}) {
        EtatDefinitionsLocutions e;
        e.TypeDictionnaire = 17;
        e.FragmentEncoday = fragment;
        e.ChaineCourante = u"mot";
        EXPECT_EQ(e.DonneTitre(*contexte), UniChaine(u"mot"));
        EtatUnique const relu(CreeEtatDepuisXml(*contexte, e.DonneXml()));
        ASSERT_NE(relu, nullptr);
        EXPECT_TRUE(relu->IdFlexion.EstVide());
    }
}
