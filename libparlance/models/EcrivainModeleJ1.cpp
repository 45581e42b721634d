/*
 * Turns sentences and ready-made n-gram counts into a compact binary model or an ARPA text file.
 * Words become small integer identifiers, and an n-gram of up to three identifiers is packed into
 * one 64-bit key that indexes a count map per order. CalculeComptes rebuilds those maps from the
 * stored sentences and the given counts at each output, so more input can be added between two
 * outputs. Construis then replaces identifiers by the numbers an automaton gives the sorted words,
 * sorts each order by them, and writes bit-packed levels in which a record points at its first
 * continuation in the next level. EcrisARPA works from the same counts but skips the automaton and
 * the checks made by Construis.
 */
#include "libparlance/models/EcrivainModeleJ1.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include <QSaveFile>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"

namespace {

// These three values are positions in the vocabulary, so they hold only while the constructor
// registers the markers first and in this order.
constexpr uint32_t kIdDebutPhraseJ1 = 0;
constexpr uint32_t kIdFinPhraseJ1 = 1;
constexpr uint32_t kIdInconnuJ1 = 2;
// Three identifiers of 21 bits take 63 bits, so an n-gram of the highest order still fits one
// 64-bit key. A fourth word would not fit.
constexpr unsigned kBitsIdJ1 = 21;
constexpr uint32_t kIdMaxJ1 = (1u << kBitsIdJ1) - 1;
// Ends a sentence in the store of sentences.
constexpr uint32_t kFinPhraseInterneJ1 = 0xFFFFFFFFu;

// Both texts are handed over as UTF-8, as the messages contain accented letters.
[[noreturn]] void LanceEcrivainJ1(std::string const &raison)
{
    throw nbk::exceptions::Exception(UniChaine("EcrivainModeleJ1", UniChaine::kCodageUTF8),
                                     UniChaine(raison, UniChaine::kCodageUTF8));
}

// The first word lands in the highest bits, so keys of one order sort like their identifier
// sequences: {3, 5} gives 3 * 2^21 + 5 = 6291461. The key does not record its length: {0, 5} and
// {5} both give 5, which is why each order has its own map.
uint64_t EmballeIdsJ1(uint32_t const *ids, unsigned nb)
{
    uint64_t cle = 0;
    for (unsigned i = 0; i < nb; ++i)
        cle = (cle << kBitsIdJ1) | ids[i];
    return cle;
}

// Reverses EmballeIdsJ1 from the last word to the first; nb must be the length the key was packed
// with.
void DeballeIdsJ1(uint64_t cle, unsigned nb, uint32_t *ids)
{
    for (unsigned i = nb; i-- > 0;) {
        ids[i] = static_cast<uint32_t>(cle & kIdMaxJ1);
        cle >>= kBitsIdJ1;
    }
}

// Bits needed to write values from 0 to valeurMax, with at least one bit even when the maximum is
// 0: 5 needs 3 bits and 8 needs 4.
uint8_t BitsPourJ1(uint64_t valeurMax)
{
    return static_cast<uint8_t>(std::max<int>(1, std::bit_width(valeurMax)));
}

// The smallest width whose all-ones value (the "no children" mark) is above max.
uint8_t BitsEnfantPourJ1(uint64_t valeurMax)
{
    // For a maximum of 3, two bits would make 3 itself the mark, so the loop goes on to 3 bits,
    // whose mark is 7. For 0 it stays at 1 bit.
    uint8_t b = 1;
    while (b < 64 && ((uint64_t(1) << b) - 1) <= valeurMax)
        ++b;
    return b;
}

// Packs fields of odd widths one after another, lowest bit first, with no alignment between them.
// Writing 5 on 3 bits and then 1 on 2 bits gives the bits 1, 0, 1, 1, 0, which is the number 13.
class BitsSortieJ1 {
public:
    void Ecris(uint64_t valeur, unsigned nb)
    {
        // Bits of valeur above nb are dropped without notice, so callers pick a width that fits
        // their largest value. A width of 0 writes nothing.
        for (unsigned i = 0; i < nb; ++i, ++position) {
            if (position / 64 >= mots.size())
                mots.push_back(0);
            if ((valeur >> i) & 1)
                mots[position / 64] |= uint64_t(1) << (position % 64);
        }
    }
    // Bytes are taken out by shifts, lowest first, so the result does not depend on the machine's
    // byte order. The length is a multiple of 8, with zero bits filling the end.
    std::string Octets() const
    {
        std::string s(mots.size() * 8, '\0');
        for (std::size_t i = 0; i < mots.size(); ++i)
            for (unsigned b = 0; b < 8; ++b)
                s[i * 8 + b] = static_cast<char>((mots[i] >> (8 * b)) & 0xFF);
        return s;
    }

private:
    std::vector<uint64_t> mots;
    uint64_t position = 0;
};

void AjouteLEJ1(std::string &s, uint64_t v, unsigned nb)
{
    for (unsigned i = 0; i < nb; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// formes holds the automaton's form numbers, not the vocabulary identifiers used in the count
// maps. Slots beyond the n-gram's own order stay 0.
struct NgramJ1 {
    std::array<uint32_t, EcrivainModeleJ1::kOrdreMax> formes{};
    uint64_t compte = 0;
};

// Compares just the first nb words, so an n-gram and its own prefix are equal here. This lets the
// search for first children stop exactly at the first continuation.
bool PrefixeAvantJ1(NgramJ1 const &a, NgramJ1 const &b, unsigned nb)
{
    return std::lexicographical_compare(a.formes.begin(), a.formes.begin() + nb, b.formes.begin(),
                                        b.formes.begin() + nb);
}

} // namespace

// An order outside the range is brought back into it: 0 becomes 1 and 7 becomes 3. donnes is sized
// from the member, which is declared before it and therefore already set.
EcrivainModeleJ1::EcrivainModeleJ1(unsigned ordre_) : ordre(std::clamp(ordre_, 1u, kOrdreMax)), donnes(ordre)
{
    Identifiant(u"<s>");
    Identifiant(u"</s>");
    Identifiant(u"<UNK>");
}

// Gives a known word its existing identifier and a new one the next position in mots, so mots[id]
// leads back to the text. Both containers must grow together.
uint32_t EcrivainModeleJ1::Identifiant(std::u16string const &mot)
{
    auto it = identifiants.find(mot);
    if (it != identifiants.end())
        return it->second;
    // The last identifier that can be given is kIdMaxJ1; one more would spill into the
    // neighbouring word's bits in a packed key.
    if (mots.size() > kIdMaxJ1)
        LanceEcrivainJ1("plus de 2 097 151 mots différents");
    uint32_t const id = static_cast<uint32_t>(mots.size());
    identifiants.emplace(mot, id);
    mots.push_back(mot);
    return id;
}

// Only stores identifiers; counting waits for CalculeComptes, because rare words cannot be told
// before the last sentence is in. An empty sentence still adds its end mark and later counts as
// the pair of markers.
void EcrivainModeleJ1::AjoutePhrase(std::vector<std::u16string> const &phrase)
{
    for (std::u16string const &m : phrase)
        phrases.push_back(Identifiant(m));
    phrases.push_back(kFinPhraseInterneJ1);
}

void EcrivainModeleJ1::AjouteNgram(std::vector<std::u16string> const &ngram, uint64_t compte)
{
    // Checked before the words are registered, since ids has room for kOrdreMax entries and donnes
    // has one map per order.
    if (ngram.empty() || ngram.size() > ordre)
        LanceEcrivainJ1("n-gramme hors des ordres du modèle");
    uint32_t ids[kOrdreMax];
    for (std::size_t i = 0; i < ngram.size(); ++i)
        ids[i] = Identifiant(ngram[i]);
    // Repeated calls for the same n-gram add up. A count of 0 still creates the entry, which is
    // then written to the model.
    donnes[ngram.size() - 1][EmballeIdsJ1(ids, static_cast<unsigned>(ngram.size()))] += compte;
}

void EcrivainModeleJ1::CalculeComptes(std::vector<std::unordered_map<uint64_t, uint64_t>> &comptes)
{
    comptes.assign(ordre, {});
    stats.nbPhrases = 0;
    if (!phrases.empty()) {
        // Words known only through AjouteNgram get a raw count of 0 here, which is harmless as the
        // replacement table is applied to sentences alone.
        std::vector<uint64_t> bruts(mots.size(), 0);
        for (uint32_t id : phrases)
            if (id != kFinPhraseInterneJ1)
                ++bruts[id];
        std::vector<uint32_t> remplace(mots.size());
        // With a threshold of 1, a word seen once becomes the unknown word and one seen twice is
        // kept. The three markers are exempt whatever their count.
        for (uint32_t id = 0; id < mots.size(); ++id)
            remplace[id] = id <= kIdInconnuJ1 || bruts[id] > seuilInconnu ? id : kIdInconnuJ1;
        std::vector<uint32_t> phrase;
        std::size_t i = 0;
        while (i < phrases.size()) {
            phrase.assign(1, kIdDebutPhraseJ1);
            for (; phrases[i] != kFinPhraseInterneJ1; ++i)
                phrase.push_back(remplace[phrases[i]]);
            ++i;
            phrase.push_back(kIdFinPhraseJ1);
            ++stats.nbPhrases;
            // Counts each window that starts at p and fits in the framed sentence. One word
            // between its markers gives, at order 3, three single words, two pairs and one triple.
            for (std::size_t p = 0; p < phrase.size(); ++p)
                for (unsigned k = 1; k <= ordre && p + k <= phrase.size(); ++k)
                    ++comptes[k - 1][EmballeIdsJ1(phrase.data() + p, k)];
        }
        // Single words are spared, as every longer n-gram needs them. Dropping the rest keeps
        // prefixes whole: a prefix occurs at least as often as its continuation, so with one
        // shared threshold it survives whenever the continuation does.
        for (unsigned k = 2; k <= ordre; ++k)
            std::erase_if(comptes[k - 1], [this](auto const &e) { return e.second <= seuilElagage; });
    }
    // Merged after the replacement and the pruning, so given counts escape both thresholds.
    for (unsigned k = 0; k < ordre; ++k)
        for (auto const &[cle, n] : donnes[k])
            comptes[k][cle] += n;
}

std::string EcrivainModeleJ1::Construis()
{
    std::vector<std::unordered_map<uint64_t, uint64_t>> comptes;
    CalculeComptes(comptes);

    // Every word of an n-gram is a form with its own count, every prefix an n-gram.
    uint32_t ids[kOrdreMax];
    // Checking the immediate prefix at each order is enough: a triple requires its pair, and the
    // pair its first word. The last word belongs to no prefix and is looked up on its own.
    for (unsigned k = 2; k <= ordre; ++k) {
        for (auto const &e : comptes[k - 1]) {
            DeballeIdsJ1(e.first, k, ids);
            if (!comptes[k - 2].contains(EmballeIdsJ1(ids, k - 1)))
                LanceEcrivainJ1("n-gramme sans son préfixe");
            if (!comptes[0].contains(ids[k - 1]))
                LanceEcrivainJ1("mot d'un n-gramme sans compte propre");
        }
    }

    // The forms, sorted for a stable automaton, and their numbers in it.
    std::vector<uint32_t> idsFormes;
    for (auto const &e : comptes[0])
        idsFormes.push_back(static_cast<uint32_t>(e.first));
    // The map's iteration order is unspecified, so without this sort the automaton would be built
    // from words in a varying order.
    std::sort(idsFormes.begin(), idsFormes.end(),
              [this](uint32_t a, uint32_t b) { return mots[a] < mots[b]; });
    nbk::ListeT<nbk::ChaineN> textes(idsFormes.size() + 1);
    for (uint32_t id : idsFormes) {
        // Only words that have a count are examined; a rare word that was replaced by the unknown
        // word does not reach this test.
        if (mots[id].empty() || mots[id].size() > nbk::CompilateurAutomateAcycliqueMin::kLongueurMotMax ||
            mots[id].find(u'\0') != std::u16string::npos)
            LanceEcrivainJ1("forme vide, trop longue ou avec le caractère 0");
        textes.Ajoute(nbk::ChaineN(mots[id].data(), mots[id].size()));
    }
    nbk::TamponMemoire octetsAutomate;
    if (!idsFormes.empty()) {
        nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(textes));
        compilateur.FormeCompactay(octetsAutomate);
    } else {
        nbk::CompilateurAutomateAcycliqueMin compilateur(nbk::ListeT<nbk::ChaineN>(1));
        compilateur.FormeCompactay(octetsAutomate);
    }
    std::string automate(reinterpret_cast<char const *>(octetsAutomate.PreteDonneesBrutes()),
                         octetsAutomate.Taille());
    uint64_t const nbFormes = idsFormes.size();
    std::vector<uint32_t> noForme(mots.size(), 0xFFFFFFFFu);
    {
        // The automaton is read back from the very bytes that go into the file, so the numbers
        // used below are the ones a reader will find. It views the string without copying, hence
        // the inner scope.
        nbk::TamponMemoire lecture(automate.data(), automate.size(), false);
        nbk::AutomateAcycliqueMin lu(&lecture, 0);
        for (uint32_t id : idsFormes) {
            auto f = lu.PremiereFormePour(nbk::ChaineN(mots[id].data(), mots[id].size()));
            // Numbers must stay below nbFormes, because they index parForme and are written on a
            // width computed from that bound.
            if (!f || f->no >= nbFormes)
                LanceEcrivainJ1("numéro de forme hors de l'automate");
            noForme[id] = f->no;
        }
    }

    // The n-grams of each order in form-number order, and the distinct counts.
    std::vector<std::vector<NgramJ1>> niveaux(ordre);
    std::vector<uint64_t> valeurs;
    uint64_t somme1 = 0;
    for (unsigned k = 1; k <= ordre; ++k) {
        auto &liste = niveaux[k - 1];
        liste.reserve(comptes[k - 1].size());
        for (auto const &[cle, n] : comptes[k - 1]) {
            DeballeIdsJ1(cle, k, ids);
            NgramJ1 g;
            for (unsigned i = 0; i < k; ++i)
                g.formes[i] = noForme[ids[i]];
            g.compte = n;
            liste.push_back(g);
            valeurs.push_back(n);
            if (k == 1)
                somme1 += n;
        }
        // Form numbers do not follow identifier order, so the lists are sorted again. The child
        // ranges below require both a level and the next one in this order.
        std::sort(liste.begin(), liste.end(),
                  [k](NgramJ1 const &a, NgramJ1 const &b) { return PrefixeAvantJ1(a, b, k); });
        stats.nbNgrams[k - 1] = liste.size();
    }
    // A given total of 0 means that none was given.
    uint64_t const total = totalDonne != 0 ? totalDonne : somme1;
    std::sort(valeurs.begin(), valeurs.end());
    valeurs.erase(std::unique(valeurs.begin(), valeurs.end()), valeurs.end());
    // One entry is kept even in an empty model, so that size() - 1 and back() stay valid.
    if (valeurs.empty())
        valeurs.push_back(0);
    if (valeurs.size() > 0xFFFFFFFFu)
        LanceEcrivainJ1("trop de comptes différents");
    // Records store a position in the table of distinct counts instead of the count: counts 7, 2,
    // 7, 1 give the table 1, 2, 7, and 7 is written as 2. Each count looked up is in the table, so
    // the search finds it exactly.
    auto indexFrequence = [&valeurs](uint64_t n) {
        return static_cast<uint64_t>(std::lower_bound(valeurs.begin(), valeurs.end(), n) - valeurs.begin());
    };

    uint8_t const bitsForme = BitsPourJ1(nbFormes > 0 ? nbFormes - 1 : 0);
    uint8_t const bitsFrequence = BitsPourJ1(valeurs.size() - 1);
    struct InfoNiveauJ1 {
        uint8_t bitsForme, bitsFrequence, bitsEnfant;
        std::string octets;
    };
    std::vector<InfoNiveauJ1> sorties(ordre);
    for (unsigned l = 0; l < ordre; ++l) {
        bool const dernier = l + 1 == ordre;
        // Level 0 keeps a child field even in a model of order 1, where it is one bit holding the
        // "no children" mark. A last level above it has none.
        bool const avecEnfant = l == 0 || !dernier;
        uint64_t const nbEnfants = dernier ? 0 : niveaux[l + 1].size();
        InfoNiveauJ1 &info = sorties[l];
        // Records of level 0 are placed by form number, so the number itself need not be stored.
        info.bitsForme = l == 0 ? 0 : bitsForme;
        info.bitsFrequence = bitsFrequence;
        info.bitsEnfant = avecEnfant ? BitsEnfantPourJ1(nbEnfants) : 0;
        uint64_t const masque = (uint64_t(1) << info.bitsEnfant) - 1;
        BitsSortieJ1 bits;
        // The first child of each record: where its range begins in the next level
        // (a record without children has an empty range).
        std::size_t j = 0;
        // j only moves forward, so records must be asked for in ascending order. With pairs (0,1),
        // (0,2), (2,0), forms 0, 1 and 2 get 0, 2 and 2, and the closing record gets 3: form 1 has
        // the empty range from 2 to 2.
        auto premierEnfant = [&](NgramJ1 const *g) -> uint64_t {
            if (dernier)
                return masque;
            if (g == nullptr)
                return nbEnfants;
            while (j < niveaux[l + 1].size() && PrefixeAvantJ1(niveaux[l + 1][j], *g, l + 1))
                ++j;
            return j;
        };
        if (l == 0) {
            std::vector<NgramJ1 const *> parForme(nbFormes, nullptr);
            for (NgramJ1 const &g : niveaux[0])
                parForme[g.formes[0]] = &g;
            // Relies on the automaton giving the nbFormes words distinct numbers, so that each
            // slot has been filled.
            for (uint64_t f = 0; f < nbFormes; ++f) {
                bits.Ecris(indexFrequence(parForme[f]->compte), info.bitsFrequence);
                bits.Ecris(premierEnfant(parForme[f]), info.bitsEnfant);
            }
            if (!dernier) { // the closing record: the end of the last range
                bits.Ecris(0, info.bitsFrequence);
                bits.Ecris(premierEnfant(nullptr), info.bitsEnfant);
            }
        } else {
            for (NgramJ1 const &g : niveaux[l]) {
                bits.Ecris(g.formes[l], info.bitsForme);
                bits.Ecris(indexFrequence(g.compte), info.bitsFrequence);
                if (!dernier)
                    bits.Ecris(premierEnfant(&g), info.bitsEnfant);
            }
            // The closing record bounds the last range, as at level 0; its form field is filled
            // with ones and its frequency with 0.
            if (!dernier) {
                bits.Ecris((uint64_t(1) << info.bitsForme) - 1, info.bitsForme);
                bits.Ecris(0, info.bitsFrequence);
                bits.Ecris(premierEnfant(nullptr), info.bitsEnfant);
            }
        }
        info.octets = bits.Octets();
    }

    uint64_t const plusGrand = valeurs.back();
    // Whole bytes needed for the largest count: 255 takes one, 256 takes two, and 0 still takes
    // one.
    unsigned const largeur = std::max(1u, static_cast<unsigned>((std::bit_width(plusGrand) + 7) / 8));
    std::string fichier;
    // The reader depends on this exact sequence of fields. At order 3 the level descriptions take
    // 3 * 11 bytes, so the total starts at byte 38 and the table of counts at byte 51.
    AjouteLEJ1(fichier, kEnteteJ1, 4);
    AjouteLEJ1(fichier, ordre, 1);
    for (InfoNiveauJ1 const &info : sorties) {
        AjouteLEJ1(fichier, info.bitsForme, 1);
        AjouteLEJ1(fichier, info.bitsFrequence, 1);
        AjouteLEJ1(fichier, info.bitsEnfant, 1);
        AjouteLEJ1(fichier, info.octets.size(), 8);
    }
    AjouteLEJ1(fichier, total, 8);
    AjouteLEJ1(fichier, largeur, 1);
    AjouteLEJ1(fichier, valeurs.size(), 4);
    for (uint64_t v : valeurs)
        AjouteLEJ1(fichier, v, largeur);
    // The automaton's own size is not among the fields above, unlike that of each level.
    fichier += automate;
    for (InfoNiveauJ1 const &info : sorties)
        fichier += info.octets;

    stats.nbFormes = nbFormes;
    stats.total = total;
    stats.nbFrequences = valeurs.size();
    return fichier;
}

namespace {

// Six decimals, whatever the process locale.
std::string TexteNombreJ1(double x)
{
    char tampon[64];
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    auto const r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, 6);
    return std::string(tampon, r.ptr);
}

// Nothing replaces the target until commit succeeds; on an earlier failure the QSaveFile is
// destroyed uncommitted and the old file remains.
bool EcrisFichierJ1(QString const &chemin, std::string const &octets, QString *erreur)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(octets.data(), static_cast<qint64>(octets.size())) != static_cast<qint64>(octets.size()) ||
        !f.commit()) {
        if (erreur != nullptr)
            *erreur = chemin + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool EcrivainModeleJ1::Ecris(QString const &chemin, QString *erreur)
{
    std::string octets;
    // Construis runs before any file is opened. Only the library's own exception becomes a
    // message; others pass through to the caller.
    try {
        octets = Construis();
    } catch (nbk::exceptions::Exception const &e) {
        if (erreur != nullptr)
            *erreur = QString(e.MessageComplet());
        return false;
    }
    return EcrisFichierJ1(chemin, octets, erreur);
}

bool EcrivainModeleJ1::EcrisARPA(QString const &chemin, double poidsRepli, QString *erreur)
{
    std::vector<std::unordered_map<uint64_t, uint64_t>> comptes;
    CalculeComptes(comptes);
    uint64_t somme1 = 0;
    for (auto const &e : comptes[0])
        somme1 += e.second;
    double const total = static_cast<double>(totalDonne != 0 ? totalDonne : somme1);
    // poidsRepli must be above 0 for a finite logarithm. The same weight is written for each
    // n-gram below the highest order.
    double const repli = std::log10(poidsRepli);
    std::string s = "\\data\\\n";
    for (unsigned k = 1; k <= ordre; ++k)
        s += "ngram " + std::to_string(k) + "=" + std::to_string(comptes[k - 1].size()) + "\n";
    uint32_t ids[kOrdreMax];
    for (unsigned k = 1; k <= ordre; ++k) {
        s += "\n\\" + std::to_string(k) + "-grams:\n";
        std::vector<std::pair<uint64_t, uint64_t>> triees(comptes[k - 1].begin(), comptes[k - 1].end());
        // Sorting by packed key gives the order in which words were first registered, not an
        // alphabetical one, and makes the output repeatable.
        std::sort(triees.begin(), triees.end());
        for (auto const &[cle, n] : triees) {
            DeballeIdsJ1(cle, k, ids);
            double contexte = total;
            if (k > 1) {
                auto it = comptes[k - 2].find(EmballeIdsJ1(ids, k - 1));
                contexte = it != comptes[k - 2].end() ? static_cast<double>(it->second) : 0.0;
            }
            // The probability is the count divided by that of the prefix, or by the total for a
            // single word: 2 out of 8 gives log10(0.25), written -0.602060. A missing prefix or a
            // zero count gets -99, as the logarithm would not be finite.
            double const lp = contexte > 0 && n > 0 ? std::log10(static_cast<double>(n) / contexte) : -99.0;
            s += TexteNombreJ1(lp);
            for (unsigned i = 0; i < k; ++i) {
                s += i == 0 ? "\t" : " ";
                s += QString::fromStdU16String(mots[ids[i]]).toStdString();
            }
            if (k < ordre) {
                s += "\t" + TexteNombreJ1(repli);
            }
            s += "\n";
        }
    }
    s += "\n\\end\\\n";
    return EcrisFichierJ1(chemin, s, erreur);
}
