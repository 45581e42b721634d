// Finalisation of a segment result beside a plain copy of its records, in the
// same run.
//
// A scripted 40-token segment with 1, 4 and 16 trees: every token a one-word
// display unit with its word information, every fifth unit with two errors, and
// a prism bound carrying an error every eighth token; the trees agree on most
// units, as real analyses do. Both contenders build the trees afresh in a new
// temporary arena. The reference then clones every record of every tree into
// one arena, unit by unit, with no sharing; the contender runs Finalise (two
// passes, equal objects shared). The counters give the time ratio and the
// bytes of each final arena.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "libparlance/results/BornePrisme.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "MesureAlternee.h"

namespace {

constexpr int kNbJetons = 40;

// A result whose token range is set without a sentence: nothing that the
// finalisation of units without linguistic change reads needs one.
class ResBanc : public ResAnalyseImpl {
public:
    ResBanc() : ResAnalyseImpl(nullptr, nullptr)
    {
        jetonDebut = 0;
        jetonFin = kNbJetons;
    }
};

fixture::ErrInfoReglable *Erreur(Tas *tas, uint16_t code)
{
    auto *e = new (tas) fixture::ErrInfoReglable(code, kCertitudeErreur, "", IdArticle(), IdReglage());
    e->masqueCategories = 0x04;
    return e;
}

void Construis(ResBanc &res, int nbArbres)
{
    res.InitTas();
    Tas *const tas = res.PreteTasTemp();
    for (int a = 0; a < nbArbres; ++a) {
        auto *gp = new (tas) GraPhrase(tas, 0, kNbJetons);
        for (int j = 0; j < kNbJetons; ++j) {
            auto *u = new (tas) AfficheErr();
            u->fonction = Affiche::kSansFonction;
            auto *mot = new (tas) fixture::InfoMotReglable();
            // One tree in four reads every seventh word otherwise.
            mot->classe = (a % 4 == 3 && j % 7 == 0) ? 2 : 1;
            u->mots = mot;
            if (j % 5 == 0) {
                auto *l = new (tas) Liste(tas);
                l->Ajoute(static_cast<ErrInfoImpl *>(Erreur(tas, 10)));
                l->Ajoute(static_cast<ErrInfoImpl *>(Erreur(tas, static_cast<uint16_t>(20 + a % 2))));
                u->MetsErreurs(l);
            }
            gp->MetsAffiche(j, u);
        }
        for (int j = 0; j + 2 <= kNbJetons; j += 8) {
            auto *b = new (tas) BornePrismeMsg(j, j + 2, IdPrisme(), eOptionsDetectPrisme{}, tas);
            b->PrendsMsg(Erreur(tas, 30));
            gp->bornesPrisme->Ajoute(b);
        }
        res.AjouteAnalyse(gp);
    }
}

// Every record of every tree cloned into one arena, nothing shared.
uint64_t CopieSansPartage(ResBanc &res, Tas &cible)
{
    uint64_t octets = 0;
    IterListe it(res.DonneAnalyses());
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto *gp = static_cast<GraPhrase *>(item);
        for (int j = 0; j < kNbJetons; ++j) {
            Affiche *u = gp->DonneAffiche(j);
            Affiche *copie = u->Clone(&cible);
            octets += u->MemRequise();
            copie->mots = u->DonneInfoMotUnique()->Clone(&cible);
            octets += u->DonneInfoMotUnique()->MemRequise();
            if (Liste *l = u->Erreurs(); l != nullptr) {
                auto *nouvelle = new (&cible) Liste(&cible);
                IterListe itE(l);
                void *e = nullptr;
                while (itE.Suivant(&e)) {
                    nouvelle->Ajoute(static_cast<ErrInfoImpl *>(e)->Clone(&cible));
                    octets += static_cast<ErrInfoImpl *>(e)->MemRequise() + Tas::AjusteTaille(sizeof(Cellule));
                }
                copie->MetsErreurs(nouvelle);
                octets += Tas::AjusteTaille(sizeof(Liste));
            }
        }
        IterListe itB(gp->bornesPrisme);
        void *b = nullptr;
        while (itB.Suivant(&b)) {
            auto *borne = static_cast<BornePrisme *>(b);
            BornePrisme *copie = borne->Clone(&cible);
            copie->PrendsMsg(borne->DonneMsg()->Clone(&cible));
            octets += borne->MemRequise() + borne->DonneMsg()->MemRequise();
        }
    }
    return octets;
}

void BM_Finalisation(benchmark::State &etat)
{
    int const nbArbres = static_cast<int>(etat.range(0));
    bancs::MesureAlternee<2> mesure;
    uint64_t octetsCopie = 0;
    uint64_t octetsFinal = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                ResBanc res;
                Construis(res, nbArbres);
                Tas cible(64 * 1024, 64 * 1024);
                octetsCopie = CopieSansPartage(res, cible);
                benchmark::DoNotOptimize(cible.DonneEspaceLibre());
            },
            [&] {
                ResBanc res;
                Construis(res, nbArbres);
                res.Finalise(true);
                octetsFinal = res.PreteTasFinal()->DonneTailleTotale();
                benchmark::DoNotOptimize(octetsFinal);
            });
    }
    mesure.Ratio(etat, 1, "finalise_sur_copie");
    etat.counters["octets_copie"] = static_cast<double>(octetsCopie);
    etat.counters["octets_final"] = static_cast<double>(octetsFinal);
    etat.counters["octets_final_sur_copie"] =
        octetsCopie > 0 ? static_cast<double>(octetsFinal) / static_cast<double>(octetsCopie) : 0;
}

} // namespace

BENCHMARK(BM_Finalisation)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
