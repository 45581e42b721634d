// Rhyming words built from dictionary forms with the real syllabations and the
// fixture converters; group titles and category names through the engine's own
// catalogues; marked rhymes; the words' sort in every key and direction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using ::testing::NiceMock;

// A form with what the rhyming words read of it.
class FormeRime : public fixture::FormeDicoNeutre {
public:
    // Only the written form goes to the neutral base; the rest is stored as given and read back by
    // the overrides below. A test that names neither frequency nor language gets 10 and French.
    FormeRime(char16_t const *ecrite, char16_t const *courte, char16_t const *longue, int frequence = 10,
              eLangue langue = eLangue::Francais)
        : FormeDicoNeutre(nbk::ChaineN(ecrite)), courte(courte), longue(longue), frequence(frequence), langue(langue)
    {
    }
    // The context and the flag are ignored, so the category a word shows can only come from the
    // text the test gave, never from a setting.
    nbk::ChaineN DonneChaineCategCourte(ContextePerso const &, bool) const override { return courte; }
    nbk::ChaineN DonneChaineCategLongue(ContextePerso const &, bool) const override { return longue; }
    bool EstVerbe() const override { return verbe; }
    int Freq() const override { return frequence; }
    eLangue Langue() const override { return langue; }
    bool EstACensurer() const override { return censure; }
    // The lexical key is the same for every form: FR with number 77. A word built from any of them
    // must therefore answer IdMot(FR, 77).
    nbk::ChaineN DonneCleChampLexical() const override { return nbk::ChaineN(u"FR"); }
    int32_t DonneNoChampLexical() const override { return 77; }

    nbk::ChaineN courte;
    nbk::ChaineN longue;
    int frequence;
    eLangue langue;
    // These two marks are off by default and have no constructor parameter. A test that needs one
    // sets it before handing the form to a word, because the word reads its forms while it is
    // being built.
    bool verbe = false;
    bool censure = false;
};

// A concrete word for the tests. It opens the three ways of building a MotRimeImpl, and its small
// setters write straight into the inherited fields, so that the sort tests can make a word without
// any phonetic conversion. Nothing is recalculated after a setter: a frequency or a transcription
// put in this way stands as given.
class MotRimeConstruit : public MotRimeImpl {
public:
    // The full builder: it reads the forms from debut up to fin and derives the transcriptions,
    // categories, frequency and characteristics from them.
    MotRimeConstruit(ContextePerso const &contexte, nbk::ListeT<sPhonInfoForme> const &formes, uint64_t debut,
                     uint64_t fin, dicophono::ConvertisseurPhonetique *convertisseur,
                     dicophono::Syllabation const *syllabation, dicophono::UtilitairePhonetique const *utilitaire,
                     nbk::ChaineN const &cleVedette, std::vector<nbk::ChaineN> const &famille, bool calculeAudio)
        : MotRimeImpl(contexte, formes, debut, fin, convertisseur, syllabation, utilitaire, cleVedette, famille,
                      calculeAudio)
    {
    }
    // Takes over the single fields of another word but none of its lists: inflections and
    // transcriptions start empty and must be added afterwards.
    explicit MotRimeConstruit(MotRimeImpl const *autre) : MotRimeImpl(autre) {}
    // For a caller that already has the verb mark, frequency and categories. The forms still serve
    // for the lexical field and the characteristics, so the list must not be empty; no
    // transcription is made.
    MotRimeConstruit(nbk::ListeT<sPhonInfoForme> const &formes, nbk::ChaineN const &cleVedette,
                     std::vector<nbk::ChaineN> const &famille, bool verbe, int32_t frequence, UniChaine categorie,
                     UniChaine categorieLongue, UniChaine categoriePourFiltre)
        : MotRimeImpl(formes, cleVedette, famille, verbe, frequence, std::move(categorie), std::move(categorieLongue),
                      std::move(categoriePourFiltre))
    {
    }
    // DonneChaineMot answers from the inflections, so a word built by copying needs one of these
    // before its text can be read.
    void AjouteFlexion(char16_t const *base)
    {
        flexions.Ajoute(std::make_shared<FlexionVarianteImpl>(UniChaine(base)));
    }
    void MetsFrequence(int f) { frequence = f; }
    // Fills in only the sort form and the syllable count; the other three texts stay empty. The
    // sort form is taken literally, without being reversed from a pronunciation.
    void AjouteTranscription(char16_t const *pourTri, uint32_t nb)
    {
        transcriptions.Ajoute(std::make_shared<InfoTranscriptionPhonImpl>(
            nbk::ChaineN(), nbk::ChaineN(), nbk::ChaineN(pourTri), nbk::ChaineN(), nb));
    }

protected:
    // Accepts every word, which leaves the outcome of EstValideSelonFiltres to the checks shared
    // by all languages, such as the syllable count.
    bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &) const override { return true; }
};

// The form is held by shared pointer, so several pronunciations in one list can point to the same
// dictionary form, as in the château test.
sPhonInfoForme F(char16_t const *phonetique, char16_t const *cle, std::shared_ptr<FormeRime> info)
{
    return sPhonInfoForme{nbk::ChaineN(phonetique), nbk::ChaineN(cle), std::move(info)};
}

class RimesPhonetique : public ::testing::Test {
protected:
    // The engine's catalogues must be loaded into the shared localisation first: the section
    // titles and category names tested below are looked up there.
    RimesPhonetique() { InitLocaleLibparlance(*contexte.localisationPartagee); }

    // Builds a word from the whole list, range 0 to Taille(), with the key cle-vedette as that of
    // the headword. A form carrying this same key is therefore a homophone. The language chooses
    // the converter and syllabation only; each form keeps its own Langue(), so an English test has
    // to give English in both places.
    std::unique_ptr<MotRimeConstruit> Mot(nbk::ListeT<sPhonInfoForme> const &formes, bool audio,
                                          std::vector<nbk::ChaineN> const &famille = {},
                                          eLangue langue = eLangue::Francais)
    {
        fixture::UtilitairePhonetiqueFixture const &u = langue == eLangue::Anglais ? utilitaireEN : utilitaireFR;
        // The converter belongs to this call and is destroyed on return, while the word receives a
        // plain pointer. A word may thus use it only during construction and must not keep it.
        std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
        u.CreeConvertisseur(convertisseur, contexte);
        return std::make_unique<MotRimeConstruit>(contexte, formes, 0, formes.Taille(), convertisseur.get(),
                                                  u.DonneSyllabation(), &u, nbk::ChaineN(u"cle-vedette"), famille,
                                                  audio);
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    fixture::UtilitairePhonetiqueFixture utilitaireFR{eLangue::Francais};
    fixture::UtilitairePhonetiqueFixture utilitaireEN{eLangue::Anglais};
};

// ---- Building a word ----

TEST_F(RimesPhonetique, OneSetOfTranscriptionsPerPronunciationKey)
{
    // The region decides the first folder of the audio path: with 2, the path expected below
    // starts with qc. The English test sets no region and expects defaut.
    utilitaireFR.regionUtilisateur = 2;
    auto const info = std::make_shared<FormeRime>(u"ch\u00E2teau", u"n. m.", u"nom masculin", 45);
    info->verbe = true;
    // Square brackets stay in the pronounced form: two variants.
    auto const mot = Mot({F(u"Sa[r]to", u"k1", info), F(u"Sato", u"k1", info), F(u"Sat\u00F4", u"k2", info)}, true);
    // A reference into the word, valid only as long as mot lives.
    MotRime::ListeTranscriptions const &t = mot->DonneListeTranscriptionPhon();
    // Key k1: its two variants; k2: one; the second k1 form is not read again.
    ASSERT_EQ(t.Taille(), 3u);
    EXPECT_EQ(t[0]->DonnePhonetiqueMaison(), UniChaine(u"Sar-to"));
    EXPECT_EQ(t[0]->DonnePhonetiqueAPI(), UniChaine(u"\u0283a\u0281-to"));
    // The sort form is the house form read backwards, hyphen included: Sar-to becomes ot-raS.
    // Sorting on it compares the ends of words first, which is what brings like rhymes together.
    EXPECT_EQ(t[0]->DonnePhonetiquePourTri(), UniChaine(u"ot-raS"));
    EXPECT_EQ(t[0]->DonneNbSyllabes(), 2u);
    EXPECT_EQ(t[1]->DonnePhonetiqueMaison(), UniChaine(u"Sa-to"));
    EXPECT_EQ(t[0]->DonneFichierAudio(), t[1]->DonneFichierAudio()) << "one path per pronunciation";
    EXPECT_EQ(t[0]->DonneFichierAudio(), UniChaine(u"qc/Sa/_Sar0__to1_.mp3"));
    EXPECT_EQ(t[2]->DonnePhonetiqueAPI(), UniChaine(u"\u0283a-t\u0254\u0303"));
    EXPECT_EQ(mot->DonneFrequence(), 45);
    EXPECT_TRUE(mot->EstVerbe());
    EXPECT_EQ(mot->DonneIdMotChLex(), IdMot(nbk::ChaineN(u"FR"), 77));
    EXPECT_EQ(mot->DonneChaineCateg(), UniChaine(u"n. m."));
    EXPECT_EQ(mot->DonneChaineCategLongue(), UniChaine(u"nom masculin"));

    // Without the audio flag the transcriptions are still made, but their file path stays empty.
    auto const sansAudio = Mot({F(u"Sato", u"k1", info)}, false);
    EXPECT_TRUE(sansAudio->DonneListeTranscriptionPhon()[0]->DonneFichierAudio().EstVide());
}

// The category is narrowed form by form to what the texts have in common, then trimmed. "n. m."
// and "n. f." share "n. ", giving "n.". "adj." and "n." share nothing, so the prefix is empty and
// "v." starts it again, giving "v.". A single " adj. " only loses its outer spaces.
TEST_F(RimesPhonetique, CategoriesAreTheCommonPrefixStartedAgainWhenEmpty)
{
    struct Cas {
        char const *nom;
        std::vector<char16_t const *> courtes;
        char16_t const *attendue;
    } const kCas[] = {
        {"genres", {u"n. m.", u"n. f."}, u"n."},
        {"rienEnCommun", {u"adj.", u"n.", u"v."}, u"v."},
        {"une", {u" adj. "}, u"adj."},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // All the forms get the same pronunciation key. Only the first of them is transcribed, yet
        // each one must still count towards the category, or the first case would give "n. m."
        // instead of "n.".
        nbk::ListeT<sPhonInfoForme> formes;
        for (char16_t const *courte : c.courtes)
            formes.Ajoute(F(u"a", u"k", std::make_shared<FormeRime>(u"a", courte, courte)));
        auto const mot = Mot(formes, false);
        EXPECT_EQ(mot->DonneChaineCateg(), UniChaine(c.attendue));
        // The same text was given as short and long category, so both must follow the same prefix
        // rule.
        EXPECT_EQ(mot->DonneChaineCategLongue(), UniChaine(c.attendue));
    }
}

// Secondary stress tags are markup and must not reach the sort form, where they would be reversed
// into letters to compare. The house form <syllabe_sec>ab</syllabe_sec>-suhloot is first reduced
// to ab-suhloot, then reversed to toolhus-ba.
TEST_F(RimesPhonetique, EnglishSortFormsLoseTheSecondaryStressTags)
{
    auto const info = std::make_shared<FormeRime>(u"absolute", u"adj.", u"adjective", 20, eLangue::Anglais);
    auto const mot = Mot({F(u"\u02CC\u00E6b.s\u0259\u02C8lu\u02D0t", u"k", info)}, true, {}, eLangue::Anglais);
    auto const &t = mot->DonneListeTranscriptionPhon();
    ASSERT_EQ(t.Taille(), 1u);
    EXPECT_EQ(t[0]->DonnePhonetiqueMaison(), UniChaine(u"<syllabe_sec>ab</syllabe_sec>-suhloot"));
    EXPECT_EQ(t[0]->DonnePhonetiquePourTri(), UniChaine(u"toolhus-ba"));
    // Three syllables although the house form shows a single hyphen: the count cannot be had by
    // counting the hyphens of that form.
    EXPECT_EQ(t[0]->DonneNbSyllabes(), 3u);
    EXPECT_EQ(t[0]->DonneFichierAudio(), UniChaine(u"defaut/5b/_5b2__sQ0__lu_t1_.mp3"));
    // A French form keeps whatever tags its house form has: reversed with them.
    auto const fr = std::make_shared<FormeRime>(u"x", u"", u"");
    auto const motFR = Mot({F(u"<a>", u"k", fr)}, false);
    EXPECT_EQ(motFR->DonneListeTranscriptionPhon()[0]->DonnePhonetiquePourTri(), UniChaine(u">a<"));
}

// The family is matched on the whole text or on its last word: "mettre en boîte" matches through
// "boîte". A space at the very end or the very start prevents the match. The two other marks come
// from the pronunciation key, equal to the headword's, and from the form's own EstACensurer.
TEST_F(RimesPhonetique, CharacteristicsFromTheFormsAndTheFamily)
{
    std::vector<nbk::ChaineN> const famille{nbk::ChaineN(u"bo\u00EEte"), nbk::ChaineN(u"emboîter")};
    struct Cas {
        char const *nom;
        char16_t const *ecrite;
        char16_t const *cle;
        bool censure;
        // Compared as a whole value, so a case also fails when an extra mark is set beside the
        // expected one.
        uint16_t attendu;
    } const kCas[] = {
        {"locutionDernierMot", u"mettre en bo\u00EEte", u"k", false, MotRime::kcmrMemeFamille},
        {"motSeul", u"bo\u00EEte", u"k", false, MotRime::kcmrMemeFamille},
        {"espaceFinale", u"bo\u00EEte ", u"k", false, 0},
        {"espaceInitiale", u" bo\u00EEte", u"k", false, 0},
        {"homophone", u"chat", u"cle-vedette", false, MotRime::kcmrHomophone},
        {"censure", u"chat", u"k", true, MotRime::kcmrCensurable},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto info = std::make_shared<FormeRime>(c.ecrite, u"n.", u"nom");
        info->censure = c.censure;
        EXPECT_EQ(Mot({F(u"bwat", c.cle, info)}, false, famille)->DonneCaracteristiques(), c.attendu);
        // A word whose other fields the caller has finds the same.
        MotRimeConstruit const fait({F(u"bwat", c.cle, info)}, nbk::ChaineN(u"cle-vedette"), famille, false, 0,
                                    UniChaine(), UniChaine(), UniChaine());
        EXPECT_EQ(fait.DonneCaracteristiques(), c.attendu);
    }
}

TEST_F(RimesPhonetique, WordOfFieldsTheCallerHasKeepsThemAndReadsTheRest)
{
    // The forms say otherwise on every field the caller gives.
    auto const premiere = std::make_shared<FormeRime>(u"bo\u00EEte", u"n. f.", u"nom f\u00E9minin", 33);
    // Only this second form has the headword's key. The homophone mark is found only if the search
    // goes past the first form.
    auto const seconde = std::make_shared<FormeRime>(u"bo\u00EEtes", u"n. f. pl.", u"nom f\u00E9minin pluriel", 5);
    nbk::ListeT<sPhonInfoForme> const formes{F(u"bwat", u"k", premiere), F(u"bwat", u"cle-vedette", seconde)};
    // The three category texts differ from one another as well as from the forms, so an exchange
    // of two parameters would show in the checks below.
    MotRimeConstruit const fait(formes, nbk::ChaineN(u"cle-vedette"), {}, true, 80, UniChaine(u"v."),
                                UniChaine(u"verbe"), UniChaine(u"verbe-filtre"));
    EXPECT_TRUE(fait.EstVerbe());
    EXPECT_EQ(fait.DonneFrequence(), 80);
    EXPECT_EQ(fait.DonneChaineCateg(), UniChaine(u"v."));
    EXPECT_EQ(fait.DonneChaineCategLongue(), UniChaine(u"verbe"));
    EXPECT_EQ(fait.DonneCategPourFiltre(), UniChaine(u"verbe-filtre"));
    EXPECT_TRUE(fait.DonneListeTranscriptionPhon().EstVide()) << "the caller adds its own";
    // The lexical field and the characteristics, from the forms as the full
    // builder reads them: the homophone is the second form.
    auto const complet = Mot(formes, false);
    EXPECT_EQ(fait.DonneIdMotChLex(), complet->DonneIdMotChLex());
    EXPECT_EQ(fait.DonneCaracteristiques(), MotRime::kcmrHomophone);
    EXPECT_EQ(fait.DonneCaracteristiques(), complet->DonneCaracteristiques());
    // Even with its other fields supplied, a word needs at least one form to read from; an empty
    // list throws instead of giving a word without a lexical field.
    EXPECT_THROW(MotRimeConstruit(nbk::ListeT<sPhonInfoForme>(), nbk::ChaineN(u"k"), {}, false, 0, UniChaine(),
                                  UniChaine(), UniChaine()),
                 nbk::exceptions::IndexHorsBorne);
}

// A word can have pronunciations of different lengths, and the wished syllable count chooses among
// them. 0 means no wish and gives 2 here, 4 finds apapapa, and 3 finds nothing.
TEST_F(RimesPhonetique, ChosenTranscriptionAndTheSyllableFilter)
{
    auto const info = std::make_shared<FormeRime>(u"x", u"", u"", 50);
    // Two pronunciations: 2 syllables (apa) and 4 (apapapa).
    auto const mot = Mot({F(u"apa", u"k1", info), F(u"apapapa", u"k2", info)}, false);
    EXPECT_EQ(mot->DonneNbSyllabes(0), 2u);
    EXPECT_EQ(mot->DonneNbSyllabes(4), 4u);
    EXPECT_EQ(mot->DonneNbSyllabes(3), 0u);
    // No pronunciation of that length gives a null pointer, which a caller must test for, whereas
    // the count gives 0 and the sort form an empty text.
    EXPECT_EQ(mot->DonneTranscriptionPhon(3), nullptr);
    EXPECT_TRUE(mot->DonnePhonetiquePourTri(3).EstVide());
    OptionsFiltreRimes filtre;
    filtre.nbSyllabes = 3;
    // The filter accepts a word as soon as one of its pronunciations has the wished count: 3
    // matches neither, 4 matches the second.
    EXPECT_FALSE(mot->EstValideSelonFiltres(contexte, filtre));
    filtre.nbSyllabes = 4;
    EXPECT_TRUE(mot->EstValideSelonFiltres(contexte, filtre));
    EXPECT_THROW(Mot(nbk::ListeT<sPhonInfoForme>(), false), nbk::exceptions::IndexHorsBorne);
}

TEST_F(RimesPhonetique, CopyFromAnotherWordLeavesItsListsEmpty)
{
    auto const info = std::make_shared<FormeRime>(u"bo\u00EEte", u"n. f.", u"nom f\u00E9minin", 33);
    auto mot = Mot({F(u"bwat", u"cle-vedette", info)}, false);
    // With this inflection and the transcription made from bwat, both lists of the source are
    // filled, so the empty lists of the copy are not merely inherited.
    mot->AjouteFlexion(u"bo\u00EEte");
    MotRimeConstruit const copie(mot.get());
    EXPECT_EQ(copie.DonneChaineCateg(), UniChaine(u"n. f."));
    EXPECT_EQ(copie.DonneFrequence(), 33);
    // The mark is copied, not worked out again: this constructor receives neither the forms nor
    // the headword's key.
    EXPECT_EQ(copie.DonneCaracteristiques(), MotRime::kcmrHomophone);
    EXPECT_EQ(copie.DonneIdMotChLex(), mot->DonneIdMotChLex());
    EXPECT_TRUE(copie.DonneListeTranscriptionPhon().EstVide());
    EXPECT_TRUE(copie.PreteFlexionsEtVariantes().EstVide());
}

// ---- Titles, categories, marked rhymes ----

TEST_F(RimesPhonetique, SectionTitlesInBothLanguages)
{
    // The group's own type plays no part here; the type to be named is passed with each call.
    GroupeRimesImpl const groupe{GroupeRimesImpl::eTypeRime(0)};
    // The count chooses between singular and plural for types 6 and 7: type 6 gives "consonne
    // similaire" for 1 and "consonnes similaires" for 2. Types 0, 3, 4 and the unknown -1 have no
    // title and give an empty text.
    struct Cas {
        int type;
        uint32_t nombre;
        char16_t const *francais;
        char16_t const *anglais;
    } const kCas[] = {
        {5, 1, u"quasi-homophone", u"near-homophone"},
        {6, 1, u"consonne similaire", u"similar consonant"},
        {6, 2, u"consonnes similaires", u"similar consonants"},
        {7, 1, u"voyelle similaire", u"similar vowel"},
        {7, 3, u"voyelles similaires", u"similar vowels"},
        {8, 2, u"assonance", u"assonance"},
        {9, 1, u"contrassonance", u"consonance"},
        {0, 1, u"", u""},
        {3, 2, u"", u""},
        {4, 1, u"", u""},
        {-1, 1, u"", u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.type * 10 + static_cast<int>(c.nombre));
        auto const type = GroupeRimesImpl::eTypeRime(c.type);
        // The title follows the language asked for and not the interface: both languages are asked
        // of one and the same context.
        EXPECT_EQ(groupe.DonneTitreGroupeSelonTypeRime(contexte, type, eLangue::Francais, c.nombre),
                  UniChaine(c.francais));
        EXPECT_EQ(groupe.DonneTitreGroupeSelonTypeRime(contexte, type, eLangue::Anglais, c.nombre),
                  UniChaine(c.anglais));
    }
}

// Nouns, adjectives and others are named in the language asked for. The other categories tested
// here ignore it and use the interface's language, hence "Adverbes" for 3 when English is asked
// under a French interface. Number 14 falls back on the same name as 0.
TEST_F(RimesPhonetique, CategoryNamesSomeInTheInterfaceLanguage)
{
    contexte.locale = DLocale(DLocale::kFrancaisCanada);
    struct Cas {
        uint32_t no;
        char16_t const *anglais; // asked in English, the interface being French
    } const kCas[] = {
        {1, u"Nouns"}, {2, u"Adjectives"}, {0, u"Others"}, {14, u"Others"},
        {3, u"Adverbes"}, {4, u"Verbes"}, {12, u"Noms propres"}, {13, u"D\u00E9terminants"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(GroupeRimesImpl::DonneCategPourAffichageSelonLangue(contexte, c.no, eLangue::Anglais),
                  UniChaine(c.anglais));
    }
    EXPECT_EQ(GroupeRimesImpl::DonneCategPourAffichageSelonLangue(contexte, 0, eLangue::Francais), UniChaine(u"Autres"));
    // The interface is now English and the question French, the reverse of the table: category 6
    // still follows the interface and gives "Prepositions".
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    EXPECT_EQ(GroupeRimesImpl::DonneCategPourAffichageSelonLangue(contexte, 11, eLangue::Francais),
              UniChaine(u"Suffixes"));
    EXPECT_EQ(GroupeRimesImpl::DonneCategPourAffichageSelonLangue(contexte, 6, eLangue::Francais),
              UniChaine(u"Prepositions"));
}

// The two texts are compared position by position from the start. Each differing character gets
// its own mark, but what the rhyme has beyond the reference is marked as one piece: "ab" against
// "abcd" gives one mark around "cd" and counts 2. What the reference has in excess is counted as
// different but not shown, as in "abcd" against "ab".
TEST_F(RimesPhonetique, MarkedRhymesAndTheirCounts)
{
    GroupeRimesImpl const groupe{GroupeRimesImpl::eTypeRime(0)};
    struct Cas {
        char16_t const *reference;
        char16_t const *rime;
        char16_t const *marquee;
        uint32_t differents;
        uint32_t communs;
    } const kCas[] = {
        {u"abc", u"abd", u"ab<diff>d</diff>", 1, 2},
        {u"ab", u"abcd", u"ab<diff>cd</diff>", 2, 2},
        {u"abcd", u"ab", u"ab", 2, 2},
        {u"", u"", u"", 0, 0},
        {u"xy", u"ab", u"<diff>a</diff><diff>b</diff>", 2, 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(std::u16string(c.rime).size());
        // Starting from 99 shows that, when both counters are given, they are set anew and not
        // added to.
        uint32_t differents = 99;
        uint32_t communs = 99;
        EXPECT_EQ(groupe.GenereChaineAvecDiff(nbk::ChaineN(c.reference), nbk::ChaineN(c.rime), nullptr, &differents,
                                              &communs),
                  nbk::ChaineN(c.marquee));
        EXPECT_EQ(differents, c.differents);
        EXPECT_EQ(communs, c.communs);
    }
    // With the second counter null the first one is not reset: it starts at 5, the single
    // difference between "abc" and "abd" is added, and it ends at 6. A caller who wants the count
    // of one comparison must set it to zero itself.
    uint32_t seul = 5;
    groupe.GenereChaineAvecDiff(nbk::ChaineN(u"abc"), nbk::ChaineN(u"abd"), nullptr, &seul, nullptr);
    EXPECT_EQ(seul, 6u) << "a single counter is only added to";
}

// Adding drops only the empty ending and keeps duplicates, so e, es, e makes three. Merging then
// removes every ending contained in another: both e's disappear into es, and one is left.
TEST(RimesTerminaisons, EmptyEndingsAreNotAddedAndContainedOnesMerge)
{
    MotRimeImpl::FlexionVarianteImpl fv{UniChaine(u"port")};
    fv.AjouteTerminaison(UniChaine(u"e"));
    fv.AjouteTerminaison(UniChaine());
    fv.AjouteTerminaison(UniChaine(u"es"));
    fv.AjouteTerminaison(UniChaine(u"e"));
    EXPECT_EQ(fv.PreteTerminaisons().Taille(), 3u);
    fv.FusionneTerminaisons();
    ASSERT_EQ(fv.PreteTerminaisons().Taille(), 1u);
    EXPECT_EQ(fv.PreteTerminaisons()[0], UniChaine(u"es"));
}

// ---- Sorting the words ----

class StructureSimple : public StructureRimesImpl {
public:
    // Takes the groups over from the caller's vector: they are made with new in the tests and
    // never deleted there.
    explicit StructureSimple(std::vector<GroupeRimes *> &&groupes)
        : StructureRimesImpl(std::move(groupes), false, nbk::ChaineN(), false)
    {
    }
};

// One row of a sort test, with one value for each sort key.
struct MotTri {
    char16_t const *mot;
    int frequence;
    char16_t const *pourTri;
    uint32_t syllabes;
};

// The sort tests all go the same way: Construis makes a structure with a single group, Trie sorts
// it by key and direction given as plain numbers, and Ordre reads the words back. Construis must
// come first, since the two others use the structure without checking that it exists.
class TriRimes : public ::testing::Test {
protected:
    void Construis(std::vector<MotTri> const &mots)
    {
        std::vector<MotRime *> liste;
        for (MotTri const &m : mots) {
            // Copying from an empty model gives a word with no inflection or transcription, so
            // that it holds exactly what the next three lines put in.
            auto *mot = new MotRimeConstruit(static_cast<MotRimeImpl const *>(&modele));
            mot->AjouteFlexion(m.mot);
            mot->MetsFrequence(m.frequence);
            mot->AjouteTranscription(m.pourTri, m.syllabes);
            liste.push_back(mot);
        }
        std::vector<GroupeRimes *> groupes{new GroupeRimesImpl(nbk::ChaineN(), nbk::ChaineN(), nbk::ChaineN(),
                                                               std::move(liste), 0, 0, 0, UniChaine(),
                                                               GroupeRimesImpl::eTypeRime(0))};
        // Replaces any earlier structure, and with it the memory of the last sort done.
        structure = std::make_unique<StructureSimple>(std::move(groupes));
    }
    std::vector<std::u16string> Ordre() const
    {
        std::vector<std::u16string> o;
        for (MotRime const *m : structure->PreteGroupesRimes()[0]->PreteMotsRimes())
            o.push_back(m->DonneChaineMot().Texte());
        return o;
    }
    // The plain numbers let a test pass keys and directions outside the known ones, such as key 9
    // or direction 5.
    void Trie(int cle, int sens, uint32_t n = 0, bool force = false)
    {
        structure->TriSelonOptions(OptionsTriRimes(OptionsTriRimes::eTypeTri(cle), OptionsTriRimes::eSensTri(sens)), n,
                                   force);
    }

    // A word to copy the empty fields from.
    class Modele : public MotRimeImpl {
        // Needed only to make the class concrete; no filter is applied to the model.
        bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &) const override { return true; }
    } modele;
    std::unique_ptr<StructureSimple> structure;
};

// Key 1 sorts by syllables, 2 by frequency, 3 by the word and 4 by the sort form. Direction 1 is
// ascending, while 0, 2 and 5 all come out descending. Frequencies 7, 50, 12 and 9 in descending
// order thus give a, c, ab, be. No two words share a value under any key, so each order is fully
// determined.
TEST_F(TriRimes, EveryKeyInBothDirections)
{
    std::vector<MotTri> const mots{
        {u"be", 7, u"abc", 3},
        {u"a", 50, u"D", 1},
        {u"c", 12, u"b", 2},
        {u"ab", 9, u"ab", 4},
    };
    struct Cas {
        char const *nom;
        int cle;
        int sens;
        std::vector<std::u16string> ordre;
    } const kCas[] = {
        {"frequenceDecroissante", 2, 2, {u"a", u"c", u"ab", u"be"}},
        {"frequenceCroissante", 2, 1, {u"be", u"ab", u"c", u"a"}},
        {"syllabesCroissantes", 1, 1, {u"a", u"c", u"be", u"ab"}},
        {"syllabesDecroissantes", 1, 0, {u"ab", u"be", u"c", u"a"}},
        {"motCroissant", 3, 1, {u"a", u"ab", u"be", u"c"}},
        {"motDecroissant", 3, 5, {u"c", u"be", u"ab", u"a"}},
        // a before b before D; a prefix first.
        {"phonetiqueCroissante", 4, 1, {u"ab", u"be", u"c", u"a"}},
        {"phonetiqueDecroissante", 4, 2, {u"a", u"c", u"be", u"ab"}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Built again for each case, so that no order is left over from the case before.
        Construis(mots);
        Trie(c.cle, c.sens);
        EXPECT_EQ(Ordre(), c.ordre);
    }
}

TEST_F(TriRimes, SortedOnceUnlessForcedAndOtherKeysKeepTheOrder)
{
    // Only the frequencies and the words differ; a sort by frequency, descending, must give y
    // (50), z (12), x (7).
    Construis({{u"x", 7, u"a", 1}, {u"y", 50, u"a", 1}, {u"z", 12, u"a", 1}});
    Trie(0, 1);
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"x", u"y", u"z"}));
    // Keys 0 and 9 correspond to no sort: the words stay in the order they were given.
    Trie(9, 2);
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"x", u"y", u"z"}));
    Trie(2, 2);
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"y", u"z", u"x"}));
    // Reordered behind the structure's back: the same options leave it, a forced sort mends it.
    auto *groupe = dynamic_cast<GroupeRimesImpl *>(structure->PreteGroupesRimes()[0]);
    // Exchanges the first and third words through the group's modifiable list, turning y, z, x
    // into x, z, y without the structure knowing.
    std::swap(groupe->DonneMotsRimes()[0], groupe->DonneMotsRimes()[2]);
    Trie(2, 2);
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"x", u"z", u"y"}));
    Trie(2, 2, 0, true);
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"y", u"z", u"x"}));
}

// Characters outside the phonetic alphabet have no rank of their own, so "a#" and "a%" tie. The
// order of x and y is therefore left open, and only z, whose form "a" is a prefix of both, has a
// certain place.
TEST_F(TriRimes, SortFormsOutsideTheAlphabetCompareEqual)
{
    Construis({{u"x", 1, u"a#", 1}, {u"y", 2, u"a%", 1}, {u"z", 3, u"a", 1}});
    Trie(4, 1);
    std::vector<std::u16string> const o = Ordre();
    EXPECT_EQ(o.front(), u"z") << "the prefix first";
    EXPECT_EQ(dicophono::ComparePhonetiqueRimes(UniChaine(u"a#"), UniChaine(u"a%")), 0);
}

TEST_F(TriRimes, AddedGroupsLeaveTheCallersVectorEmpty)
{
    Construis({{u"x", 1, u"a", 1}});
    std::vector<GroupeRimes *> nouveaux{new GroupeRimesImpl(GroupeRimesImpl::eTypeRime(2)),
                                        new GroupeRimesImpl(GroupeRimesImpl::eTypeRime(5))};
    structure->AjouteGroupesRimes(std::move(nouveaux));
    // An rvalue parameter alone would not empty the vector. The method must really take its
    // contents, so that the caller is not left with pointers to groups the structure now holds.
    EXPECT_TRUE(nouveaux.empty());
    // One group from Construis and the two added make three; the number must stay the same after
    // the repeated additions below.
    EXPECT_EQ(structure->PreteGroupesRimes().size(), 3u);
    // A group given twice is owned once.
    GroupeRimes *deja = structure->PreteGroupesRimes()[1];
    structure->AjouteGroupesRimes(std::vector<GroupeRimes *>{deja});
    // The second way of adding groups must recognise a group already held just as the first does.
    structure->AjouteGroupesRimesMM(std::vector<GroupeRimes *>{deja}, false);
    EXPECT_EQ(structure->PreteGroupesRimes().size(), 3u);
}

} // namespace
