/*
 * Estimates n-gram probabilities from bit-packed count tables laid out as a tree, one level per
 * n-gram length. Words become form numbers through the automaton; the first number indexes level 0
 * directly, and each following one is searched among the children of the record just found.
 * DonneProbBackoff drives this, shortening the n-gram from its oldest word until a run has a
 * probability above zero. Both caches sit in front of these steps and change during scoring, while
 * the tables are just read. Verifie walks the same tree to check the properties that the search
 * relies on.
 */
#include "libparlance/models/ModeleDeLangueJ1.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libparlance/models/ModeleDeLangueConstantes.h"
#include "libparlance/models/MurmurHash3.h"

static_assert(std::endian::native == std::endian::little, "the bit arrays are read as little-endian words");

using Niveau = ModeleDeLangueJ1DonneesDisque::typInfoNGram;

// An ordreMax of 0 is raised to 1 because it is also the row width of cacheNosFormes. The data
// object is held by reference, and the automaton reads its bytes through flux.
ModeleDeLangueJ1::ModeleDeLangueJ1(ModeleDeLangueJ1DonneesDisque &donnees_, bool cacheProbabilites_,
                                   bool cacheFormes_, unsigned ordreMax_, unsigned masqueCache_, double poidsRepli_)
    : donnees(donnees_), cacheProbabilites(cacheProbabilites_), cacheFormes(cacheFormes_),
      ordreMax(ordreMax_ > 0 ? ordreMax_ : 1), masqueCache(masqueCache_), poidsRepli(poidsRepli_)
{
    flux = std::make_unique<nbk::TamponMemoire>(donnees.Fichier().NouveauTamponEnPretantDonnees());
    // The automaton is given a bare pointer to flux. Members are destroyed in reverse order of
    // declaration, so flux must stay declared before automate to outlive it.
    automate = std::make_unique<nbk::AutomateAcycliqueMin>(flux.get(), donnees.DebutAutomate());
    if (auto forme = automate->PremiereFormePour(modele_langue::kMotInconnu))
        donnees.MetsNoFormeInconnue(forme->no);
    // Widened before the addition, so that a mask with all 32 bits set does not wrap to zero
    // slots.
    uint64_t const nbCases = uint64_t(masqueCache) + 1;
    if (cacheProbabilites) {
        cacheNosFormes.assign(nbCases * ordreMax, 0);
        // Marking the first cell of a row is enough to make it empty, since EgalCacheNoForme stops
        // counting at the first kCaseVide.
        for (uint64_t i = 0; i < nbCases; ++i)
            cacheNosFormes[i * ordreMax] = kCaseVide;
        cacheProbas.assign(nbCases, 0.0);
    }
    if (cacheFormes) {
        cacheTextesFormes.assign(nbCases, nbk::ChaineN());
        cacheNumerosFormes.assign(nbCases, 0);
    }
}

// Defined here, where the automaton and buffer types are complete; the header only declares them,
// and unique_ptr needs the full type to delete.
ModeleDeLangueJ1::~ModeleDeLangueJ1() = default;

uint32_t ModeleDeLangueJ1::DonneNoForme(nbk::ChaineN const &mot) const
{
    using modele_langue::kDebutPhrase;
    using modele_langue::kFinPhrase;
    // A sentence marker that Egal accepts is looked up in the spelling of its constant, not in the
    // caller's.
    nbk::ChaineN const *cherche = &mot;
    if (mot.Egal(kDebutPhrase, nbk::ChaineN::kMalgrayCasse))
        cherche = &kDebutPhrase;
    else if (mot.Egal(kFinPhrase, nbk::ChaineN::kMalgrayCasse))
        cherche = &kFinPhrase;
    if (cherche->size() > nbk::AutomateAcycliqueMin::kLongueurMaxForme)
        return kNoFormeInconnue;
    auto forme = automate->PremiereFormePour(*cherche);
    return forme ? forme->no : kNoFormeInconnue;
}

uint32_t ModeleDeLangueJ1::DonneNoFormeCache(nbk::ChaineN const &mot)
{
    // The empty text is what an unused slot holds: it never goes through the cache.
    if (!cacheFormes || mot.EstVide())
        return DonneNoForme(mot);
    // Masking keeps the slot within the masqueCache + 1 entries. The whole text is then compared,
    // so two words that share a slot replace each other but do not answer for each other. Unknown
    // words are remembered too, with kNoFormeInconnue as their number.
    uint64_t const slot = mot.hash() & masqueCache;
    if (cacheTextesFormes[slot] == mot)
        return cacheNumerosFormes[slot];
    uint32_t const no = DonneNoForme(mot);
    cacheTextesFormes[slot] = mot;
    cacheNumerosFormes[slot] = no;
    return no;
}

// Stops at the first unknown word, leaving numeros with the words before it; the list is usable
// only when the result is true.
bool ModeleDeLangueJ1::DonneNosFormes(CleNgram::Mots const &mots, std::vector<uint32_t> &numeros)
{
    numeros.clear();
    for (uint64_t i = 0; i < mots.Taille(); ++i) {
        uint32_t const no = DonneNoFormeCache(mots[i]);
        if (no == kNoFormeInconnue)
            return false;
        numeros.push_back(no);
    }
    return true;
}

bool ModeleDeLangueJ1::FormeExisteDansML(nbk::ChaineN const &mot)
{
    return DonneNoFormeCache(mot) != kNoFormeInconnue;
}

// Level 0 stores no form number because the record's index is the form, and the last of several
// levels stores no child. With 17 form bits, 8 frequency bits and 20 child bits, a middle record
// takes 45 bits and record 3 starts at bit 135.
uint8_t ModeleDeLangueJ1::BitsParNGram(uint8_t l) const
{
    Niveau const &n = donnees.Niveau(l);
    if (l == 0)
        return static_cast<uint8_t>(n.bitsFrequence + n.bitsEnfant);
    if (l + 1 == donnees.NbNiveaux())
        return static_cast<uint8_t>(n.bitsForme + n.bitsFrequence);
    return static_cast<uint8_t>(n.bitsForme + n.bitsFrequence + n.bitsEnfant);
}

uint64_t ModeleDeLangueJ1::EntierEntre(Niveau const *niveau, uint64_t bitOffset, uint8_t nbBits) const
{
    uint64_t const bitsNiveau = niveau->taille * 8;
    // The remaining length is compared by subtraction, so that a huge offset cannot overflow a sum
    // and pass the test.
    if (nbBits == 0 || nbBits > 64 || bitOffset > bitsNiveau || bitsNiveau - bitOffset < nbBits)
        nbk::exceptions::LanceIndexHorsBorne(bitOffset, 0, bitsNiveau);
    unsigned char const *base = donnees.Octets() + niveau->debut;
    uint64_t const octet = bitOffset >> 3;
    unsigned const decalage = static_cast<unsigned>(bitOffset & 7);
    uint64_t mot = 0;
    // Within the last seven bytes of the level, an 8-byte copy would run past its end, so the word
    // is built from the bytes that remain.
    if (niveau->taille - octet >= 8) {
        std::memcpy(&mot, base + octet, 8);
    } else {
        for (uint64_t i = 0; octet + i < niveau->taille; ++i)
            mot |= uint64_t(base[octet + i]) << (8 * i);
    }
    uint64_t valeur = mot >> decalage;
    unsigned const lus = 64 - decalage;
    // A value can straddle nine bytes: at bit offset 7 with 60 bits, the word supplies 57 and the
    // next byte the last 3.
    if (nbBits > lus)
        valeur |= uint64_t(base[octet + 8]) << lus; // inside the array: checked above
    // The full width is handled apart because shifting a 64-bit value by 64 is undefined.
    return nbBits == 64 ? valeur : valeur & ((uint64_t(1) << nbBits) - 1);
}

// A record stores only where its children begin, so their end is deduced from a later record. If
// records 4, 5 and 6 hold 10, the no-child mark and 17, the children of 4 are 10 to 16 and the
// result is 17. Level l must have a level below it.
uint64_t ModeleDeLangueJ1::FinEnfants(uint8_t l, uint64_t index) const
{
    Niveau const *niveau = &donnees.Niveau(l);
    uint8_t const bits = BitsParNGram(l);
    uint8_t const decalageEnfant =
        l == 0 ? niveau->bitsFrequence : static_cast<uint8_t>(niveau->bitsForme + niveau->bitsFrequence);
    for (uint64_t j = index + 1; j < niveau->nbEnregistrements; ++j) {
        uint64_t const enfant = EntierEntre(niveau, j * bits + decalageEnfant, niveau->bitsEnfant);
        if (enfant != niveau->masqueEnfant)
            return enfant;
    }
    return donnees.Niveau(static_cast<uint8_t>(l + 1)).nbEnregistrements;
}

// Appends to frequences without clearing it, which lets the caller put the corpus total in front.
// A missing word ends the walk quietly, so the number of counts added tells how long a prefix was
// found; a range or index outside its level throws.
void ModeleDeLangueJ1::DonneProbEntierBrute(std::vector<uint32_t> const &numeros,
                                            std::vector<uint64_t> &frequences) const
{
    if (numeros.empty())
        return;
    uint64_t const nbNiveaux = std::min<uint64_t>(donnees.NbNiveaux(), ordreMax);
    Niveau const *niveau = &donnees.Niveau(0);
    uint8_t bits = BitsParNGram(0);
    uint64_t const debut0 = uint64_t(numeros[0]) * bits;
    if (numeros[0] >= niveau->nbEnregistrements)
        nbk::exceptions::LanceIndexHorsBorne(numeros[0], 0, niveau->nbEnregistrements - 1);
    frequences.push_back(donnees.Frequence(EntierEntre(niveau, debut0, niveau->bitsFrequence)));
    if (numeros.size() == 1 || nbNiveaux < 2)
        return;
    uint64_t bas = EntierEntre(niveau, debut0 + niveau->bitsFrequence, niveau->bitsEnfant);
    if (bas == niveau->masqueEnfant)
        return;
    uint64_t haut = FinEnfants(0, numeros[0]);
    for (uint8_t l = 1; l < nbNiveaux; ++l) {
        niveau = &donnees.Niveau(l);
        bits = BitsParNGram(l);
        // The range comes from the file: it must lie inside this level.
        if (bas > haut || haut > niveau->nbEnregistrements)
            nbk::exceptions::LanceIndexHorsBorne(haut, bas, niveau->nbEnregistrements);
        uint32_t const cherche = numeros[l];
        bool trouve = false;
        uint64_t milieu = 0;
        // Binary search over the half-open range bas to haut; it needs the form numbers of one
        // parent's children to be in increasing order.
        while (bas < haut) {
            milieu = bas + (haut - bas) / 2;
            uint64_t const forme = EntierEntre(niveau, milieu * bits, niveau->bitsForme);
            if (cherche < forme) {
                haut = milieu;
            } else if (cherche > forme) {
                bas = milieu + 1;
            } else {
                trouve = true;
                break;
            }
        }
        if (!trouve)
            return;
        uint64_t const enregistrement = milieu * bits;
        frequences.push_back(
            donnees.Frequence(EntierEntre(niveau, enregistrement + niveau->bitsForme, niveau->bitsFrequence)));
        // Leaving here keeps numeros[l] within the list on the next turn, and avoids reading a
        // child field that the last level does not have.
        if (l + 1u == numeros.size() || l + 1u == nbNiveaux)
            return;
        bas = EntierEntre(niveau, enregistrement + niveau->bitsForme + niveau->bitsFrequence, niveau->bitsEnfant);
        if (bas == niveau->masqueEnfant)
            return;
        haut = FinEnfants(l, milieu);
    }
}

// With a total of 1000000, a count of 200 for "a" and 50 for "a b", the list is 1000000, 200, 50
// and the result is 50 / 200 = 0.25; "a" alone gives 200 / 1000000. An incomplete match or a zero
// context count gives 0 and leaves both output counts unwritten.
double ModeleDeLangueJ1::DonneProbEntierBruteCache(std::vector<uint32_t> const &numeros, uint64_t *pFreq,
                                                   uint64_t *pFreqContexte) const
{
    std::vector<uint64_t> comptes;
    comptes.reserve(numeros.size() + 1);
    comptes.push_back(donnees.TotalOccurrences());
    DonneProbEntierBrute(numeros, comptes);
    uint64_t const n = numeros.size();
    if (n == 0 || comptes.size() != n + 1 || comptes[n - 1] == 0)
        return 0.0;
    if (pFreq != nullptr)
        *pFreq = comptes[n];
    if (pFreqContexte != nullptr)
        *pFreqContexte = comptes[n - 1];
    return static_cast<double>(comptes[n]) / static_cast<double>(comptes[n - 1]);
}

// The stored length is compared first, so a cached "a b c" does not answer for "a b". An empty
// list matches an unused slot, whose 0.0 is also what the computation gives for it.
bool ModeleDeLangueJ1::EgalCacheNoForme(uint64_t slot, std::vector<uint32_t> const &numeros) const
{
    uint32_t const *cas = cacheNosFormes.data() + slot * ordreMax;
    uint64_t nb = 0;
    while (nb < ordreMax && cas[nb] != kCaseVide)
        ++nb;
    if (nb != numeros.size())
        return false;
    return std::equal(numeros.begin(), numeros.end(), cas);
}

void ModeleDeLangueJ1::MetsDansCacheNoForme(uint64_t slot, std::vector<uint32_t> const &numeros,
                                            double probabilite)
{
    uint32_t *cas = cacheNosFormes.data() + slot * ordreMax;
    // The rest of the row is overwritten as well: storing 7, 9 over 3, 4, 5 must leave 7, 9,
    // kCaseVide, or the old 5 would make it a three-word entry.
    for (uint64_t i = 0; i < ordreMax; ++i)
        cas[i] = i < numeros.size() ? numeros[i] : kCaseVide;
    cacheProbas[slot] = probabilite;
}

double ModeleDeLangueJ1::ProbaNumerosCache(std::vector<uint32_t> const &numeros, uint64_t *pFreq,
                                           uint64_t *pFreqContexte)
{
    if (!cacheProbabilites)
        return DonneProbEntierBruteCache(numeros, pFreq, pFreqContexte);
    uint64_t const slot =
        modele_langue::MurmurHash3_x86_32(numeros.data(), numeros.size() * sizeof(uint32_t), kGraineHachage) &
        masqueCache;
    // A slot keeps the probability but not the counts, so a caller that asks for either count goes
    // to the tables, and the slot is refreshed on the way.
    if (pFreq == nullptr && pFreqContexte == nullptr && EgalCacheNoForme(slot, numeros))
        return cacheProbas[slot];
    double const p = DonneProbEntierBruteCache(numeros, pFreq, pFreqContexte);
    // A longer list would be stored cut to its first ordreMax numbers, where it
    // would answer for that shorter n-gram with its own probability (0).
    if (numeros.size() <= ordreMax)
        MetsDansCacheNoForme(slot, numeros, p);
    return p;
}

double ModeleDeLangueJ1::DonneProbEntierBruteCache(CleNgram::Mots const &mots, uint64_t *pFreq,
                                                   uint64_t *pFreqContexte)
{
    std::vector<uint32_t> numeros;
    if (!DonneNosFormes(mots, numeros))
        return 0.0;
    return ProbaNumerosCache(numeros, pFreq, pFreqContexte);
}

// For three words with weight 0.4, if the trigram is absent and the last two words have
// probability 0.25, the result is log(0.25) + log(0.4), about -2.30, with one back-off step. If
// even the last word alone fails, the result is kLogProbInestimable without the weights, and
// nbRepli equals the number of words.
double ModeleDeLangueJ1::DonneProbBackoff(CleNgram::Mots const &mots, uint64_t *nbRepli, uint64_t *pFreq,
                                          uint64_t *pFreqContexte)
{
    if (nbRepli != nullptr)
        *nbRepli = 0;
    uint64_t const n = mots.Taille();
    if (n == 0)
        return kLogProbInestimable;
    // The numbers once; each step drops the oldest word. A run holding an unknown
    // word, or longer than the levels searched, has probability 0.
    std::vector<uint32_t> tous(n);
    // Index just after the last unknown word: runs starting earlier contain it and are skipped
    // without a search. An unknown final word therefore rules out every run.
    uint64_t apresDernierInconnu = 0;
    for (uint64_t i = 0; i < n; ++i) {
        tous[i] = DonneNoFormeCache(mots[i]);
        if (tous[i] == kNoFormeInconnue)
            apresDernierInconnu = i + 1;
    }
    uint64_t const plusLong = std::min<uint64_t>(ordreMax, donnees.NbNiveaux());
    // The back-off factor is kept as a logarithm: a product of many weights would
    // underflow to 0 and give minus infinity for a long list.
    double logFacteur = 0.0;
    double const logPoids = std::log(poidsRepli);
    std::vector<uint32_t> numeros;
    for (uint64_t debut = 0;; ++debut) {
        double p = 0.0;
        // Skipped runs still count as back-off steps and still add the weight below: five words
        // against three levels start with two steps already taken.
        if (debut >= apresDernierInconnu && n - debut <= plusLong) {
            numeros.assign(tous.begin() + static_cast<std::ptrdiff_t>(debut), tous.end());
            p = ProbaNumerosCache(numeros, pFreq, pFreqContexte);
        }
        if (p > 0.0)
            return std::log(p) + logFacteur;
        if (nbRepli != nullptr)
            ++*nbRepli;
        if (debut + 1 >= n)
            return kLogProbInestimable;
        logFacteur += logPoids;
    }
}

double ModeleDeLangueJ1::DonneLogProb(CleNgram const &cle, uint64_t *nbRepli)
{
    return DonneProbBackoff(cle.PreteMots(), nbRepli, nullptr, nullptr);
}

// The step count is what separates the whole n-gram from a shorter one, whose count may also have
// been written to freq. An empty key gives 0, as freq is left untouched.
uint64_t ModeleDeLangueJ1::DonneFreq(CleNgram const &cle)
{
    uint64_t nbRepli = 0;
    uint64_t freq = 0;
    DonneProbBackoff(cle.PreteMots(), &nbRepli, &freq, nullptr);
    return nbRepli == 0 ? freq : 0;
}

uint32_t ModeleDeLangueJ1::NombreDeFormes() const
{
    return automate->NombreDeFormes();
}

// Goes down level by level, with plages holding the child ranges gathered from the level above. On
// failure nbParNiveau keeps the records counted up to that point.
bool ModeleDeLangueJ1::Verifie(std::vector<uint64_t> &nbParNiveau, std::string &erreur) const
{
    uint8_t const nbNiveaux = donnees.NbNiveaux();
    nbParNiveau.assign(nbNiveaux, 0);
    uint64_t const nbFormes = automate->NombreDeFormes();
    try {
        Niveau const &n0 = donnees.Niveau(0);
        // Level 0 is indexed by form number, so each form of the automaton needs its record there.
        if (n0.nbEnregistrements < nbFormes) {
            erreur = "niveau 0 : moins d'enregistrements que de formes";
            return false;
        }
        std::vector<std::pair<uint64_t, uint64_t>> plages;
        uint8_t const bits0 = BitsParNGram(0);
        for (uint64_t f = 0; f < nbFormes; ++f) {
            // The count is dropped; the read is made for its bounds checks, whose exception the
            // catch below turns into a false result.
            donnees.Frequence(EntierEntre(&n0, f * bits0, n0.bitsFrequence));
            if (nbNiveaux < 2)
                continue;
            uint64_t const premier = EntierEntre(&n0, f * bits0 + n0.bitsFrequence, n0.bitsEnfant);
            if (premier != n0.masqueEnfant)
                plages.emplace_back(premier, FinEnfants(0, f));
        }
        nbParNiveau[0] = nbFormes;
        for (uint8_t l = 1; l < nbNiveaux; ++l) {
            Niveau const &n = donnees.Niveau(l);
            uint8_t const bits = BitsParNGram(l);
            bool const dernier = l + 1 == nbNiveaux;
            std::vector<std::pair<uint64_t, uint64_t>> suivantes;
            for (auto const &[bas, haut] : plages) {
                if (bas > haut || haut > n.nbEnregistrements) {
                    erreur = "niveau " + std::to_string(l) + " : plage d'enfants hors du niveau";
                    return false;
                }
                uint64_t precedente = 0;
                for (uint64_t r = bas; r < haut; ++r) {
                    uint64_t const forme = EntierEntre(&n, r * bits, n.bitsForme);
                    // Order must be strict, as the search expects: 4, 9, 9 is refused at the
                    // second 9. The first record of a range has no predecessor, so form 0 is
                    // accepted there.
                    if (forme >= nbFormes || (r > bas && forme <= precedente)) {
                        erreur = "niveau " + std::to_string(l) + " : formes hors de l'automate ou non triées";
                        return false;
                    }
                    precedente = forme;
                    donnees.Frequence(EntierEntre(&n, r * bits + n.bitsForme, n.bitsFrequence));
                    ++nbParNiveau[l];
                    // Records of the last level end after the frequency; reading a child there
                    // would take bits of the next record.
                    if (dernier)
                        continue;
                    uint64_t const premier = EntierEntre(&n, r * bits + n.bitsForme + n.bitsFrequence, n.bitsEnfant);
                    if (premier != n.masqueEnfant)
                        suivantes.emplace_back(premier, FinEnfants(l, r));
                }
            }
            plages = std::move(suivantes);
        }
    } catch (nbk::exceptions::Exception const &e) {
        erreur = QString(e.MessageComplet()).toStdString();
        return false;
    }
    return true;
}
