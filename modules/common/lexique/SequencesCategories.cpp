/*
 * Counts how often three word tags follow one another in text, stores the counts in a binary file
 * and uses them to weigh the tags an ambiguous word may take. DecoupeurPhrases cuts text into
 * sentences of tag masks, one bit per tag; EcrivainSequencesCategories gathers those sentences and
 * Construis serialises the counts. SequencesCategories reads the bytes back, derives pair and
 * single-tag sums from the triples, and answers Choisis and Improbables from them. Writer and
 * reader share the name list, the index formula and the header layout, so a change to one of these
 * must be made on both sides.
 */
#include "modules/common/lexique/SequencesCategories.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include <QChar>
#include <QFile>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace lexique {

namespace {

constexpr char kMagique[4] = {'Q', 'S', 'Q', 'C'};
constexpr uint16_t kVersionMajeure = 1;
constexpr uint64_t kTailleEntete = 64;
constexpr uint64_t kNbTrigrammes = uint64_t(kNbEtiquettes) * kNbEtiquettes * kNbEtiquettes;

// Indexed by tag number and written into each file, where Lis compares it byte for byte: renaming,
// adding or reordering a tag makes earlier files unreadable. ParForme also relies on the order
// finite, infinitive, past participle, present participle within the verb and auxiliary runs.
constexpr std::string_view kNoms[kNbEtiquettes] = {
    "limite",         "inconnu",       "ponctuation",      "nom",
    "nompr",          "adj",           "verbe-fini",       "verbe-inf",
    "verbe-ppa",      "verbe-ppr",     "aux-fini",         "aux-inf",
    "aux-ppa",        "aux-ppr",       "adv",              "prep",
    "conj",           "det",           "pron",             "interj",
    "num",            "abrev",         "autre",
};

[[noreturn]] void Refuse(std::string const &raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(u"category sequences: ") +
                                          UniChaine(raison.c_str(), UniChaine::kCodageUTF8));
}

// Little-endian whatever the machine: starting from the highest byte, 34 12 gives 0x1234. The
// caller must have checked that n bytes are there.
uint64_t LisLE(unsigned char const *p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void Ecris(std::string &o, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        o.push_back(char((v >> (8 * i)) & 0xFF));
}

// The third tag varies fastest, so the counts of one (a, b) pair lie side by side; Entre walks
// such a run, and the file stores its counts in this same order.
std::size_t Indice(uint32_t a, uint32_t b, uint32_t c)
{
    return (std::size_t(a) * kNbEtiquettes + b) * kNbEtiquettes + c;
}

// One name per line, newline included. Construis writes this text and Lis expects exactly it,
// which ties the numbers in a file to the tags of the program.
std::string Noms()
{
    std::string noms;
    for (std::string_view n : kNoms) {
        noms += n;
        noms += '\n';
    }
    return noms;
}

// fini is the first tag of a run of four, VerbeFini or AuxFini, and the other moods are reached by
// adding 1, 2 or 3 to it. A reading without any mood bit counts as finite.
Etiquette ParForme(uint32_t traits, Etiquette fini)
{
    // A form of several moods counts by its finite one: "mange" is first a
    // conjugated verb, whatever else it may be.
    uint32_t const finis = traits::kIndicatifPresent | traits::kImparfait | traits::kPasseSimple | traits::kFutur |
                           traits::kConditionnel | traits::kSubjonctifPresent | traits::kSubjonctifImparfait |
                           traits::kImperatif;
    uint32_t const decalage = uint32_t(fini);
    if (traits & finis)
        return fini;
    if (traits & traits::kInfinitif)
        return Etiquette(decalage + 1);
    if (traits & traits::kParticipePasse)
        return Etiquette(decalage + 2);
    if (traits & traits::kParticipePresent)
        return Etiquette(decalage + 3);
    return fini;
}

// Digits count as letters, so "2024" reaches EtiquettesMot as one word; combining marks do too, so
// a letter followed by a separate accent is not cut in two.
bool EstLettre(char16_t c)
{
    QChar const q(c);
    return q.isLetterOrNumber() || q.isMark();
}

bool EstApostrophe(char16_t c)
{
    return c == u'\'' || c == u'\u2019';
}

} // namespace

std::string_view NomEtiquette(Etiquette e)
{
    return uint32_t(e) < kNbEtiquettes ? kNoms[uint32_t(e)] : std::string_view();
}

// Gives one tag per reading. Limite, Inconnu and Ponctuation never come from here: they are set by
// the code that handles sentences and words without readings. A category value outside the
// enumeration falls through to Autre.
Etiquette EtiquetteDeLecture(Lexique::Lecture const &lecture)
{
    switch (lecture.categorie) {
    case Categorie::Nom: return Etiquette::Nom;
    case Categorie::NomPropre: return Etiquette::NomPropre;
    case Categorie::Adjectif: return Etiquette::Adjectif;
    case Categorie::Verbe: return ParForme(lecture.traits, Etiquette::VerbeFini);
    case Categorie::Auxiliaire: return ParForme(lecture.traits, Etiquette::AuxFini);
    case Categorie::Adverbe: return Etiquette::Adverbe;
    case Categorie::Preposition: return Etiquette::Preposition;
    case Categorie::Conjonction: return Etiquette::Conjonction;
    case Categorie::Determinant: return Etiquette::Determinant;
    case Categorie::Pronom: return Etiquette::Pronom;
    case Categorie::Interjection: return Etiquette::Interjection;
    case Categorie::Numeral: return Etiquette::Numeral;
    case Categorie::Abreviation: return Etiquette::Abreviation;
    case Categorie::Autre: return Etiquette::Autre;
    }
    return Etiquette::Autre;
}

// Readings that share a tag collapse into one bit: a noun and two finite verb readings give two
// bits. The result is never 0, so a caller that must tell a missing word from a found one has to
// test the list first, as Cherche does.
MasqueEtiquettes EtiquettesDeLectures(std::vector<Lexique::Lecture> const &lectures)
{
    MasqueEtiquettes m = 0;
    for (Lexique::Lecture const &l : lectures)
        m |= Bit(EtiquetteDeLecture(l));
    return m == 0 ? Bit(Etiquette::Inconnu) : m;
}

// ---- Reader ----

SequencesCategories::SequencesCategories(UniChemin const &chemin)
{
    QFile f(static_cast<QString>(chemin));
    if (!f.open(QIODevice::ReadOnly))
        throw nbk::exceptions::OuvertureEchouee(UniChaine(u"category sequences: cannot read ") + chemin);
    // The file is small (N³ counts): read whole, then checked.
    if (f.size() > qint64(kTailleEntete + 4096 + 8 * kNbTrigrammes))
        Refuse("file too large");
    QByteArray const octets = f.readAll();
    Lis(std::string_view(octets.constData(), std::size_t(octets.size())));
}

// Takes the bytes of a whole file already in memory; the counts are copied out, so octets need not
// outlive the call.
SequencesCategories::SequencesCategories(std::string_view octets)
{
    Lis(octets);
}

// Checks the header fields in file order, then the names, then the counts, and fills the triple
// table and its three marginals in one pass. Any mismatch throws, so a constructor that calls it
// yields no half-read object.
void SequencesCategories::Lis(std::string_view octets)
{
    auto const *p = reinterpret_cast<unsigned char const *>(octets.data());
    uint64_t const taille = octets.size();
    if (taille < kTailleEntete)
        Refuse("truncated header");
    if (std::memcmp(p, kMagique, 4) != 0)
        Refuse("not a category-sequence file");
    if (LisLE(p + 4, 2) != kVersionMajeure)
        Refuse("unknown version " + std::to_string(LisLE(p + 4, 2)));
    // Four bytes are copied into five, so the text is always terminated; a code that uses all four
    // is then refused by the length test.
    char lang[5] = {};
    std::memcpy(lang, p + 8, 4);
    langue = lang;
    if (langue.empty() || langue.size() > 3 || langue.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        Refuse("bad language");
    if (LisLE(p + 12, 4) != kNbEtiquettes)
        Refuse("tag count " + std::to_string(LisLE(p + 12, 4)) + ", expected " + std::to_string(kNbEtiquettes));
    // The stored value of one occurrence: with a unit of 100, a count of 250 stands for 2.5
    // occurrences. Choisis and Improbables multiply their minimum by it, and a unit of 0 would
    // make every minimum pass.
    unite = uint32_t(LisLE(p + 16, 4));
    if (unite == 0)
        Refuse("unit of 0");
    phrases = uint32_t(LisLE(p + 20, 4));
    uint64_t const offsetNoms = LisLE(p + 24, 8);
    uint64_t const longueurNoms = LisLE(p + 32, 8);
    uint64_t const offsetComptes = LisLE(p + 40, 8);
    total = LisLE(p + 48, 8);
    uint64_t const tailleAnnoncee = LisLE(p + 56, 8);
    if (tailleAnnoncee != taille)
        Refuse("size " + std::to_string(taille) + ", header says " + std::to_string(tailleAnnoncee));
    std::string const noms = Noms();
    // Both values are pinned to what the writer produces, so the sum of offset and length in the
    // next test cannot overflow.
    if (offsetNoms != kTailleEntete || longueurNoms != noms.size())
        Refuse("tag names out of place");
    if (offsetNoms + longueurNoms > taille ||
        std::memcmp(p + offsetNoms, noms.data(), noms.size()) != 0)
        Refuse("tag names differ from the reader's");
    // The counts start at the next multiple of 8 after the names: names that end at byte 225 put
    // them at 232.
    if (offsetComptes != ((offsetNoms + longueurNoms + 7) & ~uint64_t(7)))
        Refuse("counts out of place");
    for (uint64_t o = offsetNoms + longueurNoms; o < offsetComptes; ++o) {
        if (p[o] != 0)
            Refuse("padding not zero");
    }
    // The loop below reads 8 bytes for each triple from this offset; the equality keeps it within
    // the file and leaves no trailing bytes.
    if (offsetComptes + 8 * kNbTrigrammes != taille)
        Refuse("counts do not fill the file");
    trigrammes.resize(kNbTrigrammes);
    uint64_t somme = 0;
    for (uint32_t a = 0; a < kNbEtiquettes; ++a) {
        for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
            for (uint32_t c = 0; c < kNbEtiquettes; ++c) {
                std::size_t const k = Indice(a, b, c);
                uint64_t const n = LisLE(p + offsetComptes + 8 * k, 8);
                // A bound stands only before the first word or after the last, never as the word
                // itself. The single-tag count of Limite is therefore 0.
                if (n != 0 && b == uint32_t(Etiquette::Limite))
                    Refuse("a count with a sentence bound in the middle");
                // Written as a subtraction because somme never exceeds total here, whereas somme +
                // n could wrap on a damaged count.
                if (n > total - somme)
                    Refuse("the counts exceed the total");
                somme += n;
                trigrammes[k] = n;
                // Bounded by the total, so the marginals cannot overflow.
                gauches[a * kNbEtiquettes + b] += n;
                droites[b * kNbEtiquettes + c] += n;
                unigrammes[b] += n;
            }
        }
    }
    if (somme != total)
        Refuse("the counts' sum " + std::to_string(somme) + " differs from the total " + std::to_string(total));
}

// Counts come back in file units, not in occurrences. A tag number out of range gives 0, as for a
// sequence never met.
uint64_t SequencesCategories::Trigramme(Etiquette a, Etiquette b, Etiquette c) const
{
    if (uint32_t(a) >= kNbEtiquettes || uint32_t(b) >= kNbEtiquettes || uint32_t(c) >= kNbEtiquettes)
        return 0;
    return trigrammes[Indice(uint32_t(a), uint32_t(b), uint32_t(c))];
}

// Sum over every right neighbour: how often b is the word and a stands on its left. It is not
// interchangeable with BigrammeDroite: for a = Limite it counts the sentences that begin with b,
// while BigrammeDroite(Limite, b) is 0, since a bound is never the middle tag.
uint64_t SequencesCategories::BigrammeGauche(Etiquette a, Etiquette b) const
{
    if (uint32_t(a) >= kNbEtiquettes || uint32_t(b) >= kNbEtiquettes)
        return 0;
    return gauches[uint32_t(a) * kNbEtiquettes + uint32_t(b)];
}

uint64_t SequencesCategories::BigrammeDroite(Etiquette b, Etiquette c) const
{
    if (uint32_t(b) >= kNbEtiquettes || uint32_t(c) >= kNbEtiquettes)
        return 0;
    return droites[uint32_t(b) * kNbEtiquettes + uint32_t(c)];
}

uint64_t SequencesCategories::Unigramme(Etiquette b) const
{
    return uint32_t(b) < kNbEtiquettes ? unigrammes[uint32_t(b)] : 0;
}

// Sum of the triples whose middle is b and whose neighbours belong to the two masks. b is not
// checked here: both callers pass a loop index below kNbEtiquettes, and return early when the
// table is empty. An empty mask gives 0, so they first replace it by the full one.
uint64_t SequencesCategories::Entre(MasqueEtiquettes gauche, uint32_t b, MasqueEtiquettes droite) const
{
    // Asked for every ambiguous word of every sentence, often with a side
    // left open (a sign between, or no neighbour): a side that takes every
    // tag sums to the marginal the reader kept, and only the tags of the
    // masks are visited. The counts are whole numbers: the sum is the same
    // in any order.
    MasqueEtiquettes const tous = (MasqueEtiquettes(1) << kNbEtiquettes) - 1;
    gauche &= tous;
    droite &= tous;
    uint64_t n = 0;
    if (gauche == tous && droite == tous)
        return unigrammes[b];
    if (droite == tous) {
        // m &= m - 1 clears the lowest set bit, whose position countr_zero gave: a mask of 1010 in
        // binary visits tag 1, then tag 3.
        for (MasqueEtiquettes m = gauche; m != 0; m &= m - 1)
            n += gauches[uint32_t(std::countr_zero(m)) * kNbEtiquettes + b];
        return n;
    }
    if (gauche == tous) {
        for (MasqueEtiquettes m = droite; m != 0; m &= m - 1)
            n += droites[b * kNbEtiquettes + uint32_t(std::countr_zero(m))];
        return n;
    }
    for (MasqueEtiquettes g = gauche; g != 0; g &= g - 1) {
        uint64_t const *const ligne = trigrammes.data() + Indice(uint32_t(std::countr_zero(g)), b, 0);
        for (MasqueEtiquettes d = droite; d != 0; d &= d - 1)
            n += ligne[std::countr_zero(d)];
    }
    return n;
}

// Picks the candidate that the context favours, first from the triples, then from the two pairs
// taken apart when the triples are too rare or too evenly split. choisie is written only when the
// result is true. part is the share of the total weight that the winner must reach, and minimum
// the number of occurrences that must back it.
bool SequencesCategories::Choisis(MasqueEtiquettes gauche, MasqueEtiquettes candidats, MasqueEtiquettes droite,
                                  Etiquette &choisie, double part, uint64_t minimum) const
{
    MasqueEtiquettes const tous = (MasqueEtiquettes(1) << kNbEtiquettes) - 1;
    gauche &= tous;
    candidats &= tous;
    droite &= tous;
    if (candidats == 0 || trigrammes.empty())
        return false;
    // No tag given for a neighbour means nothing is known of it, so it is opened to every tag;
    // left at 0, it would match no triple at all.
    if (gauche == 0)
        gauche = tous;
    if (droite == 0)
        droite = tous;
    // poids(b, preuve): the candidate's weight, and in preuve the occurrences
    // that back it.
    auto choisis = [&](auto &&poids) {
        // Starting below 0 lets a first weight of 0 be taken; the test on the sum then refuses the
        // case where nothing has weight. On equal weights the lowest tag number wins, because the
        // comparison is strict.
        double somme = 0;
        double meilleur = -1;
        double preuveMeilleur = 0;
        uint32_t meilleure = 0;
        for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
            if (!(candidats & (1u << b)))
                continue;
            double preuve = 0;
            double const w = poids(b, preuve);
            somme += w;
            if (w > meilleur) {
                meilleur = w;
                meilleure = b;
                preuveMeilleur = preuve;
            }
        }
        // Evidence is compared in file units: a minimum of 5 with a unit of 100 asks for 500. With
        // weights of 900 and 50 and a part of 0.9, the winner needs 855 and passes.
        if (somme <= 0 || preuveMeilleur < double(minimum) * unite || meilleur < part * somme)
            return false;
        choisie = Etiquette(meilleure);
        return true;
    };
    bool const parTrigrammes = choisis([&](uint32_t b, double &preuve) {
        preuve = double(Entre(gauche, b, droite));
        return preuve;
    });
    if (parTrigrammes)
        return true;
    // The neighbours taken apart: P(b | left) P(right | b), up to a factor
    // common to every candidate, a right pair never met counted as one unit
    // so that the left one still speaks; backed by the left pair's count.
    return choisis([&](uint32_t b, double &preuve) {
        // A tag never seen as a word gets no weight, which also avoids the division by zero below.
        uint64_t const u = unigrammes[b];
        if (u == 0)
            return 0.0;
        // In the tags' order, as every sum of these weights.
        double g = 0, d = 0;
        for (MasqueEtiquettes m = gauche; m != 0; m &= m - 1)
            g += double(gauches[uint32_t(std::countr_zero(m)) * kNbEtiquettes + b]);
        for (MasqueEtiquettes m = droite; m != 0; m &= m - 1)
            d += double(droites[b * kNbEtiquettes + uint32_t(std::countr_zero(m))]);
        preuve = g;
        // With a unit of 100, g = 300, d = 0 and u = 600 the weight is 300 * 100 / 600 = 50: the
        // unseen right pair lowers it without cancelling it.
        return g * (d + unite) / double(u);
    });
}

// Returns the candidates that hold less than part of the context's weight, as a mask to remove.
// Here 0 means that nothing is ruled out. It uses the triples alone, without the fallback of
// Choisis. Weights of 980 and 20 with a part of 0.05 set the limit at 50, so the second tag is
// returned.
MasqueEtiquettes SequencesCategories::Improbables(MasqueEtiquettes gauche, MasqueEtiquettes candidats,
                                                 MasqueEtiquettes droite, double part, uint64_t minimum) const
{
    MasqueEtiquettes const tous = (MasqueEtiquettes(1) << kNbEtiquettes) - 1;
    gauche &= tous;
    candidats &= tous;
    droite &= tous;
    if (candidats == 0 || trigrammes.empty())
        return 0;
    if (gauche == 0)
        gauche = tous;
    if (droite == 0)
        droite = tous;
    std::array<double, kNbEtiquettes> poids{};
    double somme = 0;
    for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
        if (!(candidats & (1u << b)))
            continue;
        poids[b] = double(Entre(gauche, b, droite));
        somme += poids[b];
    }
    // Too few occurrences of the context: nothing to say of any tag.
    if (somme < double(minimum) * unite)
        return 0;
    MasqueEtiquettes r = 0;
    for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
        if ((candidats & (1u << b)) && poids[b] < part * somme)
            r |= 1u << b;
    }
    // Every tag improbable cannot be: keep them all.
    return r == candidats ? 0 : r;
}

// ---- Writer ----

EcrivainSequencesCategories::EcrivainSequencesCategories(std::string langue, uint32_t unite)
    : langue(std::move(langue)), unite(unite == 0 ? 1 : unite), comptes(kNbTrigrammes, 0.0)
{
}

// Adds one sentence, each word given as the mask of its possible tags. A word's total contribution
// is 1, shared equally among the triples its own tags and its neighbours' tags allow. An empty
// sentence is ignored and not counted in phrases.
void EcrivainSequencesCategories::AjoutePhrase(std::vector<MasqueEtiquettes> const &mots)
{
    if (mots.empty())
        return;
    ++phrases;
    MasqueEtiquettes const tous = (MasqueEtiquettes(1) << kNbEtiquettes) - 1;
    // Each word's tags with their share: the bounds around the sentence.
    std::vector<MasqueEtiquettes> m;
    m.reserve(mots.size() + 2);
    m.push_back(Bit(Etiquette::Limite));
    for (MasqueEtiquettes x : mots) {
        // Limite is removed because the reader refuses it as a middle tag; an emptied mask becomes
        // Inconnu, so no popcount below is 0 and the division is always defined.
        x &= tous & ~Bit(Etiquette::Limite);
        m.push_back(x == 0 ? Bit(Etiquette::Inconnu) : x);
    }
    m.push_back(Bit(Etiquette::Limite));
    // Reestime works only on the sentences kept here, so the number of re-estimations must be
    // non-zero before the first sentence is added.
    if (reestimations > 0)
        gardees.push_back(m);
    for (std::size_t i = 1; i + 1 < m.size(); ++i) {
        // Neighbours with 2 and 3 tags around a word with one give six triples of 1/6 each.
        double const w = 1.0 / (double(std::popcount(m[i - 1])) * std::popcount(m[i]) * std::popcount(m[i + 1]));
        for (uint32_t a = 0; a < kNbEtiquettes; ++a) {
            if (!(m[i - 1] & (1u << a)))
                continue;
            for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
                if (!(m[i] & (1u << b)))
                    continue;
                for (uint32_t c = 0; c < kNbEtiquettes; ++c) {
                    if (m[i + 1] & (1u << c))
                        comptes[Indice(a, b, c)] += w;
                }
            }
        }
    }
}

// One round of re-estimation: the counts of the previous round decide how each ambiguous word is
// shared among its tags, and the sentences are counted again from zero with those shares. avant is
// only read, so the order of the sentences does not influence the shares. A word still contributes
// 1 in total, up to rounding.
std::vector<double> EcrivainSequencesCategories::Reestime(std::vector<double> const &avant) const
{
    std::vector<double> apres(kNbTrigrammes, 0.0);
    std::vector<std::array<double, kNbEtiquettes>> q;
    for (std::vector<MasqueEtiquettes> const &m : gardees) {
        // Each word's share over its tags: the weight the counts so far give
        // each tag between the neighbours' tags, a word of one tag keeping it
        // whole.
        q.assign(m.size(), {});
        for (std::size_t i = 0; i < m.size(); ++i) {
            std::array<double, kNbEtiquettes> &qi = q[i];
            double somme = 0;
            // The bounds have no neighbour on one side and a single tag anyway; they and the
            // one-tag words leave somme at 0 and take the equal split below, which gives their tag
            // 1.
            if (i > 0 && i + 1 < m.size() && std::popcount(m[i]) > 1) {
                for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
                    if (!(m[i] & (1u << b)))
                        continue;
                    double w = 0;
                    for (uint32_t a = 0; a < kNbEtiquettes; ++a) {
                        if (!(m[i - 1] & (1u << a)))
                            continue;
                        for (uint32_t c = 0; c < kNbEtiquettes; ++c) {
                            if (m[i + 1] & (1u << c))
                                w += avant[Indice(a, b, c)];
                        }
                    }
                    qi[b] = w;
                    somme += w;
                }
            }
            // An ambiguous word whose context has no count also comes here and keeps equal shares.
            // Otherwise weights of 3 and 1 become 0.75 and 0.25.
            if (somme <= 0) {
                for (uint32_t b = 0; b < kNbEtiquettes; ++b)
                    qi[b] = (m[i] & (1u << b)) ? 1.0 / std::popcount(m[i]) : 0.0;
            } else {
                for (double &x : qi)
                    x /= somme;
            }
        }
        for (std::size_t i = 1; i + 1 < m.size(); ++i) {
            for (uint32_t a = 0; a < kNbEtiquettes; ++a) {
                if (q[i - 1][a] <= 0)
                    continue;
                for (uint32_t b = 0; b < kNbEtiquettes; ++b) {
                    if (q[i][b] <= 0)
                        continue;
                    for (uint32_t c = 0; c < kNbEtiquettes; ++c) {
                        if (q[i + 1][c] > 0)
                            apres[Indice(a, b, c)] += q[i - 1][a] * q[i][b] * q[i + 1][c];
                    }
                }
            }
        }
    }
    return apres;
}

// Runs the re-estimations on a copy, so the gathered counts stay as they are and more sentences
// may follow. It then writes header, names, padding and counts in the layout that Lis checks.
std::string EcrivainSequencesCategories::Construis() const
{
    std::vector<double> estimes = comptes;
    for (uint32_t k = 0; k < reestimations; ++k)
        estimes = Reestime(estimes);
    std::string const noms = Noms();
    uint64_t const offsetComptes = (kTailleEntete + noms.size() + 7) & ~uint64_t(7);
    std::vector<uint64_t> entiers(kNbTrigrammes);
    uint64_t total = 0;
    for (std::size_t k = 0; k < kNbTrigrammes; ++k) {
        // Rounding comes before the sum, so the total in the header equals the stored integers
        // exactly, as Lis requires: 1/6 at a unit of 100 becomes 17.
        entiers[k] = uint64_t(std::llround(estimes[k] * unite));
        total += entiers[k];
    }
    std::string o;
    o.append(kMagique, 4);
    Ecris(o, kVersionMajeure, 2);
    // Two zero bytes that bring the language to offset 8; Lis does not look at them.
    Ecris(o, 0, 2);
    char lang[4] = {};
    // Padded with zeros up to four bytes. Lis accepts one to three lowercase letters, so langue
    // must keep to that for the file to be readable.
    std::memcpy(lang, langue.data(), std::min<std::size_t>(langue.size(), 4));
    o.append(lang, 4);
    Ecris(o, kNbEtiquettes, 4);
    Ecris(o, unite, 4);
    Ecris(o, phrases, 4);
    Ecris(o, kTailleEntete, 8);
    Ecris(o, noms.size(), 8);
    Ecris(o, offsetComptes, 8);
    Ecris(o, total, 8);
    Ecris(o, offsetComptes + 8 * kNbTrigrammes, 8);
    o += noms;
    o.resize(offsetComptes, '\0');
    for (uint64_t n : entiers)
        Ecris(o, n, 8);
    return o;
}

// ---- Sentences of running text ----

MasqueEtiquettes DecoupeurPhrases::Cherche(std::u16string_view mot)
{
    // The list is reused from one word to the next and Lectures appends to it, hence the clearing.
    lectures.clear();
    nbk::ChaineN const m{mot};
    lexique.Lectures(m, lectures);
    if (lectures.empty()) {
        QString const bas = QString::fromUtf16(mot.data(), qsizetype(mot.size())).toLower();
        // Second try in lower case, for a capital at the head of a sentence. The length test keeps
        // the view over bas within its text, as lowering may change the length; a word already in
        // lower case is not looked up twice.
        if (bas.size() == qsizetype(mot.size()) &&
            std::u16string_view(reinterpret_cast<char16_t const *>(bas.utf16()), mot.size()) != mot)
            lexique.Lectures(nbk::ChaineN(bas.toStdU16String()), lectures);
    }
    // 0 for an unknown word, not Inconnu: Phrase needs the difference to decide whether to cut the
    // word into parts.
    return lectures.empty() ? 0 : EtiquettesDeLectures(lectures);
}

MasqueEtiquettes DecoupeurPhrases::EtiquettesMot(std::u16string_view mot)
{
    // An empty word would count as a number; the callers in Phrase never pass one.
    bool chiffres = true;
    for (char16_t c : mot)
        chiffres = chiffres && c >= u'0' && c <= u'9';
    if (chiffres)
        return Bit(Etiquette::Numeral);
    return Cherche(mot);
}

// Reads one sentence from position i and moves i past it; call it again with the same i until it
// returns false. The result may be true with an empty phrase, for instance on trailing blanks,
// which AjoutePhrase ignores.
bool DecoupeurPhrases::Phrase(std::u16string_view texte, std::size_t &i, std::vector<MasqueEtiquettes> &phrase)
{
    phrase.clear();
    if (i >= texte.size())
        return false;
    std::u16string normal;
    auto ajouteMot = [&](std::u16string_view mot) {
        // The typographic apostrophe is the lexicon's "'".
        normal.assign(mot);
        for (char16_t &c : normal) {
            if (c == u'\u2019')
                c = u'\'';
        }
        // The whole word is tried first, so a compound or elided form that the lexicon holds stays
        // one word.
        MasqueEtiquettes const entier = EtiquettesMot(normal);
        if (entier != 0) {
            phrase.push_back(entier);
            return;
        }
        // Cut after each apostrophe and at each hyphen.
        std::size_t debut = 0;
        // k runs one past the end so that the last part is handled like the others. An apostrophe
        // stays with the part it ends, a hyphen is dropped: "l'arbre" gives "l'" and "arbre".
        for (std::size_t k = 0; k <= normal.size(); ++k) {
            bool const fin = k == normal.size();
            bool const apostrophe = !fin && normal[k] == u'\'';
            if (!fin && !apostrophe && normal[k] != u'-')
                continue;
            std::size_t const f = apostrophe ? k + 1 : k;
            std::u16string_view const partie = std::u16string_view(normal).substr(debut, f - debut);
            // The lone "t" of "a-t-il" is a linking sound, not a word, so only "a" and "il" are
            // kept.
            if (!partie.empty() && partie != u"t") {
                MasqueEtiquettes const e = EtiquettesMot(partie);
                phrase.push_back(e == 0 ? Bit(Etiquette::Inconnu) : e);
            }
            debut = k + 1;
        }
    };
    std::size_t const n = texte.size();
    while (i < n) {
        char16_t const c = texte[i];
        if (EstLettre(c)) {
            std::size_t j = i + 1;
            while (j < n) {
                if (EstLettre(texte[j])) {
                    ++j;
                } else if ((texte[j] == u'-' || EstApostrophe(texte[j])) && j + 1 < n && EstLettre(texte[j + 1])) {
                    // The sign is taken together with the letter after it, so a hyphen followed by
                    // a blank stays outside the word.
                    j += 2;
                } else {
                    break;
                }
            }
            // An apostrophe that ends an elided word ("jusqu'", "l'") stays with it.
            if (j < n && EstApostrophe(texte[j]))
                ++j;
            ajouteMot(texte.substr(i, j - i));
            i = j;
            continue;
        }
        // Moved on before the tests, so that texte[i] below is the character after c. In "3.5" the
        // point is followed by a digit and ends nothing; in "?!" only the last sign can end the
        // sentence.
        ++i;
        if (c == u'.' || c == u'!' || c == u'?' || c == u'\u2026') {
            // The end of the sentence before a blank or the end of the text.
            if (i >= n || texte[i] == u' ' || texte[i] == u'\n' || texte[i] == u'\t' || texte[i] == u'\u00A0')
                return true;
        } else if (c == u'\n') {
            // A blank line ends a sentence without a final sign, such as a title; a single line
            // break does not. i then passes the second line break.
            std::size_t j = i;
            while (j < n && (texte[j] == u' ' || texte[j] == u'\t'))
                ++j;
            if (j < n && texte[j] == u'\n') {
                i = j + 1;
                return true;
            }
        } else if (c == u',' || c == u';' || c == u':' || c == u'\u2013' || c == u'\u2014') {
            // A run of signs counts once, and a sentence never starts with one.
            if (!phrase.empty() && phrase.back() != Bit(Etiquette::Ponctuation))
                phrase.push_back(Bit(Etiquette::Ponctuation));
        }
    }
    // Text that stops without a final sign still gives its last sentence.
    return true;
}

} // namespace lexique
