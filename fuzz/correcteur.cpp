// The full corrector on arbitrary text, with the real French and English modules
// on the staged data: the text (UTF-16 from the bytes, lone surrogates included;
// U+0001 separates zones) is cut and analysed to the end, every correction the
// results offer is made in its zone, and the corrected text is analysed again.
//
// The modules run from this tree's stage, where the fuzz_donnees target copies the
// ordinary build's data (QUORVEL_FUZZ_DONNEES, build-asan/stage by default).

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/types/Correction.h"
#include "modules/evaluation/EvaluationCorrecteur.h"

namespace {

struct Moteur {
    std::unique_ptr<ContextePerso> contexte;
    libparlance::TableErreursChargement erreurs;
};

Moteur &DonneMoteur()
{
    static Moteur *const moteur = [] {
        std::string const app = QUORVEL_FUZZ_STAGE "/App/bin";
        struct stat s {};
        if (stat(QUORVEL_FUZZ_STAGE "/LingFR/lexique.fr.qlx", &s) != 0) {
            std::fprintf(stderr, "fuzz_correcteur: no module data in " QUORVEL_FUZZ_STAGE
                                 ": build the fuzz_donnees target (it copies " QUORVEL_FUZZ_DONNEES ")\n");
            std::exit(2);
        }
        setenv("QUORVEL_APP_DIR", app.c_str(), 0);
        auto *m = new Moteur;
        m->contexte = libparlance::AlloueContextePerso();
        libparlance::ErreurChargement const code =
            libparlance::InitLib(*m->contexte, typPlateformeLinux, 6, true, &m->erreurs, true, true, false);
        if (code != libparlance::kChargementReussi || !DonneModuleDeLangue(eLangue::Francais) ||
            !DonneModuleDeLangue(eLangue::Anglais)) {
            std::fprintf(stderr, "fuzz_correcteur: the engine did not start with both modules (%d)\n", int(code));
            std::exit(2);
        }
        std::atexit([] {
            CtrlFilsAnalyse::Commun()->ArreteFils();
            libparlance::FinaliseLib();
            DonneMoteur().contexte.reset();
            libparlance::DechargeLib();
        });
        return m;
    }();
    return *moteur;
}

struct Analyse {
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrl;
    CtrlCorr::Phrases phrases;

    ~Analyse()
    {
        ctrl.reset();
        phrases.clear();
    }
};

// Analyses the zones to the end; the analysis is kept for its results.
void Analyse(std::vector<std::u16string> const &zones, struct Analyse &a)
{
    libparlance::TableErreursChargement erreurs;
    a.ctrl.reset(CtrlCorr::CreeInstance(*DonneMoteur().contexte, &a.client, eLangue::Invalide, &erreurs));
    if (a.ctrl == nullptr)
        std::abort();
    TexteACorriger texte;
    for (std::u16string const &z : zones)
        texte.Zones.emplace_back(nbk::ChaineN(z));
    // The workers may start on the sentences as soon as the controller takes
    // them, and end before the wait below begins.
    a.ctrl->PrendsTexteACorriger(texte, a.phrases);
    // A text that never ends its analysis is a hang, which the fuzzer's time
    // limit reports.
    auto const t0 = std::chrono::steady_clock::now();
    a.ctrl->AnalyseEtAttendsFin(0);
    auto const t1 = std::chrono::steady_clock::now();
    // The end-of-tasks notice comes from the worker that ended the last task, and
    // may follow the wait's return: the client (this analysis's own) must outlive
    // it. A text without sentences gives no task, and no notice.
    std::unique_lock verrou(a.client.mutex);
    if (!a.phrases.empty())
        a.client.fin.wait_for(verrou, std::chrono::seconds(2), [&] { return a.client.nbFins > 0; });
    if (std::getenv("QUORVEL_FUZZ_BAVARD") != nullptr)
        std::fprintf(stderr, "fuzz_correcteur: analysed in %lld ms, notice %lld ms later\n",
                     (long long)std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count(),
                     (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t1).count());
}

// The zones with every correction of every analysed sentence made, from the end
// of each zone; a change overlapping one already made is left out.
std::vector<std::u16string> Corrige(std::vector<std::u16string> zones, struct Analyse &a)
{
    std::vector<std::vector<ModifCorr>> modifs(zones.size());
    std::lock_guard verrou(a.client.mutex);
    std::size_t nbAnalysees = 0, nbFaites = 0;
    for (std::shared_ptr<Phrase> const &p : a.phrases) {
        auto const it = a.client.resultats.find(p.get());
        if (it == a.client.resultats.end() || it->second == nullptr)
            continue;
        ResAnalyse const &res = *it->second;
        ++nbAnalysees;
        res.DonneTexteCorrige(3);
        int const zone = p->IndexZone();
        if (zone < 0 || std::size_t(zone) >= zones.size())
            std::abort(); // a sentence of no zone
        for (auto const &e : evaluation::Correcteur::Erreurs(*p, res)) {
            ModifCorr m = res.DonneModifCorr(e.premier, 3, {e.erreur}, true);
            if (m.valide)
                modifs[std::size_t(zone)].push_back(std::move(m));
        }
    }
    for (std::size_t z = 0; z < zones.size(); ++z) {
        auto &liste = modifs[z];
        std::sort(liste.begin(), liste.end(),
                  [](ModifCorr const &x, ModifCorr const &y) { return x.debutTexteur > y.debutTexteur; });
        int32_t limite = int32_t(zones[z].size());
        for (ModifCorr const &m : liste) {
            if (m.debutTexteur < 0 || m.finTexteur > limite || m.debutTexteur > m.finTexteur)
                continue;
            zones[z].replace(std::size_t(m.debutTexteur), std::size_t(m.finTexteur - m.debutTexteur),
                             m.remplacement.Texte());
            limite = m.debutTexteur;
            ++nbFaites;
        }
    }
    // QUORVEL_FUZZ_BAVARD=1 shows what each run reached (to check a corpus).
    static bool const bavard = std::getenv("QUORVEL_FUZZ_BAVARD") != nullptr;
    if (bavard)
        std::fprintf(stderr, "fuzz_correcteur: %zu sentences, %zu analysed, %zu corrections made\n",
                     a.phrases.size(), nbAnalysees, nbFaites);
    return zones;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (char16_t const *texte : kTextesGraines)
        graines.push_back(OctetsUtf16(texte));
    graines.push_back(OctetsUtf16(std::u16string(u"Premier paragraphe.") + u'\x01' + u"Second zone, with english." +
                                  u'\x01' + u""));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    DonneMoteur();
    std::u16string const texte = fuzz::Utf16(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    std::vector<std::u16string> zones(1);
    for (char16_t c : texte) {
        if (c == u'\x01')
            zones.emplace_back();
        else
            zones.back().push_back(c);
    }
    libparlance::MetsNbAnalyseursFixe(2);
    std::vector<std::u16string> corrigees;
    {
        struct Analyse a;
        Analyse(zones, a);
        corrigees = Corrige(zones, a);
    }
    {
        struct Analyse a;
        Analyse(corrigees, a);
        Corrige(corrigees, a);
    }
    return 0;
}
