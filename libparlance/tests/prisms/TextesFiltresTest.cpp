// The texts, explanations, colours, guide links and display rules of the prisms,
// read back against their tables, in French and English, with and without
// language modules and with a fake guide tree.

#include "libparlance/prisms/TextesFiltres.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/LiensEntree.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/PrismesFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace {

using ::testing::Return;
using ::testing::ReturnRef;

constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

// The prism's number is its position in the table, which lets the tests reach prisms by bare
// numbers such as 72 or 215. The index is not checked, so it must lie within the table.
Filtre const &F(int no)
{
    return donneesFiltres[no];
}

class TextesFiltresTest : public ::testing::Test {
protected:
    TextesFiltresTest()
    {
        InitLocaleLibparlance(*contexte.localisationPartagee);
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
        ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(Return(true));
    }

    // Sets the interface language for the calls that follow, and may be used several times in a
    // test. Localiser without a language argument follows it; when a language is given, that
    // language wins.
    void Interface(DLocale::eLocalesDisponibles locale) { contexte.locale = DLocale(locale); }

    // Declared before contexte so that it is destroyed after it: the mock holds a reference to it
    // for its whole life.
    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

// FNV-1a over every explanation's UTF-8 bytes, each followed by a NUL: the digest
// of the explanations as the product ships them, so that one changed byte shows.
uint64_t Empreinte(std::vector<std::string_view> const &textes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (std::string_view t : textes) {
        for (char c : t) {
            // The cast matters where char is signed: the byte 0xC3, which opens "é" in UTF-8,
            // would otherwise widen to 0xFFFFFFFFFFFFFFC3 and change the upper bits, giving a
            // digest that varies with the platform.
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
        // This is the step for the NUL: an exclusive-or with 0 leaves h as it is, so the
        // multiplication alone remains. Without it, "ab" then "c" would give the same digest as
        // "a" then "bc".
        h *= 0x100000001b3ull;
    }
    return h;
}

TEST_F(TextesFiltresTest, CommonExplanationsTable)
{
    EXPECT_EQ(Filtre::DonneExplication(kExplicationAucune), ChaineLocalisable());
    EXPECT_EQ(Filtre::DonneExplication(kNbExplicationsCommunes), ChaineLocalisable());
    // Read as a signed number, 0xFFFFFFFF is -1 and would slip under an upper bound tested with
    // signed arithmetic; the lookup must still answer with an empty string.
    EXPECT_EQ(Filtre::DonneExplication(static_cast<typFiltresCommunsExpl>(0xFFFFFFFFu)), ChaineLocalisable());
    std::vector<std::string_view> textes;
    for (uint32_t i = 1; i < kNbExplicationsCommunes; ++i) {
        SCOPED_TRACE(i);
        ChaineLocalisable const e = Filtre::DonneExplication(static_cast<typFiltresCommunsExpl>(i));
        EXPECT_FALSE(e.Chaine().empty());
        EXPECT_TRUE(e.Contexte().empty());
        EXPECT_EQ(e.Domaine(), "Ling");
        // The only markup is italics, opened and closed in pairs.
        std::string_view t = e.Chaine();
        std::size_t ouvertes = 0, fermees = 0;
        // The search resumes one character after the last '<', so each tag is seen once, and a tag
        // that is neither of the two reaches the failure branch. substr stops at the end of the
        // text, so a '<' in last place lands there too.
        for (std::size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p + 1)) {
            if (t.substr(p, 3) == "<i>")
                ++ouvertes;
            else if (t.substr(p, 4) == "</i>")
                ++fermees;
            else
                ADD_FAILURE() << "balise inattendue";
        }
        EXPECT_EQ(ouvertes, fermees);
        // Only a view is kept, and e is gone at the next turn. This relies on Chaine() pointing at
        // text that outlives e, not at storage inside it.
        textes.push_back(t);
    }
    // The texts are digested in index order from 1, so two entries that change places also alter
    // the result. An intended change of wording needs a new value here.
    EXPECT_EQ(Empreinte(textes), 0x66534b386ce62191ull);

    struct Cas {
        uint32_t index;
        std::string_view texte;
    } const kTelling[] = {
        {1, "Souligne les erreurs et alertes linguistiques relevées, selon les réglages choisis."},
        {6, "Doublecliquez sur un mot pour appliquer la correction proposée."},
        // No-break spaces inside the French quotation marks and before the colon.
        {13, "Doublecliquez pour appliquer la correction proposée selon les réglages du panneau «\u00A0Général\u00A0»."},
        {37, "Les constructions infinitives où une expression adverbiale est intercalée entre la particule <i>to</i> "
             "et le verbe (ex.\u00A0: <i>to vociferously deny</i>) sont souvent utiles et justifiées, mais certaines "
             "règles de style suggèrent de les éviter dans les contextes formels."},
        {83, "Repère toutes les flexions du mot (singulier, pluriel, masculin, féminin et formes conjuguées)."},
        {107, "Découpe les phrases longues en segments plus courts, plus nettement articulés."},
        {111, "Reformule le texte en réduisant sa longueur."},
    };
    for (Cas const &c : kTelling)
        EXPECT_EQ(Filtre::DonneExplication(static_cast<typFiltresCommunsExpl>(c.index)).Chaine(), c.texte) << c.index;
}

TEST_F(TextesFiltresTest, ExplanationsInFrenchAndEnglish)
{
    for (uint32_t i = 1; i < kNbExplicationsCommunes; ++i) {
        SCOPED_TRACE(i);
        ChaineLocalisable const e = Filtre::DonneExplication(static_cast<typFiltresCommunsExpl>(i));
        UniChaine const francais = Localiser(contexte, FR, e);
        EXPECT_EQ(francais, UniChaine(std::string(e.Chaine()), UniChaine::kCodageUTF8));
        // A missing English translation that fell back on the source text would equal the French
        // and fail here, with the index in the trace.
        EXPECT_NE(UniChaine(Localiser(contexte, EN, e)), francais);
    }
    Interface(DLocale::kAnglaisCanada);
    EXPECT_EQ(UniChaine(Localiser(contexte, F(ePrismeLingErreurs).DonneExplication())),
              UniChaine(u"Double-click a word to apply the suggested correction."));
    EXPECT_EQ(UniChaine(Localiser(contexte, EN, F(ePrismeInfinitifsClives).DonneExplication())),
              UniChaine(u"Infinitive constructions where an adverbial expression is placed between the particle "
                        u"<i>to</i> and the verb (e.g. <i>to vociferously deny</i>) are often useful and justified, "
                        u"but some style rules suggest avoiding them in formal contexts."));
}

TEST_F(TextesFiltresTest, CommonPrismsExplainThemselvesThroughTheirIndex)
{
    std::set<uint32_t> utilises;
    for (int n = 0; n < kNbFiltresCommuns; ++n) {
        SCOPED_TRACE(n);
        Filtre const &f = F(n);
        EXPECT_EQ(f.DonneExplication(), Filtre::DonneExplication(f.DonneIndexExplication()));
        if (f.DonneIndexExplication() != kExplicationAucune)
            utilises.insert(f.DonneIndexExplication());
    }
    // Every entry serves a common prism but those of the settings (83 to 86) and
    // those kept for the modules.
    std::set<uint32_t> attendus;
    for (uint32_t i = 1; i < kNbExplicationsCommunes; ++i)
        attendus.insert(i);
    for (uint32_t i : {17u, 27u, 83u, 84u, 85u, 86u, 91u, 92u, 93u, 107u})
        attendus.erase(i);
    // The comparison works both ways: a new table entry that no common prism uses fails, and so
    // does a prism that starts to use one of the entries taken out above.
    EXPECT_EQ(utilises, attendus);
    EXPECT_EQ(F(ePrismeStyleLisibilite).DonneExplication(), F(ePrismeNegationsDeDegre).DonneExplication());
    EXPECT_EQ(F(ePrismeCorrection).DonneExplication(), ChaineLocalisable());
}

TEST_F(TextesFiltresTest, ColourTable)
{
    // The array has the size of the colour count. A colour added without a value here leaves a 0
    // at the end, and the new entry then fails, either against that black or because EstNulle must
    // be false for i above 0.
    uint32_t const kCouleurs[kNbCouleursFiltre] = {
        0x000000, 0xC1EAF7, 0xDCDCDC, 0xFDC0B5, 0xFDDDA7, 0xF9FACA, 0xCCCFFF, 0xE1B7E7, 0x7CF8F9, 0xF6C2D2,
        0xCDEFBB, 0xEBDECC, 0xC7DCFF, 0xB3B7FF, 0xFFB2B2, 0xB2D9B2, 0xA7CAD9, 0xC1D4B3, 0xF1DBA8,
    };
    for (int i = 0; i < kNbCouleursFiltre; ++i) {
        SCOPED_TRACE(i);
        uint32_t const rvb = kCouleurs[i];
        // The bytes are cut out by a shift and a narrowing cast: 0xC1EAF7 gives 0xC1, then 0xC1EA
        // cut down to 0xEA, then 0xF7.
        CouleurFiltre const attendue(uint8_t(rvb >> 16), uint8_t(rvb >> 8), uint8_t(rvb));
        EXPECT_EQ(DonneCouleurFiltre(static_cast<eCouleurFiltre>(i)), attendue);
        EXPECT_EQ(DonneCouleurFiltre(static_cast<eCouleurFiltre>(i)).EstNulle(), i == 0);
    }
    EXPECT_TRUE(DonneCouleurFiltre(kNbCouleursFiltre).EstNulle());
    EXPECT_TRUE(DonneCouleurFiltre(static_cast<eCouleurFiltre>(255)).EstNulle());
    EXPECT_EQ(CouleurFiltre(), CouleurFiltre(0, 0, 0));
    // Null means that the three components are 0, so black cannot serve as a highlight colour; a
    // single unit of blue already counts as one.
    EXPECT_FALSE(CouleurFiltre(0, 0, 1).EstNulle());

    for (int n = 0; n < kNbFiltresCommuns; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(F(n).DonneCouleurSurlignes(), DonneCouleurFiltre(F(n).DonneCouleur()));
        EXPECT_EQ(F(n).EstColore(), F(n).DonneCouleur() != kCouleurFiltreAucune);
    }
    EXPECT_FALSE(F(ePrismeCorrection).EstColore());
    EXPECT_TRUE(F(ePrismeTonVexant).EstColore());
    EXPECT_EQ(F(ePrismeTonVexant).DonneCouleurSurlignes(), CouleurFiltre(0xFD, 0xDD, 0xA7));
}

TEST_F(TextesFiltresTest, ShortNamesAndBracketTexts)
{
    struct Abrege {
        ePrisme prisme;
        std::string_view chaine;
        std::string_view contexte;
    } const kAbreges[] = {
        {ePrismeImpersonnelles, "Impersonnelles", "Forme courte. Traduire par «Impersonal»"},
        {ePrismeParticipiales, "Participiales", "Forme courte. Traduire par «Participial»"},
        {ePrismePrepositionsDetachees, "Prép. détachées", "Forme courte. Traduire par «Dangling prep.»"},
        {ePrismeVerbesTernes, "Verbes ternes", "Forme courte. Traduire par «Commonplace v.»"},
        {ePrismeFormesNonContractees, "Non contracté", "Forme courte. Traduire par «Non-contracted»"},
        {ePrismeCascadesDeComplements, "Cascades", "Forme courte. Traduire par «Nested phrases»"},
        {ePrismeExpressionsEtrangeres, "Expr. étrangères", "Forme courte. Traduire par «Foreign expr.»"},
    };
    // Remembers the prisms listed above, so that the next loop can demand the fallback from the
    // others: without a short name, DonneChaineAbregee gives the full name.
    std::set<int> abreges;
    for (Abrege const &a : kAbreges) {
        // The context is compared along with the text because the translation depends on it:
        // "Prép. détachées" becomes "Dangling prep." through its context.
        EXPECT_EQ(F(a.prisme).DonneChaineAbregee(), ChaineLocalisable(a.chaine, a.contexte, "Ling")) << a.prisme;
        abreges.insert(a.prisme);
    }
    for (int n = 0; n < kNbFiltresCommuns; ++n) {
        SCOPED_TRACE(n);
        if (!abreges.contains(n)) {
            EXPECT_EQ(F(n).DonneChaineAbregee(), F(n).DonneChaine());
        }
        // Both ends are included, which makes 25 prisms. Renumbering the prisms means moving these
        // bounds, and with them the keys expected for 149 and 173 in the settings tests.
        bool const nie = n >= 149 && n <= 173;
        EXPECT_EQ(F(n).DonneChaineEntreCrochets(),
                  nie ? ChaineLocalisable("nié", "Pour le filtre Sémantique - Négatif avec l'option « Positif nié »",
                                          "Ling")
                      : ChaineLocalisable());
    }
    EXPECT_EQ(F(ePrismePassives).DonneChaineAbregee(), ChaineLocalisable("Passives", "", "Ling"));

    // Translated, the short names and the bracket text follow their context.
    Interface(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(UniChaine(Localiser(contexte, F(ePrismePrepositionsDetachees).DonneChaineAbregee())),
              UniChaine(u"Dangling prep."));
    EXPECT_EQ(UniChaine(Localiser(contexte, F(150).DonneChaineEntreCrochets())), UniChaine(u"negated"));
}

TEST_F(TextesFiltresTest, TitlesInFrenchAndEnglish)
{
    // "Non-contracted Forms" and "-ment Adverbs" show that the letter after a hyphen stays small
    // in an English title, unlike the one after a slash in the next test. The root and prism 72
    // have no name and give an empty title.
    struct Cas {
        int prisme;
        std::u16string_view francais;
        std::u16string_view anglais;
    } const kCas[] = {
        {ePrismeRechercheLibre, u"Recherche linguistique", u"Linguistic Search"},
        {ePrismeLangueEtTypographie, u"Langue & Typogr.", u"Language & Typogr."},
        {ePrismeFormesNonContractees, u"Formes non contractées", u"Non-contracted Forms"},
        {ePrismeAdverbesEnMent, u"Adverbes en -ment", u"-ment Adverbs"},
        {ePrismeCombien, u"Combien", u"How Much"},
        {ePrismeReformulationEpiceniser, u"Épicéniser", u"Make Gender-neutral"},
        {ePrismeInspection, u"Inspection", u"Inspection"},
        {ePrismeRacine, u"", u""},
        {72, u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.prisme);
        Interface(DLocale::kFrancaisCanada);
        EXPECT_EQ(F(c.prisme).DonneChainePourTitre(contexte), UniChaine(c.francais));
        Interface(DLocale::kAnglaisEtatsUnis);
        EXPECT_EQ(F(c.prisme).DonneChainePourTitre(contexte), UniChaine(c.anglais));
        Interface(DLocale::kAnglaisCanada);
        EXPECT_EQ(F(c.prisme).DonneChainePourTitre(contexte), UniChaine(c.anglais));
    }

    // Every named common prism has its English name in the catalogue: only a few
    // names are the same in both languages.
    std::set<std::u16string> const kMemes = {u"Correction", u"Style",  u"Vigimel!", u"Inspection",
                                             u"Conventions", u"Passives", u"Dates", u"Doublets"};
    for (int n = 1; n < kNbFiltresCommuns; ++n) {
        // Unnamed prisms, such as 72, would give two empty strings and fail the inequality below,
        // so they are passed over.
        if (F(n).DonneChaine().Chaine().empty())
            continue;
        UniChaine const anglais = Localiser(contexte, EN, F(n).DonneChaine());
        UniChaine const francais = Localiser(contexte, FR, F(n).DonneChaine());
        EXPECT_EQ(francais, UniChaine(std::string(F(n).DonneChaine().Chaine()), UniChaine::kCodageUTF8)) << n;
        // The names in kMemes are excused from differing, not required to be equal. A new prism
        // spelled alike in both languages has to be added there.
        if (!kMemes.contains(francais.Texte())) {
            EXPECT_NE(anglais, francais) << n;
        }
    }
}

// A module record with a slash and double spaces in its name: words end at both,
// and the separators stay as they stood.
TEST_F(TextesFiltresTest, EnglishTitleCapitalisesAroundSlashesAndSpaces)
{
    Filtre const module(IdPrisme(static_cast<ePrismeFR>(3)), ChaineLocalisable("accord/genre  et nombre /x", "", "Ling"),
                        ChaineLocalisable(), IdPrisme(ePrismeLingErreurs), IdArticle(), kExplicationAucune,
                        kPrefsLingAucun, kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
    Interface(DLocale::kAnglaisEtatsUnis);
    // Even "et" gains a capital, so short linking words are not spared. The two spaces in a row
    // must not shrink to one, and the x is raised although its slash follows a space.
    EXPECT_EQ(module.DonneChainePourTitre(contexte), UniChaine(u"Accord/Genre  Et Nombre /X"));
    Interface(DLocale::kFrancaisCanada);
    EXPECT_EQ(module.DonneChainePourTitre(contexte), UniChaine(u"accord/genre  et nombre /x"));
}

TEST_F(TextesFiltresTest, OccurrenceLabels)
{
    // The label is sought in the prism's own record, then in that of the displayed filter, and is
    // empty when both lack one. Prism 215 gets "Passive" by the second step; 210 stops at the
    // first.
    struct Cas {
        int prisme;
        std::u16string_view francais;
        std::u16string_view anglais;
    } const kCas[] = {
        {ePrismePassives, u"Passive", u"Passive"},
        // Invisible without a label: the displayed filter's.
        {215, u"Passive", u"Passive"},
        {ePrismeMotsRepetes, u"Mot répété", u"Repeated word"},
        {ePrismeTonVexant, u"Vexant?", u"Hurtful?"},
        {39, u"Vexant?", u"Hurtful?"},
        // Invisible with a label of its own.
        {210, u"Plusieurs mises en relief", u"Several emphases"},
        {254, u"Cascade de compléments", u"Nested phrases"},
        // Neither it nor its displayed filter has one.
        {72, u"", u""},
        {ePrismeCorrection, u"", u""},
        {ePrismeStyleRepetitions, u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.prisme);
        EXPECT_EQ(F(c.prisme).DonneChainePourOccurrence(contexte, FR), UniChaine(c.francais));
        EXPECT_EQ(F(c.prisme).DonneChainePourOccurrence(contexte, EN), UniChaine(c.anglais));
    }
}

TEST_F(TextesFiltresTest, DisplayRules)
{
    // Prism 215 shows that these answers are the prism's own: it has kDenomPctAucun and groups its
    // detections, while ePrismePassives, whose label "Passive" it shares, has kDenomPct3 and does
    // not group. ePrismeInclusiviteNoms is the one row whose grouping differs by language, no in
    // French and yes in English.
    struct Cas {
        int prisme;
        eTypeDenomPct denominateur;
        bool section;
        bool regroupeFR;
        bool regroupeEN;
    } const kCas[] = {
        {ePrismeStyleRepetitions, kDenomPct2, false, true, true},
        {ePrismePhrasesRepetees, kDenomPct1, true, true, true},
        {ePrismeMotsRepetes, kDenomPct2, true, true, true},
        {ePrismeTournuresRepetees, kDenomPct2, true, true, true},
        {ePrismeStyleTournures, kDenomPct3, false, true, true},
        {ePrismePassives, kDenomPct3, true, false, false},
        // Invisible, without the grouping bit of its parent.
        {215, kDenomPctAucun, false, true, true},
        {ePrismeTemps, kDenomPct4, false, true, true},
        {ePrismeAverbales, kDenomPct1, true, false, false},
        {ePrismeCorrection, kDenomPctAucun, false, true, true},
        {ePrismeRacine, kDenomPctAucun, false, true, true},
        {ePrismeIndicesDeLisibilite, kDenomPct2, false, true, true},
        {ePrismePhrasesLongues, kDenomPct1, true, false, false},
        {ePrismeInclusiviteNoms, kDenomPct2, true, false, true},
        {ePrismeInclusiviteAccords, kDenomPct2, true, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.prisme);
        Filtre const &f = F(c.prisme);
        EXPECT_EQ(f.DonneDenominateurPourPct(), c.denominateur);
        EXPECT_EQ(f.EstSectionAvecCaseACocher(), c.section);
        EXPECT_EQ(f.RegroupeDetectionsDansListe(FR), c.regroupeFR);
        EXPECT_EQ(f.RegroupeDetectionsDansListe(EN), c.regroupeEN);
        EXPECT_EQ(f.TypeCorrMultiple(FR), c.regroupeFR ? 2u : 0u);
        EXPECT_EQ(f.TypeCorrMultiple(EN), c.regroupeEN ? 2u : 0u);
    }
    // Over the common prisms the threshold is 2, with 0 for ePrismeAdverbesEnLy as the lone
    // exception; a new exception must be written here.
    for (int n = 0; n < kNbFiltresCommuns; ++n)
        EXPECT_EQ(F(n).DonneSeuilPhrasesIntermediaires(), n == ePrismeAdverbesEnLy ? 0 : 2) << n;
}

TEST_F(TextesFiltresTest, CutInsideDialogues)
{
    // Three behaviours are covered: cut whatever the settings, cut when the settings ask for it,
    // and not cut at all. ePrismeStyle itself is in the last group although
    // ePrismeStyleRepetitions is in the second.
    struct Cas {
        int prisme;
        bool suitReglage;
        bool toujours;
    } const kCas[] = {
        {ePrismeCharnieres, false, true},     {ePrismeMotsRepetes, true, false},
        {ePrismeStyleRepetitions, true, false}, {215, true, false},
        {ePrismeStyle, false, false},         {ePrismeLingErreurs, false, false},
        {ePrismeEntreGuillemets, false, false}, {ePrismeQui, false, false},
        {ePrismeRacine, false, false},
    };
    Reglage *const signaleDialogues = reglages.ParCle("preferences.interfaceCorrecteur.identifierDialoguesMarge");
    Reglage *const filtreStyle = reglages.ParCle("reglages.Dialogues.filtreDialoguesStyle");
    ASSERT_NE(signaleDialogues, nullptr);
    ASSERT_NE(filtreStyle, nullptr);
    for (bool marge : {false, true})
        for (bool style : {false, true}) {
            signaleDialogues->MetsValeur(marge);
            filtreStyle->MetsValeur(style);
            for (Cas const &c : kCas) {
                SCOPED_TRACE(testing::Message() << c.prisme << " " << marge << style);
                // A prism that follows the settings is cut in one combination of the four, when
                // the dialogues are marked in the margin and the style filter is on as well.
                // ePrismeCharnieres is cut in all four.
                EXPECT_EQ(F(c.prisme).ACouperPourDialogues(contexte), c.toujours || (c.suitReglage && marge && style));
            }
        }
}

TEST_F(TextesFiltresTest, ActiveForLanguage)
{
    // The language lives in the type of the identifier, ePrismeFR or ePrismeEN, not in an argument
    // of its own, so that is what the helper varies, along with the parent; the rest of the record
    // is neutral.
    auto const Module = [](eLangue langue, IdPrisme parent) {
        IdPrisme const id = langue == FR ? IdPrisme(static_cast<ePrismeFR>(1)) : IdPrisme(static_cast<ePrismeEN>(1));
        return Filtre(id, ChaineLocalisable(), ChaineLocalisable(), parent, IdArticle(), kExplicationAucune,
                      kPrefsLingAucun, kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
    };
    Filtre const parLangueFR = Module(FR, IdPrisme(ePrismeCategories));
    Filtre const parLangueEN = Module(EN, IdPrisme(ePrismeCategories));
    // The same identifier as parLangueFR under another parent: the pair shows that the parent
    // decides whether the language counts. Under ePrismeCategories the prism is active for
    // language 1 alone, under ePrismeLingErreurs for the four tested.
    Filtre const erreursFR = Module(FR, IdPrisme(ePrismeLingErreurs));
    struct Cas {
        char const *nom;
        Filtre const *filtre;
        bool actif[4];  // languages 0 to 3
    } const kCas[] = {
        // No main filter, or one that does not sort by language: every language.
        {"Correction", &F(ePrismeCorrection), {true, true, true, true}},
        {"Erreurs", &F(ePrismeLingErreurs), {true, true, true, true}},
        {"module sous Erreurs", &erreursFR, {true, true, true, true}},
        // Main filter "Catégories" of the inspection sorts by language.
        {"Catégories", &F(ePrismeCategories), {false, true, true, false}},
        {"Regroupements", &F(ePrismeRegroupements), {false, true, true, false}},
        {"module français sous Catégories", &parLangueFR, {false, true, false, false}},
        {"module anglais sous Catégories", &parLangueEN, {false, false, true, false}},
    };
    for (Cas const &c : kCas)
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(c.filtre->ActifPourLangue(static_cast<eLangue>(l)), c.actif[l]) << c.nom << " " << l;
}

// A language module answering a guide article and an explanation for each
// prism it was told about.
class ModuleArticles : public fixture::ModuleFixture {
public:
    explicit ModuleArticles(eLangue langue) : ModuleFixture(langue, UniChemin()) {}
    // A prism that is not listed gets a default IdArticle, number 0, which lets the search go on
    // to the other module: for ePrismeQuand in English, the English module has nothing and the
    // French one gives 14.
    IdArticle DonneArticleGuidesPourFiltre(IdPrisme id) override
    {
        for (auto const &[prisme, article] : articles)
            if (prisme == id)
                return article;
        return IdArticle();
    }
    ChaineLocalisable DonneExplicationFiltre(Filtre const *filtre) override
    {
        // Common prisms get nothing here, since their explanation comes from the table through
        // their index; a null filter is answered in the same way instead of being followed.
        return filtre != nullptr && filtre->DonneId().DonneTable() != IdPrisme::kIdPrismeCommun
                   ? ChaineLocalisable("Explication du module", "", "Ling")
                   : ChaineLocalisable();
    }
    std::vector<std::pair<IdPrisme, IdArticle>> articles;
};

// Registers modules for the test's life, in the given order.
class ModulesEnregistres {
public:
    // The pointers are not owned: the modules must be declared before this object so that they are
    // still alive when the destructor takes them out.
    explicit ModulesEnregistres(std::vector<LibparlanceAbs *> liste) : modules(std::move(liste))
    {
        for (LibparlanceAbs *m : modules)
            libparlance::EnregistreModuleEnProcessus(m);
    }
    // The registry belongs to the process, so a module left in it would still be consulted by
    // later tests, through a pointer to an object that may be gone.
    ~ModulesEnregistres()
    {
        for (LibparlanceAbs *m : modules)
            libparlance::RetireModuleEnProcessus(m);
    }

private:
    std::vector<LibparlanceAbs *> modules;
};

// A guide tree over a fixed table, with the module's own answers neutral.
class ArbreFactice : public ArborescenceGuideImpl {
public:
    ArbreFactice(NoeudGuideImpl *table, unsigned nombre) : ArborescenceGuideImpl(table, nombre) {}
    int NoArticleInexistant(eLangue) const override { return 0; }
    bool ArticleAdmisPourRecherche(int, UniChaine const &, int) const override { return true; }
    bool ArticleDefavorise(int) const override { return false; }
};

// The number is what an article is matched against, and the title is what becomes the text of the
// link; the fields fixed here are fillers.
NoeudGuideImpl Noeud(int no, int parent, std::u16string_view titre)
{
    return NoeudGuideImpl(no, parent, titre, u"fichier", false, false, "", {}, {}, NoeudGuideImpl::kProduitCourant);
}

TEST_F(TextesFiltresTest, GuideArticlesByLanguageWithNoOneAndTwoModules)
{
    Filtre const &qui = F(ePrismeQui);
    // No module: no article, no button.
    EXPECT_EQ(qui.DonneArticleGuides(contexte, FR).noArticle, 0);
    EXPECT_FALSE(qui.AfficheBoutonInfo(contexte));

    ModuleArticles francais(FR);
    ModuleArticles anglais(EN);
    francais.articles = {{IdPrisme(ePrismeQui), IdArticle(FR, 12)}, {IdPrisme(ePrismeQuand), IdArticle(FR, 14)}};
    anglais.articles = {{IdPrisme(ePrismeQui), IdArticle(EN, 34)}, {IdPrisme(ePrismeOu), IdArticle(EN, 36)}};
    {
        // The inner block ends this registration before the next one starts; otherwise the French
        // module would be registered twice.
        ModulesEnregistres const un({&francais});
        EXPECT_EQ(qui.DonneArticleGuides(contexte, FR), IdArticle(FR, 12));
        // The other module's article serves when the language's module is missing.
        EXPECT_EQ(qui.DonneArticleGuides(contexte, EN), IdArticle(FR, 12));
        EXPECT_EQ(F(ePrismeOu).DonneArticleGuides(contexte, FR).noArticle, 0);
        EXPECT_TRUE(qui.AfficheBoutonInfo(contexte));
        EXPECT_FALSE(F(ePrismeOu).AfficheBoutonInfo(contexte));
    }
    {
        ModulesEnregistres const deux({&francais, &anglais});
        // The module of the language asked for answers first, then the other one: ePrismeQuand in
        // English falls back on the French 14, ePrismeOu in French on the English 36, and
        // ePrismeCombien is in neither. For eLangue::Autre the English article comes out, although
        // the French module was registered first.
        struct Cas {
            int prisme;
            eLangue langue;
            IdArticle attendu;
        } const kCas[] = {
            {ePrismeQui, FR, {FR, 12}},        {ePrismeQui, EN, {EN, 34}},
            {ePrismeQuand, EN, {FR, 14}},      {ePrismeOu, FR, {EN, 36}},
            {ePrismeCombien, FR, {}},          {ePrismeQui, eLangue::Autre, {EN, 34}},
        };
        for (Cas const &c : kCas)
            EXPECT_EQ(F(c.prisme).DonneArticleGuides(contexte, c.langue), c.attendu)
                << c.prisme << " " << static_cast<int>(c.langue);
        // Language 0: the preferred active language, that of the interface.
        EXPECT_EQ(qui.DonneArticleGuides(contexte, eLangue::Invalide), IdArticle(FR, 12));
        Interface(DLocale::kAnglaisEtatsUnis);
        EXPECT_EQ(qui.DonneArticleGuides(contexte, eLangue::Invalide), IdArticle(EN, 34));
        EXPECT_TRUE(F(ePrismeOu).AfficheBoutonInfo(contexte));
    }

    // A module prism keeps the article of its record, with or without modules.
    Filtre const module(IdPrisme(static_cast<ePrismeFR>(2)), ChaineLocalisable("Accords", "", "Ling"),
                        ChaineLocalisable(), IdPrisme(ePrismeLingErreurs), IdArticle(FR, 77), kExplicationAucune,
                        kPrefsLingAucun, kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
    // The two modules above are no longer registered at this point, and the English request still
    // gets the French article 77: the record's article is returned without regard to the language.
    EXPECT_EQ(module.DonneArticleGuides(contexte, EN), IdArticle(FR, 77));
    EXPECT_TRUE(module.AfficheBoutonInfo(contexte));
}

TEST_F(TextesFiltresTest, ModuleExplanationsNeedTheirModule)
{
    Filtre const moduleFR(IdPrisme(static_cast<ePrismeFR>(2)), ChaineLocalisable(), ChaineLocalisable(),
                          IdPrisme(ePrismeLingErreurs), IdArticle(), kExplicationAucune, kPrefsLingAucun,
                          kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
    // Index 6 has a text in the common table; the last check demands that a module prism does not
    // fall back on it.
    Filtre const moduleEN(IdPrisme(static_cast<ePrismeEN>(2)), ChaineLocalisable(), ChaineLocalisable(),
                          IdPrisme(ePrismeLingErreurs), IdArticle(), static_cast<typFiltresCommunsExpl>(6),
                          kPrefsLingAucun, kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
    EXPECT_EQ(moduleFR.DonneExplication(), ChaineLocalisable());
    ModuleArticles francais(FR);
    ModulesEnregistres const un({&francais});
    EXPECT_EQ(moduleFR.DonneExplication(), ChaineLocalisable("Explication du module", "", "Ling"));
    // The English module is absent: no explanation, whatever the record's index.
    EXPECT_EQ(moduleEN.DonneExplication(), ChaineLocalisable());
}

// The fixture modules explain their own prisms; each explains only its own.
TEST_F(TextesFiltresTest, FixtureModulesExplainTheirPrisms)
{
    using fixture::IdPrismeFixture;
    // The fixture modules can hand out their prisms without being registered, so a prism may exist
    // while its module cannot be found; that is the state the first block tests.
    Filtre const *confusionFR =
        fixture::ModuleFixtureFR().FiltrePourIdPrisme(IdPrismeFixture(FR, fixture::kPrismeFixtureConfusion));
    Filtre const *confusionEN =
        fixture::ModuleFixtureEN().FiltrePourIdPrisme(IdPrismeFixture(EN, fixture::kPrismeFixtureConfusion));
    Filtre const *alertesFR =
        fixture::ModuleFixtureFR().FiltrePourIdPrisme(IdPrismeFixture(FR, fixture::kPrismeFixtureAlertes));
    ASSERT_NE(confusionFR, nullptr);
    ASSERT_NE(confusionEN, nullptr);
    ASSERT_NE(alertesFR, nullptr);
    {
        ModulesEnregistres const anglaisSeul({&fixture::ModuleFixtureEN()});
        EXPECT_EQ(confusionFR->DonneExplication(), ChaineLocalisable());
        EXPECT_EQ(confusionEN->DonneExplication(),
                  ChaineLocalisable("Two words that sound alike are confused.", "", "LingEN"));
    }
    ModulesEnregistres const deux({&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()});
    EXPECT_EQ(confusionFR->DonneExplication(),
              ChaineLocalisable("Deux mots qui se prononcent de la même façon sont confondus.", "", "LingFR"));
    // A registered module may have no explanation for one of its prisms; the answer is then the
    // empty string, not a fallback text.
    EXPECT_EQ(alertesFR->DonneExplication(), ChaineLocalisable());
    // A module prism's own article is the one its record holds.
    EXPECT_EQ(confusionFR->DonneArticleGuides(contexte, FR), confusionFR->DonneArticle());
}

TEST_F(TextesFiltresTest, GuideLinksOfRevisionPrismsWithAFakeTree)
{
    ModuleArticles francais(FR);
    // ePrismeRevision and ePrismeLingErreurs are given article 12, which the tree does hold, so
    // the lack of a link for them comes from their place among the prisms and not from a missing
    // article. Article 99 is in no node.
    francais.articles = {{IdPrisme(ePrismeQui), IdArticle(FR, 12)},
                         {IdPrisme(ePrismeQuand), IdArticle(FR, 99)},
                         {IdPrisme(ePrismeRevision), IdArticle(FR, 12)},
                         {IdPrisme(ePrismeLingErreurs), IdArticle(FR, 12)}};
    ModulesEnregistres const un({&francais});
    std::vector<NoeudGuideImpl> table = {Noeud(10, 0, u"Rédaction"), Noeud(12, 10, u"Les protagonistes")};
    ArbreFactice arbre(table.data(), static_cast<unsigned>(table.size()));
    libparlance::LiensEntree liens;
    liens.arborescenceDeLangue = [&arbre](eLangue l) -> ArborescenceGuide * { return l == FR ? &arbre : nullptr; };
    libparlance::MetsLiensEntree(liens);

    // Red and italic, unlike the orange and bold of a real link, so an untouched output can be
    // told from a written one.
    UniChaineFormatee const temoin(UniChaine(u"inchangé"), UniChaineFormatee::kCouleurRouge,
                                   UniChaineFormatee::kStyleItalique, UniChaineFormatee::kTailleNormale);
    IdArticle const articleTemoin(EN, 5);
    // The two outputs are independent. For the prisms under ePrismeRevision the article is written
    // even when empty, as for ePrismeCombien, while the link needs a node in the tree: article 99
    // sets the article and leaves the link alone. For ePrismeRevision itself, and outside it,
    // neither is touched.
    struct Cas {
        char const *nom;
        int prisme;
        bool article;
        bool lien;
    } const kCas[] = {
        {"sous Révision, article dans l'arbre", ePrismeQui, true, true},
        {"sous Révision, article hors de l'arbre", ePrismeQuand, true, false},
        {"sous Révision, sans article", ePrismeCombien, true, false},
        {"Révision même", ePrismeRevision, false, false},
        {"hors de Révision", ePrismeLingErreurs, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaineFormatee lien = temoin;
        IdArticle article = articleTemoin;
        F(c.prisme).DonneLienGuides(contexte, lien, article, FR);
        EXPECT_EQ(article, c.article ? F(c.prisme).DonneArticleGuides(contexte, FR) : articleTemoin);
        // The link shows the article's title in orange and bold.
        UniChaineFormatee const attendu =
            c.lien ? UniChaineFormatee(UniChaine(u"Les protagonistes"), UniChaineFormatee::kCouleurOrange,
                                       UniChaineFormatee::kStyleGras, UniChaineFormatee::kTailleNormale)
                   : temoin;
        EXPECT_EQ(lien.DonneChaineNonFormatee(), attendu.DonneChaineNonFormatee());
        EXPECT_EQ(lien.DonneChaineFormatee(), attendu.DonneChaineFormatee());
    }
    // The links installed above are shared beyond this test and refer to the local tree, so the
    // defaults must be back before it is destroyed. The checks here are EXPECTs, which let the
    // test run on to this line; a failed ASSERT would return early and skip it.
    libparlance::MetsLiensEntree(libparlance::LiensEntreeParDefaut());
}

} // namespace
