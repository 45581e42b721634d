// modele_langue: queries a J1 language model.
//
//   modele_langue fr|en [--fichier FICHIER] [--ordre N] "phrase" ...
//   modele_langue fr|en [--fichier FICHIER] --verifie
//
// For each sentence (cut into words at blanks, framed by "<s>" and "</s>"),
// prints every n-gram of at most --ordre words (3 by default) ending at each
// word with its natural-log probability and back-off steps, then the joint
// score. --verifie checks the file: its format word, its header against its
// size, and every record reached from the forms. Without --fichier the model is
// the installation's (Ling<LANGUE>/ two folders above QUORVEL_APP_DIR or this
// program's folder).

#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/models/EcrivainModeleJ1.h"
#include "libparlance/models/ModeleDeLangueJ1.h"
#include "tools/OptionsOutil.h"

namespace {

QString DossierApplication()
{
    QByteArray const env = qgetenv("QUORVEL_APP_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QChar(u'/'), 0, -2);
}

void Usage()
{
    std::fprintf(stderr, "usage : modele_langue fr|en [--fichier <fichier>] [--ordre <n>] <phrase>...\n"
                         "        modele_langue fr|en [--fichier <fichier>] --verifie\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        Usage();
        return 2;
    }
    QString const langue = QString::fromLocal8Bit(argv[1]);
    if (langue != QLatin1String("fr") && langue != QLatin1String("en")) {
        Usage();
        return 2;
    }
    QString fichier;
    bool verifie = false;
    uint64_t ordre = 3;
    QStringList phrases;
    for (int i = 2; i < argc; ++i) {
        std::string_view const a = argv[i];
        if (EstOption(a, "fichier") && i + 1 < argc) {
            fichier = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "verifie")) {
            verifie = true;
        } else if (EstOption(a, "ordre") && i + 1 < argc) {
            if (!LisEntier(argv[++i], ordre) || ordre < 1 || ordre > 16) {
                Usage();
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            Usage();
            return 2;
        } else {
            phrases.append(QString::fromLocal8Bit(argv[i]));
        }
    }
    if (fichier.isEmpty()) {
        QString const nom = langue == QLatin1String("fr") ? QString(UniChaine(kNomModeleDeLangueFrancais))
                                                          : QString(UniChaine(kNomModeleDeLangueAnglais));
        fichier = QDir::cleanPath(DossierApplication() + QStringLiteral("/../../Ling") + langue.toUpper() +
                                  QChar(u'/') + nom);
    }
    if (!verifie && phrases.isEmpty()) {
        Usage();
        return 2;
    }

    try {
        ModeleDeLangueJ1DonneesDisque donnees(UniChemin(UniChaine(fichier.toStdU16String())));
        ModeleDeLangueJ1 modele(donnees, true, true, static_cast<unsigned>(ordre), 4095, 0.4);
        if (verifie) {
            if (donnees.Entete() != EcrivainModeleJ1::kEnteteJ1) {
                std::fprintf(stderr, "%s : mot de format %08X inconnu\n", fichier.toLocal8Bit().constData(),
                             donnees.Entete());
                return 1;
            }
            std::vector<uint64_t> nb;
            std::string erreur;
            if (!modele.Verifie(nb, erreur)) {
                std::fprintf(stderr, "%s : %s\n", fichier.toLocal8Bit().constData(), erreur.c_str());
                return 1;
            }
            std::printf("vérifié : %u formes, %llu occurrences,", modele.NombreDeFormes(),
                        static_cast<unsigned long long>(donnees.TotalOccurrences()));
            for (std::size_t l = 0; l < nb.size(); ++l)
                std::printf("%s%llu", l == 0 ? " n-grammes " : "/", static_cast<unsigned long long>(nb[l]));
            std::printf("\n");
            return 0;
        }
        for (QString const &phrase : phrases) {
            CleNgram::Mots mots;
            mots.Ajoute(nbk::ChaineN(u"<s>"));
            for (QString const &m : phrase.split(QChar(u' '), Qt::SkipEmptyParts))
                mots.Ajoute(nbk::ChaineN(UniChaine(m.toStdU16String())));
            mots.Ajoute(nbk::ChaineN(u"</s>"));
            for (uint64_t i = 1; i < mots.Taille(); ++i) {
                uint64_t const nb = std::min<uint64_t>(i + 1, ordre);
                CleNgram::Mots ngram;
                for (uint64_t j = i + 1 - nb; j <= i; ++j)
                    ngram.Ajoute(mots[j]);
                CleNgram const cle{std::move(ngram)};
                uint64_t nbRepli = 0;
                double const lp = modele.DonneLogProb(cle, &nbRepli);
                std::printf("%s\t%.4f\t%llu\n", QString(UniChaine(cle.DonneChaine())).toUtf8().constData(), lp,
                            static_cast<unsigned long long>(nbRepli));
            }
            ModeleDeLangue::Cache cache;
            // The first word is the marker: its own score is not part of the sentence's.
            double const total = modele.DonneLogProbJointe(mots, cache, static_cast<int>(ordre), false, nullptr,
                                                           nullptr) -
                                 modele.DonneLogProb(CleNgram(CleNgram::Mots{mots[0]}), nullptr);
            std::printf("total\t%.4f\n", total);
        }
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "%s : %s\n", fichier.toLocal8Bit().constData(),
                     QString(e.MessageComplet()).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
