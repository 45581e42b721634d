#pragma once

#include <cstdint>
#include <fstream>
#include <ios>
#include <memory>
#include <sstream>

#include <QString>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace nbk {

// A disk file handled as an input and an output stream, with a text encoding for
// its string operations and byte-order mark detection when it is opened for
// reading. Files are opened in byte mode (no newline translation).
//
// Modes are bit sets: 1 write (the file is emptied), 2 read, 4 append (with 1).
// A file opened with mode 1 is written to a temporary file beside it, which
// replaces the target atomically when the file is closed: a crash or a failed
// write never leaves a half-written file, and the old content stays until then.
class Fichier : public FluxEntree, public FluxSortie {
public:
    enum CodageFichier : int32_t {
        kCodageMacRoman = 0,
        kCodageLatin9 = 1,
        kCodageWinLatin1 = 2,
        kCodageUTF8 = 3,
        kCodageUTF16LE = 4,
        kCodageDOS = 5,
        kCodageUTF16BE = 6,
    };
    enum Mode : int32_t { kEcriture = 1, kLecture = 2, kAjout = 4 };

    // Each opening fails with exceptions::OuvertureEchouee (the path as explanation).
    Fichier(UniChaine const &chemin, int32_t mode, ChaineN::Codage codage, bool sansBOM = false);
    Fichier(UniChaine const &chemin, int32_t mode, CodageFichier codage, bool sansBOM = false);
    Fichier(UniChaine const &chemin, int32_t mode, bool sansBOM = false);
    Fichier();
    Fichier(Fichier const &) = delete;
    Fichier &operator=(Fichier const &) = delete;
    ~Fichier() override;

    virtual void Ouvre(UniChaine const &chemin, int32_t mode, ChaineN::Codage codage, bool sansBOM = false);
    virtual void Ouvre(UniChaine const &chemin, int32_t mode, bool sansBOM = false);
    virtual void Ouvre(UniChaine const &chemin, int32_t mode, CodageFichier codage, bool sansBOM = false);
    // Mode 2; the byte-order mark decides the encoding (Windows Latin-1 without one).
    virtual void OuvreEnLectureSeule(UniChaine const &chemin);
    // Closes the file. A file written through a temporary file replaces its
    // target here; false when writing failed (the target then keeps its old
    // content).
    virtual bool Ferme();

    // Flux.
    bool EstALaFin() override;
    uint64_t DonnePosition() override;
    void PositionneAuDebut() override;
    void Positionne(uint64_t p) override;
    void PositionneALaFin() override;
    bool EstEnBonEtat() override;

    // FluxEntree.
    using FluxEntree::DonneLigne;
    uint64_t Donne(uint64_t nb, unsigned char *destination) override;
    // Past the end: exceptions::ErreurDeserialisation.
    unsigned char Donne() override;
    uint64_t Taille() const override { return taille; }
    unsigned char const *DonneAdresse() const override { return nullptr; }
    void Avance(uint64_t nb) override;

    // One read of at most min(nb, size - position) bytes.
    virtual uint64_t DonneLePlus(uint64_t nb, unsigned char *destination);
    // Puts the last byte read back.
    virtual void RetireDonne();
    // One line (up to a line feed, which is consumed) into a zero-terminated array
    // of capacite bytes. A longer line gives its first capacite - 1 bytes and its
    // rest comes with the next call. False at the end of the file.
    virtual bool DonneLigne(char *ligne, uint64_t capacite);
    // One line decoded from the file's own encoding (CR, LF and CR LF end it).
    bool DonneLigne(ChaineN &ligne) { return FluxEntree::DonneLigne(ligne, codeChaine); }
    bool DonneLigne(UniChaine &ligne) { return FluxEntree::DonneLigne(ligne, codeChaine); }

    // FluxSortie. Writes answer how many bytes went out: 0 when the file is not in a
    // good state or the write failed.
    using FluxSortie::Mets;
    uint64_t Mets(unsigned char const *octets, uint64_t nb) override;
    void Mets(unsigned char octet) override;
    virtual uint64_t Ecris(unsigned char const *octets, uint64_t nb);

    // Text output in the file's encoding (UTF-16 files in their own byte order),
    // numbers as a standard stream formats them, in the classic locale.
    virtual Fichier &operator<<(Fichier &autre);
    virtual Fichier &operator<<(double x);
    virtual Fichier &operator<<(float x);
    virtual Fichier &operator<<(uint64_t n);
    virtual Fichier &operator<<(int64_t n);
    virtual Fichier &operator<<(unsigned int n);
    virtual Fichier &operator<<(int n);
    virtual Fichier &operator<<(unsigned short n);
    virtual Fichier &operator<<(short n);
    virtual Fichier &operator<<(char c);
    virtual Fichier &operator<<(char const *texte);
    Fichier &operator<<(UniChaine const &texte);
    Fichier &operator<<(ChaineN const &texte);
    // std::endl writes a line feed and flushes; other manipulators of the
    // standard streams (std::fixed, std::setprecision...) set the number format.
    Fichier &operator<<(std::ostream &(*manipulateur)(std::ostream &));
    Fichier &operator<<(std::ios_base &(*manipulateur)(std::ios_base &));
    Fichier &operator<<(Fichier &(*manipulateur)(Fichier &)) { return manipulateur(*this); }
    operator std::fstream &() { return *flux; }

    // Whole file. The arrays belong to the caller (delete[]).
    unsigned char *DonneToutLeFichier(uint64_t &n);
    char *DonneToutLeTexte(uint64_t *n);
    char *DonneToutLeResteDuTexte(uint64_t *n);
    UniChaine DonneToutLeTexte();
    ChaineN DonneToutLeTexteN();

    UniChemin DonneChemin() { return chemin; }
    UniChemin const &DonneChemin() const { return chemin; }
    CodageFichier DonneCodageFichier() const { return codageFichier; }
    ChaineN::Codage DonneCodeChaine() const { return codeChaine; }
    uint64_t DonneLongueurBOM() const { return longueurBOM; }
    int32_t DonneMode() const { return mode; }

    static bool FichierExiste(UniChaine const &chemin, bool *estDossier = nullptr);
    static uint64_t TailleFichier(UniChaine const &chemin);
    // Seconds since 1970-01-01 UTC; 0 when unreadable.
    static int64_t DonneDate(UniChaine const &chemin);
    // Local date: full year, month 0 to 11, day 1 to 31; all 0 when unreadable.
    static void DonneDate(UniChaine const &chemin, int &annee, int &mois, int &jour);
    static bool SupprimeFichier(UniChaine const &chemin, unsigned int nbEssais);
    static CodageFichier ObtiensCodageFichier(ChaineN::Codage codage);
    static CodageFichier ObtiensCodageFichier(UniChaine::Codage codage);
    static ChaineN::Codage CodeChainePourCodageFichier(CodageFichier codage);
    static UniChaine::Codage CodageUniChainePourCodageFichier(CodageFichier codage);
    // EF BB BF and a zero, the length set to 3.
    static std::unique_ptr<unsigned char[]> DonneBOMUTF8(unsigned int &longueur);

protected:
    virtual void Init(bool sansBOM, bool prendreCodageDuBOM);
    void LisBOM(bool prendreCodage);
    bool EnLecture() const { return (mode & kLecture) != 0; }

    static constexpr uint64_t kAucune = ~uint64_t(0);

private:
    template <typename N>
    Fichier &EcritNombre(N n);
    void Stocke(UniChaine const &c, int32_t m, CodageFichier fichier, ChaineN::Codage chaine);
    // Lends back the bytes after the BOM.
    std::unique_ptr<char[]> LisApresBOM(uint64_t &n);

    uint64_t taille = kAucune;
    uint64_t position = kAucune;
    uint64_t longueurBOM = 0;
    std::unique_ptr<std::fstream> flux;
    UniChemin chemin;
    int32_t mode = 0;
    CodageFichier codageFichier = kCodageWinLatin1;
    ChaineN::Codage codeChaine = ChaineN::kCodageWinLatin1;
    QString cheminTemporaire;
    QString cheminRemplace; // the file the temporary file replaces on closing
    std::ostringstream format;
};

// Manipulators of the file: a line feed and a flush; fixed notation for numbers.
Fichier &endl(Fichier &f);
Fichier &fixed(Fichier &f);

} // namespace nbk
