#include "libparlance/corrector/VigimelIncremental.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "libparlance/results/IterateursTexte.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"
#include "libparlance/types/ResultatsAnalyse.h"

namespace {

using correcteur::analyse::ResultatsAnalyseLibparlance;
using correcteur::analyse::Vigimel;
using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::DonneesPhrase;
using correcteur::incremental::IterateurPhrases;
using correcteur::incremental::TablePhrases;

// The four flags in their bit order: errors, attachment, the unused third,
// emotions.
Vigimel Drapeaux(unsigned bits)
{
    Vigimel v;
    v.erreurs = (bits & 1) != 0;
    v.pieceJointe = (bits & 2) != 0;
    v.troisieme = (bits & 4) != 0;
    v.emotions = (bits & 8) != 0;
    return v;
}

unsigned Bits(Vigimel const &v)
{
    return (v.erreurs ? 1u : 0u) | (v.pieceJointe ? 2u : 0u) | (v.troisieme ? 4u : 0u) | (v.emotions ? 8u : 0u);
}

constexpr unsigned E = 1, PJ = 2, B2 = 4, EMO = 8;

class PhraseNumerotee : public fixture::PhraseNeutre {
public:
    explicit PhraseNumerotee(uint32_t no)
    {
        rangOrig = no;
        rang = no;
        uuid.data[0] = static_cast<uint8_t>(no);
        uuid.data[15] = 0xA5;
    }
};

// A text of numbered sentences, each with its analysis record, and the check
// wired to it as the container's user wires it.
class TexteVigimel : public ConteneurTexte {
public:
    explicit TexteVigimel(std::size_t nbPhrases)
    {
        for (std::size_t i = 0; i < nbPhrases; ++i)
            phrases.push_back(std::make_unique<PhraseNumerotee>(static_cast<uint32_t>(i + 1)));
        vigimel.foncteurDonneResultats = [this](boost::uuids::uuid const &u) -> ResultatsAnalyseLibparlance const & {
            return enregistrements.at(u);
        };
        vigimel.callbackEvenement = [this](Vigimel v) { evenements.push_back(Bits(v)); };
    }

    TablePhrases const &DonneTablePhrases() const override { return table; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }

    // The sentence's record gets these flags; the sentence is in the text.
    void Insere(std::size_t i, unsigned bits)
    {
        Phrase const *p = phrases.at(i).get();
        enregistrements[p->DonneUUID()].vigimel = Drapeaux(bits);
        table[p] = DonneesPhrase{};
        vigimel.InserePhrase(DonneIterateurPhrases(p));
    }
    // Released while still in the text, as the container does, then removed.
    void Libere(std::size_t i)
    {
        Phrase const *p = phrases.at(i).get();
        table[p] = DonneesPhrase{};
        vigimel.LiberePhrase(DonneIterateurPhrases(p));
        table.erase(p);
    }

    std::vector<std::unique_ptr<PhraseNumerotee>> phrases;
    std::map<boost::uuids::uuid, ResultatsAnalyseLibparlance> enregistrements;
    TablePhrases table;
    VigimelIncremental vigimel;
    std::vector<unsigned> evenements;
};

struct Etape {
    enum Genre { Insere, Libere, Raz } genre;
    std::size_t phrase = 0;
    unsigned bits = 0;
};

struct CasEvenements {
    char const *nom;
    std::vector<Etape> etapes;
    std::vector<unsigned> evenements;
};

TEST(VigimelIncremental, EventsOnlyWhenTheSummaryChanges)
{
    using G = Etape::Genre;
    std::vector<CasEvenements> const cas{
        {"first attachment raises, the second does not",
         {{G::Insere, 0, PJ}, {G::Insere, 1, PJ}},
         {PJ}},
        {"one event for several findings appearing together", {{G::Insere, 0, E | PJ | EMO}}, {E | PJ | EMO}},
        {"a finding joining others raises the whole summary",
         {{G::Insere, 0, E}, {G::Insere, 1, EMO}, {G::Insere, 2, E | EMO}},
         {E, E | EMO}},
        {"the last sentence with emotions leaves while another has errors",
         {{G::Insere, 0, E}, {G::Insere, 1, EMO}, {G::Libere, 1}},
         {E, E | EMO, E}},
        {"removing one of two carriers raises nothing",
         {{G::Insere, 0, PJ}, {G::Insere, 1, PJ}, {G::Libere, 0}, {G::Libere, 1}},
         {PJ, 0}},
        {"the unused third flag is neither kept nor reported",
         {{G::Insere, 0, B2}, {G::Libere, 0}, {G::Insere, 1, B2 | E}},
         {E}},
        {"a record without findings raises nothing", {{G::Insere, 0, 0}, {G::Libere, 0}}, {}},
        {"a sentence inserted twice raises once",
         {{G::Insere, 0, EMO}, {G::Insere, 0, EMO}, {G::Libere, 0}},
         {EMO, 0}},
        {"releasing a sentence never inserted raises nothing",
         {{G::Insere, 0, E}, {G::Libere, 1}},
         {E}},
        {"a sentence carrying every finding leaves: one event, all clear",
         {{G::Insere, 0, E | PJ | EMO}, {G::Libere, 0}},
         {E | PJ | EMO, 0}},
        {"reset raises nothing, and the next finding raises again",
         {{G::Insere, 0, E}, {G::Raz}, {G::Insere, 1, E}, {G::Libere, 0}, {G::Libere, 1}},
         {E, E, 0}},
        {"a re-analysed sentence losing its finding",
         {{G::Insere, 0, PJ}, {G::Libere, 0}, {G::Insere, 0, 0}},
         {PJ, 0}},
    };
    for (CasEvenements const &c : cas) {
        TexteVigimel texte(3);
        for (Etape const &e : c.etapes) {
            switch (e.genre) {
            case Etape::Insere:
                texte.Insere(e.phrase, e.bits);
                break;
            case Etape::Libere:
                texte.Libere(e.phrase);
                break;
            case Etape::Raz:
                texte.vigimel.Raz();
                break;
            }
        }
        EXPECT_EQ(texte.evenements, c.evenements) << c.nom;
    }
}

TEST(VigimelIncremental, ReleaseDoesNotReadTheRecordAgain)
{
    // The record changed after the insertion (a new analysis not yet taken):
    // the sentence still leaves the sets it was put in.
    TexteVigimel texte(1);
    texte.Insere(0, E | EMO);
    texte.enregistrements.clear();
    texte.Libere(0);
    EXPECT_EQ(texte.evenements, (std::vector<unsigned>{E | EMO, 0}));
    EXPECT_EQ(Bits(texte.vigimel.DonneResume()), 0u);
}

TEST(VigimelIncremental, MissingFunctionsRaiseWhenNeeded)
{
    TexteVigimel texte(2);
    texte.vigimel.foncteurDonneResultats = nullptr;
    EXPECT_THROW(texte.Insere(0, E), std::bad_function_call);

    TexteVigimel sansReceveur(2);
    sansReceveur.vigimel.callbackEvenement = nullptr;
    EXPECT_THROW(sansReceveur.Insere(0, E), std::bad_function_call);
    // No event due: the missing receiver is not called.
    EXPECT_NO_THROW(sansReceveur.Insere(1, E));
    EXPECT_NO_THROW(sansReceveur.Libere(1));
    EXPECT_THROW(sansReceveur.Libere(0), std::bad_function_call);
    EXPECT_THROW(sansReceveur.vigimel.GenererEvenement(), std::bad_function_call);

    // A fresh check has nothing to report, and no function either.
    VigimelIncremental vide;
    EXPECT_EQ(Bits(vide.DonneResume()), 0u);
    EXPECT_THROW(vide.GenererEvenement(), std::bad_function_call);
}

TEST(VigimelIncremental, PublishingTheStateAndCopying)
{
    TexteVigimel texte(2);
    texte.vigimel.GenererEvenement();
    texte.Insere(0, PJ);
    texte.vigimel.GenererEvenement();
    EXPECT_EQ(texte.evenements, (std::vector<unsigned>{0, PJ, PJ}));

    // The copy keeps the sentences and the functions: releasing the sentence
    // from it empties its own summary only.
    VigimelIncremental copie = texte.vigimel;
    copie.LiberePhrase(texte.DonneIterateurPhrases(texte.phrases[0].get()));
    EXPECT_EQ(texte.evenements.back(), 0u);
    EXPECT_EQ(Bits(texte.vigimel.DonneResume()), PJ);
    VigimelIncremental deplace = std::move(copie);
    EXPECT_EQ(Bits(deplace.DonneResume()), 0u);
}

// Random inserts, re-analyses and releases: after every step the summary is the
// one computed over the sentences in the text, and the events are exactly its
// changes.
TEST(VigimelIncremental, RandomEditsKeepTheSummaryOfTheCurrentSentences)
{
    constexpr std::size_t kNbPhrases = 12;
    std::mt19937 alea(4242);
    TexteVigimel texte(kNbPhrases);
    std::map<std::size_t, unsigned> presentes;
    unsigned publie = 0;
    for (int pas = 0; pas < 600; ++pas) {
        std::size_t const i = alea() % kNbPhrases;
        unsigned const bits = alea() % 16;
        std::size_t const avant = texte.evenements.size();
        switch (alea() % 3) {
        case 0: // a sentence enters (or is analysed again)
            if (presentes.contains(i))
                texte.Libere(i);
            texte.Insere(i, bits);
            presentes[i] = bits;
            break;
        case 1: // its analysis changes in place
            if (!presentes.contains(i))
                continue;
            texte.Libere(i);
            texte.Insere(i, bits);
            presentes[i] = bits;
            break;
        default:
            if (presentes.contains(i))
                texte.Libere(i);
            presentes.erase(i);
            break;
        }
        unsigned attendu = 0;
        for (auto const &[phrase, b] : presentes)
            attendu |= b & (E | PJ | EMO);
        ASSERT_EQ(Bits(texte.vigimel.DonneResume()), attendu) << "step " << pas;
        // Each event differs from the state published before it, and the last
        // one published is the current summary.
        for (std::size_t k = avant; k < texte.evenements.size(); ++k) {
            ASSERT_NE(texte.evenements[k], publie) << "step " << pas;
            publie = texte.evenements[k];
        }
        ASSERT_EQ(publie, attendu) << "step " << pas;
    }
}

} // namespace
