// The multilingual inflections and variants file: opened on any bytes, then every
// word's record, its pairs by inflection and variant, the spellings of its forms
// and the choices by group and region asked for.

#include <sstream>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "modules/common/multilingue/FlexionsVariantesCommun.h"
#include "modules/common/multilingue/SourceFlexions.h"

// The seed is built by parsing tab-separated text into the writer and serialising it, so it has
// the layout the reader opens. Its numbers are the ones asked for below: words 12 and 13,
// inflection 5, forms 100, 101, 111 and 221. Change them on both sides, or the queries stop
// reaching the seed's records.
fuzz::Graines fuzz::FaisGraines()
{
    // The text source of the data tool (SourceFlexions.h).
    std::istringstream source("mot\t12\t100\t0\t12\tcheval\n"
                              "flexion\t101\t5\t0\t1\t1\tchevaux\t3\n"
                              "variante\t110\t0\t0\tchevals\n"
                              "flexion\t111\t5\t1\t2\t1\tchevalz\n"
                              "mot\t13\t200\t0\t12\tchevaline\n"
                              "flexion\t201\t5\t0\t7\t1\tchevalines\n"
                              "variante\t210\t0\t1\tchevalinne\n"
                              "variante\t220\t0\t0\tchevalyne\n"
                              "flexion\t221\t5\t0\t7\t2\tchevalynes\n"
                              "paires\t12\t5\t101:1,111:2\n"
                              "paires\t12\t0\t100:3\n"
                              "pairesvar\t12\t0\t5\t111:2\n"
                              "pairesvar\t13\t1\t5\t221:7\n");
    multilingue::EcrivainFlexionsVariantes ecrivain;
    multilingue::LisSourceFlexions(source, ecrivain);
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    // The size is passed explicitly because the bytes are binary: built from the pointer alone,
    // the string would stop at the first zero byte.
    return {std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Built on the first call and kept for the whole process, so the cost is not paid for each
    // input.
    static std::unique_ptr<ContextePerso> const perso = libparlance::AlloueContextePerso();
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    std::unique_ptr<multilingue::DonneesFlexionsVariantesMLCommun> d;
    try {
        // An nbk exception here means the file is refused, which is a normal end for an input. An
        // exception of another family is not caught and stops the fuzzer.
        d = std::make_unique<multilingue::DonneesFlexionsVariantesMLCommun>(chemin);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    // Each query runs in its own try, so one that is refused does not keep the following ones from
    // running.
    auto essaie = [](auto &&f) {
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    auto const &paires = d->Paires();
    // 12 and 13 are the seed's words and 14 is just past them; the others go from 0 up to the
    // largest unsigned value.
    for (unsigned noMot : {0u, 1u, 12u, 13u, 14u, 1u << 20, 1u << 25, ~0u}) {
        // The whole record is read in one guarded step: an exception on one spelling drops the
        // remaining spellings of that word only.
        essaie([&] {
            if (auto s = d->DonneStructureFlexionsVariantes(*perso, noMot, false)) {
                s->DonneFCanonEtVar();
                for (nbk::ChaineN const &graphie : s->DonneToutesLesVariantesEtFlexions()) {
                    s->DonneVariantesFlexionnelles(UniChaine(graphie));
                    s->DonneMarquesPourFormeTypFlexion(graphie, 5);
                }
            }
        });
        for (unsigned short noFlexion : {0, 5, 127, 128}) {
            ListePairesNoFormeRegions liste;
            unsigned noForme = 0;
            bool plus = false;
            essaie([&] { d->DonneFlexionsPourNoMot_ML(noMot, noFlexion, liste, paires); });
            essaie([&] { d->DonneFlexionPourNoMot_ML(noMot, noFlexion, noForme, paires); });
            essaie([&] { d->MotFlexionAPlusDUneFormePourRegion(noMot, noFlexion, 3, 4, plus, paires); });
            // With word 13, variant 1 and inflection 5, these calls use the numbers of the seed's
            // last line; 255 is the largest value an unsigned char holds.
            for (unsigned char noVar : {0, 1, 255}) {
                essaie([&] { d->DonneFlexionsPourNoMotNoVar_ML(noMot, noVar, noFlexion, liste, paires); });
                essaie([&] { d->DonneFlexionPourNoMotNoVar_ML(noMot, noVar, noFlexion, noForme, paires); });
                essaie([&] {
                    d->MotVarianteFlexionAPlusDUneFormePourRegion(noMot, noVar, noFlexion, 1, 0, plus, paires);
                });
                essaie([&] { d->DonneChainePourMotVarianteFlexionGroupeEtRegion(*perso, noMot, noVar, noFlexion, 1, 2); });
                essaie([&] { d->DonneNoFormePourMotVarianteFlexionGroupeEtRegion(*perso, noMot, noVar, noFlexion, 0, 0); });
            }
        }
        unsigned char noVar = 0;
        essaie([&] { d->DonneNoVarCorrespondantANoVarRacine(*perso, noMot, 12, 1, noVar); });
    }
    // Forms are looked up by number alone, hence outside the loop over words.
    for (unsigned noForme : {0u, 100u, 101u, 111u, 221u, 1u << 24, ~0u})
        essaie([&] { d->DonneChainePourNoForme(*perso, noForme); });
    return 0;
}
