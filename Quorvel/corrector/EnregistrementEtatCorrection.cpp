/*
 * Writes a document's correction state as one binary record and decodes it back. Ecris lays out
 * path, optional text, ignored keys, engine state, variant sets and language masks after a version
 * number, and Decode reads them in that same order, so a change to one needs the same change in
 * the other. Decode fills only its output value: keys of known prisms are kept, while the engine's
 * blocks are parsed as a check and remembered as byte ranges.
 */
#include "Quorvel/corrector/EnregistrementEtatCorrection.h"

#include <exception>
#include <memory>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

// A refusal of the decoder, with its reason for the journal.
struct Refus {
    char const *raison;
};

[[noreturn]] void Refuse(char const *raison)
{
    throw Refus{raison};
}

// Goes through uint32_t so that the top bit becomes the sign: four bytes of FF give -1, which the
// count checks of Decode then refuse.
int32_t LisEntier(CurseurBorne &c)
{
    return static_cast<int32_t>(static_cast<uint32_t>(c.LisNombre(4)));
}

// The stored state code of an ignored key, as the corrector's states.
int EtatDeCode(int32_t code)
{
    // Code 3, the one EcrisDetectionsIgnorees writes, becomes 2, which is kEtatIgnoree. An
    // unlisted code gives 0 instead of a refusal, so its key is read and then dropped.
    switch (code) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

} // namespace

// On false, lu may hold the fields read before the failure, so only a true result makes it fit to
// apply. raison is left untouched on success.
bool EnregistrementEtatCorrection::Decode(unsigned char const *octets, uint64_t taille, InterfaceRovavo *interface,
                                   CtrlCorr *ctrlCorr, bool languesParZone, EtatCorrectionLu &lu,
                                   std::string &raison)
{
    lu = EtatCorrectionLu();
    if (taille == 0) {
        raison = "empty record";
        return false;
    }
    CurseurBorne c(octets, taille);
    // The ignored records of one block: each key under the filter given (the
    // format 3 prisms) or under its own prism's.
    auto lisBloc = [&](Filtre const *filtreDonne) {
        int32_t const nbPrismes = LisEntier(c);
        if (nbPrismes < 0)
            Refuse("negative prism count");
        // Each prism takes at least one byte of identifier and eight of key count, so three prisms
        // need 27 bytes; a count too large for the record is refused before the loop runs.
        CurseurBorne::VerifieCompte(c, static_cast<uint64_t>(nbPrismes), 1 + 8);
        for (int32_t p = 0; p < nbPrismes; ++p) {
            UniChaine id;
            nbk::Serialiseur<UniChaine>::Lis(c, &id);
            // May be null for an unknown identifier; its keys must still be read, since the next
            // prism starts right after them.
            Filtre const *prisme = Prisme::FiltreAvecIdUnique(id);
            uint64_t const nbCles = c.LisNombre(8);
            // A length, at least one byte of key and the state code.
            CurseurBorne::VerifieCompte(c, nbCles, 1 + 1 + 4);
            for (uint64_t k = 0; k < nbCles; ++k) {
                uint64_t const longueur = c.LisElias();
                if (longueur == 0 || longueur > c.Restants())
                    Refuse("key length past the end of the record");
                // The key is read from its own region and the main cursor moves by the stored
                // length, so a key that reads too little cannot shift what follows.
                CurseurBorne cleOctets = c.Region(c.DonnePosition(), longueur);
                c.Avance(longueur);
                CleDM cle;
                cle.Lis(cleOctets, interface, ctrlCorr);
                if (cleOctets.Restants() != 0)
                    Refuse("key shorter than its length");
                int const etat = EtatDeCode(LisEntier(c));
                Filtre const *filtre = filtreDonne != nullptr ? filtreDonne : prisme;
                // Keys of a prism or a language this engine does not have mean
                // nothing here; the rest of the record still does.
                if (etat == kEtatIgnoree && filtre != nullptr && cle.EstValide())
                    lu.clesIgnorees.emplace(filtre, cle);
            }
        }
    };
    try {
        lu.version = LisEntier(c);
        if (lu.version < 1 || lu.version > kVersion)
            Refuse("unknown version");
        // Optional blocks depend on the version: the path from 4, the text from 3, the masks from
        // 2. A version 1 record goes straight to the format of its ignored keys.
        if (lu.version >= 4)
            nbk::Serialiseur<UniChaine>::Lis(c, &lu.cheminDocument);
        if (lu.version >= 3) {
            if (LisEntier(c) != kVersionBlocTexte)
                Refuse("unknown text block");
            if (c.LisOctet() != 0) {
                try {
                    lu.debutTexte = nbk::TamponMemoire::DecompresseChaineN(c);
                } catch (Refus const &) {
                    // Without this clause the general one below would replace a precise reason
                    // with its own.
                    throw;
                } catch (...) {
                    Refuse("text that does not decompress");
                }
            }
        }
        lu.format = LisEntier(c);
        if (lu.format == 3) {
            int32_t const nbTypes = LisEntier(c);
            if (nbTypes < 0)
                Refuse("negative type count");
            CurseurBorne::VerifieCompte(c, static_cast<uint64_t>(nbTypes), 4 + 4);
            for (int32_t t = 0; t < nbTypes; ++t)
                lisBloc(CtrlCorr::DecodeTypeDetection(LisEntier(c)));
        } else if (lu.format == 4) {
            lisBloc(nullptr);
        } else {
            Refuse("unknown format of the ignored records");
        }
        // The engine's block is read once by a scratch state, which tells
        // where it ends and that the engine will take it.
        {
            // Only the range from debut to the cursor's new position is kept. The flag goes into
            // essai before the read, as it decides where the block ends.
            uint64_t const debut = c.DonnePosition();
            EtatDocumentCorrection essai;
            essai.MetsLanguesParZone(languesParZone);
            essai.LisEtatDocument(c);
            lu.etatMoteur = {debut, c.DonnePosition()};
        }
        if (LisEntier(c) != kVersionJeuxDeVariantes)
            Refuse("unknown variants block");
        uint64_t const nbJeux = c.LisNombre(8);
        CurseurBorne::VerifieCompte(c, nbJeux, 4);
        for (uint64_t j = 0; j < nbJeux; ++j) {
            uint64_t const debut = c.DonnePosition();
            // Built to move the cursor past one set and show that it parses, then destroyed; a
            // range is added only once the read has succeeded.
            std::unique_ptr<JeuDeVariantesImpl> const essai(JeuDeVariantesImpl::Lis(c));
            lu.jeuxIgnores.emplace_back(debut, c.DonnePosition());
        }
        if (lu.version >= 2) {
            // The count sits where Ecris writes kVersionLangues. With one mask, masqueAffichees
            // stays 0.
            lu.nbMasques = LisEntier(c);
            if (lu.nbMasques != 1 && lu.nbMasques != 2)
                Refuse("unknown count of language masks");
            lu.masqueActives = static_cast<uint32_t>(c.LisNombre(4));
            if (lu.nbMasques == 2)
                lu.masqueAffichees = static_cast<uint32_t>(c.LisNombre(4));
        }
        if (c.Restants() != 0)
            Refuse("bytes after the end of the record");
    } catch (Refus const &r) {
        raison = r.raison;
        return false;
    } catch (std::exception const &) {
        raison = "truncated or damaged record";
        return false;
    } catch (...) {
        raison = "truncated or damaged record";
        return false;
    }
    return true;
}

void EnregistrementEtatCorrection::EcrisDetectionsIgnorees(
    nbk::FluxSortie &flux, std::vector<std::pair<Filtre const *, std::vector<CleDM const *>>> const &cles,
    CtrlCorr *ctrlCorr)
{
    // Filled before anything is written, because the prism count precedes the prisms: of three
    // entries, one with a null filter and one with an empty list, at most 1 is counted. It points
    // into cles, which must stay unchanged during the call.
    std::vector<std::pair<UniChaine, std::vector<CleDM const *> const *>> gardes;
    for (auto const &[filtre, liste] : cles) {
        if (filtre == nullptr || liste.empty())
            continue;
        UniChaine id(filtre->DonneIdUnique());
        if (!id.EstVide())
            gardes.emplace_back(std::move(id), &liste);
    }
    nbk::Serialiseur<int>::Ecris(flux, kVersionDetectionsIgnorees);
    nbk::Serialiseur<int>::Ecris(flux, static_cast<int32_t>(gardes.size()));
    nbk::TamponMemoire tampon(256);
    for (auto const &[id, liste] : gardes) {
        nbk::Serialiseur<UniChaine>::Ecris(flux, id);
        nbk::Serialiseur<uint64_t>::Ecris(flux, static_cast<uint64_t>(liste->size()));
        for (CleDM const *cle : *liste) {
            // Each key goes through a buffer first: its length comes before it.
            tampon.Vide();
            cle->Ecris(tampon, ctrlCorr);
            nbk::SerialiseurVarElias::Ecris(flux, tampon.Taille());
            flux.Mets(tampon.PreteDonneesBrutes(), tampon.Taille());
            // The stored code of an ignored key.
            nbk::Serialiseur<int>::Ecris(flux, 3);
        }
    }
}

// The pointers are followed unchecked, so none may be null. An empty list still writes its version
// and a count of 0, which Decode expects.
void EnregistrementEtatCorrection::EcrisJeuxDeVariantes(nbk::FluxSortie &flux,
                                                        std::vector<JeuDeVariantes const *> const &jeux)
{
    nbk::Serialiseur<int>::Ecris(flux, kVersionJeuxDeVariantes);
    nbk::Serialiseur<uint64_t>::Ecris(flux, static_cast<uint64_t>(jeux.size()));
    for (JeuDeVariantes const *jeu : jeux)
        jeu->Ecris(flux);
}

void EnregistrementEtatCorrection::Ecris(nbk::FluxSortie &flux, EtatCorrectionAEcrire const &etat, CtrlCorr *ctrlCorr)
{
    nbk::Serialiseur<int>::Ecris(flux, kVersion);
    nbk::Serialiseur<UniChaine>::Ecris(flux, etat.cheminDocument);
    nbk::Serialiseur<int>::Ecris(flux, kVersionBlocTexte);
    nbk::Serialiseur<unsigned char>::Ecris(flux, etat.debutTexte ? 1 : 0);
    if (etat.debutTexte)
        nbk::TamponMemoire::CompresseChaineN(flux, *etat.debutTexte);
    EcrisDetectionsIgnorees(flux, etat.clesParFiltre, ctrlCorr);
    if (etat.etatMoteur) {
        etat.etatMoteur(flux);
    } else {
        // The block cannot be left out: Decode reads an engine state in each version, so an empty
        // one is written.
        EtatDocumentCorrection vide;
        vide.EcrisEtatDocument(flux);
    }
    EcrisJeuxDeVariantes(flux, etat.jeuxIgnores);
    // Doubles as the number of masks that follow: 2, one for each write below.
    nbk::Serialiseur<int>::Ecris(flux, kVersionLangues);
    nbk::Serialiseur<unsigned int>::Ecris(flux, etat.masqueActives);
    nbk::Serialiseur<unsigned int>::Ecris(flux, etat.masqueAffichees);
}
