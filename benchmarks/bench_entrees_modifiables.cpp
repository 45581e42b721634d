// The first half of opening a big personal dictionary in the personal
// dictionaries window: the editable entries of every word (read from the
// store one by one) and their word items with their texts and sort keys. On a
// dictionary of 100,000 French and English words of Debian's wfrench and
// wamerican, written by the engine's store on the staged modules. In the same
// run: the engine reading the same words as its stored-word records (the
// floor of the entries), and QStandardItem rows of the same five texts built
// from QStrings (Qt, the reference of the items). Prints both ratios.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QStandardItem>
#include <QTemporaryDir>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

constexpr std::size_t kNbMots = 100000;

std::vector<std::u16string> Mots(char const *chemin, std::size_t nb)
{
    std::vector<std::u16string> mots;
    std::ifstream f(chemin);
    std::string ligne;
    while (mots.size() < nb && std::getline(f, ligne))
        if (ligne.size() >= 3 && ligne.find('\'') == std::string::npos)
            mots.push_back(std::u16string(nbk::ChaineN(ligne, nbk::ChaineN::kCodageUTF8).Prete()));
    return mots;
}

struct Dictionnaire {
    Dictionnaire() : moteur(QUORVEL_BENCH_APP_DIR)
    {
        if (!moteur.Charge())
            return;
        CtrlDicoPerso &ctrl = moteur.contexte->DonneCtrlDicoPerso();
        UniChaine message;
        UniChemin const chemin(UniChaine(dossier.filePath("banc.atq").toStdString(), UniChaine::kCodageUTF8));
        if (!ctrl.AjouteNouveauDicoPerso(chemin, UniChaine(u"Banc"), &ident, &message, true,
                                         CtrlDicoPerso::CreationAvecArchive))
            return;
        std::vector<std::u16string> francais = Mots("/usr/share/dict/french", kNbMots / 2);
        std::vector<std::u16string> const anglais = Mots("/usr/share/dict/american-english", kNbMots - francais.size());
        {
            std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = ctrl.DonneStOperationEnBlocSurMots(ident);
            auto ajoute = [&](std::vector<std::u16string> const &liste, unsigned int masque) {
                for (std::u16string const &forme : liste) {
                    CtrlDicoPerso::MotModifiableDicoPerso mot = ctrl.NouveauMot(masque, UniChaine(forme), ident);
                    if (ctrl.EnregistreMotModifiable(mot, &message))
                        ++nbEnregistres;
                }
            };
            ajoute(francais, 2);
            ajoute(anglais, 4);
        }
        ctrl.DonneListeMotsDicoPerso(numeros, ident);
        pret = !numeros.EstVide();
    }
    ~Dictionnaire()
    {
        if (moteur.contexte)
            moteur.contexte->DonneCtrlDicoPerso().SupprimeDico(ident, false);
        moteur.Arrete();
    }

    QTemporaryDir dossier;
    bancs::MoteurModules moteur;
    nbk::ChaineN ident;
    nbk::ListeC<unsigned int> numeros;
    std::size_t nbEnregistres = 0;
    bool pret = false;
};

void BM_EntreesEtItems(benchmark::State &etat)
{
    static Dictionnaire dico;
    if (!dico.pret) {
        etat.SkipWithError("the staged modules or the dictionary are not available");
        return;
    }
    ContextePerso *contexte = dico.moteur.contexte.get();
    CtrlDicoPerso &ctrl = contexte->DonneCtrlDicoPerso();
    // The entries the items are made of, and their texts as QStrings for Qt's rows.
    std::vector<std::unique_ptr<MotModifiableDicoPerso>> entrees;
    std::vector<std::array<QString, 5>> textes;
    for (unsigned int no : dico.numeros) {
        entrees.push_back(std::make_unique<MotModifiableDicoPerso>(contexte, dico.ident, no));
        auto const item = CreeItemMot(*entrees.back(), 1);
        textes.push_back({QString(item->DonneChaine().DonneChaineFormatee()), QString(item->DonneChaineNonFormatee()),
                          QString(item->DonneCleTri()), QString(item->DonneChaineLongue()),
                          QString(item->DonneCodeLangue())});
    }

    bancs::MesureAlternee<4> mesure;
    std::size_t total = 0;
    for (auto _ : etat) {
        mesure.Tour(
            // The floor: the engine's stored-word records.
            [&] {
                nbk::ListeC<CtrlDicoPerso::MotDicoPerso> liste;
                ctrl.DonneListeMotsDicoPerso(liste, dico.ident);
                total += static_cast<std::size_t>(liste.Taille());
            },
            // The editable entries, one per word.
            [&] {
                for (unsigned int no : dico.numeros) {
                    MotModifiableDicoPerso const entree(contexte, dico.ident, no);
                    total += entree.DonneIdEntier() & 1u;
                }
            },
            // Qt's rows of the five texts.
            [&] {
                std::vector<std::unique_ptr<QStandardItem>> lignes;
                lignes.reserve(textes.size() * 5);
                for (auto const &t : textes)
                    for (QString const &s : t) {
                        auto ligne = std::make_unique<QStandardItem>(s);
                        ligne->setData(s, Qt::UserRole + 1);
                        lignes.push_back(std::move(ligne));
                    }
                total += lignes.size();
            },
            // The word items with their texts and keys.
            [&] {
                std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>> items;
                items.reserve(entrees.size());
                for (auto const &entree : entrees) {
                    auto item = CreeItemMot(*entree, 1);
                    total += static_cast<std::size_t>(item->DonneChaine().Longueur() + item->DonneCleTri().Longueur() +
                                                      item->DonneChaineLongue().Longueur() +
                                                      item->DonneCodeLangue().Longueur());
                    items.push_back(std::move(item));
                }
            });
    }
    benchmark::DoNotOptimize(total);
    mesure.Ratio(etat, 1, 0, "entrees_sur_plancher");
    mesure.Ratio(etat, 3, 2, "items_sur_qstandarditem");
    etat.counters["mots"] = static_cast<double>(dico.numeros.Taille());
    std::printf("entries / engine records: %.2f (wall), items / QStandardItem rows: %.2f (wall), %zu words\n",
                mesure.Reel(0) > 0 ? mesure.Reel(1) / mesure.Reel(0) : 0.0,
                mesure.Reel(2) > 0 ? mesure.Reel(3) / mesure.Reel(2) : 0.0,
                static_cast<std::size_t>(dico.numeros.Taille()));
}
BENCHMARK(BM_EntreesEtItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
