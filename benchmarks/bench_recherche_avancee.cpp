// The execution of advanced-search queries over one dictionary's data.
//
// BM_PlagesClefs: range reads of a writer-made sorted key table of 100,000 keys
// (one word list of two words per key) for each of the six operators, the key
// in the middle of the table, beside the same range walked with
// std::map::lower_bound / upper_bound over the same keys and lists in memory,
// the words gathered and sorted into a set (target: moteur at most 3).
//
// BM_EnsemblesPaires: the intersection and the union of two pair sets of
// 100,000 pairs each (form sets, half of the forms shared) beside
// std::set_intersection / std::set_union on sorted vectors of the form numbers
// (target: moteur at most 2). Those form numbers are 8-byte values written into
// room reserved before the clock starts, where the engine writes 24-byte pairs
// into room it takes, and gives the first set's old room back, on the clock.
//
// BM_EnsemblesPairesMemeTaille: the same sets beside the same standard
// algorithms on vectors of the pairs themselves, ordered by form, the output's
// room taken and the first input's given back on the clock as the engine's
// are: what the engine costs beyond the size of what it moves (reported, no
// target). Its own loop, so that its memory leaves the first benchmark's heap
// as it was.
//
// BM_RequetesReelles: the queries through the controller and the
// result engine over the staged modules (QUORVEL_STAGE_DIR, else the build's
// stage), beside a plain scan of every reading of the lexicon applying the
// same tests: 0 French nouns in "tion" of frequency class 4 or more (lexicon
// class 8 on), 1 French feminine plural nouns starting with "re", 2 English
// adjectives of 7 letters or more (targets: moteur at most 0.25 for the key
// tables alone, 1 with a word operator), 3 English words whose definition
// contains "river", beside a scan of every gloss of the definitions source
// (read into memory once) for that word (target 0.25). 4 French words of
// three syllables rhyming with "maison" and 5 English words of two syllables
// rhyming with "house", beside a scan of every staged transcription (read into
// memory once) cutting its rhyme and counting its syllables (target 0.25). 6
// the English words that French "chat" (the noun) translates or that
// translate it, beside a scan of every precompiled translation record of both
// translation sources (read into memory once; target 0.25). Counters: moteur
// (controller over scan), mots (results), index_sur_lexique (the index's size
// over the lexicon's).
//
// In the same run, side by side (MesureAlternee); the counters are the
// engine's time over the reference's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include <gmock/gmock.h>

#include <QString>
#include <QStringList>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/TablesTraductions.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "modules/common/recherche/TablesPhonetiques.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/en/RimesEN.h"
#include "modules/fr/RimesFR.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "MesureAlternee.h"

namespace {

constexpr uint64_t kNbClefs = 100000;

struct Table {
    Table()
    {
        nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
        for (uint64_t i = 0; i < kNbClefs; ++i) {
            uint64_t const cle = 3 * i + 1;
            std::vector<uint32_t> mots{static_cast<uint32_t>(2 * i), static_cast<uint32_t>(2 * i + 1)};
            nbk::TamponMemoire liste;
            SerialiseListeNoMot::Ecris(liste, mots);
            ecrivain.Ajoute(cle, liste);
            memoire[cle] = mots;
        }
        ecrivain.Ecris(octets);
        octets.PositionneAuDebut();
        table.Ouvre(octets, 0);
    }
    nbk::TamponMemoire octets;
    nbk::DonneesClefsEntierTriesSurDisque table;
    std::map<uint64_t, std::vector<uint32_t>> memoire;
};

Table &LaTable()
{
    static Table t;
    return t;
}

// The reference: the same range over the map, the words sorted into a set.
std::vector<uint32_t> PlageMap(std::map<uint64_t, std::vector<uint32_t>> const &m, int op, uint64_t cle)
{
    std::vector<uint32_t> mots;
    auto const ajoute = [&](auto debut, auto fin) {
        for (auto it = debut; it != fin; ++it)
            mots.insert(mots.end(), it->second.begin(), it->second.end());
    };
    switch (op) {
    case 0: ajoute(m.begin(), m.lower_bound(cle)); break;
    case 1: ajoute(m.begin(), m.upper_bound(cle)); break;
    case 2: ajoute(m.lower_bound(cle), m.upper_bound(cle)); break;
    case 3: ajoute(m.lower_bound(cle), m.end()); break;
    case 4: ajoute(m.upper_bound(cle), m.end()); break;
    default:
        ajoute(m.begin(), m.lower_bound(cle));
        ajoute(m.upper_bound(cle), m.end());
    }
    std::sort(mots.begin(), mots.end());
    mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
    return mots;
}

void BM_PlagesClefs(benchmark::State &etat)
{
    Table &t = LaTable();
    int const op = static_cast<int>(etat.range(0));
    uint64_t const cle = 3 * (kNbClefs / 2) + 1;
    bancs::MesureAlternee<2> mesure;
    uint64_t n = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                auto mots = PlageMap(t.memoire, op, cle);
                benchmark::DoNotOptimize(mots.data());
            },
            [&] {
                ConteneurPaireNoFormeNoMot c;
                RempliTableauNombre(t.table, static_cast<eOperateurClef>(op), cle, c);
                n = c.Paires().Taille();
                benchmark::DoNotOptimize(c.Paires().Donnees());
            });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.counters["paires"] = static_cast<double>(n);
}
BENCHMARK(BM_PlagesClefs)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Two sets of kNbPaires pairs (even forms; the forms from kNbPaires up), half of
// the forms shared.
constexpr uint64_t kNbPaires = 100000;

void RemplisEnsembles(ConteneurPaireNoFormeNoMot &a, ConteneurPaireNoFormeNoMot &b)
{
    for (uint64_t i = 0; i < kNbPaires; ++i) {
        a.Ajoute(PaireNoFormeNoMot(2 * i, 0, 255, static_cast<uint32_t>(i)));
        b.Ajoute(PaireNoFormeNoMot(i + kNbPaires, 0, 255, static_cast<uint32_t>(i)));
    }
}

void BM_EnsemblesPaires(benchmark::State &etat)
{
    bool const unis = etat.range(0) != 0;
    ConteneurPaireNoFormeNoMot a0, b0 = a0.Apparente();
    RemplisEnsembles(a0, b0);
    std::vector<uint64_t> va, vb;
    for (uint64_t i = 0; i < kNbPaires; ++i) {
        va.push_back(a0.Paires()[i].Cle());
        vb.push_back(b0.Paires()[i].Cle());
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        ConteneurPaireNoFormeNoMot a = a0, b = b0;
        std::vector<uint64_t> sortie;
        sortie.reserve(2 * kNbPaires);
        mesure.Tour(
            [&] {
                if (unis)
                    std::set_union(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie));
                else
                    std::set_intersection(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie));
                benchmark::DoNotOptimize(sortie.data());
            },
            [&] {
                CombinePaires(a, b, unis);
                benchmark::DoNotOptimize(a.Paires().Donnees());
            });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.SetLabel(unis ? "union" : "intersection");
}
BENCHMARK(BM_EnsemblesPaires)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EnsemblesPairesMemeTaille(benchmark::State &etat)
{
    bool const unis = etat.range(0) != 0;
    ConteneurPaireNoFormeNoMot a0, b0 = a0.Apparente();
    RemplisEnsembles(a0, b0);
    std::vector<PaireNoFormeNoMot> const va0(a0.Paires().begin(), a0.Paires().end());
    std::vector<PaireNoFormeNoMot> const vb(b0.Paires().begin(), b0.Paires().end());
    if (va0.size() != kNbPaires || vb.size() != kNbPaires || !(va0.front() == a0.Paires()[0])) {
        etat.SkipWithError("the reference's vectors do not hold the sets' pairs");
        return;
    }
    auto const avant = [](PaireNoFormeNoMot const &x, PaireNoFormeNoMot const &y) { return x.Cle() < y.Cle(); };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        ConteneurPaireNoFormeNoMot a = a0, b = b0;
        std::vector<PaireNoFormeNoMot> va = va0;
        mesure.Tour(
            [&] {
                std::vector<PaireNoFormeNoMot> sortie;
                sortie.reserve(va.size() + vb.size());
                if (unis)
                    std::set_union(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie), avant);
                else
                    std::set_intersection(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie),
                                          avant);
                va.swap(sortie);
                benchmark::DoNotOptimize(va.data());
            },
            [&] {
                CombinePaires(a, b, unis);
                benchmark::DoNotOptimize(a.Paires().Donnees());
            });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.SetLabel(unis ? "union" : "intersection");
}
BENCHMARK(BM_EnsemblesPairesMemeTaille)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// ---- Real queries over the staged modules ----

using V = ValeurRechercheAvancee;
using Lecture = lexique::Lexique::Lecture;

std::shared_ptr<CritereSimpleRechercheAvancee> Critere(UniChaine const &ident, V attendu,
                                                       UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, V(operateur));
    c->MetsEstActif(true);
    return c;
}

std::shared_ptr<CritereRechercheAvancee> Et(std::initializer_list<std::shared_ptr<CritereRechercheAvancee>> enfants)
{
    auto g = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    for (auto const &c : enfants)
        g->AjouteCritere(c);
    return g;
}

class FileSurPlace : public nbk::FileOperations {
public:
    FileSurPlace() : FileOperations(UniChaine(u"banc recherche avancée")) {}
    void LanceBlocOperation(Bloc bloc) override { bloc(); }
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override
    {
        for (uint64_t i = 0; i < n; ++i)
            bloc(i);
    }
};

struct Modules {
    Modules()
    {
        // Two modules loaded, as in the program: the catalogue then offers
        // "Traduction" and the page fills its kinds. Kept for the process.
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            auto *module = new ::testing::NiceMock<fixture::ModuleFake>;
            ::testing::Mock::AllowLeak(module);
            ON_CALL(*module, DonneLangue()).WillByDefault(::testing::Return(langue));
            libparlance::EnregistreModuleEnProcessus(module);
        }
        char const *env = std::getenv("QUORVEL_STAGE_DIR");
        std::string const stage = env != nullptr ? env : QUORVEL_BENCH_STAGE;
        for (eLangue l : {eLangue::Francais, eLangue::Anglais}) {
            bool const fr = l == eLangue::Francais;
            auto d = recherche::RechercheDicoLexique::OuvreDossierLangue(
                UniChemin(UniChaine((stage + (fr ? "/LingFR" : "/LingEN")).c_str(), UniChaine::kCodageUTF8)), l);
            if (!d->RaisonIndex().EstVide())
                std::fprintf(stderr, "%s\n", QString(d->RaisonIndex()).toUtf8().constData());
            // As the module does: the rhymes' vowels for the richness.
            d->MetsClassesRimes(fr ? &modules::ClassesRimesFR() : &modules::ClassesRimesEN());
            (fr ? francais : anglais) = d;
            gestionnaire.Ajoute(d);
        }
        ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico())
            .WillByDefault(::testing::ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    }
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    std::shared_ptr<recherche::RechercheDicoLexique> francais, anglais;
    CtrlRechercheAvancee ctrl{contexte};
    FileSurPlace file;
};

Modules &LesModules()
{
    static Modules m;
    return m;
}

// The scan: every reading of the lexicon through its automaton and records.
uint64_t Parcours(lexique::Lexique const &lexique, std::function<bool(Lecture const &)> const &test)
{
    uint64_t n = 0;
    nbk::AutomateAcycliqueMin const &automate = lexique.AutomateFormes();
    nbk::AutomateAcycliqueMin::_Forme f;
    std::vector<Lecture> lectures;
    for (uint32_t no = 0; no < automate.NombreDeFormes(); ++no) {
        if (!automate.FormePourNo(no, f))
            continue;
        lectures.clear();
        lexique.LecturesDeForme(no, f.forme, lectures);
        // One word per entry of the form, as the search gives.
        std::vector<uint32_t> entrees;
        for (Lecture const &l : lectures)
            if (test(l) && std::find(entrees.begin(), entrees.end(), l.noEntree) == entrees.end())
                entrees.push_back(l.noEntree);
        n += entrees.size();
    }
    return n;
}

// The glosses of the English definitions source, read once.
recherche::GlossesParEntree const &GlossesAnglaises()
{
    static recherche::GlossesParEntree const glosses = [] {
        std::ifstream flux(std::string(QUORVEL_BENCH_DICOS) + "/definitions_en.txt", std::ios::binary);
        return recherche::LisGlossesPourIndex(flux);
    }();
    return glosses;
}

// The entries one of whose glosses holds the word (lower case) between two
// characters that are not letters or digits.
uint64_t ParcoursGlosses(std::u16string const &mot)
{
    uint64_t n = 0;
    auto const lettre = [](char16_t c) { return UniCaractere::EstAlphaNumerique(c); };
    std::u16string bas;
    for (auto const &[entree, sens] : GlossesAnglaises()) {
        bool trouve = false;
        for (std::size_t k = 0; k < sens.size() && !trouve; ++k) {
            bas = sens[k];
            for (char16_t &c : bas)
                c = UniCaractere::Minuscule(c);
            for (std::size_t p = bas.find(mot); p != std::u16string::npos && !trouve; p = bas.find(mot, p + 1))
                trouve = (p == 0 || !lettre(bas[p - 1])) &&
                         (p + mot.size() == bas.size() || !lettre(bas[p + mot.size()]));
        }
        n += trouve ? 1 : 0;
    }
    return n;
}

// The staged transcriptions of a language, read once: (entry, form index,
// written form, transcription).
struct LigneTranscription {
    uint32_t noMot, indice;
    std::u16string forme, transcription;
};
std::vector<LigneTranscription> const &Transcriptions(bool fr)
{
    static std::vector<LigneTranscription> lues[2];
    auto &t = lues[fr ? 0 : 1];
    if (t.empty()) {
        std::ifstream flux(std::string(QUORVEL_BENCH_PHONETIQUE) + (fr ? "/phonetique_fr.tsv" : "/phonetique_en.tsv"),
                           std::ios::binary);
        std::string ligne;
        while (std::getline(flux, ligne)) {
            QStringList const c = QString::fromUtf8(ligne.data(), qsizetype(ligne.size())).split('\t');
            if (!ligne.empty() && ligne[0] != '#' && c.size() == 5)
                t.push_back({c[1].toUInt(), c[2].toUInt(), c[0].toStdU16String(), c[4].toStdU16String()});
        }
    }
    return t;
}

// The (form, entry) pairs of every other word one of whose transcriptions has
// a rhyme of the word's and n syllables.
uint64_t ParcoursRimes(lexique::Lexique const &lexique, bool fr, std::u16string const &mot, unsigned n)
{
    auto const &classes = fr ? modules::ClassesRimesFR() : modules::ClassesRimesEN();
    dicophono::Syllabation const *syllabation =
        fr ? static_cast<dicophono::Syllabation const *>(dicophono::SyllabationFR::Commun())
           : dicophono::SyllabationEN::Commun();
    auto const &lignes = Transcriptions(fr);
    std::set<std::u16string> rimes;
    std::set<uint32_t> siennes;
    for (auto const &l : lignes)
        if (l.forme == mot) {
            rimes.insert(recherche::RimeDeTranscription(l.transcription, classes));
            siennes.insert(l.noMot);
        }
    rimes.erase(std::u16string());
    std::set<std::pair<uint32_t, uint32_t>> trouves;
    std::vector<uint32_t> nos;
    for (auto const &l : lignes) {
        if (siennes.count(l.noMot) != 0 || rimes.count(recherche::RimeDeTranscription(l.transcription, classes)) == 0)
            continue;
        nbk::ListeT<unsigned> const comptes =
            syllabation->NbSyllabes(nbk::ChaineN(std::u16string_view(l.transcription)));
        if (std::find(comptes.begin(), comptes.end(), n) == comptes.end())
            continue;
        nos.clear();
        lexique.NosFormesEntree(l.noMot, nos);
        if (l.indice < nos.size())
            trouves.emplace(nos[l.indice], l.noMot);
    }
    return trouves.size();
}

// The precompiled translations of a staged translation source, read once.
std::vector<std::pair<uint32_t, uint32_t>> const &Precompilees(std::string const &nom)
{
    static std::map<std::string, std::vector<std::pair<uint32_t, uint32_t>>> lues;
    auto &p = lues[nom];
    if (p.empty()) {
        std::ifstream flux(std::string(QUORVEL_BENCH_DICOS) + "/" + nom, std::ios::binary);
        p = recherche::LisTraductionsPourIndex(flux, nom);
    }
    return p;
}

// The English entries of the records that pair them with the French entry.
uint64_t ParcoursTraductions(uint32_t francais)
{
    std::vector<uint32_t> entrees;
    for (auto const &[anglais, vers] : Precompilees("traductions_en_fr.txt"))
        if (vers == francais)
            entrees.push_back(anglais);
    for (auto const &[de, anglais] : Precompilees("traductions_fr_en.txt"))
        if (de == francais)
            entrees.push_back(anglais);
    std::sort(entrees.begin(), entrees.end());
    return uint64_t(std::unique(entrees.begin(), entrees.end()) - entrees.begin());
}

bool Simple(std::u16string const &forme)
{
    return forme.find_first_of(u" -") == std::u16string::npos;
}

void BM_RequetesReelles(benchmark::State &etat)
{
    Modules &m = LesModules();
    bool const fr = etat.range(0) < 2 || etat.range(0) == 4;
    recherche::RechercheDicoLexique const &dico = fr ? *m.francais : *m.anglais;
    std::shared_ptr<CritereRechercheAvancee> requete;
    std::function<bool(Lecture const &)> test;
    std::function<uint64_t()> parcours;
    switch (etat.range(0)) {
    case 0:
        requete = Et({Critere(kCritereMot, V(UniChaine(u"tion")), kOperateurTerminePar),
                      Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                      Critere(kCritereFrequence, V(4), kOperateurEstSuperieurOuEgal)});
        test = [](Lecture const &l) {
            return l.categorie == lexique::Categorie::Nom && l.classeFrequence >= 8 && l.forme.size() >= 4 &&
                   Simple(l.forme) && l.forme.compare(l.forme.size() - 4, 4, u"tion") == 0;
        };
        break;
    case 1:
        requete = Et({Critere(kCritereMot, V(UniChaine(u"re")), kOperateurCommencePar),
                      Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleNom)),
                      Critere(kCritereGenre, V(kGenreFeminin)), Critere(kCritereNombre, V(kNombrePluriel))});
        test = [](Lecture const &l) {
            return l.categorie == lexique::Categorie::Nom && l.forme.starts_with(u"re") && Simple(l.forme) &&
                   (l.traits & lexique::traits::kFeminin) && (l.traits & lexique::traits::kPluriel);
        };
        break;
    case 3:
        requete = Critere(kCritereDefinition, V(UniChaine(u"river")), kOperateurContient);
        GlossesAnglaises();
        parcours = [] { return ParcoursGlosses(u"river"); };
        break;
    case 4:
    case 5:
        requete = Et({Critere(kCritereRime, V(UniChaine(fr ? u"maison" : u"house"))),
                      Critere(kCritereNombreDeSyllabes, V(fr ? 3 : 2), kOperateurEstEgalA)});
        Transcriptions(fr);
        parcours = [&dico, fr] { return ParcoursRimes(dico.Lexique(), fr, fr ? u"maison" : u"house", fr ? 3 : 2); };
        break;
    case 6: {
        std::vector<Lecture> lectures;
        m.francais->Lexique().Lectures(nbk::ChaineN(u"chat"), lectures);
        uint32_t chat = 0;
        for (Lecture const &l : lectures)
            if (l.lemme == u"chat" && l.categorie == lexique::Categorie::Nom)
                chat = l.noEntree;
        requete = Et({Critere(kCritereTraduction, V(UniChaine(u"chat"), UniChaine(u"nom"), 1, {}, eLangue::Francais,
                                                    chat, nbk::ChaineN(u"FR")))});
        parcours = [chat] { return ParcoursTraductions(chat); };
        parcours();
        break;
    }
    default:
        requete = Et({Critere(kCritereCategorieGrammaticale, V(kCategorieGrammaticaleAdjectif)),
                      Critere(kCritereNombreDeLettres, V(7), kOperateurEstSuperieurOuEgal)});
        test = [](Lecture const &l) {
            return l.categorie == lexique::Categorie::Adjectif &&
                   CompteNombreLettresPourRA(nbk::ChaineN(std::u16string_view(l.forme)), false) >= 7;
        };
        break;
    }
    bancs::MesureAlternee<2> mesure;
    uint64_t parcourus = 0;
    int64_t trouves = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { parcourus = parcours ? parcours() : Parcours(dico.Lexique(), test); },
                    [&] {
                        CtrlRechercheAvancee::TableOptionsRecherche options;
                        options[rdico::BitsLanguesActives] = dico.DonneMasqueLangues();
                        // Inflected forms too, as the scan (the page shows
                        // canonical forms only by default).
                        options[rdico::SlmtFormeCanonique] = 0;
                        CtrlRechercheAvancee::TableOptionsAffichage affichage;
                        ResultatsRechercheAvancee const r =
                            m.ctrl.ExecuteRequete(requete, options, affichage, nullptr, m.file);
                        trouves = r.Privee() != nullptr ? int64_t(r.Privee()->motsResultats.Taille()) : 0;
                    });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.counters["mots"] = double(trouves);
    etat.counters["parcours"] = double(parcourus);
    etat.counters["index_sur_lexique"] =
        dico.Index() != nullptr ? double(dico.Index()->Taille()) / double(dico.Lexique().TailleFichier()) : 0;
    etat.counters["index_mo"] = dico.Index() != nullptr ? double(dico.Index()->Taille()) / 1e6 : 0;
    etat.counters["lexique_mo"] = double(dico.Lexique().TailleFichier()) / 1e6;
}
BENCHMARK(BM_RequetesReelles)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
