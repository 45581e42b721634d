/*
 * Checks how DicoDiacro completes the etymologies it reads with words from its own lists and from
 * the language interface. The fixture turns the text of kSource into a dictionary file, opens it
 * and gives the mocked interface default answers by word number; a test replaces some of them and
 * then asks for a word. The numbers in kSource tie it all together: a mot line names E lines, and
 * these name their components and a P line of parents. The last tests call static rules and need
 * no file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <list>
#include <memory>
#include <set>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/readers/FichiersDicosEssai.h"
#include "tools/etymologie/EcrivainDiacro.h"

namespace {

using diacro::DicoDiacro;
using testing::_;
using testing::NiceMock;
using testing::Return;

using essaisdicos::S;

nbk::ChaineN N(char const *t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

// A dictionary word as the language modules would give it.
class MotEtymo : public fixture::MotResultatImplNeutre {
public:
    // The form is given to the base and also set as the canonical form, so both read the same. The
    // flags are plain fields that a test changes after construction.
    MotEtymo(int no, char16_t const *forme, char const *categorie, bool masculin = true)
        : MotResultatImplNeutre(no, no, UniChaine(forme), 1, UniChaine(), UniChaine(), kMotResNormal, nbk::ChaineN(),
                                nullptr),
          categorieLongue(categorie, UniChaine::kCodageUTF8), masculin(masculin)
    {
        formeCanonique = UniChaine(forme);
    }
    UniChaine ChaineCategAuLong() const override { return categorieLongue; }
    bool CategEstMasculin() const override { return masculin; }
    bool EstPrefixe() const override { return prefixe_; }
    bool EstLocution() const override { return locution; }
    // Two different keys, so that a test can see which one ended up in idMot and which in
    // idMotFlexion.
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const override
    {
        return UniChaine(type == kClePrimaireMot ? u"cle1" : u"cle3");
    }
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(u"frag"); }

    UniChaine categorieLongue;
    bool masculin = true;
    bool prefixe_ = false;
    bool locution = false;
};

// Replaces the look-ups in the language interface by mocks. A mocked method without a set answer
// returns null, an empty string or 0 and leaves its output parameters untouched.
class InterfaceEtymo : public InterfaceRovavoImpl {
public:
    using InterfaceRovavoImpl::InterfaceRovavoImpl;
    MOCK_METHOD(void, DonneChainesPourHomographes, (InterfaceRovavo_MotResultat const &, std::set<UniChaine> &),
                (override));
    MOCK_METHOD(void, DonneListeHomographes,
                (InterfaceRovavo_MotResultat const &, UniChaine const &, std::list<InterfaceRovavo_MotResultat *> &,
                 bool, uint32_t),
                (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, CreeMotResultatPourForme,
                (std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t, nbk::ChaineN const &), (override));
    MOCK_METHOD(InterfaceRovavo *, DonneInterfaceRovavoPourLangue, (eLangue), (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, DonneMotResultatPourNoMot, (int, eLangue, bool, bool), (override));
    MOCK_METHOD(void, PrepareMotResultat, (InterfaceRovavo_MotResultat *), (override));
    MOCK_METHOD(UniChaine, DonneChaineMotPourNoMot, (int, eLangue), (override));
    MOCK_METHOD(UniChaine, DonneChaineCategPourNoMot, (int, eLangue, bool *), (override));
    MOCK_METHOD(int32_t, DonneClasseMot, (InterfaceRovavo_MotResultat const *), (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, TrouveMotResultat,
                (UniChaine const &, int, int, eLangue, bool, bool *), (override));
};

// Etymologies whose words the fake interface completes.
char const *const kSource = "liste 0\tpomum\n"
                            "liste 0\tmalum\n"
                            "liste 0\tpirum\n"
                            "liste 0\tfructus\n"
                            "liste 1\texpl\n"
                            "liste 3\t\n"
                            "liste 3\tpomme\n"
                            "langue\tlat.\tlatin\t0\t0\t5\n"
                            "liste 4\tlatin\t12\n"
                            "remarque 10\t0\tVoir voirmot_reste_42 et voirmot_reste_43 puis voirmot_reste_9.\n"
                            // 1: a word of list 0 and three dictionary words.
                            "E 1\t1\tn=100\tn=3,d=0x10;n=0;n=50;n=51\n"
                            "P 1\tt=1|m=n=0,d=0x10|l=0@0|s=1/0/0/0\n"
                            "mot 10\t1\t0,0,0,1\n"
                            // 2: components [A, B], single parent [A]: folded into it.
                            "E 2\t2\tn=101\tn=1,d=0x10;n=2,d=0x10\n"
                            "P 2\tt=1|m=n=1,d=0x10|l=0@0|s=1/0/0/0\n"
                            "mot 11\t1\t0,0,0,2\n"
                            // 3: a related parent covered by the main parent goes.
                            "E 3\t1\tn=102\tn=0,d=0x10;n=2,d=0x10\n"
                            "P 3\tt=1|f=1|m=n=0,d=0x10|l=0@0|s=1/0/0/0\n"
                            "mot 12\t1\t0,0,3,3\n"
                            // 4: two parents with the same single language.
                            "E 4\t4\tn=103\tn=3,d=0x10\n"
                            "P 4\tt=1|m=n=0,d=0x10|l=0@0|s=1/0/0/0\tt=1|m=n=1,d=0x10|l=0@0|s=1/0/0/0\t"
                            "t=1|m=n=2,d=0x210,x=0|l=0@0|s=1/0/0/0\n"
                            "mot 13\t1\t0,0,0,4\n"
                            // 5 to 7: components whose forms the dictionary finds
                            // several times (the ambiguity pass).
                            "E 5\t0\tn=105\tn=60\n"
                            "E 6\t0\tn=105\tn=61\n"
                            "E 7\t0\tn=105\tn=62\n"
                            "mot 14\t1\t0,0,0,5\t0,0,0,6\n"
                            "mot 15\t1\t0,0,0,5\t0,0,0,7\n"
                            "mot 16\t1\t0,0,0,5\n";

class DicoDiacroCompletion : public testing::Test {
protected:
    // Writes the compiled source into the temporary folder, opens it, and sets the answers shared
    // by the tests. Word 50 has no word result but a form and a category; word 51 has a full
    // result.
    DicoDiacroCompletion()
    {
        dico = std::make_unique<DicoDiacro>(
            essaisdicos::EcrisFichierEssai(dossier, "completion.psi", diacro::EcrisDicoDiacro(kSource)),
            diacro::eLangueDiacroFrancais);
        // When several defaults match a call, the one set last wins. This general null answer
        // therefore comes first, and the answer for a given number, here or in a test, overrides
        // it.
        ON_CALL(interface, DonneMotResultatPourNoMot(_, _, _, _)).WillByDefault(Return(nullptr));
        ON_CALL(interface, DonneMotResultatPourNoMot(51, _, _, _)).WillByDefault([](int, eLangue, bool, bool) {
            // Each call creates a new word, so changes made to one while completing it do not show
            // up in the next look-up.
            auto *m = new MotEtymo(51, u"anti", "adjectif");
            m->prefixe_ = true;
            m->locution = true;
            return m;
        });
        // The apostrophe is straight on purpose: the completed form is expected with the
        // typographic one.
        ON_CALL(interface, DonneChaineMotPourNoMot(50, _)).WillByDefault(Return(UniChaine(u"l'arbre")));
        // The gender comes back through the pointer, here as feminine, and decides the article
        // before the category.
        ON_CALL(interface, DonneChaineCategPourNoMot(50, _, _)).WillByDefault([](int, eLangue, bool *masculin) {
            *masculin = false;
            return UniChaine(u"pr\u00E9position");
        });
    }

    // The look-up, with the engine's errors told by their message.
    bool Etymologie(int noMot, diacro::ListeInfoEtymologieUtilisateur &liste)
    {
        // An engine exception becomes a test failure with its message, and the false result then
        // stops the caller at its ASSERT_TRUE.
        try {
            return dico->DonneEtymologie(&interface, noMot, liste, false);
        } catch (nbk::exceptions::Exception const &e) {
            ADD_FAILURE() << e.MessageComplet().PreteUTF8();
            return false;
        }
    }

    // Members are destroyed in reverse order, so the dictionary goes before the folder that holds
    // its file, and the interface before the context it was built with.
    QTemporaryDir dossier;
    NiceMock<fixture::ContextePersoFake> contexte;
    NiceMock<InterfaceEtymo> interface{contexte, nullptr};
    std::unique_ptr<DicoDiacro> dico;
};

TEST_F(DicoDiacroCompletion, WordsFromListsAndFromTheDictionary)
{
    // Once a method has an expectation, a call that matches none is a failure, so this one admits
    // every number. The next line is newer and is tried first, which makes word 3 forbidden. The
    // default answers still serve the admitted calls.
    EXPECT_CALL(interface, DonneMotResultatPourNoMot(_, _, _, _)).Times(testing::AnyNumber());
    EXPECT_CALL(interface, DonneMotResultatPourNoMot(3, _, _, _)).Times(0); // a list word asks nothing
    EXPECT_CALL(interface, PrepareMotResultat(_)).Times(testing::AtLeast(1));
    diacro::ListeInfoEtymologieUtilisateur liste;
    ASSERT_TRUE(Etymologie(10, liste));
    // Word 10 leads to E 1 with four components. 0x10 marks a number as an index in list 0, so 3
    // is "fructus" there, while 0, 50 and 51 are dictionary word numbers.
    ASSERT_EQ(liste[0].mots.Taille(), 4u);
    diacro::MotSimple const &liste0 = liste[0].mots[0];
    EXPECT_EQ(S(liste0.forme), u"fructus");
    EXPECT_TRUE(liste0.categorie.EstVide());

    // Word number 0 without a word result.
    diacro::MotSimple const &zero = liste[0].mots[1];
    EXPECT_EQ(S(zero.forme), u"-");
    // Comparing with the whole mask requires both bits; a plain test for non-zero would accept one
    // of them.
    EXPECT_EQ(zero.drapeaux & 0x0006, 0x0006);
    EXPECT_TRUE(zero.introCategorie.EstVide());

    // No word result for 50: the module's form and category, no link.
    diacro::MotSimple const &sans = liste[0].mots[2];
    EXPECT_EQ(S(sans.forme), u"l\u2019arbre");
    EXPECT_EQ(S(sans.categorie), u"pr\u00E9position");
    EXPECT_TRUE(sans.drapeaux2 & 0x0001);
    // The feminine gender given by the mock chooses "De la", and the {1} stays in place of the
    // category.
    EXPECT_EQ(S(sans.introCategorie), u"De la {1} ");

    // A word result: form, keys, category, affix and locution marks, fragment.
    diacro::MotSimple const &mot = liste[0].mots[3];
    EXPECT_EQ(S(mot.forme), u"anti");
    EXPECT_EQ(std::u16string(mot.idMot), u"cle1");
    EXPECT_EQ(std::u16string(mot.idMotFlexion), u"cle3");
    EXPECT_EQ(S(mot.categorie), u"adjectif");
    // "adjectif" starts with a vowel, so the elided form wins although the word is masculine.
    EXPECT_EQ(S(mot.introCategorie), u"De l\u2019{1}"); // no blank after an elided article
    EXPECT_TRUE(mot.drapeaux & 0x0004);
    EXPECT_TRUE(mot.drapeaux2 & 0x0080);
    // The opposite of word 50: this bit marks a word without a link, and a word result provides
    // one.
    EXPECT_FALSE(mot.drapeaux2 & 0x0001);
    EXPECT_FALSE(mot.fragment.EstVide());
    // The parent's word and language are completed too.
    diacro::Parrain const &p = liste[0].parrains.Premier();
    // The parent comes from P 1: its word 0 is the first entry of list 0, its language the only
    // langue line, and its sense 1 the second entry of list 3.
    EXPECT_EQ(S(p.mots[0].forme), u"pomum");
    EXPECT_EQ(S(p.langues[0].nomLong), u"latin");
    EXPECT_EQ(S(p.sens[0].sens), u"pomme");
}

TEST_F(DicoDiacroCompletion, MasculineCategoryTakesDu)
{
    // Set after the fixture's answer for 51, so it replaces it. A consonant and the masculine give
    // "Du {1} ", with the blank that the elided form lacks.
    ON_CALL(interface, DonneMotResultatPourNoMot(51, _, _, _)).WillByDefault([](int, eLangue, bool, bool) {
        return new MotEtymo(51, u"aller", "verbe", true);
    });
    diacro::ListeInfoEtymologieUtilisateur liste;
    ASSERT_TRUE(Etymologie(10, liste));
    EXPECT_EQ(S(liste[0].mots[3].introCategorie), u"Du {1} ");
}

// E 2 has the components malum and pirum, and its only parent is malum. As the components begin
// with the parent's word, they move into the parent and the etymology's own list becomes empty, so
// malum is not shown twice.
TEST_F(DicoDiacroCompletion, ComponentsFoldIntoTheSingleParent)
{
    diacro::ListeInfoEtymologieUtilisateur liste;
    ASSERT_TRUE(Etymologie(11, liste));
    EXPECT_TRUE(liste[0].mots.EstVide());
    diacro::Parrain const &p = liste[0].parrains.Premier();
    ASSERT_EQ(p.mots.Taille(), 2u);
    EXPECT_EQ(S(p.mots[0].forme), u"malum");
    EXPECT_EQ(S(p.mots[1].forme), u"pirum");
    EXPECT_EQ(p.mots[1].certitude, 0);
    // The added word brings a sense numbered -1, which keeps as many senses as words. The language
    // is not repeated.
    ASSERT_EQ(p.sens.Taille(), 2u);
    EXPECT_EQ(p.sens[1].noSens, -1);
    EXPECT_EQ(p.langues.Taille(), 1u);
}

// E 3 has P 1 as its parent, and mot 12 adds P 3 as a related one. Both hold pomum in the same
// language, so the related parent brings nothing new and is removed, while the main one stays.
TEST_F(DicoDiacroCompletion, CoveredRelatedParentGoes)
{
    diacro::ListeInfoEtymologieUtilisateur liste;
    ASSERT_TRUE(Etymologie(12, liste));
    EXPECT_TRUE(liste[0].parrainsLies.EstVide());
    EXPECT_EQ(liste[0].parrains.Taille(), 1u);
}

// The three parents of P 4 all have the same single language. The second loses it as a repetition
// of the first; the third would lose it too without the extra bit in 0x210.
TEST_F(DicoDiacroCompletion, EqualLanguagesStayOnTheFirstParent)
{
    diacro::ListeInfoEtymologieUtilisateur liste;
    ASSERT_TRUE(Etymologie(13, liste));
    auto const &parrains = liste[0].parrains;
    ASSERT_EQ(parrains.Taille(), 3u);
    EXPECT_EQ(parrains[0].langues.Taille(), 1u);
    EXPECT_TRUE(parrains[1].langues.EstVide());
    EXPECT_EQ(parrains[2].langues.Taille(), 1u); // its last word carries 0x0200
}

TEST_F(DicoDiacroCompletion, RemarkLinksAreResolved)
{
    // The two true arguments are part of the match: a look-up with other values would fall back to
    // the null answer and leave the marker in the text.
    ON_CALL(interface, DonneMotResultatPourNoMot(42, _, true, true)).WillByDefault([](int, eLangue, bool, bool) {
        return new MotEtymo(42, u"pomme", "nom");
    });
    ON_CALL(interface, DonneMotResultatPourNoMot(9, _, true, true)).WillByDefault([](int, eLangue, bool, bool) {
        return new MotEtymo(9, u"poire", "nom");
    });
    diacro::Remarque remarque;
    // The remark has three markers. The number of the last one ends at the full stop, which must
    // survive the replacement. The inserted text has no closing quote because it is meant to stand
    // inside a quoted attribute.
    ASSERT_TRUE(dico->DonneRemarque(&interface, 10, remarque));
    ASSERT_EQ(remarque.textes.Taille(), 1u);
    // 43 gives no word: its marker stays and the scan goes on after it.
    EXPECT_EQ(S(remarque.textes[0]), u"Voir frag\" idMot=\"cle1\" idMotFlexion=\"cle3 et voirmot_reste_43 puis "
                                     u"frag\" idMot=\"cle1\" idMotFlexion=\"cle3.");
}

// Words 60 and 61 share the form "livre" under two categories, and 62 is "table". A form found
// several times receives the mark 0x0010, and a pass over the finished list removes it wherever
// the user has nothing to tell apart.
TEST_F(DicoDiacroCompletion, AmbiguityPass)
{
    ON_CALL(interface, DonneMotResultatPourNoMot(60, _, _, _)).WillByDefault([](int, eLangue, bool, bool) {
        return new MotEtymo(60, u"livre", "nom masculin");
    });
    ON_CALL(interface, DonneMotResultatPourNoMot(61, _, _, _)).WillByDefault([](int, eLangue, bool, bool) {
        return new MotEtymo(61, u"livre", "nom féminin", false);
    });
    ON_CALL(interface, DonneMotResultatPourNoMot(62, _, _, _)).WillByDefault([](int, eLangue, bool, bool) {
        return new MotEtymo(62, u"table", "nom féminin", false);
    });
    // Every form is found several times in the dictionary.
    ON_CALL(interface, TrouveMotResultat(_, _, _, _, _, _))
        .WillByDefault([](UniChaine const &, int, int, eLangue, bool, bool *plusieurs) {
            *plusieurs = true;
            // No word is given back, only the flag set above, and that flag is what makes a form
            // ambiguous here.
            return nullptr;
        });
    struct Cas {
        char const *nom;
        int mot;
        uint64_t nb;
        bool ambigu;
    } const kCas[] = {
        // The same form under two categories keeps the mark on both.
        {"meme_forme_autres_categories", 14, 2, true},
        // Different forms: nothing to tell apart.
        {"formes_differentes", 15, 2, false},
        // A single etymology loses every mark.
        {"une_seule", 16, 1, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        diacro::ListeInfoEtymologieUtilisateur liste;
        ASSERT_TRUE(Etymologie(c.mot, liste));
        ASSERT_EQ(liste.Taille(), c.nb);
        // Every etymology of the list is checked, as the mark must stay on both words or on
        // neither.
        for (uint64_t i = 0; i < liste.Taille(); ++i)
            EXPECT_EQ((liste[i].mots[0].drapeaux2 & 0x0010) != 0, c.ambigu);
    }
}

// The article rules are those of a description's introduction. The joining rules differ from
// diacro::JoinsAffixes in one case: a first part of one letter is dropped here, so "a-" and "-xyz"
// give "-xyz", whereas the other function joins "a-" and "-moral" into "amoral".
TEST(DicoDiacroRegles, InflectionTypeAndJoin)
{
    struct Type {
        char const *type;
        char const *intro;
    } const kTypes[] = {
        {"première personne du pluriel", "à la "},
        {"infinitif", "à l’"},
        {"participe passé", "au "},
    };
    for (Type const &t : kTypes) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(S(DicoDiacro::DonneIntroTypeFlexion(N(t.type))), S(N(t.intro)));
    }
    struct Joint {
        char const *nom;
        char16_t const *a;
        char16_t const *b;
        char16_t const *joint;
    } const kJoints[] = {
        {"elision", u"-ta-", u"-e", u"-te"},
        {"marque", u"ab-", u"-c", u"-\u2060abc"},
        {"premier_court", u"a-", u"-xyz", u"-xyz"},
        {"entites", u"bio&#x2060;-", u"-&#x2060;logie", u"-\u2060biologie"},
        {"joiners", u"micro\u2060-", u"-\u2060onde", u"-\u2060micronde"},
    };
    for (Joint const &j : kJoints) {
        SCOPED_TRACE(j.nom);
        EXPECT_EQ(S(DicoDiacro::JoinsFormes(nbk::ChaineN(j.a), nbk::ChaineN(j.b))), std::u16string(j.joint));
    }
}

// An interval marks part of the reference text m and has to be carried over to the displayed form.
// If m or the marked piece is found in the form, the interval moves by the difference: "pomme" is
// at 1 in "xpomme" and at 3 in "re-pomme", so 1 to 6 becomes 3 to 8. If nothing matches, the form
// itself is replaced by m and the interval stays.
TEST(DicoDiacroRegles, IntervalRelocation)
{
    // Start in the low byte, end in the high byte: I(1, 3) is 0x0301. Each must be below 256, or
    // it would spill into the other or be cut off.
    auto I = [](unsigned s, unsigned e) { return uint16_t(s | (e << 8)); };
    struct Cas {
        char const *nom;
        char16_t const *forme;
        char16_t const *m;
        uint16_t intervalle;
        char16_t const *formeApres;
        uint16_t apres;
    } const kCas[] = {
        {"commence_par_m", u"pomme", u"pomme", I(1, 3), u"pomme", I(1, 3)},
        {"contient_t", u"-\u2060pomme", u"pomme", I(1, 3), u"-\u2060pomme", I(3, 5)},
        {"fin_de_m", u"re-pomme", u"xpomme", I(1, 6), u"re-pomme", I(3, 8)},
        {"a_rebours_ignore", u"abc", u"xyz", I(3, 1), u"abc", I(3, 1)},
        {"position_haute", u"abc", u"xyz", I(200, 220), u"abc", I(0, 0)},
        {"fin_atteinte_prefixe", u"Abcdef", u"abcxy", I(3, 5), u"Abcdef", I(3, 6)},
        {"debut_non_nul", u"zzz", u"abcxy", I(1, 2), u"abcxy", I(1, 2)},
        {"suffixe", u"PQRxy", u"abcxy", I(0, 3), u"PQRxy", I(0, 3)},
        {"suffixe_absent", u"PQR", u"abcxy", I(0, 3), u"abcxy", I(0, 3)},
    };
    // Three cases rest on less than a full match. In "Abcdef" the text before the interval matches
    // apart from case, so the interval runs to the end of the form, 3 to 6. In "PQRxy" the text
    // after it, "xy", matches, so it covers what comes before, 0 to 3. An interval beyond the end
    // of m is reset to 0, 0, and one that runs backwards is left alone.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        diacro::MotSimple mot;
        mot.forme = nbk::ChaineN(c.forme);
        mot.intervalles.Ajoute(c.intervalle);
        DicoDiacro::RelocaliseIntervalle(mot, nbk::ChaineN(c.m));
        // The form is checked together with the interval because the call may change either of
        // them.
        EXPECT_EQ(S(mot.forme), std::u16string(c.formeApres));
        EXPECT_EQ(mot.intervalles[0], c.apres);
    }
}

} // namespace
