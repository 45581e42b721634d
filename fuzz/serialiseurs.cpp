// Buffers, serialisers and block files: the same bytes read as the values each
// serialiser reads (numbers of every width, VarElias, strings, paths), as
// compressed buffers and strings, line by line, and as a block file.
//
// Input: one byte choosing the first reading, then the bytes.

#include <unistd.h>

#include <string>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/SerialiseurAsync.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

using nbk::TamponMemoire;

// The length is given to the string, so zero bytes are kept, and the copy outlives the buffer.
std::string OctetsDe(TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// The static lambda runs once, so every input of one process reuses one path, while mkstemp gives
// each process its own name. The descriptor is closed because later code opens the file by name.
std::string const &Fichier()
{
    static std::string const chemin = [] {
        // A writable array, since mkstemp replaces the XXXXXX in place.
        char modele[] = "/tmp/quorvel-fuzz-blocs-XXXXXX";
        int const fd = mkstemp(modele);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(modele);
    }();
    return chemin;
}

// One reading of the stream; every reader stops at its end or throws.
void Lis(TamponMemoire &flux, unsigned choix)
{
    // The remainder turns any sum into a reading: 0 to 8 have their own case and 9 falls to the
    // default.
    switch (choix % 10) {
    case 0: {
        std::string s;
        nbk::Serialiseur<std::string>::Lis(flux, &s);
        break;
    }
    case 1: {
        UniChaine s;
        nbk::Serialiseur<UniChaine>::Lis(flux, &s);
        break;
    }
    case 2: {
        UniChemin c;
        nbk::Serialiseur<UniChemin>::Lis(flux, &c);
        break;
    }
    case 3: {
        uint64_t v = 0;
        nbk::SerialiseurVarElias::Lis(flux, &v);
        unsigned short court = 0;
        nbk::SerialiseurVarElias::Lis(flux, &court);
        break;
    }
    case 4: {
        unsigned int v = 0;
        nbk::SerialiseurTroisOctets::Lis(flux, &v);
        uint64_t w = 0;
        nbk::SerialiseurCinqOctets::Lis(flux, &w);
        // The width itself comes from the stream, or is 1 when no byte is left.
        unsigned char largeur = flux.EstALaFin() ? 1 : flux.Donne();
        nbk::SerialiseNombreSurNbOctets::Lis(flux, &w, largeur);
        break;
    }
    case 5: {
        uint64_t taille = 0;
        std::unique_ptr<TamponMemoire> t = TamponMemoire::LisTamponCompresse(flux, &taille);
        // The size is whatever the stream declares, so it is held under 16 MiB (1 << 24): a few
        // bytes claiming a huge text must not exhaust memory.
        if (t && taille < (uint64_t(1) << 24))
            t->Decompresse(taille);
        break;
    }
    case 6:
        TamponMemoire::DecompresseUniChaine(flux);
        break;
    case 7:
        TamponMemoire::DecompresseChaineN(flux);
        break;
    case 8: {
        TamponMemoire ligne;
        for (int i = 0; i < 64 && flux.DonneLigne(ligne); ++i)
            ligne.ConvertisEnUniChaine();
        break;
    }
    default: {
        char const *texte = nullptr;
        nbk::Serialiseur<char const *>::Lis(flux, &texte);
        // Freed before the double is read, so that a throw there does not leak it. When the reader
        // sets nothing it is still null, which delete[] accepts.
        delete[] texte;
        double d = 0;
        nbk::Serialiseur<double>::Lis(flux, &d);
        break;
    }
    }
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    {
        TamponMemoire t;
        // Choice 0: the first pass reads a std::string, then with choice 1 a UniChaine, the order
        // in which they are written below.
        t.Mets(static_cast<unsigned char>(0));
        nbk::Serialiseur<std::string>::Ecris(t, "une chaîne");
        nbk::Serialiseur<UniChaine>::Ecris(t, UniChaine(u"Été « 2026 »"));
        nbk::SerialiseurVarElias::Ecris(t, 123456789);
        nbk::SerialiseurTroisOctets::Ecris(t, 0xABCDEF);
        nbk::SerialiseurCinqOctets::Ecris(t, 0x12345678AB);
        graines.push_back(OctetsDe(t));
    }
    {
        TamponMemoire t;
        // Choice 6, then 7 for the second reading, which matches the two compressed strings.
        t.Mets(static_cast<unsigned char>(6));
        TamponMemoire::CompresseUniChaine(t, UniChaine(u"texte compressé, texte compressé, texte compressé"));
        TamponMemoire::CompresseChaineN(t, nbk::ChaineN(u"autre texte"));
        graines.push_back(OctetsDe(t));
    }
    {
        // A block file as the block writer writes it, after the choice byte.
        std::string const chemin = Fichier() + "-graine";
        {
            // The inner scope destroys the writer before the file is read back.
            nbk::SerialiseurAsync s(UniChaine(chemin.c_str(), UniChaine::kCodageUTF8, -1));
            TamponMemoire a;
            // Lengths are in UTF-8 bytes without the final zero: 12 here, and 16 below, where é
            // takes two. The fifty copies make a block of 800 bytes.
            a.Mets("premier bloc", 12);
            s.EcrisBloc(std::move(a));
            TamponMemoire b;
            for (int i = 0; i < 50; ++i)
                b.Mets("bloc compressé ", 16);
            s.EcrisEtCompresseBloc(std::move(b));
            s.Termine();
        }
        TamponMemoire fichier = TamponMemoire::DepuisFichier(UniChaine(chemin.c_str(), UniChaine::kCodageUTF8, -1));
        std::remove(chemin.c_str());
        // The entry point removes this first byte, so the block file reaches the disk as it was
        // written.
        graines.push_back(std::string(1, '\x05') + OctetsDe(fichier));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Without a choice byte there is nothing to read, and taille - 1 would wrap around.
    if (taille == 0)
        return 0;
    // The stream takes a non-const pointer and the fuzzer's input must not be modified, hence a
    // copy. It must outlive each flux built on it.
    std::string copie(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    // Each pass starts again at the first byte with the choice moved by three. With a choice byte
    // of 0 the passes begin at readings 0, 3 and 6, and the third reading of the second pass is 0
    // + 3 + 2 = 5. An exception ends its own pass and the next one still runs.
    for (unsigned k = 0; k < 3; ++k) {
        TamponMemoire flux(copie.data(), copie.size(), false);
        try {
            for (int i = 0; i < 16 && !flux.EstALaFin(); ++i)
                Lis(flux, donnees[0] + k * 3 + unsigned(i));
        } catch (nbk::exceptions::Exception const &) {
        } catch (int) {
            // zlib's failures, as the compressed readers report them.
        }
    }

    // The same bytes as a block file.
    {
        // Mode "wb" empties the file, so a short input keeps nothing of a longer one before it.
        // Closing it flushes the bytes before the block reader opens the path.
        std::FILE *f = std::fopen(Fichier().c_str(), "wb");
        if (f == nullptr)
            std::abort();
        std::fwrite(copie.data(), 1, copie.size(), f);
        std::fclose(f);
    }
    // Outside any try: an exception from the block reader counts as a failure here.
    nbk::DeserialiseurAsync blocs(UniChaine(Fichier().c_str(), UniChaine::kCodageUTF8, -1));
    if (blocs.EstDuBonType()) {
        for (int i = 0; i < 64; ++i) {
            TamponMemoire b = blocs.LisBloc();
            // An empty block ends the reading, and 64 blocks at most are asked for.
            if (b.Taille() == 0)
                break;
        }
    }
    return 0;
}
