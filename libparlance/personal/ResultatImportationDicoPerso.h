#pragma once

// The report of one import into a personal dictionary or an alert-rule list:
// how many lines were processed, ignored and added, and, per kind, how many
// lines were rejected or changed with their text. A value: copies copy the
// lines, moves take them over. The sentences shown to the user come with the
// personal-dictionary import window's needs.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

// The kinds of lines of an import report.
enum eTypeErrImportationDicoPerso : int32_t {
    ErrMotInterdit = 0,
    ErrMotModifie = 1,
    ErrLigneMalFormee = 2,
    ErrFormeVide = 3,
    ErrCategInconnue = 4,
    ErrReservee = 5,
    ErrAttributs = 6,
    ErrLangueNonGeree = 7,
};

class LIBPARLANCE_EXPORT ResultatImportationDicoPerso {
public:
    static constexpr int kNbTypesErr = 8;

    ResultatImportationDicoPerso();
    ResultatImportationDicoPerso(ResultatImportationDicoPerso const &autre);
    ResultatImportationDicoPerso(ResultatImportationDicoPerso &&autre) noexcept;
    ResultatImportationDicoPerso &operator=(ResultatImportationDicoPerso const &autre);
    ResultatImportationDicoPerso &operator=(ResultatImportationDicoPerso &&autre) noexcept;
    ~ResultatImportationDicoPerso();

    void Vide();
    void AjoutLigneIgnoree();
    void AjoutLigneMotAjoutay();
    // The kind must be one of the eight.
    void AjoutLigneMotErr(eTypeErrImportationDicoPerso type, nbk::ChaineN const &ligne);
    bool CommentaireContientInfoLangue() const { return commentaireContientInfoLangue; }
    // Why the whole file was refused (missing, unreadable, too large, not a
    // well-formed document, with the line and column of the damage): a sentence
    // in the context's language, empty when the file was read. A refused file
    // adds no word.
    nbk::ChaineN const &ErreurDocument() const { return erreurDocument; }
    void MetsErreurDocument(nbk::ChaineN const &erreur) { erreurDocument = erreur; }
    bool DocumentRefuse() const { return !erreurDocument.EstVide(); }
    void MetsCommentaireContientInfoLangue(bool contient) { commentaireContientInfoLangue = contient; }

    int DonneNbDeLignesTraitees() const { return nbLignesTraitees; }
    int DonneNbDeLignesIgnorees() const { return nbLignesIgnorees; }
    int DonneNbDeLignesErr(eTypeErrImportationDicoPerso type) const;
    bool ADesErreurs() const;
    // Lines that added a word unchanged, plus the recoverable lines.
    int DonneNbDeMotsAjoutes() const;
    int DonneNbTotalDeLignesErrRecuperay() const;
    int DonneNbTotalDeLignesInconnues() const;
    int DonneNbTotalDeLignesErrNonRecuperay() const { return DonneNbTotalDeLignesInconnues(); }
    static bool EstUneErrRecuperable(eTypeErrImportationDicoPerso type);
    static bool EstUneErrLigneInconnue(eTypeErrImportationDicoPerso type);

    // The lines of a kind in order, each followed by a line feed.
    nbk::ChaineN DonneLignesErr(eTypeErrImportationDicoPerso type) const;
    // The lines of the unrecognised kinds, kind by kind.
    nbk::ChaineN DonneLignesInconnues() const;
    std::vector<std::pair<eTypeErrImportationDicoPerso, nbk::ChaineN>> DonneLignesErrAPlat() const;

    // ---- Sentences for the import window, in the context's language ----
    // "3 mots ont été ajoutés, dont 1 a été modifié." and the like, with its full
    // stop.
    nbk::ChaineN DonneChaineMotsAjoutes(ContextePerso const &contexte) const;
    nbk::ChaineN DonneChaineMotsInterdits(ContextePerso const &contexte) const;
    nbk::ChaineN DonneChaineLignesInconnues(ContextePerso const &contexte) const;
    // The modified, forbidden and unrecognised lines under their headings; empty
    // when there is none.
    nbk::ChaineN DonneResultatComplet(ContextePerso const &contexte) const;
    // The pointer to the documentation (its address left as the placeholder {1}
    // of a link), preceded by the request to give the words' language when every
    // line was refused for its language and the file did not name it.
    UniChaine DonneMessageErreurSpecifiqueLignesInconnues(ContextePerso const &contexte) const;

private:
    int nbLignesTraitees = 0;
    int nbLignesIgnorees = 0;
    int nbMotsAjoutes = 0;
    std::array<int, kNbTypesErr> nbErr{};
    bool commentaireContientInfoLangue = false;
    nbk::ChaineN erreurDocument;
    std::array<nbk::ListeT<nbk::ChaineN>, kNbTypesErr> lignesErr;
};
