// ecrit_modele_j1: counts the n-grams of a corpus and writes a J1 language model.
//
//   ecrit_modele_j1 --langue fr|en --sortie FICHIER
//                   [--corpus CHEMIN [--filtre MOTIF] [--limite OCTETS]]...
//                   [--wordnet DOSSIER] [--plafond MOTS] [--ordre N]
//                   [--arpa FICHIER] [--poids REPLI] [--retenues FICHIER]
//
// Texts are read as the word-frequency counts read them (gzip, roff manual
// pages, HTML, plain text; folders in byte order of their paths), cut into
// sentences by the engine's sentence cutter and into words by its word
// splitter, case kept. --wordnet adds the glosses and example sentences of
// WordNet's data files. Every 20th sentence is held out of the counts and, with
// --retenues, written there (one per line) for measurements. --plafond stops
// reading once that many words are counted. --arpa writes the same counts as an
// ARPA file with the back-off weight --poids (default 0.4).

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/models/EcrivainModeleJ1.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "libparlance/text/ElisionMots.h"
#include "modules/common/lexique/CompteurFrequences.h"
#include "tools/OptionsOutil.h"
#include "tools/lexique/OptionsCorpus.h"

namespace {

using Corpus = CorpusOutil;

// The longest word kept: longer runs are not words of running text.
constexpr std::size_t kLongueurMotMaxCorpus = 64;
constexpr uint64_t kPasRetenue = 20;

bool EstBlancCorpus(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u202F' ||
           c == u'\u2009' || c == u'\f' || c == u'\v';
}

class LecteurCorpus {
public:
    LecteurCorpus(EcrivainModeleJ1 &ecrivain, uint64_t plafond) : ecrivain(ecrivain), plafond(plafond) {}

    bool Plein() const { return plafond != 0 && nbMots >= plafond; }

    void AjouteTexte(std::u16string_view texte)
    {
        if (Plein() || texte.empty() || texte.size() > uint64_t(INT32_MAX))
            return;
        int position = 0;
        int const longueur = static_cast<int>(texte.size());
        nbk::ChaineN phrase;
        while (position < longueur && !Plein()) {
            int debut = 0;
            int16_t retours = 0;
            std::optional<int> blanc;
            int const avant = position;
            // Every line break ends a sentence: roff and HTML texts keep their lines.
            if (finphrase::DecoupePhraseSuivante(nullptr, texte.data(), longueur, position, phrase, debut, retours,
                                                 true, blanc) <= 0)
                break;
            AjoutePhrase(std::u16string_view(phrase.PreteUniCString(), phrase.size()));
            if (position <= avant)
                break;
        }
    }

    void AjoutePhrase(std::u16string_view phrase)
    {
        chaineling::SepareEnMorceaux(phrase, true, morceaux);
        std::vector<std::u16string> mots;
        for (std::u16string_view m : morceaux) {
            while (!m.empty() && EstBlancCorpus(m.front()))
                m.remove_prefix(1);
            while (!m.empty() && EstBlancCorpus(m.back()))
                m.remove_suffix(1);
            if (m.empty())
                continue;
            if (m.size() > kLongueurMotMaxCorpus || m.find(u'\0') != std::u16string_view::npos) {
                mots.clear(); // a sentence holding such a run is not running text
                break;
            }
            mots.emplace_back(m);
        }
        if (mots.empty())
            return;
        if (++nbPhrases % kPasRetenue == 0) {
            std::u16string ligne;
            for (auto const &m : mots) {
                if (!ligne.empty())
                    ligne += u' ';
                ligne += m;
            }
            retenues += QString::fromStdU16String(ligne).toUtf8();
            retenues += '\n';
            return;
        }
        nbMots += mots.size();
        ecrivain.AjoutePhrase(mots);
    }

    EcrivainModeleJ1 &ecrivain;
    uint64_t plafond;
    uint64_t nbMots = 0;
    uint64_t nbPhrases = 0;
    QByteArray retenues;
    std::vector<std::u16string_view> morceaux;
};

// The glosses of WordNet's data files: after "| ", parts separated by "; ",
// example sentences between double quotes.
void AjouteWordNet(QString const &dossier, LecteurCorpus &lecteur)
{
    for (char const *nom : {"data.noun", "data.verb", "data.adj", "data.adv"}) {
        QFile f(QDir(dossier).filePath(QString::fromLatin1(nom)));
        if (!f.open(QIODevice::ReadOnly)) {
            std::printf("source absente, ignorée : %s\n", f.fileName().toLocal8Bit().constData());
            continue;
        }
        while (!f.atEnd() && !lecteur.Plein()) {
            QByteArray const ligne = f.readLine();
            if (ligne.startsWith("  ")) // the licence at the head of each file
                continue;
            qsizetype const barre = ligne.indexOf("| ");
            if (barre < 0)
                continue;
            QString const glose = QString::fromUtf8(ligne.mid(barre + 2)).trimmed();
            for (QString partie : glose.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
                partie = partie.trimmed();
                if (partie.startsWith(u'"'))
                    partie = partie.mid(1);
                if (partie.endsWith(u'"'))
                    partie.chop(1);
                lecteur.AjoutePhrase(partie.toStdU16String());
            }
        }
    }
}

bool EcrisTexte(QString const &chemin, QByteArray const &octets)
{
    QSaveFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size() && f.commit();
}

void Usage()
{
    std::fprintf(stderr, "usage : ecrit_modele_j1 --langue fr|en --sortie <fichier>\n"
                         "                        [--corpus <chemin> [--filtre <motif>] [--limite <octets>]]...\n"
                         "                        [--wordnet <dossier>] [--plafond <mots>] [--ordre <n>]\n"
                         "                        [--arpa <fichier>] [--poids <repli>] [--retenues <fichier>]\n");
}

} // namespace

int main(int argc, char **argv)
{
    QString langue, sortie, arpa, retenues, wordnet;
    std::vector<Corpus> corpus;
    uint64_t plafond = 0;
    uint64_t ordre = 3;
    double poids = 0.4;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const suivant = i + 1 < argc;
        // A corpus option without its value, or with a bad one, is none of the
        // others and ends on the usage.
        eOptionCorpus const lue = LisOptionCorpus(argc, argv, i, corpus);
        if (EstOption(a, "langue") && suivant) {
            langue = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "sortie") && suivant) {
            sortie = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "arpa") && suivant) {
            arpa = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "retenues") && suivant) {
            retenues = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "wordnet") && suivant) {
            wordnet = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "plafond") && suivant) {
            if (!LisEntier(argv[++i], plafond)) {
                Usage();
                return 2;
            }
        } else if (EstOption(a, "ordre") && suivant) {
            if (!LisEntier(argv[++i], ordre) || ordre < 1 || ordre > EcrivainModeleJ1::kOrdreMax) {
                Usage();
                return 2;
            }
        } else if (EstOption(a, "poids") && suivant) {
            std::string_view const v = argv[++i];
            auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), poids);
            if (ec != std::errc() || fin != v.data() + v.size() || !(poids > 0.0 && poids <= 1.0)) {
                Usage();
                return 2;
            }
        } else if (lue != eOptionCorpus::Lue) {
            Usage();
            return 2;
        }
    }
    if ((langue != QLatin1String("fr") && langue != QLatin1String("en")) || sortie.isEmpty()) {
        Usage();
        return 2;
    }

    auto const debut = std::chrono::steady_clock::now();
    EcrivainModeleJ1 ecrivain(static_cast<unsigned>(ordre));
    LecteurCorpus lecteur(ecrivain, plafond);
    lexique::CompteurFrequences sources;
    sources.MetsLecteurTexte([&lecteur](std::u16string_view texte) { lecteur.AjouteTexte(texte); });
    for (Corpus const &c : corpus) {
        if (lecteur.Plein())
            break;
        uint64_t const n = sources.AjouteSource(c.chemin, c.filtre, c.limite, [](std::string const &m) {
            std::printf("%s\n", m.c_str());
        });
        std::printf("corpus %s : %llu fichiers\n", c.chemin.toLocal8Bit().constData(),
                    static_cast<unsigned long long>(n));
    }
    if (!wordnet.isEmpty())
        AjouteWordNet(wordnet, lecteur);

    QString erreur;
    if (!ecrivain.Ecris(sortie, &erreur)) {
        std::fprintf(stderr, "ecrit_modele_j1 : %s\n", erreur.toLocal8Bit().constData());
        return 1;
    }
    if (!arpa.isEmpty() && !ecrivain.EcrisARPA(arpa, poids, &erreur)) {
        std::fprintf(stderr, "ecrit_modele_j1 : %s\n", erreur.toLocal8Bit().constData());
        QFile::remove(sortie);
        return 1;
    }
    if (!retenues.isEmpty() && !EcrisTexte(retenues, lecteur.retenues)) {
        std::fprintf(stderr, "ecrit_modele_j1 : %s : écriture impossible\n", retenues.toLocal8Bit().constData());
        QFile::remove(sortie);
        return 1;
    }
    EcrivainModeleJ1::Statistiques const &s = ecrivain.DonneStatistiques();
    double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("modèle %s : %llu phrases, %llu mots comptés, %llu formes, %llu/%llu/%llu n-grammes, "
                "%llu comptes distincts, en %.1f s\n",
                langue.toLocal8Bit().constData(), static_cast<unsigned long long>(s.nbPhrases),
                static_cast<unsigned long long>(lecteur.nbMots), static_cast<unsigned long long>(s.nbFormes),
                static_cast<unsigned long long>(s.nbNgrams[0]), static_cast<unsigned long long>(s.nbNgrams[1]),
                static_cast<unsigned long long>(s.nbNgrams[2]), static_cast<unsigned long long>(s.nbFrequences),
                secondes);
    return 0;
}
