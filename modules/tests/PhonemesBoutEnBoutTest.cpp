// The phoneme descriptions of the real modules' converters: every symbol of
// each language's notation is described with its kind, both alphabets and a
// word of the lexicon, and a one-character conversion in context reads a
// phoneme written with several characters as one and leaves its description in
// the context.

#include <gmock/gmock.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

using dicophono::InfoPhoneme;

// The first code of the phonemes written with several characters.
constexpr char16_t kPremierCompose = u'\uE000';

// Makes a converter for a language, lists the descriptions it gives and checks example words
// against the lexicon. The helpers return values, so they report with EXPECT, which lets the run
// go on; a test must therefore ASSERT on the pointer it gets from Convertisseur before using it.
// The tests then compare the descriptions, or the context a conversion leaves behind, with tables
// written by hand.
class PhonemesBoutEnBout : public BoutEnBout {
protected:
    // Each call creates a new converter, which the caller owns. The result is null, with a failure
    // already recorded, when the module or its phonetic services are absent.
    std::unique_ptr<dicophono::ConvertisseurPhonetique> Convertisseur(eLangue langue)
    {
        std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
        LibparlanceAbs *module = DonneModuleDeLangue(langue);
        EXPECT_NE(module, nullptr);
        // EXPECT_NE does not leave the function, so the null tests are still needed here before
        // the module is dereferenced.
        if (module && module->DonneServicesPhonetiques())
            module->DonneServicesPhonetiques()->CreeConvertisseur(convertisseur, *Moteur::contexte);
        EXPECT_NE(convertisseur, nullptr);
        return convertisseur;
    }

    // Whether the lexicon of that language has the word spelt exactly so.
    static bool DansLexique(nbk::ChaineN const &mot, eLangue langue)
    {
        // The search may be wider than the question asked, so its results are filtered below: a
        // form counts when both its spelling and its language are equal to those given.
        rdico::InterfaceRechercheDico::TableOptions options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        Moteur::contexte->DonneGestionnaireRechercheDico().Cherche(mot, options, trouvees, langue);
        for (auto const &f : trouvees)
            if (f && f->DonneChaine() == mot && f->Langue() == langue)
                return true;
        return false;
    }

    // Every description the converter gives: the single characters of the
    // notation, then the codes of the composed phonemes until the first one
    // it does not know.
    static std::vector<InfoPhoneme> Descriptions(dicophono::ConvertisseurPhonetique &c, std::u16string_view simples)
    {
        // The order of the result is part of the contract: first the characters of simples in
        // their order, then the composed phonemes by rising code. The caller tells marks from
        // sounds by index alone.
        std::vector<InfoPhoneme> r;
        for (char16_t s : simples) {
            std::shared_ptr<InfoPhoneme> d;
            // The cast prints the character as a number, in hexadecimal because of std::hex.
            EXPECT_TRUE(c.DonneInfoSymbole(s, d)) << "symbol U+" << std::hex << int(s);
            if (d) {
                EXPECT_EQ(d->code, s);
                r.push_back(*d);
            }
        }
        // Composed codes must follow each other without a gap, since the walk stops at the first
        // refusal. With 16 of them, U+E000 to U+E00F are read and U+E010 ends the loop; 64 is a
        // ceiling that keeps the loop finite if the converter accepted everything.
        for (char16_t code = kPremierCompose; code < kPremierCompose + 64; ++code) {
            std::shared_ptr<InfoPhoneme> d;
            if (!c.DonneInfoSymbole(code, d))
                break;
            EXPECT_NE(d, nullptr);
            if (d) {
                EXPECT_EQ(d->code, code);
                r.push_back(*d);
            }
        }
        return r;
    }
};

// What one language's converter is expected to know. The first test adds up the lengths of these
// strings, so a symbol added to a module's notation must be added here too.
struct Langue {
    char const *nom;
    eLangue langue;
    // The sounds and marks of the notation, one character each.
    std::u16string_view sons;
    std::u16string_view marques;
    // Number of phonemes written with several characters, with codes that run on from
    // kPremierCompose. Zero means that kPremierCompose itself must be refused.
    std::size_t nbComposes;
    // Symbols of neither notation.
    std::u16string_view inconnus;
};

// The sounds of each row need at least three characters, as the test below reads sons[2]. The
// unknown symbols include some that belong to the other language: ʃ and ɛ are refused in French, é
// and ÿ in English.
Langue const kLangues[] = {
    {"French", eLangue::Francais, u"IUaeiouyÈÉàâèéêëòôöûGNSZbdfghjklmnprstvwxzÿ", u"_()[]{} -", 0,
     u"ʃɛQ7"},
    {"English", eLangue::Anglais, u"iɪeɛæaɑɒɔouʊʌəɚɜɝyøɘɵpbtdkɡfvθðszʃʒhmnŋlɹjwɾʔxçɬ", u"ˈˌ_.ː()[]{} -", 16,
     u"éQ7ÿ"},
};

TEST_F(PhonemesBoutEnBout, EverySymbolOfTheNotationIsDescribed)
{
    for (Langue const &l : kLangues) {
        SCOPED_TRACE(l.nom);
        auto convertisseur = Convertisseur(l.langue);
        ASSERT_NE(convertisseur, nullptr);
        // Sounds come before marks, and Descriptions puts the composed phonemes after both. For
        // English that gives sounds at 0 to 47, marks at 48 to 60 and composed phonemes at 61 to
        // 76.
        std::u16string tous(l.sons);
        tous += l.marques;
        std::vector<InfoPhoneme> const descriptions = Descriptions(*convertisseur, tous);
        // A fatal check, because one missing description would shift the later indexes and make
        // the test of kinds below meaningless. French expects 43 + 9 + 0 = 52 descriptions,
        // English 48 + 13 + 16 = 77.
        ASSERT_EQ(descriptions.size(), tous.size() + l.nbComposes);
        std::set<char16_t> codes;
        std::size_t exemples = 0;
        for (std::size_t i = 0; i < descriptions.size(); ++i) {
            InfoPhoneme const &d = descriptions[i];
            SCOPED_TRACE(to_string(UniChaine(d.symboleAPI.Prete())));
            // insert returns false in second when the code is already in the set.
            EXPECT_TRUE(codes.insert(d.code).second) << "two descriptions of one code";
            // The upper bound matters: the composed phonemes lie past tous.size() and are checked
            // as sounds, not as marks.
            bool const marque = i >= l.sons.size() && i < tous.size();
            if (marque) {
                EXPECT_TRUE(d.type == InfoPhoneme::kMarqueSyllabe || d.type == InfoPhoneme::kAutreMarque);
                EXPECT_TRUE(d.exemple.EstVide());
            } else {
                EXPECT_TRUE(d.type == InfoPhoneme::kVoyelle || d.type == InfoPhoneme::kSemiVoyelle
                            || d.type == InfoPhoneme::kConsonne);
                EXPECT_FALSE(d.symboleMaison.EstVide());
            }
            // The IPA symbol is required of marks as well, while the house symbol is required of
            // sounds alone.
            EXPECT_FALSE(d.symboleAPI.EstVide());
            // An example is optional, but one that is given must be a real word of the language.
            // The count feeds the minimum checked after the loop: 43 - 8 = 35 for French, 64 - 8 =
            // 56 for English.
            if (!d.exemple.EstVide()) {
                ++exemples;
                EXPECT_TRUE(DansLexique(d.exemple, l.langue)) << to_string(UniChaine(d.exemple.Prete()));
            }
        }
        // Only a few rare or foreign sounds lack an example.
        EXPECT_GE(exemples, l.sons.size() + l.nbComposes - 8);
        // A symbol of no notation is refused and leaves the description alone.
        for (char16_t s : l.inconnus) {
            // Starting from a non-null pointer shows that a refusal does not reset or replace it:
            // shared_ptr equality compares addresses, so d must still point to the same object.
            auto garde = std::make_shared<InfoPhoneme>();
            auto d = garde;
            EXPECT_FALSE(convertisseur->DonneInfoSymbole(s, d)) << int(s);
            EXPECT_EQ(d, garde);
        }
        // The first code after the composed ones is refused: U+E000 itself for French, U+E010 for
        // English.
        std::shared_ptr<InfoPhoneme> d;
        EXPECT_FALSE(convertisseur->DonneInfoSymbole(char16_t(kPremierCompose + l.nbComposes), d));
        // Each call gives a copy of its own.
        std::shared_ptr<InfoPhoneme> a, b;
        ASSERT_TRUE(convertisseur->DonneInfoSymbole(l.sons[2], a));
        ASSERT_TRUE(convertisseur->DonneInfoSymbole(l.sons[2], b));
        EXPECT_NE(a.get(), b.get());
        // Writing through one copy must not reach the converter's own data. If the calls handed
        // out a shared object, the third request would read "changed" as well.
        a->exemple = nbk::ChaineN(u"changed");
        std::shared_ptr<InfoPhoneme> c;
        ASSERT_TRUE(convertisseur->DonneInfoSymbole(l.sons[2], c));
        EXPECT_NE(c->exemple, a->exemple);
    }
}

TEST_F(PhonemesBoutEnBout, KindsBothAlphabetsAndRegions)
{
    struct Cas {
        eLangue langue;
        char16_t symbole;
        int32_t type;
        // One symbol of the notation may need several characters here, as ô gives ɔ followed by a
        // combining tilde.
        char16_t const *api;
        char16_t const *maison;
        int region; // -1: everywhere
    } const kCas[] = {
        {eLangue::Francais, u'ô', InfoPhoneme::kVoyelle, u"ɔ̃", u"ô", -1},
        {eLangue::Francais, u'r', InfoPhoneme::kConsonne, u"ʁ", u"r", -1},
        {eLangue::Francais, u'ÿ', InfoPhoneme::kSemiVoyelle, u"ɥ", u"ÿ", -1},
        {eLangue::Francais, u'_', InfoPhoneme::kMarqueSyllabe, u"_", u"_", -1},
        {eLangue::Francais, u'(', InfoPhoneme::kAutreMarque, u"(", u"(", -1},
        {eLangue::Anglais, u'ʃ', InfoPhoneme::kConsonne, u"ʃ", u"sh", -1},
        {eLangue::Anglais, u'ɒ', InfoPhoneme::kVoyelle, u"ɒ", u"o", 2},
        {eLangue::Anglais, u'ɚ', InfoPhoneme::kVoyelle, u"ɚ", u"ur", 1},
        {eLangue::Anglais, u'j', InfoPhoneme::kSemiVoyelle, u"j", u"y", -1},
        {eLangue::Anglais, u'ˈ', InfoPhoneme::kMarqueSyllabe, u"ˈ", u"ˈ", -1},
        {eLangue::Anglais, u'_', InfoPhoneme::kMarqueSyllabe, u"_", u"-", -1},
        {eLangue::Anglais, u'ː', InfoPhoneme::kAutreMarque, u"ː", u"ː", -1},
    };
    for (Cas const &c : kCas) {
        // The symbol is a lone character with no terminating zero, so the view is given its length
        // of 1.
        SCOPED_TRACE(to_string(UniChaine(std::u16string_view(&c.symbole, 1))));
        auto convertisseur = Convertisseur(c.langue);
        ASSERT_NE(convertisseur, nullptr);
        std::shared_ptr<InfoPhoneme> d;
        ASSERT_TRUE(convertisseur->DonneInfoSymbole(c.symbole, d));
        EXPECT_EQ(d->type, c.type);
        EXPECT_EQ(d->symboleAPI, nbk::ChaineN(c.api));
        EXPECT_EQ(d->symboleMaison, nbk::ChaineN(c.maison));
        // A phoneme used everywhere has a null region rather than a region with some neutral bit,
        // so code that reads the region must test the pointer first.
        if (c.region < 0) {
            EXPECT_EQ(d->region, nullptr);
        } else {
            ASSERT_NE(d->region, nullptr);
            EXPECT_EQ(d->region->PreteBitDeRegion(), c.region);
        }
    }
}

// A legend builder converts the character at the context's position and
// steps one past the position the converter leaves.
TEST_F(PhonemesBoutEnBout, OneCharacterConversionsReadWholePhonemes)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        bool api;
        char16_t const *texte;
        // One entry per conversion, not per character: təˈmeɪ_ɾoʊ has ten characters but eight
        // entries, since eɪ and oʊ are each read as one. An empty entry is a conversion that
        // yields no text, as the stress mark does in the respelling; it still has its description.
        std::vector<std::u16string> convertis;
        std::vector<std::u16string> apis; // empty text: no description
    } const kCas[] = {
        {"tomato US, respelling", eLangue::Anglais, false, u"təˈmeɪ_ɾoʊ",
         {u"t", u"uh", u"", u"m", u"ay", u"", u"t", u"oh"}, {u"t", u"ə", u"ˈ", u"m", u"eɪ", u"_", u"ɾ", u"oʊ"}},
        {"church, IPA", eLangue::Anglais, true, u"ˈtʃɜːtʃ", {u"ˈ", u"tʃ", u"ɜː", u"tʃ"}, {u"ˈ", u"tʃ", u"ɜː", u"tʃ"}},
        {"button, syllabic n", eLangue::Anglais, true, u"ˈbʌ_ʔn̩", {u"ˈ", u"b", u"ʌ", u"_", u"ʔ", u"n̩"},
         {u"ˈ", u"b", u"ʌ", u"_", u"ʔ", u"n"}},
        {"unknown symbol", eLangue::Anglais, true, u"aQ", {u"a", u"Q"}, {u"a", u""}},
        {"maison, IPA", eLangue::Francais, true, u"mè_zô", {u"m", u"ɛ", u"_", u"z", u"ɔ̃"},
         {u"m", u"ɛ", u"_", u"z", u"ɔ̃"}},
        {"optional sound", eLangue::Francais, false, u"pe(t)", {u"p", u"e", u"(", u"t", u")"},
         {u"p", u"ə", u"(", u"t", u")"}},
        {"empty", eLangue::Francais, true, u"", {}, {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto convertisseur = Convertisseur(c.langue);
        ASSERT_NE(convertisseur, nullptr);
        nbk::ChaineN const texte(c.texte);
        auto contexte = std::make_shared<dicophono::ContexteTraduction>(texte);
        std::vector<std::u16string> convertis, apis;
        std::u16string_view const t = texte.Prete();
        for (std::size_t i = 0; i < t.size(); ++i) {
            // Skips the characters a composed phoneme has already taken. In təˈmeɪ_ɾoʊ the
            // conversion at 4 reads eɪ and leaves the position at 5, the step below makes it 6,
            // and so i = 5 is passed over.
            if (contexte->DonnePosition() != i)
                continue;
            nbk::ChaineN const s = c.api ? convertisseur->ConvertitCaractereAPI(t[i], contexte)
                                         : convertisseur->ConvertitCaractereMaison(t[i], contexte);
            convertis.emplace_back(s.Prete());
            // Each conversion has to drop the description of the one before; if they piled up, the
            // second conversion would already leave two.
            ASSERT_LE(contexte->PreteObjets().Taille(), 1u);
            // Stays empty when the context holds no description, which is what the table expects
            // for the unknown Q.
            std::u16string api;
            for (auto const &o : contexte->PreteObjets())
                if (o)
                    api = std::u16string(o->symboleAPI.Prete());
            apis.push_back(api);
            // Steps from the position the converter left, not from i, because it may have moved to
            // the last character of a composed phoneme.
            contexte->MetsPosition(contexte->DonnePosition() + 1);
        }
        EXPECT_EQ(convertis, c.convertis);
        EXPECT_EQ(apis, c.apis);
    }
    // A character other than the one at the position is converted alone and
    // leaves neither a description nor a moved position.
    auto en = Convertisseur(eLangue::Anglais);
    nbk::ChaineN const texte(u"eɪ");
    auto contexte = std::make_shared<dicophono::ContexteTraduction>(texte);
    // A leftover description is planted so that the size of 0 checked below proves that the call
    // clears the list, not merely that it adds nothing.
    contexte->PreteObjets().Ajoute(std::make_shared<InfoPhoneme>());
    EXPECT_EQ(en->ConvertitCaractereAPI(u'ʃ', contexte), nbk::ChaineN(u"ʃ"));
    EXPECT_EQ(contexte->DonnePosition(), 0u);
    EXPECT_EQ(contexte->PreteObjets().Taille(), 0u);
    // Past the end of the text likewise.
    contexte->MetsPosition(7);
    EXPECT_EQ(en->ConvertitCaractereAPI(u'e', contexte), nbk::ChaineN(u"e"));
    EXPECT_EQ(contexte->DonnePosition(), 7u);
    // Without a context, one character alone.
    EXPECT_EQ(en->ConvertitCaractereMaison(u'ʃ', nullptr), nbk::ChaineN(u"sh"));
}

} // namespace
} // namespace boutenbout
