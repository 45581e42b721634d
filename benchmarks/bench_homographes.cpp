// Homographs and written forms of the fixture words through the lexical
// interface, beside the bare dictionary look-up of the same forms, in the same
// run. The French fixture forms list (libparlance/tests/fixture/lexiques) is
// compiled into a lexicon behind the fixture's main-dictionary search; each lemma
// gets an inflections record holding its forms of the list.
//
// Measured, alternately in each iteration: the bare look-up (every search of the
// manager asked for the form, with the homograph search's options), the
// homographs of each form's word (the whole engine path: look-up, word results,
// the checks, the ordering), and every written form of each word from its
// record. Ratios are each path's time over the bare look-up's.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/readers/DonneesFlexionsVariantesML.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/multilingue/FlexionsVariantesCommun.h"
#include "ContexteRecherche.h"
#include "MesureAlternee.h"

namespace {

using nbk::ChaineN;

// A fixture word that answers the inflections record of its lemma.
class MotAvecFlexions : public fixture::MotResultatFixture {
public:
    MotAvecFlexions(fixture::MotResultatFixture const &mot, std::shared_ptr<StructureFlexionsVariantesML> flexions)
        : fixture::MotResultatFixture(mot), flexions(std::move(flexions))
    {
    }
    std::shared_ptr<StructureFlexionsVariantesML> DonneFlexionsVariantes(ContextePerso const &) const override
    {
        return flexions;
    }

private:
    std::shared_ptr<StructureFlexionsVariantesML> flexions;
};

struct Donnees {
    QTemporaryDir dossier;
    std::shared_ptr<fixture::RechercheDicoFixture> recherche;
    bancs::ContexteRecherche contexte;
    std::unique_ptr<fixture::InterfaceRovavoFixtureFR> interface;
    std::vector<UniChaine> formes;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    InterfaceRovavo::TableOptions options;
};

Donnees &LesDonnees()
{
    static Donnees *const d = [] {
        auto *d = new Donnees;
        std::ifstream liste(QUORVEL_BENCH_FORMES_FR);
        if (!liste) {
            std::cerr << "the fixture forms list is missing: " << QUORVEL_BENCH_FORMES_FR << "\n";
            std::exit(1);
        }
        lexique::EcrivainLexique ecrivain("fr");
        std::map<std::u16string, std::vector<std::u16string>> parLemme;
        std::string ligne;
        while (std::getline(liste, ligne)) {
            std::istringstream champs(ligne);
            std::string forme;
            std::string lemme;
            if (ligne.empty() || ligne[0] == '#' || !std::getline(champs, forme, '\t') ||
                !std::getline(champs, lemme, '\t'))
                continue;
            lexique::EntreeLexique e;
            e.forme = QString::fromStdString(forme).toStdU16String();
            e.lemme = QString::fromStdString(lemme).toStdU16String();
            ecrivain.Ajoute(e);
            parLemme[e.lemme].push_back(e.forme);
        }
        QString const chemin = d->dossier.path() + "/lexique.fr.qlx";
        ecrivain.EcrisFichier(chemin);
        d->recherche = std::make_shared<fixture::RechercheDicoFixture>(UniChemin(chemin), eLangue::Francais);
        d->contexte.gestionnaire.Ajoute(d->recherche);
        d->interface = std::make_unique<fixture::InterfaceRovavoFixtureFR>(d->contexte, nullptr);

        std::map<std::u16string, std::shared_ptr<StructureFlexionsVariantesML>> records;
        for (auto const &[lemme, formes] : parLemme) {
            auto r = std::make_shared<multilingue::StructureFlexionsVariantesMLCommun>(nullptr);
            r->FormeCanonique = ChaineN(std::u16string_view(lemme));
            for (std::u16string const &f : formes) {
                auto flexion = std::make_shared<StructureFlexionML>();
                flexion->Graphie = ChaineN(std::u16string_view(f));
                r->Flexions.Ajoute(flexion);
            }
            records[lemme] = r;
        }
        // One word result per form: the first the dictionary gives for it.
        for (auto const &[lemme, formes] : parLemme) {
            for (std::u16string const &f : formes) {
                std::list<InterfaceRovavo_MotResultat *> trouves;
                d->interface->DonneListeMotsSansRecuperation(UniChaine(f), trouves, false, true, true, false, false, 2);
                auto *premier = trouves.empty() ? nullptr : dynamic_cast<fixture::MotResultatFixture *>(trouves.front());
                if (premier) {
                    d->formes.emplace_back(f);
                    d->mots.push_back(std::make_unique<MotAvecFlexions>(*premier, records[lemme]));
                }
                for (auto *m : trouves)
                    delete m;
            }
        }
        d->options.InsereOuRemplace(rdico::RechercheDictionnaire, 1);
        d->options.InsereOuRemplace(rdico::MalgrayCasse, 1);
        d->options.InsereOuRemplace(rdico::MalgrayVariante, 1);
        d->options.InsereOuRemplace(rdico::BitsLanguesActives, 2);
        d->options.InsereOuRemplace(rdico::NePasDeMinusculiseSelonVedette, 1);
        d->options.InsereOuRemplace(rdico::AvecCensure, 0);
        return d;
    }();
    return *d;
}

uint64_t LectureNue(Donnees &d)
{
    uint64_t n = 0;
    for (UniChaine const &f : d.formes) {
        rdico::ListeInfoFormes trouvees;
        auto recherches = d.contexte.gestionnaire.IterRechercheDicos(2, rdico::GestionnaireRechercheDico::kFiltreTous);
        while (recherches.Prochain())
            recherches.Objet()->DonneMots(ChaineN(f.Texte()), d.options, trouvees, nullptr);
        n += trouvees.size();
    }
    return n;
}

uint64_t Homographes(Donnees &d)
{
    uint64_t n = 0;
    for (auto const &m : d.mots) {
        std::list<InterfaceRovavo_MotResultat *> liste;
        d.interface->InterfaceRovavoImpl::DonneListeHomographes(*m, liste, false, 2);
        n += liste.size();
        for (auto *h : liste)
            delete h;
    }
    return n;
}

uint64_t Graphies(Donnees &d)
{
    uint64_t n = 0;
    for (auto const &m : d.mots)
        n += d.interface->DonneListeGraphiesPourMot(m.get()).size();
    return n;
}

void BM_HomographesEtGraphies(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    bancs::MesureAlternee<3> mesure;
    for (auto _ : etat)
        mesure.Tour([&d] { benchmark::DoNotOptimize(LectureNue(d)); },
                    [&d] { benchmark::DoNotOptimize(Homographes(d)); },
                    [&d] { benchmark::DoNotOptimize(Graphies(d)); });
    mesure.Ratio(etat, 1, "homographes_sur_lecture");
    mesure.Ratio(etat, 2, "graphies_sur_lecture");
    etat.counters["mots"] = static_cast<double>(d.mots.size());
    etat.counters["mots_par_s_chaque_voie"] = benchmark::Counter(static_cast<double>(d.mots.size() * 3),
                                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HomographesEtGraphies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
