// The synchronisation metadata file, ".metadonnees_synchro", as the manager
// reads it: any bytes loaded without an exception, then saved, and the saved
// file loaded again gives the same records in the same order. A file that
// did not load is kept aside before the save, never written over.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QDir>
#include <QFile>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "fuzz/GraineFuzz.h"

namespace {

// The manager is a process-wide instance, so each run releases it before loading, which leaves the
// file as the only thing that passes from one load to the next. The folder functions defined here
// send it to a temporary folder of this process. A run writes the bytes, loads them, copies the
// records, saves, releases the instance, loads again and compares. FaisGraines follows the same
// release and removal steps around the file it has the manager write.
QString const &Dossier()
{
    // Runs once, at the first call; the process id in the name keeps parallel fuzzing processes
    // out of each other's files.
    static QString const dossier = [] {
        char const *tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset.
        QString d = QString::fromUtf8(tmp && *tmp ? tmp : "/tmp") + QStringLiteral("/quorvel-fuzz-nuvaris-") +
                    QString::number(getpid());
        QDir().mkpath(d);
        return d;
    }();
    return dossier;
}

QString Fichier() { return Dossier() + QStringLiteral("/.metadonnees_synchro"); }

// The file is closed when f goes out of scope, so the bytes are there for the manager to read once
// this returns.
void Ecris(std::string_view octets)
{
    QFile f(Fichier());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(octets.data(), static_cast<qint64>(octets.size()));
}

// Copies the records themselves, not the pointers, so the first list is independent of the
// instance released before the second load.
std::vector<synchro::Metadonnees> Records()
{
    std::vector<synchro::Metadonnees> liste;
    for (auto const &m : synchro::GestionnaireMetadonnees::Instance().DonneListe())
        liste.push_back(*m);
    return liste;
}

} // namespace

// The cloud folder is the harness's own; the rest of the program's folders
// are not part of this reader.
UniChemin DonneDossierNuvarisCompte() { return UniChemin(UniChaine(Dossier())); }
// mkpath also succeeds when the folder already exists, so repeated calls return true.
bool VerifieOuCreeDossierNuvarisCompte(bool) { return QDir().mkpath(Dossier()); }
VerificationDossierSynchro VerifieDossierMetadonneesSynchro() { return {true, 0, {}}; }

fuzz::Graines fuzz::FaisGraines()
{
    using synchro::GestionnaireMetadonnees;
    GestionnaireMetadonnees::LibereInstance();
    QFile::remove(Fichier());
    GestionnaireMetadonnees &g = GestionnaireMetadonnees::Instance();
    g.Charge();
    auto dico = std::make_shared<synchro::Metadonnees>();
    dico->MetsGuid(UniChaine(u"0f1e-guid"));
    dico->MetsNom(UniChaine(u"Mon dictionnaire é"));
    dico->MetsType(2);
    dico->MetsVersion(3);
    dico->MetsEstPartageay(true);
    dico->MetsNomUtilisateur(UniChaine(u"anne"));
    g.AjouteMetadonnees(dico);
    auto jeu = std::make_shared<synchro::Metadonnees>();
    jeu->MetsNom(UniChaine(u"Réglages"));
    jeu->MetsType(8);
    jeu->MetsEstModifiay(true);
    g.AjouteMetadonnees(jeu);
    g.Sauvegarde();
    QFile f(Fichier());
    f.open(QIODevice::ReadOnly);
    std::string const ecrit = f.readAll().toStdString();
    // Drops the two seed records from the instance and the disk, so they cannot show up in a later
    // load.
    GestionnaireMetadonnees::LibereInstance();
    QFile::remove(Fichier());
    // Besides the written file: two records sharing one guid, the first with a nested extra value,
    // then an empty list and an empty file.
    return {ecrit, R"([{"guid":"g","nom":"A","type":2,"version":4,"futur":{"x":[1]}},{"guid":"g","nom":"B","type":4}])",
            "[]", ""};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    using synchro::GestionnaireMetadonnees;
    GestionnaireMetadonnees::LibereInstance();
    // Without this, a copy left by an earlier run could be taken for the one checked below.
    QFile::remove(Fichier() + QStringLiteral(".bak"));
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    Ecris(octets);
    bool const charge = GestionnaireMetadonnees::Instance().Charge();
    std::vector<synchro::Metadonnees> const premiers = Records();
    if (!GestionnaireMetadonnees::Instance().Sauvegarde())
        std::abort();
    // An empty input has no content to keep, so a failed load of it needs no copy.
    if (!charge && taille > 0) {
        // Kept aside, whole.
        QFile copie(Fichier() + QStringLiteral(".bak"));
        if (!copie.open(QIODevice::ReadOnly) || copie.readAll() != QByteArray(octets.data(), static_cast<qsizetype>(taille)))
            std::abort();
    }
    GestionnaireMetadonnees::LibereInstance();
    // This load must succeed even when the first one failed, since the file is now the one
    // Sauvegarde wrote.
    if (!GestionnaireMetadonnees::Instance().Charge())
        std::abort();
    std::vector<synchro::Metadonnees> const seconds = Records();
    if (seconds.size() != premiers.size())
        std::abort();
    // The sizes were compared first, so the index is valid in both lists; comparing by index also
    // checks the order.
    for (size_t i = 0; i < premiers.size(); ++i)
        if (!(premiers[i] == seconds[i]))
            std::abort();
    GestionnaireMetadonnees::LibereInstance();
    return 0;
}
