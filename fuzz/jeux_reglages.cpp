// A settings-set file from any bytes: read with the set reader (size cap and
// strict JSON), registered when it holds a usable identifier, written back to
// a new file and read again; the same bytes as content received from the
// account, applied only when the validator accepts them; and the bytes as a
// set name.
//
// Properties: a set that was read and registered writes and reads back; a
// valid name never holds "/" and never begins with "."; accepted received
// content applies without throwing.

#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include "Quorvel/preferences/FichiersJeux.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"

namespace {

QString DossierFuzzJeux()
{
    static QString const dossier = [] {
        char const *tmp = std::getenv("TMPDIR");
        QString d = QString::fromUtf8(tmp && *tmp ? tmp : "/tmp") +
                    QStringLiteral("/quorvel-fuzz-jeux-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(d);
        return d;
    }();
    return dossier;
}

std::string DocumentJeu(bool courant, char16_t const *identifiant, bool avecPrefs)
{
    auto tampon = std::make_shared<nbk::TamponMemoire>();
    PrefsJson jeu(tampon);
    if (identifiant != nullptr)
        jeu.MetsAttribut(UniChaine(u"Identifiant"), UniChaine(identifiant));
    jeu.MetsAttribut(UniChaine(u"Nom"), UniChaine(u"Réglages personnels"));
    jeu.MetsAttribut(UniChaine(u"Courant"), courant);
    jeu.MetsAttribut(UniChaine(u"Heritage"), UniChaine());
    if (avecPrefs) {
        jeu.MetsBooleen(UniChaine(u"correcteur.general.corrigeMajuscules"), true);
        jeu.MetsEntier(UniChaine(u"correcteur.repetitions.empan"), 12);
        jeu.MetsChaine(UniChaine(u"interface.langue"), UniChaine(u"fr-CA"));
        PrefsJson::ListeChaines liste;
        liste.Ajoute(UniChaine(u"a"));
        liste.Ajoute(UniChaine());
        jeu.MetsListeChaines(UniChaine(u"complements.utilisateur"), liste);
    }
    if (!jeu.Ecris())
        std::abort();
    return std::string(reinterpret_cast<char const *>(tampon->PreteDonneesBrutes()), tampon->Taille());
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {DocumentJeu(true, u"1b4e28ba-2fa1-11d2-883f-0016d3cca427", true),
            DocumentJeu(false, u"(local)", true), DocumentJeu(false, nullptr, false),
            DocumentJeu(true, u"", false), std::string("{\"attributs\":{},\"prefs\":{}}")};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    static int argc = 1;
    static char nom[] = "fuzz_jeux_reglages";
    static char *argv[] = {nom, nullptr};
    static QCoreApplication application(argc, argv);
    static unsigned compteur = 0;

    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    QString const source = DossierFuzzJeux() + QStringLiteral("/jeu-%1.aprf").arg(++compteur);
    QString const copie = source + QStringLiteral(".copie");
    {
        QFile fichier(source);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size())
            std::abort();
    }
    PrefsJson jeu{UniChemin(source)};
    if (fichiers_jeux::LisJeu(jeu) && fichiers_jeux::IdentifiantInscriptible(jeu)) {
        jeu.MetsChemin(UniChemin(copie));
        if (!fichiers_jeux::EcrisJeu(jeu))
            std::abort();
        PrefsJson relu{UniChemin(copie)};
        if (!fichiers_jeux::LisJeu(relu) || !relu.ContenuIdentique(jeu))
            std::abort();
    }
    QFile::remove(source);
    QFile::remove(copie);

    if (fichiers_jeux::ContenuRecuValide(octets)) {
        nbk::TamponMemoire recu(static_cast<uint64_t>(octets.size()) + 1, false);
        recu.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
        PrefsJson cible(std::make_shared<nbk::TamponMemoire>());
        cible.AppliquePrefs(recu, false);
        cible.AppliqueAttributs(recu, false);
    }

    QString const texte = QString::fromUtf8(octets);
    if (fichiers_jeux::NomJeuValide(UniChaine(texte)) &&
        (texte.contains(QLatin1Char('/')) || texte.startsWith(QLatin1Char('.'))))
        std::abort();
    return 0;
}
