#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

// A word list as text, the input of the word-list compiler: UTF-8 (a leading
// byte-order mark is skipped), one word a line, lines ended by LF or CR LF, empty
// lines ignored. A word may be followed by a tab and its data: unsigned decimal
// numbers separated by spaces or tabs. A word listed twice keeps the data of its
// first line.
class ListeMotsTexte {
public:
    // Reads the text; throws nbk::exceptions::ErreurDeserialisation naming the
    // line for invalid UTF-8, a NUL byte, or data that is not a list of numbers.
    void Lis(char const *octets, uint64_t n);

    ListeT<ChaineN> DonneMots() const;
    uint64_t DonneNbLignes() const { return mots.size(); }
    bool AvecDonnees() const { return avecDonnees; }
    // The numbers of a word, empty for a word without data or absent.
    std::vector<uint64_t> const &DonneesDe(ChaineN const &mot) const;

private:
    std::vector<std::u16string> mots;
    std::unordered_map<std::u16string, std::vector<uint64_t>> donnees;
    bool avecDonnees = false;
};

// Writes the record of a word as its count of numbers, then the numbers, each an
// Elias variable-length integer: the layout that DonneesIndexeesParNo reads.
class SerialiseurListeNombres : public CompilateurAutomateAcycliqueMin::SerialiseurAutomate {
public:
    explicit SerialiseurListeNombres(ListeMotsTexte const &liste) : liste(liste) {}
    uint64_t SerialiseMot(FluxSortie &flux, ChaineN const &mot) override;

private:
    ListeMotsTexte const &liste;
};

} // namespace nbk
