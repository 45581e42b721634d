// lexique: queries a language's lexicon file.
//
//   lexique <fr|en> [options] <mot>...      the readings of each word
//   lexique <fr|en> --formes <lemme>        the forms of a lemma with their features
//   lexique <fr|en> --verifie               checks the whole file
//
// Options:
//   --fichier <chemin>   the lexicon to read; by default lexique.<langue>.qlx in
//                        the language's folder of the installation (Ling<LANGUE>/
//                        two folders above the application folder, which is
//                        QUORVEL_APP_DIR or this program's own folder)
//   --traits "<traits>"  with --formes: only the forms with these features
//   --sans-casse, --sans-accents, -i (both): insensitive look-ups
//   --numeros            each reading also prints its form number and its word
//                        (dictionary entry) number
//
// Each reading prints as a line of the forms TSV followed by the frequency
// class. The exit status is 1 when a word has no reading or a lemma no form, 2
// on a usage error, 3 when the file cannot be read or is damaged.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "tools/OptionsOutil.h"

namespace {

void Usage()
{
    std::fputs("usage : lexique <fr|en> [--fichier <chemin>] [--sans-casse] [--sans-accents] [-i] <mot>...\n"
               "        lexique <fr|en> [--fichier <chemin>] --formes <lemme> [--traits \"<traits>\"]\n"
               "        lexique <fr|en> [--fichier <chemin>] --verifie\n",
               stderr);
}

std::string Utf8(std::u16string const &s) { return QString::fromStdU16String(s).toStdString(); }

// The application folder: QUORVEL_APP_DIR, else the folder of this program.
QString DossierApplication()
{
    QByteArray const env = qgetenv("QUORVEL_APP_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QChar(u'/'), 0, -2);
}

QString CheminParDefaut(std::string const &langue)
{
    QString const l = QString::fromStdString(langue);
    return QDir::cleanPath(DossierApplication() + QStringLiteral("/../../Ling") + l.toUpper() +
                           QStringLiteral("/lexique.") + l + QStringLiteral(".qlx"));
}

bool gNumerosLexique = false;

void Imprime(lexique::Lexique::Lecture const &l)
{
    std::printf("%s\t%s\t%s\t%s\t%s\tclasse %u", Utf8(l.forme).c_str(), Utf8(l.lemme).c_str(),
                std::string(lexique::JetonCategorie(l.categorie)).c_str(), lexique::ChampTraits(l.traits).c_str(),
                std::string(lexique::JetonRegion(l.region)).c_str(), static_cast<unsigned>(l.classeFrequence));
    if (gNumerosLexique)
        std::printf("\tforme %u\tmot %u", l.noForme, l.noEntree);
    std::printf("\n");
}

nbk::ChaineN Chaine(char const *argument) { return nbk::ChaineN(QString::fromLocal8Bit(argument)); }

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        Usage();
        return 2;
    }
    std::string const langue = argv[1];
    if (langue != "fr" && langue != "en") {
        Usage();
        return 2;
    }
    QString fichier;
    char const *lemme = nullptr;
    std::string champTraits;
    bool verifie = false;
    uint32_t malgray = 0;
    std::vector<char const *> mots;
    for (int i = 2; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const suivant = i + 1 < argc;
        if (EstOption(a, "fichier") && suivant) {
            fichier = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "formes") && suivant) {
            lemme = argv[++i];
        } else if (EstOption(a, "traits") && suivant) {
            champTraits = argv[++i];
        } else if (EstOption(a, "verifie")) {
            verifie = true;
        } else if (EstOption(a, "numeros")) {
            gNumerosLexique = true;
        } else if (EstOption(a, "sans-casse")) {
            malgray |= nbk::ChaineN::kMalgrayCasse;
        } else if (EstOption(a, "sans-accents")) {
            malgray |= nbk::ChaineN::kMalgrayAccent;
        } else if (EstOption(a, "i")) {
            malgray |= nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayAccent;
        } else if (a.size() > 1 && a[0] == '-') {
            Usage();
            return EstOption(a, "h") || EstOption(a, "help") ? 0 : 2;
        } else {
            mots.push_back(argv[i]);
        }
    }
    auto const traits = lexique::TraitsPourChamp(champTraits);
    if (!traits) {
        std::fprintf(stderr, "lexique : traits non valides « %s »\n", champTraits.c_str());
        return 2;
    }
    if (!verifie && lemme == nullptr && mots.empty()) {
        Usage();
        return 2;
    }
    if (fichier.isEmpty())
        fichier = CheminParDefaut(langue);

    try {
        lexique::Lexique lex{UniChemin(fichier)};
        if (lex.Langue() != langue) {
            std::fprintf(stderr, "lexique : %s est le lexique de la langue « %s »\n", fichier.toLocal8Bit().constData(),
                         lex.Langue().c_str());
            return 3;
        }
        int statut = 0;
        if (verifie) {
            lex.Verifie();
            std::printf("%s : vérifié, %u formes, %u lemmes, %u lectures, %llu octets\n",
                        fichier.toLocal8Bit().constData(), lex.NbFormes(), lex.NbLemmes(), lex.NbLecturesAnnoncees(),
                        static_cast<unsigned long long>(lex.TailleFichier()));
        }
        if (lemme) {
            std::vector<lexique::Lexique::Lecture> formes;
            lex.Formes(Chaine(lemme), *traits, formes);
            for (auto const &l : formes)
                Imprime(l);
            if (formes.empty()) {
                std::printf("« %s » : aucune forme\n", lemme);
                statut = 1;
            }
        }
        for (char const *mot : mots) {
            std::vector<lexique::Lexique::Lecture> lectures;
            lex.Lectures(Chaine(mot), lectures, malgray);
            for (auto const &l : lectures)
                Imprime(l);
            if (lectures.empty()) {
                std::printf("« %s » : aucune lecture\n", mot);
                statut = 1;
            }
        }
        return statut;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "lexique : %s : %s\n", fichier.toLocal8Bit().constData(),
                     QString(e.MessageComplet()).toUtf8().constData());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "lexique : %s\n", e.what());
    }
    return 3;
}
