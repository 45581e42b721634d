/*
 * Packs small items into blocks written one after another, and restores a single block to get one
 * item back. On the way in, Place picks the block and offset, the bytes join the pending block,
 * and _VideBlocCourant writes it once the next item no longer fits. TermineEncodage has to follow
 * the last item, or the pending block stays in memory. On the way out, both decoding methods
 * restore the block through _PlaceTamponSelonPosition, then check the offset against its real
 * length.
 */
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"

#include <zlib.h>

#include <algorithm>
#include <ostream>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

namespace {

[[noreturn]] void LanceTypeInconnu()
{
    throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Type de compression inconnu")));
}

[[noreturn]] void LanceBlocAbime(std::u16string_view explication)
{
    throw exceptions::TableNonValide(UniChaine(explication));
}

// The most that deflate can shrink data: 1032 to 1, plus the stream's frame.
constexpr uint64_t kRapportMaxDeflate = 1032;
constexpr uint64_t kCadreZlib = 64;

} // namespace

std::ostream &operator<<(std::ostream &o, _typPositionEncodageBloc const &position)
{
    return o << '(' << position.positionBloc << ',' << position.offset << ')';
}

// ---- Encoder ----

EncodageParBlocCompresse::EncodageParBlocCompresse(FluxSortie &sortie_, uint32_t tailleBloc_,
                                                   eTypeCompression type_)
    : sortie(&sortie_), tailleBloc(tailleBloc_), type(type_), debut(sortie_.DonnePosition())
{
    // The initialiser list took debut before this header goes out, so block positions include the
    // header: the first block lies at the header's length, not at 0.
    SerialiseurVarElias::Ecris(*sortie, uint64_t(tailleBloc));
    sortie->Mets(type);
}

// scratch and element start fresh in the copy, as they carry nothing from one call to the next.
EncodageParBlocCompresse::EncodageParBlocCompresse(EncodageParBlocCompresse const &autre)
    : sortie(autre.sortie), tailleBloc(autre.tailleBloc), blocCourant(autre.blocCourant), type(autre.type),
      debut(autre.debut)
{
}

EncodageParBlocCompresse &EncodageParBlocCompresse::operator=(EncodageParBlocCompresse const &autre)
{
    if (this != &autre) {
        sortie = autre.sortie;
        tailleBloc = autre.tailleBloc;
        blocCourant = autre.blocCourant;
        type = autre.type;
        debut = autre.debut;
    }
    return *this;
}

EncodageParBlocCompresse::~EncodageParBlocCompresse() = default;

// Gives the position the next item will have, flushing first when it does not fit. With a block
// size of 100 and 80 bytes pending, 20 more still fit at offset 80, while 30 flush the block and
// get offset 0. The pending block is not written yet, so its position holds only if nothing else
// writes to the stream before the flush.
_typPositionEncodageBloc EncodageParBlocCompresse::Place(uint64_t place)
{
    if (place > tailleBloc)
        throw exceptions::Exception(UniChaine(std::u16string_view(u"Élément trop grand")),
                                    UniChaine(std::u16string_view(u"Un élément ne tient pas dans un bloc.")));
    if (blocCourant.Taille() + place > tailleBloc)
        _VideBlocCourant();
    return {sortie->DonnePosition() - debut, blocCourant.Taille()};
}

_typPositionEncodageBloc EncodageParBlocCompresse::EncodeChaine(ChaineN chaine, ChaineN::Codage codage)
{
    // The room is what the string's stream form takes.
    element.Vide();
    chaine.Ecris(element, codage);
    return EncodeOctets(element.PreteDonneesBrutes(), element.Taille());
}

_typPositionEncodageBloc EncodageParBlocCompresse::EncodeOctets(unsigned char const *octets, uint64_t n)
{
    _typPositionEncodageBloc const position = Place(n);
    blocCourant.PositionneALaFin();
    if (n)
        blocCourant.Mets(octets, n);
    return position;
}

void EncodageParBlocCompresse::TermineEncodage()
{
    // A zero-length run placed in a fresh block points at the stored length written here, so the
    // block goes out even without bytes.
    _VideBlocCourant();
}

void EncodageParBlocCompresse::_VideBlocCourant()
{
    unsigned char const *stocke = blocCourant.PreteDonneesBrutes();
    uint64_t longueur = blocCourant.Taille();
    if (type == kCompressionZlib) {
        // compress takes the room available in c and leaves the compressed length there.
        uLongf c = compressBound(static_cast<uLong>(std::max<uint64_t>(tailleBloc, longueur)));
        scratch.Reserve(c);
        scratch.MetsTaille(0);
        unsigned char *destination = scratch.PreteDonneesBrutes();
        unsigned char const vide = 0;
        if (compress(destination, &c, stocke ? stocke : &vide, static_cast<uLong>(longueur)) != Z_OK)
            throw exceptions::Exception(UniChaine(std::u16string_view(u"Compression impossible")),
                                        UniChaine(std::u16string_view(u"zlib n’a pas pu compresser un bloc.")));
        stocke = destination;
        longueur = c;
    } else if (type != kCompressionAucune) {
        LanceTypeInconnu();
    }
    SerialiseurVarElias::Ecris(*sortie, longueur);
    if (longueur)
        sortie->Mets(stocke, longueur);
    // Emptied only after the write, so a failed compression or an unknown type leaves the items
    // pending.
    blocCourant.Vide();
}

// ---- Decoder ----

DecodageParBlocCompresse::DecodageParBlocCompresse(FluxEntreeMemoire &flux_, uint64_t base_)
    : flux(&flux_), base(base_)
{
    if (base > flux->Taille())
        LanceBlocAbime(u"Blocs compressés : position hors du fichier");
    flux->Positionne(base);
    try {
        SerialiseurVarElias::Lis(*flux, &tailleBloc);
    } catch (exceptions::ErreurDeserialisation const &) {
        LanceBlocAbime(u"Blocs compressés : en-tête tronqué");
    }
    if (tailleBloc > 0xFFFFFFFFull)
        LanceBlocAbime(u"Blocs compressés : taille de bloc incorrecte");
    unsigned char t = 0;
    if (flux->Donne(1, &t) != 1)
        LanceBlocAbime(u"Blocs compressés : en-tête tronqué");
    type = t;
}

DecodageParBlocCompresse::~DecodageParBlocCompresse() = default;

TamponMemoire DecodageParBlocCompresse::_PlaceTamponSelonPosition(_typPositionEncodageBloc const &position) const
{
    if (type != kCompressionAucune && type != kCompressionZlib)
        LanceTypeInconnu();
    // The reading position belongs to this local buffer, not to flux, so concurrent calls do not
    // move each other's.
    TamponMemoire lecture = flux->NouveauTamponEnPretantDonnees();
    uint64_t const taille = lecture.Taille();
    // The constructor ensured that base does not exceed the stream's size, so the subtraction
    // cannot wrap, whereas base + positionBloc could.
    if (position.positionBloc > taille - base)
        LanceBlocAbime(u"Blocs compressés : bloc hors du fichier");
    lecture.Positionne(base + position.positionBloc);
    uint64_t stocke = 0;
    try {
        SerialiseurVarElias::Lis(lecture, &stocke);
    } catch (exceptions::ErreurDeserialisation const &) {
        LanceBlocAbime(u"Blocs compressés : longueur de bloc illisible");
    }
    if (stocke > lecture.DonneNbOctetsRestants())
        LanceBlocAbime(u"Blocs compressés : bloc tronqué");
    unsigned char const *octets = static_cast<unsigned char const *>(lecture.Ptr());

    if (type == kCompressionAucune) {
        if (stocke > tailleBloc)
            LanceBlocAbime(u"Blocs compressés : bloc plus grand que la taille de bloc");
        TamponMemoire bloc(std::max<uint64_t>(stocke, 1), true);
        if (stocke)
            bloc.Mets(octets, stocke);
        return bloc;
    }
    // Room for the block, but never more than the stored bytes can inflate to,
    // so a damaged block size cannot ask for gigabytes.
    uint64_t const capacite = std::min<uint64_t>(tailleBloc, stocke * kRapportMaxDeflate + kCadreZlib);
    // With a block size of 65536 and 10 stored bytes, capacite is 10 * 1032 + 64 = 10384.
    TamponMemoire bloc(std::max<uint64_t>(capacite, 1), true);
    uLongf longueur = static_cast<uLongf>(capacite);
    int const resultat = uncompress(bloc.PreteDonneesBrutes(), &longueur, octets, static_cast<uLong>(stocke));
    // Z_BUF_ERROR means that the output did not fit; with no stored bytes that cannot be the
    // cause, so the block is called unreadable instead.
    if (resultat != Z_OK)
        LanceBlocAbime(resultat == Z_BUF_ERROR && stocke > 0 ? u"Blocs compressés : bloc plus grand que la taille de bloc"
                                                             : u"Blocs compressés : bloc illisible");
    // uncompress wrote straight into the memory, so the buffer must be told its length, which the
    // callers check offsets against.
    bloc.MetsTaille(longueur);
    bloc.Positionne(longueur);
    return bloc;
}

void DecodageParBlocCompresse::DecodeChaine(_typPositionEncodageBloc const &position, ChaineN &cible,
                                            ChaineN::Codage codage) const
{
    TamponMemoire bloc = _PlaceTamponSelonPosition(position);
    // A string takes at least its zero character, so it cannot start at the block's end, as an
    // empty byte run can.
    if (position.offset >= bloc.Taille())
        LanceBlocAbime(u"Blocs compressés : élément hors du bloc");
    bloc.Positionne(position.offset);
    try {
        cible.Lis(bloc, codage);
    } catch (exceptions::OperationInvalide const &) {
        LanceBlocAbime(u"Blocs compressés : chaîne non terminée");
    }
}

void DecodageParBlocCompresse::DecodeOctets(_typPositionEncodageBloc const &position, uint64_t n,
                                            unsigned char *destination) const
{
    TamponMemoire bloc = _PlaceTamponSelonPosition(position);
    // Subtracting avoids an overflow of offset + n: in a block of 100 bytes, offset 90 accepts n =
    // 10 and refuses 11.
    if (position.offset > bloc.Taille() || n > bloc.Taille() - position.offset)
        LanceBlocAbime(u"Blocs compressés : élément hors du bloc");
    if (n)
        std::copy_n(bloc.PreteDonneesBrutes() + position.offset, n, destination);
}

} // namespace nbk
