/*
 * Keeps a sentence's token records in one growable heap block and answers questions about them:
 * fields packed in a record, and stretches of the analysed text bounded by tokens. The table's
 * writers get room from PorteA, where the block is allocated, and set the count once the records
 * are written. Field reads go through Jeton, which throws on a number out of range, whereas the
 * start and end functions clamp it; the text extractions rest on those two.
 */
#include "libparlance/types/JetonsPhrase.h"

#include <cstring>
#include <new>

#include "libcorekit/foundation/Exceptions.h"

namespace {

uint32_t Bits(uint32_t mot, unsigned premier, unsigned nombre)
{
    // The mask holds the low bits asked for: with premier 10 and nombre 7, 0x0C00 shifts to 3 and
    // the mask 127 keeps 3. The count must stay below 32, the width of the word.
    return (mot >> premier) & ((uint32_t(1) << nombre) - 1);
}

} // namespace

void TableJetons::assign(JetonPhrase const *premier, JetonPhrase const *dernier)
{
    auto const n = static_cast<std::size_t>(dernier - premier);
    if (n > capacite) {
        // The old records are replaced: none to carry over.
        PorteA(n, false);
    }
    // An empty range may come with null pointers, which memcpy does not accept even for zero
    // bytes.
    if (n != 0)
        std::memcpy(static_cast<void *>(donnees), premier, n * sizeof(JetonPhrase));
    nombre = n;
}

void TableJetons::assign(std::size_t n, JetonPhrase const &jeton)
{
    // The argument may refer to a record of this table, whose block PorteA frees.
    JetonPhrase const copie = jeton;
    if (n > capacite)
        PorteA(n, false);
    for (std::size_t i = 0; i < n; ++i)
        ::new (static_cast<void *>(donnees + i)) JetonPhrase(copie);
    nombre = n;
}

void TableJetons::push_back(JetonPhrase const &jeton)
{
    // The record may be one of the table's own: copied before a move.
    JetonPhrase const copie = jeton;
    // Doubling keeps repeated appends cheap; the capacity goes 0, 8, 16, 32, and the floor of 8
    // gets an empty table started.
    if (nombre == capacite)
        PorteA(std::max<std::size_t>(2 * capacite, 8), true);
    ::new (static_cast<void *>(donnees + nombre)) JetonPhrase(copie);
    ++nombre;
}

// Allocates before touching any member, so a failed allocation leaves the table as it was. The
// head's bytes are not carried over, which is why an occupied head forbids the move.
void TableJetons::PorteA(std::size_t n, bool garde)
{
    // The object in the head would be left behind, or freed under its owner.
    if (enTeteOccupe)
        throw std::logic_error("TableJetons: the block holds its owner's object and cannot move");
    std::size_t const taille = TailleBloc(n);
    void *const nouveau = ::operator new(taille);
    auto *const records = reinterpret_cast<JetonPhrase *>(static_cast<std::byte *>(nouveau) + enTete);
    if (garde && nombre != 0)
        std::memcpy(static_cast<void *>(records), donnees, nombre * sizeof(JetonPhrase));
    if (!garde)
        nombre = 0;
    // The old block goes only after its records were copied, and before capacite changes, since
    // Libere computes the size to free from it.
    Libere();
    bloc = nouveau;
    donnees = records;
    capacite = n;
}

void TableJetons::Libere() noexcept
{
    // The sized delete must get the size that was allocated; the head's size cannot change while a
    // block exists, so TailleBloc gives it again.
    if (bloc != nullptr)
        ::operator delete(bloc, TailleBloc(capacite));
    bloc = nullptr;
    donnees = nullptr;
    capacite = 0;
}

JetonPhrase const &JetonsPhrase::Jeton(int32_t noJeton) const
{
    // Widened and signed, so that a negative number is caught by the comparison rather than
    // wrapped.
    int64_t const nb = static_cast<int64_t>(jetons.size());
    if (noJeton < 0 || noJeton >= nb)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(noJeton)), 0,
                                             static_cast<uint64_t>(nb - 1));
    return jetons[static_cast<std::size_t>(noJeton)];
}

int32_t JetonsPhrase::DonneLgTexteOrigAnalyse(bool avecBlancs) const
{
    // With tokens at 0 (length 5) and 6 (length 4) in a text of 12 units, the result is 12 with
    // blanks and 10 without.
    if (avecBlancs || jetons.empty())
        return avecBlancs ? static_cast<int32_t>(texteOrigAnalyse.Longueur()) : 0;
    return FinJetonDansTexteOrigAnalyse(NbJetons() - 1, false);
}

eLangue JetonsPhrase::DonneLangueJeton(int32_t noJeton) const
{
    return static_cast<eLangue>(Bits(Jeton(noJeton).attributs, 0, 3));
}

bool JetonsPhrase::EstJetonExtra(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 5, 1) != 0;
}

eTypeEspace JetonsPhrase::DonneTypeEspaceOrig(int32_t noJeton) const
{
    return static_cast<eTypeEspace>(Bits(Jeton(noJeton).attributs, 7, 2));
}

int32_t JetonsPhrase::DonneNbBlancsOrig(int32_t noJeton) const
{
    return static_cast<int32_t>(Bits(Jeton(noJeton).attributs, 10, 7));
}

bool JetonsPhrase::NbBlancsSature(int32_t noJeton) const
{
    return (Jeton(noJeton).reserve & kReserveBlancsSatures) != 0;
}

bool JetonsPhrase::JumeauSature(int32_t noJeton) const
{
    return (Jeton(noJeton).reserve & kReserveJumeauSature) != 0;
}

uint16_t JetonsPhrase::PosDansTexteOrigAnalyse(int32_t noJeton) const
{
    return Jeton(noJeton).posDansTexteOrig;
}

uint16_t JetonsPhrase::LgJetonDansTexteOrigAnalyse(int32_t noJeton) const
{
    return Jeton(noJeton).lgDansTexteOrig;
}

nbk::ChaineN JetonsPhrase::DonneGraphieOrigDeA(int32_t premier, int32_t dernier, bool depuisFinPrecedent,
                                               bool avecBlancsApres) const
{
    if (dernier < premier || jetons.empty())
        return nbk::ChaineN();
    // Starting at the previous token's end takes in the blanks before premier: in a text with
    // tokens at 0 to 5 and 6 to 10, token 1 then starts at 5 instead of 6.
    int32_t const debut = depuisFinPrecedent && premier > 0 ? FinJetonDansTexteOrigAnalyse(premier - 1, false)
                                                            : DebutJetonDansTexteOrigAnalyse(premier);
    int32_t const fin = FinJetonDansTexteOrigAnalyse(dernier, avecBlancsApres);
    if (fin <= debut)
        return nbk::ChaineN();
    return texteOrigAnalyse.Chaine().SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

nbk::ChaineNAvecAttributs JetonsPhrase::DonneChaineOrigAnalyseAvecAttributs(int32_t debut, int32_t fin) const
{
    if (debut >= fin || jetons.empty())
        return nbk::ChaineNAvecAttributs();
    int32_t const d = DebutJetonDansTexteOrigAnalyse(debut);
    // The end token is exclusive here, unlike in DonneGraphieOrigDeA, hence the step back by one.
    int32_t const f = FinJetonDansTexteOrigAnalyse(fin - 1, false);
    if (f <= d)
        return nbk::ChaineNAvecAttributs();
    return texteOrigAnalyse.SousChaine(d, f - d);
}

nbk::ChaineN JetonsPhrase::DonneBlancsOrig(int32_t noJeton) const
{
    if (noJeton < 0 || noJeton >= NbJetons())
        return nbk::ChaineN();
    int32_t const debut = FinJetonDansTexteOrigAnalyse(noJeton, false);
    int32_t const fin = FinJetonDansTexteOrigAnalyse(noJeton, true);
    if (fin <= debut)
        return nbk::ChaineN();
    return texteOrigAnalyse.Chaine().SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

int32_t JetonsPhrase::DebutJetonDansTexteOrigAnalyse(int32_t noJeton) const
{
    // Comes before the count test, which would otherwise answer the text's length for token 0 of
    // an empty table.
    if (jetons.empty())
        return 0;
    if (noJeton >= NbJetons())
        return static_cast<int32_t>(texteOrigAnalyse.Longueur());
    if (noJeton < 0)
        return 0;
    return Jeton(noJeton).posDansTexteOrig;
}

int32_t JetonsPhrase::FinJetonDansTexteOrigAnalyse(int32_t noJeton, bool inclureBlancs) const
{
    if (jetons.empty())
        return 0;
    int32_t const lg = static_cast<int32_t>(texteOrigAnalyse.Longueur());
    if (noJeton >= NbJetons())
        return lg;
    if (noJeton < 0)
        return 0;
    // Blanks belong to the token they follow, so its end with them is the next token's start, or
    // the text's end for the last token.
    if (inclureBlancs)
        return noJeton + 1 < NbJetons() ? DebutJetonDansTexteOrigAnalyse(noJeton + 1) : lg;
    JetonPhrase const &j = Jeton(noJeton);
    return int32_t(j.posDansTexteOrig) + j.lgDansTexteOrig;
}
