// The rhymes of 1,000 frequent words through the staged modules
// (InterfaceRovavo::DonneStructureRimes with the default filter and sort:
// rhymes proper and imperfect ones, each word built with its transcriptions,
// syllables and audio name), beside, in the same run, a QMap<QString, …>
// lowerBound walk over the same reversed keys that lists the keys ending with
// the last two characters of each word's key. The words: the most frequent
// words of three letters or more of Debian's reference manual in the language,
// that the dictionary holds.
// QUORVEL_BENCH_REPONSES=<file> writes every answer there once (each word's
// groups with their words, transcriptions, syllables, frequencies and flags),
// so that two builds' answers can be compared whole.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ManuelDebianBanc.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace {


bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

struct Jeu {
    std::string erreur;
    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    std::vector<QString> finsInverses; // the last two characters of each word's key, reversed
    QMap<QString, QVector<phonetique::EntreePhonetique>> inverses;
};

Jeu &LeJeu(eLangue langue)
{
    static std::map<eLangue, Jeu> jeux;
    auto [it, nouveau] = jeux.try_emplace(langue);
    Jeu &jeu = it->second;
    if (!nouveau)
        return jeu;
    if (!LeMoteur().Charge()) {
        jeu.erreur = "the modules did not load";
        return jeu;
    }
    bool const fr = langue == eLangue::Francais;
    std::u16string const texte = bancs::TexteManuelDebian(fr ? "fr" : "en", 3000000);
    if (texte.empty()) {
        jeu.erreur = "debian-reference is not installed";
        return jeu;
    }
    // The words by their number of occurrences.
    std::map<std::u16string, int> occurrences;
    std::u16string mot;
    for (char16_t c : texte + u" ") {
        if ((c >= u'a' && c <= u'z') || (c >= u'à' && c <= u'ÿ' && c != u'÷')) {
            mot += c;
            continue;
        }
        if (mot.size() >= 3)
            ++occurrences[mot];
        mot.clear();
    }
    std::vector<std::pair<int, std::u16string>> tries;
    for (auto const &[m, n] : occurrences)
        tries.push_back({-n, m});
    std::sort(tries.begin(), tries.end());

    jeu.interface.reset(InterfaceRovavoImpl::CreeInstance(*LeMoteur().contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    std::unique_ptr<phonetique::FichierPhonetique> fichier;
    try {
        fichier = std::make_unique<phonetique::FichierPhonetique>(UniChemin(QString::fromStdString(
            std::string(QUORVEL_BENCH_STAGE) + (fr ? "/LingFR/phonetique.fr.qph" : "/LingEN/phonetique.en.qph"))));
    } catch (...) {
        jeu.erreur = "no phonetic file";
        return jeu;
    }
    // QUORVEL_BENCH_NB_MOTS words rather than 1,000, for a quick look.
    std::size_t const nbMots = qEnvironmentVariableIsSet("QUORVEL_BENCH_NB_MOTS")
                                 ? std::size_t(qEnvironmentVariableIntValue("QUORVEL_BENCH_NB_MOTS"))
                                 : 1000;
    for (auto const &[n, m] : tries) {
        if (jeu.mots.size() == nbMots)
            break;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        LeMoteur().contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(std::u16string_view(m)), options,
                                                                     trouvees, langue);
        for (auto const &f : trouvees) {
            if (!f || f->DonneChaine() != nbk::ChaineN(std::u16string_view(m)) || f->Langue() != langue)
                continue;
            std::unique_ptr<InterfaceRovavo_MotResultat> r(
                jeu.interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(std::u16string_view(m))));
            std::unique_ptr<StructureRimes> const s(jeu.interface->DonneStructureRimes(
                r.get(), OptionsTriRimes(), OptionsFiltreRimes(langue), UniChaine(), false));
            auto const *impl = dynamic_cast<StructureRimesImpl const *>(s.get());
            if (!impl)
                break;
            std::u16string const cle =
                phonetique::CleDeTranscription(std::u16string_view(impl->PretePhonetiquePourRecherche().Prete()));
            std::u16string fin = cle.substr(cle.size() - std::min<std::size_t>(2, cle.size()));
            std::reverse(fin.begin(), fin.end());
            jeu.finsInverses.push_back(QString::fromStdU16String(fin));
            jeu.mots.push_back(std::move(r));
            break;
        }
    }
    // Every key of the file, reversed, with its words: each key ends with its
    // own last character, so the walk over every final sound lists them all.
    for (char16_t c = 1; c < 0x3000; ++c) {
        fichier->ClesFinissantPar(std::u16string(1, c), 0,
                                  [&](std::u16string const &cle, std::vector<phonetique::EntreePhonetique> const &e) {
                                      std::u16string inverse(cle.rbegin(), cle.rend());
                                      jeu.inverses.insert(QString::fromStdU16String(inverse),
                                                          QVector<phonetique::EntreePhonetique>(e.begin(), e.end()));
                                      return true;
                                  });
    }
    return jeu;
}

std::string Utf8(UniChaine const &t)
{
    return QString::fromStdU16String(std::u16string(t.Texte())).toStdString();
}

// Every answer, field by field, in the order the structure gives them.
void EcrisReponses(Jeu &jeu, eLangue langue)
{
    char const *chemin = std::getenv("QUORVEL_BENCH_REPONSES");
    if (chemin == nullptr)
        return;
    std::ofstream sortie(std::string(chemin) + (langue == eLangue::Francais ? ".fr" : ".en"));
    for (std::size_t i = 0; i < jeu.mots.size(); ++i) {
        std::unique_ptr<StructureRimes> const s(jeu.interface->DonneStructureRimes(
            jeu.mots[i].get(), OptionsTriRimes(), OptionsFiltreRimes(langue), UniChaine(), false));
        sortie << "# " << i << '\n';
        if (!s)
            continue;
        sortie << "plus " << s->APlusDeResultats() << " audio " << Utf8(s->DonneFichierAudioMotVedette()) << '\n';
        for (GroupeRimes const *g : s->PreteGroupesRimes()) {
            sortie << "groupe " << Utf8(g->DonneTitreGroupe()) << ' ' << Utf8(g->DonneChaineRimeAPI()) << ' '
                   << Utf8(g->DonneChaineRimeMaison()) << '\n';
            for (MotRime const *r : g->PreteMotsRimes()) {
                sortie << ' ' << Utf8(r->DonneChaineMot()) << ' ' << r->DonneFrequence() << ' '
                       << r->DonneCaracteristiques() << ' ' << Utf8(r->DonneChaineCateg()) << ' '
                       << r->EstUnHomophone() << r->EstFinaleFeminine() << r->EstFinaleMemeGenre();
                for (auto const &t : r->DonneListeTranscriptionPhon())
                    sortie << " [" << Utf8(t->DonnePhonetiqueAPI()) << ' ' << Utf8(t->DonnePhonetiqueMaison()) << ' '
                           << Utf8(t->DonneFichierAudio()) << ' ' << t->DonneNbSyllabes() << ']';
                sortie << '\n';
            }
        }
    }
}

void BM_Rimes(benchmark::State &etat, eLangue langue)
{
    Jeu &jeu = LeJeu(langue);
    if (!jeu.erreur.empty()) {
        etat.SkipWithError(jeu.erreur.c_str());
        return;
    }
    static bool ecrites[2] = {false, false};
    if (!std::exchange(ecrites[langue == eLangue::Francais ? 0 : 1], true))
        EcrisReponses(jeu, langue);
    bancs::MesureAlternee<2> mesure;
    std::size_t motsRimes = 0, clesReference = 0;
    for (auto _ : etat) {
        motsRimes = clesReference = 0;
        mesure.Tour(
            [&] {
                for (QString const &fin : jeu.finsInverses)
                    for (auto it = jeu.inverses.lowerBound(fin); it != jeu.inverses.end() && it.key().startsWith(fin);
                         ++it)
                        clesReference += std::size_t(it.value().size());
            },
            [&] {
                for (auto const &m : jeu.mots) {
                    std::unique_ptr<StructureRimes> const s(jeu.interface->DonneStructureRimes(
                        m.get(), OptionsTriRimes(), OptionsFiltreRimes(langue), UniChaine(), false));
                    if (s)
                        for (GroupeRimes const *g : s->PreteGroupesRimes())
                            motsRimes += g->PreteMotsRimes().size();
                }
            });
    }
    mesure.Ratio(etat, 1, "rimes");
    etat.counters["mots"] = double(jeu.mots.size());
    etat.counters["rimes_par_mot"] = jeu.mots.empty() ? 0 : double(motsRimes) / double(jeu.mots.size());
    etat.counters["reference_par_mot"] = jeu.mots.empty() ? 0 : double(clesReference) / double(jeu.mots.size());
    etat.counters["ms_par_mot"] =
        jeu.mots.empty() ? 0 : mesure.DernierReel(1) * 1e3 / double(jeu.mots.size());
}

BENCHMARK_CAPTURE(BM_Rimes, fr, eLangue::Francais)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Rimes, en, eLangue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine stops before the process ends, its workers and modules with it.
    LeMoteur().Arrete();
    return 0;
}
