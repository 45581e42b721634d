// Ignored-word files in both layouts through the settings service's reading
// path: the bytes become a file that the service loads into a profile, compares
// and merges. The first byte chooses the layout. A file that reads is read the
// same way twice; nothing may crash, leak or read out of bounds.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/ProfilImpl.h"

namespace {

using Service = ReglagesServiceLibparlance;

std::vector<UniChaine> const kFragments = {UniChaine(u"FR:chat"), UniChaine(u"FR:\u00e9t\u00e9"),
                                           UniChaine(u"EN:colour"), UniChaine(u"FR:l\u2019a")};

std::string Texte(nbk::TamponMemoire const &flux)
{
    return std::string(reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), flux.Taille());
}

StTrace &Trace()
{
    static StTrace trace = [] {
        // The service's failure lines are expected here: keep them quiet.
        FLAGS_minloglevel = google::GLOG_FATAL;
        FLAGS_logtostderr = false;
        // The pooled lexical interfaces are freed at exit, before the pool
        // itself: the pool is made first, so its destruction comes later.
        RendsInterfaceRovavo(EmprunteInterfaceRovavo(fuzz::Contexte()));
        std::atexit([] { LibereInterfacesRovavo(); });
        return StTrace("fuzz_mots_ignores", StTraceRacine{});
    }();
    return trace;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    ProfilImpl profil(fuzz::Contexte());
    profil.MetsUtiliseFichierProfil(false);
    nbk::TamponMemoire json, binaire, vide;
    profil.SerialiseJSON(json, kFragments);
    profil.Serialise(binaire, kFragments);
    profil.SerialiseJSON(vide, std::vector<UniChaine>{});
    return {std::string(1, '\x01') + Texte(json), std::string(1, '\x00') + Texte(binaire),
            std::string(1, '\x01') + Texte(vide)};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    StTrace const &trace = Trace();
    ContextePerso &contexte = fuzz::Contexte();
    auto const format = static_cast<Service::FormatFichierMotsIgnores>(donnees[0] & 1);
    std::string_view const octets(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    UniChemin const fichier(fuzz::FichierDeOctets(octets, ".mots"));
    UniChemin const absent(UniChaine(u"/nonexistent/quorvel-fuzz/absent"));

    std::optional<bool> const differents = Service::SontMotsIgnoresDifferents(trace, contexte, fichier, format, fichier, format);
    // A file compared with itself is never different.
    if (differents && *differents)
        __builtin_trap();
    // Merged with itself against a missing parent: nothing written (no output).
    Service::FusionneMotsIgnores(trace, contexte, absent, format, fichier, format, fichier, format, std::nullopt,
                                 std::nullopt, false);
    Service::InitialiseMotsIgnores(trace, contexte, fichier, format);
    Service::DechargeMotsIgnores(contexte);
    return 0;
}
