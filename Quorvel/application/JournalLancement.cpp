#include "Quorvel/application/JournalLancement.h"

#include <exception>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

constexpr char16_t kValeurJournalLancement[] = u"Lancement";
constexpr char16_t kValeurJournalLancementPrecedent[] = u"Lancement2";
constexpr char16_t kSeparateurJournalLancement[] = u", ";

} // namespace

namespace JournalLancement {

UniChaine DonneCleJournalLancement()
{
    return UniChaine(QString(EnvironnementConnexion::DonneCleProduit(true)) + QStringLiteral("/Journalisation"));
}

UniChaine FormateEntreeJournalLancement(QDateTime const &instant, bool ouverture, int64_t pid)
{
    QDateTime const utc = instant.toUTC();
    QDate const jour = utc.date();
    QTime const heure = utc.time();
    QString const texte = QStringLiteral("(%1/%2/%3 %4:%5:%6.%7)%8%9")
                              .arg(jour.year())
                              .arg(jour.month())
                              .arg(jour.day())
                              .arg(heure.hour())
                              .arg(heure.minute())
                              .arg(heure.second())
                              .arg(heure.msec())
                              .arg(ouverture ? QStringLiteral("O:") : QStringLiteral("F:"))
                              .arg(pid);
    return UniChaine(texte);
}

UniChaine DonneEntreeJournalLancement(bool ouverture)
{
    return FormateEntreeJournalLancement(QDateTime::currentDateTimeUtc(), ouverture,
                                         static_cast<int64_t>(QCoreApplication::applicationPid()));
}

} // namespace JournalLancement

void AjouteEntreeJournalLancement(UniChaine const &entree) noexcept
{
    try {
        // Every copy of the program adds to the same value: a second copy that
        // forwards its command line ends while the first may be ending too, and
        // without a lock between processes one of the two entries was lost.
        // Past a short wait (a copy that hangs holding it) the entry is still
        // written, unlocked, rather than dropped.
        QString const dossier = QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel());
        std::unique_ptr<QLockFile> verrou;
        if (!dossier.isEmpty() && QDir().mkpath(dossier)) {
            verrou = std::make_unique<QLockFile>(QDir(dossier).filePath(QStringLiteral(".journal-lancement.lock")));
            verrou->setStaleLockTime(5000);
            if (!verrou->tryLock(2000))
                verrou.reset();
        }
        PrefsGeneralesQt prefs(JournalLancement::DonneCleJournalLancement(), eModeDirect, eAccesLectureEcriture);
        UniChaine const cle(kValeurJournalLancement);
        if (!prefs.Existe(cle)) {
            prefs.Mets(cle, QVariant(QString(entree)));
            return;
        }
        // Only a text is a journal: any other kind of value is left alone, and so
        // is the previous generation.
        QVariant const stocke = prefs.Donne(cle, QVariant(), true);
        if (stocke.typeId() != QMetaType::QString)
            return;
        QString texte = stocke.toString();
        QString const ajout = QString::fromUtf16(kSeparateurJournalLancement) + QString(entree);
        if (texte.size() + ajout.size() >= JournalLancement::kTailleMaxJournal) {
            if (!prefs.Mets(UniChaine(kValeurJournalLancementPrecedent), QVariant(texte)))
                return;
            texte = QString(entree);
        } else {
            texte += ajout;
        }
        prefs.Mets(cle, QVariant(texte));
    } catch (...) {
        // The journal never stops the program.
    }
}
