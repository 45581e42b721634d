#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// Hashes a value through its own hash() member (nbk::ChaineN::hash for strings).
struct FonctionDeHacheParMembre {
    template <typename T>
    uint64_t operator()(T const &valeur) const
    {
        return static_cast<uint64_t>(valeur.hash());
    }
};

// A hash set: the keys of a TableHache, with its slots, probing and growth
// (a new set has 113 slots and a maximal load of 0.8). Membership is the
// equality functor's (exact for strings).
//
// Stored form, every number little-endian:
//   version        2 bytes, 100 (the letter "d")
//   W              2 bytes, the byte width of the two counts below (1 to 8)
//   info size      2 bytes, 1: the one byte kept per slot
//   slot count     W bytes
//   element count  W bytes; when 0 no slot follows
//   load factor    4 bytes, an IEEE float strictly between 0 and 1
//   slots          slot count times: a flag byte, 0 for an empty slot, 1 for a
//                  used or removed one, which is followed by its key (the key's
//                  own stream form: for a string its UTF-8 bytes and a zero)
//                  and its state byte (2 used, 1 removed).
// The writer puts every key in the slot it holds, removed slots included (they
// carry the probe chains that pass them), so a reader takes the slots as they
// are and never hashes the set into another size.
template <typename K, typename Hache = FonctionDeHacheParMembre, typename Egal = FonctionEgalite<K>>
class EnsembleHache {
public:
    using Table = TableHache<K, uint8_t, Hache, Egal>;
    using Case = typename Table::Case;
    static constexpr uint16_t kVersion = 100;
    static constexpr uint16_t kTailleInfos = 1;

    explicit EnsembleHache(uint64_t nbCases = Table::kTailleDefaut, float charge = Table::kChargeDefaut)
        : table(nbCases, charge)
    {
    }

    // True when the key was not there and has been added.
    bool Ajoute(K const &cle)
    {
        bool existait = false;
        table.TrouveOuInsere(cle, &existait);
        return !existait;
    }
    bool Contient(K const &cle) const { return table.Contient(cle); }
    bool Enleve(K const &cle) { return table.Enleve(cle); }
    void Vide() { table.Vide(); }

    uint64_t Taille() const { return table.Taille(); }
    bool EstVide() const { return table.EstVide(); }
    uint64_t NombreCases() const { return table.NombreCases(); }
    float ChargeMaximale() const { return table.ChargeMaximale(); }
    // The slot of the key, or Table::kIntrouvable.
    uint64_t TrouveCase(K const &cle) const { return table.TrouveCase(cle); }

    // Visits the keys in slot order.
    template <typename F>
    void PourChaque(F &&f) const
    {
        for (auto const &e : table)
            f(e.first);
    }

    // Writes the stored form at the stream's position; returns that position.
    uint64_t Ecris(FluxSortie &flux) const
    {
        uint64_t const position = flux.DonnePosition();
        Case const *cases = table.PreteCases();
        uint64_t const nbCases = table.NombreCases();
        uint64_t const nombre = cases ? table.Taille() : 0;
        unsigned const largeur = nbCases > 0xFFFFFFFFu ? 8 : 4;
        EcrisNombre(flux, kVersion, 2);
        EcrisNombre(flux, largeur, 2);
        EcrisNombre(flux, kTailleInfos, 2);
        EcrisNombre(flux, nbCases, largeur);
        EcrisNombre(flux, nombre, largeur);
        uint32_t bitsCharge;
        float const charge = table.ChargeMaximale();
        std::memcpy(&bitsCharge, &charge, sizeof bitsCharge);
        EcrisNombre(flux, bitsCharge, 4);
        if (nombre == 0)
            return position;
        for (uint64_t i = 0; i < nbCases; ++i) {
            Case const &c = cases[i];
            if (c.etat == Table::kCaseVide) {
                flux.Mets(static_cast<unsigned char>(0));
                continue;
            }
            flux.Mets(static_cast<unsigned char>(1));
            c.element.first.Ecris(flux);
            flux.Mets(static_cast<unsigned char>(c.etat));
        }
        return position;
    }

    // Reads the stored form at the stream's position. A bad header throws
    // exceptions::TableNonValide with "Version non gérée", "Le nombre d'octets
    // pour les infos est incorrect" or "Le facteur de chargement doit être
    // entre 0 et 1"; truncated or damaged data throws it too (or the key
    // reader's own error). The set is replaced only once everything has been
    // read and checked: on any failure it is left as it was.
    void Lis(FluxEntree &flux)
    {
        if (LisNombre(flux, 2) != kVersion)
            LanceTableNonValide("Version non gérée");
        uint64_t const largeur = LisNombre(flux, 2);
        if (largeur == 0 || largeur > 8)
            LanceTableNonValide("Le nombre d'octets pour la taille de la table est incorrect");
        if (LisNombre(flux, 2) != kTailleInfos)
            LanceTableNonValide("Le nombre d'octets pour les infos est incorrect");
        uint64_t const nbCases = LisNombre(flux, unsigned(largeur));
        uint64_t const nombre = LisNombre(flux, unsigned(largeur));
        uint32_t const bitsCharge = uint32_t(LisNombre(flux, 4));
        float charge;
        std::memcpy(&charge, &bitsCharge, sizeof charge);
        if (!(charge > 0.0f) || !(charge < 1.0f))
            LanceTableNonValide("Le facteur de chargement doit être entre 0 et 1");
        if (nombre == 0) {
            // No slot is stored; the slot count only sizes the first insertion,
            // which must not be asked to allocate a damaged count.
            if (nbCases == 0 || nbCases > kCasesMaxSansDonnees)
                LanceTableNonValide("Nombre de cases incorrect");
            table = Table(nbCases, charge);
            return;
        }
        // Every stored slot takes at least its flag byte.
        if (nombre > nbCases || nbCases > flux.DonneNbOctetsRestants())
            LanceTableNonValide("Ensemble tronqué");
        std::unique_ptr<Case[]> cases = std::make_unique<Case[]>(nbCases);
        for (uint64_t i = 0; i < nbCases; ++i) {
            unsigned char const drapeau = LisOctet(flux);
            if (drapeau == 0)
                continue;
            if (drapeau != 1)
                LanceTableNonValide("Case d'ensemble incorrecte");
            cases[i].element.first.Lis(flux);
            unsigned char const etat = LisOctet(flux);
            if (etat != Table::kCaseOccupee && etat != Table::kCaseEnlevee)
                LanceTableNonValide("Case d'ensemble incorrecte");
            cases[i].etat = etat;
        }
        Table lue(nbCases, charge);
        if (!lue.AdopteCases(std::move(cases), nbCases, charge) || lue.Taille() != nombre)
            LanceTableNonValide("Case d'ensemble incorrecte");
        table = std::move(lue);
    }

private:
    // An empty stored set may name up to this many slots for its first insertion.
    static constexpr uint64_t kCasesMaxSansDonnees = uint64_t(1) << 24;

    [[noreturn]] static void LanceTableNonValide(char const *explication)
    {
        throw exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
    }
    static unsigned char LisOctet(FluxEntree &flux)
    {
        unsigned char b = 0;
        if (flux.Donne(1, &b) != 1)
            LanceTableNonValide("Ensemble tronqué");
        return b;
    }
    static uint64_t LisNombre(FluxEntree &flux, unsigned largeur)
    {
        uint64_t v = 0;
        for (unsigned i = 0; i < largeur; ++i)
            v |= uint64_t(LisOctet(flux)) << (8 * i);
        return v;
    }
    static void EcrisNombre(FluxSortie &flux, uint64_t v, unsigned largeur)
    {
        for (unsigned i = 0; i < largeur; ++i)
            flux.Mets(static_cast<unsigned char>(v >> (8 * i)));
    }

    Table table;
};

extern template class EnsembleHache<ChaineN>;

} // namespace nbk
