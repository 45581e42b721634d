// The word information base: the dictionary entry of an analysed word through
// the fixture modules (flags, fall-backs, filtering, narrowing of the
// inflections), the forms of a root's variants over a written inflections file,
// and the comparison keys.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/InfoMotFixture.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "modules/common/multilingue/FlexionsVariantesCommun.h"

namespace {

using fixture::InfoMotFixture;
using testing::NiceMock;

// A word result whose display and presumption flags and inflections the test sets.
class ResultatReglable : public fixture::MotResultatFixture {
public:
    using fixture::MotResultatFixture::MotResultatFixture;
    bool EstAffichayEnEntreeAuxDicos() const override { return affiche; }
    bool EstPresumay() const override { return presume; }
    // The defaults describe a word that passes the filter: displayed and not presumed.
    bool affiche = true;
    bool presume = false;
};

// The French fixture interface, recording the text each result is created with.
class InterfaceReglable : public fixture::InterfaceRovavoFixture {
public:
    explicit InterfaceReglable(ContextePerso const &contexte)
        : fixture::InterfaceRovavoFixture(contexte, nullptr, eLangue::Francais)
    {
    }
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t masque, nbk::ChaineN const &texte) override
    {
        // Recorded before the result is built, so the test sees the text passed by
        // DonneMotResultat and not what the result makes of it.
        texteCree = texte;
        auto *r = new ResultatReglable(forme, masque, eLangue::Francais);
        r->affiche = affiche;
        r->presume = presume;
        // Two inflections are given to each result, so that a narrowing to one of them, or its
        // absence, can be seen.
        r->NosFlexionsModifiables() = flexions;
        return r;
    }
    // Empty as an optional means that no result was created; an empty string inside means that one
    // was created without the text's spelling. The two cases are checked apart.
    std::optional<nbk::ChaineN> texteCree;
    bool affiche = true;
    bool presume = false;
    nbk::ListeC<uint8_t> flexions{3, 5};
};

// Prepares the French interface over the fixture modules and looks up the number of "cheval", the
// entry most cases start from. A test changes the flags of the interface, then asks for a result
// through Resultat.
class InfoMotImplFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an unloaded library, so modules left by another test do not mix with the
        // fixture's.
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        fixture::ModuleFixtureFR().PrendsContextePerso(contexte);
        interface = std::make_unique<InterfaceReglable>(contexte);
        cheval = Id(u"cheval");
        // Number 0 stands for no entry in these tests. If the lexicon did not give "cheval" a
        // number, the cases below would fail for the wrong reason, so setup stops.
        ASSERT_NE(cheval.no, 0);
    }
    void TearDown() override
    {
        // The interface is destroyed first, while the modules are still registered.
        interface.reset();
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    // The dictionary and number of a form of the French fixture lexicon.
    IdMot Id(char16_t const *texte)
    {
        rdico::TableOptionsRecherche options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        contexte.gestionnaire.Cherche(nbk::ChaineN(texte), options, trouvees, eLangue::Francais);
        // The search may return null entries or other spellings, so only a form with exactly the
        // requested text counts. The first match wins, and without one an empty identifier is
        // returned.
        for (auto const &f : trouvees)
            if (f && f->DonneChaine() == nbk::ChaineN(texte))
                return IdMot(f->IdentDico(), static_cast<int32_t>(f->DonneNoMot()));
        return IdMot();
    }

    std::unique_ptr<InterfaceRovavo_MotResultat> Resultat(InfoMotFixture const &info, char16_t const *texte,
                                                          bool selonTexte, bool chercheTexte, bool sansFiltre,
                                                          bool formeExacte)
    {
        // Forgets the text of the previous call, so texteCree speaks of this call alone.
        interface->texteCree.reset();
        // DonneMotResultat hands over a raw pointer, which the caller owns from here on.
        return std::unique_ptr<InterfaceRovavo_MotResultat>(
            info.DonneMotResultat(interface.get(), UniChaine(texte), selonTexte, chercheTexte, sansFiltre, formeExacte));
    }

    NiceMock<fixture::ContextePersoLexique> contexte;
    std::unique_ptr<InterfaceReglable> interface;
    IdMot cheval;
};

TEST_F(InfoMotImplFixture, FlagsAndFallBacks)
{
    InfoMotFixture const info(cheval, 0);
    InfoMotFixture exclu(cheval, 0);
    exclu.exclu = true;
    // Same dictionary as "cheval" but without a word number, so there is no entry to fall back on.
    InfoMotFixture const sansNumero(IdMot(cheval.mot, 0), 0);

    struct Cas {
        char const *nom;
        InfoMotFixture const *info;
        char16_t const *texte;
        bool selonTexte, chercheTexte, sansFiltre, formeExacte;
        char16_t const *attendu; // null: no result
    } const kCas[] = {
        {"formeDuMot", &info, u"cheval", false, false, true, false, u"cheval"},
        {"exclu", &exclu, u"cheval", false, false, true, false, nullptr},
        {"excluMemeChercheTexte", &exclu, u"cheval", true, true, true, false, nullptr},
        // A word number names the dictionary entry: each of its forms is the word's.
        {"formeDeLEntree", &info, u"chevaux", false, false, true, true, u"chevaux"},
        // "chat" is another word's form.
        {"formeExacteAbsente", &info, u"chat", false, false, true, true, nullptr},
        {"replisurLeNumero", &info, u"chat", false, false, true, false, u"cheval"},
        {"texteConnuNonMarque", &info, u"chat", false, true, true, false, nullptr},
        {"texteInconnuRepli", &info, u"zzqxw", false, true, true, false, u"cheval"},
        {"numeroZeroSansForme", &sansNumero, u"chat", false, false, true, false, nullptr},
    };
    // "chat" is not a form of "cheval": with formeExacte the answer is null, without it the
    // entry's own form "cheval" is given. With chercheTexte, a text the dictionary knows but that
    // is not this word gives null, while the unknown "zzqxw" falls back to "cheval". Exclusion
    // wins over these rules, even for the right text.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const r = Resultat(*c.info, c.texte, c.selonTexte, c.chercheTexte, c.sansFiltre, c.formeExacte);
        if (c.attendu == nullptr) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ChaineMot(), UniChaine(c.attendu));
    }
    // Without the text's spelling, the result is created with an empty text.
    auto const r = Resultat(info, u"chat", false, false, true, false);
    // A value must be present first: it shows that the fall-back did create a result, so the empty
    // text is what was passed.
    ASSERT_TRUE(interface->texteCree.has_value());
    EXPECT_TRUE(interface->texteCree->EstVide());
    // Without an interface nothing can create the result, and the answer is null even for a text
    // that matches.
    EXPECT_EQ(info.DonneMotResultat(nullptr, UniChaine(u"cheval"), false, false, true, false), nullptr);
}

// Here selonTexte is true and the identifier found by the text, idSelonTexte, is tried before the
// word's own. The two are given opposite contents in turn, one with the number of "cheval" and one
// with 0, so the result shows which was used.
TEST_F(InfoMotImplFixture, SelectionByTheText)
{
    // Known by the text: the text goes to the result.
    InfoMotFixture info(IdMot(cheval.mot, 0), 0);
    // The word's own number is 0, so a result can only come through this identifier.
    info.idSelonTexte = cheval;
    auto r = Resultat(info, u"cheval", true, false, true, false);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(interface->texteCree.has_value());
    EXPECT_EQ(*interface->texteCree, nbk::ChaineN(u"cheval"));
    // Unknown by the text and no search of the text: the word without selection.
    InfoMotFixture inverse(cheval, 0);
    // The reverse: the text's identifier has no number, and "cheval" can only come from the word's
    // own.
    inverse.idSelonTexte = IdMot(cheval.mot, 0);
    r = Resultat(inverse, u"chat", true, false, true, false);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ChaineMot(), UniChaine(u"cheval"));
    // With a search of the text, no fall-back to the other selection.
    EXPECT_EQ(Resultat(inverse, u"zzqxw", true, true, true, false), nullptr);
}

// First the filter, then the inflections. A result is kept when it is displayed and not presumed,
// or whatever its flags when sansFiltre is true. The inflection code of the InfoMotFixture then
// reduces the result's list.
TEST_F(InfoMotImplFixture, FilteringAndNarrowing)
{
    struct Cas {
        char const *nom;
        bool affiche, presume, sansFiltre;
        bool garde;
    } const kCas[] = {
        {"affiche", true, false, false, true},
        {"nonAffiche", false, false, false, false},
        {"presume", true, true, false, false},
        {"sansFiltreGardeTout", false, true, true, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        interface->affiche = c.affiche;
        interface->presume = c.presume;
        auto const r = Resultat(InfoMotFixture(cheval, 0), u"cheval", false, false, c.sansFiltre, false);
        // A result refused by the filter gives null; no other form is offered in its place.
        EXPECT_EQ(r != nullptr, c.garde);
    }
    // The last case left the flags reversed, so they go back to a displayed, unpresumed word
    // before the inflections are tested.
    interface->affiche = true;
    interface->presume = false;
    struct Flexion {
        char const *nom;
        // Wider than the list's 8-bit elements: only the low byte is compared. 0x105 has the low
        // byte 5, so the list {3, 5} becomes {5}.
        uint16_t code;
        nbk::ListeC<uint8_t> attendu;
    } const kFlexions[] = {
        {"presente", 5, {5}},
        {"absente", 7, {3, 5}},
        {"octetBasSeulement", 0x105, {5}},
    };
    for (Flexion const &f : kFlexions) {
        SCOPED_TRACE(f.nom);
        auto const r = Resultat(InfoMotFixture(cheval, f.code), u"cheval", false, false, true, false);
        ASSERT_NE(r, nullptr);
        // A code absent from the list, such as 7, leaves {3, 5} whole instead of emptying it.
        EXPECT_EQ(r->NosFlexions(), f.attendu);
    }
}

// When noMot equals noMotRacine the word is the root itself and noVariante is a position in its
// own record; otherwise the word's record is searched for the variant matching that root and
// number. A flexion of 0 asks for the variant's form without an inflection.
TEST(InfoMotImplVariantes, FormsOfTheRootsVariants)
{
    multilingue::DonneesFlexionsVariantesMLCommun donnees(
        UniChemin(UniChaine(MULTILINGUE_ESSAIS "/flexions.psi", UniChaine::kCodageUTF8)));
    NiceMock<fixture::ContextePersoFake> perso;
    InfoMotFixture info(IdMot(), 0);
    struct Cas {
        char const *nom;
        int noMot, noMotRacine, noVariante;
        uint16_t flexion;
        char const *attendu;
    } const kCas[] = {
        {"racineSaVariante", 12, 12, 0, 0, "chevals"},
        {"racineFlexionDeVariante", 12, 12, 0, 5, "chevalz"},
        {"racinePositionAuBout", 12, 12, 1, 0, ""},
        {"racineFlexionAbsente", 12, 12, 0, 9, ""},
        {"varianteCorrespondante", 13, 12, 0, 5, "chevalynes"},
        {"varianteCorrespondanteSansFlexion", 13, 12, 1, 0, "chevalinne"},
        {"aucuneCorrespondante", 13, 12, 3, 0, ""},
        {"autreRacine", 13, 99, 0, 0, ""},
        {"sansEnregistrement", 77, 12, 0, 0, ""},
    };
    // For root 12, position 0 gives "chevals", and "chevalz" with inflection 5. Position 1 is
    // already past the end and gives an empty string, as do inflection 9, an unrelated root 99 and
    // word 77, which has no record.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(info.FormePourNoVarianteDeRacine(perso, &donnees, c.noMot, c.noMotRacine, c.noVariante, c.flexion),
                  nbk::ChaineN(c.attendu, nbk::ChaineN::kCodageUTF8));
    }
    // A negative position throws, unlike one past the end, which just gives an empty string.
    EXPECT_THROW(info.FormePourNoVarianteDeRacine(perso, &donnees, 12, 12, -1, 0), nbk::exceptions::IndexHorsBorne);
    // Without inflection data the answer is the null string, and nothing is thrown.
    EXPECT_EQ(info.FormePourNoVarianteDeRacine(perso, nullptr, 12, 12, 0, 0), nbk::kChaineNNulle);
}

TEST(InfoMotImplCles, ComparisonKeys)
{
    InfoMotFixture const info(IdMot(), 0);
    // Takes the identifier first, the reverse of CreeCleComparaisonInfoMot, so the keys below read
    // in the order they are compared.
    auto cle = [&](char16_t const *ident, int no) { return info.CreeCleComparaisonInfoMot(no, nbk::ChaineN(ident)); };
    // Numbers compare as integers: as text, "10" would come before "2".
    EXPECT_LT(cle(u"FR", 2), cle(u"FR", 10));
    EXPECT_TRUE(cle(u"FR", 10) > cle(u"FR", 2));
    // The identifier decides first, so the larger number of the EN key does not matter.
    EXPECT_LT(cle(u"EN", 10), cle(u"FR", 1));
    EXPECT_EQ(cle(u"EN", 10) <=> cle(u"FR", 1), std::strong_ordering::less);
    EXPECT_EQ(cle(u"FR", 3) <=> cle(u"FR", 3), std::strong_ordering::equal);
    // The number is signed, so -3 comes before 3.
    EXPECT_EQ(cle(u"FR", -3) <=> cle(u"FR", 3), std::strong_ordering::less);
    // For different identifiers, Compare returns the value of the string comparison itself. For
    // equal ones it returns -1 or 1, not the difference: 4 against 9 gives -1, not -5.
    EXPECT_EQ(cle(u"EN", 10).Compare(cle(u"FR", 1)), nbk::ChaineN(u"EN").Compare(nbk::ChaineN(u"FR")));
    EXPECT_EQ(cle(u"FR", 4).Compare(cle(u"FR", 9)), -1);
    EXPECT_EQ(cle(u"FR", 9).Compare(cle(u"FR", 4)), 1);
    EXPECT_EQ(cle(u"FR", 4), cle(u"FR", 4));
    EXPECT_NE(cle(u"FR", 4), cle(u"EN", 4));
    // A key with number 0 is not valid, even with an identifier.
    EXPECT_FALSE(cle(u"FR", 0).EstValide());
    EXPECT_TRUE(cle(u"FR", 1).EstValide());
}

} // namespace
