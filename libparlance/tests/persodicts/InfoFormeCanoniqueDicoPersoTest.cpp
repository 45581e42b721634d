// The personal-dictionary entry: traits, trait strings and translations, forms
// and inflections, legality and repair, and its binary record read back, read from
// bytes written by hand, and read from truncated and damaged bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/Base64.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/persodicts/TamponEcritureDico_p.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/types/MessagesLing.h"

namespace {

using rdico::InfoFormeCanoniqueDicoPerso;
using rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree;
using rdico::InfoFormeCanoniqueDicoPersoMultilingue;
using rdico::InfoFormeFlechieDicoPerso;
using Trait = InfoFormeCanoniqueDicoPerso::Trait;
using TraitChaine = InfoFormeCanoniqueDicoPerso::TraitChaine;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// Returns the trait numbers in the order the entry stores them, unsorted, so that a comparison
// with an expected list also checks the order. A trait kept with the value 0 is listed too.
std::vector<uint32_t> NosTraits(InfoFormeCanoniqueDicoPerso const &e)
{
    std::vector<uint32_t> nos;
    for (Trait const &t : e.PreteTraits())
        nos.push_back(t.first);
    return nos;
}

// Gives the record that Ecris produces for the entry, as a string that may hold zero bytes. Tests
// use it both to compare records and to build input for reading.
std::string Octets(InfoFormeCanoniqueDicoPerso const &e)
{
    nbk::TamponMemoire tampon;
    e.Ecris(tampon);
    // After writing, the address is that of the current position, so the position is subtracted to
    // get back to the first byte. The length is passed explicitly because the record contains
    // zeros.
    return std::string(reinterpret_cast<char const *>(tampon.DonneAdresse()) - tampon.DonnePosition(),
                       static_cast<std::size_t>(tampon.Taille()));
}

// Copies the bytes into a memory buffer ready to be read. The extra byte of capacity means that
// even an empty string asks for a non-zero size.
nbk::TamponMemoire Tampon(std::string const &octets)
{
    nbk::TamponMemoire t(octets.size() + 1, true);
    t.Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
    // Reading starts at the current position, so the buffer must be handed over at its beginning
    // and not after the bytes just put in.
    t.PositionneAuDebut();
    return t;
}

// A stream that is not in memory: the reader takes the byte-by-byte path.
class FluxOctetParOctet : public nbk::FluxEntree {
public:
    // Inside the parentheses the name means the parameter, which hides the member, so the text is
    // moved from the argument into the field.
    explicit FluxOctetParOctet(std::string octets) : octets(std::move(octets)) {}
    bool EstALaFin() override { return position >= octets.size(); }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { position = 0; }
    // Clamping to the size keeps position within 0 to octets.size(). The block read below
    // subtracts position from the size without a check, and the subtraction would wrap round if
    // position were larger.
    void Positionne(uint64_t p) override { position = std::min<uint64_t>(p, octets.size()); }
    void PositionneALaFin() override { position = octets.size(); }
    // A request past the end gives a short read: with 3 bytes left and 8 asked for, 3 are copied
    // and 3 is returned. The rest of the destination is left as it was.
    uint64_t Donne(uint64_t nb, unsigned char *destination) override
    {
        uint64_t const n = std::min<uint64_t>(nb, octets.size() - position);
        std::memcpy(destination, octets.data() + position, n);
        position += n;
        return n;
    }
    // At the end this returns 0 without advancing, which looks the same as a zero byte in the
    // data. A text cut before its terminator would therefore seem complete to a caller that does
    // not also ask EstALaFin.
    unsigned char Donne() override
    {
        return position < octets.size() ? static_cast<unsigned char>(octets[position++]) : 0;
    }
    uint64_t Taille() const override { return octets.size(); }
    unsigned char const *DonneAdresse() const override { return nullptr; }
    void Avance(uint64_t nb) override { Positionne(position + nb); }

private:
    std::string octets;
    // Index of the next byte to read; equal to the size once the stream is used up.
    uint64_t position = 0;
};

// Reads the bytes into a fresh bilingual entry, through memory and byte by byte:
// true when both read, false when both refuse with ErreurDeserialisation; any
// other exception fails the test.
bool LitSansPlantage(std::string const &octets, InfoFormeCanoniqueDicoPersoMultilingue &lue)
{
    // One result per path: index 0 for the memory buffer, index 1 for the byte-by-byte stream.
    bool resultats[2] = {};
    for (int voie = 0; voie < 2; ++voie) {
        // A new entry for each path, so nothing read by the first can hide something the second
        // failed to set.
        InfoFormeCanoniqueDicoPersoMultilingue e;
        try {
            if (voie == 0) {
                nbk::TamponMemoire t = Tampon(octets);
                e.Lis(t);
            } else {
                FluxOctetParOctet f(octets);
                e.Lis(f);
            }
            resultats[voie] = true;
            // The caller's entry receives the result of the memory path, and not before Lis has
            // succeeded. When that read is refused, lue keeps what it held.
            if (voie == 0)
                lue = e;
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
            resultats[voie] = false;
        }
    }
    // The two paths must agree on accepting or refusing; the contents they read are not compared
    // here. A mismatch marks the test as failed but still returns the memory path's answer.
    EXPECT_EQ(resultats[0], resultats[1]);
    return resultats[0];
}

// Common starting point for several tests: a category, two inflected forms, a trait and a trait
// string, so that each list of the record has something in it.
InfoFormeCanoniqueDicoPersoMultilingue Exemple()
{
    InfoFormeCanoniqueDicoPersoMultilingue e;
    // Four different bytes, so that a wrong byte order in the record would give another number.
    e.MetsIdentificateur(0x01020304);
    e._MetsForme(N(u"Dupont"), false);
    e._MetsCateg(6);
    e.AjouteFormeFlechie(InfoFormeFlechieDicoPerso(1, N(u"Dupont")));
    e.AjouteFormeFlechie(InfoFormeFlechieDicoPerso(2, N(u"Dupont")));
    e.AjouteTraitBooleen(601);
    e.MetsChaineDuTrait(1, N(u"une famille"));
    return e;
}

// ---- Marks, traits and trait strings ----

TEST(InfoFormeCanoniqueDicoPerso, ANewEntry)
{
    InfoFormeCanoniqueDicoPersoMultilingue const e;
    EXPECT_TRUE(e.EstDicoPerso());
    EXPECT_FALSE(e.EstNouveau());
    EXPECT_FALSE(e.AMorphoModifiee());
    // The largest 32-bit value means that the trait is not stored. It has to differ from 0, which
    // is a value a stored trait can have.
    EXPECT_EQ(e.ValeurDuTrait(601), 4294967295u);
    EXPECT_FALSE(e.ATrait(601));
    EXPECT_EQ(e.Categ(), 0u);
    EXPECT_TRUE(e.ChaineDuTrait(30).EstVide());
}

TEST(InfoFormeCanoniqueDicoPerso, TraitsAreKeptInOrderWhenAddedOneByOne)
{
    InfoFormeCanoniqueDicoPersoMultilingue e;
    e.AjouteTraitBooleen(671);
    e.AjouteTraitBooleen(601);
    e.AjouteTraitBooleen(651);
    // Number 0 is not accepted as a trait: the list checked next holds the other three and nothing
    // more.
    e.AjouteTraitBooleen(0);
    EXPECT_EQ(NosTraits(e), (std::vector<uint32_t>{601, 651, 671}));

    // With true as last argument, a value of 0 is stored and the trait stays in the list. ATrait
    // then answers false because it goes by the value, while ValeurDuTrait gives 0 and not the
    // absent value.
    e.MetsValeurDuTrait(651, 0, true);
    EXPECT_FALSE(e.ATrait(651));
    EXPECT_EQ(e.ValeurDuTrait(651), 0u);
    EXPECT_EQ(NosTraits(e), (std::vector<uint32_t>{601, 651, 671}));
    // The same 0 with false removes the trait from the list altogether.
    e.MetsValeurDuTrait(651, 0, false);
    EXPECT_EQ(NosTraits(e), (std::vector<uint32_t>{601, 671}));
    e.MetsValeurDuTrait(601, 7, false);
    EXPECT_EQ(e.ValeurDuTrait(601), 7u);

    // A list set whole keeps its order, through a record too.
    e.MetsTraits(nbk::ListeC<Trait>{{671, 1}, {601, 0}});
    // The list is neither sorted nor stripped of its zero value: 671 stays ahead of 601 even
    // though 601 holds 0. The record read back below must preserve both facts.
    EXPECT_EQ(NosTraits(e), (std::vector<uint32_t>{671, 601}));
    nbk::TamponMemoire t = Tampon(Octets(e));
    InfoFormeCanoniqueDicoPersoMultilingue lue;
    lue.Lis(t);
    EXPECT_EQ(lue.PreteTraits(), e.PreteTraits());
    // Adding one then sorts the whole list.
    e.AjouteTraitBooleen(651);
    EXPECT_EQ(NosTraits(e), (std::vector<uint32_t>{601, 651, 671}));
}

TEST(InfoFormeCanoniqueDicoPerso, TraitStrings)
{
    InfoFormeCanoniqueDicoPersoMultilingue e;
    e.MetsChaineDuTrait(30, N(u"z"));
    e.MetsChaineDuTrait(1, N(u"a"));
    // An empty string replaces the text of number 30 but does not remove its entry, so two entries
    // remain, with number 1 sorted first. Removal takes RetireChaineDuTrait.
    e.MetsChaineDuTrait(30, nbk::ChaineN());
    ASSERT_EQ(e.PreteTraitsChaine().Taille(), 2u);
    EXPECT_EQ(e.PreteTraitsChaine()[0].first, 1u);
    EXPECT_TRUE(e.TraductionsChaine().EstVide());
    EXPECT_TRUE(e.Traductions().empty());
    e.RetireChaineDuTrait(1);
    EXPECT_EQ(e.PreteTraitsChaine().Taille(), 1u);
}

TEST(InfoFormeCanoniqueDicoPerso, TranslationsAreSortedAndBadPiecesDropped)
{
    IdentificateurMotUniversel const a(eLangue::Anglais, nbk::ChaineN(u"EN"), UniChaine(u"dog"), UniChaine(u"n"));
    IdentificateurMotUniversel const b(eLangue::Anglais, nbk::ChaineN(u"EN"), UniChaine(u"cat"), UniChaine(u"n"));
    // The expected text below puts b before a. If the comparison ordered them otherwise, the later
    // checks would mean nothing, so the test stops here.
    ASSERT_TRUE(b < a);
    InfoFormeCanoniqueDicoPersoMultilingue e;
    e.MetsTraductions({a, b});
    std::string const texte = to_string(e.TraductionsChaine());
    // The stored text is the encoded pieces in sorted order, joined by commas, although they were
    // given as a then b.
    std::string const attendu = to_string(b.FragmentEncoday()) + "," + to_string(a.FragmentEncoday());
    EXPECT_EQ(texte, attendu);
    EXPECT_EQ(e.Traductions().size(), 2u);

    // A piece that does not decode, between two that do.
    e.MetsTraductionsChaine(nbk::ChaineN(to_string(a.FragmentEncoday()) + ",n'importe quoi,," +
                                             to_string(b.FragmentEncoday()),
                                         nbk::ChaineN::kCodageUTF8));
    // The text held four pieces: a, one that does not decode, an empty one, and b. The middle two
    // are skipped without an error and the others come back sorted, b first.
    std::vector<IdentificateurMotUniversel> const lues = e.Traductions();
    ASSERT_EQ(lues.size(), 2u);
    EXPECT_TRUE(lues[0] == b);
    EXPECT_TRUE(lues[1] == a);
    EXPECT_TRUE(e.ACommeTraduction({b.IdentDico(), b.NoMot()}));
    // A translation is matched on the dictionary and the word number together: the right number
    // under another dictionary does not count.
    EXPECT_FALSE(e.ACommeTraduction({nbk::ChaineN(u"FR"), b.NoMot()}));
}

// ---- Forms and inflections ----

TEST(InfoFormeCanoniqueDicoPerso, InflectionQueries)
{
    InfoFormeCanoniqueDicoPersoLangueNonGeree e(0);
    e._MetsForme(N(u"x"), false);
    for (auto const &[type, texte] : std::vector<std::pair<uint8_t, char16_t const *>>{
             {3, u"x"}, {1, u"y"}, {3, u"x"}, {2, u""}})
        e.AjouteFormeFlechie(InfoFormeFlechieDicoPerso(type, N(texte)));
    // The list starts with a 9 to show that the positions found are appended and that earlier
    // contents are kept. The form x is at positions 0 and 2.
    nbk::ListeC<uint64_t> positions{9};
    e.DonneIndexFlexions(N(u"x"), positions);
    EXPECT_EQ(std::vector<uint64_t>(positions.begin(), positions.end()), (std::vector<uint64_t>{9, 0, 2}));
    // Type 3 occurs twice among the inflections but once here, and the result is sorted whatever
    // the order of insertion.
    nbk::ListeT<unsigned char> const types = e.TypesFormesFlechiesTries();
    EXPECT_EQ(std::vector<unsigned char>(types.begin(), types.end()), (std::vector<unsigned char>{1, 2, 3}));
    // Exactly the types present, in increasing order, each once.
    EXPECT_TRUE(e.TypesFormesFlechiesSont({1, 2, 3}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({1, 2}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({2, 3}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({1, 2, 3, 4}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({3, 2, 1}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({1, 1, 2, 3}));
    EXPECT_FALSE(e.TypesFormesFlechiesSont({1, 2, 3, 3}));
    EXPECT_FALSE(e.FlexionsSontToutesEquivalentesALaForme());
    EXPECT_EQ(e.ToutesLesFormes().Taille(), 3u); // "", "x", "y"
    EXPECT_EQ(e.FormePourFormeFlechieAvecType(1), N(u"y"));
    // A type with no inflection gives an empty string, the same answer as for an inflection whose
    // text is empty, such as type 2 here.
    EXPECT_TRUE(e.FormePourFormeFlechieAvecType(7).EstVide());

    // An empty text for a type without form changes no inflection.
    e.MetsFormePourFormeFlechieAvecType(4, nbk::ChaineN(), true);
    EXPECT_EQ(e.FormesFlechies().Taille(), 4u);
    // Blanks around the text, tab included, are trimmed before it is stored, and the existing form
    // of type 1 is replaced.
    e.MetsFormePourFormeFlechieAvecType(1, N(u"  z\t"), true);
    EXPECT_EQ(e.FormePourFormeFlechieAvecType(1), N(u"z"));
    // An empty text for a type that has forms removes the first of them. The types 3, 1, 3, 2
    // become 1, 3, 2, which is why position 1 holds type 3 below.
    e.MetsFormePourFormeFlechieAvecType(3, nbk::ChaineN(), true);
    EXPECT_EQ(e.FormesFlechies().Taille(), 3u);
    EXPECT_EQ(e.FormesFlechies()[1].Type(), 3); // the second form of type 3 stays

    // When both texts are given, the last one is stored: type 4 gets "xml" and not "tab".
    e.AjouteFormeFlechieDeImportation(4, N(u"tab"), N(u"xml"), true);
    // Type 4 already has a form, so this call, whose last text is empty, neither replaces it nor
    // adds another. The count goes from 3 to 4 over the two calls.
    e.AjouteFormeFlechieDeImportation(4, N(u"tab"), nbk::ChaineN(), true);
    EXPECT_EQ(e.FormePourFormeFlechieAvecType(4), N(u"xml"));
    EXPECT_EQ(e.FormesFlechies().Taille(), 4u);
}

TEST(InfoFormeCanoniqueDicoPerso, AffixesAndServiceCategories)
{
    InfoFormeCanoniqueDicoPersoLangueNonGeree e(2);
    e._MetsForme(N(u"anti"), false);
    // Both counters start at a value that no check expects, so a counter left unwritten would be
    // noticed.
    uint32_t avant = 5;
    uint32_t apres = 5;
    e._MetsCateg(9);
    // The counters receive the number of characters added before and after the form: category 9
    // adds one hyphen after it and nothing before.
    EXPECT_EQ(e.FormeAvecAffixes(&avant, &apres), N(u"anti-"));
    EXPECT_EQ(avant, 0u);
    EXPECT_EQ(apres, 1u);
    e._MetsCateg(1);
    EXPECT_EQ(e.FormeAvecAffixes(&avant, &apres), N(u"anti"));
    // The counter is set back to 0 when nothing is added; it does not keep the 1 of the previous
    // call.
    EXPECT_EQ(apres, 0u);

    struct Cas {
        uint32_t categ;
        uint32_t ra;
        bool trouvee;
    } const cas[] = {{1, 1, true}, {2, 2, true}, {3, 8, true}, {4, 3, true}, {5, 0, false},
                     {6, 12, true}, {7, 1, true}, {8, 4, true}, {9, 10, true}, {10, 0, false}};
    for (Cas const &c : cas) {
        e._MetsCateg(c.categ);
        // Set to the opposite of the expected answer, so that a call that leaves the flag alone
        // fails. For categories 5 and 10, which have no match, the flag must become false and the
        // number 0.
        bool trouvee = !c.trouvee;
        EXPECT_EQ(e.IdentCategorieRAPourMot(&trouvee), c.ra) << c.categ;
        EXPECT_EQ(trouvee, c.trouvee) << c.categ;
        EXPECT_EQ(e.EstVerbe(), c.categ == 8);
    }
}

// ---- Legality and repair ----

TEST(InfoFormeCanoniqueDicoPerso, LegalityCodesInTheirOrder)
{
    // One entry per row with the code of the first rule it breaks. Rows that break two rules fix
    // the order: category 8 with an empty form gives 15, not 8, and a lone full stop as inflection
    // with an empty form gives 9, not 8. So the category comes before the form, and so do the
    // inflections.
    struct Cas {
        char const *nom;
        uint32_t categ;
        char16_t const *forme;
        std::vector<std::pair<uint8_t, char16_t const *>> flexions;
        std::vector<uint32_t> traits;
        int code; // 0: legal
    } const cas[] = {
        {"legal", 6, u"Dupont", {{1, u"Dupont"}}, {601}, 0},
        {"category first, even with an empty form", 8, u"", {}, {601}, 15},
        {"empty form", 6, u"", {}, {601}, 8},
        {"one comma", 6, u",", {}, {601}, 11},
        {"ends with a semicolon", 6, u"mot;", {}, {601}, 12},
        {"full stop passes", 6, u"mot.", {}, {601}, 0},
        {"exclamation passes", 6, u"mot!", {}, {601}, 0},
        {"in parentheses", 6, u"(mot)", {}, {601}, 0},
        {"closing parenthesis only", 6, u"mot)", {}, {601}, 12},
        {"hyphen passes", 6, u"mot-", {}, {601}, 0},
        {"inflection of one full stop, before the form", 6, u"", {{1, u"."}}, {601}, 9},
        {"inflection ending with a comma", 6, u"Dupont", {{1, u"Dup,"}}, {601}, 10},
        {"inflection type outside the panel", 6, u"Dupont", {{5, u"Dupont"}}, {601}, 14},
        {"trait of no attribute", 6, u"Dupont", {}, {601, 999}, 13},
        {"general trait is allowed", 6, u"Dupont", {}, {601, 2}, 0},
        {"no attribute of the exclusive group", 6, u"Dupont", {}, {}, 13},
        {"a sub-attribute alone does not count", 6, u"Dupont", {}, {643}, 13},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        InfoFormeCanoniqueDicoPersoLangueNonGeree base(6);
        // The base test through an entry of the bilingual language that uses it as
        // it stands.
        class Base : public InfoFormeCanoniqueDicoPersoMultilingue {
        public:
            bool EstUneConfigLegale(ChaineLocalisable *e) const override
            {
                return InfoFormeCanoniqueDicoPerso::EstUneConfigLegale(e);
            }
            // A fixed panel, whatever the category, so that the rows depend on the inflection type
            // alone: type 1 belongs to it and type 5 does not.
            uint8_t PanneauFlexions() const override { return 1; }
        } e;
        e._MetsForme(nbk::ChaineN(c.forme), false);
        e._MetsCateg(c.categ);
        for (auto const &[type, texte] : c.flexions)
            e.AjouteFormeFlechie(InfoFormeFlechieDicoPerso(type, nbk::ChaineN(texte)));
        for (uint32_t t : c.traits)
            e.AjouteTraitBooleen(t);
        // Filled with a recognisable text beforehand, because a legal entry must leave the
        // explanation untouched and not clear it.
        ChaineLocalisable explication("inchangée", "", "");
        EXPECT_EQ(e.EstUneConfigLegale(&explication), c.code == 0);
        EXPECT_EQ(explication, c.code == 0 ? ChaineLocalisable("inchangée", "", "") : DonneAlerteChaineLing(c.code));
        // The explanation is optional: with a null pointer the verdict must be the same.
        EXPECT_EQ(e.EstUneConfigLegale(nullptr), c.code == 0);
    }
}

TEST(InfoFormeCanoniqueDicoPerso, ATraitWithValueZeroStillCounts)
{
    InfoFormeCanoniqueDicoPersoMultilingue e = Exemple();
    // ATrait answers false for this trait, yet the legality test below refuses it: what counts
    // there is presence in the list, not the value.
    e.MetsValeurDuTrait(999, 0, true);
    ChaineLocalisable explication;
    EXPECT_FALSE(e.EstUneConfigLegale(&explication));
    EXPECT_EQ(explication, DonneAlerteChaineLing(13));
    e.RepareConfig();
    EXPECT_FALSE(e.ATrait(999));
    // This is the check that proves the removal. ATrait was already false while the trait was
    // stored with 0, whereas the absent value cannot come from that stored 0.
    EXPECT_EQ(e.ValeurDuTrait(999), InfoFormeCanoniqueDicoPerso::kValeurTraitAbsente);
}

TEST(InfoFormeCanoniqueDicoPerso, RepairOfAModuleEntry)
{
    // While this object lives, language 2 has a module and the factory builds that module's entry
    // class. It must therefore exist before the entry is created.
    fixture::StDicoPersoFixture module;
    auto const createur = std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = createur->CreeInfoFormeCanoniqueDicoPerso(2);
    // Makes sure the entry comes from the module; otherwise the panel and trait rules tested below
    // would be those of another class.
    ASSERT_NE(dynamic_cast<fixture::FicheDicoPersoFixture *>(e.get()), nullptr);
    e->MetsVedette(N(u" chat "), false);
    e->_MetsForme(N(u"chat"), false);
    e->_MetsCateg(1);
    e->AjouteFormeFlechie(InfoFormeFlechieDicoPerso(1, N(u"chat")));
    e->AjouteFormeFlechie(InfoFormeFlechieDicoPerso(3, N(u"chatte")));
    e->AjouteFormeFlechie(InfoFormeFlechieDicoPerso(2, N(u"chats")));
    e->AjouteTraitBooleen(111);
    e->AjouteTraitBooleen(601);
    ChaineLocalisable explication;
    EXPECT_FALSE(e->EstUneConfigLegale(&explication));
    // Type 3 is outside the panel of category 1 here. It is reported first, although trait 601
    // does not belong either and is dropped by the repair.
    EXPECT_EQ(explication, DonneAlerteChaineLing(14));
    e->RepareConfig();
    // The repair takes out type 3 from the middle of the list and keeps the others in their order,
    // so "chats" moves from position 2 to position 1.
    ASSERT_EQ(e->FormesFlechies().Taille(), 2u);
    EXPECT_EQ(e->FormesFlechies()[1].Forme(), N(u"chats"));
    EXPECT_EQ(NosTraits(*e), (std::vector<uint32_t>{111}));
    EXPECT_TRUE(e->EstUneConfigLegale(nullptr));

    // An unknown category: the headword is normalised again, nothing else fixes it.
    e->_MetsCateg(5);
    e->RepareConfig();
    EXPECT_EQ(e->Vedette(), N(u"chat"));
    EXPECT_FALSE(e->EstUneConfigLegale(&explication));
    EXPECT_EQ(explication, DonneAlerteChaineLing(15));
    // Its panel is unknown: every inflected form goes.
    EXPECT_TRUE(e->FormesFlechies().EstVide());
}

TEST(CreationInfoFormeCanoniqueDicoPerso, ClassByLanguageNumber)
{
    auto const createur = std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    EXPECT_TRUE(createur->EstMasqueLanguesGere(6));
    EXPECT_FALSE(createur->EstMasqueLanguesGere(2));
    // The entry returned is a temporary that lives until the end of this statement, so the raw
    // pointer must not be kept beyond it.
    EXPECT_NE(dynamic_cast<InfoFormeCanoniqueDicoPersoMultilingue *>(createur->CreeInfoFormeCanoniqueDicoPerso(6).get()),
              nullptr);
    // No module exists yet at this point, so language 2 falls into the same class as the numbers
    // that have none.
    for (uint32_t langue : {0u, 1u, 2u, 8u}) {
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> const e = createur->CreeInfoFormeCanoniqueDicoPerso(langue);
        ASSERT_NE(dynamic_cast<InfoFormeCanoniqueDicoPersoLangueNonGeree *>(e.get()), nullptr) << langue;
        EXPECT_EQ(e->Langue(), langue);
        // An entry of an unmanaged language is legal even when empty: it has neither form nor
        // category here.
        EXPECT_TRUE(e->EstUneConfigLegale(nullptr));
        EXPECT_FALSE(e->PeutExporterXML());
    }
    // Created after the loop on purpose of order: from here on the same factory object manages
    // language 2, so modules are looked up at each call and not fixed at construction.
    fixture::StDicoPersoFixture module;
    EXPECT_TRUE(createur->EstMasqueLanguesGere(2));
    EXPECT_EQ(createur->CreeInfoFormeCanoniqueDicoPerso(2)->Langue(), 2u);
}

// ---- Record ----

TEST(InfoFormeCanoniqueDicoPerso, RecordRoundTrip)
{
    InfoFormeCanoniqueDicoPersoMultilingue e = Exemple();
    e.MetsEstNouveau(true);
    e.MetsAMorphoModifiee(true);
    // A headword different from the form. The record does not carry it: after reading, the
    // headword is "Dupont", taken from the form.
    e.MetsVedette(N(u"dupont"), false);
    std::string const octets = Octets(e);
    InfoFormeCanoniqueDicoPersoMultilingue lue;
    // The helper reads into its own new entry and assigns it to this one, so the false mark set
    // here is replaced along with everything else.
    lue.MetsEstDicoPerso(false);
    ASSERT_TRUE(LitSansPlantage(octets, lue));
    EXPECT_EQ(lue.Identificateur(), 0x01020304u);
    EXPECT_EQ(lue.Forme(), N(u"Dupont"));
    EXPECT_EQ(lue.Vedette(), N(u"Dupont"));
    EXPECT_EQ(lue.Categ(), 6u);
    EXPECT_EQ(lue.FormesFlechies(), e.FormesFlechies());
    EXPECT_EQ(lue.PreteTraits(), e.PreteTraits());
    EXPECT_EQ(lue.PreteTraitsChaine(), e.PreteTraitsChaine());
    // The marks are not part of the record: those of a new entry.
    EXPECT_TRUE(lue.EstDicoPerso());
    EXPECT_FALSE(lue.EstNouveau());
    EXPECT_FALSE(lue.AMorphoModifiee());
    // The entry read back writes the same bytes again, even though its marks and headword differ
    // from those of the entry first written.
    EXPECT_EQ(Octets(lue), octets);
}

// The record written by hand, field by field, independently of Ecris.
std::string const kOctetsMain = std::string("\x04\x03\x02\x01", 4) + // identifier
                                std::string("ab\0", 3) +              // form
                                std::string("\x06\0\0\0", 4) +        // category
                                "\x82" +                              // two inflected forms
                                std::string("\x01" "ab\0", 4) + std::string("\x03" "a\tb\0", 5) +
                                "\x81" + std::string("\x59\x02\0\0\x01\0\0\0", 8) + // trait 601 = 1
                                "\x81" + std::string("\x1e\0\0\0" "d\xC3\xA9" "f\0", 9); // string 30

// Numbers of fixed size are stored with the lowest byte first: 04 03 02 01 reads as 0x01020304.
// Texts end with a zero byte, and a count precedes each list. The pieces are built with explicit
// lengths because a plain literal would stop at its first zero.
TEST(InfoFormeCanoniqueDicoPerso, RecordReadFromBytesWrittenByHand)
{
    InfoFormeCanoniqueDicoPersoMultilingue e;
    ASSERT_TRUE(LitSansPlantage(kOctetsMain, e));
    EXPECT_EQ(e.Identificateur(), 0x01020304u);
    EXPECT_EQ(e.Forme(), N(u"ab"));
    EXPECT_EQ(e.Categ(), 6u);
    ASSERT_EQ(e.FormesFlechies().Taille(), 2u);
    EXPECT_EQ(e.FormesFlechies()[0], InfoFormeFlechieDicoPerso(1, N(u"ab")));
    // The tab of an inflected form becomes a space on reading.
    EXPECT_EQ(e.FormesFlechies()[1], InfoFormeFlechieDicoPerso(3, N(u"a b")));
    EXPECT_EQ(e.ValeurDuTrait(601), 1u);
    EXPECT_EQ(e.ChaineDuTrait(30), N(u"déf"));
    // Written again, the normalised form differs from the hand-made bytes there only.
    std::string attendu = kOctetsMain;
    // The record holds a single tab, and a space takes the same one byte, so the length and the
    // other bytes stay as they are.
    attendu[attendu.find('\t')] = ' ';
    EXPECT_EQ(Octets(e), attendu);

    // The same record as the Base64 text of an exchange file.
    std::string const base64 = nbk::Base64::Encode(kOctetsMain);
    // Starts as false, so the assertion below also shows that Decode set it.
    bool valide = false;
    std::string const decode = nbk::Base64::Decode(base64, &valide);
    ASSERT_TRUE(valide);
    InfoFormeCanoniqueDicoPersoMultilingue depuisTexte;
    ASSERT_TRUE(LitSansPlantage(decode, depuisTexte));
    EXPECT_TRUE(depuisTexte == e);
}

// A save encodes its entries into one block: the same bytes as the stream
// writes field by field, whatever the texts hold, across the block's hand-overs.
TEST(InfoFormeCanoniqueDicoPerso, ASavesBlockHoldsTheStreamsBytes)
{
    // The texts cover the UTF-8 lengths of one to four bytes and the code points at their limits,
    // then surrogates without their partner in the middle, at the start and at the end. Surrogates
    // need \x escapes, and the literal is split before "b" because that letter would otherwise be
    // read as another hexadecimal digit.
    std::u16string const textes[] = {
        u"",
        u"abc",
        u"déjà vu",
        u"€uro",
        u"\u0080\u07FF\u0800 bornes \u00FF\u0100\uD7FF\uE000\uFFFD",
        u"\xD83D\xDE00 paire",
        u"a\xD83D" u"b haute seule",
        u"\xDE00z basse seule",
        u"fin haute \xD83D",
        std::u16string(5000, u'a'),
        std::u16string(150000, u'é') + u"\xD83D\xDE00", // crosses a hand-over
    };
    std::vector<InfoFormeCanoniqueDicoPersoMultilingue> entrees;
    // The target already holds these three bytes when the block is attached, so the comparison
    // also shows that the block appends to them and does not overwrite.
    std::string attendus = "xyz";
    for (std::u16string const &t : textes) {
        InfoFormeCanoniqueDicoPersoMultilingue e = Exemple();
        e._MetsForme(nbk::ChaineN(t), false);
        e.AjouteFormeFlechie(InfoFormeFlechieDicoPerso(3, nbk::ChaineN(t)));
        // The added full stop keeps this string from being empty, even for the empty text, and
        // places a character after a lone surrogate at the end.
        e.MetsChaineDuTrait(2, nbk::ChaineN(t + u"."));
        // The expected bytes are taken before the entry is moved into the list, since its contents
        // can no longer be relied on afterwards.
        attendus += Octets(e);
        entrees.push_back(std::move(e));
    }
    nbk::TamponMemoire cible;
    cible.Mets(reinterpret_cast<unsigned char const *>("xyz"), 3);
    {
        // The inner scope matters: the block passes on what it still holds when it is destroyed,
        // so the target is complete only after the closing brace.
        rdico::TamponEcritureDico bloc(cible);
        for (auto const &e : entrees) {
            uint64_t const avant = bloc.DonnePosition();
            e.Ecris(bloc);
            // The position advances by the exact size of the record, including for the entry whose
            // long text makes the block hand over its bytes midway.
            EXPECT_EQ(bloc.DonnePosition() - avant, Octets(e).size());
        }
    }
    std::string const ecrits(reinterpret_cast<char const *>(cible.PreteDonneesBrutes()),
                             static_cast<std::size_t>(cible.Taille()));
    ASSERT_EQ(ecrits.size(), attendus.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing several hundred thousand bytes.
    EXPECT_TRUE(ecrits == attendus);
}

// A count written into the block has the stream's VarElias bytes, on each side
// of the one-byte form the block writes itself.
TEST(InfoFormeCanoniqueDicoPerso, ABlocksCountsAreTheStreamsVarElias)
{
    // The last value does not fit in 32 bits, so a count narrowed on its way would give other
    // bytes.
    for (uint64_t const n : {uint64_t(0), uint64_t(1), uint64_t(126), uint64_t(127), uint64_t(128), uint64_t(129),
                             uint64_t(16511), uint64_t(16512), uint64_t(1) << 40}) {
        nbk::TamponMemoire attendu;
        nbk::SerialiseurVarElias::Ecris(attendu, n);
        nbk::TamponMemoire cible;
        {
            rdico::TamponEcritureDico bloc(cible);
            bloc.Compte(n);
            // The position already includes bytes that the block has not yet handed to the target.
            EXPECT_EQ(bloc.DonnePosition(), attendu.Taille()) << n;
        }
        // A different size stops the test here, because the comparison below reads as many bytes
        // as expected and could run past a shorter target.
        ASSERT_EQ(cible.Taille(), attendu.Taille()) << n;
        EXPECT_EQ(std::memcmp(cible.PreteDonneesBrutes(), attendu.PreteDonneesBrutes(),
                              static_cast<std::size_t>(attendu.Taille())),
                  0)
            << n;
    }
}

TEST(InfoFormeCanoniqueDicoPerso, TruncatedRecordsAreRefused)
{
    // Tries each proper prefix, from no bytes at all up to the record without its last zero. The
    // full record is left out because it reads correctly.
    for (std::size_t n = 0; n < kOctetsMain.size(); ++n) {
        InfoFormeCanoniqueDicoPersoMultilingue e;
        EXPECT_FALSE(LitSansPlantage(kOctetsMain.substr(0, n), e)) << n;
    }
}

TEST(InfoFormeCanoniqueDicoPerso, DamagedRecordsReadOrAreRefused)
{
    // Every byte flipped, then every byte set to each of a few values: a legal
    // entry or ErreurDeserialisation, never a crash (the sanitizers watch).
    for (std::size_t i = 0; i < kOctetsMain.size(); ++i)
        for (unsigned char const masque : {0xFF, 0x01, 0x80, 0x7F}) {
            std::string octets = kOctetsMain;
            // The masks invert the whole byte, its lowest bit, its highest bit, and everything but
            // its highest bit.
            octets[i] = static_cast<char>(octets[i] ^ masque);
            InfoFormeCanoniqueDicoPersoMultilingue e;
            // Either outcome is accepted, but both reading paths must agree on it.
            if (LitSansPlantage(octets, e)) {
                // The verdict is ignored: a damaged record may give an entry that is not legal.
                // What matters is that the check and the repair cope with whatever was read.
                e.EstUneConfigLegale(nullptr);
                e.RepareConfig();
            }
        }
}

TEST(InfoFormeCanoniqueDicoPerso, HugeCountsAndMissingEndsAreRefusedWithoutAllocating)
{
    // A valid beginning with identifier, form and category, so that in the cases built on it the
    // trouble starts at the inflection count or later.
    std::string const tete = std::string("\x04\x03\x02\x01", 4) + std::string("ab\0", 3) + std::string("\x06\0\0\0", 4);
    struct Cas {
        char const *nom;
        std::string octets;
    } const cas[] = {
        // 0x01 then seven bytes: the largest Elias count.
        {"huge inflection count", tete + std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)},
        {"count above the bytes left", tete + "\xC0\x10" + std::string(100, '\x01')},
        {"huge trait count", tete + "\x80" + std::string("\x02\xFF\xFF\xFF\xFF\xFF\xFF", 7)},
        {"Elias first byte 0", tete + std::string("\0", 1)},
        {"form without its zero byte", std::string("\x04\x03\x02\x01", 4) + "abcdef"},
        {"inflection without its zero byte", tete + "\x81\x01" + "abc"},
        {"trait string without its zero byte", tete + "\x80\x80\x81" + std::string("\x01\0\0\0", 4) + "xyz"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        InfoFormeCanoniqueDicoPersoMultilingue e;
        // The refusal must be ErreurDeserialisation. An allocation failure caused by trusting a
        // huge count would escape the helper and fail the test.
        EXPECT_FALSE(LitSansPlantage(c.octets, e));
    }
}

TEST(InfoFormeCanoniqueDicoPerso, InvalidUtf8ReadsAsReplacementCharacters)
{
    std::string octets = kOctetsMain;
    octets[4] = '\xC3'; // "ab" becomes a broken sequence then "b"
    // The form starts at index 4, after the identifier. C3 announces a two-byte character, but 28
    // is not a valid second byte; it is the code of an opening parenthesis.
    octets[5] = '\x28';
    InfoFormeCanoniqueDicoPersoMultilingue e;
    ASSERT_TRUE(LitSansPlantage(octets, e));
    EXPECT_FALSE(e.Forme().EstVide());
    // The byte that broke the sequence is not swallowed with it: decoding resumes there, and the
    // parenthesis is the last character of the form.
    EXPECT_EQ(e.Forme().Prete().back(), u'(');
}

} // namespace
