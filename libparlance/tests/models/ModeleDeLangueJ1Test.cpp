// The J1 n-gram model on its data file: a file written byte by byte here (so
// that the writer and the reader cannot agree on a mistake), files from the
// writer checked against counts made by brute force, damaged files, and the
// warming of the page cache with its cancellation.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/models/EcrivainModeleJ1.h"
#include "libparlance/models/ModeleDeLangueConstantes.h"
#include "libparlance/models/ModeleDeLangueJ1.h"
#include "libparlance/models/MurmurHash3.h"

namespace {

using Mots = CleNgram::Mots;

Mots Phrase(std::initializer_list<char16_t const *> mots)
{
    Mots liste;
    for (char16_t const *m : mots)
        liste.Ajoute(nbk::ChaineN(m));
    return liste;
}

CleNgram Cle(std::initializer_list<char16_t const *> mots)
{
    return CleNgram(Phrase(mots));
}

UniChemin Chemin(QString const &c)
{
    return UniChemin(UniChaine(c.toStdU16String()));
}

// Truncation lets a test reuse one name for many contents. The file is closed when f goes out of
// scope, so the bytes are on disk before a model opens the returned path.
QString EcrisOctets(QTemporaryDir const &dossier, QString const &nom, std::string const &octets)
{
    QString const chemin = dossier.filePath(nom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets.data(), static_cast<qint64>(octets.size()));
    return chemin;
}

// Appends the low nb bytes of v, least significant first: 4 on four bytes gives 04 00 00 00. nb
// must not exceed 8, since a shift by 64 bits is undefined.
void LE(std::string &s, uint64_t v, unsigned nb)
{
    for (unsigned i = 0; i < nb; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Bits least significant first, as the file stores them.
struct Bits {
    std::vector<bool> bits;
    // Fields are packed with no alignment between them. The value 2 on two bits appends 0, then 1.
    void Mets(uint64_t v, unsigned nb)
    {
        for (unsigned i = 0; i < nb; ++i)
            bits.push_back(((v >> i) & 1) != 0);
    }
    // Produces exactly taille bytes: missing bits take the value of remplissageUns, and bits
    // beyond the size are dropped. Twelve bits asked for as two bytes thus leave four filling
    // bits, which a reader of 4-bit records sees as one more record.
    std::string Octets(std::size_t taille, bool remplissageUns) const
    {
        std::string s(taille, '\0');
        for (std::size_t i = 0; i < taille * 8; ++i) {
            bool const b = i < bits.size() ? bits[i] : remplissageUns;
            if (b)
                s[i / 8] = static_cast<char>(s[i / 8] | (1 << (i % 8)));
        }
        return s;
    }
};

// Three forms, two levels; total 10; <s> 2, le 3, chat 5; "<s> le" 1, "le chat" 3.
// Records without children carry the all-ones mark; level 0's spare record too.
struct FichierMain {
    std::string octets;
    // Numbers given by the automaton, then offsets into octets that the damage tests use to aim at
    // the frequency table and at the level records.
    uint32_t noDebut = 0, noLe = 0, noChat = 0;
    std::size_t debutNiveaux = 0;
    std::size_t debutFrequences = 0;
};

FichierMain FichierEcritALaMain()
{
    FichierMain m;
    nbk::ListeT<nbk::ChaineN> formes;
    for (char16_t const *f : {u"<s>", u"le", u"chat"})
        formes.Ajoute(nbk::ChaineN(f));
    nbk::TamponMemoire tampon;
    nbk::CompilateurAutomateAcycliqueMin(std::move(formes)).FormeCompactay(tampon);
    std::string const automate(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), tampon.Taille());
    {
        // The automaton compiler chooses the form numbers, so they are read back from its own
        // output. Assuming the order of insertion could put counts on the wrong words.
        nbk::TamponMemoire lecture(const_cast<char *>(automate.data()), automate.size(), false);
        nbk::AutomateAcycliqueMin a(&lecture, 0);
        m.noDebut = a.PremiereFormePour(nbk::ChaineN(u"<s>"))->no;
        m.noLe = a.PremiereFormePour(nbk::ChaineN(u"le"))->no;
        m.noChat = a.PremiereFormePour(nbk::ChaineN(u"chat"))->no;
    }
    // Frequency values 1, 2, 3, 5 (indexes 0 to 3): 2 bits. Children 0 to 2, mark 3: 2 bits.
    auto index = [](uint64_t compte) { return compte == 1 ? 0 : compte == 2 ? 1 : compte == 3 ? 2 : 3; };
    // Level 0 stores no form number: a record's position is the number. The ordered map writes the
    // records in that order, whatever numbers the automaton gave.
    std::map<uint32_t, std::pair<uint64_t, uint64_t>> niveau0; // form -> (count, first child)
    // Level 1 in order of the first word's number.
    struct Bigramme {
        uint32_t premier, second;
        uint64_t compte;
    };
    std::vector<Bigramme> bigrammes{{m.noDebut, m.noLe, 1}, {m.noLe, m.noChat, 3}};
    std::sort(bigrammes.begin(), bigrammes.end(),
              [](Bigramme const &a, Bigramme const &b) { return a.premier < b.premier; });
    // After the sort, "<s> le" is record 0 or 1 depending on which first word has the smaller
    // number, and "le chat" takes the other place. Each parent's first child must follow that
    // order. "chat" starts no bigram and gets the mark 3.
    uint64_t const premierDebut = bigrammes[0].premier == m.noDebut ? 0 : 1;
    niveau0[m.noDebut] = {2, premierDebut};
    niveau0[m.noLe] = {3, 1 - premierDebut};
    niveau0[m.noChat] = {5, 3};
    Bits b0;
    for (auto const &[no, v] : niveau0) {
        b0.Mets(index(v.first), 2);
        b0.Mets(v.second, 2);
    }
    Bits b1;
    for (Bigramme const &g : bigrammes) {
        b1.Mets(g.second, 2);
        b1.Mets(index(g.compte), 2);
    }
    LE(m.octets, EcrivainModeleJ1::kEnteteJ1, 4);
    LE(m.octets, 2, 1);
    // Level 0: no form field, 2 frequency bits, 2 child bits, 2 bytes (4 records).
    LE(m.octets, 0, 1);
    LE(m.octets, 2, 1);
    LE(m.octets, 2, 1);
    LE(m.octets, 2, 8);
    // Level 1: 2 form bits, 2 frequency bits, 1 byte (2 records).
    LE(m.octets, 2, 1);
    LE(m.octets, 2, 1);
    // The last level has no children, hence a child field of zero bits.
    LE(m.octets, 0, 1);
    LE(m.octets, 1, 8);
    // The total is 2 + 3 + 5 = 10. It sits at offset 4 + 1 + 2 * 11 = 27, followed by the byte
    // width of a frequency value at 35 and the number of values at 36, so the table begins at 40.
    LE(m.octets, 10, 8);
    LE(m.octets, 1, 1);
    LE(m.octets, 4, 4);
    m.debutFrequences = m.octets.size();
    for (uint64_t v : {1, 2, 3, 5})
        LE(m.octets, v, 1);
    m.octets += automate;
    m.debutNiveaux = m.octets.size();
    // Three records of 4 bits fill 12 of the 16 bits, and filling with ones turns the last four
    // into the spare record. Level 1 has two records of 4 bits, exactly one byte, so its filling
    // value plays no part.
    m.octets += b0.Octets(2, true);
    m.octets += b1.Octets(1, false);
    return m;
}

class ModeleJ1 : public testing::Test {
protected:
    QTemporaryDir dossier;
};

TEST_F(ModeleJ1, FileWrittenByHand)
{
    FichierMain const m = FichierEcritALaMain();
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(EcrisOctets(dossier, "main.psi", m.octets)));
    EXPECT_TRUE(donnees.EnMemoire());
    EXPECT_EQ(donnees.Entete(), EcrivainModeleJ1::kEnteteJ1);
    EXPECT_EQ(donnees.NbNiveaux(), 2);
    EXPECT_EQ(donnees.TotalOccurrences(), 10u);
    // The record count comes from the size in bits, 16 / 4 = 4, so the spare record is included.
    // The child mask is the largest value on two bits, 3.
    EXPECT_EQ(donnees.Niveau(0).nbEnregistrements, 4u);
    EXPECT_EQ(donnees.Niveau(1).nbEnregistrements, 2u);
    EXPECT_EQ(donnees.Niveau(1).debut, donnees.Niveau(0).debut + 2);
    EXPECT_EQ(donnees.Niveau(0).masqueEnfant, 3u);

    // The caches may change the speed but not one result, so the same expectations run with and
    // without them.
    for (bool caches : {false, true}) {
        SCOPED_TRACE(caches ? "caches" : "sansCaches");
        double const w = 0.4;
        ModeleDeLangueJ1 modele(donnees, caches, caches, 3, 63, w);
        EXPECT_EQ(modele.DonneNoFormeCache(nbk::ChaineN(u"le")), m.noLe);
        // The sentence marker is found in capitals too, while "Chat" further down is not taken for
        // "chat": case is ignored for markers, not for ordinary words.
        EXPECT_EQ(modele.DonneNoFormeCache(nbk::ChaineN(u"<S>")), m.noDebut);
        EXPECT_EQ(modele.DonneNoFormeCache(nbk::ChaineN(u"chien")), ModeleDeLangueJ1::kNoFormeInconnue);
        EXPECT_TRUE(modele.FormeExisteDansML(nbk::ChaineN(u"chat")));
        EXPECT_FALSE(modele.FormeExisteDansML(nbk::ChaineN(u"Chat")));
        EXPECT_FALSE(modele.FormeExisteDansML(nbk::ChaineN()));

        struct Cas {
            char const *nom;
            CleNgram cle;
            // A held n-gram scores its count over that of its prefix: "<s> le" gives 1 / 2.
            // Otherwise the first word is dropped at the cost of one factor w: "<s> chat" gives 5
            // / 10 * 0.4 with one step. An unknown last word ends at the flat score -35 with no
            // weight added, and dropping it counts as a step too, hence 2 for "le chien". The
            // empty key takes no step.
            double logProb;
            uint64_t nbRepli;
            uint64_t freq;
        } const kCas[] = {
            {"unigramme", Cle({u"le"}), std::log(0.3), 0, 3},
            {"bigramme", Cle({u"<s>", u"le"}), std::log(0.5), 0, 1},
            {"bigrammeMarqueEnCapitales", Cle({u"<S>", u"le"}), std::log(0.5), 0, 1},
            {"bigrammeComplet", Cle({u"le", u"chat"}), 0.0, 0, 3},
            {"repli", Cle({u"<s>", u"chat"}), std::log(0.5 * w), 1, 0},
            {"motSansEnfants", Cle({u"chat", u"le"}), std::log(0.3 * w), 1, 0},
            {"inconnu", Cle({u"chien"}), -35.0, 1, 0},
            {"inconnuEnTete", Cle({u"chien", u"le"}), std::log(0.3 * w), 1, 0},
            {"inconnuALaFin", Cle({u"le", u"chien"}), -35.0, 2, 0},
            // Longer than the file's levels: backs off to what the file holds.
            {"troisMots", Cle({u"<s>", u"le", u"chat"}), std::log(1.0 * w), 1, 0},
            {"vide", CleNgram(), -35.0, 0, 0},
        };
        for (Cas const &c : kCas) {
            SCOPED_TRACE(c.nom);
            // The starting value 99 shows that the call writes the step count even when it is 0.
            uint64_t nbRepli = 99;
            EXPECT_NEAR(modele.DonneLogProb(c.cle, &nbRepli), c.logProb, 1e-12);
            EXPECT_EQ(nbRepli, c.nbRepli);
            EXPECT_EQ(modele.DonneFreq(c.cle), c.freq);
        }
        uint64_t freq = 0, contexte = 0;
        // This entry point returns the plain probability, not its logarithm: 1 for "<s> le" over 2
        // for its context "<s>".
        EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(Phrase({u"<s>", u"le"}), &freq, &contexte), 0.5);
        EXPECT_EQ(freq, 1u);
        EXPECT_EQ(contexte, 2u);
    }
}

TEST_F(ModeleJ1, ProbabilityCache)
{
    FichierMain const m = FichierEcritALaMain();
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(EcrisOctets(dossier, "main.psi", m.octets)));
    // One slot: every n-gram meets every other.
    ModeleDeLangueJ1 modele(donnees, true, true, 2, 0, 0.4);
    Mots const bigramme = Phrase({u"<s>", u"le"});
    // The first call computes 1 / 2 and can leave it in the slot; the second may be answered from
    // there and must not differ.
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(bigramme, nullptr, nullptr), 0.5);
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(bigramme, nullptr, nullptr), 0.5);
    // Asking for the counts always recomputes (and fills them).
    uint64_t freq = 0;
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(bigramme, &freq, nullptr), 0.5);
    EXPECT_EQ(freq, 1u);
    // A collision replaces the slot; the first n-gram is computed again, right.
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(Phrase({u"le"}), nullptr, nullptr), 0.3);
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(bigramme, nullptr, nullptr), 0.5);
    // Longer than ordreMax: never estimated at its full length, never found in the
    // cache, and never stored there cut to its first numbers, where it would
    // answer 0 for the bigram.
    Mots const trois = Phrase({u"<s>", u"le", u"chat"});
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(trois, nullptr, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(bigramme, nullptr, nullptr), 0.5);
    EXPECT_DOUBLE_EQ(modele.DonneProbEntierBruteCache(trois, nullptr, nullptr), 0.0);
}

TEST(MurmurHash3, PublishedVectors)
{
    struct Cas {
        char const *texte;
        // The length is given apart from the text because several inputs contain zero bytes, at
        // which a string length would stop. The hash works on four-byte blocks, so lengths 1, 2
        // and 3 exercise the tail alone, while 13 and 43 mix whole blocks with a tail.
        std::size_t longueur;
        uint32_t graine;
        uint32_t attendu;
    } const kCas[] = {
        {"", 0, 0, 0},
        {"", 0, 1, 0x514E28B7u},
        {"", 0, 0xFFFFFFFFu, 0x81F16F39u},
        {"\xFF\xFF\xFF\xFF", 4, 0, 0x76293B50u},
        {"\x21\x43\x65\x87", 4, 0, 0xF55B516Bu},
        {"\x21\x43\x65\x87", 4, 0x5082EDEEu, 0x2362F9DEu},
        {"\x21\x43\x65", 3, 0, 0x7E4A8634u},
        {"\x21\x43", 2, 0, 0xA0F7B07Au},
        {"\x21", 1, 0, 0x72661CF4u},
        {"\x00\x00\x00\x00", 4, 0, 0x2362F9DEu},
        {"\x00\x00\x00", 3, 0, 0x85F0B427u},
        {"\x00\x00", 2, 0, 0x30F4C306u},
        {"\x00", 1, 0, 0x514E28B7u},
        {"Hello, world!", 13, 1234, 0xFAF6CDB3u},
        {"The quick brown fox jumps over the lazy dog", 43, 0x9747B28Cu, 0x2FA826CDu},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(modele_langue::MurmurHash3_x86_32(c.texte, c.longueur, c.graine), c.attendu);
    }
}

// Counts made by brute force over the framed sentences, for comparison.
std::map<std::vector<std::u16string>, uint64_t> CompteParForceBrute(std::vector<std::vector<std::u16string>> const &phrases,
                                                                  unsigned ordre)
{
    // Words are counted over all the sentences before any n-gram is formed, because whether a word
    // becomes <UNK> depends on its final count.
    std::map<std::u16string, uint64_t> mots;
    for (auto const &p : phrases)
        for (auto const &m : p)
            ++mots[m];
    std::map<std::vector<std::u16string>, uint64_t> comptes;
    for (auto const &p : phrases) {
        std::vector<std::u16string> cadre{u"<s>"};
        for (auto const &m : p)
            cadre.push_back(mots[m] > 1 ? m : u"<UNK>");
        cadre.push_back(u"</s>");
        // Every start is combined with every length that still fits. With order 3, the frame "<s>
        // le </s>" yields three unigrams, two bigrams and one trigram.
        for (std::size_t i = 0; i < cadre.size(); ++i)
            for (unsigned k = 1; k <= ordre && i + k <= cadre.size(); ++k)
                ++comptes[std::vector<std::u16string>(cadre.begin() + i, cadre.begin() + i + k)];
    }
    // Longer n-grams seen once are dropped, but unigrams stay whatever their count. A kept n-gram
    // still has its prefix, which was seen at least as often, so looking up a context in this map
    // cannot fail.
    std::erase_if(comptes, [](auto const &e) { return e.first.size() > 1 && e.second <= 1; });
    return comptes;
}

TEST_F(ModeleJ1, WriterAgreesWithBruteForce)
{
    // The fixed seed gives the same sentences on every run, since the standard defines this
    // generator's output.
    std::mt19937 alea(7);
    std::vector<std::u16string> const vocabulaire{u"le",   u"la",    u"chat", u"chien", u"dort", u"mange",
                                                  u"vite", u"bien",  u"et",   u"a",     u"à",    u"rare1",
                                                  u"rare2", u"Paris", u"l'",  u"homme"};
    std::vector<std::vector<std::u16string>> phrases;
    for (int i = 0; i < 300; ++i) {
        std::vector<std::u16string> p;
        int const n = 1 + static_cast<int>(alea() % 7);
        for (int j = 0; j < n; ++j) {
            // The draw covers indexes 0 to 13, so the last two words are never used. Indexes 11
            // and 12 are the rare words, redirected to "le"; each is then added once by hand
            // below, and together they become two occurrences of <UNK>.
            std::size_t k = alea() % (vocabulaire.size() - 2);
            if (k == 11 || k == 12) // the rare words once each
                k = 0;
            p.push_back(vocabulaire[k]);
        }
        phrases.push_back(p);
    }
    phrases.push_back({u"rare1"});
    phrases.push_back({u"rare2", u"le"});

    EcrivainModeleJ1 ecrivain(3);
    for (auto const &p : phrases)
        ecrivain.AjoutePhrase(p);
    std::string const octets = ecrivain.Construis();
    // Building leaves the gathered counts untouched, so it can be repeated, as it is when the file
    // is written just after.
    EXPECT_EQ(ecrivain.Construis(), octets) << "the same inputs give the same bytes";
    QString const chemin = dossier.filePath("ecrit.psi");
    QString erreur;
    ASSERT_TRUE(ecrivain.Ecris(chemin, &erreur)) << erreur.toStdString();
    EXPECT_FALSE(QDir(dossier.path()).entryList(QDir::Files).filter(".psi.").size() > 0) << "no temporary left";

    auto const attendus = CompteParForceBrute(phrases, 3);
    uint64_t total = 0;
    // The total adds up the unigrams alone, the sentence markers and <UNK> included. It is the
    // context of a single word.
    for (auto const &[g, n] : attendus)
        if (g.size() == 1)
            total += n;
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(chemin));
    EXPECT_EQ(donnees.TotalOccurrences(), total);
    ModeleDeLangueJ1 modele(donnees, true, true, 3, 255, 0.4);
    EXPECT_TRUE(modele.FormeExisteDansML(nbk::ChaineN(u"<UNK>")));
    // A word seen once leaves no trace under its own form. It is counted in <UNK>, whose number in
    // the file must therefore differ from the constant that means "none".
    EXPECT_FALSE(modele.FormeExisteDansML(nbk::ChaineN(u"rare1")));
    EXPECT_NE(donnees.NoFormeInconnue(), ModeleDeLangueJ1DonneesDisque::kNoFormeInconnue);
    for (auto const &[g, n] : attendus) {
        Mots mots;
        for (auto const &m : g)
            mots.Ajoute(nbk::ChaineN(m.data(), m.size()));
        CleNgram const cle{Mots(mots)};
        EXPECT_EQ(modele.DonneFreq(cle), n) << QString(UniChaine(cle.DonneChaine())).toStdString();
        uint64_t contexte = total;
        // Beyond one word, the context is the n-gram without its last word; its count is the
        // divisor of the expected probability.
        if (g.size() > 1)
            contexte = attendus.at(std::vector<std::u16string>(g.begin(), g.end() - 1));
        uint64_t nbRepli = 9;
        EXPECT_NEAR(modele.DonneLogProb(cle, &nbRepli), std::log(double(n) / double(contexte)), 1e-12);
        EXPECT_EQ(nbRepli, 0u);
    }
    // An absent trigram backs off to its last two words ("</s>" never starts one).
    std::vector<std::u16string> const bigramme{u"le", u"chat"};
    ASSERT_TRUE(attendus.contains(bigramme));
    CleNgram const absent = Cle({u"</s>", u"le", u"chat"});
    EXPECT_EQ(modele.DonneFreq(absent), 0u);
    uint64_t nbRepli = 0;
    // The expected value is the count of "le chat" over that of "le", weighted once by 0.4 for the
    // dropped first word.
    double const p2 = double(attendus.at(bigramme)) / double(attendus.at({u"le"}));
    EXPECT_NEAR(modele.DonneLogProb(absent, &nbRepli), std::log(p2 * 0.4), 1e-12);
    EXPECT_EQ(nbRepli, 1u);

    // The ARPA twin holds the same n-grams.
    QString const arpa = dossier.filePath("ecrit.arpa");
    ASSERT_TRUE(ecrivain.EcrisARPA(arpa, 0.4));
    QFile f(arpa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString const texte = QString::fromUtf8(f.readAll());
    uint64_t n1 = 0;
    // Adds 1 per distinct unigram, not its occurrences: the ARPA header announces the number of
    // entries.
    for (auto const &[g, n] : attendus)
        n1 += g.size() == 1;
    EXPECT_TRUE(texte.contains(QStringLiteral("ngram 1=%1\n").arg(n1)));
    EXPECT_TRUE(texte.contains(QStringLiteral("\t-0.397940\n"))) << "log10 of the back-off weight";
    EXPECT_TRUE(texte.endsWith(QStringLiteral("\\end\\\n")));
}

TEST_F(ModeleJ1, WriterRefusesWhatTheFileCannotHold)
{
    EcrivainModeleJ1 sansPrefixe(2);
    sansPrefixe.AjouteNgram({u"a"}, 1);
    sansPrefixe.AjouteNgram({u"b"}, 1);
    // "c a" hangs from the prefix "c", which has no unigram and so no record to hold its children.
    // Construis throws, while Ecris reports the same refusal through its return value and message
    // and creates no file.
    sansPrefixe.AjouteNgram({u"c", u"a"}, 1);
    EXPECT_THROW(sansPrefixe.Construis(), nbk::exceptions::Exception);
    QString erreur;
    QString const chemin = dossier.filePath("refus.psi");
    EXPECT_FALSE(sansPrefixe.Ecris(chemin, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_FALSE(QFile::exists(chemin));

    EcrivainModeleJ1 motSansCompte(2);
    motSansCompte.AjouteNgram({u"a"}, 1);
    // Here the prefix exists but the last word "z" has no count of its own, which is refused as
    // well.
    motSansCompte.AjouteNgram({u"a", u"z"}, 1);
    EXPECT_THROW(motSansCompte.Construis(), nbk::exceptions::Exception);
    // Three words in a writer of order 2 are rejected when they are added, before any building.
    EXPECT_THROW(motSansCompte.AjouteNgram({u"a", u"b", u"c"}, 1), nbk::exceptions::Exception);
}

// Each damaged file is refused at opening, or answers within the mapping (a
// clear error or a value).
void InterrogeTout(ModeleDeLangueJ1DonneesDisque &donnees)
{
    // The keys cover the three lengths, held and absent n-grams, and a repeated word, so that
    // lookups go down the levels and also back off.
    ModeleDeLangueJ1 modele(donnees, true, true, 3, 15, 0.4);
    for (CleNgram const &cle : {Cle({u"le"}), Cle({u"<s>", u"le"}), Cle({u"le", u"chat"}),
                                Cle({u"<s>", u"le", u"chat"}), Cle({u"chat", u"chat", u"chat"})}) {
        // An index out of range is an accepted answer for a damaged file. Other exceptions go up
        // to the caller. The frequency is discarded because the read itself is what is being
        // exercised.
        try {
            uint64_t nbRepli = 0;
            double const lp = modele.DonneLogProb(cle, &nbRepli);
            EXPECT_FALSE(std::isnan(lp));
            modele.DonneFreq(cle);
        } catch (nbk::exceptions::IndexHorsBorne const &) {
        }
    }
}

// Returns whether the constructor accepted the file. The inner catch keeps a complaint raised
// later, during the queries, from being taken for a refusal at opening. An exception of another
// type leaves the function and fails the test.
bool Ouvre(QTemporaryDir const &dossier, std::string const &octets)
{
    try {
        ModeleDeLangueJ1DonneesDisque donnees(Chemin(EcrisOctets(dossier, "abime.psi", octets)));
        try {
            InterrogeTout(donnees);
        } catch (nbk::exceptions::TableNonValide const &) {
            // the automaton's own check of its graph
        }
        return true;
    } catch (nbk::exceptions::TableNonValide const &) {
        return false;
    }
}

std::string ModeleEcrit()
{
    // Each sentence is added three times so that no word turns into <UNK> and no n-gram is dropped
    // for having been seen once. The counts are 6 for "le" and "dort", 3 for "chat" and "chien".
    EcrivainModeleJ1 e(3);
    for (int i = 0; i < 3; ++i) {
        e.AjoutePhrase({u"le", u"chat", u"dort"});
        e.AjoutePhrase({u"le", u"chien", u"dort"});
    }
    return e.Construis();
}

TEST_F(ModeleJ1, TruncatedAtEveryByte)
{
    for (std::string const &octets : {FichierEcritALaMain().octets, ModeleEcrit()}) {
        // Lengths run from the empty file to one byte short.
        for (std::size_t n = 0; n < octets.size(); ++n) {
            SCOPED_TRACE(n);
            // Every truncation cuts a level or the automaton short: refused.
            EXPECT_FALSE(Ouvre(dossier, octets.substr(0, n)));
        }
        // The untouched file must open, otherwise the refusals above would prove nothing.
        EXPECT_TRUE(Ouvre(dossier, octets));
    }
}

TEST_F(ModeleJ1, DamagedFiles)
{
    FichierMain const m = FichierEcritALaMain();
    // Overwrites as many bytes as it is given, so the length and the other offsets do not move and
    // one field is damaged at a time.
    auto avec = [&m](std::size_t position, std::string const &nouveaux) {
        std::string s = m.octets;
        s.replace(position, nouveaux.size(), nouveaux);
        return s;
    };
    auto le64 = [](uint64_t v) {
        std::string s;
        LE(s, v, 8);
        return s;
    };
    // Header offsets: N at 4, level records from 5 (11 bytes each), total, W, K.
    struct Cas {
        // Level 0's record starts at 5, which puts its frequency width at 6, its child width at 7
        // and its size at 8. Level 1's starts at 5 + 11 = 16 with the form width. A zero width is
        // refused at these places although the intact file holds zeros at 5 and 18, where level 0
        // has no form field and level 1 no children.
        char const *nom;
        std::string octets;
        // Expected result of the opening alone. The last three rows open because the damage lies
        // in the records or in the first four bytes, not in the sizes; the queries that follow
        // must then stay within bounds.
        bool ouvert;
    } const kCas[] = {
        {"aucunNiveau", avec(4, std::string(1, '\0')), false},
        {"tropDeNiveaux", avec(4, std::string(1, char(200))), false},
        {"largeurFrequences0", avec(6, std::string(1, '\0')), false},
        {"largeurFrequences65", avec(6, std::string(1, char(65))), false},
        {"largeurEnfants0", avec(7, std::string(1, '\0')), false},
        {"largeurEnfants65", avec(7, std::string(1, char(65))), false},
        {"largeurFormes0", avec(16, std::string(1, '\0')), false},
        {"largeurFormes33", avec(16, std::string(1, char(33))), false},
        {"niveauHorsDuFichier", avec(8, le64(1u << 20)), false},
        {"niveauTresGrand", avec(8, le64(~uint64_t(0) / 2)), false},
        {"largeurComptes0", avec(35, std::string(1, '\0')), false},
        {"largeurComptes9", avec(35, std::string(1, char(9))), false},
        {"tropDeComptes", avec(36, std::string("\xFF\xFF\xFF\x7F", 4)), false},
        {"automateAbime", avec(m.debutFrequences + 4, std::string(1, char(0x7F))), false},
        // Readable headers whose records point outside: bounded answers.
        {"enfantsHorsDuNiveau", avec(m.debutNiveaux, std::string(1, char(0xFF))), true},
        {"niveauxMelanges", avec(m.debutNiveaux, std::string("\x5A\xA5\x3C", 3)), true},
        {"entete", avec(0, std::string("\xDE\xAD\xBE\xEF", 4)), true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Ouvre(dossier, c.octets), c.ouvert);
    }
    // Every byte of the file flipped in turn: refused or bounded.
    for (std::size_t i = 0; i < m.octets.size(); ++i) {
        // Each pass starts from a fresh copy and inverts the eight bits of one byte. The result of
        // Ouvre is ignored because either answer is allowed: the test fails on an unexpected
        // exception or a NaN score.
        std::string s = m.octets;
        s[i] = static_cast<char>(~s[i]);
        Ouvre(dossier, s);
    }
}

TEST_F(ModeleJ1, FrequencyIndexPastTheTable)
{
    FichierMain m = FichierEcritALaMain();
    // K = 2, the table cut to its first two values: the records' indexes 2 and 3
    // leave it, and the rest of the file stays in place.
    m.octets.replace(36, 4, std::string("\x02\x00\x00\x00", 4));
    // Removing the values 3 and 5 matches the new count, so the automaton and the levels are still
    // found where the header places them, two bytes earlier.
    m.octets.erase(m.debutFrequences + 2, 2);
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(EcrisOctets(dossier, "k.psi", m.octets)));
    ModeleDeLangueJ1 modele(donnees, false, false, 3, 0, 0.4);
    // "<s> le" needs indexes 0 and 1 (counts 1 and 2), which are still in the table. "chat" has
    // index 3 and "le chat" index 2, so both must throw.
    EXPECT_NO_THROW(modele.DonneLogProb(Cle({u"<s>", u"le"}), nullptr));
    EXPECT_THROW(modele.DonneLogProb(Cle({u"chat"}), nullptr), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(modele.DonneLogProb(Cle({u"le", u"chat"}), nullptr), nbk::exceptions::IndexHorsBorne);
    // The file still opens: nothing compares the records' indexes with the table until they are
    // read, and the helper accepts the out-of-range errors.
    EXPECT_TRUE(Ouvre(dossier, m.octets));
}

TEST_F(ModeleJ1, OddWordLists)
{
    std::string const octets = ModeleEcrit();
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(EcrisOctets(dossier, "m.psi", octets)));
    ModeleDeLangueJ1 modele(donnees, true, true, 3, 1023, 0.4);
    ModeleDeLangue::Cache cache;
    // An empty list has joint probability 1, hence a logarithm of 0.
    EXPECT_DOUBLE_EQ(modele.DonneLogProbJointe(Mots(), cache, 3, true, nullptr, nullptr), 0.0);
    Mots longue;
    for (int i = 0; i < 10000; ++i)
        longue.Ajoute(nbk::ChaineN(i % 3 == 0 ? u"le" : i % 3 == 1 ? u"chat" : u"dort"));
    double const joint = modele.DonneLogProbJointe(longue, cache, 3, false, nullptr, nullptr);
    EXPECT_LT(joint, 0.0);
    EXPECT_GT(joint, std::numeric_limits<double>::lowest());
    // As one n-gram it backs off word by word down to the last word, which the
    // model knows: a finite score, however many steps.
    uint64_t pas = 0;
    double const tout = modele.DonneLogProb(CleNgram(Mots(longue)), &pas);
    EXPECT_EQ(pas, 9999u);
    // Word 9999 is "le" since 9999 is a multiple of 3, and the word before it is "dort". The model
    // holds no "dort le", so the descent goes down to the single word and pays log(0.4) 9999
    // times. The tolerance is wider here because rounding adds up over so many terms.
    EXPECT_NEAR(tout, modele.DonneLogProb(Cle({u"le"}), nullptr) + 9999 * std::log(0.4), 1e-6);
    std::u16string const enorme(100000, u'a');
    Mots avecEnorme = Phrase({u"le"});
    avecEnorme.Ajoute(nbk::ChaineN(enorme.data(), enorme.size()));
    uint64_t nbRepli = 0;
    // A word of 100000 letters is treated like any unknown last word: one step to drop "le",
    // another for the word itself.
    EXPECT_EQ(modele.DonneLogProb(CleNgram(Mots(avecEnorme)), &nbRepli), -35.0);
    EXPECT_EQ(nbRepli, 2u);
    // Markers in any case, unknown words at every position.
    for (char16_t const *debut : {u"<s>", u"<S>"}) {
        for (char16_t const *fin : {u"</s>", u"</S>"}) {
            uint64_t r = 9;
            // Both trigrams were seen three times in the written model, so they are found whole,
            // with no step, whichever case the markers have.
            EXPECT_GT(modele.DonneLogProb(Cle({debut, u"le", u"chat"}), &r), -35.0);
            EXPECT_EQ(r, 0u);
            EXPECT_GT(modele.DonneLogProb(Cle({u"chat", u"dort", fin}), &r), -35.0);
            EXPECT_EQ(r, 0u);
        }
    }
    for (CleNgram const &cle : {Cle({u"zz", u"chat", u"dort"}), Cle({u"le", u"zz", u"dort"}),
                                Cle({u"le", u"chat", u"zz"})}) {
        uint64_t r = 0;
        // An unknown word in any of the three places prevents a full match, so at least one step
        // is counted, and a logarithm of a probability cannot be positive.
        EXPECT_LE(modele.DonneLogProb(cle, &r), 0.0);
        EXPECT_GE(r, 1u);
    }
}

// Registry hives of the test's own, the warming preference on.
class MiseEnCacheJ1 : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv(nbk::registre::kVariableDossierUtilisateur, rucheUtilisateur.path().toLocal8Bit());
        qputenv(nbk::registre::kVariableDossierMachine, rucheMachine.path().toLocal8Bit());
        // The decision and the cancellation flag are static and may be left over from an earlier
        // test. Both are cleared once the hives are in place, so that the next decision reads this
        // fixture's preference.
        ModeleDeLangueJ1DonneesDisque::OublieDecision();
        ModeleDeLangueJ1DonneesDisque::RearmeMettreEnCache();
    }
    void TearDown() override
    {
        ModeleDeLangueJ1DonneesDisque::OublieDecision();
        ModeleDeLangueJ1DonneesDisque::RearmeMettreEnCache();
        qunsetenv(nbk::registre::kVariableDossierUtilisateur);
        qunsetenv(nbk::registre::kVariableDossierMachine);
    }
    // Must be called before the first warming or decision of a test: once taken, the decision no
    // longer looks at the preference.
    void Preference(bool valeur)
    {
        PrefsGeneralesQt prefs(modele_langue::kCleVersionMachine, eModeDirect, eAccesLectureEcriture);
        prefs.MetsBooleen(modele_langue::kValeurForcerCache, valeur);
    }
    // A real model followed by a large sparse tail, so that reading every page
    // takes a while.
    QString GrandFichier()
    {
        QString const chemin = EcrisOctets(dossier, "grand.psi", ModeleEcrit());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        // Extends the file to 2^33 bytes, 8 GiB, without writing them. The model still opens,
        // since the header gives the size of each level and the tail lies after the last one.
        EXPECT_TRUE(f.resize(qint64(1) << 33));
        return chemin;
    }
    QTemporaryDir rucheUtilisateur;
    QTemporaryDir rucheMachine;
    QTemporaryDir dossier;
};

TEST_F(MiseEnCacheJ1, CancellationIsNeverLost)
{
    Preference(true);
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(GrandFichier()));
    // Cancelled before it starts: the warming does not run, and the
    // cancellation holds for the next one.
    ModeleDeLangueJ1DonneesDisque::AnnuleMettreEnCache();
    // Runs on this thread and returns without reading the large file. The flag checked next is
    // still raised, because a warming does not clear it when it gives up.
    donnees.MettreEnCache();
    EXPECT_TRUE(ModeleDeLangueJ1DonneesDisque::MiseEnCacheAnnulee());
    EXPECT_FALSE(ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache());

    // Two warmings at once; a cancellation stops both.
    ModeleDeLangueJ1DonneesDisque::RearmeMettreEnCache();
    std::atomic<int> finis{0};
    // Both threads share one data object, and each counts itself as finished once its call
    // returns.
    std::thread a([&] { donnees.MettreEnCache(); ++finis; });
    std::thread b([&] { donnees.MettreEnCache(); ++finis; });
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until a warming is seen running, so that the cancellation falls in the middle of the
    // work. The other two conditions end the wait if both were done before being observed, or
    // after 20 seconds.
    while (!ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache() && finis.load() < 2 &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::yield();
    ModeleDeLangueJ1DonneesDisque::AnnuleMettreEnCache();
    a.join();
    b.join();
    EXPECT_EQ(finis.load(), 2);
    EXPECT_FALSE(ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache());
    // The joins have shown that both warmings stopped; the cancellation stays in force until
    // RearmeMettreEnCache is called.
    EXPECT_TRUE(ModeleDeLangueJ1DonneesDisque::MiseEnCacheAnnulee());
}

TEST_F(MiseEnCacheJ1, ForbiddenByThePreference)
{
    Preference(false);
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(EcrisOctets(dossier, "m.psi", ModeleEcrit())));
    // Called directly, the warming respects the preference by itself: the caller does not have to
    // ask for the decision first.
    donnees.MettreEnCache();
    EXPECT_FALSE(ModeleDeLangueJ1DonneesDisque::VautLaPeineDessayerDeMettreEnCacheLeModele(donnees.Chemin()));
    EXPECT_FALSE(ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache());
}

TEST_F(MiseEnCacheJ1, TheEngineCancelsWithoutExternalServices)
{
    EXPECT_FALSE(ModeleDeLangueJ1DonneesDisque::MiseEnCacheAnnulee());
    // No model is open and no warming is running, yet the engine's call must reach the same static
    // flag that the warming loops consult.
    libparlance::InterrompsToucheMDL();
    EXPECT_TRUE(ModeleDeLangueJ1DonneesDisque::MiseEnCacheAnnulee());
}

} // namespace
