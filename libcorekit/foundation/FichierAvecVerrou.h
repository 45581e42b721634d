#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "libcorekit/foundation/ExceptionCode.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/settings/Localisation.h"

class QLockFile;

// The older file object: a file named by a folder and a name, read and written
// through an nbk::Fichier, whose read and write failures throw an ExceptionCode
// carrying the user's alert. It adds whole-file reading, copying, length and
// date changes, and an advisory lock between processes: the lock file named
// after the file with ".verrou" appended, which exists while a process holds it.
class Fichier {
public:
    enum typSorteOuverture : int32_t { kAucune = 0, kLecture = 1, kEcriture = 2, kLectureEcriture = 3 };

    Fichier(QString const &dossier, UniChaine const &nom);
    Fichier();
    Fichier(Fichier const &) = delete;
    Fichier &operator=(Fichier const &) = delete;
    virtual ~Fichier();

    // Throws the int 1 on an open file.
    void MetsRepNom(QString const &dossier, UniChaine const &nom);
    UniChaine DonneChemin() const { return chemin; }

    bool ExistsOnDisk() const;
    // Throws the int 1 for an empty name; creates the empty file when missing.
    void CreationSansOuvrir();
    void CreeDansRepDefaut() { CreationSansOuvrir(); }
    void DetruisDansRepDefaut();

    // Mode bits: 1 read, 2 write (alone, the file is emptied), 3 both, on the
    // existing content. The file is created when missing and the write bit is set.
    void Open(int32_t mode, ContexteLocalisation const &contexte, DLocale locale);
    void OuvreEnLecture(ContexteLocalisation const &c, DLocale l) { Open(1, c, l); }
    void OuvreEnEcriture(ContexteLocalisation const &c, DLocale l) { Open(2, c, l); }
    void OuvreEnLectureEcriture(ContexteLocalisation const &c, DLocale l) { Open(3, c, l); }
    void CreeSiRequisEtOuvre(typSorteOuverture sorte, ContexteLocalisation const &c, DLocale l);
    typSorteOuverture TenteOuvreEnLecture(ContexteLocalisation const &c, DLocale l);
    typSorteOuverture TenteOuvreEnLectureEcriture(ContexteLocalisation const &c, DLocale l);
    typSorteOuverture TenteOuvreEnLectureEtOuEcriture(ContexteLocalisation const &c, DLocale l);
    void Ferme();
    void Close() { Ferme(); }
    bool EstOuvert() const { return ouvert; }

    uint32_t ReadSome(void *destination, uint32_t nombre, ContexteLocalisation const &c, DLocale l);
    // A write that does not go through whole is reported as well.
    void WriteSome(void const *octets, uint32_t nombre, ContexteLocalisation const &c, DLocale l);
    void EcrisTampon();
    void SautDepuisDebut(uint64_t position);

    // The size on disk; 0 for a closed file.
    int64_t GetLength() const;
    bool VerifieTailleFichier(int64_t taille) const { return taille == GetLength(); }
    char *LisTout(ContexteLocalisation const &c, DLocale l);
    char *LisTout(int64_t *longueur, ContexteLocalisation const &c, DLocale l);
    // Throws the int 1 when the array cannot hold the file and a zero.
    char *LisTout(char *tableau, int64_t &capacite, ContexteLocalisation const &c, DLocale l);
    // A copy in the same folder, holding exactly this file's bytes.
    void Copie(UniChaine const &nom, ContexteLocalisation const &c, DLocale l);
    void MetsLongueur(int32_t longueur);
    void AjusteDateModification();
    uint32_t DonneDateModification() const;
    // Hidden files are those whose name starts with a full stop here: nothing to set.
    void MetsFichierInvisible();

    void MetsFichierEstVerouillable(bool verrouillable) { estVerrouillable = verrouillable; }
    bool VerrouilleFichier();
    void DeverrouilleFichier();
    // Probes the lock without waiting; never removes a lock another holder has.
    bool EstVerrouillay();
    bool EstVerrouillayParMoi() const { return verrouillayParMoi; }
    bool EstModifiable();
    void MetsModifiable(bool m) { modifiable = m; }

    static DAlerteInfo AlerteErreurFichier(int codeMessage, int codeExplication, ContexteLocalisation const &c,
                                           DLocale l);

private:
    QString CheminVerrou() const;

    UniChaine nom;
    nbk::Fichier flux;
    int32_t mode = 0;
    bool ouvert = false;
    bool modifiable = false;
    bool estVerrouillable = false;
    bool verrouillayParMoi = false;
    std::unique_ptr<QLockFile> verrou;
    UniChaine chemin;
};
