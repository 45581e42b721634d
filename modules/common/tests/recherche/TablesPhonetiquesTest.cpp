// The syllable and rhyme tables of the advanced-search index: the writer over a
// small lexicon and hand-made transcriptions, its refusals, the reader on cut
// and damaged bytes, and the criteria "NombreDeSyllabes" and "Rime" with the
// phonetic values their results carry.

#include "modules/common/recherche/TablesPhonetiques.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace {

using recherche::IndexRechercheLexique;
using recherche::RechercheDicoLexique;
using Octets = std::vector<unsigned char>;
using V = ValeurRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using Groupe = CritereGroupeRechercheAvancee;
using ClassesRimes = modules::LanguePhonetique::ClassesRimes;

// The reference and its address stay good for the whole run, because the table is a function-local
// static built on the first call. `Sources` and `MetsPhonetique` both store or hand over
// `&Francais()`, so returning a temporary here would leave them with a dangling pointer.
ClassesRimes const &Francais()
{
    static ClassesRimes const c = [] {
        ClassesRimes c;
        // Case counts: `S` is a consonant distinct from `s`, and `U` a vowel distinct from `u`.
        // The letters used by the transcriptions in `Sources` must each belong to one of the two
        // strings, since the cut of a rhyme depends on which letters are vowels.
        c.voyelles = u"IUaeiouyÈÉàâèéêëòôöû";
        c.consonnes = u"GNSZbdfghjklmnprstvwxzÿ";
        return c;
    }();
    return c;
}

// A lexicon built in memory from TSV text. `lexique` is made from a raw pointer to `*flux`, so the
// stream has to live as long as the lexicon is read; declaring `flux` before `lexique` makes the
// member pointer go first on destruction. A copy of `lexique` kept elsewhere must not outlive this
// object.
struct PetitLexique {
    nbk::TamponMemoire octets;
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::shared_ptr<lexique::Lexique> lexique;

    explicit PetitLexique(char const *tsv)
    {
        lexique::EcrivainLexique ecrivain("fr");
        for (auto &e : lexique::LisTexteFormes(tsv, "essai.tsv"))
            ecrivain.Ajoute(std::move(e));
        octets = ecrivain.Construis();
        flux = std::make_unique<nbk::TamponMemoire>(octets);
        // The stream is put back at its start before the lexicon is opened on it, so that reading
        // begins at the first byte.
        flux->PositionneAuDebut();
        lexique = std::make_shared<lexique::Lexique>(flux.get());
    }
};

// The rows are chosen for the expected sets below. "maison" and "maisons" share a lemma, "raison"
// is spelt alike under two lemmas, "chat" is the one word of one syllable, "floraison" the one of
// three, and "tomate" has a rhyme that no other row shares.
constexpr char kLexique[] = "maison\tmaison\tnom\tf sg\t*\n"
                            "maisons\tmaison\tnom\tf pl\t*\n"
                            "saison\tsaison\tnom\tf sg\t*\n"
                            "floraison\tfloraison\tnom\tf sg\t*\n"
                            "raison\traison\tnom\tf sg\t*\n"
                            "raison\traisonner\tverbe\timpe 2 sg\t*\n"
                            "chat\tchat\tnom\tm sg\t*\n"
                            "tomate\ttomate\tnom\tf sg\t*\n";

// The entry of a form's first reading and its form index.
std::pair<uint32_t, uint32_t> Lecture(lexique::Lexique const &lexique, char16_t const *forme, int rang = 0)
{
    // `rang` picks among the readings of one spelling: for "raison", 0 and 1 give the two entries,
    // noun and verb. A rank past the end records a failure, then `at` throws, so no pair is
    // returned.
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(forme), lectures);
    EXPECT_GT(lectures.size(), std::size_t(rang));
    uint32_t const noMot = lectures.at(std::size_t(rang)).noEntree;
    std::vector<uint32_t> nos;
    lexique.NosFormesEntree(noMot, nos);
    // The form index is the position of the reading's form number within its entry's own list, not
    // a number in the whole lexicon. Were the form missing from that list, the result would equal
    // the list's size, one past the last valid index.
    auto const i = std::find(nos.begin(), nos.end(), lectures.at(std::size_t(rang)).noForme) - nos.begin();
    return {noMot, uint32_t(i)};
}

// Transcriptions are keyed by (entry, form index), the pair `Lecture` returns. `classes` points to
// the shared static table, so the returned structure can be copied or moved freely without losing
// it.
recherche::SourcesPhonetiquesIndex Sources(lexique::Lexique const &lexique)
{
    recherche::SourcesPhonetiquesIndex s;
    s.classes = &Francais();
    s.syllabation = dicophono::SyllabationFR::Commun();
    auto const ajoute = [&](char16_t const *forme, char16_t const *transcription, int rang = 0) {
        auto const [noMot, indice] = Lecture(lexique, forme, rang);
        s.transcriptions.push_back({noMot, indice, transcription});
    };
    ajoute(u"maison", u"mèzô");
    ajoute(u"maisons", u"mèzô");
    ajoute(u"saison", u"sèzô");
    ajoute(u"floraison", u"flòrèzô");
    ajoute(u"raison", u"rèzô");
    // The second reading needs its own line, since a transcription belongs to an entry and not to
    // a spelling. Without it the verb would have no rhyme in the tables and the expected pair
    // ("raison", "raisonner") would not be found.
    ajoute(u"raison", u"rèzô", 1);
    ajoute(u"chat", u"Sa");
    ajoute(u"tomate", u"tòmat");
    return s;
}

// Writes the index to a local buffer and returns a copy of its bytes, as the buffer dies with the
// call. An exception from the writer passes straight through, which the test of refused sources
// relies on.
Octets Index(lexique::Lexique const &lexique, recherche::SourcesPhonetiquesIndex const &sources)
{
    nbk::TamponMemoire sortie;
    recherche::EcrisIndexRecherche(lexique, sortie, recherche::index_recherche::kBitsCle, nullptr, &sources);
    auto const *p = reinterpret_cast<unsigned char const *>(sortie.PreteDonneesBrutes());
    return Octets(p, p + sortie.Taille());
}

std::shared_ptr<Simple> Critere(UniChaine const &ident, V attendu, UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<Simple>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    // An empty operator leaves the parameter unset instead of storing an empty string; the rhyme
    // criteria are built this way.
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, V(operateur));
    c->MetsEstActif(true);
    return c;
}

// `noMot` 0 stands for "no entry named": the value then holds the spelling alone. That leaves no
// entry out of reach, since the writer refuses entry 0. Any other number travels in the value with
// the spelling and tells homographs apart.
std::shared_ptr<Simple> RimeAvec(char16_t const *mot, unsigned noMot = 0)
{
    if (noMot == 0)
        return Critere(kCritereRime, V(UniChaine(mot)));
    return Critere(kCritereRime, V(UniChaine(mot), UniChaine(), 0, {}, eLangue::Francais, noMot));
}

std::shared_ptr<Groupe> Et(std::initializer_list<std::shared_ptr<CritereRechercheAvancee>> enfants)
{
    auto g = std::make_shared<Groupe>(Groupe::eTypeOperateurLogique::kEt);
    for (auto const &c : enfants)
        g->AjouteCritere(c);
    return g;
}

using Trouve = std::pair<std::u16string, std::u16string>; // (form, lemma)

// Runs the query and returns the distinct (form, lemma) pairs. `formes` receives raw pointers into
// the result list, so a caller who asks for them must also pass `garde` and keep it unchanged
// while using them; with the local list they would dangle on return. Pointers are appended, so a
// reused vector has to be cleared first.
std::set<Trouve> Cherche(RechercheDicoLexique &dico, std::shared_ptr<CritereRechercheAvancee const> const &requete,
                         std::vector<recherche::FormeDicoLexique const *> *formes = nullptr,
                         rdico::ListeInfoFormes *garde = nullptr)
{
    rdico::ListeInfoFormes locale;
    rdico::ListeInfoFormes &r = garde != nullptr ? *garde : locale;
    dico.DonneMotsAvecRechercheAvancee(requete, {}, r, nullptr);
    std::set<Trouve> t;
    // Results of another dynamic type are skipped silently. The set merges equal pairs, while
    // `formes` keeps one pointer per result.
    for (uint64_t i = 0; i < r.Taille(); ++i)
        if (auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(r[i].get())) {
            t.emplace(std::u16string(f->DonneChaine().Prete()), std::u16string(f->Lemme().Prete()));
            if (formes != nullptr)
                formes->push_back(f);
        }
    return t;
}

// The pronunciations a module would give: the sources' transcriptions, read
// from them as the module reads its pronunciation data.
recherche::PrononciationsDeForme Prononciations(recherche::SourcesPhonetiquesIndex const &sources)
{
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::u16string>> parForme;
    // Several transcriptions of the same form add up under one key, in the order of the sources.
    for (auto const &t : sources.transcriptions)
        parForme[{t.noMot, t.indiceForme}].push_back(t.transcription);
    // The map is captured by value, so the function stays usable after the sources are gone;
    // `MetsPhonetique` builds it from a temporary. A form without a transcription yields an empty
    // list, not an error.
    return [parForme](ContextePerso const &, uint32_t noMot, uint32_t indice) {
        auto const i = parForme.find({noMot, indice});
        return i == parForme.end() ? std::vector<std::u16string>() : i->second;
    };
}

void MetsPhonetique(RechercheDicoLexique &dico, lexique::Lexique const &lexique)
{
    dico.MetsClassesRimes(&Francais());
    dico.MetsPrononciations(Prononciations(Sources(lexique)));
}

// The order of the members matters: the index bytes are computed from `lexique`, and `dico` is
// built on it. Destruction runs the other way, so the bytes and the lexicon outlast the dictionary
// whose index was opened on them.
struct DicoPhonetique {
    PetitLexique lexique{kLexique};
    Octets octets = Index(*lexique.lexique, Sources(*lexique.lexique));
    RechercheDicoLexique dico{lexique.lexique, eLangue::Francais, nullptr, nullptr};
    DicoPhonetique()
    {
        dico.MetsIndex(std::make_unique<IndexRechercheLexique>(octets.data(), octets.size(), *lexique.lexique));
        MetsPhonetique(dico, *lexique.lexique);
    }
};

// The rhyme runs from the last vowel to the end: "tòmat" gives "at", and "mèzô", ending on its
// vowel, gives "ô" alone. With no vowel, as in "pst", or no text, the rhyme is empty.
TEST(TablesPhonetiques, LaRimeEstLaCoupeDeLaListeDesRimes)
{
    struct Cas {
        char16_t const *transcription;
        char16_t const *rime;
    } const kCas[] = {
        {u"mèzô", u"ô"}, {u"tòmat", u"at"}, {u"flòrèzô", u"ô"}, {u"pst", u""}, {u"", u""},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(recherche::RimeDeTranscription(c.transcription, Francais()), std::u16string(c.rime))
            << QString::fromStdU16String(c.transcription).toStdString();
}

TEST(TablesPhonetiques, SyllabesEtRimesSurUnPetitLexique)
{
    DicoPhonetique d;
    uint32_t const noMaison = Lecture(*d.lexique.lexique, u"maison").first;
    // Both comparisons are strict: "more than 2" leaves out the two-syllable words and keeps
    // "floraison" (flò-rè-zô, 3). "maisons" also rhymes in "ô" but is absent from the "maison"
    // cases, being a form of the same entry. A word unknown to the lexicon or an empty value finds
    // nothing, rather than everything.
    struct Cas {
        char const *nom;
        std::shared_ptr<CritereRechercheAvancee> requete;
        std::set<Trouve> attendus;
    } const kCas[] = {
        {"une syllabe", Critere(kCritereNombreDeSyllabes, V(1), kOperateurEstEgalA), {{u"chat", u"chat"}}},
        {"plus de deux", Critere(kCritereNombreDeSyllabes, V(2), kOperateurEstSuperieur),
         {{u"floraison", u"floraison"}}},
        {"moins de deux", Critere(kCritereNombreDeSyllabes, V(2), kOperateurEstInferieur), {{u"chat", u"chat"}}},
        // Every word whose rhyme is the word's, but its own forms; the verb
        // spelt "raison" is another word.
        {"rime", RimeAvec(u"maison"),
         {{u"saison", u"saison"}, {u"floraison", u"floraison"}, {u"raison", u"raison"}, {u"raison", u"raisonner"}}},
        {"rime d'un mot nommé", RimeAvec(u"maison", noMaison),
         {{u"saison", u"saison"}, {u"floraison", u"floraison"}, {u"raison", u"raison"}, {u"raison", u"raisonner"}}},
        {"rime et syllabes",
         Et({RimeAvec(u"maison"), Critere(kCritereNombreDeSyllabes, V(3), kOperateurEstEgalA)}),
         {{u"floraison", u"floraison"}}},
        {"rime sans autre mot", RimeAvec(u"tomate"), {}},
        {"mot inconnu", RimeAvec(u"bateau"), {}},
        {"sans valeur", RimeAvec(u""), {}},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(Cherche(d.dico, c.requete), c.attendus) << c.nom;
    // A word value names one entry of its form: the other entry spelt the
    // same rhymes with it.
    std::vector<lexique::Lexique::Lecture> raisons;
    d.lexique.lexique->Lectures(nbk::ChaineN(u"raison"), raisons);
    // Stops the test here unless there are exactly two readings, as `raisons[1]` is read below.
    // Which of the two comes first doesn't matter: the checks compare with the lemma of each
    // reading.
    ASSERT_EQ(raisons.size(), 2u);
    std::set<Trouve> const trouves = Cherche(d.dico, RimeAvec(u"raison", raisons[0].noEntree));
    EXPECT_EQ(trouves.count({u"raison", raisons[0].lemme}), 0u);
    EXPECT_EQ(trouves.count({u"raison", raisons[1].lemme}), 1u);
    // The plural is found this time, because the word to rhyme with is no longer of its entry.
    EXPECT_EQ(trouves.count({u"maisons", u"maison"}), 1u);
}

TEST(TablesPhonetiques, LesResultatsPortentLesTextesQuiLesOntChoisis)
{
    DicoPhonetique d;
    std::vector<recherche::FormeDicoLexique const *> formes;
    // Owns the results that `formes` points to, hence its life across the loops below.
    rdico::ListeInfoFormes garde;
    // Of the four rhymes of "maison", "floraison" falls out with its 3 syllables, which leaves
    // three results, two of them spelt "raison".
    auto const requete = Et({RimeAvec(u"maison"), Critere(kCritereNombreDeSyllabes, V(2), kOperateurEstEgalA)});
    EXPECT_EQ(Cherche(d.dico, requete, &formes, &garde),
              (std::set<Trouve>{{u"saison", u"saison"}, {u"raison", u"raison"}, {u"raison", u"raisonner"}}));
    ::testing::NiceMock<fixture::ContextePersoFake> const contexte;
    for (auto const *f : formes) {
        std::vector<std::tuple<std::u16string, std::u16string>> valeurs;
        for (auto const &[critere, valeur] : f->ValeursPhonetiques(contexte))
            valeurs.emplace_back(std::u16string(critere.Prete()), std::u16string(valeur.ValeurChaine()));
        // Two answers are enough: the results are "saison" or one of the two "raison", and both of
        // those have the same transcription. The values are compared as a vector, so their order
        // is checked too.
        std::u16string const t = f->DonneChaine().Prete() == u"saison" ? u"sèzô" : u"rèzô";
        // Its transcription under both criteria, then the word to rhyme with.
        EXPECT_EQ(valeurs, (std::vector<std::tuple<std::u16string, std::u16string>>{
                               {u"Rime", t}, {u"NombreDeSyllabes", t}, {u"RimeAvec", u"mèzô"}}));
    }
    // Without a rhyme or syllable criterion the results carry nothing.
    formes.clear();
    // `formes` is cleared along with the list, otherwise pointers to the previous results would
    // stay in front of the new ones.
    garde.Vide();
    Cherche(d.dico, Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)), &formes, &garde);
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(formes.empty());
    for (auto const *f : formes)
        EXPECT_EQ(f->ValeursPhonetiques(contexte).Taille(), 0u);
    // Without the module's pronunciations they carry no text either.
    RechercheDicoLexique sans{d.lexique.lexique, eLangue::Francais, nullptr, nullptr};
    // The same index bytes serve a second dictionary that gets neither rhyme classes nor
    // pronunciations. It still finds the three words, so matching rests on the index, and the
    // pronunciations serve only for the texts shown with the results.
    sans.MetsIndex(std::make_unique<IndexRechercheLexique>(d.octets.data(), d.octets.size(), *d.lexique.lexique));
    formes.clear();
    garde.Vide();
    EXPECT_EQ(Cherche(sans, requete, &formes, &garde).size(), 3u);
    for (auto const *f : formes)
        EXPECT_EQ(f->ValeursPhonetiques(contexte).Taille(), 0u);
}

// Each case adds one bad line to sources that are otherwise accepted, so the refusal can be due to
// that line alone. `attendu` is a fragment the message must contain, which tells the refusals
// apart: "chat" has a single form, so index 7 must be named in the error.
TEST(TablesPhonetiques, SourcesIncoherentesRefusees)
{
    PetitLexique const p(kLexique);
    struct Cas {
        char const *nom;
        recherche::TranscriptionIndex ligne;
        char const *attendu;
    } const kCas[] = {
        {"entrée hors du lexique", {999, 0, u"mèzô"}, "entry 999"},
        {"entrée nulle", {0, 0, u"mèzô"}, "entry 0"},
        {"indice de forme absent", {Lecture(*p.lexique, u"chat").first, 7, u"Sa"}, "form index 7"},
        {"transcription vide", {Lecture(*p.lexique, u"chat").first, 0, u""}, "units"},
        {"transcription trop longue", {Lecture(*p.lexique, u"chat").first, 0, std::u16string(300, u'a')}, "units"},
    };
    for (Cas const &c : kCas) {
        // Built anew for each case; a bad line left from the case before would raise its own error
        // and hide the one under test.
        recherche::SourcesPhonetiquesIndex s = Sources(*p.lexique);
        s.transcriptions.push_back(c.ligne);
        try {
            Index(*p.lexique, s);
            ADD_FAILURE() << c.nom << ": accepted";
        } catch (std::invalid_argument const &e) {
            // Only `std::invalid_argument` is caught: another type of exception leaves the loop
            // and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos) << c.nom << ": " << e.what();
        }
    }
}

// Every criterion that reads the phonetic tables, and the values of the results.
void ChercheTout(RechercheDicoLexique &dico)
{
    // The results are not compared with anything, because on altered bytes they may legitimately
    // differ. What counts is that the searches, and the reading of the values afterwards, run to
    // their end.
    std::vector<recherche::FormeDicoLexique const *> formes;
    rdico::ListeInfoFormes garde;
    Cherche(dico, Critere(kCritereNombreDeSyllabes, V(2), kOperateurEstSuperieur));
    Cherche(dico, Et({RimeAvec(u"maison"), Critere(kCritereNombreDeSyllabes, V(2), kOperateurEstEgalA)}), &formes,
            &garde);
    ::testing::NiceMock<fixture::ContextePersoFake> const contexte;
    for (auto const *f : formes)
        f->ValeursPhonetiques(contexte);
    Cherche(dico, RimeAvec(u"tomate"));
}

TEST(TablesPhonetiques, FichierCoupeOuAbimeNeLitRienHorsDuFichier)
{
    PetitLexique const p(kLexique);
    Octets const octets = Index(*p.lexique, Sources(*p.lexique));
    // Tries every length short of the full one, from 0 bytes to all but the last, and each must be
    // refused on opening.
    for (std::size_t n = 0; n < octets.size(); ++n)
        EXPECT_THROW(IndexRechercheLexique(octets.data(), n, *p.lexique), nbk::exceptions::TableNonValide) << n;
    for (unsigned char const valeur : {0x00, 0xFF, 0x7F}) {
        for (std::size_t i = 0; i < octets.size(); ++i) {
            Octets abime = octets;
            // A byte that already has the chosen value gets its lowest bit flipped, e.g. 0xFF
            // becomes 0xFE, so that every variant really differs from the good index in one byte.
            abime[i] = static_cast<unsigned char>(abime[i] == valeur ? valeur ^ 1 : valeur);
            std::unique_ptr<IndexRechercheLexique> index;
            try {
                index = std::make_unique<IndexRechercheLexique>(abime.data(), abime.size(), *p.lexique);
            } catch (nbk::exceptions::TableNonValide const &) {
                // Refusal on opening is a valid outcome, as is acceptance: some changes leave a
                // readable index. An accepted one must then survive all the searches, and an
                // exception thrown there fails the test.
                continue;
            }
            RechercheDicoLexique dico(p.lexique, eLangue::Francais, nullptr, nullptr);
            // The index moves into a dictionary made for this variant only. `abime` is declared
            // before both, so its bytes are still there when the dictionary is destroyed.
            dico.MetsIndex(std::move(index));
            MetsPhonetique(dico, *p.lexique);
            ChercheTout(dico);
        }
    }
}

} // namespace
