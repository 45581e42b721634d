/*
 * Writes and reads files made of a signature followed by memory blocks, each with a type byte that
 * tells whether it is compressed. On the writing side, each block goes to the file on the calling
 * thread, in the order of the calls. On the reading side, one operation queued by the constructor
 * loads the blocks into a list, and LisBloc and LisBlocAsync take them from its front in file
 * order. The mutex guards that list and the end and error flags, and the condition wakes waiting
 * readers when any of them changes.
 */
#include "libcorekit/foundation/SerialiseurAsync.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

namespace {

// Shared by the writer and the reader: changing it makes files already written unreadable.
constexpr unsigned char kSignature[4] = {0x8C, 0x6A, 0x8D, 0x1F};

} // namespace

SerialiseurAsync::SerialiseurAsync(UniChaine chemin) : fichier(chemin, Fichier::kEcriture, Fichier::kCodageUTF8)
{
    fichier.DonnePosition();
    fichier.Mets(kSignature, sizeof kSignature);
}

SerialiseurAsync::~SerialiseurAsync()
{
    groupe.AttendreLaFinDesOperations();
    fichier.Ferme();
}

bool SerialiseurAsync::Termine()
{
    groupe.AttendreLaFinDesOperations();
    // Returns the result of closing, which the destructor drops.
    return fichier.Ferme();
}

void SerialiseurAsync::EcrisBloc(TamponMemoire &&bloc)
{
    Ecris(std::move(bloc), false);
}

void SerialiseurAsync::EcrisEtCompresseBloc(TamponMemoire &&bloc)
{
    Ecris(std::move(bloc), true);
}

void SerialiseurAsync::EcrisBlocAsync(std::function<TamponMemoire()> fonction)
{
    EcrisAsync(fonction, false);
}

void SerialiseurAsync::EcrisEtCompresseBlocAsync(std::function<TamponMemoire()> fonction)
{
    EcrisAsync(fonction, true);
}

void SerialiseurAsync::AttendsFinEcriture()
{
    groupe.AttendreLaFinDesOperations();
}

void SerialiseurAsync::Ecris(TamponMemoire &&bloc, bool compresse)
{
    TamponMemoire const b(std::move(bloc));
    Flushe(b, compresse);
}

void SerialiseurAsync::EcrisAsync(std::function<TamponMemoire()> const &fonction, bool compresse)
{
    // The function runs here and now, so what it captures need not outlive the call.
    Ecris(fonction(), compresse);
}

void SerialiseurAsync::Flushe(TamponMemoire const &bloc, bool compresse)
{
    // Empty blocks leave no trace in the file, so a reader does not get them back.
    if (bloc.Taille() == 0)
        return;
    if (compresse) {
        fichier.Mets(static_cast<unsigned char>(1));
        // The size passed is that of the uncompressed block; on reading, Prechargement hands the
        // size it gets back to Decompresse.
        bloc.Compresse()->EcrisTamponCompresse(fichier, bloc.Taille());
    } else {
        fichier.Mets(static_cast<unsigned char>(0));
        SerialiseurVarElias::Ecris(fichier, bloc.Taille());
        bloc.EcrisDonneesBrutes(fichier);
    }
}

DeserialiseurAsync::DeserialiseurAsync(UniChaine chemin)
    : fichier(chemin, Fichier::kLecture, Fichier::kCodageUTF8),
      file(UniChaine(std::u16string_view(u"com.brenmar.DeserialiseurAsync1")))
{
    unsigned char signature[4] = {};
    // The count is tested first, so a file shorter than the signature is refused too. On a
    // mismatch no loading is queued.
    bonType = fichier.Donne(4, signature) == 4 && std::equal(signature, signature + 4, kSignature);
    if (!bonType)
        return;
    groupe.AjouteOperationBloc(&file, [this] {
        try {
            // The end is signalled only after the last block is in the list. An exception becomes
            // the error flag instead of leaving the operation.
            Prechargement();
            SignaleFin();
        } catch (...) {
            SignaleErreur();
        }
    });
}

DeserialiseurAsync::~DeserialiseurAsync()
{
    // The queued operation uses this object through its captured this, so it must finish before
    // the members are destroyed.
    groupe.AttendreLaFinDesOperations();
}

void DeserialiseurAsync::AttendsFinLecture()
{
    groupe.AttendreLaFinDesOperations();
}

TamponMemoire DeserialiseurAsync::LisBloc()
{
    return DonneBloc();
}

void DeserialiseurAsync::LisBlocAsync(std::function<void(TamponMemoire &)> fonction)
{
    LisAsync(fonction);
}

void DeserialiseurAsync::LisAsync(std::function<void(TamponMemoire &)> const &fonction)
{
    TamponMemoire bloc = DonneBloc();
    fonction(bloc);
}

void DeserialiseurAsync::Prechargement()
{
    // Loading never waits for the consumers, so the whole file may be held in memory at once.
    while (!fichier.EstALaFin()) {
        unsigned char const type = fichier.Donne();
        if (type != 0) {
            uint64_t n = 0;
            std::unique_ptr<TamponMemoire> compresse = TamponMemoire::LisTamponCompresse(fichier, &n);
            AjouteBloc(std::move(*compresse->Decompresse(n)));
        } else {
            uint64_t n = 0;
            SerialiseurVarElias::Lis(fichier, &n);
            // A size larger than what the file still holds is damage: refused before
            // anything of that size is allocated.
            if (n > fichier.DonneNbOctetsRestants())
                throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Bloc plus long que le fichier")));
            TamponMemoire bloc(n, true);
            std::unique_ptr<unsigned char[]> octets = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
            if (fichier.Donne(n, octets.get()) != n)
                throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Bloc tronqué")));
            bloc.Mets(octets.get(), n);
            bloc.PositionneAuDebut();
            AjouteBloc(std::move(bloc));
        }
    }
}

void DeserialiseurAsync::AjouteBloc(TamponMemoire &&bloc)
{
    StVerrouilleDMutex verrou(&mutex);
    blocs.push_back(std::move(bloc));
    condition.ReveilTous();
}

TamponMemoire DeserialiseurAsync::DonneBloc()
{
    StVerrouilleDMutex verrou(&mutex);
    // Tested again after each wake-up, since ReveilTous wakes all waiters and another one may have
    // taken the block.
    while (blocs.empty() && !erreur.load() && !fini)
        condition.Attends(mutex);
    // Blocks come before the flags: if the fourth block is damaged, three calls still deliver the
    // first three, and the next returns an empty block. An empty result does not tell the end from
    // an error.
    if (!blocs.empty()) {
        TamponMemoire bloc = std::move(blocs.front());
        blocs.pop_front();
        return bloc;
    }
    return TamponMemoire();
}

void DeserialiseurAsync::SignaleErreur()
{
    // Set under the mutex so that a reader cannot miss the change between its test and its wait.
    StVerrouilleDMutex verrou(&mutex);
    erreur = true;
    condition.ReveilTous();
}

void DeserialiseurAsync::SignaleFin()
{
    StVerrouilleDMutex verrou(&mutex);
    fini = true;
    condition.ReveilTous();
}

} // namespace nbk
