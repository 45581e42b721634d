#pragma once

// The WordPiece tokenizer (the "distilbert" and "electra" models): the normalised
// text is cut at blanks and punctuation, every punctuation character is a token of
// its own, and every other word is cut into the longest vocabulary pieces from left
// to right, the pieces after the first being looked up with the prefix "##". A word
// that cannot be cut whole, or that is longer than the limit, is one unknown token.
//
// The vocabulary is a binary file: an Elias count, the string count n (Elias), then
// n strings in nbk::ChaineN's stream form (UTF-8, a zero byte after each); string i
// has the identifier i (a string met again takes its last index). The constructor
// throws nbk::exceptions::OuvertureEchouee (the path) when the file cannot be
// opened and nbk::exceptions::ErreurDeserialisation when it is damaged: a count
// larger than the remaining bytes can hold is refused before anything is
// allocated.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/Jetoniseur.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT JetoniseurWordpiece : public Jetoniseur {
public:
    struct HacheChaineN {
        std::size_t operator()(nbk::ChaineN const &c) const { return c.hash(); }
    };
    using TableVocabulaire = std::unordered_map<nbk::ChaineN, int, HacheChaineN>;

    // The factory passes "[UNK]", "[CLS]", "[SEP]" and 100.
    JetoniseurWordpiece(UniChemin const &vocabulaire, bool minuscules, nbk::ChaineN const &inconnu,
                        nbk::ChaineN const &cls, nbk::ChaineN const &sep, int longueurMax);
    JetoniseurWordpiece(JetoniseurWordpiece const &);
    // The source's vocabulary is left empty.
    JetoniseurWordpiece(JetoniseurWordpiece &&) noexcept;
    JetoniseurWordpiece &operator=(JetoniseurWordpiece const &);
    JetoniseurWordpiece &operator=(JetoniseurWordpiece &&) noexcept;
    ~JetoniseurWordpiece() override;

    int IdJetonInconnu() const override { return IdInconnu; }
    int IdJetonCLS() const override { return IdCLS; }
    int IdJetonSEP() const override { return IdSEP; }
    int IdJetonPAD() const override { return 0; }
    int IdJetonVirgule() const override;
    Jeton JetonPointsDeSuspension() const override;
    void Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const override;
    // The vocabulary identifier of a string, IdInconnu when absent.
    virtual int JetonAId(nbk::ChaineN const &jeton) const;

    // The pieces of one word at debut of the normalised text, appended to liste.
    void JetoniseUnMot(Jetons &liste, std::size_t debut, nbk::ChaineN const &mot, Carte const &carte) const;
    std::vector<int> JetonsAIds(nbk::ListeT<nbk::ChaineN> const &jetons) const;

    // The vocabulary's stream form, as the constructor reads it: strings[i] gets
    // the identifier i. A string holding U+0000 would read back cut there.
    static void EcrisVocabulaire(nbk::FluxSortie &flux, std::vector<nbk::ChaineN> const &chaines);
    static std::string OctetsVocabulaire(std::vector<nbk::ChaineN> const &chaines);
    // Reads the stream form into a table (see the file's contract above).
    static TableVocabulaire LisVocabulaire(nbk::FluxEntree &flux);

protected:
    nbk::ChaineN ChaineInconnu;
    nbk::ChaineN ChaineCLS;
    nbk::ChaineN ChaineSEP;
    bool Minuscules = false;
    int LongueurMaxMot = 100;
    TableVocabulaire Vocabulaire;
    int IdInconnu = 0;
    int IdCLS = 0;
    int IdSEP = 0;

private:
    // The vocabulary again, laid out for the word cutting's many lookups: the
    // strings end to end and an open-addressing table of 16-byte entries, small
    // enough to stay in the processor's cache.
    struct IndexVocabulaire {
        static constexpr uint32_t kVide = UINT32_MAX;
        struct Case {
            uint32_t hache = 0;
            uint32_t debut = 0;
            uint32_t longueur = kVide;
            int32_t id = 0;
        };
        std::u16string textes;
        std::vector<Case> cases;
        // The longest string, in units: longer pieces are not looked up.
        std::size_t longueurMax = 0;

        void Construis(TableVocabulaire const &vocabulaire);
        // The identifier of the units; absent when the table lacks them.
        std::optional<int> Trouve(std::u16string_view v) const;
    };
    IndexVocabulaire Index;
    void CoupeTexte(nbk::ChaineN const &t, Carte const &carte, Jetons &liste, bool ajouteCLSetSEP) const;
};

// Punctuation for the WordPiece cutting: the ASCII punctuation ranges, and every
// character that UniCaractere::EstPonctuation holds for.
LIBPARLANCE_EXPORT bool EstPonctuationWordpiece(char16_t c);

} // namespace AnalyseNeuronale
