#include "libcorekit/settings/InitialisationGenerale.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <QCoreApplication>
#include <QDirIterator>
#include <QStringList>
#include <QTranslator>

#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace InitialisationGenerale {

namespace {

struct Appels {
    std::mutex verrou;
    std::vector<std::function<void()>> liste;
};

Appels &LesAppels()
{
    static Appels appels;
    return appels;
}

// Qt keeps the references to argc and argv for the application's whole life.
int gArgc = 1;
char gArgument0[] = "";
char *gArgv[] = {gArgument0, nullptr};

} // namespace

void InitLePlusTotPossible(DLocale, bool) {}

void AjouterAuxAppelsApresQApp(std::function<void()> appel)
{
    Appels &appels = LesAppels();
    std::lock_guard verrouillage(appels.verrou);
    appels.liste.push_back(std::move(appel));
}

void InitApresQApp()
{
    if (!QCoreApplication::instance()) {
        // Lives until the process ends, like the application a program makes in main.
        static QCoreApplication *const application = new QCoreApplication(gArgc, gArgv);
        (void)application;
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (DonneLangueEnFormatISO(eLangue::Invalide) == DonneLangueEnFormatISO(eLangue::Francais)) {
        QStringList chemins;
        QDirIterator it(QStringLiteral(":/traductionQt/"), QDirIterator::Subdirectories);
        while (it.hasNext())
            chemins << it.next();
        std::sort(chemins.begin(), chemins.end());
        for (QString const &chemin : chemins) {
            auto *traducteur = new QTranslator(application);
            if (traducteur->load(chemin))
                QCoreApplication::installTranslator(traducteur);
            else
                delete traducteur;
        }
    }
    std::vector<std::function<void()>> aFaire;
    {
        Appels &appels = LesAppels();
        std::lock_guard verrouillage(appels.verrou);
        aFaire.swap(appels.liste);
    }
    for (auto const &appel : aFaire)
        appel();
}

} // namespace InitialisationGenerale

MigrationPreferenceUneCle::MigrationPreferenceUneCle(UniChaine const &ancienne, UniChaine const &nouvelle,
                                                     std::map<int, int> const *t)
    : ancienneCle(ancienne), nouvelleCle(nouvelle)
{
    if (t)
        table = *t;
}

bool MigrationPreferenceUneCle::Execute(PrefsGeneralesQt *source, PrefsGeneralesQt *destination) const
{
    if (!source || !destination || !source->Existe(ancienneCle))
        return false;
    QVariant valeur = source->Donne(ancienneCle, QVariant(0), true);
    auto const it = table.find(valeur.toInt());
    if (it != table.end())
        valeur = QVariant(it->second);
    return destination->Mets(nouvelleCle, valeur);
}
