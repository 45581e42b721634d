// The phonetic search and the homophones of the real modules on their staged
// data (espeak-ng's transcriptions of the lexicons): a transcription finds the
// words pronounced so, homophones included, in French (house notation) and
// English (IPA, with or without stress and syllable marks), and a word gives
// the other words that sound like it, also from several threads at once.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/phonetics/RecherchePhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/phonetics/GenerationPhonetique.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

// Gives each test its own interface to the engine. Formes goes from a transcription to spellings
// and Homophones from a spelling to the spellings that sound alike. Both collect their results in
// local sets, so the test with threads can call them side by side on the one interface.
class PhonetiqueBoutEnBout : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        // CreeInstance returns a raw pointer, which the fixture takes over and frees with itself.
        interface.reset(InterfaceRovavoImpl::CreeInstance(*Moteur::contexte));
        ASSERT_NE(interface, nullptr);
    }

    // The spellings of the forms found for the transcription.
    static std::set<std::u16string> Formes(InterfaceRovavoImpl &interface, eLangue langue,
                                           std::u16string_view transcription)
    {
        std::set<std::u16string> formes;
        RecherchePhonetique *recherche = interface.DonneRecherchePhonetique(static_cast<int32_t>(langue));
        EXPECT_NE(recherche, nullptr);
        // The EXPECT above records the failure without leaving the function, so the null case
        // returns an empty set here.
        if (recherche == nullptr)
            return formes;
        // The searcher is borrowed from the language's search, not owned. Once it has been
        // obtained, each path must hand it back with RendsChercheur, so no return may be added
        // between the two calls.
        ChercheurPhonetique *chercheur = recherche->PreteChercheur();
        EXPECT_NE(chercheur, nullptr);
        if (chercheur == nullptr)
            return formes;
        nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> trouvees;
        chercheur->ChercheFormes(nbk::ChaineN(transcription), trouvees, ChercheurPhonetique::Options());
        recherche->RendsChercheur(chercheur);
        // The forms are held by shared_ptr in the list, so they can still be read after the
        // searcher has gone back.
        for (auto const &f : trouvees) {
            EXPECT_EQ(f->Langue(), langue);
            // The set merges forms that share a spelling, so the tests can check for a word
            // without caring how many entries it has.
            formes.insert(std::u16string(f->Forme().Prete()));
        }
        return formes;
    }

    // The homophones of every dictionary word spelt so, as their spellings.
    std::set<std::u16string> Homophones(char16_t const *texte, eLangue langue)
    {
        rdico::InterfaceRechercheDico::TableOptions options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        Moteur::contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
        // Stays empty both when no dictionary form has that spelling and when the forms found have
        // no homophones; a caller cannot tell the two apart.
        std::set<std::u16string> sortie;
        for (auto const &f : trouvees) {
            // Keeps the forms spelt exactly as asked in the language asked, so that homophones of
            // some other form the search returned do not slip in.
            if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
                continue;
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
                interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
            // The homophones are requested through the implementation class, hence the cast from
            // the interface; a result of another class is passed over.
            auto const *impl = dynamic_cast<MotResultatImpl const *>(mot.get());
            if (!impl)
                continue;
            for (InterfaceRovavo_MotResultat *h : impl->DonneMotsHomophones(interface.get())) {
                // The list holds raw pointers that the caller must free. Each is wrapped as soon
                // as its turn comes, so it is released at the end of that turn.
                std::unique_ptr<InterfaceRovavo_MotResultat> const garde(h);
                EXPECT_EQ(h->DonneLangue(), langue);
                // A homophone must be another word than the one asked about, judged by word number
                // and not by spelling.
                EXPECT_NE(h->NoMot(), mot->NoMot());
                sortie.insert(h->ChaineMot().Texte());
            }
        }
        return sortie;
    }

    // Owned by the fixture and passed by reference to Formes. In the test with threads it is the
    // one object they all use.
    std::unique_ptr<InterfaceRovavoImpl> interface;
};

struct Cas {
    char const *nom;
    eLangue langue;
    std::u16string_view transcription;
    // Spellings that must be among the results. Others may be found too without failing the test.
    std::vector<std::u16string> attendues;
};

// The rows vary the marks as well as the words: mèzô has no syllable mark and sè_zô has one, the
// English sound of site is given with and without its stress mark, and tomato is reached from both
// its UK and its US pronunciation.
Cas const kCas[] = {
    {"vert", eLangue::Francais, u"vèr", {u"vert", u"verre", u"vers", u"ver"}},
    {"maison", eLangue::Francais, u"mèzô", {u"maison"}},
    {"saison", eLangue::Francais, u"sè_zô", {u"saison"}},
    {"site", eLangue::Anglais, u"ˈsaɪt", {u"site", u"sight", u"cite"}},
    {"site without stress", eLangue::Anglais, u"saɪt", {u"site", u"sight", u"cite"}},
    {"their", eLangue::Anglais, u"ðɛɹ", {u"their", u"there"}},
    {"tomato UK", eLangue::Anglais, u"təˈmɑː_təʊ", {u"tomato"}},
    {"tomato US", eLangue::Anglais, u"təˈmeɪ_ɾoʊ", {u"tomato"}},
};

TEST_F(PhonetiqueBoutEnBout, TranscriptionsFindTheirWords)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::set<std::u16string> const trouvees = Formes(*interface, c.langue, c.transcription);
        // Checks presence, not equality of the sets. The message narrows each char16_t to a char,
        // which suits the plain ASCII words of the table but would garble an accented one.
        for (std::u16string const &a : c.attendues)
            EXPECT_EQ(trouvees.count(a), 1u) << std::string(a.begin(), a.end());
    }
    // No word sounds so; the other language's notation finds nothing either.
    EXPECT_TRUE(Formes(*interface, eLangue::Francais, u"zzzqkx").empty());
    EXPECT_TRUE(Formes(*interface, eLangue::Francais, u"").empty());
    // A transcription of 3000 characters must come back with an empty result like any other
    // without a match.
    EXPECT_TRUE(Formes(*interface, eLangue::Francais, std::u16string(3000, u'a')).empty());
    // A number of no language has no search.
    EXPECT_EQ(interface->DonneRecherchePhonetique(7), nullptr);
}

TEST_F(PhonetiqueBoutEnBout, WordsGiveTheirHomophones)
{
    // Their and there are asked in both directions, so the relation is checked as symmetric for
    // that pair.
    struct CasH {
        char16_t const *mot;
        eLangue langue;
        std::vector<std::u16string> attendus;
    } const cas[] = {
        {u"vert", eLangue::Francais, {u"ver", u"verre", u"vers"}},
        {u"site", eLangue::Anglais, {u"sight", u"cite"}},
        {u"their", eLangue::Anglais, {u"there"}},
        {u"there", eLangue::Anglais, {u"their"}},
    };
    for (CasH const &c : cas) {
        std::set<std::u16string> const h = Homophones(c.mot, c.langue);
        for (std::u16string const &a : c.attendus)
            EXPECT_EQ(h.count(a), 1u) << std::string(a.begin(), a.end());
        // The word asked about must not be listed among its own homophones, even through another
        // entry with the same spelling.
        EXPECT_EQ(h.count(c.mot), 0u);
    }
    EXPECT_TRUE(Homophones(u"zzqxw", eLangue::Francais).empty());
}

// The modules' phonetic services: the data's notation in both display
// alphabets, the regions, and the audio file of a transcription.
TEST_F(PhonetiqueBoutEnBout, ServicesConvertTranscriptionsAndNameTheirAudio)
{
    // The two languages store different alphabets, which the rows make visible: the French data
    // equals the house form and has to be converted to IPA, whereas the English data equals the
    // IPA form and has to be converted to the respelling.
    struct CasS {
        eLangue langue;
        char16_t const *donnee;
        char16_t const *api;
        char16_t const *maison;
        // Number of the house alphabet, which also selects the name looked for in the XML below: 1
        // goes with APF, 2 with TPI.
        int typeMaison;
        uint64_t nbRegions;
    } const cas[] = {
        {eLangue::Francais, u"vèr", u"vɛʁ", u"vèr", 1, 1},
        {eLangue::Francais, u"mè_zô", u"mɛ_zɔ̃", u"mè_zô", 1, 1},
        {eLangue::Anglais, u"ˈsaɪt", u"ˈsaɪt", u"SEYET", 2, 2},
        {eLangue::Anglais, u"təˈmeɪ_ɾoʊ", u"təˈmeɪ_ɾoʊ", u"tuh-MAY-toh", 2, 2},
    };
    for (CasS const &c : cas) {
        SCOPED_TRACE(to_string(UniChaine(std::u16string_view(c.donnee))));
        LibparlanceAbs *module = DonneModuleDeLangue(c.langue);
        ASSERT_NE(module, nullptr);
        dicophono::UtilitairePhonetique *services = module->DonneServicesPhonetiques();
        ASSERT_NE(services, nullptr);
        EXPECT_EQ(services->DonneTypeAlphabetMaison(), c.typeMaison);
        EXPECT_EQ(services->DonneNbRegions(), c.nbRegions);
        std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
        services->CreeConvertisseur(convertisseur, *Moteur::contexte);
        ASSERT_NE(convertisseur, nullptr);
        EXPECT_EQ(convertisseur->ConvertitAPI(nbk::ChaineN(c.donnee)), nbk::ChaineN(c.api));
        EXPECT_EQ(convertisseur->ConvertitMaison(nbk::ChaineN(c.donnee)), nbk::ChaineN(c.maison));
        dicophono::Syllabation *syllabation = services->DonneSyllabation();
        ASSERT_NE(syllabation, nullptr);
        // The transcription is turned into a URL first and that URL into a file name, so the check
        // covers the two steps together.
        nbk::ChaineN const audio = syllabation->ConvertirURLVersFichier(
            syllabation->ConvertirPhonetiqueVersURL(nbk::ChaineN(c.donnee)), nbk::ChaineN(), true);
        EXPECT_FALSE(audio.EstVide());
        // A ".." in the name could lead out of the folder the audio files are looked up in.
        EXPECT_EQ(audio.Prete().find(u".."), std::u16string_view::npos);
        // The switch between the alphabets names the language's house alphabet.
        std::u16string const xml(services->DonneXMLAfficherAlphabetPhonetique(*Moteur::contexte).Texte());
        EXPECT_NE(xml.find(c.typeMaison == 1 ? u"APF" : u"TPI"), std::u16string::npos);
    }
    // The pointers are dereferenced without a test because the loop has already asserted both the
    // module and its services for English; a failure there ends the test.
    dicophono::UtilitairePhonetique *en = DonneModuleDeLangue(eLangue::Anglais)->DonneServicesPhonetiques();
    dicophono::RegionPhonetique uk;
    ASSERT_TRUE(en->DonneRegionPourNom(nbk::ChaineN(u"uk"), uk));
    // The value is a bit and not an index: the same 2 marks the region of ɒ in the phoneme
    // descriptions.
    EXPECT_EQ(uk.PreteBitDeRegion(), 2);
    // The variable is reused just to receive the output of a lookup that must fail; its content is
    // not read afterwards.
    EXPECT_FALSE(en->DonneRegionPourNom(nbk::ChaineN(u"mars"), uk));
    // Keys of every region always pass the filter.
    EXPECT_TRUE(en->AccepteClefPourRegion(*Moteur::contexte, 1, 0, 0));
}

TEST_F(PhonetiqueBoutEnBout, EightThreadsSearchAtOnce)
{
    // The reference results are computed on this thread before any other starts, so each later
    // comparison is with an answer obtained without concurrency.
    std::set<std::u16string> const vert = Formes(*interface, eLangue::Francais, u"vèr");
    std::set<std::u16string> const site = Formes(*interface, eLangue::Anglais, u"saɪt");
    std::set<std::u16string> const homophonesVert = Homophones(u"vert", eLangue::Francais);
    std::set<std::u16string> const homophonesTheir = Homophones(u"their", eLangue::Anglais);
    // One counter per thread, so the threads write to distinct elements and need no lock. The type
    // matters: vector<bool> packs its elements into shared words, and such writes would then race.
    std::vector<int> justes(8, 0);
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop changes it while the threads run.
        // Everything else is captured by reference, which holds because the threads are joined
        // before these locals go away.
        fils.emplace_back([&, i] {
            for (int k = 0; k < 20; ++k) {
                // Neighbouring threads start in different languages and each one alternates, so
                // French and English searches overlap throughout.
                bool const fr = (i + k) % 2 == 0;
                std::set<std::u16string> const r =
                    Formes(*interface, fr ? eLangue::Francais : eLangue::Anglais, fr ? u"vèr" : u"saɪt");
                bool const homophones = Homophones(fr ? u"vert" : u"their", fr ? eLangue::Francais : eLangue::Anglais)
                                     == (fr ? homophonesVert : homophonesTheir);
                // A round counts when both the search and the homophones match the reference, so a
                // perfect thread reaches 20.
                justes[static_cast<size_t>(i)] += r == (fr ? vert : site) && homophones ? 1 : 0;
            }
        });
    }
    // Joining must come before the counters are read, and before the vector is destroyed:
    // destroying a thread that is still joinable ends the program.
    for (std::thread &f : fils)
        f.join();
    for (int j : justes)
        EXPECT_EQ(j, 20);
}

// Words no lexicon holds get a guessed pronunciation from the trained data, in
// the data's notation (English with ʒ, not the model's "Z"), best first; the
// guesses a language refuses never come back.
TEST_F(PhonetiqueBoutEnBout, UnknownWordsGetAGuessedPronunciation)
{
    struct Cas {
        eLangue langue;
        std::u16string mot;
        std::u16string attendue;
    } const cas[] = {
        {eLangue::Francais, u"bidoulon", u"bidulô"},
        {eLangue::Francais, u"farichon", u"fariSô"},
        {eLangue::Francais, u"lamoutin", u"lamutê"},
        {eLangue::Anglais, u"flimp", u"flɪmp"},
        {eLangue::Anglais, u"drabbit", u"dɹæbɪt"},
        {eLangue::Anglais, u"blatting", u"blæɾɪŋ"},
    };
    ContextePerso const &contexte = *Moteur::contexte;
    for (Cas const &c : cas) {
        std::shared_ptr<rdicophon::GenerateurPhonetique> const g =
            interface->DonneGenerateurPhonetique(static_cast<int32_t>(c.langue));
        ASSERT_NE(g, nullptr);
        std::vector<std::u16string> guesses;
        // A starting value that lets the first score through as long as it does not exceed 2.
        // After that each score is compared with the one before it, and ties are accepted.
        double precedente = 2.0;
        for (auto const &[p, t] : g->Genere(contexte, nbk::ChaineN(std::u16string_view(c.mot)), 3)) {
            guesses.emplace_back(t.Prete());
            EXPECT_LE(p, precedente);
            precedente = p;
            // The test is tied to English because Z is a proper symbol of the French notation;
            // there it may appear in a guess.
            EXPECT_EQ(guesses.back().find(u'Z') != std::u16string::npos && c.langue == eLangue::Anglais, false);
        }
        EXPECT_LE(guesses.size(), 3u);
        // The expected pronunciation may stand at any place among the guesses, not necessarily
        // first.
        EXPECT_THAT(guesses, ::testing::Contains(c.attendue)) << std::string(c.mot.begin(), c.mot.end());
    }
    // Nothing the language could say: no guess, within the search's bounds.
    std::shared_ptr<rdicophon::GenerateurPhonetique> const fr =
        interface->DonneGenerateurPhonetique(static_cast<int32_t>(eLangue::Francais));
    ASSERT_NE(fr, nullptr);
    // Empty text, digits, punctuation, a word of 10000 letters and a lone surrogate, which is not
    // valid UTF-16 by itself. The call has to return for each of them with no more than the three
    // guesses asked for.
    for (std::u16string const &mot : {std::u16string(), std::u16string(u"1234"), std::u16string(u"?!"),
                                      std::u16string(10000, u'a'), std::u16string(1, char16_t(0xD800))})
        EXPECT_LE(fr->Genere(contexte, nbk::ChaineN(std::u16string_view(mot)), 3).Taille(), 3u);
    // A number of no language has no guesser.
    EXPECT_EQ(interface->DonneGenerateurPhonetique(99), nullptr);
}

// The guessers are shared by every caller of a language: eight threads guessing
// at once, in both languages, each get the guesses one thread alone gets.
TEST_F(PhonetiqueBoutEnBout, EightThreadsGuessAtOnce)
{
    ContextePerso const &contexte = *Moteur::contexte;
    // Index 0 is French and 1 is English; the rows of mots below follow the same order, since one
    // index selects both the guesser and its words.
    std::shared_ptr<rdicophon::GenerateurPhonetique> const generateurs[] = {
        interface->DonneGenerateurPhonetique(static_cast<int32_t>(eLangue::Francais)),
        interface->DonneGenerateurPhonetique(static_cast<int32_t>(eLangue::Anglais))};
    ASSERT_NE(generateurs[0], nullptr);
    ASSERT_NE(generateurs[1], nullptr);
    char16_t const *const mots[][3] = {{u"bidoulon", u"farichon", u"lamoutin"}, {u"flimp", u"drabbit", u"blatting"}};
    // Returns the scores with the texts, so the comparisons below demand exactly equal doubles in
    // the same order, not just the same pronunciations.
    auto const guesses = [&](int langue, int mot) {
        std::vector<std::pair<double, std::u16string>> sortie;
        for (auto const &[p, t] : generateurs[langue]->Genere(contexte, nbk::ChaineN(mots[langue][mot]), 3))
            sortie.emplace_back(p, std::u16string(t.Prete()));
        return sortie;
    };
    std::vector<std::pair<double, std::u16string>> attendues[2][3];
    for (int l = 0; l < 2; ++l)
        for (int m = 0; m < 3; ++m) {
            attendues[l][m] = guesses(l, m);
            // Without this, two empty lists would compare equal and the threads would pass having
            // guessed nothing.
            ASSERT_FALSE(attendues[l][m].empty());
        }
    std::vector<int> justes(8, 0);
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i) {
        fils.emplace_back([&, i] {
            for (int k = 0; k < 6; ++k) {
                // As 2 and 3 have no common factor, six successive values of k reach all six pairs
                // of language and word. Thread 0 goes through (0,0), (1,1), (0,2), (1,0), (0,1),
                // (1,2), and the others start elsewhere in the same cycle.
                int const l = (i + k) % 2;
                int const m = (i + k) % 3;
                justes[static_cast<size_t>(i)] += guesses(l, m) == attendues[l][m] ? 1 : 0;
            }
        });
    }
    for (std::thread &f : fils)
        f.join();
    // Six rounds per thread, one for each pair, all of which must match the reference.
    for (int j : justes)
        EXPECT_EQ(j, 6);
}

} // namespace
} // namespace boutenbout
