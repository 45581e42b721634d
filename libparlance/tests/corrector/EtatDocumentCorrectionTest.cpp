#include "libparlance/corrector/EtatDocumentCorrection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/corrector/EtatDocumentEssai.h"

namespace {

using fixture::ConstructeurPhrase;

using essai_etat::D;
using essai_etat::K;
using essai_etat::T;
using essai_etat::Textes;

// The forced stretches of a text as "[a,b)=bits" pieces.
std::string Plages(LanguesForceesPhrase const &plages)
{
    std::string r;
    for (auto const &[iv, bits] : plages)
        r += "[" + std::to_string(iv.lower()) + "," + std::to_string(iv.upper()) + ")=" + std::to_string(bits);
    return r;
}

// Sentences as a controller holds them, with their texts as given (trailing
// blanks included) and their zones.
struct Liste {
    std::vector<std::shared_ptr<fixture::PhraseConstruite>> construites;
    EtatDocumentCorrection::Phrases phrases;

    Liste(std::initializer_list<std::pair<char16_t const *, int32_t>> textes)
    {
        uint32_t rang = 0;
        for (auto const &[t, zone] : textes) {
            construites.push_back(ConstructeurPhrase(t).Rang(rang++).Zone(zone).Construis());
            phrases.push_back(construites.back());
        }
    }
    bool Recorrigee(std::size_t i) const { return construites[i]->DoitEtreRecorrigee(); }
};

// ---- Ignored detections ----

TEST(EtatDocumentCorrection, IgnoredDetectionsAreCountedOneByOne)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"Le chat dort."}));
    nbk::ChaineN const texte = T(u"Le chat dort.");

    // Added twice, stored twice; one removal leaves one.
    etat.AjouteDetectionIgnoree(D(3, 7), texte);
    etat.AjouteDetectionIgnoree(D(3, 7), texte);
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 2);
    EXPECT_TRUE(etat.EstASauver());
    etat.RetireDetectionIgnoree(D(3, 7), texte);
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
    EXPECT_TRUE(etat.EstDetectionIgnoree(D(3, 7), texte));
    // Another prism or other bounds are another detection.
    EXPECT_FALSE(etat.EstDetectionIgnoree(D(3, 7, ePrismeTypoEspaces), texte));
    EXPECT_FALSE(etat.EstDetectionIgnoree(D(3, 8), texte));
    etat.RetireDetectionIgnoree(D(3, 8), texte);
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
    etat.RetireDetectionIgnoree(D(3, 7), texte);
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 0);
    EXPECT_FALSE(etat.ADesDetectionsIgnorees());
    EXPECT_FALSE(etat.EstASauver());
    // The emptied record stays.
    ASSERT_NE(etat.DonneMaillon(K(u"Le chat dort.")), nullptr);
    EXPECT_NE(etat.DonneMaillon(K(u"Le chat dort."))->etat, nullptr);
}

TEST(EtatDocumentCorrection, ADetectionForATextNoListBroughtIsNotRecorded)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"Une phrase."}));
    etat.AjouteDetectionIgnoree(D(0, 3), T(u"Une autre."));
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 0);
    EXPECT_FALSE(etat.EstDetectionIgnoree(D(0, 3), T(u"Une autre.")));
    EXPECT_EQ(etat.DonneMaillon(K(u"Une autre.")), nullptr);

    // Cleared, the state knows no text any more.
    etat.Vide();
    etat.AjouteDetectionIgnoree(D(0, 3), T(u"Une phrase."));
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 0);
}

// ---- Entries and links ----

TEST(EtatDocumentCorrection, ConsecutiveTextsAreLinkedAndCounted)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"A.", u"B.", u"C.", u"D.", u"E."}));
    ASSERT_EQ(etat.DonneMaillons().size(), 5u);
    char16_t const *textes[] = {u"A.", u"B.", u"C.", u"D.", u"E."};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        MaillonPhrase const *m = etat.DonneMaillon(K(textes[i]));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->clePrec, i > 0 ? K(textes[i - 1]) : 0u);
        EXPECT_EQ(m->cleSuiv, i < 4 ? K(textes[i + 1]) : 0u);
        EXPECT_EQ(m->nbReferences, (i == 0 || i == 4) ? 1 : 2);
        EXPECT_EQ(m->etat, nullptr);
    }

    // B removed: A and C are linked; B keeps its old links but nothing names
    // it any more.
    etat.MetsAJourTextes(Textes({u"A.", u"C.", u"D.", u"E."}));
    EXPECT_EQ(etat.DonneMaillon(K(u"A."))->cleSuiv, K(u"C."));
    EXPECT_EQ(etat.DonneMaillon(K(u"C."))->clePrec, K(u"A."));
    EXPECT_EQ(etat.DonneMaillon(K(u"B."))->nbReferences, 0);
}

TEST(EtatDocumentCorrection, EmptyAndRepeatedTexts)
{
    EtatDocumentCorrection etat;
    // An empty text has no entry and breaks no link.
    etat.MetsAJourTextes(Textes({u"", u"Oui.", u"", u"Oui."}));
    EXPECT_EQ(etat.DonneMaillon(0), nullptr);
    ASSERT_EQ(etat.DonneMaillons().size(), 1u);
    // A repeated text shares one entry and one record.
    etat.AjouteDetectionIgnoree(D(0, 3), T(u"Oui."));
    EXPECT_TRUE(etat.EstDetectionIgnoree(D(0, 3), T(u"Oui.")));

    etat.MetsAJourTextes(Textes({u"Oui.", u"Oui.", u"Non."}));
    MaillonPhrase const *oui = etat.DonneMaillon(K(u"Oui."));
    EXPECT_EQ(oui->clePrec, K(u"Oui."));
    EXPECT_EQ(oui->cleSuiv, K(u"Non."));
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
    // A list of empty texts changes nothing.
    etat.MetsAJourTextes(Textes({u"", u""}));
    EXPECT_EQ(etat.DonneMaillons().size(), 2u);
}

// ---- Following edits ----

struct CasEdition {
    char const *nom;
    std::vector<nbk::ChaineN> avant;
    char16_t const *texteDetection;
    DetectionIgnoree detection;
    std::vector<nbk::ChaineN> apres;
    // Where the detection is found afterwards; null text: nowhere.
    char16_t const *texteAttendu;
    DetectionIgnoree attendue;
};

TEST(EtatDocumentCorrection, IgnoredDetectionsFollowTheirEditedSentence)
{
    CasEdition const cas[] = {
        {"a one-sentence text edited in place", Textes({u"Le chat dort."}), u"Le chat dort.", D(3, 7),
         Textes({u"Hier soir, le chat dort."}), u"Hier soir, le chat dort.", D(14, 18)},
        {"a sentence edited between unchanged neighbours", Textes({u"Un.", u"Le chat dort bien.", u"Trois."}),
         u"Le chat dort bien.", D(3, 7), Textes({u"Un.", u"Le gros chat dort bien.", u"Trois."}),
         u"Le gros chat dort bien.", D(8, 12)},
        {"the first sentence, matched through the one after it", Textes({u"Le chat dort.", u"Deux.", u"Trois."}),
         u"Le chat dort.", D(3, 7), Textes({u"Le petit chat dort.", u"Deux.", u"Trois."}),
         u"Le petit chat dort.", D(9, 13)},
        {"the last sentence, matched through the one before it", Textes({u"Un.", u"Deux.", u"Le chat dort."}),
         u"Le chat dort.", D(3, 7), Textes({u"Un.", u"Deux.", u"Le chat dort encore."}),
         u"Le chat dort encore.", D(3, 7)},
        {"rewritten but the ignored word is still there",
         Textes({u"Un.", u"Le chatt dort.", u"Trois."}), u"Le chatt dort.", D(3, 8),
         Textes({u"Un.", u"Demain matin, sans faute, viendra enfin le chatt.", u"Trois."}),
         u"Demain matin, sans faute, viendra enfin le chatt.", D(43, 48)},
        {"a sentence that moved, unchanged, elsewhere", Textes({u"Un.", u"Le chat dort.", u"Trois."}),
         u"Le chat dort.", D(3, 7), Textes({u"Trois.", u"Un.", u"Quatre.", u"Le chat dort."}), u"Le chat dort.",
         D(3, 7)},
        {"rewritten and the ignored word is gone", Textes({u"Un.", u"Le chatt dort.", u"Trois."}),
         u"Le chatt dort.", D(3, 8), Textes({u"Un.", u"Aucun rapport avec ce qui se trouvait ici.", u"Trois."}),
         nullptr, {}},
    };
    for (CasEdition const &c : cas) {
        SCOPED_TRACE(c.nom);
        EtatDocumentCorrection etat;
        etat.MetsAJourTextes(c.avant);
        etat.AjouteDetectionIgnoree(c.detection, T(c.texteDetection));
        etat.MetsAJourTextes(c.apres);
        if (c.texteAttendu == nullptr) {
            // The record stays with the old text, which may come back.
            for (nbk::ChaineN const &t : c.apres)
                EXPECT_FALSE(etat.EstDetectionIgnoree(c.detection, t));
            EXPECT_TRUE(etat.EstDetectionIgnoree(c.detection, T(c.texteDetection)));
            EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
            continue;
        }
        EXPECT_TRUE(etat.EstDetectionIgnoree(c.attendue, T(c.texteAttendu)));
        EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
        MaillonPhrase const *m = etat.DonneMaillon(K(c.texteAttendu));
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->etat, nullptr);
        EXPECT_EQ(m->etat->texte, T(c.texteAttendu));
        if (nbk::ChaineN(c.texteAttendu) != T(c.texteDetection)) {
            EXPECT_EQ(etat.DonneMaillon(K(c.texteDetection)), nullptr);
        }
    }
}

TEST(EtatDocumentCorrection, AOneSentenceTextReplacedByAnotherKeepsTheOldRecord)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"Le chatt dort."}));
    etat.AjouteDetectionIgnoree(D(3, 8), T(u"Le chatt dort."));
    etat.MetsAJourTextes(Textes({u"Rien de commun ici."}));
    // The new text does not take the record; the old text may come back (undo).
    EXPECT_EQ(etat.DonneMaillons().size(), 2u);
    EXPECT_EQ(etat.DonneMaillon(K(u"Rien de commun ici."))->etat, nullptr);
    etat.MetsAJourTextes(Textes({u"Le chatt dort."}));
    EXPECT_TRUE(etat.EstDetectionIgnoree(D(3, 8), T(u"Le chatt dort.")));
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
}

TEST(EtatDocumentCorrection, ADetectionWhoseCharactersChangedIsDropped)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"Il dort bien ce soir, le chatt."}));
    nbk::ChaineN const avant = T(u"Il dort bien ce soir, le chatt.");
    etat.AjouteDetectionIgnoree(D(25, 30), avant);
    etat.AjouteDetectionIgnoree(D(3, 7), avant);
    // The sentences are similar, but "chatt" became "chat".
    etat.RenommeTexte(avant, T(u"Il dort bien ce soir, le chat."));
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
    EXPECT_TRUE(etat.EstDetectionIgnoree(D(3, 7), T(u"Il dort bien ce soir, le chat.")));
}

TEST(EtatDocumentCorrection, ForcedStretchesShiftWithTheirSentence)
{
    struct Cas {
        char const *nom;
        char16_t const *avant;
        int32_t debut, fin;
        char16_t const *apres;
        char const *attendu;
        int32_t nbPhrases;
    };
    Cas const cas[] = {
        {"text inserted before the stretch", u"Il a dit hello world ici.", 9, 20, u"Hier, il a dit hello world ici.",
         "[15,26)=4", 1},
        {"the whole sentence stays whole", u"Hello world here.", 0, 17, u"Oh, hello world here now.", "[0,25)=4", 1},
        {"a stretch mostly rewritten is dropped", u"Il a dit hello world ici.", 9, 20,
         u"Il a dit ciaux ici.", "", 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EtatDocumentCorrection etat;
        etat.MetsAJourTextes(Textes({c.avant}));
        uint64_t const cle = K(c.avant);
        etat.ForceLangueIntervallePhrase(T(c.avant), PositionTexte(c.debut, 0, cle), PositionTexte(c.fin, 0, cle),
                                         eLangue::Anglais);
        ASSERT_EQ(etat.NbPhrasesAvecLanguesForcees(), 1);
        ASSERT_TRUE(etat.ALanguesForcees());
        etat.RenommeTexte(T(c.avant), T(c.apres));
        EXPECT_EQ(Plages(etat.DonneLanguesForceesPhrase(T(c.apres))), c.attendu);
        EXPECT_EQ(etat.NbPhrasesAvecLanguesForcees(), c.nbPhrases);
        // A record left with nothing is deleted; the entry moved all the same.
        ASSERT_NE(etat.DonneMaillon(K(c.apres)), nullptr);
        EXPECT_EQ(etat.DonneMaillon(K(c.apres))->etat == nullptr, c.nbPhrases == 0);
    }
}

// ---- A record moved onto a text that already has one ----

TEST(EtatDocumentCorrection, RenamingOntoAKnownTextMergesBothRecords)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"Zéro.", u"Le chat dort.", u"Le chien dort.", u"Trois."}));
    nbk::ChaineN const chat = T(u"Le chat dort.");
    nbk::ChaineN const chien = T(u"Le chien dort.");
    etat.AjouteDetectionIgnoree(D(8, 12), chat);
    etat.AjouteDetectionIgnoree(D(3, 8), chien);
    uint64_t const kChat = K(u"Le chat dort.");
    uint64_t const kChien = K(u"Le chien dort.");
    etat.ForceLangueIntervallePhrase(chat, PositionTexte(0, 1, kChat), PositionTexte(2, 1, kChat), eLangue::Anglais);
    etat.ForceLangueIntervallePhrase(chien, PositionTexte(0, 2, kChien), PositionTexte(8, 2, kChien),
                                     eLangue::Francais);
    ASSERT_EQ(etat.NbPhrasesAvecLanguesForcees(), 2);
    uint16_t const refsChien = etat.DonneMaillon(kChien)->nbReferences;

    // The user's edit makes the first sentence read like the second.
    etat.RenommeTexte(chat, chien);

    EXPECT_EQ(etat.DonneMaillon(kChat), nullptr);
    MaillonPhrase const *m = etat.DonneMaillon(kChien);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->etat, nullptr);
    // Nothing the user decided is lost, and the counts match the records.
    EXPECT_THAT(m->etat->detectionsIgnorees, ::testing::ElementsAre(D(3, 8), D(9, 13)));
    EXPECT_EQ(etat.NbDetectionsIgnorees(), 2);
    EXPECT_EQ(etat.NbPhrasesAvecLanguesForcees(), 1);
    // The kept record's languages stand; the moved one's fill no gap here.
    EXPECT_EQ(Plages(m->etat->languesForcees), "[0,8)=2");
    // The text now reads "Zéro. Le chien dort. Le chien dort. Trois.": the
    // sentence before names the merged entry, which follows itself; the moved
    // entry's own link to "Zéro." is gone with it. Each count is the number of
    // links that name its entry.
    EXPECT_EQ(etat.DonneMaillon(K(u"Zéro."))->cleSuiv, kChien);
    EXPECT_EQ(m->clePrec, kChien);
    EXPECT_EQ(m->cleSuiv, K(u"Trois."));
    EXPECT_EQ(m->nbReferences, refsChien + 1);
    EXPECT_EQ(etat.DonneMaillon(K(u"Zéro."))->nbReferences, 0);
}

TEST(EtatDocumentCorrection, MergingFillsTheGapsWithTheMovedLanguages)
{
    EtatDocumentCorrection etat;
    etat.MetsAJourTextes(Textes({u"Alpha beta.", u"Alpha beta gamma."}));
    nbk::ChaineN const court = T(u"Alpha beta.");
    nbk::ChaineN const long_ = T(u"Alpha beta gamma.");
    uint64_t const kLong = K(u"Alpha beta gamma.");
    uint64_t const kCourt = K(u"Alpha beta.");
    etat.ForceLangueIntervallePhrase(court, PositionTexte(0, 0, kCourt), PositionTexte(5, 0, kCourt),
                                     eLangue::Anglais);
    etat.ForceLangueIntervallePhrase(long_, PositionTexte(6, 1, kLong), PositionTexte(10, 1, kLong),
                                     eLangue::Francais);
    etat.RenommeTexte(court, long_);
    EXPECT_EQ(Plages(etat.DonneLanguesForceesPhrase(long_)), "[0,5)=4[6,10)=2");
    EXPECT_EQ(etat.NbPhrasesAvecLanguesForcees(), 1);
}

// ---- Forcing languages ----

TEST(EtatDocumentCorrection, ForcingAStretchAcrossSentences)
{
    Liste liste{{u"Un deux trois. ", 0}, {u"Quatre cinq. ", 0}, {u"Six sept.", 0}};
    EtatDocumentCorrection etat;
    etat.MetsAJourPhrases(liste.phrases);
    uint64_t const k0 = K(u"Un deux trois.");
    uint64_t const k1 = K(u"Quatre cinq.");
    PositionTexte const debut(3, 0, k0);
    PositionTexte const fin(6, 1, k1);

    etat.ForceLangueIntervalle(liste.phrases, debut, fin, eLangue::Anglais);
    // The stretch goes to the end of the first sentence's text, blanks left out.
    EXPECT_EQ(Plages(etat.DonneLanguesForceesPhrase(T(u"Un deux trois."))), "[3,14)=4");
    EXPECT_EQ(Plages(etat.DonneLanguesForceesPhrase(T(u"Quatre cinq."))), "[0,6)=4");
    EXPECT_EQ(etat.NbPhrasesAvecLanguesForcees(), 2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(liste.Recorrigee(i)) << i;

    struct Cas {
        char const *nom;
        PositionTexte debut, fin;
        uint32_t attendu;
    };
    Cas const cas[] = {
        {"inside the forced stretch", PositionTexte(4, 0, k0), PositionTexte(2, 1, k1), 4u},
        {"overlapping an unforced part (no language chosen)", PositionTexte(0, 0, k0), PositionTexte(2, 1, k1), 5u},
        {"a sentence without forced stretch", PositionTexte(0, 2, 0), PositionTexte(3, 2, 0), 1u},
        {"the same position twice", PositionTexte(4, 0, k0), PositionTexte(4, 0, k0), 0u},
        {"start after the end", PositionTexte(0, 1, k1), PositionTexte(2, 0, k0), 0u},
        {"start past the list", PositionTexte(0, 4, 0), PositionTexte(0, 5, 0), 0u},
        {"end past the list", PositionTexte(2, 1, k1), PositionTexte(0, 9, 0), 5u},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(etat.DonneLanguesForceesIntervalle(liste.phrases, c.debut, c.fin), c.attendu) << c.nom;

    // The text language stands for the characters nothing was forced on.
    etat.ForceLangue(eLangue::Francais, std::nullopt, {});
    etat.ForceLangueIntervalle(liste.phrases, debut, fin, eLangue::Anglais);
    EXPECT_EQ(etat.DonneLanguesForceesIntervalle(liste.phrases, PositionTexte(0, 0, k0), PositionTexte(0, 2, 0)),
              (1u << 1) | (1u << 2));
}

TEST(EtatDocumentCorrection, AStretchFromTheEndOfOneSentenceToTheStartOfAnother)
{
    Liste liste{{u"Un deux.", 0}, {u"Trois.", 0}, {u"Quatre.", 0}};
    EtatDocumentCorrection etat;
    etat.MetsAJourPhrases(liste.phrases);
    uint64_t const k0 = K(u"Un deux.");
    uint64_t const k2 = K(u"Quatre.");
    etat.ForceLangueIntervalle(liste.phrases, PositionTexte(8, 0, k0), PositionTexte(0, 2, k2), eLangue::Anglais);
    EXPECT_EQ(etat.DonneMaillon(k0)->etat, nullptr);
    EXPECT_EQ(etat.DonneMaillon(k2)->etat, nullptr);
    // Only the sentence in between is forced.
    EXPECT_EQ(Plages(etat.DonneLanguesForceesPhrase(T(u"Trois."))), "[0,6)=4");
    EXPECT_EQ(etat.NbPhrasesAvecLanguesForcees(), 1);

    // Forced again, a stretch replaces what it covers instead of adding to it.
    uint64_t const k1 = K(u"Trois.");
    etat.ForceLangueIntervalle(liste.phrases, PositionTexte(2, 1, k1), PositionTexte(4, 1, k1), eLangue::Francais);
    EXPECT_EQ(Plages(etat.DonneLanguesForceesPhrase(T(u"Trois."))), "[0,2)=4[2,4)=2[4,6)=4");
    EXPECT_EQ(etat.NbPhrasesAvecLanguesForcees(), 1);
    // A start past the list does nothing at all.
    Liste autre{{u"Cinq.", 0}};
    etat.ForceLangueIntervalle(autre.phrases, PositionTexte(0, 2, 0), PositionTexte(0, 3, 0), eLangue::Anglais);
    EXPECT_FALSE(autre.Recorrigee(0));
}

TEST(EtatDocumentCorrection, LanguagesOfTheTextAndOfTheZones)
{
    Liste liste{{u"Zone zéro.", 0}, {u"Zone un.", 1}, {u"Zone un encore.", 1}};
    EtatDocumentCorrection etat(eLangue::Francais);
    etat.MetsAJourPhrases(liste.phrases);
    uint64_t const k1 = K(u"Zone un.");
    etat.ForceLangueIntervalle(liste.phrases, PositionTexte(0, 1, k1), PositionTexte(4, 1, k1), eLangue::Anglais);
    // Marked from the stretch's first sentence to the end of the list.
    EXPECT_FALSE(liste.Recorrigee(0));
    EXPECT_TRUE(liste.Recorrigee(1));
    EXPECT_TRUE(liste.Recorrigee(2));
    Liste copie{{u"Zone zéro.", 0}, {u"Zone un.", 1}, {u"Zone un encore.", 1}};

    // Without the per-zone flag a zone is the whole text, and a language
    // forced for a zone is the text's: every sentence is concerned.
    EXPECT_EQ(etat.DonneLangue(1), eLangue::Francais);
    Liste sansZones{{u"Zone zéro.", 0}, {u"Zone un.", 1}};
    etat.ForceLangue(eLangue::Francais, 1, sansZones.phrases);
    EXPECT_TRUE(sansZones.Recorrigee(0));
    EXPECT_TRUE(sansZones.Recorrigee(1));
    EXPECT_TRUE(etat.DonneLanguesZones().empty());
    etat.ForceLangueIntervalle(liste.phrases, PositionTexte(0, 1, k1), PositionTexte(4, 1, k1), eLangue::Anglais);
    etat.MetsLanguesParZone(true);
    EXPECT_EQ(etat.DonneLangue(1), eLangue::Invalide);
    EXPECT_EQ(etat.DonneLangue(std::nullopt), eLangue::Francais);

    // Forcing one zone's language clears every forced stretch, and marks the
    // zone's sentences only.
    etat.ForceLangue(eLangue::Anglais, 1, copie.phrases);
    EXPECT_EQ(etat.DonneLangue(1), eLangue::Anglais);
    EXPECT_TRUE(etat.EstLangueChoisie(eLangue::Anglais, 1));
    EXPECT_FALSE(etat.EstLangueChoisie(eLangue::Anglais, 0));
    EXPECT_FALSE(etat.ALanguesForcees());
    EXPECT_EQ(etat.DonneLanguesForceesPhrase(T(u"Zone un.")).size(), 0u);
    EXPECT_NE(etat.DonneMaillon(k1)->etat, nullptr);
    EXPECT_FALSE(copie.Recorrigee(0));
    EXPECT_TRUE(copie.Recorrigee(1));
    EXPECT_TRUE(copie.Recorrigee(2));
    // The default of a sentence is its zone's language.
    EXPECT_EQ(etat.DonneLanguesForceesIntervalle(copie.phrases, PositionTexte(0, 1, k1), PositionTexte(3, 1, k1)),
              1u << 2);
    // Language 0 removes the zone's language.
    etat.ForceLangue(eLangue::Invalide, 1, {});
    EXPECT_TRUE(etat.DonneLanguesZones().empty());
    EXPECT_TRUE(etat.EstASauver());
    etat.Vide();
    EXPECT_FALSE(etat.EstASauver());
    EXPECT_TRUE(etat.LanguesParZone());
}

TEST(EtatDocumentCorrection, ZoneLanguagesFollowTheirDocuments)
{
    EtatDocumentCorrection etat;
    etat.MetsLanguesParZone(true);
    etat.MajCheminsDocuments({{0, T(u"/a.txt")}, {1, T(u"/b.txt")}, {2, T(u"/c.txt")}});
    etat.ForceLangue(eLangue::Francais, 0, {});
    etat.ForceLangue(eLangue::Anglais, 1, {});
    etat.ForceLangue(eLangue::Autre, 2, {});

    // a and b swap places, c closes, d opens.
    etat.MajCheminsDocuments({{0, T(u"/b.txt")}, {1, T(u"/a.txt")}, {2, T(u"/d.txt")}});
    EXPECT_EQ(etat.DonneLangue(0), eLangue::Anglais);
    EXPECT_EQ(etat.DonneLangue(1), eLangue::Francais);
    EXPECT_EQ(etat.DonneLangue(2), eLangue::Invalide);
    EXPECT_EQ(etat.DonneLanguesZones().size(), 2u);
    EXPECT_EQ(etat.DonneCheminsZones().at(2), T(u"/d.txt"));
}

// ---- Relinking only the changed stretch ----

// One letter a text ("-" an empty one), so that a list reads as a word.
std::vector<nbk::ChaineN> Lettres(std::string const &mot)
{
    std::vector<nbk::ChaineN> textes;
    for (char c : mot)
        textes.push_back(c == '-' ? nbk::ChaineN() : T((u"Texte " + std::u16string(1, char16_t(c)) + u".").c_str()));
    return textes;
}

std::string Corps(EtatDocumentCorrection const &etat)
{
    nbk::TamponMemoire flux;
    etat.Ecris(flux);
    return {reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), std::size_t(flux.Taille())};
}

// The same entries, in the same order (the order they are stored in), with
// the same links and counts, and the same stored body.
void ExpectMemesMaillons(EtatDocumentCorrection const &local, EtatDocumentCorrection const &complet)
{
    ASSERT_EQ(local.DonneMaillons().size(), complet.DonneMaillons().size());
    auto l = local.DonneMaillons().begin();
    for (auto const &[cle, m] : complet.DonneMaillons()) {
        SCOPED_TRACE(cle);
        ASSERT_EQ(l->first, cle);
        EXPECT_EQ(l->second.clePrec, m.clePrec);
        EXPECT_EQ(l->second.cleSuiv, m.cleSuiv);
        EXPECT_EQ(l->second.nbReferences, m.nbReferences);
        ++l;
    }
    EXPECT_EQ(Corps(local), Corps(complet));
}

// Two states taking the same lists, one relinking every sentence each time.
struct DeuxEtats {
    EtatDocumentCorrection local;
    EtatDocumentCorrection complet;

    void Prends(std::vector<nbk::ChaineN> const &textes)
    {
        local.MetsAJourTextes(textes);
        complet.RelieToutAuProchainTour();
        complet.MetsAJourTextes(textes);
    }
};

// Each list taken after the one before: the texts repeated before, inside and
// after the change, a text that stops or starts being repeated, the change at
// the first and the last sentence, empty texts around it.
TEST(EtatDocumentCorrection, RelinkingTheChangeAloneLeavesWhatRelinkingAllLeaves)
{
    struct Cas {
        char const *nom;
        std::vector<std::string> listes;
    };
    Cas const cas[] = {
        {"repeated before the change", {"XAXBXCDE", "XAXBXCQE", "XAXBXCDE"}},
        {"repeated after the change", {"ABCDXEXF", "AQCDXEXF", "ABCDXEXF"}},
        {"repeated inside the change", {"ABXCXD", "ABXQXD", "ABQXXD", "ABXCXD"}},
        {"around the change", {"XAYXBYXCY", "XAYXQYXCY", "XAYXBYXQY"}},
        {"stops being repeated", {"AXBXC", "AXBYC", "AYBYC", "AXBXC"}},
        {"starts being repeated", {"AXBYC", "AXBXC", "XXBXC"}},
        {"last occurrence removed", {"XABXCX", "XABXC", "XABC", "ABC"}},
        {"first sentence", {"ABCA", "QBCA", "BCA", "ABCA", "AABCA"}},
        {"last sentence", {"ABCA", "ABCQ", "ABC", "ABCA", "ABCAA"}},
        {"texts repeated in a row", {"AAAB", "AAB", "AB", "AAAAB", "ABAB"}},
        {"empty texts", {"A-B-A", "A-C-A", "A--A", "AB-C", "ABDC", "-ABDC-", "--"}},
        {"growing and emptied", {"", "A", "AB", "ABA", "A", ""}},
        {"a whole new list", {"ABCDEFGH", "HGFEDCBA", "ABCDEFGH"}},
        // The change holds one occurrence, without neighbours; the pair is
        // further back.
        {"the only pair before the change", {"AQB-Q-C", "AQB-R-C", "AQB-Q-C", "A-B-Q-C", "AQB-Q-C"}},
        {"a text that leaves and comes back", {"ABCDE", "ABQDE", "ABCDE", "ABQDE", "QBCDE", "ABCDQ"}},
        // The kept keys are compared four at a time, then one by one.
        {"a run of one text after the change", {"QBBBB", "QRBBB", "QBBBB", "QBBRB", "QBBBBBBBBRBBBBB", "QBBBBBBRBBBBBBB"}},
        {"every occurrence in the change", {"ABCDEF", "ABQQEF", "ABQRQF", "AB-Q-F", "ABCDEF"}},
        {"a long change", {"ABABABABABABABABABABABABABABABABABABABABAB", "ACACACACACACACACACACACACACACACACACACACACAC",
                           "ACACACACACACACACACACQCACACACACACACACACACAC"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DeuxEtats etats;
        for (std::string const &liste : c.listes) {
            SCOPED_TRACE(liste);
            etats.Prends(Lettres(liste));
            ExpectMemesMaillons(etats.local, etats.complet);
        }
    }
}

// Random edits of lists made of a few texts, each repeated many times, with
// now and then something that makes the counts unsure (a record, a reading, an
// emptying): the local relink must give up there and take over again after.
TEST(EtatDocumentCorrection, RelinkingTheChangeAloneUnderRandomEdits)
{
    std::string const lettres = "ABCDEF-";
    std::mt19937 alea(20270102);
    auto const mot = [&](std::size_t n) {
        std::string m;
        for (std::size_t i = 0; i < n; ++i)
            m += lettres[alea() % lettres.size()];
        return m;
    };
    for (int essai = 0; essai < 30; ++essai) {
        SCOPED_TRACE(essai);
        DeuxEtats etats;
        std::string liste = mot(alea() % 30);
        etats.Prends(Lettres(liste));
        for (int prise = 0; prise < 60; ++prise) {
            std::size_t const debut = liste.empty() ? 0 : alea() % (liste.size() + 1);
            std::size_t const retires = std::min<std::size_t>(alea() % 4, liste.size() - debut);
            liste.replace(debut, retires, mot(alea() % 4));
            if (alea() % 20 == 0)
                liste = mot(alea() % 40);
            SCOPED_TRACE(liste);
            etats.Prends(Lettres(liste));
            ExpectMemesMaillons(etats.local, etats.complet);
            if (HasFailure())
                return;
            switch (alea() % 80) {
            case 0:
                if (!liste.empty() && liste[0] != '-')
                    for (EtatDocumentCorrection *etat : {&etats.local, &etats.complet})
                        etat->AjouteDetectionIgnoree(D(0, 5), Lettres(liste.substr(0, 1))[0]);
                break;
            case 1:
                for (EtatDocumentCorrection *etat : {&etats.local, &etats.complet})
                    etat->Vide();
                break;
            case 2:
                // Only a state worth saving is written and read back.
                for (EtatDocumentCorrection *etat : {&etats.local, &etats.complet}) {
                    etat->ForceLangue(eLangue::Anglais, std::nullopt, {});
                    nbk::TamponMemoire flux;
                    etat->EcrisEtatDocument(flux);
                    flux.PositionneAuDebut();
                    EtatDocumentCorrection lu;
                    ASSERT_TRUE(lu.LisEtatDocument(flux));
                    etat->Echange(lu);
                }
                break;
            default:
                break;
            }
        }
    }
}

// ---- Through sentences ----

TEST(EtatDocumentCorrection, SentencesAreFiledWithoutTheirTrailingBlanks)
{
    Liste liste{{u"Le chat dort.  \n", 0}};
    EtatDocumentCorrection etat;
    etat.MetsAJourPhrases(liste.phrases);
    EXPECT_EQ(EtatDocumentCorrection::TexteDe(*liste.phrases[0]), T(u"Le chat dort."));
    EXPECT_NE(etat.DonneMaillon(K(u"Le chat dort.")), nullptr);
    EXPECT_EQ(etat.DonneMaillon(K(u"Le chat dort.  \n")), nullptr);
}

// A text read in place gets the key its string gets, which stored states are
// filed under.
TEST(EtatDocumentCorrection, AKeyReadInPlaceIsTheStringsKey)
{
    std::u16string longue;
    for (int i = 0; longue.size() < 5000; ++i)
        longue += static_cast<char16_t>(0x20 + (i * 7919) % 0xFFDF);
    std::u16string const textes[] = {u"",
                                     u"a",
                                     u"Le chat dort.",
                                     u"L’élève a écrit « œuvre ».",
                                     u"\U0001F600 et \U00010348",
                                     std::u16string(1, char16_t(0xFFFF)) + u"\n\t",
                                     longue};
    for (std::u16string const &texte : textes) {
        SCOPED_TRACE(texte.size());
        EXPECT_EQ(EtatDocumentCorrection::CleDeVue(texte), EtatDocumentCorrection::Cle(nbk::ChaineN(texte)));
    }
    // Through sentences, as through texts: the same entries.
    Liste liste{{u"Le chat dort.  ", 0}, {u"Il dit oui.", 0}, {u" ", 0}, {u"Le chat dort.", 0}};
    EtatDocumentCorrection parPhrases;
    EtatDocumentCorrection parTextes;
    parPhrases.MetsAJourPhrases(liste.phrases);
    parTextes.MetsAJourTextes(Textes({u"Le chat dort.", u"Il dit oui.", u"", u"Le chat dort."}));
    ASSERT_EQ(parPhrases.DonneMaillons().size(), parTextes.DonneMaillons().size());
    for (auto const &[cle, maillon] : parTextes.DonneMaillons()) {
        MaillonPhrase const *autre = parPhrases.DonneMaillon(cle);
        ASSERT_NE(autre, nullptr);
        EXPECT_EQ(autre->clePrec, maillon.clePrec);
        EXPECT_EQ(autre->cleSuiv, maillon.cleSuiv);
        EXPECT_EQ(autre->nbReferences, maillon.nbReferences);
    }
}

// Records that move to edited sentences and entries that merge while the
// walk holds the entries it looked up.
TEST(EtatDocumentCorrection, RecordsMovingAndMergingDuringAWalkKeepTheLinks)
{
    {
        // The record of "1" moves to the second "2", whose text got its entry
        // from the first "2" just before: the two entries merge, and the walk
        // still holds the one of "1" it looked up, in the window.
        EtatDocumentCorrection etat;
        etat.MetsAJourTextes(Textes({u"Un 0.", u"Le chat dort 1.", u"Un 4."}));
        etat.AjouteDetectionIgnoree(D(3, 7), T(u"Le chat dort 1."));
        etat.MetsAJourTextes(
            Textes({u"Le chat dort 2.", u"Le chat dort 1.", u"Un 3.", u"Le chat dort 2.", u"Un 4."}));
        EXPECT_EQ(etat.NbDetectionsIgnorees(), 1);
        EXPECT_EQ(etat.DonneMaillon(K(u"Le chat dort 1.")), nullptr);
        ASSERT_NE(etat.DonneMaillon(K(u"Le chat dort 2.")), nullptr);
        EXPECT_TRUE(etat.EstDetectionIgnoree(D(3, 7), T(u"Le chat dort 2.")));
    }
    // Random lists over a few texts that all hold the ignored word, repeated
    // and edited. After each take: the count of ignored detections is the
    // records' sum, and two neighbours that each occur once in the list are
    // linked to each other.
    std::vector<nbk::ChaineN> reserve;
    for (int i = 0; i < 6; ++i) {
        std::u16string const n(1, char16_t(u'0' + i));
        reserve.push_back(T((u"Le chat dort " + n + u".").c_str()));
        reserve.push_back(T((u"Le chat dort " + n + u" bien.").c_str()));
        reserve.push_back(T((u"Un " + n + u".").c_str()));
    }
    std::mt19937 alea(20261231);
    for (int essai = 0; essai < 40; ++essai) {
        SCOPED_TRACE(essai);
        EtatDocumentCorrection etat;
        for (int prise = 0; prise < 12; ++prise) {
            SCOPED_TRACE(prise);
            std::vector<nbk::ChaineN> liste;
            std::size_t const n = 3 + alea() % 10;
            for (std::size_t i = 0; i < n; ++i)
                liste.push_back(reserve[alea() % reserve.size()]);
            etat.MetsAJourTextes(liste);
            if (alea() % 2 == 0) {
                nbk::ChaineN const &t = liste[alea() % liste.size()];
                if (t.Prete().starts_with(u"Le chat"))
                    etat.AjouteDetectionIgnoree(D(3, 7), t);
            }
            int32_t records = 0;
            for (auto const &[cle, maillon] : etat.DonneMaillons())
                if (maillon.etat)
                    records += int32_t(maillon.etat->detectionsIgnorees.size());
            EXPECT_EQ(etat.NbDetectionsIgnorees(), records);
            std::map<uint64_t, int> occurrences;
            for (nbk::ChaineN const &t : liste)
                ++occurrences[EtatDocumentCorrection::Cle(t)];
            for (std::size_t i = 0; i + 1 < liste.size(); ++i) {
                uint64_t const a = EtatDocumentCorrection::Cle(liste[i]);
                uint64_t const b = EtatDocumentCorrection::Cle(liste[i + 1]);
                MaillonPhrase const *ma = etat.DonneMaillon(a);
                MaillonPhrase const *mb = etat.DonneMaillon(b);
                if (occurrences[a] != 1 || occurrences[b] != 1 || ma == nullptr || mb == nullptr)
                    continue;
                EXPECT_EQ(ma->cleSuiv, b) << i;
                EXPECT_EQ(mb->clePrec, a) << i;
            }
        }
    }
}

} // namespace
