// The registry hive files: any bytes as the user's hive, then the keys and
// values read back through the registry layer, each with its type.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/platform/Registre.h"

using namespace nbk::registre;

namespace {

QString const &Dossier()
{
    static QString const dossier = [] {
        char modele[] = "/tmp/quorvel-fuzz-registre-XXXXXX";
        if (mkdtemp(modele) == nullptr)
            std::abort();
        return QString::fromUtf8(modele);
    }();
    return dossier;
}

void Parcours(Ruche ruche, QString const &chemin, int profondeur)
{
    CleRegistre cle;
    if (cle.Ouvre(ruche, chemin) != kSucces)
        return;
    for (QString const &nom : cle.NomsValeurs()) {
        ValeurRegistre v;
        cle.LisValeur(nom, v);
        QString s;
        cle.LisChaine(nom, s);
        uint32_t n32 = 0;
        cle.LisEntier32(nom, n32);
        uint64_t n64 = 0;
        cle.LisEntier64(nom, n64);
        QByteArray b;
        cle.LisBinaire(nom, b);
        QStringList l;
        cle.LisMultiChaine(nom, l);
        bool oui = false;
        cle.LisBool(nom, oui);
    }
    if (profondeur < 8)
        for (QString const &sous : cle.NomsSousCles())
            Parcours(ruche, chemin.isEmpty() ? sous : chemin + "\\" + sous, profondeur + 1);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The hive as the registry layer writes it.
    qputenv(kVariableDossierUtilisateur, (Dossier() + "/graine").toUtf8());
    {
        CleRegistre cle;
        cle.Cree(kRucheUtilisateur, QStringLiteral("Software\\Brenmar\\Quorvel\\Options"));
        cle.EcrisChaine(QStringLiteral("Langue"), QStringLiteral("fr-CA « été »"));
        cle.EcrisChaine(QStringLiteral("Dossier"), QStringLiteral("%HOME%/Quorvel"), true);
        cle.EcrisEntier32(QStringLiteral("Niveau"), 3);
        cle.EcrisEntier64(QStringLiteral("Grand"), 0x123456789ull);
        cle.EcrisBinaire(QStringLiteral("Octets"), QByteArray("\x00\x01\xFF", 3));
        cle.EcrisMultiChaine(QStringLiteral("Liste"), {QStringLiteral("un"), QStringLiteral("deux")});
        cle.EcrisBool(QStringLiteral("Actif"), true);
        cle.Ferme();
    }
    QFile f(FichierRuche(kRucheUtilisateur));
    Graines graines;
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray const o = f.readAll();
        graines.emplace_back(o.constData(), static_cast<std::size_t>(o.size()));
    }
    QDir(Dossier() + "/graine").removeRecursively();
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // One folder for every input: the settings layer keeps each file it has
    // read, and reads it again when its size or time changes.
    QString const dossier = Dossier() + "/ruche";
    QDir().mkpath(dossier);
    qputenv(kVariableDossierUtilisateur, dossier.toUtf8());
    {
        QFile f(FichierRuche(kRucheUtilisateur));
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(reinterpret_cast<char const *>(donnees), static_cast<qint64>(taille));
    }
    Parcours(kRucheUtilisateur, QString(), 0);
    Parcours(kRucheUtilisateur, QStringLiteral("Software\\Brenmar\\Quorvel\\Options"), 0);
    return 0;
}
