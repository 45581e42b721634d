// A personal dictionary of 20,000 entries made from Debian's wfrench words,
// each measured beside a reference in the same run, alternately:
// - exact look-ups of every word (DonneMots) beside libhunspell with the same
//   words added (Hunspell::add, then spell);
// - prefix look-ups (the first three letters of every tenth word, ten proposals
//   at most) beside a QMap<QString, int> lowerBound walk to ten keys;
// - a save of both files beside QSaveFile writing the words as a plain list
//   plus QXmlStreamWriter writing the same XML document;
// - an open beside Hunspell loading a .dic of the same words;
// - the summaries of 1,000 words of a 20,000-word bilingual dictionary whose
//   definitions hold two senses with markup (the store's DonneResumes: senses
//   cut, cleaned and repaired) beside QXmlStreamWriter writing the same senses
//   from the same entries as elements.
// The counters give each time over its reference's (wall and CPU).
// QUORVEL_BENCH_ENTREES sets the number of entries of the first dictionary
// (20,000 by default; 100,000 is the size of a large user's dictionary).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <hunspell/hunspell.hxx>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/FormeDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "MesureAlternee.h"

namespace {

// Times the dictionary engine against reference libraries through five benchmarks of one shape: a
// data set is built on first use, then every pass of the loop gives MesureAlternee::Tour the
// reference first and the engine second, and Ratio publishes the result after the loop. The first
// four benchmarks share D(), the summaries use DR(). Both constructors leave dico null when no
// word could be read, and the benchmarks test that before touching the rest. The save and the open
// work on the same pair of files.
std::size_t const kNbEntrees = [] {
    char const *v = std::getenv("QUORVEL_BENCH_ENTREES");
    // atol gives 0 for text that is no number, so an unset variable, "abc" and "999" all end at
    // 20,000, while "1000" is taken as it stands. The lambda runs once, during static
    // initialisation.
    long const n = v != nullptr ? std::atol(v) : 0;
    return n >= 1000 ? static_cast<std::size_t>(n) : std::size_t{20000};
}();

// The engine's own forms for every language of an entry (no module is loaded).
class Fabrique : public rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso {
public:
    std::shared_ptr<rdico::InfoFormeDico> CreeInfoFormeDico(uint32_t langue,
                                                            std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &e,
                                                            nbk::ChaineN const &forme) const override
    {
        return std::make_shared<rdico::FormeDicoPerso>(e, forme, static_cast<eLangue>(langue));
    }
};

// Members are destroyed in reverse order, so the dictionary and Hunspell go before the temporary
// folder that holds their files, and before the context handed to the dictionary. Keep contexte
// and dossier ahead of dico.
struct Donnees {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    QTemporaryDir dossier;
    // mots and motsN hold the same words in the same order, as UTF-8 bytes for Hunspell and as
    // ChaineN for the engine, so that the look-ups are timed without a conversion.
    std::vector<std::string> mots;
    std::vector<nbk::ChaineN> motsN;
    std::vector<QString> prefixes;
    std::vector<nbk::ChaineN> prefixesN;
    std::unique_ptr<rdico::RechercheDicoPerso> dico;
    std::unique_ptr<Hunspell> hunspell;
    QMap<QString, int> carte;
    std::string aff, dic;

    UniChemin Chemin(char const *nom) const { return UniChemin(dossier.filePath(nom)); }

    // Runs outside any timed loop. A missing word list makes the first getline fail, mots stays
    // empty and the early return leaves dico null. A list shorter than kNbEntrees is accepted,
    // which is why the later code counts with mots.size().
    Donnees()
    {
        std::ifstream f("/usr/share/dict/french");
        std::string ligne;
        while (std::getline(f, ligne) && mots.size() < kNbEntrees)
            if (!ligne.empty())
                mots.push_back(ligne);
        if (mots.empty())
            return;
        dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, std::make_shared<Fabrique>());
        dico->Nouveau(Chemin("perso.atq"), Chemin("perso.xml"), nbk::ChaineN(u"Banc"));
        rdico::ListeEntreesDicoPerso entrees;
        for (std::size_t i = 0; i < mots.size(); ++i) {
            motsN.emplace_back(mots[i], nbk::ChaineN::kCodageUTF8);
            // The same 2 goes under BitsLanguesActives in Options(), so change the two together.
            auto e = dico->ConstruireNouveauMot(2, motsN.back());
            e->_MetsCateg(1);
            entrees.Ajoute(e);
            carte.insert(QString::fromStdString(mots[i]), int(i));
            if (i % 10 == 0) {
                // left(3) counts UTF-16 units, not bytes: a precomposed "été" gives three letters
                // where three bytes would cut the second one off. A shorter word is its own
                // prefix, and repeated prefixes are kept. 20,000 words give 2,000 prefixes.
                QString const p = QString::fromStdString(mots[i]).left(3);
                prefixes.push_back(p);
                prefixesN.emplace_back(p.toStdU16String());
            }
        }
        dico->DebuteOperationEnBloc();
        dico->EnregistrerMots(entrees);
        dico->TermineOperationEnBloc();
        // As a user's dictionary after its first opening: its states checked at
        // this engine version, so that an open does not check them again.
        dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, std::make_shared<Fabrique>());
        // The assignment above has already destroyed the dictionary that created these files, so
        // the two objects do not work on them at the same time.
        dico->Ouvre(Chemin("perso.atq"), Chemin("perso.xml"));

        aff = dossier.filePath("mots.aff").toStdString();
        dic = dossier.filePath("mots.dic").toStdString();
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // Hunspell reads it further down.
        std::ofstream(aff) << "SET UTF-8\n";
        std::ofstream sortie(dic);
        // A .dic file begins with its approximate number of words, which Hunspell uses to size its
        // table.
        sortie << mots.size() << "\n";
        for (std::string const &m : mots)
            sortie << m << "\n";
        sortie.close();
        // The Hunspell of the look-ups starts from a list of no words and receives them through
        // add. The full mots.dic is kept for BM_Ouverture.
        std::string const vide = dossier.filePath("vide.dic").toStdString();
        std::ofstream(vide) << "0\n";
        hunspell = std::make_unique<Hunspell>(aff.c_str(), vide.c_str());
        for (std::string const &m : mots)
            hunspell->add(m);
    }
};

// The static is built by the first benchmark that calls this, ahead of its timed loop, then reused
// by the others and by repeated runs of the same one. A run filtered down to BM_Resumes does not
// build it.
Donnees &D()
{
    static Donnees d;
    return d;
}

// A maximum of 0 means that no MaxMotsATrouver entry is inserted at all, rather than a limit of
// zero.
rdico::InterfaceRechercheDico::TableOptions Options(uint64_t maximum)
{
    rdico::InterfaceRechercheDico::TableOptions o;
    o.Insere(rdico::BitsLanguesActives, 2);
    if (maximum != 0)
        o.Insere(rdico::MaxMotsATrouver, maximum);
    return o;
}

void BM_RechercheExacte(benchmark::State &etat)
{
    Donnees &d = D();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    auto const options = Options(0);
    bancs::MesureAlternee<2> mesure;
    // One iteration is a whole round over all the words, for both contenders. Tour is not given
    // etat, so the library's own time column covers the two together, and the comparison is to be
    // read in the counters.
    for (auto _ : etat)
        mesure.Tour(
            [&d] {
                std::size_t n = 0;
                for (std::string const &m : d.mots)
                    n += d.hunspell->spell(m) ? 1 : 0;
                // The sum is handed to DoNotOptimize so that the compiler cannot drop the look-ups
                // as unused work.
                benchmark::DoNotOptimize(n);
            },
            [&d, &options] {
                std::size_t n = 0;
                rdico::ListeInfoFormes r;
                for (nbk::ChaineN const &m : d.motsN) {
                    // The list is reused from word to word and emptied first, so that Taille()
                    // counts this word's answers alone.
                    r.Vide();
                    d.dico->DonneMots(m, options, r, nullptr);
                    n += r.Taille();
                }
                benchmark::DoNotOptimize(n);
            });
    // Contenders are numbered from 0 in the order given to Tour, so 1 is the engine.
    mesure.Ratio(etat, 1, "exact_sur_hunspell");
}

void BM_RecherchePrefixe(benchmark::State &etat)
{
    Donnees &d = D();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    // The 10 matches the k < 10 of the QMap walk below; both must change together for the two
    // sides to do like work.
    auto const options = Options(10);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&d] {
                std::size_t n = 0;
                for (QString const &p : d.prefixes) {
                    int k = 0;
                    // The map is sorted, so keys sharing a prefix are neighbours and lowerBound
                    // lands on the first. With the keys "aba", "abaca", "abri" and the prefix
                    // "aba", the walk takes two and stops at "abri". The end is tested before
                    // it.key() is read.
                    for (auto it = d.carte.lowerBound(p); it != d.carte.end() && k < 10 && it.key().startsWith(p);
                         ++it, ++k)
                        n += std::size_t(it.value());
                }
                benchmark::DoNotOptimize(n);
            },
            [&d, &options] {
                std::size_t n = 0;
                rdico::ListeInfoFormes r;
                for (nbk::ChaineN const &p : d.prefixesN) {
                    d.dico->DonneMotsCommencant(p, options, r, nullptr);
                    n += r.Taille();
                }
                benchmark::DoNotOptimize(n);
            });
    mesure.Ratio(etat, 1, "prefixe_sur_qmap");
}

void BM_Enregistrement(benchmark::State &etat)
{
    Donnees &d = D();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&d] {
                // QSaveFile writes to a temporary file and puts it in place of the target on
                // commit(), so the cost of that replacement is part of the reference, for both
                // files.
                QSaveFile liste(d.dossier.filePath("liste.txt"));
                liste.open(QIODevice::WriteOnly);
                for (std::string const &m : d.mots) {
                    liste.write(m.data(), qint64(m.size()));
                    liste.write("\n", 1);
                }
                liste.commit();
                QSaveFile xml(d.dossier.filePath("liste.xml"));
                xml.open(QIODevice::WriteOnly);
                QXmlStreamWriter w(&xml);
                w.setAutoFormatting(true);
                w.writeStartDocument();
                w.writeStartElement("dictionnaire_personnel");
                w.writeAttribute("nom", "Banc");
                for (std::string const &m : d.mots) {
                    w.writeStartElement("entree");
                    w.writeAttribute("langue", "FR");
                    // The conversion from UTF-8 is made inside the timed part, once per word and
                    // round.
                    w.writeAttribute("forme", QString::fromStdString(m));
                    w.writeAttribute("categ", "Nom");
                    w.writeEndElement();
                }
                w.writeEndElement();
                w.writeEndDocument();
                xml.commit();
            },
            [&d, &etat] {
                // Saves the dictionary opened in Donnees, whose words do not change between
                // rounds, so successive rounds write the same content. A failure marks the
                // benchmark as an error instead of leaving a plausible time.
                if (!d.dico->_Enregistre())
                    etat.SkipWithError("the save failed");
            });
    mesure.Ratio(etat, 1, "enregistrement_sur_qsavefile");
}

void BM_Ouverture(benchmark::State &etat)
{
    Donnees &d = D();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&d] {
                // The constructor loads both files and the object dies with the lambda, so loading
                // and freeing are both timed, as they are for lu below. mots[0] exists because a
                // non-null dico implies at least one word.
                Hunspell h(d.aff.c_str(), d.dic.c_str());
                benchmark::DoNotOptimize(h.spell(d.mots[0]));
            },
            [&d, &etat] {
                rdico::RechercheDicoPerso lu(d.contexte, std::make_shared<Fabrique>());
                // Set before Ouvre so that it already holds during the opening: d.dico still
                // stands on the same two files.
                lu.MetsLectureSeule(true);
                // The count is compared only once Ouvre has succeeded. Without it, a partial load
                // would pass for a fast open.
                if (!lu.Ouvre(d.Chemin("perso.atq"), d.Chemin("perso.xml")) || lu.NombreDeMots() != d.mots.size())
                    etat.SkipWithError("the open failed");
            });
    mesure.Ratio(etat, 1, "ouverture_sur_hunspell");
}

// Fixed, unlike kNbEntrees: the environment variable does not change the summaries' data set.
constexpr std::size_t kNbEntreesResumes = 20000;

// 20,000 bilingual words with a definition of two senses and some markup, and
// the identifiers of every twentieth.
struct DonneesResumes {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    QTemporaryDir dossier;
    std::unique_ptr<rdico::RechercheDicoPerso> dico;
    std::vector<unsigned int> idents;
    std::vector<QString> definitions;

    DonneesResumes()
    {
        std::ifstream f("/usr/share/dict/french");
        std::vector<std::string> mots;
        std::string ligne;
        while (std::getline(f, ligne) && mots.size() < kNbEntreesResumes)
            if (!ligne.empty())
                mots.push_back(ligne);
        if (mots.empty())
            return;
        dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, std::make_shared<Fabrique>());
        dico->Nouveau(UniChemin(dossier.filePath("ml.atq")), UniChemin(dossier.filePath("ml.xml")),
                      nbk::ChaineN(u"Banc"));
        rdico::ListeEntreesDicoPerso entrees;
        for (std::size_t i = 0; i < mots.size(); ++i) {
            auto e = dico->ConstruireNouveauMot(6, nbk::ChaineN(mots[i], nbk::ChaineN::kCodageUTF8));
            e->_MetsCateg(6);
            // The lozenge U+25CA parts the two senses, and BM_Resumes splits the reference's text
            // at the same character. The tags, the link and the entity are there to give the store
            // markup to process.
            QString const definition = QString::fromStdString("Le <b>" + mots[i] + "</b>, voir <a href=\"https://ex.org/" +
                                                              mots[i] + "\">ici</a> \u25CA <i>fig.</i> autre sens &amp; fin");
            e->MetsDefinition(eLangue::Francais, nbk::ChaineN(definition.toStdU16String()));
            entrees.Ajoute(e);
        }
        dico->DebuteOperationEnBloc();
        dico->EnregistrerMots(entrees);
        dico->TermineOperationEnBloc();
        // The step is 20,000 / 1,000 = 20, so the indices run 0, 20, ... 19,980. A shorter word
        // list keeps the step and yields fewer identifiers.
        for (std::size_t i = 0; i < entrees.Taille(); i += kNbEntreesResumes / 1000) {
            idents.push_back(entrees[i]->Identificateur());
            // Read back from the entry rather than taken from the text composed above, so the
            // reference writes what the entry holds. The QString is a copy and outlives entrees.
            nbk::ChaineN const &d = entrees[i]->Definition(eLangue::Francais);
            definitions.push_back(QString::fromStdU16String(std::u16string(d.Prete())));
        }
    }
};

DonneesResumes &DR()
{
    static DonneesResumes d;
    return d;
}

void BM_Resumes(benchmark::State &etat)
{
    DonneesResumes &d = DR();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&d] {
                QString sortie;
                QXmlStreamWriter w(&sortie);
                w.writeStartElement("resumes");
                for (QString const &definition : d.definitions) {
                    w.writeStartElement("resume");
                    w.writeAttribute("type", "13");
                    // Gives two pieces per definition. The spaces around the lozenge stay on them
                    // until trimmed() takes them off.
                    for (QString const &sens : definition.split(QChar(0x25CA))) {
                        w.writeStartElement("sens");
                        // writeCharacters escapes the markup instead of interpreting it: "<b>" is
                        // written with &lt; and "&amp;" becomes "&amp;amp;".
                        w.writeCharacters(sens.trimmed());
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                    w.writeStartElement("resume");
                    w.writeAttribute("type", "10");
                    w.writeEndElement();
                }
                w.writeEndElement();
                benchmark::DoNotOptimize(sortie.size());
            },
            [&d, &etat] {
                nbk::ListeT<ResumesDicos::Resume> resumes;
                std::size_t n = 0;
                for (unsigned int id : d.idents) {
                    if (!d.dico->DonneResumes(eLangue::Francais, nullptr, id, &resumes, false))
                        etat.SkipWithError("no summary");
                    // The test for an empty list protects resumes[0]. Only the first summary's
                    // text is counted.
                    n += resumes.Taille() == 0 ? 0 : resumes[0].texte.Longueur();
                }
                benchmark::DoNotOptimize(n);
            });
    mesure.Ratio(etat, 1, "resumes_sur_qxmlstreamwriter");
}

// MinTime is in seconds. By default the benchmarks run in the order registered here, so
// BM_Ouverture reads the files last saved by BM_Enregistrement, or those made by Donnees when it
// is run alone.
BENCHMARK(BM_RechercheExacte)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RecherchePrefixe)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Enregistrement)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Ouverture)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Resumes)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

// Stands outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
