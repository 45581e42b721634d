// extrait_cooccurrences: the co-occurrences of a language's corpora, scored, with
// their citations and the lexical fields, for the combinations data.
//
//   extrait_cooccurrences --langue fr|en --lexique FICHIER --sortie FICHIER
//                         [--corpus CHEMIN [--paquet NOM] [--filtre MOTIF] [--limite OCTETS]]...
//                         [--wordnet DOSSIER] [--min N] [--seuil LOGDICE]
//                         [--dictionnaire DICTD]...
//
// Texts are read as the word-frequency counts read them (gzip, roff manual
// pages, HTML, plain text; the files of a folder in the byte order of their
// paths), twice: once to count, once to cite. --wordnet adds the glosses and
// quoted examples of WordNet's data files. A missing source is logged and
// skipped; lines of binary or damaged text, or longer than 64 K characters, are
// skipped and counted. The output is tab-separated lines (see
// ExtracteurCooccurrences::Texte); the log gives the pairs per group, the
// citations, the lexical-field entries and the largest word number.
//
// --dictionnaire names a bilingual dictionary in the dictd format (DICTD.index
// and DICTD.dict.dz or DICTD.dict, FreeDict's): its multi-word headwords that a pattern spans,
// every word of them in the lexicon, are kept as combinations even when the
// texts meet them too seldom. A missing dictionary is logged and skipped; a
// damaged one stops the tool with "file:line: reason".

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/CompteurFrequences.h"
#include "modules/common/lexique/Lexique.h"
#include "tools/OptionsOutil.h"
#include "tools/combinaisons/ExtracteurCooccurrences.h"
#include "tools/sources/LectureDictd.h"

namespace {

constexpr int32_t kMaxNoMotExtraction = (1 << 18) - 1;

struct CorpusExtraction {
    QString chemin;
    QString paquet;
    QString filtre;
    uint64_t limite = 0;
};

// The title of an HTML page, from its first bytes; the file's name otherwise.
std::string TitreExtraction(QString const &chemin)
{
    QFileInfo const info(chemin);
    if (chemin.contains(QStringLiteral(".htm"))) {
        QFile f(chemin);
        if (f.open(QIODevice::ReadOnly)) {
            QString const debut = QString::fromUtf8(f.read(8192));
            QRegularExpression const titre(QStringLiteral("<title[^>]*>([^<]*)</title>"),
                                           QRegularExpression::CaseInsensitiveOption);
            QRegularExpressionMatch const m = titre.match(debut);
            if (m.hasMatch())
                return m.captured(1).simplified().toStdString();
        }
    }
    QString nom = info.fileName();
    if (nom.endsWith(QStringLiteral(".gz")))
        nom.chop(3);
    return nom.toStdString();
}

// The files of a source in a fixed order: the file itself, or a folder's
// matching files sorted by path.
QStringList FichiersExtraction(CorpusExtraction const &c)
{
    QFileInfo const info(c.chemin);
    if (!info.exists())
        return {};
    if (!info.isDir())
        return {c.chemin};
    QStringList fichiers;
    QStringList const filtres = c.filtre.isEmpty() ? QStringList() : QStringList{c.filtre};
    QDirIterator it(c.chemin, filtres, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        fichiers << it.next();
    std::sort(fichiers.begin(), fichiers.end(),
              [](QString const &a, QString const &b) { return a.toUtf8() < b.toUtf8(); });
    return fichiers;
}

// Each sentence source, file by file, handed to f with its origin.
template <typename F>
void LisSources(std::vector<CorpusExtraction> const &corpus, QString const &wordnet, F &&f, bool journal)
{
    lexique::CompteurFrequences lecteur;
    cooccurrences::SourceCooc source;
    lecteur.MetsLecteurTexte([&](std::u16string_view texte) { f(texte, source); });
    for (CorpusExtraction const &c : corpus) {
        QStringList const fichiers = FichiersExtraction(c);
        if (fichiers.isEmpty() && journal)
            std::printf("source absente, ignorée : %s\n", c.chemin.toLocal8Bit().constData());
        uint64_t restant = c.limite;
        for (QString const &fichier : fichiers) {
            if (c.limite != 0 && restant == 0)
                break;
            source.paquet = c.paquet.toStdString();
            source.titre = TitreExtraction(fichier);
            source.section.clear();
            // Relative to the source's folder, so that the data do not name the
            // machine's layout beyond the package's own.
            source.fichier = QFileInfo(c.chemin).dir().relativeFilePath(fichier).toStdString();
            uint64_t const taille = uint64_t(QFileInfo(fichier).size());
            lecteur.AjouteSource(fichier, {}, c.limite == 0 ? 0 : restant);
            if (c.limite != 0)
                restant = taille >= restant ? 0 : restant - taille;
        }
    }
    if (wordnet.isEmpty())
        return;
    for (char const *nom : {"data.noun", "data.verb", "data.adj", "data.adv"}) {
        QFile fichier(QDir(wordnet).filePath(QString::fromLatin1(nom)));
        if (!fichier.open(QIODevice::ReadOnly)) {
            if (journal)
                std::printf("source absente, ignorée : %s\n", fichier.fileName().toLocal8Bit().constData());
            continue;
        }
        source.paquet = "wordnet-base";
        source.titre = "WordNet";
        source.section = nom;
        source.fichier = QStringLiteral("wordnet/%1").arg(QString::fromLatin1(nom)).toStdString();
        std::u16string texte;
        while (!fichier.atEnd()) {
            QByteArray const ligne = fichier.readLine();
            if (ligne.startsWith("  "))
                continue;
            qsizetype const barre = ligne.indexOf("| ");
            if (barre < 0)
                continue;
            for (QString partie : QString::fromUtf8(ligne.mid(barre + 2)).trimmed().split(QStringLiteral("; "))) {
                partie = partie.trimmed();
                if (partie.startsWith(u'"'))
                    partie = partie.mid(1);
                if (partie.endsWith(u'"'))
                    partie.chop(1);
                if (partie.isEmpty())
                    continue;
                // A gloss is a sentence of its own.
                partie[0] = partie[0].toUpper();
                if (!partie.endsWith(u'.') && !partie.endsWith(u'!') && !partie.endsWith(u'?'))
                    partie += u'.';
                texte += partie.toStdU16String();
                texte += u'\n';
            }
        }
        f(texte, source);
    }
}

void UsageExtraction()
{
    std::fprintf(stderr,
                 "usage : extrait_cooccurrences --langue fr|en --lexique <fichier> --sortie <fichier>\n"
                 "                              [--corpus <chemin> [--paquet <nom>] [--filtre <motif>] "
                 "[--limite <octets>]]...\n"
                 "                              [--wordnet <dossier>] [--min <n>] [--seuil <logDice>]\n"
                 "                              [--dictionnaire <dictd>]...\n");
}

} // namespace

int main(int argc, char **argv)
{
    QString langue, fichierLexique, sortie, wordnet;
    std::vector<CorpusExtraction> corpus;
    std::vector<std::string> dictionnaires;
    uint64_t minimum = 0;
    double seuil = 0.0;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const suivant = i + 1 < argc;
        if (EstOption(a, "langue") && suivant) {
            langue = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "lexique") && suivant) {
            fichierLexique = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "sortie") && suivant) {
            sortie = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "wordnet") && suivant) {
            wordnet = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "dictionnaire") && suivant) {
            dictionnaires.emplace_back(argv[++i]);
        } else if (EstOption(a, "corpus") && suivant) {
            corpus.push_back({QString::fromLocal8Bit(argv[++i]), {}, {}, 0});
        } else if (EstOption(a, "paquet") && suivant && !corpus.empty()) {
            corpus.back().paquet = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "filtre") && suivant && !corpus.empty()) {
            corpus.back().filtre = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "limite") && suivant && !corpus.empty()) {
            if (!LisEntier(argv[++i], corpus.back().limite)) {
                UsageExtraction();
                return 2;
            }
        } else if (EstOption(a, "min") && suivant) {
            if (!LisEntier(argv[++i], minimum)) {
                UsageExtraction();
                return 2;
            }
        } else if (EstOption(a, "seuil") && suivant) {
            seuil = std::atof(argv[++i]);
        } else {
            UsageExtraction();
            return 2;
        }
    }
    if ((langue != QStringLiteral("fr") && langue != QStringLiteral("en")) || fichierLexique.isEmpty() ||
        sortie.isEmpty()) {
        UsageExtraction();
        return 2;
    }
    try {
        UniChemin const chemin{UniChaine(fichierLexique)};
        lexique::Lexique const lex(chemin);
        cooccurrences::ParametresCooc parametres;
        parametres.frequenceMin = minimum != 0 ? minimum : (langue == QStringLiteral("fr") ? 3 : 5);
        parametres.seuilLogDice = seuil;
        cooccurrences::ExtracteurCooccurrences extracteur(langue.toStdString(), lex, parametres);
        LisSources(
            corpus, wordnet,
            [&](std::u16string_view texte, cooccurrences::SourceCooc const &) { extracteur.CompteTexte(texte); },
            true);
        for (std::string const &d : dictionnaires) {
            std::string const index = d + ".index";
            // dictzip's data, or the plain text dictd also reads.
            std::string const donnees = std::filesystem::exists(d + ".dict.dz") ? d + ".dict.dz" : d + ".dict";
            if (!std::filesystem::exists(index) || !std::filesystem::exists(donnees)) {
                std::printf("source absente, ignorée : %s\n", d.c_str());
                continue;
            }
            sources::LectureDictd const dico(index, donnees);
            size_t plusieurs = 0;
            size_t gardees = 0;
            for (sources::EntreeDictd const *e : dico.Articles()) {
                if (e->vedette.find(' ') == std::string::npos)
                    continue;
                ++plusieurs;
                gardees += extracteur.AjouteEntreeDictionnaire(
                               UniChaine(e->vedette, UniChaine::kCodageUTF8).Texte())
                               ? 1
                               : 0;
            }
            std::printf("%s : %zu entrées de plusieurs mots, %zu gardées\n", d.c_str(), plusieurs, gardees);
        }
        extracteur.Selectionne();
        LisSources(
            corpus, wordnet,
            [&](std::u16string_view texte, cooccurrences::SourceCooc const &source) {
                extracteur.CiteTexte(texte, source);
            },
            false);
        extracteur.CalculeChamps();
        if (extracteur.PlusGrandNoMot() > kMaxNoMotExtraction) {
            std::fprintf(stderr, "%s: word number %d does not fit 18 bits\n", sortie.toLocal8Bit().constData(),
                         int(extracteur.PlusGrandNoMot()));
            return 1;
        }
        QSaveFile f(sortie);
        std::string const texte = extracteur.Texte();
        if (!f.open(QIODevice::WriteOnly) || f.write(texte.data(), qint64(texte.size())) != qint64(texte.size()) ||
            !f.commit()) {
            std::fprintf(stderr, "%s: cannot be written\n", sortie.toLocal8Bit().constData());
            return 1;
        }
        std::vector<uint64_t> parGroupe(extracteur.Groupes().size() + 1, 0);
        uint64_t citations = 0;
        for (cooccurrences::PaireCooc const &p : extracteur.Paires()) {
            ++parGroupe[size_t(p.groupe)];
            citations += p.citations.size();
        }
        uint64_t champ = 0;
        for (auto const &[mot, elements] : extracteur.Champs())
            champ += elements.size();
        std::printf("%s : %llu phrases, %llu lignes ignorées\n", langue.toLocal8Bit().constData(),
                    static_cast<unsigned long long>(extracteur.NbPhrases()),
                    static_cast<unsigned long long>(extracteur.NbLignesIgnorees()));
        for (size_t g = 0; g < extracteur.Groupes().size(); ++g)
            std::printf("groupe %zu (%s) : %llu combinaisons\n", g + 1, extracteur.Groupes()[g].c_str(),
                        static_cast<unsigned long long>(parGroupe[g + 1]));
        std::printf("citations : %llu, champ lexical : %llu entrées de %zu mots, plus grand numéro : %d\n",
                    static_cast<unsigned long long>(citations), static_cast<unsigned long long>(champ),
                    extracteur.Champs().size(), int(extracteur.PlusGrandNoMot()));
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "%s: %s\n", fichierLexique.toLocal8Bit().constData(),
                     to_string(e.MessageComplet()).c_str());
        return 1;
    } catch (sources::ErreurDictd const &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
