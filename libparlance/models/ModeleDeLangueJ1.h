#pragma once

// The n-gram model on a J1 data file: P(last word | preceding words) is the
// ratio of two stored counts; when an n-gram is absent, its oldest word is
// dropped and the estimate multiplied by a fixed back-off weight, down to one
// word (then the score of an n-gram that cannot be estimated, -35).
//
// Two direct-mapped caches, one entry per slot replaced on collision, keep the
// form numbers of recent words and the probabilities of recent n-grams (hashed
// with MurmurHash3). A model and its caches serve one thread at a time; the
// data object is read-only and may be shared, and must outlive its models.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/ModeleDeLangue.h"
#include "libparlance/models/ModeleDeLangueJ1DonneesDisque.h"

namespace nbk {
class AutomateAcycliqueMin;
class TamponMemoire;
} // namespace nbk

class LIBPARLANCE_EXPORT ModeleDeLangueJ1 : public ModeleDeLangue {
public:
    static constexpr uint32_t kNoFormeInconnue = 0xFFFFFFFEu;
    static constexpr uint32_t kCaseVide = 0xFFFFFFFFu;
    static constexpr double kLogProbInestimable = -35.0;
    static constexpr uint32_t kGraineHachage = 0x9747B28Cu;

    ModeleDeLangueJ1(ModeleDeLangueJ1DonneesDisque &donnees, bool cacheProbabilites, bool cacheFormes,
                     unsigned ordreMax, unsigned masqueCache, double poidsRepli);
    ModeleDeLangueJ1(ModeleDeLangueJ1 const &) = delete;
    ModeleDeLangueJ1 &operator=(ModeleDeLangueJ1 const &) = delete;
    ~ModeleDeLangueJ1() override;

    using ModeleDeLangue::DonneLogProb;
    void Connecte() override {}
    double DonneLogProb(CleNgram const &cle, uint64_t *nbRepli) override;
    uint64_t DonneTailleCorpus() override { return 0; }
    bool FormeExisteDansML(nbk::ChaineN const &mot) override;
    // The count of the whole n-gram when it needed no back-off step, else 0.
    virtual uint64_t DonneFreq(CleNgram const &cle);
    virtual void Teste() {}

    // The words' form numbers, through the form cache; kNoFormeInconnue for a
    // word the model does not know.
    uint32_t DonneNoFormeCache(nbk::ChaineN const &mot);
    uint32_t DonneNoForme(nbk::ChaineN const &mot) const;
    // The counts of the successive prefixes of the numbers that the file holds:
    // one per matched prefix, starting with the first word.
    void DonneProbEntierBrute(std::vector<uint32_t> const &numeros, std::vector<uint64_t> &frequences) const;
    // The estimate with back-off; writes the counts of the n-gram finally used
    // (the n-gram and its context) when asked.
    double DonneProbBackoff(CleNgram::Mots const &mots, uint64_t *nbRepli, uint64_t *pFreq,
                            uint64_t *pFreqContexte);
    // P(last | others) of the words, through the probability cache; 0 when a word
    // is unknown or the n-gram absent.
    double DonneProbEntierBruteCache(CleNgram::Mots const &mots, uint64_t *pFreq, uint64_t *pFreqContexte);

    // Walks every record reached from the forms: child ranges inside the next
    // level, form numbers increasing inside a range and known to the automaton,
    // frequency indexes inside the table. False with the reason at the first
    // fault; nbParNiveau receives the records reached on each level.
    bool Verifie(std::vector<uint64_t> &nbParNiveau, std::string &erreur) const;
    uint32_t NombreDeFormes() const;

    unsigned OrdreMax() const { return ordreMax; }
    double PoidsRepli() const { return poidsRepli; }
    ModeleDeLangueJ1DonneesDisque &Donnees() const { return donnees; }

    // Warming of the data's pages (see the data class).
    void MettreEnCache() { donnees.MettreEnCache(); }
    static void AnnuleMettreEnCache() { ModeleDeLangueJ1DonneesDisque::AnnuleMettreEnCache(); }
    static bool EnTrainDeMettreEnCache() { return ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache(); }

protected:
    bool DonneNosFormes(CleNgram::Mots const &mots, std::vector<uint32_t> &numeros);
    uint8_t BitsParNGram(uint8_t niveau) const;
    // The value of nbBits bits at bitOffset of the level's array;
    // LanceIndexHorsBorne when it leaves the array.
    uint64_t EntierEntre(ModeleDeLangueJ1DonneesDisque::typInfoNGram const *niveau, uint64_t bitOffset,
                         uint8_t nbBits) const;
    double DonneProbEntierBruteCache(std::vector<uint32_t> const &numeros, uint64_t *pFreq,
                                     uint64_t *pFreqContexte) const;
    // The probability of the numbers through the probability cache.
    double ProbaNumerosCache(std::vector<uint32_t> const &numeros, uint64_t *pFreq, uint64_t *pFreqContexte);
    bool EgalCacheNoForme(uint64_t slot, std::vector<uint32_t> const &numeros) const;
    void MetsDansCacheNoForme(uint64_t slot, std::vector<uint32_t> const &numeros, double probabilite);

private:
    // The end of the child range of record index of level l: the first child of
    // the next record that has children, else the next level's record count.
    uint64_t FinEnfants(uint8_t l, uint64_t index) const;

    ModeleDeLangueJ1DonneesDisque &donnees;
    bool cacheProbabilites;
    bool cacheFormes;
    unsigned ordreMax;
    unsigned masqueCache;
    double poidsRepli;
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automate;
    std::vector<uint32_t> cacheNosFormes;      // (masqueCache + 1) × ordreMax
    std::vector<double> cacheProbas;           // masqueCache + 1
    std::vector<nbk::ChaineN> cacheTextesFormes; // masqueCache + 1
    std::vector<uint32_t> cacheNumerosFormes;    // masqueCache + 1
};
