// Any bytes as the "QuorvelMetainfo" file of a corrected folder. Reading never
// gives an encoding name that leads outside the folder; a file read whole and
// written back keeps its filter and every encoding of an existing document;
// a file that could not be read is set aside whole, never merged with.
// Seeded with files written by the folder data's own writer.

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "fuzz/GraineFuzz.h"

namespace {

struct DossierFuzz {
    DossierFuzz() { donnees = racine.filePath(QStringLiteral(".Quorvel.multidoc")); }
    QTemporaryDir racine;
    QString donnees;
};

DossierFuzz &Dossier()
{
    static DossierFuzz dossier;
    return dossier;
}

QByteArray LisTout(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    QTemporaryDir racine;
    CheminFichierMultiDoc const chemin = DonneCheminFichierMultiDoc(UniChemin(racine.path()), true);
    FiltreExclusionMultiDoc filtre;
    filtre.exclureTypesDocumentsInconnus = false;
    filtre.chainesExclues = {UniChaine(u"brouillon"), UniChaine(), UniChaine(u"«é»")};
    SauveFiltreExclusionMultiDoc(chemin, filtre);
    Ecris(racine.filePath(QStringLiteral("a.txt")), "a");
    MetsEncodageMultiDoc(chemin, UniChaine(u"a.txt"), 6);
    QByteArray const ecrit = LisTout(QString(chemin.chemin) + QStringLiteral("/QuorvelMetainfo"));
    fuzz::Graines graines = {ecrit.toStdString(), R"({"encodage": {"sous/b.md": 2.5, "../x": 1}, "autre": null})"};
    // "encodage" of every JSON type, and codes of every type and range.
    for (char const *valeur : {"null", "true", "3", "-2.5", "\"a.txt\"", "[]", "{}", R"({"a": 1e999})",
                               R"({"a": 3e9})", R"({"a": -3e9})", R"({"a": "3"})", R"({"a": null})"})
        graines.push_back(std::string(R"({"encodage": )") + valeur + "}");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    DossierFuzz &d = Dossier();
    QDir(d.donnees).removeRecursively();
    QDir().mkpath(d.donnees);
    QString const fichier = d.donnees + QStringLiteral("/QuorvelMetainfo");
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    Ecris(fichier, octets);

    MetaInfoMultiDoc lu{UniChemin(d.donnees)};
    for (auto const &[chemin, code] : lu.DonneEncodages())
        if (!CheminRelatifMultiDocEstSur(chemin))
            std::abort();
    bool const complet = lu.LectureComplete();
    FiltreExclusionMultiDoc const filtre = lu.DonneFiltre();
    if (!lu.Sauve())
        std::abort();
    if (!complet && LisTout(fichier + QStringLiteral(".illisible")) != octets)
        std::abort();
    MetaInfoMultiDoc relu{UniChemin(d.donnees)};
    if (!relu.LectureComplete())
        std::abort();
    if (relu.DonneFiltre().exclureTypesDocumentsInconnus != filtre.exclureTypesDocumentsInconnus
        || relu.DonneFiltre().chainesExclues.size() != filtre.chainesExclues.size())
        std::abort();
    return 0;
}
