// The reading choice: each context rule on a table of sentences read in the
// staged lexicon (the word's tags with the rule, and without it the
// ambiguity it settles), then the choice by category-sequence counts where
// the rules leave several readings, and silence where neither is sure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/lexique/SequencesCategories.h"
#include "modules/fr/grammaire/ChoixLectures.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {

using lexique::Bit;
using E = lexique::Etiquette;
using regles::fr::ChoixLectures;

class ChoixLecturesFR : public essais_grammaire::GrammaireSurPhrases {
protected:
    static std::vector<ChoixLectures::Mot> Mots(std::u16string_view texte)
    {
        return ChoixLectures::MotsDuTexte(LexiqueDe(eLangue::Francais), texte);
    }
    static std::size_t Position(std::vector<ChoixLectures::Mot> const &mots, std::u16string_view mot)
    {
        for (std::size_t i = 0; i < mots.size(); ++i)
            if (mots[i].texte == mot)
                return i;
        ADD_FAILURE() << "no word " << essais_regles::Utf8(std::u16string(mot));
        return 0;
    }
};

// Each word's tags by name.
std::string Decris(ChoixLectures const &choix)
{
    std::string r;
    for (std::size_t i = 0; i < choix.Taille(); ++i) {
        r += "[";
        for (uint32_t b = 0; b < lexique::kNbEtiquettes; ++b)
            if (choix.Etiquettes(i) & (1u << b))
                r += " " + std::string(lexique::NomEtiquette(E(b)));
        r += " ]";
    }
    return r;
}

struct CasRegle {
    char const *nom;
    uint32_t regle;
    std::u16string phrase;
    std::u16string mot;
    E attendue;
};

TEST_F(ChoixLecturesFR, ChaqueRegleTrancheSaLecture)
{
    CasRegle const cas[] = {
        // A determiner before a noun: the word that is also a verb is the noun.
        {"des livres", ChoixLectures::kDeterminantAvantNom, u"Il lit des livres.", u"livres", E::Nom},
        {"ces marches", ChoixLectures::kDeterminantAvantNom, u"Il monte ces marches.", u"marches", E::Nom},
        // A subject pronoun before a verb, past the clitics.
        {"il porte", ChoixLectures::kSujetAvantVerbe, u"Il porte un sac.", u"porte", E::VerbeFini},
        {"elle marche", ChoixLectures::kSujetAvantVerbe, u"Elle marche vite.", u"marche", E::VerbeFini},
        {"ils ferment", ChoixLectures::kSujetAvantVerbe | ChoixLectures::kClitiques, u"Ils la ferment.", u"ferment",
         E::VerbeFini},
        // Clitics: "la" before a verb alone is the pronoun, before a noun the
        // determiner.
        {"la after the subject", ChoixLectures::kSujetAvantVerbe | ChoixLectures::kClitiques,
         u"Il la voit souvent.", u"la", E::Pronom},
        {"les before a noun", ChoixLectures::kClitiques, u"Je vois les enfants.", u"les", E::Determinant},
        {"l' before a noun", ChoixLectures::kClitiques, u"Il voit l'enfant.", u"l'", E::Determinant},
        // "ne … pas": the verb after "ne", the infinitive after "ne pas".
        {"ne marche", ChoixLectures::kNegation, u"Cela ne marche pas.", u"marche", E::VerbeFini},
        {"ne pas", ChoixLectures::kNegation, u"Pour ne pas manger.", u"manger", E::VerbeInfinitif},
        // "du", "des" open a noun phrase.
        {"du", ChoixLectures::kDeDuDes, u"Le bruit du lit.", u"lit", E::Nom},
        {"des", ChoixLectures::kDeDuDes, u"Le prix des livres.", u"livres", E::Nom},
        // Between a sure determiner and a sure noun, the adjective.
        {"adjective before the noun", ChoixLectures::kAdjectifAvantNom | ChoixLectures::kDeterminantAvantNom,
         u"Ces petites maisons.", u"petites", E::Adjectif},
    };
    for (CasRegle const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<ChoixLectures::Mot> const mots = Mots(c.phrase);
        std::size_t const i = Position(mots, c.mot);
        // Ambiguous without the rule...
        ChoixLectures const sans(mots, nullptr, 0);
        EXPECT_TRUE(sans.Peut(i, c.attendue));
        E e{};
        EXPECT_FALSE(sans.Sure(i, e)) << "already one reading: " << lexique::NomEtiquette(e);
        // ...settled with it, and with every rule.
        for (uint32_t regles : {c.regle, uint32_t(ChoixLectures::kToutesRegles)}) {
            ChoixLectures const avec(mots, nullptr, regles);
            ASSERT_TRUE(avec.Sure(i, e)) << Decris(avec);
            EXPECT_EQ(lexique::NomEtiquette(e), lexique::NomEtiquette(c.attendue));
        }
    }
}

TEST_F(ChoixLecturesFR, CeQueLesReglesNeTranchentPasResteAmbigu)
{
    struct Cas {
        char const *nom;
        std::u16string phrase;
        std::u16string mot;
    };
    Cas const cas[] = {
        // "la porte" at the head of the sentence: "la" may be either.
        {"la at the head", u"La porte.", u"porte"},
        // "elle" after a preposition is no subject.
        {"avec elle", u"Avec elle marche le chien.", u"marche"},
        // A comma stops the rules.
        {"across a comma", u"Ces, marches.", u"marches"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<ChoixLectures::Mot> const mots = Mots(c.phrase);
        ChoixLectures const choix(mots, nullptr);
        E e{};
        EXPECT_FALSE(choix.Sure(Position(mots, c.mot), e)) << lexique::NomEtiquette(e);
    }
    // Words the lexicon lacks, signs alone, an empty text.
    for (std::u16string texte : {std::u16string(u"zorglub brouzouf"), std::u16string(u"... , ;"), std::u16string()}) {
        std::vector<ChoixLectures::Mot> const mots = Mots(texte);
        ChoixLectures const choix(mots, nullptr);
        for (std::size_t i = 0; i < choix.Taille(); ++i)
            EXPECT_EQ(choix.Etiquettes(i), Bit(E::Inconnu));
        EXPECT_EQ(choix.Etiquettes(choix.Taille()), 0u);
    }
}

TEST_F(ChoixLecturesFR, LesFrequencesChoisissentOuLesReglesLaissentLeChoix)
{
    // Counts where, at the head of a sentence, "det" is followed by a noun
    // far more often than by a verb, and "pron" by a verb.
    lexique::EcrivainSequencesCategories ecrivain("fr");
    for (int i = 0; i < 100; ++i) {
        ecrivain.AjoutePhrase({Bit(E::Determinant), Bit(E::Nom)});
        ecrivain.AjoutePhrase({Bit(E::Determinant) | Bit(E::Pronom), Bit(E::Nom), Bit(E::AuxFini)});
    }
    ecrivain.AjoutePhrase({Bit(E::Pronom), Bit(E::VerbeFini)});
    lexique::SequencesCategories const sequences(ecrivain.Construis());
    std::vector<ChoixLectures::Mot> const mots = Mots(u"La porte");
    std::size_t const porte = Position(mots, u"porte");
    E e{};
    EXPECT_FALSE(ChoixLectures(mots, nullptr).Sure(porte, e));
    ChoixLectures const choix(mots, &sequences);
    ASSERT_TRUE(choix.Sure(porte, e)) << choix.Etiquettes(porte);
    EXPECT_EQ(e, E::Nom);
    // Counts that say nothing sure leave it ambiguous.
    lexique::EcrivainSequencesCategories partage("fr");
    for (int i = 0; i < 100; ++i) {
        partage.AjoutePhrase({Bit(E::Determinant), Bit(E::Nom)});
        partage.AjoutePhrase({Bit(E::Determinant), Bit(E::VerbeFini)});
        partage.AjoutePhrase({Bit(E::Pronom), Bit(E::Nom)});
        partage.AjoutePhrase({Bit(E::Pronom), Bit(E::VerbeFini)});
    }
    lexique::SequencesCategories const sansAvis(partage.Construis());
    EXPECT_FALSE(ChoixLectures(mots, &sansAvis).Sure(porte, e));
}

} // namespace
