// The keyed files of the dictionaries: word families, homophones and the senses
// of words, each opened on any bytes (the first byte chooses which), then asked
// for every key its indexes hold and for keys they lack.

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/DonneesFamilles.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/readers/DonneesSensML.h"

namespace {

// These values are the first byte of an input: Graine writes it and the entry point reads it back
// to choose the reader. An input that begins with another byte opens no reader and still returns
// 0.
enum Fichier : char { kFamilles = 'F', kHomophones = 'H', kMotNoSens = 'S' };

// The readers with what their language module would supply.
class Familles : public DonneesFamilles {
public:
    using DonneesFamilles::DonneesFamilles;
    using DonneesFamilles::PreteIndex;
    // Each family number gets the same empty label, so the look-ups run with no language module
    // behind them.
    UniChaine DonneEtiquetteFamille(uint16_t) const override { return UniChaine(); }
};
class SensVides : public DonneesSensML {
public:
    // Null for each number: callers work as if no sense structure existed.
    std::shared_ptr<StructureSensML> DonneSens(uint32_t) const override { return nullptr; }
    DonneesTraductions const *DonneDonneesTraductions() const override { return nullptr; }
};
// The using-declaration makes DonneIDSens callable from the entry point. DonneDonneesSens hands
// out a reference to the member sens, so that reference lives no longer than this object, and the
// member is built only after the base class constructor has finished.
class MotNoSens : public DonneesMotNoSens {
public:
    using DonneesMotNoSens::DonneesMotNoSens;
    using DonneesMotNoSens::DonneIDSens;
    DonneesSensML const &DonneDonneesSens() const override { return sens; }
    SensVides sens;
};

// Puts the choosing byte before the written file. The entry point drops exactly that one byte, so
// the reader gets the writer's bytes unchanged, zero bytes included, since the length comes from
// Taille.
std::string Graine(char quoi, nbk::TamponMemoire const &t)
{
    return quoi + std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// The seeds' keys and a few more of each width.
constexpr uint64_t kCles[] = {0, 1, 2, 3, 5, 7, 10, 11, 255, 65535, 70000, 4000000000u, 1ull << 40, ~0ull};

} // namespace

// Each block fills one writer, serialises it into a buffer and adds the result as one seed, so
// each of the three readers starts from a well-formed file.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    {
        EcrivainDonneesFamilles e;
        // The first two numbers here and the pairs in doublets describe the same links from both
        // sides: {1, 10, 0} goes with {10, 1}, and {65535, 4000000000, 255} with {4000000000,
        // 65535}. A pair added to one list belongs in the other too.
        e.contenus = {{1, 10, 0}, {1, 11, 3}, {2, 11, 1}, {65535, 4000000000u, 255}};
        e.doublets = {{10, 1}, {11, 1}, {11, 2}, {4000000000u, 65535}};
        e.mono = {12, 13};
        e.suppletifs = {{10, 1, 100}, {11, 2, 7}};
        // One small record is stored under two index keys, 10 and 65535. Both are in kCles, so the
        // index search in the entry point finds them.
        nbk::TamponMemoire r;
        nbk::SerialiseurVarElias::Ecris(r, 42);
        e.index.Ajoute(10, r);
        e.index.Ajoute(65535, r);
        nbk::TamponMemoire t;
        e.Ecris(t);
        graines.push_back(Graine(kFamilles, t));
    }
    {
        EcrivainDonneesHomophones e;
        nbk::ListeT<DonneesHomophones::Homophone> un;
        un.Ajoute({7, 1, 2, 3, true});
        un.Ajoute({400000, 255, 9, 0, false});
        e.AjoutePhonetique(5, un);
        e.AjoutePhonetique(1ull << 40, un);
        DonneesHomophones::HomophonesParFlexion flexions;
        // The two numbers are the phonetic keys added just above, so a word's record leads to
        // entries that exist. The next line adds a flexion with an empty list.
        flexions.Ajoute({DonneesHomophones::Flexion{2, 3}, {5, 1ull << 40}});
        flexions.Ajoute({DonneesHomophones::Flexion{4, 2}, {}});
        e.AjouteMot(7, flexions);
        e.AjouteMot(70000, flexions);
        nbk::TamponMemoire t;
        e.Ecris(t);
        graines.push_back(Graine(kHomophones, t));
    }
    {
        StructureMotNoSens a;
        a.sens.Ajoute({1, 0x01020304});
        a.sens.Ajoute({2, 7});
        // The first numbers 1, 2 and 255 are asked for again by the entry point, which also asks
        // for 0, absent here.
        a.sens.Ajoute({255, 0xFFFFFFFFu});
        a.varSyn.Ajoute(300u);
        a.varSyn.Ajoute(70000u);
        EcrivainDonneesMotNoSens e;
        e.Ajoute(3, a);
        e.Ajoute(100000, StructureMotNoSens());
        nbk::TamponMemoire t;
        e.Ecris(t);
        graines.push_back(Graine(kMotNoSens, t));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Without a first byte there is nothing to choose a reader with, and taille - 1 below would
    // wrap round to a huge length.
    if (taille == 0)
        return 0;
    char const quoi = char(donnees[0]);
    UniChaine const chemin =
        fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees) + 1, taille - 1));
    // Each question on its own: damage met by one must not stop the others.
    auto essaie = [](auto &&f) {
        // Only the library's own exceptions count as an accepted refusal of damaged data. Another
        // type, such as std::bad_alloc, escapes and ends the run as a failure.
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    // This outer try covers the constructors: a file refused at opening skips all its questions.
    try {
        if (quoi == kFamilles) {
            Familles const f(chemin);
            for (uint64_t cle : kCles) {
                // The narrowing is deliberate in effect: 70000 stays whole as a word but becomes
                // family 4464, and 1 << 40 becomes 0 for both.
                uint32_t const mot = uint32_t(cle);
                uint16_t const famille = uint16_t(cle);
                essaie([&] { f.DonneListesNosFamillesPourNoMot(mot); });
                essaie([&] { f.DonneListesNosMotsPourNoFamille(famille); });
                essaie([&] {
                    nbk::ListeT<uint32_t> liste;
                    f.DonneListeNoMotsPourNoMot(mot, liste);
                });
                essaie([&] { f.DonneNbNoMotsPourNoMot(mot); });
                essaie([&] { f.DonneListeSuppletifNosMotFamille(mot, famille); });
                // Here the key keeps its 64 bits, unlike the word and family calls above.
                essaie([&] {
                    nbk::TamponMemoire r;
                    f.PreteIndex().Cherche(cle, r);
                });
            }
            essaie([&] { f.DonneNbFamilles(); });
            essaie([&] { f.DonneNbMotsDifferents(); });
        } else if (quoi == kHomophones) {
            DonneesHomophones const h(chemin);
            for (uint64_t cle : kCles) {
                essaie([&] { h.PossedeHomophonesPourNoMot(uint32_t(cle)); });
                essaie([&] {
                    DonneesHomophones::HomophonesParFlexion flexions;
                    h.DonneListeHomophonesParFlexPourNoMot(uint32_t(cle), flexions);
                });
                essaie([&] {
                    nbk::ListeT<DonneesHomophones::Homophone> liste;
                    // The phonetic key is passed uncut, so 1 << 40 reaches the seed's second
                    // phonetic entry.
                    h.DonneListeHomophonesPourNoPhonetique(cle, liste);
                });
            }
        } else if (quoi == kMotNoSens) {
            MotNoSens const m(chemin);
            for (uint64_t cle : kCles) {
                essaie([&] {
                    StructureMotNoSens s;
                    m.DonneMotNoSens(cle, s);
                });
                for (uint8_t sens : {0, 1, 2, 255})
                    essaie([&] { m.DonneIDSens(cle, sens); });
            }
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
