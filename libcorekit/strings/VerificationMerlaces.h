#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChemin.h"

// Tells whether the data files a component needs are installed and complete
// before the component uses them: a derived class lists its files, each with
// the size it must have, and names the folder that holds them;
// EffectueVerifications checks that each exists there with exactly that size.
// Only file-system metadata is read, never the files' bytes.
//
// The list comes from a table that the build generates from the staged files
// (names, sizes and samples) and compiles into the derived class, which hands it
// to AjouteTable in its constructor; nothing is read at run time to learn what
// to check. Each record also carries the file's sample (SommeDeControle), for
// tools that want to tell one build's data from another's; the check itself does
// not compare it.
//
// No check throws: a missing or wrongly sized file gives false, and an
// unreadable file an all-zero sample.
class VerificationMerlaces {
public:
    static constexpr std::size_t kTailleSomme = 64;

    struct typInfoVerif {
        UniChemin chemin; // relative to DonneDossierBase
        uint64_t taille = 0;
        unsigned char sommeDeControle[kTailleSomme] = {};
    };

    // One row of a generated table: the relative path in UTF-8, the size and
    // the sample.
    struct typEntreeTable {
        char const *chemin;
        uint64_t taille;
        unsigned char sommeDeControle[kTailleSomme];
    };

    VerificationMerlaces() = default;
    VerificationMerlaces(VerificationMerlaces const &) = default;
    VerificationMerlaces &operator=(VerificationMerlaces const &) = default;
    virtual ~VerificationMerlaces();

    virtual UniChemin DonneDossierBase() const = 0;

    // True when every listed file is in the folder with its size (also when the
    // list is empty); stops at the first that is not. An empty folder holds
    // none of them.
    bool EffectueVerifications() const;

    // 64 evenly spaced bytes of the file: the byte at k x step for k = 0 to 63,
    // step being the size / 64 (1 under 64 bytes); bytes past the end, and all
    // 64 for a missing or unreadable file, are 0.
    static void SommeDeControle(UniChemin const &fichier, unsigned char *somme);

    std::vector<typInfoVerif> const &DonneListe() const { return liste; }

    // The C++ source of a table of typEntreeTable named nomTable, one row per
    // path (UTF-8, relative to dossier) with the file's size and sample as they
    // are now: what the build writes from the staged files and compiles into a
    // derived class. A missing file gets size 0 and an all-zero sample.
    static std::string TexteTableCpp(char const *nomTable, UniChemin const &dossier,
                                     std::vector<std::string> const &chemins);

protected:
    void Ajoute(typInfoVerif info);
    void AjouteTable(typEntreeTable const *entrees, std::size_t n);
    // A path from a UTF-8 name, or a UTF-8 folder with a UTF-8 file name appended.
    static UniChemin C(char const *nom);
    static UniChemin C(char const *dossier, char const *nom);

private:
    std::vector<typInfoVerif> liste;
};
