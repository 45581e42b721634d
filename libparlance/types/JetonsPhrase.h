#pragma once

// A sentence's tokens and the analysed text they index: the packed token
// records (positions and lengths in the analysed text, blanks as typed, the
// language and script fields) and the reads over them. A plain record with no
// virtual function: the sentence owns one and hands it out by reference, so
// that code reading positions and blanks (the results' finalisation above all)
// reads them directly, without the sentence's class or a virtual call.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/ExportParlance.h"

// The kind of blank typed after a token; the tokeniser gives the values their
// meaning.
enum eTypeEspace : int32_t {};

// One token, 16 bytes:
//   attributs  bits 0-2 language, 3-4 alphabet, 5 extra token (added by the
//              analysis), 6 the blanks before it include a carriage return,
//              7-8 kind of blank as typed, 9 the blanks hold invisible
//              characters, 10-16 number of blanks as typed (0 to 127), 17-18
//              intrusion level, 19-23 intrusion kind, 24-26 twin kind, 27-28
//              opening kind, 29 inside quotation marks;
//   jumeau     bits 0-10 number of the twin token, 11-16 style attributes
//              (style bit 16, bit 15 here, asks to ignore the token's analysis);
//   position and length in the analysed text, position in the displayed text,
//   2 bytes of flags: a blank count or a twin number that did not fit.
struct JetonPhrase {
    uint32_t attributs = 0;
    uint32_t jumeau = 0;
    uint16_t posDansTexteOrig = 0;
    uint16_t lgDansTexteOrig = 0;
    uint16_t posDansTexteAffiche = 0;
    uint16_t reserve = 0;
};
static_assert(sizeof(JetonPhrase) == 16);

// A sentence's token records, one contiguous array in one block of the heap,
// kept, like a vector's, until a longer sentence needs a larger one or the
// table goes. The block may start with a head the owner reserved for an object
// that lives as long as the records (the sentence's root segment): both then
// cost one block, made on the analysing worker and freed, cold, by whichever
// thread drops the sentence, instead of two. While the owner holds an object
// in the head the block cannot move: a growth then throws std::logic_error.
class LIBPARLANCE_EXPORT TableJetons {
public:
    TableJetons() = default;
    TableJetons(TableJetons const &) = delete;
    TableJetons &operator=(TableJetons const &) = delete;
    ~TableJetons() { Libere(); }

    // The head's size in bytes, rounded up to keep the records aligned; only
    // before the first block (a later call does nothing).
    void ReserveEnTete(std::size_t octets) noexcept
    {
        if (bloc == nullptr)
            enTete = (octets + kAlignement - 1) / kAlignement * kAlignement;
    }
    // The head, free or held; null without a block or without a head.
    void *EnTete() noexcept { return enTete != 0 ? bloc : nullptr; }
    bool EnTeteOccupe() const noexcept { return enTeteOccupe; }
    // The owner built its object in the head (true) or destroyed it (false).
    void OccupeEnTete(bool oui) noexcept { enTeteOccupe = oui && EnTete() != nullptr; }
    // The block's bounds, head included; null without one.
    void const *DebutBloc() const noexcept { return bloc; }
    void const *FinBloc() const noexcept { return static_cast<std::byte const *>(bloc) + TailleBloc(capacite); }

    std::size_t size() const noexcept { return nombre; }
    bool empty() const noexcept { return nombre == 0; }
    std::size_t capacity() const noexcept { return capacite; }
    JetonPhrase *data() noexcept { return donnees; }
    JetonPhrase const *data() const noexcept { return donnees; }
    JetonPhrase *begin() noexcept { return donnees; }
    JetonPhrase *end() noexcept { return donnees + nombre; }
    JetonPhrase const *begin() const noexcept { return donnees; }
    JetonPhrase const *end() const noexcept { return donnees + nombre; }
    JetonPhrase &operator[](std::size_t i) noexcept { return donnees[i]; }
    JetonPhrase const &operator[](std::size_t i) const noexcept { return donnees[i]; }
    JetonPhrase &back() noexcept { return donnees[nombre - 1]; }
    // Checked: std::out_of_range past the count.
    JetonPhrase &at(std::size_t i)
    {
        if (i >= nombre)
            throw std::out_of_range("TableJetons::at");
        return donnees[i];
    }

    // Empties the table; the block stays.
    void clear() noexcept { nombre = 0; }
    // The records of [premier, dernier), which must not lie in the table.
    void assign(JetonPhrase const *premier, JetonPhrase const *dernier);
    // n copies of the record.
    void assign(std::size_t n, JetonPhrase const &jeton);
    void push_back(JetonPhrase const &jeton);

private:
    static constexpr std::size_t kAlignement = alignof(std::max_align_t);
    std::size_t TailleBloc(std::size_t n) const noexcept { return enTete + n * sizeof(JetonPhrase); }
    // Moves to a block of n records (not below the count), carrying the
    // records over when garde (else the table is left empty).
    void PorteA(std::size_t n, bool garde);
    void Libere() noexcept;

    void *bloc = nullptr;
    JetonPhrase *donnees = nullptr;
    std::size_t nombre = 0;
    std::size_t capacite = 0;
    std::size_t enTete = 0;
    bool enTeteOccupe = false;
};

// The displayed text of tokens premier to dernier of a sentence, both in range
// and premier not after dernier, from that text and its tokens: from the
// start of premier to the start of the token after dernier (or the text's
// end), the blanks ending dernier left out; empty when nothing is left. Every
// start is clamped to the text's length.
inline std::u16string_view GraphieCouranteDansTexte(std::u16string_view texte, std::span<JetonPhrase const> jetons,
                                                    int32_t premier, int32_t dernier)
{
    auto const debutDe = [&](std::size_t t) {
        return std::min<std::size_t>(jetons[t].posDansTexteAffiche, texte.size());
    };
    std::size_t const debut = debutDe(static_cast<std::size_t>(premier));
    std::size_t const apres = static_cast<std::size_t>(dernier) + 1;
    std::size_t fin = apres < jetons.size() ? debutDe(apres) : texte.size();
    std::size_t const debutDernier = debutDe(static_cast<std::size_t>(dernier));
    while (fin > debutDernier && UniCaractere::EstBlanc(texte[fin - 1]))
        --fin;
    if (fin <= debut)
        return {};
    // Both ends are within the text: no range check to throw.
    return {texte.data() + debut, fin - debut};
}

// One piece of a sentence as the readability counts see it (a clause or a run
// of words between strong punctuation): its first token, its end token and its
// number of words.
struct BornePhraseLisibilite {
    int32_t premierJeton = 0;
    int32_t finJeton = 0;
    int32_t nbMots = 0;
};

class LIBPARLANCE_EXPORT JetonsPhrase {
public:
    // The flags of the record's spare half-word: a saturated blank count, a
    // saturated twin number.
    static constexpr uint16_t kReserveBlancsSatures = 1;
    static constexpr uint16_t kReserveJumeauSature = 2;

    // ---- The analysed text (O) ----
    nbk::ChaineN const &DonneTexteOrigAnalyse() const { return texteOrigAnalyse.Chaine(); }
    nbk::ChaineNAvecAttributs const &DonneTexteOrigAnalyseAvecAttributs() const { return texteOrigAnalyse; }
    bool EstJetonisee() const { return !texteOrigAnalyse.EstVide(); }
    int32_t DonneLgTexteOrigAnalyse(bool avecBlancs) const;

    // ---- Tokens: a number out of 0 to NbJetons - 1 throws IndexHorsBorne ----
    int32_t NbJetons() const { return static_cast<int32_t>(jetons.size()); }
    eLangue DonneLangueJeton(int32_t noJeton) const;
    bool EstJetonExtra(int32_t noJeton) const;
    eTypeEspace DonneTypeEspaceOrig(int32_t noJeton) const;
    int32_t DonneNbBlancsOrig(int32_t noJeton) const;
    // The token's blank count or twin number did not fit its field.
    bool NbBlancsSature(int32_t noJeton) const;
    bool JumeauSature(int32_t noJeton) const;
    uint16_t PosDansTexteOrigAnalyse(int32_t noJeton) const;
    uint16_t LgJetonDansTexteOrigAnalyse(int32_t noJeton) const;

    // ---- Tokens in O ----
    // O from the start of token premier (from the end of the token before it
    // when depuisFinPrecedent and premier > 0) to the end of token dernier
    // (with its blanks when avecBlancsApres); empty when dernier < premier.
    nbk::ChaineN DonneGraphieOrigDeA(int32_t premier, int32_t dernier, bool depuisFinPrecedent,
                                     bool avecBlancsApres) const;
    // The same stretch with its attributes; the null string when debut >= fin.
    nbk::ChaineNAvecAttributs DonneChaineOrigAnalyseAvecAttributs(int32_t debut, int32_t fin) const;
    // O between the end of the token and the start of the next one (the end of
    // O for the last); the null string for a number out of range.
    nbk::ChaineN DonneBlancsOrig(int32_t noJeton) const;
    // In O: the token's start; the length of O at or past the token count
    // (no token: 0).
    int32_t DebutJetonDansTexteOrigAnalyse(int32_t noJeton) const;
    int32_t FinJetonDansTexteOrigAnalyse(int32_t noJeton, bool inclureBlancs) const;

protected:
    JetonPhrase const &Jeton(int32_t noJeton) const;

    TableJetons jetons;
    nbk::ChaineNAvecAttributs texteOrigAnalyse;
};
