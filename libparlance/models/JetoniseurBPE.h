#pragma once

// The byte-level BPE tokenizer (the "roberta" models): the normalised text is cut
// into words (contractions, a leading blank joined to the word after it, runs of
// letters, of digits or of other characters), each word is written as one symbol
// per UTF-8 byte through the byte table, adjacent symbols are merged by ranked
// rules until none applies, and each final symbol becomes a token with its
// vocabulary identifier and its interval in the caller's text.
//
// Data files (UTF-8 text; lines end at "\n", a "\r" before it is dropped, a last
// line without "\n" counts, an empty line counts, lines are numbered from 0):
// - vocabulary: one token per line, its identifier being its line number (a line
//   met again takes the number of its last occurrence);
// - byte table: 256 lines, line k holding the one character that stands for the
//   byte value k, every character distinct;
// - merges: two symbols per line separated by the line's first blank, line n having
//   the rank n - 2^31 (a lower rank merges first; a pair met again takes the rank of
//   its last line).
// The constructor throws nbk::exceptions::OuvertureEchouee (the path) for a file
// that cannot be opened, and nbk::exceptions::TableNonValide (the path, the line
// and what is wrong) for a byte table that is not such a bijection, a merges line
// without a blank or with an empty symbol, and a line longer than 1 MiB.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/Jetoniseur.h"

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT JetoniseurBPE : public Jetoniseur {
public:
    using PaireSymboles = nbk::Paire<nbk::ChaineN, nbk::ChaineN>;

    // The factory passes "<unk>", "<s>", the empty string and 100. minuscules and
    // longueurMax are kept; the cutting applies neither.
    JetoniseurBPE(UniChemin const &vocabulaire, bool minuscules, UniChemin const &octets, UniChemin const &fusions,
                  nbk::ChaineN const &inconnu, nbk::ChaineN const &cls, nbk::ChaineN const &sep, int longueurMax);
    JetoniseurBPE(JetoniseurBPE const &);
    JetoniseurBPE(JetoniseurBPE &&) noexcept;
    JetoniseurBPE &operator=(JetoniseurBPE const &);
    JetoniseurBPE &operator=(JetoniseurBPE &&) noexcept;
    ~JetoniseurBPE() override;

    int IdJetonInconnu() const override { return IdInconnu; }
    int IdJetonCLS() const override { return IdCLS; }
    int IdJetonSEP() const override { return IdSEP; }
    // The identifiers the installed models were trained with, whatever the
    // vocabulary says.
    int IdJetonPAD() const override { return 1; }
    int IdJetonVirgule() const override { return 6; }
    Jeton JetonPointsDeSuspension() const override;
    void Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const override;

    // The tokens of one word at debut of the normalised text, appended to liste in
    // position order; carte maps the normalised text to the caller's.
    void JetoniseUnMot(Jetons &liste, std::size_t debut, nbk::ChaineN const &mot, Carte const &carte) const;
    // One character per UTF-8 byte of the word (up to a first zero byte);
    // positions receives the map between byte offsets (internal) and the word's
    // positions (external).
    nbk::ChaineN ByteEncodeMot(nbk::ChaineN const &mot, nbk::MapPos &positions) const;
    // The bytes a symbol stands for, read as UTF-8: whole characters as
    // themselves, each byte of a character the symbol does not hold whole as the
    // character of its value (U+0080 to U+00FF).
    nbk::ChaineN ByteDecodeMot(nbk::ChaineN const &symbole) const;
    // The vocabulary identifier of a string, IdInconnu when absent.
    int JetonAId(nbk::ChaineN const &jeton) const;
    std::vector<int> JetonsAIds(nbk::ListeT<nbk::ChaineN> const &jetons) const;

    // Our byte table: one character per byte value, none of them a blank, a line
    // end or a control character (the printable Latin-1 bytes stand for
    // themselves, the others for U+0100 onwards, in byte order).
    static char16_t CaractereOctet(unsigned char octet);
    // The byte table file's bytes: the 256 characters in byte order, one per
    // line, in UTF-8.
    static std::string OctetsTableOctets();

protected:
    nbk::TableTriee<int, nbk::ChaineN> OctetsVersCaracteres;
    nbk::TableTriee<nbk::ChaineN, int> CaracteresVersOctets;
    nbk::TableTriee<nbk::ChaineN, int> Vocabulaire;
    nbk::TableTriee<PaireSymboles, int> RangsFusions;
    nbk::ChaineN ChaineInconnu;
    nbk::ChaineN ChaineCLS;
    nbk::ChaineN ChaineSEP;
    bool Minuscules = false;
    int IdInconnu = 0;
    int IdCLS = 0;
    int IdSEP = 0;
    int LongueurMaxMot = 100;

private:
    // The tables above as numbered symbols and merge rules, built once by the
    // constructor and shared by copies: the merge loop runs on symbol numbers.
    struct IndexSymboles;
    std::shared_ptr<IndexSymboles const> index;

    void CoupeTexte(nbk::ChaineN const &t, Carte const &carte, Jetons &liste, bool ajouteCLSetSEP) const;
    void AjouteJeton(Jetons &liste, std::size_t debut, std::size_t fin, int id, nbk::ChaineN const &texte,
                     Carte const &carte) const;
};

} // namespace AnalyseNeuronale
