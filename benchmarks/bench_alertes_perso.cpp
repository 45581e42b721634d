// The personal alert rules that a long French text triggers: the collection's
// DonneAlertesPourTexte (one search of the trigger table per run start of the
// text) beside a naive scan that tests every trigger over the whole text with
// ChaineN::ContientMotEntier (case ignored, typographic variants unified), in
// the same run. The triggers are thousands of words and two-word phrases of
// Debian's wfrench; the text is made of words of the same list, so that
// triggers do occur. Both sides count the matches they find; the ratio of the
// times is printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwctype>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "ContexteMesure.h"
#include "RapportTemps.h"

namespace {

constexpr std::size_t kNbDeclencheursMots = 4000;
constexpr std::size_t kNbDeclencheursPhrases = 1000;
constexpr std::size_t kNbMotsTexte = 8000;

// The collection without a lexical interface: textual triggers need none.
class AlertesBanc : public AlertesPerso {
public:
    explicit AlertesBanc(ContextePerso &contexte) : AlertesPerso(contexte, std::unique_ptr<InterfaceRovavo>()) {}
};

// A context that hands out the collection and nothing else.
class ContexteBanc : public bancs::ContexteMesure {
public:
    AlertesPerso const &DonneAlertesPerso() const override { return *alertes; }
    AlertesPerso &DonneAlertesPerso() override { return *alertes; }
    std::unique_ptr<AlertesBanc> alertes;
};

std::vector<std::u16string> MotsFrancais()
{
    std::vector<std::u16string> mots;
    std::ifstream f("/usr/share/dict/french");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.size() >= 3 && ligne.find('\'') == std::string::npos)
            mots.push_back(std::u16string(nbk::ChaineN(ligne, nbk::ChaineN::kCodageUTF8).Prete()));
    return mots;
}

struct Donnees {
    ContexteBanc contexte;
    std::vector<nbk::ChaineN> declencheurs;
    nbk::ChaineN texte;

    Donnees()
    {
        std::vector<std::u16string> const mots = MotsFrancais();
        if (mots.empty())
            return;
        std::mt19937 alea(36);
        auto unMot = [&] { return mots[alea() % mots.size()]; };
        // Frequent words take part too, so that the text holds triggers: the
        // text draws from a small vocabulary that the triggers share.
        std::vector<std::u16string> vocabulaire;
        for (std::size_t i = 0; i < 3000; ++i)
            vocabulaire.push_back(unMot());
        for (std::size_t i = 0; i < kNbDeclencheursMots; ++i)
            declencheurs.emplace_back(i % 2 == 0 ? vocabulaire[alea() % vocabulaire.size()] : unMot());
        for (std::size_t i = 0; i < kNbDeclencheursPhrases; ++i)
            declencheurs.emplace_back(vocabulaire[alea() % vocabulaire.size()] + u" " +
                                      vocabulaire[alea() % vocabulaire.size()]);
        std::u16string t;
        for (std::size_t i = 0; i < kNbMotsTexte; ++i) {
            std::u16string mot = vocabulaire[alea() % vocabulaire.size()];
            if (i % 12 == 0 && !mot.empty())
                mot[0] = char16_t(std::towupper(mot[0]));
            t += mot;
            t += i % 15 == 14 ? u". " : i % 7 == 6 ? u", " : u" ";
        }
        texte = nbk::ChaineN(std::u16string_view(t));

        contexte.alertes = std::make_unique<AlertesBanc>(contexte);
        AlertesPerso &alertes = *contexte.alertes;
        std::string const document =
            R"({"Version":100,"Nom":"Banc","GUID":"0f8fad5b-d9cb-469f-a165-70867728950e","Alertes":[]})";
        auto entree = std::make_shared<nbk::TamponMemoire>();
        entree->Mets(reinterpret_cast<unsigned char const *>(document.data()), document.size());
        entree->PositionneAuDebut();
        auto dico = std::make_shared<DicoAlertesPerso>(contexte, entree, nullptr, UniChaine(u"Banc"), true, false);
        UniChaine erreur;
        alertes.AjouteDico(dico, erreur, true);
        auto const bloc = alertes.DonneStOperationEnBlocSurMots(dico->DonneIdentifiant());
        for (std::size_t i = 0; i < declencheurs.size(); ++i) {
            auto a = AlertePerso::CreeAlertePerso();
            a->MetsType(kTypeAlertePersoVerification);
            a->MetsDeclencheur(nullptr, declencheurs[i], 2);
            a->MetsTitre(contexte, u"Titre");
            a->MetsExplication(u"Explication");
            alertes.AjouteAlerteDansDico(a, dico);
        }
    }
};

Donnees &Partagees()
{
    static Donnees donnees;
    return donnees;
}

void BM_DonneAlertesPourTexte(benchmark::State &state)
{
    Donnees &d = Partagees();
    if (d.declencheurs.empty()) {
        state.SkipWithError("no /usr/share/dict/french");
        return;
    }
    std::size_t trouvees = 0;
    for (auto _ : state) {
        auto const res = d.contexte.alertes->DonneAlertesPourTexte(d.texte, eLangue::Francais,
                                                                   kTypeAlertePersoNonChoisi);
        trouvees = res.size();
        benchmark::DoNotOptimize(res.data());
    }
    state.counters["matches"] = double(trouvees);
    state.counters["triggers"] = double(d.declencheurs.size());
    state.counters["text units"] = double(d.texte.Longueur());
}

void BM_BalayageNaif(benchmark::State &state)
{
    Donnees &d = Partagees();
    if (d.declencheurs.empty()) {
        state.SkipWithError("no /usr/share/dict/french");
        return;
    }
    auto const mode = nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayBlancsEtPonct;
    std::size_t trouvees = 0;
    for (auto _ : state) {
        trouvees = 0;
        for (nbk::ChaineN const &declencheur : d.declencheurs) {
            nbk::ChaineN::Plage plage{};
            std::size_t debut = 0;
            while (debut < d.texte.Longueur() && d.texte.ContientMotEntier(declencheur, &plage, debut, mode)) {
                ++trouvees;
                debut = plage.position + 1;
            }
        }
        benchmark::DoNotOptimize(trouvees);
    }
    state.counters["matches"] = double(trouvees);
}

BENCHMARK(BM_DonneAlertesPourTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalayageNaif)->Unit(benchmark::kMillisecond);

void AfficheRatio(bancs::RapportTemps const &t)
{
    auto a = t.Temps("BM_DonneAlertesPourTexte");
    auto b = t.Temps("BM_BalayageNaif");
    if (a && b && *a > 0)
        std::printf("naive scan / DonneAlertesPourTexte (time per text) = %.1f\n", *b / *a);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatio);
}
